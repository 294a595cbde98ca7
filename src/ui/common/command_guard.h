// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <exception>
#include <iostream>

namespace hodgson::ui::detail {

// No exception may leave a command into Qt's event loop: the command ends,
// says on standard error what failed, and the window stays usable.
template <typename Body>
void guarded(const char* command, Body&& body) {
    try {
        body();
    } catch (const std::exception& error) {
        std::cerr << "hodgson-scheduler: " << command << " failed: " << error.what() << std::endl;
    } catch (...) {
        std::cerr << "hodgson-scheduler: " << command << " failed" << std::endl;
    }
}

}  // namespace hodgson::ui::detail
