#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "BodyTrials.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint2d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"
#include "trials/Trials.h"

// Offsets of random prisms and round sweeps, judged by closed forms: a prism grows to its outline offset by hand,
// every edge moved out by the distance and the corners kept sharp, times its length grown by twice the distance;
// a round section grows to the radius plus the distance, its end caps moved out by the distance.

namespace {

using trials::Loop;
using trials::Outline;
using trials::Point2;

constexpr double kPi = std::numbers::pi;

double cross(const Point2& a, const Point2& b) {
    return a.u * b.v - a.v * b.u;
}

Point2 minus(const Point2& a, const Point2& b) {
    return {a.u - b.u, a.v - b.v};
}

double signedArea(const std::vector<Point2>& corners) {
    double twice = 0;
    for (size_t i = 0; i < corners.size(); ++i) twice += cross(corners[i], corners[(i + 1) % corners.size()]);
    return twice / 2;
}

double segmentDistance(const Point2& p, const Point2& a, const Point2& b) {
    const Point2 ab = minus(b, a), ap = minus(p, a);
    const double length = ab.u * ab.u + ab.v * ab.v;
    const double t = length > 0 ? std::clamp((ap.u * ab.u + ap.v * ab.v) / length, 0.0, 1.0) : 0.0;
    return std::hypot(ap.u - t * ab.u, ap.v - t * ab.v);
}

bool segmentsCross(const Point2& a, const Point2& b, const Point2& c, const Point2& d) {
    const double d1 = cross(minus(b, a), minus(c, a)), d2 = cross(minus(b, a), minus(d, a));
    const double d3 = cross(minus(d, c), minus(a, c)), d4 = cross(minus(d, c), minus(b, c));
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

double segmentsDistance(const Point2& a, const Point2& b, const Point2& c, const Point2& d) {
    if (segmentsCross(a, b, c, d)) return 0;
    return std::min(
        {segmentDistance(a, c, d), segmentDistance(b, c, d), segmentDistance(c, a, b), segmentDistance(d, a, b)});
}

bool inside(const Point2& p, const std::vector<Point2>& corners) {
    bool in = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point2 &a = corners[i], &b = corners[j];
        if ((a.v > p.v) != (b.v > p.v) && p.u < (b.u - a.u) * (p.v - a.v) / (b.v - a.v) + a.u) in = !in;
    }
    return in;
}

/// The loop moved by the distance away from the material, corners sharp: each edge moves along its normal and
/// meets its neighbours where their moved lines cross. A circle's radius grows for the outer loop and shrinks for
/// a hole. False when an edge would turn round or vanish, or the loop would close up on itself.
bool offsetLoop(const Loop& loop, bool hole, double distance, double margin, Loop& moved) {
    moved = loop;
    if (loop.isCircle()) {
        moved.radius = loop.radius + (hole ? -distance : distance);
        return moved.radius > margin;
    }
    // With the material on the left of travel, away from it is to the right.
    std::vector<Point2> corners = loop.corners;
    if ((signedArea(corners) > 0) == hole) std::reverse(corners.begin(), corners.end());
    const size_t n = corners.size();
    const auto rightOf = [&](size_t i) {
        const Point2 along = minus(corners[(i + 1) % n], corners[i]);
        const double length = std::hypot(along.u, along.v);
        return Point2{along.v / length, -along.u / length};
    };
    moved.corners.assign(n, {});
    for (size_t i = 0; i < n; ++i) {
        const size_t before = (i + n - 1) % n;
        const Point2 a = rightOf(before), b = rightOf(i);
        // The corner moves to where both moved edges pass: p · a = c · a + d and p · b = c · b + d.
        const double det = cross(a, b);
        if (std::abs(det) < 1e-9) return false;
        const Point2& c = corners[i];
        const double ra = c.u * a.u + c.v * a.v + distance, rb = c.u * b.u + c.v * b.v + distance;
        moved.corners[i] = {(ra * b.v - rb * a.v) / det, (rb * a.u - ra * b.u) / det};
    }
    for (size_t i = 0; i < n; ++i) {
        const Point2 was = minus(corners[(i + 1) % n], corners[i]);
        const Point2 now = minus(moved.corners[(i + 1) % n], moved.corners[i]);
        if (was.u * now.u + was.v * now.v <= 0 || std::hypot(now.u, now.v) < margin) return false;
    }
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            if (segmentsDistance(moved.corners[i], moved.corners[(i + 1) % n], moved.corners[j],
                                 moved.corners[(j + 1) % n]) < margin)
                return false;
        }
    }
    return true;
}

/// The least distance between the two loops' boundaries, negative where a circle crosses the other loop.
double loopsDistance(const Loop& first, const Loop& second) {
    if (first.isCircle() && second.isCircle()) {
        const double centres = std::hypot(first.centre.u - second.centre.u, first.centre.v - second.centre.v);
        const double larger = std::max(first.radius, second.radius), smaller = std::min(first.radius, second.radius);
        return centres + smaller < larger ? larger - centres - smaller : centres - larger - smaller;
    }
    if (first.isCircle()) return loopsDistance(second, first);
    const size_t n = first.corners.size();
    double least = INFINITY;
    for (size_t i = 0; i < n; ++i) {
        const Point2 &a = first.corners[i], &b = first.corners[(i + 1) % n];
        if (second.isCircle()) {
            least = std::min(least, segmentDistance(second.centre, a, b) - second.radius);
            continue;
        }
        const size_t m = second.corners.size();
        for (size_t j = 0; j < m; ++j)
            least = std::min(least, segmentsDistance(a, b, second.corners[j], second.corners[(j + 1) % m]));
    }
    return least;
}

