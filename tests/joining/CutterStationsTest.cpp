/*
 * Checks the point chains from which cutters are lofted round tapered, haunched and tee-wall
 * members, and the lofting itself. The tests build a member on a known path, ask DbxUtils for its
 * chains with a side or face code, and compare them with coordinates worked out by hand from the
 * section's dimensions. A result holds one chain per station along the path, and the loft test
 * shows why chain length matters: neighbours are joined when their lengths agree. Array lengths
 * are asserted before indexing, so a wrong count stops a test before it reads past the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CopeFixture.h"
#include "host/curves/AcDbArc.h"
#include "vantrel/sections/CWallSection.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStep = kPi / 15;  // 12 degrees
// Chains run past the section by a multiple of this: 3 * 50 = 150 up and down on the flange sides,
// and 2 * 50 = 100 on faces and round sections.
constexpr double kReach = 50;       // s

// Members along world X from the origin, picked at the bottom middle (pick 1): D is -Y and V is +Z.
const AcGePoint3d kStart(0, 0, 0), kEnd(1000, 0, 0);
const AcGeVector3d kV = AcGeVector3d::kZAxis, kD = -AcGeVector3d::kYAxis;

const Keys kTaperedFlange = {{L"DEPTHST", 400},   {L"DEPTHEND", 200}, {L"BF_TOP", 200}, {L"TF_TOP", 20},
                             {L"BF_BOTTOM", 150}, {L"TF_BOTOM", 15},  {L"TW", 10}};

// All members made here share one path, so in the expected points x is the distance along the
// member, and z = 0 is the underside of the wide flange.
std::unique_ptr<VantrelSteelComponent> pickedAtBottom(int type, const Keys& keys) {
    return memberOf(type, keys, kStart, kEnd, 1);
}

// The length check comes first because the loop indexes the chain by the expected count. A failed
// ASSERT leaves just this helper, so the calling test goes on to its next chain.
void expectChain(const AcGePoint3dArray& chain, std::initializer_list<AcGePoint3d> expected) {
    ASSERT_EQ(chain.length(), static_cast<int>(expected.size()));
    int i = 0;
    for (const AcGePoint3d& point : expected) {
        SCOPED_TRACE(i);
        expectNear(chain[i++], point, 1e-6);
    }
}

class CutterStations : public MemberTest {};

TEST_F(CutterStations, TaperedWideFlangeChainsReachPastTheFlanges) {
    auto member = pickedAtBottom(kTaperedWideFlange, kTaperedFlange);
    // Top flange 200 x 20, bottom 150 x 15, web 10; depth 400 at the start and 200 at the end.
    auto minus = DbxUtils::GetListPointAtSectionForTaperedHaunchMember(member.get(), kV, kD, kCopeMinusSide, kReach);
    ASSERT_EQ(minus.length(), 2);
    // D is -Y, so the minus side lies at positive y. Half widths give y: 200 / 2 = 100, 10 / 2 = 5
    // and 150 / 2 = 75. Heights run from 400 + 3 * 50 = 550 to the flange's underside at 400 - 20
    // = 380, down the web to 15, and on to -3 * 50 = -150.
    expectChain(minus[0], {{0, 100, 550}, {0, 100, 380}, {0, 5, 380}, {0, 5, 15}, {0, 75, 15}, {0, 75, -150}});
    // At the end station only the two upper heights change with the depth: 200 + 150 = 350 and 200
    // - 20 = 180.
    expectChain(minus[1],
                {{1000, 100, 350}, {1000, 100, 180}, {1000, 5, 180}, {1000, 5, 15}, {1000, 75, 15}, {1000, 75, -150}});
    auto plus = DbxUtils::GetListPointAtSectionForTaperedHaunchMember(member.get(), kV, kD, kCopePlusSide, kReach);
    ASSERT_EQ(plus.length(), 2);
    expectChain(plus[0], {{0, -100, 550}, {0, -100, 380}, {0, -5, 380}, {0, -5, 15}, {0, -75, 15}, {0, -75, -150}});
    auto top = DbxUtils::GetListPointAtSectionForTaperedHaunchMember(member.get(), kV, kD, kCopeFirstFace, kReach);
    ASSERT_EQ(top.length(), 2);
    // A face chain is one straight line at the flange's outer face: z is the end depth of 200, and
    // y is half the flange plus 2s, 100 + 100 = 200. The bottom face below gives 75 + 100 = 175 in
    // the same way.
    expectChain(top[1], {{1000, 200, 200}, {1000, -200, 200}});
    auto bottom = DbxUtils::GetListPointAtSectionForTaperedHaunchMember(member.get(), kV, kD, kCopeSecondFace, kReach);
    ASSERT_EQ(bottom.length(), 2);
    expectChain(bottom[0], {{0, 175, 0}, {0, -175, 0}});
    // A code of 5 still yields one entry for each station, but the entries hold no points. The
    // haunched flange test shows that a code of 0 yields no entries at all.
    auto unknown = DbxUtils::GetListPointAtSectionForTaperedHaunchMember(member.get(), kV, kD, 5, kReach);
    ASSERT_EQ(unknown.length(), 2);
    EXPECT_TRUE(unknown[0].isEmpty() && unknown[1].isEmpty());
}

TEST_F(CutterStations, CircularChainsAreHalfCirclesInTwelveDegreeSteps) {
    auto tapered = pickedAtBottom(kTaperedCircular, {{L"DIAS", 300}, {L"DIAE", 100}, {L"THK_CONE", 10}});
    auto haunched = pickedAtBottom(kHaunchCircular, {{L"DIA_START", 300},
                                                     {L"DIA_MIDDLE", 200},
                                                     {L"DIA_END", 400},
                                                     {L"CONE_LENGTH_START", 200},
                                                     {L"CONE_LENGTH_END", 300},
                                                     {L"THK", 12}});
    // Each centre lies a start radius above the path. The haunched member's cones run from 0 to 200 and from 700 to
    // 1000, its tube between them: every end of a cone is a station.
    const struct {
        const char* name;
        VantrelSteelComponent* member;
        // One centre per station, matched by index with `radii`. The tapered member's centre drops
        // with its radius from 150 to 50, so its underside stays on the path. The haunched
        // member's centre stays at 150, so its end radius of 200 reaches 50 below the path.
        std::vector<AcGePoint3d> centres;
        std::vector<double> radii;
    } cases[] = {
        {"tapered", tapered.get(), {{0, 0, 150}, {1000, 0, 50}}, {150, 50}},
        {"haunched", haunched.get(), {{0, 0, 150}, {200, 0, 150}, {700, 0, 150}, {1000, 0, 150}}, {150, 100, 100, 200}},
    };
    for (const auto& c : cases) {
        for (const int code : {kCopeMinusSide, kCopePlusSide, kCopeFirstFace, kCopeSecondFace}) {
            SCOPED_TRACE(std::string(c.name) + " case " + std::to_string(code));
            const auto chains = DbxUtils::GetListPointAtSectionForTaperedHaunchMember(c.member, kV, kD, code, kReach);
            ASSERT_EQ(chains.length(), static_cast<int>(c.centres.size()));
            // Relies on the two side codes being numbered below the two face codes.
            const bool side = code <= kCopePlusSide;
            // The chain starts out along x, bulges toward y times `sign`, and finishes along -x. A
            // side chain thus runs from top to bottom and bulges along D, and a face chain runs
            // across the member and bulges up for the first face and down for the second.
            const AcGeVector3d x = side ? kV : kD, y = side ? kD : -kV;
            const double sign = (code == kCopeMinusSide || code == kCopeFirstFace) ? -1 : 1;
            for (int i = 0; i < chains.length(); ++i) {
                const AcGePoint3d& centre = c.centres[i];
                const double r = c.radii[i];
                // 16 points on the half circle and one run-out point at either end.
                ASSERT_EQ(chains[i].length(), 18);
                // With a radius of 150 the first point stands 150 + 2 * 50 = 250 from the centre.
                expectNear(chains[i][0], centre + x * (r + 2 * kReach), 1e-6);
                // Fifteen steps of 12 degrees make 180, so k = 0 and k = 15 lie at opposite ends
                // of a diameter, in line with the run-out points.
                for (int k = 0; k < 16; ++k) {
                    const double angle = k * kStep;
                    expectNear(chains[i][k + 1], centre + x * (r * std::cos(angle)) + y * (sign * r * std::sin(angle)),
                               1e-6);
                }
                expectNear(chains[i][17], centre - x * (r + 2 * kReach), 1e-6);
            }
        }
    }
}

TEST_F(CutterStations, OverlappingConesOfAHaunchedRoundMemberAreChainedApart) {
    // Cones of 700 and 600 on a member 1000 long overlap from 400 to 700: the tube's ends stand at 700 and 400, and an
    // empty chain between them keeps the tube from being lofted back across the overlap.
    auto haunched = pickedAtBottom(kHaunchCircular, {{L"DIA_START", 300},
                                                     {L"DIA_MIDDLE", 200},
                                                     {L"DIA_END", 400},
                                                     {L"CONE_LENGTH_START", 700},
                                                     {L"CONE_LENGTH_END", 600},
                                                     {L"THK", 12}});
    const auto chains =
        DbxUtils::GetListPointAtSectionForTaperedHaunchMember(haunched.get(), kV, kD, kCopePlusSide, 50);
    ASSERT_EQ(chains.length(), 5);
    // Stations are listed in lofting order, not by distance: 0 to 700 is the first cone and 400 to
    // 1000 the second. The -1 marks the place of the empty chain, whose length differs from its
    // neighbours' 18, so no loft joins 700 to 400.
    const double stations[] = {0, 700, -1, 400, 1000};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        if (stations[i] < 0) {
            EXPECT_TRUE(chains[i].isEmpty());
            continue;
        }
        ASSERT_EQ(chains[i].length(), 18);
        EXPECT_NEAR(chains[i][1].x, stations[i], 1e-6);
    }
}

TEST_F(CutterStations, HaunchedWideFlangeGivesAChainAtEveryStationInPathOrder) {
    auto member = pickedAtBottom(kHaunchWideFlange, {{L"DS", 400},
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
                                                     {L"TW", 10}});
    const auto chains = DbxUtils::GetListPointAtSectionForTaperedHaunchMember(member.get(), kV, kD, kCopePlusSide, 50);
    // From the start, LS gives 100 and GRADST adds 200 to make 300. From the end, 1000 - 100 = 900
    // and 900 - 200 = 700.
    const double stations[] = {0, 100, 300, 700, 900, 1000};
    ASSERT_EQ(chains.length(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(chains[i].length(), 6);
        EXPECT_NEAR(chains[i][0].x, stations[i], 1e-6);
        // Only the outermost points are checked across the member: half the top flange, 200 / 2,
        // at the first point and half the bottom flange, 150 / 2, at the last, both on the -Y
        // side.
        EXPECT_NEAR(chains[i][0].y, -100, 1e-6);
        EXPECT_NEAR(chains[i][5].y, -75, 1e-6);
    }
    EXPECT_TRUE(DbxUtils::GetListPointAtSectionForTaperedHaunchMember(member.get(), kV, kD, 0, 50).isEmpty());
}

TEST_F(CutterStations, OnAnArcEachStationsChainStandsSquareToTheArcThere) {
    // A level arc of radius 2000 about the origin from 0 to 90 degrees: the start station stands square to the start
    // tangent about (2000, 0, 0), the end station about (0, 2000, 0) square to the chord of 0.01 that ends there,
    // which is the tangent a 0.005 before the end. Picked at the centre, each circle's centre lies on the arc, and a
    // round chain runs round it at its own radius, reaching 2s past it at both ends.
    const auto onArc = [](int type, const Keys& keys) {
        std::unique_ptr<SteelComponentData> data(SteelComponentData::CreateDataFromType(type));
        for (const auto& [key, value] : keys) data->SetDoubleValueAtField(key, value);
        // The arc runs counterclockwise from (2000, 0, 0), so its start tangent, and with it the
        // section's normal, is +Y.
        data->set_normal(AcGeVector3d::kYAxis);
        data->set_insertion_point({2000, 0, 0});
        data->set_pick_location(4);
        data->set_path_extrude(new AcDbArc(AcGePoint3d::kOrigin, 2000, 0, kPi / 2));
        // release() gives up the unique_ptr's hold on the data, which must not be used through
        // `data` afterwards.
        auto member = std::make_unique<VantrelSteelComponent>(data.release());
        member->updateSolid();
        return member;
    };
    auto round = onArc(kTaperedCircular, {{L"DIAS", 300}, {L"DIAE", 100}, {L"THK_CONE", 10}});
    auto flange = onArc(kTaperedWideFlange, kTaperedFlange);
    const AcGeVector3d v = round->getVVertical(), d = round->getDirection();
    const AcGePoint3d centres[] = {{2000, 0, 0}, {0, 2000, 0}};
    const double radii[] = {150, 50};
    for (const int code : {kCopeMinusSide, kCopePlusSide, kCopeFirstFace, kCopeSecondFace}) {
        SCOPED_TRACE(code);
        const auto chains = DbxUtils::GetListPointAtSectionForTaperedHaunchMember(round.get(), v, d, code, kReach);
        const auto flat = DbxUtils::GetListPointAtSectionForTaperedHaunchMember(flange.get(), flange->getVVertical(),
                                                                                flange->getDirection(), code, kReach);
        ASSERT_EQ(chains.length(), 2);
        ASSERT_EQ(flat.length(), 2);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            // The end plane is turned back by 0.005 / 2000 = 2.5e-6 radians. Small as it is, it
            // counts: a point 150 out along the radius would otherwise be 150 * 2.5e-6 = 3.75e-4
            // off the plane, well over the tolerance of 1e-6.
            const double turn = i == 0 ? 0.0 : kPi / 2 - 0.005 / 2000;
            // The unit tangent of a counterclockwise arc at angle `turn`, which is the normal of
            // the station's plane.
            const AcGeVector3d normal(-std::sin(turn), std::cos(turn), 0);
            const auto offPlane = [&](const AcGePoint3d& p) { return (p - centres[i]).dotProduct(normal); };
            ASSERT_EQ(chains[i].length(), 18);
            for (int k = 0; k < 18; ++k) {
                EXPECT_NEAR(offPlane(chains[i][k]), 0, 1e-6);
                const double reach = k == 0 || k == 17 ? radii[i] + 2 * kReach : radii[i];
                EXPECT_NEAR(chains[i][k].distanceTo(centres[i]), reach, 1e-6);
            }
            // Without this check an empty chain would pass, as the loop below would have nothing
            // to test.
            ASSERT_FALSE(flat[i].isEmpty());
            for (const AcGePoint3d& p : flat[i]) EXPECT_NEAR(offPlane(p), 0, 1e-6);
        }
    }
}

// The type must be one whose data is a CWallSection, as the result of the cast is used at once.
// The angles are in degrees.
std::unique_ptr<VantrelSteelComponent> wallOf(int type) {
    auto member = memberOf(type,
                           {{L"DEPTH", 3000},
                            {L"WIDTH", 600},
                            {L"TF", 200},
                            {L"FLANGELEFTWIDTH", 150},
                            {L"FLANGERIGHTWIDTH", 250},
                            {L"LEFTANGLE", 1.0},
                            {L"RIGHTANGLE", 2.0}},
                           kStart, kEnd);
    auto* wall = dynamic_cast<CWallSection*>(member->get_steel_data_for_write());
    wall->setTopOfWall(1);
    wall->setPosInsertion(1);
    // The two settings above go straight into the section data, so the body is updated afterwards
    // to match; the tapered tee test reads the wall's bottom from that body.
    member->updateSolid();
    return member;
}

TEST_F(CutterStations, TaperedTeeWallSideChainsFollowTheLeaningStem) {
    auto member = wallOf(kWallTaperedTee);
    const AcGeVector3d v = member->getVVertical(), d = member->getDirection();
    // Measured from the body, so the expected heights don't depend on where the insertion setting
    // places the wall.
    const double bottom = massOf(*member).extents.minPoint().z;
    for (const int code : {kCopeMinusSide, kCopePlusSide}) {
        SCOPED_TRACE(code);
        const auto chains = DbxUtils::GetListPointAtSectionForWallMember(member.get(), v, d, code, kReach);
        ASSERT_EQ(chains.length(), 2);
        for (const AcGePoint3dArray& chain : chains) {
            ASSERT_EQ(chain.length(), 4);
            // The top point continues the stem side (2800 high, leaning 1 or 2 degrees) by 3s.
            const AcGeVector3d up = chain[0] - chain[1];
            const double lean = up.angleTo(v);
            // Either lean is accepted, since the test doesn't fix which code belongs to which side
            // of the stem.
            EXPECT_TRUE(std::fabs(lean - kPi / 180) < 1e-9 || std::fabs(lean - 2 * kPi / 180) < 1e-9) << lean;
            // The stem is 3000 - 200 = 2800 high, measured along its slope. At 1 degree that is
            // about 2800.43, and the run-out of 150 along the same slope makes about 2950.43.
            EXPECT_NEAR(up.length(), 2800 / std::cos(lean) + 3 * kReach, 1e-6);
            EXPECT_NEAR(chain[3].z, bottom - 3 * kReach, 1e-6);
        }
    }
}

// Each of the two chain functions answers with an empty array for the other's kind of member, and
// the wall function does so for a rectangular wall and for null as well.
TEST_F(CutterStations, WallChainsOnlyForTeeWalls) {
    auto tee = wallOf(kWallTee);
    const auto chains = DbxUtils::GetListPointAtSectionForWallMember(tee.get(), kV, kD, kCopeFirstFace, kReach);
    ASSERT_EQ(chains.length(), 2);
    EXPECT_EQ(chains[0].length(), 2);
    auto rectangle = wallOf(kWallRectangle);
    EXPECT_TRUE(DbxUtils::GetListPointAtSectionForWallMember(rectangle.get(), kV, kD, 1, kReach).isEmpty());
    EXPECT_TRUE(DbxUtils::GetListPointAtSectionForTaperedHaunchMember(tee.get(), kV, kD, 1, kReach).isEmpty());
    auto flange = pickedAtBottom(kTaperedWideFlange, kTaperedFlange);
    EXPECT_TRUE(DbxUtils::GetListPointAtSectionForWallMember(flange.get(), kV, kD, 1, kReach).isEmpty());
    EXPECT_TRUE(DbxUtils::GetListPointAtSectionForWallMember(nullptr, kV, kD, 1, kReach).isEmpty());
}

// The corners go up, across and down, leaving the bottom side open. `points` may be at most 4; a
// smaller count drops the last corners to give a chain of another length.
AcGePoint3dArray squareChainAt(double x, int points = 4) {
    AcGePoint3dArray chain;
    const AcGePoint3d corners[] = {{x, 0, 0}, {x, 0, 100}, {x, 100, 100}, {x, 100, 0}};
    for (int i = 0; i < points; ++i) chain.append(corners[i]);
    return chain;
}

TEST_F(CutterStations, LoftsPairNeighbouringChainsOfOneLength) {
    AcDbLine path(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
    AcArray<AcGePoint3dArray> chains;
    chains.append(squareChainAt(0));
    chains.append(squareChainAt(500));
    // With 3 points against 4, this chain can't pair with the one at 500, so the loft stops there
    // and one surface and one solid are expected.
    chains.append(squareChainAt(1000, 3));
    AcArray<AcDb3dSolid*> solids;
    const AcArray<AcDbSurface*> surfaces = DbxUtils::GetLoftedSurfaceForSteelComponent(chains, &path, 5, solids);
    ASSERT_EQ(surfaces.length(), 1);
    ASSERT_EQ(solids.length(), 1);
    // The surfaces and solids come back as raw pointers that the caller must delete.
    const std::unique_ptr<AcDbSurface> surface(surfaces[0]);
    const std::unique_ptr<AcDb3dSolid> solid(solids[0]);
    // The top face of the 100 x 100 x 500 box, through the chain's inner points, and the box grown by 5.
    double area = 0;
    ASSERT_EQ(surface->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 100 * 500, 1e-3);
    // Growing by 5 moves each face outward, so every dimension gains 10: 110 x 110 x 510.
    EXPECT_NEAR(massOf(*solid).volume, 110.0 * 110 * 510, 1);

    AcArray<AcGePoint3dArray> single;
    single.append(squareChainAt(0));
    EXPECT_TRUE(DbxUtils::GetLoftedSurfaceForSteelComponent(single, &path, 0, solids).isEmpty());
    EXPECT_TRUE(DbxUtils::GetLoftedSurfaceForSteelComponent(chains, nullptr, 0, solids).isEmpty());
    // The two calls that yield nothing leave the caller's array as it was, neither cleared nor
    // added to.
    EXPECT_EQ(solids.length(), 1);
}

}  // namespace
