#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"
#include "trials/Trials.h"

namespace {

using trials::Outline;

TEST(TrialSupport, OutlinesHaveTheirHandWorkedAreaAndCentre) {
    const struct {
        Outline outline;
        double area, u, v;
    } cases[] = {
        // Flanges 2 * 6 * 1, web (10 - 2) * 0.5, symmetric about mid-depth.
        {trials::iSection(10, 6, 1, 0.5), 16, 0, 5},
        // A leg 4 x 1 along u and 1 x 2 above its end: (4 * 2 + 2 * 0.5) / 6 and (4 * 0.5 + 2 * 2) / 6.
        {trials::angle(4, 3, 1), 6, 1.5, 1},
        // Stem 1 x 4 centred on u = 0, flange 6 x 1 on top: (4 * 2 + 6 * 4.5) / 10.
        {trials::tee(5, 6, 1, 1), 10, 0, 3.5},
        // Web 1 x 4 at the left, flanges 2 x 1 beyond it: (4 * 0.5 + 2 * 2 * 2) / 8.
        {trials::channel(4, 3, 1, 1), 8, 1.25, 2},
        {trials::plus(5, 1), 9, 0, 0},
        {trials::ring(2, 1), 3 * M_PI, 0, 0},
        // 12 less the 3 x 3 hole (0.6 .. 2.4 deep) and the round one of radius 0.6 at (2.8, 1.5).
        {trials::withHoles(4, 3), 12 - 1.2 * 1.8 - M_PI * 0.36,
         (12 * 2 - 2.16 * 1.0 - M_PI * 0.36 * 2.8) / (12 - 2.16 - M_PI * 0.36), 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outline.name);
        EXPECT_NEAR(c.outline.area(), c.area, 1e-12);
        EXPECT_NEAR(c.outline.centroid().u, c.u, 1e-12);
        EXPECT_NEAR(c.outline.centroid().v, c.v, 1e-12);
        const trials::Outline centred = c.outline.centred();
        EXPECT_NEAR(centred.centroid().u, 0, 1e-12);
        EXPECT_NEAR(centred.centroid().v, 0, 1e-12);
    }
}

TEST(TrialSupport, InputsFollowFromTheSeedAlone) {
    trials::Random first(42), second(42), other(43);
    for (int i = 0; i < 5; ++i) {
        const double a = first.uniform(0, 1);
        EXPECT_EQ(a, second.uniform(0, 1));
        EXPECT_NE(a, other.uniform(0, 1));
    }
    trials::Random random(7);
    for (int i = 0; i < 1000; ++i) {
        const int value = random.integer(-2, 2);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 2);
        const AcGeVector3d unit = random.direction();
        ASSERT_NEAR(unit.length(), 1, 1e-12);
        ASSERT_NEAR(random.squareTo(unit).dotProduct(unit), 0, 1e-12);
    }
}

// A seed must give the same point and direction whichever compiler built the trials: a point draws z, y, then x; a
// direction its height, then its angle about the z axis.
TEST(TrialSupport, APointAndADirectionDrawTheirPartsInOneOrder) {
    trials::Random random(11), parts(11);
    const AcGePoint3d point = random.point(5);
    const double z = parts.uniform(-5, 5), y = parts.uniform(-5, 5), x = parts.uniform(-5, 5);
    EXPECT_EQ(point.x, x);
    EXPECT_EQ(point.y, y);
    EXPECT_EQ(point.z, z);
    const AcGeVector3d unit = random.direction();
    const double height = parts.uniform(-1, 1), angle = parts.uniform(0, 2 * M_PI);
    EXPECT_EQ(unit.z, height);
    EXPECT_NEAR(unit.x, std::sqrt(1 - height * height) * std::cos(angle), 1e-15);
    EXPECT_NEAR(unit.y, std::sqrt(1 - height * height) * std::sin(angle), 1e-15);
}

