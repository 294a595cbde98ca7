// SPDX-License-Identifier: GPL-3.0-or-later

// The Schedule Chart window driven headless: opened with Ctrl+G and from the
// results area's context menu, following calculations and the language,
// tooltips naming table rows, and saving PNG, SVG and PDF files through the
// recorded dialogs.

#include "recording_dialogs.h"
#include "window_fixture.h"

#include "hodgson/chart/style.h"
#include "hodgson/ui/appearance.h"
#include "hodgson/ui/chart_window.h"
#include "hodgson/ui/job_scheduler_app.h"

#include <poppler-document.h>
#include <poppler-page.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QXmlStreamReader>

#include <memory>

using hodgson::Language;
using hodgson::chart::Lane;
using hodgson::ui::ChartWindow;
using hodgson_test::Window;

namespace {

// The columns are job number, processing time and due date. In this order the jobs end at 2, 6, 9
// and 10 against due dates 3, 5, 7 and 8, so three are late. With job 2 moved to the end, jobs 1,
// 3 and 4 end at 2, 5 and 6, and only job 2 is late. The tests below rely on these numbers.
const std::vector<hodgson::Job> first_example{{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}};

// The escapes are expected to reach the program as UTF-8 bytes, so they are converted explicitly
// as UTF-8.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// "نمودار زمان‌بندی"
const QString persian_chart_title = u("\u0646\u0645\u0648\u062F\u0627\u0631 \u0632\u0645\u0627\u0646\u200C\u0628\u0646\u062F\u06CC");

// Opens the chart as the user does with the keyboard.
ChartWindow* press_ctrl_g(Window& w) {
    // The key press goes through the normal shortcut handling, which needs an active window. The
    // result is null if the window does not become active in time, so callers check it before use.
    w.root->show();
    w.root->activateWindow();
    if (!QTest::qWaitForWindowActive(w.root.get())) return nullptr;
    QTest::keyClick(w.root.get(), Qt::Key_G, Qt::ControlModifier);
    // The window belongs to the application under test, so the caller must not delete it.
    return w.app->chart_window;
}

// Rows (1-based) of a lane's bars as the window's chart draws them.
QList<std::size_t> rows(const ChartWindow& chart, Lane lane) {
    // A bar holds only its position in the lane. The schedule entry at that position gives the
    // zero-based table row, and adding 1 gives the number shown to the user. The result is in
    // drawing order, so {1, 3, 4, 2} means that row 2 is drawn last.
    QList<std::size_t> found;
    for (const auto& bar : chart.canvas->layout().lane(lane).bars) {
        found << chart.canvas->schedule().lane(lane)[bar.position].row + 1;
    }
    return found;
}

// Looks for an exact colour match in a square of 9 by 9 pixels around the centre, so that
// something drawn over the centre itself does not hide the bar's fill. Points outside the image
// are skipped. The checks that a colour is absent need the square to stay clear of neighbouring
// bars of that colour.
bool has_colour_near(const QImage& image, QPointF centre, hodgson::chart::Colour colour) {
    const QColor wanted(colour.red, colour.green, colour.blue);
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const QPoint at(static_cast<int>(centre.x()) + dx, static_cast<int>(centre.y()) + dy);
            if (image.valid(at) && image.pixelColor(at) == wanted) return true;
        }
    }
    return false;
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared.
// Each one builds its own Window, so no table, calculation or recorded dialog carries over to the
// next. Tooltips belong to the whole process, so the tests that show one hide it again.
class ChartWindowTest : public QObject {
    Q_OBJECT

private slots:
    void ctrl_g_opens_a_separate_window_with_a_note();
    void results_context_menu_opens_the_chart();
    void follows_calculations_and_the_language();
    void tooltips_tell_rows_apart();
    void saves_png_svg_and_pdf();
    void file_type_follows_the_name();
    void failed_or_cancelled_save();
    void persian_boxes();
    void due_mark_tooltip_names_its_jobs();
    void esc_and_ctrl_w_close_clear_all_empties();
    void opens_within_the_screen();
};

