#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDbCircle.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSweepOptions.h"
#include "trials/KernelCheck.h"

// Booleans of bodies that the kernel must not lose or refuse, near the origin and far from it: a crossing far out,
// and bodies wholly inside one another, where no face is split.

namespace {

constexpr double kPi = std::numbers::pi;

void moveTo(AcDb3dSolid& s, const AcGeVector3d& v) {
    ASSERT_EQ(s.transformBy(AcGeMatrix3d::translation(v)), Acad::eOk);
}

struct Op {
    AcDb::BoolOperType op;
    double volume;
};

}  // namespace

// A box 100 on a side and a round bar 40 across, 200 long, right through it, wherever they lie: near the origin,
// either side of 10 m out, where a Boolean starts to be worked with its crossing moved to the origin, and far out.
TEST(BooleanWholeBodies, ABoxAndABarThroughItAreCutAlikeNearTheOriginAndFarFromIt) {
    const double box = 1e6, crossing = kPi * 400 * 100, bar = kPi * 400 * 200;
    const AcGeVector3d places[] = {
        {0, 0, 0},     {9900, 0, 0},  {10100, 0, 0},           {9999.5, 0.4, 0}, {0, 0, 5e5},
        {1e6, 1e6, 0}, {1e7, 0, 3e6}, {-2.5e6, 7.3e5, -1.1e6}, {1e8, 0, 0},      {12345.678, -9876.54321, 4321.5}};
    const Op ops[] = {{AcDb::kBoolIntersect, crossing},
                      {AcDb::kBoolSubtract, box - crossing},
                      {AcDb::kBoolUnite, box + bar - crossing}};
    for (const AcGeVector3d& at : places) {
        for (const Op& op : ops) {
            SCOPED_TRACE(testing::Message() << at.x << "," << at.y << "," << at.z << " op " << int(op.op));
            AcDb3dSolid a, b;
            ASSERT_EQ(a.createBox(100, 100, 100), Acad::eOk);
            ASSERT_EQ(b.createFrustum(200, 20, 20, 20), Acad::eOk);
            moveTo(a, at);
            moveTo(b, at + AcGeVector3d(10, -15, 0));
            ASSERT_EQ(a.booleanOper(op.op, &b), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(a.body()));
            EXPECT_NEAR(volumeOf(a), op.volume, 1e-7 * op.volume);
            const AcGePoint3d c = centroidOf(a);
            if (op.op == AcDb::kBoolIntersect) {
                EXPECT_NEAR(c.x, at.x + 10, 1e-9 * std::max(1.0, at.length()));
                EXPECT_NEAR(c.y, at.y - 15, 1e-9 * std::max(1.0, at.length()));
                EXPECT_NEAR(c.z, at.z, 1e-9 * std::max(1.0, at.length()));
            }
        }
    }
}

// Two boxes 100 on a side overlapping by half in each direction, far out.
TEST(BooleanWholeBodies, BoxesOverlappingByHalfAreCutAlikeFarOut) {
    const AcGeVector3d places[] = {{0, 0, 0}, {1e6, 0, 0}, {3e6, -4e6, 2e5}};
    const Op ops[] = {{AcDb::kBoolIntersect, 125000}, {AcDb::kBoolSubtract, 875000}, {AcDb::kBoolUnite, 1875000}};
    for (const AcGeVector3d& at : places) {
        for (const Op& op : ops) {
            SCOPED_TRACE(testing::Message() << at.x << "," << at.y << "," << at.z << " op " << int(op.op));
            AcDb3dSolid a, b;
            ASSERT_EQ(a.createBox(100, 100, 100), Acad::eOk);
            ASSERT_EQ(b.createBox(100, 100, 100), Acad::eOk);
            moveTo(a, at);
            moveTo(b, at + AcGeVector3d(50, 50, 50));
            ASSERT_EQ(a.booleanOper(op.op, &b), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(a.body()));
            EXPECT_NEAR(volumeOf(a), op.volume, 1e-6 * op.volume);
        }
    }
}

