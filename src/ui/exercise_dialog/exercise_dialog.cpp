// SPDX-License-Identifier: GPL-3.0-or-later

#include "hodgson/ui/exercise_dialog.h"

#include "common/window_title.h"
#include "hodgson/exercises/exercise_messages.h"
#include "hodgson/extra_texts.h"
#include "hodgson/ui/qt_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>
#include <limits>
#include <utility>

namespace hodgson::ui {
namespace {

using exercises::ExerciseParameter;
using exercises::ExerciseParameters;

// Lets the user describe an exercise either by its fields or by a code that stands for all of
// them, and keeps the two in step. An edited field runs fields_changed(), which reads all fields
// and rewrites the code; a typed code runs code_edited(), which fills the fields once the code can
// be read. `filling_` stops the second path from setting off the first. OK goes through
// try_accept(), which reads the exercise once more, offers it to request_.take and closes the
// dialog only if nothing is refused.
constexpr int font_size = 14;

// The bounds are cut to int, so they must fit one. The spin box moves any value set later into
// this range.
QSpinBox* whole_number_field(QWidget* parent, std::int64_t low, std::int64_t high) {
    auto* field = new QSpinBox(parent);
    field->setRange(static_cast<int>(low), static_cast<int>(high));
    // The same digits and no grouping in both languages, as codes and tables have.
    field->setLocale(QLocale::c());
    return field;
}

// TF and RDD as the user sees them, 0.00 to 1.00; the library counts hundredths.
QDoubleSpinBox* fraction_field(QWidget* parent) {
    auto* field = new QDoubleSpinBox(parent);
    field->setDecimals(2);
    field->setRange(0.0, 1.0);
    field->setSingleStep(0.05);
    field->setLocale(QLocale::c());
    return field;
}

std::int64_t hundredths(const QDoubleSpinBox* field) {
    // Rounds because the product can fall just short: 0.29 * 100 gives 28.999999999999996, which a
    // plain cast would turn into 28.
    return std::llround(field->value() * static_cast<double>(exercises::hundredths_in_one));
}

double fraction(std::int64_t hundredths) {
    // Both sides are made double first; whole-number division would give 0 for everything below
    // one.
    return static_cast<double>(hundredths) / static_cast<double>(exercises::hundredths_in_one);
}

}  // namespace

// Reads a seed of plain digits, with blanks around it allowed. An empty text, a sign, any other
// character or a number too large for 64 bits gives nullopt.
std::optional<std::uint64_t> read_seed(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty()) return std::nullopt;
    constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (const QChar character : digits) {
        // digitValue() knows the decimal digits of every script, Persian ones too.
        const int digit = character.digitValue();
        // isDigit() takes only decimal digits, so a superscript two, which has a digit value as
        // well, is refused.
        if (digit < 0 || !character.isDigit()) return std::nullopt;
        const auto d = static_cast<std::uint64_t>(digit);
        // Tests before multiplying, as the product would wrap around. After 1844674407370955161 a
        // 5 still fits, since (largest - 5) / 10 is that same number; a 6 gives a limit one lower
        // and is refused.
        if (value > (largest - d) / 10) return std::nullopt;
        value = value * 10 + d;
    }
    return value;
}

// The order matters: the fields must exist before fill() sets them, and since fill() mutes
// fields_changed(), it is called once by hand to write the first code and show any problem.
ExerciseDialog::ExerciseDialog(QWidget* parent, ExerciseRequest request)
    : QDialog(parent), request_(std::move(request)) {
    setObjectName("exercise_dialog");
    setWindowTitle(detail::window_title(request_.language, ExtraKey::exercise_new));
    setLayoutDirection(text_direction(request_.language));
    setFont(make_font(request_.font_family, font_size, false));
    create_fields();
    fill(request_.initial);
    fields_changed();
    jobs_field->setFocus(Qt::OtherFocusReason);
    // With the text selected, the first digit typed replaces the number.
    jobs_field->selectAll();
}

