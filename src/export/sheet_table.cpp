// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheet_table.h"

#include "hodgson/extra_texts.h"
#include "hodgson/texts.h"

#include <algorithm>
#include <cmath>

namespace hodgson::detail {
namespace {

// Sizes in points.
constexpr double legend_size = 11;
constexpr double cell_size = 10;
constexpr double cell_width = 48;
constexpr double column_gap = 30;

constexpr Rgb legend_colour{0.35, 0.35, 0.35};
constexpr Rgb header_fill{0.90, 0.92, 0.95};

// One block of the table: a header row, then the rows of `jobs`, its
// columns j, tj, dj running from the start of reading.
void table_block(SheetWriter& writer, std::span<const Job> jobs, double start_edge, double top) {
    const bool rtl = writer.right_to_left();
    const double block_width = 3 * cell_width;
    const double left = rtl ? start_edge - block_width : start_edge;
    const double bottom = top - table_row_height * static_cast<double>(jobs.size() + 1);
    writer.fill_rect(left, top - table_row_height, block_width, table_row_height, header_fill);
    // Column c (0: j, 1: tj, 2: dj) from the start of reading.
    const auto centre_of = [&](int column) {
        const double offset = (column + 0.5) * cell_width;
        return rtl ? start_edge - offset : start_edge + offset;
    };
    const auto baseline_of = [&](std::size_t row) {
        return top - table_row_height * static_cast<double>(row + 1) + (table_row_height - cell_size * 0.72) / 2;
    };
    const char* const names[] = {"j", "tj", "dj"};
    for (int column = 0; column < 3; ++column) {
        writer.text(names[column], centre_of(column), baseline_of(0), cell_size, Anchor::centre);
    }
    for (std::size_t row = 0; row < jobs.size(); ++row) {
        const std::int64_t values[] = {jobs[row].j, jobs[row].tj, jobs[row].dj};
        for (int column = 0; column < 3; ++column) {
            writer.text(format_number(values[column]), centre_of(column), baseline_of(row + 1), cell_size,
                        Anchor::centre);
        }
    }
    for (std::size_t row = 0; row <= jobs.size() + 1; ++row) {
        const double y = top - table_row_height * static_cast<double>(row);
        writer.line(left, y, left + block_width, y, row == 1 ? 1 : 0.5, grid_colour);
    }
    for (int column = 0; column <= 3; ++column) {
        const double x = left + cell_width * column;
        writer.line(x, top, x, bottom, 0.5, grid_colour);
    }
}

}  // namespace

// The table in blocks side by side, as many as the page's width holds, and
// on as many pages as it needs; blocks on one page share the rows evenly.
void job_table(SheetWriter& writer, std::span<const Job> jobs) {
    writer.paragraph(ExtraTexts{}(writer.language(), ExtraKey::sheet_table_legend), legend_size, legend_size * 1.6,
                     legend_colour);
    const double block_step = 3 * cell_width + column_gap;
    std::size_t done = 0;
    while (true) {
        const std::size_t left_over = jobs.size() - done;
        // Rows that fit under the header; a table starts where at least a
        // few of its rows fit.
        const double fit = std::floor(writer.room() / table_row_height) - 1;
        if (fit < static_cast<double>(std::clamp<std::size_t>(left_over, 1, 3))) {
            writer.new_page();
            continue;
        }
        const auto rows = static_cast<std::size_t>(fit);
        const std::size_t blocks = std::clamp<std::size_t>((left_over + rows - 1) / rows, 1, table_most_blocks);
        const std::size_t per_block =
            left_over > rows * table_most_blocks ? rows : (left_over + blocks - 1) / blocks;
        std::size_t tallest = 0;
        for (std::size_t block = 0; block < blocks; ++block) {
            const std::size_t count = std::min(per_block, jobs.size() - done);
            table_block(writer, jobs.subspan(done, count), writer.from_start(block_step * static_cast<double>(block)),
                        writer.cursor());
            done += count;
            tallest = std::max(tallest, count);
        }
        writer.move_down(table_row_height * static_cast<double>(tallest + 1));
        if (done == jobs.size()) break;
        writer.new_page();
    }
    writer.move_down(12);
}

}  // namespace hodgson::detail