void ChartWindowTest::ctrl_g_opens_a_separate_window_with_a_note() {
    Window w;
    // The chart window is created on first use, so the pointer is null until then and code that
    // reads it must allow for that.
    QVERIFY(w.app->chart_window == nullptr);
    QCOMPARE(w.app->chart_action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    // The shortcut works from the main window only while the action is attached to it; having the
    // key sequence set is not enough.
    QVERIFY(w.root->actions().contains(w.app->chart_action));

    ChartWindow* chart = press_ctrl_g(w);
    QVERIFY(chart != nullptr);
    QVERIFY(chart->isVisible());
    // A widget with a parent is normally embedded in it. Here the chart must be a top-level window
    // and still be owned by the main window, so both facts are checked.
    QVERIFY(chart->isWindow());
    QCOMPARE(chart->parentWidget(), w.root.get());
    QCOMPARE(chart->windowTitle(), QString("Schedule Chart"));
    // Nothing calculated yet: only the note.
    const auto& layout = chart->canvas->layout();
    // The note and the lanes exclude each other here: with no calculation there is a note and no
    // lane at all.
    QVERIFY(layout.note.has_value());
    QCOMPARE(QString::fromStdString(layout.note->text), QString("Nothing to draw yet: press Calculate in the main window."));
    QVERIFY(layout.lanes.empty());
    QCOMPARE(chart->save_button->text(), u("Save Chart\u2026"));

    // Resizable, and the chart is laid out for the new size.
    chart->resize(700, 360);
    // Lets pending resize and layout events arrive before the sizes are compared. The layout is as
    // wide as the canvas, which need not be as wide as the window.
    QApplication::processEvents();
    QCOMPARE(chart->size(), QSize(700, 360));
    QCOMPARE(chart->canvas->layout().width, static_cast<double>(chart->canvas->width()));

    // Closed and opened again: the same window.
    chart->close();
    QVERIFY(!chart->isVisible());
    // The same pointer must come back, so closing may only hide the window. If closing deleted it,
    // the pointers held here and in the application would dangle.
    QCOMPARE(press_ctrl_g(w), chart);
    QVERIFY(chart->isVisible());
}

void ChartWindowTest::results_context_menu_opens_the_chart() {
    Window w;
    // The menu is built but not shown, because an open popup would wait for input. The caller owns
    // it, and the smart pointer deletes it at the end of the test.
    std::unique_ptr<QMenu> menu(w.app->results->create_context_menu());
    const QList<QAction*> actions = menu->actions();
    // The standard editing entries stay, the chart, the steps and practice come last.
    QVERIFY(actions.size() > 4);
    // These are the same action objects that the main window uses, not copies, so a change of text
    // or shortcut shows in both places. The size check above keeps the index in range and leaves
    // room for at least two other entries.
    QCOMPARE(actions[actions.size() - 3], w.app->chart_action);
    QCOMPARE(actions[actions.size() - 2], w.app->steps_action);
    QCOMPARE(actions.last(), w.app->practice_action);
    QCOMPARE(w.app->chart_action->text(), QString("Show Schedule Chart"));
    w.app->chart_action->trigger();
    QVERIFY(w.app->chart_window != nullptr);
    QVERIFY(w.app->chart_window->isVisible());
}

void ChartWindowTest::follows_calculations_and_the_language() {
    Window w;
    // Calculated before the window exists: it shows that calculation.
    w.fill(first_example);
    // The order matters: the calculation is finished before the window is created, so the window
    // has to fetch the existing result instead of waiting for the next one.
    w.app->calculate_schedule();
    w.app->show_chart();
    ChartWindow* chart = w.app->chart_window;
    QVERIFY(chart != nullptr);
    QCOMPARE(rows(*chart, Lane::edd_order), (QList<std::size_t>{1, 2, 3, 4}));
    // The row that misses its due date moves behind the on-time ones: row 2 is drawn last, and the
    // others keep their due-date order.
    QCOMPARE(rows(*chart, Lane::hodgson_schedule), (QList<std::size_t>{1, 3, 4, 2}));
    QCOMPARE(QString::fromStdString(chart->canvas->layout().summary.text),
             u("Jobs: 4 \u00B7 Late in EDD order: 3 \u00B7 Late in Hodgson's schedule: 1 (the fewest possible)"));
    // The main window's own list stays in due-date order.
    QCOMPARE(w.app->jobs.size(), std::size_t{4});

    // A later calculation replaces it; rows are table rows, not due-date places.
    w.fill({{5, 2, 9}, {6, 1, 3}});
    // Trims the table to the two new jobs. Taking rows from the end leaves the indexes of the
    // first two unchanged, and the loop condition keeps the size minus one from wrapping around.
    while (w.app->job_rows.size() > 2) {
        const auto row = w.app->row_widgets(w.app->job_rows.size() - 1);
        w.app->remove_row(row.row_frame, row.j_entry, row.tj_entry, row.dj_entry);
    }
    w.app->calculate_schedule();
    // Row 1 holds job 5 due at 9 and row 2 holds job 6 due at 3. Due-date order therefore puts row
    // 2 first, which tells table rows apart from places in the lane.
    QCOMPARE(rows(*chart, Lane::edd_order), (QList<std::size_t>{2, 1}));

    // A calculation that ends in a warning changes nothing.
    w.set_row(1, "6", "", "3");
    // The processing time of the second row is now empty, so the input is refused before it can
    // replace the schedule. The chart keeps the last valid result.
    w.app->calculate_schedule();
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(rows(*chart, Lane::edd_order), (QList<std::size_t>{2, 1}));

    // The language follows, texts and direction.
    w.pick_language("Persian");
    // No new calculation is made after the language changes; the open window has to update its
    // title, direction and drawn texts by itself.
    QCOMPARE(chart->windowTitle(), persian_chart_title);
    QCOMPARE(chart->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(chart->canvas->layout().language, Language::persian);
    // "ترتیب EDD"
    QCOMPARE(QString::fromStdString(chart->canvas->layout().lanes[0].name.text), u("\u062A\u0631\u062A\u06CC\u0628 EDD"));
    // The direction is stored with the text itself. This name mixes Persian with the Latin letters
    // EDD and still has to be marked right to left.
    QVERIFY(chart->canvas->layout().lanes[0].name.right_to_left);
    // "ذخیره نمودار…", "نمایش نمودار زمان‌بندی"
    QCOMPARE(chart->save_button->text(), u("\u0630\u062E\u06CC\u0631\u0647 \u0646\u0645\u0648\u062F\u0627\u0631\u2026"));
    QCOMPARE(w.app->chart_action->text(),
             u("\u0646\u0645\u0627\u06CC\u0634 \u0646\u0645\u0648\u062F\u0627\u0631 \u0632\u0645\u0627\u0646\u200C\u0628\u0646\u062F\u06CC"));
    w.pick_language("English");
    QCOMPARE(chart->windowTitle(), QString("Schedule Chart"));
    QCOMPARE(chart->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(QString::fromStdString(chart->canvas->layout().lanes[0].name.text), QString("EDD order"));

    // A table without rows calculates to nothing to draw.
    w.app->clear_all();
    // Calculating an empty table must bring back the note, not leave the old bars standing.
    w.app->calculate_schedule();
    QVERIFY(chart->canvas->layout().note.has_value());
}

void ChartWindowTest::tooltips_tell_rows_apart() {
    Window w;
    // Job 1 twice: the earlier row is dropped.
    w.fill({{1, 5, 10}, {2, 3, 10}, {1, 5, 10}});
    // All three rows are due at 10. Rows 1 and 2 end at 5 and 8, but row 3 would end at 13, so one
    // of the longest jobs must go. Rows 1 and 3 tie at 5, and row 1 is dropped. The result is row
    // 2 from 0 to 3, row 3 from 3 to 8 and row 1 from 8 to 13.
    w.app->calculate_schedule();
    w.app->show_chart();
    ChartWindow* chart = w.app->chart_window;
    // Bar positions depend on the canvas size, so they are read only after the window is on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    const auto& bars = chart->canvas->layout().lane(Lane::hodgson_schedule).bars;
    QCOMPARE(bars.size(), std::size_t{3});
    const QPointF kept(bars[1].rect.centre_x(), bars[1].rect.centre_y());
    const QPointF dropped(bars[2].rect.centre_x(), bars[2].rect.centre_y());
    // Both bars belong to job 1 with the same times, so only the row number, start and completion
    // tell them apart.
    QCOMPARE(chart->canvas->description_at(kept), QString("Row #3: job 1\ntj = 5, dj = 10\nstart 3, completion 8\nOn time"));
    QCOMPARE(chart->canvas->description_at(dropped), QString("Row #1: job 1\ntj = 5, dj = 10\nstart 8, completion 13\nLate"));
    // A point near the corner, away from the bars, gives an empty description.
    QVERIFY(chart->canvas->description_at(QPointF(2, 2)).isEmpty());

    // As the user sees it: the tooltip shown over the bar.
    const QPoint at = dropped.toPoint();
    QHelpEvent help(QEvent::ToolTip, at, chart->canvas->mapToGlobal(at));
    // The event is delivered directly and handled before this call returns, so there is no hover
    // delay to wait for.
    QApplication::sendEvent(chart->canvas, &help);
    QCOMPARE(QToolTip::text(), QString("Row #1: job 1\ntj = 5, dj = 10\nstart 8, completion 13\nLate"));
    QToolTip::hideText();
}

void ChartWindowTest::saves_png_svg_and_pdf() {
    const hodgson_test::TemporaryDirectory directory;
    Window w;
    w.fill(first_example);
    w.app->calculate_schedule();
    w.app->show_chart();
    ChartWindow* chart = w.app->chart_window;
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    // The image and the page are compared with this size further down.
    const QSize canvas_size = chart->canvas->size();

    w.dialogs->save_answers = {hodgson_test::path_in(directory, "chart.png"), hodgson_test::path_in(directory, "chart.svg"),
                               hodgson_test::path_in(directory, "chart.pdf")};
    // The three ways to start a save, by button, by action and by direct call, take the three
    // prepared answers in turn. Each must lead to one request and one confirmation.
    chart->save_button->click();
    chart->save_action->trigger();
    chart->save_chart();
    QCOMPARE(w.dialogs->informations.size(), std::size_t{3});
    for (const auto& box : w.dialogs->informations) {
        QCOMPARE(box.title, QString("Info"));
        QCOMPARE(box.message, QString("Chart saved."));
    }
    QVERIFY(w.dialogs->warnings.empty());
    QCOMPARE(w.dialogs->save_file_requests.size(), std::size_t{3});
    // Each request records the whole list of file kinds offered. The order counts, because a
    // chosen kind is reported as an index into this list.
    const auto& kinds = w.dialogs->save_file_requests[0];
    QCOMPARE(kinds.size(), std::size_t{4});
    const QStringList labels{kinds[0].filter_label, kinds[1].filter_label, kinds[2].filter_label, kinds[3].filter_label};
    QCOMPARE(labels, QStringList({"PNG Images", "SVG Images", "PDF Documents", "JPEG Images"}));
    const QStringList patterns{kinds[0].pattern, kinds[1].pattern, kinds[2].pattern, kinds[3].pattern};
    QCOMPARE(patterns, QStringList({"*.png", "*.svg", "*.pdf", "*.jpg"}));
    QCOMPARE(kinds[2].default_suffix, QString("pdf"));
    QCOMPARE(kinds[0].title, QString("Save Chart"));
    QCOMPARE(kinds[0].proposed, QString("hodgson-chart.png"));
    // Complete files only, no temporary ones left.
    QCOMPARE(QDir(QString::fromStdString(directory.path().string())).entryList(QDir::Files | QDir::Hidden),
             QStringList({"chart.pdf", "chart.png", "chart.svg"}));

    // PNG: two pixels per layout pixel; the late colour where the late bar
    // (job 2, first in EDD order to miss its due date) is drawn, and not at
    // the on-time bar of job 1.
    QImage png(hodgson_test::path_in(directory, "chart.png"));
    QVERIFY(!png.isNull());
    QCOMPARE(png.size(), canvas_size * 2);
    // The bars are in layout pixels and the image has twice as many in each direction, so the
    // centres are doubled. Job 2 ends at 6 with a due date of 5, which makes the second bar late.
    const auto& edd = chart->canvas->layout().lane(Lane::edd_order).bars;
    const QPointF late_centre(edd[1].rect.centre_x() * 2, edd[1].rect.centre_y() * 2);
    const QPointF on_time_centre(edd[0].rect.centre_x() * 2, edd[0].rect.centre_y() * 2);
    // Checks the layout's own flags first, so that a colour failure below points to the drawing
    // and not to the schedule.
    QVERIFY(edd[1].late && !edd[0].late);
    QVERIFY(has_colour_near(png, late_centre, hodgson::chart::style::late));
    QVERIFY(!has_colour_near(png, late_centre, hodgson::chart::style::on_time));
    QVERIFY(has_colour_near(png, on_time_centre, hodgson::chart::style::on_time));
    QVERIFY(!has_colour_near(png, on_time_centre, hodgson::chart::style::late));

    // SVG: well-formed, with the chart's texts and the bars' colours.
    QFile svg_file(hodgson_test::path_in(directory, "chart.svg"));
    QVERIFY(svg_file.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&svg_file);
    QStringList texts;
    int late_fills = 0;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement) continue;
        // The attributes have to be read before the text, because reading the text moves the
        // reader on to the end of the element. Letter case is ignored, since both forms name the
        // same colour.
        if (svg.attributes().value("fill").compare(u"#d55e00", Qt::CaseInsensitive) == 0) ++late_fills;
        // Text may sit in nested elements, so their content is included, and runs of white space
        // are reduced to single spaces before comparing.
        if (svg.name() == u"text") texts << svg.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }
    // The loop also ends on a parse error, so only this check tells a malformed file from one read
    // to its end.
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    QVERIFY(texts.contains("EDD order"));
    QVERIFY(texts.contains("Hodgson's schedule"));
    QVERIFY(texts.contains("Late"));
    QVERIFY(late_fills > 0);

    // PDF: one page the chart's shape, with its texts.
    std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(hodgson_test::path_in(directory, "chart.pdf").toStdString()));
    // Loading gives a null pointer on failure, so this must come before the page count.
    QVERIFY(pdf != nullptr);
    QCOMPARE(pdf->pages(), 1);
    std::unique_ptr<poppler::page> page(pdf->create_page(0));
    const poppler::rectf box = page->page_rect();
    // Page units differ from screen pixels, so the ratio of width to height is compared, with a
    // small tolerance for rounding.
    QVERIFY(std::abs(box.width() / box.height() - double(canvas_size.width()) / canvas_size.height()) < 0.01);
    const auto text = page->text().to_utf8();
    // The bytes do not end in a zero, so the length is passed along.
    const QString page_text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QVERIFY2(page_text.contains("EDD order"), qPrintable(page_text));
    QVERIFY(page_text.contains("Hodgson"));
}

