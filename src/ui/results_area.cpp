// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/results_area.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace hodgson::ui {
namespace {

// Block properties: the tag of the line's text, and whether the line was
// inserted in visual form (and so begins and ends with a display-only mark).
constexpr int tag_property = QTextFormat::UserProperty + 1;
constexpr int visual_line_property = QTextFormat::UserProperty + 2;

constexpr QChar left_to_right_override{0x202D};
constexpr QChar pop_directional_formatting{0x202C};

// What the program inserts is not an edit of the user's: it is left out of the
// undo history, which also keeps a long trace from being held twice. The
// changes form one edit, so the area is laid out again once at the end.
class ProgramEdit {
public:
    explicit ProgramEdit(QTextDocument* document) : document_(document), cursor_(document) {
        document_->setUndoRedoEnabled(false);
        cursor_.beginEditBlock();
    }
    ~ProgramEdit() {
        cursor_.endEditBlock();
        document_->setUndoRedoEnabled(true);
    }
    ProgramEdit(const ProgramEdit&) = delete;
    ProgramEdit& operator=(const ProgramEdit&) = delete;

    QTextCursor& cursor() { return cursor_; }

private:
    QTextDocument* document_;
    QTextCursor cursor_;
};

int tag_value(Tag tag) { return tag == Tag::left ? 1 : 2; }

std::optional<Tag> tag_from_value(const QVariant& value) {
    if (!value.isValid()) return std::nullopt;
    return value.toInt() == 1 ? Tag::left : Tag::right;
}

// Text the user sees as left or right aligned, whatever direction Qt detects
// for the paragraph.
Qt::Alignment absolute(Qt::Alignment alignment) { return alignment | Qt::AlignAbsolute; }

}  // namespace

ResultsArea::ResultsArea(QWidget* parent)
    : QTextEdit(parent), left_alignment_(Qt::AlignLeft), right_alignment_(Qt::AlignRight) {
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void ResultsArea::insert_at_end(const QString& text, Tag tag, bool visual) {
    ProgramEdit edit(document());
    QTextCursor& cursor = edit.cursor();
    cursor.movePosition(QTextCursor::End);
    const QTextBlock first_block = cursor.block();
    const QTextBlockFormat first_format = first_block.blockFormat();
    const bool continues_a_line = first_block.length() > 1;

    // The lines this insertion starts take the block format of the line the
    // cursor is in, so it is set before the text goes in.
    QTextBlockFormat block = first_format;
    block.setProperty(tag_property, tag_value(tag));
    block.setAlignment(absolute(justification(tag)));
    if (visual) {
        block.setProperty(visual_line_property, true);
        block.setLayoutDirection(Qt::LeftToRight);
    } else {
        block.clearProperty(visual_line_property);
        block.clearProperty(QTextFormat::LayoutDirection);
    }
    cursor.setBlockFormat(block);
    cursor.insertText(text, QTextCharFormat());

    // A line that already held text keeps its own tag; if either part is in
    // visual form, its display marks must still be recognised.
    if (continues_a_line) {
        QTextBlockFormat kept = first_format;
        if (visual) kept.setProperty(visual_line_property, true);
        QTextCursor(first_block).setBlockFormat(kept);
    }
}

void ResultsArea::append_text(const QString& text, Tag tag) { insert_at_end(text, tag, false); }

void ResultsArea::append_visual_text(const QString& text, Tag tag) {
    QString marked;
    marked.reserve(text.size() + text.size() / 16 + 2);
    bool first = true;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (!first) marked += u'\n';
        first = false;
        if (line.isEmpty()) continue;
        marked += left_to_right_override;
        marked += line;
        marked += pop_directional_formatting;
    }
    insert_at_end(marked, tag, true);
}

void ResultsArea::set_justification(Qt::Alignment left, Qt::Alignment right) {
    left_alignment_ = left;
    right_alignment_ = right;
    ProgramEdit edit(document());
    QTextCursor& cursor = edit.cursor();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const auto tag = tag_from_value(block.blockFormat().property(tag_property));
        if (!tag) continue;
        const Qt::Alignment wanted = absolute(justification(*tag));
        if (block.blockFormat().alignment() == wanted) continue;
        QTextBlockFormat format;
        format.setAlignment(wanted);
        cursor.setPosition(block.position());
        cursor.mergeBlockFormat(format);
    }
}

Qt::Alignment ResultsArea::justification(Tag tag) const {
    return tag == Tag::left ? left_alignment_ : right_alignment_;
}

std::optional<Tag> ResultsArea::tag_of_line(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid()) return std::nullopt;
    return tag_from_value(block.blockFormat().property(tag_property));
}

QString ResultsArea::content() const {
    QString text;
    text.reserve(document()->characterCount());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin()) text += u'\n';
        QString line = block.text();  // the raw characters: no-break spaces stay
        if (block.blockFormat().boolProperty(visual_line_property)) {
            // Typing may have put text before or after a mark, so each goes
            // wherever it now stands.
            const qsizetype override_at = line.indexOf(left_to_right_override);
            if (override_at >= 0) line.remove(override_at, 1);
            const qsizetype pop_at = line.lastIndexOf(pop_directional_formatting);
            if (pop_at >= 0) line.remove(pop_at, 1);
        }
        text += line;
    }
    // A line break typed with Shift+Enter is a line break in the content too.
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void ResultsArea::delete_all() {
    ProgramEdit edit(document());
    QTextCursor& cursor = edit.cursor();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // The first line of an empty area carries no tag.
    cursor.setBlockFormat(QTextBlockFormat());
}

void ResultsArea::set_padding(int horizontal, int vertical) {
    setViewportMargins(horizontal, vertical, horizontal, vertical);
}

void ResultsArea::add_context_action(QAction* action) { context_actions_.append(action); }

QMenu* ResultsArea::create_context_menu(const QPoint& position) {
    // The standard menu wants the position in the document, which is
    // scrolled under the viewport.
    const QPoint in_document = position + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QMenu* menu = createStandardContextMenu(in_document);
    if (!context_actions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(context_actions_);
    }
    return menu;
}

void ResultsArea::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = create_context_menu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace hodgson::ui
