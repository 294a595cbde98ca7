// SPDX-License-Identifier: GPL-3.0-or-later

// The New Exercise dialog on its own, never run modally: the fields and the
// code kept in step, what OK reads, what it refuses and in which words, and
// when it closes.

#include "hodgson/ui/appearance.h"
#include "hodgson/ui/exercise_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cstdint>
#include <optional>
#include <vector>

using hodgson::Language;
using hodgson::exercises::ExerciseParameters;
using hodgson::ui::ExerciseDialog;
using hodgson::ui::ExerciseRequest;

namespace {

// Tightness and range are given in whole hundredths: 30 shows as 0.30 in its field and as T30 in
// the code. An empty `late` asks for no exact number of late jobs. The first five arguments share
// one type, so two swapped values compile without a warning.
ExerciseParameters parameters(std::int64_t jobs, std::int64_t min_time, std::int64_t max_time, std::int64_t tightness,
                              std::int64_t range, std::optional<std::int64_t> late, bool distinct, std::uint64_t seed,
                              std::uint64_t number = 1) {
    ExerciseParameters p;
    p.jobs = jobs;
    p.min_time = min_time;
    p.max_time = max_time;
    p.tightness = tightness;
    p.range = range;
    p.late_jobs = late;
    p.distinct_due_dates = distinct;
    p.seed = seed;
    p.number = number;
    return p;
}

// A request whose `take` records what it is given and refuses with the
// queued texts, taking the parameters once none is left.
struct Taker {
    // One entry per call, refused or not, so its size tells how often OK got past the dialog's own
    // reading of the fields.
    std::vector<ExerciseParameters> given;
    // Used up from the front, one text per call. Left empty, the very first call is accepted.
    std::vector<QString> refusals;

