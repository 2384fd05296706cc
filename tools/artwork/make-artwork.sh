#!/usr/bin/env bash
# Remakes the colouring pages, their grid tiles and the palette textures under data/.
#   tools/artwork/make-artwork.sh [BUILD_DIR] [PREVIEW_DIR]
# BUILD_DIR (default build/artwork) is configured if needed; with PREVIEW_DIR, contact sheets of the
# result are drawn there for a look.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build/artwork}"
preview="${2:-}"

[ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target orvane_artwork_pages
generator="$build/tools/artwork/pages/orvane_artwork_pages"

icons_dir="$(mktemp -d)"
trap 'rm -rf "$icons_dir"' EXIT
icons="$("$root/tools/artwork/fetch-openmoji.sh" "$icons_dir")"

"$generator" textures "$root/data"
"$generator" pages "$icons" "$root/data"
if [ -n "$preview" ]; then
    "$generator" preview "$root/data" "$preview"
fi
