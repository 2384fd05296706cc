// The documents the generator writes, one builder per document.
#pragma once

#include "tools/artwork/symbols/Doc.h"

#include <functional>
#include <string>
#include <vector>

namespace orvane::artwork {

// The texture kinds with their item name stems and counts.
struct TextureKind {
    std::string stem; // "glitter_", "pattern_glitter_", "shape_glitter_"
    int count;
};
const std::vector<TextureKind>& textureKinds();

// A made-up app of the maker, promoted by one grid tile and one promotion clip file.
struct PromoApp {
    std::string tile;  // "MoreApp_1" ...
    std::string title; // shown on the tile and in the clip
    std::string file;  // asset file name in the install folder
    std::string sky, accent;
};
const std::vector<PromoApp>& promoApps();

// The picture of a promoted app, drawn into a box of about `s` units around the origin.
std::vector<Json> promoArt(int index, double s);

// A little rocket in a box of about `s` units.
std::vector<Json> rocketArt(double s);

// Frames made by calling `frame(f, t)` for f = 0..n-1 with t = f / (n - 1).
std::vector<Frame> animate(int n, const std::function<std::vector<Json>(int, double)>& frame);
double easeOutBack(double t);
double easeInOut(double t);

void buildInterface(Document& doc);            // data/artwork/interface/ui.json
void buildEffects(Document& doc);              // data/artwork/interface/effects.json
void buildTools(Document& doc);                // data/artwork/game/tools.json
void buildStrips(Document& doc);               // data/artwork/game/strips.json
void buildScene(Document& doc);                // data/artwork/game/scene.json
void buildAppLogo(Document& doc);              // data/AppLogo.json
void buildHomeScreen(Document& doc);           // data/HomeScreen.json
void buildPromoClip(Document& doc, int index); // the promotion clip files

} // namespace orvane::artwork
