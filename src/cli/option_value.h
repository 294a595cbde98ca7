// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An option with a value, as the companion's option loop meets it: written
// "--name VALUE" or "--name=VALUE".

#include <optional>
#include <string>
#include <string_view>

namespace hodgson::cli {

// The value of option `name` at argv[i], moving i past a value given
// separately; nothing when argv[i] is another option. A missing value is
// reported through `error`, with an empty value.
inline std::optional<std::string_view> option_value(std::string_view name, int argc, char** argv, int& i,
                                                    std::string& error) {
    const std::string_view arg = argv[i];
    if (arg == name) {
        if (i + 1 >= argc) {
            error = std::string(name) + " needs a value";
            return std::string_view();
        }
        return std::string_view(argv[++i]);
    }
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
        return arg.substr(name.size() + 1);
    }
    return std::nullopt;
}

}  // namespace hodgson::cli
