// SPDX-License-Identifier: GPL-3.0-or-later

// Compiles nothing of its own: its target makes the precompiled test framework
// headers that every test executable of one kind shares (tests/CMakeLists.txt).
