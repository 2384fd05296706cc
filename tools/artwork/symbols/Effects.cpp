// Effects of the interface library: the confetti transition and the particle artwork.
#include "tools/artwork/symbols/Art.h"
#include "tools/artwork/symbols/Library.h"

#include <cmath>

namespace orvane::artwork {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Tied to the 15 degrees per frame used in the spin below: 24 steps make 360, so the loop closes.
// Change both together.
constexpr int kSpinFrames = 24;
constexpr int kConfettiFrames = 84;

const std::vector<std::string>& confettiColors() {
    static const std::vector<std::string> c{color::coral, color::orange,  color::sun,   color::leaf,
                                            color::teal,  color::skyDeep, color::grape, color::pink};
    return c;
}

// The forms are placed at the origin because the spin clip scales and rotates about it. Kinds wrap
// at four, so kind 6 is a star like kind 2.
Path confettiPiece(int kind) {
    switch (kind % 4) {
    case 0:
        return roundRect(-9, -14, 18, 28, 3);
    case 1:
        return circle(0, 0, 10);
    case 2:
        return star(0, 0, 15, 7, 5, 2);
    default:
        return heart(0, 0, 24);
    }
}

void addConfetti(Document& doc) {
    // Each piece turns and flips on its own short loop; the transition moves it along its flight.
    const int kinds = 16;
    for (int k = 0; k < kinds; ++k) {
        // Colours repeat after 8 and forms after 4, so pieces 0 and 8 look alike and differ only
        // in the phase of their spin.
        const std::string c = confettiColors()[k % confettiColors().size()];
        doc.add("fx_ConfettiPiece_" + std::to_string(k),
                shape({fillPath(confettiPiece(k), Json(c)),
                       fillPath(confettiPiece(k).transformed(Matrix::scaling(0.5, 0.5) *
                                                             Matrix::translation(-4, -4)),
                                Json(color::white), 0.35)}));
        const double phase = k * 37.0;
        doc.add("fx_ConfettiSpin_" + std::to_string(k), clipFrames(animate(kSpinFrames, [&](int f, double) {
                    const double a = 2 * kPi * f / kSpinFrames;
                    return std::vector<Json>{use("fx_ConfettiPiece_" + std::to_string(k),
                                                 Place()
                                                     .scaleX(std::max(0.15, std::abs(std::cos(a + phase))))
                                                     .rotation(phase + f * 15.0)
                                                     .id("p"))};
                })));
    }

    struct Piece {
        // x, y, vx and vy are advanced frame by frame in the loop below; the other fields stay as
        // drawn.
        double x, y, vx, vy, sway, phase, size;
        int kind;
    };
    std::vector<Piece> pieces;
    Random rnd(51);
    for (int i = 0; i < 56; ++i) {
        // Two poppers at the bottom corners of a 16:9 stage shoot inwards and up.
        const double side = i % 2 == 0 ? -1 : 1;
        // Braced values are evaluated left to right, so the random draws follow the order of the
        // fields; reordering them changes the whole burst. For i = 0, side is -1: the piece starts
        // at x -760 and its vx is positive, towards the middle.
        pieces.push_back({side * 760, 470, -side * rnd.range(4, 22), -rnd.range(44, 60), rnd.range(1, 3),
                          rnd.range(0, 6.28), rnd.range(1.5, 2.4), rnd.pick(kinds)});
    }
    for (int i = 0; i < 28; ++i) {
        // These start above the area without sideways speed, so only the sway moves them across.
        // The limit below holds their fall at 5 a frame: one from y -540 stands at -455 on frame
        // 17, the first on which it is inside.
        pieces.push_back({rnd.range(-1000, 1000), rnd.range(-900, -540), 0, rnd.range(5, 8), rnd.range(2, 4),
                          rnd.range(0, 6.28), rnd.range(1.5, 2.2), rnd.pick(kinds)});
    }

    std::vector<Frame> frames;
    for (int f = 0; f < kConfettiFrames; ++f) {
        Frame frame;
        frame.children.push_back(inlined(shape({fillPath(rect(-1200, -500, 2400, 1000), Json(color::white))}),
                                         Place().alpha(0).name("area")));
        const bool last = f == kConfettiFrames - 1;
        // Full strength up to frame 65, then down over 18 frames: frame 74 gives 9 / 18 = 0.5.
        const double fade = std::clamp((kConfettiFrames - 1 - f) / 18.0, 0.0, 1.0);
        for (std::size_t i = 0; i < pieces.size() && !last; ++i) {
            Piece& p = pieces[i];
            // A piece is on the timeline only while it lies inside the area, so the clip's bounds stay
            // those of the area.
            const double x = p.x + p.sway * 12 * std::sin(f * 0.15 + p.phase);
            // The margin of 40 leaves room for the drawn size: the corner (9, 14) of the
            // rectangular piece is 16.6 from its centre, or 39.9 at the largest size of 2.4.
            const bool inside = std::abs(x) < 1200 - 40 && std::abs(p.y) < 500 - 40;
            if (inside) {
                // The id comes from the index in pieces, not from the count of visible ones, so a
                // piece keeps its id when others leave the area.
                frame.children.push_back(use("fx_ConfettiSpin_" + std::to_string(p.kind),
                                             Place().x(x).y(p.y).scaleX(p.size).scaleY(p.size).alpha(fade).id(
                                                 std::string("c").append(std::to_string(i)))));
            }
            // The step follows the drawing, so frame 0 shows the starting positions, and it runs
            // for hidden pieces too, which lets them enter later. A popper piece at y 470 is
            // outside on frame 0; with vy -44 it gets -42.09 and is at 427.91, inside, on frame 1.
            p.vy = std::min(p.vy * 0.985 + 1.25, 5.0);
            p.vx *= 0.975;
            p.x += p.vx;
            p.y += p.vy;
        }
        frame.stop = last;
        frames.push_back(std::move(frame));
    }
    doc.add("transition_1", clipFrames(frames));
}

} // namespace

// Call once per document, since Document::add aborts on a repeated name.
void buildEffects(Document& doc) {
    addConfetti(doc);
    // "fire" trail: a warm little star.
    doc.add("shapes",
            clip({inlined(
                shape({fillPath(star(0, 0, 20, 9, 5, 3),
                                radial(0, -2, 20, {{0, "#fff6b0"}, {0.5, color::sun}, {1, color::orange}})),
                       fillPath(circle(-4, -5, 3), Json(color::white), 0.8)}))}));
    // "water" trail: a bright bubble.
    doc.add("Particle",
            clip({inlined(
                shape({fillPath(circle(0, 0, 10),
                                radial(-3, -3, 12, {{0, "#e8fbff"}, {0.5, color::sky}, {1, color::skyDeep}})),
                       fillPath(circle(-3, -4, 3), Json(color::white), 0.9)}))}));
    doc.add("rocket", clip({inlined(shape(rocketArt(120)))}));
}

} // namespace orvane::artwork
