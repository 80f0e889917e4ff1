#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDbPolyline.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSweepOptions.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"

namespace {

constexpr double kPi = std::numbers::pi;

/// The length of the line u = const inside the loop.
double chord(const trials::Loop& loop, double u) {
    if (loop.isCircle()) {
        const double d = u - loop.centre.u, r = loop.radius;
        return d * d < r * r ? 2 * std::sqrt(r * r - d * d) : 0;
    }
    std::vector<double> crossings;
    const size_t n = loop.corners.size();
    for (size_t i = 0; i < n; ++i) {
        const trials::Point2 a = loop.corners[i], b = loop.corners[(i + 1) % n];
        if ((a.u <= u) == (b.u <= u)) continue;
        crossings.push_back(a.v + (b.v - a.v) * (u - a.u) / (b.u - a.u));
    }
    std::sort(crossings.begin(), crossings.end());
    double length = 0;
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) length += crossings[i + 1] - crossings[i];
    return length;
}

double chord(const trials::Outline& outline, double u) {
    double length = chord(outline.outer, u);
    for (const trials::Loop& hole : outline.holes) length -= chord(hole, u);
    return length;
}

/// The places along u where the outline's chord is not smooth.
std::vector<double> breaks(const trials::Outline& outline) {
    std::vector<double> at;
    const auto add = [&at](const trials::Loop& loop) {
        if (loop.isCircle()) {
            at.push_back(loop.centre.u - loop.radius);
            at.push_back(loop.centre.u + loop.radius);
        }
        for (const trials::Point2& corner : loop.corners) at.push_back(corner.u);
    };
    add(outline.outer);
    for (const trials::Loop& hole : outline.holes) add(hole);
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    return at;
}

/// ∫ f(u) chord(u) du over the outline: Gauss–Legendre on each smooth stretch, with u = mid + half·sin t so that the
/// square-root ends of a circle's chord become smooth.
template <typename F>
double integrate(const trials::Outline& outline, F f) {
    static const double nodes[] = {-0.9739065285171717, -0.8650633666889845, -0.6794095682990244, -0.4333953941292472,
                                   -0.1488743389816312, 0.1488743389816312,  0.4333953941292472,  0.6794095682990244,
                                   0.8650633666889845,  0.9739065285171717};
    static const double weights[] = {0.0666713443086881, 0.1494513491505806, 0.2190863625159820, 0.2692667193099963,
                                     0.2955242247147529, 0.2955242247147529, 0.2692667193099963, 0.2190863625159820,
                                     0.1494513491505806, 0.0666713443086881};
    const std::vector<double> at = breaks(outline);
    double total = 0;
    for (size_t k = 0; k + 1 < at.size(); ++k) {
        const double mid = (at[k] + at[k + 1]) / 2, half = (at[k + 1] - at[k]) / 2;
        constexpr int panels = 200;
        for (int p = 0; p < panels; ++p) {
            const double t0 = -kPi / 2 + kPi * p / panels, t1 = t0 + kPi / panels;
            for (int i = 0; i < 10; ++i) {
                const double t = (t0 + t1) / 2 + (t1 - t0) / 2 * nodes[i];
                const double u = mid + half * std::sin(t);
                total += weights[i] * (t1 - t0) / 2 * half * std::cos(t) * f(u) * chord(outline, u);
            }
        }
    }
    return total;
}

/// The volume an arc's piece runs on past its end's radial plane to the mitre plane, for a corner turning by the
/// angle away from (+1) or toward (-1) the arc's centre. A point at distance ρ from the axis meets the mitre plane
/// where ρ sin(φ + θ/2) = R sin(θ/2), φ past the radial plane, so the run-on is ∫ ρ φ dA, ρ = R - u.
double runOn(const trials::Outline& outline, double radius, double angle, int away) {
    if (angle == 0) return 0;
    return integrate(outline, [&](double u) {
        const double rho = radius - u;
        return rho * away * (std::asin(radius * std::sin(angle / 2) / rho) - angle / 2);
    });
}

struct ArcCase {
    std::string name;
    trials::Outline outline;
    double radius, sweep, before, after;  ///< corners at the arc's start and end, anticlockwise positive
    double scale;
    double offset;
};

std::string describe(const ArcCase& c) {
    char text[256];
    std::snprintf(text, sizeof text, "%s R=%.17g sweep=%.17g before=%.17g after=%.17g scale=%g offset=%g",
                  c.name.c_str(), c.radius, c.sweep, c.before, c.after, c.scale, c.offset);
    return text;
}

