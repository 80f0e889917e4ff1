#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "PlateFixture.h"
#include "vantrel/sections/CapPlateSection.h"
#include "vantrel/sections/EndPlateSection.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHoleArea = kPi * 11 * 11;

class BasePlate : public MemberTest {};

/// The box of the four corners in the XY plane: min x, max x, min y, max y.
struct Box {
    double minX, maxX, minY, maxY;
};

Box boxOf(const AcGePoint3dArray& corners) {
    Box box{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
    for (const AcGePoint3d& p : corners) {
        box.minX = std::min(box.minX, p.x);
        box.maxX = std::max(box.maxX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxY = std::max(box.maxY, p.y);
    }
    return box;
}

void expectBox(const Box& actual, const Box& expected) {
    EXPECT_NEAR(actual.minX, expected.minX, 1e-9);
    EXPECT_NEAR(actual.maxX, expected.maxX, 1e-9);
    EXPECT_NEAR(actual.minY, expected.minY, 1e-9);
    EXPECT_NEAR(actual.maxY, expected.maxY, 1e-9);
}

TEST_F(BasePlate, CornersStartAtPlusDepthPlusWidth) {
    auto up = basePlateMember();
    // Facing +Z: d = -X, v = +Y.
    EXPECT_EQ(sectionOf<BasePlateSection>(*up).getArrayPoint(),
              (AcGePoint3dArray{{-200, 150, 0}, {-200, -150, 0}, {200, -150, 0}, {200, 150, 0}}));
    // Facing -Z the stored frame is d = +X; the outline takes the frame of the reversed normal instead.
    auto down = basePlateMember();
    sectionOf<BasePlateSection>(*down).set_normal(-AcGeVector3d::kZAxis);
    EXPECT_EQ(sectionOf<BasePlateSection>(*down).getArrayPoint(),
              (AcGePoint3dArray{{-200, 150, 0}, {-200, -150, 0}, {200, -150, 0}, {200, 150, 0}}));
    // A full turn, exactly, is not applied: not even rounding moves the corners.
    sectionOf<BasePlateSection>(*down).set_rotate_angle(6.283185307179586);
    const AcGePoint3d turned = sectionOf<BasePlateSection>(*down).getArrayPoint()[0];
    EXPECT_EQ(turned.x, -200.0);
    EXPECT_EQ(turned.y, 150.0);
    // A cap plate shifts by its offsets along X and Y, an end plate does not.
    for (int type : {kCapPlate, kEndPlate}) {
        auto plate = basePlateMember(type);
        sectionOf<BasePlateSection>(*plate).setOffsetXBasePlate(10);
        sectionOf<BasePlateSection>(*plate).setOffsetYBasePlate(5);
        const double shiftX = type == kCapPlate ? 10 : 0, shiftY = type == kCapPlate ? 5 : 0;
        expectNear(sectionOf<BasePlateSection>(*plate).getArrayPoint()[0], {-200 + shiftX, 150 + shiftY, 0}, 1e-12);
    }
}

TEST_F(BasePlate, RoundAndSlottedHolesUnderRotationAreCutWhole) {
    for (double slot : {0.0, 30.0}) {
        SCOPED_TRACE(slot);
        auto member = basePlateMember();
        auto& plate = sectionOf<BasePlateSection>(*member);
        addHoles(plate, slot);
        plate.set_rotate_angle(kPi / 6);
        plate.setBasePlateRotion(kPi / 6);
        plate.setHolesRotion(kPi / 12);
        const double hole = kHoleArea + slot * 22;
        EXPECT_NEAR(volumeOf(*member), (400 * 300 - 4 * hole) * 20, 1e-3);
        // The pattern turns by a quarter turn's half: a = (cos 45, sin 45), b = (-sin 45, cos 45).
        const AcGeVector3d a(std::sqrt(0.5), std::sqrt(0.5), 0), b(-std::sqrt(0.5), std::sqrt(0.5), 0);
        expectSamePoints(plate.getPtsHolesLocation(),
                         {AcGePoint3d::kOrigin + b * 50 - a * 60, AcGePoint3d::kOrigin + b * 50 + a * 60,
                          AcGePoint3d::kOrigin - b * 50 - a * 60, AcGePoint3d::kOrigin - b * 50 + a * 60},
                         1e-9);
    }
}

TEST_F(BasePlate, HolePatternsOfBaseAndEndPlates) {
    const struct {
        int type;
        AcGePoint3dArray centres;
        AcGePoint3d centre;
    } cases[] = {
        // Centred on the plate: rows toward -b, columns toward +a.
        {kBasePlate, {{-80, 50, 0}, {0, 50, 0}, {80, 50, 0}, {-80, -50, 0}, {0, -50, 0}, {80, -50, 0}}, {0, 0, 0}},
        // From the corner at +a, -b of a plate 300 wide and 200 long, 50 in: rows toward +b, columns toward -a.
        {kEndPlate, {{100, -50, 0}, {20, -50, 0}, {-60, -50, 0}, {100, 50, 0}, {20, 50, 0}, {-60, 50, 0}}, {20, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto member = basePlateMember(c.type);
        auto& plate = sectionOf<BasePlateSection>(*member);
        plate.setBasePlateWidth(300);
        plate.setBasePlateLength(200);
        plate.setApplyAnchorBolt(true);
        plate.setNumberRowBasePlate(2);
        plate.setNumberColumnBasePlate(3);
        plate.setBasePlateRowSpacing(100);
        plate.setBasePlateColumnSpacing(80);
        plate.setDiameterHoleBasePlate(20);
        if (c.type == kEndPlate) {
            plate.setOffsetXHoles(50);
            plate.setOffsetYHoles(50);
        }
        EXPECT_NEAR(volumeOf(*member), (300 * 200 - 6 * kPi * 100) * 20, 1e-3);
        expectSamePoints(plate.getPtsHolesLocation(), c.centres, 1e-9);
        expectNear(plate.getPtCenterHoles(), c.centre, 1e-9);
    }
}

// Nothing holds the holes inside the plate when it is built: a hole across an edge notches it and one beyond it cuts
// nothing, but one across a corner that misses the corner itself would cut the corner's tip off, and a plate in two
// pieces is not built. An end plate 300 by 200 facing +Z lays its hole out from (150, -100), at (150 - HX, -100 + HY).
TEST_F(BasePlate, AnEndPlateIsCutWhereItsHolesLie) {
    constexpr double kSteel = 300 * 200, kSound = kSteel - 100 * kPi;
    const struct {
        const char* name;
        double holeX, holeY;
        bool built;
        double area;
    } cases[] = {
        {"inside", 40, 60, true, kSound},
        // The part of a circle of radius 10 on the near side of a chord 5 from its centre.
        {"across the edge x = 150, its centre 5 inside", 5, 50, true, kSteel - (200 * kPi / 3 + 25 * std::sqrt(3.0))},
        {"beyond the edge x = 150, 10 clear of it", -20, 50, true, kSteel},
        {"across the corner, 8 from either edge and 11.3 from the corner", 8, 8, false, kSound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto member = basePlateMember(kEndPlate);
        auto& plate = sectionOf<BasePlateSection>(*member);
        plate.setBasePlateWidth(300);
        plate.setBasePlateLength(200);
        plate.setBasePlateHasHole(true);
        plate.setNumberRowBasePlate(1);
        plate.setNumberColumnBasePlate(1);
        plate.setDiameterHoleBasePlate(20);
        plate.setOffsetXHoles(50);
        plate.setOffsetYHoles(50);
        ASSERT_TRUE(member->updateSolid());
        plate.setOffsetXHoles(c.holeX);
        plate.setOffsetYHoles(c.holeY);
        EXPECT_EQ(member->updateSolid(), c.built);
        // A plate that is not built keeps the body it had.
        EXPECT_NEAR(massOf(*member).volume, c.area * 20, 1e-3);
        EXPECT_DOUBLE_EQ(plate.getOffsetXHoles(), c.holeX);
    }
}

TEST_F(BasePlate, WithoutTheHoleFlagsOrHolesThePlateIsWhole) {
    auto member = basePlateMember();
    auto& plate = sectionOf<BasePlateSection>(*member);
    addHoles(plate);
    plate.setBasePlateHasHole(false);
    EXPECT_NEAR(volumeOf(*member), 400 * 300 * 20, 1e-3);
    // Rows that were never set read -1: no holes, and a pattern centre all the same.
    plate.setBasePlateHasHole(true);
    plate.RemoveFieldItem(platekey::kRows);
    plate.setOffsetXBasePlate(10);
    EXPECT_NEAR(volumeOf(*member), 400 * 300 * 20, 1e-3);
    EXPECT_TRUE(plate.getPtsHolesLocation().isEmpty());
    expectNear(plate.getPtCenterHoles(), {10, 0, 0}, 1e-12);
    AcArray<AcGePoint3d> points;
    member->getStretchPoints(points);
    EXPECT_EQ(points.length(), 4);

    // An end plate without holes has its pattern centre on the insertion point.
    auto end = basePlateMember(kEndPlate);
    auto& endPlate = sectionOf<BasePlateSection>(*end);
    endPlate.setBasePlateHasHole(true);
    endPlate.set_insertion_point({1, 2, 3});
    endPlate.set_path_extrude(new AcDbLine({1, 2, 3}, {1, 2, 23}));
    EXPECT_NEAR(volumeOf(*end), 400 * 300 * 20, 1e-3);
    EXPECT_EQ(endPlate.getPtCenterHoles(), AcGePoint3d(1, 2, 3));
}

/// A base plate with four holes, facing up or down, whose edges are stretched.
class BasePlateStretch : public MemberTest {
protected:
    void SetUp() override {
        member = basePlateMember();
        plate = &sectionOf<BasePlateSection>(*member);
        addHoles(*plate);
    }
    void faceDown() {
        plate->set_normal(-AcGeVector3d::kZAxis);
        plate->set_path_extrude(new AcDbLine({0, 0, 0}, {0, 0, -20}));
    }
    std::unique_ptr<VantrelSteelComponent> member;
    BasePlateSection* plate = nullptr;
};

TEST_F(BasePlateStretch, EachEdgeMovesAloneAndTheHolesStay) {
    const struct {
        const char* edge;
        AcArray<int> indices;
        AcGeVector3d drag;
        Box box;
    } cases[] = {
        {"+d at x = -200", {0, 1}, {-20, 0, 0}, {-220, 200, -150, 150}},
        {"-v at y = -150", {1, 2}, {0, -20, 0}, {-200, 200, -170, 150}},
        {"-d at x = 200", {2, 3}, {20, 0, 0}, {-200, 220, -150, 150}},
        {"+v at y = 150", {3, 0}, {0, 20, 0}, {-200, 200, -150, 170}},
        {"+d inward, given the other way round", {1, 0}, {30, 0, 0}, {-170, 200, -150, 150}},
    };
    for (bool down : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.edge << (down ? ", facing down" : ""));
            SetUp();
            if (down) faceDown();
            ASSERT_TRUE(member->updateSolid());
            const AcGePoint3dArray holes = plate->getPtsHolesLocation();
            ASSERT_EQ(plate->moveStretchPointsAt(member.get(), c.indices, c.drag), Acad::eOk);
            expectBox(boxOf(plate->getArrayPoint()), c.box);
            expectSamePoints(plate->getPtsHolesLocation(), holes, 1e-9);
            const double area = (c.box.maxX - c.box.minX) * (c.box.maxY - c.box.minY);
            EXPECT_NEAR(massOf(*member).volume, (area - 4 * kHoleArea) * 20, 1e-3);
        }
    }
}

TEST_F(BasePlateStretch, AHoleThatWouldLeaveThePlateRefusesTheStretch) {
    // The holes reach x = 71; the -d edge at x = 200 dragged 140 in would leave them on the edge.
    ASSERT_EQ(plate->moveStretchPointsAt(member.get(), {2, 3}, {-140, 0, 0}), Acad::eOk);
    EXPECT_DOUBLE_EQ(plate->getBasePlateWidth(), 400);
    EXPECT_DOUBLE_EQ(plate->getOffsetXBasePlate(), 0);
    // 120 in leaves 9 of steel beside them.
    ASSERT_EQ(plate->moveStretchPointsAt(member.get(), {2, 3}, {-120, 0, 0}), Acad::eOk);
    EXPECT_DOUBLE_EQ(plate->getBasePlateWidth(), 280);

    // A single hole needs no spacing and is held all the same: it reaches x = 11 at the plate's centre.
    SetUp();
    plate->setNumberRowBasePlate(1);
    plate->setNumberColumnBasePlate(1);
    plate->setBasePlateRowSpacing(0);
    plate->setBasePlateColumnSpacing(0);
    ASSERT_EQ(plate->moveStretchPointsAt(member.get(), {2, 3}, {-195, 0, 0}), Acad::eOk);
    EXPECT_DOUBLE_EQ(plate->getBasePlateWidth(), 400);
    ASSERT_EQ(plate->moveStretchPointsAt(member.get(), {2, 3}, {-180, 0, 0}), Acad::eOk);
    EXPECT_DOUBLE_EQ(plate->getBasePlateWidth(), 220);
    EXPECT_DOUBLE_EQ(plate->getOffsetXBasePlate(), -90);
}

TEST_F(BasePlateStretch, OddStretchesChangeNothing) {
    plate->setBasePlateHasHole(false);
    const struct {
        const char* what;
        AcArray<int> indices;
        AcGeVector3d drag;
    } cases[] = {
        {"along the edge", {0, 1}, {0, 15, 0}},    {"inward past the far edge", {2, 3}, {-500, 0, 0}},
        {"opposite corners", {0, 2}, {-20, 0, 0}}, {"an index beyond the corners", {3, 4}, {-20, 0, 0}},
        {"three corners", {0, 1, 2}, {-20, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(plate->moveStretchPointsAt(member.get(), c.indices, c.drag), Acad::eOk);
        EXPECT_DOUBLE_EQ(plate->getBasePlateWidth(), 400);
        EXPECT_DOUBLE_EQ(plate->getBasePlateLength(), 300);
        EXPECT_DOUBLE_EQ(plate->getOffsetXBasePlate(), 0);
        EXPECT_DOUBLE_EQ(plate->getOffsetYBasePlate(), 0);
    }
}

TEST_F(BasePlateStretch, HoleOffsetsFollowEitherHoleFlag) {
    const struct {
        bool hole, anchor;
        double holeX;
    } cases[] = {{true, false, 10}, {false, true, 10}, {false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hole << c.anchor);
        SetUp();
        plate->setBasePlateHasHole(c.hole);
        plate->setApplyAnchorBolt(c.anchor);
        plate->setOffsetYHoles(7);
        ASSERT_EQ(plate->moveStretchPointsAt(member.get(), {0, 1}, {-20, 0, 0}), Acad::eOk);
        EXPECT_DOUBLE_EQ(plate->getOffsetXBasePlate(), -10);
        EXPECT_NEAR(plate->getOffsetXHoles(), c.holeX, 1e-12);
        EXPECT_NEAR(plate->getOffsetYHoles(), c.hole || c.anchor ? 7 : 0, 1e-12);
    }
}

TEST_F(BasePlateStretch, RotatedOffsetsMoveAlongTheTurnedPlate) {
    // The outline turns with the member's frame; "BASEPLATE_ROTATION" turns only the axes of the holes.
    const struct {
        const char* name;
        double frameTurn, plateTurn;
        AcGeVector3d drag;
        double offsetX, offsetY;
        Box box;
    } cases[] = {
        // d = -Y, v = -X: the +d edge lies at y = -200, and the drag changes Y instead of X.
        {"frame and plate turned", kPi / 2, kPi / 2, {0, -20, 0}, 0, -10, {-150, 150, -220, 200}},
        {"frame turned", kPi / 2, 0, {0, -20, 0}, 0, -10, {-150, 150, -220, 200}},
        // The outline as it stands, its +d edge at x = -200.
        {"plate turned", 0, kPi / 2, {-20, 0, 0}, -10, 0, {-220, 200, -150, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        plate->set_rotate_angle(c.frameTurn);
        plate->setBasePlateRotion(c.plateTurn);
        plate->setBasePlateHasHole(false);
        ASSERT_EQ(plate->moveStretchPointsAt(member.get(), {0, 1}, c.drag), Acad::eOk);
        EXPECT_DOUBLE_EQ(plate->getBasePlateWidth(), 420);
        EXPECT_NEAR(plate->getOffsetXBasePlate(), c.offsetX, 1e-12);
        EXPECT_NEAR(plate->getOffsetYBasePlate(), c.offsetY, 1e-12);
        expectBox(boxOf(plate->getArrayPoint()), c.box);
    }
}

TEST_F(BasePlateStretch, AllFourCornersMoveThePlate) {
    ASSERT_EQ(plate->moveStretchPointsAt(member.get(), {0, 1, 2, 3}, {5, 6, 7}), Acad::eOk);
    EXPECT_EQ(plate->getArrayPoint()[0], AcGePoint3d(-195, 156, 7));
    EXPECT_NEAR(massOf(*member).centroid.z, 17, 1e-9);
}

TEST_F(BasePlateStretch, AMoveOfAPlateThatCannotBeBuiltIsNotMade) {
    ASSERT_TRUE(member->updateSolid());
    const Mass before = massOf(*member);
    // 17 x 17 holes are more than the 256 that a plate is built with.
    plate->setNumberRowBasePlate(17);
    plate->setNumberColumnBasePlate(17);
    plate->setBasePlateRowSpacing(10);
    plate->setBasePlateColumnSpacing(10);
    plate->setDiameterHoleBasePlate(5);
    const AcGePoint3dArray corners = plate->getArrayPoint();
    EXPECT_EQ(plate->moveStretchPointsAt(member.get(), {0, 1, 2, 3}, {5, 6, 7}), Acad::eGeneralModelingFailure);
    EXPECT_EQ(plate->getArrayPoint(), corners);
    EXPECT_EQ(plate->get_insertion_point(), AcGePoint3d::kOrigin);
    EXPECT_EQ(massOf(*member).volume, before.volume);
}

TEST_F(BasePlateStretch, ACapPlateTakesItsTwoPointsAsTheFirstEdge) {
    auto cap = basePlateMember(kCapPlate);
    auto& capPlate = sectionOf<CapPlateSection>(*cap);
    AcArray<AcGePoint3d> points;
    cap->getStretchPoints(points);
    EXPECT_EQ(points, (AcArray<AcGePoint3d>{{0, 0, 0}, {0, 0, 20}}));
    ASSERT_EQ(capPlate.moveStretchPointsAt(cap.get(), {0, 1}, {-20, 0, 0}), Acad::eOk);
    expectBox(boxOf(capPlate.getArrayPoint()), {-220, 200, -150, 150});
}

TEST_F(BasePlateStretch, AnEndPlateFindsItsEdgeAfterItsOffsetsMoved) {
    auto end = basePlateMember(kEndPlate);
    auto& endPlate = sectionOf<EndPlateSection>(*end);
    ASSERT_EQ(endPlate.moveStretchPointsAt(end.get(), {0, 1}, {-20, 0, 0}), Acad::eOk);
    EXPECT_DOUBLE_EQ(endPlate.getBasePlateWidth(), 420);
    // The outline ignores the plate offsets: the plate moves instead, and its far edge stays.
    EXPECT_DOUBLE_EQ(endPlate.getOffsetXBasePlate(), 0);
    expectBox(boxOf(endPlate.getArrayPoint()), {-220, 200, -150, 150});
    // The -v edge, now that the plate has moved.
    ASSERT_EQ(endPlate.moveStretchPointsAt(end.get(), {1, 2}, {0, -20, 0}), Acad::eOk);
    EXPECT_DOUBLE_EQ(endPlate.getBasePlateWidth(), 420);
    EXPECT_DOUBLE_EQ(endPlate.getBasePlateLength(), 320);
    expectBox(boxOf(endPlate.getArrayPoint()), {-220, 200, -170, 150});

    // Standing across a beam along +X, the plate's first edge lies at +Y, the member's -d side.
    auto standing = basePlateMember(kEndPlate);
    auto& across = sectionOf<EndPlateSection>(*standing);
    across.set_normal(AcGeVector3d::kXAxis);
    across.set_path_extrude(new AcDbLine({0, 0, 0}, {20, 0, 0}));
    expectNear(across.getArrayPoint()[0], {0, 200, 150}, 1e-12);
    ASSERT_EQ(across.moveStretchPointsAt(standing.get(), {0, 1}, {0, 20, 0}), Acad::eOk);
    EXPECT_DOUBLE_EQ(across.getBasePlateWidth(), 420);
    EXPECT_DOUBLE_EQ(across.getBasePlateLength(), 300);
    expectNear(across.getArrayPoint()[0], {0, 220, 150}, 1e-9);
    expectNear(across.getArrayPoint()[2], {0, -200, -150}, 1e-9);
}

/// An end plate 300 wide along d = -X and 200 long along v = +Y at the origin, with two rows of three holes of 20
/// measured from its corner at +X, -Y: they lie at x = 100, 20, -60 and y = -50, 50.
class EndPlateStretch : public MemberTest {
protected:
    void SetUp() override {
        member = basePlateMember(kEndPlate);
        plate = &sectionOf<EndPlateSection>(*member);
        plate->setBasePlateWidth(300);
        plate->setBasePlateLength(200);
        plate->setBasePlateHasHole(true);
        plate->setNumberRowBasePlate(2);
        plate->setNumberColumnBasePlate(3);
        plate->setBasePlateRowSpacing(100);
        plate->setBasePlateColumnSpacing(80);
        plate->setDiameterHoleBasePlate(20);
        plate->setOffsetXHoles(50);
        plate->setOffsetYHoles(50);
    }
    std::unique_ptr<VantrelSteelComponent> member;
    EndPlateSection* plate = nullptr;
};

TEST_F(EndPlateStretch, TheDraggedEdgeMovesAndTheFarEdgeStays) {
    // A plate 12 long about y = 50: its edges at y = 44 and 56.
    auto end = plateMember(kEndPlate, 20, {0, 50, 0});
    auto& narrow = sectionOf<EndPlateSection>(*end);
    narrow.setBasePlateWidth(400);
    narrow.setBasePlateLength(12);
    expectBox(boxOf(narrow.getArrayPoint()), {-200, 200, 44, 56});
    for (double top : {58.0, 60.0}) {
        SCOPED_TRACE(top);
        ASSERT_EQ(narrow.moveStretchPointsAt(end.get(), {3, 0}, {0, 2, 0}), Acad::eOk);
        expectBox(boxOf(narrow.getArrayPoint()), {-200, 200, 44, top});
        EXPECT_NEAR(massOf(*end).volume, 400 * (top - 44) * 20, 1e-6);
    }
    EXPECT_FALSE(narrow.ExistingFieldName(platekey::kOffsetX));
    EXPECT_FALSE(narrow.ExistingFieldName(platekey::kOffsetY));
}

TEST_F(EndPlateStretch, EachEdgeMovesAloneAndTheHolesStay) {
    const struct {
        const char* edge;
        AcArray<int> indices;
        AcGeVector3d drag;
        Box box;
        bool inward;
    } cases[] = {
        {"+d at x = -150", {0, 1}, {-20, 0, 0}, {-170, 150, -100, 100}, false},
        {"+d inward, given the other way round", {1, 0}, {20, 0, 0}, {-130, 150, -100, 100}, true},
        {"-v at y = -100", {1, 2}, {0, -20, 0}, {-150, 150, -120, 100}, false},
        {"-v inward", {2, 1}, {0, 20, 0}, {-150, 150, -80, 100}, true},
        {"-d at x = 150", {2, 3}, {20, 0, 0}, {-150, 170, -100, 100}, false},
        {"-d inward", {2, 3}, {-20, 0, 0}, {-150, 130, -100, 100}, true},
        {"+v at y = 100", {3, 0}, {0, 20, 0}, {-150, 150, -100, 120}, false},
        {"+v inward", {0, 3}, {0, -20, 0}, {-150, 150, -100, 80}, true},
        {"-d obliquely, by the drag's full length", {2, 3}, {20, 15, 0}, {-150, 175, -100, 100}, false},
    };
    constexpr double kSixHoles = 6 * kPi * 10 * 10;
    // Turned a quarter about their mean at (20, 0) the holes reach y = 90: inward drags of the v edges would cut
    // them, and only the outward drags are tried.
    for (double holeRotation : {0.0, kPi / 2}) {
        for (bool down : {false, true}) {
            for (const auto& c : cases) {
                if (holeRotation != 0.0 && c.inward) continue;
                SCOPED_TRACE(testing::Message()
                             << c.edge << ", holes turned " << holeRotation << (down ? ", facing down" : ""));
                SetUp();
                plate->setHolesRotion(holeRotation);
                if (down) {
                    plate->set_normal(-AcGeVector3d::kZAxis);
                    plate->set_path_extrude(new AcDbLine({0, 0, 0}, {0, 0, -20}));
                }
                ASSERT_TRUE(member->updateSolid());
                const AcGePoint3dArray holes = plate->getPtsHolesLocation();
                ASSERT_EQ(holes.length(), 6);
                ASSERT_EQ(plate->moveStretchPointsAt(member.get(), c.indices, c.drag), Acad::eOk);
                expectBox(boxOf(plate->getArrayPoint()), c.box);
                const double area = (c.box.maxX - c.box.minX) * (c.box.maxY - c.box.minY);
                EXPECT_NEAR(massOf(*member).volume, (area - kSixHoles) * 20, 1e-3);
                expectSamePoints(plate->getPtsHolesLocation(), holes, 1e-9);
            }
        }
    }
}

TEST_F(EndPlateStretch, AHoleThatWouldLeaveThePlateRefusesTheStretch) {
    // The holes reach x = 110; the -d edge at x = 150 dragged 45 in would cut them.
    ASSERT_EQ(plate->moveStretchPointsAt(member.get(), {2, 3}, {-45, 0, 0}), Acad::eOk);
    EXPECT_DOUBLE_EQ(plate->getBasePlateWidth(), 300);
    EXPECT_DOUBLE_EQ(plate->getOffsetXHoles(), 50);
    EXPECT_EQ(plate->get_insertion_point(), AcGePoint3d::kOrigin);
    // 35 in leaves 5 of steel beside them.
    ASSERT_EQ(plate->moveStretchPointsAt(member.get(), {2, 3}, {-35, 0, 0}), Acad::eOk);
    EXPECT_DOUBLE_EQ(plate->getBasePlateWidth(), 265);
    EXPECT_NEAR(plate->getOffsetXHoles(), 15, 1e-12);
    expectBox(boxOf(plate->getArrayPoint()), {-150, 115, -100, 100});
}

}  // namespace
