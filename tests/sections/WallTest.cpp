#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BoltWallMembers.h"
#include "datamodel/Records.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbRecordingFiler.h"
#include "vantrel/sections/CWallRectangleSection.h"
#include "vantrel/sections/CWallTaperedTeeSection.h"
#include "vantrel/sections/CWallTeeSection.h"

using namespace records;

namespace {

constexpr double kPi = 3.14159265358979323846;
const AcGePoint3d kStart(100, 200, 0), kEnd(1100, 200, 0);  // 1000 long along +X

/// A wall along the line, its top "DEPTH" above the path unless a level top is asked for, centred on the path.
std::unique_ptr<VantrelSteelComponent> wall(int type, const AcGePoint3d& start = kStart,
                                            const AcGePoint3d& end = kEnd) {
    auto member = memberOf(type, end - start, start, new AcDbLine(start, end));
    auto* data = static_cast<CWallSection*>(member->get_steel_data_for_write());
    data->setWallDepth(3000);
    data->setWallWidth(600);
    data->setWallFlangeThick(200);
    data->setWallFlangeLeftWidth(150);
    data->setWallFlangeRightWidth(250);
    data->setTopOfWall(1);
    data->setPosInsertion(1);
    data->SetDoubleValueAtField(wallkey::kLeftAngle, 1.0);
    data->SetDoubleValueAtField(wallkey::kRightAngle, 2.0);
    return member;
}

CWallSection& wallData(VantrelSteelComponent& member) {
    return *static_cast<CWallSection*>(member.get_steel_data_for_write());
}

AcDb3dPolyline* polyline(std::initializer_list<AcGePoint3d> points, bool closed = false) {
    AcGePoint3dArray vertices;
    for (const AcGePoint3d& point : points) vertices.append(point);
    return new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices, closed);
}

class Wall : public SectionMemberTest {};

TEST_F(Wall, BodyIsTheCrossSectionAlongThePath) {
    // Stem 600 - 150 - 250 = 200 wide over 2800 above the flange 600 x 200.
    const double stem = 200, rise = 2800, flange = 600 * 200;
    const double lean = rise * (std::tan(1.0 * kPi / 180) + std::tan(2.0 * kPi / 180));
    const struct {
        int type;
        double area;
    } cases[] = {
        {kWallRectangle, 600 * 3000},
        {kWallTee, flange + stem * rise},
        {kWallTaperedTee, flange + rise * (stem + stem - lean) / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // -1: without "W_POS" (and, then, without "W_TOP" too).
        for (const int position : {0, 1, 2, -1}) {
            auto member = wall(c.type);
            wallData(*member).setPosInsertion(position);
            if (position < 0) {
                wallData(*member).RemoveFieldItem(wallkey::kPosition);
                wallData(*member).RemoveFieldItem(wallkey::kTopMode);
            }
            ASSERT_TRUE(member->updateSolid());
            const Mass mass = massOf(*member);
            EXPECT_NEAR(mass.volume, c.area * 1000, 1e-6 * c.area * 1000);
            // The path lies on the left face, the centre line or the right face, seen along the travel (+X).
            const double across = position == 0 ? -300 : position == 1 ? 0 : 300;
            EXPECT_NEAR(mass.extents.maxPoint().y, 200 + 300 + across, 1e-6);
            EXPECT_NEAR(mass.extents.minPoint().z, 0, 1e-6);
            EXPECT_NEAR(mass.extents.maxPoint().z, 3000, 1e-6);
        }
    }
}

TEST_F(Wall, ALevelTopOnARisingPathIsCutAtItsStartPlusTheDepth) {
    // The section at the start is 3000 tall up to the level top; the body rises with the path (1 in 10) and is cut
    // level at 0 + 2500: the height at x along is 2500 - 0.1 x.
    auto member = wall(kWallRectangle, AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 100));
    CWallSection& data = wallData(*member);
    data.setWallDepth(2500);
    data.setTopOfWall(0);
    data.setWallTopElevation(3000);
    data.setWallWidth(200);
    // Each station's section reaches up to the level top from its own point: 3000 at the start, 2900 at the end.
    for (const int station : {0, 1}) {
        AcGePoint3dArray outline;
        ASSERT_EQ(data.getCollectionMeshAt(station, outline), 1);
        ASSERT_EQ(outline.length(), 4);
        EXPECT_NEAR(outline[0].z, 3000, 1e-9);
        EXPECT_NEAR(outline[3].z, station == 0 ? 0 : 100, 1e-9);
        EXPECT_NEAR(outline[0].x, station == 0 ? 0 : 1000, 1e-9);
    }
    ASSERT_TRUE(member->updateSolid());
    EXPECT_NEAR(volumeOf(*member), 200 * (2500.0 * 1000 - 0.05 * 1000 * 1000), 1e-3);
}

