/*
 * Builds plane shapes as loops in (u, v), works out their area and centre of area by formula, and
 * turns them into host regions. The formulas use only the loops' own numbers, so the results can
 * be held against what the host reports for the region. Holes count as negative area in the
 * measures and are subtracted as regions of their own in `makeRegion`. The random functions draw
 * from the caller's generator, so the order and number of their draws decide which outline a seed
 * yields.
 */
#include "trials/Sections.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/AcArray.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"

namespace trials {

namespace {

// Leaves `radius` at 0, which is what makes `isCircle` false and every measure go by the corners.
Loop polygon(std::vector<Point2> corners) {
    Loop loop;
    loop.corners = std::move(corners);
    return loop;
}

// The radius must be positive: with 0 the loop would count as a polygon without corners.
Loop round(const Point2& centre, double radius) {
    Loop loop;
    loop.centre = centre;
    loop.radius = radius;
    return loop;
}

Outline named(const char* name, Loop outer, std::vector<Loop> holes = {}) {
    Outline outline;
    outline.name = name;
    outline.outer = std::move(outer);
    outline.holes = std::move(holes);
    return outline;
}

/// Twice the signed area of the polygon and its first moments times six.
void shoelace(const std::vector<Point2>& corners, double& twiceArea, double& sixU, double& sixV) {
    // Sums over the edges, the last corner joining back to the first. A clockwise polygon gives
    // all three sums the opposite sign. For the rectangle (0,0), (2,0), (2,1), (0,1) the sums are
    // 4, 12 and 6.
    twiceArea = sixU = sixV = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point2& a = corners[i];
        const Point2& b = corners[(i + 1) % corners.size()];
        const double cross = a.u * b.v - b.u * a.v;
        twiceArea += cross;
        sixU += (a.u + b.u) * cross;
        sixV += (a.v + b.v) * cross;
    }
}

// Makes one region from one loop, or null when the host fails or does not return exactly one
// region.
std::unique_ptr<AcDbRegion> loopRegion(const Loop& loop, const Frame& frame) {
    // `curves` owns the entities and `pieces` only borrows them, so `curves` has to outlive the
    // call to `createFromCurves`.
    std::vector<std::unique_ptr<AcDbEntity>> curves;
    AcDbVoidPtrArray pieces;
    if (loop.isCircle()) {
        curves.push_back(std::make_unique<AcDbCircle>(frame.at(loop.centre), frame.normal(), loop.radius));
    } else {
        for (size_t i = 0; i < loop.corners.size(); ++i) {
            curves.push_back(std::make_unique<AcDbLine>(frame.at(loop.corners[i]),
                                                        frame.at(loop.corners[(i + 1) % loop.corners.size()])));
        }
    }
    for (const auto& curve : curves) pieces.append(curve.get());
    AcDbVoidPtrArray made;
    if (AcDbRegion::createFromCurves(pieces, made) != Acad::eOk) return nullptr;
    // Every returned region gets an owner before the count is checked, so that a result of several
    // regions is freed on the way out.
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    for (void* region : made) regions.emplace_back(static_cast<AcDbRegion*>(region));
    if (regions.size() != 1) return nullptr;
    return std::move(regions.front());
}

}  // namespace

double Loop::area() const {
    if (isCircle()) return M_PI * radius * radius;
    double twice, sixU, sixV;
    shoelace(corners, twice, sixU, sixV);
    // The absolute value makes the area the same whichever way round the corners run.
    return std::abs(twice) / 2;
}

Point2 Loop::centroid() const {
    if (isCircle()) return centre;
    double twice, sixU, sixV;
    shoelace(corners, twice, sixU, sixV);
    // The centre is the first moment over the area, here sixU / 6 over twice / 2, which is sixU /
    // (3 * twice). The 2 by 1 rectangle with sums 4, 12 and 6 gives (1, 0.5). The sign of a
    // clockwise polygon cancels out; the area must not be 0.
    return {sixU / (3 * twice), sixV / (3 * twice)};
}

double Outline::area() const {
    double area = outer.area();
    for (const Loop& hole : holes) area -= hole.area();
    return area;
}