bool within(const Loop& hole, const Loop& outer) {
    const Point2 at = hole.isCircle() ? hole.centre : hole.corners.front();
    if (outer.isCircle()) return std::hypot(at.u - outer.centre.u, at.v - outer.centre.v) + hole.radius < outer.radius;
    return inside(at, outer.corners);
}

/// The outline offset by hand; false when the distance does not keep it sound: every loop keeps its shape and
/// stays clear of the others by the margin.
bool offsetOutline(const Outline& outline, double distance, double margin, Outline& moved) {
    moved = outline;
    if (!offsetLoop(outline.outer, false, distance, margin, moved.outer)) return false;
    for (size_t i = 0; i < outline.holes.size(); ++i) {
        if (!offsetLoop(outline.holes[i], true, distance, margin, moved.holes[i])) return false;
        if (!within(moved.holes[i], moved.outer) || loopsDistance(moved.holes[i], moved.outer) < margin) return false;
        for (size_t j = 0; j < i; ++j)
            if (within(moved.holes[i], moved.holes[j]) || loopsDistance(moved.holes[i], moved.holes[j]) < margin)
                return false;
    }
    return true;
}

/// The distance halved until the outline offset by it stays sound, and the outline so offset; an outline that allows
/// no inward offset at all is grown by the last distance instead. False where no distance tried keeps it sound.
bool soundDistance(const Outline& outline, double margin, double& distance, Outline& grown) {
    int halvings = 0;
    while (!offsetOutline(outline, distance, margin, grown) && ++halvings < 8) distance /= 2;
    if (halvings == 8) distance = std::abs(distance);
    return offsetOutline(outline, distance, margin, grown);
}

/// Outlines whose steps between a convex and a concave corner run from half the distance up, often shorter than
/// twice the distance, with parts as thin as the distance allows.
Outline steppedOutline(trials::Random& random, double size, double distance) {
    const double step = random.chance(0.5) ? random.uniform(0.5, 2) * distance : random.uniform(0.5 * distance, size);
    const double depth = random.uniform(0.5, 1.5) * size;
    const double thick = random.uniform(std::min(0.5 * distance, size / 40), depth / 4);
    const double web = random.uniform(std::min(0.5 * distance, size / 40), size / 3);
    switch (random.integer(0, 8)) {
        case 0: return trials::rectangle(random.uniform(0.3, 1.5) * size, depth);
        case 1: return trials::iSection(depth, web + 2 * step, thick, web);
        case 2: return trials::channel(depth, web + step, thick, web);
        case 3: return trials::angle(thick + step, thick + random.uniform(0.5 * distance, size), thick);
        case 4: return trials::tee(depth, web + 2 * step, thick, web);
        case 5: return trials::plus(web + 2 * step, web);
        case 6: return trials::circle(random.uniform(0.2, 0.8) * size);
        case 7: {
            const double radius = random.uniform(0.2, 0.8) * size;
            return trials::ring(radius, radius * random.uniform(0.3, 0.95));
        }
        default: {
            const double height = random.uniform(0.5, 1.5) * size, width = random.uniform(0.5, 1.5) * size;
            return trials::withHoles(width, height);
        }
    }
}

void noteFrame(trials::Trial& trial, const trials::Frame& frame) {
    trial.note("frame origin (%.17g, %.17g, %.17g) x (%.17g, %.17g, %.17g) y (%.17g, %.17g, %.17g)", frame.origin.x,
               frame.origin.y, frame.origin.z, frame.x.x, frame.x.y, frame.x.z, frame.y.x, frame.y.y, frame.y.z);
}

/// Offsets the solid and judges it against the expected volume: one valid solid of that volume, or a refusal
/// that leaves the body as it was.
trials::Verdict judgeOffset(AcDb3dSolid& solid, double distance, double expected, double precision,
                            const bodytrials::Further& further) {
    if (!trials::kernelValid(solid.body()) || trials::kernelSolids(solid.body()) != 1)
        return trials::Verdict::wrong("the body to offset is not one valid solid");
    const double before = trials::kernelVolume(solid.body());
    if (const Acad::ErrorStatus status = solid.offsetBody(distance); status != Acad::eOk) {
        const double after = trials::kernelVolume(solid.body());
        if (trials::relative(after, before) > 1e-12)
            return trials::Verdict::wrong("refused with %d but the volume went from %.17g to %.17g",
                                          static_cast<int>(status), before, after);
        return trials::Verdict::refused("offset answered %d", static_cast<int>(status));
    }
    if (!trials::kernelValid(solid.body()) || trials::kernelSolids(solid.body()) != 1)
        return trials::Verdict::wrong("the offset is not one valid solid");
    const double volume = trials::kernelVolume(solid.body());
    if (trials::relative(volume, expected) > precision)
        return trials::Verdict::wrong("volume %.17g, expected %.17g", volume, expected);
    return further ? further(solid, expected, precision) : trials::Verdict::right();
}

}  // namespace

trials::Verdict bodytrials::offsetPrismTrial(trials::Trial& trial, const Further& further) {
    trials::Random& random = trial.random;
    const double size = std::pow(10, random.uniform(0, 3));
    double distance = random.uniform(0.005, 0.15) * size;
    const Outline outline = steppedOutline(random, size, distance).centred();
    if (random.chance(0.4)) distance = -distance;
    Outline grown;
    const double margin = 1e-3 * size;
    if (!soundDistance(outline, margin, distance, grown)) return trials::Verdict::wrong("no sound distance");
    const AcGeVector3d normal = random.direction();
    const trials::Frame frame = trials::randomFrame(random, random.point(1000), normal);
    const double length = std::max(random.uniform(0.2, 3) * size, 2 * std::abs(distance) + margin);
    const bool alongPath = random.chance(0.5);
    trial.note("%s", trials::describe(outline).c_str());
    noteFrame(trial, frame);
    trial.note("length %.17g %s, distance %.17g", length, alongPath ? "along a line" : "extruded", distance);
    const auto region = trials::makeRegion(outline, frame);
    if (region == nullptr) return trials::Verdict::wrong("no region");
    AcDb3dSolid solid;
    const AcDbLine path(frame.origin, frame.origin + frame.normal() * length);
    const Acad::ErrorStatus made =
        alongPath ? solid.extrudeAlongPath(region.get(), &path) : solid.extrude(region.get(), length);
    if (made != Acad::eOk) return trials::Verdict::wrong("the prism answered %d", static_cast<int>(made));
    return judgeOffset(solid, distance, grown.area() * (length + 2 * distance), 1e-8, further);
}

