#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "SolidMeasures.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"

// Slices of bodies of every size, far from the origin or at it, by planes of any normal whose origin lies anywhere in
// them, judged by closed forms: a plane through the centre of a body symmetric about that centre halves it, a plane
// square to a prism's axis leaves the section's area times the length beyond it, and a plane beyond a body's support
// leaves it whole.

namespace {

constexpr double kPi = std::numbers::pi;

struct Shape {
    const char* name;
    std::function<std::unique_ptr<AcDb3dSolid>()> make;  // centred on the origin, symmetric about it
    double volume;
};

std::unique_ptr<AcDb3dSolid> boxAt(double x, double y, double z, const AcGeVector3d& at = {0, 0, 0}) {
    auto solid = std::make_unique<AcDb3dSolid>();
    EXPECT_EQ(solid->createBox(x, y, z), Acad::eOk);
    solid->transformBy(AcGeMatrix3d::translation(at));
    return solid;
}

std::vector<Shape> centredShapes() {
    return {
        {"box", [] { return boxAt(2, 3, 5); }, 30},
        {"cylinder",
         [] {
             auto solid = std::make_unique<AcDb3dSolid>();
             EXPECT_EQ(solid->createFrustum(4, 1.5, 1.5, 1.5), Acad::eOk);
             return solid;
         },
         kPi * 1.5 * 1.5 * 4},
        {"sphere",
         [] {
             auto solid = std::make_unique<AcDb3dSolid>();
             EXPECT_EQ(solid->createSphere(2), Acad::eOk);
             return solid;
         },
         32 * kPi / 3},
        {"box with a void",
         [] {
             auto solid = boxAt(4, 4, 4);
             auto hollow = boxAt(2, 2, 2);
             EXPECT_EQ(solid->booleanOper(AcDb::kBoolSubtract, hollow.get()), Acad::eOk);
             return solid;
         },
         64 - 8},
        {"two boxes apart",
         [] {
             auto solid = boxAt(1, 2, 3, {-2, 0.5, 0});
             auto other = boxAt(1, 2, 3, {2, -0.5, 0});
             EXPECT_EQ(solid->booleanOper(AcDb::kBoolUnite, other.get()), Acad::eOk);
             return solid;
         },
         12},
    };
}

/// Unit normals: the axes' diagonals, a few leaning ones, and some drawn from a fixed seed.
std::vector<AcGeVector3d> normals() {
    std::vector<AcGeVector3d> out = {{1, 1, 1}, {1, -2, 0.5}, {0, 1, 1e-7}, {3, 0, -1}, {1, 0, 0}};
    std::mt19937_64 random(20261230);
    std::normal_distribution<double> gauss;
    for (int i = 0; i < 3; ++i) out.push_back({gauss(random), gauss(random), gauss(random)});
    for (AcGeVector3d& n : out) n.normalize();
    return out;
}

/// A unit vector square to the given one.
AcGeVector3d across(const AcGeVector3d& n) {
    return n.perpVector().normal();
}

}  // namespace

