#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "HandrailFixture.h"
#include "vantrel/profiles/ProfileKeys.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

AcGePoint3dArray pointsOf(std::initializer_list<AcGePoint3d> list) {
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : list) points.append(p);
    return points;
}

void expectPoints(const AcGePoint3dArray& actual, std::initializer_list<AcGePoint3d> expected) {
    ASSERT_EQ(actual.length(), static_cast<int>(expected.size()));
    int i = 0;
    for (const AcGePoint3d& p : expected) {
        SCOPED_TRACE(i);
        expectNear(actual[i++], p, 1e-6);
    }
}

TEST(HandrailGeometry, TheSideAngleTurnsWithTheSideOfTravel) {
    SteelHandRailComponent rail;
    EXPECT_EQ(rail.get_offset_side_angle({1, 0, 0}), 0.0);
    // Travel along +x: a side to the left (+y) gives d x S up, the plain angle pi/2; to the right it points down
    // and the angle gains a half turn.
    rail.set_vector_side_angle({0, 1, 0});
    EXPECT_NEAR(rail.get_offset_side_angle({2, 0, 0}), kPi / 2, 1e-12);
    rail.set_vector_side_angle({0, -1, 0});
    EXPECT_NEAR(rail.get_offset_side_angle({2, 0, 0}), 3 * kPi / 2, 1e-12);
    // On a skewed plan: travel (3, 4, 0), side (-4, 3, 0) to its left.
    rail.set_vector_side_angle({-4, 3, 0});
    EXPECT_NEAR(rail.get_offset_side_angle({3, 4, 0}), kPi / 2, 1e-12);

    AcDbLine segment({0, 0, 0}, {3, 4, 0});
    EXPECT_NEAR(rail.get_offset_side_angle_one_segment(&segment, {4, -3, 0}), 3 * kPi / 2, 1e-9);
    EXPECT_EQ(rail.get_offset_side_angle_one_segment(nullptr, {4, -3, 0}), 0.0);
    EXPECT_NEAR(rail.get_rotate_angle_end_form_one_segment(&segment, {-4, 3, 0}), -kPi / 2, 1e-12);
    EXPECT_NEAR(rail.get_rotate_angle_end_form_one_segment(&segment, {4, -3, 0}), kPi / 2, 1e-12);

    EXPECT_EQ(rail.get_v_dir_first_segment(), AcGeVector3d(0, 0, 0));
    rail.set_hand_rail_p_curve(&segment);
    expectNear(AcGePoint3d::kOrigin + rail.get_v_dir_first_segment(), {0.6, 0.8, 0}, 1e-12);
}

