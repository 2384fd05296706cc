#!/usr/bin/env bash
# Installs the build into a fresh prefix as a user would (`cmake --install --strip`) and checks the result:
# the files, and nothing else; the program run from another working folder on the installed data, drawing
# what the build tree's program draws, with no path of the trees compiled in; the desktop entry and the
# metadata validated, the entry's icon at every size, its window class the window's; the manual page
# listing every entry of --help.
set -euo pipefail

build=$(realpath "${1:?usage: install_test.sh BUILD_DIR SOURCE_DIR}")
source_dir=$(realpath "${2:?usage: install_test.sh BUILD_DIR SOURCE_DIR}")
here=$(dirname "$0")
source "$here/../e2e/xvfb.sh"
source "$here/installed.sh"
for tool in desktop-file-validate appstreamcli man xprop; do
    command -v "$tool" >/dev/null || fail "'$tool' is not installed (scripts/deps test installs it)"
done

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
(cd "$prefix" && find . -type f -printf '%P\n') >"$work/installed"
same_files "the installed files" "$work/installed" <(expected_files "$source_dir")

same_picture_as_build "$prefix/bin/orvane" "$prefix/share/orvane" "$build/main/orvane"
no_tree_paths "$prefix/bin/orvane" "$source_dir" "$build"

# The desktop entry: valid (hints are advice, not faults), its program and its icon installed.
entry=$prefix/share/applications/org.orvane.ColoringBook.desktop
desktop-file-validate "$entry" >"$work/validate" 2>&1 || { cat "$work/validate" >&2; fail "invalid desktop entry"; }
if grep -v ': hint: ' "$work/validate" >&2; then fail "desktop-file-validate complains"; fi
key() { sed -n "s/^$1=//p" "$entry"; }
[ -x "$prefix/bin/$(key Exec)" ] || fail "the entry runs '$(key Exec)', which is not installed"
for icon in "$prefix"/share/icons/hicolor/*/apps/"$(key Icon)".png; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    [ "$(identify -format '%wx%h' "$icon")" = "$size" ] || fail "$icon is not $size"
done

# The metadata: valid, and launching the installed entry.
appstreamcli validate --no-net "$prefix/share/metainfo/org.orvane.ColoringBook.metainfo.xml" >"$work/appstream" 2>&1 ||
    { cat "$work/appstream" >&2; fail "invalid AppStream metadata"; }
grep -qF "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" \
    "$prefix/share/metainfo/org.orvane.ColoringBook.metainfo.xml" || fail "the metadata does not launch $entry"

# The manual page: no formatting warnings, and each entry of --help (option or script command) with its text.
LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -l "$prefix/share/man/man6/orvane.6.gz" >"$work/manual" 2>"$work/warnings"
[ ! -s "$work/warnings" ] || { cat "$work/warnings" >&2; fail "the manual page has formatting warnings"; }
"$prefix/bin/orvane" --help >"$work/help"
entries=0
while IFS= read -r line; do
    usage=$(sed -E 's/^  (\S+( \S+)*)  +.*$/\1/' <<<"$line")
    text=$(sed -E 's/^  \S+( \S+)*  +//' <<<"$line")
    grep -qE "^ +$(sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$usage")( |$)" "$work/manual" || fail "no '$usage' in the manual page"
    grep -qF "$text" "$work/manual" || fail "the manual page lacks the text of '$usage': $text"
    entries=$((entries + 1))
done < <(grep -E '^  \S+( \S+)*  +\S' "$work/help")
(( entries >= 20 )) || fail "only $entries entries read from --help"

# The window's class is the entry's StartupWMClass, so that docks match the window with the entry.
start_xvfb
start_program "$prefix/bin/orvane" "$work/window.log" --storage "$work/window-storage"
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')
[ "$class" = "$(key StartupWMClass)" ] || fail "the window's class is '$class', the entry's '$(key StartupWMClass)'"

echo "install test passed"