TEST(OffsetTrials, PrismsGrowToTheirSharplyOffsetOutline) {
    const trials::Tally tally =
        trials::run("offset-prism", 400, 20, [](trials::Trial& trial) { return bodytrials::offsetPrismTrial(trial); });
    EXPECT_EQ(tally.refused, 0);
}

namespace {

/// Nodes and weights of Gauss-Legendre on [-1, 1], by Newton's method on the Legendre polynomial.
void gaussLegendre(int count, std::vector<double>& nodes, std::vector<double>& weights) {
    nodes.clear();
    weights.clear();
    for (int i = 1; i <= count; ++i) {
        double x = std::cos(kPi * (i - 0.25) / (count + 0.5)), derivative = 0;
        for (int step = 0; step < 100; ++step) {
            double p0 = 1, p1 = x;
            for (int k = 2; k <= count; ++k) {
                const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                p0 = p1, p1 = p2;
            }
            derivative = count * (x * p1 - p0) / (x * x - 1);
            const double next = x - p1 / derivative;
            if (std::abs(next - x) < 1e-16) {
                x = next;
                break;
            }
            x = next;
        }
        nodes.push_back(x);
        weights.push_back(2 / ((1 - x * x) * derivative * derivative));
    }
}

/// What one end of a round bar bent on radius `bend` gains or loses when its cap, square to the path, moves out or
/// in by `depth` and the bar's round face runs on or stops short to meet it: at distance rho from the bend's axis the
/// cap's plane lies an angle asin(depth / rho) on, so the change is the integral of rho asin(depth / rho) over the
/// bar's disc of radius `radius`, by Gauss-Legendre across the radius and the trapezium rule round it.
double capWedge(double bend, double radius, double depth) {
    constexpr int kRadial = 24, kRound = 96;
    std::vector<double> nodes, weights;
    gaussLegendre(kRadial, nodes, weights);
    double sum = 0;
    for (int i = 0; i < kRadial; ++i) {
        const double s = radius * (nodes[i] + 1) / 2;
        double ring = 0;
        for (int j = 0; j < kRound; ++j) {
            const double rho = bend + s * std::cos(2 * kPi * j / kRound);
            ring += rho * std::asin(depth / rho);
        }
        sum += weights[i] * radius / 2 * s * ring * 2 * kPi / kRound;
    }
    return sum;
}

}  // namespace

/// A round bar, or a pipe with a bore, along a line or an arc: its outside grows by the distance and its bore
/// shrinks by it, its ends move along the path.
trials::Verdict bodytrials::offsetRoundTrial(trials::Trial& trial, bool bored, const Further& further) {
    trials::Random& random = trial.random;
    const double radius = std::pow(10, random.uniform(-0.5, 2));
    const bool arc = random.chance(0.6);
    const AcGePoint3d centre = random.point(1000);
    const AcGeVector3d normal = random.direction();
    const double bend = radius * random.uniform(1.3, 20);
    double sweep = random.uniform(1, 359) * kPi / 180;
    double length = arc ? bend * sweep : radius * random.uniform(0.2, 20);
    double distance = radius * random.uniform(0.01, 0.9);
    distance *= random.chance(0.4) ? -1 : 1;
    const double bore = bored ? radius * random.uniform(0.3, 0.9) : 0;
    // Kept to what leaves the bar sound: its wall and bore open, its inside clear of the bend's axis by more than
    // the distance, and its ends, run on, clear of each other.
    const auto sound = [&](double d) {
        const double grown = radius + d, inner = bend - grown;
        if (grown - std::max(bore - d, 0.0) < 0.05 * radius || length + 2 * d < 0.05 * radius) return false;
        if (bored && bore - d < 0.05 * radius) return false;
        if (!arc) return true;
        if (inner < std::abs(d) + 0.05 * radius) return false;
        const double turn = std::asin(std::abs(d) / inner);
        return d < 0 ? sweep > 2 * turn + 0.01 : sweep + 2 * turn < 2 * kPi - 0.01;
    };
    // An arc too short for a sound bar at any distance, its length under a twentieth of the bar's radius, is drawn
    // out to a tenth of it.
    if (arc && !sound(0)) {
        sweep = 0.1 * radius / bend;
        length = bend * sweep;
    }
    // Halved until the bar stays sound. A bar on a bend of a degree or so can be too short to draw in at all: it is
    // grown by a tenth of its radius instead. A bend of nearly a whole turn about a short radius leaves room for about
    // a thousandth of the radius only.
    for (int halvings = 0; !sound(distance); ++halvings) {
        if (halvings == 40) return trials::Verdict::wrong("no sound distance");
        distance = halvings == 8 && distance < 0 ? 0.1 * radius : distance / 2;
    }
    trial.note("radius %.17g, bore %.17g, centre (%.17g, %.17g, %.17g), normal (%.17g, %.17g, %.17g), distance %.17g",
               radius, bore, centre.x, centre.y, centre.z, normal.x, normal.y, normal.z, distance);
    std::unique_ptr<AcDbCurve> path;
    AcGePoint3d start;
    AcGeVector3d tangent;
    if (arc) {
        const double from = random.uniform(0, 2 * kPi);
        trial.note("arc of radius %.17g from %.17g sweeping %.17g", bend, from, sweep);
        auto bent = std::make_unique<AcDbArc>(centre, normal, bend, from, from + sweep);
        bent->getStartPoint(start);
        double param = 0;
        bent->getStartParam(param);
        bent->getFirstDeriv(param, tangent);
        path = std::move(bent);
    } else {
        trial.note("line of length %.17g", length);
        start = centre;
        tangent = normal;
        path = std::make_unique<AcDbLine>(centre, centre + normal * length);
    }
    const trials::Frame frame = trials::randomFrame(random, start, tangent);
    const auto region = trials::makeRegion(bored ? trials::ring(radius, bore) : trials::circle(radius), frame);
    if (region == nullptr) return trials::Verdict::wrong("no region");
    AcDb3dSolid solid;
    if (const Acad::ErrorStatus made = solid.extrudeAlongPath(region.get(), path.get()); made != Acad::eOk)
        return trials::Verdict::wrong("the sweep answered %d", static_cast<int>(made));
    const double outside = radius + distance, inside = bored ? bore - distance : 0;
    const double area = kPi * (outside * outside - inside * inside);
    const double ends =
        capWedge(bend, outside, std::abs(distance)) - (bored ? capWedge(bend, inside, std::abs(distance)) : 0);
    const double expected = arc ? area * length + std::copysign(2 * ends, distance) : area * (length + 2 * distance);
    return judgeOffset(solid, distance, expected, 1e-8, further);
}

