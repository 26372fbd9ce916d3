/*
 * Wraps the accessor's typed reads so that a missing value and a thrown exception end the same
 * way, in the caller's default or in 0. Callers therefore cannot tell a failed read from a stored
 * value equal to the default.
 */
#include "core/settings/registry_default.h"

namespace pg {

// Reads swallow every failure, whatever the accessor throws.
bool TRegistryDefault::ReadBoolDef(const std::string& name, bool def) const {
    try {
        if (auto v = reg_.ReadDword(name))
            return *v != 0;
    } catch (...) {
    }
    return def;
}

int32_t TRegistryDefault::ReadIntegerDef(const std::string& name, int32_t def) const {
    try {
        // WriteInteger stores -1 as 0xFFFFFFFF, and this cast turns it back into -1.
        if (auto v = reg_.ReadDword(name))
            return static_cast<int32_t>(*v);
    } catch (...) {
    }
    return def;
}

std::size_t TRegistryDefault::ReadBinaryDataDef(const std::string& name, void* buffer,
                                                std::size_t size) const {
    try {
        // A stored value longer than size also gives 0, since the accessor refuses it whole
        // instead of cutting it.
        if (auto n = reg_.ReadBinary(name, {static_cast<uint8_t*>(buffer), size}))
            return *n;
    } catch (...) {
    }
    return 0;
}

std::size_t TRegistryDefault::BinarySizeDef(const std::string& name) const {
    try {
        if (auto n = reg_.BinarySize(name))
            return *n;
    } catch (...) {
    }
    return 0;
}

std::string TRegistryDefault::ReadStringDef(const std::string& name, const std::string& def,
                                            std::size_t maxLength) const {
    try {
        // A stored empty string counts as found and is returned in place of the default.
        if (auto s = reg_.ReadString(name, maxLength))
            return *s;
    } catch (...) {
    }
    return def;
}

} // namespace pg
