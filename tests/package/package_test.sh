#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build tree, has lintian check it, unpacks
# it into a scratch root and checks what a user of the installed package
# relies on: the programs run, the manual pages list every option, the
# copyright file names every licence, and fontconfig finds the Vazir font.
# Given the web edition's built site, the package holds each of its files.
#   package_test.sh BUILD_DIR [WEB_SITE_DIR]
set -euo pipefail
build_dir=$1
web_site=${2:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

for tool in cpack dpkg-deb dpkg-parsechangelog lintian man fc-scan fc-list appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh lists it)"
done

cpack -G DEB -B "$scratch/out" --config "$build_dir/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 \
  || { cat "$scratch/cpack.log"; exit 1; }
package=$(ls "$scratch"/out/*.deb)

# Errors and warnings fail; informational and pedantic notes are shown only.
echo "== lintian $(basename "$package")"
lintian_status=0
lintian --fail-on error,warning --display-info --pedantic "$package" >"$scratch/lintian.log" 2>&1 \
  || lintian_status=$?
grep -v '^running with root privileges' "$scratch/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports an error or a warning (status $lintian_status)"

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
[ -n "$depends" ] || fail "the package names no dependencies"
case "$depends" in *-dev*) fail "the package depends on a development package" ;; esac
for library in libqt6widgets6 qt6-qpa-plugins libqt6svg6 libicu libhpdf; do
  grep -q "$library" <<<"$depends" || fail "no dependency on $library"
done
case "$(dpkg-deb -f "$package" Maintainer)" in
  *@localhost*|"") fail "the maintainer has no address of the project's own" ;;
esac

root="$scratch/root"
dpkg-deb -x "$package" "$root"
doc=usr/share/doc/hodgson-scheduler
font=usr/share/fonts/truetype/hodgson-scheduler/Vazir.ttf
for file in usr/bin/hodgson-scheduler usr/bin/hodgson-trace \
            usr/share/man/man1/hodgson-scheduler.1.gz usr/share/man/man1/hodgson-trace.1.gz \
            $doc/copyright $doc/changelog.Debian.gz "$font" \
            usr/share/applications/hodgson-scheduler.desktop \
            usr/share/icons/hicolor/scalable/apps/hodgson-scheduler.svg \
            usr/share/metainfo/io.github.hodgsonscheduler.HodgsonScheduler.metainfo.xml; do
  [ -e "$root/$file" ] || fail "$file is not in the package"
done

if [ -n "$web_site" ]; then
  web=usr/share/hodgson-scheduler/web
  [ -f "$web_site/index.html" ] || fail "no site was built in $web_site (scripts/web builds it)"
  (cd "$web_site" && find . -type f | sort) >"$scratch/site-files"
  (cd "$root/$web" && find . -type f | sort) >"$scratch/packaged-files" || fail "$web is not in the package"
  diff -u "$scratch/site-files" "$scratch/packaged-files" || fail "$web does not hold the site's files"
  while IFS= read -r file; do
    cmp -s "$web_site/$file" "$root/$web/$file" || fail "$web/$file differs from the site's"
  done <"$scratch/site-files"
fi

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

# Both programs report the packaged version. The window program answers
# without a display: a platform plugin that does not exist would end it if it
# started Qt.
package_version=$(dpkg-deb -f "$package" Version)
upstream_version=${package_version%-*}
for program in hodgson-scheduler hodgson-trace; do
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform \
            "$root/usr/bin/$program" --version) || fail "$program --version failed"
  [ "$(head -n 1 <<<"$version")" = "$program $upstream_version" ] \
    || fail "$program --version printed: $version"
  grep -q "GNU GPL version 3 or later" <<<"$version" || fail "$program --version names no licence"
done

# The changelog is Debian's, compressed, and its newest entry is this version.
changelog=$(gzip -dc "$root/$doc/changelog.Debian.gz") || fail "changelog.Debian.gz is not gzip data"
printf '%s\n' "$changelog" >"$scratch/changelog"
[ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = "$package_version" ] \
  || fail "the newest changelog entry is not version $package_version"

# Every option of hodgson-trace, written down here, shows in its manual page.
trace_page=$(LC_ALL=C MANWIDTH=200 man -l "$root/usr/share/man/man1/hodgson-trace.1.gz" 2>&1)
for option in --language --display-form --save-text --save-pdf --help --version; do
  grep -qe "$option" <<<"$trace_page" || fail "the manual page of hodgson-trace lacks $option:
$trace_page"
done
scheduler_page=$(LC_ALL=C MANWIDTH=200 man -l "$root/usr/share/man/man1/hodgson-scheduler.1.gz" 2>&1)
for text in "schedule jobs on one machine" --help --version -platform; do
  grep -qe "$text" <<<"$scheduler_page" || fail "the manual page of hodgson-scheduler lacks $text:
$scheduler_page"
done

# The copyright file is machine-readable and names the project's licence and
# the font's, each with its text or the place of its text.
copyright="$root/$doc/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "the copyright file is not in Debian's machine-readable format"
# Licences the Files paragraphs use, then those that a paragraph of their own
# states with its text.
used=$(awk -v RS= '/(^|\n)Files:/ && match($0, /(^|\n)License: [^\n]+/) {
                     print substr($0, RSTART, RLENGTH) }' "$copyright" | sed -n 's/^License: //p' | sort -u)
stated=$(awk -v RS= '/^License: [^\n]+\n / { split($0, line, "\n"); print line[1] }' "$copyright" \
         | sed 's/^License: //' | sort -u)
for licence in GPL-3.0-or-later OFL-1.1; do
  grep -qx -- "$licence" <<<"$used" || fail "no file in the copyright file is under $licence"
done
for licence in $used; do
  grep -qx -- "$licence" <<<"$stated" || fail "the copyright file does not state the licence $licence"
done
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" || fail "the copyright file does not point to the GPL's text"
grep -q 'SIL OPEN FONT LICENSE Version 1.1' "$copyright" || fail "the copyright file lacks the OFL's text"
# Each font in the package is named in it, wherever it is installed.
while IFS= read -r shipped; do
  grep -qF "/${shipped#"$root"/}" "$copyright" || fail "the copyright file does not mention ${shipped#"$root"/}"
done < <(find "$root" -type f \( -name '*.ttf' -o -name '*.otf' \))

# Each lintian override comes after a comment that explains it.
overrides="$root/usr/share/lintian/overrides/hodgson-scheduler"
if [ -e "$overrides" ]; then
  awk '/^#/ { explained = 1; next }
       /^[[:space:]]*$/ { explained = 0; next }
       !explained { print "unexplained override: " $0; bad = 1 }
       END { exit bad }' "$overrides" || fail "a lintian override is not explained"
fi

# The font is the family Vazir, and fontconfig finds it where the package
# puts it.
[ "$(fc-scan --format '%{family}' "$root/$font")" = "Vazir" ] || fail "$font is not the family Vazir"
mkdir "$scratch/fontcache"
cat >"$scratch/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$root/usr/share/fonts</dir>
  <cachedir>$scratch/fontcache</cachedir>
</fontconfig>
EOF
found=$(FONTCONFIG_FILE="$scratch/fonts.conf" fc-list --format '%{file}\n' Vazir)
[ "$found" = "$root/$font" ] || fail "fontconfig found the family Vazir in: '$found'"

appstreamcli validate --no-net \
  "$root/usr/share/metainfo/io.github.hodgsonscheduler.HodgsonScheduler.metainfo.xml" >"$scratch/appstream.log" 2>&1 \
  || { cat "$scratch/appstream.log"; fail "the AppStream metadata does not validate"; }

echo "PASS: $(basename "$package") passes lintian, installs and its programs run"
