// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/chart/layout.h"

#include "hodgson/chart/chart_texts.h"
#include "hodgson/chart/style.h"
#include "hodgson/extra_texts.h"
#include "ticks.h"
#include "wide.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace hodgson::chart {
namespace {

// Distances in pixels.
constexpr double side_margin = 16;
constexpr double top_margin = 12;
constexpr double bottom_margin = 12;
constexpr double caption_line = style::caption_pixel_size * 1.4;
constexpr double label_line = style::label_pixel_size * 1.3;
constexpr double legend_gap = 10;
constexpr double swatch_width = 16;
constexpr double swatch_height = 11;
constexpr double swatch_text_gap = 6;
constexpr double legend_entry_gap = 20;
constexpr double marker_row = style::due_marker_height + 1;
constexpr double lane_gap = 14;
constexpr double axis_gap = 6;
constexpr double tick_length = 5;
constexpr double tick_label_gap = 3;
constexpr double summary_gap = 8;
constexpr double min_strip = 10;
constexpr double max_strip = 72;
// Room on each side of a bar label, and between two tick labels.
constexpr double label_padding = 3;
constexpr double tick_label_min_gap = 12;
// Marks are drawn as lines across the bars while there is at least this much
// room per mark on average.
constexpr double min_due_line_spacing = 8;
// Bars at least this wide are parted from their neighbour by a thin gap.
constexpr double parted_bar_width = 4;

using style::baseline_in;

TextItem caption(std::string text, double x, double baseline, Align align, TextRole role, bool right_to_left) {
    return TextItem{std::move(text), x, baseline, align, role, right_to_left};
}

// Places time on the axis; positions are doubles, exact enough for drawing at
// any magnitude since only the ratio to the axis's end matters.
class TimeScale {
public:
    TimeScale(double left, double right, CompletionTime end)
        : left_(left), width_(right - left), end_(end.approximate()) {}
    double x_of(CompletionTime time) const { return left_ + time.approximate() / end_ * width_; }

private:
    double left_;
    double width_;
    double end_;
};

CompletionTime time_of_due_date(std::int64_t due_date) {
    return CompletionTime(due_date < 0 ? 0U : static_cast<std::uint64_t>(due_date));
}

std::vector<LegendEntry> lay_out_legend(Language language, double left, double right, double row_top,
                                        const TextMeasure& measure) {
    const ExtraTexts texts;
    const bool rtl = language == Language::persian;
    const std::pair<Swatch, ExtraKey> entries[] = {
        {Swatch::on_time, ExtraKey::chart_on_time},
        {Swatch::late, ExtraKey::chart_late},
        {Swatch::due_date, ExtraKey::chart_due_date}};
    std::vector<LegendEntry> legend;
    const double box_top = row_top + (caption_line - swatch_height) / 2;
    const double baseline = baseline_in(row_top, caption_line, style::caption_pixel_size);
    // In Persian the entries read from the right: swatch, then its text to the left.
    double x = rtl ? right : left;
    for (const auto& [swatch, key] : entries) {
        std::string text(texts(language, key));
        const double text_width = measure.width(text, TextRole::caption);
        LegendEntry entry;
        entry.swatch = swatch;
        if (rtl) {
            entry.box = {x - swatch_width, box_top, swatch_width, swatch_height};
            entry.text = caption(std::move(text), x - swatch_width - swatch_text_gap, baseline, Align::right,
                                 TextRole::caption, true);
            x -= swatch_width + swatch_text_gap + text_width + legend_entry_gap;
        } else {
            entry.box = {x, box_top, swatch_width, swatch_height};
            entry.text = caption(std::move(text), x + swatch_width + swatch_text_gap, baseline, Align::left,
                                 TextRole::caption, false);
            x += swatch_width + swatch_text_gap + text_width + legend_entry_gap;
        }
        legend.push_back(std::move(entry));
    }
    return legend;
}

void lay_out_bars(LaneLayout& lane, std::span<const ScheduledJob> jobs, const TimeScale& scale,
                  const TextMeasure& measure) {
    // No job number is narrower than one digit.
    const double narrowest_label = measure.width("0", TextRole::label) + 2 * label_padding;
    lane.bars.reserve(jobs.size());
    for (std::size_t position = 0; position < jobs.size(); ++position) {
        const ScheduledJob& entry = jobs[position];
        const double x0 = scale.x_of(entry.start);
        const double x1 = scale.x_of(entry.completion);
        Bar bar;
        bar.rect = {x0, lane.strip.y, x1 - x0, lane.strip.height};
        if (bar.rect.width >= parted_bar_width) bar.rect.width -= style::bar_outline_gap;
        bar.position = position;
        bar.late = entry.late;
        if (bar.rect.width >= narrowest_label) {
            std::string number = format_number(entry.job.j);
            const double number_width = measure.width(number, TextRole::label);
            if (number_width + 2 * label_padding <= bar.rect.width) {
                const double digits_height = style::label_pixel_size * style::digit_height;
                bar.label = caption(std::move(number), bar.rect.centre_x(), lane.strip.centre_y() + digits_height / 2,
                                    Align::centre, TextRole::label, false);
                bar.label_box = {bar.rect.centre_x() - number_width / 2 - label_padding,
                                 lane.strip.centre_y() - digits_height / 2 - label_padding,
                                 number_width + 2 * label_padding, digits_height + 2 * label_padding};
            }
        }
        if (bar.late && !lane.bars.empty() && lane.bars.back().late) {
            Rect& run = lane.late_runs.back();
            run.width = bar.rect.right() - run.x;
        } else if (bar.late) {
            lane.late_runs.push_back(bar.rect);
        }
        lane.bars.push_back(std::move(bar));
    }
}

std::string due_mark_label(const std::vector<std::int64_t>& jobs) {
    std::string label = "d";
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (i > 0) label += ',';
        label += format_number(jobs[i]);
    }
    return label;
}

