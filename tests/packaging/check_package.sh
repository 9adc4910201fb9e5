#!/usr/bin/env bash
# Checks the desktop integration: check_package.sh validate|install|deb SOURCE_DIR BUILD_DIR
#   validate  the desktop entry and the AppStream metainfo pass their validators
#   install   `cmake --install` puts program, entry, metainfo, icons, manuals and manual page where a desktop finds them
#   deb       the Debian package holds those files, its copyright and changelog, and declares its dependencies
#   lintian   lintian finds no error and no warning in the Debian package (skipped, exit 77, without lintian)
#   docs      each manual built into KVLDoc is a PDF a reader opens, with its title and pages, the
#             general information embeds the module windows the build drew, and the
#             About picture a JPEG of the About window's size (skipped, exit 77, without poppler-utils)
set -euo pipefail
mode=$1 src=$2 build=$3
id=org.korvilon.Korvilon
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The files a desktop needs, relative to the prefix.
expected=(bin/korvilon share/applications/$id.desktop share/metainfo/$id.metainfo.xml
          share/icons/hicolor/scalable/apps/$id.svg)
sizes=(16 32 48 64 128 256)
# What Debian's policy asks of every package.
debian_docs=(share/doc/korvilon/copyright share/doc/korvilon/changelog.gz)
for s in "${sizes[@]}"; do expected+=(share/icons/hicolor/${s}x${s}/apps/$id.png); done
# The manuals and the About picture, found by the program in its data folder, and the manual page.
manuals=(KVLBase_GeneralInfo KVLBase_IntroductionFirstUsers KVL_InputExamples1 KVL_InputExamples2
         KVL_OperatorsFunctionsEtc KVLBase_QuickStartGuide_en)
for m in "${manuals[@]}"; do expected+=(share/korvilon/KVLDoc/$m.pdf); done
expected+=(share/korvilon/KVLDoc/PictForAboutKVL.jpg share/man/man1/korvilon.1.gz)

