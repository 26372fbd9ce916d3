#pragma once
// A minimal streaming JSON writer for the driver's output. Window texts are
// ANSI bytes; bytes from 0x80 up are written as \u00XX (their Latin-1 code
// point) so the output is plain ASCII whatever the code page.
#include <cstdint>
#include <string>
#include <string_view>

namespace pg::e2e {

std::string JsonQuote(std::string_view text);

class JsonWriter {
  public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view value);
    JsonWriter& Int(std::int64_t value);
    JsonWriter& Number(double value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    const std::string& Text() const { return out_; }

  private:
    void Separate();
    std::string out_;
    bool needComma_ = false;
};

} // namespace pg::e2e
