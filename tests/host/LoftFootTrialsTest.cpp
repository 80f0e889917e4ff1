#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "trials/KernelCheck.h"
#include "trials/Trials.h"

// A quadrilateral standing in the plane through an arc's axis, its foot a set angle off square to the axis, lofted to
// itself round the arc, and cut by a bar or a box. Every point of the section turns round a circle about the axis, so
// by Pappus the loft and every part of it that a cut square to its turn leaves have V = theta times the first moment
// of their section about the axis.

namespace {

constexpr double kPi = 3.14159265358979323846;

/// A point of the section: its distance from the axis and its height along it.
struct Corner {
    double r, v;
};
using Polygon = std::vector<Corner>;

/// The integral of the distance from the axis over the polygon.
double moment(const Polygon& polygon) {
    double sum = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Corner& a = polygon[i];
        const Corner& b = polygon[(i + 1) % polygon.size()];
        sum += (a.r * b.v - b.r * a.v) * (a.r + b.r) / 6;
    }
    return std::abs(sum);
}

/// The part of the convex polygon where r * dr + v * dv <= limit.
Polygon clipped(const Polygon& polygon, double dr, double dv, double limit) {
    Polygon kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Corner& a = polygon[i];
        const Corner& b = polygon[(i + 1) % polygon.size()];
        const double sa = a.r * dr + a.v * dv - limit, sb = b.r * dr + b.v * dv - limit;
        if (sa <= 0) kept.push_back(a);
        if ((sa < 0) != (sb < 0) && sa != 0 && sb != 0) {
            const double t = sa / (sa - sb);
            kept.push_back({a.r + (b.r - a.r) * t, a.v + (b.v - a.v) * t});
        }
    }
    return kept;
}

/// Places a body made about the origin in the frame at `at` with axes x, y and x cross y.
bool place(AcDb3dSolid& solid, const AcGePoint3d& at, const AcGeVector3d& x, const AcGeVector3d& y) {
    AcGeMatrix3d motion;
    motion.setToAlignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                              at, x, y, x.crossProduct(y));
    return solid.transformBy(motion) == Acad::eOk;
}

/// The part of the loft that a Boolean with the tool leaves, judged against its closed form to 1e-9 of `scale`.
trials::Verdict judgePart(const char* what, const AcDb3dSolid& loft, const AcDb3dSolid& tool,
                          AcDb::BoolOperType operation, double expected, double scale) {
    AcDb3dSolid part(loft), other(tool);
    const double before = trials::kernelVolume(part.body());
    const Acad::ErrorStatus status = part.booleanOper(operation, &other);
    if (status != Acad::eOk) {
        if (std::abs(trials::kernelVolume(part.body()) - before) > 1e-12 * before)
            return trials::Verdict::wrong("the %s was refused with status %d and the loft changed", what, status);
        return trials::Verdict::refused("the %s: status %d", what, status);
    }
    if (!trials::kernelValid(part.body())) return trials::Verdict::wrong("the kernel finds the %s unsound", what);
    if (trials::kernelSolids(part.body()) != 1)
        return trials::Verdict::wrong("the %s is %d solids", what, trials::kernelSolids(part.body()));
    const double volume = trials::kernelVolume(part.body());
    if (std::abs(volume - expected) > 1e-9 * scale)
        return trials::Verdict::wrong("the %s's volume %.17g, expected %.17g", what, volume, expected);
    return trials::Verdict::right();
}

