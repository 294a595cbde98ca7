// SPDX-License-Identifier: GPL-3.0-or-later

// The one source of the targets that hold the tests' shared precompiled
// headers: a target needs a source for its header to be built.
