/*
 * Builds JSON text piece by piece in one string. A single flag, needComma_, links the calls:
 * whatever starts an element first passes through Separate, which puts a comma only if something
 * precedes it at that level. The caller must pair begin and end calls and follow each key with one
 * value, as nothing here checks it.
 */
#include "tests/e2e/driver/json_writer.h"

#include <cstdio>

namespace pg::e2e {

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    // The unsigned type matters: a byte from 0x80 up would otherwise turn negative and print as
    // more than four hex digits. Such bytes are escaped one by one, so the output is plain ASCII.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c >= 0x80) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
    return out;
}

void JsonWriter::Separate() {
    if (needComma_)
        out_ += ',';
    needComma_ = true;
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    // The closed object is itself an element of its parent, so a following sibling needs a comma,
    // even after an empty object.
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    Separate();
    out_ += JsonQuote(key);
    out_ += ':';
    // The value belongs to the key: after "a": comes 1 directly, and that value sets the flag
    // again for the next key.
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    Separate();
    out_ += JsonQuote(value);
    return *this;
}

JsonWriter& JsonWriter::Int(std::int64_t value) {
    Separate();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Number(double value) {
    Separate();
    char buf[40];
    // Three decimals at all times, so 1.5 is written as 1.500.
    std::snprintf(buf, sizeof buf, "%.3f", value);
    out_ += buf;
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Separate();
    out_ += "null";
    return *this;
}

} // namespace pg::e2e
