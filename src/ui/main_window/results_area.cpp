// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/results_area.h"

#include "common/command_guard.h"
#include "hodgson/assistive_text.h"
#include "hodgson/unicode.h"
#include "hodgson/visual_form.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <QContextMenuEvent>
#include <QMenu>
#include <QElapsedTimer>
#include <QPlainTextDocumentLayout>
#include <QResizeEvent>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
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

// A long text is taken in a piece at a time: this much at once, enough for
// the first screens, and the rest in turns of the event loop that each take
// about this long, or look again after a pause when no piece is ready.
constexpr std::size_t bytes_at_once = 256 * 1024;
constexpr int turn_ms = 15;
constexpr int pause_ms = 5;

// The content is handed to a writer in parts of about this many characters.
constexpr qsizetype characters_per_part = 256 * 1024;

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

// Appends the block's share of the content: its characters, no-break spaces
// kept, line breaks within it (the program's and those typed with
// Shift+Enter) as '\n', and '\n' for the break to the next block. Wherever
// typing has moved them, and also when two visual lines were joined into one,
// the marks in a visual block are the area's, and are left out.
void append_block_content(const QTextBlock& block, QString& out) {
    const bool visual = block.blockFormat().boolProperty(visual_line_property);
    const QString text = block.text();
    const qsizetype start = out.size();
    out.resize(start + text.size() + 1);
    QChar* to = out.data() + start;
    for (const QChar c : text) {
        if (visual && (c == left_to_right_override || c == pop_directional_formatting)) continue;
        *to++ = c == QChar::LineSeparator ? QChar(u'\n') : c;
    }
    if (block.next().isValid()) *to++ = u'\n';
    out.resize(to - out.constData());
}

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

// The two kinds of text lines come in: Qt's own, and UTF-8 from the core,
// which is decoded straight into the document's form, with no copy between.
qsizetype size_of(QStringView text) { return text.size(); }
qsizetype size_of(std::string_view text) { return static_cast<qsizetype>(text.size()); }
qsizetype line_breaks_in(QStringView text) { return text.count(u'\n'); }
qsizetype line_breaks_in(std::string_view text) { return std::count(text.begin(), text.end(), '\n'); }
qsizetype find_line_break(QStringView text, qsizetype from) { return text.indexOf(u'\n', from); }
qsizetype find_line_break(std::string_view text, qsizetype from) {
    const std::size_t at = text.find('\n', static_cast<std::size_t>(from));
    return at == std::string_view::npos ? -1 : static_cast<qsizetype>(at);
}
QStringView slice(QStringView text, qsizetype from, qsizetype length) { return text.mid(from, length); }
std::string_view slice(std::string_view text, qsizetype from, qsizetype length) {
    return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(length));
}

