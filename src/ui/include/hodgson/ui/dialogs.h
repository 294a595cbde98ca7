// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Every modal box, the file dialogs and the New Exercise dialog go through
// this seam, so that tests can record what would have been shown instead of
// waiting on a modal loop.

#include "hodgson/exercises/exercise.h"
#include "hodgson/texts.h"

#include <QMessageBox>
#include <QString>
#include <Qt>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QWidget;

namespace hodgson::ui {

struct SaveFileRequest {
    QString default_suffix;  // without the dot, "txt"
    QString filter_label;    // "Text Files"
    QString pattern;         // "*.txt"
    QString title = {};      // the dialog's title; empty for the toolkit's own
    // The file the dialog proposes: a name in the folder it starts in, or a
    // whole path; empty for none.
    QString proposed = {};
};

struct OpenFileRequest {
    QString filter_label;  // "Job Tables"
    QString patterns;      // "*.csv *.tsv *.txt"
    QString title;
    QString folder = {};  // where the dialog starts; empty for the toolkit's choice
};

// A path chosen in a save dialog that offered several kinds of file, and the
// kind whose filter was selected.
struct SaveFileChoice {
    QString path;
    std::size_t kind = 0;  // index into the kinds offered
};

// What the New Exercise dialog starts with, and where it hands the
// parameters the user accepts.
struct ExerciseRequest {
    Language language = Language::english;
    QString font_family;
    exercises::ExerciseParameters initial;
    // Empty when the parameters are taken, and the dialog closes; otherwise
    // why not, which the dialog shows while it stays open for another try.
    std::function<QString(const exercises::ExerciseParameters&)> take;
    // The most jobs the table may have. Practice asks for at most
    // practice::max_jobs, and a code for more is refused in its words.
    std::int64_t max_jobs = exercises::max_jobs;
};

// A question with two answers, asked before something is lost: `yes` does
// it, `no` (the answer Enter and Esc give) keeps things as they are.
struct QuestionRequest {
    QString title;
    QString message;
    QString yes;  // "Start Over"
    QString no;   // "Keep Practising"
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void show_warning(QWidget* parent, const QString& title, const QString& message) = 0;
    virtual void show_information(QWidget* parent, const QString& title, const QString& message) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> ask_save_path(QWidget* parent, const SaveFileRequest& request) = 0;
    // The chosen existing file, or nothing when the user cancelled.
    virtual std::optional<QString> ask_open_path(QWidget* parent, const OpenFileRequest& request) = 0;
    // Offers several kinds of file, the first one selected at first. A seam
    // that knows only one kind asks for the first.
    virtual std::optional<SaveFileChoice> ask_save_file(QWidget* parent, std::span<const SaveFileRequest> kinds);
    // The New Exercise dialog: true once `take` took a set of parameters,
    // false when the user cancelled. A seam without such a dialog cancels.
    virtual bool ask_exercise(QWidget* parent, const ExerciseRequest& request);
    // An information box whose message the user can select and copy (an
    // exercise code); a seam that knows only plain boxes shows a plain one.
    virtual void show_copyable_information(QWidget* parent, const QString& title, const QString& message);
    // True when the user answers yes; a seam that cannot ask answers no, so
    // that nothing is lost unasked.
    virtual bool ask_question(QWidget* parent, const QuestionRequest& request);
    // The file dialogs as every window asks them: each starts in the folder
    // of the file last chosen in any of them during this run (nothing is kept
    // between runs), and a save proposes `name` there; a whole path as `name`
    // is proposed as it stands.
    std::optional<QString> choose_save_path(QWidget* parent, SaveFileRequest request, const QString& name);
    std::optional<SaveFileChoice> choose_save_file(QWidget* parent, std::vector<SaveFileRequest> kinds,
                                                   const QString& name);
    std::optional<QString> choose_open_path(QWidget* parent, OpenFileRequest request);
    // The folder the next file dialog starts in; empty before the first choice.
    const QString& recent_folder() const { return recent_folder_; }

    // Boxes and dialogs shown from now on lay their texts out in this
    // direction (right to left for Persian), their own layout mirrored with it.
    void set_direction(Qt::LayoutDirection direction) { direction_ = direction; }
    Qt::LayoutDirection direction() const { return direction_; }

private:
    QString proposed_path(const QString& name) const;
    void remember_folder_of(const QString& path);

    Qt::LayoutDirection direction_ = Qt::LeftToRight;
    QString recent_folder_;
};

// The real boxes: QMessageBox, QFileDialog and ExerciseDialog, modal to the
// parent.
class QtDialogs final : public Dialogs {
public:
    void show_warning(QWidget* parent, const QString& title, const QString& message) override;
    void show_information(QWidget* parent, const QString& title, const QString& message) override;
    std::optional<QString> ask_save_path(QWidget* parent, const SaveFileRequest& request) override;
    std::optional<QString> ask_open_path(QWidget* parent, const OpenFileRequest& request) override;
    std::optional<SaveFileChoice> ask_save_file(QWidget* parent, std::span<const SaveFileRequest> kinds) override;
    bool ask_exercise(QWidget* parent, const ExerciseRequest& request) override;
    void show_copyable_information(QWidget* parent, const QString& title, const QString& message) override;
    bool ask_question(QWidget* parent, const QuestionRequest& request) override;

private:
    void show_box(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& message,
                  bool copyable = false);
};

}  // namespace hodgson::ui