    ExerciseRequest request(Language language, const ExerciseParameters& initial) {
        // The callback holds `this`, so a Taker must outlive its dialog and stay where it is. The
        // tests declare it before the dialog for that reason: locals are destroyed in reverse
        // order.
        return {language, "Arial", initial, [this](const ExerciseParameters& p) {
                    given.push_back(p);
                    // An empty text means the parameters are taken and the dialog may close; any
                    // other text is the refusal the dialog shows.
                    if (refusals.empty()) return QString();
                    const QString refusal = refusals.front();
                    refusals.erase(refusals.begin());
                    return refusal;
                }};
    }
};

// As the user types: every key, so that the dialog hears each edit.
void type_into(QLineEdit* field, const QString& text) {
    // Selecting everything and deleting it first makes the new text replace the old one. Without
    // it, typing 42 into a seed of 2024 would add to the old digits.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // Key events with the characters' text, Persian digits too.
    for (const QChar character : text) {
        // The line edit inserts the event's text, so the key code does not matter and any
        // character can be sent without a keyboard layout for it. QLineEdit::setText would not do
        // instead: it does not emit textEdited, which is kept for edits by the user.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

}  // namespace

// QTest::qExec runs each private slot as a test of its own. The slots share no members, so they
// can run in any order or alone. They reach straight into the dialog's widgets and compare those
// with what read() returns and with what the Taker was given.
class ExerciseDialogTest : public QObject {
    Q_OBJECT
private slots:
    void shows_the_initial_parameters_and_their_code();
    void fields_make_the_parameters_and_the_code();
    void a_typed_code_fills_the_fields();
    void invalid_input_is_named_with_its_field();
    void take_decides_whether_the_dialog_closes();
    void enter_is_ok();
    void a_request_for_fewer_jobs_refuses_longer_codes();
    void persian_reads_right_to_left();
    void seeds_as_typed();
};

// A round trip: the parameters go into the widgets and the code, and read() has to give the same
// parameters back. The dialog is never shown here.
void ExerciseDialogTest::shows_the_initial_parameters_and_their_code() {
    Taker taker;
    const ExerciseParameters initial = parameters(8, 2, 9, 30, 60, 3, true, 2024, 7);
    ExerciseDialog dialog(nullptr, taker.request(Language::english, initial));
    QCOMPARE(dialog.windowTitle(), QString("New Exercise"));
    QCOMPARE(dialog.layoutDirection(), Qt::LeftToRight);
    QCOMPARE(dialog.jobs_field->value(), 8);
    QCOMPARE(dialog.min_time_field->value(), 2);
    QCOMPARE(dialog.max_time_field->value(), 9);
    // TF and RDD as the user knows them, two decimals.
    QCOMPARE(dialog.tightness_field->text(), QString("0.30"));
    QCOMPARE(dialog.range_field->text(), QString("0.60"));
    QVERIFY(dialog.late_check->isChecked());
    QVERIFY(dialog.late_field->isEnabled());
    QCOMPARE(dialog.late_field->value(), 3);
    QVERIFY(dialog.distinct_check->isChecked());
    QCOMPARE(dialog.seed_field->text(), QString("2024"));
    // The code in parts: 8 jobs, times from 2 to 9, tightness 30 and range 60 in hundredths,
    // exactly 3 late jobs, D for distinct due dates, seed 2024, and number 7 after the dot.
    QCOMPARE(dialog.code_field->text(), QString("J8-P2.9-T30-R60-L3-D-S2024.7"));
    // isHidden() asks for the label's own state. isVisible() is false for every child of a dialog
    // that is not shown, so it would prove nothing here.
    QVERIFY(dialog.problem_label->isHidden());
    const ExerciseDialog::Reading reading = dialog.read();
    QVERIFY(reading.parameters.has_value());
    QVERIFY(*reading.parameters == initial);

    // Without a number of late jobs, its field is off and the code has no L.
    ExerciseDialog plain(nullptr, taker.request(Language::english, parameters(10, 1, 10, 50, 50, {}, false, 5)));
    QVERIFY(!plain.late_check->isChecked());
    QVERIFY(!plain.late_field->isEnabled());
    // The number is 1 here and is left out: S5, not S5.1. D is missing as well, since distinct due
    // dates are off.
    QCOMPARE(plain.code_field->text(), QString("J10-P1.10-T50-R50-S5"));
}

void ExerciseDialogTest::fields_make_the_parameters_and_the_code() {
    Taker taker;
    ExerciseDialog dialog(nullptr, taker.request(Language::english, parameters(8, 2, 9, 30, 60, 3, true, 2024)));
    dialog.jobs_field->setValue(12);
    dialog.max_time_field->setValue(20);
    // Fractions turn into whole hundredths on the way to the code: 0.25 becomes T25 and 1.0
    // becomes R100.
    dialog.tightness_field->setValue(0.25);
    dialog.range_field->setValue(1.0);
    // Unchecking the box is enough to drop L3 from the code and the late jobs from the parameters,
    // whatever number the disabled field still holds.
    dialog.late_check->setChecked(false);
    QVERIFY(!dialog.late_field->isEnabled());
    dialog.distinct_check->setChecked(false);
    // Persian digits are digits.
    type_into(dialog.seed_field, QString::fromUtf8("\u06F4\u06F2"));
    QCOMPARE(dialog.code_field->text(), QString("J12-P2.20-T25-R100-S42"));
    const ExerciseDialog::Reading reading = dialog.read();
    QVERIFY(reading.parameters.has_value());
    // The shortest time was not touched, so its 2 still comes from the initial parameters.
    QVERIFY(*reading.parameters == parameters(12, 2, 20, 25, 100, {}, false, 42));
    QVERIFY(reading.problem.isEmpty());
}

void ExerciseDialogTest::a_typed_code_fills_the_fields() {
    Taker taker;
    // Each starting value differs from the one in the code typed below (10 jobs against 6, seed 5
    // against 2024, and so on), so no check can pass because a field was simply left alone.
    ExerciseDialog dialog(nullptr, taker.request(Language::english, parameters(10, 1, 10, 50, 50, {}, false, 5)));
    // Letters in either case, as a person copies a code from a sheet.
    type_into(dialog.code_field, "j6-p3.12-t40-r20-l2-d-s2024.3");
    // The code is already complete at "...-s2" and again at "...-s20", so the fields may be filled
    // several times before the last key. The result has to be that of the full text.
    QCOMPARE(dialog.jobs_field->value(), 6);
    QCOMPARE(dialog.min_time_field->value(), 3);
    QCOMPARE(dialog.max_time_field->value(), 12);
    QCOMPARE(dialog.tightness_field->text(), QString("0.40"));
    QCOMPARE(dialog.range_field->text(), QString("0.20"));
    QVERIFY(dialog.late_check->isChecked());
    QCOMPARE(dialog.late_field->value(), 2);
    QVERIFY(dialog.distinct_check->isChecked());
    QCOMPARE(dialog.seed_field->text(), QString("2024"));
    // What was typed stays as typed while the fields follow it.
    QCOMPARE(dialog.code_field->text(), QString("j6-p3.12-t40-r20-l2-d-s2024.3"));
    QVERIFY(*dialog.read().parameters == parameters(6, 3, 12, 40, 20, 2, true, 2024, 3));

    // A field changed afterwards writes the code anew; the exercise's number stays.
    dialog.jobs_field->setValue(7);
    // The code is written in its standard form, in capitals, and only J6 has become J7. The .3
    // survives because the dialog keeps the exercise's number when a field changes.
    QCOMPARE(dialog.code_field->text(), QString("J7-P3.12-T40-R20-L2-D-S2024.3"));
    QVERIFY(*dialog.read().parameters == parameters(7, 3, 12, 40, 20, 2, true, 2024, 3));

    // A code typed half-way changes no field and is no complaint yet.
    type_into(dialog.code_field, "J9-P");
    // The beginning "J9" could be read by itself, but a code counts as a whole or not at all, so
    // the jobs stay at 7.
    QCOMPARE(dialog.jobs_field->value(), 7);
    QVERIFY(dialog.problem_label->isHidden());
}

void ExerciseDialogTest::invalid_input_is_named_with_its_field() {
    struct Case {
        const char* name;
        // Plain function pointers, so the lambdas can capture nothing. They get the dialog as an
        // argument because it is not built until the loop below.
        void (*spoil)(ExerciseDialog&);
        QString problem;
        // Says which widget has to be blamed. The lambdas spell out QWidget* as their return type,
        // since a lambda returning a spin box pointer would not convert to this function type.
        QWidget* (*field)(const ExerciseDialog&);
    };
    // Each case spoils one thing in a valid dialog with 8 jobs, times from 1 to 10, no late jobs
    // and seed 7. A shortest time of 20 against a longest of 10 is blamed on the longest, whose
    // allowed range then starts at 20.
    const Case cases[] = {
        {"shortest above longest", [](ExerciseDialog& d) { d.min_time_field->setValue(20); },
         "Longest processing time: from 20 to 1000000, please.",
         [](const ExerciseDialog& d) -> QWidget* { return d.max_time_field; }},
        {"more late jobs than jobs",
         [](ExerciseDialog& d) {
             d.late_check->setChecked(true);
             // 9 is one more than the 8 jobs. The field has to accept it for read() to refuse it:
             // a spin box limited to the current jobs would cut it to 8, and the case would be
             // valid.
             d.late_field->setValue(9);
         },
         "Exactly this many late jobs: from 0 to 8, please.",
         [](const ExerciseDialog& d) -> QWidget* { return d.late_field; }},
        {"seed with a letter", [](ExerciseDialog& d) { type_into(d.seed_field, "12a"); },
         "Seed: from 0 to 18446744073709551615, please.",
         [](const ExerciseDialog& d) -> QWidget* { return d.seed_field; }},
        {"seed beyond 64 bits", [](ExerciseDialog& d) { type_into(d.seed_field, "18446744073709551616"); },
         "Seed: from 0 to 18446744073709551615, please.",
         [](const ExerciseDialog& d) -> QWidget* { return d.seed_field; }},
        {"no code", [](ExerciseDialog& d) { type_into(d.code_field, "J10-X"); },
         QString::fromUtf8("\u201CJ10-X\u201D is not an exercise code. A code looks like J10-P1.10-T50-R50-S42."),
         [](const ExerciseDialog& d) -> QWidget* { return d.code_field; }},
        {"code out of range", [](ExerciseDialog& d) { type_into(d.code_field, "J1001-P1.10-T50-R50-S1"); },
         QString::fromUtf8("\u201CJ1001-P1.10-T50-R50-S1\u201D is not an exercise code. A code looks like "
                           "J10-P1.10-T50-R50-S42."),
         [](const ExerciseDialog& d) -> QWidget* { return d.code_field; }},
    };
    for (const Case& c : cases) {
        Taker taker;
        ExerciseDialog dialog(nullptr, taker.request(Language::english, parameters(8, 1, 10, 50, 50, {}, false, 7)));
        // Shown first, because the check further down that the dialog is still visible says
        // something about OK only if the dialog was open before.
        dialog.show();
        c.spoil(dialog);
        const ExerciseDialog::Reading reading = dialog.read();
        QVERIFY2(!reading.parameters, c.name);
        QCOMPARE(reading.problem, c.problem);
        // Compares pointers: the reading has to name this dialog's own widget, which is also the
        // one that gets the cursor after OK.
        QCOMPARE(reading.field, c.field(dialog));
        // OK takes nothing, stays open, says why and puts the cursor in the field.
        dialog.buttons->button(QDialogButtonBox::Ok)->click();
        QVERIFY2(taker.given.empty(), c.name);
        QVERIFY(dialog.isVisible());
        // Rejected is also the result of a dialog that has not finished, so this only rules out
        // acceptance. The visibility check above is what shows that it stayed open.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.problem_label->isHidden());
        QCOMPARE(dialog.problem_label->text(), c.problem);
        // focusWidget() is the child that has the focus within this dialog, whether or not the
        // window is the active one. hasFocus() would depend on the window system.
        QCOMPARE(dialog.focusWidget(), c.field(dialog));
    }
}

// The fields are valid throughout, so read() has nothing to refuse and the answer of `take` alone
// decides.
void ExerciseDialogTest::take_decides_whether_the_dialog_closes() {
    Taker taker;
    // One text only: the first OK is refused and the second is accepted.
    taker.refusals = {"No table with exactly 5 late jobs turned up in 10000 tries."};
    ExerciseDialog dialog(nullptr, taker.request(Language::english, parameters(8, 1, 10, 50, 50, 5, false, 7)));
    dialog.show();
    dialog.buttons->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(taker.given.size(), std::size_t{1});
    QVERIFY(taker.given[0] == parameters(8, 1, 10, 50, 50, 5, false, 7));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.problem_label->text(), QString("No table with exactly 5 late jobs turned up in 10000 tries."));
    // The user changes a field: the refusal goes, and the next OK is taken.
    dialog.late_field->setValue(2);
    // The refusal was about 5 late jobs and no longer fits once the field says 2, so it goes with
    // the edit, before OK is pressed again.
    QVERIFY(dialog.problem_label->isHidden());
    dialog.buttons->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(taker.given.size(), std::size_t{2});
    QVERIFY(taker.given[1] == parameters(8, 1, 10, 50, 50, 2, false, 7));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());

