#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it into a scratch root
# and runs the installed companion on a worked example.
#   package_test.sh BUILD_DIR
set -euo pipefail
build_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack -G DEB -B "$scratch/out" --config "$build_dir/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 \
  || { cat "$scratch/cpack.log"; exit 1; }
package=$(ls "$scratch"/out/*.deb)

fail() { echo "FAIL: $*"; exit 1; }

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
[ -n "$depends" ] || fail "the package names no dependencies"
case "$depends" in *-dev*) fail "the package depends on a development package" ;; esac
for library in libqt6widgets6 qt6-qpa-plugins libqt6svg6 libicu libhpdf; do
  grep -q "$library" <<<"$depends" || fail "no dependency on $library"
done

root="$scratch/root"
dpkg-deb -x "$package" "$root"
for file in usr/bin/hodgson-scheduler usr/bin/hodgson-trace \
            usr/share/applications/hodgson-scheduler.desktop \
            usr/share/icons/hicolor/scalable/apps/hodgson-scheduler.svg \
            usr/share/metainfo/io.github.hodgsonscheduler.HodgsonScheduler.metainfo.xml; do
  [ -e "$root/$file" ] || fail "$file is not in the package"
done

actual=$(printf '1,2,3\n2,4,5\n3,3,7\n4,1,8\n' | "$root/usr/bin/hodgson-trace")
expected='Initial Sequence (EDD): [1, 2, 3, 4]
Processing: Job 1 with tj=2 and due date 3, cumulative time = 2
Processing: Job 2 with tj=4 and due date 5, cumulative time = 6
Delay: Job 2 with tj=4 removed because Cj=6 > dj=5.
Processing: Job 1 with tj=2 and due date 3, cumulative time = 2
Processing: Job 3 with tj=3 and due date 7, cumulative time = 5
Processing: Job 4 with tj=1 and due date 8, cumulative time = 6
Final Sequence: [1, 3, 4]
Delayed Jobs: [2]'
[ "$actual" = "$expected" ] || fail "the installed hodgson-trace printed: $actual"
echo "PASS: $(basename "$package") installs and its hodgson-trace runs"
