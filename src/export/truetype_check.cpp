// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/export/truetype_check.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace hodgson {
namespace {

// Big-endian reads within a table that has already been checked to lie inside
// the file; every caller checks the offsets it reads against the table size.
class Table {
public:
    // An empty table has size 0, so has() refuses even a single byte; the entries of Tables start
    // out like this until find_tables fills them.
    Table() = default;
    explicit Table(std::string_view bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    // The length is compared with what is left after the offset, because adding the two could wrap
    // round. In a table of 10 bytes has(8, 2) and has(10, 0) hold, while has(8, 3) does not.
    bool has(std::size_t offset, std::size_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
    std::uint16_t u16(std::size_t offset) const {
        return static_cast<std::uint16_t>(byte(offset) << 8 | byte(offset + 1));
    }
    std::int16_t s16(std::size_t offset) const { return static_cast<std::int16_t>(u16(offset)); }
    std::uint32_t u32(std::size_t offset) const {
        // The high half is widened to 32 unsigned bits before the shift; as a promoted int, a
        // value from 0x8000 up would be shifted into the sign bit.
        return static_cast<std::uint32_t>(u16(offset)) << 16 | u16(offset + 2);
    }
    // The result views the same bytes, with offsets counted from its own start. substr shortens a
    // length that runs past the end without a word, so the range has to be checked beforehand.
    Table sub(std::size_t offset, std::size_t length) const { return Table(bytes_.substr(offset, length)); }
    std::string_view text(std::size_t offset, std::size_t length) const { return bytes_.substr(offset, length); }

private:
    // Going through unsigned char keeps bytes from 0x80 up positive; a signed char would spill
    // ones into the high byte of u16().
    unsigned byte(std::size_t offset) const { return static_cast<unsigned char>(bytes_[offset]); }
    // Not owned: the font's bytes must outlive this table and those cut from it with sub().
    std::string_view bytes_;
};

using Problem = std::optional<std::string>;

struct Tables {
    Table head, maxp, hhea, hmtx, loca, glyf, cmap, name, os2;
};

// Needs just the first four bytes, so it serves both a short prefix and a whole file. Kinds of
// font that are recognised but not taken get their own message ahead of the general refusal.
Problem signature_problem(const Table& file) {
    if (!file.has(0, 4)) return "too short for a font file";
    const std::uint32_t version = file.u32(0);
    if (version == 0x4F54544F) return "PostScript outlines (OpenType CFF) cannot be embedded";
    if (version == 0x74746366) return "a font collection, not a single font";
    if (version != 0x00010000 && version != 0x74727565) return "not a TrueType font";
    return std::nullopt;
}

Problem find_tables(const Table& file, Tables& tables) {
    if (!file.has(0, 12)) return "too short for a font file";
    if (auto problem = signature_problem(file)) return problem;
    const std::size_t count = file.u16(4);
    // Records of 16 bytes follow a header of 12, so a font with 10 tables needs 172 bytes before
    // its records can be read.
    if (count == 0 || !file.has(12, 16 * count)) return "the table directory does not fit in the file";

    struct Wanted {
        std::string_view tag;
        Table* table;
        bool found = false;
    };
    std::array<Wanted, 9> wanted{{{"head", &tables.head},
                                  {"maxp", &tables.maxp},
                                  {"hhea", &tables.hhea},
                                  {"hmtx", &tables.hmtx},
                                  {"loca", &tables.loca},
                                  {"glyf", &tables.glyf},
                                  {"cmap", &tables.cmap},
                                  {"name", &tables.name},
                                  {"OS/2", &tables.os2}}};
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        const std::size_t offset = file.u32(record + 8);
        const std::size_t length = file.u32(record + 12);
        // Tables that are not wanted are held to this too, so one bad record refuses the whole
        // font.
        if (!file.has(offset, length)) return "a table lies outside the file";
        const std::string_view tag = file.text(record, 4);
        for (Wanted& entry : wanted) {
            // The first table of a tag counts, as for any reader of the font.
            const bool same = !entry.found && tag == entry.tag;
            if (same) {
                *entry.table = file.sub(offset, length);
                entry.found = true;
            }
        }
    }
    // All nine are required, so the later checks need not ask whether a table was found, only
    // whether it is long enough.
    for (const Wanted& entry : wanted) {
        if (!entry.found) return "the table '" + std::string(entry.tag) + "' is missing";
    }
    return std::nullopt;
}

// What 'head' and 'maxp' say about reading the other tables; check_header_tables fills it, and the
// glyph and character map checks depend on it.
struct Metrics {
    std::size_t glyph_count = 0;
    bool long_offsets = false;
};

Problem check_header_tables(const Tables& t, Metrics& metrics) {
    if (!t.head.has(0, 54)) return "the table 'head' is too short";
    if (t.head.u32(12) != 0x5F0F3CF5) return "the table 'head' has no valid magic number";
    const std::uint16_t units_per_em = t.head.u16(18);
    if (units_per_em < 16 || units_per_em > 16384) return "the font's units per em are out of range";
    const std::int16_t loca_format = t.head.s16(50);
    if (loca_format != 0 && loca_format != 1) return "the glyph location format is unknown";
    metrics.long_offsets = loca_format == 1;

    if (!t.maxp.has(0, 6)) return "the table 'maxp' is too short";
    metrics.glyph_count = t.maxp.u16(4);
    if (metrics.glyph_count == 0) return "the font has no glyphs";

    if (!t.hhea.has(0, 36)) return "the table 'hhea' is too short";
    const std::size_t long_metrics = t.hhea.u16(34);
    // Besides refusing a mismatch, this keeps the subtraction below from wrapping when there are
    // more metrics than glyphs.
    if (long_metrics == 0 || long_metrics > metrics.glyph_count) {
        return "the number of horizontal metrics does not match the glyphs";
    }
    // A full metric takes 4 bytes and each remaining glyph 2: 100 glyphs with 40 full metrics need
    // 160 + 120 = 280 bytes.
    if (!t.hmtx.has(0, 4 * long_metrics + 2 * (metrics.glyph_count - long_metrics))) {
        return "the table 'hmtx' is too short";
    }
    if (!t.os2.has(0, 78)) return "the table 'OS/2' is too short";
    return std::nullopt;
}

// The components of a composite glyph go into `components` when given.
Problem check_composite(const Table& glyph, std::size_t glyph_count,
                        std::vector<std::uint16_t>* components = nullptr) {
    constexpr std::uint16_t words_as_arguments = 0x0001;
    constexpr std::uint16_t has_scale = 0x0008;
    constexpr std::uint16_t more_components = 0x0020;
    constexpr std::uint16_t has_x_and_y_scale = 0x0040;
    constexpr std::uint16_t has_two_by_two = 0x0080;
    // The component records start after the glyph's 10-byte header.
    std::size_t offset = 10;
    // Each turn moves on by at least 6 bytes, so the loop ends even when every record announces
    // another.
    for (;;) {
        if (!glyph.has(offset, 4)) return "a composite glyph is cut short";
        const std::uint16_t flags = glyph.u16(offset);
        if (glyph.u16(offset + 2) >= glyph_count) return "a composite glyph refers to a glyph that does not exist";
        // Stored before the rest of the record is checked, so after a problem the list still holds
        // the components read up to there.
        if (components) components->push_back(glyph.u16(offset + 2));
        // Four fixed bytes, then the two arguments as words or bytes, then an optional scale.
        // Flags 0x0029 give 4 + 4 + 2 = 10, so a record at offset 10 is followed by one at 20.
        offset += 4 + ((flags & words_as_arguments) ? 4 : 2);
        if (flags & has_scale) {
            offset += 2;
        } else if (flags & has_x_and_y_scale) {
            offset += 4;
        } else if (flags & has_two_by_two) {
            offset += 8;
        }
        // Without this a last component whose arguments or scale are cut off would pass, as no
        // later read would notice.
        if (!glyph.has(0, offset)) return "a composite glyph is cut short";
        if (!(flags & more_components)) return std::nullopt;
    }
}

// Where a glyph starts in 'glyf', from 'loca' (which must hold glyph_count + 1
// entries); the next glyph's location is where it ends.
std::size_t glyph_location(const Tables& t, const Metrics& metrics, std::size_t index) {
    // Short entries hold half the byte offset: a stored 300 means byte 600.
    return metrics.long_offsets ? t.loca.u32(4 * index) : std::size_t{t.loca.u16(2 * index)} * 2;
}

bool loca_is_complete(const Tables& t, const Metrics& metrics) {
    // The extra entry is the end of the last glyph: 100 glyphs need 202 bytes in the short form
    // and 404 in the long one.
    return t.loca.has(0, (metrics.long_offsets ? 4 : 2) * (metrics.glyph_count + 1));
}

Problem check_glyphs(const Tables& t, const Metrics& metrics) {
    if (!loca_is_complete(t, metrics)) return "the table 'loca' is too short";
    const auto location = [&](std::size_t index) { return glyph_location(t, metrics, index); };
    std::size_t start = location(0);
    for (std::size_t index = 0; index < metrics.glyph_count; ++index) {
        const std::size_t end = location(index + 1);
        // Together the two tests put the whole glyph inside 'glyf', and they keep end - start from
        // wrapping.
        if (end < start || end > t.glyf.size()) return "the glyph locations do not fit the table 'glyf'";
        // Equal locations mean a glyph without an outline, such as a space, which is valid.
        if (end > start) {
            const Table glyph = t.glyf.sub(start, end - start);
            if (!glyph.has(0, 10)) return "a glyph is too short";
            // A negative contour count marks a composite glyph; for a simple one nothing beyond
            // the header is checked.
            if (glyph.s16(0) < 0) {
                if (auto problem = check_composite(glyph, metrics.glyph_count)) return problem;
            }
        }
        start = end;
    }
    return std::nullopt;
}

// The Windows Unicode (3, 1) subtable in format 4, the one the writer reads.
Problem check_cmap(const Table& cmap, const Metrics& metrics) {
    if (!cmap.has(0, 4)) return "the table 'cmap' is too short";
    const std::size_t count = cmap.u16(2);
    if (!cmap.has(4, 8 * count)) return "the table 'cmap' is too short";
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < count && !found; ++i) {
        const std::size_t record = 4 + 8 * i;
        // The first matching record decides, as the loop stops once `found` is set; its offset
        // counts from the start of 'cmap'.
        if (cmap.u16(record) == 3 && cmap.u16(record + 2) == 1) found = cmap.u32(record + 4);
    }
    if (!found) return "the font has no Windows Unicode character map";
    const std::size_t offset = *found;
    if (!cmap.has(offset, 14)) return "the character map lies outside the table 'cmap'";
    if (cmap.u16(offset) != 4) return "the Windows Unicode character map is not in format 4";
    const std::size_t length = cmap.u16(offset + 2);
    if (!cmap.has(offset, length)) return "the character map lies outside the table 'cmap'";
    const Table map = cmap.sub(offset, length);
    // The field holds twice the number of segments, which is also the size in bytes of each of the
    // four parallel arrays.
    const std::size_t segments_x2 = map.u16(6);
    const std::size_t segments = segments_x2 / 2;
    if (segments == 0 || segments_x2 % 2 != 0 || !map.has(0, 16 + 4 * segments_x2)) {
        return "the character map's segments do not fit in it";
    }
    const std::size_t ends = 14;
    // The 16 is the 14-byte header plus 2 bytes of padding after the end codes. With two segments
    // the arrays start at 14, 20, 24 and 28, and the glyph list at 32.
    const std::size_t starts = 16 + segments_x2;
    const std::size_t deltas = starts + segments_x2;
    const std::size_t range_offsets = deltas + segments_x2;
    const std::size_t glyph_ids = range_offsets + segments_x2;
    const std::size_t glyph_id_count = (length - glyph_ids) / 2;
    if (map.u16(ends + 2 * (segments - 1)) != 0xFFFF) return "the character map does not end at U+FFFF";

