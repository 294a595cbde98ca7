// SPDX-License-Identifier: GPL-3.0-or-later

// Saving from the window as a user meets it: a trace keeps the language it
// was calculated in whatever the interface speaks when it is saved, and the
// save dialogs are titled, propose a name and start where the last one ended.

#include "export_test_support.h"
#include "recording_dialogs.h"
#include "window_fixture.h"
#include "worked_examples.h"

#include "files.h"
#include "temporary_directory.h"
#include "unprivileged_files.h"
#include "hodgson/ui/appearance.h"
#include "hodgson/ui/job_scheduler_app.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cmath>
#include <filesystem>

using hodgson_test::Window;

namespace {

const std::vector<hodgson::Job> first_example{{1, 2, 3}, {2, 4, 5}, {3, 3, 7}, {4, 1, 8}};

QByteArray english_area() {
    return QByteArray(hodgson_test::first_example_english_area.data(),
                      static_cast<qsizetype>(hodgson_test::first_example_english_area.size()));
}

// The non-empty lines of a saved PDF.
std::vector<hodgson_test::PdfLine> pdf_lines(const QString& path) {
    const hodgson_test::PdfContent pdf = hodgson_test::read_pdf(path.toStdString());
    return pdf.lines;
}

}  // namespace

class SavingTest : public QObject {
    Q_OBJECT
private slots:
    void persian_trace_saved_after_switching_to_english();
    void english_trace_saved_after_switching_to_persian();
    void dialogs_are_titled_propose_a_name_and_remember_the_folder();
    void a_read_only_file_is_refused_to_an_ordinary_user();
};

void SavingTest::persian_trace_saved_after_switching_to_english() {
    const hodgson_test::TemporaryDirectory directory;
    const hodgson_test::ScopedWorkingDirectory in_directory(directory.path());
    hodgson_test::install_persian_font();
    Window w;
    w.pick_language("Persian");
    w.fill(first_example);
    w.app->calculate_schedule();
    w.pick_language("English");

    // The text file reads as the Persian save does: every word in reading
    // order, not backwards; the box speaks the interface's language.
    w.dialogs->save_answers = {hodgson_test::path_in(directory, "trace.txt"), hodgson_test::path_in(directory, "trace.pdf")};
    w.app->save_text();
    QCOMPARE(hodgson_test::file_bytes(hodgson_test::path_in(directory, "trace.txt")),
             QByteArray::fromStdString(hodgson_test::golden_file("persian-first-example-saved.txt")));
    QCOMPARE(w.dialogs->informations.back().title, QString("Info"));

    // The PDF draws the Persian lines right-aligned in Vazir, 40 points from
    // the right edge of the 612-point page.
    w.app->save_pdf();
    QCOMPARE(w.dialogs->informations.size(), std::size_t{2});
    const auto lines = pdf_lines(hodgson_test::path_in(directory, "trace.pdf"));
    QCOMPARE(lines.size(), std::size_t{9});
    for (const auto& line : lines) {
        QVERIFY2(std::abs(line.right - 572) < 2, line.text.c_str());
        QVERIFY2(line.left > 100, line.text.c_str());
        QVERIFY2(line.font.find("Vazir") != std::string::npos, line.font.c_str());
    }
}

void SavingTest::english_trace_saved_after_switching_to_persian() {
    const hodgson_test::TemporaryDirectory directory;
    const hodgson_test::ScopedWorkingDirectory in_directory(directory.path());
    hodgson_test::install_persian_font();
    Window w;
    w.fill(first_example);
    w.app->calculate_schedule();
    // Typed text goes with the area's form: this Persian word stays in
    // reading order, unshaped, as it was typed into an English trace.
    const QString typed = QString::fromUtf8("\u06A9\u0627\u0631");  // "کار"
    QTextCursor end = w.app->results->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(typed);
    w.pick_language("Persian");

    w.dialogs->save_answers = {hodgson_test::path_in(directory, "trace.txt"), hodgson_test::path_in(directory, "trace.pdf")};
    w.app->save_text();
    QCOMPARE(hodgson_test::file_bytes(hodgson_test::path_in(directory, "trace.txt")), english_area() + typed.toUtf8());

    // The PDF draws the English lines left-aligned in Helvetica, 40 points
    // from the left edge; the box is Persian.
    w.app->save_pdf();
    QCOMPARE(w.dialogs->informations.size(), std::size_t{2});
    QCOMPARE(w.dialogs->informations.back().title, QString::fromUtf8("\u0627\u0637\u0644\u0627\u0639\u0627\u062A"));
    const auto lines = pdf_lines(hodgson_test::path_in(directory, "trace.pdf"));
    QCOMPARE(lines.size(), std::size_t{10});
    QCOMPARE(lines.front().text, std::string("Initial Sequence (EDD): [1, 2, 3, 4]"));
    for (const auto& line : lines) {
        QVERIFY2(std::abs(line.left - 40) < 2, line.text.c_str());
    }
    QVERIFY2(lines.front().font.find("Helvetica") != std::string::npos, lines.front().font.c_str());
}