TEST_F(Wall, ALevelTopOnAFallingPathStandsUpToTheTopAlongItsWholeRun) {
    // The path falls 1 in 10 from the origin; the top stays level at 3000, "DEPTH" above the start, so that the upright
    // section x along is 3000 + 0.1 x tall. The stem, 200 wide at its foot on the flange 600 x 200, is H = 2800 + 0.1 x
    // tall, and a leaning one narrows by k = tan 1 + tan 2 degrees per unit of height: 200 H - k H^2 / 2. The body was
    // the start outline run down the path and cut at the lower end plus "DEPTH", level at 2900.
    const double k = std::tan(1.0 * kPi / 180) + std::tan(2.0 * kPi / 180);
    const double stem = 200 * (2800.0 * 1000 + 0.05 * 1000 * 1000);
    const double squares = (std::pow(2900.0, 3) - std::pow(2800.0, 3)) / 0.3;  // the integral of H^2 over x
    const double flange = 600.0 * 200 * 1000;
    const struct {
        int type;
        double volume;
    } cases[] = {{kWallRectangle, 600 * (3000.0 * 1000 + 0.05 * 1000 * 1000)},
                 {kWallTee, flange + stem},
                 {kWallTaperedTee, flange + stem - k / 2 * squares}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto member = wall(c.type, AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, -100));
        CWallSection& data = wallData(*member);
        data.setTopOfWall(0);
        data.setWallTopElevation(3000);
        ASSERT_TRUE(member->updateSolid());
        const Mass mass = massOf(*member);
        EXPECT_NEAR(mass.volume, c.volume, 1e-9 * c.volume);
        EXPECT_NEAR(mass.extents.maxPoint().z, 3000, 1e-6);
        EXPECT_NEAR(mass.extents.minPoint().z, -100, 1e-6);
    }
}

TEST_F(Wall, ALeaningStemOnAFallingPathWithALevelTopEndsWhereItsSidesMeet) {
    // The tapered tee's stem, 200 wide on the flange 600 x 200, narrows by k = 2 tan 1.5 degrees per unit of height and
    // comes to its apex Y = 200 / k above the flange. The path falls 500 or 3000 over 1000 from the origin, and the top
    // stays level at 3000: x along, the stem stands y = 2800 + drop x / 1000 above the flange, or up to its apex where
    // that lies lower. Its area up to y is 200 y - k y^2 / 2, whose integral is 100 y^2 - k y^3 / 6. Falling 3000, the
    // stem reaches its apex 1000 (Y - 2800) / 3000 along; the raised start section's sides crossed, no region was made,
    // and the wall was the start section run down the path, its top falling with it to 0, with success.
    const double k = 2 * std::tan(1.5 * kPi / 180), apex = 200 / k;
    const auto area = [k](double y) { return 200 * y - k * y * y / 2; };
    const auto integral = [k](double y) { return 100 * y * y - k * y * y * y / 6; };
    const double flange = 600.0 * 200 * 1000;
    for (const double drop : {500.0, 3000.0}) {
        SCOPED_TRACE(drop);
        const double rate = drop / 1000, highest = 2800 + drop;
        double stem = 0;
        if (highest <= apex) {
            stem = (integral(highest) - integral(2800)) / rate;
        } else {
            const double reached = (apex - 2800) / rate;
            stem = (integral(apex) - integral(2800)) / rate + (1000 - reached) * area(apex);
        }
        auto member = wall(kWallTaperedTee, AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, -drop));
        CWallSection& data = wallData(*member);
        data.SetDoubleValueAtField(wallkey::kLeftAngle, 1.5);
        data.SetDoubleValueAtField(wallkey::kRightAngle, 1.5);
        data.setTopOfWall(0);
        data.setWallTopElevation(3000);
        ASSERT_TRUE(member->updateSolid());
        const Mass mass = massOf(*member);
        EXPECT_NEAR(mass.volume, flange + stem, 1e-9 * (flange + stem));
        EXPECT_NEAR(mass.extents.maxPoint().z, 3000, 1e-6);
    }
}