// Whether the label of `jobs` is sure to be wider than `room`: its numbers
// measured one by one add up to far more. Jobs due at the same time can be
// thousands, a label of tens of kilobytes that is never placed; measured
// apart, the pieces need no such label written out.
bool label_surely_wider(const std::vector<std::int64_t>& jobs, double room, const TextMeasure& measure) {
    // Pieces measured apart may add up a little differently from the whole
    // (kerning): only a sum past twice the room and then some is sure.
    const double sure = 2 * room + measure.width("d,", TextRole::label) * 4;
    double sum = measure.width("d", TextRole::label);
    for (const std::int64_t job : jobs) {
        sum += measure.width(format_number(job) + ",", TextRole::label);
        if (sum > sure) return true;
    }
    return false;
}

// Labels go from left to right, each one only where it keeps a gap to the
// last one placed and stays inside the chart.
void lay_out_due_labels(LaneLayout& lane, double chart_width, const TextMeasure& measure) {
    const double baseline = baseline_in(lane.label_top, label_line, style::label_pixel_size);
    double free_from = 0;
    for (DueMark& mark : lane.due_marks) {
        // A label is centred on its mark: it fits where it is at most twice
        // the smaller of the mark's distances to the last label's end and to
        // the chart's right edge (thousands of marks crowd a chart of
        // thousands of jobs, most with no room at all).
        const double room = 2 * std::min(mark.x - free_from, chart_width - mark.x);
        if (room <= 0 || label_surely_wider(mark.jobs, room, measure)) continue;
        std::string text = due_mark_label(mark.jobs);
        const double width = measure.width(text, TextRole::label);
        const double left = mark.x - width / 2;
        if (left < free_from || mark.x + width / 2 > chart_width) continue;
        mark.label = caption(std::move(text), mark.x, baseline, Align::centre, TextRole::label, false);
        mark.label_width = width;
        free_from = mark.x + width / 2 + tick_label_min_gap / 2;
    }
}

void lay_out_due_marks(LaneLayout& lane, std::span<const ScheduledJob> jobs, const TimeScale& scale,
                       double chart_width, const TextMeasure& measure) {
    // Due dates in ascending order, each with its jobs in lane order; the
    // stable sort keeps lane order among jobs due at the same time.
    std::vector<const ScheduledJob*> by_due_date;
    by_due_date.reserve(jobs.size());
    for (const ScheduledJob& entry : jobs) by_due_date.push_back(&entry);
    std::stable_sort(by_due_date.begin(), by_due_date.end(),
                     [](const ScheduledJob* a, const ScheduledJob* b) { return a->job.dj < b->job.dj; });
    for (const ScheduledJob* entry : by_due_date) {
        if (lane.due_marks.empty() || lane.due_marks.back().due_date != entry->job.dj) {
            lane.due_marks.push_back({entry->job.dj, scale.x_of(time_of_due_date(entry->job.dj)), {}, std::nullopt, 0});
        }
        lane.due_marks.back().jobs.push_back(entry->job.j);
    }
    lane.due_lines = lane.strip.width >= min_due_line_spacing * static_cast<double>(lane.due_marks.size());
    lay_out_due_labels(lane, chart_width, measure);
}

