#pragma once
// A registry held in memory, with keys that can be made unopenable or
// read-only, and a log of every write in the order it happened.
#include "core/settings/registry_accessor.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pg::testing {

enum class ValueType { Dword, String, Binary };

struct StoredValue {
    ValueType type;
    std::vector<uint8_t> data;
    bool operator==(const StoredValue&) const = default;
};

class MemoryRegistry : public RegistryAccessor {
  public:
    using Key = std::map<std::string, StoredValue>;

    std::map<std::string, Key> keys;
    std::set<std::string> unopenable; // OpenKey fails, also with canCreate
    std::set<std::string> readOnly;   // opens, but refuses every write
    int writesLeft = -1;              // accepted writes before all are refused; -1 no limit
    std::vector<std::string> writes;  // "path|name" of each accepted write, "path|-name" deletion

    void PutDword(const std::string& path, const std::string& name, uint32_t v);
    void PutString(const std::string& path, const std::string& name, const std::string& s);
    void PutBinary(const std::string& path, const std::string& name, std::vector<uint8_t> data);
    const StoredValue* Find(const std::string& path, const std::string& name) const;
    bool IsOpen() const { return open_ != nullptr; }

    bool OpenKey(const std::string& path, bool canCreate) override;
    void CloseKey() override;
    std::optional<uint32_t> ReadDword(const std::string& name) const override;
    std::optional<std::size_t> BinarySize(const std::string& name) const override;
    std::optional<std::size_t> ReadBinary(const std::string& name,
                                          std::span<uint8_t> buffer) const override;
    std::optional<std::string> ReadString(const std::string& name,
                                          std::size_t maxLength) const override;
    void WriteDword(const std::string& name, uint32_t value) override;
    void WriteString(const std::string& name, const std::string& value) override;
    void WriteBinary(const std::string& name, std::span<const uint8_t> data) override;
    bool DeleteValue(const std::string& name) override;

  private:
    void Refuse(); // throws when this write is to be refused
    void Write(const std::string& name, StoredValue v);
    const StoredValue* Get(const std::string& name) const;
    Key* open_ = nullptr;
    std::string openPath_;
};

} // namespace pg::testing