TEST_F(Wall, AClosedCirclePathHasItsEndStationHalfWayRound) {
    // The circle starts at (1000, 0) and runs anticlockwise: half-way round it heads along -Y, so across is -X.
    auto member = memberOf(kWallRectangle, AcGeVector3d::kYAxis, AcGePoint3d(1000, 0, 0),
                           new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 1000));
    CWallSection& data = wallData(*member);
    data.setWallDepth(3000);
    data.setWallWidth(600);
    data.setTopOfWall(1);
    data.setPosInsertion(0);
    AcGeVector3d direction, up, across;
    data.CalculateVectors(1, direction, up, across);
    const AcGePoint3d origin = AcGePoint3d::kOrigin;
    expectNear(origin + direction, origin - AcGeVector3d::kYAxis, 1e-5);
    expectNear(origin + across, origin - AcGeVector3d::kXAxis, 1e-5);
    expectNear(origin + up, origin + AcGeVector3d::kZAxis, 1e-6);
    // The path on its left face puts the wall to the right of travel: outside the circle. The frame is measured over
    // the last 0.01 before the station, a chord, which tilts it by 0.005 / 1000.
    expectNear(data.getBasePointAtSectionToDrawFromInsertPoint(1), AcGePoint3d(-1300, 0, 1500), 0.002);
}

// The wall runs along +X: across its travel is -Y, up +Z, and so are the data's direction and vertical. The
// middle of each station's box stands half the height up, and across by where the path lies.
TEST_F(Wall, StationBasePointsAndTheirInverses) {
    for (const int position : {0, 1, 2, -1}) {
        SCOPED_TRACE(position);
        auto member = wall(kWallRectangle);
        CWallSection& data = wallData(*member);
        data.setPosInsertion(position);
        const double shift = position == 0 ? 300 : position == 1 ? 0 : -300;  // along -Y
        const AcGePoint3d points[] = {kStart, kEnd};
        for (const int station : {0, 1}) {
            const AcGePoint3d base = data.getBasePointAtSectionToDrawFromInsertPoint(station);
            expectNear(base, points[station] + AcGeVector3d(0, -shift, 1500), 1e-9);
            expectNear(data.getInsertPointAtSectionFromBaseDrawPoint(base, station), points[station], 1e-9);
        }
        AcGePoint3d base = data.getBasePointToDrawFromInsertPoint();
        expectNear(base, kStart + AcGeVector3d(0, -shift, 1500), 1e-9);
        expectNear(data.getInsertPointFromBaseDrawPoint(base), kStart, 1e-9);
        expectNear(data.getBasePointAtSectionToDrawFromInsertPoint(2), AcGePoint3d::kOrigin, 0);
    }
}

TEST_F(Wall, ATeeNoTallerThanItsFlangeHasNoBody) {
    auto member = wall(kWallTee);
    wallData(*member).setWallDepth(200);
    EXPECT_FALSE(member->updateSolid());
    AcGePoint3dArray points;
    EXPECT_EQ(wallData(*member).getCollectionMeshAt(0, points), -1);
}

