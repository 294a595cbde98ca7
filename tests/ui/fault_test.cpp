// SPDX-License-Identifier: GPL-3.0-or-later

// The window under bad input and failing saves: every case ends in a clear
// outcome (the warning, or no confirmation and a line on standard error), no
// file already at the path is damaged, and the window stays usable.

#include "recording_dialogs.h"
#include "captured_errors.h"
#include "window_fixture.h"

#include "hodgson/ui/appearance.h"
#include "hodgson/ui/job_scheduler_app.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <iostream>
#include <memory>
#include <sstream>

#include <unistd.h>

using hodgson::ui::JobSchedulerApp;
using hodgson::ui::Tag;
using hodgson_test::Window;

namespace {

// The window still calculates after whatever happened before.
bool still_usable(Window& w) {
    // The case before may have caused warnings of its own, so only an increase counts against the
    // window.
    const std::size_t warnings_before = w.dialogs->warnings.size();
    // Clearing first keeps the rows of the case before out of this calculation. It also wipes that
    // case's input, so the tests call this helper last.
    w.app->clear_all();
    w.set_row(0, "1", "2", "3");
    w.app->calculate_schedule();
    // One job with time 2 and due date 3 is on time, so a working window lists it as [1] without a
    // new warning.
    return w.dialogs->warnings.size() == warnings_before && w.app->results->content().contains("[1]");
}

using hodgson_test::CapturedErrors;

}  // namespace

// The tests drive a real window through the Window fixture. Its dialogs are recorders: warnings
// and confirmations pile up in lists, and the paths a user would choose are queued in
// save_answers. Each test builds its own windows, so none depends on another.
class FaultTest : public QObject {
    Q_OBJECT

private slots:
    void hostile_field_texts_data();
    void hostile_field_texts();
    void two_thousand_rows();
    void huge_results_area_saves_whole();
    void failed_saves_leave_files_alone();
    void broken_font_file_fails_only_the_persian_pdf();
};

// Qt finds this table by the _data suffix and runs hostile_field_texts once for each row.
void FaultTest::hostile_field_texts_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("valid");
    QTest::newRow("100,000 digits") << QString(100000, u'9') << false;
    QTest::newRow("100,000 letters") << QString(100000, u'x') << false;
    // As long as the row of nines above but valid, since its value is just 7: what counts is the
    // number, not the length of the text.
    QTest::newRow("100,000 leading zeros") << QString(99999, u'0') + u'7' << true;
    QTest::newRow("100,000 blanks around") << QString(50000, u' ') + "7" + QString(50000, u'\u00A0') << true;
    // The length 3 is passed because fromUtf16 would otherwise stop at the NUL and leave a plain,
    // valid "1".
    QTest::newRow("NUL inside") << QString::fromUtf16(u"1\u00002", 3) << false;
    QTest::newRow("NUL only") << QString(1, QChar(u'\0')) << false;
    QTest::newRow("lone high surrogate") << QString::fromUtf16(u"1\xD800", 2) << false;
    // The literal is split because a hexadecimal escape takes every hex digit that follows: in one
    // piece the 1 would become part of the escape.
    QTest::newRow("lone low surrogate") << QString::fromUtf16(u"\xDC00" u"1", 2) << false;
    QTest::newRow("surrogate pair digit") << QString::fromUtf16(u"\U0001D7D7", 2) << true;  // MATHEMATICAL BOLD DIGIT NINE
}

void FaultTest::hostile_field_texts() {
    QFETCH(QString, field);
    QFETCH(bool, valid);
    Window w;
    // Only the processing time varies. The job number is valid, and the due date of 99999 leaves
    // ample room for the accepted values 7 and 9.
    w.set_row(0, "1", field, "99999");
    w.app->calculate_schedule();
    if (valid) {
        QVERIFY(w.dialogs->warnings.empty());
        QVERIFY(w.app->results->content().startsWith("Initial Sequence (EDD): [1]"));
    } else {
        QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
        QCOMPARE(w.dialogs->warnings[0].message, QString("Please enter valid numeric values."));
        // Refused input leaves the results empty, with no half-written trace.
        QVERIFY(w.app->results->content().isEmpty());
    }
    QVERIFY(still_usable(w));
}

