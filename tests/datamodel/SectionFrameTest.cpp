#include <gtest/gtest.h>

#include <cmath>

#include "SectionBar.h"
#include "host/curves/AcDb2dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePoint2d.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

/// A 10 x 20 bar at (1, 2, 3) with normal +Z, so that direction is -X and vertical +Y.
TestBar upright(int pick = 4) {
    TestBar bar(10, 20);
    bar.set_normal({0, 0, 1});
    bar.set_insertion_point({1, 2, 3});
    bar.set_pick_location(pick);
    return bar;
}

AcDbPolyline* square(double side) {
    auto* polyline = new AcDbPolyline();
    const AcGePoint2d corners[] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    for (unsigned int i = 0; i < 4; ++i) polyline->addVertexAt(i, corners[i]);
    polyline->setClosed(true);
    return polyline;
}

TEST(SectionFrame, ConnectionPoints) {
    TestBar bar = upright();
    EXPECT_EQ(bar.getConnectionPoint(0), AcGePoint3d::kOrigin);
    bar.set_path_extrude(new AcDbLine({1, 2, 3}, {1, 2, 53}));
    EXPECT_EQ(bar.getConnectionPoint(0), AcGePoint3d(1, 2, 3));
    expectNear(bar.getConnectionPoint(1), {1, 2, 28}, 1e-12);
    EXPECT_EQ(bar.getConnectionPoint(2), AcGePoint3d(1, 2, 53));
    EXPECT_EQ(bar.getConnectionPoint(3), AcGePoint3d::kOrigin);
    // A path drawn towards the insertion point connects at its start.
    bar.set_path_extrude(new AcDbLine({1, 2, 53}, {1, 2, 3}));
    EXPECT_EQ(bar.getConnectionPoint(2), AcGePoint3d(1, 2, 53));
}

TEST(SectionFrame, WithoutPathEverythingIsNeutral) {
    TestBar bar = upright(0);
    EXPECT_DOUBLE_EQ(bar.getLength(), 0);
    EXPECT_EQ(bar.getMiddlePoint(), AcGePoint3d::kOrigin);
    EXPECT_EQ(bar.GetEndPoint(), AcGePoint3d::kOrigin);
    // Pick 0 is the lower left corner: the base point is half the width along D (-X) and half the depth up.
    const AcGePoint3dArray ends = bar.GetStartEndBaseDrawPt();
    ASSERT_EQ(ends.length(), 2);
    expectNear(ends[0], {-4, 12, 3}, 1e-12);
    expectNear(ends[1], {-5, 10, 0}, 1e-12);
    AcGePoint3d lower(7, 7, 7), upper(7, 7, 7), start(7, 7, 7), end(7, 7, 7), mid(7, 7, 7);
    bar.getBoundingProfile(lower, upper);
    bar.calculateCenterLinePointFromBaseDrawPoint(start, end, mid, false);
    for (const AcGePoint3d& p : {lower, upper, start, end, mid}) EXPECT_EQ(p, AcGePoint3d(7, 7, 7));
}

