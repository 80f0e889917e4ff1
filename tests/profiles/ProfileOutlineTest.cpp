/*
 * Checks steel section profiles in their own section plane: outline points, the offset from the
 * insertion point to the base point B, bar measures, mesh loops and the regions cut from them.
 * Most tests build a concrete profile through flat(), which fills the keys and lays the frame on
 * the world axes, so expected points can be read straight off a drawing of the section. Setters
 * then change a key, the pick location or the neutral axis flag on the same object, so later
 * expectations in a test depend on the order of earlier calls. The ProfilePattern tests run rules
 * shared by the profile types over tables of cases.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ProfileFixture.h"
#include "host/curves/AcDbCircle.h"
#include "vantrel/profiles/CAngleLipSection.h"
#include "vantrel/profiles/CAngleSection.h"
#include "vantrel/profiles/CChannelLipSection.h"
#include "vantrel/profiles/CChannelSection.h"
#include "vantrel/profiles/CFlatBarSection.h"
#include "vantrel/profiles/CRoundBarSection.h"
#include "vantrel/profiles/CStructuralPipeSection.h"
#include "vantrel/profiles/CStructuralTubingSection.h"
#include "vantrel/profiles/CTeeSection.h"
#include "vantrel/profiles/CWideFlangeSection.h"
#include "vantrel/profiles/CZShapeSection.h"

namespace {

// Builds a profile and hands it over as its concrete class, so that tests can call members the
// base class lacks. The result is null when the factory makes nothing or makes another class,
// because dynamic_cast gives null in both cases.
template <class Profile>
std::unique_ptr<Profile> flat(int type, const Keys& keys, int pick) {
    std::unique_ptr<SteelComponentData> data = profileOf(type, keys);
    if (dynamic_cast<Profile*>(data.get()) == nullptr) return nullptr;
    // Ownership moves by release() only after the cast above has proved the class; returning early
    // leaves the object with data, which deletes it.
    std::unique_ptr<Profile> profile(static_cast<Profile*>(data.release()));
    placeFlat(*profile, pick);
    return profile;
}

// The expected result of CalculateHalfFlg: how far the section reaches to the left and to the
// right of B. Comparisons with it are exact, so the inputs are numbers whose halves and
// differences come out without rounding.
AcArray<double> pair(double left, double right) {
    return {left, right};
}

// With pick 4 B falls on the insertion point at the origin, so the outline is symmetric: flange
// tips at 150 / 2 = 75, flange undersides at 150 - 10 = 140 and web faces at 6 / 2 = 3.
TEST(ProfileOutline, WideFlange) {
    const auto beam =
        flat<CWideFlangeSection>(kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}}, 4);
    ASSERT_TRUE(beam);
    expectOutline(beam->getArrayPoint(), {{-75, 150, 0},
                                          {75, 150, 0},
                                          {75, 140, 0},
                                          {3, 140, 0},
                                          {3, -140, 0},
                                          {75, -140, 0},
                                          {75, -150, 0},
                                          {-75, -150, 0},
                                          {-75, -140, 0},
                                          {-3, -140, 0},
                                          {-3, 140, 0},
                                          {-75, 140, 0}});
    EXPECT_EQ(beam->CalculateHalfFlg(), pair(75, 75));
    // Pick 0 puts the bottom left corner on the insertion point, so B, the middle of the section,
    // lies half the width to the right and half the depth up.
    beam->set_pick_location(0);
    expectNear(beam->getBasePointToDrawFromInsertPoint(), {75, 150, 0}, 1e-12);
}

TEST(ProfileOutline, AngleAndTheNeutralAxisRule) {
    const auto angle =
        flat<CAngleSection>(kAngle, {{L"DEPTH", 100}, {L"WIDTH", 80}, {L"TF", 10}, {L"XBAR", 20}, {L"YBAR ", 30}}, 0);
    ASSERT_TRUE(angle);
    expectNear(angle->getBasePointToDrawFromInsertPoint(), {20, 30, 0}, 1e-12);
    expectOutline(angle->getArrayPoint(), {{0, 0, 0}, {0, 100, 0}, {10, 100, 0}, {10, 10, 0}, {80, 10, 0}, {80, 0, 0}});
    // Pick 8 is the top right corner, at (80, 100) from the heel. B is at (20, 30) from the heel,
    // so seen from the pick it lies at (20 - 80, 30 - 100) = (-60, -70).
    angle->set_pick_location(8);
    expectNear(angle->getBasePointToDrawFromInsertPoint(), {-60, -70, 0}, 1e-12);
    // Flags 11 to 13 move B to the middle of the 80 x 100 box, hence (40 - 80, 50 - 100) = (-40,
    // -50). The bar distances and the half flanges still come from the stored "XBAR" and "YBAR ",
    // so they must not change with the flag.
    for (const int flag : {11, 12, 13}) {
        SCOPED_TRACE(flag);
        angle->set_neutral_axis_flag(flag);
        expectNear(angle->getBasePointToDrawFromInsertPoint(), {-40, -50, 0}, 1e-12);
        EXPECT_EQ(angle->getXbarSteel(), 20);
        EXPECT_EQ(angle->getYbarSteel(), 30);
        EXPECT_EQ(angle->CalculateHalfFlg(), pair(20, 60));
    }
    // A flag just past that range goes back to the stored distances, which fixes the upper end of
    // the rule.
    angle->set_neutral_axis_flag(14);
    expectNear(angle->getBasePointToDrawFromInsertPoint(), {-60, -70, 0}, 1e-12);
}

TEST(ProfileOutline, AngleFallbacksAndAnEmptyStore) {
    const auto angle = flat<CAngleSection>(kAngle, {{L"WIDTH", 100}, {L"DEPTH", 60}, {L"YBAR", 7}}, 0);
    // With no "XBAR" stored GetX answers half the width, 100 / 2, while GetY answers the stored 0
    // as it is. The fallback for the vertical distance shows in getYbarSteel, as half the depth,
    // 60 / 2.
    EXPECT_EQ(angle->GetX(), 50);
    EXPECT_EQ(angle->GetY(), 0);
    EXPECT_EQ(angle->getYbarSteel(), 30);  // "YBAR" without the blank is another key
    // A tiny value other than zero counts as given here: getXbarSteel returns it and does not fall
    // back to 50.
    angle->SetX(0.00001);
    EXPECT_EQ(angle->getXbarSteel(), 0.00001);

    // Without keys the dimensions are zero, so the outline keeps its six points but they all fall
    // on the insertion point. Such an outline encloses nothing, and createRegions must report
    // failure and leave the list empty.
    const auto empty = flat<CAngleSection>(kAngle, {}, 0);
    empty->set_insertion_point({3, 4, 5});
    const AcGePoint3dArray outline = empty->getArrayPoint();
    ASSERT_EQ(outline.length(), 6);
    for (const AcGePoint3d& point : outline) expectNear(point, {3, 4, 5}, 1e-12);
    RegionList regions;
    EXPECT_FALSE(empty->createRegions(&regions.items));
    EXPECT_TRUE(regions.items.isEmpty());
}

TEST(ProfileOutline, Channel) {
    const auto channel = flat<CChannelSection>(kChannel, {{L"DEPTH", 200}, {L"TF", 10}, {L"TW", 6}}, 0);
    // Despite its name getFlgWidth stores its argument, under "BF". With no "XBAR" yet, getXBAR
    // then answers half of it, 40.
    channel->getFlgWidth(80);
    EXPECT_EQ(channel->GetDoubleValueAtField(L"BF"), 80);
    EXPECT_EQ(channel->getXBAR(), 40);
    channel->setXBAR(20);
    // getXbarSteel stays at half the flange width after "XBAR" is set to 20, whereas the half
    // flanges split the 80 at the stored distance into 20 and 60.
    EXPECT_EQ(channel->getXbarSteel(), 40);
    EXPECT_EQ(channel->CalculateHalfFlg(), pair(20, 60));
    expectOutline(
        channel->getArrayPoint(),
        {{0, 0, 0}, {0, 200, 0}, {80, 200, 0}, {80, 190, 0}, {6, 190, 0}, {6, 10, 0}, {80, 10, 0}, {80, 0, 0}});
    expectNear(channel->getBasePointToDrawFromInsertPoint(), {20, 100, 0}, 1e-12);
    // A pick outside the grid gives the channel the same base point as pick 0.
    channel->set_pick_location(9);
    expectNear(channel->getBasePointToDrawFromInsertPoint(), {20, 100, 0}, 1e-12);
    // The flag moves B to half the flange width, 40, but the half flanges keep following "XBAR".
    channel->set_neutral_axis_flag(12);
    expectNear(channel->getBasePointToDrawFromInsertPoint(), {40, 100, 0}, 1e-12);
    EXPECT_EQ(channel->CalculateHalfFlg(), pair(20, 60));
}

TEST(ProfileOutline, Tee) {
    // The tee measures "YBAR " down from the flange top, so the top lies 50 above B and the foot
    // of the stem 200 - 50 = 150 below it; getYbarSteel answers that lower part.
    const auto tee =
        flat<CTeeSection>(kTee, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TF", 10}, {L"TW", 8}, {L"YBAR ", 50}}, 4);
    expectOutline(
        tee->GetArrayPoint(),
        {{-50, 50, 0}, {50, 50, 0}, {50, 40, 0}, {4, 40, 0}, {4, -150, 0}, {-4, -150, 0}, {-4, 40, 0}, {-50, 40, 0}});
    EXPECT_EQ(tee->getYbarSteel(), 150);
    // The bottom row of the pick grid is half the depth below B, so the offset is 100 here
    // although the stem reaches 150 down.
    tee->set_pick_location(1);
    expectNear(tee->getBasePointToDrawFromInsertPoint(), {0, 100, 0}, 1e-12);
    // Picks off the grid leave B half the width to the left of the insertion point and level with
    // it, the place of the right column's middle row.
    for (const int pick : {9, -1}) {
        tee->set_pick_location(pick);
        expectNear(tee->getBasePointToDrawFromInsertPoint(), {-50, 0, 0}, 1e-12);
    }
    tee->set_pick_location(4);
    // The two readers treat a tiny distance differently: getYbarSteel takes 0.00005 as not given
    // and answers half the depth, while the outline uses it as stored. At exactly 0 the outline
    // falls back to half the depth too.
    tee->SetYBar(0.00005);
    EXPECT_EQ(tee->getYbarSteel(), 100);
    EXPECT_NEAR(tee->GetArrayPoint()[0].y, 0.00005, 1e-12);
    tee->SetYBar(0);
    EXPECT_NEAR(tee->GetArrayPoint()[0].y, 100, 1e-12);
}

TEST(ProfileOutline, LippedAngle) {
    const auto angle = flat<CAngleLipSection>(
        kAngleLip, {{L"DEPTH", 100}, {L"WIDTH", 60}, {L"TDES", 2}, {L"LIP1", 15}, {L"XBAR", 20}, {L"YBAR ", 40}}, 0);
    const std::vector<AcGePoint3d> outline = {{0, 0, 0},   {0, 100, 0}, {60, 100, 0}, {60, 85, 0}, {58, 85, 0},
                                              {58, 98, 0}, {2, 98, 0},  {2, 2, 0},    {15, 2, 0},  {15, 0, 0}};
    expectNear(angle->getBasePointToDrawFromInsertPoint(), {20, 40, 0}, 1e-12);
    expectOutline(angle->GetArrayPoint(), outline);
    // The flag moves B from (20, 40) to the middle of the 60 x 100 box, yet the outline must not
    // shift: pick 0 holds the bottom left corner on the insertion point, and B and the distances
    // measured from it change by the same amount.
    angle->set_neutral_axis_flag(11);
    expectNear(angle->getBasePointToDrawFromInsertPoint(), {30, 50, 0}, 1e-12);
    expectOutline(angle->GetArrayPoint(), outline);
    EXPECT_EQ(angle->getXbarSteel(), 20);
    EXPECT_EQ(angle->getYbarSteel(), 40);
    EXPECT_EQ(angle->CalculateHalfFlg(), pair(20, 40));
    EXPECT_EQ(angle->getPlateThickness(), 2);
}

TEST(ProfileOutline, LippedChannel) {
    const auto channel =
        flat<CChannelLipSection>(kChannelLip, {{L"DEPTH", 200}, {L"TF", 2}, {L"LIP1", 20}, {L"XBAR", 0}}, 0);
    // This call stores the width, 75. The "XBAR" of 0 counts as not given, so getXbar answers 75 /
    // 2 = 37.5.
    channel->getFlgWidth(75);
    EXPECT_EQ(channel->getXbar(), 37.5);
    expectNear(channel->getBasePointToDrawFromInsertPoint(), {37.5, 100, 0}, 1e-12);
    expectOutline(channel->GetArrayPoint(), {{0, 0, 0},
                                             {0, 200, 0},
                                             {75, 200, 0},
                                             {75, 180, 0},
                                             {73, 180, 0},
                                             {73, 198, 0},
                                             {2, 198, 0},
                                             {2, 2, 0},
                                             {73, 2, 0},
                                             {73, 20, 0},
                                             {75, 20, 0},
                                             {75, 0, 0}});
    EXPECT_EQ(channel->CalculateHalfFlg(), pair(37.5, 37.5));
    // Once "XBAR" is 25, the outline's left edge and the half flanges follow it, 25 and 75 - 25 =
    // 50, while getXbarSteel stays at half the width.
    channel->setXbar(25);
    channel->set_pick_location(4);
    EXPECT_NEAR(channel->GetArrayPoint()[0].x, -25, 1e-12);
    EXPECT_EQ(channel->getXbarSteel(), 37.5);
    EXPECT_EQ(channel->CalculateHalfFlg(), pair(25, 50));
    // The flange thickness of 2 under "TF" does not count as the plate thickness.
    EXPECT_EQ(channel->getPlateThickness(), 0);
}

// No lip and no separate flange thickness is given, so this makes the plain outline; the lipped
// tests add those keys to it.
const Keys kPlainZ = {{L"DEPTH", 200}, {L"TDES", 3}, {L"LEG1", 75}, {L"LEG2", 65}};

TEST(ProfileOutline, PlainZ) {
    // B is the middle of the web, so the web faces lie at 1.5 either side. Leg 1 runs left at the
    // top, 75 from the web's right face to -73.5, and leg 2 runs right at the bottom, 65 from its
    // left face to 63.5. The legs share the web, so the whole width is 75 + 65 - 3 = 137.
    const auto z = flat<CZShapeSection>(kZShape, kPlainZ, 4);
    expectOutline(z->GetArrayPoint(), {{-1.5, -100, 0},
                                       {-1.5, 97, 0},
                                       {-73.5, 97, 0},
                                       {-73.5, 100, 0},
                                       {1.5, 100, 0},
                                       {1.5, -97, 0},
                                       {63.5, -97, 0},
                                       {63.5, -100, 0}});
    EXPECT_EQ(z->getWidthSteel(), 137);
    EXPECT_EQ(z->getXbarSteel(), 73.5);
    EXPECT_EQ(z->getYbarSteel(), 100);
    EXPECT_EQ(z->CalculateHalfFlg(), pair(73.5, 63.5));
    z->set_pick_location(0);
    expectNear(z->getBasePointToDrawFromInsertPoint(), {73.5, 100, 0}, 1e-12);

    // With leg 2 at 0 the width, the pick offset and the outline use leg 1 in its place: 75 + 75 -
    // 3 = 147, and the bottom flange ends at -1.5 + 75 = 73.5. CalculateHalfFlg keeps the stored 0
    // and gives 0 - 1.5.
    z->setLeg2(0);
    EXPECT_EQ(z->getWidthSteel(), 147);
    EXPECT_EQ(z->CalculateHalfFlg(), pair(73.5, -1.5));
    z->set_pick_location(2);
    expectNear(z->getBasePointToDrawFromInsertPoint(), {-73.5, 100, 0}, 1e-12);
    z->set_pick_location(4);
    EXPECT_NEAR(z->GetArrayPoint()[6].x, 73.5, 1e-12);

    // For a tiny leg the width and the pick offset still fall back to leg 1, but the outline draws
    // it as stored, ending at -1.5 + 0.00005.
    z->setLeg2(0.00005);
    EXPECT_EQ(z->getWidthSteel(), 147);
    EXPECT_NEAR(z->GetArrayPoint()[6].x, -1.49995, 1e-12);
    z->set_pick_location(2);
    expectNear(z->getBasePointToDrawFromInsertPoint(), {-73.5, 100, 0}, 1e-12);
    // Off the grid, pick 9 acts as the middle of the bottom row: B straight above the insertion
    // point, and centre line row 2.
    z->set_pick_location(9);
    EXPECT_EQ(z->get_center_line_pos(), 2);
    expectNear(z->getBasePointToDrawFromInsertPoint(), {0, 100, 0}, 1e-12);
}

TEST(ProfileOutline, LippedZOutlines) {
    const auto lipped = flat<CZShapeSection>(kZShape, kPlainZ, 0);
    // One lip length is enough for both lips: the second takes the 20 of the first, and flanges
    // and lips take the web's thickness, 3. Pick 0 puts the left end of the top flange at x 0, so
    // the web spans 75 - 3 = 72 to 75.
    lipped->setLip1(20);
    expectOutline(lipped->GetArrayPoint(), {{72, 0, 0},
                                            {72, 197, 0},
                                            {3, 197, 0},
                                            {3, 180, 0},
                                            {0, 180, 0},
                                            {0, 200, 0},
                                            {75, 200, 0},
                                            {75, 3, 0},
                                            {134, 3, 0},
                                            {134, 20, 0},
                                            {137, 20, 0},
                                            {137, 0, 0}});
    // With the remaining lengths and thicknesses set, each part has its own: the top flange's
    // underside is at 200 - 4 = 196, the bottom flange's top at 5, and the lips' inner faces at 2
    // and 137 - 2.5 = 134.5. The web keeps 3.
    lipped->setLip2(18);
    lipped->setFlgThickness1(4);
    lipped->setFlgThickness2(5);
    lipped->seLipThickness1(2);
    lipped->seLipThickness2(2.5);
    expectOutline(lipped->GetArrayPoint(), {{72, 0, 0},
                                            {72, 196, 0},
                                            {2, 196, 0},
                                            {2, 180, 0},
                                            {0, 180, 0},
                                            {0, 200, 0},
                                            {75, 200, 0},
                                            {75, 5, 0},
                                            {134.5, 5, 0},
                                            {134.5, 18, 0},
                                            {137, 18, 0},
                                            {137, 0, 0}});

    // Own thicknesses asked for, but some of the ten keys missing: no outline at all.
    const Keys incomplete[] = {{{L"LIP1", 20}, {L"LIP2", 20}}, {{L"THKLEG1", 4}}};
    for (const Keys& extra : incomplete) {
        const auto z = flat<CZShapeSection>(kZShape, kPlainZ, 4);
        for (const auto& [key, value] : extra) z->SetDoubleValueAtField(key, value);
        EXPECT_TRUE(z->GetArrayPoint().isEmpty());
        RegionList regions;
        EXPECT_FALSE(z->createRegions(&regions.items));
        AcGePoint3dArray points = {{1, 2, 3}};
        // A failed request returns -1 and must leave the caller's points as they were.
        EXPECT_EQ(z->getCollectionMeshAt(0, points), -1);
        EXPECT_EQ(points.length(), 1);
    }
}

TEST(ProfileOutline, FlatBar) {
    // The bar stands on edge: "WIDTH" is its height and "TDES" its width across. The odd "DEPTH"
    // of 999 shows that this key has no say in the outline or in getDepthSteel.
    const auto bar = flat<CFlatBarSection>(kFlatBar, {{L"WIDTH", 100}, {L"TDES", 10}, {L"DEPTH", 999}}, 0);
    expectNear(bar->getBasePointToDrawFromInsertPoint(), {5, 50, 0}, 1e-12);
    expectOutline(bar->GetArrayPoint(), {{0, 100, 0}, {10, 100, 0}, {10, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(bar->getDepthSteel(), 100);
    EXPECT_EQ(bar->getWidthSteel(), 10);
    EXPECT_EQ(bar->CalculateHalfFlg(), pair(5, 5));
    // Another setter with a getter's name: it stores the thickness, which is the bar's width.
    bar->getWallThickness(12);
    EXPECT_EQ(bar->getWidthSteel(), 12);
}

TEST(ProfileOutline, RoundBarPolygonAndItsCentreLine) {
    const auto bar = flat<CRoundBarSection>(kRoundBar, {{L"DEPTH", 100}}, 0);
    expectNear(bar->getBasePointToDrawFromInsertPoint(), {50, 50, 0}, 1e-12);
    EXPECT_EQ(bar->get_center_line_pos(), 2);
    // Reading the polygon has a side effect: it moves the centre line to row 1, the middle, where
    // pick 0 had set row 2.
    const AcGePoint3dArray polygon = bar->getArrayPoint();
    EXPECT_EQ(bar->get_center_line_pos(), 1);
    // Sixteen points make fifteen steps of 360 / 15 = 24 degrees, since the last point repeats the
    // first. Point 1 is thus at 50 + 50 cos 24 = 95.677.
    ASSERT_EQ(polygon.length(), 16);
    expectNear(polygon[0], {100, 50, 0}, 1e-6);
    expectNear(polygon[1], {95.677273, 70.336832, 0}, 1e-6);
    expectNear(polygon[2], {83.456530, 87.157241, 0}, 1e-6);
    expectNear(polygon[15], {100, 50, 0}, 1e-9);

    // Picking again restores row 2, so the calls below can be seen to change it or not. A refused
    // loop index leaves the row alone, while a loop that is handed out, like createRegions, sets
    // row 1.
    bar->set_pick_location(0);
    AcGePoint3dArray points;
    EXPECT_EQ(bar->getCollectionMeshAt(1, points), -1);
    EXPECT_EQ(bar->get_center_line_pos(), 2);
    EXPECT_EQ(bar->getCollectionMeshAt(0, points), 1);
    EXPECT_EQ(points.length(), 16);
    EXPECT_EQ(bar->get_center_line_pos(), 1);
    bar->set_pick_location(0);
    RegionList regions;
    ASSERT_TRUE(bar->createRegions(&regions.items));
    EXPECT_EQ(bar->get_center_line_pos(), 1);
    ASSERT_EQ(regions.items.length(), 1);
    // The region is a true circle. The fifteen-sided polygon would have only about 7626 of the
    // circle's 7854.
    EXPECT_NEAR(regions.area(0), kPi * 2500, 1e-6);
}

TEST(ProfileOutline, PipeRegionsFollowThePath) {
    const auto pipe = flat<CStructuralPipeSection>(kStructuralPipe, {{L"DEPTH", 100}}, 4);
    pipe->set_normal({0, 0, 1});
    // The frame is placed after the normal, so that the flat X and Y are the last ones written.
    placeFlat(*pipe, 4);
    {
        RegionList regions;
        // No wall is set yet, so the section is a full disc of radius 50.
        ASSERT_TRUE(pipe->createRegions(&regions.items));
        ASSERT_EQ(regions.items.length(), 1);
        EXPECT_NEAR(regions.area(0), kPi * 2500, 1e-6);
    }
    pipe->setWallThick(5);
    pipe->set_path_extrude(new AcDbLine({0, 0, 0}, {0, 0, 100}));
    {
        RegionList regions;
        ASSERT_TRUE(pipe->createRegions(&regions.items));
        ASSERT_EQ(regions.items.length(), 1);
        // A wall of 5 leaves a bore of radius 45, hence 50 squared less 45 squared, 2500 - 2025.
        // The closed circular path below must give the same area as this line.
        EXPECT_NEAR(regions.area(0), kPi * (2500 - 2025), 1e-6);
    }
    pipe->set_path_extrude(new AcDbCircle({0, 0, 0}, {1, 0, 0}, 500));
    {
        RegionList regions;
        ASSERT_TRUE(pipe->createRegions(&regions.items));
        ASSERT_EQ(regions.items.length(), 1);
        EXPECT_NEAR(regions.area(0), kPi * (2500 - 2025), 1e-6);
    }
    // A wall of half the diameter leaves no bore to cut: nothing is handed out, on either path.
    pipe->setWallThick(50);
    // The closed case has to come first, because the pipe still carries the circle set above; the
    // second pass replaces it with a line.
    for (const bool closed : {true, false}) {
        if (!closed) pipe->set_path_extrude(new AcDbLine({0, 0, 0}, {0, 0, 100}));
        RegionList regions;
        EXPECT_FALSE(pipe->createRegions(&regions.items)) << closed;
        EXPECT_TRUE(regions.items.isEmpty()) << closed;
    }
    // For the pipe a pick location leaves the centre line row as it was, where picking the round
    // bar sets it.
    pipe->set_center_line_pos(2);
    pipe->set_pick_location(7);
    EXPECT_EQ(pipe->get_pick_location(), 7);
    EXPECT_EQ(pipe->get_center_line_pos(), 2);
}

TEST(ProfileOutline, TubeOutlinesLoopsAndRegions) {
    const auto tube =
        flat<CStructuralTubingSection>(kStructuralTubing, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TDES", 10}}, 4);
    expectOutline(tube->GetArrayPointOut(), {{-50, 100, 0}, {50, 100, 0}, {50, -100, 0}, {-50, -100, 0}});
    // The bore is the outer rectangle drawn in by the wall of 10 on each side, which leaves 80 x
    // 180 = 14400 to cut from 20000.
    expectOutline(tube->GetArrayPointIn(), {{-40, 90, 0}, {40, 90, 0}, {40, -90, 0}, {-40, -90, 0}});
    EXPECT_EQ(tube->CalculateHalfFlg(), pair(50, 50));
    EXPECT_EQ(tube->getWidthSteel(), 100);
    EXPECT_EQ(tube->getXbarSteel(), 50);
    EXPECT_EQ(tube->getYbarSteel(), 100);
    {
        RegionList regions;
        ASSERT_TRUE(tube->createRegions(&regions.items));
        ASSERT_EQ(regions.items.length(), 1);
        EXPECT_NEAR(regions.area(0), 20000 - 14400, 1e-6);
    }
    AcGePoint3dArray points;
    // The order of these calls matters: index 2 gives -1 at first but 1 once index 1 has been
    // read. The list then holds four points, one rectangle.
    EXPECT_EQ(tube->getCollectionMeshAt(2, points), -1);
    EXPECT_EQ(tube->getCollectionMeshAt(1, points), 1);
    EXPECT_EQ(tube->getCollectionMeshAt(2, points), 1);
    EXPECT_EQ(points.length(), 4);
    // Off the grid the tube behaves as if picked at its centre.
    for (const int pick : {9, -1}) {
        tube->set_pick_location(pick);
        expectNear(tube->getBasePointToDrawFromInsertPoint(), {0, 0, 0}, 1e-12);
    }
    // A zero wall means no bore, so the region is the full rectangle, 200 x 100.
    tube->setWallThickness(0);
    RegionList plain;
    ASSERT_TRUE(tube->createRegions(&plain.items));
    ASSERT_EQ(plain.items.length(), 1);
    EXPECT_NEAR(plain.area(0), 20000, 1e-6);
}

TEST(ProfileOutline, TubeWhoseBoreCannotBeCutHandsOutNothing) {
    // A billion units out on a skew frame the two rectangles' planes part by more than the modeller's tolerance,
    // so the bore cannot be cut; the outer rectangle alone would be a solid bar.
    const auto tube = profileOf(kStructuralTubing, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TDES", 10}});
    tube->set_normal(AcGeVector3d(1, 2, 3).normal());
    tube->set_rotate_angle(0.7);
    tube->set_insertion_point({1e9, 2e9, -3e9});
    RegionList regions;
    EXPECT_FALSE(tube->createRegions(&regions.items));
    EXPECT_TRUE(regions.items.isEmpty());
    // Without a wall there is nothing to cut, and the plain rectangle stands.
    tube->SetDoubleValueAtField(L"TDES", 0);
    ASSERT_TRUE(tube->createRegions(&regions.items));
    ASSERT_EQ(regions.items.length(), 1);
    // The tolerance is wider than in the other tests because doubles near 3e9 are about 5e-7
    // apart; over sides of up to 200 that rounding reaches roughly 1e-4 in the area.
    EXPECT_NEAR(regions.area(0), 20000, 1e-3);
}

// Going from the insertion point to B and back must return the starting point. The skew, turned
// and mirrored frame makes a wrong sign or swapped axis show up, which a flat frame could hide.
TEST(ProfilePattern, ConversionsAreInversesForEveryPickLocation) {
    const struct {
        int type;
        Keys keys;
    } cases[] = {
        {kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 150}}},
        {kChannel, {{L"DEPTH", 200}, {L"BF", 80}, {L"XBAR", 20}}},
        {kAngle, {{L"DEPTH", 100}, {L"WIDTH", 80}, {L"XBAR", 20}, {L"YBAR ", 30}}},
        {kTee, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"YBAR ", 50}}},
        {kStructuralTubing, {{L"DEPTH", 200}, {L"WIDTH", 100}}},
        {kRoundBar, {{L"DEPTH", 100}}},
        {kFlatBar, {{L"WIDTH", 100}, {L"TDES", 10}}},
        {kStructuralPipe, {{L"DEPTH", 100}}},
        {kZShape, {{L"DEPTH", 200}, {L"TDES", 3}, {L"LEG1", 75}, {L"LEG2", 65}}},
        {kChannelLip, {{L"DEPTH", 200}, {L"WIDTH", 75}, {L"XBAR", 25}}},
        {kAngleLip, {{L"DEPTH", 100}, {L"WIDTH", 60}, {L"XBAR", 20}, {L"YBAR ", 40}}},
    };
    const AcGePoint3d insertion(10, -20, 30);
    for (const auto& c : cases) {
        const auto data = profileOf(c.type, c.keys);
        data->set_normal(AcGeVector3d(1, 2, 3).normal());
        data->set_rotate_angle(0.9);
        data->set_is_mirror(true);
        data->set_insertion_point(insertion);
        // Flag 10 measures from the stored distances and flag 12 from the middle of the section,
        // so both ways of placing B are covered. The picks run one step past either end of the 0
        // to 8 grid, since both conversions must agree there as well.
        for (const int flag : {10, 12}) {
            data->set_neutral_axis_flag(flag);
            for (int pick = -1; pick <= 9; ++pick) {
                SCOPED_TRACE(testing::Message() << c.type << " flag " << flag << " pick " << pick);
                data->set_pick_location(pick);
                AcGePoint3d base = data->getBasePointToDrawFromInsertPoint();
                expectNear(data->getInsertPointFromBaseDrawPoint(base), insertion, 1e-9);
            }
        }
    }
}

// On the grid the row is 2 - pick / 3 in whole numbers: pick 0 gives 2, pick 5 gives 1 and pick 8
// gives 0. Off the grid it depends on the type, as the Z gives 2 for pick 9 and the flat bar 1.
TEST(ProfilePattern, PickLocationSetsTheCentreLineRow) {
    const struct {
        int type, pick, row;
    } cases[] = {{kAngle, 0, 2},  {kAngle, 5, 1},         {kAngle, 8, 0},    {kAngle, -1, 1},
                 {kZShape, 9, 2}, {kFlatBar, 9, 1},       {kRoundBar, 7, 0}, {kStructuralTubing, 7, 0},
                 {kTee, 3, 1},    {kStructuralPipe, 7, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.pick);
        const auto data = profileOf(c.type, {});
        // Row 5 is a marker no pick in the table produces, so a type that leaves the row alone,
        // the pipe, is recognised by it.
        data->set_center_line_pos(5);
        data->set_pick_location(c.pick);
        EXPECT_EQ(data->get_pick_location(), c.pick);
        EXPECT_EQ(data->get_center_line_pos(), c.row);
    }
}

TEST(ProfilePattern, LoopIsAppended) {
    const auto angle = flat<CAngleSection>(kAngle, {{L"DEPTH", 100}, {L"WIDTH", 80}, {L"TF", 10}}, 4);
    // The list starts with three points so that appending can be told from replacing: the angle's
    // six corners bring it to nine, with the first point unchanged. Index 1 is past the angle's
    // single loop and adds nothing.
    AcGePoint3dArray points = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    EXPECT_EQ(angle->getCollectionMeshAt(1, points), -1);
    EXPECT_EQ(points.length(), 3);
    EXPECT_EQ(angle->getCollectionMeshAt(0, points), 1);
    EXPECT_EQ(points.length(), 9);
    expectNear(points[0], {1, 1, 1}, 0);
}

}  // namespace
