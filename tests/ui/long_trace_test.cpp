// SPDX-License-Identifier: GPL-3.0-or-later

// The results area with traces of a hundred thousand lines and more: what it
// holds and reads back, the lines it draws, while the trace is still coming
// in and after; the scroll bar; the busy cursor of the long commands.

#include "drawn_lines.h"
#include "recording_dialogs.h"
#include "captured_errors.h"
#include "longest_trace.h"
#include "results_area.h"
#include "window_fixture.h"
#include "worked_examples.h"
#include "worst_case.h"

#include "common/busy_cursor.h"
#include "common/command_guard.h"
#include "hodgson/ui/appearance.h"
#include "hodgson/ui/job_scheduler_app.h"

#include <QApplication>
#include <QMainWindow>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

using hodgson::Language;
using hodgson::ui::LineForm;
using hodgson::ui::Tag;
using hodgson_test::Window;

namespace {

QString q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// 300 jobs in the longest-trace shape: 22,953 trace lines
// (1 + 150 * 151 + 150 + 150 + 2), well over what the area takes in at once.
constexpr std::size_t long_table = 300;

std::vector<hodgson::Job> long_jobs() { return hodgson::bench::worst_case_jobs(long_table, hodgson::bench::Numbers::small); }

// The area after the long table's calculation, from the tests' own
// generator of the longest trace (and GNU FriBidi for Persian), whose table
// the benchmarks' one is.
QString expected_content(Language language) {
    const auto n = static_cast<std::int64_t>(long_table);
    return q(hodgson_test::shown_results_area(hodgson_test::longest_trace(n, language), language));
}

void show(Window& w) {
    w.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.root.get()));
}

// Runs the event loop until the area holds all of its text.
bool until_complete(hodgson::ui::ResultsArea& area) {
    for (int turn = 0; turn < 100000 && area.appending(); ++turn) QTest::qWait(1);
    return !area.appending();
}

// A source that hands over `pieces` copies of the text, then fails if told
// to.
hodgson::ui::PieceSource repeating_source(std::string text, int pieces, bool then_fail) {
    auto handed = std::make_shared<int>(0);
    return [text = std::move(text), pieces, then_fail, handed](bool) -> std::optional<std::string_view> {
        if (*handed < pieces) {
            ++*handed;
            return std::string_view(text);
        }
        if (then_fail) throw std::runtime_error("no more trace");
        return std::string_view();
    };
}

using hodgson_test::CapturedErrors;

}  // namespace

class LongTraceTest : public QObject {
    Q_OBJECT

private slots:
    void long_trace_reads_back_whole_data();
    void long_trace_reads_back_whole();
    void typing_while_the_trace_comes_in_lands_after_it();
    void clear_all_or_a_new_calculation_drops_the_rest();
    void language_switch_while_the_trace_comes_in();
    void scroll_bar_spans_the_whole_trace_from_the_start();
    void each_tag_keeps_its_own_justification();
    void joined_visual_lines_read_back_without_marks();
    void a_failing_piece_ends_the_text_where_it_failed();
    void long_commands_show_the_busy_cursor_while_they_work();
    void busy_cursor_goes_on_every_way_out();
};

void LongTraceTest::long_trace_reads_back_whole_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "English";
    QTest::newRow("Persian") << "Persian";
}

void LongTraceTest::long_trace_reads_back_whole() {
    QFETCH(QString, language);
    const bool persian = language == "Persian";
    QVERIFY(long_jobs() == hodgson_test::longest_trace_jobs(static_cast<std::int64_t>(long_table)));
    Window w;
    show(w);
    w.pick_language(language);
    w.fill(long_jobs());
    w.app->calculate_schedule();
    // The command is back before the whole trace is in; the first lines are.
    QVERIFY(w.app->results->appending());
    const QString expected = expected_content(persian ? Language::persian : Language::english);
    const QString first_line = w.app->results->document()->firstBlock().text().section(QChar::LineSeparator, 0, 0);
    if (persian) {
        QCOMPARE(first_line, QChar(0x202D) + expected.section(u'\n', 0, 0) + QChar(0x202C));
    } else {
        QVERIFY2(first_line.startsWith("Initial Sequence (EDD): [1, 2, 3, 4, 5,"), qPrintable(first_line));
        QCOMPARE(first_line, expected.section(u'\n', 0, 0));
    }

    // Read back, the content is whole: what the core makes of the table, as
    // many lines as the longest trace of 300 jobs has, each followed by an
    // empty one.
    const QString content = w.app->results->content();
    QVERIFY(!w.app->results->appending());
    QCOMPARE(content, expected);
    const auto trace_lines = static_cast<qsizetype>(hodgson::bench::worst_case_trace_lines(long_table));
    QCOMPARE(content.count(u'\n'), 2 * trace_lines);
    QCOMPARE(trace_lines, qsizetype{22953});

    // Every block carries the tag of the language, and the first and the last
    // lines keep to its side.
    hodgson::ui::ResultsArea& area = *w.app->results;
    const Tag tag = persian ? Tag::right : Tag::left;
    const Qt::Alignment side = persian ? Qt::AlignRight : Qt::AlignLeft;
    const int blocks = area.document()->blockCount();
    QVERIFY(blocks > 300);
    for (int line = 0; line < blocks; ++line) QCOMPARE(area.tag_of_line(line), std::optional<Tag>(tag));
    for (const QTextBlock& block : {area.document()->firstBlock(), area.document()->lastBlock().previous(),
                                    area.document()->lastBlock()}) {
        for (const Qt::Alignment drawn : hodgson_test::drawn_sides(area, block)) QCOMPARE(drawn, side);
    }
}

