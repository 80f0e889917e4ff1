/*
 * Tests the grid system entity: its defaults, the item order of its filed record, the outline
 * curve it holds, the frame built round that outline, the clipping of axes, and intersection,
 * drawing and snapping. Records are compared as whole lists, put together from the entity's
 * fields, a version number, a keyed store and the grid's own tail, so a moved item shows as a
 * mismatch. The rotated fixture places a turned L-shaped outline and three axes in a database.
 * Ground level and extension length are set before SetAxisInfo, which derives the frame from them
 * and the outline.
 */
#include <cmath>
#include <memory>

#include "GridFixtures.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/graphics/AcGiRecorder.h"

namespace {

using namespace gridtest;

constexpr double kPi = 3.14159265358979323846;

// Builds an open polyline, which the grid closes when it takes it. Callers pass the raw pointer of
// this temporary, which dies at the end of the statement, so they depend on the grid keeping a
// curve of its own.
std::unique_ptr<AcDbPolyline> polyline(const std::vector<AcGePoint2d>& corners, double elevation = 0) {
    auto made = std::make_unique<AcDbPolyline>();
    for (const AcGePoint2d& corner : corners) made->addVertexAt(made->numVerts(), corner);
    made->setElevation(elevation);
    return made;
}

/// The items of the grid's own part of its record, after the keyed store.
Items gridTail(const std::vector<AcGePoint3d>& outline, const std::vector<AcGePoint3d>& axesOutline,
               const std::vector<AcDbObjectId>& axes, const std::vector<std::wstring>& names, const Items& curve) {
    // The leading 1 is the version; a record with 2 in its place is refused. Each list is a count
    // followed by its items, so an empty list still files a zero: with nothing set, the tail is 1,
    // 0, 0, 0, 0 and an empty class name.
    Items items{uint32(1), uint32(static_cast<Adesk::UInt32>(outline.size()))};
    for (const AcGePoint3d& p : outline) items.push_back(point(p.x, p.y, p.z));
    items.push_back(uint32(static_cast<Adesk::UInt32>(axesOutline.size())));
    for (const AcGePoint3d& p : axesOutline) items.push_back(point(p.x, p.y, p.z));
    items.push_back(uint32(static_cast<Adesk::UInt32>(axes.size())));
    for (const AcDbObjectId& id : axes) items.push_back(softId(id));
    items.push_back(uint32(static_cast<Adesk::UInt32>(names.size())));
    for (const std::wstring& name : names) items.push_back(text(name));
    return items + curve;
}

class GridSystem : public GridTest {};

/// A line of a class that the host knows but cannot make by name.
class UnmadeLine : public AcDbLine {
public:
    using AcDbLine::AcDbLine;
    AcRxClass* isA() const override {
        // The descriptor is made on the first call and reused afterwards. It is given no function
        // that creates objects, so the class has a name but a curve of it cannot be made from that
        // name.
        static AcRxClass* const descriptor = newAcRxClass(L"GridTestUnmadeLine", L"AcDbLine");
        return descriptor;
    }
};

TEST_F(GridSystem, StartsWithItsLabelSettingsAndAnIdentity) {
    VTLGridSystemEntity grid;
    EXPECT_EQ(grid.GetTypeLableColumns(), 2);
    EXPECT_EQ(grid.GetTypeLableRows(), 1);
    EXPECT_EQ(grid.GetUID().GetLength(), 36);
    EXPECT_EQ(grid.GetCircleSize(), 0.0);
    EXPECT_FALSE(grid.DrawBoundary());
    EXPECT_EQ(grid.GetBubbleShape(), -1);
    // The store starts with its number of entries, 3. Each entry is a tag, a key and a value,
    // where the tag is 2 before an integer and 1 before a string: the columns setting is filed as
    // 2, "LB_COL_TYPE", 2 and the rows setting as 2, "LB_RO_TYPE", 1.
    const Items store{
        int32(3), int32(2),     text(L"LB_COL_TYPE"),           int32(2), int32(2), text(L"LB_RO_TYPE"), int32(1),
        int32(1), text(L"UID"), text(grid.GetUID().GetString())};
    EXPECT_EQ(written(grid), entityFields(grid) + Items{uint32(1)} + store + gridTail({}, {}, {}, {}, {text(L"")}));
}

TEST_F(GridSystem, FilesItsListsAndItsOutlineCurveItemByItem) {
    VTLGridSystemEntity grid;
    grid.SetUID(L"G");
    grid.SetOutlineCurve(polyline({{0, 0}, {4, 0}, {4, 3}}, 2).get());
    grid.SetAxesOutlinePtArray({{-1, -1, 0}});
    CStringArray names;
    // Longer than the 255 characters a filed name holds, so the expected record has only the first
    // 255.
    names.Add(std::wstring(260, L'n').c_str());
    names.Add(L"B");
    grid.SetAxesNamesArray(names);

    // The outline is closed when taken, its first point repeated in the point list.
    const AcDbCurve* outline = grid.GetOutlineCurve();
    ASSERT_NE(AcDbPolyline::cast(outline), nullptr);
    EXPECT_TRUE(outline->isClosed());
    // The curve comes last, as its class name followed by its own complete record, so a reader
    // knows which class to make before it reads the curve's items.
    const Items curve = Items{text(L"AcDbPolyline")} + written(*outline);
    const Items store{int32(3), int32(2), text(L"LB_COL_TYPE"), int32(2),  int32(2), text(L"LB_RO_TYPE"),
                      int32(1), int32(1), text(L"UID"),         text(L"G")};
    const Items head = entityFields(grid) + Items{uint32(1)} + store;
    // Three corners give four points because the outline is closed, and the polyline's elevation
    // of 2 becomes the z of each.
    const std::vector<AcGePoint3d> points{{0, 0, 2}, {4, 0, 2}, {4, 3, 2}, {0, 0, 2}};
    const Items record = head + gridTail(points, {{-1, -1, 0}}, {}, {std::wstring(255, L'n'), L"B"}, curve);
    EXPECT_EQ(written(grid), record);

    VTLGridSystemEntity read;
    ASSERT_EQ(readInto(read, record), Acad::eOk);
    EXPECT_EQ(written(read), record);

    std::wstring className;
    // The copy is made on the heap because the database takes it over when it is added.
    EXPECT_EQ(throughDrawingFile(new VTLGridSystemEntity(read), className), record);
    EXPECT_EQ(className, L"VTLGridSystemEntity");

    // Id translation files the class name only, and its reader keeps the curve it has.
    const Items translated = written(grid, AcDb::kIdXlateFiler);
    EXPECT_EQ(translated,
              head + gridTail(points, {{-1, -1, 0}}, {}, {std::wstring(255, L'n'), L"B"}, {text(L"AcDbPolyline")}));
    ASSERT_EQ(readInto(read, translated, AcDb::kIdXlateFiler), Acad::eOk);
    EXPECT_EQ(written(read), record);

    // A grid without an outline writes an empty class name and reads it back as no curve.
    VTLGridSystemEntity bare;
    bare.SetUID(L"G");
    // The reader still holds the polyline from the records above, so this shows that an empty
    // class name clears a curve and does not merely leave it unset.
    ASSERT_EQ(readInto(read, written(bare)), Acad::eOk);
    EXPECT_EQ(read.GetOutlineCurve(), nullptr);
}

TEST_F(GridSystem, RefusesUnknownCurvesNewerVersionsAndShortLists) {
    VTLGridSystemEntity grid;
    grid.SetOutlineCurve(polyline({{0, 0}, {4, 0}, {4, 3}}).get());
    // The 0 is an empty keyed store, so the grid's own tail can follow directly.
    const Items head = entityFields(grid) + Items{uint32(1), int32(0)};

    VTLGridSystemEntity read(grid);
    EXPECT_EQ(readInto(read, head + Items{uint32(2)}), Acad::eMakeMeProxy);
    EXPECT_EQ(readInto(read, head + gridTail({}, {}, {}, {}, {text(L"NoSuchCurve")})), Acad::eMakeMeProxy);
    // AcDbMText is not a curve class, and it is refused in the same way as a name that the host
    // does not know.
    EXPECT_EQ(readInto(read, head + gridTail({}, {}, {}, {}, {text(L"AcDbMText")})), Acad::eMakeMeProxy);
    // The reader began as a copy of a grid with an outline, and the refused records must not have
    // taken that outline away.
    ASSERT_NE(read.GetOutlineCurve(), nullptr);

    // A count larger than the list stops at the first missing point.
    EXPECT_NE(readInto(read, head + Items{uint32(1), uint32(1000000000), point(1, 2, 3)}), Acad::eOk);
    // The list holds the one point that was present: it grows with the points read and is not
    // sized from the count, which here claims a billion.
    EXPECT_EQ(read.getOutlinePointArray().length(), 1);
}

/// An L-shaped outline turned by 30 degrees about its corner (20,10), with three axes given in its own frame.
class RotatedGrid : public GridSystem {
protected:
    static constexpr double kAngle = kPi / 6;
    const AcGePoint3d corner{20, 10, 0};