void FaultTest::two_thousand_rows() {
    Window w;
    for (int i = 0; i < 2000; ++i) w.app->add_row();
    // The window starts with one row, so 2000 more make 2001.
    QCOMPARE(w.app->row_count, 2001);
    // Removing the first row, not the last, makes all the others move up. The loop below then
    // needs rows 0 to 1999 to be the remaining ones.
    w.app->remove_row(w.app->row_widgets(0).row_frame, w.app->row_widgets(0).j_entry, w.app->row_widgets(0).tj_entry,
                      w.app->row_widgets(0).dj_entry);
    for (std::size_t i = 0; i < 2000; ++i) {
        // Each job takes 1, so job 1000 ends at exactly 1000 and job 2000 at exactly 2000. Both
        // halves just meet their due dates, and a job ending on its due date is not late.
        w.set_row(i, QString::number(i + 1), "1", QString::number(i < 1000 ? 1000 : 2000));
    }
    w.app->calculate_schedule();
    QVERIFY(w.dialogs->warnings.empty());
    const QStringList lines = w.app->results->content().split('\n');
    // Every job fits: the initial sequence, 2000 placements, the two lists,
    // each line followed by an empty one.
    QCOMPARE(lines.size(), 2 * (1 + 2000 + 2) + 1);
    // Line n of the trace stands at index 2n because of the empty lines between: one initial line
    // and 2000 placements put the final sequence at 2 * 2001.
    QVERIFY(lines[2 * 2001].startsWith("Final Sequence: [1, 2, 3,"));
    QCOMPARE(lines[2 * 2002], QString("Delayed Jobs: []"));
    QCOMPARE(w.app->job_rows.size(), std::size_t{2000});
    QVERIFY(still_usable(w));
}

void FaultTest::huge_results_area_saves_whole() {
    const hodgson_test::TemporaryDirectory directory;
    for (const QString language : {"English", "Persian"}) {
        Window w;
        if (language == "Persian") w.app->change_language(language);
        QString content;
        content.reserve(100000 * 12);
        for (int i = 0; i < 100000; ++i) content += "line " + QString::number(i) + '\n';
        w.app->results->append_text(content, Tag::left);
        // The area holds the 100,000 lines and the empty one after them.
        QCOMPARE(w.app->results->content().split(u'\n').size(), 100001);

        const QString text_path = hodgson_test::path_in(directory, language + ".txt");
        const QString pdf_path = hodgson_test::path_in(directory, language + ".pdf");
        // The answers are used in order, so the text path has to come first, as save_text is
        // called first.
        w.dialogs->save_answers = {text_path, pdf_path};
        w.app->save_text();
        w.app->save_pdf();
        QCOMPARE(w.dialogs->informations.size(), std::size_t{2});
        // Text without right-to-left letters is written as it is, in both languages.
        QCOMPARE(hodgson_test::file_bytes(text_path), content.toUtf8());
        // The page count below looks for "/Type /Page" followed by a character that ends the name,
        // so that the "/Type /Pages" nodes of the page tree are not counted as pages. Even a page
        // holding 100 lines, 1440 points high, would make a thousand of them.
        const QByteArray pdf = hodgson_test::file_bytes(pdf_path);
        QVERIFY(pdf.startsWith("%PDF-"));
        // 100,000 lines at 14.4 points need well over a thousand pages.
        QVERIFY(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page>") +
                    pdf.count("/Type /Page/") + pdf.count("/Type /Page ") > 1000);
        QVERIFY(still_usable(w));
    }
}

