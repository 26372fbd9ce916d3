/*
 * Keeps registry keys in nested maps, path to name to typed bytes, and serves the accessor
 * interface from the one key that is open. Reads go through Get and yield nothing when no key is
 * open or the value is absent or of another type. Writes and deletions pass Refuse first and are
 * logged after they succeed. The Put methods and Find work on the maps directly, past the open
 * key, the limits and the log, so a test can arrange and inspect contents unnoticed.
 */
#include "memory_registry.h"

#include <algorithm>
#include <cstring>

namespace pg::testing {

void MemoryRegistry::PutDword(const std::string& path, const std::string& name, uint32_t v) {
    std::vector<uint8_t> d(4);
    std::memcpy(d.data(), &v, 4);
    keys[path][name] = {ValueType::Dword, d};
}

void MemoryRegistry::PutString(const std::string& path, const std::string& name,
                               const std::string& s) {
    keys[path][name] = {ValueType::String, std::vector<uint8_t>(s.begin(), s.end())};
}

void MemoryRegistry::PutBinary(const std::string& path, const std::string& name,
                               std::vector<uint8_t> data) {
    keys[path][name] = {ValueType::Binary, std::move(data)};
}

// Looks up with find, not operator[], so asking for an absent key or value does not create it.
const StoredValue* MemoryRegistry::Find(const std::string& path, const std::string& name) const {
    auto k = keys.find(path);
    if (k == keys.end())
        return nullptr;
    auto v = k->second.find(name);
    return v == k->second.end() ? nullptr : &v->second;
}

bool MemoryRegistry::OpenKey(const std::string& path, bool canCreate) {
    // Closing comes first, so a failed open leaves no key open instead of the previous one.
    CloseKey();
    if (unopenable.count(path) || (!canCreate && !keys.count(path)))
        return false;
    // Creates the key when it is absent. Map nodes do not move, so the pointer survives later
    // insertions, but not the removal of this key from the map.
    open_ = &keys[path];
    openPath_ = path;
    return true;
}

void MemoryRegistry::CloseKey() {
    open_ = nullptr;
    openPath_.clear();
}

const StoredValue* MemoryRegistry::Get(const std::string& name) const {
    if (!open_)
        return nullptr;
    auto v = open_->find(name);
    return v == open_->end() ? nullptr : &v->second;
}

std::optional<uint32_t> MemoryRegistry::ReadDword(const std::string& name) const {
    const StoredValue* v = Get(name);
    // The size is checked as well as the type: a Dword arranged with two bytes reads as absent
    // instead of being copied past its end.
    if (!v || v->type != ValueType::Dword || v->data.size() != 4)
        return std::nullopt;
    uint32_t r;
    std::memcpy(&r, v->data.data(), 4);
    return r;
}

std::optional<std::size_t> MemoryRegistry::BinarySize(const std::string& name) const {
    const StoredValue* v = Get(name);
    if (!v || v->type != ValueType::Binary)
        return std::nullopt;
    return v->data.size();
}

std::optional<std::size_t> MemoryRegistry::ReadBinary(const std::string& name,
                                                      std::span<uint8_t> buffer) const {
    const StoredValue* v = Get(name);
    // A buffer that is too small gets nothing, not a part.
    if (!v || v->type != ValueType::Binary || v->data.size() > buffer.size())
        return std::nullopt;
    std::copy(v->data.begin(), v->data.end(), buffer.begin());
    return v->data.size();
}

std::optional<std::string> MemoryRegistry::ReadString(const std::string& name,
                                                      std::size_t maxLength) const {
    const StoredValue* v = Get(name);
    if (!v || v->type != ValueType::String)
        return std::nullopt;
    // As the Windows registry is read: the stored length decides (a final
    // NUL not counted), the text ends at the first NUL.
    const std::size_t stored = v->data.size() - (!v->data.empty() && v->data.back() == 0);
    if (stored > maxLength)
        return std::nullopt;
    std::string s(v->data.begin(), v->data.end());
    // Without a NUL, find returns npos and the minimum keeps the full size.
    s.resize(std::min(s.size(), s.find('\0')));
    return s;
}

void MemoryRegistry::Refuse() {
    // With writesLeft at 5, five writes pass and the sixth throws. The negative default neither
    // refuses nor counts down.
    if (!open_ || readOnly.count(openPath_) || writesLeft == 0)
        throw RegistryError("refused");
    if (writesLeft > 0)
        --writesLeft;
}

void MemoryRegistry::Write(const std::string& name, StoredValue v) {
    // Must run before the open key is used: it throws when there is none, and a refused write then
    // leaves neither a value nor a log entry.
    Refuse();
    (*open_)[name] = std::move(v);
    writes.push_back(openPath_ + "|" + name);
}

void MemoryRegistry::WriteDword(const std::string& name, uint32_t value) {
    std::vector<uint8_t> d(4);
    std::memcpy(d.data(), &value, 4);
    Write(name, {ValueType::Dword, d});
}

void MemoryRegistry::WriteString(const std::string& name, const std::string& value) {
    Write(name, {ValueType::String, std::vector<uint8_t>(value.begin(), value.end())});
}

void MemoryRegistry::WriteBinary(const std::string& name, std::span<const uint8_t> data) {
    Write(name, {ValueType::Binary, std::vector<uint8_t>(data.begin(), data.end())});
}

bool MemoryRegistry::DeleteValue(const std::string& name) {
    // An absent value is answered before Refuse, so deleting it does not throw even on a read-only
    // key, uses up no write and is not logged.
    if (!Get(name))
        return false;
    Refuse();
    open_->erase(name);
    writes.push_back(openPath_ + "|-" + name);
    return true;
}

} // namespace pg::testing
