// SPDX-License-Identifier: GPL-3.0-or-later

// The worksheet and the answer key, read back with poppler: the code, every
// job of the table, the question and the room for the answer; the trace, the
// answer and the chart in the key; Persian sheets right to left in Vazir;
// long tables and traces over several pages; and failures.

#include "export_test_support.h"
#include "worked_example.h"

#include "hodgson/export/exercise_sheets.h"
#include "hodgson/scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using hodgson::ExerciseSheet;
using hodgson::ExportStatus;
using hodgson::Job;
using hodgson::Language;
using hodgson_test::collapse_spaces;
using hodgson_test::PdfContent;
using hodgson_test::read_pdf;
using hodgson_test::WorkingDirectory;

// In points. Only page sizes are held to this; the position checks allow half a point, written out
// at the check.
constexpr double tolerance = 0.05;
// Both margins are distances from the page's left edge, in points. A Letter page is 612 wide and
// 612 - 40 = 572, so the two sides leave the same room.
constexpr double left_margin = 40;
constexpr double right_margin = 572;

// Kept as one string with single spaces at the joins. The worksheet test puts the wrapped lines
// together the same way, so it does not depend on where the text breaks.
const std::string english_question =
    "The jobs run one at a time on one machine, from time 0. Find an order that leaves as few jobs late as "
    "possible (Hodgson's algorithm finds one). Write the jobs that finish on time, in the order they run; the "
    "jobs you leave out are late.";

// The optimality argument stays empty, so a key made from this sheet has no closing section. Tests
// that need one set it themselves or go through hodgson::exercise_sheet.
ExerciseSheet four_job_sheet() {
    ExerciseSheet sheet;
    sheet.jobs = hodgson_test::worked_example_jobs();
    sheet.code = "J4-P1.4-T50-R50-S9";
    return sheet;
}

// Saves under a relative name, so the file lands in the current directory and a test sets up its
// WorkingDirectory first. The checks are EXPECT because GoogleTest's ASSERT macros work only in
// functions returning void. After a failure the caller still gets a PdfContent, possibly an empty
// one, so callers check sizes before they index into it.
PdfContent worksheet(const ExerciseSheet& sheet, Language language) {
    const auto result = hodgson::save_worksheet(sheet, language, "worksheet.pdf");
    EXPECT_TRUE(result.ok()) << result.message;
    PdfContent pdf = read_pdf("worksheet.pdf");
    EXPECT_TRUE(pdf.loaded);
    return pdf;
}

// The counterpart of worksheet() for the key. It writes another file name, so one test can make
// both documents in the same directory.
PdfContent answer_key(const ExerciseSheet& sheet, Language language) {
    const auto result = hodgson::save_answer_key(sheet, language, "key.pdf");
    EXPECT_TRUE(result.ok()) << result.message;
    PdfContent pdf = read_pdf("key.pdf");
    EXPECT_TRUE(pdf.loaded);
    return pdf;
}

// 612 by 792 points is 8.5 by 11 inches at 72 points to the inch. The ASSERT leaves only this
// helper, not the test that called it, so it guards the loop against passing on a PDF without
// pages.
void expect_letter_pages(const PdfContent& pdf) {
    ASSERT_FALSE(pdf.pages.empty());
    for (const auto& page : pdf.pages) {
        EXPECT_NEAR(page.width, 612, tolerance);
        EXPECT_NEAR(page.height, 792, tolerance);
    }
}

// The index of each expected text among the PDF's lines, in order; a text
// that is missing (or out of order) fails the test.
std::vector<std::size_t> find_in_order(const PdfContent& pdf, const std::vector<std::string>& expected) {
    std::vector<std::size_t> found;
    std::size_t from = 0;
    for (const std::string& text : expected) {
        // The search goes on after the previous match, so other lines may stand between two
        // expected texts, and a text expected twice needs two separate lines.
        std::size_t at = from;
        while (at < pdf.lines.size() && pdf.lines[at].text != text) ++at;
        EXPECT_LT(at, pdf.lines.size()) << "not found after line " << from << ": " << text;
        // Stops at the first missing text, which leaves the result shorter than the expected list.
        // Callers compare the two sizes before they use an index from it.
        if (at == pdf.lines.size()) break;
        found.push_back(at);
        from = at + 1;
    }
    return found;
}

