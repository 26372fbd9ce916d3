#pragma once
// Typed access to the open key of a RegistryAccessor whose reads never fail:
// an unreadable value (missing, other type, too long) yields the default.
#include "core/settings/registry_accessor.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace pg {

class TRegistryDefault {
  public:
    explicit TRegistryDefault(RegistryAccessor& registry) : reg_(registry) {}

    bool OpenKey(const std::string& path, bool canCreate) { return reg_.OpenKey(path, canCreate); }
    void CloseKey() { reg_.CloseKey(); }

    // Any REG_DWORD other than 0 reads as true.
    bool ReadBoolDef(const std::string& name, bool def) const;
    // The REG_DWORD as a two's-complement 32-bit integer.
    int32_t ReadIntegerDef(const std::string& name, int32_t def) const;
    // Bytes read into buffer (at most size); 0 with buffer as it was on failure.
    std::size_t ReadBinaryDataDef(const std::string& name, void* buffer, std::size_t size) const;
    // Size of a binary value; 0 when it is missing or of another type.
    std::size_t BinarySizeDef(const std::string& name) const;
    // A string value of at most `maxLength` characters.
    std::string ReadStringDef(const std::string& name, const std::string& def,
                              std::size_t maxLength) const;

    void WriteBool(const std::string& name, bool value) { reg_.WriteDword(name, value ? 1 : 0); }
    void WriteInteger(const std::string& name, int32_t value) {
        reg_.WriteDword(name, static_cast<uint32_t>(value));
    }
    void WriteString(const std::string& name, const std::string& value) {
        reg_.WriteString(name, value);
    }
    void WriteBinaryData(const std::string& name, const void* data, std::size_t size) {
        reg_.WriteBinary(name, {static_cast<const uint8_t*>(data), size});
    }
    bool DeleteValue(const std::string& name) { return reg_.DeleteValue(name); }

  private:
    RegistryAccessor& reg_;
};

} // namespace pg
