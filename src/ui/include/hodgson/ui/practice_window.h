// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Practice window: the student runs Hodgson's algorithm on the main
// window's table, one question at a time, and every answer is graded. A
// separate, resizable window that never fills the results area, so the
// trace does not give the answers away.
//
// How the parts fit
// -----------------
// The main window hands over the practice::Exercise of a checked table that
// practice takes (hodgson/practice/practice.h), and the window walks a
// practice::Session on it: the question in words, one answer
// field read with Enter, and the reply (right, a hint, the answer revealed
// after a second wrong one). Above them the picture of the calculation so
// far: Step by Step's layout and painter, with what the question asks
// withheld (practice_view.h says what). Clicking a card adds its job number
// to the field. A bar counts the questions done; at the end come the score,
// the mistakes by kind and the time taken. Again starts over on the same
// table, once answers are given only after asking through the Dialogs seam;
// New Exercise asks the main window for a new table from the same
// parameters (which it puts into its own table, as New Exercise does, and
// only one that practice takes) and starts on it. While the main window's
// table is another than the one practised, a line says so (the main window
// tells the window, set_table_changed); the session goes on. The student's name and Save Practice Record… write the
// session as a PDF (practice_window/practice_record.h).
//
// Every text the window says is worked out by practice_view.h and spoken
// when it appears: the labels are the accessible text, and an announcer
// raises each question, reply and score as an alert.
//
// Keys: Enter answers, Esc / Ctrl+W close, F1 names the keys, F2 reads the
// picture aloud. Right to left
// in Persian, key names kept left to right inside the text.

#include "hodgson/extra_texts.h"
#include "hodgson/jobs.h"
#include "hodgson/practice/practice.h"
#include "hodgson/texts.h"
#include "hodgson/ui/dialogs.h"

#include <QString>
#include <QWidget>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace hodgson::ui {

class Announcer;

namespace detail {
class PictureReading;
class StepCanvas;
}  // namespace detail

class PracticeWindow final : public QWidget {
    Q_OBJECT
public:
    // A table New Exercise made, already in the main window, with its code.
    struct MadeExercise {
        std::vector<Job> jobs;
        QString code;
    };
    // Makes a new exercise from the same parameters and puts it into the
    // main window; nothing when none was made (a dialog cancelled, say).
    using ExerciseMaker = std::function<std::optional<MadeExercise>()>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `parent` is the main window, which the window stays with; the boxes go
    // through `dialogs`, which must outlive this window.
    PracticeWindow(QWidget* parent, Dialogs& dialogs, ExerciseMaker make_exercise);
    ~PracticeWindow() override;

    // Starts practice on an exercise that practice takes (no refusal()); the
    // code of the table's exercise, if it has one, goes into the record.
    void start(practice::Exercise exercise, const QString& code = {});
    void set_language(Language language, const QString& font_family);
    // What the time taken is measured with; the steady clock unless a test
    // sets its own.
    void set_clock(Clock clock);

    const practice::Exercise* exercise() const { return exercise_.get(); }
    const practice::Session* session() const { return session_.get(); }
    // Whether the student has answered anything (a try counts, an answer that
    // could not be read does not): starting over would lose it.
    bool answers_given() const;
    // "Start over? The answers given so far will be lost.": the question
    // asked before a session with answers is given up, `message` its text.
    static QuestionRequest start_over_question(Language language, ExtraKey message);
    // The main window's table is no longer the one practised, or is again:
    // a line says so while it lasts, and is said as it appears.
    void set_table_changed(bool changed);
    // The time taken so far, or in all once the session is finished.
    std::chrono::seconds time_taken() const;

    // Commands.
    void answer();
    void add_job(std::size_t edd_index);
    void again();
    void new_exercise();
    void save_record();
    void name_keys();
    // Says what the picture shows, line by line (F2).
    void read_picture();
    // What a screen reader reads of the picture: the question, then the
    // picture's lines; the outcome once the session is over.
    QString picture_reading() const;

    detail::StepCanvas* canvas = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* question_label = nullptr;
    QLabel* answer_label = nullptr;
    QLineEdit* answer_field = nullptr;
    QPushButton* answer_button = nullptr;
    // The reply to the last answer: right, a hint, the answer revealed.
    QLabel* reply_label = nullptr;
    // The score, the mistakes by kind and the time taken, once finished.
    QLabel* summary_label = nullptr;
    // The keys, after F1.
    QLabel* keys_label = nullptr;
    QPushButton* again_button = nullptr;
    QPushButton* new_exercise_button = nullptr;
    QLabel* name_label = nullptr;
    QLineEdit* name_field = nullptr;
    QPushButton* save_record_button = nullptr;
    // Shown while the main window's table differs from the one practised.
    QLabel* table_changed_label = nullptr;
    Announcer* announcer = nullptr;
    QAction* keys_action = nullptr;
    QAction* read_action = nullptr;
    // Esc and Ctrl+W.
    QAction* close_action = nullptr;

private:
    void create_picture();
    void create_question();
    void create_commands();
    void create_actions();
    void create_table_note();
    void retranslate();
    void begin_session();
    // The current question, or the summary when the session is finished.
    void show_question();
    void say(const QString& text);
    // The question with what answering it needs from the picture.
    QString question_speech() const;
    QString key_names(const QString& names) const;

    Dialogs& dialogs_;
    ExerciseMaker make_exercise_;
    Clock clock_;
    Language language_ = Language::english;
    // Shared with the canvas, which draws from the exercise's model and so
    // keeps it for as long as it shows it.
    std::shared_ptr<practice::Exercise> exercise_;
    std::unique_ptr<practice::Session> session_;
    std::chrono::steady_clock::time_point started_;
    std::optional<std::chrono::seconds> taken_;
    // The reply to the last answer, kept as data so that a language switch
    // says it again in the new language; or the code of the exercise just
    // made, until the first answer.
    struct LastReply {
        std::size_t question = 0;
        practice::Session::Reply reply;
    };
    std::optional<LastReply> last_reply_;
    // The exercise code of the table practised, for the record; and the same
    // while it is new, for the reply line.
    std::string code_;
    std::string made_code_;
    // What a screen reader reads of the picture.
    detail::PictureReading* picture_reading_ = nullptr;
};

}  // namespace hodgson::ui
