#!/usr/bin/env bash
# Remakes the packaged artwork under data/: the colouring pages, their grid tiles, the palette textures,
# the interface and game symbols and the asset files. The sounds have their own script, make-sounds.sh.
#   tools/artwork/make-artwork.sh [BUILD_DIR] [PREVIEW_DIR]
# BUILD_DIR (default build/artwork) is configured if needed; with PREVIEW_DIR, the program itself draws
# the result there for a look, one PNG a picture: pages/ each page open in the game, tiles/ the page
# tiles, symbols/ the main interface and game symbols, files/ the asset files a few frames in.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build/artwork}"
preview="${2:-}"

"$root/scripts/deps" artwork
[ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
targets=(orvane_artwork_pages orvane_artwork_symbols)
[ -z "$preview" ] || targets+=(orvane)
cmake --build "$build" --target "${targets[@]}"
generator="$build/tools/artwork/pages/orvane_artwork_pages"
symbols="$build/tools/artwork/symbols/orvane_artwork_symbols"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
icons="$("$root/tools/artwork/fetch-openmoji.sh" "$work/icons")"

"$generator" textures "$root/data"
"$generator" pages "$icons" "$root/data"
"$symbols" --data "$root/data"
[ -n "$preview" ] || exit 0

# One picture of the program, headless, on a storage folder of its own.
shoot() {
    local out="$1"
    shift
    "$build/main/orvane" --headless --data "$root/data" --storage "$work/storage" --screenshot "$out" "$@" >/dev/null
}
mkdir -p "$preview"/{pages,tiles,symbols,files}
# Pages and tiles share their names; a name alone finds the tile, so pages are shown open in the game.
pages="$(node -p 'Object.keys(require(process.argv[1]).symbols).filter(n => /^Vantrel_\d+$/.test(n)).length' \
    "$root/data/artwork/interface/tiles.json")"
for ((n = 1; n <= pages; n++)); do
    shoot "$preview/pages/page-$n.png" --open-page "$n" --frames 30
    shoot "$preview/tiles/tile-$n.png" --render-symbol "Vantrel_$n"
done
# NAME:FRAME
for item in settingBtn:1 consentBtn:1 homeBtn:1 soundBtn:1 soundBtn:2 supportBtn:1 ToastClip:1 Ads:1 TavroLogo:1 \
    Frame:1 MaskFrame:1 adFrame:1 MoreApp_1:1 MoreApp_2:1 MoreApp_3:1 MoreApp_4:1 parentalLock:1 MoreAppsPanelBG:1 \
    shapes:1 Particle:1 rocket:1 transition_1:20 transition_1:50 LoadingScreen:1 _header:1 selectionBG:1 \
    settingsBG:1 cover:1 OptionsPallete:1 tool_glitter:1 tool_pattern_glitter:1 tool_shape_glitter:1 \
    tool_eraser:1 tool_cleanAll:1 tool_undo:1 colorSelector:1 TickMarkBtn:1 cameraButton:1 HomeBtn:1 \
    permission:1 GlitterAnim:10 bg:1 strip_glitter_5:1 strip_pattern_glitter_5:1 strip_shape_glitter_5:1 \
    tool_InnerColor_glitter:20; do
    shoot "$preview/symbols/${item%:*}-${item#*:}.png" --render-symbol "${item%:*}" --frame "${item#*:}"
done
# FILE:FRAMES; a file's root has one frame and its animations run inside it, so these run that many frames.
for item in HomeScreen:1 AppLogo:{1,20,45,90} MoreAppClip_{1,2,3,4}:{10,40,100}; do
    shoot "$preview/files/${item%:*}-${item#*:}.png" --render-file "$root/data/${item%:*}.json" --frames "${item#*:}"
done
echo "previews in $preview"
