# SPDX-License-Identifier: GPL-3.0-or-later

# The protections Debian builds its packages with (dpkg-buildflags with
# hardening=+all), for every optimised build: checked buffer functions,
# stack protection and a read-only relocation table bound at start-up. Left
# out with the sanitizers and in fuzzing builds: the C library's checked
# functions would go round the sanitizers' own checks.
option(HODGSON_HARDENING "Build optimised programs with Debian's hardening flags" ON)

if(HODGSON_HARDENING AND NOT HODGSON_SANITIZE AND NOT HODGSON_FUZZ)
  set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  # -U first: a compiler that defines its own level would warn of a redefinition.
  add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>
                      -fstack-protector-strong -fstack-clash-protection)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
