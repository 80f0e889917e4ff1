#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "FloorFixture.h"
#include "vantrel/assemblies/ConcreteSlabComponnent.h"
#include "vantrel/assemblies/SteelDeckingComponnent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/ShapeKeys.h"

namespace {

using namespace floortest;
constexpr double kPi = std::numbers::pi;

/// The skewed plan used throughout: a parallelogram leaning 30 along x over its height of 50.
std::unique_ptr<AcDbPolyline> skewedPlan() {
    return outline({{0, 0}, {100, 0}, {130, 50}, {30, 50}});
}

/// The stored boundary turned by the area's frame: its true position.
template <class Area>
AcGePoint3dArray trueBoundary(const AcDbCurve* stored, const Area& area);

template <>
AcGePoint3dArray trueBoundary(const AcDbCurve* stored, const ConcreteSlabComponnent& slab) {
    return transformed(verticesOf(stored),
                       AcGeMatrix3d::rotation(slab.GetRotateAngleForSlab(), slab.GetVAxisRotationForSlab(),
                                              slab.GetPointRotationForSlab()));
}

template <>
AcGePoint3dArray trueBoundary(const AcDbCurve* stored, const SteelDeckingComponnent& decking) {
    return transformed(verticesOf(stored),
                       AcGeMatrix3d::rotation(decking.GetRotateAngleForDecking(), decking.GetVAxisRotationForDecking(),
                                              decking.GetPointRotationForDecking()));
}

void expectFlat(const AcDbCurve* curve) {
    const AcGePoint3dArray points = verticesOf(curve);
    for (const AcGePoint3d& p : points) EXPECT_NEAR(p.z, points.first().z, 1e-7);
}

struct Tilt {
    double angle;
    double azimuthDegrees;
};

class FloorAreaTilt : public testing::TestWithParam<Tilt> {};

// A steep tilt and a 1 % fall, each about horizontal axes pointing every 45 degrees, through a point off the
// origin and then lifted: the stored boundary lies flat, the frame's angle is the tilt, its axis Z x n, and the
// frame turns the stored boundary into the tilted one. The opening moves with the transform, not the frame.
TEST_P(FloorAreaTilt, SlabKeepsItsTrueBoundaryAndOpenings) {
    const Tilt tilt = GetParam();
    const AcGeMatrix3d m = AcGeMatrix3d::translation({0, 0, 300}) *
                           floortest::tilt(tilt.angle, tilt.azimuthDegrees * kPi / 180.0, {20, 10, 0});
    auto boundary = skewedPlan();
    const AcGePoint3dArray plan = verticesOf(boundary.get());
    AcDbCircle opening(AcGePoint3d(60, 25, 0), AcGeVector3d::kZAxis, 5.0);
    ConcreteSlabComponnent slab;
    slab.setConcreteSlabPath(boundary.get());
    slab.AddOpeningSlab(&opening);
    slab.AddOpeningSlab(nullptr);
    slab.set_v_normal(AcGeVector3d::kZAxis);
    slab.set_v_direct(AcGeVector3d::kXAxis);

    ASSERT_EQ(slab.transformBy(m), Acad::eOk);
    expectFlat(boundary.get());
    expectPointsNear(trueBoundary(boundary.get(), slab), transformed(plan, m));
    EXPECT_NEAR(slab.GetRotateAngleForSlab(), tilt.angle, 1e-9);
    AcGeVector3d n = AcGeVector3d::kZAxis;
    n.transformBy(m);
    const AcGeVector3d axis = AcGeVector3d::kZAxis.crossProduct(n).normal();
    EXPECT_TRUE(slab.GetVAxisRotationForSlab().isEqualTo(axis, AcGeTol())) << slab.GetVAxisRotationForSlab().x;
    const AcGePoint3d p = slab.GetPointRotationForSlab();
    EXPECT_NEAR(p.z, 0.0, 1e-7);
    AcGePoint3d onPlane(20, 10, 0);
    onPlane.transformBy(m);
    EXPECT_NEAR((p - onPlane).dotProduct(n), 0.0, 1e-6);
    AcGePoint3d centre(60, 25, 0);
    expectPointNear(opening.center(), centre.transformBy(m));
    EXPECT_TRUE(slab.get_v_normal().isEqualTo(AcGeVector3d::kZAxis));

    // A later move keeps following the true boundary through the new frame.
    const AcGeMatrix3d shift = AcGeMatrix3d::translation({5, -3, 7});
    ASSERT_EQ(slab.transformBy(shift), Acad::eOk);
    expectFlat(boundary.get());
    expectPointsNear(trueBoundary(boundary.get(), slab), transformed(plan, shift * m), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Falls, FloorAreaTilt,
                         testing::Values(Tilt{kOnePercent, 0}, Tilt{kOnePercent, 45}, Tilt{kOnePercent, 90},
                                         Tilt{kOnePercent, 135}, Tilt{kOnePercent, 180}, Tilt{kOnePercent, 225},
                                         Tilt{kOnePercent, 270}, Tilt{kOnePercent, 315}, Tilt{kPi / 3, 0},
                                         Tilt{kPi / 3, 45}, Tilt{kPi / 3, 90}, Tilt{kPi / 3, 135}, Tilt{kPi / 3, 180},
                                         Tilt{kPi / 3, 225}, Tilt{kPi / 3, 270}, Tilt{kPi / 3, 315}));

TEST(FloorAreaTransform, DeckingFollowsATiltAndALevelTurnSetsTheInPlaneAngle) {
    auto boundary = skewedPlan();
    const AcGePoint3dArray plan = verticesOf(boundary.get());
    SteelDeckingComponnent decking;
    decking.setDeckingBoundaryPath(boundary.get());
    decking.set_v_normal(AcGeVector3d::kZAxis);
    decking.set_v_direct(AcGeVector3d::kXAxis);

    // A turn of 30 degrees about Z leaves the boundary level: frame angle 0, X axis, origin; the base's
    // rotation angle is the turn.
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(kPi / 6, AcGeVector3d::kZAxis, {10, 0, 0});
    ASSERT_EQ(decking.transformBy(turn), Acad::eOk);
    EXPECT_DOUBLE_EQ(decking.GetRotateAngleForDecking(), 0.0);
    EXPECT_EQ(decking.GetVAxisRotationForDecking(), AcGeVector3d::kXAxis);
    EXPECT_EQ(decking.GetPointRotationForDecking(), AcGePoint3d::kOrigin);
    EXPECT_NEAR(decking.getDeckingAngleFromAxist(), kPi / 6, 1e-9);
    expectPointsNear(verticesOf(boundary.get()), transformed(plan, turn));

    // A 1 % fall about the -y axis, so that the normal leans toward -x.
    const AcGeMatrix3d fall = tilt(kOnePercent, 3 * kPi / 2);
    ASSERT_EQ(decking.transformBy(fall), Acad::eOk);
    expectFlat(boundary.get());
    expectPointsNear(trueBoundary(boundary.get(), decking), transformed(plan, fall * turn));
}

TEST(FloorAreaTransform, WithoutBoundaryNothingChangesAndAStretchMovesOnlyTheBoundary) {
    ConcreteSlabComponnent slab;
    slab.set_start_point({1, 2, 3});
    slab.set_v_normal({0, 1, 0});
    AcDbCircle opening(AcGePoint3d(60, 25, 0), AcGeVector3d::kZAxis, 5.0);
    slab.AddOpeningSlab(&opening);
    ASSERT_EQ(slab.transformBy(AcGeMatrix3d::translation({10, 0, 0})), Acad::eOk);
    EXPECT_EQ(slab.get_start_point(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(slab.get_v_normal(), AcGeVector3d(0, 1, 0));
    EXPECT_EQ(opening.center(), AcGePoint3d(60, 25, 0));
    AcGePoint3dArray points;
    EXPECT_EQ(slab.GetStretchPoints(points), Acad::eOk);
    EXPECT_TRUE(points.isEmpty());
    EXPECT_EQ(slab.MoveStretchPointsAt({}, {1, 1, 0}), Acad::eOk);

    auto boundary = skewedPlan();
    slab.setConcreteSlabPath(boundary.get());
    ASSERT_EQ(slab.GetStretchPoints(points), Acad::eOk);
    expectPointsNear(points, verticesOf(boundary.get()));
    ASSERT_EQ(slab.MoveStretchPointsAt({2}, {1, 2, 0}), Acad::eOk);
    expectPointsNear(verticesOf(boundary.get()),
                     transformed(verticesOf(skewedPlan().get()), AcGeMatrix3d::translation({1, 2, 0})));
    EXPECT_EQ(opening.center(), AcGePoint3d(60, 25, 0));
    EXPECT_EQ(slab.get_start_point(), AcGePoint3d(1, 2, 3));
}

TEST(FloorAreaFrame, TheTiltFrameOfALevelATiltedAndAMissingBoundary) {
    AcGeVector3d axis(9, 9, 9);
    AcGePoint3d point(9, 9, 9);
    double angle = 9;
    DbxUtils::GetInforTransFormForGratingAndDecking(nullptr, axis, point, angle);
    EXPECT_EQ(angle, 9);

    auto level = outline({{0, 0}, {10, 0}, {10, 10}});
    level->setElevation(40);
    DbxUtils::GetInforTransFormForGratingAndDecking(level.get(), axis, point, angle);
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(axis, AcGeVector3d::kXAxis);
    EXPECT_EQ(point, AcGePoint3d::kOrigin);

    // The plane z = 100 + y tan 30 (turned 30 degrees about a line along x): it meets z = 0 at y = -100 / tan 30,
    // and its upward normal (0, -sin 30, cos 30) gives Z x n = (sin 30, 0, 0).
    AcDb3dPolyline tilted(AcDb::k3dSimplePoly,
                          AcGePoint3dArray{{0, 0, 100}, {50, 0, 100}, {50, 40, 100 + 40 * std::tan(kPi / 6)}}, true);
    DbxUtils::GetInforTransFormForGratingAndDecking(&tilted, axis, point, angle);
    EXPECT_NEAR(angle, kPi / 6, 1e-12);
    EXPECT_TRUE(axis.isEqualTo(AcGeVector3d::kXAxis));
    EXPECT_NEAR(point.z, 0.0, 1e-9);
    EXPECT_NEAR(point.y, -100 / std::tan(kPi / 6), 1e-9);
}

}  // namespace