class LineWriter {
public:
    QChar* write(QStringView line, QChar* to) { return std::copy(line.begin(), line.end(), to); }
    // UTF-8 never takes fewer bytes than UTF-16 units. Each line is decoded
    // on its own, as it stands in the whole text: a line break never splits a
    // character, and a byte order mark is a character like any other.
    QChar* write(std::string_view line, QChar* to) {
        return decoder_.appendToBuffer(to, QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    }

private:
    QStringDecoder decoder_{QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
};

// A first line that continues a line of the area stays in that line's block,
// which keeps its own tag, and the next lines start a block that carries the
// new tag. A final line break ends a block too: the area then ends in an
// empty block, as after any text that ends with a line break.
template <typename Text>
BlockText gather_into_blocks(Text text, LineForm form, bool continues_a_line) {
    const bool visual = form == LineForm::visual;
    const qsizetype size = size_of(text);
    const qsizetype line_breaks = line_breaks_in(text);
    BlockText gathered;
    gathered.text.resize(size + (visual ? 2 * (line_breaks + 1) : 0));
    gathered.lines.reserve(static_cast<std::size_t>(line_breaks / lines_per_block + 3));
    QChar* const begin = gathered.text.data();
    QChar* to = begin;
    LineWriter writer;
    int lines_in_block = 1;
    qsizetype start = 0;
    while (true) {
        const qsizetype end = find_line_break(text, start);
        const auto line = slice(text, start, (end < 0 ? size : end) - start);
        if (visual && !line.empty()) {
            *to++ = left_to_right_override;
            to = writer.write(line, to);
            *to++ = pop_directional_formatting;
        } else {
            to = writer.write(line, to);
        }
        if (end < 0) break;
        const bool ends_block = (continues_a_line && gathered.lines.empty()) || end + 1 == size ||
                                lines_in_block == lines_per_block;
        if (ends_block) {
            *to++ = u'\n';
            gathered.lines.push_back(lines_in_block);
            lines_in_block = 1;
        } else {
            *to++ = QChar::LineSeparator;
            ++lines_in_block;
        }
        start = end + 1;
    }
    gathered.lines.push_back(lines_in_block);
    gathered.text.resize(to - begin);
    return gathered;
}

// Inserts the text at the cursor, which is left after it.
template <typename Text>
void insert_lines(QTextCursor& cursor, Text text, Tag tag, LineForm form) {
    const QTextBlock first_block = cursor.block();
    const QTextBlockFormat first_format = first_block.blockFormat();
    const bool continues_a_line = cursor.positionInBlock() > 0;
    const bool visual = form == LineForm::visual;
    const BlockText gathered = gather_into_blocks(text, form, continues_a_line);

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
    // Block by block: text with line breaks in it would leave a character
    // behind in the document's store for each, and the document copies the
    // whole store again once enough of them have gathered.
    const QStringView all(gathered.text);
    for (qsizetype from = 0;;) {
        const qsizetype end = all.indexOf(u'\n', from);
        const QStringView lines = all.mid(from, (end < 0 ? all.size() : end) - from);
        if (!lines.isEmpty()) cursor.insertText(QString::fromRawData(lines.data(), lines.size()), QTextCharFormat());
        if (end < 0) break;
        cursor.insertBlock(block, QTextCharFormat());
        from = end + 1;
    }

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
    connect(text, &QTextDocument::contentsChange, this, [this] { ++changes_; });
    next_pieces_ = new QTimer(this);
    next_pieces_->setSingleShot(true);
    connect(next_pieces_, &QTimer::timeout, this, &ResultsArea::take_pieces_in_turn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    set_justification(left_alignment_, right_alignment_);
}

void ResultsArea::insert_at_end(const QString& text, Tag tag, LineForm form) {
    finish_appending();
    ProgramEdit edit(document());
    QTextCursor& cursor = edit.cursor();
    cursor.movePosition(QTextCursor::End);
    insert_lines(cursor, QStringView(text), tag, form);
}

void ResultsArea::append_text(const QString& text, Tag tag) { insert_at_end(text, tag, LineForm::stored); }

void ResultsArea::append_visual_text(const QString& text, Tag tag) { insert_at_end(text, tag, LineForm::visual); }

void ResultsArea::append_pieces(PieceSource source, Tag tag, LineForm form) {
    finish_appending();
    pending_ = Pending{std::move(source), tag, form, QTextCursor(document())};
    pending_.at.movePosition(QTextCursor::End);
    pending_.at.setKeepPositionOnInsert(true);
    if (take_pieces(bytes_at_once, 0)) next_pieces_->start();
}

void ResultsArea::finish_appending() {
    if (!appending()) return;
    next_pieces_->stop();
    take_pieces(std::numeric_limits<std::size_t>::max(), 0);
}

bool ResultsArea::take_pieces(std::size_t bytes, int budget_ms) {
    QElapsedTimer spent;
    spent.start();
    std::size_t taken = 0;
    // One edit for all the pieces of a turn: the area takes note of them once.
    ProgramEdit edit(document());
    QTextCursor& cursor = edit.cursor();
    cursor.setPosition(pending_.at.position());
    bool none_ready = false;
    try {
        while (true) {
            const std::optional<std::string_view> piece = pending_.source(budget_ms == 0);
            if (!piece) {
                none_ready = true;
                break;
            }
            if (piece->empty()) {
                pending_ = Pending{};
                return false;
            }
            insert_lines(cursor, *piece, pending_.tag, pending_.form);
            taken += piece->size();
            if (budget_ms > 0 ? spent.elapsed() >= budget_ms : taken >= bytes) break;
        }
    } catch (...) {
        // A source that failed once is not asked again; what came in stays.
        pending_ = Pending{};
        throw;
    }
    pending_.at.setPosition(cursor.position());
    next_pieces_->setInterval(none_ready ? pause_ms : 0);
    return true;
}

// The rest of a calculation: should it fail, the area keeps what it took in
// and says on standard error what failed, as the command would have.
void ResultsArea::take_pieces_in_turn() {
    if (!appending()) return;
    bool more = false;
    detail::guarded("Calculate", [&] { more = take_pieces(0, turn_ms); });
    if (more) next_pieces_->start();
}

// Reading does not change what the area holds: it only takes in now what it
// would have taken in a little later.
void ResultsArea::finish_appending_for_reading() const { const_cast<ResultsArea*>(this)->finish_appending(); }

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
    finish_appending_for_reading();
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid()) return std::nullopt;
    return tag_of(block);
}

QString ResultsArea::content() const {
    finish_appending_for_reading();
    QString text;
    text.reserve(document()->characterCount());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        append_block_content(block, text);
    }
    return text;
}

