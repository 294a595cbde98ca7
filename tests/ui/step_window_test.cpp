// SPDX-License-Identifier: GPL-3.0-or-later

// The Step by Step window driven headless: opened with Ctrl+T and from the
// context menus, one step per trace line against the worked examples in both
// languages, the keys (the arrows following the reading direction), the
// timeline's marks, playing, what the cards show, following calculations,
// the language and Clear All, the argument at the end, the saved PDF (read
// back with poppler), PNG and SVG, and the controls' names and tooltips.

#include "expected_texts.h"
#include "recording_dialogs.h"
#include "window_fixture.h"
#include "worked_examples.h"

#include "hodgson/ui/appearance.h"
#include "hodgson/ui/job_scheduler_app.h"
#include "hodgson/ui/step_window.h"
#include "step_window/argument_view.h"
#include "step_window/fewest_late_check.h"
#include "step_canvas/step_canvas.h"
#include "step_window/timeline_slider.h"

#include <poppler-document.h>
#include <poppler-page.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <stop_token>
#include <memory>

using hodgson::Language;
using hodgson::ui::StepWindow;
using hodgson_test::Window;

namespace {

const std::vector<hodgson::Job> first_example{{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}};

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// "گام به گام"
const QString persian_title = u("\u06AF\u0627\u0645 \u0628\u0647 \u06AF\u0627\u0645");

StepWindow* open_with_ctrl_t(Window& w) {
    w.root->show();
    w.root->activateWindow();
    if (!QTest::qWaitForWindowActive(w.root.get())) return nullptr;
    QTest::keyClick(w.root.get(), Qt::Key_T, Qt::ControlModifier);
    return w.app->steps_window;
}

// The window on a calculated table, shown and active so that its keys work.
StepWindow* open_on(Window& w, const std::vector<hodgson::Job>& jobs) {
    w.fill(jobs);
    w.app->calculate_schedule();
    w.app->show_steps();
    StepWindow* steps = w.app->steps_window;
    steps->activateWindow();
    if (!QTest::qWaitForWindowActive(steps)) return nullptr;
    return steps;
}

// The table becomes exactly these rows.
void replace(Window& w, const std::vector<hodgson::Job>& jobs) {
    std::vector<hodgson::JobFields> rows;
    for (const hodgson::Job& job : jobs) rows.push_back({std::to_string(job.j), std::to_string(job.tj), std::to_string(job.dj)});
    w.app->replace_table(rows);
}

void press(StepWindow* steps, Qt::Key key) { QTest::keyClick(steps->canvas, key); }

// The trace lines that drop a job, counted from 0: the timeline's marks.
std::vector<std::size_t> delay_lines(const std::vector<std::string>& trace) {
    std::vector<std::size_t> lines;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        if (trace[i].starts_with("Delay:")) lines.push_back(i);
    }
    return lines;
}

// A turn of the mouse wheel over the canvas: one notch is 120.
void turn_wheel(QWidget* canvas, QPoint angle) {
    const QPointF at(canvas->width() / 2.0, canvas->height() / 2.0);
    QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(canvas, &wheel);
}

void click_at(QWidget* canvas, const hodgson::chart::Rect& area) {
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPointF(area.centre_x(), area.centre_y()).toPoint());
}

QStringList card_numbers(const StepWindow& steps) {
    QStringList numbers;
    for (const auto& card : steps.canvas->picture().cards) numbers << QString::fromStdString(card.number.text);
    return numbers;
}

QStringList chip_numbers(const StepWindow& steps) {
    QStringList numbers;
    for (const auto& chip : steps.canvas->picture().chips) numbers << QString::fromStdString(chip.number.text);
    return numbers;
}

const hodgson::steps::JobCard* card_of(const StepWindow& steps, const QString& number) {
    for (const auto& card : steps.canvas->picture().cards) {
        if (QString::fromStdString(card.number.text) == number) return &card;
    }
    return nullptr;
}

QString picture_text(const hodgson::chart::TextItem& item) { return QString::fromStdString(item.text); }

}  // namespace

class StepWindowTest : public QObject {
    Q_OBJECT

private slots:
    void ctrl_t_opens_a_separate_window_with_a_note();
    void context_menus_and_help_offer_the_steps();
    void one_step_per_trace_line_in_both_languages();
    void keys_move_the_steps();
    void persian_arrows_follow_the_reading_direction();
    void timeline_has_a_mark_per_drop();
    void play_advances_at_the_chosen_speed();
    void cards_show_the_state();
    void a_drop_names_both_jobs_under_the_sentence();
    void long_rows_keep_the_current_job_in_view();
    void every_card_can_be_reached();
    void follows_calculations_the_language_and_clear_all();
    void argument_ends_the_window();
    void argument_of_a_large_table_follows_its_check();
    void a_check_given_up_is_asked_to_stop_and_a_failed_one_is_reported();
    void timeline_covers_more_steps_than_a_slider_has_positions();
    void saves_every_step_as_pdf();
    void saves_the_step_as_png_and_svg();
    void too_many_steps_for_a_pdf();
    void controls_have_names_and_tooltips_naming_keys();
};

void StepWindowTest::ctrl_t_opens_a_separate_window_with_a_note() {
    Window w;
    QVERIFY(w.app->steps_window == nullptr);
    QCOMPARE(w.app->steps_action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    QVERIFY(w.root->actions().contains(w.app->steps_action));

    StepWindow* steps = open_with_ctrl_t(w);
    QVERIFY(steps != nullptr);
    QVERIFY(steps->isVisible());
    QVERIFY(steps->isWindow());
    QCOMPARE(steps->parentWidget(), w.root.get());
    QCOMPARE(steps->windowTitle(), QString("Step by Step"));
    // Nothing calculated yet: the note, and nothing to step through.
    const auto& picture = steps->canvas->picture();
    QVERIFY(picture.note.has_value());
    QCOMPARE(picture_text(*picture.note), QString("Nothing to show yet: press Calculate in the main window."));
    QCOMPARE(steps->step_count(), std::size_t{0});
    QVERIFY(!steps->play_button->isEnabled());
    QVERIFY(!steps->save_pdf_button->isEnabled());
    QCOMPARE(steps->argument->line_count(), std::size_t{0});

    // Resizable: the picture is laid out for the new size.
    steps->resize(900, 700);
    QApplication::processEvents();
    QCOMPARE(steps->size(), QSize(900, 700));
    QCOMPARE(steps->canvas->picture().width, static_cast<double>(steps->canvas->width()));

    // Esc and Ctrl+W close it; Ctrl+T brings the same window back.
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        QCOMPARE(open_with_ctrl_t(w), steps);
        QVERIFY(steps->isVisible());
        steps->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(steps));
        // The window's cursor arrives with the activation's events.
        QApplication::processEvents();
        QTest::keyClick(steps, key.key(), key.keyboardModifiers());
        QVERIFY2(!steps->isVisible(), qPrintable(QKeySequence(key).toString()));
    }
}