TEST(ExerciseSheets, EnglishWorksheet) {
    WorkingDirectory dir;
    hodgson_test::install_persian_font();  // present, but not for English
    const PdfContent pdf = worksheet(four_job_sheet(), Language::english);
    ASSERT_EQ(pdf.pages.size(), 1u);
    expect_letter_pages(pdf);
    // The font file lies in the directory, yet the document may name one font only, so a Vazir
    // font used or embedded for English would show up here.
    ASSERT_EQ(pdf.fonts.size(), 1u);
    EXPECT_EQ(pdf.fonts[0].name, "Helvetica");

    const std::vector<std::string> texts = pdf.texts();
    // Nine fixed lines at the top, three at the bottom and at least one for the question make 13.
    // With fewer, the iterator ranges below would overlap or leave the vector.
    ASSERT_GE(texts.size(), 13u);
    const std::vector<std::string> top(texts.begin(), texts.begin() + 9);
    EXPECT_EQ(top, (std::vector<std::string>{"Hodgson's Algorithm: Exercise", "Exercise code: J4-P1.4-T50-R50-S9",
                                             "Name:", "j: job number · tj: processing time · dj: due date",
                                             "j tj dj", "1 2 3", "2 4 5", "3 3 7", "4 1 8"}));
    // The question, wrapped over several lines, then the answer's room.
    const std::vector<std::string> bottom(texts.end() - 3, texts.end());
    EXPECT_EQ(bottom, (std::vector<std::string>{"On-time jobs, in order:", "Late jobs:", "Number of late jobs:"}));
    std::string question;
    // Whatever lies between the nine top lines and the three bottom lines is taken as the
    // question, so a stray line there fails the comparison too.
    for (auto it = texts.begin() + 9; it != texts.end() - 3; ++it) question += (question.empty() ? "" : " ") + *it;
    EXPECT_EQ(question, english_question);
    // 12 is the 9 top lines plus the 3 bottom ones. The assertion on 13 lines above keeps this
    // unsigned subtraction from wrapping around.
    EXPECT_GT(texts.size() - 12, 1u) << "the question fits no single line";

    // English reads from the left margin; the table's j column comes first.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(pdf.lines[i].left, left_margin, 0.5) << pdf.lines[i].text;
    EXPECT_LT(pdf.lines[4].left, left_margin + 48);
}

TEST(ExerciseSheets, EnglishAnswerKey) {
    WorkingDirectory dir;
    const PdfContent pdf = answer_key(four_job_sheet(), Language::english);
    expect_letter_pages(pdf);
    // These are nine entries, so the step-by-step heading has index 8 and the first trace line
    // index 9. The loop below counts on both numbers; a line added here shifts them.
    std::vector<std::string> expected{"Hodgson's Algorithm: Answer Key", "Exercise code: J4-P1.4-T50-R50-S9",
                                      "j: job number · tj: processing time · dj: due date",
                                      "j tj dj", "1 2 3", "2 4 5", "3 3 7", "4 1 8",
                                      "Hodgson's algorithm step by step"};
    for (const std::string& line : hodgson_test::english_trace) expected.push_back(line);
    // The numbers follow from the table. In due-date order the jobs finish at 2, 6, 9 and 10
    // against due dates 3, 5, 7 and 8, so three are late. Without job 2 the others finish at 2, 5
    // and 6, all on time, which leaves one late job.
    for (const char* text : {"Answer", "On-time jobs, in order: [1, 3, 4]", "Late jobs: [2]",
                             "Late jobs: 1 of 4; no order leaves fewer late.", "Schedule Chart",
                             "On time Late Due date", "EDD order", "Hodgson's schedule",
                             "Jobs: 4 · Late in EDD order: 3 · Late in Hodgson's schedule: 1 "
                             "(the fewest possible)"}) {
        expected.emplace_back(text);
    }
    const std::vector<std::size_t> found = find_in_order(pdf, expected);
    ASSERT_EQ(found.size(), expected.size());
    // The trace runs line after line, from the left margin.
    for (std::size_t k = 9; k < 9 + hodgson_test::english_trace.size(); ++k) {
        EXPECT_EQ(found[k], found[8] + (k - 8));
        EXPECT_NEAR(pdf.lines[found[k]].left, left_margin, 0.5);
    }
    // four_job_sheet carries no argument, and without one the heading of that section must be left
    // out as well.
    for (const auto& line : pdf.lines) EXPECT_NE(line.text, "Why no order leaves fewer jobs late");
}

