/*
 * Each test builds a fresh concrete member on one skew path, through the member's section data,
 * and compares what comes out with figures worked out by hand. The data answers questions about
 * insertion points, coping planes and line hits directly, while volume and centroid need
 * updateSolid to have built the body first. Because the path is skew, expected points are composed
 * from the data's own direction, vertical and normal rather than from the world axes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BoltWallMembers.h"
#include "host/curves/AcDbLine.h"
#include "vantrel/sections/CConcreteCircular.h"
#include "vantrel/sections/CconcreteRegtangular.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The new line is handed to memberOf, which either passes it to the section data or deletes it, so
// callers have no path to free. Depth 400 serves as the circle's diameter and as the rectangle's
// height; width 250 matters to the rectangle. The default pick 4 is the middle of the grid, which
// puts the section's centre on the path.
std::unique_ptr<VantrelSteelComponent> concrete(int type, int pick = 4) {
    auto member = memberOf(type, kSkewEnd - kSkewStart, kSkewStart, new AcDbLine(kSkewStart, kSkewEnd));
    SteelComponentData* data = member->get_steel_data_for_write();
    data->SetDoubleValueAtField(profilekey::kDepth, 400);
    data->SetDoubleValueAtField(profilekey::kWidth, 250);
    data->set_pick_location(pick);
    return member;
}

class Concrete : public SectionMemberTest {};

TEST_F(Concrete, BodyIsTheSectionAlongThePath) {
    const struct {
        int type;
        double area;
    } cases[] = {{kConcreteCircular, kPi * 200 * 200}, {kConcreteRectangular, 400 * 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto member = concrete(c.type);
        ASSERT_TRUE(member->updateSolid());
        const Mass mass = massOf(*member);
        // The tolerance scales with the expected volume, so both sections are held to one part in
        // a million.
        EXPECT_NEAR(mass.volume, c.area * kSkewLength, 1e-6 * c.area * kSkewLength);
        expectNear(mass.centroid, kSkewStart + (kSkewEnd - kSkewStart) / 2, 1e-6);
    }
}

TEST_F(Concrete, TheInsertionPointIsThePickedPointOfAThreeByThreeGrid) {
    const struct {
        // The pick counts along the rows: pick % 3 gives 125, 0 or -125 along the direction and
        // pick / 3 gives 200, 0 or -200 up. Pick 5 is row 1, column 2, hence (-125, 0). The values
        // 9 and -1 lie outside the grid and act as pick 0.
        int pick;
        double along, up;  // from the insertion point to the section's centre
    } cases[] = {{0, 125, 200}, {4, 0, 0}, {8, -125, -200}, {5, -125, 0}, {1, 0, 200}, {9, 125, 200}, {-1, 125, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pick);
        auto member = concrete(kConcreteRectangular, c.pick);
        SteelComponentData* data = member->get_steel_data_for_write();
        AcGePoint3d base = data->getBasePointToDrawFromInsertPoint();
        expectNear(base, kSkewStart + data->getDirection() * c.along + data->getVertical() * c.up, 1e-9);
        // The two conversions must be inverses, otherwise a point taken to the base and back would
        // drift.
        expectNear(data->getInsertPointFromBaseDrawPoint(base), kSkewStart, 1e-9);
        ASSERT_TRUE(member->updateSolid());
        const AcGePoint3d centre = kSkewStart + data->getDirection() * c.along + data->getVertical() * c.up;
        expectNear(massOf(*member).centroid, centre + (kSkewEnd - kSkewStart) / 2, 1e-6);
    }
}

TEST_F(Concrete, OutlinesAndHalfExtents) {
    CConcreteCircular circle;
    circle.setDiameter(400);
    AcGePoint3dArray points;
    // The circle has a single outline, at index 0; another index answers -1 and leaves the array
    // empty.
    EXPECT_EQ(circle.getCollectionMeshAt(1, points), -1);
    EXPECT_TRUE(points.isEmpty());
    ASSERT_EQ(circle.getCollectionMeshAt(0, points), 1);
    ASSERT_EQ(points.length(), 16);
    // The last point repeats the first, so the 16 points describe 15 chords of a closed ring.
    expectNear(points[15], points[0], 1e-9);
    EXPECT_EQ(circle.CalculateHalfFlg(), (AcArray<double>{200, 200}));

    CconcreteRegtangular rectangle;
    rectangle.setRectLength(400);
    rectangle.setRectWidth(250);
    EXPECT_EQ(rectangle.getCollectionMeshAt(7, points), 1);
    // The array still held the circle's 16 points, so a length of 4 shows that the call replaces
    // the contents. Unlike the circle, the rectangle accepts index 7 and does not repeat its first
    // corner.
    EXPECT_EQ(points.length(), 4);
    // Half the height twice, as the rectangular tube answers, not half the width.
    EXPECT_EQ(rectangle.CalculateHalfFlg(), (AcArray<double>{200, 200}));
}

TEST_F(Concrete, ALineParallelToBothCopingPlanesCutsNothing) {
    auto member = concrete(kConcreteRectangular);
    SteelComponentData* data = member->get_steel_data_for_write();
    bool side = false;
    AcArray<AcGePlane> planes;
    // The line runs along the normal, which lies in both coping planes, and the 500 offsets keep
    // it out of either. With no crossing, the side flag keeps its initial false.
    const AcGePoint3d from = kSkewStart + data->getDirection() * 500 + data->getVertical() * 500;
    data->GetPlaneCutWhenCoping(from, from + data->get_normal() * 50, side, planes);
    EXPECT_TRUE(planes.isEmpty());
    EXPECT_FALSE(side);

    // A line across the section along the direction meets the plane of the normal and the vertical, nearer its
    // first end.
    data->GetPlaneCutWhenCoping(kSkewStart - data->getDirection() * 100, kSkewStart + data->getDirection() * 500, side,
                                planes);
    ASSERT_EQ(planes.length(), 1);
    // The crossing is 100 from the first end and 500 from the second, so the flag turns true.
    EXPECT_TRUE(side);
}

// The height ("DEPTH" 400) places both flange-cut faces; the width (250) only the side faces of the face hit.
TEST_F(Concrete, TheRectangleCutsAtHalfItsHeightAndIsHitOnItsFaces) {
    auto member = concrete(kConcreteRectangular);
    ASSERT_TRUE(member->updateSolid());
    SteelComponentData* data = member->get_steel_data_for_write();
    const AcGeVector3d across = data->getDirection(), up = data->getVertical(), along = data->get_normal();
    const AcGePoint3d middle = kSkewStart + along * (kSkewLength / 2);

    // Along the vertical, off the web plane: the flange plane is crossed 400 from p1 and 100 from p2.
    bool side = false;
    AcArray<AcGePlane> planes;
    const AcGePoint3d below = middle + across * 50 - up * 400;
    data->GetPlaneCutWhenCoping(below, below + up * 500, side, planes);
    ASSERT_EQ(planes.length(), 1);
    EXPECT_FALSE(side);
    // The cut lies at 400 / 2 = 200 on the side of the nearer end p2, and its normal points back
    // towards the section's centre.
    EXPECT_NEAR(planes[0].signedDistanceTo(kSkewStart + up * 200), 0, 1e-9);
    expectNear(AcGePoint3d::kOrigin + planes[0].normal(), AcGePoint3d::kOrigin - up, 1e-12);

    const struct {
        const char* name;
        AcGeVector3d line;
        AcGePoint3d hit;
    } cases[] = {
        {"across", across, middle - across * 125},
        {"up", up, middle - up * 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcGePlane face;
        AcGePoint3d hit;
        // The line starts 500 before the centre and passes both opposite faces; the one met first
        // is wanted, 250 / 2 = 125 or 400 / 2 = 200 before the centre, with its normal facing
        // against the line.
        ASSERT_TRUE(data->GetPlaneIntersectWithLine(middle - c.line * 500, middle + c.line * 500, face, hit));
        expectNear(hit, c.hit, 1e-9);
        expectNear(AcGePoint3d::kOrigin + face.normal(), AcGePoint3d::kOrigin - c.line, 1e-12);
    }
}

TEST_F(Concrete, EverySectionSurvivesSaveAndOpenAndClonesToAnEqualBody) {
    for (const int type : {kConcreteCircular, kConcreteRectangular}) {
        SCOPED_TRACE(type);
        // Pick 2 is a corner of the rectangle's grid, so a pick lost in the file would shift the
        // reopened centroid.
        auto member = concrete(type, 2);
        ASSERT_TRUE(member->updateSolid());
        // Measured now, because the member is moved into saveAndOpen below and cannot be asked
        // afterwards.
        const Mass mass = massOf(*member);
        std::unique_ptr<VantrelSteelComponent> copy(static_cast<VantrelSteelComponent*>(member->clone()));
        ASSERT_NE(copy, nullptr);
        ASSERT_TRUE(copy->updateSolid());
        EXPECT_NEAR(massOf(*copy).volume, mass.volume, 1e-9 * mass.volume);
        saveAndOpen(std::move(member), [&](VantrelSteelComponent& opened) {
            EXPECT_EQ(opened.getSectionType(), type);
            // The body is rebuilt from the data that was read, so the comparison tests the filed
            // fields. A failed assertion here leaves only the lambda, and saveAndOpen still
            // restores the working database.
            ASSERT_TRUE(opened.updateSolid());
            const Mass reopened = massOf(opened);
            EXPECT_NEAR(reopened.volume, mass.volume, 1e-9 * mass.volume);
            expectNear(reopened.centroid, mass.centroid, 1e-6);
        });
    }
}

}  // namespace
