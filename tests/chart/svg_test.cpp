// SPDX-License-Identifier: GPL-3.0-or-later

// The SVG writer, read back with libxml2: a well-formed document with one bar
// per job per lane carrying its table row and description, the texts of the
// chart in both languages, and the layout's geometry.

#include "svg_document.h"

#include "hodgson/chart/layout.h"
#include "hodgson/chart/schedule.h"
#include "hodgson/chart/svg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using hodgson::Job;
using hodgson::Language;
using hodgson::chart::Lane;
using hodgson::chart::Schedule;
using hodgson_test::XmlElement;

// Each job is a number, a time and a due date. In due-date order the jobs end at 2, 6, 9 and 10
// against due dates 3, 5, 7 and 8, so three are late. Hodgson's algorithm drops job 2 once 2 + 4 =
// 6 passes its due date 5; jobs 1, 3 and 4 then end at 2, 5 and 6, and job 2 goes last, from 6 to
// 10. The lists expected below follow from these figures.
const std::vector<Job> first_example{{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}};

// Malformed text fails the test here, but the caller gets an empty element in which searches find
// nothing, so an empty optional is never read. EXPECT is needed because GoogleTest's ASSERT macros
// return without a value and do not compile in a function that returns one. Pointers found in the
// result last only as long as the caller's copy.
XmlElement parse(const std::string& svg) {
    const auto root = hodgson_test::parse_xml(svg);
    EXPECT_TRUE(root.has_value()) << "not well-formed:\n" << svg.substr(0, 2000);
    return root.value_or(XmlElement{});
}

// The texts come in document order, so comparing them with a list checks their order as well as
// their wording.
std::vector<std::string> texts_of(const XmlElement& root, std::string_view css_class) {
    std::vector<std::string> texts;
    for (const XmlElement* text : root.find_all("text", css_class)) texts.push_back(text->text);
    return texts;
}

// An element without the attribute contributes "", so value i still belongs to element i.
std::vector<std::string> attribute_of(const std::vector<const XmlElement*>& elements, const std::string& name) {
    std::vector<std::string> values;
    for (const XmlElement* element : elements) values.push_back(element->attribute(name));
    return values;
}

const XmlElement& lane(const XmlElement& root, std::string_view id) {
    static const XmlElement none;
    const XmlElement* found = root.find_id(id);
    EXPECT_NE(found, nullptr) << "no lane " << id;
    return found != nullptr ? *found : none;
}

