#pragma once
// What the settings store needs of a registry: one open key at a time below a
// fixed root, typed reads that report failure by value, and typed writes that
// throw RegistryError when refused. The program's implementation is a thin
// layer over the Windows registry; tests use an in-memory one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace pg {

// The registry refused a write (or a deletion of an existing value).
class RegistryError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A key could not be opened or created, so the work was given up.
class OperationAborted : public std::runtime_error {
  public:
    OperationAborted() : std::runtime_error("Operation aborted") {}
};

class RegistryAccessor {
  public:
    virtual ~RegistryAccessor() = default;

    // Opens `path` below the root, closing the key open before; with
    // `canCreate` a missing key is created. False when that fails.
    virtual bool OpenKey(const std::string& path, bool canCreate) = 0;
    virtual void CloseKey() = 0;

    // A REG_DWORD value; nothing when missing, of another type, or no key is open.
    virtual std::optional<uint32_t> ReadDword(const std::string& name) const = 0;
    // The size of a REG_BINARY value; nothing when missing or of another type.
    virtual std::optional<std::size_t> BinarySize(const std::string& name) const = 0;
    // Copies a REG_BINARY value into `buffer` and returns its size; nothing,
    // with `buffer` untouched, when missing, of another type or longer.
    virtual std::optional<std::size_t> ReadBinary(const std::string& name,
                                                  std::span<uint8_t> buffer) const = 0;
    // A REG_SZ value up to its first NUL; nothing when missing, of another
    // type, or longer than `maxLength` characters.
    virtual std::optional<std::string> ReadString(const std::string& name,
                                                  std::size_t maxLength) const = 0;

    virtual void WriteDword(const std::string& name, uint32_t value) = 0;
    virtual void WriteString(const std::string& name, const std::string& value) = 0;
    virtual void WriteBinary(const std::string& name, std::span<const uint8_t> data) = 0;
    // False when there was no such value; throws RegistryError when an
    // existing value could not be deleted.
    virtual bool DeleteValue(const std::string& name) = 0;
};

} // namespace pg
