// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A JSON object written member by member, for the answers the bindings hand
// to the page: the page parses them with JSON.parse and reads no rule of its
// own into them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson::web {

class JsonObject {
public:
    JsonObject& text(std::string_view name, std::string_view value);
    JsonObject& number(std::string_view name, std::int64_t value);
    JsonObject& boolean(std::string_view name, bool value);
    JsonObject& null(std::string_view name);
    JsonObject& numbers(std::string_view name, std::span<const std::int64_t> values);
    JsonObject& texts(std::string_view name, std::span<const std::string> values);
    // A value already written as JSON.
    JsonObject& raw(std::string_view name, std::string_view json);

    std::string finish();

private:
    void member(std::string_view name);
    std::string out_ = "{";
};

void append_json_string(std::string& out, std::string_view text);

}  // namespace hodgson::web
