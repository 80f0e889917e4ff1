#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CopeFixture.h"
#include "host/database/AcDbExtents.h"
#include "vantrel/sections/CWallSection.h"

namespace {

/// Cutting members along world X from the origin: D is -Y and V is +Z unless mirrored.
const AcGePoint3d kCutterStart(0, 0, 0), kCutterEnd(1000, 0, 0);

const Keys kBeamKeys = {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}};

const Keys kWallKeys = {{L"DEPTH", 3000},           {L"WIDTH", 600},     {L"TF", 200},        {L"FLANGELEFTWIDTH", 150},
                        {L"FLANGERIGHTWIDTH", 250}, {L"LEFTANGLE", 1.0}, {L"RIGHTANGLE", 2.0}};

struct CutterCase {
    const char* name;
    int type;
    Keys keys;
};

const CutterCase kCutters[] = {
    {"round bar", kRoundBar, {{L"DEPTH", 200}}},
    {"pipe", kStructuralPipe, {{L"DEPTH", 200}, {L"TDES", 10}}},
    {"concrete circle", kConcreteCircular, {{L"DEPTH", 250}}},
    {"tapered wide flange",
     kTaperedWideFlange,
     {{L"DEPTHST", 400},
      {L"DEPTHEND", 200},
      {L"BF_TOP", 200},
      {L"TF_TOP", 20},
      {L"BF_BOTTOM", 150},
      {L"TF_BOTOM", 15},
      {L"TW", 10}}},
    {"tapered circular", kTaperedCircular, {{L"DIAS", 300}, {L"DIAE", 100}, {L"THK_CONE", 10}}},
    {"haunched wide flange",
     kHaunchWideFlange,
     {{L"DS", 400},
      {L"DH", 300},
      {L"DE", 500},
      {L"LS", 100},
      {L"GRADST", 200},
      {L"LE", 100},
      {L"GRADED", 200},
      {L"BF_TOP", 200},
      {L"TF_TOP", 20},
      {L"BF_BOT", 150},
      {L"TF_BOT", 15},
      {L"TW", 10}}},
    {"haunched circular",
     kHaunchCircular,
     {{L"DIA_START", 300},
      {L"DIA_MIDDLE", 200},
      {L"DIA_END", 400},
      {L"CONE_LENGTH_START", 200},
      {L"CONE_LENGTH_END", 300},
      {L"THK", 12}}},
    {"tee wall", kWallTee, kWallKeys},
    {"tapered tee wall", kWallTaperedTee, kWallKeys},
};

/// The cutter, a wall standing on its path with its top its height above it.
std::unique_ptr<VantrelSteelComponent> cutterOf(const CutterCase& cutter, bool mirrored = false) {
    auto b = memberOf(cutter.type, cutter.keys, kCutterStart, kCutterEnd);
    if (!b) return b;
    SteelComponentData* data = b->get_steel_data_for_write();
    if (auto* wall = dynamic_cast<CWallSection*>(data)) {
        wall->setTopOfWall(1);
        wall->setPosInsertion(1);
    }
    if (mirrored) data->set_is_mirror(true);
    b->updateSolid();
    return b;
}

AcGePoint3d middleOf(const AcDb3dSolid& solid) {
    const AcDbExtents box = massOf(solid).extents;
    return box.minPoint() + (box.maxPoint() - box.minPoint()) * 0.5;
}

struct Approach {
    const char* name;
    AcGeVector3d from;  // where a starts, seen from the middle of b's body; a ends there
};

const Approach kApproaches[] = {
    {"minus side", {0, 4000, 0}},
    {"plus side", {0, -4000, 0}},
    {"first face", {0, 0, 4000}},
    {"second face", {0, 0, -4000}},
};

struct Allowance {
    double gap, setback;
};

const Allowance kAllowances[] = {{0, 0}, {5, 0}, {0, 8}, {5, 8}};

/// A wall's face cutters close across it by twice its width only, less than its height: a beam coming down to
/// the middle of the wall keeps the steel of the wall's lower part.
bool leavesSteel(const CutterCase& cutter, const Approach& approach) {
    const std::string side = approach.name;
    return (cutter.type == kWallTee || cutter.type == kWallTaperedTee) && side.find("face") != std::string::npos;
}

/// The beam coped against b from the approach: valid, lighter, and sharing with b no more than `leftInside`;
/// a negative `leftInside` skips the last check.
void expectCopedClear(VantrelSteelComponent& b, const Approach& approach, const Allowance& allowance,
                      double leftInside) {
    const AcGePoint3d middle = middleOf(b);
    auto a = memberOf(kWideFlange, kBeamKeys, middle + approach.from, middle);
    ASSERT_TRUE(a);
    const double before = massOf(*a).volume;
    const CopeResult result = cope(*a, b, allowance.gap, allowance.setback);
    ASSERT_FALSE(result.surfaces.empty());
    EXPECT_EQ(result.surfaces.size(), result.dirs.length());
    EXPECT_EQ(result.solids.size(), result.surfaces.size());
    const auto coped = copedBody(*a, result);
    ASSERT_TRUE(coped);
    const double after = massOf(*coped).volume;
    EXPECT_GT(after, 0.0);
    EXPECT_LT(after, before - 1.0);
    if (leftInside >= 0) {
        EXPECT_NEAR(sharedVolume(*coped, b), leftInside, 0.5);
    }
}