void ChartWindowTest::file_type_follows_the_name() {
    const hodgson_test::TemporaryDirectory directory;
    Window w;
    w.fill(first_example);
    w.app->calculate_schedule();
    w.app->show_chart();
    // A known suffix wins over the selected kind, in any case; any other name
    // gets the selected kind's suffix, so that the name tells what the file holds.
    struct Case {
        // The name that the dialog returns; the last two fields give the name expected on disk and
        // the bytes its content must begin with.
        const char* chosen;
        std::size_t kind;  // PNG, SVG, PDF, JPEG
        const char* written;
        const char* starts_with;
    };
    // In the first five cases the suffix decides: photo.JPEG is written as JPEG although SVG is
    // selected. In the last three the selected kind decides: chart.picture has an unknown suffix,
    // which is kept, and .svg is added after it.
    const Case cases[] = {
        {"chart.jpg", 0, "chart.jpg", "\xFF\xD8\xFF"},
        {"photo.JPEG", 1, "photo.JPEG", "\xFF\xD8\xFF"},
        {"upper.PNG", 2, "upper.PNG", "\x89PNG"},
        {"drawing.svg", 0, "drawing.svg", "<?xml"},
        {"page.pdf", 3, "page.pdf", "%PDF-"},
        {"chart.picture", 1, "chart.picture.svg", "<?xml"},
        {"plain", 3, "plain.jpg", "\xFF\xD8\xFF"},
        {"plain", 2, "plain.pdf", "%PDF-"},
    };
    for (const Case& c : cases) {
        w.dialogs->save_answers = {hodgson_test::path_in(directory, c.chosen)};
        w.dialogs->save_kinds = {c.kind};
        w.app->chart_window->save_chart();
        const QByteArray bytes = hodgson_test::file_bytes(hodgson_test::path_in(directory, c.written));
        // Compares the content itself, so a file with the right name but the wrong format fails.
        // The name is printed to show which case it was.
        QVERIFY2(bytes.startsWith(c.starts_with), c.written);
    }
    QCOMPARE(w.dialogs->informations.size(), std::size(cases));
    // The file must exist only under its completed name, not also under the name as typed.
    QVERIFY(!QFileInfo::exists(hodgson_test::path_in(directory, "chart.picture")));
}

