// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/practice/answer_sheet.h"

namespace hodgson::practice {

// Drops a leading byte-order mark, then cuts the text in one pass, stepping over the LF of a CR LF
// so that it adds no empty line: "a\r\nb" gives "a" and "b", "a\n\n" gives "a" and "".
std::vector<std::string> answer_sheet_lines(std::string_view text) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace hodgson::practice