// The bar of a lane drawn at a point, if any.
std::optional<std::size_t> bar_in_lane(const LaneLayout& lane, double x, double y) {
    if (lane.bars.empty() || y < lane.strip.y || y > lane.strip.bottom()) return std::nullopt;
    if (x < lane.bars.front().rect.x || x > lane.bars.back().rect.right() + style::bar_outline_gap) {
        return std::nullopt;
    }
    // Bars follow each other in time, so the last one starting at or before
    // x is the one there, gaps between bars included.
    const auto after = std::upper_bound(lane.bars.begin(), lane.bars.end(), x,
                                        [](double value, const Bar& bar) { return value < bar.rect.x; });
    return std::prev(after)->position;
}

// The axis line at `y` from `left` to `right` with its ticks and their labels.
Axis lay_out_axis(const detail::TickScale& ticks, const TimeScale& scale, double left, double right, double y,
                  double grid_top) {
    Axis axis;
    axis.left = left;
    axis.right = right;
    axis.y = y;
    axis.grid_top = grid_top;
    axis.tick_length = tick_length;
    axis.end = ticks.end;
    axis.step = ticks.step;
    const double tick_baseline = baseline_in(axis.y + tick_length + tick_label_gap, label_line, style::label_pixel_size);
    const detail::Wide step = detail::to_wide(ticks.step);
    for (detail::Wide value = 0; value <= detail::to_wide(ticks.end); value += step) {
        const CompletionTime time = detail::to_time(value);
        const double x = scale.x_of(time);
        axis.ticks.push_back({time, x, caption(format_number(time), x, tick_baseline, Align::centre, TextRole::label, false)});
    }
    return axis;
}

// Where the axis may run: half a tick label may stand out past each end.
std::pair<double, double> axis_span(CompletionTime latest, double width, const TextMeasure& measure) {
    const double left = side_margin + measure.width("0", TextRole::label) / 2;
    const double widest_label = measure.width(format_number(latest) + "0", TextRole::label);
    return {left, std::max(left + 1, width - side_margin - widest_label / 2)};
}

detail::TickScale ticks_for(CompletionTime latest, double left, double right, const TextMeasure& measure) {
    return detail::choose_ticks(latest, right - left, tick_label_min_gap,
                                [&measure](const std::string& label) { return measure.width(label, TextRole::label); });
}

ChartLayout empty_layout(ChartLayout layout) {
    const bool rtl = layout.language == Language::persian;
    layout.note = caption(std::string(ExtraTexts{}(layout.language, ExtraKey::chart_empty_note)), layout.width / 2,
                          baseline_in(layout.height / 2 - caption_line / 2, caption_line, style::caption_pixel_size),
                          Align::centre, TextRole::caption, rtl);
    return layout;
}

}  // namespace

const LaneLayout& ChartLayout::lane(Lane wanted) const {
    for (const LaneLayout& candidate : lanes) {
        if (candidate.lane == wanted) return candidate;
    }
    throw std::out_of_range("the chart has no such lane");
}

std::optional<BarRef> ChartLayout::bar_at(double x, double y) const {
    for (const LaneLayout& candidate : lanes) {
        if (const auto position = bar_in_lane(candidate, x, y)) return BarRef{candidate.lane, *position};
    }
    return std::nullopt;
}