class CutterSections : public MemberTest {};

TEST_F(CutterSections, EveryCutterSideLeavesABodyClearOfTheCutter) {
    for (const CutterCase& cutter : kCutters) {
        auto b = cutterOf(cutter);
        ASSERT_TRUE(b);
        ASSERT_GT(massOf(*b).volume, 0.0) << cutter.name;
        for (const Approach& approach : kApproaches) {
            for (const Allowance& allowance : kAllowances) {
                SCOPED_TRACE(std::string(cutter.name) + ", " + approach.name + ", gap " +
                             std::to_string(allowance.gap) + ", setback " + std::to_string(allowance.setback));
                const double left = leavesSteel(cutter, approach) ? -1 : 0;
                expectCopedClear(*b, approach, allowance, left);
            }
        }
    }
}

TEST_F(CutterSections, AMirroredRoundCutterCutsTheHalfCircleOnTheBeamsSide) {
    // Mirrored, D is +Y: the minus side lies toward -Y.
    for (const CutterCase& cutter : {kCutters[0], kCutters[1]}) {
        auto b = cutterOf(cutter, true);
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->getDirection().isCodirectionalTo(AcGeVector3d::kYAxis));
        for (const Approach& approach : {Approach{"minus side", {0, -4000, 0}}, Approach{"plus side", {0, 4000, 0}},
                                         Approach{"first face", {0, 0, 4000}}}) {
            SCOPED_TRACE(std::string(cutter.name) + ", " + approach.name);
            expectCopedClear(*b, approach, {5, 0}, 0);
        }
    }
}

TEST_F(CutterSections, CutDirectionsPointToTheBeamsSide) {
    auto b = cutterOf(kCutters[1]);
    const AcGePoint3d middle = middleOf(*b);
    const struct {
        AcGeVector3d from, dir;
    } cases[] = {{{0, 900, 0}, {0, 1, 0}}, {{0, -900, 0}, {0, -1, 0}}, {{0, 0, 900}, {0, 0, 1}}};
    for (const auto& c : cases) {
        auto a = memberOf(kWideFlange, kBeamKeys, middle + c.from, middle);
        const CopeResult result = cope(*a, *b, 0, 0);
        ASSERT_EQ(result.dirs.length(), 1);
        EXPECT_TRUE(result.dirs[0].isEqualTo(c.dir)) << c.from.y << " " << c.from.z;
        EXPECT_EQ(result.end, 1);
    }
}

TEST_F(CutterSections, ATaperedCutterWithSideAndFaceCasesGivesOnlyTheSideLofts) {
    // A beam coming in obliquely from above and the side: both cases are chosen, the side lists win.
    auto b = cutterOf(kCutters[3]);
    const AcGePoint3d middle = middleOf(*b);
    auto a = memberOf(kWideFlange, kBeamKeys, middle + AcGeVector3d(0, 3000, 1000), middle);
    const CopeResult result = cope(*a, *b, 0, 0);
    ASSERT_EQ(result.surfaces.size(), 1u);
    EXPECT_TRUE(result.dirs[0].isEqualTo(AcGeVector3d::kYAxis));
}

TEST_F(CutterSections, LoftedFaceCutsPointToTheBeamsFace) {
    // Straight from above or below, only a face case is chosen: its lofts cut toward the beam, +V or -V.
    for (const int cutter : {3, 4, 7}) {
        auto b = cutterOf(kCutters[cutter]);
        const AcGePoint3d middle = middleOf(*b);
        for (const double side : {1.0, -1.0}) {
            SCOPED_TRACE(std::string(kCutters[cutter].name) + (side > 0 ? ", above" : ", below"));
            auto a = memberOf(kWideFlange, kBeamKeys, middle + AcGeVector3d(0, 0, 4000 * side), middle);
            const CopeResult result = cope(*a, *b, 0, 0);
            ASSERT_FALSE(result.surfaces.empty());
            ASSERT_EQ(result.dirs.length(), static_cast<int>(result.surfaces.size()));
            for (const AcGeVector3d& dir : result.dirs) EXPECT_TRUE(dir.isEqualTo(AcGeVector3d::kZAxis * side));
        }
    }
}

TEST_F(CutterSections, AHaunchedCutterGivesALoftForEachPairOfStationsWithOneDirection) {
    // Six stations: five lofts, each with its cope solid and the minus side's direction +Y.
    auto b = cutterOf(kCutters[5]);
    const AcGePoint3d middle = middleOf(*b);
    auto a = memberOf(kWideFlange, kBeamKeys, middle + AcGeVector3d(0, 4000, 0), middle);
    const CopeResult result = cope(*a, *b, 0, 0);
    ASSERT_EQ(result.surfaces.size(), 5u);
    ASSERT_EQ(result.solids.size(), 5u);
    ASSERT_EQ(result.dirs.length(), 5);
    for (const AcGeVector3d& dir : result.dirs) EXPECT_TRUE(dir.isEqualTo(AcGeVector3d::kYAxis));
}

}  // namespace
