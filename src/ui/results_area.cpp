#include "hodgson/ui/results_area.h"

#include <QPlainTextDocumentLayout>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <functional>
#include <vector>

namespace hodgson::ui {
namespace {

// Block properties: the tag of the block's text; whether the block holds
// lines inserted in visual form (each beginning and ending with a
// display-only mark); and how many lines the program put into it.
constexpr int tag_property = QTextFormat::UserProperty + 1;
constexpr int visual_line_property = QTextFormat::UserProperty + 2;
constexpr int inserted_lines_property = QTextFormat::UserProperty + 3;

constexpr QChar left_to_right_override{0x202D};
constexpr QChar pop_directional_formatting{0x202C};

// The text document spends far more on each block (paragraph) than on its
// characters, and a trace has hundreds of thousands of lines. Inserted lines
// are therefore gathered into blocks of up to this many lines, separated
// within a block by LINE SEPARATOR (U+2028), which is drawn as the same line
// break and read back as '\n'. A block is laid out as a whole when it comes
// into view, so it stays small enough to be laid out at once.
constexpr int lines_per_block = 64;

// What the program inserts is not an edit of the user's: it is left out of the
// undo history, which also keeps a long trace from being held twice. The
// changes form one edit, so the area takes note of them once at the end.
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

std::optional<Tag> tag_of(const QTextBlock& block) {
    return tag_from_value(block.blockFormat().property(tag_property));
}

// Text the user sees as left or right aligned, whatever direction Qt detects
// for the paragraph.
Qt::Alignment absolute(Qt::Alignment alignment) { return alignment | Qt::AlignAbsolute; }

// Text ready for the document: its lines gathered into blocks, visual lines
// wrapped in their marks, and the number of lines of each block it makes.
struct BlockText {
    QString text;
    std::vector<int> lines;
};

// A first line that continues the area's last line stays in that line's
// block, which keeps its own tag, and the next lines start a block that
// carries the new tag. A final line break ends a block too: the area then
// ends in an empty block, as after any text that ends with a line break.
BlockText gather_into_blocks(QStringView text, bool visual, bool continues_a_line) {
    BlockText gathered;
    gathered.text.reserve(text.size() + (visual ? text.size() / 16 + 2 : 0));
    gathered.lines.reserve(static_cast<std::size_t>(text.size() / 1024 + 2));
    int lines_in_block = 1;
    qsizetype start = 0;
    while (true) {
        const qsizetype end = text.indexOf(u'\n', start);
        const QStringView line = text.mid(start, (end < 0 ? text.size() : end) - start);
        if (visual && !line.isEmpty()) {
            gathered.text += left_to_right_override;
            gathered.text += line;
            gathered.text += pop_directional_formatting;
        } else {
            gathered.text += line;
        }
        if (end < 0) break;
        const bool ends_block = (continues_a_line && gathered.lines.empty()) || end + 1 == text.size() ||
                                lines_in_block == lines_per_block;
        if (ends_block) {
            gathered.text += u'\n';
            gathered.lines.push_back(lines_in_block);
            lines_in_block = 1;
        } else {
            gathered.text += QChar::LineSeparator;
            ++lines_in_block;
        }
        start = end + 1;
    }
    gathered.lines.push_back(lines_in_block);
    return gathered;
}

// The plain-text layout takes every line's alignment from the document's
// default text option, which serves both tags whenever they are justified
// alike, as a language always has them. Should they differ, each block is
// given its tag's alignment as it is laid out: alignment only places the
// lines of a laid-out paragraph, so it can change after the line breaking.
class TaggedLineLayout final : public QPlainTextDocumentLayout {
public:
    using AlignmentOf = std::function<Qt::Alignment(const QTextBlock&)>;
    TaggedLineLayout(QTextDocument* document, AlignmentOf alignment_of)
        : QPlainTextDocumentLayout(document), alignment_of_(std::move(alignment_of)) {}

    void set_per_block(bool per_block) { per_block_ = per_block; }

