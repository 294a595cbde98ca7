// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the results area draws, read from the layout of its text: the side
// that each line keeps to. The area lays a block out only when it is shown or
// asked for its size, so the helpers ask for it first.

#include "hodgson/ui/results_area.h"

#include <QAbstractTextDocumentLayout>
#include <QList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace hodgson_test {

// The block laid out as the area draws it.
inline QTextLayout* laid_out(const hodgson::ui::ResultsArea& area, const QTextBlock& block) {
    area.document()->documentLayout()->blockBoundingRect(block);
    return block.layout();
}

// Qt::AlignLeft when the line's text starts at the left edge and leaves room
// at the right, Qt::AlignRight the other way round; nothing when the text
// fills the width and so shows no side.
inline Qt::Alignment drawn_side(const QTextLine& line) {
    const QRectF text = line.naturalTextRect();
    const bool at_left = text.left() - line.x() < 0.5;
    const bool at_right = text.right() > line.x() + line.width() - 0.5;
    if (at_left && !at_right) return Qt::AlignLeft;
    if (at_right && !at_left) return Qt::AlignRight;
    return {};
}

// The side of every drawn line of the block, empty lines included.
inline QList<Qt::Alignment> drawn_sides(const hodgson::ui::ResultsArea& area, const QTextBlock& block) {
    QTextLayout* layout = laid_out(area, block);
    QList<Qt::Alignment> sides;
    for (int i = 0; i < layout->lineCount(); ++i) sides << drawn_side(layout->lineAt(i));
    return sides;
}

// True when every drawn line of the area keeps to `side`.
inline bool every_line_keeps_to(const hodgson::ui::ResultsArea& area, Qt::Alignment side) {
    for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) {
        for (const Qt::Alignment drawn : drawn_sides(area, block)) {
            if (drawn != side) return false;
        }
    }
    return true;
}

}  // namespace hodgson_test
