// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// GNU FriBidi's display form of a line (Arabic shaping, then the
// bidirectional algorithm with the direction taken from the text): a second,
// independent implementation to check this program's conversion against.

#include <string>
#include <string_view>

namespace hodgson_test {

std::string fribidi_visual_form(std::string_view line);

}  // namespace hodgson_test
