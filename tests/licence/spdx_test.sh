#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when one of the project's source files does not name its licence in an
# SPDX line at its top (after the #! line of a script), so that no new file
# slips in without one. Fixtures, fuzzing inputs, fonts, pictures, data files
# and generated files are not checked.
#   spdx_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Tracked files and new ones not yet added, but not ignored ones (build trees).
  files=$(git ls-files --cached --others --exclude-standard)
else
  files=$(find . -path ./.git -prune -o -path './build*' -prune -o -type f -print | sed 's|^\./||')
fi

checked=0
missing=()
while IFS= read -r file; do
  [ -f "$file" ] || continue
  case "$file" in
    tests/fixtures/*|fuzz/corpus/*) continue ;;
    *.cpp|*.h|*.in|*.cmake|CMakeLists.txt|*/CMakeLists.txt|*.sh|*.py|*.h2m|*.supp) ;;
    *) [ "$(head -c 2 "$file")" = '#!' ] || continue ;;
  esac
  checked=$((checked + 1))
  top=$(head -n 2 "$file")
  first=${top%%$'\n'*}
  [[ "$first" == '#!'* ]] && first=${top#*$'\n'}
  [[ "$first" =~ ^(//|#)\ SPDX-License-Identifier:\ GPL-3\.0-or-later$ ]] || missing+=("$file")
done <<<"$files"

[ "$checked" -gt 0 ] || { echo "FAIL: no source files found in $(pwd)"; exit 1; }
if [ ${#missing[@]} -gt 0 ]; then
  echo "FAIL: these files do not start with the line"
  echo "  // SPDX-License-Identifier: GPL-3.0-or-later   (# in CMake files and scripts, after #!):"
  printf '  %s\n' "${missing[@]}"
  exit 1
fi
echo "PASS: $checked source files name their licence"
