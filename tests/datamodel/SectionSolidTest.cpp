/*
 * Builds solids from a bar of 10 by 20 along known paths and checks them by volume, centroid and
 * extents. For the skew line, skewBar() sets up frame and path, built() runs create3DSolid and
 * measures the body, and along() gives the point of the line where the centre should be, to which
 * toBase() adds the section's offset. Trims, gaps, curved paths, repeated and failed builds and a
 * record read back are variations on this. The last tests measure the section, cut a surface, make
 * regions from curves and cope one solid with another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Records.h"
#include "SectionBar.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePoint2d.h"
#include "host/modeler/AcDbSurface.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kWidth = 10, kDepth = 20, kArea = kWidth * kDepth;

const AcGePoint3d kStart(10, 20, 30), kEnd(40, 60, 150);  // a skew line of length 130
// The differences 30, 40 and 120 give sqrt(900 + 1600 + 14400) = 130. None of them is zero or
// equal to another, so a mix-up of axes shows.
const double kLength = 130;

/// Places a bar along the skew line, its normal the line's direction.
void placeOnSkewLine(TestBar& bar, double rotation, bool mirror, int pick) {
    bar.set_normal((kEnd - kStart).normal());
    bar.set_rotate_angle(rotation);
    bar.set_is_mirror(mirror);
    bar.set_insertion_point(kStart);
    bar.set_pick_location(pick);
    bar.set_path_extrude(new AcDbLine(kStart, kEnd));
}

std::unique_ptr<TestBar> skewBar(double rotation, bool mirror, int pick) {
    auto bar = std::make_unique<TestBar>(kWidth, kDepth);
    placeOnSkewLine(*bar, rotation, mirror, pick);
    return bar;
}

AcGePoint3d along(double distance) {
    return kStart + (kEnd - kStart).normal() * distance;
}

Mass built(SteelComponentData& data) {
    AcDb3dSolid solid;
    // This is EXPECT because a fatal assertion needs a function that returns void. A failed build
    // is reported and the measuring still goes on.
    EXPECT_TRUE(data.create3DSolid(&solid));
    return massOf(solid);
}

TEST(SectionSolid, BodyIsTheSectionAlongASkewLine) {
    const struct {
        double rotation;
        bool mirror;
        int pick;
    } cases[] = {{0, false, 4}, {0.7, false, 0}, {0.7, true, 0}, {2.5, true, 8}, {kPi / 2, false, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << " " << c.mirror << " " << c.pick);
        const auto bar = skewBar(c.rotation, c.mirror, c.pick);
        const Mass mass = built(*bar);
        EXPECT_NEAR(mass.volume, kArea * kLength, 1e-6);
        // The centre lies 65 along the line, moved by toBase(), the offset from the path to the
        // middle of the section.
        expectNear(mass.centroid, along(kLength / 2) + bar->toBase(), 1e-6);
        // The flag can be off during a build, as the local frame test shows, but has to be on
        // again afterwards.
        EXPECT_TRUE(bar->getTransformData());
    }
}

TEST(SectionSolid, SectionIsTurnedByTheFrame) {
    // Along +X: perp(X) = Y, so direction = -Y turned a quarter about X = -Z, and vertical = -Z x X = -Y. The width
    // lies along z, the depth along y.
    TestBar bar(kWidth, kDepth);
    bar.set_normal({1, 0, 0});
    bar.set_rotate_angle(kPi / 2);
    bar.set_insertion_point({0, 0, 0});
    bar.set_pick_location(4);
    bar.set_path_extrude(new AcDbLine({0, 0, 0}, {50, 0, 0}));
    const Mass mass = built(bar);
    // A centred section turned the wrong way has the same volume and centroid, so the extents are
    // checked: y from -10 to 10 and z from -5 to 5.
    expectNear(mass.extents.minPoint(), {0, -kDepth / 2, -kWidth / 2}, 1e-6);
    expectNear(mass.extents.maxPoint(), {50, kDepth / 2, kWidth / 2}, 1e-6);
}

TEST(SectionSolid, TrimsShortenTheBodyAtEachEnd) {
    const struct {
        double start, end;
        bool applied;
    } cases[] = {
        {5, 7, true},
        {0.00005, 0.002, true},  // the end trim passes the test, and both are applied
        {0.00005, 0.0005, false},
        {-4, 0.002, true},  // a negative start trim lengthens the body
        {0.0002, 0, true},
    };
    // The cases close in on the limits from both sides: a start trim of 0.00005 is too small and
    // 0.0002 counts; an end trim of 0.0005 is too small and 0.002 counts. One that counts brings
    // in the other: 0.00005 and 0.002 leave 129.99795.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.end);
        // Type 0 builds this straight profile in the local frame and type 3 does not, so both
        // routes are made to trim alike.
        for (const int memberType : {0, 3}) {
            SCOPED_TRACE(memberType);
            const auto bar = skewBar(0.7, true, 0);
            bar->set_steel_member_type(memberType);
            bar->set_trim_start(c.start);
            bar->set_trim_end(c.end);
            // With 5 and 7 the body runs from 5 to 123: the volume is 200 * 118 = 23600 and the
            // centre lies at 64.
            const double from = c.applied ? c.start : 0, to = kLength - (c.applied ? c.end : 0);
            const Mass mass = built(*bar);
            EXPECT_NEAR(mass.volume, kArea * (to - from), 1e-6);
            expectNear(mass.centroid, along((from + to) / 2) + bar->toBase(), 1e-6);
        }
    }
}

// Found by the member round trips (seed 0xa1a51c16ad6906b5): a double angle trimmed by 18 and 156, its path then
// set to a line of no length, was built 174 long, running back from its start.
TEST(SectionSolid, TrimsThatMeetOrPassEachOtherLeaveNoBody) {
    // In each row the trims add up to the length or more: 174 against 0, then 130, 140 and -4 +
    // 134 = 130 against 130. A negative trim takes part in the sum.
    const struct {
        double length, start, end;
    } cases[] = {{0, 18, 156}, {kLength, kLength / 2, kLength / 2}, {kLength, 80, 60}, {kLength, -4, kLength + 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " " << c.start << " " << c.end);
        const auto bar = skewBar(0.7, true, 0);
        // Only the path is replaced. The normal from skewBar() stays, so the bar has a direction
        // even when the line has no length.
        bar->set_path_extrude(new AcDbLine(along(0), along(c.length)));
        bar->set_trim_start(c.start);
        bar->set_trim_end(c.end);
        AcDb3dSolid solid;
        EXPECT_FALSE(bar->create3DSolid(&solid));
        EXPECT_TRUE(solid.isNull());
    }
}

TEST(SectionSolid, GapIsCutAroundItsCentre) {
    for (const int memberType : {0, 3}) {
        SCOPED_TRACE(memberType);
        const auto bar = skewBar(0.7, false, 2);
        bar->set_steel_member_type(memberType);
        // A gap of 20 centred at 40 takes out 30 to 50 and leaves 0 to 30 and 50 to 130.
        bar->set_trim_middle(20);
        bar->set_trim_middle_pt(along(40));  // a point of the path
        const Mass mass = built(*bar);
        // Pieces of 30 and 80 with centres at 15 and 90.
        EXPECT_NEAR(mass.volume, kArea * 110, 1e-6);
        expectNear(mass.centroid, along((30 * 15 + 80 * 90) / 110.0) + bar->toBase(), 1e-6);
    }
    const auto tiny = skewBar(0, false, 4);
    tiny->set_trim_middle_pt(along(40));
    // A gap this small is ignored, while 0.001 is cut. Cutting it would take 0.02 off the volume,
    // well above the tolerance.
    tiny->set_trim_middle(0.0001);
    EXPECT_NEAR(built(*tiny).volume, kArea * kLength, 1e-6);
    tiny->set_trim_middle(0.001);
    EXPECT_NEAR(built(*tiny).volume, kArea * (kLength - 0.001), 1e-6);
}

TEST(SectionSolid, CurvedPathsAreBuiltWhereTheyLie) {
    TestBar onArc(kWidth, kDepth);
    // The arc leaves (50, 0, 0) towards +Y, so the normal and the insertion point match the start
    // of the path.
    onArc.set_normal({0, 1, 0});
    onArc.set_insertion_point({50, 0, 0});
    onArc.set_pick_location(4);
    onArc.set_path_extrude(new AcDbArc({0, 0, 0}, {0, 0, 1}, 50, 0, kPi / 2));
    // For a centred section the volume is the area times the arc length, 200 * 50 * pi / 2 or
    // about 15708. Off centre, the mean radius would no longer be 50.
    EXPECT_NEAR(built(onArc).volume, kArea * 50 * kPi / 2, 1e-6);

    // A closed square frame with mitred corners: the section is centred on the path.
    TestBar onFrame(kWidth, kDepth);
    auto* frame = new AcDbPolyline();
    const AcGePoint2d corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (unsigned int i = 0; i < 4; ++i) frame->addVertexAt(i, corners[i]);
    frame->setClosed(true);
    onFrame.set_normal({1, 0, 0});
    onFrame.set_pick_location(4);
    onFrame.set_path_extrude(frame);
    const Mass mass = built(onFrame);
    // A centred section gains outside each mitre what it loses inside, so the volume is the area
    // times the perimeter of 400.
    EXPECT_NEAR(mass.volume, kArea * 400, 1e-5);
    expectNear(mass.centroid, {50, 50, 0}, 1e-6);
}

TEST(SectionSolid, RebuildingGivesTheSameBodyAndLeavesTheData) {
    const auto bar = skewBar(0.7, true, 0);
    bar->set_trim_start(3);
    bar->set_trim_middle(10);
    bar->set_trim_middle_pt(along(60));
    AcDbRecordingFiler before, after;
    bar->dwgOutFields(&before);
    AcDb3dSolid solid;
    ASSERT_TRUE(bar->create3DSolid(&solid));
    const Mass first = massOf(solid);
    // The same solid is passed again, so the second body has to replace the first and not add to
    // it.
    ASSERT_TRUE(bar->create3DSolid(&solid));
    const Mass second = massOf(solid);
    bar->dwgOutFields(&after);
    EXPECT_EQ(after.items(), before.items());
    EXPECT_NEAR(second.volume, first.volume, 1e-9);
    expectNear(second.centroid, first.centroid, 1e-9);
    // The start trim of 3 and the gap of 10 leave 117 of 130.
    EXPECT_NEAR(first.volume, kArea * (kLength - 13), 1e-6);
}

TEST(SectionSolid, BodyIsBuiltInTheLocalFrameOnlyForProfilesOnLines) {
    const auto bar = skewBar(0.7, false, 4);
    built(*bar);
    // The bar notes the flag during the build, because it is on again by the time create3DSolid
    // returns.
    EXPECT_FALSE(bar->transformDataWhileBuilding);
    bar->set_steel_member_type(3);
    built(*bar);
    EXPECT_TRUE(bar->transformDataWhileBuilding);
    // Back to 0, so that the custom section alone accounts for the next result.
    bar->set_steel_member_type(0);
    bar->set_section_type(kCustomSection);
    built(*bar);
    EXPECT_TRUE(bar->transformDataWhileBuilding);
}

TEST(SectionSolid, MemberReadBackBuildsTheSameBody) {
    const auto bar = skewBar(2.5, true, 6);
    bar->set_trim_end(4);
    AcDbRecordingFiler filer;
    ASSERT_EQ(bar->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    // Starting from 0 by 0 makes the body depend on the width and depth read from the record.
    TestBar read(0, 0);
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    const Mass expected = built(*bar), actual = built(read);
    EXPECT_NEAR(actual.volume, expected.volume, 1e-9);
    expectNear(actual.centroid, expected.centroid, 1e-9);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual.products[i], expected.products[i], 1e-6);
}

TEST(SectionSolid, FailedBuildLeavesTheOldBody) {
    const auto bar = skewBar(0, false, 4);
    AcDb3dSolid solid;
    ASSERT_TRUE(bar->create3DSolid(&solid));
    bar->failRegions = true;
    EXPECT_FALSE(bar->create3DSolid(&solid));
    EXPECT_TRUE(bar->getTransformData());
    bar->failRegions = false;
    bar->set_path_extrude(nullptr);
    EXPECT_FALSE(bar->create3DSolid(&solid));
    EXPECT_FALSE(bar->create3DSolid(nullptr));
    // The three refused calls have left the first body in place, still 200 * 130 = 26000.
    EXPECT_NEAR(massOf(solid).volume, kArea * kLength, 1e-6);
}

TEST(SectionSolid, EntriesThatAreNoRegionsCountAsEmpty) {
    // The line comes first: the region after it is the body, and the loft finds no region to start from.
    WithStrayLine<TestBar> bar(0, kWidth, kDepth);
    placeOnSkewLine(bar, 0.7, true, 0);
    const Mass mass = built(bar);
    EXPECT_NEAR(mass.volume, kArea * kLength, 1e-6);
    expectNear(mass.centroid, along(kLength / 2) + bar.toBase(), 1e-6);

    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(10, 10, 10), Acad::eOk);
    double scale = 0.5;
    EXPECT_FALSE(bar.CreateSolidTapered(&solid, scale));
    EXPECT_NEAR(massOf(solid).volume, 1000, 1e-6);
}

TEST(SectionSolid, SectionMeasures) {
    const auto bar = skewBar(0.3, false, 0);
    // Once round the section is 2 * (10 + 20) = 60, and the diagonal below is sqrt(500), about
    // 22.36.
    EXPECT_NEAR(bar->get_perimeter(), 2 * (kWidth + kDepth), 1e-9);
    EXPECT_NEAR(bar->MaxDistanceInPoints(), std::sqrt(kWidth * kWidth + kDepth * kDepth), 1e-9);
    EXPECT_DOUBLE_EQ(bar->get_platearea(), 0);
    // The plate area depends on the section type: 0 for the flat bar, the full 200 for a pier.
    bar->set_section_type(kPier);
    EXPECT_NEAR(bar->get_platearea(), kArea, 1e-9);
}

TEST(SectionSolid, SurfaceCutAcrossTheBody) {
    const auto bar = skewBar(0.3, false, 0);
    const AcGeVector3d axis = (kEnd - kStart).normal();
    // The plane stands square to the path, so the cut is the section itself. The caller owns the
    // surface that comes back.
    const std::unique_ptr<AcDbSurface> surface(bar->GetSteelSurfaces(AcGePlane(along(60), axis)));
    ASSERT_NE(surface, nullptr);
    double area = 0;
    surface->getArea(area);
    EXPECT_NEAR(area, kArea, 1e-6);
    bar->failRegions = true;
    EXPECT_EQ(bar->GetSteelSurfaces(AcGePlane(along(60), axis)), nullptr);
}

TEST(SectionSolid, RegionsFromCurvesAndCoping) {
    TestBar bar(1, 1);
    AcDbLine edges[] = {{{0, 0, 0}, {4, 0, 0}}, {{4, 0, 0}, {4, 3, 0}}, {{4, 3, 0}, {0, 0, 0}}};
    AcArray<void*> curves = {&edges[0], &edges[1], &edges[2]}, regions;
    ASSERT_TRUE(bar.createRegionFromEntities(&curves, &regions));
    ASSERT_EQ(regions.length(), 1);
    // The caller has to free the regions. The cast is needed because deleting a void pointer would
    // run no destructor.
    delete static_cast<AcDbRegion*>(regions[0]);
    AcArray<void*> open = {&edges[0], &edges[1]}, none;
    EXPECT_FALSE(bar.createRegionFromEntities(&open, &none));
    EXPECT_TRUE(none.isEmpty());

    AcDb3dSolid target, tool;
    target.createBox(10, 10, 10);
    tool.createBox(10, 10, 10);
    AcGeMatrix3d shift;
    // Shifted by 5, the tool overlaps half of the target, so 500 of 1000 remains. The tool itself
    // keeps its full volume.
    tool.transformBy(shift.setToTranslation({5, 0, 0}));
    bar.CopeTwoSolid(&target, &tool);
    EXPECT_NEAR(massOf(target).volume, 500, 1e-6);
    EXPECT_NEAR(massOf(tool).volume, 1000, 1e-6);
}

}  // namespace