TEST(TrialSupport, ATallyCountsEachVerdict) {
    int calls = 0;
    const trials::Tally tally = trials::run("tally", 12, 5, [&calls](trials::Trial& trial) {
        trial.note("call %d", calls);
        return ++calls % 3 == 0 ? trials::Verdict::refused("every third") : trials::Verdict::right();
    });
    EXPECT_EQ(tally.total(), calls);
    EXPECT_EQ(tally.refused, calls / 3);
    EXPECT_EQ(tally.wrong, 0);
}

// Regions of random outlines in random planes have the outline's area, and their prisms along the normal the area
// times the height: the ground that every other family of trials stands on.
TEST(PrismTrials, RandomPrismsHaveAreaTimesHeight) {
    const trials::Tally tally = trials::run("prism", 300, 20, [](trials::Trial& trial) {
        trials::Random& random = trial.random;
        const Outline outline = trials::randomOutline(random, random.uniform(1, 500));
        const AcGeVector3d normal = random.direction();
        const trials::Frame frame = trials::randomFrame(random, random.point(1000), normal);
        const double size = random.uniform(0.01, 3) * outline.reach(), height = size * (random.chance(0.5) ? 1 : -1);
        trial.note("%s", trials::describe(outline).c_str());
        trial.note("frame origin (%.17g, %.17g, %.17g) x (%.17g, %.17g, %.17g) y (%.17g, %.17g, %.17g) height %.17g",
                   frame.origin.x, frame.origin.y, frame.origin.z, frame.x.x, frame.x.y, frame.x.z, frame.y.x,
                   frame.y.y, frame.y.z, height);
        const auto region = trials::makeRegion(outline, frame);
        if (region == nullptr) return trials::Verdict::wrong("no region");
        double area = 0;
        if (region->getArea(area) != Acad::eOk || trials::relative(area, outline.area()) > 1e-9)
            return trials::Verdict::wrong("region area %.17g, expected %.17g", area, outline.area());
        AcDb3dSolid solid;
        if (const Acad::ErrorStatus status = solid.extrude(region.get(), height); status != Acad::eOk)
            return trials::Verdict::refused("extrude answered %d", static_cast<int>(status));
        const double expected = outline.area() * std::abs(height);
        if (!trials::kernelValid(solid.body()) || trials::kernelSolids(solid.body()) != 1)
            return trials::Verdict::wrong("not one valid solid");
        if (trials::relative(trials::kernelVolume(solid.body()), expected) > 1e-9)
            return trials::Verdict::wrong("kernel volume %.17g, expected %.17g", trials::kernelVolume(solid.body()),
                                          expected);
        return trials::Verdict::right();
    });
    EXPECT_EQ(tally.refused, 0);
}

// A loop drawn in a random plane, near the origin or up to 100 km out, with some of its corners between two lines
// lifted off the plane by up to a millionth either way.
struct LiftedLoop {
    std::vector<std::unique_ptr<AcDbCurve>> curves;
    std::vector<AcGePoint3d> corners;  // where each curve starts, as drawn
    double area = 0, perimeter = 0;    // of the outline in its own plane, by hand
    double size = 0, distance = 0, lift = 0;
    // The lowest and highest of the lifted corners, signed, a corner left on the plane counting as 0.
    double lowest = std::numeric_limits<double>::infinity(), highest = -std::numeric_limits<double>::infinity();
    bool arc = false;
};

