/*
 * Converts an elliptical arc given by its endpoints into cubic Bézier pieces. It finds the centre
 * and angles in the ellipse's unrotated frame, then cuts the sweep into equal steps and rotates
 * their points and tangents back. Equal endpoints give an empty list, while a zero radius or a
 * non-finite result gives nullopt.
 */
#include "platform/display/Arc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane {

std::optional<std::vector<CubicPiece>> arcToCubics(Point from, double rx, double ry, double rotationDegrees,
                                                   bool largeArc, bool sweep, Point to) {
    // Endpoint to centre parameterisation (SVG 1.1 implementation notes F.6.5), then the pieces.
    if (from == to)
        return std::vector<CubicPiece>{};
    rx = std::abs(rx), ry = std::abs(ry);
    if (rx == 0 || ry == 0)
        return std::nullopt;
    double phi = rotationDegrees * std::numbers::pi / 180.0, cs = std::cos(phi), sn = std::sin(phi);
    double dx = (from.x - to.x) / 2, dy = (from.y - to.y) / 2;
    double x1p = cs * dx + sn * dy, y1p = -sn * dx + cs * dy;
    double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    // Radii too short to span the endpoints grow together until they just reach: for a chord of 10
    // and radii of 3, lambda is 25/9 and both become 5.
    if (lambda > 1) {
        double s = std::sqrt(lambda);
        rx *= s, ry *= s;
    }
    double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    // Rounding can push the numerator slightly below zero once the radii were grown, hence the
    // clamp before the root.
    double coef = den == 0 ? 0 : std::sqrt(std::max(0.0, num / den));
    // Two centres fit the same endpoints and radii; the flags pick one by this sign.
    if (largeArc == sweep)
        coef = -coef;
    double cxp = coef * rx * y1p / ry, cyp = -coef * ry * x1p / rx;
    double cx = cs * cxp - sn * cyp + (from.x + to.x) / 2, cy = sn * cxp + cs * cyp + (from.y + to.y) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    double theta1 = angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
    double delta = angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
    if (!sweep && delta > 0)
        delta -= 2 * std::numbers::pi;
    else if (sweep && delta < 0)
        delta += 2 * std::numbers::pi;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rx) || !std::isfinite(ry) ||
        !std::isfinite(delta))
        return std::nullopt;
    // A piece covers at most a quarter turn. The small tolerance keeps rounding from turning an
    // exact half turn into three pieces.
    int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    double step = delta / pieces;
    // Handle length relative to the tangent, about 0.552 for a quarter turn; it is negative for a
    // negative step, so handles follow the direction of travel.
    double k = 4.0 / 3.0 * std::tan(step / 4);
    auto point = [&](double t) {
        double px = rx * std::cos(t), py = ry * std::sin(t);
        return Point{cs * px - sn * py + cx, sn * px + cs * py + cy};
    };
    auto derivative = [&](double t) {
        double px = -rx * std::sin(t), py = ry * std::cos(t);
        return Point{cs * px - sn * py, sn * px + cs * py};
    };
    std::vector<CubicPiece> out;
    out.reserve(pieces);
    double t = theta1;
    for (int i = 0; i < pieces; ++i) {
        double t2 = t + step;
        Point p1 = point(t), p2 = point(t2), d1 = derivative(t), d2 = derivative(t2);
        // The last piece ends on `to` itself, so rounding leaves no gap before the next segment.
        out.push_back({{p1.x + k * d1.x, p1.y + k * d1.y},
                       {p2.x - k * d2.x, p2.y - k * d2.y},
                       i == pieces - 1 ? to : p2});
        t = t2;
    }
    return out;
}

} // namespace orvane