void StepWindowTest::context_menus_and_help_offer_the_steps() {
    Window w;
    std::unique_ptr<QMenu> menu(w.app->results->create_context_menu());
    const QList<QAction*> actions = menu->actions();
    // Between the chart and practice, at the end of the results area's menu.
    QCOMPARE(actions[actions.size() - 2], w.app->steps_action);
    QCOMPARE(actions[actions.size() - 3], w.app->chart_action);
    QCOMPARE(w.app->steps_action->text(), QString("Show Step by Step"));
    QCOMPARE(w.app->window_menu_actions(),
             (std::vector<QAction*>{w.app->chart_action, w.app->steps_action, w.app->practice_action,
                                    w.app->help_action}));
    actions[actions.size() - 2]->trigger();
    QVERIFY(w.app->steps_window != nullptr);
    QVERIFY(w.app->steps_window->isVisible());
}

void StepWindowTest::one_step_per_trace_line_in_both_languages() {
    for (const hodgson_test::WorkedExample& example : hodgson_test::worked_examples()) {
        Window w;
        StepWindow* steps = open_on(w, example.jobs);
        QVERIFY(steps != nullptr);
        QCOMPARE(steps->step_count(), example.english_trace.size());
        // It starts paused at the first step.
        QCOMPARE(steps->step(), std::size_t{0});
        QVERIFY(!steps->playing());
        // Step by step with the key, each showing its trace line.
        for (std::size_t k = 0; k < example.english_trace.size(); ++k) {
            QCOMPARE(steps->step(), k);
            QCOMPARE(steps->sentence(), QString::fromStdString(example.english_trace[k]));
            press(steps, Qt::Key_Right);
        }
        // Past the last step the key does nothing.
        QCOMPARE(steps->step(), example.english_trace.size() - 1);

        w.pick_language("Persian");
        const std::vector<std::string> persian = hodgson_test::translate_trace(example.english_trace, Language::persian);
        for (std::size_t k = 0; k < persian.size(); ++k) {
            steps->go_to(k);
            QCOMPARE(steps->sentence(), QString::fromStdString(persian[k]));
        }
    }
}

void StepWindowTest::keys_move_the_steps() {
    Window w;
    // "RemovedJobIsNotTheLateOne": drops at lines 5 and 9 (steps 4 and 8) of 14.
    StepWindow* steps = open_on(w, {{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 5, 9}, {5, 1, 10}});
    QVERIFY(steps != nullptr);
    struct Case {
        Qt::Key key;
        std::size_t expected;
    };
    const Case cases[] = {
        {Qt::Key_Right, 1},    {Qt::Key_Right, 2},    {Qt::Key_Left, 1},      {Qt::Key_PageDown, 4},
        {Qt::Key_PageDown, 8}, {Qt::Key_PageDown, 8}, {Qt::Key_End, 13},      {Qt::Key_Right, 13},
        {Qt::Key_PageUp, 8},   {Qt::Key_Left, 7},     {Qt::Key_PageUp, 4},    {Qt::Key_PageUp, 4},
        {Qt::Key_Home, 0},     {Qt::Key_Left, 0},     {Qt::Key_PageDown, 4},  {Qt::Key_Home, 0},
    };
    for (const Case& c : cases) {
        press(steps, c.key);
        QCOMPARE(steps->step(), c.expected);
        // The timeline moves with the steps.
        QCOMPARE(steps->timeline->value(), static_cast<int>(c.expected));
    }
    // The timeline moves the steps too, and the keys work wherever the cursor is.
    steps->timeline->setValue(6);
    QCOMPARE(steps->step(), std::size_t{6});
    QCOMPARE(steps->sentence(), QString("Processing: Job 3 with tj=2 and due date 8, cumulative time = 5"));
    steps->speed_box->setFocus();
    QTest::keyClick(steps->speed_box, Qt::Key_Right);
    QCOMPARE(steps->step(), std::size_t{7});
    // The buttons do what their keys do.
    steps->back_button->click();
    QCOMPARE(steps->step(), std::size_t{6});
    steps->to_end_button->click();
    QCOMPARE(steps->step(), std::size_t{13});
    steps->to_start_button->click();
    QCOMPARE(steps->step(), std::size_t{0});
    steps->forward_button->click();
    QCOMPARE(steps->step(), std::size_t{1});
}

void StepWindowTest::persian_arrows_follow_the_reading_direction() {
    Window w;
    StepWindow* steps = open_on(w, first_example);
    QVERIFY(steps != nullptr);
    w.pick_language("Persian");
    steps->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(steps));
    // Reading right to left, Left goes forward and Right back.
    press(steps, Qt::Key_Left);
    press(steps, Qt::Key_Left);
    QCOMPARE(steps->step(), std::size_t{2});
    press(steps, Qt::Key_Right);
    QCOMPARE(steps->step(), std::size_t{1});
    QCOMPARE(steps->forward_action->shortcut(), QKeySequence(Qt::Key_Left));
    QCOMPARE(steps->back_action->shortcut(), QKeySequence(Qt::Key_Right));
    QApplication::processEvents();
    // The controls are laid out right to left, the timeline with them.
    QCOMPARE(steps->layoutDirection(), Qt::RightToLeft);
    QVERIFY(steps->to_start_button->x() > steps->to_end_button->x());
    QVERIFY(steps->timeline->isRightToLeft());
    // The first job in due-date order stands at the right.
    const auto* job1 = card_of(*steps, "1");
    const auto* job4 = card_of(*steps, "4");
    QVERIFY(job1 != nullptr && job4 != nullptr);
    QVERIFY(job1->rect.x > job4->rect.x);

    w.pick_language("English");
    press(steps, Qt::Key_Left);
    QCOMPARE(steps->step(), std::size_t{0});
    QCOMPARE(steps->forward_action->shortcut(), QKeySequence(Qt::Key_Right));
    QCOMPARE(steps->layoutDirection(), Qt::LeftToRight);
}