TEST(SectionFrame, CentreLineRowsLieOnTopBaseAndBottom) {
    const struct {
        bool mirror;
        int row;
        AcGePoint3d start;
    } cases[] = {
        {false, 0, {1, 12, 3}},
        {false, 1, {1, 2, 3}},
        {false, 2, {1, -8, 3}},
        // Mirroring keeps the vertical, so the top stays the top.
        {true, 0, {1, 12, 3}},
        {true, 2, {1, -8, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << (c.mirror ? " mirrored" : ""));
        TestBar bar = upright();
        bar.set_is_mirror(c.mirror);
        bar.set_path_extrude(new AcDbLine({1, 2, 3}, {1, 2, 103}));
        AcGePoint3d start, end;
        bar.GetCenterLinePoint(start, end, c.row);
        expectNear(start, c.start, 1e-12);
        expectNear(end, c.start + AcGeVector3d(0, 0, 100), 1e-12);
        EXPECT_EQ(bar.get_center_line_pos(), 1);
    }
    TestBar bar = upright();
    bar.set_path_extrude(new AcDbLine({1, 2, 3}, {1, 2, 103}));
    AcGePoint3d start, end, mid;
    bar.GetCenterLineBottomPoint(start, end);
    expectNear(start, {1, -8, 3}, 1e-12);
    bar.calculateCenterLinePointFromBaseDrawPoint(start, end, mid, true);
    EXPECT_EQ(start, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(end, AcGePoint3d(1, 2, 103));
    expectNear(mid, {1, 2, 53}, 1e-12);
}

TEST(SectionFrame, BasePointFromCentreLinePoint) {
    TestBar bar = upright();
    AcGePoint3d onTop(1, 12, 3), onBottom(1, -8, 3), onBase(1, 2, 3);
    bar.set_center_line_pos(0);
    expectNear(bar.calculateBaseDrawPtFromCenterLinePoint(onTop), {1, 2, 3}, 1e-12);
    bar.set_center_line_pos(2);
    expectNear(bar.calculateBaseDrawPtFromCenterLinePoint(onBottom), {1, 2, 3}, 1e-12);
    bar.set_center_line_pos(1);
    EXPECT_EQ(bar.calculateBaseDrawPtFromCenterLinePoint(onBase), onBase);
}

TEST(SectionFrame, ZShapeRowsShiftByHalfTheThicknessWithoutMirrorSign) {
    // Upright: D = -X, V = +Y, D x N = +Y; depth 20, ybar 10, "TDES" 4. Mirrored, D = +X and D x N = -Y.
    const struct {
        bool mirror;
        int row;
        AcGePoint3d line, base;
    } cases[] = {
        // Top: B + k * 10 + D * 2; back from it: c - v' * 10 - d' * 2 with v' = +Y, d' = -X.
        {false, 0, {-1, 12, 3}, {1, 2, 3}},
        // Bottom: B - k * 10 - D * 2; back from it: c + d' * 2 + v' * 10.
        {false, 2, {3, -8, 3}, {1, 2, 3}},
        // The way back ignores the mirror, so a mirrored Z does not come back to its base point.
        {true, 0, {3, -8, 3}, {5, -18, 3}},
        {true, 2, {-1, 12, 3}, {-3, 22, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << (c.mirror ? " mirrored" : ""));
        TestBar bar = upright();
        bar.set_section_type(kZShape);
        bar.SetDoubleValueAtField(L"TDES", 4);
        bar.set_is_mirror(c.mirror);
        bar.set_path_extrude(new AcDbLine({1, 2, 3}, {1, 2, 103}));
        AcGePoint3d start, end;
        bar.GetCenterLinePoint(start, end, c.row);
        expectNear(start, c.line, 1e-12);
        expectNear(end, c.line + AcGeVector3d(0, 0, 100), 1e-12);
        bar.set_center_line_pos(c.row);
        expectNear(bar.calculateBaseDrawPtFromCenterLinePoint(start), c.base, 1e-12);
    }
}

TEST(SectionFrame, PlateCentreLinesFollowTheirPathAndBasePlatesTheirOffsets) {
    const struct {
        int type;
        double offsetX, offsetY;
        AcGeVector3d shift;
    } cases[] = {
        {kBasePlate, 3, 2, {3, 2, 0}},
        {kEndPlate, 3, -2, {3, 0, 0}},  // only positive offsets move it
        {kGussetPlate, 3, 2, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        TestBar plate = upright(0);
        plate.set_section_type(c.type);
        plate.SetDoubleValueAtField(L"BASEPLATE_X_OFFSET", c.offsetX);
        plate.SetDoubleValueAtField(L"BASEPLATE_Y_OFFSET", c.offsetY);
        plate.set_path_extrude(new AcDbLine({0, 0, 0}, {0, 0, 10}));
        AcGePoint3d start, end, mid;
        plate.calculateCenterLinePointFromBaseDrawPoint(start, end, mid, false);
        expectNear(start, AcGePoint3d(0, 0, 0) + c.shift, 1e-12);
        expectNear(end, AcGePoint3d(0, 0, 10) + c.shift, 1e-12);
        expectNear(mid, AcGePoint3d(0, 0, 5) + c.shift, 1e-12);
    }
}

TEST(SectionFrame, ArcPathCentreLineEndMovesAndMiddleStaysOnThePath) {
    TestBar bar(10, 20);
    bar.set_normal({0, 1, 0});
    bar.set_insertion_point({50, 0, 0});
    bar.set_pick_location(4);
    bar.set_center_line_pos(0);  // the top: half the depth above the base point
    bar.set_path_extrude(new AcDbArc({0, 0, 0}, {0, 0, 1}, 50, 0, kPi / 2));
    AcGePoint3d start, end, mid;
    bar.calculateCenterLinePointFromBaseDrawPoint(start, end, mid, false);
    // Direction +X and normal +Y: the top lies along D x N = +Z.
    expectNear(start, {50, 0, 10}, 1e-9);
    expectNear(end, {0, 50, 10}, 1e-9);
    expectNear(mid, {50 * std::cos(kPi / 4), 50 * std::sin(kPi / 4), 0}, 1e-9);
}

TEST(SectionFrame, LengthAndMiddleOfEachPathKind) {
    const struct {
        const char* name;
        AcDbCurve* path;
        double length;
        AcGePoint3d middle;
    } cases[] = {
        {"line", new AcDbLine({0, 0, 0}, {30, 40, 0}), 50, {15, 20, 0}},
        {"arc", new AcDbArc({0, 0, 0}, {0, 0, 1}, 10, 0, kPi), 10 * kPi, {0, 10, 0}},
        {"circle", new AcDbCircle({0, 0, 0}, {0, 0, 1}, 10), 20 * kPi, {-10, 0, 0}},
        // A closed path ends where it starts: its middle is half its whole length along.
        {"closed polyline", square(10), 40, {10, 10, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBar bar(1, 1);
        bar.set_path_extrude(c.path);
        EXPECT_NEAR(bar.getLength(), c.length, 1e-9);
        expectNear(bar.getMiddlePoint(), c.middle, 1e-9);
    }
}

TEST(SectionFrame, LengthOfNodesAndFootingsIsTheirDepth) {
    for (const int type : {kSphere, kBasePlate, kGussetPlate, kEndPlate, kGrout, kPier, kFootingSlab, kPileCap}) {
        SCOPED_TRACE(type);
        TestBar bar(10, 20);
        bar.set_section_type(type);
        bar.set_path_extrude(new AcDbLine({0, 0, 0}, {0, 0, 7}));
        EXPECT_DOUBLE_EQ(bar.getLength(), 20);
    }
    TestBar bar(10, 20);
    EXPECT_DOUBLE_EQ(bar.getWidth(), 10);
}

TEST(SectionFrame, BoundingProfile) {
    TestBar bar = upright(0);
    bar.set_path_extrude(new AcDbLine({1, 2, 3}, {1, 2, 13}));
    AcGePoint3d lower, upper;
    bar.getBoundingProfile(lower, upper);
    expectNear(lower, {1, 2, 3}, 1e-12);
    expectNear(upper, {-9, 22, 3}, 1e-12);

    // Base plates take half their sizes about the base point, then their offsets.
    bar.set_section_type(kBasePlate);
    bar.SetDoubleValueAtField(L"BASEPLATE_X_OFFSET", 1);
    bar.SetDoubleValueAtField(L"BASEPLATE_Y_OFFSET", 2);
    bar.getBoundingProfile(lower, upper);
    // B = (-4, 12, 3); shift = D * 1 - V * 2 = (-1, -2, 0).
    expectNear(lower, {2, 4, 3}, 1e-12);
    expectNear(upper, {-8, 24, 3}, 1e-12);
}

TEST(SectionFrame, SpheresAndFootingsPlaceTheirCentreLineThemselves) {
    TestBar sphere = upright(0);
    sphere.set_section_type(kSphere);
    AcGePoint3d start, end, mid;
    sphere.calculateCenterLinePointFromBaseDrawPoint(start, end, mid, false);
    for (const AcGePoint3d& p : {start, end, mid}) expectNear(p, {-4, 12, 3}, 1e-12);

    TestBar footing = upright(0);
    footing.set_section_type(kPier);
    footing.set_path_extrude(new AcDbLine({0, 0, 0}, {0, 0, -10}));
    footing.calculateCenterLinePointFromBaseDrawPoint(start, end, mid, false);
    EXPECT_EQ(start, AcGePoint3d(0, 0, 0));
    EXPECT_EQ(end, AcGePoint3d(0, 0, -10));
    EXPECT_EQ(mid, AcGePoint3d(0, 0, -5));
}

TEST(SectionFrame, OnlyLinePathsTakeNewEnds) {
    TestBar bar(1, 1);
    bar.set_path_extrude(new AcDbLine({0, 0, 0}, {10, 0, 0}));
    bar.UpdateStartPointOfExtrudePath({1, 1, 1});
    bar.UpdateEndPointOfExtrudePath({2, 2, 2});
    EXPECT_EQ(bar.getConnectionPoint(2), AcGePoint3d(2, 2, 2));
    EXPECT_EQ(AcDbLine::cast(bar.get_path_extrude())->startPoint(), AcGePoint3d(1, 1, 1));
    bar.set_path_extrude(new AcDbArc({0, 0, 0}, {0, 0, 1}, 10, 0, kPi));
    bar.UpdateEndPointOfExtrudePath({2, 2, 2});
    expectNear(bar.GetEndPoint(), {-10, 0, 0}, 1e-9);
}

}  // namespace

namespace {

/// A bar on an arc of radius 50 about the origin in the xy plane, starting at (50, 0, 0): its normal is the arc's
/// start tangent +Y, so direction is +X (outward) and vertical +Z.
TestBar onArc(int pick) {
    TestBar bar(10, 20);
    bar.set_normal({0, 1, 0});
    bar.set_insertion_point({50, 0, 0});
    bar.set_pick_location(pick);
    bar.set_path_extrude(new AcDbArc({0, 0, 0}, {0, 0, 1}, 50, 0, kPi / 2));
    return bar;
}

/// A bar along +X from the origin: direction -Y, vertical +Z.
TestBar alongX(int pick, AcDbCurve* path) {
    TestBar bar(10, 20);
    bar.set_normal({1, 0, 0});
    bar.set_pick_location(pick);
    bar.set_path_extrude(path);
    return bar;
}

TEST(SectionPathCopies, PathThroughTheBasePoint) {
    TestBar straight = alongX(0, new AcDbLine({0, 0, 0}, {100, 0, 0}));
    const std::unique_ptr<AcDbCurve> line(straight.get_path_at_base_pt());
    // Pick 0: half the width along D (-Y) and half the depth up.
    ASSERT_NE(AcDbLine::cast(line.get()), nullptr);
    expectNear(AcDbLine::cast(line.get())->startPoint(), {0, -5, 10}, 1e-12);
    expectNear(AcDbLine::cast(line.get())->endPoint(), {100, -5, 10}, 1e-12);

    // Pick 3 puts the base point half the width outward: the arc grows to radius 55.
    TestBar curved = onArc(3);
    const std::unique_ptr<AcDbCurve> arc(curved.get_path_at_base_pt());
    ASSERT_NE(AcDbArc::cast(arc.get()), nullptr);
    EXPECT_NEAR(AcDbArc::cast(arc.get())->radius(), 55, 1e-9);
    expectNear(AcDbArc::cast(arc.get())->center(), {0, 0, 0}, 1e-9);

    // On a polyline the base point at pick 3 lies to the right of travel: the copy is offset by 5 that way.
    auto* polyline = new AcDbPolyline();
    polyline->addVertexAt(0, {0, 0});
    polyline->addVertexAt(1, {100, 0});
    polyline->addVertexAt(2, {100, 100});
    TestBar bent = alongX(3, polyline);
    const std::unique_ptr<AcDbCurve> offset(bent.get_path_at_base_pt());
    ASSERT_NE(offset, nullptr);
    AcGePoint3d start, end;
    offset->getStartPoint(start);
    offset->getEndPoint(end);
    expectNear(start, {0, -5, 0}, 1e-9);
    expectNear(end, {105, 100, 0}, 1e-9);

    EXPECT_EQ(TestBar(1, 1).get_path_at_base_pt(), nullptr);
}

TEST(SectionPathCopies, OffsetSideAndLiftFollowTheBasePoint) {
    const auto bentPolyline = [] {
        auto* polyline = new AcDbPolyline();
        polyline->addVertexAt(0, {0, 0});
        polyline->addVertexAt(1, {100, 0});
        polyline->addVertexAt(2, {100, 100});
        return polyline;
    };
    const auto bent2d = [] {
        return new AcDb2dPolyline(AcDb::k2dSimplePoly, AcGePoint3dArray{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    };
    // Along +X the direction is -Y and the vertical +Z; on the arc the direction points outward and the vertical up.
    const struct {
        const char* name;
        TestBar bar;
        AcGePoint3d start, end;
    } cases[] = {
        // Pick 5 puts the base point 5 to the left of travel: the copy is offset that way, its corner mitred.
        {"polyline, pick 5", alongX(5, bentPolyline()), {0, 5, 0}, {95, 100, 0}},
        {"2-D polyline, pick 5", alongX(5, bent2d()), {0, 5, 0}, {95, 100, 0}},
        // Pick 1 lies straight above the insertion point: no offset, only the lift of 10.
        {"polyline, pick 1", alongX(1, bentPolyline()), {0, 0, 10}, {100, 100, 10}},
        // Pick 0: offset 5 to the right of travel, then lifted by 10.
        {"polyline, pick 0", alongX(0, bentPolyline()), {0, -5, 10}, {105, 100, 10}},
        // Pick 5 on the arc lies inward: radius 45.
        {"arc, pick 5", onArc(5), {45, 0, 0}, {0, 45, 0}},
        {"arc, pick 1", onArc(1), {50, 0, 10}, {0, 50, 10}},
        // Any other curve comes back as it is.
        {"ellipse", alongX(0, new AcDbEllipse({0, 0, 0}, {0, 0, 1}, {4, 0, 0}, 0.5, 0, 2 * kPi)), {4, 0, 0}, {4, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBar bar = c.bar;
        const std::unique_ptr<AcDbCurve> copy(bar.get_path_at_base_pt());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->isA(), bar.get_path_extrude()->isA());
        AcGePoint3d start, end;
        copy->getStartPoint(start);
        copy->getEndPoint(end);
        expectNear(start, c.start, 1e-9);
        expectNear(end, c.end, 1e-9);
    }
}

TEST(SectionPathCopies, TopByCardinalPointFallsBackToTheDirection) {
    // Along +X turned a quarter: direction -Z, vertical -Y. The vertical has no upward part, so the top is sought
    // along the direction, whose projection of +Z is +Z: the section reaches half its width, 5, above the path.
    TestBar bar = alongX(4, new AcDbLine({0, 0, 0}, {100, 0, 0}));
    bar.set_rotate_angle(kPi / 2);
    const std::unique_ptr<AcDbCurve> top(bar.get_path_extrude_trans_to_top_by_cardinal_point());
    ASSERT_NE(AcDbLine::cast(top.get()), nullptr);
    expectNear(AcDbLine::cast(top.get())->startPoint(), {0, 0, 5}, 1e-9);
    expectNear(AcDbLine::cast(top.get())->endPoint(), {100, 0, 5}, 1e-9);
}

TEST(SectionPathCopies, TopAndBottomCopies) {
    TestBar bar = alongX(4, new AcDbLine({0, 0, 0}, {100, 0, 0}));
    const std::unique_ptr<AcDbCurve> top(bar.get_path_extrude_trans_to_top());
    const std::unique_ptr<AcDbCurve> bottom(bar.get_path_extrude_trans_to_bottom());
    const std::unique_ptr<AcDbCurve> cardinal(bar.get_path_extrude_trans_to_top_by_cardinal_point());
    AcGePoint3d point;
    top->getStartPoint(point);
    expectNear(point, {0, 0, 10}, 1e-12);
    bottom->getEndPoint(point);
    expectNear(point, {100, 0, -10}, 1e-12);
    cardinal->getEndPoint(point);
    expectNear(point, {100, 0, 10}, 1e-9);

    TestBar curved = onArc(4);
    const std::unique_ptr<AcDbCurve> raised(curved.get_path_extrude_trans_to_top_by_cardinal_point());
    const AcDbArc* arc = AcDbArc::cast(raised.get());
    ASSERT_NE(arc, nullptr);
    expectNear(arc->center(), {0, 0, 10}, 1e-9);
    EXPECT_NEAR(arc->radius(), 50, 1e-9);
    EXPECT_NEAR(curved.getHeightComponentOfFooting(), 25 * kPi, 1e-9);
    EXPECT_DOUBLE_EQ(TestBar(1, 1).getHeightComponentOfFooting(), 0);
}

TEST(SectionPathCopies, LowestAndHighestPoints) {
    AcGePoint3d lowest(7, 7, 7), highest(7, 7, 7);
    DbxUtils::FindMinMaxZPoint({}, lowest, highest);
    EXPECT_EQ(lowest, AcGePoint3d(7, 7, 7));
    DbxUtils::FindMinMaxZPoint({{0, 0, 1}, {1, 0, -2}, {2, 0, 5}, {3, 0, -2}, {4, 0, 5}}, lowest, highest);
    EXPECT_EQ(lowest, AcGePoint3d(1, 0, -2));
    EXPECT_EQ(highest, AcGePoint3d(2, 0, 5));
}

}  // namespace
