# SPDX-License-Identifier: GPL-3.0-or-later

# Warnings apply to the project's own targets only, never to the libraries
# they use; CI turns them into errors with -DHODGSON_WERROR=ON.
function(hodgson_set_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wnull-dereference
    $<$<BOOL:${HODGSON_WERROR}>:-Werror>)
endfunction()