    QRectF blockBoundingRect(const QTextBlock& block) const override {
        const QRectF bounds = QPlainTextDocumentLayout::blockBoundingRect(block);  // lays the block out
        if (per_block_ && block.isValid()) {
            QTextLayout* layout = block.layout();
            const Qt::Alignment wanted = alignment_of_(block);
            if (layout->textOption().alignment() != wanted) {
                QTextOption option = layout->textOption();
                option.setAlignment(wanted);
                layout->setTextOption(option);
            }
        }
        return bounds;
    }

private:
    AlignmentOf alignment_of_;
    bool per_block_ = false;
};

TaggedLineLayout* tagged_layout(const QTextDocument* document) {
    return static_cast<TaggedLineLayout*>(document->documentLayout());
}

}  // namespace

ResultsArea::ResultsArea(QWidget* parent)
    : QPlainTextEdit(parent), left_alignment_(Qt::AlignLeft), right_alignment_(Qt::AlignRight) {
    auto* text = new QTextDocument(this);
    // Text without a tag (typed into an empty area) is justified as `left`.
    text->setDocumentLayout(new TaggedLineLayout(text, [this](const QTextBlock& block) {
        return absolute(justification(tag_of(block).value_or(Tag::left)));
    }));
    setDocument(text);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    set_justification(left_alignment_, right_alignment_);
}

void ResultsArea::insert_at_end(const QString& text, Tag tag, bool visual) {
    ProgramEdit edit(document());
    QTextCursor& cursor = edit.cursor();
    cursor.movePosition(QTextCursor::End);
    const QTextBlock first_block = cursor.block();
    const QTextBlockFormat first_format = first_block.blockFormat();
    const bool continues_a_line = first_block.length() > 1;
    const BlockText gathered = gather_into_blocks(text, visual, continues_a_line);

    // The blocks this insertion starts take the block format of the block the
    // cursor is in, so it is set before the text goes in.
    QTextBlockFormat block = first_format;
    block.setProperty(tag_property, tag_value(tag));
    block.setProperty(inserted_lines_property, lines_per_block);
    if (visual) {
        block.setProperty(visual_line_property, true);
    } else {
        block.clearProperty(visual_line_property);
    }
    cursor.setBlockFormat(block);
    cursor.insertText(gathered.text, QTextCharFormat());

    // A line that already held text keeps its own tag; if either part is in
    // visual form, its display marks must still be recognised.
    if (continues_a_line) {
        QTextBlockFormat kept = first_format;
        if (visual) kept.setProperty(visual_line_property, true);
        QTextCursor(first_block).setBlockFormat(kept);
    }

    // Until a block is laid out, the area counts it as one line; it is told
    // how many lines each new block holds, so that the scroll bar spans the
    // whole text from the start.
    QTextBlock inserted = first_block;
    for (std::size_t i = 0; i < gathered.lines.size() && inserted.isValid(); ++i, inserted = inserted.next()) {
        if (i == 0 && continues_a_line) continue;
        const int lines = gathered.lines[i];
        if (lines != lines_per_block) {
            QTextBlockFormat counted = inserted.blockFormat();
            counted.setProperty(inserted_lines_property, lines);
            QTextCursor(inserted).setBlockFormat(counted);
        }
        inserted.setLineCount(lines);
    }
}

void ResultsArea::append_text(const QString& text, Tag tag) { insert_at_end(text, tag, false); }

void ResultsArea::append_visual_text(const QString& text, Tag tag) { insert_at_end(text, tag, true); }

void ResultsArea::set_justification(Qt::Alignment left, Qt::Alignment right) {
    left_alignment_ = left;
    right_alignment_ = right;
    tagged_layout(document())->set_per_block(left != right);
    // The blocks are laid out again as they come into view.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(absolute(left));
    document()->setDefaultTextOption(option);
}

Qt::Alignment ResultsArea::justification(Tag tag) const {
    return tag == Tag::left ? left_alignment_ : right_alignment_;
}

std::optional<Tag> ResultsArea::tag_of_line(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid()) return std::nullopt;
    return tag_of(block);
}

QString ResultsArea::content() const {
    QString text;
    text.reserve(document()->characterCount());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin()) text += u'\n';
        QString lines = block.text();  // the raw characters: no-break spaces stay
        if (block.blockFormat().boolProperty(visual_line_property)) {
            // Wherever typing has moved them, and also when two visual lines
            // were joined into one, the marks are the area's own.
            lines.remove(left_to_right_override);
            lines.remove(pop_directional_formatting);
        }
        text += lines;
    }
    // Line breaks within a block, the program's and those typed with
    // Shift+Enter, are line breaks in the content too.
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

void ResultsArea::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    if (event->size().width() == event->oldSize().width()) return;
    // A new width undoes every layout and counts each block as one line
    // again; the blocks not yet laid out are given back their inserted lines.
    bool estimated = false;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QVariant lines = block.blockFormat().property(inserted_lines_property);
        if (!lines.isValid() || block.layout()->lineCount() > 0 || block.lineCount() == lines.toInt()) continue;
        block.setLineCount(lines.toInt());
        estimated = true;
    }
    if (estimated) {
        QAbstractTextDocumentLayout* layout = document()->documentLayout();
        emit layout->documentSizeChanged(layout->documentSize());
    }
}

}  // namespace hodgson::ui