TEST(OffsetTrials, RoundBarsGrowByTheDistance) {
    const trials::Tally tally = trials::run(
        "offset-round", 250, 20, [](trials::Trial& trial) { return bodytrials::offsetRoundTrial(trial, false); });
    EXPECT_EQ(tally.refused, 0);
}

TEST(OffsetTrials, PipesGrowOutsideAndShrinkInside) {
    const trials::Tally tally = trials::run(
        "offset-pipe", 150, 20, [](trials::Trial& trial) { return bodytrials::offsetRoundTrial(trial, true); });
    EXPECT_EQ(tally.refused, 0);
}

// A seed a soak found: a bar 95 across on an arc of radius 75 through 1.3 degrees, 1.65 long at its middle, too short
// to be drawn in by any distance, where the trial found none.
TEST(OffsetTrials, BarsAndPipesTooShortToDrawInAreGrownInstead) {
    for (const bool bored : {false, true}) {
        trials::Trial trial(bored ? "offset-pipe" : "offset-round", 0x3e629cd4c368ac34ull);
        const trials::Verdict verdict = bodytrials::offsetRoundTrial(trial, bored);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    }
}

// A seed a soak found: a round bar 0.74 across on an arc of radius 6.1 through 24 degrees, shrunk by 0.16, which is
// 44% of its radius. Its ends, moved in along their normals, cut the bend's round face where the kernel fits the
// curve only to a few ten-millionths of a unit, and the body came out 1.2e-7 of its volume short of the closed form.
TEST(OffsetTrials, ARoundBarShrunkFarOnAShortArcKeepsItsVolume) {
    trials::Trial trial("offset-round", 0x0e2673f66924974dull);
    const trials::Verdict verdict = bodytrials::offsetRoundTrial(trial, false);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
}

// Seeds soaks found: pipes on short arcs drawn in by up to two fifths of their wall. A pipe 0.85 across with a bore
// of 0.55 on an arc of radius 2.04 through 10 degrees, drawn in by 0.060, came out 1.1e-7 of its volume short; one
// 13.3 across with a bore of 11.9 on an arc of radius 8.9 through 3.3 degrees, drawn in by 0.051, 3.4e-7 over; one
// 1.42 across with a bore of 1.03 on an arc of radius 12.3 through 3.5 degrees, drawn in by 0.073, 2.1e-7 short: the
// same fitted curves as the round bar above.
TEST(OffsetTrials, PipesDrawnInOnShortArcsKeepTheirVolume) {
    for (const uint64_t seed : {0x350be09dc4a7afd1ull, 0x350be09dc4a7b0caull, 0xe0956226aaeac253ull}) {
        trials::Trial trial("offset-pipe", seed);
        const trials::Verdict verdict = bodytrials::offsetRoundTrial(trial, true);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    }
}

// A seed a soak found: a pipe 23 across on an arc of radius 21.4 through 1.2 degrees, 0.44 long, which no distance
// leaves sound; the trial drew no body at all and counted itself wrong. Its arc is drawn out to a tenth of the radius.
// A second: a round bar 40 across on an arc of radius 26 through 358.5 degrees, grown by 0.84 of its radius: its
// ends, run on, overlap until the distance is under a three-hundredth of that, past eight halvings; sixteen are
// allowed.
TEST(OffsetTrials, AnArcTooShortOrNearlyWholeIsGivenASoundBody) {
    const struct {
        const char* family;
        uint64_t seed;
        bool bored;
    } cases[] = {{"offset-pipe", 0x50475f4e0fccd1a6ull, true}, {"offset-round", 0xc8134da75370780full, false}};
    for (const auto& c : cases) {
        trials::Trial trial(c.family, c.seed);
        const trials::Verdict verdict = bodytrials::offsetRoundTrial(trial, c.bored);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    }
}

