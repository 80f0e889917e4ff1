/*
 * Checks which grips a bar offers, where they stand, and how the shared record list behind them is
 * kept. AcDbGripDriver::offer produces the grips from the bar's section type, normal, path and
 * named field values, so the tests set these first. The results land in the driver's own list and
 * in the static SteelComponentData::msAppData, where the tests read codes, grip points and
 * reference points by position; the order of the records is therefore part of what is checked. The
 * last two tests work on the record list itself: how it is reserved, reset and turned into plain
 * points.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SectionBar.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbDatabase.h"
#include "host/graphics/AcDbGripData.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Stops at the first free record, which has both code -1 and a null object id. A list with no free
// record is read to its end, as happens when six grips fill six records.
std::vector<int> codesInUse() {
    std::vector<int> codes;
    for (const grip_data& record : SteelComponentData::msAppData) {
        if (record.gripCode == -1 && record.objectId.isNull()) break;
        codes.push_back(record.gripCode);
    }
    return codes;
}

/// A bar of 100 by 200 on a line along +x from the origin.
struct StraightBar : GripRecords {
    StraightBar() {
        bar.set_normal(AcGeVector3d::kXAxis);
        bar.set_pick_location(4);
        bar.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
    }
    BarMember member;
    TestBar& bar = member.bar;
    GripHost& host = member.host;
};

}  // namespace

TEST(SectionGrip, StraightMemberOffersEndsMiddleHandleAndExtensions) {
    StraightBar f;
    AcDbGripDriver driver(&f.host);
    ASSERT_EQ(driver.offer(), Acad::eOk);
    // The order goes along the path in pairs: start and its extension, middle and its lateral
    // handle, end and its extension.
    EXPECT_EQ(codesInUse(), (std::vector<int>{0, 4, 2, 6, 1, 5}));
    const AcGeVector3d d = f.bar.getDirection();
    // The extensions stand 20 outside the path ends, at -20 and 1020. The lateral handle stands 50
    // off the middle, half the bar's width of 100.
    const AcGePoint3d expected[] = {{0, 0, 0},    {-20, 0, 0}, {500, 0, 0}, AcGePoint3d(500, 0, 0) + d * 50,
                                    {1000, 0, 0}, {1020, 0, 0}};
    // The second grip of each pair keeps the path point of the first as its reference, so the
    // offset of the glyph does not enter the reference.
    const AcGePoint3d references[] = {{0, 0, 0}, {0, 0, 0}, {500, 0, 0}, {500, 0, 0}, {1000, 0, 0}, {1000, 0, 0}};
    ASSERT_EQ(driver.grips().length(), 6);
    for (int i = 0; i < 6; ++i) {
        expectNear(driver.grips()[i]->gripPoint(), expected[i], 1e-9);
        expectNear(SteelComponentData::msAppData[i].gripPoint, expected[i], 1e-9);
        expectNear(SteelComponentData::msAppData[i].referencePoint, references[i], 1e-9);
        EXPECT_EQ(driver.grips()[i]->appData(), nullptr);
        // Only the middle grip leaves its glyph to the host.
        EXPECT_EQ(driver.grips()[i]->worldDraw() == nullptr, i == 2) << i;
    }
}

TEST(SectionGrip, InsertionAtTheEndPutsTheStartGripOnThePathStart) {
    StraightBar f;
    // Moves the insertion point away from the path start; a start grip taken from it would stand
    // at x = 1000 instead of 0.
    f.bar.set_insertion_point(AcGePoint3d(1000, 0, 0));
    AcDbGripDriver driver(&f.host);
    driver.offer();
    expectNear(SteelComponentData::msAppData[0].gripPoint, AcGePoint3d::kOrigin, 0);
}

TEST(SectionGrip, CurvedPathExtendsOutwardAtItsEnd) {
    GripRecords records;
    BarMember member;
    TestBar& bar = member.bar;
    bar.set_path_extrude(new AcDbArc(AcGePoint3d::kOrigin, 500, 0, kPi / 2));
    bar.set_insertion_point(AcGePoint3d(500, 0, 0));
    AcDbGripDriver driver(&member.host);
    driver.offer();
    ASSERT_EQ(codesInUse(), (std::vector<int>{0, 4, 2, 6, 1, 5}));
    // The middle of the quarter arc lies at 45 degrees, so both coordinates are 500 / sqrt(2),
    // about 353.55.
    const double h = 500 / std::sqrt(2.0);
    expectNear(SteelComponentData::msAppData[2].gripPoint, AcGePoint3d(h, h, 0), 1e-6);
    // The lateral handle stands half the width off the middle, square to the chord of 0.1 back along the path
    // (which leans 0.1 / 1000 off the tangent).
    const AcGeVector3d off = SteelComponentData::msAppData[3].gripPoint - AcGePoint3d(h, h, 0);
    EXPECT_NEAR(off.length(), 50, 1e-6);
    // The offset of 50 times the lean of 1e-4 gives 0.005 along the tangent; the factor 1.01
    // leaves one percent of slack.
    EXPECT_NEAR(off.dotProduct(AcGeVector3d(-1, 1, 0).normal()), 0, 50 * 1e-4 * 1.01);
    // The outward direction at the end is a chord of 0.01: 20 along it ends within 20 * 0.01 / 1000 of (-20, 500).
    expectNear(SteelComponentData::msAppData[5].gripPoint, AcGePoint3d(-20, 500, 0), 2.1e-4);
}

TEST(SectionGrip, SectionsWithoutGrips) {
    AcDbDatabase database;
    AcDbObjectId assembly;
    ASSERT_EQ(database.addAcDbObject(assembly, new AcDbLine()), Acad::eOk);
    // The -1 is no section type: it selects the pass in which the bar keeps its type but gets an
    // assembly id, which alone is enough to take its grips away.
    for (int type : {int(kSphere), int(kCapPlate), int(kPanTread), -1}) {
        StraightBar f;
        if (type == -1) {
            f.bar.set_assembly_id(assembly);
        } else {
            f.bar.set_section_type(type);
        }
        AcDbGripDriver driver(&f.host);
        driver.offer();
        EXPECT_TRUE(driver.grips().isEmpty()) << type;
        EXPECT_TRUE(codesInUse().empty()) << type;
    }
    // No path, no grips; and only a member offers them.
    GripRecords records;
    BarMember bare;
    AcDbGripDriver driver(&bare.host);
    driver.offer();
    EXPECT_TRUE(driver.grips().isEmpty());
    StraightBar f;
    AcDb3dSolid solid;
    AcArray<AcDbGripData*> grips;
    // This bar has a path and would offer six grips to its own host. Given a plain solid it still
    // returns eOk, so a caller must look at the list and not at the status to learn whether there
    // are grips.
    EXPECT_EQ(f.bar.getGripPoints(&solid, grips, 1, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    EXPECT_TRUE(grips.isEmpty());
    EXPECT_TRUE(codesInUse().empty());
}

TEST(SectionGrip, GussetOffersChamferCornersOnlyWithBothDistances) {
    struct Case {
        double c1;
        std::vector<int> codes;
    };
    const std::vector<int> edges = {15, 16, 17, 18, 7, 8, 9, 10};
    std::vector<int> chamfered;
    // Each of the four corners gives three records, so twelve corner records come before the eight
    // edge records.
    for (int corner = 0; corner < 4; ++corner) chamfered.insert(chamfered.end(), {13, 14, 12});
    chamfered.insert(chamfered.end(), edges.begin(), edges.end());
    // The second chamfer distance stays 20 in both cases, so the zero in the first one alone
    // removes the corner grips.
    for (const Case& c : {Case{10, chamfered}, Case{0, edges}}) {
        StraightBar f;
        f.bar.set_section_type(kGussetPlate);
        f.bar.set_normal(AcGeVector3d::kZAxis);
        f.bar.SetDoubleValueAtField(L"TDES", 10);
        f.bar.SetDoubleValueAtField(L"Gusset_Plate_l1", 200);
        f.bar.SetDoubleValueAtField(L"Gusset_Plate_w1", 100);
        f.bar.SetDoubleValueAtField(L"Gusset_Plate_Distance_Chamfer1", c.c1);
        f.bar.SetDoubleValueAtField(L"Gusset_Plate_Distance_Chamfer2", 20);
        f.bar.SetIntegerValueAtField(L"GUSSET_CHAMFER_TYPE", 0);
        AcDbGripDriver driver(&f.host);
        driver.offer();
        EXPECT_EQ(codesInUse(), c.codes) << c.c1;
        const AcGeVector3d d = f.bar.getDirection(), v = f.bar.getVertical();
        // The plate's mid-plane: half the thickness of 10 along the +z normal.
        const AcGePoint3d centre(0, 0, 5);
        const grip_data* records = SteelComponentData::msAppData.asArrayPtr();
        if (c.c1 > 0) {
            // The first corner (+d, +v): 90 along d on the +v edge, 30 along v on the +d edge.
            expectNear(records[0].gripPoint, centre + v * 50 + d * 90, 1e-9);
            expectNear(records[1].gripPoint, centre + d * 100 + v * 30, 1e-9);
            // The middle of the cut, halfway between the two points above: (90 + 100) / 2 = 95
            // along d and (50 + 30) / 2 = 40 along v.
            expectNear(records[2].gripPoint, centre + d * 95 + v * 40, 1e-9);
            // Steps over the twelve corner records, so that the indices below count from the first
            // edge record in both cases.
            records += 12;
        }
        expectNear(records[0].gripPoint, centre + v * 50, 1e-9);
        // The edge records run +v, -v, +d, -d, first on the edges and then again further out. The
        // outer ones stand at 1.1 times the half size, 55 for 50 and 110 for 100, while their
        // reference stays on the edge.
        expectNear(records[4].gripPoint, centre + v * 55, 1e-9);
        expectNear(records[4].referencePoint, centre + v * 50, 1e-9);
        expectNear(records[7].gripPoint, centre - d * 110, 1e-9);
    }
}

TEST(SectionGrip, GussetOfChamferTypeOneShiftsTheCutEdges) {
    StraightBar f;
    f.bar.set_section_type(kGussetPlate);
    f.bar.set_normal(AcGeVector3d::kZAxis);
    f.bar.SetDoubleValueAtField(L"Gusset_Plate_l1", 200);
    f.bar.SetDoubleValueAtField(L"Gusset_Plate_w1", 100);
    f.bar.SetDoubleValueAtField(L"Gusset_Plate_Distance_Chamfer1", 10);
    f.bar.SetDoubleValueAtField(L"Gusset_Plate_Distance_Chamfer2", 20);
    f.bar.SetIntegerValueAtField(L"GUSSET_CHAMFER_TYPE", 1);
    AcDbGripDriver driver(&f.host);
    driver.offer();
    // This type gives the three records of a single corner, so the edge records start at index 3.
    EXPECT_EQ(codesInUse(), (std::vector<int>{13, 14, 12, 15, 16, 17, 18, 7, 8, 9, 10}));
    const AcGeVector3d d = f.bar.getDirection(), v = f.bar.getVertical();
    const grip_data* edges = SteelComponentData::msAppData.asArrayPtr() + 3;
    // The cut takes 10 off one end of the +v edge, so the middle of what remains moves back by 5.
    // The reference keeps the middle of the uncut edge.
    expectNear(edges[0].gripPoint, AcGePoint3d::kOrigin + v * 50 - d * 5, 1e-9);
    expectNear(edges[0].referencePoint, AcGePoint3d::kOrigin + v * 50, 1e-9);
    // The -v edge does not touch the cut corner and keeps its middle.
    expectNear(edges[1].gripPoint, AcGePoint3d::kOrigin - v * 50, 1e-9);
    // The +d edge loses 20 at its upper end, so its middle moves down by 10; the outer grip
    // checked next shifts by the same amount.
    expectNear(edges[2].gripPoint, AcGePoint3d::kOrigin + d * 100 - v * 10, 1e-9);
    expectNear(edges[6].gripPoint, AcGePoint3d::kOrigin + d * 110 - v * 10, 1e-9);
}

TEST(SectionGrip, GussetOfChamferTypesTwoAndFourCutTheCornersOnTheSideOfItsOrigin) {
    // Normal +z: direction -x, vertical +y; the plate 200 along the direction, 100 along the vertical, centred on
    // the origin, chamfers 10 along the direction and 20 along the vertical.
    struct Case {
        AcGePoint3d origin;
        std::vector<AcGePoint3d> points;
    };
    const Case cases[] = {
        // From the origin the insertion point lies along +vertical, square to the direction: the corners at
        // +vertical, and the edge middles at both ends of the direction move down by half the vertical chamfer.
        {{0, -50, 0},
         {{90, 50, 0},
          {100, 30, 0},
          {95, 40, 0},
          {-90, 50, 0},
          {-100, 30, 0},
          {-95, 40, 0},
          {0, 50, 0},
          {0, -50, 0},
          {-100, -10, 0},
          {100, -10, 0},
          {0, 55, 0},
          {0, -55, 0},
          {-110, -10, 0},
          {110, -10, 0}}},
        // From the origin the insertion point lies along the direction: the corners at +direction, and the edge
        // middles at both ends of the vertical move back by half the direction's chamfer.
        {{100, 0, 0},
         {{-90, -50, 0},
          {-100, -30, 0},
          {-95, -40, 0},
          {-90, 50, 0},
          {-100, 30, 0},
          {-95, 40, 0},
          {5, 50, 0},
          {5, -50, 0},
          {-100, 0, 0},
          {100, 0, 0},
          {5, 55, 0},
          {5, -55, 0},
          {-110, 0, 0},
          {110, 0, 0}}},
    };
    // Two corners of three records each, then the eight edge records, matching the order of the
    // points in each case. Within a corner, 13 is the cut's end on the edge along the direction,
    // 14 its end on the vertical edge and 12 its middle: (90, 50), (100, 30) and (95, 40) for the
    // first corner.
    const std::vector<int> codes = {13, 14, 12, 13, 14, 12, 15, 16, 17, 18, 7, 8, 9, 10};
    // Both types must give the same points, so each runs through both cases.
    for (const int type : {2, 4}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << type << " " << c.origin.x);
            StraightBar f;
            f.bar.set_section_type(kGussetPlate);
            f.bar.set_normal(AcGeVector3d::kZAxis);
            f.bar.SetDoubleValueAtField(L"Gusset_Plate_l1", 200);
            f.bar.SetDoubleValueAtField(L"Gusset_Plate_w1", 100);
            f.bar.SetDoubleValueAtField(L"Gusset_Plate_Distance_Chamfer1", 10);
            f.bar.SetDoubleValueAtField(L"Gusset_Plate_Distance_Chamfer2", 20);
            f.bar.SetIntegerValueAtField(L"GUSSET_CHAMFER_TYPE", type);
            // With the insertion point at (0, 0, 0), this point decides the cut side. From (0,
            // -50, 0) the way there is (0, 50, 0), along +vertical; from (100, 0, 0) it is (-100,
            // 0, 0), along the direction, which is -x.
            f.bar.SetPoint3dAtField(L"GUSSET_PLATE_ORIGIN_PT", c.origin);
            AcDbGripDriver driver(&f.host);
            driver.offer();
            // Has to stop the test on a mismatch, because the loop below indexes fourteen records
            // by position.
            ASSERT_EQ(codesInUse(), codes);
            for (std::size_t i = 0; i < c.points.size(); ++i) {
                expectNear(SteelComponentData::msAppData[static_cast<int>(i)].gripPoint, c.points[i], 1e-9);
            }
        }
    }
}

TEST(SectionGrip, BasePlateGripsStandOnTheUpwardFrameMovedByItsOffsets) {
    StraightBar f;
    f.bar.set_section_type(kBasePlate);
    // Points the data's normal down, so that the frame, which is turned up, and the thickness,
    // which follows the data, can be told apart.
    f.bar.set_normal(-AcGeVector3d::kZAxis);
    f.bar.SetDoubleValueAtField(L"BASEPLATE_X_OFFSET", 30);
    f.bar.SetDoubleValueAtField(L"BASEPLATE_Y_OFFSET", 0);
    f.bar.SetDoubleValueAtField(L"TDES", 20);
    f.bar.SetDoubleValueAtField(L"DEPTH", 400);
    f.bar.SetDoubleValueAtField(L"WIDTH", 300);
    AcDbGripDriver driver(&f.host);
    driver.offer();
    EXPECT_EQ(codesInUse(), (std::vector<int>{15, 16, 17, 18, 7, 8, 9, 10}));
    // The frame of the normal turned up, unrotated and not mirrored; the thickness goes along the data's normal.
    const AcGeVector3d n = AcGeVector3d::kZAxis;
    const AcGeVector3d d = -n.perpVector(), v = d.crossProduct(n);
    // The X offset of 30 runs along the perpendicular vector, opposite to d. The last term is half
    // the thickness of 20 along the downward normal, which puts the centre at z = -10.
    const AcGePoint3d centre = AcGePoint3d::kOrigin + n.perpVector().normal() * 30 - n * 10;
    const grip_data* records = SteelComponentData::msAppData.asArrayPtr();
    // DEPTH spans v and WIDTH spans d, so the edges lie at 200 and 150. The outer grips again
    // stand at 1.1 times that, at 220 and 165.
    expectNear(records[0].gripPoint, centre + v * 200, 1e-9);
    expectNear(records[3].gripPoint, centre - d * 150, 1e-9);
    expectNear(records[4].gripPoint, centre + v * 220, 1e-9);
    expectNear(records[4].referencePoint, centre + v * 200, 1e-9);
    expectNear(records[7].gripPoint, centre - d * 165, 1e-9);
}

TEST(SectionGrip, RecordListIsReservedResetAndReadAsPoints) {
    GripRecords records;
    SteelComponentData::putAppData();
    EXPECT_EQ(SteelComponentData::msAppData.length(), 4);
    // Points at the first free record, here the very first one; once every record is taken it is
    // null, as checked further down.
    EXPECT_EQ(SteelComponentData::currentAppData(), SteelComponentData::msAppData.asArrayPtr());

    StraightBar f;
    AcDbGripDriver driver(&f.host);
    driver.offer();
    // The six grips filled the four free records and appended two more.
    ASSERT_EQ(SteelComponentData::msAppData.length(), 6);
    EXPECT_EQ(SteelComponentData::currentAppData(), nullptr);
    // Reserving again adds nothing although no record is free, since the list is already longer
    // than the four it starts with.
    SteelComponentData::putAppData();
    EXPECT_EQ(SteelComponentData::msAppData.length(), 6);

    SteelComponentData::msAppData[1].isHot = true;
    // Drops one record, six to five, and resets code, object id and point in the rest. The hot
    // mark survives the reset, so code that reuses a record must not take it to be cleared.
    SteelComponentData::deleteAppData();
    ASSERT_EQ(SteelComponentData::msAppData.length(), 5);
    for (const grip_data& record : SteelComponentData::msAppData) {
        EXPECT_EQ(record.gripCode, -1);
        EXPECT_TRUE(record.objectId.isNull());
        expectNear(record.gripPoint, AcGePoint3d::kOrigin, 0);
    }
    EXPECT_TRUE(SteelComponentData::msAppData[1].isHot);
}

TEST(SectionGrip, PointFormListsTheGripPointsInUse) {
    GripRecords records;
    SteelComponentData::putAppData();
    for (int i = 0; i < 3; ++i) {
        SteelComponentData::msAppData[i].gripCode = i;
        SteelComponentData::msAppData[i].gripPoint = AcGePoint3d(i, 1, 0);
    }
    AcGePoint3dArray none;
    SteelComponentData::addGripPoint(none);
    ASSERT_EQ(none.length(), 3);
    for (int i = 0; i < 3; ++i) expectNear(none[i], AcGePoint3d(i, 1, 0), 0);

    // A code of -1 ends the listing, so only the first two records still count as in use.
    SteelComponentData::msAppData[2].gripCode = -1;
    // Comes in longer than the result and with foreign values: a length of 2 with (1, 1, 0) in
    // second place shows that the old entries are replaced and the surplus removed, not appended
    // to.
    AcGePoint3dArray five = {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}};
    SteelComponentData::addGripPoint(five);
    ASSERT_EQ(five.length(), 2);
    expectNear(five[1], AcGePoint3d(1, 1, 0), 0);
}