TEST(ExerciseSheets, TheOptimalityArgumentClosesTheKeyWhenGiven) {
    WorkingDirectory dir;
    ExerciseSheet sheet = four_job_sheet();
    // Two sentences short enough for one row each, so the lines read back can be compared with
    // them directly.
    sheet.optimality_argument = {"Job 2 cannot be on time together with job 1.", "So one job must be late."};
    const PdfContent pdf = answer_key(sheet, Language::english);
    const std::vector<std::string> texts = pdf.texts();
    ASSERT_GE(texts.size(), 3u);
    // Comparing the last three lines shows both that the argument is there and that nothing is
    // printed after it.
    EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
              (std::vector<std::string>{"Why no order leaves fewer jobs late",
                                        "Job 2 cannot be on time together with job 1.", "So one job must be late."}));
}

TEST(ExerciseSheets, TheSheetsOfATableCarryItsOptimalityArgument) {
    WorkingDirectory dir;
    // Here the library writes the argument from the jobs. Job 1 finishes at 2, within its due date
    // 3; job 2 finishes at 6, past its due date 5. Of the two, job 2 takes longer (4 against 2),
    // so it is the one dropped, as the text for drop 1 says.
    const ExerciseSheet sheet = hodgson::exercise_sheet(four_job_sheet().jobs, "J4-P1.4-T50-R50-S9", Language::english);
    EXPECT_EQ(sheet.code, "J4-P1.4-T50-R50-S9");
    // The argument without its title, which the key gives as its heading.
    EXPECT_EQ(sheet.optimality_argument,
              (std::vector<std::string>{
                  "After each drop, the jobs kept among the first k in due-date order, k being where the late job "
                  "stands, are a largest set of those k jobs that can all be on time, and of such sets one with the "
                  "least total processing time (the exchange argument).",
                  "Drop 1: the jobs at positions 1 to 2 in due-date order are [1, 2]; job 2 (position 2) finished "
                  "late and job 2 (position 2) was dropped, so no order has fewer than 1 of them late.",
                  "So in every order the number of late jobs is at least 1, and in this schedule it is exactly 1: no "
                  "order has fewer late jobs.",
                  "Check without Hodgson's algorithm: a dynamic program over the jobs in due-date order gives 1 as "
                  "the fewest late jobs possible, the same number."}));
    const PdfContent pdf = answer_key(sheet, Language::english);
    const std::vector<std::string> texts = pdf.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Why no order leaves fewer jobs late"), texts.end());
    // The sentence is long and may be wrapped, so only the beginning of a line is compared.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& line) { return line.starts_with("Drop 1: "); }));
    // Without jobs there is nothing to prove, and the list is empty rather than holding a sentence
    // about zero late jobs.
    EXPECT_TRUE(hodgson::exercise_sheet({}, "", Language::english).optimality_argument.empty());
}

// The Persian texts written out as code points, in logical order.
const std::u32string persian_worksheet_title =
    U"\u0627\u0644\u06AF\u0648\u0631\u06CC\u062A\u0645 \u0647\u0627\u062C\u0633\u0648\u0646: "
    U"\u062A\u0645\u0631\u06CC\u0646";  // الگوریتم هاجسون: تمرین
