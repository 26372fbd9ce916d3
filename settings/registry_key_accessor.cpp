/*
 * Holds one registry key open and reads and writes its values by name. OpenKey must succeed first:
 * without an open key the reads return an empty optional, while Set and DeleteValue throw a
 * RegistryError. The typed writers all go through Set. Reads treat a missing value, a wrong type
 * and an unsuitable size alike, so a caller needs only one fallback.
 */
#include "settings/registry_key_accessor.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pg::settings {
namespace {

// Builds messages such as: Writing "Left" failed (5), where the number is the Windows error code.
[[noreturn]] void Refused(const char* what, const std::string& name, LONG code) {
    throw RegistryError(std::string(what) + " \"" + name + "\" failed (" + std::to_string(code) +
                        ")");
}

} // namespace

bool RegistryKeyAccessor::OpenKey(const std::string& path, bool canCreate) {
    // Closing first means that a failed open leaves no key at all, so later calls cannot land in
    // the previous key.
    CloseKey();
    HKEY k = nullptr;
    LONG r = canCreate ? RegCreateKeyExA(root_, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         access_, nullptr, &k, nullptr)
                       : RegOpenKeyExA(root_, path.c_str(), 0, access_, &k);
    if (r != ERROR_SUCCESS)
        return false;
    key_.Reset(k);
    return true;
}

std::optional<uint32_t> RegistryKeyAccessor::ReadDword(const std::string& name) const {
    if (!key_)
        return std::nullopt;
    DWORD type = 0, value = 0, size = sizeof value;
    LONG r = RegQueryValueExA(key_.Get(), name.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(&value), &size);
    // The call rewrites size, so a value marked REG_DWORD but stored with two bytes is rejected
    // here.
    if (r != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value)
        return std::nullopt;
    return value;
}

std::optional<std::size_t> RegistryKeyAccessor::BinarySize(const std::string& name) const {
    if (!key_)
        return std::nullopt;
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(key_.Get(), name.c_str(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS ||
        type != REG_BINARY)
        return std::nullopt;
    return size;
}

std::optional<std::size_t> RegistryKeyAccessor::ReadBinary(const std::string& name,
                                                           std::span<uint8_t> buffer) const {
    auto size = BinarySize(name);
    if (!size || *size > buffer.size())
        return std::nullopt;
    // Read aside so that a failed read leaves the caller's buffer alone.
    std::vector<uint8_t> data(*size);
    DWORD type = 0, got = static_cast<DWORD>(data.size());
    // The value may have changed since BinarySize looked, so type and size are checked again; got
    // goes in as the capacity and comes out as the bytes read.
    if (RegQueryValueExA(key_.Get(), name.c_str(), nullptr, &type, data.data(), &got) !=
            ERROR_SUCCESS ||
        type != REG_BINARY || got > buffer.size())
        return std::nullopt;
    std::copy(data.begin(), data.begin() + got, buffer.begin());
    return got;
}

std::optional<std::string> RegistryKeyAccessor::ReadString(const std::string& name,
                                                           std::size_t maxLength) const {
    if (!key_)
        return std::nullopt;
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(key_.Get(), name.c_str(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ || size > maxLength + 1)
        return std::nullopt;
    // Stored with or without its terminating NUL; the text ends at the first one.
    std::string data(size, '\0');
    DWORD got = size;
    if (RegQueryValueExA(key_.Get(), name.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(data.data()), &got) != ERROR_SUCCESS ||
        type != REG_SZ || got > size)
        return std::nullopt;
    data.resize(got);
    // With maxLength 5, six stored bytes pass the first size check: "hello" plus NUL counts as 5
    // and is kept, six letters without a NUL count as 6 and are refused.
    if (got - (got > 0 && data.back() == '\0') > maxLength)
        return std::nullopt;
    // Without a NUL, find gives npos and min keeps the whole text.
    data.resize(std::min(data.size(), data.find('\0')));
    return data;
}

void RegistryKeyAccessor::Set(const std::string& name, DWORD type, const void* data,
                              std::size_t size) {
    if (!key_)
        Refused("Writing", name, ERROR_INVALID_HANDLE);
    LONG r = RegSetValueExA(key_.Get(), name.c_str(), 0, type, static_cast<const BYTE*>(data),
                            static_cast<DWORD>(size));
    if (r != ERROR_SUCCESS)
        Refused("Writing", name, r);
}

void RegistryKeyAccessor::WriteDword(const std::string& name, uint32_t value) {
    DWORD v = value;
    Set(name, REG_DWORD, &v, sizeof v);
}

void RegistryKeyAccessor::WriteString(const std::string& name, const std::string& value) {
    // The extra byte stores the terminating NUL: "abc" takes four bytes, and ReadString returns
    // three characters.
    Set(name, REG_SZ, value.c_str(), value.size() + 1);
}

void RegistryKeyAccessor::WriteBinary(const std::string& name, std::span<const uint8_t> data) {
    Set(name, REG_BINARY, data.data(), data.size());
}

bool RegistryKeyAccessor::DeleteValue(const std::string& name) {
    if (!key_)
        Refused("Deleting", name, ERROR_INVALID_HANDLE);
    LONG r = RegDeleteValueA(key_.Get(), name.c_str());
    // A value that is already absent is an ordinary outcome, told by false; other errors throw.
    if (r == ERROR_FILE_NOT_FOUND)
        return false;
    if (r != ERROR_SUCCESS)
        Refused("Deleting", name, r);
    return true;
}

} // namespace pg::settings