LiftedLoop liftedLoop(trials::Trial& trial) {
    trials::Random& random = trial.random;
    constexpr double kPi = std::numbers::pi;
    LiftedLoop loop;
    const int kind = random.integer(0, 2);
    loop.size = random.uniform(0.5, 200);
    const bool far = random.chance(0.5);
    const double distance = random.uniform(1e6, 1e8);
    const AcGeVector3d out = random.direction();
    const AcGePoint3d origin = far ? AcGePoint3d::kOrigin + out * distance : random.point(1000);
    loop.distance = far ? distance : 1000;
    const AcGeVector3d normal = random.direction();
    const trials::Frame frame = trials::randomFrame(random, origin, normal);
    const bool lifted = random.chance(0.8);
    const auto lift = [&](trials::Point2 point) {
        const bool raised = lifted && random.chance(0.5);
        const double by = random.uniform(-1e-6, 1e-6);
        loop.lift = std::max(loop.lift, raised ? std::abs(by) : 0.0);
        loop.lowest = std::min(loop.lowest, raised ? by : 0.0);
        loop.highest = std::max(loop.highest, raised ? by : 0.0);
        return frame.at(point) + frame.normal() * (raised ? by : 0.0);
    };
    std::vector<trials::Point2> outline;
    if (kind == 0) {
        outline = {{0, 0}, {loop.size, 0}, {loop.size, loop.size}, {0, loop.size}};
    } else if (kind == 1) {
        // Star-shaped about its centre, so it never crosses itself.
        const int sides = random.integer(3, 9);
        for (int i = 0; i < sides; ++i) {
            const double angle = 2 * kPi * (i + random.uniform(0.1, 0.9)) / sides;
            const double radius = loop.size * random.uniform(0.5, 1);
            outline.push_back({radius * std::cos(angle), radius * std::sin(angle)});
        }
    } else {
        // A rectangle w x h with a half circle on its right side, lifted only at its left corners.
        const double width = loop.size, height = loop.size * random.uniform(0.3, 1.5), r = height / 2;
        const AcGePoint3d bottomLeft = lift({0, 0}), topLeft = lift({0, height});
        const AcGeVector3d axis = frame.normal().normal();
        const double start = axis.perpVector().angleTo(-frame.y, axis);
        auto arc = std::make_unique<AcDbArc>(frame.at({width, r}), axis, r, start, start + kPi);
        AcGePoint3d arcStart, arcEnd;
        arc->getStartPoint(arcStart);
        arc->getEndPoint(arcEnd);
        loop.corners = {bottomLeft, arcStart, arcEnd, topLeft};
        loop.curves.push_back(std::make_unique<AcDbLine>(bottomLeft, arcStart));
        loop.curves.push_back(std::move(arc));
        loop.curves.push_back(std::make_unique<AcDbLine>(arcEnd, topLeft));
        loop.curves.push_back(std::make_unique<AcDbLine>(topLeft, bottomLeft));
        loop.arc = true;
        loop.area = width * height + kPi * r * r / 2;
        loop.perimeter = 2 * width + height + kPi * r;
    }
    if (loop.curves.empty()) {
        for (const trials::Point2& point : outline) loop.corners.push_back(lift(point));
        for (size_t i = 0; i < outline.size(); ++i) {
            const trials::Point2 &a = outline[i], &b = outline[(i + 1) % outline.size()];
            loop.area += (a.u * b.v - b.u * a.v) / 2;
            loop.perimeter += std::hypot(b.u - a.u, b.v - a.v);
            loop.curves.push_back(std::make_unique<AcDbLine>(loop.corners[i], loop.corners[(i + 1) % outline.size()]));
        }
    }
    trial.note("%s of size %.17g, frame origin (%.17g, %.17g, %.17g) x (%.17g, %.17g, %.17g) y (%.17g, %.17g, %.17g)",
               kind == 0   ? "square"
               : kind == 1 ? "polygon"
                           : "rectangle and half circle",
               loop.size, frame.origin.x, frame.origin.y, frame.origin.z, frame.x.x, frame.x.y, frame.x.z, frame.y.x,
               frame.y.y, frame.y.z);
    for (const AcGePoint3d& corner : loop.corners)
        trial.note("corner (%.17g, %.17g, %.17g)", corner.x, corner.y, corner.z);
    return loop;
}

