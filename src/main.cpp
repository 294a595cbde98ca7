// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop application. It answers --help and --version itself, before
// anything touches a windowing system, so both work without a display (the
// build runs them to write the manual page); every other argument is left to
// Qt, which takes its standard ones (such as -platform).

#include "hodgson/ui/application.h"
#include "hodgson/version.h"

#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view usage = "Usage: hodgson-scheduler [OPTION]...\n";

constexpr std::string_view about =
    "Opens the Hodgson Scheduler window. Type the jobs (job number, processing\n"
    "time, due date) into the table and press Calculate: the results area explains\n"
    "Hodgson's algorithm for the fewest late jobs step by step. The interface\n"
    "speaks English and Persian, and the explanation can be saved as a UTF-8 text\n"
    "file or as a PDF. For the Persian font, start the program in a folder that\n"
    "holds Vazir.ttf.\n";

// The arguments the program reads itself, one line each, in the layout
// help2man turns into the manual page's option list.
constexpr std::string_view own_options =
    "  --help              show this text and exit\n"
    "  --version           show the version and exit\n";

constexpr std::string_view qt_options =
    "  -platform NAME      the windowing system plugin, such as xcb, wayland or\n"
    "                      offscreen\n"
    "  -display DISPLAY    the X server to open, with the xcb plugin\n";

// Output that could not be written (a full disk, a closed pipe) is a failure.
int output_status() { return std::cout.flush() ? 0 : 1; }

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            std::cout << usage << about << "\nOptions:\n" << own_options
                      << "\nQt's standard options are accepted too, among them:\n" << qt_options;
            return output_status();
        }
        if (arg == "--version") {
            std::cout << "hodgson-scheduler " << hodgson::version << '\n' << hodgson::version_notice;
            return output_status();
        }
    }
    return hodgson::ui::run_application(argc, argv);
}
