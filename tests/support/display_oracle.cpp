// SPDX-License-Identifier: GPL-3.0-or-later

#include "display_oracle.h"

#include "utf8_codec.h"

#include <fribidi.h>

#include <stdexcept>
#include <vector>

namespace hodgson_test {

// Decodes one UTF-8 line, passes it through FriBidi and encodes the result; invalid UTF-8 or a
// failed conversion throws. FRIBIDI_PAR_WLTR falls back to left to right when the text has no
// strongly directional character.
std::string fribidi_visual_form(std::string_view line) {
    const auto logical = decode_utf8(line);
    if (!logical) throw std::invalid_argument("not valid UTF-8");
    std::vector<FriBidiChar> in(logical->begin(), logical->end());
    std::vector<FriBidiChar> out(in.size() + 1, 0);
    FriBidiParType direction = FRIBIDI_PAR_WLTR;
    if (!fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &direction, out.data(), nullptr,
                         nullptr, nullptr)) {
        throw std::runtime_error("fribidi cannot convert the line");
    }
    // Takes only as many characters as went in, so the spare last element of the buffer is left
    // out.
    return encode_utf8(std::u32string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(in.size())));
}

}  // namespace hodgson_test