namespace {

/// The integral over the outline of f(s), s being the coordinate of a point along the unit direction (cu, cv): the
/// chord of a polygon square to that direction is linear in s between its corners, a circle's is a half-ellipse, so
/// Gauss-Legendre between the corners, or over the circle's angle, is exact but for f's own curvature.
double integralAcross(const Outline& outline, double cu, double cv, const std::function<double(double)>& f) {
    std::vector<double> nodes, weights;
    gaussLegendre(24, nodes, weights);
    const auto over = [&](const Loop& loop) {
        double sum = 0;
        if (loop.isCircle()) {
            const double c = loop.centre.u * cu + loop.centre.v * cv, r = loop.radius;
            for (size_t i = 0; i < nodes.size(); ++i) {
                const double t = nodes[i] * kPi / 2;
                sum += weights[i] * kPi / 2 * f(c + r * std::sin(t)) * 2 * r * r * std::cos(t) * std::cos(t);
            }
            return sum;
        }
        std::vector<Point2> turned;
        for (const Point2& p : loop.corners) turned.push_back({p.u * cu + p.v * cv, -p.u * cv + p.v * cu});
        const auto chord = [&](double s) {
            std::vector<double> crossings;
            for (size_t i = 0; i < turned.size(); ++i) {
                const Point2 &a = turned[i], &b = turned[(i + 1) % turned.size()];
                if ((a.u <= s) == (b.u <= s)) continue;
                crossings.push_back(a.v + (b.v - a.v) * (s - a.u) / (b.u - a.u));
            }
            std::sort(crossings.begin(), crossings.end());
            double width = 0;
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) width += crossings[i + 1] - crossings[i];
            return width;
        };
        std::vector<double> knots;
        for (const Point2& p : turned) knots.push_back(p.u);
        std::sort(knots.begin(), knots.end());
        for (size_t k = 0; k + 1 < knots.size(); ++k) {
            const double low = knots[k], high = knots[k + 1], half = (high - low) / 2;
            if (half <= 0) continue;
            for (size_t i = 0; i < nodes.size(); ++i) {
                const double s = low + half * (nodes[i] + 1);
                sum += weights[i] * half * f(s) * chord(s);
            }
        }
        return sum;
    };
    double total = over(outline.outer);
    for (const Loop& hole : outline.holes) total -= over(hole);
    return total;
}

/// The least and greatest coordinate of the outline's outer loop along the unit direction (cu, cv).
void extentAcross(const Outline& outline, double cu, double cv, double& low, double& high) {
    const Loop& loop = outline.outer;
    if (loop.isCircle()) {
        const double c = loop.centre.u * cu + loop.centre.v * cv;
        low = c - loop.radius;
        high = c + loop.radius;
        return;
    }
    low = INFINITY;
    high = -INFINITY;
    for (const Point2& p : loop.corners) {
        low = std::min(low, p.u * cu + p.v * cv);
        high = std::max(high, p.u * cu + p.v * cv);
    }
}

/// One piece of a plane path: a run of the length, or an arc of the radius through the angle, turning
/// anticlockwise about the path's normal when `turn` is 1 and clockwise when it is -1.
struct ChainPiece {
    bool arc = false;
    double length = 0;
    double radius = 0;
    double angle = 0;
    int turn = 1;
};