// Builds the widgets first and connects the fields last. Setting a range can change a value and
// send a signal, and fields_changed() uses the code field and the problem label, which are made
// near the end.
void ExerciseDialog::create_fields() {
    const ExtraTexts texts;
    const Language language = request_.language;
    const auto text = [&](ExtraKey key) { return to_qstring(texts(language, key)); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(10);
    auto* form = new QFormLayout();
    form->setLabelAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    form->setHorizontalSpacing(14);
    form->setVerticalSpacing(8);
    layout->addLayout(form);

    // Practice asks for no more jobs than it takes.
    const std::int64_t most_jobs = std::min(request_.max_jobs, exercises::max_jobs);
    jobs_field = whole_number_field(this, 1, most_jobs);
    jobs_field->setObjectName("jobs_field");
    form->addRow(text(ExtraKey::exercise_jobs), jobs_field);
    min_time_field = whole_number_field(this, 1, exercises::max_processing_time);
    min_time_field->setObjectName("min_time_field");
    form->addRow(text(ExtraKey::exercise_min_time), min_time_field);
    max_time_field = whole_number_field(this, 1, exercises::max_processing_time);
    max_time_field->setObjectName("max_time_field");
    form->addRow(text(ExtraKey::exercise_max_time), max_time_field);
    tightness_field = fraction_field(this);
    tightness_field->setObjectName("tightness_field");
    form->addRow(text(ExtraKey::exercise_tightness), tightness_field);
    range_field = fraction_field(this);
    range_field->setObjectName("range_field");
    form->addRow(text(ExtraKey::exercise_range), range_field);

    late_check = new QCheckBox(text(ExtraKey::exercise_late_jobs), this);
    late_check->setObjectName("late_check");
    // The upper bound is the most jobs allowed, not the number now in jobs_field, so this range
    // alone does not keep the late jobs within the jobs.
    late_field = whole_number_field(this, 0, most_jobs);
    late_field->setObjectName("late_field");
    // The row's label is a check box, so the field takes its text as the name for screen readers.
    late_field->setAccessibleName(late_check->text());
    // Matches the unchecked box; toggled() is sent only on a change and would not set this first
    // state.
    late_field->setEnabled(false);
    form->addRow(late_check, late_field);
    distinct_check = new QCheckBox(text(ExtraKey::exercise_distinct_due_dates), this);
    distinct_check->setObjectName("distinct_check");
    form->addRow(distinct_check);
    seed_field = new QLineEdit(this);
    seed_field->setObjectName("seed_field");
    form->addRow(text(ExtraKey::exercise_seed), seed_field);

    auto* rule = new QFrame(this);
    rule->setObjectName("rule");
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    form->addRow(rule);
    code_field = new QLineEdit(this);
    code_field->setObjectName("code_field");
    // A code is Latin letters and digits; it reads left to right in Persian too.
    code_field->setLayoutDirection(Qt::LeftToRight);
    form->addRow(text(ExtraKey::exercise_code), code_field);
    auto* hint = new QLabel(text(ExtraKey::exercise_code_hint), this);
    hint->setObjectName("code_hint");
    hint->setWordWrap(true);
    hint->setFont(make_font(request_.font_family, font_size - 2, false));
    hint->setStyleSheet("color: #A0A8B0;");
    form->addRow(QString(), hint);

    problem_label = new QLabel(this);
    problem_label->setObjectName("problem_label");
    problem_label->setWordWrap(true);
    problem_label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    problem_label->setStyleSheet("color: #FF8A84;");
    problem_label->hide();
    layout->addWidget(problem_label);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // OK does not close the dialog by itself: try_accept() decides. Cancel closes it without
    // reading anything.
    connect(buttons, &QDialogButtonBox::accepted, this, &ExerciseDialog::try_accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(late_check, &QCheckBox::toggled, late_field, &QWidget::setEnabled);
    for (QSpinBox* field : {jobs_field, min_time_field, max_time_field, late_field}) {
        connect(field, &QSpinBox::valueChanged, this, &ExerciseDialog::fields_changed);
    }
    for (QDoubleSpinBox* field : {tightness_field, range_field}) {
        connect(field, &QDoubleSpinBox::valueChanged, this, &ExerciseDialog::fields_changed);
    }
    for (QCheckBox* check : {late_check, distinct_check}) {
        connect(check, &QCheckBox::toggled, this, &ExerciseDialog::fields_changed);
    }
    connect(seed_field, &QLineEdit::textChanged, this, &ExerciseDialog::fields_changed);
    // Only what the user types: the code written from the fields is no edit.
    connect(code_field, &QLineEdit::textEdited, this, &ExerciseDialog::code_edited);
    setMinimumWidth(520);
}

// Puts a whole exercise into the fields. Each setter may send a signal, and without `filling_`
// fields_changed() would build codes from a mix of old and new values and overwrite the one being
// typed. Values outside a field's range are clamped silently, so code_edited() checks the jobs
// first.
void ExerciseDialog::fill(const ExerciseParameters& parameters) {
    filling_ = true;
    jobs_field->setValue(static_cast<int>(parameters.jobs));
    min_time_field->setValue(static_cast<int>(parameters.min_time));
    max_time_field->setValue(static_cast<int>(parameters.max_time));
    tightness_field->setValue(fraction(parameters.tightness));
    range_field->setValue(fraction(parameters.range));
    late_check->setChecked(parameters.late_jobs.has_value());
    if (parameters.late_jobs) late_field->setValue(static_cast<int>(*parameters.late_jobs));
    distinct_check->setChecked(parameters.distinct_due_dates);
    seed_field->setText(QString::number(parameters.seed));
    // The number has no field of its own; it is kept here so that read_fields() can put it back
    // into the exercise and its code.
    number_ = parameters.number;
    filling_ = false;
}

// Gives either the parameters, or a problem text with the field to correct. It stops at the first
// problem, so the user sees one at a time.
ExerciseDialog::Reading ExerciseDialog::read_fields() const {
    const ExtraTexts texts;
    const Language language = request_.language;
    ExerciseParameters parameters;
    parameters.jobs = jobs_field->value();
    parameters.min_time = min_time_field->value();
    parameters.max_time = max_time_field->value();
    parameters.tightness = hundredths(tightness_field);
    parameters.range = hundredths(range_field);
    // With the box unchecked late_jobs stays unset, even though the disabled field still holds a
    // number.
    if (late_check->isChecked()) parameters.late_jobs = late_field->value();
    parameters.distinct_due_dates = distinct_check->isChecked();
    parameters.number = number_;

    // In the order of the fields, the seed last.
    if (const std::optional<ExerciseParameter> invalid = exercises::first_invalid_parameter(parameters)) {
        exercises::GenerationResult refused;
        refused.status = exercises::GenerationStatus::invalid_parameter;
        refused.invalid = invalid;
        QWidget* field = code_field;
        switch (*invalid) {
            case ExerciseParameter::jobs: field = jobs_field; break;
            case ExerciseParameter::times:
                // One parameter stands for two fields. The minimum gets the focus only if it is
                // below 1; if a minimum of 30 over a maximum of 10 is reported, the focus goes to
                // the maximum.
                field = parameters.min_time < 1 ? static_cast<QWidget*>(min_time_field) : max_time_field;
                break;
            case ExerciseParameter::tightness: field = tightness_field; break;
            case ExerciseParameter::range: field = range_field; break;
            case ExerciseParameter::late_jobs: field = late_field; break;
            case ExerciseParameter::number: field = code_field; break;
        }
        return {std::nullopt, to_qstring(exercises::generation_message(refused, parameters, language)), field};
    }
    const std::optional<std::uint64_t> seed = read_seed(seed_field->text());
    // Empty, unreadable and too large seeds share one message, which names the allowed range.
    if (!seed) {
        const std::string high = std::to_string(std::numeric_limits<std::uint64_t>::max());
        const std::string problem = substitute(texts(language, ExtraKey::exercise_out_of_range),
                                               {{"parameter", texts(language, ExtraKey::exercise_seed)},
                                                {"low", "0"},
                                                {"high", high}});
        return {std::nullopt, to_qstring(problem), seed_field};
    }
    parameters.seed = *seed;
    return {parameters, {}, nullptr};
}

// A code, if there is one, decides alone and the fields are not looked at. When the fields are
// invalid, fields_changed() has emptied the code, so this falls through to read_fields() and
// reports their problem.
ExerciseDialog::Reading ExerciseDialog::read() const {
    const QString code = code_field->text().trimmed();
    if (code.isEmpty()) return read_fields();
    if (std::optional<ExerciseParameters> parameters = exercises::read_exercise_code(to_utf8(code))) {
        if (const QString problem = too_many_jobs(*parameters, code); !problem.isEmpty()) {
            return {std::nullopt, problem, code_field};
        }
        return {std::move(parameters), {}, nullptr};
    }
    const std::string problem =
        substitute(ExtraTexts{}(request_.language, ExtraKey::exercise_bad_code), {{"code", to_utf8(code)}});
    return {std::nullopt, to_qstring(problem), code_field};
}

void ExerciseDialog::fields_changed() {
    if (filling_) return;
    const Reading reading = read_fields();
    // Invalid fields empty the code, so that an old code never stands beside values it does not
    // describe.
    code_field->setText(reading.parameters ? to_qstring(exercises::exercise_code(*reading.parameters)) : QString());
    show_problem(reading.problem);
}

void ExerciseDialog::code_edited(const QString& text) {
    // While the code is being typed it is not yet one; OK says so if it stays that way.
    if (const std::optional<ExerciseParameters> parameters = exercises::read_exercise_code(to_utf8(text))) {
        // The fields cannot hold more jobs than the request takes: they stay
        // as they were, and the code is refused at once.
        const QString problem = too_many_jobs(*parameters, text.trimmed());
        // fill() leaves code_field alone, so the typed text and the cursor stay as they are.
        if (problem.isEmpty()) fill(*parameters);
        show_problem(problem);
        return;
    }
    // Clears an earlier message, which no longer fits the text; the fields keep their last values.
    show_problem({});
}

QString ExerciseDialog::too_many_jobs(const ExerciseParameters& parameters, const QString& code) const {
    // The limit itself is allowed: with max_jobs at 10, a code for 10 jobs passes and one for 11
    // is refused. An empty text means it fits.
    if (parameters.jobs <= request_.max_jobs) return {};
    return to_qstring(substitute(ExtraTexts{}(request_.language, ExtraKey::exercise_code_too_many_for_practice),
                                 {{"max", std::to_string(request_.max_jobs)},
                                  {"code", to_utf8(code)},
                                  {"jobs", std::to_string(parameters.jobs)}}));
}

// Shows the problem, or hides the label if the text is empty. The dialog only grows for a long
// message and does not shrink again, so its size does not jump with each edit.
void ExerciseDialog::show_problem(const QString& problem) {
    problem_label->setText(problem);
    problem_label->setVisible(!problem.isEmpty());
    // Room for the message's lines without squeezing the labels above it.
    layout()->activate();
    // The wrapped labels need more height the narrower the dialog is, so the height is asked for
    // at the current width.
    const int needed =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : layout()->totalSizeHint().height();
    if (height() < needed) resize(width(), needed);
}

// Reads the exercise anew, so a code left unfinished, which code_edited() passes over in silence,
// is reported here.
void ExerciseDialog::try_accept() {
    const Reading reading = read();
    if (!reading.parameters) {
        show_problem(reading.problem);
        if (reading.field != nullptr) reading.field->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The receiver may refuse with a text of its own, and the dialog then stays open with all
    // entries kept. Without a receiver the exercise counts as taken.
    const QString refusal = request_.take ? request_.take(*reading.parameters) : QString();
    if (!refusal.isEmpty()) {
        show_problem(refusal);
        return;
    }
    // Reached only after `take`, if set, has accepted the parameters, so whoever ran the dialog
    // needs just its result.
    accept();
}

}  // namespace hodgson::ui