TEST(HandrailGeometry, AnAnglesCentreMovesByHalfItsLegAndItsYBar) {
    SteelHandRailComponent rail;
    std::unique_ptr<SteelComponentData> angle(SteelComponentData::CreateDataFromType(kAngle));
    angle->SetDoubleValueAtField(profilekey::kWidth, 60);
    angle->SetDoubleValueAtField(profilekey::kYbar, 12);
    angle->set_normal({0, 0, 1});
    angle->setDirection({0, 1, 0});
    // d = +y, across = d x n = y x z = +x.
    expectNear(rail.GetCenterPointSteel(kAngle, {1, 2, 3}, angle.get()), {13, 32, 3}, 1e-12);
    EXPECT_EQ(rail.GetCenterPointSteel(kWideFlange, {1, 2, 3}, angle.get()), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(rail.GetCenterPointSteel(kAngleLip, {1, 2, 3}, angle.get()), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(rail.GetCenterPointSteel(kPlate, {1, 2, 3}, angle.get()), AcGePoint3d::kOrigin);
    EXPECT_EQ(rail.GetCenterPointSteel(kAngle, {1, 2, 3}, nullptr), AcGePoint3d::kOrigin);
}

TEST(HandrailGeometry, TheSphereNodeIsTwiceThePostDeep) {
    SteelHandRailComponent rail;
    EXPECT_EQ(rail.get_diameter_sphere_connection(), 4.0);
    rail.SetIntegerValueAtField(L"CONDITION_TOP", 4);
    rail.SetIntegerValueAtField(L"CONDITION_RAIL", 5);
    EXPECT_EQ(rail.get_sphere_data(), nullptr);

    rail.SetIntegerValueAtField(L"CONDITION_TOP", 5);
    std::unique_ptr<SteelComponentData> bare(rail.get_sphere_data());
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->get_member(), CString(L"SP4.000000"));
    EXPECT_EQ(bare->get_material(), CString());

    SteelComponentData* post = wideFlangeTemplate(2);
    post->set_material(L"S355");
    rail.SetMemberDataAt(post, 3);
    rail.SetLongAnnotation(L"L");
    rail.SetShortAnnotation(L"S");
    rail.SetPartNumber(L"P");
    rail.SetTagField(L"T");
    rail.SetIntegerValueAtField(L"CONDITION_TOP", 1);
    rail.SetIntegerValueAtField(L"CONDITION_RAIL", 6);
    std::unique_ptr<SteelComponentData> sphere(rail.get_sphere_data());
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->get_section_type(), kSphere);
    EXPECT_EQ(sphere->GetDoubleValueAtField(L"DEPTH"), 4.0);
    EXPECT_EQ(sphere->get_member(), CString(L"SP4.000000"));
    EXPECT_EQ(sphere->get_material(), CString(L"S355"));
    EXPECT_EQ(sphere->get_long_description_format(), CString(L"L"));
    EXPECT_EQ(sphere->get_short_description_format(), CString(L"S"));
    EXPECT_EQ(sphere->get_part_number_format(), CString(L"P"));
    EXPECT_EQ(sphere->get_tag_description_format(), CString(L"T"));
    EXPECT_EQ(sphere->get_center_line_pos(), 1);
    EXPECT_EQ(sphere->get_pick_location(), 4);
    EXPECT_FALSE(sphere->get_is_mirror());

    post->SetDoubleValueAtField(profilekey::kDepth, 12.5);
    std::unique_ptr<SteelComponentData> larger(rail.get_sphere_data());
    EXPECT_EQ(larger->get_member(), CString(L"SP25.000000"));
}

TEST(HandrailGeometry, DerivedValuesAndDefaults) {
    SteelHandRailComponent rail;
    rail.SetDoubleValueAtField(L"IDS_HANDRAIL_TOP_MID_RAIL", 20);
    AcArray<double> spacings({8, 8, 8});
    rail.set_list_distance_rail(spacings);
    EXPECT_EQ(rail.get_top_to_last_mid_rail(), 0.0);
    AcArray<double> two({8, 7});
    rail.set_list_distance_rail(two);
    EXPECT_EQ(rail.get_top_to_last_mid_rail(), 5.0);

    const struct {
        int type, location;
    } locations[] = {{130, 6}, {133, 5}, {131, 4}, {134, 4}, {136, 4}, {137, 0}, {132, 0}, {143, 0}};
    for (const auto& c : locations) {
        EXPECT_EQ(rail.GetDefaultInsertLocation(c.type), c.location) << c.type;
        EXPECT_EQ(rail.GetDefaultCenterLineLocation(c.type), 1);
    }

    EXPECT_FALSE(rail.IsCreatePieConnector());
    rail.set_start_end_offset(0.0002);
    EXPECT_TRUE(rail.IsCreatePieConnector());
    rail.SetBoolValueAtField(L"CONTINUOUS_EXTENSION", true);
    EXPECT_FALSE(rail.IsCreatePieConnector());

    EXPECT_FALSE(rail.IsAngleSectionForTopPost());
    rail.SetMemberDataAt(SteelComponentData::CreateDataFromType(kAngle), 3);
    rail.SetMemberDataAt(SteelComponentData::CreateDataFromType(kAngle), 1);
    rail.SetMemberDataAt(wideFlangeTemplate(50), 2);
    EXPECT_TRUE(rail.IsAngleSectionForTopPost());
    EXPECT_FALSE(rail.IsAngleSectionForRailPost());
    rail.SetMemberDataAt(SteelComponentData::CreateDataFromType(kAngle), 2);
    EXPECT_TRUE(rail.Is_angle_for_post_and_mid_rail());
    EXPECT_EQ(rail.CreateMatrixTransformPointList({1, 2, 3}), AcGeMatrix3d::kIdentity);
}