// A ring round the origin of radius R, its tube 30 across, and a box 100 on a side centred on the tube far out: the
// crossing is the tube between the planes y = +-50, pi 30^2 times the length of the tube's centre line between
// them, 2 R asin(50 / R), to parts in R^-2.
TEST(BooleanWholeBodies, ARingRoundTheOriginCrossedFarOutIsCutWhereItsTubeLies) {
    for (const double R : {5e3, 2e4, 5e5}) {
        const double r = 15, crossing = kPi * r * r * 2 * R * std::asin(50 / R);
        AcDbCircle section(AcGePoint3d(R, 0, 0), AcGeVector3d::kYAxis, r);
        AcDbVoidPtrArray pieces, made;
        pieces.append(&section);
        ASSERT_EQ(AcDbRegion::createFromCurves(pieces, made), Acad::eOk);
        std::unique_ptr<AcDbRegion> face(static_cast<AcDbRegion*>(made[0]));
        const Op ops[] = {{AcDb::kBoolIntersect, crossing}, {AcDb::kBoolSubtract, 1e6 - crossing}};
        for (const Op& op : ops) {
            SCOPED_TRACE(testing::Message() << "R " << R << " op " << int(op.op));
            AcDb3dSolid ring, box;
            AcDbCircle path(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, R);
            ASSERT_EQ(ring.extrudeAlongPath(face.get(), &path), Acad::eOk);
            ASSERT_EQ(box.createBox(100, 100, 100), Acad::eOk);
            moveTo(box, {R, 0, 0});
            ASSERT_EQ(box.booleanOper(op.op, &ring), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(box.body()));
            EXPECT_NEAR(volumeOf(box), op.volume, 1e-6 * op.volume);
        }
    }
}

// Bodies wholly inside one another, no face of either split, near and far: a box in a box, a bar in a box, a ball in
// a box, and a box on the inside of another's face.
TEST(BooleanWholeBodies, ABodyWhollyInsideAnotherIsWorkedThoughNoFaceIsSplit) {
    const double big = 1e6, small = 8000, bar = kPi * 100 * 40, ball = 4 * kPi * 1000 / 3;
    enum Inner { box, cylinder, sphere, touching };
    const double inner[] = {small, bar, ball, small};
    for (const AcGeVector3d at : {AcGeVector3d(0, 0, 0), AcGeVector3d(2e6, 0, 0)}) {
        for (int kind = box; kind <= touching; ++kind) {
            const double v = inner[kind];
            const struct {
                AcDb::BoolOperType op;
                bool bigFirst;
                double volume;
            } ops[] = {{AcDb::kBoolSubtract, true, big - v}, {AcDb::kBoolIntersect, true, v},
                       {AcDb::kBoolUnite, true, big},        {AcDb::kBoolSubtract, false, 0},
                       {AcDb::kBoolIntersect, false, v},     {AcDb::kBoolUnite, false, big}};
            for (const auto& op : ops) {
                SCOPED_TRACE(testing::Message()
                             << at.x << " kind " << kind << " op " << int(op.op) << " bigFirst " << op.bigFirst);
                AcDb3dSolid outer, in;
                ASSERT_EQ(outer.createBox(100, 100, 100), Acad::eOk);
                switch (kind) {
                    case box: ASSERT_EQ(in.createBox(20, 20, 20), Acad::eOk); break;
                    case cylinder: ASSERT_EQ(in.createFrustum(40, 10, 10, 10), Acad::eOk); break;
                    case sphere: ASSERT_EQ(in.createSphere(10), Acad::eOk); break;
                    case touching:
                        ASSERT_EQ(in.createBox(20, 20, 20), Acad::eOk);
                        moveTo(in, {40, 0, 0});
                        break;
                }
                moveTo(outer, at);
                moveTo(in, at + AcGeVector3d(0, 5, -3) * (kind == touching ? 0 : 1));
                AcDb3dSolid& a = op.bigFirst ? outer : in;
                AcDb3dSolid& b = op.bigFirst ? in : outer;
                ASSERT_EQ(a.booleanOper(op.op, &b), Acad::eOk);
                if (op.volume == 0) {
                    EXPECT_LE(volumeOf(a), 1e-6);
                    continue;
                }
                EXPECT_TRUE(trials::kernelValid(a.body()));
                EXPECT_NEAR(volumeOf(a), op.volume, 1e-7 * op.volume);
            }
        }
    }
}

