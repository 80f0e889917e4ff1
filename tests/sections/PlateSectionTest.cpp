/*
 * Checks the plate section through its whole life: building regions and bodies, reading sizes,
 * filing to and from a drawing record, copying, showing grips and stretching. The create type
 * decides which source gives the outline: a point list, a set of owned curves, or thickness by
 * height swept along the path. Most tests set that type first and the matching data next, then
 * build the body or drag stretch points and compare volumes and coordinates with values worked out
 * by hand. Refused changes are checked too: they must leave the outline, path and body as they
 * were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "PlateFixture.h"
#include "datamodel/Records.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/modeler/AcDbRegion.h"

using namespace records;

namespace {

constexpr double kPi = 3.14159265358979323846;

/// An L of 100 x 40 and 40 x 40 above it: 5600 of area.
AcGePoint3dArray lShape() {
    // The area is 100 x 40 = 4000 for the foot plus 40 x 40 = 1600 for the upright, 5600 in all.
    // The last point does not repeat the first, as the closing edge is implied.
    return {{0, 0, 0}, {100, 0, 0}, {100, 40, 0}, {40, 40, 0}, {40, 80, 0}, {0, 80, 0}};
}

/// A half disc of radius 50 on the X axis: pi * 2500 / 2 of area. The plate owns the curves.
AcArray<AcDbCurve*> halfDisc() {
    // The line closes the arc along its diameter, so the two curves share both ends, (-50, 0, 0)
    // and (50, 0, 0), and form one loop. Each call makes new curves, so two plates never share
    // them.
    return {new AcDbLine({-50, 0, 0}, {50, 0, 0}), new AcDbArc({0, 0, 0}, 50, 0, kPi)};
}

class Plate : public MemberTest {};

/// Frees the process-wide grip records around a test.
struct GripRecords {
    GripRecords() { reset(); }
    ~GripRecords() { reset(); }
    // The array is static, so records left by one test would still be there in the next and shift
    // the indexes it reads.
    static void reset() { SteelComponentData::msAppData.setLogicalLength(0); }
};

TEST_F(Plate, BodiesOfEachCreateTypeHaveTheOutlineTimesThePath) {
    // For an outline of points or curves the path gives the thickness, here 10, so the body is the
    // outline's area times the path's length.
    auto points = plateMember(kPlate, 10);
    sectionOf<PlateSection>(*points).setTypeCreatePlate(kPlateFromPoints);
    sectionOf<PlateSection>(*points).setPlatePointList(lShape());
    EXPECT_NEAR(volumeOf(*points), 5600 * 10, 1e-6);

    auto curves = plateMember(kPlate, 8);
    sectionOf<PlateSection>(*curves).setTypeCreatePlate(kPlateFromCurves);
    sectionOf<PlateSection>(*curves).setPlateCurve(halfDisc());
    EXPECT_NEAR(volumeOf(*curves), kPi * 2500 / 2 * 8, 1e-3);

    // Thickness 10 along d by height 200 along v, swept 500 along a skew normal.
    auto rectangle = plateMember(kPlate, 0);
    // The member starts with a path of no length, which is replaced below once the skew normal and
    // the insertion point are set. The new path has to start at that insertion point and run along
    // that normal.
    auto& plate = sectionOf<PlateSection>(*rectangle);
    plate.setTypeCreatePlate(kPlateThicknessByDepth);
    plate.setPlateThickness(10);
    plate.setPlateHeight(200);
    plate.set_normal(AcGeVector3d(1, 2, 2).normal());
    plate.set_insertion_point({5, 5, 5});
    plate.set_path_extrude(new AcDbLine({5, 5, 5}, AcGePoint3d(5, 5, 5) + AcGeVector3d(1, 2, 2).normal() * 500));
    EXPECT_NEAR(volumeOf(*rectangle), 10 * 200 * 500, 1e-3);
    // The area is that of the plate's face, path length 500 by height 200 = 100000, and not that
    // of the 10 x 200 section which is swept.
    EXPECT_NEAR(plate.get_platearea(), 500 * 200, 1e-9);
    EXPECT_NEAR(plate.getLength(), 500, 1e-9);
    EXPECT_NEAR(plate.getWidth(), 200, 1e-9);
    // The rectangle's middle is the draw base point.
    const AcGePoint3d middle = AcGePoint3d(5, 5, 5) + plate.getDirection() * 5 + plate.getVertical() * 100;
    expectNear(plate.getBasePointToDrawFromInsertPoint(), middle, 1e-9);
}

TEST_F(Plate, ANewPlateHasNoOutline) {
    PlateSection plate;
    EXPECT_EQ(plate.get_section_type(), kPlate);
    AcArray<void*> regions;
    EXPECT_FALSE(plate.createRegions(&regions));
    EXPECT_TRUE(regions.isEmpty());
    EXPECT_TRUE(plate.getArrayPoint().isEmpty());
    EXPECT_EQ(plate.getBasePointToDrawFromInsertPoint(), AcGePoint3d::kOrigin);
    // The loop goes in holding one point so that the test can tell an untouched loop from one that
    // was emptied or filled.
    AcGePoint3dArray loop{{1, 1, 1}};
    EXPECT_EQ(plate.getCollectionMeshAt(0, loop), 1);
    EXPECT_EQ(loop.length(), 1);
    EXPECT_EQ(plate.getCollectionMeshAt(1, loop), -1);
    // Two points enclose nothing, so the list is refused and the plate stays without points. Three
    // are the fewest the tests here see accepted.
    plate.setPlatePointList({{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(plate.getPlatePointList().isEmpty());
}

TEST_F(Plate, LengthAndWidthOfAnOutlineComeFromItsRegionLaidFlat) {
    // The L stood up in the XZ plane: 100 along x, 80 along the tilted direction.
    AcGePoint3dArray standing;
    // Each (x, y, 0) becomes (x, 0, y). Measured in world XY this outline would be a line with no
    // area, so the sizes below come out right only if they are taken in the outline's own plane.
    for (const AcGePoint3d& p : lShape()) standing.append({p.x, 0, p.y});
    PlateSection plate;
    plate.setTypeCreatePlate(kPlateFromPoints);
    plate.setPlatePointList(standing);
    EXPECT_NEAR(plate.getWidth(), 100, 1e-9);
    EXPECT_NEAR(plate.getLength(), 80, 1e-9);
    EXPECT_NEAR(plate.get_platearea(), 5600, 1e-6);
}

/// The plate's part of the record: what follows the path kind 8 and precedes the three id counts and the last two
/// fields.
Items tailOf(const PlateSection& plate) {
    // Files the plate into memory and cuts its own items out of the middle of the record. The end
    // is found by counting back five items, the three id counts and the last two fields; the start
    // has to be searched for.
    AcDbRecordingFiler filer;
    plate.dwgOutFields(&filer);
    const Items& items = filer.items();
    auto begin = items.begin();
    // The store's record is variable, so find the path kind after the neutral-axis flag, the last double pair.
    for (auto it = items.end() - 6; it != items.begin(); --it) {
        // The search runs backwards and stops at the match nearest the end: a real 0, then 10,
        // then the path kind 8. Starting six items from the end keeps the look at the next item
        // inside the record. Without a match the whole front of the record is returned, and the
        // caller's comparison fails.
        if (*it == int32(10) && *(it - 1) == real(0) && *(it + 1) == int32(8)) {
            // Two items on from the 10 passes over both it and the path kind, so the tail starts
            // at the create type.
            begin = it + 2;
            break;
        }
    }
    return Items(begin, items.end() - 5);
}

TEST_F(Plate, RecordTailHoldsTheCreateTypeAndTheOutline) {
    PlateSection points;
    points.setTypeCreatePlate(kPlateFromPoints);
    points.setPlatePointList({{0, 0, 0}, {10, 0, 0}, {10, 5, 2}});
    // The tail is the create type 0, the count 3 and then the points themselves.
    EXPECT_EQ(tailOf(points), (Items{int32(0), int32(3), point(0, 0, 0), point(10, 0, 0), point(10, 5, 2)}));

    PlateSection curves;
    curves.setTypeCreatePlate(kPlateFromCurves);
    curves.setPlateCurve({new AcDbLine({-50, 0, 0}, {50, 0, 0}), new AcDbArc({0, 0, 0}, 50, 0, kPi),
                          new AcDbCircle({1, 2, 3}, {0, 0, 1}, 4), nullptr});
    // After create type 1 and the count 4, each curve is a tag followed by its own fields: 1 for a
    // line with its two ends, 4 for an arc with centre, radius, normal and both angles, 2 for a
    // circle with centre, radius and normal. The empty entry is counted too and is filed as a bare
    // tag 8, so it keeps its place in the list.
    EXPECT_EQ(tailOf(curves), (Items{int32(1), int32(4), int32(1), point(-50, 0, 0), point(50, 0, 0), int32(4),
                                     point(0, 0, 0), real(50), vector(0, 0, 1), real(0), real(kPi), int32(2),
                                     point(1, 2, 3), real(4), vector(0, 0, 1), int32(8)}));

    for (int type : {kPlateNotSet, kPlateThicknessByDepth}) {
        PlateSection plate;
        plate.setTypeCreatePlate(type);
        // The points are set on purpose: with these create types they must not reach the record,
        // which holds the type alone.
        plate.setPlatePointList(lShape());
        EXPECT_EQ(tailOf(plate), Items{int32(type)});
    }
}

TEST_F(Plate, RecordTailReadsBackIntoANewPlate) {
    PlateSection curves;
    curves.setTypeCreatePlate(kPlateFromCurves);
    curves.setPlateCurve(halfDisc());
    AcDbRecordingFiler filer;
    curves.dwgOutFields(&filer);
    filer.rewind();
    PlateSection read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEndOfRecord());
    ASSERT_EQ(read.getPlateCurve().length(), 2);
    EXPECT_NE(AcDbArc::cast(read.getPlateCurve()[1]), nullptr);
    // Reading makes new curves, so the two plates own separate ones and each can free its own.
    EXPECT_NE(read.getPlateCurve()[0], curves.getPlateCurve()[0]);

    // A stored list of two points is not applied.
    PlateSection two;
    two.setTypeCreatePlate(kPlateFromPoints);
    AcDbRecordingFiler short_;
    two.dwgOutFields(&short_);
    Items items = short_.items();
    const Items tail = {int32(0), int32(2), point(0, 0, 0), point(1, 0, 0)};
    // The plate has no points, so its tail is just two items, the create type and a count of 0.
    // They are swapped for a tail that claims two points, and the five closing items stay in place
    // behind it.
    items.erase(items.end() - 7, items.end() - 5);
    items.insert(items.end() - 5, tail.begin(), tail.end());
    fill(short_, items);
    PlateSection kept;
    // The L is there before the read, so that a skipped list shows as the old points surviving.
    // The create type is still taken from the record.
    kept.setPlatePointList(lShape());
    ASSERT_EQ(kept.dwgInFields(&short_), Acad::eOk);
    EXPECT_EQ(kept.getTypeCreatePlate(), kPlateFromPoints);
    EXPECT_EQ(kept.getPlatePointList(), lShape());

    // A curve tag that no plate files gives no length to pass its fields by: the record is kept as a proxy and
    // the plate keeps its curves.
    PlateSection line;
    line.setTypeCreatePlate(kPlateFromCurves);
    // The empty entry comes last so that its bare tag 8 is the item just before the five closing
    // ones, where the test can find it and change it.
    line.setPlateCurve({new AcDbLine({0, 0, 0}, {1, 0, 0}), nullptr});
    AcDbRecordingFiler unknown;
    line.dwgOutFields(&unknown);
    Items tagged = unknown.items();
    ASSERT_EQ(*(tagged.end() - 6), int32(8));
    *(tagged.end() - 6) = int32(5);
    fill(unknown, tagged);
    PlateSection held;
    held.setTypeCreatePlate(kPlateFromCurves);
    held.setPlateCurve(halfDisc());
    held.dwgInFields(&unknown);
    EXPECT_EQ(unknown.filerStatus(), Acad::eMakeMeProxy);
    EXPECT_EQ(held.getPlateCurve().length(), 2);
}

TEST_F(Plate, CopiesOwnTheirCurvesAndMoveWithTheMember) {
    auto member = plateMember(kPlate, 8);
    auto& plate = sectionOf<PlateSection>(*member);
    plate.setTypeCreatePlate(kPlateFromCurves);
    plate.setPlateCurve(halfDisc());
    {
        // The clone and the assigned plate die at the end of this block. The original is built
        // afterwards, which would use freed curves if a copy had shared them.
        const std::unique_ptr<SteelComponentData> clone(plate.clone());
        const auto* copy = dynamic_cast<PlateSection*>(clone.get());
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->getPlateCurve().length(), 2);
        EXPECT_NE(copy->getPlateCurve()[0], plate.getPlateCurve()[0]);
        PlateSection assigned;
        assigned = plate;
        EXPECT_EQ(assigned.getPlateCurve().length(), 2);
    }
    EXPECT_NEAR(volumeOf(*member), kPi * 2500 / 2 * 8, 1e-3);

    AcGeMatrix3d move;
    member->transformBy(move.setToTranslation({0, 0, 100}));
    AcGePoint3d start;
    // The curve's start (-50, 0, 0) moves with the member by 100 along Z. The body's lowest point
    // below must then be at 100 as well, not 200, which it would be if the move were applied
    // twice.
    plate.getPlateCurve()[0]->getStartPoint(start);
    EXPECT_EQ(start, AcGePoint3d(-50, 0, 100));
    ASSERT_TRUE(member->updateSolid());
    EXPECT_NEAR(massOf(*member).extents.minPoint().z, 100, 1e-9);
}

TEST_F(Plate, HandingBackHeldCurvesKeepsThem) {
    PlateSection plate;
    plate.setTypeCreatePlate(kPlateFromCurves);
    AcArray<AcDbCurve*> withGap = halfDisc();
    withGap.append(nullptr);
    plate.setPlateCurve(withGap);
    // An empty entry is passed over by the transform.
    AcGeMatrix3d move;
    plate.createTransform(move.setToTranslation({0, 0, 1}));
    plate.createTransform(move.setToTranslation({0, 0, -1}));
    AcArray<void*> regions;
    ASSERT_TRUE(plate.createRegions(&regions));
    // The regions come back as untyped pointers that belong to the caller, so they are cast to
    // entities to be deleted through the right destructor.
    for (void* region : regions) delete static_cast<AcDbEntity*>(region);
    AcArray<AcDbCurve*> held = plate.getPlateCurve();
    held.append(new AcDbLine({0, 0, 0}, {0, 1, 0}));
    // The list handed in holds pointers the plate already owns. Setting it must not free those
    // before taking them over, or the end point read below would come from a deleted curve. The
    // four entries are the two of the half disc, the empty one and the new line.
    plate.setPlateCurve(held);
    ASSERT_EQ(plate.getPlateCurve().length(), 4);
    AcGePoint3d end;
    EXPECT_EQ(plate.getPlateCurve()[0]->getEndPoint(end), Acad::eOk);
    EXPECT_EQ(end, AcGePoint3d(50, 0, 0));
}

TEST_F(Plate, GripsSitOnTheEdgesOrOnTheHeight) {
    const GripRecords freed;
    auto member = plateMember(kPlate, 10);
    auto& plate = sectionOf<PlateSection>(*member);
    // A square whose last point repeats the first: three edges and one of no length.
    plate.setTypeCreatePlate(kPlateFromPoints);
    plate.setPlatePointList({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});
    AcArray<AcDbGripData*> grips;
    // A grip sits at the middle of each edge, so (0, 0) to (10, 0) gives (5, 0). The five points
    // make five edges with the closing one, which runs from (0, 0) to itself and gets no grip.
    plate.getGripPoints(member.get(), grips, 1, 1, AcGeVector3d::kZAxis, 0);
    AcGePoint3dArray points;
    SteelComponentData::addGripPoint(points);
    EXPECT_EQ(points, (AcGePoint3dArray{{5, 0, 0}, {10, 5, 0}, {5, 10, 0}, {0, 5, 0}}));
    for (AcDbGripData* grip : grips) delete grip;
    // The grip data was just deleted, and the second call adds to the same array. Stale pointers
    // left in it would be deleted again at the end of the test.
    grips.removeAll();
    GripRecords::reset();

    // Not set: the height rule over the path's middle at z = 5, v = +Y, "DEPTH" 100.
    plate.setTypeCreatePlate(kPlateNotSet);
    plate.setPlateHeight(100);
    plate.getGripPoints(member.get(), grips, 1, 1, AcGeVector3d::kZAxis, 0);
    SteelComponentData::addGripPoint(points);
    // The edges lie at y = 0 and y = 100, and the outer grips stand 20 beyond them, at -20 and
    // 120. All have z = 5, half-way along the path of 10.
    EXPECT_EQ(points, (AcGePoint3dArray{{0, 120, 5}, {0, -20, 5}, {0, 100, 5}, {0, 0, 5}}));
    // Guards the reads of records 0 and 3 below. The array may be longer than the four grips, so
    // only a lower bound is asked for.
    ASSERT_EQ(SteelComponentData::msAppData.length() >= 4, true);
    EXPECT_EQ(SteelComponentData::msAppData[0].gripCode, kGripOuterPlusV);
    // An outer grip refers to the edge it belongs to: the one drawn at y = 120 has its reference
    // point at y = 100.
    EXPECT_EQ(SteelComponentData::msAppData[0].referencePoint, AcGePoint3d(0, 100, 5));
    EXPECT_EQ(SteelComponentData::msAppData[3].gripCode, kGripEdgeMinusV);
    for (AcDbGripData* grip : grips) delete grip;
}

class PlateStretch : public MemberTest {
protected:
    PlateStretch() : member(plateMember(kPlate, 10)), plate(sectionOf<PlateSection>(*member)) {
        plate.setTypeCreatePlate(kPlateFromPoints);
        plate.setPlatePointList({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}});
    }
    /// The index of the stretch point at p.
    int stretchIndexAt(const AcGePoint3d& p) {
        // Looks the corner up by position, because the order of the stretch points need not be
        // that of the outline's points. The answer is -1 when no stretch point lies there.
        AcArray<AcGePoint3d> points;
        member->getStretchPoints(points);
        for (int i = 0; i < points.length(); ++i) {
            if (points[i].isEqualTo(p)) return i;
        }
        return -1;
    }
    // The plate is a reference into data this member owns, and its initialiser reads the member,
    // so the member has to stay declared first.
    std::unique_ptr<VantrelSteelComponent> member;
    PlateSection& plate;
};

TEST_F(PlateStretch, MovesThePickedCornersOfTheOutline) {
    AcArray<AcGePoint3d> points;
    ASSERT_EQ(member->getStretchPoints(points), Acad::eOk);
    EXPECT_EQ(points.length(), 4);
    const AcArray<int> right{stretchIndexAt({100, 0, 0}), stretchIndexAt({100, 50, 0})};
    ASSERT_EQ(plate.moveStretchPointsAt(member.get(), right, {20, 0, 0}), Acad::eOk);
    AcGePoint3dArray moved = plate.getPlatePointList();
    ASSERT_EQ(moved.length(), 4);
    for (const AcGePoint3d& corner : AcGePoint3dArray{{0, 0, 0}, {120, 0, 0}, {120, 50, 0}, {0, 50, 0}}) {
        // Only the presence of each corner is checked, so the stretch is free to list them in
        // another order.
        EXPECT_TRUE(moved.contains(corner)) << corner.x << " " << corner.y;
    }
    // Nothing here asks for a rebuild, so this is the body as the stretch itself left it.
    EXPECT_NEAR(massOf(*member).volume, 120 * 50 * 10, 1e-6);
}

TEST_F(PlateStretch, ACornerDraggedAcrossTheOutlineIsNotMade) {
    ASSERT_TRUE(member->updateSolid());
    // (100, 50) dragged to (-100, 50): the edge from (100, 0) crosses the one from (0, 50) back to the start.
    const AcArray<int> corner{stretchIndexAt({100, 50, 0})};
    // The dragged edge runs from (100, 0) to (-100, 50) and meets the closing edge, which lies on
    // x = 0, at (0, 25). The outline crosses itself there, so the old points and the old body of
    // 100 x 50 x 10 have to remain.
    EXPECT_EQ(plate.moveStretchPointsAt(member.get(), corner, {-200, 0, 0}), Acad::eGeneralModelingFailure);
    EXPECT_EQ(plate.getPlatePointList(), (AcGePoint3dArray{{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}}));
    EXPECT_NEAR(massOf(*member).volume, 100 * 50 * 10, 1e-6);
}

TEST_F(PlateStretch, PickingEveryCornerMovesTheMember) {
    // With every corner picked the drag is a move: the outline and the insertion point shift by
    // the same 7, so the outline keeps its place relative to the member.
    ASSERT_EQ(plate.moveStretchPointsAt(member.get(), {0, 1, 2, 3}, {0, 0, 7}), Acad::eOk);
    EXPECT_EQ(plate.getPlatePointList()[2], AcGePoint3d(100, 50, 7));
    EXPECT_EQ(plate.get_insertion_point(), AcGePoint3d(0, 0, 7));
}

TEST_F(PlateStretch, AnOutlineThatCollapsesKeepsItsPoints) {
    plate.setPlatePointList({{0, 0, 0}, {100, 0, 0}, {0, 50, 0}});
    const AcArray<int> one{stretchIndexAt({100, 0, 0})};
    // The corner lands on (0, 0, 0), which leaves two distinct points and no area. Unlike the
    // crossing outline above, this drag is passed over with eOk, so a caller cannot tell from the
    // status that nothing changed.
    ASSERT_EQ(plate.moveStretchPointsAt(member.get(), one, {-100, 0, 0}), Acad::eOk);
    EXPECT_EQ(plate.getPlatePointList(), (AcGePoint3dArray{{0, 0, 0}, {100, 0, 0}, {0, 50, 0}}));
}

TEST_F(PlateStretch, TiltedCurvesStayInTheirPlane) {
    // A square in the plane x = z, stretched at one corner along the plane.
    const AcGeVector3d along = AcGeVector3d(1, 0, 1).normal();
    const AcGePoint3d a(0, 0, 0), b = a + along * 100, c = b + AcGeVector3d(0, 60, 0), d = a + AcGeVector3d(0, 60, 0);
    plate.setTypeCreatePlate(kPlateFromCurves);
    plate.setPlateCurve({new AcDbLine(a, b), new AcDbLine(b, c), new AcDbLine(c, d), new AcDbLine(d, a)});
    const int index = stretchIndexAt(c);
    ASSERT_GE(index, 0);
    // The drag lies in the plane x = z, so the ends of the curves must still satisfy x = z
    // afterwards. An outline flattened onto world XY on the way would lose that.
    ASSERT_EQ(plate.moveStretchPointsAt(member.get(), {index}, along * 10), Acad::eOk);
    ASSERT_EQ(plate.getPlateCurve().length(), 4);
    for (AcDbCurve* curve : plate.getPlateCurve()) {
        AcGePoint3d s, e;
        curve->getStartPoint(s);
        curve->getEndPoint(e);
        EXPECT_NEAR(s.x, s.z, 1e-9);
        EXPECT_NEAR(e.x, e.z, 1e-9);
    }
}

TEST_F(PlateStretch, ARectangleStretchesItsPath) {
    plate.setTypeCreatePlate(kPlateThicknessByDepth);
    plate.setPlateThickness(10);
    plate.setPlateHeight(200);
    AcArray<AcGePoint3d> points;
    member->getStretchPoints(points);
    // The outline points from the fixture are still set, but with this create type the stretch
    // points are the two ends of the path.
    EXPECT_EQ(points, (AcArray<AcGePoint3d>{{0, 0, 0}, {0, 0, 10}}));
    // Only the far end is picked, so the path grows from 10 to 100 and the start stays. The 10 x
    // 200 section is untouched.
    ASSERT_EQ(plate.moveStretchPointsAt(member.get(), {1}, {0, 0, 90}), Acad::eOk);
    AcGePoint3d end;
    plate.get_path_extrude()->getEndPoint(end);
    EXPECT_EQ(end, AcGePoint3d(0, 0, 100));
    EXPECT_NEAR(massOf(*member).volume, 10 * 200 * 100, 1e-3);
    // Start and end picked: the member moves.
    ASSERT_EQ(plate.moveStretchPointsAt(member.get(), {0, 1}, {0, 5, 0}), Acad::eOk);
    EXPECT_EQ(plate.get_insertion_point(), AcGePoint3d(0, 5, 0));
    // The centre line of a rectangle plate sets only its middle, half-way along the path.
    AcGePoint3d start(7, 7, 7), last(8, 8, 8), middle;
    plate.calculateCenterLinePointFromBaseDrawPoint(start, last, middle, false);
    EXPECT_EQ(start, AcGePoint3d(7, 7, 7));
    EXPECT_EQ(last, AcGePoint3d(8, 8, 8));
    expectNear(middle, {0, 5, 50}, 1e-9);
}

TEST_F(PlateStretch, APathStretchedToNothingIsNotMade) {
    plate.setTypeCreatePlate(kPlateThicknessByDepth);
    plate.setPlateThickness(10);
    plate.setPlateHeight(200);
    ASSERT_TRUE(member->updateSolid());
    // The far end at z = 10 is dragged by -10 onto the start, which leaves nothing to sweep. The
    // path's end and the body built before must both come through unchanged.
    EXPECT_EQ(plate.moveStretchPointsAt(member.get(), {1}, {0, 0, -10}), Acad::eGeneralModelingFailure);
    AcGePoint3d end;
    plate.get_path_extrude()->getEndPoint(end);
    EXPECT_EQ(end, AcGePoint3d(0, 0, 10));
    EXPECT_NEAR(massOf(*member).volume, 10 * 200 * 10, 1e-6);
}

TEST_F(PlateStretch, CurvesTiltedSlightlyFromLevelStretchToo) {
    // A square whose normal (-0.01, 0.005, 1) is so near +Z that its perpendicular is taken from the Y axis.
    const AcGeVector3d normal = AcGeVector3d(-0.01, 0.005, 1).normal();
    // The first direction lies in the plane, since (1, 0, 0.01) and (-0.01, 0.005, 1) have the dot
    // product -0.01 + 0.01 = 0. The cross product gives the second one, square to it in the same
    // plane.
    const AcGeVector3d along = AcGeVector3d(1, 0, 0.01).normal(), across = normal.crossProduct(along).normal();
    const AcGePoint3d a(0, 0, 0), b = a + along * 100, c = b + across * 60, d = a + across * 60;
    plate.setTypeCreatePlate(kPlateFromCurves);
    plate.setPlateCurve({new AcDbLine(a, b), new AcDbLine(b, c), new AcDbLine(c, d), new AcDbLine(d, a)});
    const int index = stretchIndexAt(c);
    ASSERT_GE(index, 0);
    ASSERT_EQ(plate.moveStretchPointsAt(member.get(), {index}, along * 10), Acad::eOk);
    bool moved = false;
    for (AcDbCurve* curve : plate.getPlateCurve()) {
        AcGePoint3d start;
        curve->getStartPoint(start);
        // The curves are searched for one that starts at the dragged corner's new place, as their
        // order after the stretch is not assumed. The check below keeps each start in the tilted
        // plane.
        moved = moved || start.distanceTo(c + along * 10) < 1e-9;
        EXPECT_NEAR((start - a).dotProduct(normal), 0, 1e-9);
    }
    EXPECT_TRUE(moved);
}

TEST_F(PlateStretch, AnOutlineWithACircleDoesNotStretch) {
    plate.setTypeCreatePlate(kPlateFromCurves);
    // The plate takes ownership of the circle. The pointer is kept only to show below that the
    // very same curve is still held, not a rebuilt one.
    AcDbCircle* circle = new AcDbCircle({0, 0, 0}, {0, 0, 1}, 10);
    plate.setPlateCurve({circle, new AcDbLine({20, 0, 0}, {30, 0, 0})});
    EXPECT_EQ(plate.moveStretchPointsAt(member.get(), {0}, {5, 0, 0}), Acad::eOk);
    EXPECT_EQ(plate.getPlateCurve()[0], circle);
    EXPECT_EQ(circle->center(), AcGePoint3d::kOrigin);
}

}  // namespace
