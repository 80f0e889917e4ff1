#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BoltWallMembers.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/tables/SystemVariables.h"
#include "vantrel/sections/CBoltSection.h"
#include "vantrel/sections/CJBoltSection.h"
#include "vantrel/sections/CLBoltSection.h"
#include "vantrel/sections/CMachineBoltSection.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLength = 200, kExtension = 20, kNutHeight = 16, kWasherThickness = 4, kBend = 30;
// Shank 20 across, nuts 36 across corners, washers 44 across.
const double kShank = kPi * 100;
const double kHexagon = 1.5 * std::sqrt(3.0) * 18 * 18;
const double kNutFace = kHexagon - kShank;
const double kWasherFace = kPi * (22 * 22 - 10 * 10);
constexpr double kNutGap = 0.0001;
const AcGePoint3d kAt(100, 50, 10);
const AcGeVector3d kInclined(0, 1, 1);

std::unique_ptr<VantrelSteelComponent> bolt(int type, const AcGeVector3d& normal, int nuts, int washers,
                                            AcDbCurve* path = nullptr) {
    auto member = memberOf(type, normal, kAt, path);
    auto* data = static_cast<CBoltSection*>(member->get_steel_data_for_write());
    data->setBoltDiameter(20);
    data->setBoltLength(kLength);
    data->setExtension(kExtension);
    data->setNutCount(nuts);
    data->setNutDiameter(36);
    data->setNutThickness(kNutHeight);
    data->setWasherCount(washers);
    data->setWasherDiameter(44);
    data->setWasherThickness(kWasherThickness);
    data->setBoltDirection(0);
    // The group's centre lies 100 along -X from the bolt, so bends turn along the bolt's frame direction.
    data->setPtCenterHoles(kAt - AcGeVector3d::kXAxis * 100);
    data->SetDoubleValueAtField(boltkey::kBendRadius, kBend);
    data->SetDoubleValueAtField(boltkey::kLegLength, 100);
    data->SetDoubleValueAtField(boltkey::kUpturnLength, 40);
    data->SetDoubleValueAtField(boltkey::kHeadDiameter, 36);
    data->SetDoubleValueAtField(boltkey::kHeadThickness, 12);
    data->SetIntegerValueAtField(boltkey::kHeadType, 0);
    return member;
}

short nomutt() {
    resbuf value{};
    EXPECT_EQ(acedGetVar(L"NOMUTT", &value), RTNORM);
    return value.resval.rint;
}

class Bolt : public SectionMemberTest {};

TEST_F(Bolt, BodyIsShankNutsWashersAndHead) {
    const double nuts = kNutFace * kNutHeight, washer = kWasherFace * kWasherThickness;
    const double lLength = kLength + kPi * kBend / 2 + 100;
    const struct {
        const char* name;
        int type, nuts, washers;
        double volume;
    } cases[] = {
        {"stub, a nut at each end", kStubBolt, 2, 1, kShank * kLength + 2 * nuts - kNutFace * kNutGap + washer},
        {"stub, bare", kStubBolt, 0, 0, kShank * kLength},
        {"stub, a negative count builds nothing", kStubBolt, -1, -1, kShank * kLength},
        {"machine", kMachineBolt, 2, 1, kShank * kLength + 2 * nuts - kNutFace * kNutGap + washer + kHexagon * 12},
        {"machine, only the head", kMachineBolt, 0, 0, kShank * kLength + kHexagon * 12},
        {"L", kLBolt, 1, 1, kShank * lLength + nuts + washer},
        {"J", kJBolt, 1, 2, kShank * (kLength + kPi * kBend + 100 + 40) + nuts + 2 * washer},
    };
    for (const AcGeVector3d& normal : {AcGeVector3d::kZAxis, kInclined}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " along " << normal.x << "," << normal.y << "," << normal.z);
            auto member = bolt(c.type, normal, c.nuts, c.washers);
            ASSERT_TRUE(member->updateSolid());
            EXPECT_NEAR(volumeOf(*member), c.volume, 1e-6 * c.volume);
        }
    }
}

