#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"
#include "trials/Trials.h"

// Sections of bodies judged by closed forms. A prism, a sweep along a line or an arc, a loft of similar sections
// scaled by k along a line or an arc, or a section turned about an axis is sectioned in the plane of an end face,
// within a point's tolerance of it either way, square to its path at a station, and a prism also aslant. Square to
// the path at the fraction t of its way, the section is the first one scaled by 1 + (k - 1) t: its area
// A (1 + (k - 1) t)^2, k = 1 but for lofts. Along an arc, a plane through the axis cuts the body in every half-plane
// that lies within its turn. A plane through a prism's axis at an angle theta to its cross-section, meeting only its
// sides, cuts A / cos theta. A section in the plane of an end face, with nothing else in that plane, is that face: it
// extrudes to its area times the height.

namespace {

constexpr double kPi = std::numbers::pi;
using Point = AcGePoint3d;
using Vector = AcGeVector3d;

/// A cutting plane and the area that the body has in it.
struct Cut {
    const char* what;
    Point origin;
    Vector normal;
    double area;
    bool endFace;  // the plane holds an end face and no other part of the body
};

/// A body with the cuts to judge it by.
struct Sectioned {
    AcDb3dSolid solid;
    std::vector<Cut> cuts;
};

/// A distance off the plane within the point tolerance, or none, either way.
double nudge(trials::Random& random) {
    const std::vector<double> nudges{0, 0, 1e-9, 5e-7};
    const double off = random.pick(nudges);
    return random.chance(0.5) ? off : -off;
}

/// Judges the body's section in each cut: its area, by the kernel's close integration and by the host, to 1e-9 in an
/// end face and to the relative `fitted` elsewhere; in the plane; and, in an end face, extruded to its area times a
/// height.
trials::Verdict judge(trials::Trial& trial, const Sectioned& body, double fitted, double size) {
    for (const Cut& cut : body.cuts) {
        trial.note("%s: origin (%.17g, %.17g, %.17g), normal (%.17g, %.17g, %.17g), area %.17g", cut.what, cut.origin.x,
                   cut.origin.y, cut.origin.z, cut.normal.x, cut.normal.y, cut.normal.z, cut.area);
        AcDbRegion* raw = nullptr;
        const Acad::ErrorStatus status = body.solid.getSection(AcGePlane(cut.origin, cut.normal), raw);
        const std::unique_ptr<AcDbRegion> region(raw);
        if (status != Acad::eOk) return trials::Verdict::refused("%s: status %d", cut.what, status);
        if (region == nullptr || region->isNull()) return trials::Verdict::wrong("%s: no section", cut.what);
        if (!trials::kernelValid(region->body()))
            return trials::Verdict::wrong("%s: the kernel finds the section unsound", cut.what);
        const double exact = trials::kernelArea(region->body());
        if (trials::relative(exact, cut.area) > (cut.endFace ? 1e-9 : fitted))
            return trials::Verdict::wrong("%s: area %.17g, expected %.17g (off by %.3g of it)", cut.what, exact,
                                          cut.area, trials::relative(exact, cut.area));
        double area = 0;
        if (region->getArea(area) != Acad::eOk) return trials::Verdict::wrong("%s: no area", cut.what);
        if (trials::relative(area, cut.area) > (cut.endFace ? 1e-9 : fitted))
            return trials::Verdict::wrong("%s: the host measures the area %.17g, expected %.17g (off by %.3g of it)",
                                          cut.what, area, cut.area, trials::relative(area, cut.area));
        AcGePlane plane;
        if (region->getPlane(plane) != Acad::eOk) return trials::Verdict::wrong("%s: no plane", cut.what);
        const double off = std::abs((plane.pointOnPlane() - cut.origin).dotProduct(cut.normal));
        if (off > 1e-6 || plane.normal().crossProduct(cut.normal).length() > 1e-9)
            return trials::Verdict::wrong("%s: the section lies %.3g off the plane or aslant", cut.what, off);
        if (!cut.endFace) continue;
        AcDb3dSolid bar;
        if (bar.extrude(region.get(), size) != Acad::eOk)
            return trials::Verdict::wrong("%s: the section does not extrude", cut.what);
        const double volume = trials::kernelVolume(bar.body());
        if (trials::relative(volume, cut.area * size) > 1e-9)
            return trials::Verdict::wrong("%s: extruded by %.17g, %.17g, expected %.17g", cut.what, size, volume,
                                          cut.area * size);
    }
    return trials::Verdict::right();
}

/// The outline scaled by k about its origin.
trials::Outline scaled(trials::Outline outline, double k) {
    const auto scale = [k](trials::Loop& loop) {
        for (trials::Point2& corner : loop.corners) corner = {corner.u * k, corner.v * k};
        loop.centre = {loop.centre.u * k, loop.centre.v * k};
        loop.radius *= k;
    };
    scale(outline.outer);
    for (trials::Loop& hole : outline.holes) scale(hole);
    return outline;
}

/// The area of the section at the fraction t of the way from a section of area `area` to one scaled by k.
double areaAt(double area, double k, double t) {
    const double scale = 1 + (k - 1) * t;
    return area * scale * scale;
}

/// The cuts of a body along a line from `origin` along the unit `along`, of the length: its two ends, each within
/// the point tolerance either way, and a station between them.
void lineCuts(trials::Random& random, Sectioned& body, const Point& origin, const Vector& along, double length,
              double area, double k) {
    const double start = nudge(random), end = nudge(random);
    const double station = random.uniform(0.02, 0.98);
    const double side = random.chance(0.5) ? 1 : -1;
    body.cuts.push_back({"start face", origin + along * start, along * side, area, true});
    body.cuts.push_back({"end face", origin + along * (length + end), along * -side, areaAt(area, k, 1), true});
    body.cuts.push_back(
        {"station", origin + along * (station * length), along * side, areaAt(area, k, station), false});
}

/// A turn anticlockwise about `normal` through `centre` by `sweep`, starting toward `x`.
struct Turn {
    Point centre;
    Vector normal, x;
    double sweep;