const std::u32string persian_key_title =
    U"\u0627\u0644\u06AF\u0648\u0631\u06CC\u062A\u0645 \u0647\u0627\u062C\u0633\u0648\u0646: "
    U"\u067E\u0627\u0633\u062E\u200C\u0646\u0627\u0645\u0647";  // الگوریتم هاجسون: پاسخ‌نامه
const std::u32string persian_code_line =
    U"\u06A9\u062F \u062A\u0645\u0631\u06CC\u0646: J4-P1.4-T50-R50-S9";  // کد تمرین: ...

// The PDF is read from left to right, while the constants above are in logical order. The expected
// text is therefore put into visual order by FriBidi, then its spaces are reduced as a reader
// would give them.
std::string shown(const std::u32string& logical) {
    return collapse_spaces(hodgson_test::fribidi_visual_form(hodgson_test::to_utf8(logical)));
}

TEST(ExerciseSheets, PersianWorksheetReadsRightToLeftInVazir) {
    WorkingDirectory dir;
    hodgson_test::install_persian_font();
    const PdfContent pdf = worksheet(four_job_sheet(), Language::persian);
    ASSERT_EQ(pdf.pages.size(), 1u);
    expect_letter_pages(pdf);
    ASSERT_EQ(pdf.fonts.size(), 1u);
    // A search rather than an equality, because the name of an embedded subset carries a tag and a
    // plus sign in front.
    EXPECT_NE(pdf.fonts[0].name.find("Vazir"), std::string::npos) << pdf.fonts[0].name;
    EXPECT_TRUE(pdf.fonts[0].embedded);
    // Four lines come before the table, then its header and four jobs: nine lines, which the table
    // range and the indexes below need.
    ASSERT_GE(pdf.lines.size(), 9u);
    EXPECT_EQ(pdf.lines[0].text, shown(persian_worksheet_title));
    EXPECT_EQ(pdf.lines[1].text, shown(persian_code_line));
    // The table's columns run from the right: read left to right, dj tj j.
    const std::vector<std::string> texts = pdf.texts();
    const std::vector<std::string> table(texts.begin() + 4, texts.begin() + 9);
    EXPECT_EQ(table, (std::vector<std::string>{"dj tj j", "3 2 1", "5 4 2", "7 3 3", "8 1 4"}));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(pdf.lines[i].right, right_margin, 0.5) << pdf.lines[i].text;
    EXPECT_GT(pdf.lines[5].right, right_margin - 48);
}

TEST(ExerciseSheets, PersianAnswerKeyHoldsTheTraceAsTheWindowShowsIt) {
    WorkingDirectory dir;
    hodgson_test::install_persian_font();
    const PdfContent pdf = answer_key(four_job_sheet(), Language::persian);
    expect_letter_pages(pdf);
    // Title and code line take indexes 0 and 1, so the trace starts at index 2, where the loop
    // below begins.
    std::vector<std::string> expected{shown(persian_key_title), shown(persian_code_line)};
    // The trace as the results area shows it, from the golden file.
    for (const std::string& line : hodgson_test::persian_visual_trace()) expected.push_back(collapse_spaces(line));
    const std::vector<std::size_t> found = find_in_order(pdf, expected);
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t k = 2; k < found.size(); ++k) {
        // The trace lines must follow each other without a gap, and each must end at the right
        // margin, as the English ones start at the left.
        EXPECT_EQ(found[k], found[2] + (k - 2));
        EXPECT_NEAR(pdf.lines[found[k]].right, right_margin, 0.5) << pdf.lines[found[k]].text;
    }
}