/// Sweeps each case and judges the body, its volume to the relative `within`, or, where `mayRefuse`, the refusal and
/// the old body kept.
/// Where `closure` is given, the body's volume about a point a thousand lengths off must agree with that about its
/// middle to that part of it, as it does only where the boundary closes up.
void sweepsToItsRunOn(const std::vector<ArcCase>& cases, double closure = 0, double within = 1e-7,
                      bool mayRefuse = true) {
    int built = 0, refused = 0;
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(describe(c));
        const double s = c.scale;
        const double d = c.offset;
        const double arcHeading = c.before, endHeading = c.before + c.sweep, lastHeading = endHeading + c.after;
        const double bx = 30, by = 0;
        const double cx = bx - c.radius * std::sin(arcHeading), cy = by + c.radius * std::cos(arcHeading);
        const double ex = cx + c.radius * std::sin(endHeading), ey = cy - c.radius * std::cos(endHeading);
        const double fx = ex + 40 * std::cos(lastHeading), fy = ey + 40 * std::sin(lastHeading);
        auto path = std::make_unique<AcDbPolyline>();
        path->addVertexAt(0, {d + 0 * s, d + 0 * s}, 0);
        path->addVertexAt(1, {d + bx * s, d + by * s}, std::tan(c.sweep / 4));
        path->addVertexAt(2, {d + ex * s, d + ey * s}, 0);
        path->addVertexAt(3, {d + fx * s, d + fy * s}, 0);
        path->setElevation(d);
        trials::Outline outline = c.outline;
        for (auto* loop : {&outline.outer}) {
            for (auto& p : loop->corners) p = {p.u * s, p.v * s};
            loop->centre = {loop->centre.u * s, loop->centre.v * s};
            loop->radius *= s;
        }
        for (auto& hole : outline.holes) {
            for (auto& p : hole.corners) p = {p.u * s, p.v * s};
            hole.centre = {hole.centre.u * s, hole.centre.v * s};
            hole.radius *= s;
        }
        auto profile = trials::makeRegion(outline, {{d, d, d}, {0, 1, 0}, {0, 0, 1}});
        ASSERT_NE(profile, nullptr);
        const double area = outline.area();
        const double radius = c.radius * s;
        // An anticlockwise corner turns toward the arc's centre at its end, and, seen along the path reversed, at its
        // start too.
        const double expected = area * 70 * s + area * radius * c.sweep +
                                runOn(outline, radius, std::abs(c.before), c.before > 0 ? -1 : 1) +
                                runOn(outline, radius, std::abs(c.after), c.after > 0 ? -1 : 1);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.createBox(1, 2, 3), Acad::eOk);
        AcDbSweepOptions options;
        const Acad::ErrorStatus status = solid.createSweptSolid(profile.get(), path.get(), options);
        if (status != Acad::eOk) {
            ++refused;
            EXPECT_TRUE(mayRefuse) << "refused (" << status << ")";
            EXPECT_NEAR(volumeOf(solid), 6, 1e-9) << "refused, the old body lost";
            continue;
        }
        ++built;
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, expected * within);
        EXPECT_NEAR(volumeOf(solid), expected, expected * within);
        if (closure > 0) {
            AcDbExtents box;
            ASSERT_EQ(solid.getGeomExtents(box), Acad::eOk);
            const AcGePoint3d m = box.minPoint() + (box.maxPoint() - box.minPoint()) / 2;
            const double near = trials::kernelVolumeAbout(solid.body(), m.x, m.y, m.z);
            const double far = trials::kernelVolumeAbout(solid.body(), m.x + 600 * s, m.y - 480 * s, m.z + 640 * s);
            EXPECT_NEAR(far, near, closure * expected) << "the boundary does not close up";
        }
    }
    EXPECT_GT(built, refused);
}

constexpr double kCorners[] = {1e-9, -1e-9, 1e-6, -1e-6, 1e-3, -1e-3, 0.3, -0.3, 150 * kPi / 180};

}  // namespace

// A line of 30 along x, an arc of the radius anticlockwise through the sweep, and a line of 40, turned at the arc's
// start and end by the corners. The section stands square to the first line, its u axis to the left of travel, so
// the arc's axis runs along its v. Each line loses and gains the same wedge at its mitre, the section's centre being
// on the path; the arc's piece is Pappus plus its run-on to each mitre plane. All lengths are scaled, and the whole
// is moved by the offset along (1, 1, 1). The sweep gives that body, valid, or refuses and keeps the old one.
TEST(SolidSweepArcCorner, ARingBetweenLinesIsMitredToItsRunOn) {
    std::vector<ArcCase> cases;
    const struct { double scale, offset; } places[] = {{1, 0}, {1e-2, 1e6}, {1e3, 1e6}};
    for (const auto& [scale, offset] : places) {
        for (const double corner : kCorners)
            cases.push_back({"ring", trials::ring(5, 4), 50, 1.2, corner, corner, scale, offset});
    }
    sweepsToItsRunOn(cases);
}