void StepWindowTest::timeline_has_a_mark_per_drop() {
    for (const hodgson_test::WorkedExample& example : hodgson_test::worked_examples()) {
        Window w;
        w.fill(example.jobs);
        w.app->calculate_schedule();
        w.app->show_steps();
        StepWindow* steps = w.app->steps_window;
        QCOMPARE(steps->timeline->marks(), delay_lines(example.english_trace));
        QCOMPARE(steps->timeline->minimum(), 0);
        QCOMPARE(steps->timeline->maximum(), static_cast<int>(example.english_trace.size()) - 1);
    }
}

void StepWindowTest::play_advances_at_the_chosen_speed() {
    Window w;
    StepWindow* steps = open_on(w, first_example);
    QVERIFY(steps != nullptr);
    QVERIFY(!steps->playing());
    QCOMPARE(steps->speed(), 1.0);
    press(steps, Qt::Key_Space);
    QVERIFY(steps->playing());
    QCOMPARE(steps->play_timer->interval(), 1000);
    QCOMPARE(steps->play_button->accessibleName(), QString("Pause"));
    // Faster and slower, within 0.5x to 4x.
    press(steps, Qt::Key_Plus);
    QCOMPARE(steps->speed(), 1.5);
    QCOMPARE(steps->play_timer->interval(), 666);
    for (int i = 0; i < 6; ++i) press(steps, Qt::Key_Plus);
    QCOMPARE(steps->speed(), 4.0);
    QCOMPARE(steps->play_timer->interval(), 250);
    for (int i = 0; i < 8; ++i) press(steps, Qt::Key_Minus);
    QCOMPARE(steps->speed(), 0.5);
    QCOMPARE(steps->play_timer->interval(), 2000);
    QCOMPARE(steps->speed_box->currentText(), u("0.5\u00D7"));

    // Each tick of the timer is a step; at the last step it pauses.
    for (std::size_t k = 1; k < 9; ++k) {
        QVERIFY(steps->playing());
        steps->advance_play();
        QCOMPARE(steps->step(), k);
    }
    QVERIFY(!steps->playing());
    QCOMPARE(steps->play_button->accessibleName(), QString("Play"));
    // Played again from the end, it starts from the first step.
    press(steps, Qt::Key_Space);
    QVERIFY(steps->playing());
    QCOMPARE(steps->step(), std::size_t{0});
    press(steps, Qt::Key_Space);
    QVERIFY(!steps->playing());
    // Closing the window stops it.
    press(steps, Qt::Key_Space);
    steps->close();
    QVERIFY(!steps->playing());
}

void StepWindowTest::cards_show_the_state() {
    Window w;
    StepWindow* steps = open_on(w, first_example);
    QVERIFY(steps != nullptr);
    steps->resize(1000, 760);
    QApplication::processEvents();

    // The initial sequence: every job in due-date order, none placed yet.
    const auto* picture = &steps->canvas->picture();
    QCOMPARE(card_numbers(*steps), QStringList({"1", "2", "3", "4"}));
    QCOMPARE(picture_text(picture->pass), QString("Before the first pass"));
    QCOMPARE(picture_text(picture->counts), u("Placed: 0 \u00B7 Dropped so far: 0"));
    QCOMPARE(picture_text(picture->step), QString("Step 1 of 9"));
    QVERIFY(!picture->time_line);

    // Job 2 placed, late: it is the longest placed and goes.
    steps->go_to(2);
    picture = &steps->canvas->picture();
    QCOMPARE(picture_text(picture->pass), QString("Pass 1 of 2"));
    QCOMPARE(picture_text(picture->counts), u("Placed: 2 \u00B7 Dropped so far: 0"));
    const auto* job1 = card_of(*steps, "1");
    const auto* job2 = card_of(*steps, "2");
    QVERIFY(job1 && job2);
    QVERIFY(job1->placed && !job1->current && !job1->late);
    QVERIFY(job2->placed && job2->current && job2->late && job2->chosen);
    QVERIFY(!card_of(*steps, "3")->placed);
    QCOMPARE(picture_text(*job1->completion), QString("2"));
    QCOMPARE(picture_text(*job2->completion), QString("6"));
    QVERIFY(picture->time_line.has_value());
    QCOMPARE(picture_text(*picture->late_note), QString("late: Cj=6 > dj=5"));
    QCOMPARE(picture_text(*picture->goes_note), QString("longest: goes"));
    // The strip holds the pass so far: jobs 1 and 2, the second late.
    QCOMPARE(picture->strip.lane.bars.size(), std::size_t{2});
    QVERIFY(!picture->strip.lane.bars[0].late);
    QVERIFY(picture->strip.lane.bars[1].late);
    // The card's tooltip names the table row.
    QCOMPARE(steps->canvas->description_at(QPointF(job2->rect.centre_x(), job2->rect.centre_y())),
             QString("Row 2: job 2, tj=4, dj=5"));
    QCOMPARE(steps->canvas->description_at(QPointF(2, 2)), QString());

    // The drop: job 2 leaves the row for the list of late jobs.
    steps->go_to(3);
    QCOMPARE(card_numbers(*steps), QStringList({"1", "3", "4"}));
    QCOMPARE(chip_numbers(*steps), QStringList({"2"}));
    QVERIFY(steps->canvas->picture().chips[0].newest);
    QCOMPARE(picture_text(steps->canvas->picture().late_heading), QString("Late jobs (1):"));
    QCOMPARE(picture_text(steps->canvas->picture().counts), u("Placed: 2 \u00B7 Dropped so far: 1"));

    // The second pass, on time to the end; the late job stays in its list.
    steps->go_to(6);
    QCOMPARE(picture_text(steps->canvas->picture().pass), QString("Pass 2 of 2"));
    QCOMPARE(picture_text(steps->canvas->picture().counts), u("Placed: 3 \u00B7 Dropped so far: 1"));
    QCOMPARE(chip_numbers(*steps), QStringList({"2"}));
    QVERIFY(!steps->canvas->picture().chips[0].newest);
    QVERIFY(!steps->canvas->picture().late_note);
    QCOMPARE(picture_text(*card_of(*steps, "4")->completion), QString("6"));
    QCOMPARE(steps->canvas->picture().strip.lane.bars.size(), std::size_t{3});

    // Tooltips tell rows apart when job numbers repeat.
    replace(w, {{1, 5, 10}, {2, 3, 10}, {1, 5, 10}});
    w.app->calculate_schedule();
    const auto& cards = steps->canvas->picture().cards;
    QCOMPARE(cards.size(), std::size_t{3});
    QCOMPARE(steps->canvas->description_at(QPointF(cards[0].rect.centre_x(), cards[0].rect.centre_y())),
             QString("Row 1: job 1, tj=5, dj=10"));
    QCOMPARE(steps->canvas->description_at(QPointF(cards[2].rect.centre_x(), cards[2].rect.centre_y())),
             QString("Row 3: job 1, tj=5, dj=10"));
}

