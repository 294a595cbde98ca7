// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the code under test writes on standard error while the object lives.

#include <iostream>
#include <sstream>
#include <string>

namespace hodgson_test {

class CapturedErrors {
public:
    CapturedErrors() : previous_(std::cerr.rdbuf(captured_.rdbuf())) {}
    ~CapturedErrors() { std::cerr.rdbuf(previous_); }
    CapturedErrors(const CapturedErrors&) = delete;
    CapturedErrors& operator=(const CapturedErrors&) = delete;
    std::string text() const { return captured_.str(); }

private:
    std::ostringstream captured_;
    std::streambuf* previous_;
};

}  // namespace hodgson_test