TEST(ChartSvg, FirstExampleInEnglish) {
    const XmlElement root = parse(hodgson::chart::chart_svg(Schedule(first_example), Language::english));
    EXPECT_EQ(root.name, "svg");
    EXPECT_EQ(root.name_space, "http://www.w3.org/2000/svg");
    EXPECT_EQ(root.attribute("xml:lang"), "en");
    EXPECT_EQ(root.child_text("title"), "Schedule Chart");

    const XmlElement& edd = lane(root, "edd-order");
    const XmlElement& hodgson = lane(root, "hodgson-schedule");
    const auto edd_bars = edd.find_all("rect", "bar");
    const auto hodgson_bars = hodgson.find_all("rect", "bar");
    // data-row counts table rows from 1 and stays with its job when the order changes: in
    // Hodgson's lane job 2 keeps row 2 though its bar is the last.
    EXPECT_EQ(attribute_of(edd_bars, "data-row"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(attribute_of(hodgson_bars, "data-row"), (std::vector<std::string>{"1", "3", "4", "2"}));
    EXPECT_EQ(attribute_of(edd_bars, "class"),
              (std::vector<std::string>{"bar on-time", "bar late", "bar late", "bar late"}));
    EXPECT_EQ(attribute_of(hodgson_bars, "class"),
              (std::vector<std::string>{"bar on-time", "bar on-time", "bar on-time", "bar late"}));
    EXPECT_EQ(attribute_of(edd_bars, "fill"), (std::vector<std::string>{"#1F6AA5", "#D55E00", "#D55E00", "#D55E00"}));
    // ASSERT ends the test before a bar past the end of a short list is read. Bar 1 starts at 2 in
    // both lanes, right after job 1, but it is job 2 in one and job 3 in the other.
    ASSERT_EQ(edd_bars.size(), 4u);
    EXPECT_EQ(edd_bars[1]->child_text("title"), "Row #2: job 2\ntj = 4, dj = 5\nstart 2, completion 6\nLate");
    EXPECT_EQ(hodgson_bars[1]->child_text("title"), "Row #3: job 3\ntj = 3, dj = 7\nstart 2, completion 5\nOn time");
    // Late bars are hatched as well as coloured.
    EXPECT_EQ(edd.find_all("rect", "hatch").size(), 1u);
    // The hatch count is per lane, not per late bar: the due-date lane has three late bars and
    // still one hatch element.
    EXPECT_EQ(hodgson.find_all("rect", "hatch").size(), 1u);
    EXPECT_EQ(edd.find_all("path", "due-mark").size(), 4u);

    EXPECT_EQ(texts_of(edd, "bar-label"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(texts_of(hodgson, "bar-label"), (std::vector<std::string>{"1", "3", "4", "2"}));
    EXPECT_EQ(texts_of(root, "lane-name"), (std::vector<std::string>{"EDD order", "Hodgson's schedule"}));
    EXPECT_EQ(texts_of(root, "legend-text"), (std::vector<std::string>{"On time", "Late", "Due date"}));
    // The four times add up to 10, and at this size the axis has a step of 1, which makes eleven
    // labels.
    EXPECT_EQ(texts_of(root, "tick-label"),
              (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(texts_of(root, "summary"),
              (std::vector<std::string>{
                  "Jobs: 4 · Late in EDD order: 3 · Late in Hodgson's schedule: 1 (the fewest possible)"}));
    // A missing attribute reads as "", so this holds when no English text is given a direction.
    for (const XmlElement* text : root.find_all("text")) EXPECT_EQ(text->attribute("direction"), "") << text->text;
}

TEST(ChartSvg, BarsAreWhereTheLayoutPutsThem) {
    const Schedule schedule(first_example);
    const hodgson::chart::SvgTextMeasure measure;
    // The same layout and schedule go into the writer and the comparison, so any difference comes
    // from how the numbers are written.
    const auto layout = hodgson::chart::lay_out_chart(schedule, Language::english, 700, 260, measure);
    const XmlElement root = parse(hodgson::chart::write_svg(layout, schedule));
    EXPECT_EQ(root.attribute("width"), "700");
    EXPECT_EQ(root.attribute("viewBox"), "0 0 700 260");
    const auto bars = lane(root, "hodgson-schedule").find_all("rect", "bar");
    const auto& expected = layout.lane(Lane::hodgson_schedule).bars;
    ASSERT_EQ(bars.size(), expected.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // The tolerance for a position is half a unit of the second decimal. A width is the
        // difference of two edges, each of which may be off by that much, so it is allowed twice
        // as much and a little over.
        EXPECT_NEAR(std::atof(bars[i]->attribute("x").c_str()), expected[i].rect.x, 0.005);
        EXPECT_NEAR(std::atof(bars[i]->attribute("width").c_str()), expected[i].rect.width, 0.011);
        EXPECT_NEAR(std::atof(bars[i]->attribute("y").c_str()), expected[i].rect.y, 0.005);
    }
}

TEST(ChartSvg, PersianTextsInLogicalOrderMarkedRightToLeft) {
    const XmlElement root = parse(hodgson::chart::chart_svg(Schedule(first_example), Language::persian));
    EXPECT_EQ(root.attribute("xml:lang"), "fa");
    // "نمودار زمان‌بندی"
    EXPECT_EQ(root.child_text("title"), "\u0646\u0645\u0648\u062F\u0627\u0631 \u0632\u0645\u0627\u0646\u200C\u0628\u0646\u062F\u06CC");
    const auto names = root.find_all("text", "lane-name");
    // The names are indexed next, so both must be there; the due-date lane comes first, as in
    // English.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0]->text, "\u062A\u0631\u062A\u06CC\u0628 EDD");
    for (const XmlElement* name : names) {
        EXPECT_EQ(name->attribute("direction"), "rtl");
        // A right-to-left text starts at its right edge, where it is placed.
        EXPECT_EQ(name->attribute("text-anchor"), "start");
    }
    const auto bars = lane(root, "edd-order").find_all("rect", "bar");
    // Bar 1 is again job 2, from 2 to 6, late for its due date 5, so this title can be compared
    // with the English one line by line.
    ASSERT_EQ(bars.size(), 4u);
    // "ردیف 2#: کار 2", "tj = 4، dj = 5", "شروع 2، پایان 6", "با تأخیر"
    EXPECT_EQ(bars[1]->child_text("title"),
              "\u0631\u062F\u06CC\u0641 2#: \u06A9\u0627\u0631 2\ntj = 4\u060C dj = 5\n"
              "\u0634\u0631\u0648\u0639 2\u060C \u067E\u0627\u06CC\u0627\u0646 6\n\u0628\u0627 \u062A\u0623\u062E\u06CC\u0631");
    // Digits and the time axis stay left to right.
    for (const XmlElement* label : root.find_all("text", "tick-label")) EXPECT_EQ(label->attribute("direction"), "");
    for (const XmlElement* label : root.find_all("text", "bar-label")) EXPECT_EQ(label->attribute("direction"), "");
    const auto summary = root.find_all("text", "summary");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0]->attribute("direction"), "rtl");
}

TEST(ChartSvg, WithoutJobsOnlyTheNote) {
    const XmlElement root = parse(hodgson::chart::chart_svg(Schedule(), Language::english));
    // Bars are looked for in the whole document, not in a lane, so the check holds whether or not
    // an empty chart has lane groups.
    EXPECT_TRUE(root.find_all("rect", "bar").empty());
    EXPECT_EQ(texts_of(root, "note"), (std::vector<std::string>{"Nothing to draw yet: press Calculate in the main window."}));
}

TEST(ChartSvg, TwoThousandJobsOneBarEachPerLane) {
    std::vector<Job> table;
    // The job numbers run from -40 to 56 and repeat, so only the row can tell the bars apart. The
    // times add up to 13989 while no due date is above 9004, so both lanes end with late bars.
    for (std::int64_t i = 0; i < 2000; ++i) table.push_back({i % 97 - 40, 1 + i % 13, 5 + (i * 31) % 9000});
    const Schedule schedule(table);
    const XmlElement root = parse(hodgson::chart::chart_svg(schedule, Language::english));
    for (const auto& [id, which] : {std::pair{"edd-order", Lane::edd_order}, std::pair{"hodgson-schedule", Lane::hodgson_schedule}}) {
        const auto bars = lane(root, id).find_all("rect", "bar");
        ASSERT_EQ(bars.size(), 2000u);
        EXPECT_EQ(lane(root, id).find_all("rect", "late").size(), schedule.late_count(which));
        for (std::size_t i = 0; i < bars.size(); ++i) {
            // The schedule counts rows from 0 and the document from 1.
            EXPECT_EQ(bars[i]->attribute("data-row"), std::to_string(schedule.lane(which)[i].row + 1));
        }
        // Bars this thin touch, as written: a sliver between two would show
        // as a white line.
        for (std::size_t i = 1; i < bars.size(); ++i) {
            // The edges are computed from the written text, not from the layout, because rounding
            // x and width separately could open a gap that the layout does not have. The 1e-6 only
            // absorbs floating-point error.
            const double right = std::atof(bars[i - 1]->attribute("x").c_str()) +
                                 std::atof(bars[i - 1]->attribute("width").c_str());
            EXPECT_NEAR(std::atof(bars[i]->attribute("x").c_str()), right, 1e-6) << i;
        }
    }
}

// The chart in parts put together as a page does: each part's children
// appended to the group its selector names, found here by the lane's id
// and the group's class as the selectors were written down.
std::string put_together(const hodgson::chart::ChartInParts& chart) {
    std::string document = chart.document();
    for (std::size_t index = 0; index < chart.part_count(); ++index) {
        const auto part = chart.part(index);
        std::string lane_id;
        std::string group_class;
        for (const std::string_view id : {"edd-order", "hodgson-schedule"}) {
            for (const std::string_view group : {"bars", "due-marks"}) {
                // A selector reads, for example, "#edd-order > .bars". Trying all four
                // combinations means that a selector of any other form leaves lane_id empty and is
                // reported.
                if (part.into == "#" + std::string(id) + " > ." + std::string(group)) {
                    lane_id = id;
                    group_class = group;
                }
            }
        }
        EXPECT_FALSE(lane_id.empty()) << "part " << index << " goes into " << part.into;
        if (lane_id.empty()) continue;
        // Offsets are looked up again for each part, since the last insertion moved the text. A
        // failed find gives npos, and a find starting at npos fails too, so checking `end` covers
        // all three. The first "</g>" after the group closes it only while no group is nested
        // inside.
        const std::size_t lane = document.find("<g class=\"lane\" id=\"" + lane_id + "\"");
        const std::size_t group = document.find("<g class=\"" + group_class + "\"", lane);
        const std::size_t end = document.find("</g>", group);
        EXPECT_NE(end, std::string::npos);
        if (end == std::string::npos) continue;
        // Inserting before the closing tag puts each part after the earlier ones, so the parts
        // must come in document order.
        document.insert(end, part.markup);
    }
    return document;
}

TEST(ChartSvg, InPartsPutTogetherIsTheWholeDocument) {
    struct Case {
        std::size_t jobs;
        std::size_t per_part;
        Language language;
    };
    // The cases cover no jobs, one element a part, a last part that is not full (300 = 42 * 7 +
    // 6), a limit above the number of jobs, and an exact division (2000 = 8 * 250).
    for (const Case& c : {Case{0, 5, Language::english}, Case{4, 1, Language::english}, Case{300, 7, Language::persian},
                          Case{300, 1000, Language::english}, Case{2000, 250, Language::persian}}) {
        std::vector<Job> table;
        const auto jobs = static_cast<std::int64_t>(c.jobs);
        for (std::int64_t i = 0; i < jobs; ++i) {
            // Every third due date tight, so that both lanes have late bars.
            table.push_back({i + 1, 1 + i % 13, i % 3 == 0 ? 1 + i : 5 + (i * 31) % (7 * jobs)});
        }
        const Schedule schedule(table);
        const hodgson::chart::ChartInParts parts(schedule, c.language, c.per_part);
        const std::string whole = hodgson::chart::chart_svg(schedule, c.language);
        // The comparison is byte for byte, so even a difference in white space between the two
        // ways of writing fails.
        EXPECT_EQ(put_together(parts), whole) << c.jobs << " jobs, " << c.per_part << " a part";
        // No part holds more than it may, and the long groups do come in parts.
        for (std::size_t index = 0; index < parts.part_count(); ++index) {
            const std::string markup = parts.part(index).markup;
            std::size_t elements = 0;
            for (std::size_t at = markup.find("<rect"); at != std::string::npos; at = markup.find("<rect", at + 1)) ++elements;
            for (std::size_t at = markup.find("<path"); at != std::string::npos; at = markup.find("<path", at + 1)) ++elements;
            EXPECT_GE(elements, 1u);
            EXPECT_LE(elements, c.per_part);
        }
        // The space after "bar" ends the class name, so this looks for the bars themselves, which
        // must all come in the parts.
        EXPECT_EQ(parts.document().find("<rect class=\"bar "), std::string::npos);
        if (c.jobs > 0) {
            // The bracket is jobs / per_part rounded up, doubled for the two lanes: 300 jobs at 7
            // a part need 43 parts a lane, so at least 86. It is a lower bound because due marks
            // come in parts as well.
            EXPECT_GE(parts.part_count(), 2 * ((c.jobs + c.per_part - 1) / c.per_part));
        }
    }
}

TEST(ChartSvg, TextIsEscaped) {
    hodgson::chart::ChartLayout layout;
    layout.width = 100;
    layout.height = 50;
    layout.note = hodgson::chart::TextItem{"a < b & \"c\" > d", 50, 25};
    // An unescaped "<" or "&" would make the document malformed and fail in parse(). Quotes and
    // ">" may stand in text as they are, so for them the check is that they come back unchanged.
    const XmlElement root = parse(hodgson::chart::write_svg(layout, Schedule()));
    EXPECT_EQ(texts_of(root, "note"), (std::vector<std::string>{"a < b & \"c\" > d"}));
}

TEST(ChartSvg, LabelWidthsAreDejaVuSansAdvances) {
    // 1303 and 739 units of 2048 per em, at the label size of 11 pixels.
    const hodgson::chart::SvgTextMeasure measure;
    // A label's width is the plain sum of its characters' advances: the hyphen's 739 and two
    // digits' 1303 make 3345 units, about 17.97 pixels.
    EXPECT_NEAR(measure.width("-12", hodgson::chart::TextRole::label), (739.0 + 2 * 1303.0) / 2048.0 * 11, 1e-9);
    EXPECT_NEAR(measure.width("0", hodgson::chart::TextRole::label), 1303.0 / 2048.0 * 11, 1e-9);
}

}  // namespace
