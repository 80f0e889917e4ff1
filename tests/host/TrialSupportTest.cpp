#include <gmock/gmock.h>

#include <cmath>

#include "SolidMeasures.h"
#include "host/modeler/AcDb3dSolid.h"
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

}  // namespace