void LongTraceTest::typing_while_the_trace_comes_in_lands_after_it() {
    Window w;
    show(w);
    w.fill(long_jobs());
    w.app->calculate_schedule();
    QVERIFY(w.app->results->appending());
    // At the end of what has come in so far, and at the very start.
    w.app->results->setFocus();
    w.app->results->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.app->results, "note");
    w.app->results->moveCursor(QTextCursor::Start);
    QTest::keyClicks(w.app->results, ">");
    QVERIFY(until_complete(*w.app->results));
    QCOMPARE(w.app->results->content(), ">" + expected_content(Language::english) + "note");
}

void LongTraceTest::clear_all_or_a_new_calculation_drops_the_rest() {
    Window w;
    w.fill(long_jobs());
    w.app->calculate_schedule();
    QVERIFY(w.app->results->appending());
    w.app->clear_all();
    QVERIFY(!w.app->results->appending());
    QTest::qWait(50);
    QVERIFY(w.app->results->content().isEmpty());
    QCOMPARE(w.app->results->document()->blockCount(), 1);
    QCOMPARE(w.app->results->tag_of_line(0), std::nullopt);

    w.fill(long_jobs());
    w.app->calculate_schedule();
    QVERIFY(w.app->results->appending());
    const hodgson_test::WorkedExample first_example = hodgson_test::worked_examples().front();
    while (w.app->job_rows.size() > first_example.jobs.size()) {
        const auto row = w.app->row_widgets(w.app->job_rows.size() - 1);
        w.app->remove_row(row.row_frame, row.j_entry, row.tj_entry, row.dj_entry);
    }
    w.fill(first_example.jobs);
    w.app->calculate_schedule();
    QTest::qWait(50);
    QCOMPARE(w.app->results->content(), q(hodgson_test::first_example_english_area));
}

void LongTraceTest::language_switch_while_the_trace_comes_in() {
    Window w;
    show(w);
    w.fill(long_jobs());
    w.app->calculate_schedule();
    QVERIFY(w.app->results->appending());
    w.pick_language("Persian");
    QVERIFY(w.app->results->appending());
    QVERIFY(until_complete(*w.app->results));
    QCOMPARE(w.app->results->content(), expected_content(Language::english));
    hodgson::ui::ResultsArea& area = *w.app->results;
    for (const QTextBlock& block : {area.document()->firstBlock(), area.document()->lastBlock()}) {
        for (const Qt::Alignment drawn : hodgson_test::drawn_sides(area, block)) QCOMPARE(drawn, Qt::AlignRight);
    }
}

void LongTraceTest::scroll_bar_spans_the_whole_trace_from_the_start() {
    Window w;
    show(w);
    w.fill(long_jobs());
    w.app->calculate_schedule();
    QVERIFY(until_complete(*w.app->results));
    QCoreApplication::processEvents();
    // The bar counts lines; blocks not yet laid out count the lines they
    // were given, so the bar covers every line of the trace, not one per
    // block. Only the few lines of numbers wrap and add a line or two.
    const auto lines = static_cast<int>(w.app->results->content().count(u'\n')) + 1;
    const auto spanned = [&] {
        const QScrollBar* bar = w.app->results->verticalScrollBar();
        return bar->maximum() + bar->pageStep();
    };
    QVERIFY2(spanned() >= lines && spanned() < lines + 200, qPrintable(QString::number(spanned())));
    // A new width lays the text out anew; the bar still spans it all.
    w.root->resize(900, 700);
    QCoreApplication::processEvents();
    QVERIFY2(spanned() >= lines && spanned() < lines + 200, qPrintable(QString::number(spanned())));
    // Dragged half way, the bar shows the middle of the trace.
    QScrollBar* bar = w.app->results->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    const int shown = w.app->results->cursorForPosition(QPoint(5, 5)).blockNumber();
    const int blocks = w.app->results->document()->blockCount();
    QVERIFY2(shown > blocks * 2 / 5 && shown < blocks * 3 / 5, qPrintable(QString::number(shown)));
}

