// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The editable area that holds a calculation's trace, and the only store of a
// result: the save commands read their content back from it.
//
// Inserted text carries one of two tags, `left` or `right`; a tag's
// justification can be changed at any time and applies at once to the text
// that already carries it.
//
// A trace can run to millions of lines. The area is a plain-text view that
// lays out only the lines it shows, and takes a long text in a piece at a
// time: the first pieces at once, the rest while the event loop runs, so that
// the first lines are on screen at once and the window keeps answering.
// Reading the area, or appending to it, first takes in what is still to come.
//
// Lines in visual form (shaped and already in left-to-right display order)
// must be drawn exactly as their characters stand. Qt would run the
// bidirectional algorithm over them a second time, so each such line is
// wrapped in a left-to-right override whose two marks exist only for display:
// content() leaves them out and returns exactly what was inserted or typed.
//
// A screen reader is not given the display form: the area's accessible text
// (install_results_accessibility) is its content with every visual line in
// reading order, as the line was before it was put into display form
// (hodgson/assistive_text.h), and the caret and the selection are told as
// places in that text, on the same line as they are on screen.

#include "hodgson/texts.h"

#include <QList>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class QAccessibleEvent;
class QTimer;

class QAction;
class QMenu;

namespace hodgson::ui {

enum class Tag { left, right };

// How the lines of appended text stand: in stored (logical) form, or in
// visual form.
enum class LineForm { stored, visual };

// Hands over text a piece at a time: whole lines of UTF-8, and an empty piece
// at the end. Told not to wait, it hands over nothing when no piece is ready
// yet. A piece stays valid until the next call.
using PieceSource = std::function<std::optional<std::string_view>(bool wait)>;

class ResultsArea final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ResultsArea(QWidget* parent = nullptr);

    // Appends text in its stored (logical) form; line breaks start new lines.
    void append_text(const QString& text, Tag tag);
    // Appends text whose lines are in visual form; line breaks start new lines.
    void append_visual_text(const QString& text, Tag tag);
    // Appends what the source hands over, a piece at a time.
    void append_pieces(PieceSource source, Tag tag, LineForm form);

    // Whether pieces of an appended text are still to come.
    bool appending() const { return static_cast<bool>(pending_.source); }
    // Takes in at once what is still to come.
    void finish_appending();

    // Both tags at once, so that the text is laid out again only once.
    void set_justification(Qt::Alignment left, Qt::Alignment right);
    Qt::Alignment justification(Tag tag) const;
    // The tag of the text in the given block (a paragraph of up to a few
    // dozen lines), if any.
    std::optional<Tag> tag_of_line(int line) const;

    // The whole content, from the first character to the end, with line
    // breaks as '\n', no-break spaces kept and display-only marks left out.
    QString content() const;
    // The same content as UTF-8, handed over a part at a time (each call
    // gives the next part, an empty one at the end), for writing a long
    // content out without holding all of it at once. The area must not
    // change while the parts are read.
    std::function<std::string_view()> content_in_parts() const;

    // The language of the calculation whose trace the area holds: it decides
    // how a save converts and aligns the content (a Persian trace is held in
    // visual form), whatever the interface language is when saving. Text
    // typed into the area goes with it. None once the area is emptied.
    void set_trace_language(Language language) { trace_language_ = language; }
    std::optional<Language> trace_language() const { return trace_language_; }

    // The lines a calculation put into the area, in their stored form, handed
    // one by one to the function given: a screen reader is read these in
    // place of the visual lines for as long as each still shows its line
    // unchanged. Forgotten when the area is emptied. Given after the lines
    // are in the area, they change what is read as a change of the text does:
    // a screen reader that read the area while the trace went in (as Orca
    // does) would else keep the lines put back from their display form.
    using StoredLines = std::function<void(const std::function<void(std::string_view line)>& take)>;
    void set_stored_lines(StoredLines lines) {
        stored_lines_ = std::move(lines);
        ++changes_;
    }
    const StoredLines& stored_lines() const { return stored_lines_; }

    // Counts every change to the area's text, so that what is worked out from
    // the text can tell whether it is still current.
    quint64 changes() const { return changes_; }

    // Also drops what was still to come, and forgets the trace's language.
    void delete_all();

    // Blank space between the area's edges and its text.
    void set_padding(int horizontal, int vertical);

    // An entry for the context menu, below the standard editing entries.
    void add_context_action(QAction* action);
    // The context menu: the standard editing entries (plain text has no
    // links, so they do not depend on where the click was), then the added
    // ones. The caller owns it.
    QMenu* create_context_menu();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Pending {
        PieceSource source;
        Tag tag = Tag::left;
        LineForm form = LineForm::stored;
        // Where the next piece goes: after the pieces taken in so far, and
        // before anything typed there meanwhile.
        QTextCursor at;
    };

    void insert_at_end(const QString& text, Tag tag, LineForm form);
    // Takes in pieces, waiting for each, until `bytes` were taken; or, with a
    // time budget, the pieces that are ready until it is spent. Returns
    // whether pieces are still to come.
    bool take_pieces(std::size_t bytes, int budget_ms);
    void take_pieces_in_turn();
    void finish_appending_for_reading() const;

    Qt::Alignment left_alignment_;
    Qt::Alignment right_alignment_;
    QList<QAction*> context_actions_;
    Pending pending_;
    QTimer* next_pieces_ = nullptr;
    std::optional<Language> trace_language_;
    quint64 changes_ = 0;
    StoredLines stored_lines_;
};

// Makes Qt give every results area the accessible text described above.
// Called once, before the first area is made; a second call does nothing.
void install_results_accessibility();

// Qt tells a text area's caret and selection as places in its document: for
// a results area, the same event with the places in the text read; for any
// other event nothing.
std::unique_ptr<QAccessibleEvent> in_read_places(QAccessibleEvent* event);

}  // namespace hodgson::ui