std::function<std::string_view()> ResultsArea::content_in_parts() const {
    finish_appending_for_reading();
    struct Reader {
        QTextBlock block;
        QString text;
        QByteArray utf8;
    };
    auto reader = std::make_shared<Reader>(Reader{document()->begin(), {}, {}});
    reader->text.reserve(characters_per_part + 4096);
    return [reader]() -> std::string_view {
        reader->text.resize(0);
        while (reader->block.isValid() && reader->text.size() < characters_per_part) {
            append_block_content(reader->block, reader->text);
            reader->block = reader->block.next();
        }
        // Blocks are whole here, so no surrogate pair is cut in two.
        reader->utf8 = reader->text.toUtf8();
        return {reader->utf8.constData(), static_cast<std::size_t>(reader->utf8.size())};
    };
}

void ResultsArea::delete_all() {
    next_pieces_->stop();
    pending_ = Pending{};
    // Clearing the document lets go of its store at once: removed text would
    // stay in it, and be copied along with the next text. The first line of
    // an empty area carries no tag; undo has nothing to go back to, as after
    // any insertion of the program's.
    document()->clear();
    trace_language_.reset();
    stored_lines_ = nullptr;
}

void ResultsArea::set_padding(int horizontal, int vertical) {
    setViewportMargins(horizontal, vertical, horizontal, vertical);
}

void ResultsArea::add_context_action(QAction* action) { context_actions_.append(action); }

QMenu* ResultsArea::create_context_menu() {
    QMenu* menu = createStandardContextMenu();
    if (!context_actions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(context_actions_);
    }
    return menu;
}

void ResultsArea::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = create_context_menu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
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

namespace {

// The area as a screen reader reads it: the content with each visual line in
// reading order: the line it was made from while that still shows as this
// line, else the line put back into reading order (reading_order). Every line keeps its place: the n-th line on screen is the
// n-th line of the text read, so a caret on a line is told as being on the
// same line. Within a visual line the column is mirrored in proportion to
// the two lengths, since a right-to-left line is read from its right end:
// exact for a line of right-to-left words alone, close on the others.
class ReadingText {
public:
    // The whole text is worked out again after any change, as Qt's own text
    // areas do; only while assistive technology asks, and once a change.
    void refresh(const ResultsArea& area) {
        if (valid_ && changes_ == area.changes()) return;
        text_.clear();
        blocks_.clear();
        stored_.clear();
        if (area.stored_lines()) {
            // An empty line reads the same in either form.
            area.stored_lines()([this](std::string_view line) {
                if (!line.empty()) stored_.emplace_back(line);
            });
        }
        next_stored_ = 0;
        for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) {
            const bool visual = block.blockFormat().boolProperty(visual_line_property);
            const QString shown = block.text();
            Block entry{static_cast<int>(text_.size()), {}};
            qsizetype start = 0;
            while (true) {
                qsizetype end = shown.indexOf(QChar::LineSeparator, start);
                if (end < 0) end = shown.size();
                entry.lines.push_back(add_line(QStringView(shown).mid(start, end - start), visual));
                if (end == shown.size()) break;
                text_ += u'\n';
                start = end + 1;
            }
            blocks_.push_back(std::move(entry));
            if (block.next().isValid()) text_ += u'\n';
        }
        // The stored lines were wanted only to be matched with the lines shown.
        stored_ = {};
        changes_ = area.changes();
        valid_ = true;
    }

    const QString& text() const { return text_; }

