// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where everything of the chart goes for a given size, in pixels from the
// top-left corner: the legend, the two lanes with their bars and due-date
// marks, the time axis with its ticks, and the summary line. Every renderer
// (the window's painter and the SVG writer) draws this one layout and decides
// nothing about placement itself.
//
// Texts are UTF-8 in logical order; Persian ones are marked right to left and
// are shaped by whatever draws them. Their horizontal place is given as the
// left edge, centre or right edge of the drawn text, so that a renderer only
// needs the text's width to draw it. The time axis runs left to right in both
// languages; in Persian the captions are right-aligned.

#include "hodgson/chart/schedule.h"
#include "hodgson/completion_time.h"
#include "hodgson/texts.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hodgson::chart {

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    double centre_x() const { return x + width / 2; }
    double centre_y() const { return y + height / 2; }
};

// label: bar and tick labels (digits and '-'); caption: the legend and the
// summary; heading: the lane names (bold).
enum class TextRole { label, caption, heading };

// The width a text takes when drawn in the renderer's font for the role.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual double width(std::string_view utf8, TextRole role) const = 0;
};

enum class Align { left, centre, right };

struct TextItem {
    std::string text;
    double x = 0;  // the left edge, centre or right edge, by `align`
    double baseline = 0;
    Align align = Align::left;
    TextRole role = TextRole::caption;
    bool right_to_left = false;  // the paragraph direction for bidirectional text
};

struct Bar {
    Rect rect;
    std::size_t position = 0;  // index into the schedule's jobs of this lane
    bool late = false;
    std::optional<TextItem> label;  // the job number, only when it fits in the bar
    // Behind the label, in the bar's own colour, so that neither the hatch
    // nor a due-date mark runs through the number.
    Rect label_box;
};

// One mark per distinct due date in a lane.
struct DueMark {
    std::int64_t due_date = 0;
    double x = 0;
    std::vector<std::int64_t> jobs;  // the numbers of the jobs due then, in lane order
    // "d2" (or "d2,5" for jobs due at the same time) above the mark, only
    // where it has room beside its neighbours.
    std::optional<TextItem> label;
    double label_width = 0;
};

struct DueMarkRef {
    Lane lane = Lane::edd_order;
    std::size_t index = 0;  // into the lane's due_marks
    friend bool operator==(const DueMarkRef&, const DueMarkRef&) = default;
};

struct LaneLayout {
    Lane lane = Lane::edd_order;
    TextItem name;
    double label_top = 0;   // the row of the due-date marks' labels
    double marker_top = 0;  // due-date triangles hang from here down to the strip
    Rect strip;             // the band the bars fill
    std::vector<Bar> bars;  // in time order
    // Neighbouring late bars joined into one area each, for the hatch.
    std::vector<Rect> late_runs;
    std::vector<DueMark> due_marks;
    // Whether each mark is a triangle with a line across the bars. When the
    // marks stand too close for that, each is only a short tick above the
    // bars, which would otherwise vanish under the lines.
    bool due_lines = true;
};

struct Tick {
    CompletionTime value;
    double x = 0;
    TextItem label;
};

struct Axis {
    double left = 0;      // where time 0 is
    double right = 0;     // where `end` is
    double y = 0;         // the axis line
    double grid_top = 0;  // grid lines run from here down to the axis
    double tick_length = 0;
    CompletionTime end;   // a multiple of `step`, at least every due date and completion
    CompletionTime step;  // 1, 2 or 5 times a power of ten
    std::vector<Tick> ticks;
};

enum class Swatch { on_time, late, due_date };

struct LegendEntry {
    Swatch swatch = Swatch::on_time;
    Rect box;
    TextItem text;
};

struct BarRef {
    Lane lane = Lane::edd_order;
    std::size_t position = 0;
    friend bool operator==(const BarRef&, const BarRef&) = default;
};

struct ChartLayout {
    double width = 0;
    double height = 0;
    Language language = Language::english;
    // Only for a schedule without jobs: the note is all there is to draw.
    std::optional<TextItem> note;
    std::vector<LegendEntry> legend;
    std::vector<LaneLayout> lanes;  // EDD order, then Hodgson's schedule
    Axis axis;
    TextItem summary;

    const LaneLayout& lane(Lane lane) const;
    // The bar drawn at a point, if any.
    std::optional<BarRef> bar_at(double x, double y) const;
    // The due-date mark (its triangle or label) at a point, if any.
    std::optional<DueMarkRef> due_mark_at(double x, double y) const;
};

ChartLayout lay_out_chart(const Schedule& schedule, Language language, double width, double height,
                          const TextMeasure& measure);

// One lane of bars on a time axis, without legend, lane name or summary:
// part of a schedule shown on its own, such as the pass the step-by-step
// view is at. The axis runs from 0 to at least `end` whatever the bars
// reach, so that a strip keeps its scale while bars are added. The lane's
// `lane` and `name` are left as they are; bar positions index `jobs`.
struct StripLayout {
    double width = 0;
    double height = 0;
    LaneLayout lane;
    Axis axis;

    // The bar drawn at a point, if any: its position in `jobs`.
    std::optional<std::size_t> bar_at(double x, double y) const;
};

StripLayout lay_out_strip(std::span<const ScheduledJob> jobs, CompletionTime end, double width, double height,
                          const TextMeasure& measure);

}  // namespace hodgson::chart