// The wall of the tests above, 1000 long from the origin along X, its top "DEPTH" 3000 above the path, is given a top
// level at 3000 while its path rises by `rise`. The body is the start outline, up to 3000, run up the path and cut
// level there: x along it stands 3000 - rise x / 1000 tall, down to nothing where the path reaches the top. A tee's
// end outline, rise below the top, stands on the flange 200 thick only where it is taller than the flange; below
// that the tee has no end outline and gets no new body, and keeps the one it had, its top 3000 above the path.
TEST_F(Wall, ALevelTopTeeNoHigherThanItsFlangeAboveItsEndKeepsTheBodyItHad) {
    // Below height u, the tee holds 600 u up to the flange's top and 80000 + 200 u above it; the tapered tee's stem,
    // 200 wide at its foot, narrows by tan 1 + tan 2 degrees per unit of height.
    const double lean = 2800 * (std::tan(1.0 * kPi / 180) + std::tan(2.0 * kPi / 180));
    const double teeArea = 600 * 200 + 200 * 2800, taperedArea = 600 * 200 + 2800 * (400 - lean) / 2;
    const auto rectangle = [](double rise) {
        const double foot = std::max(0.0, 3000 - rise);  // the height left at the end
        return 1000 / rise * 300 * (3000 * 3000 - foot * foot);
    };
    const auto tee = [](double rise) { return 1000 * (80000 + 200 * 3000 + 80000 + 200 * (3000 - rise)) / 2; };
    const struct {
        int type;
        double rise, area;  // the area of the section, which the body keeps where no new one is built
        bool built;
        double volume;
    } cases[] = {
        {kWallRectangle, 2700, 600 * 3000, true, rectangle(2700)},
        {kWallRectangle, 2850, 600 * 3000, true, rectangle(2850)},
        {kWallRectangle, 3100, 600 * 3000, true, rectangle(3100)},
        {kWallTee, 2700, teeArea, true, tee(2700)},
        {kWallTee, 2800, teeArea, false, 0},
        {kWallTee, 2850, teeArea, false, 0},
        {kWallTee, 3000, teeArea, false, 0},
        {kWallTee, 3100, teeArea, false, 0},
        {kWallTaperedTee, 2850, taperedArea, false, 0},
        {kWallTaperedTee, 3100, taperedArea, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " rising " + std::to_string(c.rise));
        auto member = wall(c.type, AcGePoint3d::kOrigin, AcGePoint3d(1000, 0, c.rise));
        ASSERT_TRUE(member->updateSolid());
        const Mass before = massOf(*member);
        ASSERT_NEAR(before.volume, c.area * 1000, 1e-6 * c.area * 1000);
        CWallSection& data = wallData(*member);
        data.setTopOfWall(0);
        data.setWallTopElevation(3000);
        AcGePoint3dArray outline;
        EXPECT_EQ(data.getCollectionMeshAt(1, outline), c.built || c.type == kWallRectangle ? 1 : -1);
        EXPECT_EQ(member->updateSolid(), c.built);
        const Mass after = massOf(*member);
        if (c.built) {
            EXPECT_NEAR(after.volume, c.volume, 1e-9 * c.volume);
            EXPECT_NEAR(after.extents.minPoint().z, 0, 1e-6);
            EXPECT_NEAR(after.extents.maxPoint().z, 3000, 1e-6);
        } else {
            EXPECT_EQ(after.volume, before.volume);
            expectNear(after.extents.minPoint(), before.extents.minPoint(), 0);
            expectNear(after.extents.maxPoint(), before.extents.maxPoint(), 0);
        }
    }
}

TEST_F(Wall, APathOfAHundredthOrLessHasNoEndStationAndNoBody) {
    auto member = wall(kWallRectangle, AcGePoint3d::kOrigin, AcGePoint3d(0.01, 0, 0));
    EXPECT_FALSE(member->updateSolid());
    AcGePoint3dArray points;
    EXPECT_EQ(wallData(*member).getCollectionMeshAt(1, points), -1);
}