// Loops whose corners lie a little off their plane give regions whose corners lie on their face, sound and of the
// area of their outline by the shoelace rule (to what their coordinates carry that far out), with sound prisms of
// that area times their height; or none, refused as not planar, where the corners stray farther than the point
// tolerance.
TEST(RegionTrials, LoopsWithCornersJustOffTheirPlaneGiveSoundRegionsOrNone) {
    const trials::Tally tally = trials::run("region-off-plane", 400, 10, [](trials::Trial& trial) {
        const LiftedLoop loop = liftedLoop(trial);
        const double height = loop.size * trial.random.uniform(0.1, 2);
        AcDbVoidPtrArray input, output;
        for (const auto& curve : loop.curves) input.append(curve.get());
        const Acad::ErrorStatus status = AcDbRegion::createFromCurves(input, output);
        std::vector<std::unique_ptr<AcDbRegion>> regions;
        for (void* region : output) regions.emplace_back(static_cast<AcDbRegion*>(region));
        if (status != Acad::eOk || regions.empty()) {
            if (status == Acad::eOk || !regions.empty()) return trials::Verdict::wrong("status %d", int(status));
            // Corners raised and lowered by more than the point tolerance of the loop's size between them are not
            // planar.
            const bool strays = loop.highest - loop.lowest > 1e-6 * std::max(1.0, loop.size);
            if (loop.lift == 0 || !strays || status != Acad::eNonPlanarEntity)
                return trials::Verdict::wrong("refused with %d", int(status));
            return trials::Verdict::refused("refused with %d, a corner %.3g off", int(status), loop.lift);
        }
        if (regions.size() != 1) return trials::Verdict::wrong("%zu regions", regions.size());
        const AcDbRegion& region = *regions.front();
        if (!trials::kernelValid(region.body())) return trials::Verdict::wrong("region unsound");
        const double tolerance =
            std::max(1e-9, 4 * std::numeric_limits<double>::epsilon() * loop.distance * loop.perimeter / loop.area);
        double area = 0;
        if (region.getArea(area) != Acad::eOk || trials::relative(area, loop.area) > tolerance)
            return trials::Verdict::wrong("area %.17g, expected %.17g", area, loop.area);
        AcDbVoidPtrArray pieces;
        if (region.explode(pieces) != Acad::eOk) return trials::Verdict::wrong("no edges");
        std::vector<std::unique_ptr<AcDbEntity>> edges;
        for (void* piece : pieces) edges.emplace_back(static_cast<AcDbEntity*>(piece));
        if (edges.size() != loop.corners.size()) return trials::Verdict::wrong("%zu edges", edges.size());
        for (size_t i = 0; i < edges.size(); ++i) {
            AcGePoint3d start;
            const auto* edge = AcDbCurve::cast(edges[i].get());
            if (edge == nullptr || edge->getStartPoint(start) != Acad::eOk)
                return trials::Verdict::wrong("edge %zu", i);
            if (start.distanceTo(loop.corners[i]) > 1.5 * loop.lift + 1e-8 * std::max(1.0, loop.distance / 1e6))
                return trials::Verdict::wrong("corner %zu moved by %.3g", i, start.distanceTo(loop.corners[i]));
        }
        AcDb3dSolid prism;
        if (const Acad::ErrorStatus extruded = prism.extrude(&region, height); extruded != Acad::eOk)
            return trials::Verdict::wrong("extrude answered %d", int(extruded));
        if (!trials::kernelValid(prism.body()) || trials::kernelSolids(prism.body()) != 1)
            return trials::Verdict::wrong("prism not one sound solid");
        const double volume = trials::kernelVolume(prism.body());
        if (trials::relative(volume, loop.area * height) > tolerance + 1e-9)
            return trials::Verdict::wrong("prism volume %.17g, expected %.17g", volume, loop.area * height);
        return trials::Verdict::right();
    });
    EXPECT_LT(tally.refused, tally.total() / 3);
}

}  // namespace