std::optional<DueMarkRef> ChartLayout::due_mark_at(double x, double y) const {
    const double reach = style::due_marker_half_width + 1;
    for (const LaneLayout& candidate : lanes) {
        if (y < candidate.label_top || y > candidate.strip.y) continue;
        const bool in_label_row = y < candidate.marker_top;
        for (std::size_t index = 0; index < candidate.due_marks.size(); ++index) {
            const DueMark& mark = candidate.due_marks[index];
            double half_width = reach;
            if (in_label_row) {
                if (!mark.label) continue;
                half_width = std::max(reach, mark.label_width / 2);
            }
            if (std::abs(x - mark.x) <= half_width) return DueMarkRef{candidate.lane, index};
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> StripLayout::bar_at(double x, double y) const { return bar_in_lane(lane, x, y); }

ChartLayout lay_out_chart(const Schedule& schedule, Language language, double width, double height,
                          const TextMeasure& measure) {
    ChartLayout layout;
    layout.width = width;
    layout.height = height;
    layout.language = language;
    if (schedule.empty()) return empty_layout(std::move(layout));

    const bool rtl = language == Language::persian;
    const ExtraTexts texts;

    // The latest time on the axis: every bar and every due-date mark is on it.
    CompletionTime latest = schedule.total_time();
    if (latest < time_of_due_date(schedule.latest_due_date())) latest = time_of_due_date(schedule.latest_due_date());

    const auto [left, right] = axis_span(latest, width, measure);

    const double fixed = top_margin + caption_line + legend_gap + 2 * (caption_line + label_line + marker_row) + lane_gap +
                         axis_gap + tick_length + tick_label_gap + label_line + summary_gap + caption_line +
                         bottom_margin;
    const double strip_height = std::clamp((height - fixed) / 2, min_strip, max_strip);
    // A chart that does not need all the height stands in the middle of it.
    double y = top_margin + std::max(0.0, (height - fixed - 2 * strip_height) / 2);
    layout.legend = lay_out_legend(language, left, right, y, measure);
    y += caption_line + legend_gap;

    const detail::TickScale ticks = ticks_for(latest, left, right, measure);
    const TimeScale scale(left, right, ticks.end);

    for (const Lane lane : all_lanes) {
        LaneLayout lane_layout;
        lane_layout.lane = lane;
        const ExtraKey name = lane == Lane::edd_order ? ExtraKey::chart_edd_lane : ExtraKey::chart_hodgson_lane;
        lane_layout.name = caption(std::string(texts(language, name)), rtl ? right : left,
                                   baseline_in(y, caption_line, style::caption_pixel_size),
                                   rtl ? Align::right : Align::left, TextRole::heading, rtl);
        y += caption_line;
        lane_layout.label_top = y;
        y += label_line;
        lane_layout.marker_top = y;
        y += marker_row;
        lane_layout.strip = {left, y, right - left, strip_height};
        y += strip_height;
        lay_out_bars(lane_layout, schedule.lane(lane), scale, measure);
        lay_out_due_marks(lane_layout, schedule.lane(lane), scale, width, measure);
        layout.lanes.push_back(std::move(lane_layout));
        if (lane == Lane::edd_order) y += lane_gap;
    }

    layout.axis = lay_out_axis(ticks, scale, left, right, y + axis_gap, layout.lanes.front().marker_top);
    const Axis& axis = layout.axis;
    y = axis.y + tick_length + tick_label_gap + label_line + summary_gap;

    layout.summary = caption(summary_text(schedule, language), rtl ? right : left,
                             baseline_in(y, caption_line, style::caption_pixel_size), rtl ? Align::right : Align::left,
                             TextRole::caption, rtl);
    return layout;
}

StripLayout lay_out_strip(std::span<const ScheduledJob> jobs, CompletionTime end, double width, double height,
                          const TextMeasure& measure) {
    StripLayout layout;
    layout.width = width;
    layout.height = height;

    CompletionTime latest = end;
    for (const ScheduledJob& job : jobs) {
        if (latest < job.completion) latest = job.completion;
        if (latest < time_of_due_date(job.job.dj)) latest = time_of_due_date(job.job.dj);
    }
    const auto [left, right] = axis_span(latest, width, measure);
    const double fixed =
        top_margin + label_line + marker_row + axis_gap + tick_length + tick_label_gap + label_line + bottom_margin;
    const double strip_height = std::clamp(height - fixed, min_strip, max_strip);
    const double y = top_margin + std::max(0.0, (height - fixed - strip_height) / 2);

    const detail::TickScale ticks = ticks_for(latest, left, right, measure);
    const TimeScale scale(left, right, ticks.end);
    layout.lane.label_top = y;
    layout.lane.marker_top = y + label_line;
    layout.lane.strip = {left, y + label_line + marker_row, right - left, strip_height};
    lay_out_bars(layout.lane, jobs, scale, measure);
    lay_out_due_marks(layout.lane, jobs, scale, width, measure);
    layout.axis = lay_out_axis(ticks, scale, left, right, layout.lane.strip.bottom() + axis_gap, y);
    return layout;
}

}  // namespace hodgson::chart
