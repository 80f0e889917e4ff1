#pragma once

#include <algorithm>
#include <cmath>

// How many of each repeated part one body may be built of. A count comes from the keyed store, which any record
// can fill with 2^31 - 1; every loop that it drives is bounded here first. A count beyond what the part's own sizes
// let fit, or beyond the ceiling of its kind, refuses the body (the builder answers false and the member keeps the
// body it had); the record itself reads as it stands, so the count can still be mended.
namespace counts {

// Holes, nuts, washers and ribs are cut or united into the body one after another, so their ceilings are set by
// that cost: a body at the ceiling takes a few seconds on one core. The others bound the points of an outline and
// the lines of a layout.
/// Holes in one plate: sixteen rows of sixteen, past any base, cap or end plate that is drilled.
inline constexpr double kMostHoles = 256;
/// Nuts, and washers, on one bolt.
inline constexpr double kMostNuts = 32;
/// Sides of a polygonal pier, footing or grout pad. Past this the polygon lies within five millionths of its
/// radius of its circle, which the circular shape builds.
inline constexpr double kMostPolygonSides = 1024;
/// Rib units of one deck or slab profile: a bay of 38 m at a pitch of 300.
inline constexpr double kMostRibs = 128;
/// Interior joists of one landing frame.
inline constexpr double kMostJoists = 1000;

/// Whether `count` parts of `size` each, stacked one after another, fit within `room`: at most room / size + 1 of
/// them, so that the last may start at the far end. Parts of no size, or of a size that is not a number, stack
/// without bound here and only their ceiling holds them.
inline bool stackFits(double count, double size, double room) {
    if (!(size > 0) || !std::isfinite(room)) return true;
    return count <= std::floor(std::max(room, 0.0) / size) + 1;
}

/// Whether a rows-by-columns pattern of holes of the diameter could lie on a plate of the width and depth with a
/// slot of the length: holes nearer than a diameter run into one another, so no more rows, and no more columns, fit
/// than the plate's diagonal and a slot hold at one diameter apart; and the holes are within their ceiling.
inline bool holePatternFits(double rows, double columns, double width, double depth, double diameter, double slot) {
    if (rows > kMostHoles || columns > kMostHoles) return false;
    if (rows <= 0 || columns <= 0) return true;
    if (rows * columns > kMostHoles) return false;
    const double room = std::hypot(width, depth) + std::abs(slot);
    return stackFits(rows, diameter, room) && stackFits(columns, diameter, room);
}

}  // namespace counts