/// A section swept along a plane path whose runs and arcs meet tangent: a run and an arc, an arc and a run, a run,
/// an arc and a run, or two arcs turning the same way or opposite ways, in a level or a tilted plane, the section
/// turned by any angle about the path and off its centre, offset out or in. Across the path the section keeps its
/// coordinate s along `across`, the normal crossed with the tangent, towards the centre of an arc turning
/// anticlockwise: at distance rho = R - turn s from that arc's axis. The outline grows to A' by hand; each run adds
/// A' times its length, grown by the distance at a free end; each arc adds A' R angle less turn angle times the
/// outline's first moment in s (Pappus), and at a free end the integral of rho asin(|d| / rho) over the grown
/// outline, where its turned faces run on to, or stop short at, the end moved along its normal.
trials::Verdict offsetChainTrial(trials::Trial& trial) {
    trials::Random& random = trial.random;
    const double size = std::pow(10, random.uniform(0, 3));
    double distance = random.uniform(0.005, 0.15) * size;
    Outline outline = steppedOutline(random, size, distance).centred();
    if (random.chance(0.5)) {
        const double du = random.uniform(-0.3, 0.3) * size;
        const double dv = random.uniform(-0.3, 0.3) * size;
        outline = outline.moved(du, dv);
    }
    if (random.chance(0.4)) distance = -distance;
    Outline grown;
    const double margin = 1e-3 * size;
    if (!soundDistance(outline, margin, distance, grown)) return trials::Verdict::wrong("no sound distance");
    const AcGeVector3d normal = random.chance(0.3) ? AcGeVector3d(0, 0, 1) : random.direction();
    const double tilt = random.chance(0.3) ? 0.0 : random.uniform(0, 2 * kPi);
    // The section's coordinate along `across` is u cos(tilt) - v sin(tilt).
    const double cu = std::cos(tilt), cv = -std::sin(tilt);
    double low = 0, high = 0, grownLow = 0, grownHigh = 0;
    extentAcross(outline, cu, cv, low, high);
    extentAcross(grown, cu, cv, grownLow, grownHigh);
    const int shape = random.integer(0, 4);
    const auto arcPiece = [&](int turn, double most) {
        ChainPiece piece{true, 0, 0, 0, turn};
        // Clear of the axis by the distance and more, inside and grown.
        const double nearest =
            std::max(turn > 0 ? high : -low, (turn > 0 ? grownHigh : -grownLow) + std::abs(distance));
        piece.radius = std::max(nearest, 0.0) + margin + size * std::pow(10, random.uniform(-1.5, 1));
        piece.angle = random.uniform(0.05, most);
        return piece;
    };
    const auto runPiece = [&]() {
        return ChainPiece{false, std::max(random.uniform(0.2, 3) * size, std::abs(distance) + 0.05 * size)};
    };
    const int turn = random.chance(0.5) ? 1 : -1;
    std::vector<ChainPiece> pieces;
    switch (shape) {
        case 0:
            pieces.push_back(runPiece());
            pieces.push_back(arcPiece(turn, 2.5));
            break;
        case 1:
            pieces.push_back(arcPiece(turn, 2.5));
            pieces.push_back(runPiece());
            break;
        case 2:
            pieces.push_back(runPiece());
            pieces.push_back(arcPiece(turn, 2.5));
            pieces.push_back(runPiece());
            break;
        case 3:
            pieces.push_back(arcPiece(turn, 2.5));
            pieces.push_back(arcPiece(-turn, 2.5));
            break;
        default:
            pieces.push_back(arcPiece(turn, 1.5));
            pieces.push_back(arcPiece(turn, 1.5));
            break;
    }
    // An arc with a free end, drawn in, must outlast the stop at that end.
    for (size_t i = 0; i < pieces.size(); ++i) {
        ChainPiece& piece = pieces[i];
        const bool free = i == 0 || i + 1 == pieces.size();
        if (!piece.arc || !free || distance > 0) continue;
        const double nearest = piece.radius - (piece.turn > 0 ? grownHigh : -grownLow);
        piece.angle = std::max(piece.angle, std::asin(-distance / nearest) + 0.05);
    }
    trial.note("%s", trials::describe(outline).c_str());
    trial.note("normal (%.17g, %.17g, %.17g), tilt %.17g, distance %.17g", normal.x, normal.y, normal.z, tilt,
               distance);
    double expected = 0;
    const double area = grown.area();
    const Point2 centre = grown.centroid();
    const double moment = area * (centre.u * cu + centre.v * cv);
    // The path in the plane's own coordinates, heading along u.
    AcDbPolyline path;
    path.setNormal(normal);
    double x = random.uniform(-1000, 1000), y = random.uniform(-1000, 1000), heading = random.uniform(0, 2 * kPi);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const ChainPiece& piece = pieces[i];
        const int freeEnds = (i == 0 ? 1 : 0) + (i + 1 == pieces.size() ? 1 : 0);
        if (!piece.arc) {
            trial.note("run %.17g", piece.length);
            path.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(x, y));
            x += piece.length * std::cos(heading);
            y += piece.length * std::sin(heading);
            expected += area * (piece.length + freeEnds * distance);
            continue;
        }
        trial.note("arc of radius %.17g through %.17g, turning %d", piece.radius, piece.angle, piece.turn);
        path.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(x, y), piece.turn * std::tan(piece.angle / 4));
        const double cx = x - piece.turn * piece.radius * std::sin(heading);
        const double cy = y + piece.turn * piece.radius * std::cos(heading);
        const double swing = piece.turn * piece.angle;
        const double ox = x - cx, oy = y - cy;
        x = cx + ox * std::cos(swing) - oy * std::sin(swing);
        y = cy + ox * std::sin(swing) + oy * std::cos(swing);
        heading += swing;
        expected += piece.angle * (piece.radius * area - piece.turn * moment);
        const double e = std::abs(distance);
        const double wedge = integralAcross(grown, cu, cv, [&](double s) {
            const double rho = piece.radius - piece.turn * s;
            return rho * std::asin(e / rho);
        });
        expected += freeEnds * std::copysign(wedge, distance);
    }
    path.addVertexAt(static_cast<unsigned>(pieces.size()), AcGePoint2d(x, y));
    trial.note("expected volume %.17g", expected);
    AcGePoint3d start;
    AcGeVector3d tangent;
    if (path.getStartPoint(start) != Acad::eOk || path.getFirstDeriv(0.0, tangent) != Acad::eOk)
        return trials::Verdict::wrong("no path");
    const AcGeVector3d unit = normal.normal(), across = unit.crossProduct(tangent).normal();
    const trials::Frame frame{start, across * std::cos(tilt) + unit * std::sin(tilt),
                              unit * std::cos(tilt) - across * std::sin(tilt)};
    const auto region = trials::makeRegion(outline, frame);
    if (region == nullptr) return trials::Verdict::wrong("no region");
    AcDb3dSolid solid;
    if (const Acad::ErrorStatus made = solid.extrudeAlongPath(region.get(), &path); made != Acad::eOk)
        return trials::Verdict::wrong("the sweep answered %d", static_cast<int>(made));
    return judgeOffset(solid, distance, expected, 1e-8, {});
}

}  // namespace

TEST(OffsetTrials, ChainsOfRunsAndArcsGrowToTheirOffsetOutline) {
    const trials::Tally tally = trials::run("offset-chain", 60, 20, offsetChainTrial);
    EXPECT_EQ(tally.refused, 0);
}

// Seeds a soak found: sections turned from a few degrees to two ten-thousandths of a radian off square to their bends,
// grown and drawn in, along a run and an arc, a run, an arc and a run, and two arcs turning the same way and opposite
// ways, level and tilted: a plus, an L, an I, a T, a plate with holes and a round hole. Their sides that run nearly
// square to the bend's axis turn into cones nearly flat, or into lines turned about it, and the offset check took the
// foot of a point of a moved side on the cone's other half, past its apex, which lies close by; the pieces had united
// into the right body, and it was refused.
TEST(OffsetTrials, SectionsNearlySquareToTheirBendsAreGrown) {
    std::vector<trials::FoundSeed> cases;
    for (const uint64_t seed :
         {0x7537eaddf5a7bc88ull, 0x7537eaddf5a7bc8aull, 0x7537eaddf5a7bc91ull, 0x7537eaddf5a7bc99ull,
          0x7537eaddf5a7bc9bull, 0x7537eaddf5a7bca4ull, 0x7537eaddf5a7bcf0ull, 0xe86ebdd5b40cb2adull})
        cases.push_back({seed, trials::Verdict::Kind::right});
    trials::expectFound("offset-chain", cases, offsetChainTrial);
}

