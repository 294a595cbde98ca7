#pragma once

// The editable area that holds a calculation's trace, and the only store of a
// result: the save commands read their content back from it.
//
// Inserted text carries one of two tags, `left` or `right`; a tag's
// justification can be changed at any time and applies at once to the text
// that already carries it. A trace can run to millions of lines, so the area
// is a plain-text view: it lays out only the lines it shows, and the
// justification is not stored line by line but applied as each line is laid
// out.
//
// Lines in visual form (shaped and already in left-to-right display order)
// must be drawn exactly as their characters stand. Qt would run the
// bidirectional algorithm over them a second time, so each such line is
// wrapped in a left-to-right override whose two marks exist only for display:
// content() leaves them out and returns exactly what was inserted or typed.

#include <QPlainTextEdit>

#include <optional>

namespace hodgson::ui {

enum class Tag { left, right };

class ResultsArea final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ResultsArea(QWidget* parent = nullptr);

    // Appends text in its stored (logical) form; line breaks start new lines.
    void append_text(const QString& text, Tag tag);
    // Appends text whose lines are in visual form; line breaks start new lines.
    void append_visual_text(const QString& text, Tag tag);

    // Both tags at once, so that the text is laid out again only once.
    void set_justification(Qt::Alignment left, Qt::Alignment right);
    Qt::Alignment justification(Tag tag) const;
    // The tag of the text in the given line (block), if any.
    std::optional<Tag> tag_of_line(int line) const;

    // The whole content, from the first character to the end, with line
    // breaks as '\n', no-break spaces kept and display-only marks left out.
    QString content() const;

    void delete_all();

    // Blank space between the area's edges and its text.
    void set_padding(int horizontal, int vertical);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void insert_at_end(const QString& text, Tag tag, bool visual);

    Qt::Alignment left_alignment_;
    Qt::Alignment right_alignment_;
};

}  // namespace hodgson::ui