/// Where the nuts, washers and head stand along the bolt: the body's centroid, taken along the normal from the
/// insertion point, weighs each piece at its own middle.
TEST_F(Bolt, NutsWashersAndHeadStandWhereTheKeysPutThem) {
    struct Piece {
        double volume, middle;
    };
    const double shank = kShank * kLength, nut = kNutFace * kNutHeight, spaced = kNutFace * (kNutHeight - kNutGap);
    const double washer = kWasherFace * kWasherThickness, head = kHexagon * 12;
    const double spacedHalf = (kNutHeight - kNutGap) / 2;
    const struct {
        const char* name;
        int type, nuts, washers;
        std::vector<Piece> pieces;
    } cases[] = {
        // One nut BOLTEXT from the start, its washer after it.
        {"stub, one nut", kStubBolt, 1, 1, {{shank, 100}, {nut, 28}, {washer, 38}}},
        // The last nut stands BOLTEXT before the far end; the washer lies only after the start nut.
        {"stub, two nuts", kStubBolt, 2, 1, {{shank, 100}, {spaced, 20 + spacedHalf}, {nut, 172}, {washer, 38}}},
        // Nuts stack back from BOLTEXT before the far end toward the head, the washer before them.
        {"machine",
         kMachineBolt,
         2,
         1,
         {{shank, 100}, {spaced, 180 - spacedHalf}, {nut, 156}, {washer, 146}, {head, -6}}},
    };
    for (const AcGeVector3d& normal : {AcGeVector3d::kZAxis, kInclined}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " along " << normal.x << "," << normal.y << "," << normal.z);
            double volume = 0, moment = 0;
            for (const Piece& piece : c.pieces) {
                volume += piece.volume;
                moment += piece.volume * piece.middle;
            }
            auto member = bolt(c.type, normal, c.nuts, c.washers);
            ASSERT_TRUE(member->updateSolid());
            const Mass mass = massOf(*member);
            EXPECT_NEAR(mass.volume, volume, 1e-6 * volume);
            expectNear(mass.centroid, kAt + normal.normal() * (moment / volume), 1e-6);
        }
    }
}

TEST_F(Bolt, UBoltRunsAlongTheMembersOwnPath) {
    for (const AcGeVector3d& normal : {AcGeVector3d::kZAxis, kInclined}) {
        const AcGeVector3d unit = normal.normal();
        auto member = bolt(kUBolt, normal, 1, 1, new AcDbLine(kAt, kAt + unit * 150));
        ASSERT_TRUE(member->updateSolid());
        const double volume = kShank * 150 + kNutFace * kNutHeight + kWasherFace * kWasherThickness;
        EXPECT_NEAR(volumeOf(*member), volume, 1e-6 * volume);
    }
}

TEST_F(Bolt, AMachineBoltWithoutHeadTypeZeroHasNoHead) {
    for (const bool absent : {true, false}) {
        auto member = bolt(kMachineBolt, AcGeVector3d::kZAxis, 0, 0);
        SteelComponentData* data = member->get_steel_data_for_write();
        if (absent) {
            data->RemoveFieldItem(boltkey::kHeadType);
        } else {
            data->SetIntegerValueAtField(boltkey::kHeadType, 1);
        }
        ASSERT_TRUE(member->updateSolid());
        EXPECT_NEAR(volumeOf(*member), kShank * kLength, 1e-6 * kShank * kLength);
    }
}

TEST_F(Bolt, AJBoltWithoutLegBendsInOneHalfCircle) {
    auto member = bolt(kJBolt, AcGeVector3d::kZAxis, 0, 0);
    member->get_steel_data_for_write()->SetDoubleValueAtField(boltkey::kLegLength, 0);
    ASSERT_TRUE(member->updateSolid());
    const double volume = kShank * (kLength + kPi * kBend + 40);
    EXPECT_NEAR(volumeOf(*member), volume, 1e-6 * volume);
    AcGePoint3d end;
    member->get_steel_data_for_read()->get_path_extrude()->getEndPoint(end);
    // Bent along +X (away from the group's centre), 2r across, then the upturn back down.
    expectNear(end, kAt + AcGeVector3d(2 * kBend, 0, kLength - 40), 1e-9);
}