    Vector out(double angle) const { return x * std::cos(angle) + normal.crossProduct(x) * std::sin(angle); }
    Vector tangent(double angle) const { return normal.crossProduct(out(angle)); }
};

/// What a plane through a turn's axis meets: the area in the half-planes at the angle and half a turn on that lie
/// within the turn, and how many they are.
struct Turned {
    double area = 0;
    int halves = 0;
};

/// What the plane through the turn's axis at the angle meets; none where a half-plane lies a hair inside or outside
/// an end face, which it would meet aslant. A whole turn meets every such plane twice.
std::optional<Turned> turnedArea(const Turn& turn, double angle, double area, double k) {
    if (turn.sweep >= 2 * kPi) return Turned{area * 2, 2};
    Turned met;
    for (const double half : {angle, angle + kPi, angle - kPi}) {
        const bool atStart = std::abs(half) <= 1e-12, atEnd = std::abs(half - turn.sweep) <= 1e-12;
        if (atStart || atEnd) {
            met.area += areaAt(area, k, atStart ? 0 : 1);
            ++met.halves;
        } else if (half > -0.01 && half < turn.sweep + 0.01) {
            if (half < 0.01 || half > turn.sweep - 0.01) return std::nullopt;
            met.area += areaAt(area, k, half / turn.sweep);
            ++met.halves;
        }
    }
    return met;
}

/// The cuts of a body turned about an axis: its end faces, each within the point tolerance either way, where the
/// turn has ends, and a plane through the axis at a station. A plane that would meet an end face aslant by a hair
/// is left out.
void turnCuts(trials::Random& random, Sectioned& body, const Turn& turn, double area, double k) {
    const bool whole = turn.sweep >= 2 * kPi;
    const double station = random.uniform(0.02, 0.98) * turn.sweep;
    if (const std::optional<Turned> there = turnedArea(turn, station, area, k))
        body.cuts.push_back({"station", turn.centre, turn.tangent(station), there->area, false});
    if (whole) return;
    for (const bool start : {true, false}) {
        const double angle = start ? 0 : turn.sweep;
        const std::optional<Turned> there = turnedArea(turn, angle, area, k);
        if (!there) continue;
        const Vector normal = turn.tangent(angle) * (random.chance(0.5) ? 1 : -1);
        const Point origin = turn.centre + turn.tangent(angle) * nudge(random);
        body.cuts.push_back({start ? "start face" : "end face", origin, normal, there->area, there->halves == 1});
    }
}

/// A turn of a random axis and sweep; whole turns too where `whole` allows.
Turn randomTurn(trials::Random& random, bool whole) {
    const std::vector<double> special{kPi / 180, kPi / 2, kPi, 1.5 * kPi, 359 * kPi / 180};
    double sweep = random.chance(0.3) ? random.pick(special) : random.uniform(kPi / 180, 359 * kPi / 180);
    if (whole && random.chance(0.15)) sweep = 2 * kPi;
    const Point centre = random.point(1000);
    const Vector normal = random.direction();
    return {centre, normal, normal.perpVector().normal(), sweep};
}

/// The section's frame at the turn's start, at the radius, turned by `twist` about the tangent.
trials::Frame startFrame(const Turn& turn, double radius, double twist) {
    const Vector out = turn.out(0);
    return {turn.centre + out * radius, out * std::cos(twist) + turn.normal * std::sin(twist),
            turn.normal * std::cos(twist) - out * std::sin(twist)};
}

void noteTurn(trials::Trial& trial, const Turn& turn, double radius, double twist) {
    trial.note("centre (%.17g, %.17g, %.17g), normal (%.17g, %.17g, %.17g), radius %.17g, sweep %.17g, twist %.17g",
               turn.centre.x, turn.centre.y, turn.centre.z, turn.normal.x, turn.normal.y, turn.normal.z, radius,
               turn.sweep, twist);
}

trials::Verdict prismTrial(trials::Trial& trial) {
    trials::Random& random = trial.random;
    const double size = random.uniform(1, 500);
    const trials::Outline outline = trials::randomOutline(random, size).centred();
    const trials::Frame frame = trials::randomFrame(random, random.point(1000), random.direction());
    const double length = random.uniform(0.05, 5) * size;
    trial.note("%s; length %.17g", trials::describe(outline).c_str(), length);
    trial.note("origin (%.17g, %.17g, %.17g), x (%.17g, %.17g, %.17g), y (%.17g, %.17g, %.17g)", frame.origin.x,
               frame.origin.y, frame.origin.z, frame.x.x, frame.x.y, frame.x.z, frame.y.x, frame.y.y, frame.y.z);
    const std::unique_ptr<AcDbRegion> region = trials::makeRegion(outline, frame);
    if (region == nullptr) return trials::Verdict::wrong("the section's region was refused");
    Vector along;
    if (region->getNormal(along) != Acad::eOk) return trials::Verdict::wrong("the region has no normal");
    Sectioned body;
    if (body.solid.extrude(region.get(), length) != Acad::eOk) return trials::Verdict::wrong("the prism was refused");
    const double area = outline.area();
    lineCuts(random, body, frame.origin, along, length, area, 1);
    // Aslant through the axis, tilted about a line of the cross-section so that it meets only the sides.
    const double reach = outline.reach();
    const double steepest = std::min(1.2, std::atan(0.45 * length / reach));
    const double tilt = random.uniform(0, steepest);
    const double margin = reach * std::tan(tilt) / length;
    const double station = random.uniform(margin, 1 - margin);
    const Vector about = random.squareTo(along);
    const Vector normal = along * std::cos(tilt) + about.crossProduct(along) * std::sin(tilt);
    body.cuts.push_back({"aslant", frame.origin + along * (station * length), normal, area / std::cos(tilt), false});
    return judge(trial, body, 1e-9, size);
}

trials::Verdict sweepTrial(trials::Trial& trial) {
    trials::Random& random = trial.random;
    const double size = random.uniform(1, 300);
    const trials::Outline outline = trials::randomOutline(random, size).centred();
    const double area = outline.area();
    Sectioned body;
    if (random.chance(0.4)) {
        const Vector along = random.direction();
        const trials::Frame frame = trials::randomFrame(random, random.point(1000), along);
        const double length = random.uniform(0.05, 5) * size;
        trial.note("%s along a line %.17g long from (%.17g, %.17g, %.17g) along (%.17g, %.17g, %.17g)",
                   trials::describe(outline).c_str(), length, frame.origin.x, frame.origin.y, frame.origin.z, along.x,
                   along.y, along.z);
        const std::unique_ptr<AcDbRegion> region = trials::makeRegion(outline, frame);
        AcDbLine line(frame.origin, frame.origin + along * length);
        if (region == nullptr || body.solid.extrudeAlongPath(region.get(), &line) != Acad::eOk)
            return trials::Verdict::wrong("the sweep was refused");
        lineCuts(random, body, frame.origin, along, length, area, 1);
        return judge(trial, body, 1e-9, size);
    }
    const Turn turn = randomTurn(random, false);
    const double radius = random.uniform(2, 20) * outline.reach(), twist = random.uniform(0, 2 * kPi);
    trial.note("%s along an arc", trials::describe(outline).c_str());
    noteTurn(trial, turn, radius, twist);
    const std::unique_ptr<AcDbRegion> region = trials::makeRegion(outline, startFrame(turn, radius, twist));
    AcDbArc arc(turn.centre, turn.normal, radius, 0, turn.sweep);
    if (region == nullptr || body.solid.extrudeAlongPath(region.get(), &arc) != Acad::eOk)
        return trials::Verdict::wrong("the sweep was refused");
    turnCuts(random, body, turn, area, 1);
    return judge(trial, body, 1e-9, size);
}

trials::Verdict revolveTrial(trials::Trial& trial) {
    trials::Random& random = trial.random;
    const double size = random.uniform(1, 300);
    const trials::Outline outline = trials::randomOutline(random, size).centred();
    const Turn turn = randomTurn(random, true);
    const double radius = random.uniform(1.05, 20) * outline.reach(), twist = random.uniform(0, 2 * kPi);
    trial.note("%s turned", trials::describe(outline).c_str());
    noteTurn(trial, turn, radius, twist);
    const std::unique_ptr<AcDbRegion> region = trials::makeRegion(outline, startFrame(turn, radius, twist));
    Sectioned body;
    if (region == nullptr || body.solid.revolve(region.get(), turn.centre, turn.normal, turn.sweep) != Acad::eOk)
        return trials::Verdict::wrong("the revolve was refused");
    turnCuts(random, body, turn, outline.area(), 1);
    return judge(trial, body, 1e-9, size);
}

/// A loft's faces fitted along an arc stray from it by parts in 10^8, and its sections at stations with them.
constexpr double kFittedLoft = 1e-8;

trials::Verdict loftTrial(trials::Trial& trial) {
    trials::Random& random = trial.random;
    const double size = random.uniform(1, 300);
    const trials::Outline outline = trials::randomOutline(random, size).centred();
    const double area = outline.area(), k = random.uniform(0.3, 1.6);
    AcArray<AcDbEntity*> sections, guides;
    AcDbLoftOptions options;
    Sectioned body;
    if (random.chance(0.4)) {
        const Vector along = random.direction();
        const trials::Frame frame = trials::randomFrame(random, random.point(1000), along);
        const double length = random.uniform(0.05, 5) * size;
        trial.note("%s scaled by %.17g along a line %.17g long from (%.17g, %.17g, %.17g) along (%.17g, %.17g, %.17g)",
                   trials::describe(outline).c_str(), k, length, frame.origin.x, frame.origin.y, frame.origin.z,
                   along.x, along.y, along.z);
        const std::unique_ptr<AcDbRegion> first = trials::makeRegion(outline, frame);
        const std::unique_ptr<AcDbRegion> last =
            trials::makeRegion(scaled(outline, k), {frame.origin + along * length, frame.x, frame.y});
        if (first == nullptr || last == nullptr) return trials::Verdict::wrong("a section's region was refused");
        sections.append(first.get());
        sections.append(last.get());
        AcDbLine line(frame.origin, frame.origin + along * length);
        if (body.solid.createLoftedSolid(sections, guides, &line, options) != Acad::eOk)
            return trials::Verdict::wrong("the loft was refused");
        lineCuts(random, body, frame.origin, along, length, area, k);
        return judge(trial, body, 1e-9, size);
    }
    const Turn turn = randomTurn(random, false);
    const double radius = random.uniform(2, 20) * outline.reach() * std::max(1.0, k);
    const double twist = random.uniform(0, 2 * kPi);
    trial.note("%s scaled by %.17g along an arc", trials::describe(outline).c_str(), k);
    noteTurn(trial, turn, radius, twist);
    const trials::Frame start = startFrame(turn, radius, twist);
    const Vector out = turn.out(turn.sweep);
    // The end frame is the start frame turned with the arc.
    const Vector u = out * std::cos(twist) + turn.normal * std::sin(twist);
    const Vector v = turn.normal * std::cos(twist) - out * std::sin(twist);
    const std::unique_ptr<AcDbRegion> first = trials::makeRegion(outline, start);
    const std::unique_ptr<AcDbRegion> last = trials::makeRegion(scaled(outline, k), {turn.centre + out * radius, u, v});
    if (first == nullptr || last == nullptr) return trials::Verdict::wrong("a section's region was refused");
    sections.append(first.get());
    sections.append(last.get());
    AcDbArc arc(turn.centre, turn.normal, radius, 0, turn.sweep);
    if (body.solid.createLoftedSolid(sections, guides, &arc, options) != Acad::eOk)
        return trials::Verdict::wrong("the loft was refused");
    turnCuts(random, body, turn, area, k);
    return judge(trial, body, kFittedLoft, size);
}

}  // namespace