/// With `coredFirst`, the loft is first cut by a round bar on its axis that takes off the section's inner twentieth,
/// and only what is left is judged against a thin bar off the axis.
trials::Verdict footTrialOf(trials::Trial& trial, bool coredFirst) {
    trials::Random& random = trial.random;
    const double radius = random.uniform(300, 5000);
    const double sweep = random.uniform(0.5, 3.0);
    const AcGePoint3d centre = random.point(1000);
    const AcGeVector3d normal = random.direction();
    const double inner = radius * random.uniform(0.6, 0.95);
    const double outer = radius * random.uniform(1.05, 1.4);
    const std::vector<double> angles{0.0, 1e-9, 1e-7, 1e-5, 1e-3};
    double off = random.pick(angles);
    if (random.chance(0.5)) off = -off;
    const double spread = outer - inner, rise = spread * std::tan(off);
    const double innerTop = random.uniform(0.3, 1.0) * spread;
    const double outerTop = random.uniform(0.3, 1.0) * spread;
    const Polygon section{{inner, 0}, {outer, rise}, {outer, outerTop}, {inner, innerTop}};
    trial.note("radius %.17g, sweep %.17g, centre (%.17g, %.17g, %.17g), normal (%.17g, %.17g, %.17g)", radius, sweep,
               centre.x, centre.y, centre.z, normal.x, normal.y, normal.z);
    trial.note("from the axis %.17g to %.17g, foot %.17g rad off square, tops %.17g and %.17g", inner, outer, off,
               innerTop, outerTop);

    AcDbArc arc(centre, normal, radius, 0, sweep);
    const AcGeVector3d x = normal.perpVector(), y = normal.crossProduct(x);
    const auto out = [&](double angle) { return x * std::cos(angle) + y * std::sin(angle); };
    const auto sectionAt = [&](double angle) {
        AcGePoint3dArray points;
        for (const Corner& corner : section) points.append(centre + out(angle) * corner.r + normal * corner.v);
        return points;
    };
    AcDb3dPolyline first(AcDb::k3dSimplePoly, sectionAt(0), true), last(AcDb::k3dSimplePoly, sectionAt(sweep), true);
    AcArray<AcDbEntity*> sections, guides;
    sections.append(&first);
    sections.append(&last);
    AcDb3dSolid loft;
    AcDbLoftOptions options;
    if (const Acad::ErrorStatus status = loft.createLoftedSolid(sections, guides, &arc, options); status != Acad::eOk)
        return trials::Verdict::refused("the loft: status %d", status);
    if (!trials::kernelValid(loft.body())) return trials::Verdict::wrong("the kernel finds the loft unsound");
    const double whole = sweep * moment(section);
    if (std::abs(trials::kernelVolume(loft.body()) - whole) > 1e-9 * whole)
        return trials::Verdict::wrong("the loft's volume %.17g, expected %.17g", trials::kernelVolume(loft.body()),
                                      whole);

    // Each tool splits the loft into a common part and a cut, whose closed forms it gives.
    AcDb3dSolid tool;
    double common = 0, commonScale = whole;
    const double reach = 3 * (outer + spread);
    switch (random.integer(0, 3)) {
        case 0: {  // a round bar on the axis, the section's part nearer the axis than its radius inside it
            const double r = random.uniform(inner + 0.1 * spread, outer - 0.1 * spread);
            trial.note("a bar of radius %.17g on the axis", r);
            if (tool.createFrustum(4 * spread, r, r, r) != Acad::eOk || !place(tool, centre + normal * spread, x, y))
                return trials::Verdict::wrong("no bar");
            common = sweep * moment(clipped(section, 1, 0, r));
            break;
        }
        case 1: {  // a box whose face is a plane through the axis, the loft's turn past that plane inside it
            const double angle = random.uniform(0.2, 0.8) * sweep;
            trial.note("a box from the plane through the axis at %.17g", angle);
            const AcGeVector3d ahead = normal.crossProduct(out(angle));
            if (tool.createBox(reach, reach, reach) != Acad::eOk ||
                !place(tool, centre + ahead * (reach / 2), ahead, out(angle)))
                return trials::Verdict::wrong("no box");
            common = (sweep - angle) * moment(section);
            break;
        }
        case 2: {  // a box below a plane square to the axis, across the foot where it rises far enough to cross
            const double lowest = std::min(0.0, rise), highest = std::max(0.0, rise);
            const double level = highest - lowest > 5e-4 * spread && random.chance(0.5)
                                     ? lowest + random.uniform(0.2, 0.8) * (highest - lowest)
                                     : highest + random.uniform(0.05, 0.25) * spread;
            trial.note("a box below the level %.17g", level);
            if (tool.createBox(reach, reach, reach) != Acad::eOk ||
                !place(tool, centre + normal * (level - reach / 2), x, y))
                return trials::Verdict::wrong("no box");
            common = sweep * moment(clipped(section, 0, 1, level));
            break;
        }
        default: {  // a thin round bar along the axis off it, from below the foot to a level above it
            const double a = random.uniform(0.02, 0.1) * spread;
            const double c = random.uniform(inner + a + 0.1 * spread, outer - a - 0.1 * spread);
            const double angle = random.uniform(0.3, 0.7) * sweep;
            const double top = std::max(0.0, rise) + random.uniform(0.05, 0.25) * spread, bottom = -spread;
            trial.note("a bar of radius %.17g, %.17g from the axis at %.17g, up to %.17g", a, c, angle, top);
            if (tool.createFrustum(top - bottom, a, a, a) != Acad::eOk ||
                !place(tool, centre + out(angle) * c + normal * ((top + bottom) / 2), x, y))
                return trials::Verdict::wrong("no bar");
            // The foot stands (r - inner) rise / spread above the inner corner's level, and the mean of r over the
            // bar's disc is c + a^2 / 8c + a^4 / 192c^3, the next term's share below 1e-9 here.
            const double disc = kPi * a * a;
            const double meanR = c + a * a / (8 * c) + std::pow(a, 4) / (192 * std::pow(c, 3));
            common = disc * (top - (meanR - inner) * rise / spread);
            commonScale = common;
            if (coredFirst) {
                AcDb3dSolid core;
                const double r = inner + 0.05 * spread;
                if (core.createFrustum(4 * spread, r, r, r) != Acad::eOk ||
                    !place(core, centre + normal * spread, x, y))
                    return trials::Verdict::wrong("no core");
                if (const Acad::ErrorStatus status = loft.booleanOper(AcDb::kBoolSubtract, &core); status != Acad::eOk)
                    return trials::Verdict::refused("the core: status %d", status);
                return judgePart("common part of the cored loft", loft, tool, AcDb::kBoolIntersect, common, common);
            }
            break;
        }
    }
    const trials::Verdict shared = judgePart("common part", loft, tool, AcDb::kBoolIntersect, common, commonScale);
    if (shared.kind != trials::Verdict::Kind::right) return shared;
    return judgePart("cut", loft, tool, AcDb::kBoolSubtract, whole - common, whole);
}

