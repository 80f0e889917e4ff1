/*
 * Checks the vector, point and plane operations on which the rest of the geometry rests:
 * perpendiculars, direction tests, angles, rotations and projections. Inputs are often
 * deliberately not of unit length, so that a missing normalisation changes the result. Zero
 * vectors and parallel directions go through the same calls to pin down their fallback results.
 * Points are turned into vectors with asVector() so that one matcher serves both.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "host/geometry/AcGe.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kClose = 1e-12;

MATCHER_P(IsVector, expected, "") {
    return std::abs(arg.x - expected.x) <= kClose && std::abs(arg.y - expected.y) <= kClose &&
           std::abs(arg.z - expected.z) <= kClose;
}

// Needs a non-zero input, since a zero length would divide 0 by 0 and give NaN.
AcGeVector3d unit(double x, double y, double z) {
    const double size = std::sqrt(x * x + y * y + z * z);
    return {x / size, y / size, z / size};
}

}  // namespace

TEST(GeometryVector, PerpVectorFollowsTheArbitraryAxisRule) {
    const struct {
        AcGeVector3d in, out;
    } cases[] = {
        {{0, 0, 1}, {1, 0, 0}},
        {{0, 0, -1}, {-1, 0, 0}},
        {{1, 0, 0}, {0, 1, 0}},
        {{0, 0, 7}, {1, 0, 0}},
        // Both x and y below 1/64: Y x n = (n.z, 0, -n.x).
        {{1.0 / 128, 0, 1}, unit(1, 0, -1.0 / 128)},
        // x at 1/32: Z x n = (-n.y, n.x, 0).
        {{1.0 / 32, 0, 1}, {0, 1, 0}},
        {{3, 4, 0}, {-0.8, 0.6, 0}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The cases have no names, so the input vector identifies a failing one.
        SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
        EXPECT_THAT(c.in.perpVector(), IsVector(c.out));
    }
}

TEST(GeometryVector, ZeroVectorNormalisesToItselfAndRelatesToNothing) {
    const AcGeVector3d zero, tiny(1e-12, 0, 0), x(2, 0, 0);
    EXPECT_THAT(zero.normal(), IsVector(zero));
    // Compared exactly, because the 1e-12 tolerance of IsVector could not tell this vector from
    // zero. A length this small counts as zero and comes back unchanged.
    EXPECT_EQ(tiny.normal().x, 1e-12);
    // The list includes the zero vector itself, which is not even parallel to itself. Both call
    // directions are tried because the zero may be the receiver or the argument.
    for (const AcGeVector3d& other : {x, AcGeVector3d(0, 3, 0), zero}) {
        EXPECT_FALSE(zero.isParallelTo(other));
        EXPECT_FALSE(other.isParallelTo(zero));
        EXPECT_FALSE(zero.isCodirectionalTo(other));
        EXPECT_FALSE(zero.isPerpendicularTo(other));
        EXPECT_FALSE(other.isPerpendicularTo(zero));
    }
    EXPECT_TRUE(zero.isZeroLength());
    EXPECT_TRUE(zero == AcGeVector3d::kIdentity);
}

TEST(GeometryVector, DirectionTestsCompareUnitVectors) {
    const AcGeVector3d x(2, 0, 0);
    EXPECT_TRUE(x.isCodirectionalTo({500, 0, 0}));
    EXPECT_TRUE(x.isParallelTo({-0.001, 0, 0}));
    EXPECT_FALSE(x.isCodirectionalTo({-3, 0, 0}));
    EXPECT_TRUE(x.isPerpendicularTo({0, 0, 1e6}));
    // Long vectors that differ by an angle of 1e-9 are not parallel, short ones at 1e-11 are.
    EXPECT_FALSE(AcGeVector3d(1e6, 1e-3, 0).isParallelTo(x));
    // Here the unit vectors differ by about 1e-11 and above by about 1e-9, so the default
    // tolerance has to lie between the two.
    EXPECT_TRUE(AcGeVector3d(1e-3, 1e-14, 0).isCodirectionalTo(x));
}

TEST(GeometryVector, AngleToIsUnsignedWithoutReferenceAndAnticlockwiseWithOne) {
    const AcGeVector3d x(1, 0, 0), y(0, 2, 0), z(0, 0, 1);
    EXPECT_DOUBLE_EQ(x.angleTo(y), kPi / 2);
    EXPECT_DOUBLE_EQ(y.angleTo(x), kPi / 2);
    EXPECT_DOUBLE_EQ(x.angleTo({-4, 0, 0}), kPi);
    EXPECT_DOUBLE_EQ(x.angleTo({1, 1, 0}), kPi / 4);
    EXPECT_EQ(AcGeVector3d().angleTo(x), 0.0);
    // For nearly equal directions rounding can push a computed cosine past 1, where std::acos
    // returns NaN.
    EXPECT_FALSE(std::isnan(x.angleTo({1 + 1e-16, 1e-17, 0})));

    EXPECT_DOUBLE_EQ(x.angleTo(y, z), kPi / 2);
    // Reversing the reference views the same pair from behind, so a quarter turn becomes 2 * pi -
    // pi / 2 = 3 * pi / 2.
    EXPECT_DOUBLE_EQ(x.angleTo(y, -z), 3 * kPi / 2);
    EXPECT_DOUBLE_EQ(y.angleTo(x, z), 3 * kPi / 2);
    EXPECT_DOUBLE_EQ(x.angleTo({-1, 0, 0}, z), kPi);
    EXPECT_DOUBLE_EQ(x.angleTo({1, -1, 0}, z), 7 * kPi / 4);
    // Equal directions give exactly 0, never a hair below a full turn.
    EXPECT_EQ(x.angleTo({3, 0, 0}, z), 0.0);
    EXPECT_EQ(x.angleTo({1, -1e-15, 0}, z), 0.0);
}

// The vector, point and matrix rotations must agree on every case. The axis of length 3 shows that
// its size is ignored, and a zero axis leaves the input as it was.
TEST(GeometryVector, RotationsAreRightHanded) {
    const struct {
        AcGeVector3d start, axis, end;
    } cases[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 3, 0}, {1, 0, 0}},
        {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, {{1, 2, 3}, {0, 0, 0}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        AcGeVector3d turned = c.start;
        EXPECT_THAT(turned.rotateBy(kPi / 2, c.axis), IsVector(c.end));
        AcGePoint3d moved = AcGePoint3d::kOrigin + c.start;
        EXPECT_THAT(moved.rotateBy(kPi / 2, c.axis).asVector(), IsVector(c.end));
        EXPECT_THAT(AcGeMatrix3d::rotation(kPi / 2, c.axis) * c.start, IsVector(c.end));
    }
    AcGePoint3d point(2, 0, 5);
    // Relative to the centre (1, 0, 0) the point is (1, 0, 5). It turns to (0, 1, 5) and lands on
    // (1, 1, 5).
    EXPECT_THAT(point.rotateBy(kPi / 2, {0, 0, 1}, {1, 0, 0}).asVector(), IsVector(AcGeVector3d(1, 1, 5)));
}

TEST(GeometryVector, RotateToTurnsOneDirectionOntoAnother) {
    const AcGeVector3d x(2, 0, 0);
    // The lengths 2 and 3 must not leak into the matrix: a unit vector stays a unit vector.
    EXPECT_THAT(x.rotateTo({0, 3, 0}) * AcGeVector3d(1, 0, 0), IsVector(AcGeVector3d(0, 1, 0)));
    EXPECT_THAT(AcGeVector3d(1, 1, 0).rotateTo({0, 0, 5}) * unit(1, 1, 0), IsVector(AcGeVector3d(0, 0, 1)));
    // Opposite directions: a half turn about perpVector(X) = Y, which also reverses Z.
    const AcGeMatrix3d halfTurn = x.rotateTo({-1, 0, 0});
    EXPECT_THAT(halfTurn * AcGeVector3d(1, 0, 0), IsVector(AcGeVector3d(-1, 0, 0)));
    EXPECT_THAT(halfTurn * AcGeVector3d(0, 0, 1), IsVector(AcGeVector3d(0, 0, -1)));
    // About a given axis: X onto the projection of (0, 1, 7) on the XY plane, a quarter turn about Z.
    EXPECT_THAT(x.rotateTo({0, 1, 7}, {0, 0, 1}) * AcGeVector3d(1, 0, 3), IsVector(AcGeVector3d(0, 1, 3)));
    // X lies along the axis, so nothing of it is left to turn and the matrix is the identity. The
    // probe is Y because X would stay put under any turn about this axis.
    EXPECT_THAT(x.rotateTo({0, 1, 0}, {-1, 0, 0}) * AcGeVector3d(0, 1, 0), IsVector(AcGeVector3d(0, 1, 0)));
    EXPECT_THAT(x.rotateTo({}) * AcGeVector3d(1, 2, 3), IsVector(AcGeVector3d(1, 2, 3)));
}

TEST(GeometryVector, ProjectionsAndMirrorsUseTheUnitNormal) {
    const AcGeVector3d v(3, 4, 5), z(0, 0, 2);
    // With the normal left at length 2, the z result would be 5 - 10 * 2 = -15 instead of 0.
    EXPECT_THAT(v.orthoProject(z), IsVector(AcGeVector3d(3, 4, 0)));
    AcGeVector3d mirrored = v;
    EXPECT_THAT(mirrored.mirror({0, 0, 5}), IsVector(AcGeVector3d(3, 4, -5)));
}

TEST(GeometryVector, PointsProjectOntoPlanes) {
    const AcGePlane plane({0, 0, 1}, AcGeVector3d(0, 0, 3));
    const AcGePoint3d p(2, 3, 7);
    EXPECT_THAT(p.orthoProject(plane).asVector(), IsVector(AcGeVector3d(2, 3, 1)));
    // The step along the direction is (1 - 7) / 2 = -3, which gives (2 - 3, 3, 7 - 6) = (-1, 3,
    // 1).
    EXPECT_THAT(p.project(plane, {1, 0, 2}).asVector(), IsVector(AcGeVector3d(-1, 3, 1)));
    // This direction runs parallel to the plane and never meets it, so the point comes back
    // unchanged.
    EXPECT_THAT(p.project(plane, {1, 0, 0}).asVector(), IsVector(p.asVector()));
    AcGePoint3d mirrored = p;
    EXPECT_THAT(mirrored.mirror(plane).asVector(), IsVector(AcGeVector3d(2, 3, -5)));
}

TEST(GeometryVector, PlaneVectorsTurnAnticlockwise) {
    EXPECT_DOUBLE_EQ(AcGeVector2d(-1, 0).angle(), kPi);
    EXPECT_DOUBLE_EQ(AcGeVector2d(0, -2).angle(), 3 * kPi / 2);
    EXPECT_EQ(AcGeVector2d().angle(), 0.0);
    // Unlike the 3D form without a reference, the 2D angle is directed: from Y anticlockwise to X
    // is three quarters of a turn.
    EXPECT_DOUBLE_EQ(AcGeVector2d(0, 1).angleTo({1, 0}), 3 * kPi / 2);
    AcGeVector2d v(1, 0);
    v.rotateBy(kPi / 2);
    // Near rather than equal, because kPi / 2 is rounded and its cosine is not exactly 0.
    EXPECT_NEAR(v.x, 0, kClose);
    EXPECT_NEAR(v.y, 1, kClose);
    EXPECT_FALSE(AcGeVector2d().isParallelTo({1, 0}));
    EXPECT_TRUE(AcGeVector2d(2, 2).isParallelTo({-1, -1}));
    EXPECT_EQ(AcGePoint2d(1, 1).distanceTo({4, 5}), 5.0);
}