    std::size_t previous_end = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        const std::size_t end = map.u16(ends + 2 * i);
        const std::size_t start = map.u16(starts + 2 * i);
        if (start > end || (i > 0 && end <= previous_end)) return "the character map's segments are out of order";
        previous_end = end;
        const std::uint16_t delta = map.u16(deltas + 2 * i);
        const std::size_t range_offset = map.u16(range_offsets + 2 * i);
        // The counter is wider than 16 bits on purpose: a 16-bit one would wrap at 0xFFFF and
        // never pass the last segment's end.
        for (std::size_t c = start; c <= end; ++c) {
            std::size_t glyph = 0;
            if (range_offset == 0) {
                // The sum is taken modulo 65536, so a delta can act as a negative one: 0x41 +
                // 0xFFE2 leaves 0x23, the same as 65 - 30 = 35.
                glyph = (c + delta) & 0xFFFF;
            } else {
                // Counted from the segment's own idRangeOffset entry.
                const std::size_t index = range_offset / 2 + (c - start) + i;
                // `index` counts words from the start of the idRangeOffset array, so taking off
                // `segments` gives the place in the glyph list. With two segments, an offset of 4
                // in the first one leads to entry 0.
                if (index < segments || index - segments >= glyph_id_count) {
                    return "the character map points outside its glyph list";
                }
                glyph = map.u16(glyph_ids + 2 * (index - segments));
                // Glyph 0 stands for a missing character and stays 0; adding the delta would turn
                // it into some other glyph.
                if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
            }
            // U+FFFF closes the map and is no character to draw, so its glyph may be out of range.
            if (c != 0xFFFF && glyph >= metrics.glyph_count) return "the character map names a glyph that does not exist";
        }
    }
    return std::nullopt;
}

