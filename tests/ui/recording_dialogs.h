// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A Dialogs seam for tests: records every box instead of showing it and
// answers file dialogs and the New Exercise dialog from queues, so no test
// waits on a modal loop.

#include "hodgson/ui/dialogs.h"

#include <QString>

#include <deque>
#include <optional>
#include <stdexcept>
#include <vector>

namespace hodgson_test {

struct ShownBox {
    QString title;
    QString message;
    Qt::LayoutDirection direction = Qt::LeftToRight;  // as the box would lay out its texts
    bool copyable = false;                            // its message can be selected and copied
};

class RecordingDialogs final : public hodgson::ui::Dialogs {
public:
    std::vector<ShownBox> warnings;
    std::vector<ShownBox> informations;
    std::vector<hodgson::ui::SaveFileRequest> save_requests;
    std::deque<QString> save_answers;  // a null string, or none left: the user cancels
    std::vector<hodgson::ui::OpenFileRequest> open_requests;
    std::deque<QString> open_answers;  // as save_answers
    // Dialogs offering several kinds of file take their paths from
    // save_answers too; the kind picked is the next of save_kinds, or the first.
    std::vector<std::vector<hodgson::ui::SaveFileRequest>> save_file_requests;
    std::deque<std::size_t> save_kinds;
    bool fail_on_warning = false;
    // The New Exercise dialog: what each opening offered, and the parameters
    // the user accepts, handed to the request's `take` one after another as
    // after each refusal the user tries again; none left, the user cancels.
    std::vector<hodgson::ui::ExerciseRequest> exercise_requests;
    std::deque<hodgson::exercises::ExerciseParameters> exercise_answers;
    std::vector<QString> exercise_refusals;  // what the dialog showed for each refusal
    // Every question asked, and the answers the user gives one after
    // another; none left, the user answers no.
    std::vector<hodgson::ui::QuestionRequest> questions;
    std::vector<Qt::LayoutDirection> question_directions;
    std::deque<bool> question_answers;

    void show_warning(QWidget*, const QString& title, const QString& message) override {
        warnings.push_back({title, message, direction()});
        if (fail_on_warning) throw std::runtime_error("warning box could not be shown");
    }
    void show_information(QWidget*, const QString& title, const QString& message) override {
        informations.push_back({title, message, direction()});
    }
    void show_copyable_information(QWidget*, const QString& title, const QString& message) override {
        informations.push_back({title, message, direction(), true});
    }
    bool ask_question(QWidget*, const hodgson::ui::QuestionRequest& request) override {
        questions.push_back(request);
        question_directions.push_back(direction());
        if (question_answers.empty()) return false;
        const bool answer = question_answers.front();
        question_answers.pop_front();
        return answer;
    }
    bool ask_exercise(QWidget*, const hodgson::ui::ExerciseRequest& request) override {
        exercise_requests.push_back(request);
        // What `take` refers to lives only while the dialog is open.
        exercise_requests.back().take = nullptr;
        while (!exercise_answers.empty()) {
            const hodgson::exercises::ExerciseParameters answer = exercise_answers.front();
            exercise_answers.pop_front();
            const QString refusal = request.take(answer);
            if (refusal.isEmpty()) return true;
            exercise_refusals.push_back(refusal);
        }
        return false;
    }
    std::optional<QString> ask_save_path(QWidget*, const hodgson::ui::SaveFileRequest& request) override {
        save_requests.push_back(request);
        if (save_answers.empty()) return std::nullopt;
        const QString answer = save_answers.front();
        save_answers.pop_front();
        if (answer.isNull()) return std::nullopt;
        return std::make_optional(answer);
    }
    std::optional<QString> ask_open_path(QWidget*, const hodgson::ui::OpenFileRequest& request) override {
        open_requests.push_back(request);
        if (open_answers.empty()) return std::nullopt;
        const QString answer = open_answers.front();
        open_answers.pop_front();
        if (answer.isNull()) return std::nullopt;
        return std::make_optional(answer);
    }
    std::optional<hodgson::ui::SaveFileChoice> ask_save_file(
        QWidget*, std::span<const hodgson::ui::SaveFileRequest> kinds) override {
        save_file_requests.emplace_back(kinds.begin(), kinds.end());
        std::size_t kind = 0;
        if (!save_kinds.empty()) {
            kind = save_kinds.front();
            save_kinds.pop_front();
        }
        if (save_answers.empty()) return std::nullopt;
        const QString answer = save_answers.front();
        save_answers.pop_front();
        if (answer.isNull()) return std::nullopt;
        return hodgson::ui::SaveFileChoice{answer, kind};
    }
};

}  // namespace hodgson_test