void StepWindowTest::a_drop_names_both_jobs_under_the_sentence() {
    Window w;
    // 10 (tj 3, dj 6), 11 (2, 6), 15 (3, 7): job 15 ends at 8 > 7 and job
    // 10, the first of the two longest (tj 3), goes; after it 11 ends at 2
    // and 15 at 5.
    StepWindow* steps = open_on(w, {{10, 3, 6}, {11, 2, 6}, {15, 3, 7}});
    QVERIFY(steps != nullptr);
    const auto explanation = [steps] {
        QStringList lines;
        for (const auto& line : steps->canvas->picture().explanation) lines << picture_text(line);
        return lines.join(' ');
    };
    // Dark pixels in the band of a line of text whose baseline is given.
    const auto ink_at = [steps](double baseline) {
        const QImage image = steps->canvas->grab().toImage();
        const double scale = image.devicePixelRatio();
        int dark = 0;
        // Inside the frame the canvas has while it has the cursor.
        const int frame = static_cast<int>(4 * scale);
        for (int y = static_cast<int>((baseline - 9) * scale); y < static_cast<int>((baseline + 1) * scale); ++y) {
            for (int x = frame; x < image.width() - frame; ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
        return dark;
    };

    steps->go_to(4);
    QCOMPARE(steps->sentence(), QString("Delay: Job 10 with tj=3 removed because Cj=8 > dj=6."));
    QCOMPARE(explanation(),
             QString("Job 15 finishes at 8, after its due date 7. The longest job so far, job 10 (tj = 3), goes."));
    QCOMPARE(card_numbers(*steps), QStringList({"11", "15"}));
    QCOMPARE(picture_text(*card_of(*steps, "11")->completion), QString("2"));
    QCOMPARE(picture_text(*card_of(*steps, "15")->completion), QString("5"));
    QVERIFY(!card_of(*steps, "15")->late);
    QCOMPARE(picture_text(*steps->canvas->picture().on_time_note), u("on time now: Cj=5 \u2264 dj=7"));
    QCOMPARE(steps->canvas->picture().strip.lane.bars.size(), std::size_t{2});
    // A screen reader hears both.
    QCOMPARE(steps->canvas->accessibleDescription(),
             QString("Delay: Job 10 with tj=3 removed because Cj=8 > dj=6. Job 15 finishes at 8, after its due date "
                     "7. The longest job so far, job 10 (tj = 3), goes."));
    const double baseline = steps->canvas->picture().explanation.at(0).baseline;
    QVERIFY(ink_at(baseline) > 50);
    // The step that places job 15 says the same; the first step says nothing there.
    steps->go_to(3);
    QCOMPARE(explanation(),
             QString("Job 15 finishes at 8, after its due date 7. The longest job so far, job 10 (tj = 3), goes."));
    QCOMPARE(picture_text(*card_of(*steps, "15")->completion), QString("8"));
    steps->go_to(1);
    QVERIFY(steps->canvas->picture().explanation.empty());
    QCOMPARE(ink_at(baseline), 0);

    w.pick_language("Persian");
    steps->go_to(4);
    QCOMPARE(steps->sentence(), u("\u062A\u0623\u062E\u06CC\u0631: \u06A9\u0627\u0631 10 \u0628\u0627 tj=3 "
                                  "\u062D\u0630\u0641 \u0634\u062F \u0632\u06CC\u0631\u0627 Cj=8 > dj=6."));
    QCOMPARE(explanation(), u("کار 15 در زمان 8 تمام می\u200cشود، پس از موعد تحویل خودش یعنی 7. "
                              "طولانی\u200cترین کار تا اینجا، کار 10 (tj = 3)، حذف می\u200cشود."));
    QVERIFY(steps->canvas->picture().explanation.at(0).right_to_left);
}

void StepWindowTest::long_rows_keep_the_current_job_in_view() {
    Window w;
    // 60 jobs, all on time: job k (k = 1..60) is placed at step k.
    std::vector<hodgson::Job> jobs;
    for (std::int64_t k = 1; k <= 60; ++k) jobs.push_back({k, 1, 100});
    StepWindow* steps = open_on(w, jobs);
    QVERIFY(steps != nullptr);
    steps->resize(900, 760);
    QApplication::processEvents();
    for (const std::size_t step : {std::size_t{1}, std::size_t{30}, std::size_t{45}, std::size_t{60}}) {
        steps->go_to(step);
        const auto& picture = steps->canvas->picture();
        // Only the cards that fit are there, with the others counted.
        QVERIFY(picture.cards.size() < 60);
        QCOMPARE(picture.hidden_before + picture.cards.size() + picture.hidden_after, std::size_t{60});
        const auto current = std::find_if(picture.cards.begin(), picture.cards.end(),
                                          [](const auto& card) { return card.current; });
        QVERIFY(current != picture.cards.end());
        QCOMPARE(picture_text(current->number), QString::number(step));
        QVERIFY(current->rect.x >= 0 && current->rect.right() <= picture.width);
        QCOMPARE(picture.more_before.has_value(), picture.hidden_before > 0);
        QCOMPARE(picture.more_after.has_value(), picture.hidden_after > 0);
    }
    steps->go_to(30);
    QVERIFY(steps->canvas->picture().hidden_before > 0);
    QVERIFY(steps->canvas->picture().hidden_after > 0);
    QCOMPARE(picture_text(*steps->canvas->picture().more_before),
             QString("%1 more").arg(steps->canvas->picture().hidden_before));
}

void StepWindowTest::every_card_can_be_reached() {
    Window w;
    // 30 jobs, all on time: job k (k = 1..30) is placed at step k.
    std::vector<hodgson::Job> jobs;
    for (std::int64_t k = 1; k <= 30; ++k) jobs.push_back({k, 1, 100});
    StepWindow* steps = open_on(w, jobs);
    QVERIFY(steps != nullptr);
    QTest::qWait(0);
    const auto picture = [steps]() -> const hodgson::steps::StepPicture& { return steps->canvas->picture(); };
    const auto first_shown = [&picture] { return picture().hidden_before; };
    const auto card_of = [&picture](const char* number) {
        return std::ranges::find(picture().cards, std::string(number), [](const auto& card) { return card.number.text; });
    };
    for (const QSize size : {QSize(1366, 768), QSize(1024, 700)}) {
        steps->resize(size);
        QApplication::processEvents();
        steps->go_to(20);
        QVERIFY(steps->canvas->hasFocus());
        // The row does not fit, and is centred on job 20, which is placed.
        const std::size_t shown = picture().cards.size();
        QVERIFY2(shown < 30, qPrintable(QString::number(shown)));
        QVERIFY(card_of("20") != picture().cards.end());
        QVERIFY(card_of("20")->current);

        // Alt+Home and Alt+End: the two ends; the step stays.
        QTest::keyClick(steps->canvas, Qt::Key_Home, Qt::AltModifier);
        QCOMPARE(card_numbers(*steps).first(), QString("1"));
        QCOMPARE(first_shown(), std::size_t{0});
        QTest::keyClick(steps->canvas, Qt::Key_End, Qt::AltModifier);
        QCOMPARE(card_numbers(*steps).last(), QString("30"));
        QCOMPARE(picture().hidden_after, std::size_t{0});
        QCOMPARE(first_shown(), 30 - shown);
        QCOMPARE(steps->step(), std::size_t{20});

        // Alt+Left one card towards the start, Alt+PageUp a row's width,
        // and back; never past either end.
        QTest::keyClick(steps->canvas, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(first_shown(), 29 - shown);
        QTest::keyClick(steps->canvas, Qt::Key_PageUp, Qt::AltModifier);
        QCOMPARE(first_shown(), 29 - shown > shown ? 29 - 2 * shown : 0);
        QTest::keyClick(steps->canvas, Qt::Key_Home, Qt::AltModifier);
        QTest::keyClick(steps->canvas, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(first_shown(), std::size_t{1});
        QTest::keyClick(steps->canvas, Qt::Key_PageDown, Qt::AltModifier);
        QCOMPARE(first_shown(), std::min(1 + shown, 30 - shown));
        QTest::keyClick(steps->canvas, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(first_shown(), std::min(1 + shown, 30 - shown) - 1);
        QCOMPARE(steps->step(), std::size_t{20});

        // The wheel: a notch towards the user goes on three cards, away back.
        QTest::keyClick(steps->canvas, Qt::Key_Home, Qt::AltModifier);
        turn_wheel(steps->canvas, QPoint(0, -120));
        QCOMPARE(first_shown(), std::size_t{3});
        turn_wheel(steps->canvas, QPoint(0, -240));
        QCOMPARE(first_shown(), std::size_t{9});
        turn_wheel(steps->canvas, QPoint(0, 120));
        QCOMPARE(first_shown(), std::size_t{6});
        // A sideways wheel goes the way it turns: to the left, the start.
        turn_wheel(steps->canvas, QPoint(120, 0));
        QCOMPARE(first_shown(), std::size_t{3});

        // A click on a count shows the cards it counts, a row's width on.
        QTest::keyClick(steps->canvas, Qt::Key_Home, Qt::AltModifier);
        QVERIFY(picture().more_after_area.has_value());
        QVERIFY(!picture().more_before_area.has_value());
        click_at(steps->canvas, *picture().more_after_area);
        QCOMPARE(first_shown(), shown);
        QCOMPARE(picture_text(*picture().more_before), QString("%1 more").arg(shown));
        click_at(steps->canvas, *picture().more_before_area);
        QCOMPARE(first_shown(), std::size_t{0});

        // The arrows without Alt still step, and the next step is centred on
        // its own job again.
        QTest::keyClick(steps->canvas, Qt::Key_Home, Qt::AltModifier);
        QVERIFY(card_of("21") == picture().cards.end());
        press(steps, Qt::Key_Right);
        QCOMPARE(steps->step(), std::size_t{21});
        QVERIFY(card_of("21") != picture().cards.end());
        QVERIFY(card_of("21")->current);
        QVERIFY(picture().hidden_after > 0);
    }

    // In Persian the row runs right to left: Alt+Left goes on to the later cards.
    w.pick_language("Persian");
    QApplication::processEvents();
    QTest::keyClick(steps->canvas, Qt::Key_Home, Qt::AltModifier);
    QCOMPARE(first_shown(), std::size_t{0});
    QTest::keyClick(steps->canvas, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(first_shown(), std::size_t{1});
    QTest::keyClick(steps->canvas, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(first_shown(), std::size_t{0});
    turn_wheel(steps->canvas, QPoint(120, 0));
    QCOMPARE(first_shown(), std::size_t{3});
    // The count of the later cards is at the left, and a click there goes on.
    QVERIFY(picture().more_after_area->right() < picture().cards.back().rect.x);
    click_at(steps->canvas, *picture().more_after_area);
    QCOMPARE(first_shown(), 3 + picture().cards.size());
}

void StepWindowTest::follows_calculations_the_language_and_clear_all() {
    Window w;
    // Calculated before the window exists: it shows that calculation.
    w.fill(first_example);
    w.app->calculate_schedule();
    w.app->show_steps();
    StepWindow* steps = w.app->steps_window;
    QCOMPARE(steps->step_count(), std::size_t{9});
    steps->go_to(5);

    // A later calculation replaces it and starts again at the first step.
    replace(w, {{5, 2, 9}, {6, 1, 3}, {7, 2, 1}});
    w.app->calculate_schedule();
    QCOMPARE(steps->step(), std::size_t{0});
    QCOMPARE(steps->sentence(), QString("Initial Sequence (EDD): [7, 6, 5]"));
    QCOMPARE(steps->step_count(), std::size_t{7});
    // A calculation that ends in a warning changes nothing.
    w.app->replace_table({{"5", "2", "9"}, {"6", "", "3"}});
    w.app->calculate_schedule();
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(steps->step_count(), std::size_t{7});

    // The language follows: title, direction, sentence and picture.
    steps->go_to(1);
    w.pick_language("Persian");
    QCOMPARE(steps->windowTitle(), persian_title);
    QCOMPARE(steps->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(steps->step(), std::size_t{1});
    QCOMPARE(steps->sentence().toStdString(),
             hodgson_test::translate_trace_line("Processing: Job 7 with tj=2 and due date 1, cumulative time = 2",
                                                Language::persian));
    // "دور 1 از 2"
    QCOMPARE(picture_text(steps->canvas->picture().pass), u("\u062F\u0648\u0631 1 \u0627\u0632 2"));
    QVERIFY(steps->canvas->picture().pass.right_to_left);
    // "نمایش گام به گام"
    QCOMPARE(w.app->steps_action->text(),
             u("\u0646\u0645\u0627\u06CC\u0634 \u06AF\u0627\u0645 \u0628\u0647 \u06AF\u0627\u0645"));
    w.pick_language("English");
    QCOMPARE(steps->windowTitle(), QString("Step by Step"));
    QCOMPARE(picture_text(steps->canvas->picture().pass), QString("Pass 1 of 2"));

    // Clear All empties it: the note again.
    w.app->clear_all();
    QCOMPARE(steps->step_count(), std::size_t{0});
    QVERIFY(steps->canvas->picture().note.has_value());
    QVERIFY(steps->sentence().isEmpty());
    QVERIFY(!steps->forward_button->isEnabled());
    press(steps, Qt::Key_Right);
    QCOMPARE(steps->step(), std::size_t{0});
}

void StepWindowTest::argument_ends_the_window() {
    Window w;
    w.fill(first_example);
    w.app->calculate_schedule();
    w.app->show_steps();
    StepWindow* steps = w.app->steps_window;
    QApplication::processEvents();
    // Short: all of it is there.
    QCOMPARE(steps->argument->lines_shown(), steps->argument->line_count());
    const QStringList lines = steps->argument->toPlainText().split(u'\n');
    QCOMPARE(lines.first(), QString("Why no order has fewer late jobs"));
    QVERIFY(lines.contains("Drop 1: the jobs at positions 1 to 2 in due-date order are [1, 2]; job 2 (position 2) "
                           "finished late and job 2 (position 2) was dropped, so no order has fewer than 1 of them "
                           "late."));
    QVERIFY(lines.last().contains("gives 1 as the fewest late jobs possible"));

    w.pick_language("Persian");
    // "چرا هیچ ترتیبی کارهای با تأخیر کمتری ندارد"
    QCOMPARE(steps->argument->toPlainText().split(u'\n').first(),
             u("\u0686\u0631\u0627 \u0647\u06CC\u0686 \u062A\u0631\u062A\u06CC\u0628\u06CC \u06A9\u0627\u0631\u0647\u0627\u06CC "
               "\u0628\u0627 \u062A\u0623\u062E\u06CC\u0631 \u06A9\u0645\u062A\u0631\u06CC \u0646\u062F\u0627\u0631\u062F"));
    QCOMPARE(steps->argument->layoutDirection(), Qt::RightToLeft);
    w.pick_language("English");

    // A long argument comes in pieces, more as the reader scrolls on.
    std::vector<hodgson::Job> jobs;
    for (std::int64_t k = 1; k <= 1000; ++k) jobs.push_back({k, 1, 500});
    replace(w, jobs);
    w.app->calculate_schedule();
    const std::size_t total = steps->argument->line_count();
    QCOMPARE(total, std::size_t{500 + 4});  // title, reason, 500 drops, conclusion, check
    const std::size_t first = steps->argument->lines_shown();
    QVERIFY(first > 0);
    QVERIFY(first < total);
    steps->argument->show_more();
    QVERIFY(steps->argument->lines_shown() > first);
    while (steps->argument->lines_shown() < total) steps->argument->show_more();
    QVERIFY(steps->argument->toPlainText().endsWith("gives 500 as the fewest late jobs possible, the same number."));
}

// The dynamic program's check costs jobs x on-time jobs: 5,000 jobs all on
// time are past what the window works out between two paints, so the steps
// come at once and the argument when its check is done.
void StepWindowTest::argument_of_a_large_table_follows_its_check() {
    Window w;
    w.app->show_steps();
    StepWindow* steps = w.app->steps_window;
    std::vector<hodgson::Job> on_time;
    for (std::int64_t k = 1; k <= 5000; ++k) on_time.push_back({k, 1, 5000});
    replace(w, on_time);
    w.app->calculate_schedule();
    QCOMPARE(steps->step_count(), std::size_t{5003});
    QVERIFY(steps->fewest_late_check->running());
    QCOMPARE(steps->argument->line_count(), std::size_t{0});
    QCOMPARE(steps->argument->toPlainText(),
             QString("Checking without Hodgson's algorithm: a dynamic program is counting the fewest late jobs "
                     "possible\u2026"));
    // The count can only arrive through the event loop, which the checks
    // above and below give no turn.
    w.pick_language("Persian");
    w.app->calculate_schedule();
    QVERIFY(steps->fewest_late_check->running());
    // "وارسی بدون الگوریتم هاجسون" begins the note in Persian.
    QVERIFY(steps->argument->toPlainText().startsWith(
        u("\u0648\u0627\u0631\u0633\u06CC \u0628\u062F\u0648\u0646 \u0627\u0644\u06AF\u0648\u0631\u06CC\u062A\u0645 "
          "\u0647\u0627\u062C\u0633\u0648\u0646")));
    w.pick_language("English");
    QTRY_VERIFY_WITH_TIMEOUT(!steps->fewest_late_check->running(), 60'000);
    QCOMPARE(steps->argument->toPlainText().split(u'\n'),
             QStringList({"Why no order has fewer late jobs",
                          "No job is late in this schedule, so no order has fewer late jobs.",
                          "Check without Hodgson's algorithm: a dynamic program over the jobs in due-date order "
                          "gives 0 as the fewest late jobs possible, the same number."}));

    // A newer calculation gives up the count under way: its argument is the
    // one that stays.
    replace(w, on_time);
    w.app->calculate_schedule();
    QVERIFY(steps->fewest_late_check->running());
    replace(w, first_example);
    w.app->calculate_schedule();
    QVERIFY(!steps->fewest_late_check->running());
    QTest::qWait(200);
    QCOMPARE(steps->step_count(), std::size_t{9});
    QVERIFY(steps->argument->toPlainText().endsWith("gives 1 as the fewest late jobs possible, the same number."));

    // Closing the main window while a count runs waits for nothing.
    replace(w, on_time);
    w.app->calculate_schedule();
    QVERIFY(steps->fewest_late_check->running());
}

// The count under way is asked to stop when given up, not waited for: the
// count here ends only when asked (or, should cancel() never ask, after a
// minute, having seen no request). A count that runs out of memory ends the
// check with `failed`, not the program.
void StepWindowTest::a_check_given_up_is_asked_to_stop_and_a_failed_one_is_reported() {
    using hodgson::ui::detail::FewestLateCheck;
    const auto model = std::make_shared<const hodgson::steps::StepModel>(first_example);
    std::mutex mutex;
    std::condition_variable_any changed;
    bool started = false;
    bool asked_to_stop = false;
    FewestLateCheck waiting(nullptr, [&](std::span<const hodgson::Job>, std::stop_token stop) {
        std::unique_lock lock(mutex);
        started = true;
        changed.notify_all();
        changed.wait_for(lock, stop, std::chrono::minutes(1), [] { return false; });
        asked_to_stop = stop.stop_requested();
        return std::optional<std::size_t>();
    });
    QSignalSpy counted(&waiting, &FewestLateCheck::counted);
    waiting.start(model);
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started; });
    }
    waiting.cancel();
    QVERIFY(asked_to_stop);
    QVERIFY(!waiting.running());
    QApplication::processEvents();
    QCOMPARE(counted.count(), 0);

    FewestLateCheck failing(nullptr, [](std::span<const hodgson::Job>, std::stop_token) -> std::optional<std::size_t> {
        throw std::bad_alloc();
    });
    QSignalSpy failed(&failing, &FewestLateCheck::failed);
    QSignalSpy failing_counted(&failing, &FewestLateCheck::counted);
    failing.start(model);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 60'000);
    QCOMPARE(failed[0][0].value<std::shared_ptr<const hodgson::steps::StepModel>>(), model);
    QVERIFY(!failing.running());
    QCOMPARE(failing_counted.count(), 0);
}

// 100,000 jobs can have billions of steps; a slider has 2^31 positions.
void StepWindowTest::timeline_covers_more_steps_than_a_slider_has_positions() {
    hodgson::ui::detail::TimelineSlider timeline;
    timeline.set_step_count(3'000'000'000);
    // Three steps a position: positions 0 to 999,999,999.
    QCOMPARE(timeline.minimum(), 0);
    QCOMPARE(timeline.maximum(), 999'999'999);
    QCOMPARE(timeline.position_of(2'999'999'999), 999'999'999);
    QCOMPARE(timeline.step_at(999'999'999), std::size_t{2'999'999'997});
    QCOMPARE(timeline.position_of(1'500'000'001), 500'000'000);
    QCOMPARE(timeline.step_at(500'000'000), std::size_t{1'500'000'000});
    timeline.set_step(2'999'999'999);
    QCOMPARE(timeline.value(), 999'999'999);

    // Up to 2^30 steps a position is a step.
    timeline.set_step_count(1'000'000);
    QCOMPARE(timeline.maximum(), 999'999);
    QCOMPARE(timeline.step_at(123'456), std::size_t{123'456});
    QCOMPARE(timeline.value(), 0);
}

void StepWindowTest::saves_every_step_as_pdf() {
    hodgson_test::TemporaryDirectory folder;
    for (const Language language : {Language::english, Language::persian}) {
        Window w;
        StepWindow* steps = open_on(w, first_example);
        QVERIFY(steps != nullptr);
        if (language == Language::persian) w.pick_language("Persian");
        const QString path = hodgson_test::path_in(folder, language == Language::english ? "steps" : "persian.pdf");
        w.dialogs->save_answers.push_back(path);
        QTest::keyClick(steps->canvas, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.dialogs->save_requests.size(), std::size_t{1});
        const auto& request = w.dialogs->save_requests.front();
        QCOMPARE(request.default_suffix, QString("pdf"));
        if (language == Language::english) {
            QCOMPARE(request.title, QString("Save Steps as PDF"));
            QVERIFY(request.proposed.endsWith("hodgson-steps.pdf"));
        }
        QVERIFY2(w.dialogs->warnings.empty(), w.dialogs->warnings.empty() ? "" : qPrintable(w.dialogs->warnings[0].message));
        QCOMPARE(w.dialogs->informations.size(), std::size_t{1});
        if (language == Language::english) QCOMPARE(w.dialogs->informations[0].message, QString("Steps saved."));

        // A name without .pdf gets it.
        const QString written = path.endsWith(".pdf") ? path : path + ".pdf";
        std::unique_ptr<poppler::document> document(poppler::document::load_from_file(written.toStdString()));
        QVERIFY(document != nullptr);
        // One page per step, US Letter landscape.
        QCOMPARE(document->pages(), 9);
        for (int page = 0; page < document->pages(); ++page) {
            std::unique_ptr<poppler::page> sheet(document->create_page(page));
            const poppler::rectf box = sheet->page_rect();
            QCOMPARE(qRound(box.width()), 792);
            QCOMPARE(qRound(box.height()), 612);
        }
        if (language == Language::english) {
            // Each page carries its step's sentence.
            const std::vector<std::string> trace = hodgson_test::worked_examples()[0].english_trace;
            for (const int page : {0, 3, 8}) {
                std::unique_ptr<poppler::page> sheet(document->create_page(page));
                const poppler::byte_array text = sheet->text().to_utf8();
                const QString content = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).simplified();
                QVERIFY2(content.contains(QString::fromStdString(trace[static_cast<std::size_t>(page)])),
                         qPrintable(content));
            }
        }
    }
}

void StepWindowTest::saves_the_step_as_png_and_svg() {
    hodgson_test::TemporaryDirectory folder;
    Window w;
    StepWindow* steps = open_on(w, first_example);
    QVERIFY(steps != nullptr);
    steps->go_to(2);

    // PNG, chosen by its kind: the name gets the suffix; drawn like the screen.
    const QString png = hodgson_test::path_in(folder, "step");
    w.dialogs->save_answers.push_back(png);
    w.dialogs->save_kinds.push_back(0);
    QTest::keyClick(steps->canvas, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.dialogs->save_file_requests.size(), std::size_t{1});
    const auto& kinds = w.dialogs->save_file_requests.front();
    QCOMPARE(kinds.size(), std::size_t{2});
    QCOMPARE(kinds[0].default_suffix, QString("png"));
    QCOMPARE(kinds[1].default_suffix, QString("svg"));
    QCOMPARE(kinds[0].title, QString("Save Step as Picture"));
    QVERIFY(kinds[0].proposed.endsWith("hodgson-step-3.png"));
    QCOMPARE(w.dialogs->informations.size(), std::size_t{1});
    QCOMPARE(w.dialogs->informations[0].message, QString("Picture saved."));
    QImage image(png + ".png");
    QVERIFY(!image.isNull());
    // Two pixels per pixel of the canvas.
    QCOMPARE(image.size(), steps->canvas->size() * 2);
    // The late card is drawn in the late colour where the canvas has it.
    const auto* late = card_of(*steps, "2");
    const QColor late_colour(0xD5, 0x5E, 0x00);
    QCOMPARE(image.pixelColor(qRound(late->rect.x * 2) + 16, qRound(late->rect.y * 2) + 60), late_colour);
    const QImage screen = steps->canvas->grab().toImage();
    QCOMPARE(screen.pixelColor(qRound(late->rect.x) + 8, qRound(late->rect.y) + 30), late_colour);

    // SVG by its name, whatever kind is selected.
    const QString svg = hodgson_test::path_in(folder, "step.svg");
    w.dialogs->save_answers.push_back(svg);
    w.dialogs->save_kinds.push_back(0);
    steps->save_picture_button->click();
    const QByteArray bytes = hodgson_test::file_bytes(svg);
    QVERIFY(bytes.contains("<svg"));
    QVERIFY(bytes.contains("<title>Step by Step</title>"));
    QVERIFY(bytes.contains("Processing: Job 2 with tj=4 and due date 5, cumulative time = 6"));
    // Job 2, late, goes itself: the line under the sentence describes the picture too.
    QVERIFY(bytes.contains("Job 2 finishes at 6, after its due date 5. It is itself the longest job so far (tj = 4), "
                           "so it goes."));
    QCOMPARE(w.dialogs->informations.size(), std::size_t{2});

    // A folder that is not there: the failure names the file.
    w.dialogs->save_answers.push_back(hodgson_test::path_in(folder, "missing/step.png"));
    steps->save_picture();
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QVERIFY2(w.dialogs->warnings[0].message.startsWith("The steps could not be saved to step.png: "),
             qPrintable(w.dialogs->warnings[0].message));
    // Cancelled: nothing.
    steps->save_picture();
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(w.dialogs->informations.size(), std::size_t{2});
}

void StepWindowTest::too_many_steps_for_a_pdf() {
    Window w;
    // 100 jobs that all take 1 and are due at 50: 2,653 steps.
    std::vector<hodgson::Job> jobs;
    for (std::int64_t k = 1; k <= 100; ++k) jobs.push_back({k, 1, 50});
    w.fill(jobs);
    w.app->calculate_schedule();
    w.app->show_steps();
    StepWindow* steps = w.app->steps_window;
    QCOMPARE(steps->step_count(), std::size_t{2653});
    steps->save_pdf();
    // Refused before a file is asked for, with the reason.
    QVERIFY(w.dialogs->save_requests.empty());
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(w.dialogs->warnings[0].message,
             QString("The steps cannot be saved as a PDF: it would have 2653 pages, one for each step, and such a PDF "
                     "holds at most 1000. Save the steps of a smaller table."));
    w.pick_language("Persian");
    steps->save_pdf();
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{2});
    QCOMPARE(w.dialogs->warnings[1].direction, Qt::RightToLeft);
    QVERIFY(w.dialogs->warnings[1].message.contains("2653"));
    QVERIFY(w.dialogs->warnings[1].message.contains("1000"));
}

void StepWindowTest::controls_have_names_and_tooltips_naming_keys() {
    Window w;
    StepWindow* steps = open_on(w, first_example);
    QVERIFY(steps != nullptr);
    struct Expected {
        QWidget* control;
        const char* name;
        const char* tooltip;
    };
    const Expected english[] = {
        {steps->to_start_button, "To Start", "To Start (Home)"},
        {steps->back_button, "Back", "Back (Left)"},
        {steps->play_button, "Play", "Play (Space)"},
        {steps->forward_button, "Forward", "Forward (Right)"},
        {steps->to_end_button, "To End", "To End (End)"},
        {steps->speed_box, "Speed", "Speed (+, =, -)"},
        {steps->timeline, "Timeline", "Timeline (Left, Right, Home, End, PgUp, PgDown)"},
        {steps->save_picture_button, "Save Step as Picture\u2026", "Save Step as Picture\u2026 (Ctrl+S)"},
        {steps->save_pdf_button, "Save Steps as PDF\u2026", "Save Steps as PDF\u2026 (Ctrl+Shift+E)"},
        {steps->canvas, "The current step", nullptr},
        {steps->argument, "Why no order has fewer late jobs", nullptr},
    };
    for (const Expected& e : english) {
        QCOMPARE(e.control->accessibleName(), u(e.name));
        if (e.tooltip != nullptr) QCOMPARE(e.control->toolTip(), u(e.tooltip));
    }
    // The picture's sentence is its description for a screen reader.
    QCOMPARE(steps->canvas->accessibleDescription(), QString("Initial Sequence (EDD): [1, 2, 3, 4]"));

    // In Persian the arrows swap, and the tooltips say so.
    w.pick_language("Persian");
    // "گام قبل (کلید: Right)", "گام بعد (کلید: Left)", the keys isolated
    // left to right inside the Persian text.
    QCOMPARE(steps->back_button->toolTip(),
             u("\u06AF\u0627\u0645 \u0642\u0628\u0644 (\u06A9\u0644\u06CC\u062F: \u2066Right\u2069)"));
    QCOMPARE(steps->forward_button->toolTip(),
             u("\u06AF\u0627\u0645 \u0628\u0639\u062F (\u06A9\u0644\u06CC\u062F: \u2066Left\u2069)"));
    QCOMPARE(steps->save_pdf_button->toolTip(),
             u("\u0630\u062E\u06CC\u0631\u0647 \u06AF\u0627\u0645\u200C\u0647\u0627 "
               "\u0628\u0647\u200C\u0635\u0648\u0631\u062A PDF\u2026 (\u06A9\u0644\u06CC\u062F: "
               "\u2066Ctrl+Shift+E\u2069)"));
    for (QWidget* control : std::initializer_list<QWidget*>{steps->to_start_button, steps->play_button,
                                                            steps->to_end_button, steps->speed_box, steps->timeline,
                                                            steps->save_pdf_button, steps->canvas}) {
        QVERIFY(!control->accessibleName().isEmpty());
        QVERIFY(!control->accessibleName().contains(QRegularExpression("[A-Za-z]")) ||
                control == steps->save_pdf_button);
    }
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    StepWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "step_window_test.moc"