// Equal bodies, and bodies side by side sharing a face: no face lies inside the other.
TEST(BooleanWholeBodies, EqualBodiesAndBodiesSharingAFaceAreWorked) {
    for (const AcGeVector3d at : {AcGeVector3d(0, 0, 0), AcGeVector3d(0, 3e6, 1e5)}) {
        for (const bool round : {false, true}) {
            const double v = round ? kPi * 400 * 100 : 1e6;
            const struct {
                AcDb::BoolOperType op;
                double shift, volume;
            } ops[] = {{AcDb::kBoolIntersect, 0, v},   {AcDb::kBoolSubtract, 0, 0},   {AcDb::kBoolUnite, 0, v},
                       {AcDb::kBoolUnite, 100, 2 * v}, {AcDb::kBoolSubtract, 100, v}, {AcDb::kBoolIntersect, 100, 0}};
            for (const auto& op : ops) {
                SCOPED_TRACE(testing::Message()
                             << at.y << " round " << round << " op " << int(op.op) << " shift " << op.shift);
                AcDb3dSolid a, b;
                for (AcDb3dSolid* s : {&a, &b})
                    ASSERT_EQ(round ? s->createFrustum(100, 20, 20, 20) : s->createBox(100, 100, 100), Acad::eOk);
                moveTo(a, at);
                moveTo(b, at + AcGeVector3d(0, 0, op.shift));
                const Acad::ErrorStatus status = a.booleanOper(op.op, &b);
                ASSERT_EQ(status, Acad::eOk);
                if (op.volume == 0) {
                    EXPECT_LE(volumeOf(a), 1e-6);
                    continue;
                }
                EXPECT_TRUE(trials::kernelValid(a.body()));
                EXPECT_NEAR(volumeOf(a), op.volume, 1e-7 * op.volume);
            }
        }
    }
}

// A box 10 on a side wholly inside the tube, 30 across, of a ring round the origin of radius R: no face is split.
TEST(BooleanWholeBodies, ABoxWhollyInsideTheTubeOfARingFarOutIsWorked) {
    for (const double R : {5e3, 1e6}) {
        const double r = 15, tube = 2 * kPi * kPi * R * r * r, box = 1000;
        AcDbCircle section(AcGePoint3d(R, 0, 0), AcGeVector3d::kYAxis, r);
        AcDbVoidPtrArray pieces, made;
        pieces.append(&section);
        ASSERT_EQ(AcDbRegion::createFromCurves(pieces, made), Acad::eOk);
        std::unique_ptr<AcDbRegion> face(static_cast<AcDbRegion*>(made[0]));
        const struct {
            AcDb::BoolOperType op;
            bool ringFirst;
            double volume;
        } ops[] = {{AcDb::kBoolSubtract, true, tube - box},
                   {AcDb::kBoolIntersect, false, box},
                   {AcDb::kBoolSubtract, false, 0},
                   {AcDb::kBoolUnite, false, tube}};
        for (const auto& op : ops) {
            SCOPED_TRACE(testing::Message() << "R " << R << " op " << int(op.op) << " ringFirst " << op.ringFirst);
            AcDb3dSolid ring, cube;
            AcDbCircle path(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, R);
            ASSERT_EQ(ring.extrudeAlongPath(face.get(), &path), Acad::eOk);
            ASSERT_EQ(cube.createBox(10, 10, 10), Acad::eOk);
            moveTo(cube, {R, 0, 0});
            AcDb3dSolid& a = op.ringFirst ? ring : cube;
            AcDb3dSolid& b = op.ringFirst ? cube : ring;
            ASSERT_EQ(a.booleanOper(op.op, &b), Acad::eOk);
            if (op.volume == 0) {
                EXPECT_LE(volumeOf(a), 1e-6);
                continue;
            }
            EXPECT_NEAR(volumeOf(a), op.volume, 1e-6 * op.volume);
        }
    }
}

// A plate 1000 x 1000 x 20 far out, 40 holes 20 across cut one by one: each takes pi 100 20 off, and the placement
// of the faces left whole must not grow with the number of holes.
TEST(BooleanWholeBodies, APlateHoledAgainAndAgainFarOutKeepsAShortPlacement) {
    for (const AcGeVector3d at : {AcGeVector3d(1e6, -2e6, 5e5)}) {
        AcDb3dSolid plate;
        ASSERT_EQ(plate.createBox(1000, 1000, 20), Acad::eOk);
        moveTo(plate, at);
        int afterOne = 0;
        for (int hole = 1; hole <= 40; ++hole) {
            SCOPED_TRACE(testing::Message() << at.x << " hole " << hole);
            AcDb3dSolid pin;
            ASSERT_EQ(pin.createFrustum(40, 10, 10, 10), Acad::eOk);
            moveTo(pin, at + AcGeVector3d(-450 + 100 * ((hole - 1) % 10), -450 + 100 * ((hole - 1) / 10), 0));
            ASSERT_EQ(plate.booleanOper(AcDb::kBoolSubtract, &pin), Acad::eOk);
            EXPECT_NEAR(volumeOf(plate), 2e7 - hole * kPi * 100 * 20, 1e-7 * 2e7);
            if (hole == 1) afterOne = trials::kernelLongestPlacement(plate.body());
            EXPECT_LE(trials::kernelLongestPlacement(plate.body()), afterOne);
        }
    }
}