void LongTraceTest::each_tag_keeps_its_own_justification() {
    Window w;
    show(w);
    hodgson::ui::ResultsArea& area = *w.app->results;
    area.append_text("left one\nleft two\n", Tag::left);
    area.append_text("right one\nright two\n", Tag::right);
    area.set_justification(Qt::AlignLeft, Qt::AlignRight);
    QCoreApplication::processEvents();
    const auto sides_of = [&](int block) { return hodgson_test::drawn_sides(area, area.document()->findBlockByNumber(block)); };
    const QList<Qt::Alignment> left{Qt::AlignLeft, Qt::AlignLeft};
    const QList<Qt::Alignment> right{Qt::AlignRight, Qt::AlignRight};
    QCOMPARE(area.tag_of_line(0), std::optional<Tag>(Tag::left));
    QCOMPARE(sides_of(0), left);
    QCOMPARE(area.tag_of_line(1), std::optional<Tag>(Tag::right));
    QCOMPARE(sides_of(1), right);
    area.set_justification(Qt::AlignRight, Qt::AlignLeft);
    QCOMPARE(sides_of(0), right);
    QCOMPARE(sides_of(1), left);
    area.set_justification(Qt::AlignRight, Qt::AlignRight);
    QVERIFY(hodgson_test::every_line_keeps_to(area, Qt::AlignRight));
    QCOMPARE(area.content(), QString("left one\nleft two\nright one\nright two\n"));
}

void LongTraceTest::joined_visual_lines_read_back_without_marks() {
    Window w;
    hodgson::ui::ResultsArea& area = *w.app->results;
    const QString first = QString::fromUtf8("[1] :\uFEAD\uFE8E\uFEDB");
    const QString second = QString::fromUtf8("[2] :\uFEAD\uFE8E\uFEDB");
    area.append_visual_text(first + "\n" + second + "\n", Tag::right);
    area.setFocus();
    // The line break after the first line deleted: one line, both parts.
    const QTextBlock block = area.document()->firstBlock();
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + static_cast<int>(block.text().indexOf(QChar::LineSeparator)));
    area.setTextCursor(cursor);
    QTest::keyClick(&area, Qt::Key_Delete);
    QCOMPARE(area.content(), first + second + "\n");
}

void LongTraceTest::a_failing_piece_ends_the_text_where_it_failed() {
    Window w;
    hodgson::ui::ResultsArea& area = *w.app->results;
    // Eight pieces of 64 KiB go in at once, the rest in later turns of the
    // event loop.
    const std::string piece = std::string(64 * 1024 - 1, 'x') + '\n';
    {
        CapturedErrors errors;
        area.append_pieces(repeating_source(piece, 10, true), Tag::left, LineForm::stored);
        QVERIFY(area.appending());
        QVERIFY(until_complete(area));
        QVERIFY2(errors.text().find("hodgson-scheduler: Calculate failed: no more trace") != std::string::npos,
                 errors.text().c_str());
    }
    QString expected;
    for (int i = 0; i < 10; ++i) expected += q(piece);
    QCOMPARE(area.content(), expected);

    // A failure in the part taken in at once is the caller's to report.
    area.delete_all();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             area.append_pieces(repeating_source("line\n", 1, true), Tag::left, LineForm::stored));
    QVERIFY(!area.appending());
    QCOMPARE(area.content(), QString("line\n"));
    area.append_text("more", Tag::left);
    QCOMPARE(area.content(), QString("line\nmore"));
}

void LongTraceTest::long_commands_show_the_busy_cursor_while_they_work() {
    Window w;
    w.fill(long_jobs());
    // What the cursor is while the area changes, and the window's title.
    std::vector<std::optional<Qt::CursorShape>> seen;
    const auto record = [&] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        seen.push_back(cursor ? std::optional(cursor->shape()) : std::nullopt);
    };
    connect(w.app->results->document(), &QTextDocument::contentsChange, this, record);
    connect(w.root.get(), &QWidget::windowTitleChanged, this, record);
    const std::vector<std::optional<Qt::CursorShape>> busy_only{Qt::WaitCursor};
    const auto busy_each_time = [&] {
        return !seen.empty() && std::all_of(seen.begin(), seen.end(), [](auto shape) { return shape == Qt::WaitCursor; });
    };

    w.app->calculate_schedule();
    QVERIFY(busy_each_time());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The rest of the trace comes in while the window answers, without it.
    seen.clear();
    QVERIFY(until_complete(*w.app->results));
    QVERIFY(!seen.empty());
    QVERIFY(std::all_of(seen.begin(), seen.end(), [](auto shape) { return !shape; }));

    for (const auto& command : std::vector<std::function<void()>>{[&] { w.pick_language("Persian"); },
                                                                  [&] { w.app->clear_all(); }}) {
        seen.clear();
        command();
        QVERIFY(busy_each_time());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // No busy cursor over a warning box: the warning comes before the work.
    w.set_row(0, "1", "", "3");
    w.dialogs->fail_on_warning = true;
    w.app->calculate_schedule();
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void LongTraceTest::busy_cursor_goes_on_every_way_out() {
    CapturedErrors errors;
    hodgson::ui::detail::guarded("Calculate", [] {
        const hodgson::ui::detail::BusyCursor busy;
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("out of memory");
    });
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(QString::fromStdString(errors.text()), QString("hodgson-scheduler: Calculate failed: out of memory\n"));
    {
        const hodgson::ui::detail::BusyCursor outer;
        { const hodgson::ui::detail::BusyCursor inner; }
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    LongTraceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "long_trace_test.moc"
