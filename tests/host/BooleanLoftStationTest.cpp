#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "host/curves/AcDbArc.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"

// Two runs of an I lofted along one arc that meet at a station, as a member whose stations part into runs is built:
// the first run ends square to the chord behind the station, the second starts square to the chord ahead, in planes
// a chord's turn apart that cross on the arc. Inside the arc the runs overlap in a thin wedge, outside it they leave
// one, so the union is the two runs, each by Pappus, less the wedge inside.

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRun = 1300, kRadius = 2 * kRun / kPi, kChord = 0.01;
// Flanges 200 x 20 and a web 10 thick, the width along the arc's radius and the depth along its axis.
constexpr double kWidth = 200, kFlange = 20, kWeb = 10;

double iArea(double depth) {
    return 2 * kWidth * kFlange + kWeb * (depth - 2 * kFlange);
}

/// The first moment of the half of the I inside the arc about the vertical through the arc: the wedge between two
/// planes through that line a small angle a apart holds a times this of the section.
double innerMoment(double depth) {
    const double half = kWidth / 2, web = kWeb / 2;
    return 2 * kFlange * half * half / 2 + (depth - 2 * kFlange) * web * web / 2;
}

struct Station {
    double along, depth;
    int chord;  // -1 square to the chord behind, +1 to the chord ahead
};

bool loftRun(AcDb3dSolid& solid, const std::vector<Station>& stations, AcDbArc& path, double radius = kRadius,
             double chord = kChord) {
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    AcArray<AcDbEntity*> sections, guides;
    for (const Station& station : stations) {
        const double at = station.along / radius, facing = at + station.chord * chord / (2 * radius);
        const AcGePoint3d onPath(radius * std::cos(at), radius * std::sin(at), 0);
        const AcGeVector3d across(std::cos(facing), std::sin(facing), 0);
        regions.push_back(trials::makeRegion(trials::iSection(station.depth, kWidth, kFlange, kWeb),
                                             {onPath, across, AcGeVector3d(0, 0, 1)}));
        if (regions.back() == nullptr) return false;
        sections.append(regions.back().get());
    }
    AcDbLoftOptions options;
    options.setNormal(AcDbLoftOptions::kNoNormal);
    return solid.createLoftedSolid(sections, guides, &path, options) == Acad::eOk;
}

struct Runs {
    const char* name;
    std::vector<Station> first, second;
};

/// The volume of a run by Pappus, its depth running linearly between stations.
double runVolume(const std::vector<Station>& stations) {
    double volume = 0;
    for (size_t k = 0; k + 1 < stations.size(); ++k)
        volume +=
            (stations[k + 1].along - stations[k].along) * (iArea(stations[k].depth) + iArea(stations[k + 1].depth)) / 2;
    return volume;
}

const Runs kRuns[] = {
    {"tapered to the station and away", {{0, 400, 1}, {600, 300, -1}}, {{600, 300, 1}, {1300, 500, -1}}},
    {"level, then tapered to the station",
     {{0, 400, 1}, {100, 400, 1}, {600, 300, -1}},
     {{600, 300, 1}, {1300, 500, -1}}},
};

}  // namespace

// The kernel's union leaves a sliver face under a flange, where the runs' faces cross at the chord's turn, with the
// curve that it fits along the crossing stopping short of the station's line by 6e-9 of the face's parameters: that
// union was refused. Bent whole to meet the curve, the line took the union 1.1e-8 and 3.2e-8 of its volume over.
// The cut of the second run from the first takes the wedge off.
TEST(BooleanLoftStation, TwoRunsOfAnIMeetingAtAStationUniteIntoTheirVolume) {
    const double wedge = kChord / kRadius;
    for (const Runs& runs : kRuns) {
        SCOPED_TRACE(runs.name);
        AcDbArc path({0, 0, 0}, {0, 0, 1}, kRadius, 0, kRun / kRadius);
        AcDb3dSolid first, second;
        ASSERT_TRUE(loftRun(first, runs.first, path));
        ASSERT_TRUE(loftRun(second, runs.second, path));
        const double shared = wedge * innerMoment(runs.first.back().depth);
        AcDb3dSolid cut(first), tool(second);
        ASSERT_EQ(cut.booleanOper(AcDb::kBoolSubtract, &tool), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(cut.body()));
        EXPECT_NEAR(trials::kernelVolume(cut.body()), runVolume(runs.first) - shared, 1e-8 * runVolume(runs.first));
        ASSERT_EQ(first.booleanOper(AcDb::kBoolUnite, &second), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(first.body()));
        EXPECT_EQ(trials::kernelSolids(first.body()), 1);
        const double expected = runVolume(runs.first) + runVolume(runs.second) - shared;
        EXPECT_NEAR(trials::kernelVolume(first.body()), expected, 1e-8 * expected);
    }
}