// Two thin boxes about the origin, one 1164.8 by 0.01224 by 0.0667, the other 36670 by 0.0056 by 1.304 turned about z
// by t: across y their strips cross at t in a parallelogram of 0.01224 * 0.0056 / sin t, which lies within the first
// box's length from t = 2e-5 on, and the first box's 0.0667 bounds it along z. Turned by 4e-5 and 1e-4, the kernel
// widens the vertices where their sides cross wider than either box, and its common part came out empty and its
// difference 2% heavy, with success.
TEST(BooleanWholeBodies, ThinBoxesCrossingAtAHairShareTheirCrossing) {
    for (const double turn : {4e-5, 1e-4, 1e-3}) {
        const double first = 1164.8 * 0.01224 * 0.0667, second = 36670 * 0.0056 * 1.304;
        const double common = 0.01224 * 0.0056 / std::sin(turn) * 0.0667;
        const Op ops[] = {{AcDb::kBoolIntersect, common},
                          {AcDb::kBoolSubtract, first - common},
                          {AcDb::kBoolUnite, first + second - common}};
        for (const Op& op : ops) {
            SCOPED_TRACE(testing::Message() << "turn " << turn << " op " << int(op.op));
            AcDb3dSolid a, b;
            ASSERT_EQ(a.createBox(1164.8, 0.01224, 0.0667), Acad::eOk);
            ASSERT_EQ(b.createBox(36670, 0.0056, 1.304), Acad::eOk);
            ASSERT_EQ(b.transformBy(AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis)), Acad::eOk);
            ASSERT_EQ(a.booleanOper(op.op, &b), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(a.body()));
            EXPECT_NEAR(volumeOf(a), op.volume, 1e-9 * op.volume);
        }
    }
}

// Two thin boxes 4,000 by 0.006 by 1.3 and 5,000 by 0.004 by 2 about one centre 374 km out, the second turned about
// z by t either way: their strips cross in a parallelogram of sides 0.006 / sin t and 0.004 / sin t, and of area
// 0.006 * 0.004 / sin t, within both boxes' lengths, by the first box's depth. The kernel widens their crossing into
// both boxes; moved near the origin, each Boolean of either box by the other comes out right, to the rounding of the
// corners so far out.
TEST(BooleanWholeBodies, ThinBoxesCrossingAtAHairFarOutShareTheirCrossing) {
    const AcGeVector3d far(3e5, -2e5, 1e5);
    const double first = 4000 * 0.006 * 1.3, second = 5000 * 0.004 * 2;
    const double bothFaces = 2 * (4000 * 0.006 + 4000 * 1.3 + 0.006 * 1.3 + 5000 * 0.004 + 5000 * 2 + 0.004 * 2);
    for (const double turn : {4e-5, -1e-4, 5e-6}) {
        const double across = std::sin(std::abs(turn));
        const double common = 0.006 * 0.004 / across * 1.3;
        const double commonFaces = 2 * 0.006 * 0.004 / across + 2 * (0.006 + 0.004) / across * 1.3;
        for (const bool firstCut : {true, false}) {
            const double own = firstCut ? first : second;
            const Op ops[] = {{AcDb::kBoolIntersect, common},
                              {AcDb::kBoolSubtract, own - common},
                              {AcDb::kBoolUnite, first + second - common}};
            for (const Op& op : ops) {
                SCOPED_TRACE(testing::Message()
                             << "turn " << turn << " first cut " << firstCut << " op " << int(op.op));
                AcDb3dSolid one, two;
                ASSERT_EQ(one.createBox(4000, 0.006, 1.3), Acad::eOk);
                ASSERT_EQ(two.createBox(5000, 0.004, 2), Acad::eOk);
                ASSERT_EQ(two.transformBy(AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis)), Acad::eOk);
                moveTo(one, far);
                moveTo(two, far);
                AcDb3dSolid& cut = firstCut ? one : two;
                ASSERT_EQ(cut.booleanOper(op.op, firstCut ? &two : &one), Acad::eOk);
                // Each face far out is set off by up to a rounding of its farthest coordinate, which moves the volume
                // by as much times the area of the faces that bound it: the common part's, or both boxes'.
                const double faces = op.op == AcDb::kBoolIntersect ? commonFaces : bothFaces;
                const double rounding = std::numeric_limits<double>::epsilon() * (far.length() + 5000) * faces;
                EXPECT_NEAR(volumeOf(cut), op.volume, 1e-9 * op.volume + rounding);
            }
        }
    }
}