TEST(SectionTrials, PrismsSectionInTheirEndFacesSquareAndAslant) {
    const trials::Tally tally = trials::run("section-prism", 150, 20, prismTrial);
    EXPECT_EQ(tally.refused, 0);
}

TEST(SectionTrials, SweepsSectionInTheirEndFacesAndSquareToTheirPath) {
    const trials::Tally tally = trials::run("section-sweep", 100, 20, sweepTrial);
    EXPECT_EQ(tally.refused, 0);
}

TEST(SectionTrials, TurnedBodiesSectionInTheirEndFacesAndThroughTheirAxis) {
    const trials::Tally tally = trials::run("section-revolve", 100, 20, revolveTrial);
    EXPECT_EQ(tally.refused, 0);
}

TEST(SectionTrials, LoftsSectionInTheirEndFacesAndSquareToTheirPathScaled) {
    const trials::Tally tally = trials::run("section-loft", 60, 30, loftTrial);
    EXPECT_EQ(tally.refused, 0);
}

namespace {

double sectionArea(const AcDb3dSolid& solid, const AcGePlane& plane) {
    AcDbRegion* raw = nullptr;
    if (solid.getSection(plane, raw) != Acad::eOk) return -1;
    const std::unique_ptr<AcDbRegion> region(raw);
    double area = 0;
    if (region == nullptr || region->isNull() || region->getArea(area) != Acad::eOk) return 0;
    return area;
}

}  // namespace

