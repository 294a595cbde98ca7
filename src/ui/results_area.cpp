#include "hodgson/ui/results_area.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <optional>

namespace hodgson::ui {
namespace {

constexpr int tag_property = QTextFormat::UserProperty + 1;
constexpr int display_mark_property = QTextFormat::UserProperty + 2;

constexpr QChar left_to_right_override{0x202D};
constexpr QChar pop_directional_formatting{0x202C};

// What the program inserts is not an edit of the user's: it is left out of the
// undo history, which also keeps a long trace from being held twice.
class ProgramEdit {
public:
    explicit ProgramEdit(QTextDocument* document) : document_(document) { document_->setUndoRedoEnabled(false); }
    ~ProgramEdit() { document_->setUndoRedoEnabled(true); }
    ProgramEdit(const ProgramEdit&) = delete;
    ProgramEdit& operator=(const ProgramEdit&) = delete;

private:
    QTextDocument* document_;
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
    connect(this, &QTextEdit::currentCharFormatChanged, this, &ResultsArea::drop_mark_format_for_typing);
}

QTextCursor ResultsArea::end_cursor(Tag tag) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block = cursor.blockFormat();
    block.setProperty(tag_property, tag_value(tag));
    block.setAlignment(absolute(justification(tag)));
    cursor.setBlockFormat(block);
    return cursor;
}

void ResultsArea::append_text(const QString& text, Tag tag) {
    const ProgramEdit edit(document());
    QTextCursor cursor = end_cursor(tag);
    QTextCharFormat format;
    format.setProperty(tag_property, tag_value(tag));
    cursor.insertText(text, format);
}

void ResultsArea::append_visual_line(const QString& line, Tag tag) {
    const ProgramEdit edit(document());
    QTextCursor cursor = end_cursor(tag);
    QTextBlockFormat block = cursor.blockFormat();
    block.setLayoutDirection(Qt::LeftToRight);
    cursor.setBlockFormat(block);

    QTextCharFormat mark;
    mark.setProperty(display_mark_property, true);
    QTextCharFormat text;
    text.setProperty(tag_property, tag_value(tag));
    cursor.insertText(QString(left_to_right_override), mark);
    cursor.insertText(line, text);
    cursor.insertText(QString(pop_directional_formatting), mark);
}

void ResultsArea::set_justification(Tag tag, Qt::Alignment alignment) {
    (tag == Tag::left ? left_alignment_ : right_alignment_) = alignment;
    apply_justification();
}

Qt::Alignment ResultsArea::justification(Tag tag) const {
    return tag == Tag::left ? left_alignment_ : right_alignment_;
}

std::optional<Tag> ResultsArea::tag_of_line(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid()) return std::nullopt;
    return tag_from_value(block.blockFormat().property(tag_property));
}

void ResultsArea::apply_justification() {
    const ProgramEdit edit(document());
    QTextCursor cursor(document());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const auto tag = tag_from_value(block.blockFormat().property(tag_property));
        if (!tag) continue;
        QTextBlockFormat format = block.blockFormat();
        format.setAlignment(absolute(justification(*tag)));
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

// Typing next to a display mark would otherwise give the typed characters the
// mark's format.
void ResultsArea::drop_mark_format_for_typing() {
    QTextCharFormat format = currentCharFormat();
    if (!format.hasProperty(display_mark_property)) return;
    format.clearProperty(display_mark_property);
    setCurrentCharFormat(format);
}

QString ResultsArea::content() const {
    QString text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin()) text += u'\n';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString piece = fragment.text();
            if (!fragment.charFormat().hasProperty(display_mark_property)) {
                text += piece;
                continue;
            }
            for (const QChar c : piece) {
                if (c != left_to_right_override && c != pop_directional_formatting) text += c;
            }
        }
    }
    // A line break typed with Shift+Enter is a line break in the content too.
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void ResultsArea::set_padding(int horizontal, int vertical) {
    setViewportMargins(horizontal, vertical, horizontal, vertical);
}

void ResultsArea::delete_all() {
    const ProgramEdit edit(document());
    clear();
    // A fresh document starts with no tag on its first line.
    QTextCursor cursor(document());
    cursor.setBlockFormat(QTextBlockFormat());

}

}  // namespace hodgson::ui
