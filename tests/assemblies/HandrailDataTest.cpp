/*
 * Exercises the handrail's data object outside a drawing: its defaults, keyed parameters,
 * equality, derived frame, and what copying and transforming do to its curves. Each test builds
 * its own rail, so no state passes between them. Ownership links the curve tests: the rail clones
 * its path and takes over its segments, while the path offset and the standard segments are held
 * as the caller's own pointers. Curves lent that way must stay alive for as long as the rail reads
 * them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "AssemblyFixture.h"
#include "assemblies/EntityFixture.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbLine.h"
#include "vantrel/assemblies/SteelHandRailComponent.h"

namespace {

/// A class derived from the handrail, which never compares equal to one.
class CurvedRail : public SteelHandRailComponent {
public:
    // Keeps the derived class through a copy; the base's version would return a plain handrail.
    SteelAssemblyComponentData* duplicate() const override { return new CurvedRail(*this); }
};

AcArray<double> list(std::initializer_list<double> values) {
    AcArray<double> out;
    for (double v : values) out.append(v);
    return out;
}

// The curve is dereferenced unchecked, so a test whose path may be null has to assert it first.
AcGePoint3d startOf(const AcDbCurve* curve) {
    AcGePoint3d point;
    curve->getStartPoint(point);
    return point;
}

TEST(HandrailData, ANewHandrailHasNothingOfItsOwn) {
    SteelHandRailComponent rail;
    EXPECT_EQ(rail.get_assembly_type(), kAssemblyHandRail);
    EXPECT_EQ(rail.get_hand_rail_p_curve(), nullptr);
    EXPECT_EQ(rail.get_hand_rail_path_offset(), nullptr);
    EXPECT_EQ(rail.get_vector_side_angle(), AcGeVector3d(0, 0, 0));
    EXPECT_EQ(rail.GetNumberFields(), 1);  // the base's GUID
    EXPECT_EQ(rail.get_handrail_height(), 0.0);
    // An unset type reads as -1 here, while the transition and connection getters replace -1 with
    // a default.
    EXPECT_EQ(rail.get_type_post_spacing_type(), -1);
    EXPECT_FALSE(rail.is_on_grab_bar());
    EXPECT_TRUE(rail.get_spacing_list().isEmpty());
    EXPECT_EQ(rail.get_post_data(), nullptr);
    // The class's current version and the version held by the object are separate values; a new
    // rail reports 1 and -1.
    EXPECT_EQ(rail.get_current_assembly_comp_version(), 1);
    EXPECT_EQ(rail.get_assembly_comp_version(), -1);
}

TEST(HandrailData, TransitionAndPostConnectionReadTheirDefaultsForMinusOne) {
    SteelHandRailComponent rail;
    EXPECT_EQ(rail.get_type_transition(), 400);
    EXPECT_EQ(rail.get_type_connection(), 1);
    // Storing -1 is the way back to the defaults: the getters turn it into 400 and 1, so a caller
    // cannot read the -1 itself.
    rail.set_type_transition(-1);
    rail.set_type_connection(-1);
    EXPECT_EQ(rail.get_type_transition(), 400);
    EXPECT_EQ(rail.get_type_connection(), 1);
    rail.set_type_transition(402);
    rail.set_type_connection(4);
    EXPECT_EQ(rail.get_type_transition(), 402);
    EXPECT_EQ(rail.get_type_connection(), 4);
}

TEST(HandrailData, KeyedParametersShareTheirKeys) {
    SteelHandRailComponent rail;
    rail.set_handrail_height(1070);
    // Height, post length and top distance read one stored value, so changing the height to 1070
    // changes all three.
    EXPECT_EQ(rail.get_post_length(), 1070);
    EXPECT_EQ(rail.get_top_distance(), 1070);
    rail.set_start_end_offset(25);
    EXPECT_EQ(rail.GetMinLengthValidOfHandrail(), 25);
    AcArray<double> spacings = list({300, 250});
    rail.set_list_distance_rail(spacings);
    EXPECT_EQ(rail.get_spacing_list(), spacings);
    // An unset key reads 0.0, and so would a key spelled differently from the setter's; the text
    // must match letter for letter.
    EXPECT_EQ(rail.GetDoubleValueAtField(L"OFFSET_HANDRAIAL_END"), 0.0);
    rail.set_offset_end(7);
    EXPECT_EQ(rail.GetDoubleValueAtField(L"OFFSET_HANDRAIAL_END"), 7);
    rail.set_below_platform(150);
    EXPECT_EQ(rail.GetDoubleValueAtField(L"POST_BELOW_PLATFORM"), 150);
    EXPECT_EQ(rail.get_below_platform(), 0.0);
    rail.set_max_post_spacing(list({1200}));
    EXPECT_EQ(rail.GetDoubleValueAtField(L"MAX_POST_SPACING"), 0.0);  // a key of its own
}

TEST(HandrailData, EqualityComparesHeightSpacingsSwitchesAndClass) {
    // Builds rails that differ only in the arguments, so a failed comparison below points to a
    // single parameter.
    const auto make = [](double height, double maxSpacing, std::initializer_list<double> spacings) {
        auto rail = std::make_unique<SteelHandRailComponent>();
        rail->set_handrail_height(height);
        rail->SetDoubleValueAtField(L"MAX_POST_SPACING", maxSpacing);
        AcArray<double> values = list(spacings);
        rail->set_list_distance_rail(values);
        return rail;
    };
    const auto base = make(1070, 1200, {10, 20});
    // The maximum spacing is compared with a tolerance: a difference of 0.00005 still counts as
    // equal, and 0.0002 does not.
    EXPECT_TRUE(base->Equal(make(1070, 1200.00005, {10, 20}).get()));
    EXPECT_FALSE(base->Equal(make(1070, 1200.0002, {10, 20}).get()));
    // The height gets no such allowance; a difference of 0.000001 is enough to make the rails
    // unequal.
    EXPECT_FALSE(base->Equal(make(1070.000001, 1200, {10, 20}).get()));
    // Spacings are compared in order and by count, so the same two values swapped, or one of them
    // left out, are unequal.
    EXPECT_FALSE(base->Equal(make(1070, 1200, {20, 10}).get()));
    EXPECT_FALSE(base->Equal(make(1070, 1200, {10}).get()));
    EXPECT_FALSE(base->Equal(nullptr));

    const auto withGrabBar = make(1070, 1200, {10, 20});
    withGrabBar->set_is_on_grab_bar(true);
    EXPECT_FALSE(base->Equal(withGrabBar.get()));
    const auto withTemplate = make(1070, 1200, {10, 20});
    // Section data in slot 3 of one rail and none in the other makes them unequal, although the
    // plain parameters agree.
    withTemplate->SetMemberDataAt(wideFlangeTemplate(50), 3);
    EXPECT_FALSE(base->Equal(withTemplate.get()));
    // Carries the same height and spacings as the base rail, which leaves the class as the only
    // difference.
    CurvedRail derived;
    derived.set_handrail_height(1070);
    derived.SetDoubleValueAtField(L"MAX_POST_SPACING", 1200);
    AcArray<double> values = list({10, 20});
    derived.set_list_distance_rail(values);
    EXPECT_FALSE(base->Equal(&derived));
}

TEST(HandrailData, TheEndPointDerivesTheFrame) {
    SteelHandRailComponent rail;
    // The start goes in first because setting the end point derives the three vectors from both
    // points.
    rail.set_start_point({1, 2, 3});
    rail.set_end_point({1, 2, 13});
    // Vertical run: direction +Z, side perp(+Z) = +X, normal Z x X = +Y.
    EXPECT_EQ(rail.get_v_direct(), AcGeVector3d(0, 0, 1));
    EXPECT_EQ(rail.get_v_side(), AcGeVector3d(1, 0, 0));
    EXPECT_EQ(rail.get_v_normal(), AcGeVector3d(0, 1, 0));

    // A skewed plan run from (1, 2, 3) to (4, 6, 3): direction (0.6, 0.8, 0), side Z x d = (-0.8, 0.6, 0).
    rail.set_end_point({4, 6, 3});
    expectNear(AcGePoint3d::kOrigin + rail.get_v_direct(), {0.6, 0.8, 0}, 1e-12);
    expectNear(AcGePoint3d::kOrigin + rail.get_v_side(), {-0.8, 0.6, 0}, 1e-12);
    // The normal is direction x side, here 0.6 * 0.6 + 0.8 * 0.8 = 1 along z. The start point from
    // the vertical run is still in force.
    expectNear(AcGePoint3d::kOrigin + rail.get_v_normal(), {0, 0, 1}, 1e-12);
}

TEST(HandrailData, ThePathIsAClonePassingTheHeldPathIsSafe) {
    SteelHandRailComponent rail;
    AcDbLine line({1, 0, 0}, {5, 0, 0});
    rail.set_hand_rail_p_curve(&line);
    ASSERT_NE(rail.get_hand_rail_p_curve(), nullptr);
    EXPECT_NE(rail.get_hand_rail_p_curve(), &line);
    // The argument is the curve the rail already holds, so the setter must clone it before
    // deleting the old one; the other order would read a freed curve.
    rail.set_hand_rail_p_curve(rail.get_hand_rail_p_curve());
    ASSERT_NE(rail.get_hand_rail_p_curve(), nullptr);
    EXPECT_EQ(startOf(rail.get_hand_rail_p_curve()), AcGePoint3d(1, 0, 0));
    rail.set_hand_rail_p_curve(nullptr);
    EXPECT_EQ(rail.get_hand_rail_p_curve(), nullptr);

    // This setter keeps the caller's pointer and ignores null, unlike the path setter, which
    // clones and treats null as a reset. The line is a stack object, so the rail must not delete
    // it.
    rail.set_hand_rail_path_offset(&line);
    rail.set_hand_rail_path_offset(nullptr);
    EXPECT_EQ(rail.get_hand_rail_path_offset(), &line);
}

TEST(HandrailData, CopiesCloneThePathAndSegmentsAndShareTheRest) {
    AcDbLine offset({0, 1, 0}, {10, 1, 0});
    AcDbLine standard({0, 2, 0}, {10, 2, 0});
    SteelHandRailComponent rail;
    AcDbLine path({0, 0, 0}, {10, 0, 0});
    rail.set_hand_rail_p_curve(&path);
    // The rail takes over these segments; nothing in the test deletes them.
    rail.set_arr_segment({new AcDbLine({0, 0, 0}, {4, 0, 0}), new AcDbLine({4, 0, 0}, {10, 0, 0})});
    rail.set_hand_rail_path_offset(&offset);
    rail.set_PIPStandardarr_segment({&standard});
    rail.SetPostIds({AcDbObjectId()});
    // The two ids are equal, and the copies below hold just one, so a repeated id counts once.
    rail.AppendCopeIds({AcDbObjectId(), AcDbObjectId()});

    SteelHandRailComponent assigned;
    // Gives the target a path beforehand, so the assignment has to replace a held curve and not
    // merely fill an empty member.
    assigned.set_hand_rail_p_curve(&offset);
    for (const SteelHandRailComponent* copy :
         {static_cast<SteelHandRailComponent*>(rail.duplicate()), &(assigned = rail)}) {
        EXPECT_NE(copy->get_hand_rail_p_curve(), rail.get_hand_rail_p_curve());
        EXPECT_EQ(startOf(copy->get_hand_rail_p_curve()), AcGePoint3d(0, 0, 0));
        ASSERT_EQ(copy->get_arr_segment().length(), 2);
        EXPECT_NE(copy->get_arr_segment()[1], rail.get_arr_segment()[1]);
        EXPECT_EQ(startOf(copy->get_arr_segment()[1]), AcGePoint3d(4, 0, 0));
        EXPECT_EQ(copy->get_hand_rail_path_offset(), &offset);
        EXPECT_EQ(copy->get_PIPStandard_arr_segment(), AcArray<AcDbCurve*>({&standard}));
        EXPECT_EQ(copy->GetPostIds().length(), 1);
        EXPECT_EQ(copy->GetCopeIdsList().length(), 1);
        // The duplicate belongs to the caller, while the assigned rail is a local and must not be
        // deleted.
        if (copy != &assigned) delete copy;
    }
    rail.RemoveArrSegment();
    EXPECT_TRUE(rail.get_arr_segment().isEmpty());
    rail.RemoveCopeList();
    EXPECT_TRUE(rail.GetCopeIdsList().isEmpty());
}

TEST(HandrailData, TransformAndStretchMoveThePathButNotTheSide) {
    SteelHandRailComponent rail;
    AcGePoint3dArray points;
    // Without a path there is nothing to stretch: both calls succeed, and index 0 is accepted
    // although no point exists.
    EXPECT_EQ(rail.GetStretchPoints(points), Acad::eOk);
    EXPECT_TRUE(points.isEmpty());
    EXPECT_EQ(rail.MoveStretchPointsAt({0}, {1, 0, 0}), Acad::eOk);

    AcDbLine path({0, 0, 0}, {10, 0, 0});
    rail.set_hand_rail_p_curve(&path);
    rail.set_vector_side_angle({0, 1, 0});
    ASSERT_EQ(rail.transformBy(AcGeMatrix3d::translation({0, 0, 5})), Acad::eOk);
    EXPECT_EQ(startOf(rail.get_hand_rail_p_curve()), AcGePoint3d(0, 0, 5));
    // A quarter turn would take the side (0, 1, 0) to (-1, 0, 0) if it were transformed; it stays
    // as set and no longer fits the turned path.
    ASSERT_EQ(rail.transformBy(AcGeMatrix3d::rotation(1.5707963267948966, AcGeVector3d::kZAxis)), Acad::eOk);
    EXPECT_EQ(rail.get_vector_side_angle(), AcGeVector3d(0, 1, 0));

    ASSERT_EQ(rail.GetStretchPoints(points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    // The path now runs from (0, 0, 5) to (0, 10, 5). Index 1 is its end, so adding 2 in z gives
    // (0, 10, 7).
    ASSERT_EQ(rail.MoveStretchPointsAt({1}, {0, 0, 2}), Acad::eOk);
    AcGePoint3d end;
    rail.get_hand_rail_p_curve()->getEndPoint(end);
    expectNear(end, {0, 10, 7}, 1e-9);
    EXPECT_TRUE(rail.CreateElements(nullptr));
}

}  // namespace