// The PostScript name, which the writer takes as the font's name: a Macintosh
// Roman or Windows Unicode English record, not too long for it.
Problem check_name(const Table& name) {
    if (!name.has(0, 6)) return "the table 'name' is too short";
    const std::size_t count = name.u16(2);
    const std::size_t strings = name.u16(4);
    if (!name.has(6, 12 * count)) return "the table 'name' is too short";
    bool postscript_name = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 6 + 12 * i;
        const std::uint16_t platform = name.u16(record);
        const std::uint16_t encoding = name.u16(record + 2);
        const std::uint16_t language = name.u16(record + 4);
        const std::uint16_t id = name.u16(record + 6);
        const std::size_t length = name.u16(record + 8);
        const std::size_t offset = name.u16(record + 10);
        // String offsets count from the string storage, not from the table. Every record is
        // checked, even after a usable name has turned up.
        if (!name.has(strings, 0) || !name.has(strings + offset, length)) return "a name lies outside the table 'name'";
        if (id != 6 || length == 0) continue;
        if (platform == 1 && encoding == 0 && language == 0 && length <= 63) postscript_name = true;
        // Windows names take two bytes a character, so 126 bytes is the same limit of 63
        // characters as above.
        if (platform == 3 && encoding == 1 && language == 0x409 && length % 2 == 0 && length <= 126) {
            postscript_name = true;
        }
    }
    if (!postscript_name) return "the font has no usable PostScript name";
    return std::nullopt;
}

}  // namespace