void SavingTest::dialogs_are_titled_propose_a_name_and_remember_the_folder() {
    const hodgson_test::TemporaryDirectory directory;
    const QString folder = QString::fromStdString(directory.path().string());
    QVERIFY(QDir(folder).mkdir("class"));
    const QString table = hodgson_test::path_in(directory, "class/week1.csv");
    hodgson_test::write_bytes(table, "j,tj,dj\n1,2,3\n");
    Window w;

    // Before any choice: a plain name, in the toolkit's starting folder.
    w.dialogs->save_answers = {QString(), QString(), QString()};
    w.app->save_text();
    w.app->save_pdf();
    w.app->save_table();
    QCOMPARE(w.dialogs->save_requests.size(), std::size_t{3});
    QCOMPARE(w.dialogs->save_requests[0].title, QString("Save Result as Text"));
    QCOMPARE(w.dialogs->save_requests[0].proposed, QString("hodgson-result.txt"));
    QCOMPARE(w.dialogs->save_requests[1].title, QString("Save Result as PDF"));
    QCOMPARE(w.dialogs->save_requests[1].proposed, QString("hodgson-result.pdf"));
    QCOMPARE(w.dialogs->save_requests[2].title, QString("Save Job Table"));
    QCOMPARE(w.dialogs->save_requests[2].proposed, QString("jobs.csv"));

    // After Open, Save Job Table proposes the opened file, and every dialog
    // starts in its folder.
    w.dialogs->open_answers = {table};
    w.app->open_table();
    QCOMPARE(w.dialogs->open_requests.back().title, QString("Open Job Table"));
    QCOMPARE(w.dialogs->open_requests.back().folder, QString());
    w.dialogs->save_answers = {QString(), QString()};
    w.app->save_table();
    w.app->save_text();
    QCOMPARE(w.dialogs->save_requests[3].proposed, table);
    QCOMPARE(w.dialogs->save_requests[4].proposed, folder + "/class/hodgson-result.txt");

    // A save elsewhere moves the starting folder there, for Open too.
    w.app->calculate_schedule();
    w.dialogs->save_answers = {hodgson_test::path_in(directory, "out.txt"), QString()};
    w.app->save_text();
    w.app->save_pdf();
    QCOMPARE(w.dialogs->save_requests[6].proposed, folder + "/hodgson-result.pdf");
    w.dialogs->open_answers = {QString()};
    w.app->open_table();
    QCOMPARE(w.dialogs->open_requests.back().folder, folder);
}

// A file of mode 0444 is refused as a shell refuses "> file" to an ordinary
// user: a warning with the reason, the file left as it was. Root may write
// it, as root's own redirection may; run as root, the save runs with this
// thread's file access dropped to "nobody", which the window's saves, made
// on this thread, then go through.
void SavingTest::a_read_only_file_is_refused_to_an_ordinary_user() {
    const hodgson_test::TemporaryDirectory directory;
    std::filesystem::permissions(directory.path(), std::filesystem::perms::all);
    const QString path = hodgson_test::path_in(directory, "trace.txt");
    hodgson_test::write_bytes(path, "keep");
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    Window w;
    w.fill(first_example);
    w.app->calculate_schedule();
    {
        const hodgson_test::UnprivilegedFiles ordinary_user;
        if (::geteuid() == 0 && !ordinary_user.active()) QSKIP("cannot drop file access to nobody");
        w.dialogs->save_answers = {path, path};
        w.app->save_text();
        w.app->save_pdf();
    }
    QCOMPARE(w.dialogs->informations.size(), std::size_t{0});
    QCOMPARE(w.dialogs->warnings.size(), std::size_t{2});
    for (const hodgson_test::ShownBox& box : w.dialogs->warnings) {
        QCOMPARE(box.message, QString("The result could not be saved to trace.txt: you may not write that file."));
    }
    QCOMPARE(hodgson_test::file_bytes(path), QByteArray("keep"));
    QCOMPARE(directory.entries(), std::vector<std::string>{"trace.txt"});
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    hodgson::ui::apply_appearance(application);
    SavingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "saving_test.moc"
