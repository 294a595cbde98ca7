// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Check an Answer window: a field for a student's answer (the on-time
// jobs in the order they run, hodgson/exercises/answer_check.h), a Check
// button, and under them the verdict with its reason in the words of
// exercise_messages.h. A small separate window that may stay open beside the
// main window: each check reads the job table as it is at that moment, which
// the main window hands over through `table`; a table it would refuse is
// named in the verdict's place. Enter checks, Esc and Ctrl+W close. The last
// verdict is kept as data, so that a language switch says it again in the
// new language. Right to left in Persian. A screen reader reads the verdict
// as a label's text and hears it when a check makes it
// (accessibility/step_accessibility.h).

#include "hodgson/exercises/answer_check.h"
#include "hodgson/jobs.h"
#include "hodgson/texts.h"

#include <QWidget>

#include <cstddef>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace hodgson::ui {

class CheckWindow final : public QWidget {
    Q_OBJECT
public:
    // `parent` is the main window, which the check window stays with.
    CheckWindow(QWidget* parent, std::function<CollectResult()> table);

    void set_language(Language language, const QString& font_family);

    // Checks the field's answer against the table, and shows the verdict.
    void check();

    QLabel* field_label = nullptr;
    QLineEdit* answer_field = nullptr;
    QPushButton* check_button = nullptr;
    // The verdict and its reason, selectable, in an area that scrolls; its
    // "verdict" property names the kind ("optimal", "not_fewest", "late",
    // "invalid", "table_fault", "check_failed" when the check itself threw),
    // empty before the first check.
    QLabel* verdict = nullptr;
    QScrollArea* verdict_area = nullptr;
    QAction* close_action = nullptr;

private:
    void create_widgets();
    void retranslate();
    void show_verdict();

    // The table's fault that stopped the last check: its row (from 0) and warning.
    struct TableFault {
        std::size_t row = 0;
        MessageKey warning = MessageKey::warning_invalid;
    };

    std::function<CollectResult()> table_;
    Language language_ = Language::english;
    std::optional<TableFault> table_fault_;
    std::optional<exercises::AnswerCheck> checked_;
    bool check_failed_ = false;
};

}  // namespace hodgson::ui
