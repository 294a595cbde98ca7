// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/unicode.h"


namespace hodgson {

// Decodes and checks UTF-8 and converts between it and UTF-16. This strict decoder is the core
// that both the validity check and the conversion to UTF-16 rely on; pos must be inside the text
// on entry. On a bad sequence it moves on by one byte and returns invalid_code_point, so loops
// over it always advance. The two conversions treat bad input differently: a lone surrogate
// becomes bytes this decoder rejects, while invalid UTF-8 becomes U+FFFD.
char32_t next_code_point(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // C0 and C1 are left out because they could only begin overlong forms of values below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return invalid_code_point;
    }
    // Tested before any continuation byte is read, so the loop below cannot run past the end of
    // the text.
    if (text.size() - pos < length) {
        ++pos;
        return invalid_code_point;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char continuation = byte(pos + i);
        if ((continuation & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded on its
            // own: E2 41 gives an invalid code point and then 'A'.
            ++pos;
            return invalid_code_point;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (continuation & 0x3F);
    }
    // Rejects overlong forms, values past the Unicode range and encoded surrogates. E0 80 80, for
    // example, decodes to 0, below the three-byte minimum of 0x800.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return invalid_code_point;
    }
    pos += length;
    return value;
}

bool is_valid_utf8(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (next_code_point(bytes, pos) == invalid_code_point) return false;
    }
    return true;
}

// Encodes c without checking it, so a surrogate comes out as three bytes that is_valid_utf8
// rejects.
void append_utf8(std::string& out, char32_t c) {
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

void append_utf16_as_utf8(std::u16string_view text, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + 3 * text.size());  // a pair of units takes four bytes, one unit at most three
    // Taken after the resize, which may move the string's storage.
    char* to = out.data() + start;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (unit < 0x80) {
            *to++ = static_cast<char>(unit);
            continue;
        }
        // A lone surrogate stays visible as invalid UTF-8.
        char32_t c = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half of a pair carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x800) {
            *to++ = static_cast<char>(0xC0 | (c >> 6));
            *to++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *to++ = static_cast<char>(0xE0 | (c >> 12));
            *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *to++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *to++ = static_cast<char>(0xF0 | (c >> 18));
            *to++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *to++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    // Cuts off the part of the worst-case space that was not used.
    out.resize(static_cast<std::size_t>(to - out.data()));
}

std::string utf16_to_utf8(std::u16string_view text) {
    std::string out;
    append_utf16_as_utf8(text, out);
    return out;
}

// Replaces what out held, unlike append_utf16_as_utf8, which keeps it.
void utf8_to_utf16(std::string_view text, std::u16string& out) {
    out.resize(text.size());  // never more units than bytes
    std::size_t written = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            out[written++] = byte;
            ++pos;
            continue;
        }
        char32_t c = next_code_point(text, pos);
        // Since the decoder advances one byte on failure, each such byte yields one replacement
        // character.
        if (c == invalid_code_point) c = 0xFFFD;
        if (c >= 0x10000) {
            // The reverse split: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give D83D
            // and lower bits 0x200 give DE00.
            out[written++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out[written++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out[written++] = static_cast<char16_t>(c);
        }
    }
    out.resize(written);
}

std::u16string utf8_to_utf16(std::string_view text) {
    std::u16string out;
    utf8_to_utf16(text, out);
    return out;
}

}  // namespace hodgson