TEST(HandrailGeometry, PointsAreOffsetOntoTheInsertionLineOnASkewedPlan) {
    SteelHandRailComponent rail;
    const AcGePoint3dArray points = pointsOf({{0, 0, 5}, {30, 40, 7}, {30, 100, 9}});
    const AcGeVector3d along(0.6, 0.8, 0);
    // The insertion point (-2, 14, 5) stands 10 along the first leg and 10 to its left: the foot q is (6, 8, 5).
    // Offset by 10 to the right of travel: (8, -6), the mitred corner where y = -6 + 0.8 t meets x = 40, t = 32 / 0.6,
    // so (40, 36.667), and (40, 100); each keeps its height and then moves by (-2, 14, 5) - q = (-8, 6, 0).
    expectPoints(rail.OffsetInsertPointToCenterLinePoint({-2, 14, 5}, points, along, false),
                 {{0, 0, 5}, {32, 42.0 + 2.0 / 3.0, 7}, {32, 106, 9}});
    // Flipped: to the left, (-8, 6), x = 20 at t = 28 / 0.6, (20, 43.333), (20, 100), then moved the same.
    expectPoints(rail.OffsetInsertPointToCenterLinePoint({-2, 14, 5}, points, along, true),
                 {{-16, 12, 5}, {12, 49.0 + 1.0 / 3.0, 7}, {12, 106, 9}});
    // An insertion point square to the first point offsets by 0 and still moves the list.
    expectPoints(rail.OffsetInsertPointToCenterLinePoint({-8, 6, 20}, points, along, false),
                 {{-8, 6, 20}, {22, 46, 22}, {22, 106, 24}});
    EXPECT_TRUE(rail.OffsetInsertPointToCenterLinePoint({1, 2, 3}, AcGePoint3dArray(), along, false).isEmpty());
}

TEST(HandrailGeometry, ABentHandrailFlattensPointsIntoItsTransitionPlane) {
    SteelHandRailComponent rail;
    rail.set_handrail_points(pointsOf({{0, 0, 10}, {0, 0, 0}, {10, 0, 0}}));
    const AcGePoint3dArray input = pointsOf({{3, 4, 5}, {-1, -7, 2}});
    rail.set_type_transition(401);
    expectPoints(rail.ValidateOffsetPointHandrail(input), {{3, 4, 5}, {-1, -7, 2}});
    rail.set_type_transition(402);
    expectPoints(rail.ValidateOffsetPointHandrail(input), {{3, 0, 5}, {-1, 0, 2}});
    rail.set_handrail_points(pointsOf({{0, 0, 10}, {0, 0, 0}}));
    expectPoints(rail.ValidateOffsetPointHandrail(input), {{3, 4, 5}, {-1, -7, 2}});
}

TEST(HandrailGeometry, AClosedPointListIsOffsetAsAClosedOutlineAndKeepsItsHeights) {
    SteelHandRailComponent rail;
    // A square run anticlockwise, closed by repeating its first point. The insertion point (3, -2, 0) projects onto
    // the first leg at q = (3, 0, 1), 3 from the first point: the outline grows by 3 outward, to the right of travel,
    // to the square (-3, -3) .. (13, 13), each corner keeps its height, and all move by (3, -2, 0) - q = (0, -2, -1).
    const AcGePoint3dArray square = pointsOf({{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}, {0, 0, 1}});
    expectPoints(rail.OffsetInsertPointToCenterLinePoint({3, -2, 0}, square, {1, 0, 0}, false),
                 {{-3, -5, 0}, {13, -5, 1}, {13, 11, 2}, {-3, 11, 3}, {-3, -5, 0}});
}

}  // namespace
