/*
 * Draws four filled grip shapes around a point. The public functions supply only a start corner
 * and relative steps; drawGlyph turns these into world points and passes the polygon to the
 * drawing context. The shape lies in the plane of u and w, with w the unit normal of u and v, and
 * since u is used at its given length it has to be a unit vector for the proportions to hold.
 */
#include <array>

#include "host/graphics/AcGiWorldDraw.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

/// One step of a glyph outline, in units of the size along u and along w.
struct Step {
    double alongU;
    double alongW;
};

/// Draws the filled polygon that starts at p + start and walks the steps; answers 1 whatever happens.
template <std::size_t kSteps>
int drawGlyph(const AcGePoint3d& p, const AcGeVector3d& u, const AcGeVector3d& v, double d, AcGiWorldDraw* draw,
              Step start, const std::array<Step, kSteps>& steps) {
    if (draw == nullptr) return 1;
    const AcGeVector3d w = u.crossProduct(v).normal();
    // One more vertex than steps, because the start has no step of its own; polygon() joins the
    // last vertex back to it.
    std::array<AcGePoint3d, kSteps + 1> vertices;
    vertices[0] = p + u * (start.alongU * d) + w * (start.alongW * d);
    for (std::size_t i = 0; i < kSteps; ++i)
        vertices[i + 1] = vertices[i] + u * (steps[i].alongU * d) + w * (steps[i].alongW * d);
    draw->subEntityTraits().setFillType(kAcGiFillAlways);
    draw->geometry().polygon(static_cast<Adesk::UInt32>(vertices.size()), vertices.data());
    return 1;
}

}  // namespace

int DbxUtils::CreatePlusAtPoint(const AcGePoint3d& p, const AcGeVector3d& u, const AcGeVector3d& v, double d,
                                AcGiWorldDraw* draw) {
    // A cross 3d wide with arms d thick: the walk goes from (-1.5, 0.5) to (-0.5, 0.5), then up to
    // (-0.5, 1.5), and ends at (-1.5, -0.5).
    static constexpr std::array<Step, 11> kSteps = {
        {{1, 0}, {0, 1}, {1, 0}, {0, -1}, {1, 0}, {0, -1}, {-1, 0}, {0, -1}, {-1, 0}, {0, 1}, {-1, 0}}};
    return drawGlyph(p, u, v, d, draw, {-1.5, 0.5}, kSteps);
}

int DbxUtils::CreateSquareAtPoint(const AcGePoint3d& p, const AcGeVector3d& u, const AcGeVector3d& v, double d,
                                  AcGiWorldDraw* draw) {
    static constexpr std::array<Step, 3> kSteps = {{{2, 0}, {0, -2}, {-2, 0}}};
    return drawGlyph(p, u, v, d, draw, {-1, 1}, kSteps);
}

int DbxUtils::createArrowAtPoint(const AcGePoint3d& p, const AcGeVector3d& u, const AcGeVector3d& v, double d,
                                 AcGiWorldDraw* draw) {
    // p + d w, p - d w, p + d u
    static constexpr std::array<Step, 2> kSteps = {{{0, -2}, {1, 1}}};
    return drawGlyph(p, u, v, d, draw, {0, 1}, kSteps);
}

int DbxUtils::CreateMinusAtPoint(const AcGePoint3d& p, const AcGeVector3d& u, const AcGeVector3d& v, double d,
                                 AcGiWorldDraw* draw) {
    static constexpr std::array<Step, 3> kSteps = {{{3, 0}, {0, -1}, {-3, 0}}};
    return drawGlyph(p, u, v, d, draw, {-1.5, 0.5}, kSteps);
}
