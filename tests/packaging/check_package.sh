#!/usr/bin/env bash
# Checks the desktop integration: check_package.sh validate|install|deb SOURCE_DIR BUILD_DIR
#   validate  the desktop entry and the AppStream metainfo pass their validators
#   install   `cmake --install` puts program, entry, metainfo, icons, manuals and manual page where a desktop finds them
#   deb       the Debian package holds those files, its copyright and changelog, and declares its dependencies
#   lintian   lintian finds no error and no warning in the Debian package (skipped, exit 77, without lintian)
#   docs      each manual built into KVLDoc is a PDF a reader opens, with its title and pages, the
#             general information embeds the module windows the build drew, and the
#             About picture a JPEG of the About window's size (skipped, exit 77, without poppler-utils)
#   manpage   the manual page renders at 80 columns without a warning, and no name in it is broken
#             with a hyphen at a line's end (skipped, exit 77, without groff)
#   pages     no page of a manual ends with a heading or splits a worked example, no last page holds a
#             single line, and the outline lists the sections (skipped, exit 77, without poppler-utils)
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
    ((pages >= 1 && pages <= 24)) || fail "$m.pdf has $pages pages"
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
manpage)
  command -v groff >/dev/null || { echo "SKIP: groff is not installed (scripts/deps --test installs groff-base)"; exit 77; }
  page=$src/dist/korvilon.1
  groff -man -Tutf8 -rLL=80n -ww -z "$page" 2>"$tmp/warn"
  [ -s "$tmp/warn" ] && fail "groff warns about korvilon.1: $(cat "$tmp/warn")"
  groff -man -Tutf8 -rLL=80n -P-cbou "$page" 2>/dev/null >"$tmp/page.txt"
  # A line ending in a hyphen (the ASCII one or groff's U+2010) is a word broken there.
  grep -nE -- '(-|‐)$' "$tmp/page.txt" >"$tmp/broken" && fail "korvilon.1 breaks a word at a line's end: $(cat "$tmp/broken")"
  # Every file and variable name of the source stands whole in the rendered page.
  grep -oE '[A-Za-z0-9_*.-]+\.(pdf|txt|jpg|BIN|dirs)|\b[A-Z][A-Z_]{3,}\b' "$page" | sort -u >"$tmp/names"
  [ -s "$tmp/names" ] || fail "no names found in korvilon.1"
  tr -s ' \n' '\n\n' <"$tmp/page.txt" | sed 's/[(),;.]*$//; s/^[(]//' >"$tmp/words"
  while read -r name; do
    grep -qF -- "$name" "$tmp/words" || fail "korvilon.1 at 80 columns does not show the name $name whole"
  done <"$tmp/names"
  echo "korvilon.1: $(wc -l <"$tmp/page.txt") lines at 80 columns, $(wc -l <"$tmp/names") names whole"
  ;;
pages)
  command -v pdftotext >/dev/null || { echo "SKIP: pdftotext is not installed (scripts/deps --test installs poppler-utils)"; exit 77; }
  squeeze() { sed 's/[[:space:]]\+/ /g; s/^ //; s/ $//'; }
  for m in "${manuals[@]}"; do
    md=$src/docs/manuals/$m.md pdf=$build/KVLDoc/$m.pdf
    # The headings as printed, and each line of a worked example with the
    # number of its block (the paper leaves off a run's " |").
    sed -n 's/^##* //p' "$md" | sed 's/[*`]//g' | squeeze >"$tmp/headings"
    awk '/^```/ { if (inb) inb = 0; else if (/^```kvl/) { inb = 1; n++ } next }
         inb { sub(/ \|$/, ""); gsub(/[[:space:]]+/, " "); sub(/^ /, ""); sub(/ $/, ""); print n "\t" $0 }' "$md" >"$tmp/examples"
    pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
    for ((p = 1; p <= pages; p++)); do
      # The page's lines without blank ones and without its page number.
      pdftotext -layout -f $p -l $p "$pdf" - | squeeze | grep -v '^$' | grep -vx "$p" >"$tmp/page$p" || true
    done
    for ((p = 1; p <= pages; p++)); do
      # Under a heading its page holds three lines of its section (or all of it).
      foot=$(tail -1 "$tmp/page$p")
      next=
      if ((p < pages)); then next=$(head -1 "$tmp/page$((p + 1))"); fi
      awk -v next_="$next" 'NR == FNR { h[$0] = 1; next }
           { line[++n] = $0 } END {
             for (i = 1; i <= n; i++) if (line[i] in h) {
               j = i + 1; while (j <= n && !(line[j] in h)) j++
               if (j - i - 1 < 3 && j > n && next_ != "" && !(next_ in h)) { print line[i]; exit 1 }
             } }' "$tmp/headings" "$tmp/page$p" >"$tmp/short" ||
        fail "page $p of $m.pdf ends with the heading \"$(cat "$tmp/short")\" and less than three lines of its section"
      ((p < pages)) || continue
      head=$(head -1 "$tmp/page$((p + 1))")
      a=$(awk -F'\t' -v l="$foot" '$2 == l {print $1}' "$tmp/examples")
      b=$(awk -F'\t' -v l="$head" '$2 == l {print $1}' "$tmp/examples")
      for x in $a; do for y in $b; do
        [ "$x" = "$y" ] && fail "a worked example of $m.pdf runs from page $p (\"$foot\") onto page $((p + 1)) (\"$head\")"
      done; done
    done
    ((pages == 1)) || (($(wc -l <"$tmp/page$pages") > 1)) ||
      fail "the last page of $m.pdf holds a single line: $(cat "$tmp/page$pages")"
    # The outline (bookmarks) lists the sections, in their order, the nested ones too.
    pdftohtml -xml -i -stdout "$pdf" 2>/dev/null | sed -n '/<outline>/,$s/.*<item[^>]*>\(.*\)<\/item>.*/\1/p' |
      sed 's/&amp;/\&/g; s/&quot;/"/g; s/&lt;/</g; s/&gt;/>/g; s/&apos;/'"'"'/g' >"$tmp/outline"
    diff <(tail -n +2 "$tmp/headings") "$tmp/outline" >"$tmp/outline.diff" ||
      fail "the outline of $m.pdf does not list its sections: $(cat "$tmp/outline.diff")"
    echo "$m.pdf: $pages pages, $(wc -l <"$tmp/outline") sections in the outline"
  done
  ;;
*) fail "unknown mode $mode" ;;
esac
echo "OK $mode"
