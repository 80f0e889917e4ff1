#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CopeFixture.h"
#include "host/curves/AcDbArc.h"
#include "vantrel/sections/CWallRectangleSection.h"

namespace {

// Every cutter runs along world X through the origin, centred on its path: its direction D is -Y and its
// vertical V is +Z. The beam is 300 deep with flanges 150 x 10 and a web 6 thick (4680 of area) unless a case
// says otherwise.
const AcGePoint3d kCutterStart(0, 0, 0), kCutterEnd(1000, 0, 0);
const Keys kWideFlangeKeys = {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}};
// Flanges 90 x 12 from the back of the web at y = 20 to the toes at y = -70, web 8 thick, inner face at y = 12.
const Keys kChannelKeys = {{L"DEPTH", 300}, {L"BF", 90}, {L"TF", 12}, {L"TW", 8}, {L"XBAR", 20}};
// 300 deep, flanges 100 x 10 (x from 450 to 550), web 6 thick: 3680 of area.
const Keys kNarrowBeamKeys = {{L"DEPTH", 300}, {L"WIDTH", 100}, {L"TF", 10}, {L"TW", 6}};

struct VolumeCase {
    const char* name;
    int cutterType;
    Keys cutterKeys;
    Keys beamKeys;
    AcGePoint3d beamStart, beamEnd;
    double gap, setback;
    double removed;  // worked out by hand below
};

const VolumeCase kCases[] = {
    // Into the web from +Y: the flanges go back to the girder's flange tips at y = 75, the web to its face at
    // y = 3. 2 * 150 * 10 * 75 + 6 * 280 * 3.
    {"wide flange web", kWideFlange, kWideFlangeKeys, kWideFlangeKeys, {500, 600, 0}, {500, 0, 0}, 0, 0, 230040},
    // A gap of 5 grows the cut: flanges to y = 80 and 5 into the pocket (|z| from 135), web to y = 8.
    // 2 * 150 * 10 * 80 + 6 * 280 * 8 + 2 * 6 * 5 * 72.
    {"wide flange web, gap", kWideFlange, kWideFlangeKeys, kWideFlangeKeys, {500, 600, 0}, {500, 0, 0}, 5, 0, 257760},
    // A setback of 8 moves the web cut back to y = 11. 2 * 150 * 10 * 75 + 6 * 280 * 11.
    {"wide flange web, setback",
     kWideFlange,
     kWideFlangeKeys,
     kWideFlangeKeys,
     {500, 600, 0},
     {500, 0, 0},
     0,
     8,
     243480},
    // Gap 5 and setback 8: the web is still cut back to y = 11, the flanges to y = 80 from |z| = 135.
    // 2 * 150 * 10 * 80 + 6 * 280 * 11 + 2 * 6 * 5 * 69.
    {"wide flange web, gap and setback",
     kWideFlange,
     kWideFlangeKeys,
     kWideFlangeKeys,
     {500, 600, 0},
     {500, 0, 0},
     5,
     8,
     262620},
    // Into the channel from its toes (-Y), ending at its back: the flanges go back to the toes at y = -70, the web
    // to its inner face at y = 12, and 2 of the web where it meets the channel's flanges (|z| from 138).
    // 2 * 100 * 10 * 90 + 6 * 280 * 8 + 2 * 6 * 2 * 82.
    {"channel toes", kChannel, kChannelKeys, kNarrowBeamKeys, {500, -600, 0}, {500, 20, 0}, 0, 0, 195408},
    // With a gap of 5: toes at y = -75, inner face at y = 7, flanges of the channel from |z| = 133.
    // 2 * 100 * 10 * 95 + 6 * 280 * 13 + 2 * 6 * 7 * 82.
    {"channel toes, gap", kChannel, kChannelKeys, kNarrowBeamKeys, {500, -600, 0}, {500, 20, 0}, 5, 0, 218728},
    // Against the channel's back from +Y: the beam is cut at the back, y = 20. 3680 * 20.
    {"channel back", kChannel, kChannelKeys, kNarrowBeamKeys, {500, 600, 0}, {500, 0, 0}, 0, 0, 73600},
    // A post standing on the girder is cut at its top face, z = 150. 4680 * 150.
    {"wide flange top", kWideFlange, kWideFlangeKeys, kWideFlangeKeys, {500, 0, 900}, {500, 0, 0}, 0, 0, 702000},
};