    // Cancel takes nothing.
    Taker other;
    // A Taker of its own, since the first one already holds two entries and could not show that
    // Cancel adds none.
    ExerciseDialog cancelled(nullptr, other.request(Language::english, parameters(8, 1, 10, 50, 50, {}, false, 7)));
    cancelled.show();
    cancelled.buttons->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(other.given.empty());
    // Rejected could also mean not finished yet; together with the empty list it shows that
    // nothing was accepted.
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
}

void ExerciseDialogTest::enter_is_ok() {
    Taker taker;
    ExerciseDialog dialog(nullptr, taker.request(Language::english, parameters(8, 1, 10, 50, 50, {}, false, 7)));
    dialog.show();
    // The dialog has to be on screen: QDialog hands Return to its default button only while that
    // button is visible.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The key goes to a field and not to the button, as when a user types a seed and confirms. The
    // line edit leaves Return unhandled, so it travels up to the dialog.
    QTest::keyClick(dialog.seed_field, Qt::Key_Return);
    // Exactly one: a single Return must not submit the exercise twice.
    QCOMPARE(taker.given.size(), std::size_t{1});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void ExerciseDialogTest::a_request_for_fewer_jobs_refuses_longer_codes() {
    struct Case {
        Language language;
        QString problem;  // for the code J31-P1.10-T50-R50-S42
    };
    const Case cases[] = {
        {Language::english, "Practice takes at most 30 jobs; the exercise code J31-P1.10-T50-R50-S42 is for 31."},
        // "تمرین حداکثر 30 کار را می‌پذیرد؛ کد تمرین J31-P1.10-T50-R50-S42 برای 31 کار است."
        {Language::persian,
         QString::fromUtf8("\u062A\u0645\u0631\u06CC\u0646 \u062D\u062F\u0627\u06A9\u062B\u0631 30 \u06A9\u0627\u0631 "
                           "\u0631\u0627 \u0645\u06CC\u200C\u067E\u0630\u06CC\u0631\u062F\u061B \u06A9\u062F "
                           "\u062A\u0645\u0631\u06CC\u0646 J31-P1.10-T50-R50-S42 \u0628\u0631\u0627\u06CC 31 "
                           "\u06A9\u0627\u0631 \u0627\u0633\u062A.")},
    };
    for (const Case& c : cases) {
        Taker taker;
        // Proposed with more jobs than the request takes: brought down to them.
        ExerciseRequest request = taker.request(c.language, parameters(40, 1, 10, 50, 50, {}, false, 7));
        // Set before the dialog is built, which takes its limits from the request.
        request.max_jobs = 30;
        ExerciseDialog dialog(nullptr, request);
        dialog.show();
        QCOMPARE(dialog.jobs_field->maximum(), 30);
        // The late jobs get the same upper limit as the jobs, since there cannot be more late jobs
        // than jobs.
        QCOMPARE(dialog.late_field->maximum(), 30);
        QCOMPARE(dialog.jobs_field->value(), 30);
        // The code is made from the limited value: J30, not the J40 proposed.
        QCOMPARE(dialog.code_field->text(), QString("J30-P1.10-T50-R50-S7"));

        // A code for 31 is refused as it is typed; the fields stay as they were.
        type_into(dialog.code_field, "J31-P1.10-T50-R50-S42");
        QVERIFY(!dialog.problem_label->isHidden());
        // The message quotes the whole code. At "...-S4" the text is already a complete code for
        // 31 jobs, so the message has to be renewed with the next key to end in S42.
        QCOMPARE(dialog.problem_label->text(), c.problem);
        QCOMPARE(dialog.jobs_field->value(), 30);
        // Still 7, not 42: a refused code fills none of the fields, not even those whose values
        // would be allowed.
        QCOMPARE(dialog.seed_field->text(), QString("7"));
        const ExerciseDialog::Reading reading = dialog.read();
        QVERIFY(!reading.parameters);
        QCOMPARE(reading.problem, c.problem);
        QCOMPARE(reading.field, static_cast<QWidget*>(dialog.code_field));
        dialog.buttons->button(QDialogButtonBox::Ok)->click();
        QVERIFY(taker.given.empty());
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(dialog.code_field));

        // A code for 30 is taken.
        type_into(dialog.code_field, "J30-P1.10-T50-R50-S42");
        // Typing an allowed code removes the message by itself, with no OK in between.
        QVERIFY(dialog.problem_label->isHidden());
        QCOMPARE(dialog.seed_field->text(), QString("42"));
        dialog.buttons->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(taker.given.size(), std::size_t{1});
        QVERIFY(taker.given[0] == parameters(30, 1, 10, 50, 50, {}, false, 42));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // A request that sets no limit takes what the library makes.
    Taker taker;
    ExerciseDialog dialog(nullptr, taker.request(Language::english, parameters(8, 1, 10, 50, 50, {}, false, 7)));
    // 1000 is the limit without max_jobs, which is why J1001 is refused as no exercise code in the
    // test of invalid input.
    QCOMPARE(dialog.jobs_field->maximum(), 1000);
    type_into(dialog.code_field, "J31-P1.10-T50-R50-S42");
    QVERIFY(dialog.problem_label->isHidden());
    // The very code refused above under a limit of 30 now fills the fields.
    QCOMPARE(dialog.jobs_field->value(), 31);
}

void ExerciseDialogTest::persian_reads_right_to_left() {
    Taker taker;
    ExerciseDialog dialog(nullptr, taker.request(Language::persian, parameters(8, 1, 10, 50, 50, {}, false, 7)));
    QCOMPARE(dialog.layoutDirection(), Qt::RightToLeft);
    // "تمرین جدید"
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("\u062A\u0645\u0631\u06CC\u0646 \u062C\u062F\u06CC\u062F"));
    // A code is Latin and reads left to right.
    QCOMPARE(dialog.code_field->layoutDirection(), Qt::LeftToRight);
    // The longest time is 10, so 20 is too much for the shortest. The message appears with the
    // change itself, without OK or read().
    dialog.min_time_field->setValue(20);
    // "بلندترین زمان پردازش: لطفاً از 20 تا 1000000."
    QCOMPARE(dialog.problem_label->text(),
             QString::fromUtf8("\u0628\u0644\u0646\u062F\u062A\u0631\u06CC\u0646 \u0632\u0645\u0627\u0646 "
                               "\u067E\u0631\u062F\u0627\u0632\u0634: \u0644\u0637\u0641\u0627\u064B \u0627\u0632 20 "
                               "\u062A\u0627 1000000."));
}