TEST(ExerciseSheets, PersianWithoutTheFontFileStillReadsRightToLeft) {
    WorkingDirectory dir;
    // install_persian_font is not called, so there is no Vazir.ttf in the directory and the font
    // has to come through fontconfig. The object must exist before the save, since only later
    // lookups see its folder, and it keeps fonts of the machine out of the result.
    const hodgson_test::InstalledFonts fonts({hodgson_test::fixture_fonts()});
    const PdfContent pdf = worksheet(four_job_sheet(), Language::persian);
    // Helvetica for the code, the installed Vazir for the Persian letters.
    std::vector<std::string> names;
    // Cuts off a subset tag such as "ABCDEF+". Without a plus sign find gives npos, and npos + 1
    // wraps to 0, so the whole name stays.
    for (const auto& font : pdf.fonts) names.push_back(font.name.substr(font.name.find('+') + 1));
    // The order in which the document lists its fonts is not under test.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Helvetica", "Vazir-Regular"}));
    ASSERT_GE(pdf.lines.size(), 2u);
    EXPECT_EQ(pdf.lines[0].text, shown(persian_worksheet_title));
    EXPECT_NEAR(pdf.lines[0].right, right_margin, 0.5);
}

// The jobs of the lines that hold only numbers, three to a job.
std::multiset<std::tuple<std::int64_t, std::int64_t, std::int64_t>> jobs_in(const PdfContent& pdf) {
    // A multiset, because columns side by side mix the order of the jobs, while a job printed
    // twice must still count twice.
    std::multiset<std::tuple<std::int64_t, std::int64_t, std::int64_t>> jobs;
    for (const auto& line : pdf.lines) {
        std::istringstream words(line.text);
        std::vector<std::int64_t> numbers;
        std::string word;
        bool only_numbers = true;
        while (words >> word) {
            // Once a word holds anything but digits the flag stays false for the rest of the line,
            // so std::stoll is given digits only.
            only_numbers = only_numbers && word.find_first_not_of("0123456789") == std::string::npos;
            if (only_numbers) numbers.push_back(std::stoll(word));
        }
        // A row across three columns has nine numbers and gives three jobs. A line of, say, four
        // numbers is no table row and is skipped. The triples are read as j, tj, dj, which is the
        // English column order; a Persian table would come out reversed.
        if (!only_numbers || numbers.size() % 3 != 0) continue;
        for (std::size_t k = 0; k < numbers.size(); k += 3) jobs.emplace(numbers[k], numbers[k + 1], numbers[k + 2]);
    }
    return jobs;
}

// A fixed formula, so each run sees the same table. Times lie between 1 and 9 and due dates
// between 5 and 3 * count + 4. For count 40, job 1 gets time 1 + 7 % 9 = 8 and due date 5 + 37 %
// 120 = 42.
std::vector<Job> many_jobs(std::size_t count) {
    std::vector<Job> jobs;
    for (std::size_t i = 1; i <= count; ++i) {
        const auto n = static_cast<std::int64_t>(i);
        jobs.push_back({n, 1 + (n * 7) % 9, 5 + (n * 37) % (3 * static_cast<std::int64_t>(count))});
    }
    return jobs;
}

TEST(ExerciseSheets, ALongTableRunsInColumnsOverPages) {
    WorkingDirectory dir;
    ExerciseSheet sheet;
    sheet.jobs = many_jobs(230);
    const PdfContent pdf = worksheet(sheet, Language::english);
    expect_letter_pages(pdf);
    EXPECT_GE(pdf.pages.size(), 2u);
    std::multiset<std::tuple<std::int64_t, std::int64_t, std::int64_t>> expected;
    for (const Job& job : sheet.jobs) expected.emplace(job.j, job.tj, job.dj);
    // Equality in both directions: no job may be lost at a column or page break, and none may be
    // printed twice.
    EXPECT_EQ(jobs_in(pdf), expected);
    // Three columns of the table side by side, their headers on one line.
    const std::vector<std::string> texts = pdf.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "j tj dj j tj dj j tj dj"), texts.end());
    for (const auto& line : pdf.lines) {
        // Baselines are measured from the bottom edge, so 36 points keeps the text at least half
        // an inch above it. The other two checks keep the outer columns within the margins.
        EXPECT_GE(line.baseline, 36) << line.text;
        EXPECT_GE(line.left, left_margin - 0.5) << line.text;
        EXPECT_LE(line.right, right_margin + 0.5) << line.text;
    }
}

