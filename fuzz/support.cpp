// SPDX-License-Identifier: GPL-3.0-or-later

#include "support.h"

#include "hodgson/unicode.h"
#include "hodgson/visual_form.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>

#ifndef HODGSON_FUZZ_FONT
#error "HODGSON_FUZZ_FONT must name the Persian font file shipped with the tests"
#endif

namespace hodgson::fuzz {
namespace {

// Holds an empty function until set_failure_handler assigns through the returned reference; fail()
// reads the same object.
FailureHandler& failure_handler() {
    static FailureHandler handler;
    return handler;
}

// Made from fuzz/targets.txt, the one list of the targets.
#define HODGSON_FUZZ_LIST_ENTRY(name) {#name, &name},
constexpr Target all_targets[] = {
#include "target_list.inc"
};
#undef HODGSON_FUZZ_LIST_ENTRY

// The per-process scratch directory, removed at a normal exit.
class Scratch {
public:
    Scratch()
        : root_(std::filesystem::temp_directory_path() /
                ("hodgson-fuzz-" + std::to_string(static_cast<long long>(::getpid())))) {
        // An aborted process skips the destructor, and process IDs are reused, so a directory of
        // this name may still hold old files.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~Scratch() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// Thrown by fail() for a finding that HODGSON_FUZZ_IGNORE names; run()
// catches it.
struct IgnoredFinding {};

bool is_ignored(const std::string& message) {
    static const std::vector<std::string> ignored = [] {
        std::vector<std::string> texts;
        const char* value = std::getenv("HODGSON_FUZZ_IGNORE");
        std::string_view rest = value ? value : "";
        while (!rest.empty()) {
            const std::size_t bar = rest.find('|');
            // An empty text would be found in every message and so ignore every finding. For
            // "a||b" the bar is at 1, then at 0 (skipped), then absent, giving "a" and "b".
            if (bar != 0) texts.emplace_back(rest.substr(0, bar));
            // Without this break, npos + 1 would wrap to 0, nothing would be removed and the loop
            // would never end.
            if (bar == std::string_view::npos) break;
            rest.remove_prefix(bar + 1);
        }
        return texts;
    }();
    for (const std::string& text : ignored) {
        if (message.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// Passing nullptr empties the function, which brings back the default of printing and aborting.
void set_failure_handler(FailureHandler handler) { failure_handler() = std::move(handler); }

std::span<const Target> targets() { return all_targets; }

const Target* find_target(std::string_view name) {
    for (const Target& target : all_targets) {
        if (target.name == name) return &target;
    }
    return nullptr;
}

void run(const Target& target, Input data) {
    try {
        // Only IgnoredFinding stops here; a FuzzFinding or an exception from the library goes on
        // to the caller.
        target.run(data);
    } catch (const IgnoredFinding&) {
    }
}

namespace detail {

// The view borrows the input's bytes, so it must not outlive them. The size is passed along, so
// NUL bytes stay part of the text.
std::string_view as_text(Input data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

void fail(const std::string& message) {
    // The handler comes first: when it throws, the ignore list is never consulted.
    if (const FailureHandler& handler = failure_handler()) handler(message);
    if (is_ignored(message)) throw IgnoredFinding{};
    std::fprintf(stderr, "fuzz target: %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

bool is_white_space(char32_t c) {
    // Zero-width characters such as U+200B and U+200C are not in the list, so a field holding one
    // is not blank.
    constexpr char32_t white_space[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,
                                        0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006,
                                        0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F,
                                        0x3000};
    return std::find(std::begin(white_space), std::end(white_space), c) != std::end(white_space);
}

bool blank_field(std::string_view field) {
    for (std::size_t pos = 0; pos < field.size();) {
        // next_code_point moves pos forward, which is why the loop has no step of its own.
        if (!is_white_space(next_code_point(field, pos))) return false;
    }
    return true;
}

std::string checked_visual_form(std::string_view text) {
    try {
        return hodgson::visual_form(text);
    } catch (const std::exception& error) {
        fail(std::string("visual_form throws \"") + error.what() + "\" for " + printable(text));
    }
}

std::string printable(std::string_view bytes) {
    // Counts input bytes, not characters written: 300 bytes that all need escapes give 1200
    // characters. Only a longer input gets the dots after its closing quote.
    constexpr std::size_t longest = 300;
    std::string out = "\"";
    for (std::size_t i = 0; i < bytes.size() && i < longest; ++i) {
        // Where char is signed, a byte such as 0xD9 would otherwise be negative and print as more
        // than two hex digits.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"') {
            out += static_cast<char>(byte);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(byte));
            out += escape;
        }
    }
    out += bytes.size() > longest ? "\"..." : "\"";
    return out;
}

const std::filesystem::path& work_directory(std::string_view name) {
    // Both statics last until normal exit. Later insertions do not move a map's elements, so
    // references returned earlier stay valid.
    static Scratch scratch;
    static std::map<std::string, std::filesystem::path, std::less<>> made;
    const auto found = made.find(name);
    if (found != made.end()) return found->second;
    std::filesystem::path directory = scratch.root() / name;
    std::filesystem::create_directories(directory);
    return made.emplace(std::string(name), std::move(directory)).first->second;
}

InDirectory::InDirectory(const std::filesystem::path& directory) : previous_(std::filesystem::current_path()) {
    // previous_ is already stored by now. The working directory belongs to the whole process, so
    // nested objects must end in reverse order.
    std::filesystem::current_path(directory);
}

InDirectory::~InDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    expect(static_cast<bool>(in), "cannot open " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only at that point still shows in the
    // check below.
    out.close();
    expect(static_cast<bool>(out), "cannot write " + path.string());
}

std::vector<std::string> other_files(const std::filesystem::path& directory,
                                     std::initializer_list<std::string_view> expected) {
    std::vector<std::string> others;
    // Subdirectories are listed too, but not entered, and the order of the names is unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::string name = entry.path().filename().string();
        bool listed = false;
        for (std::string_view known : expected) listed = listed || name == known;
        if (!listed) others.push_back(std::move(name));
    }
    return others;
}

const std::string& shipped_font() {
    // Read once. If the read throws, the static stays uninitialised and the next call tries again.
    static const std::string bytes = read_file(HODGSON_FUZZ_FONT);
    return bytes;
}

std::string decimal(WideInt value) {
    if (value == 0) return "0";
    const bool negative = value < 0;
    std::string digits;
    // The remainder takes the value's sign, so each digit is negated instead of the whole value,
    // whose minimum has no positive counterpart. For -42 the remainders -2 and -4 give "42", and
    // the sign is added last.
    for (; value != 0; value /= 10) digits.insert(digits.begin(), static_cast<char>('0' + (negative ? -(value % 10) : value % 10)));
    return negative ? "-" + digits : digits;
}

}  // namespace detail
}  // namespace hodgson::fuzz
