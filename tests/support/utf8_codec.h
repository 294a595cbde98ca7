// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A UTF-8 codec written for the tests, independent of the core's own: the
// catalogue and display tests must not check the code with itself.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace hodgson_test {

// Strict UTF-8 decoding written for the tests; nullopt on any malformed input.
inline std::optional<std::u32string> decode_utf8(std::string_view bytes) {
    std::u32string out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Plain char may be signed: without the cast a byte of 0x80 or more could turn negative
        // and pass the ASCII test below.
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        std::size_t extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (b0 < 0x80) {
            out += static_cast<char32_t>(b0);
            ++i;
            continue;
        }
        if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1Fu;
            min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0Fu;
            min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07u;
            min = 0x10000;
        } else {
            // A stray continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a
            // sequence.
            return std::nullopt;
        }
        if (i + extra >= bytes.size()) return std::nullopt;  // truncated
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: D8 A7 starts as 0x18, then 0x18 << 6 | 0x27
            // gives 0x627.
            cp = (cp << 6) | (b & 0x3Fu);
        }
        // min is the smallest value that needs this many bytes, so overlong forms are refused: C0
        // 80 would give 0, under 0x80. Surrogates and values above 0x10FFFF are not valid in UTF-8
        // either.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out += cp;
        i += extra + 1;
    }
    return out;
}

// The ranges match the minimums in decode_utf8, so each code point gets its shortest form and a
// valid one decodes back to itself. U+200C takes three bytes: E2 80 8C.
inline std::string encode_utf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// "U+0627 U+0644 ..." for readable failure messages.
inline std::string code_points(std::u32string_view text) {
    std::ostringstream out;
    out << std::hex << std::uppercase;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 0) out << ' ';
        // The cast makes the stream print a number: C++20 deletes the narrow stream's operator<<
        // for char32_t.
        out << "U+" << static_cast<std::uint32_t>(text[i]);
    }
    return out.str();
}

}  // namespace hodgson_test