// Bends of no radius are sharp corners, mitred: the body is the shank's area times the path's length while each leg
// is at least as long as its mitres reach along it, the shank's radius 10 at each quarter turn. A shorter leg, a
// negative bend radius, leg or upturn is refused, and the body built before stays.
TEST_F(Bolt, BendsOfNoRadiusAreSharpCornersAndLegsTooShortForThemAreRefused) {
    const struct {
        const char* name;
        int type;
        double bend, leg, upturn;
        double length;  ///< of the path, 0 where the bolt is refused
    } cases[] = {
        {"L, a leg of the radius", kLBolt, 0, 10, 40, kLength + 10},
        {"L, a long leg", kLBolt, 0, 100, 40, kLength + 100},
        {"L, a leg shorter than the radius", kLBolt, 0, 9, 40, 0},
        {"L, a leg of a thousandth", kLBolt, 0, 0.001, 40, 0},
        {"L, no leg", kLBolt, 0, 0, 40, kLength},
        {"L, a negative bend radius", kLBolt, -30, 100, 40, 0},
        {"L, a negative leg", kLBolt, 30, -1, 40, 0},
        {"J, a leg of the diameter and an upturn of the radius", kJBolt, 0, 20, 10, kLength + 30},
        {"J, a leg shorter than the diameter", kJBolt, 0, 15, 40, 0},
        {"J, an upturn shorter than the radius", kJBolt, 0, 100, 9, 0},
        {"J, an upturn of a thousandth", kJBolt, 0, 100, 0.001, 0},
        {"J, a negative bend radius", kJBolt, -30, 100, 40, 0},
        {"J, a negative upturn", kJBolt, 30, 100, -1, 0},
    };
    for (const AcGeVector3d& normal : {AcGeVector3d::kZAxis, kInclined}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " along " << normal.x << "," << normal.y << "," << normal.z);
            auto member = bolt(c.type, normal, 0, 0);
            ASSERT_TRUE(member->updateSolid());
            const double before = volumeOf(*member);
            auto* data = member->get_steel_data_for_write();
            data->SetDoubleValueAtField(boltkey::kBendRadius, c.bend);
            data->SetDoubleValueAtField(boltkey::kLegLength, c.leg);
            data->SetDoubleValueAtField(boltkey::kUpturnLength, c.upturn);
            if (c.length == 0) {
                EXPECT_FALSE(member->updateSolid());
                EXPECT_DOUBLE_EQ(volumeOf(*member), before);
                continue;
            }
            ASSERT_TRUE(member->updateSolid());
            EXPECT_NEAR(volumeOf(*member), kShank * c.length, 1e-6 * kShank * c.length);
        }
    }
}