void ChartWindowTest::failed_or_cancelled_save() {
    const hodgson_test::TemporaryDirectory directory;
    Window w;
    w.fill(first_example);
    w.app->calculate_schedule();
    w.app->show_chart();
    // Cancelled: nothing happens.
    w.dialogs->save_answers = {QString()};
    // An empty file name stands for a cancelled dialog. It must give neither a confirmation nor a
    // warning.
    w.app->chart_window->save_chart();
    QVERIFY(w.dialogs->informations.empty());
    QVERIFY(w.dialogs->warnings.empty());
    // A folder that does not exist: a warning naming the file and the
    // reason, no confirmation.
    const QString missing = hodgson_test::path_in(directory, "no-such-folder/chart.png");
    w.dialogs->save_answers = {missing};
    w.app->chart_window->save_chart();
    QVERIFY(w.dialogs->informations.empty());
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    QCOMPARE(w.dialogs->warnings[0].title, QString("Warning"));
    // The message gives the file name without its folder.
    QCOMPARE(w.dialogs->warnings[0].message, QString("The chart could not be saved to chart.png: the folder does not exist."));
    // Hidden files are listed too, so a temporary file left by the failed save would be noticed.
    QVERIFY(QDir(QString::fromStdString(directory.path().string())).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The window goes on working.
    w.dialogs->save_answers = {hodgson_test::path_in(directory, "chart.svg")};
    w.app->chart_window->save_chart();
    QCOMPARE(w.dialogs->informations.size(), std::size_t{1});
}

// Here the language is chosen before the chart window exists, so the window has to start out in
// Persian. The two saves, one that works and one into a folder that does not exist, cover both
// message boxes.
void ChartWindowTest::persian_boxes() {
    const hodgson_test::TemporaryDirectory directory;
    Window w;
    w.pick_language("Persian");
    w.fill(first_example);
    w.app->calculate_schedule();
    w.app->show_chart();
    QCOMPARE(w.app->chart_window->windowTitle(), persian_chart_title);
    w.dialogs->save_answers = {hodgson_test::path_in(directory, "chart.png"), hodgson_test::path_in(directory, "missing/chart.pdf")};
    w.app->chart_window->save_chart();
    w.app->chart_window->save_chart();
    // "تصویرهای PNG"
    QCOMPARE(w.dialogs->save_file_requests[0][0].filter_label, u("\u062A\u0635\u0648\u06CC\u0631\u0647\u0627\u06CC PNG"));
    QCOMPARE(w.dialogs->informations.size(), std::size_t{1});
    // "اطلاعات", "نمودار ذخیره شد."
    QCOMPARE(w.dialogs->informations[0].title, u("\u0627\u0637\u0644\u0627\u0639\u0627\u062A"));
    QCOMPARE(w.dialogs->informations[0].message,
             u("\u0646\u0645\u0648\u062F\u0627\u0631 \u0630\u062E\u06CC\u0631\u0647 \u0634\u062F."));
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
    // "نمودار در chart.pdf ذخیره نشد: این پوشه وجود ندارد."
    QCOMPARE(w.dialogs->warnings[0].message,
             u("\u0646\u0645\u0648\u062F\u0627\u0631 \u062F\u0631 chart.pdf \u0630\u062E\u06CC\u0631\u0647 \u0646\u0634\u062F: "
               "\u0627\u06CC\u0646 \u067E\u0648\u0634\u0647 \u0648\u062C\u0648\u062F \u0646\u062F\u0627\u0631\u062F."));
}

void ChartWindowTest::due_mark_tooltip_names_its_jobs() {
    Window w;
    w.fill({{1, 5, 10}, {2, 3, 10}, {7, 2, 4}});
    w.app->calculate_schedule();
    w.app->show_chart();
    ChartWindow* chart = w.app->chart_window;
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    const auto& lane = chart->canvas->layout().lane(Lane::edd_order);
    // Jobs 1 and 2 share due date 10 and job 7 is due at 4, so three jobs give two marks. Marks
    // run from early to late, which puts the shared one at index 1.
    QCOMPARE(lane.due_marks.size(), std::size_t{2});
    QCOMPARE(QString::fromStdString(lane.due_marks[1].label->text), QString("d1,2"));
    // Two pixels below the top of the marker strip, so that the point falls on the mark and not on
    // a bar.
    const QPoint at(static_cast<int>(lane.due_marks[1].x), static_cast<int>(lane.marker_top + 2));
    QHelpEvent help(QEvent::ToolTip, at, chart->canvas->mapToGlobal(at));
    QApplication::sendEvent(chart->canvas, &help);
    QCOMPARE(QToolTip::text(), QString("Due date 10: job 1, 2"));
    QToolTip::hideText();
}

void ChartWindowTest::esc_and_ctrl_w_close_clear_all_empties() {
    Window w;
    w.fill(first_example);
    w.app->calculate_schedule();
    // The same window is closed and shown again for the second key. It must be active before the
    // key is sent, or the shortcut would not reach it.
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        w.app->show_chart();
        ChartWindow* chart = w.app->chart_window;
        chart->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(chart));
        QTest::keyClick(chart, key.key(), key.keyboardModifiers());
        QVERIFY(!chart->isVisible());
    }
    // Clear All takes the last calculation away from the chart too.
    w.app->show_chart();
    // Makes sure there is something to clear; otherwise the checks below would pass without
    // proving anything.
    QVERIFY(!w.app->chart_window->canvas->layout().lanes.empty());
    w.app->clear_all();
    // No calculation follows the clearing, so Clear All itself has to empty the open chart.
    QVERIFY(w.app->chart_window->canvas->layout().note.has_value());
    QVERIFY(w.app->chart_window->canvas->layout().lanes.empty());
}

void ChartWindowTest::opens_within_the_screen() {
    Window w;
    w.app->show_chart();
    ChartWindow* chart = w.app->chart_window;
    // The available area leaves out space reserved by the desktop, such as a task bar.
    const QSize room = chart->screen()->availableGeometry().size();
    QVERIFY2(chart->width() <= room.width() && chart->height() <= room.height(),
             qPrintable(QString("%1x%2 on %3x%4").arg(chart->width()).arg(chart->height()).arg(room.width()).arg(room.height())));
    // The minimum width must fit as well, because a layout does not let its window become narrower
    // than that.
    QVERIFY(chart->minimumSizeHint().width() <= room.width());
}

// The application object must exist before any widget, and the appearance is set before the first
// test window is built. The return value is nonzero when a test fails.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    ChartWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "chart_window_test.moc"
