// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Helvetica, as a standard PDF font that is not embedded, draws text in the
// Windows-1252 character set (the PDF's WinAnsiEncoding).

#include <optional>

namespace hodgson::detail {

// The character's byte in Windows-1252, or nothing when the set lacks it.
std::optional<char> win_ansi_byte(char32_t c);

}  // namespace hodgson::detail