TEST(SolidSliceReach, APlaneThroughTheMiddleHalvesACentredBodyOfAnySizeAnywhere) {
    int cut = 0, refused = 0;
    for (const Shape& shape : centredShapes()) {
        for (const double scale : {1e-3, 1.0, 1e6}) {
            for (const AcGeVector3d& offset : {AcGeVector3d(0, 0, 0), AcGeVector3d(1e6, -1e6, 5e5)}) {
                for (const AcGeVector3d& normal : normals()) {
                    // The plane's origin lies far off in the plane: only the plane itself may matter.
                    for (const double off : {1e3}) {
                        SCOPED_TRACE(testing::Message()
                                     << shape.name << " scaled " << scale << " at (" << offset.x << ", " << offset.y
                                     << ", " << offset.z << "), normal (" << normal.x << ", " << normal.y << ", "
                                     << normal.z << "), plane origin " << off << " sizes off the middle");
                        auto body = shape.make();
                        ASSERT_EQ(body->transformBy(AcGeMatrix3d::scaling(scale)), Acad::eOk);
                        ASSERT_EQ(body->transformBy(AcGeMatrix3d::translation(offset)), Acad::eOk);
                        const AcGePoint3d middle = AcGePoint3d::kOrigin + offset;
                        const AcGePoint3d origin = middle + across(normal) * (off * scale);
                        const double whole = shape.volume * scale * scale * scale;
                        AcDb3dSolid* other = nullptr;
                        // The kernel may refuse a cut; then the body must stay as it was. It refuses a plane that
                        // passes a hair (a part in ten million of its radius) off a sphere's poles; any other refusal
                        // is a fault.
                        if (body->getSlice(AcGePlane(origin, normal), true, other) != Acad::eOk) {
                            EXPECT_EQ(other, nullptr);
                            EXPECT_NEAR(volumeOf(*body), whole, 1e-6 * whole);
                            const bool nearPole = std::string(shape.name) == "sphere" && std::abs(normal.z) > 0 &&
                                                  std::abs(normal.z) < 1e-6;
                            EXPECT_TRUE(nearPole) << "refused";
                            ++refused;
                            continue;
                        }
                        std::unique_ptr<AcDb3dSolid> owned(other);
                        ASSERT_NE(other, nullptr);
                        // Within the part of the whole the volumes are measured to, or the cut's face standing
                        // 1e-5 off the middle (no section here is larger than 30 at a scale of 1).
                        const double tolerance = 1e-6 * whole + 1e-5 * 30 * scale * scale;
                        EXPECT_NEAR(volumeOf(*body), whole / 2, tolerance);
                        EXPECT_NEAR(volumeOf(*other), whole / 2, tolerance);
                        ++cut;
                        EXPECT_GT((centroidOf(*body) - middle).dotProduct(normal), 0);
                        EXPECT_LT((centroidOf(*other) - middle).dotProduct(normal), 0);
                    }
                }
            }
        }
    }
    std::printf("%d cuts, %d refused\n", cut, refused);
}

TEST(SolidSliceReach, ATinyCylinderAMillionOutIsHalvedByALeaningPlane) {
    // A cylinder of radius 0.0015 and height 0.004 along z, a million out along y, cut through its middle by a plane
    // of normal (3, 0, -1): each side holds half of pi r^2 h. Cut a million out, such a body came back whole on one
    // side and empty on the other.
    auto body = std::make_unique<AcDb3dSolid>();
    ASSERT_EQ(body->createFrustum(4e-3, 1.5e-3, 1.5e-3, 1.5e-3), Acad::eOk);
    const AcGePoint3d middle(0, 1e6, 0);
    ASSERT_EQ(body->transformBy(AcGeMatrix3d::translation(middle - AcGePoint3d::kOrigin)), Acad::eOk);
    const AcGeVector3d normal = AcGeVector3d(3, 0, -1).normal();
    AcDb3dSolid* other = nullptr;
    ASSERT_EQ(body->getSlice(AcGePlane(middle, normal), true, other), Acad::eOk);
    std::unique_ptr<AcDb3dSolid> owned(other);
    ASSERT_NE(other, nullptr);
    const double half = kPi * 1.5e-3 * 1.5e-3 * 4e-3 / 2;
    EXPECT_NEAR(volumeOf(*body), half, 1e-6 * half);
    EXPECT_NEAR(volumeOf(*other), half, 1e-6 * half);
    EXPECT_GT((centroidOf(*body) - middle).dotProduct(normal), 0);
}

