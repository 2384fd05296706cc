#!/usr/bin/env bash
# Remakes the packaged artwork under data/: the colouring pages, their grid tiles, the palette textures,
# the interface and game symbols and the asset files. The sounds have their own script, make-sounds.sh.
#   tools/artwork/make-artwork.sh [BUILD_DIR] [PREVIEW_DIR]
# BUILD_DIR (default build/artwork) is configured if needed; with PREVIEW_DIR, contact sheets of the
# result are drawn there for a look.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build/artwork}"
preview="${2:-}"

"$root/scripts/deps" artwork
[ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target orvane_artwork_pages orvane_artwork_symbols
generator="$build/tools/artwork/pages/orvane_artwork_pages"
symbols="$build/tools/artwork/symbols/orvane_artwork_symbols"

icons_dir="$(mktemp -d)"
trap 'rm -rf "$icons_dir"' EXIT
icons="$("$root/tools/artwork/fetch-openmoji.sh" "$icons_dir")"

"$generator" textures "$root/data"
"$generator" pages "$icons" "$root/data"
"$symbols" --data "$root/data"
if [ -n "$preview" ]; then
    "$generator" preview "$root/data" "$preview"
    "$symbols" --data "$root/data" --preview "$preview"
fi
