#pragma once
// Reads typed values off a fuzzer's byte string; past the end every read
// gives zeros, so a target never needs to check the length itself.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pg::fuzz {

class Input {
  public:
    Input(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return pos_ >= size_; }
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint16_t U16() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(Byte()) << (8 * i);
        return v;
    }
    uint64_t U64() { return U32() | uint64_t{U32()} << 32; }
    // Up to `max` bytes, the count taken from the input.
    std::vector<uint8_t> Bytes(std::size_t max) {
        std::size_t n = Byte();
        if (n > max)
            n %= max + 1;
        std::vector<uint8_t> out(n);
        for (auto& b : out)
            b = Byte();
        return out;
    }

  private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

} // namespace pg::fuzz