void FaultTest::failed_saves_leave_files_alone() {
    const hodgson_test::TemporaryDirectory directory;
    Window w;
    w.set_row(0, "1", "2", "3");
    // A real trace to save, so that the failures below come from the paths and not from an empty
    // results area.
    w.app->calculate_schedule();

    // A folder that does not exist.
    {
        // Each block captures errors anew, so the count of two is for its own two saves alone.
        CapturedErrors errors;
        w.dialogs->save_answers = {hodgson_test::path_in(directory, "no/such/folder/a.txt"), hodgson_test::path_in(directory, "no/such/folder/a.pdf")};
        w.app->save_text();
        w.app->save_pdf();
        QVERIFY(w.dialogs->informations.empty());
        QCOMPARE(QString::fromStdString(errors.text()).count("hodgson-scheduler: Save Result:"), 2);
        // A failed save must not create the missing folders on the way either.
        QVERIFY(!QFileInfo::exists(hodgson_test::path_in(directory, "no")));
    }

    // A folder nobody may write into. The super-user may write anywhere, so it
    // gets a folder of a read-only file system instead.
    {
        QString read_only = "/proc";
        if (::geteuid() != 0) {
            read_only = hodgson_test::path_in(directory, "locked");
            QVERIFY(QDir(QString::fromStdString(directory.path().string())).mkdir("locked"));
            // Written before the folder is locked, as it could not be created afterwards.
            hodgson_test::write_bytes(read_only + "/kept.txt", "earlier text");
            // Reading and entering stay allowed so that the checks below can look inside. The lock
            // is on the folder and not on kept.txt, so it stops only a save that has to create or
            // replace an entry in the folder, not one that writes straight into the existing file.
            QVERIFY(QFile::setPermissions(read_only, QFile::ReadOwner | QFile::ExeOwner));
        }
        CapturedErrors errors;
        w.dialogs->save_answers = {read_only + "/kept.txt", read_only + "/kept.pdf"};
        w.app->save_text();
        w.app->save_pdf();
        QVERIFY(w.dialogs->informations.empty());
        QCOMPARE(QString::fromStdString(errors.text()).count("hodgson-scheduler: Save Result:"), 2);
        if (::geteuid() != 0) {
            QCOMPARE(hodgson_test::file_bytes(read_only + "/kept.txt"), QByteArray("earlier text"));
            QVERIFY(!QFileInfo::exists(read_only + "/kept.pdf"));
            // Write permission comes back, since without it the files inside could not be deleted
            // when the temporary directory is cleaned up.
            QFile::setPermissions(read_only, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    // A path that is taken by a folder with a file in it.
    {
        QVERIFY(QDir(QString::fromStdString(directory.path().string())).mkpath("taken.txt"));
        // A file inside shows whether the folder was emptied or replaced, and a folder that is not
        // empty cannot simply be removed to make way for the new file.
        hodgson_test::write_bytes(hodgson_test::path_in(directory, "taken.txt/inside"), "inside");
        CapturedErrors errors;
        w.dialogs->save_answers = {hodgson_test::path_in(directory, "taken.txt")};
        w.app->save_text();
        QVERIFY(w.dialogs->informations.empty());
        QCOMPARE(hodgson_test::file_bytes(hodgson_test::path_in(directory, "taken.txt/inside")), QByteArray("inside"));
        QVERIFY(!errors.text().empty());
    }
    QVERIFY(still_usable(w));
}

void FaultTest::broken_font_file_fails_only_the_persian_pdf() {
    const QByteArray font = QByteArray::fromStdString(hodgson_test::read_file(hodgson_test::fixture_font()));

    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
    };
    // The cuts fail at different depths: a third of the file still has a whole header but lacks
    // much of the data, while 40 bytes hold the 12-byte font header, one 16-byte table record and
    // only part of the next.
    const Case cases[] = {
        {"a folder named Vazir.ttf", [](const QString& path) { QVERIFY(QDir().mkdir(path)); }},
        {"a truncated font", [&](const QString& path) { hodgson_test::write_bytes(path, font.left(font.size() / 3)); }},
        {"a font cut inside its header", [&](const QString& path) { hodgson_test::write_bytes(path, font.left(40)); }},
        {"an empty file", [](const QString& path) { hodgson_test::write_bytes(path, {}); }},
    };
    for (const Case& c : cases) {
        // Declared outside the inner block, so the window is gone and the working directory
        // restored before this folder is deleted.
        const hodgson_test::TemporaryDirectory directory;
        // A QVERIFY that fails inside the lambda returns only from the lambda: the test is marked
        // as failed, but the loop goes on with this case.
        c.make(hodgson_test::path_in(directory, "Vazir.ttf"));
        {
            // Entered before the window is built, so that the window works in the folder with the
            // unusable Vazir.ttf from the start.
            const hodgson_test::ScopedWorkingDirectory in_directory(directory.path());
            Window w;
            w.set_row(0, "1", "2", "3");
            // The language is changed before calculating so that the trace itself is in Persian
            // and its PDF needs the font.
            w.app->change_language("Persian");
            w.app->calculate_schedule();
            hodgson_test::write_bytes(hodgson_test::path_in(directory, "kept.pdf"), "earlier save");

            CapturedErrors errors;
            // One path for each of the three saves below, in their order: the Persian PDF that
            // fails, the text file and the English PDF.
            w.dialogs->save_answers = {hodgson_test::path_in(directory, "kept.pdf"), hodgson_test::path_in(directory, "trace.txt"),
                                       hodgson_test::path_in(directory, "english.pdf")};
            w.app->save_pdf();
            QVERIFY2(w.dialogs->informations.empty(), c.name);
            QCOMPARE(w.dialogs->warnings.size(), std::size_t{1});
            QVERIFY2(errors.text().find("Save Result: PDF failed") != std::string::npos, c.name);
            QCOMPARE(hodgson_test::file_bytes(hodgson_test::path_in(directory, "kept.pdf")), QByteArray("earlier save"));

            // The text file does not need the font, and an English trace's PDF
            // does not either.
            w.app->save_text();
            w.app->change_language("English");
            // Calculated again after the change of language, so that the PDF is made from an
            // English trace.
            w.app->calculate_schedule();
            w.app->save_pdf();
            // Two, for the text file and the English PDF; the failed save added none.
            QCOMPARE(w.dialogs->informations.size(), std::size_t{2});
            QVERIFY(hodgson_test::file_bytes(hodgson_test::path_in(directory, "english.pdf")).startsWith("%PDF-"));
            QVERIFY(still_usable(w));
        }
    }
}

// As with any Qt widgets test, the application object comes before the first window. The result of
// qExec becomes the exit code, 0 when everything passed.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    FaultTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fault_test.moc"