// Weights each loop's centre by its area, holes negatively. For `withHoles(10, 10)` the area is
// 100 - 18 - 7.07 = 74.93 and the u moment 500 - 45 - 49.48 = 405.52, so the centre lies at u =
// 5.41.
Point2 Outline::centroid() const {
    const Point2 c = outer.centroid();
    double area = outer.area(), u = area * c.u, v = area * c.v;
    for (const Loop& hole : holes) {
        const Point2 h = hole.centroid();
        area -= hole.area();
        u -= hole.area() * h.u;
        v -= hole.area() * h.v;
    }
    return {u / area, v / area};
}

Outline Outline::moved(double du, double dv) const {
    Outline result = *this;
    // Shifts both the centre and the corners without asking which kind of loop it is; a polygon's
    // centre is not used by its measures.
    const auto move = [du, dv](Loop& loop) {
        loop.centre = {loop.centre.u + du, loop.centre.v + dv};
        for (Point2& corner : loop.corners) corner = {corner.u + du, corner.v + dv};
    };
    move(result.outer);
    for (Loop& hole : result.holes) move(hole);
    return result;
}

Outline Outline::centred() const {
    const Point2 c = centroid();
    return moved(-c.u, -c.v);
}

// Holes are left out because they lie inside the outer loop. A polygon's farthest point from the
// origin is one of its corners, so the edges need no check.
double Outline::reach() const {
    if (outer.isCircle()) return std::hypot(outer.centre.u, outer.centre.v) + outer.radius;
    double far = 0;
    for (const Point2& corner : outer.corners) far = std::max(far, std::hypot(corner.u, corner.v));
    return far;
}

Outline rectangle(double width, double height) {
    return named("rectangle", polygon({{0, 0}, {width, 0}, {width, height}, {0, height}}));
}

Outline iSection(double depth, double width, double flange, double web) {
    // Symmetric about u = 0 and standing on v = 0. The corners make a simple outline only while
    // the web is thinner than the width and two flanges are less than the depth. Depth 10, width
    // 6, flange 1 and web 2 enclose 2 * 6 + 8 * 2 = 28.
    const double b = width / 2, t = web / 2, d = depth, f = flange;
    return named("I", polygon({{-b, 0},
                               {b, 0},
                               {b, f},
                               {t, f},
                               {t, d - f},
                               {b, d - f},
                               {b, d},
                               {-b, d},
                               {-b, d - f},
                               {-t, d - f},
                               {-t, f},
                               {-b, f}}));
}

Outline channel(double depth, double width, double flange, double web) {
    const double d = depth, b = width, f = flange, t = web;
    return named("U", polygon({{0, 0}, {b, 0}, {b, f}, {t, f}, {t, d - f}, {b, d - f}, {b, d}, {0, d}}));
}

Outline angle(double uLeg, double vLeg, double thickness) {
    const double t = thickness;
    return named("L", polygon({{0, 0}, {uLeg, 0}, {uLeg, t}, {t, t}, {t, vLeg}, {0, vLeg}}));
}

Outline tee(double depth, double width, double flange, double stem) {
    // The stem starts at v = 0 and the flange fills the top from `d - f` to `d`, so the flange
    // must be thinner than the depth.
    const double b = width / 2, s = stem / 2, d = depth, f = flange;
    return named("T", polygon({{-s, 0}, {s, 0}, {s, d - f}, {b, d - f}, {b, d}, {-b, d}, {-b, d - f}, {-s, d - f}}));
}

Outline plus(double width, double thickness) {
    // Centred on the origin, unlike the other polygons here; the thickness must be less than the
    // width.
    const double w = width / 2, t = thickness / 2;
    return named("plus", polygon({{-t, -w},
                                  {t, -w},
                                  {t, -t},
                                  {w, -t},
                                  {w, t},
                                  {t, t},
                                  {t, w},
                                  {-t, w},
                                  {-t, t},
                                  {-w, t},
                                  {-w, -t},
                                  {-t, -t}}));
}

Outline circle(double radius) {
    return named("circle", round({0, 0}, radius));
}

Outline ring(double radius, double inner) {
    return named("ring", round({0, 0}, radius), {round({0, 0}, inner)});
}