trials::Verdict footTrial(trials::Trial& trial) {
    return footTrialOf(trial, false);
}

}  // namespace

TEST(LoftFootTrials, ALoftWithAFootOffSquareToItsArcsAxisCutByBarsAndBoxesKeepsItsPappusVolume) {
    const trials::Tally tally = trials::run("loft-arc-foot", 40, 30, footTrial);
    EXPECT_EQ(tally.refused, 0);
}

// Round bars on the axis of lofts whose foot stood 1e-7 rad off square: the kernel met the bar with the foot's nearly
// flat cone through their equations, and the common parts came out 2.4e-9 to 7.4e-9 of them light, with success.
TEST(LoftFootTrials, FoundCases) {
    trials::expectFound("loft-arc-foot",
                        {{0x3eaa8138cd5aa146ull, trials::Verdict::Kind::right},
                         {0x3eaa8138cd5aa15eull, trials::Verdict::Kind::right},
                         {0x3eaa8138cd5aa169ull, trials::Verdict::Kind::right}},
                        footTrial);
}

// Lofts whose foot stands 1e-9 rad off square, cored by a round bar on the axis, then met by a thin bar off the axis
// through the foot. The foot that the core leaves must stay on its cone: left on a B-spline of it, the thin bar's
// common part came out 5.6e-8 and 1.1e-8 of it light, with success.
TEST(LoftFootTrials, ACoredLoftsFootSharesItsClosedFormWithABarOffTheAxis) {
    trials::expectFound(
        "loft-arc-foot",
        {{0x3eaa8138cd5aa011ull, trials::Verdict::Kind::right}, {0x3eaa8138cd5aa01bull, trials::Verdict::Kind::right}},
        [](trials::Trial& trial) { return footTrialOf(trial, true); });
}

// Round bars on the axis of lofts round arcs of radius 360 to 850 whose foot stands 1e-7 or 1e-9 rad off square: met
// with the foot's nearly flat cone through their equations, the common parts came out 3.1e-9 to 6.3e-9 of them
// light, with success, or were refused.
TEST(LoftFootTrials, FeetOfLoftsRoundSmallArcsAreMetByABarOnTheAxisExactly) {
    trials::expectFound("loft-arc-foot",
                        {{0xeee0c39390c93cdeull, trials::Verdict::Kind::right},
                         {0xeee0c39390c93d10ull, trials::Verdict::Kind::right},
                         {0xeee0c39390c93d15ull, trials::Verdict::Kind::right},
                         {0xeee0c39390c93df6ull, trials::Verdict::Kind::right}},
                        footTrial);
}