// Meant for the start of a file: passing says nothing about the tables, and fewer than four bytes
// are reported as too short.
std::optional<std::string> font_signature_problem(std::string_view first_bytes) {
    return signature_problem(Table(first_bytes.substr(0, font_signature_size)));
}

// Returns the first problem met, or nothing when the font is accepted. The order matters:
// find_tables fills `tables`, check_header_tables then fills `metrics`, and the checks after them
// read both.
std::optional<std::string> truetype_font_problem(std::string_view bytes) {
    if (bytes.size() > largest_font_file) return "too large for a font file";
    Tables tables;
    Metrics metrics;
    if (auto problem = find_tables(Table(bytes), tables)) return problem;
    if (auto problem = check_header_tables(tables, metrics)) return problem;
    if (auto problem = check_glyphs(tables, metrics)) return problem;
    if (auto problem = check_cmap(tables.cmap, metrics)) return problem;
    if (auto problem = check_name(tables.name)) return problem;
    return std::nullopt;
}

// `wanted` has one entry per glyph number, nonzero for a glyph to keep; the components of those
// glyphs, and their components in turn, are set to 1. A font that fails the checks here leaves it
// unchanged.
void add_glyph_parts(std::string_view font, std::span<std::uint8_t> wanted) {
    Tables tables;
    Metrics metrics;
    // The order counts: each call relies on what the one before it filled in.
    if (find_tables(Table(font), tables) || check_header_tables(tables, metrics) ||
        !loca_is_complete(tables, metrics)) {
        return;
    }
    std::vector<std::size_t> waiting;
    for (std::size_t glyph = 0; glyph < wanted.size() && glyph < metrics.glyph_count; ++glyph) {
        if (wanted[glyph]) waiting.push_back(glyph);
    }
    std::vector<std::uint16_t> parts;
    while (!waiting.empty()) {
        const std::size_t glyph = waiting.back();
        waiting.pop_back();
        const std::size_t start = glyph_location(tables, metrics, glyph);
        const std::size_t end = glyph_location(tables, metrics, glyph + 1);
        // check_glyphs is not run here, so each location is tested on its own, and a glyph with a
        // bad one is passed over.
        if (end <= start || !tables.glyf.has(start, end - start)) continue;
        const Table outline = tables.glyf.sub(start, end - start);
        if (!outline.has(0, 10) || outline.s16(0) >= 0) continue;
        parts.clear();
        // A problem is ignored on purpose: the components read before it are still followed.
        static_cast<void>(check_composite(outline, metrics.glyph_count, &parts));
        for (const std::uint16_t part : parts) {
            // Marking a glyph before it is queued means it is queued once at most, so composites
            // that refer to each other cannot loop for ever. check_composite has already kept
            // `part` below the glyph count.
            if (part < wanted.size() && !wanted[part]) {
                wanted[part] = 1;
                waiting.push_back(part);
            }
        }
    }
}

}  // namespace hodgson
