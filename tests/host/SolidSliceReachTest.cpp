#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDbCurve.h"
#include "host/database/AcDb.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"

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

TEST(SolidSliceReach, BothSidesOfACutStayWhereTheBodyWas) {
    // A box 2 x 3 x 5 about the origin, scaled by s, maybe mirrored in x = 0, turned by a about u and moved to c: a
    // point p of it lies at c + R(a, u) M p. Cut square to its x axis through its middle, each side is a box s x 3s
    // x 5s whose corners and centre are the whole box's, with x = 0 for the far one; cut through two opposite long
    // edges (normal (3, -2, 0)), each side is a prism on the right triangle of two of its corners, centred at the
    // triangle's centre. The corners are checked by the body's end snaps, both ways round.
    struct Place {
        AcGeVector3d axis;
        double angle;
        AcGeVector3d at;
        bool mirrored;
    };
    std::vector<Place> places;
    for (const double far : {0.0, 1.0, 1e6, 1e7}) {
        places.push_back({AcGeVector3d::kZAxis, 0, {far, 0, 0}, false});
        places.push_back({AcGeVector3d(1, 2, 3).normal(), 0.7, {far + 0.1, 0.3 - 2 * far, 0.7 + far / 2}, false});
        places.push_back({AcGeVector3d(-2, 1, 0.5).normal(), 2.1, {0.1, far, -far}, true});
    }
    struct Cut {
        const char* name;
        AcGeVector3d normal;
        std::vector<AcGePoint3d> keptCorners, otherCorners;  // of the box 2 x 3 x 5 about the origin
        AcGePoint3d keptCentre, otherCentre;
    };
    const std::vector<Cut> cuts = {
        {"square to x",
         {1, 0, 0},
         {{0, -1.5, -2.5},
          {0, 1.5, -2.5},
          {0, -1.5, 2.5},
          {0, 1.5, 2.5},
          {1, -1.5, -2.5},
          {1, 1.5, -2.5},
          {1, -1.5, 2.5},
          {1, 1.5, 2.5}},
         {{0, -1.5, -2.5},
          {0, 1.5, -2.5},
          {0, -1.5, 2.5},
          {0, 1.5, 2.5},
          {-1, -1.5, -2.5},
          {-1, 1.5, -2.5},
          {-1, -1.5, 2.5},
          {-1, 1.5, 2.5}},
         {0.5, 0, 0},
         {-0.5, 0, 0}},
        {"through two edges",
         {3, -2, 0},
         {{1, 1.5, -2.5}, {-1, -1.5, -2.5}, {1, -1.5, -2.5}, {1, 1.5, 2.5}, {-1, -1.5, 2.5}, {1, -1.5, 2.5}},
         {{1, 1.5, -2.5}, {-1, -1.5, -2.5}, {-1, 1.5, -2.5}, {1, 1.5, 2.5}, {-1, -1.5, 2.5}, {-1, 1.5, 2.5}},
         {1.0 / 3, -0.5, 0},
         {-1.0 / 3, 0.5, 0}},
    };
    const auto corners = [](const AcDb3dSolid& solid) {
        AcArray<AcGePoint3d> points;
        AcDbIntArray ids;
        solid.getOsnapPoints(AcDb::kOsModeEnd, Adesk::GsMarker{0}, AcGePoint3d(), AcGePoint3d(),
                             AcGeMatrix3d::kIdentity, points, ids);
        return std::vector<AcGePoint3d>(points.begin(), points.end());
    };
    // The farthest that a point of either list lies from the nearest of the other.
    const auto apart = [](const std::vector<AcGePoint3d>& a, const std::vector<AcGePoint3d>& b) {
        double worst = a.empty() != b.empty() ? 1e300 : 0;
        for (const auto* from : {&a, &b}) {
            for (const AcGePoint3d& p : *from) {
                double nearest = 1e300;
                for (const AcGePoint3d& q : from == &a ? b : a) nearest = std::min(nearest, p.distanceTo(q));
                worst = std::max(worst, nearest);
            }
        }
        return worst;
    };
    for (const double scale : {1e-3, 1.0, 1e3}) {
        for (const Place& place : places) {
            const auto to = [&](const AcGePoint3d& p) {
                const AcGeVector3d v(place.mirrored ? -p.x : p.x, p.y, p.z);
                return AcGePoint3d::kOrigin + place.at + turned(v * scale, place.axis, place.angle);
            };
            for (const Cut& cut : cuts) {
                SCOPED_TRACE(testing::Message()
                             << cut.name << ", scale " << scale << ", at (" << place.at.x << ", " << place.at.y << ", "
                             << place.at.z << "), turned " << place.angle << (place.mirrored ? ", mirrored" : ""));
                auto body = boxAt(2 * scale, 3 * scale, 5 * scale);
                if (place.mirrored) {
                    ASSERT_EQ(body->transformBy(
                                  AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis))),
                              Acad::eOk);
                }
                ASSERT_EQ(body->transformBy(AcGeMatrix3d::rotation(place.angle, place.axis)), Acad::eOk);
                ASSERT_EQ(body->transformBy(AcGeMatrix3d::translation(place.at)), Acad::eOk);
                const AcGeVector3d n = cut.normal.normal();
                const AcGeVector3d normal =
                    turned(AcGeVector3d(place.mirrored ? -n.x : n.x, n.y, n.z), place.axis, place.angle);
                AcDb3dSolid* other = nullptr;
                ASSERT_EQ(body->getSlice(AcGePlane(to(AcGePoint3d::kOrigin), normal), true, other), Acad::eOk);
                std::unique_ptr<AcDb3dSolid> owned(other);
                ASSERT_NE(other, nullptr);
                const double half = 15 * scale * scale * scale;
                EXPECT_NEAR(volumeOf(*body), half, 1e-6 * half);
                EXPECT_NEAR(volumeOf(*other), half, 1e-6 * half);
                // Within a few units in the last place of the largest coordinate.
                const double reach = place.at.length() + 6 * scale;
                std::vector<AcGePoint3d> kept, rest;
                for (const AcGePoint3d& p : cut.keptCorners) kept.push_back(to(p));
                for (const AcGePoint3d& p : cut.otherCorners) rest.push_back(to(p));
                EXPECT_LT(apart(corners(*body), kept), 1e-14 * reach);
                EXPECT_LT(apart(corners(*other), rest), 1e-14 * reach);
                EXPECT_LT(centroidOf(*body).distanceTo(to(cut.keptCentre)), 1e-13 * reach);
                EXPECT_LT(centroidOf(*other).distanceTo(to(cut.otherCentre)), 1e-13 * reach);
            }
        }
    }
}