// A plane a hair beyond an end face holds that face: a rectangle 4 by 2 extruded 10 along z, sectioned 5e-7 below its
// foot, and a square 20 across swept round 200 degrees of radius 500 about z, sectioned 5e-7 beyond its start face,
// where the plane also cuts it half a turn on. The sweeps found wrong: round sections cut through the axis of their arc
// in fitted edges, and planes a hair beyond a start face that also cut the sweep half a turn on.
TEST(SectionTrials, FixedCases) {
    auto rectangle = trials::makeRegion(trials::rectangle(4, 2), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    AcDb3dSolid prism;
    ASSERT_EQ(prism.extrude(rectangle.get(), 10), Acad::eOk);
    EXPECT_NEAR(sectionArea(prism, AcGePlane({0, 0, -5e-7}, {0, 0, 1})), 8, 1e-12);
    EXPECT_NEAR(sectionArea(prism, AcGePlane({0, 0, 10 + 5e-7}, {0, 0, 1})), 8, 1e-12);

    auto square = trials::makeRegion(trials::rectangle(20, 20).centred(), {{500, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    AcDbArc arc({0, 0, 0}, {0, 0, 1}, 500, 0, 200 * kPi / 180);
    AcDb3dSolid swept;
    ASSERT_EQ(swept.extrudeAlongPath(square.get(), &arc), Acad::eOk);
    for (const double off : {0.0, 5e-7, -5e-7})
        EXPECT_NEAR(sectionArea(swept, AcGePlane({0, off, 0}, {0, 1, 0})), 800, 1e-9) << off;

    const std::vector<trials::FoundSeed> sweeps{
        {0x7b1ebf83578f9161, trials::Verdict::Kind::right}, {0x7b1ebf83578f9162, trials::Verdict::Kind::right},
        {0x7b1ebf83578f916b, trials::Verdict::Kind::right}, {0x7b1ebf83578f916f, trials::Verdict::Kind::right},
        {0x7b1ebf83578f9171, trials::Verdict::Kind::right}, {0x7b1ebf83578f9177, trials::Verdict::Kind::right},
        {0x7b1ebf83578f9180, trials::Verdict::Kind::right}};
    trials::expectFound("section-sweep", sweeps, sweepTrial);
}

// The plane of a start face of a sweep or a turned body of more than half a turn also cuts it half a turn on, where
// the kernel's cut in the plane of that face lost a corner of the section or all of it.
TEST(SectionTrials, TheCutHalfATurnOnFromAStartFaceIsWhole) {
    trials::expectFound("section-sweep",
                        {{0x2d82d7e42a48da99, trials::Verdict::Kind::right},
                         {0x2d82d7e42a48db6e, trials::Verdict::Kind::right},
                         {0x2d82d7e42a48dd0e, trials::Verdict::Kind::right},
                         {0x7fe6cbeee979d314, trials::Verdict::Kind::right}},
                        sweepTrial);
    trials::expectFound("section-revolve", {{0x7fe6cbeee979d314, trials::Verdict::Kind::right}}, revolveTrial);
}

// A hair inside the start face of a body turned more than half a turn, the kernel's cut missed the loop across that
// face and kept only the cut half a turn on, which the plane of the face and a hair beyond it both meet: the section
// was refused. A circle and a ring of radius 5 (the ring's bore 2) whose centre lies 10 from the axis through the
// origin along (0, -0.6, -0.8), turned 270 degrees, in the plane of the start face either way: twice 25 pi, and
// twice 21 pi. Then the trials found so, rings and circles turned and swept round 200 to 359 degrees, and an L.
TEST(SectionTrials, AStartFaceSectionsWholeWhereTheCutInsideMissesIt) {
    const Vector axis(0, -0.6, -0.8), out(1, 0, 0), startNormal = axis.crossProduct(out);
    const struct {
        trials::Outline outline;
        double area;
    } cases[] = {{trials::circle(5), 50 * kPi}, {trials::ring(5, 2), 42 * kPi}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outline.name);
        const auto region = trials::makeRegion(c.outline, {{10, 0, 0}, out, axis});
        AcDb3dSolid turned;
        ASSERT_EQ(turned.revolve(region.get(), {0, 0, 0}, axis, 1.5 * kPi), Acad::eOk);
        for (const double side : {1.0, -1.0})
            EXPECT_NEAR(sectionArea(turned, AcGePlane({0, 0, 0}, startNormal * side)), c.area, 1e-9 * c.area) << side;
    }
    trials::expectFound("section-revolve",
                        {{0xccd957586223e733, trials::Verdict::Kind::right},
                         {0xccd957586223e7ea, trials::Verdict::Kind::right},
                         {0xccd957586223e815, trials::Verdict::Kind::right},
                         {0xccd957586223e821, trials::Verdict::Kind::right}},
                        revolveTrial);
    trials::expectFound("section-sweep",
                        {{0x3f4dd65ff207746e, trials::Verdict::Kind::right},
                         {0x3f4dd65ff2077fba, trials::Verdict::Kind::right},
                         {0xe1f62ee83bcd66ca, trials::Verdict::Kind::right}},
                        sweepTrial);
}

// A section square to the path of a loft along an arc is bounded by the kernel's fitted cuts, over which the host
// measured its area up to parts in 10^4 off: a circle of radius 1 and a ring 1 across a bore 0.6, lofted round 90
// degrees of radius 5 about z to themselves scaled by 1.5, sectioned 0.37 of the way: their areas times 1.185^2, to
// the 1e-8 by which the loft's sides stray. Then the trial found so, a circle lofted round most of a turn.
TEST(SectionTrials, ASectionOfFittedCutsMeasuresItsArea) {
    constexpr double k = 1.5, t = 0.37, radius = 5;
    const Vector z(0, 0, 1), out(0, 1, 0);
    for (const trials::Outline& outline : {trials::circle(1), trials::ring(1, 0.6)}) {
        SCOPED_TRACE(outline.name);
        const auto first = trials::makeRegion(outline, {{radius, 0, 0}, {1, 0, 0}, z});
        const auto last = trials::makeRegion(scaled(outline, k), {Point(0, 0, 0) + out * radius, out, z});
        ASSERT_NE(first, nullptr);
        ASSERT_NE(last, nullptr);
        AcArray<AcDbEntity*> sections, guides;
        sections.append(first.get());
        sections.append(last.get());
        AcDbArc arc({0, 0, 0}, z, radius, 0, kPi / 2);
        AcDbLoftOptions options;
        AcDb3dSolid loft;
        ASSERT_EQ(loft.createLoftedSolid(sections, guides, &arc, options), Acad::eOk);
        const double angle = t * kPi / 2, area = areaAt(outline.area(), k, t);
        EXPECT_NEAR(sectionArea(loft, AcGePlane({0, 0, 0}, {-std::sin(angle), std::cos(angle), 0})), area,
                    kFittedLoft * area);
    }
    trials::expectFound("section-loft", {{0x9309dd8b9be3e606, trials::Verdict::Kind::right}}, loftTrial);
}

// In the plane of the end face of a body turned a hair more than half a turn or a hair less than a whole one, the
// kernel gives the cut half a turn back with edges that run past their corners by 8e-8 along themselves, which adds
// nothing to the area: a rectangle 6 by 3 and an I 8 deep, flanges 6 by 1 and a web 0.6 thick, whose centres lie 10
// from the axis, turned pi + 1e-4 and 2 pi - 1e-4 about z, sectioned there: twice 18 and twice 15.6.
TEST(SectionTrials, AnEndFaceSectionWhoseCutOvershootsItsCornersKeepsItsArea) {
    const Vector axis(0, 0, 1), out = axis.perpVector().normal();
    const Point centre(3, -2, 7);
    const struct {
        trials::Outline outline;
        double area;
    } cases[] = {{trials::rectangle(6, 3), 36}, {trials::iSection(8, 6, 1, 0.6), 31.2}};
    for (const auto& c : cases) {
        for (const double sweep : {kPi + 1e-4, 2 * kPi - 1e-4}) {
            SCOPED_TRACE(testing::Message() << c.outline.name << " turned " << sweep);
            const auto region = trials::makeRegion(c.outline, {centre + out * 10, out, axis});
            ASSERT_NE(region, nullptr);
            AcDb3dSolid turned;
            ASSERT_EQ(turned.revolve(region.get(), centre, axis, sweep), Acad::eOk);
            const Vector endOut = out * std::cos(sweep) + axis.crossProduct(out) * std::sin(sweep);
            EXPECT_NEAR(sectionArea(turned, AcGePlane(centre, axis.crossProduct(endOut))), c.area, 1e-12 * c.area);
        }
    }
}

namespace {

std::unique_ptr<AcDb3dSolid> box(const Point& corner, double dx, double dy, double dz) {
    auto region = trials::makeRegion(trials::rectangle(dx, dy), {corner, {1, 0, 0}, {0, 1, 0}});
    auto solid = std::make_unique<AcDb3dSolid>();
    if (region == nullptr || solid->extrude(region.get(), dz) != Acad::eOk) return nullptr;
    return solid;
}

}  // namespace

// A plane that holds a face of a body lying on both sides of it meets every point of the body in it, to within a
// point's tolerance either way: a 10 cube with a 5 by 5 post on top, in its shoulder (100); the cube with a pocket 4 by
// 4 from the top down to half its height, in the pocket's floor (100); a T of a flange 100 by 10 above a web 10 wide,
// 100 long, in the flange's underside (100 by 100); and two cubes above and below the plane, apart (200).
TEST(SectionTrials, APlaneInAFaceAmidTheBodyMeetsAllOfIt) {
    const auto combined = [](std::unique_ptr<AcDb3dSolid> first, std::unique_ptr<AcDb3dSolid> second,
                             AcDb::BoolOperType how) {
        if (first == nullptr || second == nullptr || first->booleanOper(how, second.get()) != Acad::eOk)
            return std::unique_ptr<AcDb3dSolid>();
        return first;
    };
    const struct {
        const char* what;
        std::unique_ptr<AcDb3dSolid> body;
        Point at;
        Vector normal;
        double area;
    } cases[] = {
        {"shoulder",
         combined(box({0, 0, 0}, 10, 10, 10), box({0, 0, 10}, 5, 5, 10), AcDb::kBoolUnite),
         {0, 0, 10},
         {0, 0, 1},
         100},
        {"pocket",
         combined(box({0, 0, 0}, 10, 10, 10), box({3, 3, 5}, 4, 4, 6), AcDb::kBoolSubtract),
         {0, 0, 5},
         {0, 0, 1},
         100},
        {"flange",
         combined(box({-50, 0, 0}, 100, 10, 100), box({-5, -90, 0}, 10, 90, 100), AcDb::kBoolUnite),
         {0, 0, 50},
         {0, 1, 0},
         10000},
        {"apart",
         combined(box({0, 0, -10}, 10, 10, 10), box({20, 0, 0}, 10, 10, 10), AcDb::kBoolUnite),
         {0, 0, 0},
         {0, 0, 1},
         200},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.body, nullptr) << c.what;
        for (const double off : {0.0, 5e-7, -5e-7}) {
            for (const double side : {1.0, -1.0})
                EXPECT_NEAR(sectionArea(*c.body, AcGePlane(c.at + c.normal * off, c.normal * side)), c.area,
                            1e-9 * c.area)
                    << c.what << " " << off << " " << side;
        }
    }
}

// A cube 10 across beside another whose foot lies 9e-7 lower, joined by a sliver face 9e-7 high, sectioned in the plane
// of the higher foot: both feet, 200, and no sliver aslant.
TEST(SectionTrials, AFootWithAStepWithinTheToleranceSectionsFlat) {
    std::unique_ptr<AcDb3dSolid> body = box({0, 0, 0}, 10, 10, 10);
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->booleanOper(AcDb::kBoolUnite, box({10, 0, -9e-7}, 10, 10, 10 + 9e-7).get()), Acad::eOk);
    EXPECT_NEAR(sectionArea(*body, AcGePlane({0, 0, 0}, {0, 0, 1})), 200, 1e-12);
}