    // Takes a point from the outline's own frame into the drawing by turning it about the corner.
    // For example, (10, 0) becomes (20 + 10 cos 30, 10 + 10 sin 30), about (28.66, 15).
    AcGePoint3d turned(double x, double y) const {
        const double c = std::cos(kAngle), s = std::sin(kAngle);
        return {corner.x + x * c - y * s, corner.y + x * s + y * c, 0};
    }

    AcDbObjectId addAxis(const AcGePoint3d& start, const AcGePoint3d& end) {
        auto* axis = new VTLAxisEntity();
        axis->set(start, end, 0, L"A", L"", AcDbObjectId());
        AcDbObjectId id;
        EXPECT_EQ(database.addAcDbObject(id, axis), Acad::eOk);
        // Adding leaves the axis open; it is closed so that the grid can open it later by its id.
        axis->close();
        return id;
    }

    void SetUp() override {
        GridSystem::SetUp();
        // The foot of the L is 10 wide and 4 high, and its upper arm is 4 wide and reaches up to
        // 10.
        const std::vector<AcGePoint2d> local{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
        std::vector<AcGePoint2d> shifted;
        // The corners are only shifted here. The turn is left to SetGridRotation, so the tests
        // compare the grid's own rotation with turned().
        for (const AcGePoint2d& p : local) shifted.emplace_back(p.x + corner.x, p.y + corner.y);
        grid.SetOutlineCurve(polyline(shifted).get());
        grid.SetDrawBoundary(true);
        grid.SetGridRotation(kAngle);
        // Taking the held curve again derives the point list of the turned outline.
        grid.SetOutlineCurve(grid.GetOutlineCurve());
        // Both settings must be in place before SetAxisInfo builds the frame: with ground level
        // off the frame comes out empty, and the extension length is its distance from the
        // outline.
        grid.SetGroundLevel(true);
        grid.SetExtensionLength(1);
        grid.SetAxisInfo();
        // The ends are in the outline's own frame. The first two axes run right through the
        // outline, while the third starts inside the upper arm and leaves once, through the top
        // edge at y = 10. The axis at 7 is added first, so it has index 0 in the grid's list.
        for (const auto& [from, to] : std::vector<std::pair<AcGePoint2d, AcGePoint2d>>{
                 {{-5, 7}, {15, 7}}, {{-5, 2}, {15, 2}}, {{2, 5}, {2, 20}}}) {
            grid.AppendAxisToObjectIdArray(addAxis(turned(from.x, from.y), turned(to.x, to.y)));
        }
    }

    // Declared before the grid and so destroyed after it, which keeps the axes alive for as long
    // as the grid holds their ids.
    AcDbDatabase database{false};
    VTLGridSystemEntity grid;
};

TEST_F(RotatedGrid, KeepsItsRootAtTheOutlineCornerAndTurnsOnlyOnce) {
    EXPECT_TRUE(grid.getGridRoot().isEqualTo(corner, AcGeTol()));
    EXPECT_DOUBLE_EQ(grid.GetGridRotation(), kAngle);
    AcGePoint3d first;
    grid.GetOutlineCurve()->getStartPoint(first);
    // The angle is absolute. If each call turned the outline by its argument, this second call
    // would leave it at 60 degrees.
    grid.SetGridRotation(kAngle);
    AcGePoint3d again;
    grid.GetOutlineCurve()->getStartPoint(again);
    EXPECT_TRUE(again.isEqualTo(first, AcGeTol()));
    // A hidden outline's root is its first vertex.
    grid.SetDrawBoundary(false);
    // turned(0, 0) is the corner (20, 10) itself, so hiding the outline does not move the root
    // here.
    EXPECT_TRUE(grid.getGridRoot().isEqualTo(turned(0, 0), AcGeTol()));
}

TEST_F(RotatedGrid, FramesTheTurnedOutlineWithTheExtensionLength) {
    // About (20,10) the turned corners reach x from -5 to 5 sqrt 3 and y from 0 to 2 + 5 sqrt 3.
    const double r3 = std::sqrt(3.0);
    // Relative to the corner, local (0, 10) is leftmost at -10 sin 30 = -5, (10, 0) is rightmost
    // at 10 cos 30 = 8.66, and (4, 10) is highest at 4 sin 30 + 10 cos 30 = 10.66. The frame does
    // not turn with the outline: it stays parallel to the drawing's axes and stands off by the
    // extension length of 1.
    const double left = corner.x - 5 - 1, right = corner.x + 5 * r3 + 1;
    const double bottom = corner.y - 1, top = corner.y + 2 + 5 * r3 + 1;
    const AcArray<AcGePoint3d> frame = grid.GetAxesOutlinePtArray();
    ASSERT_EQ(frame.length(), 4);
    const AcGePoint3d expected[] = {{left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(frame[i].isEqualTo(expected[i], AcGeTol())) << i;

    AcGePoint3dArray points;
    AcDbIntArray ids;
    ASSERT_EQ(grid.getOsnapPoints(AcDb::kOsModeMid, {}, {}, {}, AcGeMatrix3d(), points, ids), Acad::eOk);
    // After the outline's own midpoints come those of three sides of the frame; the closing side has none.
    ASSERT_GE(points.length(), 3);
    const AcGePoint3d sides[] = {
        {(left + right) / 2, bottom, 0}, {right, (bottom + top) / 2, 0}, {(left + right) / 2, top, 0}};
    // Counted from the end of the list, so the check does not depend on how many points the
    // outline itself gives.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(points[points.length() - 3 + i].isEqualTo(sides[i], AcGeTol())) << i;
    }
}

TEST_F(RotatedGrid, ClipsEachAxisToItsFirstAndLastCrossing) {
    ASSERT_TRUE(grid.GetAxesLineSegArray());
    ASSERT_TRUE(grid.SetActualAxesSegArray());
    // The axis at 7 crosses only the upper arm, the axis at 2 the whole foot; the axis at x = 2 crosses once.
    EXPECT_TRUE(grid.BoundarySegLiesOnAxis(turned(1, 7), turned(3, 7)));
    EXPECT_TRUE(grid.BoundarySegLiesOnAxis(turned(0, 2), turned(10, 2)));
    // The axis at 7 runs on to x = 15, but its crossings lie at x = 0 and x = 4, so 5 to 7 is
    // beyond the clipped part. In the same way, 10 to 12 is beyond the foot's far edge.
    EXPECT_FALSE(grid.BoundarySegLiesOnAxis(turned(5, 7), turned(7, 7)));
    EXPECT_FALSE(grid.BoundarySegLiesOnAxis(turned(10, 2), turned(12, 2)));
    EXPECT_FALSE(grid.BoundarySegLiesOnAxis(turned(2, 11), turned(2, 13)));
    // This stretch is inside the outline, yet a single crossing leaves nothing between a first and
    // a last one, so the axis has no clipped part at all.
    EXPECT_FALSE(grid.BoundarySegLiesOnAxis(turned(2, 8), turned(2, 10)));
}

TEST_F(RotatedGrid, HandsItsSettingsToItsAxes) {
    grid.SetCircleSize(2);
    grid.SetTypeLableColumns(1);
    ASSERT_EQ(grid.setElevation(3), Acad::eOk);
    // The outline's points rise to the new elevation at once, before the axes are updated.
    EXPECT_TRUE(grid.getOutlinePointArray()[0].isEqualTo(turned(0, 0) + AcGeVector3d(0, 0, 3), AcGeTol()));
    EXPECT_TRUE(grid.UpdateAxis());
    grid.HideAllChildrenObjects(true);
    grid.ToggleHideAxisLines();
    AcArray<AcDbObjectId> ids;
    ASSERT_TRUE(grid.getAxisIdArray(ids));
    // Opened only after the grid's last call, since the grid could not open the axis for write
    // while it is open for read here.
    AcDbObjectPointer<VTLAxisEntity> axis(ids[0], AcDb::kForRead);
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->GetElevation(), 3);
    EXPECT_EQ(axis->GetTypeBubble(), 1);
    EXPECT_EQ(axis->GetLablePosition(), 1);
    // The axis was added with its end at x = 15; its centre end point lies 3 further along, at 18,
    // and is raised to the grid's elevation.
    EXPECT_TRUE(axis->GetCenterEndPt().isEqualTo(turned(18, 7) + AcGeVector3d(0, 0, 3), AcGeTol()));
    // The toggle flips only the flag: the axes stay hidden.
    EXPECT_EQ(axis->visibility(), AcDb::kInvisible);
}

TEST_F(GridSystem, KeepsItsOutlineWhenTheNewCurveCannotBeMade) {
    VTLGridSystemEntity grid;
    grid.SetOutlineCurve(polyline({{0, 0}, {4, 0}, {4, 3}}).get());
    const UnmadeLine line({0, 0, 0}, {1, 0, 0});
    // Neither a curve whose class cannot be made nor a null pointer replaces the outline, so the
    // closed triangle keeps its 4 points.
    grid.SetOutlineCurve(&line);
    grid.SetOutlineCurve(nullptr);
    ASSERT_NE(AcDbPolyline::cast(grid.GetOutlineCurve()), nullptr);
    EXPECT_EQ(grid.getOutlinePointArray().length(), 4);

    // A floor boundary that had no outline stays without one when the curve is refused.
    VTLFloorBoundaryEntity floor;
    floor.SetOutlineCurve(&line);
    EXPECT_EQ(floor.GetOutlineCurve(), nullptr);
}

TEST_F(GridSystem, FindsTheTangentOfALineToACircularOutline) {
    VTLGridSystemEntity grid;
    const AcDbCircle circle({0, 0, 0}, AcGeVector3d::kZAxis, 5);
    grid.SetOutlineCurve(&circle);
    // The line passes the circle of radius 5 at a distance of 0.0005, so strictly they do not
    // meet. The near miss counts as a tangent, and the one point given lies on the line, at y =
    // 5.0005, not on the circle.
    const AcDbLine line({-10, 5.0005, 0}, {10, 5.0005, 0});
    AcGePoint3dArray points;
    EXPECT_EQ(grid.intersectWith(&line, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo({0, 5.0005, 0}, AcGeTol()));
    EXPECT_EQ(grid.intersectWith(nullptr, AcDb::kOnBothOperands, points), Acad::eNullEntityPointer);
}

TEST_F(GridSystem, DrawsItsOutlineOnlyWhenShown) {
    VTLGridSystemEntity grid;
    grid.SetOutlineCurve(polyline({{0, 0}, {4, 0}, {4, 3}}).get());
    AcGiRecordingWorldDraw draw;
    // worldDraw answers false whether or not the outline is shown, so the recorded primitives are
    // what tells the two cases apart.
    EXPECT_FALSE(grid.worldDraw(&draw));
    EXPECT_TRUE(draw.primitives().empty());
    grid.SetDrawBoundary(true);
    EXPECT_FALSE(grid.worldDraw(&draw));
    ASSERT_FALSE(draw.primitives().empty());
    EXPECT_EQ(draw.primitives()[0].traits.color, 34);
}

TEST_F(GridSystem, SnapsToTheOpenFrameAroundItsOutline) {
    // A 10 by 5 outline with extension 1 is framed by (-1,-1), (11,-1), (11,6), (-1,6); the side back to the
    // first corner gives no point.
    VTLGridSystemEntity grid;
    grid.SetOutlineCurve(polyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}}).get());
    grid.SetGroundLevel(true);
    grid.SetExtensionLength(1);
    grid.SetAxisInfo();
    // The perpendicular mode works from the last point and the near mode from the pick point; they
    // differ, so swapped arguments would show.
    const AcGePoint3d lastPoint(5, 2, 0), pickPoint(3, 10, 0);
    // From (5, 2) the perpendiculars meet the bottom at (5, -1), the right side at (11, 2) and the
    // top at (5, 6). The pick point (3, 10) is above the frame, so its nearest point on the right
    // side is the end of that side, (11, 6).
    const struct {
        AcDb::OsnapMode mode;
        std::vector<AcGePoint3d> frame;
    } cases[] = {
        {AcDb::kOsModeEnd, {{-1, -1, 0}, {11, -1, 0}, {11, 6, 0}, {-1, 6, 0}}},
        {AcDb::kOsModePerp, {{5, -1, 0}, {11, 2, 0}, {5, 6, 0}}},
        {AcDb::kOsModeNear, {{3, -1, 0}, {11, 6, 0}, {3, 6, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        AcGePoint3dArray points;
        AcDbIntArray ids;
        ASSERT_EQ(grid.getOsnapPoints(c.mode, {}, pickPoint, lastPoint, AcGeMatrix3d(), points, ids), Acad::eOk);
        // The outline's own points come first, the frame's last.
        const int count = static_cast<int>(c.frame.size());
        ASSERT_GE(points.length(), count);
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(points[points.length() - count + i].isEqualTo(c.frame[i], AcGeTol())) << i;
        }
    }

    // With ground level off, the frame is empty after the rebuild; the four points from before do
    // not linger.
    grid.SetGroundLevel(false);
    grid.SetAxisInfo();
    EXPECT_TRUE(grid.GetAxesOutlinePtArray().isEmpty());
}

}  // namespace
