// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiled_template.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace hodgson::detail {

// Splits a template once into literal pieces and numbered slots, so that rendering only has to
// append them in order, and separately writes wide integers in decimal. The constructor fills
// pieces_, which render and render_around read without changing. A slot is a position in `names`,
// so callers must pass `values` in that same order. "{a}-{b}" with the names a and b becomes slot
// 0, the literal "-" and slot 1.
CompiledTemplate::CompiledTemplate(std::string_view text_template,
                                   std::span<const std::string_view> names) {
    std::size_t literal_start = 0;
    std::size_t pos = 0;
    while ((pos = text_template.find('{', pos)) != std::string_view::npos) {
        const std::size_t close = text_template.find('}', pos + 1);
        // An unclosed brace ends the search; the text from literal_start on, brace included, is
        // stored as the last literal.
        if (close == std::string_view::npos) break;
        const std::string_view name = text_template.substr(pos + 1, close - pos - 1);
        std::size_t slot = npos;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) {
                slot = i;
                break;
            }
        }
        if (slot == npos) {  // unknown name: keep it as written
            // literal_start stays put, so the unknown placeholder becomes part of the literal
            // around it.
            pos = close + 1;
            continue;
        }
        if (pos > literal_start) {
            pieces_.push_back({text_template.substr(literal_start, pos - literal_start), npos});
        }
        pieces_.push_back({{}, slot});
        literal_start = pos = close + 1;
    }
    if (literal_start < text_template.size()) {
        pieces_.push_back({text_template.substr(literal_start), npos});
    }
}

// Appends to `out` without clearing it, so a caller can build up a longer text.
void CompiledTemplate::render(std::string& out, std::span<const std::string_view> values) const {
    for (const Piece& piece : pieces_) {
        out += piece.slot == npos ? piece.literal : values[piece.slot];
    }
}

bool CompiledTemplate::render_around(std::size_t open_slot, std::span<const std::string_view> values,
                                     std::string& before, std::string& after) const {
    const auto occurrences = std::count_if(pieces_.begin(), pieces_.end(),
                                           [open_slot](const Piece& piece) { return piece.slot == open_slot; });
    // Checked before anything is appended, so `before` and `after` are untouched when false is
    // returned. The value at open_slot is never read.
    if (occurrences != 1) return false;
    std::string* out = &before;
    for (const Piece& piece : pieces_) {
        if (piece.slot == open_slot) {
            out = &after;
        } else {
            *out += piece.slot == npos ? piece.literal : values[piece.slot];
        }
    }
    return true;
}

// Fills the buffer from its end, so the returned view rarely starts at the buffer's front and
// holds only until the buffer is reused or gone. A signed 128-bit value needs at most 39 digits
// and a sign.
std::string_view write_decimal(WideInt value, std::span<char, 41> buffer) {
    // Two digits per step from a table; the 128-bit part only runs for values
    // beyond 64 bits, which no realistic trace reaches.
    static constexpr char digit_pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    const bool negative = value < 0;
    // Negating in the unsigned type also works for the smallest value, whose magnitude the signed
    // type cannot hold.
    UnsignedWide magnitude = negative ? static_cast<UnsignedWide>(0) - static_cast<UnsignedWide>(value)
                                      : static_cast<UnsignedWide>(value);
    std::size_t pos = buffer.size();
    constexpr std::uint64_t nineteen_digits = 10'000'000'000'000'000'000ULL;
    while (magnitude > std::numeric_limits<std::uint64_t>::max()) {
        auto chunk = static_cast<std::uint64_t>(magnitude % nineteen_digits);
        magnitude /= nineteen_digits;
        // All 19 digits are written, zeros included, because higher digits still follow to their
        // left. 18446744073709551616 gives the chunk 8446744073709551616 and leaves 1.
        for (int i = 0; i < 19; ++i) {
            buffer[--pos] = static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
    }
    auto rest = static_cast<std::uint64_t>(magnitude);
    // 12345 writes 45, then 23, and leaves 1 for the step below, which adds no leading zero and
    // writes "0" for zero.
    while (rest >= 100) {
        const std::size_t pair = static_cast<std::size_t>(rest % 100) * 2;
        rest /= 100;
        buffer[--pos] = digit_pairs[pair + 1];
        buffer[--pos] = digit_pairs[pair];
    }
    if (rest >= 10) {
        const std::size_t pair = static_cast<std::size_t>(rest) * 2;
        buffer[--pos] = digit_pairs[pair + 1];
        buffer[--pos] = digit_pairs[pair];
    } else {
        buffer[--pos] = static_cast<char>('0' + rest);
    }
    if (negative) buffer[--pos] = '-';
    return {buffer.data() + pos, buffer.size() - pos};
}

}  // namespace hodgson::detail