TEST(ExerciseSheets, ALongTraceTakesSeveralPages) {
    WorkingDirectory dir;
    ExerciseSheet sheet;
    sheet.jobs = many_jobs(40);
    sheet.code = "long";
    const PdfContent pdf = answer_key(sheet, Language::english);
    expect_letter_pages(pdf);
    EXPECT_GE(pdf.pages.size(), 4u);
    std::vector<Job> jobs = sheet.jobs;
    // The trace is built again from the same jobs, so the key is compared with the scheduler's own
    // lines and not with a stored copy.
    const std::vector<std::string> trace = hodgson::build_history(jobs, Language::english);
    ASSERT_GT(trace.size(), 150u);
    // Between the heading and the answer, the trace and nothing else; the
    // sequence lines are too long for one row and wrap at spaces.
    const std::vector<std::string> texts = pdf.texts();
    const auto heading = std::find(texts.begin(), texts.end(), "Hodgson's algorithm step by step");
    // The search starts at the heading, so a line "Answer" above the trace could not be mistaken
    // for its end.
    const auto answer = std::find(heading, texts.end(), "Answer");
    ASSERT_NE(answer, texts.end());
    std::string drawn;
    // Joining the rows with single spaces undoes both line wraps and page breaks. The expected
    // trace is joined alike, so a missing, repeated or foreign row makes the two strings differ.
    for (auto it = heading + 1; it != answer; ++it) drawn += (drawn.empty() ? "" : " ") + *it;
    std::string expected;
    for (const std::string& line : trace) expected += (expected.empty() ? "" : " ") + line;
    EXPECT_EQ(drawn, expected);
    // More rows than trace lines means that at least one line was wrapped; without that, the
    // joining above would not have tested wrapping.
    EXPECT_GT(static_cast<std::size_t>(answer - heading - 1), trace.size()) << "no sequence line wrapped";
    for (const auto& line : pdf.lines) EXPECT_GE(line.baseline, 36) << line.text;
}

// n jobs of time 1 all due at n / 2: every pass places n / 2 + 1 jobs and
// drops one, until n / 2 are left; about n^2 / 4 trace lines.
std::vector<Job> long_trace_jobs(std::int64_t count) {
    // For count 60 the jobs are due at 30. The 31st job placed finishes at 31 and is late, so one
    // is dropped, and this repeats until 30 of the 60 are left.
    std::vector<Job> jobs;
    for (std::int64_t n = 1; n <= count; ++n) jobs.push_back({n, 1, count / 2});
    return jobs;
}

TEST(ExerciseSheets, TheLeastPageCountOfAKeyIsNeverMoreThanItHas) {
    WorkingDirectory dir;
    for (const std::vector<Job>& jobs : {hodgson_test::worked_example_jobs(), many_jobs(40), many_jobs(230),
                                         long_trace_jobs(60)}) {
        SCOPED_TRACE(jobs.size());
        // Built through exercise_sheet, so the real key also holds the optimality argument. The
        // least count is given only the jobs and has to stay at or below the real number of pages.
        const ExerciseSheet sheet = hodgson::exercise_sheet(jobs, "code", Language::english);
        const PdfContent pdf = answer_key(sheet, Language::english);
        const std::uint64_t least = hodgson::answer_key_least_pages(jobs);
        EXPECT_GE(least, 1u);
        EXPECT_LE(least, pdf.pages.size());
    }
    EXPECT_EQ(hodgson::answer_key_least_pages({}), 0u);
}