class CopeVolume : public MemberTest {};

TEST_F(CopeVolume, CopedBeamLosesWhatAHandCalculationSays) {
    for (const VolumeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto b = memberOf(c.cutterType, c.cutterKeys, kCutterStart, kCutterEnd);
        auto a = memberOf(kWideFlange, c.beamKeys, c.beamStart, c.beamEnd);
        const double before = massOf(*a).volume;
        const CopeResult result = cope(*a, *b, c.gap, c.setback);
        ASSERT_EQ(result.surfaces.size(), 1u);
        ASSERT_EQ(result.solids.size(), 1u);
        const auto coped = copedBody(*a, result);
        ASSERT_TRUE(coped);
        EXPECT_NEAR(before - massOf(*coped).volume, c.removed, 1e-6 * before);
        EXPECT_LT(sharedVolume(*coped, *b), 1e-3);
    }
}

}  // namespace

namespace {

class CopeFaceCuts : public MemberTest {};

// A post standing on a tee with a setback has its fitted cut across the whole post, t above the tee's top; a
// hanger under a double angle is cut level with the underside of both toes.
TEST_F(CopeFaceCuts, FaceCutsSpanTheWholeBeam) {
    const struct {
        const char* name;
        int type;
        Keys keys;
        AcGePoint3d beamStart;
        double setback;
    } cases[] = {
        {"tee, setback",
         kTee,
         {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TF", 10}, {L"TW", 8}, {L"YBAR ", 50}},
         {500, 0, 900},
         8},
        {"double angle", kDoubleAngle, {{L"DEPTH", 100}, {L"WIDTH", 75}, {L"TF", 8}, {L"S", 10}}, {500, 0, -900}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = memberOf(c.type, c.keys, kCutterStart, kCutterEnd);
        const AcDbExtents box = massOf(*b).extents;
        auto a = memberOf(kWideFlange, kWideFlangeKeys, c.beamStart, {500, 0, 0});
        const double before = massOf(*a).volume;
        const CopeResult result = cope(*a, *b, 0, c.setback);
        ASSERT_EQ(result.solids.size(), 1u);
        const auto coped = copedBody(*a, result);
        ASSERT_TRUE(coped);
        // The beam ends at z = 0; it keeps what lies beyond the cut plane.
        const double cut = c.beamStart.z > 0 ? box.maxPoint().z + c.setback : box.minPoint().z;
        EXPECT_NEAR(before - massOf(*coped).volume, 4680 * std::abs(cut), 1e-6 * before);
    }
}

}  // namespace

namespace {

/// A wall 3000 high and 600 thick along world X, standing on its path and centred on it.
std::unique_ptr<VantrelSteelComponent> wallAlongX() {
    auto wall = std::make_unique<VantrelSteelComponent>(kWallRectangle, AcArray<DataField*>());
    auto* data = dynamic_cast<CWallSection*>(wall->get_steel_data_for_write());
    if (data == nullptr) return nullptr;
    data->set_normal({1, 0, 0});
    data->set_insertion_point(kCutterStart);
    data->set_path_extrude(new AcDbLine(kCutterStart, kCutterEnd));
    data->setWallDepth(3000);
    data->setWallWidth(600);
    data->setTopOfWall(1);
    data->setPosInsertion(1);
    wall->updateSolid();
    return wall;
}

struct Allowance {
    double gap, setback;
};

class CopeWall : public MemberTest {};

// The rectangle rule: a beam into either face of the wall is cut at the face, 300 from the beam's end on the
// wall's middle plane, and a post on the wall is cut at its top, 100 above the post's end. The gap, or a
// setback, moves the cut that much further back.
TEST_F(CopeWall, BeamsAreCutAtTheWallsFaces) {
    auto wall = wallAlongX();
    ASSERT_TRUE(wall);
    ASSERT_NEAR(massOf(*wall).volume, 1000.0 * 3000 * 600, 1e-3);
    const struct {
        const char* name;
        AcGePoint3d start, end;
        double kept;  // from the beam's end to the face
    } cases[] = {
        {"from +Y", {500, 900, 1500}, {500, 0, 1500}, 300},
        {"from -Y", {500, -900, 1500}, {500, 0, 1500}, 300},
        {"on top", {500, 0, 3900}, {500, 0, 2900}, 100},
    };
    for (const auto& c : cases) {
        for (const Allowance allowance : {Allowance{0, 0}, Allowance{5, 0}, Allowance{0, 8}, Allowance{5, 8}}) {
            SCOPED_TRACE(std::string(c.name) + ", gap " + std::to_string(allowance.gap) + ", setback " +
                         std::to_string(allowance.setback));
            auto a = memberOf(kWideFlange, kWideFlangeKeys, c.start, c.end);
            const double before = massOf(*a).volume;
            const CopeResult result = cope(*a, *wall, allowance.gap, allowance.setback);
            ASSERT_EQ(result.solids.size(), 1u);
            const auto coped = copedBody(*a, result);
            ASSERT_TRUE(coped);
            const double clearance = allowance.setback > 0 ? allowance.setback : allowance.gap;
            EXPECT_NEAR(before - massOf(*coped).volume, 4680 * (c.kept + clearance), 1e-6 * before);
            EXPECT_LT(sharedVolume(*coped, *wall), 1e-3);
        }
    }
}

}  // namespace

namespace {

constexpr double kHalfPi = 1.57079632679489661923;

class CopeCurvedCutter : public MemberTest {
protected:
    CopeCurvedCutter() {
        std::unique_ptr<SteelComponentData> data(SteelComponentData::CreateDataFromType(kWideFlange));
        for (const auto& [key, value] : kWideFlangeKeys) data->SetDoubleValueAtField(key, value);
        data->set_normal({0, 1, 0});
        data->set_insertion_point({2000, 0, 0});
        data->set_pick_location(4);
        data->set_path_extrude(new AcDbArc({0, 0, 0}, 2000, 0, kHalfPi));
        girder_ = std::make_unique<VantrelSteelComponent>(data.release());
        girder_->updateSolid();
    }
    std::unique_ptr<VantrelSteelComponent> girder_;
};

// A girder on a quarter circle of radius 2000 about the origin, from angle 0. Beams come in radially and end on
// its axis: each is coped much as into a straight web (230040), give or take a little for the curve, on the
// side where it lies, wherever along the girder it meets it. The cutter is lengthened by the beam's size along
// the arc, 300 / 2000 radians, so a beam at -0.1 radians, just past the girder's start, is coped as well.
TEST_F(CopeCurvedCutter, BeamsAreCopedWhereTheyMeetTheCurve) {
    const struct {
        double angle, from;
    } cases[] = {{-0.1, 2600}, {0.1, 2600}, {0.1, 1400}, {0.785, 2600}, {0.785, 1400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + " from " + std::to_string(c.from));
        const AcGeVector3d radial(std::cos(c.angle), std::sin(c.angle), 0);
        auto a = memberOf(kWideFlange, kWideFlangeKeys, AcGePoint3d::kOrigin + radial * c.from,
                          AcGePoint3d::kOrigin + radial * 2000);
        const double before = massOf(*a).volume;
        const CopeResult result = cope(*a, *girder_, 0, 0);
        ASSERT_EQ(result.solids.size(), 1u);
        ASSERT_EQ(result.dirs.length(), 1);
        EXPECT_NEAR(result.dirs[0].dotProduct(radial), c.from > 2000 ? 1 : -1, 1e-6);
        const auto coped = copedBody(*a, result);
        ASSERT_TRUE(coped);
        EXPECT_NEAR(before - massOf(*coped).volume, 230040, 0.02 * 230040);
        EXPECT_LT(sharedVolume(*coped, *girder_), 1e-3);
    }
}

}  // namespace

namespace {

class CopeSurface : public MemberTest {};

// The cutting surface of a beam into a girder's web is the swept chain alone: down the flange tips from 900
// above the girder (3 times the beam's size), in under the top flange to the web (72), down the web (280), out
// over the bottom flange and down to 900 below: 910 + 72 + 280 + 72 + 910, along the girder lengthened by 300 at
// each end, 1600. Neither the chain's closing sides nor the end caps belong to it.
TEST_F(CopeSurface, TheSurfaceIsTheSweptChain) {
    auto b = memberOf(kWideFlange, kWideFlangeKeys, kCutterStart, kCutterEnd);
    auto a = memberOf(kWideFlange, kWideFlangeKeys, {500, 600, 0}, {500, 0, 0});
    const CopeResult result = cope(*a, *b, 0, 0);
    ASSERT_EQ(result.surfaces.size(), 1u);
    double area = 0;
    ASSERT_EQ(result.surfaces.front()->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 2244.0 * 1600, 1e-3);
}

}  // namespace

namespace {

class CopeTinySetback : public MemberTest {};

// A setback of 0.00005 with a gap of 5 against a concrete beam 400 deep: from above, the setback form moves the
// cut down by the gap less the setback, so that the grown cut ends 0.00005 above the top face (z = 200); from
// below it takes setbacks above 0.0001 only, so the cut grows by the whole gap, 5 under the bottom (z = -200).
// The posts end 100 inside the beam.
TEST_F(CopeTinySetback, OnlyTheSecondFaceNeedsMoreThanAHairOfSetback) {
    auto b = memberOf(kConcreteRectangular, {{L"DEPTH", 400}, {L"WIDTH", 300}}, kCutterStart, kCutterEnd);
    const struct {
        const char* name;
        AcGePoint3d start, end;
        double removedLength;
    } cases[] = {
        {"from above", {500, 0, 1100}, {500, 0, 100}, 100.00005},
        {"from below", {500, 0, -1100}, {500, 0, -100}, 105},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = memberOf(kWideFlange, kWideFlangeKeys, c.start, c.end);
        const double before = massOf(*a).volume;
        const CopeResult result = cope(*a, *b, 5, 0.00005);
        ASSERT_EQ(result.solids.size(), 1u);
        const auto coped = copedBody(*a, result);
        ASSERT_TRUE(coped);
        EXPECT_NEAR(before - massOf(*coped).volume, 4680 * c.removedLength, 1e-3);
    }
}

}  // namespace

namespace {

class CopeLippedAngleSetback : public MemberTest {};

// A hanger comes up from below through a lipped angle 100 deep and 60 wide (y-bar 40), of sheet 2 with lips of 15: its
// underside is the short bottom leg at z = -40 for y from 5 to 20, the open cavity up to the top leg's underside
// at z = 58 for y from -38 to 5, and the lip's end at z = 45 beyond y = -38. The hanger (depth 300 along Y) ends
// at z = 100, above the angle. Its areas: 2310 at y > 5, 6 * 43 = 258 of web under the cavity, 2112 at y < -38.
// A setback moves the cut under the top leg down toward the hanger, as on every other face: 8 below it, z = 50.
TEST_F(CopeLippedAngleSetback, TheCutUnderTheTopLegMovesTowardTheHanger) {
    const Keys angleKeys = {{L"DEPTH", 100}, {L"WIDTH", 60}, {L"TDES", 2},
                            {L"LIP1", 15},   {L"XBAR", 20},  {L"YBAR ", 40}};
    auto b = memberOf(kAngleLip, angleKeys, kCutterStart, kCutterEnd);
    const struct { double setback, ceiling; } cases[] = {{0, 58}, {8, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setback);
        auto a = memberOf(kWideFlange, kWideFlangeKeys, {500, 0, -900}, {500, 0, 100});
        const double before = massOf(*a).volume;
        const CopeResult result = cope(*a, *b, 0, c.setback);
        ASSERT_EQ(result.solids.size(), 1u);
        const auto coped = copedBody(*a, result);
        ASSERT_TRUE(coped);
        const double removed = 2310.0 * 140 + 258 * (100 - c.ceiling) + 2112.0 * 55;
        EXPECT_NEAR(before - massOf(*coped).volume, removed, 1e-6 * before);
        EXPECT_LT(sharedVolume(*coped, *b), 1e-3);
    }
}

}  // namespace
