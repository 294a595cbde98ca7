// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A catalogue template split once into literal pieces and placeholder slots,
// so that a long trace fills it in without searching the template per line.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wide_int.h"

namespace hodgson::detail {

class CompiledTemplate {
public:
    // `names` fixes the slot order: slot i takes values[i] when rendering.
    CompiledTemplate(std::string_view text_template, std::span<const std::string_view> names);

    // Appends the filled-in template to `out`.
    void render(std::string& out, std::span<const std::string_view> values) const;

    // Fills in every slot but `open_slot`, which must occur exactly once:
    // what comes before it goes to `before`, what follows to `after`. False
    // (and nothing written) when the slot occurs more or less than once.
    bool render_around(std::size_t open_slot, std::span<const std::string_view> values, std::string& before,
                       std::string& after) const;

private:
    struct Piece {
        std::string_view literal;  // used when slot == npos
        std::size_t slot;
    };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::vector<Piece> pieces_;
};

// Writes the decimal form of value into buffer (which must hold 41 chars) and
// returns the written part.
std::string_view write_decimal(WideInt value, std::span<char, 41> buffer);

}  // namespace hodgson::detail
