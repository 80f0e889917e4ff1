#include "curves/CurveMath.h"

namespace curves {
namespace {

/// The piece moved sideways: a line as a whole, an arc by changing its radius. Empty when an arc shrinks away.
std::optional<Piece> shifted(const Piece& piece, const Vec& normal, double offset) {
    if (!piece.arc) {
        const Vec side = unit(cross(piece.end - piece.start, normal)) * offset;
        return makeLine(piece.start + side, piece.end + side);
    }
    const double radius = piece.radius + (dot(piece.normal, normal) > 0 ? offset : -offset);
    if (radius <= kZero) return std::nullopt;
    return makeArc(piece.center, piece.normal, piece.xAxis, radius, piece.angle0, piece.sweep);
}

/// Where two shifted neighbours meet: their common end when they still touch (a smooth joint), else the
/// crossing of their lines or circles nearest to both ends.
std::optional<Vec> mitre(const Piece& before, const Piece& after) {
    if (distance(before.end, after.start) <= kOnCurve) return before.end;
    const Vec between = (before.end + after.start) * 0.5;
    std::optional<Vec> best;
    for (const Vec& point : meetSupports(before, after)) {
        if (!best || distance(point, between) < distance(*best, between)) best = point;
    }
    return best;
}

/// The shifted piece between its new corners; empty when it has turned round or vanished.
std::optional<Piece> between(const Piece& original, const Piece& moved, const Vec& from, const Vec& to) {
    if (!moved.arc) {
        if (distance(from, to) <= kZero || dot(to - from, original.end - original.start) <= 0) return std::nullopt;
        return makeLine(from, to);
    }
    const Vec start = unit(from - moved.center), finish = to - moved.center;
    const double sweep = positiveAngle(std::atan2(dot(finish, cross(moved.normal, start)), dot(finish, start)));
    if (sweep <= kZero || std::fabs(sweep - original.sweep) > kPi) return std::nullopt;
    Piece piece = makeArc(moved.center, moved.normal, start, moved.radius, 0, sweep);
    piece.start = from;
    piece.end = to;
    return piece;
}

}  // namespace

std::optional<std::vector<Piece>> offsetPieces(const std::vector<Piece>& pieces, bool closed, const Vec& normal,
                                               double offset) {
    const Vec up = unit(normal);
    std::vector<int> real;
    std::vector<Piece> moved;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        if (pieces[i].degenerate()) continue;
        const std::optional<Piece> piece = shifted(pieces[i], up, offset);
        if (!piece) return std::nullopt;
        real.push_back(i);
        moved.push_back(*piece);
    }
    const int count = static_cast<int>(real.size());
    if (count == 0) return std::nullopt;
    // corners[k] is where real piece k starts, corners[k + 1] where it ends.
    std::vector<Vec> corners(count + 1);
    for (int k = 1; k < count; ++k) {
        const std::optional<Vec> corner = mitre(moved[k - 1], moved[k]);
        if (!corner) return std::nullopt;
        corners[k] = *corner;
    }
    if (closed) {
        const std::optional<Vec> corner = mitre(moved[count - 1], moved[0]);
        if (!corner) return std::nullopt;
        corners[0] = corners[count] = *corner;
    } else {
        corners[0] = moved[0].start;
        corners[count] = moved[count - 1].end;
    }
    std::vector<Piece> result;
    int next = 0;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        if (next < count && real[next] == i) {
            const std::optional<Piece> piece = between(pieces[i], moved[next], corners[next], corners[next + 1]);
            if (!piece) return std::nullopt;
            result.push_back(*piece);
            ++next;
        } else {
            // A piece of no length stays at the corner where the next real piece starts.
            const Vec at = next < count ? corners[next] : corners[count];
            result.push_back(makeLine(at, at));
        }
    }
    return result;
}

}  // namespace curves