Outline withHoles(double width, double height) {
    const double w = width, h = height;
    // The holes stay apart at any proportion: the rectangular one ends at 0.4w, and the round one,
    // with a radius of at most 0.15w, begins no nearer than 0.55w. Its other bound, 0.3h, keeps it
    // between 0.2h and 0.8h.
    return named("holes", polygon({{0, 0}, {w, 0}, {w, h}, {0, h}}),
                 {polygon({{0.1 * w, 0.2 * h}, {0.4 * w, 0.2 * h}, {0.4 * w, 0.8 * h}, {0.1 * w, 0.8 * h}}),
                  round({0.7 * w, 0.5 * h}, std::min(0.15 * w, 0.3 * h))});
}

Outline randomPolygon(Random& random, double size) {
    const double depth = random.uniform(0.5, 1.5) * size, width = random.uniform(0.3, 1.0) * size;
    const double thin = size / 40;
    // The ranges cannot turn over: `depth / 4` is at least size/8 and `width / 3` at least
    // size/10, both above size/40. Two flanges take at most half the depth, so a web always
    // remains between them.
    const double flange = random.uniform(thin, depth / 4), web = random.uniform(thin, width / 3);
    switch (random.integer(0, 5)) {
        case 0: return rectangle(width, depth);
        case 1: return iSection(depth, width, flange, web);
        case 2: return channel(depth, width, flange, web);
        case 3: return angle(width, depth, random.uniform(thin, std::min(width, depth) / 3));
        case 4: return tee(depth, width, flange, web);
        default: return plus(depth, random.uniform(thin, depth / 3));
    }
}

Outline randomOutline(Random& random, double size) {
    // Three of the nine equally likely values give round or holed shapes; the other six go to
    // `randomPolygon`.
    switch (random.integer(0, 8)) {
        case 0: return circle(random.uniform(0.2, 0.8) * size);
        case 1: {
            const double radius = random.uniform(0.2, 0.8) * size;
            return ring(radius, radius * random.uniform(0.3, 0.95));
        }
        case 2: {
            const double height = random.uniform(0.5, 1.5) * size, width = random.uniform(0.5, 1.5) * size;
            return withHoles(width, height);
        }
        default: return randomPolygon(random, size);
    }
}

Frame randomFrame(Random& random, const AcGePoint3d& origin, const AcGeVector3d& normal) {
    const AcGeVector3d unit = normal / normal.length();
    // The normal is scaled to unit length first because `squareTo` needs a unit vector; it must
    // not be zero. With x square to it, x cross (unit cross x) is the unit normal again, so
    // `Frame::normal` faces the way that was asked for.
    const AcGeVector3d x = random.squareTo(unit);
    return {origin, x, unit.crossProduct(x)};
}

std::unique_ptr<AcDbRegion> makeRegion(const Outline& outline, const Frame& frame) {
    std::unique_ptr<AcDbRegion> region = loopRegion(outline.outer, frame);
    if (region == nullptr) return nullptr;
    for (const Loop& hole : outline.holes) {
        std::unique_ptr<AcDbRegion> cut = loopRegion(hole, frame);
        // The hole's region stays owned by `cut` here. One failed subtraction discards the whole
        // region, so a caller never receives an outline with some holes missing.
        if (cut == nullptr || region->booleanOper(AcDb::kBoolSubtract, cut.get()) != Acad::eOk) return nullptr;
    }
    return region;
}

std::string describe(const Outline& outline) {
    std::string text = outline.name + ":";
    // Room for the longest text: three numbers of up to 24 characters and 15 of wording make 87.
    // Seventeen significant digits let each double be read back exactly.
    char buffer[96];
    const auto loop = [&](const Loop& each) {
        if (each.isCircle()) {
            std::snprintf(buffer, sizeof buffer, " circle(%.17g, %.17g; r %.17g)", each.centre.u, each.centre.v,
                          each.radius);
            text += buffer;
            return;
        }
        text += " [";
        for (const Point2& corner : each.corners) {
            std::snprintf(buffer, sizeof buffer, " (%.17g, %.17g)", corner.u, corner.v);
            text += buffer;
        }
        text += " ]";
    };
    loop(outline.outer);
    for (const Loop& hole : outline.holes) {
        text += " minus";
        loop(hole);
    }
    return text;
}

}  // namespace trials