build_deb() {
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log"; fail "cpack -G DEB failed"; }
  deb=$(ls "$tmp"/pkg/*.deb)
  echo "built $(basename "$deb")"
}

png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }

case $mode in
validate)
  desktop-file-validate "$src/dist/$id.desktop" | tee "$tmp/out"
  grep -qE 'error|warning' "$tmp/out" && fail "desktop entry has errors or warnings"
  appstreamcli validate --no-net "$src/dist/$id.metainfo.xml"
  # The metainfo launches the entry it names, and the entry's icon is the installed one.
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$src/dist/$id.metainfo.xml" ||
    fail "metainfo does not launch $id.desktop"
  grep -qx "Icon=$id" "$src/dist/$id.desktop" || fail "desktop entry does not name icon $id"
  grep -qx "Exec=korvilon" "$src/dist/$id.desktop" || fail "desktop entry does not start korvilon"
  ;;
install)
  cmake --install "$build" --prefix "$tmp/p" >/dev/null
  for f in "${expected[@]}"; do [ -e "$tmp/p/$f" ] || fail "cmake --install does not install $f"; done
  [ -x "$tmp/p/bin/korvilon" ] || fail "bin/korvilon is not executable"
  for s in "${sizes[@]}"; do
    got=$(png_size "$tmp/p/share/icons/hicolor/${s}x${s}/apps/$id.png")
    [ "$got" = "${s}x${s}" ] || fail "icon for ${s}x${s} is $got"
  done
  desktop-file-validate "$tmp/p/share/applications/$id.desktop"
  appstreamcli validate --no-net "$tmp/p/share/metainfo/$id.metainfo.xml" >/dev/null
  ;;
deb)
  build_deb
  dpkg-deb -c "$deb" | awk '{print $6}' > "$tmp/files"
  for f in "${expected[@]}" "${debian_docs[@]}"; do grep -qx "./usr/$f" "$tmp/files" || fail "package lacks /usr/$f"; done
  [ "$(dpkg-deb -f "$deb" Package)" = korvilon ] || fail "package name"
  [ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  # Qt's libraries (found from the program), its X11 platform plugin and the fonts the designs are measured in.
  for d in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libc6 libstdc++6 qt6-qpa-plugins fonts-liberation2; do
    tr ',' '\n' <<<"$depends" | awk '{print $1}' | grep -qxF "$d" || fail "package does not depend on $d"
  done
  # A stripped program: no debug sections in the package.
  dpkg-deb -x "$deb" "$tmp/x"
  objdump -h "$tmp/x/usr/bin/korvilon" | grep -q '\.debug_info' && fail "packaged program keeps its debug info"
  # The copyright in the machine-readable format, saying what the repository's LICENSE says.
  copyright=$tmp/x/usr/share/doc/korvilon/copyright
  head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not in the machine-readable format"
  grep -qx 'License: proprietary' "$copyright" || fail "copyright names another licence"
  # The licence text of the copyright file, lines unindented and "." for an
  # empty line, is the repository's LICENSE after its name and copyright lines.
  diff <(sed -n '/^License: proprietary$/,/^[^ ]/{/^ /p}' "$copyright" | sed 's/^ //; s/^\.$//') \
    <(tail -n +4 "$src/LICENSE") >/dev/null || fail "copyright and LICENSE differ"
  # The changelog gives the package's version and is compressed without a time stamp.
  zcat "$tmp/x/usr/share/doc/korvilon/changelog.gz" | head -1 |
    grep -q "^korvilon ($(dpkg-deb -f "$deb" Version))" || fail "changelog does not name version $(dpkg-deb -f "$deb" Version)"
  [ "$(od -An -tu1 -j4 -N4 "$tmp/x/usr/share/doc/korvilon/changelog.gz" | tr -s ' ')" = " 0 0 0 0" ] ||
    fail "changelog.gz carries a time stamp"
  ;;
lintian)
  command -v lintian >/dev/null || { echo "SKIP: lintian is not installed (scripts/deps --test installs it)"; exit 77; }
  build_deb
  # Errors and warnings fail.
  status=0
  lintian --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1 || status=$?
  grep -v 'running with root privileges' "$tmp/lintian.log" || true
  ((status == 0)) || fail "lintian reports errors or warnings"
  ;;
docs)
  command -v pdfinfo >/dev/null || { echo "SKIP: pdfinfo is not installed (scripts/deps --test installs poppler-utils)"; exit 77; }
  for m in "${manuals[@]}"; do
    pdf=$build/KVLDoc/$m.pdf
    [ -s "$pdf" ] || fail "$m.pdf was not built"
    # A reader opens it without a complaint.
    pdfinfo "$pdf" >"$tmp/info" 2>"$tmp/err" || fail "pdfinfo cannot read $m.pdf: $(cat "$tmp/err")"
    [ -s "$tmp/err" ] && fail "pdfinfo complains about $m.pdf: $(cat "$tmp/err")"
    # Its title is the source's first heading, and it shows on the first page.
    title=$(sed -n 's/^# //p' "$src/docs/manuals/$m.md" | head -1)
    got=$(sed -n 's/^Title: *//p' "$tmp/info")
    [ "$got" = "$title" ] || fail "$m.pdf has the title \"$got\", not \"$title\""
    pdftotext -f 1 -l 1 "$pdf" - 2>/dev/null | tr -s ' \n' ' ' | grep -qF "$title" || fail "the first page of $m.pdf does not show its title"
    pages=$(sed -n 's/^Pages: *//p' "$tmp/info")
    [ "$m" = KVLBase_QuickStartGuide_en ] && { [ "$pages" = 1 ] || fail "the quick start guide has $pages pages, not one"; }
    ((pages >= 1 && pages <= 12)) || fail "$m.pdf has $pages pages"
    # Every font is embedded, so any reader shows it alike.
    pdffonts "$pdf" | tail -n +3 | awk '$(NF-4) != "yes" {bad=1} END {exit bad}' || fail "$m.pdf has a font that is not embedded"
    echo "$m.pdf: $pages pages, \"$title\""
  done
  # The general information embeds every module window the build drew, each
  # at the size of its picture.
  pdf=$build/KVLDoc/KVLBase_GeneralInfo.pdf
  embedded=$(pdfimages -list "$pdf" | tail -n +3 | awk '{print $4 "x" $5}')
  named=$(grep -o '](\([a-z-]*\)\.png)' "$src/docs/manuals/KVLBase_GeneralInfo.md" | sed 's/^](//; s/)$//')
  [ -n "$named" ] || fail "KVLBase_GeneralInfo.md shows no module window"
  for png in $named; do
    [ -s "$build/ManualPictures/$png" ] || fail "the build drew no $png"
    grep -qx "$(png_size "$build/ManualPictures/$png")" <<<"$embedded" || fail "KVLBase_GeneralInfo.pdf does not embed $png"
  done
  echo "KVLBase_GeneralInfo.pdf embeds $(wc -w <<<"$named") module windows"
  pic=$build/KVLDoc/PictForAboutKVL.jpg
  file -b "$pic" | grep -q '^JPEG image data' || fail "PictForAboutKVL.jpg is not a JPEG: $(file -b "$pic")"
  # The About window scales it to 4000 twips square: 267 pixels at 96 dpi.
  file -b "$pic" | grep -q ', 267x267,' || fail "PictForAboutKVL.jpg is not 267 x 267: $(file -b "$pic")"
  ;;
*) fail "unknown mode $mode" ;;
esac
echo "OK $mode"