    // The place in the text read of a place in the document.
    int read_offset(const QTextDocument& document, int position) const {
        const QTextBlock block = document.findBlock(position);
        if (!block.isValid() || static_cast<std::size_t>(block.blockNumber()) >= blocks_.size()) {
            return static_cast<int>(text_.size());
        }
        const Block& entry = blocks_[static_cast<std::size_t>(block.blockNumber())];
        int shown_column = position - block.position();
        for (const Line& line : entry.lines) {
            if (shown_column <= line.shown_length) return line.read_start + line.read_column(shown_column);
            shown_column -= line.shown_length + 1;  // and the line separator
        }
        const Line& last = entry.lines.back();
        return last.read_start + last.read_length;
    }

    // The place in the document of a place in the text read.
    int document_position(const QTextDocument& document, int offset) const {
        offset = std::clamp(offset, 0, static_cast<int>(text_.size()));
        const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), offset,
                                            [](int value, const Block& block) { return value < block.read_start; });
        if (after == blocks_.begin()) return 0;
        const Block& entry = *std::prev(after);
        const QTextBlock block = document.findBlockByNumber(static_cast<int>(std::prev(after) - blocks_.begin()));
        int shown_start = block.position();
        for (const Line& line : entry.lines) {
            if (offset <= line.read_start + line.read_length) {
                return shown_start + line.shown_column(offset - line.read_start);
            }
            shown_start += line.shown_length + 1;
        }
        return block.position() + block.length() - 1;
    }

private:
    struct Line {
        int read_start = 0;
        int read_length = 0;
        int shown_length = 0;  // display marks included
        int mark_before = 0;   // 1 when the line starts with a display mark
        bool mirrored = false;

        int read_column(int shown) const {
            const int in_text = std::clamp(shown - mark_before, 0, text_length());
            if (!mirrored || text_length() == 0) return std::min(in_text, read_length);
            return read_length - static_cast<int>(static_cast<std::int64_t>(in_text) * read_length / text_length());
        }
        int shown_column(int read) const {
            read = std::clamp(read, 0, read_length);
            if (!mirrored || read_length == 0) return mark_before + std::min(read, text_length());
            return mark_before +
                   static_cast<int>(static_cast<std::int64_t>(read_length - read) * text_length() / read_length);
        }
        int text_length() const { return shown_length - mark_before - (mark_before != 0 ? 1 : 0); }
    };
    struct Block {
        int read_start = 0;
        std::vector<Line> lines;
    };

    Line add_line(QStringView shown, bool visual) {
        Line line;
        line.read_start = static_cast<int>(text_.size());
        line.shown_length = static_cast<int>(shown.size());
        const bool marked = visual && shown.size() >= 2 && shown.front() == left_to_right_override &&
                            shown.back() == pop_directional_formatting;
        if (marked) {
            line.mark_before = 1;
            shown = shown.mid(1, shown.size() - 2);
        }
        if (!visual) {
            text_ += shown;
        } else {
            // Marks that typing moved into the line are the area's too.
            QString clean;
            clean.reserve(shown.size());
            for (const QChar c : shown) {
                if (c != left_to_right_override && c != pop_directional_formatting) clean += c;
            }
            const std::u16string_view as_shown(reinterpret_cast<const char16_t*>(clean.utf16()),
                                               static_cast<std::size_t>(clean.size()));
            const std::string* stored = clean.isEmpty() ? nullptr : stored_line(clean);
            const std::u16string read = stored != nullptr ? utf8_to_utf16(*stored) : reading_order(as_shown);
            line.mirrored = read != as_shown;
            text_ += QStringView(read.data(), static_cast<qsizetype>(read.size()));
        }
        line.read_length = static_cast<int>(text_.size()) - line.read_start;
        return line;
    }

    // The stored line shown as this line: the next one, or one of the few
    // after it when lines were deleted; a line typed in between matches none
    // and leaves the next one waiting.
    const std::string* stored_line(const QString& shown) {
        const std::string shown_utf8 = shown.toStdString();
        const std::size_t end = std::min(stored_.size(), next_stored_ + lines_looked_ahead);
        for (std::size_t i = next_stored_; i < end; ++i) {
            converted_.clear();
            converter_.append(stored_[i], converted_);
            if (converted_ != shown_utf8) continue;
            next_stored_ = i + 1;
            return &stored_[i];
        }
        return nullptr;
    }
    static constexpr std::size_t lines_looked_ahead = 8;

    QString text_;
    std::vector<Block> blocks_;
    std::vector<std::string> stored_;
    std::size_t next_stored_ = 0;
    VisualFormConverter converter_;
    std::string converted_;
    quint64 changes_ = 0;
    bool valid_ = false;
};

class ResultsAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ResultsAccessible(ResultsArea* area) : QAccessibleWidget(area, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = area()->isReadOnly();
        state.editable = !area()->isReadOnly();
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return reading().text();
        return QAccessibleWidget::text(type);
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        const QTextCursor cursor = area()->textCursor();
        if (index != 0 || !cursor.hasSelection()) return;
        const int from = reading().read_offset(*area()->document(), cursor.selectionStart());
        const int to = reading().read_offset(*area()->document(), cursor.selectionEnd());
        *start = std::min(from, to);
        *end = std::max(from, to);
    }
    int selectionCount() const override { return area()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index != 0) return;
        QTextCursor cursor = area()->textCursor();
        cursor.clearSelection();
        area()->setTextCursor(cursor);
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0) return;
        QTextCursor cursor = area()->textCursor();
        cursor.setPosition(position_of(start));
        cursor.setPosition(position_of(end), QTextCursor::KeepAnchor);
        area()->setTextCursor(cursor);
    }

    int cursorPosition() const override {
        return reading().read_offset(*area()->document(), area()->textCursor().position());
    }
    void setCursorPosition(int position) override {
        QTextCursor cursor = area()->textCursor();
        cursor.setPosition(position_of(position));
        area()->setTextCursor(cursor);
    }

    QString text(int start, int end) const override {
        const QString& all = reading().text();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(reading().text().size()); }

    QRect characterRect(int offset) const override {
        QTextCursor cursor(area()->document());
        cursor.setPosition(position_of(offset));
        const QRect rect = area()->cursorRect(cursor);
        return QRect(area()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = area()->viewport()->mapFromGlobal(point);
        return reading().read_offset(*area()->document(), area()->cursorForPosition(local).position());
    }
    void scrollToSubstring(int start, int end) override {
        QTextCursor cursor(area()->document());
        cursor.setPosition(position_of(start));
        cursor.setPosition(position_of(end), QTextCursor::KeepAnchor);
        const QTextCursor kept = area()->textCursor();
        area()->setTextCursor(cursor);
        area()->ensureCursorVisible();
        area()->setTextCursor(kept);
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    // For the events Qt sends with places in the document.
    int read_offset(int position) const {
        return position < 0 ? position : reading().read_offset(*area()->document(), position);
    }

private:
    ResultsArea* area() const { return static_cast<ResultsArea*>(widget()); }
    const ReadingText& reading() const {
        area()->finish_appending();
        reading_.refresh(*area());
        return reading_;
    }
    int position_of(int offset) const { return reading().document_position(*area()->document(), offset); }

    mutable ReadingText reading_;
};

QAccessibleInterface* results_accessible(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String(ResultsArea::staticMetaObject.className())) return nullptr;
    if (auto* area = qobject_cast<ResultsArea*>(object)) return new ResultsAccessible(area);
    return nullptr;
}

}  // namespace

void install_results_accessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(results_accessible);
}

std::unique_ptr<QAccessibleEvent> in_read_places(QAccessibleEvent* event) {
    auto* area = qobject_cast<ResultsArea*>(event->object());
    const QAccessible::Event type = event->type();
    if (area == nullptr || (type != QAccessible::TextCaretMoved && type != QAccessible::TextSelectionChanged)) {
        return nullptr;
    }
    auto* reader = static_cast<ResultsAccessible*>(QAccessible::queryAccessibleInterface(area));
    const int cursor = reader->read_offset(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
    if (type == QAccessible::TextCaretMoved) return std::make_unique<QAccessibleTextCursorEvent>(area, cursor);
    const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
    const int from = reader->read_offset(selection->selectionStart());
    const int to = reader->read_offset(selection->selectionEnd());
    auto told = std::make_unique<QAccessibleTextSelectionEvent>(area, std::min(from, to), std::max(from, to));
    told->setCursorPosition(cursor);
    return told;
}

}  // namespace hodgson::ui
