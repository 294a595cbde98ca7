// SPDX-License-Identifier: GPL-3.0-or-later

// One libFuzzer executable per target; HODGSON_FUZZ_TARGET names it.

#include "targets.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#ifndef HODGSON_FUZZ_TARGET
#error "HODGSON_FUZZ_TARGET must name the target"
#endif

// Passes each libFuzzer input to the one target compiled in by name, which is looked up on the
// first call and kept for later ones; an unknown name aborts before any input runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const hodgson::fuzz::Target* const target = [] {
        const hodgson::fuzz::Target* found = hodgson::fuzz::find_target(HODGSON_FUZZ_TARGET);
        if (!found) {
            std::fprintf(stderr, "unknown fuzz target %s\n", HODGSON_FUZZ_TARGET);
            std::abort();
        }
        return found;
    }();
    hodgson::fuzz::run(*target, hodgson::fuzz::Input(data, size));
    // Zero lets libFuzzer keep the input in its corpus.
    return 0;
}
