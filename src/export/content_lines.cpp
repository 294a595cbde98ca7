// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/export/content_lines.h"

namespace hodgson {

// Splits text at "\n", "\r" or "\r\n" into views of the caller's buffer, which must outlive them;
// empty text gives one empty line, and a final break adds one.
std::vector<std::string_view> content_lines(std::string_view content) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '\n' && content[i] != '\r') continue;
        lines.push_back(content.substr(start, i - start));
        // Skips the second half of a pair, which would otherwise add an empty line.
        if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(content.substr(start));
    return lines;
}

}  // namespace hodgson
