# Shared pieces of the install tests: an installed program's run against the build tree's, and the check that
# no path of the trees is compiled into it. Source it after `set -euo pipefail`, with $work a fresh folder.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# page_picture PROGRAM FOLDER: runs PROGRAM headless from FOLDER, with its home and private storage there, on
# page 4 (line art, palette textures, the interface's artwork), and leaves FOLDER/page.png and FOLDER/log.
page_picture() {
    local program=$1 folder=$2
    mkdir -p "$folder"
    (cd "$folder" && HOME="$folder" XDG_DATA_HOME="$folder/data-home" "$program" --headless --frames 120 \
        --size 640x360 --open-page 4 --storage "$folder/storage" --screenshot "$folder/page.png" >"$folder/log" 2>&1) ||
        { cat "$folder/log" >&2; fail "$program did not run"; }
}

# same_picture_as_build PROGRAM INSTALL_FOLDER BUILD_PROGRAM: PROGRAM, run from elsewhere without --data,
# reads INSTALL_FOLDER and draws the page as the build tree's program does.
same_picture_as_build() {
    local program=$1 install=$2 built=$3
    page_picture "$program" "$work/installed-run"
    grep -qF "; install folder $install;" "$work/installed-run/log" ||
        { cat "$work/installed-run/log" >&2; fail "$program does not read its install folder $install"; }
    page_picture "$built" "$work/build-run"
    cmp -s "$work/installed-run/page.png" "$work/build-run/page.png" ||
        fail "$program draws page 4 differently from $built"
}

# no_tree_paths PROGRAM TREE...: the (stripped) PROGRAM holds no path into the TREEs, so none that it could
# read at run time; the names of source files that a debug or sanitizer build keeps for its reports aside.
no_tree_paths() {
    local program=$1 tree
    shift
    for tree in "$@"; do
        if strings "$program" | grep -F "$(realpath "$tree")" | grep -vE '\.(h|cpp)$' >&2; then
            fail "$program holds paths into $tree"
        fi
    done
}

# expected_files SOURCE_DIR: what an install holds, relative to its prefix: the program, data/ but for the
# compiled-in settings, the desktop entry and its icons, the metadata, the manual page and the docs.
expected_files() {
    local size
    echo bin/orvane
    (cd "$1/data" && find . -path ./settings -prune -o -type f -printf 'share/orvane/%P\n')
    echo share/applications/org.orvane.ColoringBook.desktop
    for size in 16 22 24 32 48 64 128 256 512; do
        echo "share/icons/hicolor/${size}x${size}/apps/org.orvane.ColoringBook.png"
    done
    echo share/metainfo/org.orvane.ColoringBook.metainfo.xml
    echo share/man/man6/orvane.6.gz
    echo share/doc/orvane/README.md
    echo share/doc/orvane/CREDITS.md
}

# same_files WHAT FOUND EXPECTED: the file lists FOUND and EXPECTED (one path a line) hold the same paths.
same_files() {
    diff <(LC_ALL=C sort "$2") <(LC_ALL=C sort "$3") >&2 || fail "$1 differ from the expected files (< found, > expected)"
}