// Seeds a soak found: I sections about 2 deep drawn in by 0.093 and 0.016 on paths in tilted planes, through an arc
// of radius 0.95 into one of 10.5 turning the other way, and through one of 1.19 into one of 0.88. The kernel's
// outline offset with sharp corners gives up on their sections, whose flanges are about as thick as they stand out,
// and its join answers nothing for the chain.
TEST(OffsetTrials, IsDrawnInOnArcsAboutAsTightAsTheirDepthAreGrown) {
    trials::expectFound(
        "offset-chain",
        {{0xc4edc2445a25f394ull, trials::Verdict::Kind::right}, {0xc4edc2445a25f478ull, trials::Verdict::Kind::right}},
        offsetChainTrial);
}

// A seed a soak found: a plus 0.76 across, its arms 0.10 thick, turned 0.0035 radian off square to its bends, along
// an arc of radius 1.10 through 1.78 radian into one of 6.93 through 0.50 turning the other way, in a tilted plane,
// grown by 0.228. It came out 2.1e-8 of its volume light. The sides of the arms that run nearly along the wider
// arc's axis turn into cones nearly cylinders, and the kernel's curve where one of them meets the moved free end
// stopped 1.1e-7 short of its corner: the end face lost a sliver, 1.3e-7 of its area, and the piece 2.0e-8 of its
// volume, which the union, measured about another point, made 2.1e-8.
TEST(OffsetTrials, APlusNearlySquareToTightArcsGrowsToItsVolume) {
    trials::expectFound("offset-chain", {{0xdaf582b432d3cb95ull, trials::Verdict::Kind::right}}, offsetChainTrial);
}

// A seed a soak found: a channel 20 across, turned 79 degrees about a path in a tilted plane that runs 59 straight,
// through an arc of radius 31 turning 111 degrees and 62 straight again, grown by 3.5. The plane through the arc's
// axis where the first run meets it reaches on, past the axis, across the second run, more than a quarter turn on:
// cut there too, the run was no straight piece, and the offset was refused.
TEST(OffsetTrials, AChainIsCutOnlyWhereItsPiecesMeet) {
    trials::expectFound("offset-chain", {{0xf5f874f06cdb96c7ull, trials::Verdict::Kind::right}}, offsetChainTrial);
}

// Seeds soaks found: a plate 30.5 by 52.6 with a rectangular and a round hole, turned 5.5 radian about a path in a
// tilted plane that runs through an arc of radius 113 into one of 33.5 turning the same way, drawn in by 1.23; and a
// plate 32.8 by 37.4 with such holes, not turned, on a path through an arc of radius 80.7 into one of 17.5 turning
// the other way, drawn in by 1.05. Below, the least of the first that still failed: the plate with its round hole
// alone, on the first arc alone. The hole's circle, turned about the arc's axis from a point not farthest from it,
// became a general surface of revolution, whose curve where a moved end cuts it the kernel fitted only to 1.5e-6;
// the offset took the gap for a face that kept its old edge, and refused a body right to 5e-10.
TEST(OffsetTrials, APlateWithARoundHoleOnAnArcIsDrawnIn) {
    trials::expectFound(
        "offset-chain",
        {{0x18909253feb341d8ull, trials::Verdict::Kind::right}, {0xf2da636b33665e77ull, trials::Verdict::Kind::right}},
        offsetChainTrial);

    Outline plate = trials::rectangle(30.48, 52.59).moved(-14.83, -23.01);
    Loop round;
    round.centre = {6.51, 3.29};
    round.radius = 4.57;
    plate.holes.push_back(round);
    const double distance = -1.227, bend = 113, turn = 0.399, tilt = 5.5, heading = 5.2468;
    Outline grown;
    ASSERT_TRUE(offsetOutline(plate, distance, 1e-3, grown));
    const AcGeVector3d normal = AcGeVector3d(-0.7265, -0.6130, -0.3106).normal();
    AcDbPolyline path;
    path.setNormal(normal);
    const AcGePoint2d start2d(-879, 729.5);
    const AcGePoint2d centre2d(start2d.x - bend * std::sin(heading), start2d.y + bend * std::cos(heading));
    const double ox = start2d.x - centre2d.x, oy = start2d.y - centre2d.y;
    path.addVertexAt(0, start2d, std::tan(turn / 4));
    path.addVertexAt(1, AcGePoint2d(centre2d.x + ox * std::cos(turn) - oy * std::sin(turn),
                                    centre2d.y + ox * std::sin(turn) + oy * std::cos(turn)));
    AcGePoint3d start;
    AcGeVector3d tangent;
    ASSERT_EQ(path.getStartPoint(start), Acad::eOk);
    ASSERT_EQ(path.getFirstDeriv(0.0, tangent), Acad::eOk);
    // The section's coordinate s along `across`, towards the arc's axis, is u cos(tilt) - v sin(tilt), at
    // distance bend - s from the axis.
    const AcGeVector3d across = normal.crossProduct(tangent).normal();
    const trials::Frame frame{start, across * std::cos(tilt) + normal * std::sin(tilt),
                              normal * std::cos(tilt) - across * std::sin(tilt)};
    const auto region = trials::makeRegion(plate, frame);
    ASSERT_NE(region, nullptr);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.extrudeAlongPath(region.get(), &path), Acad::eOk);
    ASSERT_EQ(solid.offsetBody(distance), Acad::eOk);
    const double cu = std::cos(tilt), cv = -std::sin(tilt), e = -distance;
    const Point2 centroid = grown.centroid();
    const double moment = grown.area() * (centroid.u * cu + centroid.v * cv);
    // Pappus along the arc, less at each end where it stops short by asin(e / rho).
    const double ends = integralAcross(grown, cu, cv, [&](double s) { return (bend - s) * std::asin(e / (bend - s)); });
    const double expected = turn * (bend * grown.area() - moment) - 2 * ends;
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
    EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-9 * expected);
}