TEST(SolidSliceReach, APlaneThatTouchesOrJustMissesLeavesTheBodyWhole) {
    // A box 2 x 3 x 5 turned off the world's axes reaches sum |n . e_i| h_i along n; a sphere of radius 2 reaches
    // 2 along any normal; a cylinder of radius 1.5 reaches 1.5 square to its axis, and 2 along it.
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, 2, 3).normal(), AcGePoint3d::kOrigin);
    const AcGeVector3d axes[3] = {AcGeVector3d(1, 0, 0).transformBy(turn), AcGeVector3d(0, 1, 0).transformBy(turn),
                                  AcGeVector3d(0, 0, 1).transformBy(turn)};
    struct Case {
        int shape;  // index into centredShapes()
        bool turned;
        AcGeVector3d normal;
        double reach;
    };
    std::vector<Case> cases;
    for (const AcGeVector3d& n : normals()) {
        const double boxReach = std::abs(n.dotProduct(axes[0])) * 1 + std::abs(n.dotProduct(axes[1])) * 1.5 +
                                std::abs(n.dotProduct(axes[2])) * 2.5;
        cases.push_back({0, true, n, boxReach});
        cases.push_back({2, false, n, 2});
    }
    // Faces and edges of the box: along an axis a face, between two an edge.
    cases.push_back({0, true, axes[2], 2.5});
    cases.push_back({0, true, (axes[0] + axes[1]).normal(), (1 + 1.5) / std::sqrt(2.0)});
    // The cylinder along its side, and on its end.
    cases.push_back({1, false, AcGeVector3d(1, 1, 0).normal(), 1.5});
    cases.push_back({1, false, AcGeVector3d(0, 0, 1), 2});
    for (const Case& c : cases) {
        for (const double scale : {1e-3, 1.0, 1e6}) {
            for (const AcGeVector3d& offset : {AcGeVector3d(0, 0, 0), AcGeVector3d(-1e6, 2e6, 1e6)}) {
                for (const double gap : {0.0, 1e-9, 1e-7, 1e-5, 1e-3}) {
                    for (const double facing : {1.0, -1.0}) {
                        const Shape shape = centredShapes()[c.shape];
                        SCOPED_TRACE(testing::Message()
                                     << shape.name << " scaled " << scale << " at (" << offset.x << ", " << offset.y
                                     << ", " << offset.z << "), normal (" << c.normal.x << ", " << c.normal.y << ", "
                                     << c.normal.z << ") facing " << facing << ", gap " << gap);
                        auto body = shape.make();
                        if (c.turned) {
                            ASSERT_EQ(body->transformBy(turn), Acad::eOk);
                        }
                        ASSERT_EQ(body->transformBy(AcGeMatrix3d::scaling(scale)), Acad::eOk);
                        ASSERT_EQ(body->transformBy(AcGeMatrix3d::translation(offset)), Acad::eOk);
                        // The gap is absolute, below the point tolerance, or a part of the body's size.
                        const double distance = c.reach * scale + (gap <= 1e-7 ? gap : gap * scale);
                        const AcGePoint3d origin =
                            AcGePoint3d::kOrigin + offset + c.normal * distance + across(c.normal) * (3 * scale);
                        AcDb3dSolid* other = nullptr;
                        ASSERT_EQ(body->getSlice(AcGePlane(origin, c.normal * facing), true, other), Acad::eOk);
                        std::unique_ptr<AcDb3dSolid> owned(other);
                        EXPECT_EQ(other, nullptr);
                        const double whole = shape.volume * scale * scale * scale;
                        EXPECT_NEAR(volumeOf(*body), whole, 1e-6 * whole);
                    }
                }
            }
        }
    }
}

TEST(SolidSliceReach, ALongMemberOnADiagonalIsCutNearEitherEnd) {
    // A bar 10000 long, 10 x 10, along (1, 1, 1) far from the origin; planes square to it or leaning 40 degrees off
    // it cross it at t along its axis from its middle. A plane crossing the long faces only leaves the section's
    // area times the length of axis beyond it: 100 (5000 - t) on the side the normal points to.
    const AcGeVector3d axis = AcGeVector3d(1, 1, 1).normal();
    const AcGeVector3d side = across(axis);
    const AcGeVector3d up = axis.crossProduct(side);
    const AcGePoint3d middle(3e5, -7e5, 1e6);
    for (const double t : {-4999.0, -4990.0, 0.0, 4990.0, 4999.999}) {
        for (const double lean : {0.0, 40 * kPi / 180}) {
            // Leaning 40 degrees, the plane strays 5 tan 40 along the axis across the bar: it must not reach an end.
            if (lean > 0 && std::abs(t) > 4990) continue;
            for (const double facing : {1.0, -1.0}) {
                SCOPED_TRACE(testing::Message() << "t " << t << ", lean " << lean << ", facing " << facing);
                auto bar = boxAt(10000, 10, 10);
                ASSERT_EQ(bar->transformBy(AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                                       AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                                                       middle, axis, side, up)),
                          Acad::eOk);
                const AcGeVector3d normal = (axis * std::cos(lean) + side * std::sin(lean)) * facing;
                const AcGePoint3d origin = middle + axis * t + normal.perpVector().normal() * 2e4;
                // The origin lies far off within the plane; the plane still crosses the axis at t.
                AcDb3dSolid* other = nullptr;
                ASSERT_EQ(bar->getSlice(AcGePlane(origin, normal), true, other), Acad::eOk);
                std::unique_ptr<AcDb3dSolid> owned(other);
                ASSERT_NE(other, nullptr);
                const double beyond = 100 * (5000 - t), before = 100 * (5000 + t);
                EXPECT_NEAR(volumeOf(*bar), facing > 0 ? beyond : before, 1e-6 * 1e6);
                EXPECT_NEAR(volumeOf(*other), facing > 0 ? before : beyond, 1e-6 * 1e6);
            }
        }
    }
}