void ExerciseDialogTest::seeds_as_typed() {
    // The largest 64-bit value, 2^64 - 1. The next number has to be refused, not wrapped round to
    // 0.
    constexpr std::uint64_t largest = 18446744073709551615ULL;
    // The optional keeps a typed 0, which is a valid seed, apart from no seed at all. Blanks
    // around the digits are dropped but not those between them, and a sign is refused even in
    // "+1". Twenty nines have as many digits as the largest seed, so counting digits would not be
    // enough to refuse them.
    const std::pair<QString, std::optional<std::uint64_t>> cases[] = {
        {"0", 0},
        {" 42 ", 42},
        {QString::fromUtf8("\u06F1\u06F2\u06F3"), 123},  // Persian digits
        {QString::fromUtf8("\u0661\u0660"), 10},          // Arabic-Indic digits
        {"18446744073709551615", largest},
        {"18446744073709551616", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1 2", std::nullopt},
        {"1_000", std::nullopt},
        {QString::fromUtf8("\u00B2"), std::nullopt},  // a superscript two is no decimal digit
    };
    for (const auto& [text, expected] : cases) {
        // Calls the parser directly, without a dialog. The text serves as the failure message, to
        // tell which row of the table went wrong.
        QVERIFY2(hodgson::ui::read_seed(text) == expected, qPrintable(text));
    }
}

// The application object has to exist before any widget does, and the appearance is applied before
// the first dialog is built. The return value is 0 only when all tests pass, so it serves as the
// exit code.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    ExerciseDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "exercise_dialog_test.moc"
