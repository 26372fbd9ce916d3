#pragma once
// The text rules of the digits-only edit box: reading its text as a number,
// writing a number as text, and the zero-padding to the box's length.
#include <cstdint>
#include <string>
#include <string_view>

namespace pg {

enum class NumberEditAlign : std::uint8_t { neLeft = 0, neRight = 1 };

// The text as a signed 32-bit decimal integer (optional sign, digits only);
// `fallback` when it is empty, holds anything else, or is out of range.
std::int32_t ParseNumberText(std::string_view text, std::int32_t fallback);

// Decimal form with a leading minus for negatives.
std::string NumberText(std::int32_t value);

// The text read as a number (0 when not one) with at least `minDigits`
// digits, zeros on the left; a negative keeps its sign in front of the zeros.
// Zero always shows at least one digit, so an unlimited box never goes blank.
std::string PaddedNumberText(std::string_view text, int minDigits);

// The text read as a number (0 when not one) without padding zeros.
std::string UnpaddedNumberText(std::string_view text);

// What the box does with its text around typing, focus and its settings.
// Each step returns true and fills `out` when the text must be replaced.
class NumberEditRules {
  public:
    bool PadNumber() const { return padNumber_; }
    bool KeyHeld() const { return keyHeld_; }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length) { maxLength_ = length < 0 ? 0 : length; }

    void KeyDown() { keyHeld_ = true; }
    void KeyUp() { keyHeld_ = false; }

    // The padded text when padding is on and no key is held.
    bool Reformat(std::string_view text, std::string& out) const;
    // After a change of the text.
    bool Changed(std::string_view text, std::string& out) const { return Reformat(text, out); }
    // Losing the focus. A key pressed before the focus moved is released in
    // another window, so the box can no longer count it as held.
    bool Exit(std::string_view text, std::string& out) {
        keyHeld_ = false;
        return Reformat(text, out);
    }
    // Switching padding on pads; switching it off strips the zeros.
    bool SetPadNumber(bool on, std::string_view text, std::string& out);

  private:
    bool padNumber_ = false;
    bool keyHeld_ = false;
    int maxLength_ = 0;
};

} // namespace pg
