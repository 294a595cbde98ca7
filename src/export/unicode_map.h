// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The ToUnicode map of an embedded TrueType font drawn with UTF-8 text: the
// writer draws it with two-byte codes that are the characters' own Unicode
// values, so the map is the identity, which lets readers extract and search
// the text.

#include <string>

namespace hodgson::detail {

std::string identity_unicode_map();

}  // namespace hodgson::detail
