// SPDX-License-Identifier: GPL-3.0-or-later

#include "json_writer.h"

#include <array>

namespace hodgson::web {

// Writes JSON straight into one growing string, with no tree built first. Each JsonObject method
// starts with member(), which puts the comma, the quoted name and the colon, then appends its
// value and returns the object so that calls chain. Names and texts both go through
// append_json_string, which escapes quotes, backslashes and bytes below 0x20 and copies other
// bytes as they are, UTF-8 included. finish() closes the object and comes last.
void append_json_string(std::string& out, std::string_view text) {
    constexpr std::array<char, 16> hex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    // Runs that need no escape go in whole: a chart's document is megabytes
    // of them, and a character at a time was a fifth of the chart's time.
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c != '"' && c != '\\' && byte >= 0x20) continue;
        out.append(text, run, i - run);
        run = i + 1;
        if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        } else {
            out += '\\';
            out += c;
        }
    }
    out.append(text, run, text.size() - run);
    out += '"';
}

void JsonObject::member(std::string_view name) {
    // out_ starts as "{", so a size of 1 means no member yet and no comma.
    if (out_.size() > 1) out_ += ',';
    append_json_string(out_, name);
    out_ += ':';
}

JsonObject& JsonObject::text(std::string_view name, std::string_view value) {
    member(name);
    append_json_string(out_, value);
    return *this;
}

JsonObject& JsonObject::number(std::string_view name, std::int64_t value) {
    member(name);
    out_ += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::boolean(std::string_view name, bool value) {
    member(name);
    out_ += value ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::null(std::string_view name) {
    member(name);
    out_ += "null";
    return *this;
}

JsonObject& JsonObject::numbers(std::string_view name, std::span<const std::int64_t> values) {
    member(name);
    out_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) out_ += ',';
        out_ += std::to_string(values[i]);
    }
    out_ += ']';
    return *this;
}

JsonObject& JsonObject::texts(std::string_view name, std::span<const std::string> values) {
    member(name);
    out_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) out_ += ',';
        append_json_string(out_, values[i]);
    }
    out_ += ']';
    return *this;
}

JsonObject& JsonObject::raw(std::string_view name, std::string_view json) {
    member(name);
    // Copied without escaping or checking: json must be one complete value, or the page cannot
    // parse the document.
    out_ += json;
    return *this;
}

std::string JsonObject::finish() {
    out_ += '}';
    // Moves the buffer out, so the object is spent after this call.
    return std::move(out_);
}

}  // namespace hodgson::web
