/*
 * Checks that transforming a bar and then building its solid gives the same body as building the
 * solid first and transforming that. One builder makes the skew bar used throughout, and two
 * helpers turn an angle or a plane into a matrix. The table test compares mass properties over
 * many moves; the later tests pin how a move is shared out between the stored rotation angle, the
 * mirror flag, the insertion point and the frame vectors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SectionBar.h"
#include "host/curves/AcDbLine.h"
#include "host/geometry/AcGePlane.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The path runs along (30, 40, 120), which is 130 long, so it is parallel to no world axis. The
// normal comes from the same two points, which keeps it parallel to the path.
std::unique_ptr<TestBar> member(double rotation, bool mirror) {
    const AcGePoint3d start(10, 20, 30), end(40, 60, 150);
    auto bar = std::make_unique<TestBar>(10, 20);
    bar->set_normal((end - start).normal());
    bar->set_rotate_angle(rotation);
    bar->set_is_mirror(mirror);
    bar->set_insertion_point(start);
    bar->set_pick_location(2);
    bar->set_path_extrude(new AcDbLine(start, end));
    return bar;
}

AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& centre = AcGePoint3d::kOrigin) {
    AcGeMatrix3d matrix;
    return matrix.setToRotation(angle, axis.normal(), centre);
}

AcGeMatrix3d mirror(const AcGePoint3d& origin, const AcGeVector3d& normal) {
    AcGeMatrix3d matrix;
    return matrix.setToMirroring(AcGePlane(origin, normal.normal()));
}

TEST(SectionTransform, RebuiltBodyIsTheMovedBody) {
    // Same direction as the member's path. With (10, 20, 30) as centre or origin, a matrix turns
    // about the member or mirrors in a plane through its start. In the last entry the right-hand
    // factor acts first, so the mirror precedes the turn.
    const AcGeVector3d axis = AcGeVector3d(30, 40, 120).normal();
    const struct {
        const char* name;
        AcGeMatrix3d matrix;
    } moves[] = {
        {"translation", AcGeMatrix3d().setToTranslation({5, -7, 9})},
        {"turn about a skew axis", rotation(1.1, {1, 2, 3}, {4, 5, 6})},
        {"quarter turn about the member", rotation(kPi / 2, axis, {10, 20, 30})},
        {"half turn about the member", rotation(kPi, axis, {10, 20, 30})},
        {"quarter turn about world z", rotation(kPi / 2, {0, 0, 1})},
        {"mirror across a skew plane", mirror({1, 2, 3}, {3, -1, 2})},
        {"mirror across the xy plane", mirror({0, 0, 0}, {0, 0, 1})},
        {"mirror across a plane holding the member", mirror({10, 20, 30}, axis.perpVector())},
        {"mirror across a plane square to the member", mirror({10, 20, 30}, axis)},
        {"mirror then turn", rotation(0.4, {0, 1, 0}) * mirror({0, 0, 0}, {1, 1, 0})},
    };
    for (const auto& move : moves) {
        for (const bool mirrored : {false, true}) {
            for (const double turn : {0.0, 0.7, kPi / 2}) {
                SCOPED_TRACE(testing::Message() << move.name << (mirrored ? ", mirrored" : "") << ", " << turn);
                const auto bar = member(turn, mirrored);
                AcDb3dSolid old;
                ASSERT_TRUE(bar->create3DSolid(&old));
                // The old solid is built before the bar moves and carries the matrix as plain
                // geometry, which gives the expected body.
                old.transformBy(move.matrix);
                bar->transformBy(move.matrix);
                AcDb3dSolid rebuilt;
                ASSERT_TRUE(bar->create3DSolid(&rebuilt));
                const Mass expected = massOf(old), actual = massOf(rebuilt);
                EXPECT_NEAR(actual.volume, expected.volume, 1e-6);
                expectNear(actual.centroid, expected.centroid, 1e-6);
                for (int i = 0; i < 3; ++i) {
                    EXPECT_NEAR(actual.moments[i], expected.moments[i], 1e-6 * std::abs(expected.moments[i]));
                    // A product of inertia can be zero, which would make a relative tolerance zero
                    // too, so the moment on the same index sets the scale.
                    EXPECT_NEAR(actual.products[i], expected.products[i], 1e-6 * std::abs(expected.moments[i]));
                }
            }
        }
    }
}

TEST(SectionTransform, TranslationKeepsRotationAndMirror) {
    const auto bar = member(0.7, true);
    bar->transformBy(AcGeMatrix3d().setToTranslation({1, 2, 3}));
    EXPECT_DOUBLE_EQ(bar->get_rotate_angle(), 0.7);
    EXPECT_TRUE(bar->get_is_mirror());
    EXPECT_EQ(bar->get_insertion_point(), AcGePoint3d(11, 22, 33));
}

TEST(SectionTransform, TurnAboutTheOwnNormalAddsToTheRotation) {
    const auto bar = member(0.5, false);
    bar->transformBy(rotation(0.3, bar->get_normal(), bar->get_insertion_point()));
    EXPECT_NEAR(bar->get_rotate_angle(), 0.8, 1e-9);
    EXPECT_FALSE(bar->get_is_mirror());
    // A turn the other way is measured anticlockwise: 2 pi - 0.3.
    bar->transformBy(rotation(-0.3, bar->get_normal(), bar->get_insertion_point()));
    // The stored angle may be 0.5 or 0.5 + 2 pi, since 0.8 + (2 pi - 0.3) is a full turn more;
    // fmod accepts both.
    EXPECT_NEAR(std::fmod(bar->get_rotate_angle(), 2 * kPi), 0.5, 1e-9);
}

TEST(SectionTransform, MirrorThatReversesTheDirectionTogglesTheFlag) {
    const auto bar = member(0.5, false);
    // Read before the move, since transformBy changes the bar in place. The mirror plane is square
    // to the direction, so the direction flips while the vertical lies in the plane and stays.
    const AcGeVector3d direction = bar->getDirection(), vertical = bar->getVertical();
    bar->transformBy(mirror(bar->get_insertion_point(), direction));
    EXPECT_TRUE(bar->get_is_mirror());
    EXPECT_DOUBLE_EQ(bar->get_rotate_angle(), 0.5);
    expectNear(bar->getDirection(), -direction, 1e-9);
    expectNear(bar->getVertical(), vertical, 1e-9);
}

TEST(SectionTransform, MirroredMemberTurnedAQuarterStaysMirrored) {
    const auto bar = member(0.5, true);
    bar->transformBy(rotation(kPi / 2, bar->get_normal(), bar->get_insertion_point()));
    EXPECT_TRUE(bar->get_is_mirror());
}

TEST(SectionTransform, ScalingKeepsTheFrameUnit) {
    const auto bar = member(0.5, false);
    // The matrix stretches vectors by 3 as well, so the frame has to come out at unit length while
    // the bar grows from 130 to 390.
    bar->transformBy(AcGeMatrix3d().setToScaling(3, {1, 1, 1}));
    EXPECT_NEAR(bar->get_normal().length(), 1, 1e-12);
    EXPECT_NEAR(bar->getDirection().length(), 1, 1e-12);
    EXPECT_NEAR(bar->getVertical().length(), 1, 1e-12);
    EXPECT_NEAR(bar->getLength(), 3 * 130, 1e-9);
}

}  // namespace
