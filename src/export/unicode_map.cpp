// SPDX-License-Identifier: GPL-3.0-or-later

#include "unicode_map.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace hodgson::detail {
namespace {

// Builds the map as PostScript text: a fixed head, blocks of ranges that send each code to itself,
// and a fixed tail.
constexpr const char* map_head =
    "/CIDInit /ProcSet findresource begin\n"
    "12 dict begin\n"
    "begincmap\n"
    "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
    "/CMapName /Adobe-Identity-UCS def\n"
    "/CMapType 2 def\n"
    "1 begincodespacerange\n"
    "<0000> <FFFF>\n"
    "endcodespacerange\n";
constexpr const char* map_tail =
    "endcmap\n"
    "CMapName currentdict /CMap defineresource pop\n"
    "end\n"
    "end\n";

}  // namespace

std::string identity_unicode_map() {
    // One range per high byte, leaving out the surrogates; a block holds at
    // most 100 ranges.
    std::vector<unsigned> high_bytes;
    for (unsigned high = 0; high < 256; ++high) {
        if (high < 0xD8 || high > 0xDF) high_bytes.push_back(high);
    }
    std::string map = map_head;
    // Leaving out 8 of the 256 high bytes gives 248 ranges, written in blocks of 100, 100 and 48.
    for (std::size_t first = 0; first < high_bytes.size(); first += 100) {
        const std::size_t count = std::min<std::size_t>(100, high_bytes.size() - first);
        map += std::to_string(count) + " beginbfrange\n";
        for (std::size_t i = first; i < first + count; ++i) {
            char range[32];
            // For high byte 0x41 this gives <4100> <41FF> <4100>. A range may vary only in its
            // last byte, hence one for each high byte; the text takes 21 characters, which fits
            // the buffer.
            std::snprintf(range, sizeof range, "<%02X00> <%02XFF> <%02X00>\n", high_bytes[i], high_bytes[i],
                          high_bytes[i]);
            map += range;
        }
        map += "endbfrange\n";
    }
    map += map_tail;
    return map;
}

}  // namespace hodgson::detail
