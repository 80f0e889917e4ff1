/*
 * Checks the 3D matrix type against results worked out by hand: products, changes of basis,
 * mirrors, inverses and plane frames. The usual path is to build a matrix from a static factory,
 * apply it to a point or vector and compare the coordinates through a matcher. Where the whole
 * matrix matters, it is multiplied by its inverse or by itself and compared with the identity. The
 * tests share no mutable state, so their order does not matter.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "host/geometry/AcGe.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kClose = 1e-12;

// Reads just x, y and z, so it serves vectors as well as points. The tolerance is absolute and
// applies to each coordinate separately.
MATCHER_P(IsPoint, expected, "") {
    return std::abs(arg.x - expected.x) <= kClose && std::abs(arg.y - expected.y) <= kClose &&
           std::abs(arg.z - expected.z) <= kClose;
}

// Sets the vector tolerance explicitly, so that the strictness of the comparison does not hang on
// the default of AcGeTol.
MATCHER(IsIdentity, "") {
    return arg.isEqualTo(AcGeMatrix3d::kIdentity, [] {
        AcGeTol tol;
        tol.setEqualVector(kClose);
        return tol;
    }());
}

// The axes need be neither unit length nor perpendicular. Since at() is a plain linear
// combination, the same three coefficients name corresponding points in two frames.
struct Frame {
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    AcGePoint3d at(double a, double b, double c) const { return origin + x * a + y * b + z * c; }
};

AcGeMatrix3d align(const Frame& from, const Frame& to) {
    return AcGeMatrix3d::alignCoordSys(from.origin, from.x, from.y, from.z, to.origin, to.x, to.y, to.z);
}

}  // namespace

TEST(GeometryMatrix, ProductAppliesTheRightFactorFirst) {
    const AcGeMatrix3d move = AcGeMatrix3d::translation({10, 0, 0});
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis);
    // Here (1, 0, 0) turns to (0, 1, 0) and then moves to (10, 1, 0). In the other order it moves
    // to (11, 0, 0) first and then turns to (0, 11, 0).
    EXPECT_THAT((move * turn) * AcGePoint3d(1, 0, 0), IsPoint(AcGePoint3d(10, 1, 0)));
    EXPECT_THAT((turn * move) * AcGePoint3d(1, 0, 0), IsPoint(AcGePoint3d(0, 11, 0)));
    // preMultBy puts its argument on the left, so the result has to match move * turn above.
    AcGeMatrix3d pre = turn;
    EXPECT_THAT(pre.preMultBy(move) * AcGePoint3d(1, 0, 0), IsPoint(AcGePoint3d(10, 1, 0)));
    // A translation does not move a vector.
    EXPECT_THAT(move * AcGeVector3d(1, 2, 3), IsPoint(AcGeVector3d(1, 2, 3)));
}

// The expected determinant is that of the target axes divided by that of the source axes. The
// skewed case gives 3 / 2, and two left-handed frames give -1 / -1 = 1.
TEST(GeometryMatrix, AlignCoordSysIsAGeneralChangeOfBasis) {
    const Frame world{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const struct {
        const char* name;
        Frame from, to;
        double det;
    } cases[] = {
        {"rigid", world, {{5, 6, 7}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, 1},
        {"left-handed target", world, {{1, 2, 3}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, -1},
        {"left-handed source", {{1, 1, 1}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, world, -1},
        // Y = X x Z, as every computed member frame has it.
        {"both left-handed",
         {{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
         {{2, 0, 0}, {0, 1, 0}, {0, 0, -1}, {1, 0, 0}},
         1},
        {"skewed and scaled",
         {{1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 2}},
         {{0, 0, 0}, {0, 3, 0}, {0, 0, 1}, {1, 1, 1}},
         3.0 / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AcGeMatrix3d m = align(c.from, c.to);
        EXPECT_NEAR(m.det(), c.det, kClose);
        EXPECT_THAT(m * c.from.origin, IsPoint(c.to.origin));
        // Unequal coefficients of mixed sign expose swapped or reversed axes. In the skewed case
        // they name (0, -3, 1) in the source and (0.5, 6.5, -2.5) in the target.
        EXPECT_THAT(m * c.from.at(2, -3, 0.5), IsPoint(c.to.at(2, -3, 0.5)));
        EXPECT_THAT(m * c.from.x, IsPoint(c.to.x));
        EXPECT_THAT(m * c.from.y, IsPoint(c.to.y));
        EXPECT_THAT(m * c.from.z, IsPoint(c.to.z));
    }
}

TEST(GeometryMatrix, AlignFromADegenerateFrameIsTheIdentity) {
    // The source X and Y are parallel, so its axes span no volume and cannot be inverted. The
    // fallback drops the origins too: (1, 2, 3) is not carried to (0, 0, 0).
    const AcGeMatrix3d m = AcGeMatrix3d::alignCoordSys({1, 2, 3}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 1, 0},
                                                       {1, 0, 0}, {0, 0, 1});
    EXPECT_THAT(m, IsIdentity());
}

TEST(GeometryMatrix, MirrorsReflectAndReverseOrientation) {
    const AcGePoint3d p(3, 5, 7);
    // The normal has length 4 to show that it is normalised: x = 3 reflects to 2 * 1 - 3 = -1.
    const AcGePlane xEqualsOne({1, 0, 0}, AcGeVector3d(-4, 0, 0));
    const AcGeMatrix3d inPlane = AcGeMatrix3d::mirroring(xEqualsOne);
    EXPECT_THAT(inPlane * p, IsPoint(AcGePoint3d(-1, 5, 7)));
    EXPECT_NEAR(inPlane.det(), -1, kClose);
    EXPECT_THAT(inPlane * inPlane, IsIdentity());

    const AcGeMatrix3d throughPoint = AcGeMatrix3d::mirroring(AcGePoint3d(1, 1, 1));
    EXPECT_THAT(throughPoint * p, IsPoint(AcGePoint3d(-1, -3, -5)));
    EXPECT_NEAR(throughPoint.det(), -1, kClose);

    // Mirroring in a line is a half turn about it, so orientation is kept and the determinant is
    // +1.
    const AcGeMatrix3d inLine = AcGeMatrix3d::mirroring(AcGeLine3d({0, 1, 0}, AcGeVector3d(0, 0, 1)));
    EXPECT_THAT(inLine * p, IsPoint(AcGePoint3d(-3, -3, 7)));
    EXPECT_NEAR(inLine.det(), 1, kClose);

    // The last two arguments are equal, so they give the plane no normal and the mirror falls back
    // to the identity.
    EXPECT_THAT(AcGeMatrix3d::mirroring(AcGePlane({0, 0, 0}, {1, 0, 0}, {1, 0, 0})), IsIdentity());
}

TEST(GeometryMatrix, InverseUndoesAndSingularMatricesAreReported) {
    const AcGeMatrix3d m = AcGeMatrix3d::translation({1, -2, 3}) * AcGeMatrix3d::rotation(0.7, {1, 1, 0}) *
                           AcGeMatrix3d::scaling(2.5, {4, 4, 4}) * AcGeMatrix3d::mirroring(AcGePlane::kZXPlane);
    EXPECT_THAT(m * m.inverse(), IsIdentity());
    EXPECT_THAT(m.inverse() * m, IsIdentity());

    // A small uniform scale is not singular; flattening onto a plane is.
    EXPECT_FALSE(AcGeMatrix3d::scaling(1e-4).isSingular());
    AcGeMatrix3d flat;
    flat(2, 2) = 0;
    EXPECT_TRUE(flat.isSingular());
    // The two forms of inverse fail differently: this one returns false and leaves its output
    // alone, while the one without arguments returns the identity. A caller of the latter cannot
    // tell failure from a true identity.
    AcGeMatrix3d untouched = AcGeMatrix3d::translation({1, 1, 1});
    EXPECT_FALSE(flat.inverse(untouched, 1e-10));
    EXPECT_THAT(untouched * AcGePoint3d(0, 0, 0), IsPoint(AcGePoint3d(1, 1, 1)));
    EXPECT_THAT(flat.inverse(), IsIdentity());
}

TEST(GeometryMatrix, CoordinateSystemsRoundTripAndPlaneFramesUsePerpVector) {
    AcGeMatrix3d m;
    // Axes of length 2 and 3 show that the matrix stores them unnormalised.
    m.setCoordSystem({1, 2, 3}, {0, 1, 0}, {0, 0, 2}, {3, 0, 0});
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    m.getCoordSystem(origin, x, y, z);
    EXPECT_THAT(origin, IsPoint(AcGePoint3d(1, 2, 3)));
    EXPECT_THAT(y, IsPoint(AcGeVector3d(0, 0, 2)));
    EXPECT_THAT(m.translation(), IsPoint(AcGeVector3d(1, 2, 3)));

    // For the normal -Z the plane's own x axis is perpVector(-Z) = -X, and y = -Z x -X = Y.
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(AcGeVector3d(0, 0, -5));
    EXPECT_THAT(toWorld * AcGeVector3d(1, 0, 0), IsPoint(AcGeVector3d(-1, 0, 0)));
    EXPECT_THAT(toWorld * AcGeVector3d(0, 1, 0), IsPoint(AcGeVector3d(0, 1, 0)));
    EXPECT_THAT(AcGeMatrix3d::worldToPlane(AcGeVector3d(0, 0, -5)) * toWorld, IsIdentity());

    const AcGePlane plane({0, 0, 4}, AcGeVector3d(0, 0, 1));
    EXPECT_THAT(AcGeMatrix3d::worldToPlane(plane) * AcGePoint3d(2, 3, 4), IsPoint(AcGePoint3d(2, 3, 0)));
}

TEST(GeometryMatrix, UniformScaleAndOrthogonality) {
    EXPECT_TRUE((AcGeMatrix3d::rotation(1.1, {1, 2, 3}) * AcGeMatrix3d::scaling(3)).isUniScaledOrtho());
    // A mirror passes as well, so handedness plays no part in this check.
    EXPECT_TRUE(AcGeMatrix3d::mirroring(AcGePlane::kXYPlane).isUniScaledOrtho());
    AcGeMatrix3d stretch;
    stretch(0, 0) = 2;
    EXPECT_FALSE(stretch.isUniScaledOrtho());
    EXPECT_DOUBLE_EQ(stretch.scale(), 2);
}
