#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ProfileFixture.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/geometry/AcGePoint2d.h"
#include "vantrel/profiles/CDoubleAngleSection.h"

namespace {

const Keys kKeys = {{L"DEPTH", 100}, {L"WIDTH", 75}, {L"TF", 8}, {L"S", 10}};
// Each angle: a 75 x 8 leg at y 4 and a 8 x 92 leg at y 54.
constexpr double kArea = 2 * (75 * 8 + 8 * 92);
constexpr double kCentroidUp = (600 * 4.0 + 736 * 54.0) / 1336;

/// Exposes the outlines.
struct Pair : CDoubleAngleSection {
    using CDoubleAngleSection::GetArrayPointLeft;
    using CDoubleAngleSection::GetArrayPointRight;
};

std::unique_ptr<Pair> pairOf(const Keys& keys, int pick) {
    auto data = std::make_unique<Pair>();
    for (const auto& [key, value] : keys) data->SetDoubleValueAtField(key, value);
    placeFlat(*data, pick);
    return data;
}

TEST(DoubleAngle, OutlinesSizesAndPickRows) {
    auto data = pairOf(kKeys, 4);
    expectOutline(data->GetArrayPointLeft(),
                  {{-5, -50, 0}, {-80, -50, 0}, {-80, -42, 0}, {-13, -42, 0}, {-13, 50, 0}, {-5, 50, 0}});
    expectOutline(data->GetArrayPointRight(),
                  {{5, -50, 0}, {80, -50, 0}, {80, -42, 0}, {13, -42, 0}, {13, 50, 0}, {5, 50, 0}});
    EXPECT_DOUBLE_EQ(data->getWidthSteel(), 160);
    EXPECT_DOUBLE_EQ(data->getXbarSteel(), 80);
    EXPECT_DOUBLE_EQ(data->getYbarSteel(), 50);
    const AcArray<double> halves = data->CalculateHalfFlg();
    ASSERT_EQ(halves.length(), 2);
    EXPECT_DOUBLE_EQ(halves[0], 80);
    EXPECT_DOUBLE_EQ(halves[1], 80);

    // "YBAR " 30: the bottom row puts the insertion point on the bottom of the legs, the top row on their tops.
    data->SetYParam(30);
    data->set_pick_location(1);
    expectNear(data->getBasePointToDrawFromInsertPoint(), {0, 30, 0}, 1e-12);
    EXPECT_NEAR(data->GetArrayPointLeft()[1].y, 0, 1e-12);
    data->set_pick_location(7);
    expectNear(data->getBasePointToDrawFromInsertPoint(), {0, -70, 0}, 1e-12);
    EXPECT_NEAR(data->GetArrayPointLeft()[5].y, 0, 1e-12);
    AcGePoint3d base(3, 4, 5);
    const AcGePoint3d insert = data->getInsertPointFromBaseDrawPoint(base);
    data->set_insertion_point(insert);
    expectNear(data->getBasePointToDrawFromInsertPoint(), base, 1e-12);

    // Below 0.0001 the depth's half stands in; a four-letter "YBAR" is no key of this profile.
    data->SetYParam(0.00005);
    EXPECT_DOUBLE_EQ(data->getYbarSteel(), 50);
    EXPECT_DOUBLE_EQ(data->GetYParam(), 0.00005);
    data->SetYParam(0);
    data->SetDoubleValueAtField(L"YBAR", 30);
    EXPECT_DOUBLE_EQ(data->getYbarSteel(), 50);

    for (int pick : {7, -1}) {
        data->set_center_line_pos(0);
        data->set_pick_location(pick);
        EXPECT_EQ(data->get_pick_location(), pick);
        EXPECT_EQ(data->get_center_line_pos(), 1);
    }
}

TEST(DoubleAngle, RegionsLoopsAndTheHalfSwitch) {
    auto data = pairOf(kKeys, 4);
    {
        RegionList regions;
        ASSERT_TRUE(data->createRegions(&regions.items));
        ASSERT_EQ(regions.items.length(), 2);
        EXPECT_NEAR(regions.area(0), kArea / 2, 1e-9);
        EXPECT_NEAR(regions.area(1), kArea / 2, 1e-9);
    }
    // The copy constructor keeps the switch; `clone` and a fresh object do not.
    auto made = profileOf(kDoubleAngle, kKeys);
    auto& pair = dynamic_cast<CDoubleAngleSection&>(*made);
    placeFlat(pair, 4);
    const CDoubleAngleSection before(pair);
    pair.set_is_half_profile(true);
    const CDoubleAngleSection after(pair);
    const std::unique_ptr<SteelComponentData> cloned(pair.clone());
    ASSERT_NE(cloned, nullptr);
    const struct {
        SteelComponentData* section;
        int regions;
    } cases[] = {{&pair, 1},
                 {const_cast<CDoubleAngleSection*>(&after), 1},
                 {const_cast<CDoubleAngleSection*>(&before), 2},
                 {cloned.get(), 2}};
    for (const auto& c : cases) {
        RegionList regions;
        ASSERT_TRUE(c.section->createRegions(&regions.items));
        EXPECT_EQ(regions.items.length(), c.regions);
    }
    data->set_is_half_profile(true);

    // The loops stay whole with the switch set and are appended to what the list held.
    AcGePoint3dArray points;
    EXPECT_EQ(data->getCollectionMeshAt(2, points), -1);
    EXPECT_EQ(data->getCollectionMeshAt(0, points), 1);
    EXPECT_EQ(data->getCollectionMeshAt(1, points), 1);
    ASSERT_EQ(points.length(), 12);
    expectNear(points[6], {5, -50, 0}, 1e-12);
    EXPECT_EQ(data->getCollectionMeshAt(2, points), 1);
    EXPECT_EQ(points.length(), 12);
}

TEST(DoubleAngle, FactoryAndCodes) {
    const std::unique_ptr<SteelComponentData> data(SteelComponentData::CreateDataFromType(kDoubleAngle));
    ASSERT_NE(dynamic_cast<CDoubleAngleSection*>(data.get()), nullptr);
    EXPECT_EQ(data->get_version_comp(), 1);
    EXPECT_EQ(data->getProgramCode(), 510);
    EXPECT_EQ(data->getNumberCollectionMesh(), 2);
    // The coping planes are those of a web through the middle of the gap.
    auto pair = pairOf(kKeys, 4);
    AcArray<AcGePlane> planes;
    bool nearFirst = false;
    pair->GetPlaneCutWhenCoping({-200, 20, 0}, {200, 20, 0}, nearFirst, planes);
    ASSERT_FALSE(planes.isEmpty());
    EXPECT_NEAR(planes[0].distanceTo({0, 0, 0}), 0, 1e-9);
}

const AcGePoint3d kStart(10, 20, 30), kEnd(40, 60, 150);  // a skew line of length 130
constexpr double kLength = 130;

/// On the skew line at pick location 2: B lies 80 along -X and 50 up from the insertion point.
std::unique_ptr<SteelComponentData> onSkewLine(double rotation, bool mirror) {
    auto data = profileOf(kDoubleAngle, kKeys);
    data->set_normal((kEnd - kStart).normal());
    data->set_rotate_angle(rotation);
    data->set_is_mirror(mirror);
    data->set_insertion_point(kStart);
    data->set_pick_location(2);
    data->set_path_extrude(new AcDbLine(kStart, kEnd));
    return data;
}

AcGeVector3d centroidOffset(const SteelComponentData& data) {
    return data.getDirection() * -80 + data.getVertical() * kCentroidUp;
}

Mass built(SteelComponentData& data) {
    AcDb3dSolid solid;
    EXPECT_TRUE(data.create3DSolid(&solid));
    return massOf(solid);
}

TEST(DoubleAngle, BodyOnASkewLineAnArcAndAPolyline) {
    const AcGePoint3d middle = kStart + (kEnd - kStart) / 2;
    for (const auto& [rotation, mirror] : {std::pair{0.7, false}, std::pair{2.5, true}}) {
        SCOPED_TRACE(testing::Message() << rotation << " " << mirror);
        const auto data = onSkewLine(rotation, mirror);
        const Mass mass = built(*data);
        EXPECT_NEAR(mass.volume, kArea * kLength, 1e-6 * kArea * kLength);
        expectNear(mass.centroid, middle + centroidOffset(*data), 1e-6);
    }

    // A quarter arc of radius 500: the centroid sweeps a quarter circle of radius 500 plus its outward offset.
    auto onArc = profileOf(kDoubleAngle, kKeys);
    onArc->set_normal({0, 1, 0});
    onArc->set_insertion_point({500, 0, 0});
    onArc->set_pick_location(2);
    onArc->set_path_extrude(new AcDbArc({0, 0, 0}, {0, 0, 1}, 500, 0, kPi / 2));
    const double outward = centroidOffset(*onArc).x;
    EXPECT_NEAR(built(*onArc).volume, kArea * (500 + outward) * kPi / 2, 1e-6 * kArea * 1000);

    // An open L with a mitred corner: each leg's centroid line is 400 plus the outward offset.
    auto onPolyline = profileOf(kDoubleAngle, kKeys);
    auto* path = new AcDbPolyline();
    const AcGePoint2d corners[] = {{0, 0}, {400, 0}, {400, 400}};
    for (unsigned int i = 0; i < 3; ++i) path->addVertexAt(i, corners[i]);
    onPolyline->set_normal({1, 0, 0});
    onPolyline->set_pick_location(2);
    onPolyline->set_path_extrude(path);
    const double outside = -centroidOffset(*onPolyline).y;
    EXPECT_NEAR(built(*onPolyline).volume, kArea * 2 * (400 + outside), 1e-6 * kArea * 1000);
}

// A whole turn of radius 500 about z. With the gap on the path the angles turn into two rings whose centroids lie
// equally far inside and outside it. With the axis in the gap the rings would pass through each other and weigh
// less than the pair: on the gap's middle the angles are mirror images across the axis and make one and the same
// ring, 2 off it the rings overlap in part. Those rebuilds are refused and the first rings stay.
TEST(DoubleAngle, AWholeTurnMakesTwoRingsThatNeverPassThroughEachOther) {
    auto data = profileOf(kDoubleAngle, kKeys);
    data->set_normal({0, 1, 0});
    data->set_insertion_point({500, 0, 0});
    data->set_pick_location(4);
    data->set_path_extrude(new AcDbArc({0, 0, 0}, {0, 0, 1}, 500, 0, 0));
    AcDb3dSolid solid;
    ASSERT_TRUE(data->create3DSolid(&solid));
    const Mass rings = massOf(solid);
    EXPECT_NEAR(rings.volume, kArea * 2 * kPi * 500, 1e-6 * kArea * 2 * kPi * 500);
    expectNear(rings.extents.minPoint(), {-580, -580, -50}, 1e-6);
    expectNear(rings.extents.maxPoint(), {580, 580, 50}, 1e-6);

    for (const double offAxis : {0.0, 2.0}) {
        SCOPED_TRACE(offAxis);
        data->set_insertion_point({offAxis, 0, 0});
        EXPECT_FALSE(data->create3DSolid(&solid));
        const Mass kept = massOf(solid);
        EXPECT_DOUBLE_EQ(kept.volume, rings.volume);
        expectNear(kept.extents.maxPoint(), rings.extents.maxPoint(), 1e-12);
    }
}

TEST(DoubleAngle, RebuildingGivesTheSameBodyAndLeavesTheData) {
    const auto data = onSkewLine(0.7, true);
    AcDbRecordingFiler before, after;
    data->dwgOutFields(&before);
    AcDb3dSolid solid;
    ASSERT_TRUE(data->create3DSolid(&solid));
    const Mass first = massOf(solid);
    ASSERT_TRUE(data->create3DSolid(&solid));
    const Mass second = massOf(solid);
    data->dwgOutFields(&after);
    EXPECT_EQ(after.items(), before.items());
    EXPECT_NEAR(second.volume, first.volume, 1e-9 * first.volume);
    expectNear(second.centroid, first.centroid, 1e-9);

    // Read back, it builds the same body; moved, its rebuilt body is the moved old one.
    AcDbRecordingFiler filer;
    ASSERT_EQ(data->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    const std::unique_ptr<SteelComponentData> read(SteelComponentData::CreateDataFromType(kDoubleAngle));
    ASSERT_EQ(read->dwgInFields(&filer), Acad::eOk);
    const Mass fromFile = built(*read);
    EXPECT_NEAR(fromFile.volume, first.volume, 1e-9 * first.volume);
    expectNear(fromFile.centroid, first.centroid, 1e-9);

    const AcGeMatrix3d mirror = AcGeMatrix3d().setToMirroring(AcGePlane({1, 2, 3}, AcGeVector3d(3, -1, 2).normal()));
    const AcGeMatrix3d move = AcGeMatrix3d().setToRotation(1.1, AcGeVector3d(1, 2, 3).normal(), {4, 5, 6}) * mirror;
    solid.transformBy(move);
    data->transformBy(move);
    const Mass moved = massOf(solid), rebuilt = built(*data);
    EXPECT_NEAR(rebuilt.volume, moved.volume, 1e-6 * moved.volume);
    expectNear(rebuilt.centroid, moved.centroid, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(rebuilt.products[i], moved.products[i], 1e-6 * std::abs(moved.products[i]) + 1e-3);
}

}  // namespace
