// The house style of the interface artwork: colours, the round button face, icons and a seeded random
// source, shared by every document the generator writes.
#pragma once

#include "tools/artwork/symbols/Doc.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::artwork {

namespace color {
inline const std::string ink = "#3b2a5a";
inline const std::string white = "#ffffff";
inline const std::string cream = "#fff8ec";
inline const std::string sky = "#7fd3ff";
inline const std::string skyDeep = "#3aa8f0";
inline const std::string sun = "#ffd43b";
inline const std::string orange = "#ff9f1c";
inline const std::string coral = "#ff6b6b";
inline const std::string pink = "#ff85c0";
inline const std::string grape = "#9b6bff";
inline const std::string mint = "#4fdca0";
inline const std::string leaf = "#7ed957";
inline const std::string teal = "#2ec4b6";
} // namespace color

// Mixes a colour with white (t > 0) or with the ink colour (t < 0).
std::string tint(const std::string& hex, double t);
std::string withAlpha(const std::string& hex, double alpha);

// A deterministic random source (splitmix64), so every run writes the same bytes.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    double next(); // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }
    int pick(int n) { return static_cast<int>(next() * n) % n; }

private:
    std::uint64_t state_;
};

// Paths of a round button face of radius r in the colour given: shadow, rim, face, gloss.
std::vector<Json> roundFace(double r, const std::string& base, double pressed = 0);
// Paths of a rounded card (w x h, centred) with a soft shadow and a white border.
std::vector<Json> card(double w, double h, double radius, const Json& fill, double border = 8,
                       const std::string& borderColor = color::white);
// An invisible placement of a w x h box around the origin: it fixes a symbol's bounds or takes taps.
Json transparentBox(double w, double h);
// A round close button (coral face, white cross) of radius r, as shape paths.
std::vector<Json> closeFace(double r);
// Appends `more` to `list`.
void extend(std::vector<Json>& list, const std::vector<Json>& more);

// Icons drawn inside a box of about `s` units centred on the origin, as paths (no paint).
Path gearIcon(double s);
Path houseIcon(double s);
Path shieldIcon(double s);
Path checkIcon(double s);
Path crossIcon(double s);
Path playIcon(double s);
Path noteIcon(double s);
Path cameraIcon(double s);
Path envelopeIcon(double s);
Path lockIcon(double s);
Path undoIcon(double s);
Path binIcon(double s);
Path photoIcon(double s);

// An icon in white with a soft dark edge, as shape paths.
std::vector<Json> whiteIcon(const Path& icon, double edge = 5);
// Outlined text: a thick coloured edge under the face colour.
std::vector<Json> outlinedText(const std::string& text, double size, double cx, double cy, const Json& face,
                               const std::string& edge, double edgeWidth);

} // namespace orvane::artwork