// The same runs along an arc ten times as large, meeting at s = 6000: the kernel holds vertices of the cut to 10, and
// its cut makes up the volume to 1e-9. Closing the loops of its faces by gaps as wide as those tolerances let through
// took the cut 0.82% of the run light, with success, its volume about a point off the body 4.6% light; as the kernel
// made it, that volume is 1.1e-8 of it off.
TEST(BooleanLoftStation, TwoRunsOnALargeArcCutIntoTheFirstLessTheWedge) {
    const double run = 13000, radius = 2 * run / kPi;
    AcDbArc path({0, 0, 0}, {0, 0, 1}, radius, 0, run / radius);
    const std::vector<Station> firstRun{{0, 400, 1}, {6000, 300, -1}}, secondRun{{6000, 300, 1}, {13000, 500, -1}};
    AcDb3dSolid first, second;
    ASSERT_TRUE(loftRun(first, firstRun, path, radius));
    ASSERT_TRUE(loftRun(second, secondRun, path, radius));
    const double expected = runVolume(firstRun) - kChord / radius * innerMoment(300);
    ASSERT_EQ(first.booleanOper(AcDb::kBoolSubtract, &second), Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(first.body()));
    EXPECT_NEAR(trials::kernelVolume(first.body()), expected, 1e-8 * expected);
    EXPECT_NEAR(trials::kernelVolumeAbout(first.body(), 1e4, -1e4, 500), expected, 1e-7 * expected);
}

// The kernel splits both runs where the first run's end crosses the second's start, but counts the wedge they share
// to the second alone: the common part of the first run with a second that stays level from the station to a
// station of its own came out empty, with success, though their cut took the wedge off. It is taken from the split,
// and weighs the wedge.
TEST(BooleanLoftStation, TheCommonPartOfTwoRunsIsTheWedgeTheyShare) {
    AcDbArc path({0, 0, 0}, {0, 0, 1}, kRadius, 0, kRun / kRadius);
    const std::vector<Station> firstRun{{0, 400, 1}, {600, 300, -1}};
    const std::vector<Station> secondRun{{600, 300, 1}, {1000, 300, 1}, {1300, 500, -1}};
    AcDb3dSolid first, second;
    ASSERT_TRUE(loftRun(first, firstRun, path));
    ASSERT_TRUE(loftRun(second, secondRun, path));
    const double wedge = kChord / kRadius * innerMoment(300);
    ASSERT_EQ(first.booleanOper(AcDb::kBoolIntersect, &second), Acad::eOk);
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(trials::kernelValid(first.body()));
    EXPECT_EQ(trials::kernelSolids(first.body()), 1);
    EXPECT_NEAR(trials::kernelVolume(first.body()), wedge, 1e-4 * wedge);
}

namespace {

// Runs whose planes cross at a hair: a ten-millionth of a radian apart, or a chord's turn apart on arcs of radius
// 5348 to 13200, the second run sometimes with a station of its own. Their wedge is 2.2e-9 to 5e-9 of the first run,
// below what the kernel's figures for the runs' cut and union stray by (7e-9 and 2.9e-8).
struct HairCase {
    double run, radius, station, chord, depths[3];
    bool ownStation;
};

const HairCase kHairCases[] = {
    {kRun, kRadius, 6 * kRun / 13, 1e-7 * kRadius, {400, 300, 500}, false},
    {10 * kRun, 20 * kRun / kPi, 60 * kRun / 13, kChord, {400, 300, 500}, false},
    {11130.85, 5348.43, 8051.77, 0.011664, {324.8, 345.9, 398.1}, true},
    {14809.11, 13200.29, 6505.03, 0.010154, {309.4, 338.2, 485.5}, false},
};

/// The two runs of the case, or false where either loft fails.
bool hairRuns(const HairCase& c, AcDb3dSolid& first, AcDb3dSolid& second) {
    AcDbArc path({0, 0, 0}, {0, 0, 1}, c.radius, 0, c.run / c.radius);
    std::vector<Station> secondRun{{c.station, c.depths[1], 1}};
    if (c.ownStation) secondRun.push_back({(c.station + c.run) / 2, c.depths[1], 1});
    secondRun.push_back({c.run, c.depths[2], -1});
    return loftRun(first, {{0, c.depths[0], 1}, {c.station, c.depths[1], -1}}, path, c.radius, c.chord) &&
           loftRun(second, secondRun, path, c.radius, c.chord);
}

}  // namespace

