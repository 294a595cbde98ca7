// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The New Exercise dialog: the parameters of a generated table
// (hodgson/exercises/exercise.h) as fields, and the exercise code that stands
// for them. The two are kept in step: every change to a field writes the
// code of the fields anew (or empties it while a field is out of range), and
// a code typed or pasted into its field fills the fields in. The seed starts
// as the request's, which the main window draws afresh for every new
// exercise, so the dialog never waits for the user to choose one.
//
// OK reads the dialog: the code when its field holds one, else the fields.
// Parameters that cannot be read, or that the exercise library would refuse,
// are named under the fields in the words of exercise_messages.h and the
// field at fault gets the cursor; good ones go to the request's `take`,
// whose refusal (no table with that many late jobs, say) shows there too.
// The dialog closes once they are taken. It reads right to left in Persian.
//
// A request may take fewer jobs than the library makes (Practice takes at
// most practice::max_jobs): the jobs field goes no higher, and a code for
// more is refused as soon as it is typed, the fields left as they were.

#include "hodgson/exercises/exercise.h"
#include "hodgson/ui/dialogs.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>

class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace hodgson::ui {

class ExerciseDialog final : public QDialog {
    Q_OBJECT
public:
    ExerciseDialog(QWidget* parent, ExerciseRequest request);

    // What OK would take: the parameters, or why there are none and the
    // field at fault.
    struct Reading {
        std::optional<exercises::ExerciseParameters> parameters;
        QString problem;
        QWidget* field = nullptr;
    };
    Reading read() const;

    // OK: takes the dialog's parameters through the request, or shows why not.
    void try_accept();

    QSpinBox* jobs_field = nullptr;
    QSpinBox* min_time_field = nullptr;
    QSpinBox* max_time_field = nullptr;
    QDoubleSpinBox* tightness_field = nullptr;  // TF, 0.00 to 1.00
    QDoubleSpinBox* range_field = nullptr;      // RDD, 0.00 to 1.00
    QCheckBox* late_check = nullptr;            // whether late_field counts
    QSpinBox* late_field = nullptr;
    QCheckBox* distinct_check = nullptr;
    QLineEdit* seed_field = nullptr;
    QLineEdit* code_field = nullptr;
    QLabel* problem_label = nullptr;  // why OK took nothing; empty otherwise
    QDialogButtonBox* buttons = nullptr;

private:
    void create_fields();
    void fill(const exercises::ExerciseParameters& parameters);
    Reading read_fields() const;
    void fields_changed();
    void code_edited(const QString& text);
    void show_problem(const QString& problem);
    // Why a code for more jobs than the request takes is refused; empty for
    // one that it takes.
    QString too_many_jobs(const exercises::ExerciseParameters& parameters, const QString& code) const;

    ExerciseRequest request_;
    // The exercise's number in its seed's series: no field of its own, it
    // comes from the request or a typed code and goes back into the code.
    std::uint64_t number_ = 1;
    bool filling_ = false;
};

// A seed as typed: decimal digits of any script, blanks around them, 0 to
// 2^64 - 1; nothing for any other text.
std::optional<std::uint64_t> read_seed(const QString& text);

}  // namespace hodgson::ui