/// Where the bent path ends: it lies in the plane of the normal and the bend, whatever the bolt's tilt.
TEST_F(Bolt, BentPathsLieInThePlaneOfTheNormalAndTheBend) {
    const AcGeVector3d inclined = kInclined.normal();
    const struct {
        const char* name;
        int type, direction;
        AcGeVector3d normal, bend;
    } cases[] = {
        // Vertical: the frame's direction is -X; away from the centre along +X.
        {"vertical", kLBolt, 0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis},
        {"vertical, turned the other way", kLBolt, 1, AcGeVector3d::kZAxis, -AcGeVector3d::kXAxis},
        // Tilted about X: the frame's direction is +X, and the bend turns against it.
        {"inclined", kLBolt, 0, inclined, -AcGeVector3d::kXAxis},
        {"inclined, turned the other way", kLBolt, 1, inclined, AcGeVector3d::kXAxis},
        // Pointing down: the frame is built from +Z, not from the stored direction (+X).
        {"downward", kLBolt, 0, -AcGeVector3d::kZAxis, AcGeVector3d::kXAxis},
        {"J inclined", kJBolt, 0, inclined, -AcGeVector3d::kXAxis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto member = bolt(c.type, c.normal, 0, 0);
        static_cast<CBoltSection*>(member->get_steel_data_for_write())->setBoltDirection(c.direction);
        ASSERT_TRUE(member->updateSolid());
        const AcDbCurve* path = member->get_steel_data_for_read()->get_path_extrude();
        ASSERT_NE(AcDbPolyline::cast(path), nullptr);
        AcGePoint3d end, bendStart;
        path->getEndPoint(end);
        const AcGePoint3d lEnd = kAt + c.normal * (kLength + kBend) + c.bend * (kBend + 100);
        // J: up L, a quarter bend, the leg of 100, a quarter bend back down, and the upturn of 40.
        const AcGePoint3d jEnd = kAt + c.normal * (kLength - 40) + c.bend * (2 * kBend + 100);
        expectNear(end, c.type == kLBolt ? lEnd : jEnd, 1e-9);
        ASSERT_EQ(path->getPointAtDist(kLength, bendStart), Acad::eOk);
        expectNear(bendStart, kAt + c.normal * kLength, 1e-9);
        const double length = c.type == kLBolt ? kLength + kPi * kBend / 2 + 100 : kLength + kPi * kBend + 140;
        EXPECT_NEAR(volumeOf(*member), kShank * length, 1e-6 * kShank * length);
    }
}

// Lying along +X with its group turned a quarter about Z, the bolt bends across the group's turned axis (+Y): its
// bend plane is level, and the path lies in it.
TEST_F(Bolt, ABoltLyingFlatBendsInItsOwnLevelPlane) {
    auto member = bolt(kLBolt, AcGeVector3d::kXAxis, 0, 0);
    auto* data = static_cast<CBoltSection*>(member->get_steel_data_for_write());
    data->setAngleRotateBoltsGroup(kPi / 2);
    data->setPtCenterHoles(kAt - AcGeVector3d::kYAxis * 100);
    ASSERT_TRUE(member->updateSolid());
    const AcDbCurve* path = data->get_path_extrude();
    ASSERT_NE(AcDbPolyline::cast(path), nullptr);
    AcGePoint3d end;
    path->getEndPoint(end);
    expectNear(end, kAt + AcGeVector3d(kLength + kBend, kBend + 100, 0), 1e-9);
    const double length = kLength + kPi * kBend / 2 + 100;
    EXPECT_NEAR(volumeOf(*member), kShank * length, 1e-6 * kShank * length);
}

TEST_F(Bolt, BuildingEndsWithTheQuietVariableAtZero) {
    resbuf on{};
    on.restype = RTSHORT;
    on.resval.rint = 1;
    ASSERT_EQ(acedSetVar(L"NOMUTT", &on), RTNORM);
    auto member = bolt(kStubBolt, AcGeVector3d::kZAxis, 1, 0);
    EXPECT_TRUE(member->updateSolid());
    EXPECT_EQ(nomutt(), 0);

    ASSERT_EQ(acedSetVar(L"NOMUTT", &on), RTNORM);
    auto pathless = bolt(kUBolt, AcGeVector3d::kZAxis, 1, 0);
    EXPECT_FALSE(pathless->updateSolid());
    EXPECT_EQ(nomutt(), 0);
}

TEST_F(Bolt, EveryBoltSurvivesSaveAndOpenAndClonesToAnEqualBody) {
    for (const int type : {kStubBolt, kMachineBolt, kLBolt, kJBolt, kUBolt}) {
        SCOPED_TRACE(type);
        auto member = bolt(type, kInclined, 2, 1, new AcDbLine(kAt, kAt + kInclined.normal() * 150));
        ASSERT_TRUE(member->updateSolid());
        const double volume = volumeOf(*member);
        ASSERT_GT(volume, kShank * 150);

        std::unique_ptr<VantrelSteelComponent> copy(static_cast<VantrelSteelComponent*>(member->clone()));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->get_steel_data_for_read()->getProgramCode(),
                  member->get_steel_data_for_read()->getProgramCode());
        EXPECT_NEAR(volumeOf(*copy), volume, 1e-9 * volume);
        ASSERT_TRUE(copy->updateSolid());
        EXPECT_NEAR(volumeOf(*copy), volume, 1e-9 * volume);

        saveAndOpen(std::move(member), [&](VantrelSteelComponent& opened) {
            EXPECT_EQ(opened.getSectionType(), type);
            ASSERT_TRUE(opened.updateSolid());
            EXPECT_NEAR(volumeOf(opened), volume, 1e-9 * volume);
        });
    }
}

}  // namespace