TEST(ExerciseSheets, AnAnswerKeyPastTheResultPdfsPageLimitIsRefused) {
    WorkingDirectory dir;
    // 2,000 jobs: over a million trace lines, some 14 million points of
    // rows at 726 points a page. Refused from the table alone, by the
    // sheet's own save too, and nothing is written.
    const std::vector<Job> refused = long_trace_jobs(2000);
    // Some 14 million points at 726 a page come to about 19,000 pages, far beyond the limit of
    // 5,000.
    EXPECT_GT(hodgson::answer_key_least_pages(refused), hodgson::pdf_max_pages);
    const auto early = hodgson::answer_key_refused(refused);
    ASSERT_TRUE(early.has_value());
    EXPECT_EQ(early->status, ExportStatus::too_many_pages);
    EXPECT_EQ(early->page_limit, hodgson::pdf_max_pages);
    EXPECT_EQ(early->message, "the PDF would have more than 5000 pages");
    // Saving without asking answer_key_refused first must give the same status and limit, so a
    // caller that skips the early question is still stopped.
    const auto saved = hodgson::save_answer_key(ExerciseSheet{refused, "long", {}}, Language::english, "key.pdf");
    EXPECT_EQ(saved.status, ExportStatus::too_many_pages);
    EXPECT_EQ(saved.page_limit, hodgson::pdf_max_pages);

    // 1,000 jobs: 251,503 lines, fewer pages than the limit by the least
    // count, more once the long lines wrap. The key stops at the limit.
    const std::vector<Job> stopped = long_trace_jobs(1000);
    // At about 14 points a line, 251,503 lines take some 3.52 million points, or about 4,850
    // pages. That is under the limit, so the refusal can only come while the key is being made.
    EXPECT_FALSE(hodgson::answer_key_refused(stopped).has_value());
    const auto stopped_save =
        hodgson::save_answer_key(hodgson::exercise_sheet(stopped, "long", Language::english), Language::english,
                                 "key.pdf");
    EXPECT_EQ(stopped_save.status, ExportStatus::too_many_pages);
    EXPECT_EQ(stopped_save.page_limit, hodgson::pdf_max_pages);
    // Covers both saves above: the one refused at the start and the one stopped on the way, which
    // must not leave part of a file.
    EXPECT_TRUE(dir.entries().empty());

    // A key well within the limit is not refused.
    EXPECT_FALSE(hodgson::answer_key_refused(long_trace_jobs(60)).has_value());
}

TEST(ExerciseSheets, AnEmptyTable) {
    WorkingDirectory dir;
    const PdfContent sheet = worksheet(ExerciseSheet{}, Language::english);
    EXPECT_EQ(sheet.pages.size(), 1u);
    const std::vector<std::string> sheet_texts = sheet.texts();
    // The header row is printed even when no job follows it.
    EXPECT_NE(std::find(sheet_texts.begin(), sheet_texts.end(), "j tj dj"), sheet_texts.end());
    const PdfContent key = answer_key(ExerciseSheet{}, Language::english);
    const std::vector<std::string> texts = key.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "No data entered."), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Schedule Chart"), texts.end());
    // No code line without a code.
    ASSERT_GE(texts.size(), 2u);
    // The legend comes directly after the title. With a code it would be at index 2, so an empty
    // code line would be noticed here.
    EXPECT_EQ(texts[1], "j: job number · tj: processing time · dj: due date");
}

TEST(ExerciseSheets, FailuresLeaveNothingBehind) {
    WorkingDirectory dir;
    // The folder "missing" was not created, so the file cannot be opened for writing.
    const auto unwritable = hodgson::save_worksheet(four_job_sheet(), Language::english, "missing/worksheet.pdf");
    EXPECT_EQ(unwritable.status, ExportStatus::write_failed);
    // A file of this name that is no font is an error. It differs from having no such file, where
    // Persian sheets use an installed font.
    hodgson_test::write_file("Vazir.ttf", "not a font");
    const auto unusable = hodgson::save_answer_key(four_job_sheet(), Language::persian, "key.pdf");
    EXPECT_EQ(unusable.status, ExportStatus::font_unusable);
    // Only the file this test wrote itself may remain, so neither failed save has left a PDF or a
    // temporary file.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"Vazir.ttf"}));
}

}  // namespace