namespace {

/// A section with round loops: a plate with a rectangular and a round hole, a round bar, a ring, or a plate with one
/// or two round holes anywhere in it; with its outline offset by the distance by hand. False where the distance does
/// not keep it sound.
bool roundedOutline(trials::Random& random, double size, double distance, double margin, Outline& outline,
                    Outline& grown) {
    const double w = random.uniform(0.5, 1.5) * size, h = random.uniform(0.5, 1.5) * size;
    const auto hole = [&](double radius, double u, double v) {
        Loop round;
        round.radius = radius;
        round.centre = {u, v};
        return round;
    };
    switch (random.integer(0, 4)) {
        case 0: outline = trials::withHoles(w, h); break;
        case 1: outline = trials::circle(random.uniform(0.2, 0.8) * size); break;
        case 2: {
            const double radius = random.uniform(0.2, 0.8) * size;
            outline = trials::ring(radius, radius * random.uniform(0.3, 0.95));
            break;
        }
        case 3: {
            outline = trials::rectangle(w, h);
            const double radius = random.uniform(0.05, 0.4) * std::min(w, h);
            outline.holes.push_back(hole(radius, random.uniform(1.05 * radius, w - 1.05 * radius),
                                         random.uniform(1.05 * radius, h - 1.05 * radius)));
            break;
        }
        default: {
            outline = trials::rectangle(w, h);
            outline.holes.push_back(hole(0.12 * std::min(w, h), 0.25 * w, 0.5 * h));
            outline.holes.push_back(hole(0.15 * std::min(w, h), 0.7 * w, 0.4 * h));
            break;
        }
    }
    return offsetOutline(outline, distance, margin, grown);
}

/// A section with round loops in a plane through an axis, turned about it by less than a whole turn, anywhere and
/// mirrored or not, offset out or in. With s the coordinate of a point of the section away from the axis, at
/// distance rho = R + s from it, the body grows by Pappus to the turn times the integral of rho over the outline
/// offset by hand, and at each end moved along its normal by the distance d its turned faces run on, or stop short,
/// by asin(|d| / rho): the integral of rho asin(|d| / rho) over the grown outline.
trials::Verdict offsetTurnTrial(trials::Trial& trial) {
    trials::Random& random = trial.random;
    const double size = std::pow(10, random.uniform(-1, 3));
    const double margin = 1e-3 * size;
    double distance = random.uniform(0.005, 0.15) * size * (random.chance(0.4) ? -1 : 1);
    Outline outline, grown;
    int halvings = 0;
    for (; halvings < 8 && !roundedOutline(random, size, distance, margin, outline, grown); ++halvings) distance /= 2;
    if (halvings == 8) return trials::Verdict::wrong("no sound distance");
    const Point2 centre = outline.centroid();
    outline = outline.moved(-centre.u, -centre.v);
    grown = grown.moved(-centre.u, -centre.v);
    const double tilt = random.chance(0.3) ? 0.0 : random.uniform(0, 2 * kPi);
    const double cu = std::cos(tilt), cv = -std::sin(tilt);
    double low = 0, high = 0, grownLow = 0, grownHigh = 0;
    extentAcross(outline, cu, cv, low, high);
    extentAcross(grown, cu, cv, grownLow, grownHigh);
    const double e = std::abs(distance);
    const double bend = std::max(-low, -grownLow + e) + margin + size * std::pow(10, random.uniform(-1.5, 1));
    // Drawn in, the turn outlasts both stops; grown, the ends that run on stay apart.
    const double most = std::asin(e / (bend + grownLow));
    double angle = random.uniform(0.05, 2 * kPi - 0.05);
    angle = distance < 0 ? std::max(angle, 2 * most + 0.02) : std::min(angle, 2 * kPi - 2 * most - 0.02);
    const AcGeVector3d axis = random.direction();
    const AcGePoint3d onAxis = random.point(1000);
    const AcGeVector3d away = axis.perpVector().normal().rotateBy(random.uniform(0, 2 * kPi), axis);
    const trials::Frame frame{onAxis + away * bend, away * cu - axis * cv, away * cv + axis * cu};
    trial.note("%s", trials::describe(outline).c_str());
    trial.note("axis (%.17g, %.17g, %.17g), R %.17g, tilt %.17g, turn %.17g, distance %.17g", axis.x, axis.y, axis.z,
               bend, tilt, angle, distance);
    const auto region = trials::makeRegion(outline, frame);
    if (region == nullptr) return trials::Verdict::wrong("no region");
    AcDb3dSolid solid;
    if (const Acad::ErrorStatus made = solid.revolve(region.get(), onAxis, axis, angle); made != Acad::eOk)
        return trials::Verdict::wrong("the turn answered %d", static_cast<int>(made));
    if (random.chance(0.3)) {
        trial.note("mirrored");
        if (solid.transformBy(AcGeMatrix3d::mirroring(AcGePlane(random.point(100), random.direction()))) != Acad::eOk)
            return trials::Verdict::wrong("the body did not mirror");
    }
    const double moment = integralAcross(grown, cu, cv, [&](double s) { return bend + s; });
    const double ends = integralAcross(grown, cu, cv, [&](double s) { return (bend + s) * std::asin(e / (bend + s)); });
    const double expected = angle * moment + 2 * std::copysign(ends, distance);
    trial.note("expected volume %.17g", expected);
    return judgeOffset(solid, distance, expected, 1e-8, {});
}

}  // namespace

// A plate with a round hole, turned part of a turn, came out of an offset 1e-8 to 6e-8 of its volume off: the hole's
// circle, turned from a point other than its farthest from the axis, became a general surface of revolution, whose
// curves where the moved ends cut it the kernel fitted.
TEST(OffsetTrials, PartTurnsOfRoundLoopsGrowToTheirOffsetOutline) {
    const trials::Tally tally = trials::run("offset-turn", 60, 20, offsetTurnTrial);
    EXPECT_EQ(tally.refused, 0);
}