TEST_F(Wall, RecordTailListsTheOriginCurves) {
    auto member = wall(kWallRectangle);
    CWallSection& data = wallData(*member);
    AcArray<AcDbCurve*> curves;
    curves.append(polyline({{0, 0, 0}, {10, 0, 0}}));
    curves.append(nullptr);
    curves.append(polyline({{0, 0, 5}, {4, 0, 5}, {4, 3, 5}}, true));
    data.setListCurvesOrigin(curves);

    const Items tail = {int32(2),        text(L"AcDb3dPolyline"), int32(2),      point(0, 0, 0),
                        point(10, 0, 0), text(L"AcDb3dPolyline"), int32(4),      point(0, 0, 5),
                        point(4, 0, 5),  point(4, 3, 5),          point(0, 0, 5)};
    // The id lists, the assembly id and the part type follow the tail.
    const Items closing = {int32(0), int32(0), int32(0), softId(AcDbObjectId::kNull), int32(-1)};
    AcDbRecordingFiler filer;
    ASSERT_EQ(data.dwgOutFields(&filer), Acad::eOk);
    const Items& items = filer.items();
    ASSERT_GE(items.size(), tail.size() + closing.size());
    EXPECT_EQ(Items(items.end() - static_cast<long>(tail.size() + closing.size()), items.end()), tail + closing);

    CWallRectangleSection read;
    filer.rewind();
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(read.getListCurvesOrigin().length(), 2);
    auto* square = AcDb3dPolyline::cast(read.getListCurvesOrigin()[1]);
    ASSERT_NE(square, nullptr);
    EXPECT_TRUE(square->isClosed());

    AcDbRecordingFiler ids(AcDb::kIdXlateFiler);
    data.createDwgOutFields(&ids);
    EXPECT_EQ(ids.items(), Items{int32(2)});
    ids.rewind();
    read.createDwgInFields(&ids);
    EXPECT_EQ(read.getListCurvesOrigin().length(), 2);
}

TEST_F(Wall, ACurveOfAnotherClassFilesItsOwnFields) {
    auto member = wall(kWallRectangle);
    AcArray<AcDbCurve*> curves;
    curves.append(new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 6, 3)));
    curves.append(new AcDbCircle(AcGePoint3d(0, 0, 7), AcGeVector3d::kZAxis, 25));
    wallData(*member).setListCurvesOrigin(curves);
    AcDbRecordingFiler filer;
    ASSERT_EQ(wallData(*member).dwgOutFields(&filer), Acad::eOk);
    CWallRectangleSection read;
    filer.rewind();
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    const AcArray<AcDbCurve*> back = read.getListCurvesOrigin();
    ASSERT_EQ(back.length(), 2);
    const auto* line = AcDbLine::cast(back[0]);
    ASSERT_NE(line, nullptr);
    expectNear(line->startPoint(), AcGePoint3d(1, 2, 3), 0);
    expectNear(line->endPoint(), AcGePoint3d(4, 6, 3), 0);
    const auto* circle = AcDbCircle::cast(back[1]);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius(), 25);
    expectNear(circle->center(), AcGePoint3d(0, 0, 7), 0);
}

TEST_F(Wall, ATailCurveOfAnUnknownClassKeepsTheMemberAsProxy) {
    AcDbRecordingFiler filer;
    fill(filer, {int32(2), text(L"AcDb3dPolyline"), int32(1), point(1, 2, 3), text(L"NoSuchCurve"), real(1)});
    CWallTeeSection data;
    data.createDwgInFields(&filer);
    EXPECT_EQ(filer.filerStatus(), Acad::eMakeMeProxy);
    EXPECT_EQ(data.getListCurvesOrigin().length(), 1);
}

TEST_F(Wall, HandingBackItsOwnCurvesLosesNone) {
    auto member = wall(kWallRectangle);
    CWallSection& data = wallData(*member);
    AcArray<AcDbCurve*> curves;
    curves.append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
    curves.append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 7, 0)));
    data.setListCurvesOrigin(curves);
    data.setListCurvesOrigin(data.getListCurvesOrigin());
    data.replaceCurve(curves[0], curves[0]);
    ASSERT_EQ(data.getListCurvesOrigin().length(), 2);
    for (int i = 0; i < 2; ++i) {
        // Freed curves would be reported here.
        EXPECT_NEAR(DbxUtils::GetLengthOfAcdbCurve(data.getListCurvesOrigin()[i]), i == 0 ? 5 : 7, 1e-12);
    }
    // A list that keeps one of the held curves deletes only the other.
    AcArray<AcDbCurve*> kept;
    kept.append(curves[1]);
    data.setListCurvesOrigin(kept);
    ASSERT_EQ(data.getListCurvesOrigin().length(), 1);
    EXPECT_NEAR(DbxUtils::GetLengthOfAcdbCurve(data.getListCurvesOrigin()[0]), 7, 1e-12);
}

