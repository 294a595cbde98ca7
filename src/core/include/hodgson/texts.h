// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The message catalogue: every word the application shows or writes, in both
// interface languages, plus the few fixed texts that never change with the
// language and the rules for filling in a template's named placeholders.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hodgson {

enum class Language { english, persian };

// "English" or "Persian": the identifiers shown in the language menu.
std::string_view language_name(Language language);
std::optional<Language> language_from_name(std::string_view name);

enum class MessageKey {
    title,
    add_row,
    calculate,
    clear_all,
    save_text,
    save_pdf,
    remove,
    job_number,
    processing_time,
    due_date,
    action,
    warning_empty,
    warning_invalid,
    no_data,
    initial_sequence,
    processing,
    delay,
    final_sequence,
    delayed_jobs,
    file_saved,
};

inline constexpr std::size_t message_key_count = 20;

// The key's own name, "warning_empty" for MessageKey::warning_empty.
std::string_view key_name(MessageKey key);

// The catalogue is a fixed table, so a Texts value is cheap to copy and every
// lookup succeeds. Persian texts are stored in logical order, unshaped.
class Texts {
public:
    std::string_view operator()(Language language, MessageKey key) const;
};

// Texts that are not in the catalogue. Dialog titles and row labels pick the
// English form for English and the Persian form for any other language.
namespace fixed_text {
inline constexpr std::string_view window_title = "Hodgson's Algorithm";
inline constexpr std::string_view language_label = "Language:";
inline constexpr std::string_view job_column = "j";
inline constexpr std::string_view interrupted = "Program terminated by user.";
inline constexpr std::string_view text_files_label = "Text Files";
inline constexpr std::string_view text_files_pattern = "*.txt";
inline constexpr std::string_view text_suffix = "txt";
inline constexpr std::string_view pdf_files_label = "PDF Files";
inline constexpr std::string_view pdf_files_pattern = "*.pdf";
inline constexpr std::string_view pdf_suffix = "pdf";

std::string_view warning_title(Language language);
std::string_view info_title(Language language);
// "#3" in English, "3#" otherwise.
std::string row_label(Language language, std::int64_t position);
}  // namespace fixed_text

// One named value for a template: {name} is replaced by value.
struct Placeholder {
    std::string_view name;
    std::string_view value;
};

// Replaces every {name} in the template by the value of that name, whatever
// order the values come in. A placeholder without a value stays as written.
std::string substitute(std::string_view text_template, std::span<const Placeholder> values);
std::string substitute(std::string_view text_template, std::initializer_list<Placeholder> values);

// Plain decimal with a leading '-' when negative, ASCII digits, no grouping.
std::string format_number(std::int64_t value);

// "[3, 1, 2]"; "[]" for no numbers.
std::string format_sequence(std::span<const std::int64_t> numbers);

}  // namespace hodgson
