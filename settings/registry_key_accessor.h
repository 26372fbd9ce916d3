#pragma once
// The settings store's registry accessor over the Windows registry: one open
// key at a time below a root (HKEY_CURRENT_USER unless told otherwise),
// opened with the access mask given at construction.
#include "core/settings/registry_accessor.h"
#include "ui/handle.h"

#include <windows.h>

namespace pg::settings {

class RegistryKeyAccessor : public RegistryAccessor {
  public:
    explicit RegistryKeyAccessor(REGSAM access = KEY_ALL_ACCESS, HKEY root = HKEY_CURRENT_USER)
        : root_(root), access_(access) {}

    bool OpenKey(const std::string& path, bool canCreate) override;
    void CloseKey() override { key_.Reset(); }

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
    void Set(const std::string& name, DWORD type, const void* data, std::size_t size);
    HKEY root_;
    REGSAM access_;
    ui::UniqueKey key_;
};

} // namespace pg::settings