TEST(SolidSliceReach, ABodyCutAgainAndAgainKeepsAPlacementAsShortAsAfterOneCut) {
    // A bar 2 x 3 x 50, turned and moved far out, cut 1 apart square to its length from one end: each cut takes off
    // 2 x 3 x 1. The placement of its faces must not grow with the number of cuts, or each cut takes longer than
    // the one before it.
    auto bar = boxAt(2, 3, 50);
    const AcGeVector3d axis = AcGeVector3d(1, 2, 3).normal();
    ASSERT_EQ(bar->transformBy(AcGeMatrix3d::rotation(0.7, axis)), Acad::eOk);
    const AcGeVector3d at(1e6 + 0.1, 0.3 - 2e6, 5e5 + 0.7);
    ASSERT_EQ(bar->transformBy(AcGeMatrix3d::translation(at)), Acad::eOk);
    const AcGeVector3d along = turned(AcGeVector3d::kZAxis, axis, 0.7);
    int afterOne = 0;
    for (int cut = 1; cut <= 40; ++cut) {
        SCOPED_TRACE(testing::Message() << "cut " << cut);
        AcDb3dSolid* other = nullptr;
        ASSERT_EQ(bar->getSlice(AcGePlane(AcGePoint3d::kOrigin + at + along * (25.0 - cut), -along), true, other),
                  Acad::eOk);
        std::unique_ptr<AcDb3dSolid> owned(other);
        ASSERT_NE(other, nullptr);
        EXPECT_NEAR(volumeOf(*other), 6, 1e-6 * 6);
        EXPECT_NEAR(volumeOf(*bar), 6 * (50 - cut), 1e-6 * 300);
        if (cut == 1) afterOne = trials::kernelLongestPlacement(bar->body());
        EXPECT_LE(trials::kernelLongestPlacement(bar->body()), afterOne);
        EXPECT_LE(trials::kernelLongestPlacement(other->body()), afterOne);
    }
    std::printf("longest placement after one cut: %d motions\n", afterOne);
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

// A ring of radii `outer` and `bore` about (centre, height) in the xz plane, turned `turn` about z and moved by
// `motion`, cut by the plane through z at the angle a = `angle` moved `off` along its normal (-sin a, cos a, 0), the
// plane's origin `along` the plane away from the axis: the side kept runs from the plane to `turn` and holds, by
// Pappus, pi (R^2 - r^2) (c (t - a) - e), to within e^3 / c^2 of it, the other side the rest, and the section is the
// annulus. The sides come within `relative` of the volume kept, and widen no edge much past the ring's own.
struct RingCut {
    double outer, bore, centre, height, turn, angle, off, along, relative;
    double sectionRelative = 1e-12;  // how near the section's area must come to the annulus's
};

void expectRingCutByPappus(const RingCut& cut, const AcGeMatrix3d& motion) {
    const double area = kPi * (cut.outer * cut.outer - cut.bore * cut.bore);
    auto region = trials::makeRegion(trials::ring(cut.outer, cut.bore).moved(cut.centre, cut.height),
                                     {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    ASSERT_NE(region, nullptr);
    AcDb3dSolid ring;
    ASSERT_EQ(ring.revolve(region.get(), {0, 0, 0}, {0, 0, 1}, cut.turn), Acad::eOk);
    ASSERT_EQ(ring.transformBy(motion), Acad::eOk);
    const double built = trials::kernelLargestTolerance(ring.body());
    AcGeVector3d normal(-std::sin(cut.angle), std::cos(cut.angle), 0);
    AcGePoint3d origin =
        AcGePoint3d::kOrigin + AcGeVector3d(std::cos(cut.angle), std::sin(cut.angle), 0) * cut.along + normal * cut.off;
    normal.transformBy(motion);
    origin.transformBy(motion);
    AcDbRegion* section = nullptr;
    ASSERT_EQ(ring.getSection(AcGePlane(origin, normal), section), Acad::eOk);
    const std::unique_ptr<AcDbRegion> sectionOwned(section);
    ASSERT_NE(section, nullptr);
    double sectionArea = -1;
    EXPECT_EQ(section->getArea(sectionArea), Acad::eOk);
    EXPECT_NEAR(sectionArea, area, cut.sectionRelative * area);
    AcDb3dSolid* other = nullptr;
    ASSERT_EQ(ring.getSlice(AcGePlane(origin, normal), true, other), Acad::eOk);
    std::unique_ptr<AcDb3dSolid> owned(other);
    ASSERT_NE(other, nullptr);
    const double kept = area * (cut.centre * (cut.turn - cut.angle) - cut.off);
    const double rest = area * (cut.centre * cut.angle + cut.off);
    EXPECT_NEAR(trials::kernelVolume(ring.body()), kept, cut.relative * kept);
    EXPECT_NEAR(trials::kernelVolume(other->body()), rest, cut.relative * kept);
    EXPECT_NEAR(volumeOf(ring), kept, cut.relative * kept);
    EXPECT_LT(trials::kernelLargestTolerance(ring.body()), 2 * built);
    EXPECT_LT(trials::kernelLargestTolerance(other->body()), 2 * built);
    EXPECT_TRUE(trials::kernelValid(ring.body()));
    EXPECT_TRUE(trials::kernelValid(other->body()));
}

const struct {
    const char* name;
    AcGeMatrix3d motion;
} kRingPlaces[] = {
    {"at the origin", AcGeMatrix3d()},
    {"turned and some 700 out", AcGeMatrix3d::translation({429.7, 457.5, 321.5}) *
                                    AcGeMatrix3d::rotation(3.35, AcGeVector3d(0.66, -0.25, 0.71).normal())},
    {"turned and a million out",
     AcGeMatrix3d::translation({1e6, -2e5, 7e5}) * AcGeMatrix3d::rotation(1.1, AcGeVector3d(-1, 2, 2).normal())},
};

TEST(SolidSliceReach, APlaneThroughATurnedRingsAxisCutsItAlongTheRingsOwnCircles) {
    // The crossing is two circles: a side fitted to them instead comes out off by parts in a hundred million and with
    // edges widened to a millionth.
    for (const auto& place : kRingPlaces) {
        for (const double angle : {0.0208, 0.35, 0.6}) {
            // The plane's own origin lies on the axis, or far along the plane away from it.
            for (const double along : {0.0, 40.0}) {
                SCOPED_TRACE(testing::Message()
                             << place.name << ", cut at " << angle << ", plane origin " << along << " off the axis");
                expectRingCutByPappus({1.55, 0.61, 10, 2.6, 0.7, angle, 0, along, 1e-10}, place.motion);
            }
        }
    }
}

TEST(SolidSliceReach, TurnedRingsTinyOrFarFromTheirAxisAreCutOnOrAHairOffIt) {
    // A tiny ring, where a hair of 5e-10 is a part in ten million of it: a plane that near the axis is cut on the
    // axis, in the exact circles, and the sides come out a part in ten million off, where a fitted crossing is
    // refused. An elbow whose centre stands a hundred thousand from it, well outside its box.
    const struct {
        const char* name;
        RingCut cut;
    } rings[] = {
        {"a ring a hundredth across, on its axis", {1.55e-3, 0.61e-3, 10e-3, 2.6e-3, 0.7, 0.35, 0, 0, 1e-10}},
        {"a ring a hundredth across, 5e-10 off its axis", {1.55e-3, 0.61e-3, 10e-3, 2.6e-3, 0.7, 0.35, 5e-10, 0, 1e-6}},
        {"an elbow a hundred thousand about its axis", {1.55, 0.61, 1e5, 2.6, 0.002, 0.0008, 0, 0, 1e-10, 1e-9}},
    };
    for (const auto& ring : rings) {
        for (const auto& place : {kRingPlaces[0], kRingPlaces[1]}) {
            SCOPED_TRACE(testing::Message() << ring.name << ", " << place.name);
            expectRingCutByPappus(ring.cut, place.motion);
        }
    }
}

// A ring a hundredth across turned and moved a million out, sectioned through its axis, where the coordinates'
// rounding is a part in a hundred million of the ring: cut where the body lay, the annulus came out 4.5e-5 of its
// area over (2.9e-10); cut as the slice through the same plane is, with the body moved to the origin, it comes out
// as near its annulus as the ring at the origin does, and the slice keeps its Pappus volume.
TEST(SolidSliceReach, ATinyRingAMillionOutIsSectionedThroughItsAxisToItsAnnulus) {
    expectRingCutByPappus({1.55e-3, 0.61e-3, 10e-3, 2.6e-3, 0.7, 0.35, 0, 0, 1e-9}, kRingPlaces[2].motion);
}

TEST(SolidSliceReach, SectionsOfBoxesAndTubesOfAnySizeAnywhereKeepTheirAreaAndPlace) {
    // A box a by b by c, turned and moved, cut square to its c edges at height t: the rectangle a by b, its corners
    // the box's own corners moved; a tube of radii R and r along z: the annulus, in two loops.
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(1.1, AcGeVector3d(-1, 2, 2).normal());
    const AcGeVector3d places[] = {{0, 0, 0}, {429.7, 457.5, 321.5}, {1e6, -2e5, 7e5}};
    const double scales[] = {1e-3, 1, 1e4};
    for (const AcGeVector3d& place : places) {
        for (const double s : scales) {
            if (place.length() > 1e5 && s > 1e3) continue;
            const AcGeMatrix3d motion = AcGeMatrix3d::translation(place) * turn;
            const double a = 3 * s, b = 2 * s, c = 5 * s;
            for (const double t : {0.3 * c, 0.5 * c, c}) {  // c: the plane holds the top face
                for (const double along : {0.0, 1e6}) {     // the plane's own origin far along it
                    SCOPED_TRACE(testing::Message() << "at " << place.length() << ", scale " << s << ", height " << t
                                                    << ", plane origin " << along << " along it");
                    AcDb3dSolid solid;
                    ASSERT_EQ(solid.createBox(a, b, c), Acad::eOk);
                    ASSERT_EQ(solid.transformBy(motion * AcGeMatrix3d::translation({0, 0, c / 2})), Acad::eOk);
                    AcGePoint3d origin(along, -along, t);
                    AcGeVector3d normal(0, 0, 1);
                    origin.transformBy(motion);
                    normal.transformBy(motion);
                    AcDbRegion* section = nullptr;
                    ASSERT_EQ(solid.getSection(AcGePlane(origin, normal), section), Acad::eOk);
                    std::unique_ptr<AcDbRegion> owned(section);
                    ASSERT_FALSE(section->isNull());
                    double area = 0, perimeter = 0;
                    ASSERT_EQ(section->getArea(area), Acad::eOk);
                    ASSERT_EQ(section->getPerimeter(perimeter), Acad::eOk);
                    EXPECT_NEAR(area, a * b, 1e-9 * a * b);
                    EXPECT_NEAR(perimeter, 2 * (a + b), 1e-9 * (a + b));
                    AcGePlane plane;
                    ASSERT_EQ(section->getPlane(plane), Acad::eOk);
                    AcGePoint3d corner(a / 2, -b / 2, t);
                    corner.transformBy(motion);
                    EXPECT_NEAR(plane.distanceTo(corner), 0, 1e-9 * s + 1e-9);
                    AcDbVoidPtrArray edges;
                    ASSERT_EQ(section->explode(edges), Acad::eOk);
                    EXPECT_EQ(edges.length(), 4);
                    for (int i = 0; i < edges.length(); ++i) {
                        std::unique_ptr<AcDbCurve> edge(static_cast<AcDbCurve*>(edges[i]));
                        AcGePoint3d p;
                        ASSERT_EQ(edge->getStartPoint(p), Acad::eOk);
                        AcGePoint3d local = p;
                        local.transformBy(motion.inverse());
                        EXPECT_NEAR(std::abs(local.x), a / 2, 1e-9 * s + 1e-9);
                        EXPECT_NEAR(std::abs(local.y), b / 2, 1e-9 * s + 1e-9);
                        EXPECT_NEAR(local.z, t, 1e-9 * s + 1e-9);
                    }
                }
            }
            SCOPED_TRACE(testing::Message() << "tube at " << place.length() << ", scale " << s);
            const double R = 4 * s, r = 3 * s;
            AcDb3dSolid tube, bore;
            ASSERT_EQ(tube.createFrustum(10 * s, R, R, R), Acad::eOk);
            ASSERT_EQ(bore.createFrustum(12 * s, r, r, r), Acad::eOk);
            ASSERT_EQ(tube.booleanOper(AcDb::kBoolSubtract, &bore), Acad::eOk);
            ASSERT_EQ(tube.transformBy(motion), Acad::eOk);
            AcGePoint3d origin(0, 0, 1.7 * s);
            AcGeVector3d normal(0, 0, 1);
            origin.transformBy(motion);
            normal.transformBy(motion);
            AcDbRegion* section = nullptr;
            ASSERT_EQ(tube.getSection(AcGePlane(origin, normal), section), Acad::eOk);
            std::unique_ptr<AcDbRegion> owned(section);
            ASSERT_FALSE(section->isNull());
            double area = 0, perimeter = 0;
            ASSERT_EQ(section->getArea(area), Acad::eOk);
            ASSERT_EQ(section->getPerimeter(perimeter), Acad::eOk);
            EXPECT_NEAR(area, kPi * (R * R - r * r), 1e-9 * kPi * R * R);
            EXPECT_NEAR(perimeter, 2 * kPi * (R + r), 1e-9 * R);
            AcDbVoidPtrArray edges;
            ASSERT_EQ(section->explode(edges), Acad::eOk);
            EXPECT_EQ(edges.length(), 2);
            for (int i = 0; i < edges.length(); ++i) {
                std::unique_ptr<AcDbCurve> edge(static_cast<AcDbCurve*>(edges[i]));
                AcGePoint3d p;
                ASSERT_EQ(edge->getStartPoint(p), Acad::eOk);
                p.transformBy(motion.inverse());
                const double radius = std::hypot(p.x, p.y);
                EXPECT_TRUE(std::abs(radius - R) < 1e-9 * s + 1e-9 || std::abs(radius - r) < 1e-9 * s + 1e-9) << radius;
                EXPECT_NEAR(p.z, 1.7 * s, 1e-9 * s + 1e-9);
            }
        }
    }
}