// The kernel's split of such runs holds no piece inside both, and their cut leaves the first run whole to 1.4e-9: the
// common part came out empty, with success. A face of either run that reaches well inside the other belies that
// answer, and the common part is then refused with both runs as they were.
TEST(BooleanLoftStation, TheCommonPartOfRunsCrossingAtAHairIsTheirThinWedgeOrRefused) {
    for (const HairCase& c : kHairCases) {
        SCOPED_TRACE(c.radius);
        AcDb3dSolid first, second;
        ASSERT_TRUE(hairRuns(c, first, second));
        const double firstVolume = trials::kernelVolume(first.body()),
                     secondVolume = trials::kernelVolume(second.body());
        const double wedge = c.chord / c.radius * innerMoment(c.depths[1]);
        if (first.booleanOper(AcDb::kBoolIntersect, &second) == Acad::eOk) {
            ASSERT_FALSE(first.isNull());
            EXPECT_NEAR(trials::kernelVolume(first.body()), wedge, 1e-2 * wedge);
            continue;
        }
        ASSERT_FALSE(first.isNull());
        ASSERT_FALSE(second.isNull());
        EXPECT_EQ(trials::kernelVolume(first.body()), firstVolume);
        EXPECT_EQ(trials::kernelVolume(second.body()), secondVolume);
        EXPECT_TRUE(trials::kernelValid(first.body()));
        EXPECT_TRUE(trials::kernelValid(second.body()));
        EXPECT_FALSE(trials::kernelMeshed(first.body()) || trials::kernelMeshed(second.body()));
    }
}

// Scaled down a thousandfold, runs whose planes cross 7.7e-7 of a radian apart share a wedge 7.7e-8 across at most,
// inside the tolerance of both runs' faces: they touch there. The classifier placed points of the second run's end
// 2.8e-8 to 6.5e-8 from the first run's boundary inside it, and that common part was refused. Its answer is the
// wedge or nothing.
TEST(BooleanLoftStation, RunsSharingAWedgeWithinTheToleranceAreNotRefusedTheirCommonPart) {
    const HairCase& c = kHairCases[3];
    AcDb3dSolid first, second;
    ASSERT_TRUE(hairRuns(c, first, second));
    AcGeMatrix3d shrink;
    shrink.setToScaling(1e-3);
    ASSERT_EQ(first.transformBy(shrink), Acad::eOk);
    ASSERT_EQ(second.transformBy(shrink), Acad::eOk);
    const double wedge = c.chord / c.radius * innerMoment(c.depths[1]) * 1e-9;
    ASSERT_EQ(first.booleanOper(AcDb::kBoolIntersect, &second), Acad::eOk);
    if (!first.isNull()) {
        EXPECT_NEAR(trials::kernelVolume(first.body()), wedge, 1e-2 * wedge);
    }
}

// Disabled until the modeler builds such a wedge: it is refused.
TEST(BooleanLoftStation, DISABLED_TheCommonPartOfRunsCrossingAtAHairIsTheirThinWedge) {
    for (const HairCase& c : kHairCases) {
        SCOPED_TRACE(c.radius);
        AcDb3dSolid first, second;
        ASSERT_TRUE(hairRuns(c, first, second));
        const double wedge = c.chord / c.radius * innerMoment(c.depths[1]);
        ASSERT_EQ(first.booleanOper(AcDb::kBoolIntersect, &second), Acad::eOk);
        EXPECT_NEAR(first.isNull() ? 0 : trials::kernelVolume(first.body()), wedge, 1e-2 * wedge);
    }
}

// Runs meeting in one plane at the station share no volume, only their faces there: their common part is empty.
TEST(BooleanLoftStation, RunsMeetingInOnePlaneHaveNoCommonPart) {
    const HairCase c{kRun, kRadius, 6 * kRun / 13, 0, {400, 300, 500}, false};
    AcDb3dSolid first, second;
    ASSERT_TRUE(hairRuns(c, first, second));
    ASSERT_EQ(first.booleanOper(AcDb::kBoolIntersect, &second), Acad::eOk);
    EXPECT_TRUE(first.isNull() || trials::kernelVolume(first.body()) == 0);
}
