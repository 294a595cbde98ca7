// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A JSON string, for the texts the companion writes into its JSON output.

#include "utf8_text.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace hodgson::cli {

// Appends the text as a JSON string in double quotes. UTF-8 passes through,
// an invalid sequence becomes U+FFFD, as JSON must be UTF-8; quotes,
// backslashes and control characters are escaped.
inline void append_json_string(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : with_replacement_characters(text)) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace hodgson::cli
