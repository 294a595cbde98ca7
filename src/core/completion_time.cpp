// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/completion_time.h"

#include "compiled_template.h"
#include "wide_int.h"

#include <array>

namespace hodgson {

// Converts a completion time, kept as a high and a low 64-bit word, into a rounded double or exact
// decimal text.
double CompletionTime::approximate() const {
    // The factor is 2 to the 64th: high_ 1 and low_ 0 give 18446744073709551616.0.
    return static_cast<double>(high_) * 18446744073709551616.0 + static_cast<double>(low_);
}

std::string format_number(CompletionTime time) {
    std::array<char, 41> buffer{};
    // The view points into the local buffer, so the digits are copied into a string before it
    // goes.
    return std::string(detail::write_decimal(static_cast<detail::WideInt>(detail::to_wide(time)), buffer));
}

}  // namespace hodgson