// A quadrilateral from 600 to 1,400 out, its foot rising 3e-7 or 1e-5 across it, lofted to itself round a tilted arc
// of radius 1,000 near the origin and 300 km out, cut by and intersected with a round or tapered bar on the arc's
// axis, placed by a motion of its own and turned off the axis by nothing, 1e-12 rad or 1e-10 rad about its middle:
// the bar's edge moves by no more than 2e-7, and by Pappus the common part is the sweep times the first moment of the
// section inside the bar's meridian, r <= r0 + taper (v - bottom), to a part in 1e9 of the loft.
TEST(LoftFootTrials, ANearlyFlatFootIsMetByBarsOnItsAxisWhereverTheyLie) {
    constexpr double kRadius = 1000, kSweep = 1.1, kSpread = 800, kHeight = 4 * kSpread;
    const AcGeVector3d normal = AcGeVector3d(0.3, -0.4, 0.866).normal();
    const AcGeVector3d x = normal.perpVector(), y = normal.crossProduct(x);
    const struct {
        AcGePoint3d centre;
        double rise, taper, tilt;
    } cases[] = {
        {{100, -50, 20}, 3e-7, 0, 0},         {{100, -50, 20}, 1e-5, 0, 1e-12}, {{100, -50, 20}, 3e-7, 0.05, 0},
        {{100, -50, 20}, 1e-5, -0.05, 1e-12}, {{3e5, -2e5, 1e5}, 3e-7, 0, 0},   {{3e5, -2e5, 1e5}, 1e-5, 0, 1e-12},
        {{3e5, -2e5, 1e5}, 3e-7, 0.05, 0},    {{100, -50, 20}, 3e-7, 0, 1e-10}, {{3e5, -2e5, 1e5}, 1e-5, -0.05, 1e-10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "centre " << c.centre.x << ", rise " << c.rise << ", taper " << c.taper << ", tilt " << c.tilt);
        const Polygon section{{600, 0}, {1400, c.rise}, {1400, 700}, {600, 500}};
        AcDbArc arc(c.centre, normal, kRadius, 0, kSweep);
        const auto sectionAt = [&](double angle) {
            const AcGeVector3d out = x * std::cos(angle) + y * std::sin(angle);
            AcGePoint3dArray points;
            for (const Corner& corner : section) points.append(c.centre + out * corner.r + normal * corner.v);
            return points;
        };
        AcDb3dPolyline first(AcDb::k3dSimplePoly, sectionAt(0), true);
        AcDb3dPolyline last(AcDb::k3dSimplePoly, sectionAt(kSweep), true);
        AcArray<AcDbEntity*> sections, guides;
        sections.append(&first);
        sections.append(&last);
        AcDb3dSolid loft;
        AcDbLoftOptions options;
        ASSERT_EQ(loft.createLoftedSolid(sections, guides, &arc, options), Acad::eOk);
        const double whole = kSweep * moment(section);

        // The bar stands from kSpread - kHeight / 2 to kSpread + kHeight / 2, its radius 1,000 at the foot's level.
        const double bottom = kSpread - kHeight / 2, r0 = 1000 - c.taper * (0 - bottom);
        AcDb3dSolid bar;
        ASSERT_EQ(bar.createFrustum(kHeight, r0, r0, r0 + c.taper * kHeight), Acad::eOk);
        ASSERT_TRUE(place(bar, c.centre + normal * kSpread, x, y));
        AcGeMatrix3d turn;
        turn.setToRotation(c.tilt, x, c.centre + normal * kSpread);
        ASSERT_EQ(bar.transformBy(turn), Acad::eOk);
        const double common = kSweep * moment(clipped(section, 1, -c.taper, r0 - c.taper * bottom));
        for (const auto& [operation, expected] :
             {std::pair{AcDb::kBoolIntersect, common}, std::pair{AcDb::kBoolSubtract, whole - common}}) {
            const trials::Verdict verdict = judgePart("part", loft, bar, operation, expected, whole);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
        }
    }
}