TEST(SolidSweepArcCorner, SectionsBetweenLinesAreMitredToTheirRunOn) {
    std::vector<ArcCase> cases;
    for (const double corner : kCorners) {
        cases.push_back({"rect", trials::rectangle(6, 3).centred(), 50, 2.0, corner, -corner, 1, 0});
        cases.push_back({"I", trials::iSection(8, 5, 1, 0.6).centred(), 60, 0.7, 0, corner, 1, 0});
        cases.push_back({"U", trials::channel(7, 4, 0.8, 0.6).centred(), 40, 1.0, corner, 0, 1, 0});
    }
    sweepsToItsRunOn(cases);
}

// A ring 0.6 across with a bore of 0.3, swept along a line, an arc of radius 65 turning 0.62 rad and a line, all
// ten thousand off the origin along each axis, turned at the arc's start by the corner and at its end by -0.8 of it.
// Both corners step the outlines, and the body is the arc's piece and the lines' pieces joined there: at corners of 0.2
// rad, the body came out 2.1e-8 and 2.4e-8 short. The body has the closed form's volume to a part in a hundred million,
// or the sweep is refused and the old body kept.
TEST(SolidSweepArcCorner, ARingFarOffJoinedAtSteppedCornersToAPartInAHundredMillion) {
    std::vector<ArcCase> cases;
    for (const double corner : {0.2, -0.2, 0.7, -0.7, 1.0})
        cases.push_back({"ring", trials::ring(3, 1.5), 650, 400.0 / 650, corner, -0.8 * corner, 0.1, 1e4});
    sweepsToItsRunOn(cases, 0, 1e-8);
}

// A round bar, one off the path along the arc's axis and a ring, swept round more than a half turn and on into a
// line at a sharp corner: the mitre plane meets each face of the arc's piece in a curve the kernel fits, and the
// body closes up there to a part in a thousand million, near the origin and a million off, and at a thousand times
// the size; at a thousandth of it only its volume is judged, the kernel's tolerance being a part in ten thousand of
// the section. With the arc's piece cut as it stood, the volumes about the two points of sections 3 across differed
// by up to 8e-9 of the volume.
TEST(SolidSweepArcCorner, RoundSectionsRoundMoreThanAHalfTurnCloseUpAtEveryScale) {
    trials::Outline raised = trials::circle(1.5);
    raised.outer.centre = {0, 2};
    const struct {
        double scale, offset, closure;
        std::vector<double> corners;
    } places[] = {
        {1, 0, 1e-9, {0.3, 1.0}}, {1, 1e6, 1e-9, {0.3, 1.0}}, {1e3, 1e6, 1e-9, {0.3, 1.0}}, {1e-3, 1e5, 0, {1.0}}};
    for (const auto& place : places) {
        std::vector<ArcCase> cases;
        for (const double corner : place.corners) {
            cases.push_back({"bar", trials::circle(1.5), 50, 3.5, 0, corner, place.scale, place.offset});
            cases.push_back({"raised bar", raised, 50, 3.5, 0, corner, place.scale, place.offset});
            cases.push_back({"ring", trials::ring(1.5, 1.1), 50, 3.5, corner, corner, place.scale, place.offset});
        }
        sweepsToItsRunOn(cases, place.closure);
    }
}

// A flat bar 2.7 by 0.094 lying across the path, its long sides a thousandth of a radian off square to the arc's
// axis, on a line, an arc of radius 50.7 turning 1.11 rad and a line, at corners of 0.26 and -0.40 rad. Along each
// long side the two pieces' outlines in the mitre plane run within a thousand-millionth of each other for 0.07 from
// where they touch, and then part into lenses a few tenths of a millionth across: the kernel's split of the plane lost
// such a lens (3.2e-8 over), and sewn within the point tolerance the lenses left them out (7.5e-8 short), so that the
// sweep was refused. The body has the closed form's volume to a part in a hundred million.
TEST(SolidSweepArcCorner, ABarAcrossThePathJoinedFromLensesAHairAcross) {
    const double width = 0.093757074450320388, depth = 2.7, turn = 1.5697949176759762;
    trials::Outline bar;
    bar.name = "bar across";
    const double c = std::cos(turn), s = std::sin(turn);
    for (const trials::Point2 p : {trials::Point2{0, 0}, {width, 0}, {width, depth}, {0, depth}})
        bar.outer.corners.push_back({p.u * c + p.v * s, -p.u * s + p.v * c});
    const std::vector<ArcCase> cases{{"bar", bar.centred(), 50.687320869241596, 1.1106032030077837, 0.26178403463988065,
                                      -0.40242310469845455, 1, 0}};
    sweepsToItsRunOn(cases, 1e-8, 1e-8, false);
}
