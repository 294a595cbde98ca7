// SPDX-License-Identifier: GPL-3.0-or-later

// The commands that read the table, show results, switch the language and
// save the results area.

#include "hodgson/ui/job_scheduler_app.h"

#include "accessibility/announcer.h"
#include "common/busy_cursor.h"
#include "common/command_guard.h"
#include "hodgson/assistive_text.h"
#include "hodgson/results_content.h"
#include "hodgson/scheduler.h"
#include "hodgson/ui/qt_text.h"
#include "hodgson/ui/toolkit_translation.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include <memory>

namespace hodgson::ui {
namespace {

using detail::BusyCursor;
using detail::guarded;

Tag tag_for(Language language) { return language == Language::persian ? Tag::right : Tag::left; }

}  // namespace

void JobSchedulerApp::calculate_schedule() {
    guarded("Calculate", [this] {
        jobs.clear();
        std::optional<std::vector<Job>> table = checked_jobs();
        if (!table) return;
        // Said once the area holds the outcome.
        const QString outcome = to_qstring(calculation_outcome(*table, language));
        update_chart(*table);
        jobs = std::move(*table);

        const BusyCursor busy;
        // A trace longer than the area takes is not started; the area says
        // how to have it whole, and the other windows show the schedule.
        if (const std::optional<std::string> note = trace_too_long_note(jobs, language)) {
            results->delete_all();
            results->set_trace_language(language);
            results->append_text(to_qstring(*note), tag_for(language));
            announcer->announce(outcome);
            return;
        }
        // The trace is made, and put into display form in Persian, a piece
        // at a time while the area takes in the pieces made so far. The
        // no-data line is inserted in its stored form.
        auto pieces = std::make_shared<ResultsContentPieces>(jobs, language);
        const LineForm form = pieces->in_display_form() ? LineForm::visual : LineForm::stored;
        results->delete_all();
        results->set_trace_language(language);
        results->append_pieces(
            [pieces](bool wait) { return wait ? std::optional(pieces->next()) : pieces->next_if_ready(); },
            tag_for(language), form);
        // A screen reader reads the trace's lines as they were made, not
        // their display form; they are made again only when it asks.
        if (form == LineForm::visual) {
            results->set_stored_lines([table = jobs, language = language](const auto& take) {
                std::vector<Job> sorted = table;
                trace_schedule(sorted, language, [&take](std::string_view line) {
                    take(line);
                    take({});
                });
            });
        }
        // A new trace is read from its first line.
        results->moveCursor(QTextCursor::Start);
        announcer->announce(outcome);
    });
}

std::optional<std::vector<Job>> JobSchedulerApp::checked_jobs() {
    clear_fault_marks();
    CollectResult collected = collect_jobs(job_rows.rows());
    if (collected.warning) {
        // The field at fault keeps the cursor and a mark until it is edited.
        if (collected.row && collected.column) mark_fault(*collected.row, *collected.column);
        dialogs_->show_warning(root, to_qstring(fixed_text::warning_title(language)), message(*collected.warning));
        return std::nullopt;
    }
    return std::move(collected.jobs);
}

void JobSchedulerApp::change_language(const QString& choice) {
    guarded("Language change", [this, &choice] {
        const auto chosen = language_from_name(to_utf8(choice));
        if (!chosen) return;
        const BusyCursor busy;
        language = *chosen;
        root->setWindowTitle(message(MessageKey::title));

        const QFont button_font = make_font(ui_font(), button_font_size, false);
        const std::pair<QPushButton*, MessageKey> buttons[] = {
            {add_row_button, MessageKey::add_row},     {calculate_button, MessageKey::calculate},
            {clear_button, MessageKey::clear_all},     {save_text_button, MessageKey::save_text},
            {save_pdf_button, MessageKey::save_pdf}};
        for (const auto& [button, key] : buttons) {
            button->setText(message(key));
            button->setFont(button_font);
            button->setLayoutDirection(text_direction());
        }
        // Boxes and the toolkit's own words follow the language too.
        dialogs_->set_direction(text_direction());
        toolkit_translation_->follow(language);

        // The header frame stays; its labels are made anew.
        for (QLabel* label : header_frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) delete label;
        fill_header();
        relabel_rows();

        results->setFont(make_font(ui_font(), results_font_size, false));
        results->set_justification(language == Language::english ? Qt::AlignLeft : Qt::AlignRight,
                                   language == Language::persian ? Qt::AlignRight : Qt::AlignLeft);

        // Tooltips, menu entries and accessible names follow the language,
        // and the window stays wide enough for the new words.
        label_actions();
        fit_minimum_size();
        retranslate_chart();
        retranslate_steps();
        retranslate_practice();
        retranslate_exercises();
        retranslate_help();
        announcer->announce(to_qstring(language_announcement(language)));
    });
}

}  // namespace hodgson::ui
