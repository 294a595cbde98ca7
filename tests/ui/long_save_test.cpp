// SPDX-License-Identifier: GPL-3.0-or-later

// Saving a long results area as text: the area hands its content over a part
// at a time, and the file holds what the area holds, typed edits included,
// whatever the size.

#include "display_oracle.h"
#include "files.h"
#include "recording_dialogs.h"
#include "temporary_directory.h"
#include "window_fixture.h"
#include "worst_case.h"

#include "hodgson/ui/appearance.h"
#include "hodgson/ui/job_scheduler_app.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <string>

using hodgson::ui::Tag;
using hodgson_test::Window;

namespace {

std::string all_parts(hodgson::ui::ResultsArea& area, int& parts) {
    const auto next_part = area.content_in_parts();
    std::string content;
    parts = 0;
    for (std::string_view part = next_part(); !part.empty(); part = next_part()) {
        content += part;
        ++parts;
    }
    return content;
}

}  // namespace

class LongSaveTest : public QObject {
    Q_OBJECT

private slots:
    void parts_hold_the_content_with_its_edits();
    void long_trace_is_saved_as_the_area_holds_it_data();
    void long_trace_is_saved_as_the_area_holds_it();
};

void LongSaveTest::parts_hold_the_content_with_its_edits() {
    hodgson::ui::ResultsArea area;
    // Far more than one part: 30,000 numbered lines, no-break spaces in them,
    // then lines in visual form, whose display-only marks are not content.
    std::string expected;
    QString stored;
    for (int n = 1; n <= 30000; ++n) {
        const std::string line = "line\xC2\xA0" + std::to_string(n) + "\n";
        stored += QString::fromUtf8(line);
        expected += line;
    }
    area.append_text(stored, Tag::left);
    area.append_visual_text(QString::fromUtf8("\xEF\xBA\x8E\xEF\xBA\x91 1\n\xEF\xBA\xAD\xEF\xBA\xA9"), Tag::right);
    expected += "\xEF\xBA\x8E\xEF\xBA\x91 1\n\xEF\xBA\xAD\xEF\xBA\xA9";

    // Typed at the very end: a line break within the block (Shift+Enter), a
    // character outside the BMP, and an unpaired surrogate, which the file
    // gets as '?'.
    QTextCursor end(area.document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString(QChar::LineSeparator) + QString::fromUtf8("\xF0\x9F\x99\x82") + QChar(0xD800));
    expected += "\n\xF0\x9F\x99\x82?";

    // And in the first line, which the first part holds.
    QTextCursor start(area.document());
    start.insertText("typed ");
    expected.insert(0, "typed ");

    int parts = 0;
    QCOMPARE(all_parts(area, parts), expected);
    QVERIFY2(parts > 1, "the content fitted into one part");

    // An empty area hands over nothing.
    area.delete_all();
    QCOMPARE(all_parts(area, parts), std::string());
    QCOMPARE(parts, 0);
}

void LongSaveTest::long_trace_is_saved_as_the_area_holds_it_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "English";
    QTest::newRow("Persian") << "Persian";
}

void LongSaveTest::long_trace_is_saved_as_the_area_holds_it() {
    QFETCH(QString, language);
    const hodgson_test::TemporaryDirectory directory;
    Window w;
    w.pick_language(language);
    // 300 jobs in the longest-trace shape: 22,953 trace lines.
    w.fill(hodgson::bench::worst_case_jobs(300, hodgson::bench::Numbers::small));
    w.app->calculate_schedule();
    w.app->results->finish_appending();
    // Typed in the middle of the trace.
    QTextCursor middle(w.app->results->document()->findBlockByNumber(w.app->results->document()->blockCount() / 2));
    middle.insertText("typed ");

    const std::string shown = w.app->results->content().toStdString();
    QVERIFY(shown.find("typed ") != std::string::npos);
    // In English the file is the area's content as it stands; in Persian each
    // line passes through the display conversion once more (GNU FriBidi's
    // here, as a second implementation).
    std::string expected;
    if (language == "English") {
        expected = shown;
    } else {
        for (std::size_t start = 0;;) {
            const std::size_t end = shown.find('\n', start);
            expected += hodgson_test::fribidi_visual_form(shown.substr(start, end - start));
            if (end == std::string::npos) break;
            expected += '\n';
            start = end + 1;
        }
        QVERIFY(expected != shown);
    }

    w.dialogs->save_answers = {hodgson_test::path_in(directory, "trace.txt")};
    w.app->save_text();
    QCOMPARE(w.dialogs->informations.size(), std::size_t{1});
    QVERIFY(hodgson_test::read_file(directory / "trace.txt") == expected);
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    LongSaveTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "long_save_test.moc"