TEST_F(Wall, ClonesAndMovesCarryTheOriginCurves) {
    auto member = wall(kWallRectangle);
    CWallSection& data = wallData(*member);
    data.setTopOfWall(0);
    data.setWallTopElevation(3000);
    AcArray<AcDbCurve*> curves;
    curves.append(new AcDbLine(kStart, kEnd));
    data.setListCurvesOrigin(curves);

    std::unique_ptr<SteelComponentData> copy(data.clone());
    auto* copied = dynamic_cast<CWallSection*>(copy.get());
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->getListCurvesOrigin().length(), 1);
    EXPECT_NE(copied->getListCurvesOrigin()[0], curves[0]);

    AcGeMatrix3d lift = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 250));
    data.transformBy(lift);
    EXPECT_DOUBLE_EQ(data.getWallTopElevation(), 3250);
    AcGePoint3d start;
    data.getListCurvesOrigin()[0]->getStartPoint(start);
    expectNear(start, kStart + AcGeVector3d(0, 0, 250), 1e-12);
    EXPECT_DOUBLE_EQ(copied->getWallTopElevation(), 3000);
}

TEST_F(Wall, RectangleSettersKeepTheLevelTopAndDoubleACentredWidth) {
    CWallRectangleSection data;
    data.setTopOfWall(0);
    data.setWallDepth(3000);
    data.setWallTopElevation(3200);
    data.setDepthSteel(2000);
    EXPECT_DOUBLE_EQ(data.getWallTopElevation(), 2200);
    EXPECT_DOUBLE_EQ(data.getWallDepth(), 2000);

    data.setPosInsertion(1);
    data.setSteelWidth(150, 0);
    EXPECT_DOUBLE_EQ(data.getWallWidth(), 300);
    EXPECT_EQ(data.getPosInsertion(), 0);
    EXPECT_EQ(data.get_pick_location(), 0);
    EXPECT_EQ(data.get_center_line_pos(), 2);
    data.setSteelWidth(150, -1);
    EXPECT_DOUBLE_EQ(data.getWallWidth(), 150);
    EXPECT_EQ(data.getPosInsertion(), 0);

    // The centre-line row of a pick location: 2 for the bottom row, 1 the middle, 0 the top, 1 for any other.
    const int rows[][2] = {{2, 2}, {3, 1}, {5, 1}, {6, 0}, {8, 0}, {9, 1}, {-1, 1}};
    for (const auto& row : rows) {
        data.set_pick_location(row[0]);
        EXPECT_EQ(data.get_center_line_pos(), row[1]) << row[0];
    }
}

TEST_F(Wall, EveryWallSurvivesSaveAndOpenAndClonesToAnEqualBody) {
    for (const int type : {kWallRectangle, kWallTee, kWallTaperedTee}) {
        SCOPED_TRACE(type);
        auto member = wall(type);
        AcArray<AcDbCurve*> curves;
        curves.append(polyline({kStart, kEnd}));
        wallData(*member).setListCurvesOrigin(curves);
        // The tapered tee keeps the data version that stored drawings hold for it.
        EXPECT_EQ(member->get_steel_data_for_read()->get_version_comp(), type == kWallTaperedTee ? 306 : 1);
        std::unique_ptr<VantrelSteelComponent> copy(static_cast<VantrelSteelComponent*>(member->clone()));
        ASSERT_NE(copy, nullptr);
        ASSERT_TRUE(member->updateSolid());
        const double volume = volumeOf(*member);
        ASSERT_TRUE(copy->updateSolid());
        EXPECT_NEAR(volumeOf(*copy), volume, 1e-9 * volume);

        // Building the body deleted the origin curves.
        EXPECT_TRUE(wallData(*member).getListCurvesOrigin().isEmpty());
        AcArray<AcDbCurve*> again;
        again.append(polyline({kStart, kEnd}));
        wallData(*member).setListCurvesOrigin(again);
        saveAndOpen(std::move(member), [&](VantrelSteelComponent& opened) {
            EXPECT_EQ(opened.getSectionType(), type);
            EXPECT_EQ(wallData(opened).getListCurvesOrigin().length(), 1);
            ASSERT_TRUE(opened.updateSolid());
            EXPECT_NEAR(volumeOf(opened), volume, 1e-9 * volume);
        });
    }
}

}  // namespace
