#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "CopeFixture.h"
#include "EndCutTrials.h"
#include "host/geometry/AcGePlane.h"
#include "trials/KernelCheck.h"

namespace {

// The cutters run along world X through the origin: D is -Y, V is +Z. The beams are 300 deep with flanges
// 150 x 10 and a web 6 thick: 4680 of area.
const AcGePoint3d kCutterStart(0, 0, 0), kCutterEnd(1000, 0, 0);
const Keys kBeamKeys = {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}};
constexpr double kBeamArea = 4680;

class CopeBody : public MemberTest {};

/// The beam, coped against b as the application does it.
std::unique_ptr<AcDb3dSolid> copedBeam(VantrelSteelComponent& beam, VantrelSteelComponent& b, double gap,
                                       double setback) {
    const CopeResult result = cope(beam, b, gap, setback);
    if (result.solids.empty()) return nullptr;
    return copedBody(beam, result);
}

// Random copes that went wrong, replayed from their seeds: slivers left inside a pipe (fcc2), pieces left between
// the side and the face cut of a pipe and a round bar (fcc0, fd52), pieces of a member larger than its cutter
// left beyond the cutter's far side (fccd, fd8e, fcb5, fd02), and a tube coming up obliquely beside a tee's stem,
// taken for one crossing the stem's end and slotted around the stem, which cut off the part on its other side
// (fd7c).
TEST_F(CopeBody, RandomCopesThatWentWrong) {
    for (const uint64_t seed :
         {0x23ecf94c3126fcc2ull, 0x23ecf94c3126fcc0ull, 0x23ecf94c3126fd52ull, 0x23ecf94c3126fccdull,
          0x23ecf94c3126fd8eull, 0x23ecf94c3126fcb5ull, 0x23ecf94c3126fd02ull, 0x23ecf94c3126fd7cull}) {
        trials::Trial trial("cope", seed);
        const trials::Verdict verdict = endcut::copeTrial(trial);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    }
}

// Random copes that went wrong where the cut was chosen from where the member's axis crosses the cutter's section
// rather than from its body. A member that meets a pipe steeply, its end far off the pipe's axis, had its face cut
// follow the pipe's lower or upper half while a corner of its end poked out of the pipe's far side and stood there
// apart (cfcf, d08d, d1cb). A member much deeper than its cutter, coming in at a flat angle or steeply onto a narrow
// face, was cut along its length by the face cut (d313, d33f, d35f, and a tee in fe64). A member running nearly
// along a girder, its end reaching through the top flange into the girder's side, kept the part under the flange
// apart (d2b8). A round bar meeting another nearly along it, cut by the face cut alone where the side cut with the
// face cut beyond reached about as far, kept a sliver apart (5753e).
TEST_F(CopeBody, RandomCopesCutFromTheMembersBody) {
    for (const uint64_t seed : {0xd4ef63d52162cfcfull, 0xd4ef63d52162d08dull, 0xd4ef63d52162d1cbull,
                                0xd4ef63d52162d313ull, 0xd4ef63d52162d33full, 0xd4ef63d52162d35full,
                                0xd4ef63d52162d2b8ull, 0xfe6493e088266d71ull, 0x0ceecbd286d5753eull}) {
        trials::Trial trial("cope", seed);
        const trials::Verdict verdict = endcut::copeTrial(trial);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    }
}

// Random copes that left a sliver of the member apart, a few to a thousand cubic millimetres, where a fibre of it
// left the cut and met it again, too close to a corner of the cut for a grid over the member's section to see: a
// flange tip's corner in the notch between a girder's web and its flange (92e6), the edge of a web straddling the
// step of an angle's face cut (b92), a round bar under a pipe (4ed1), a channel under a girder (aae) and a channel
// at a channel (d607). Each is cut by a case that leaves none, or not at all where every case does (b92). A pipe 590
// across meeting a flat bar at 30 degrees was cut past its middle by the side cut with the face cut beyond, where
// the reach was sampled only at points of the pipe's outline (85b5): the side cut alone takes it. Then seeds that
// went wrong when the cut was chosen from the member's axis.
TEST_F(CopeBody, RandomCopesThatLeftSlivers) {
    using Kind = trials::Verdict::Kind;
    const struct {
        uint64_t seed;
        bool setback;
        Kind kind;
    } cases[] = {
        {0x01309da3d10a92e6ull, false, Kind::right},  {0x1de17fdfb3994ed1ull, false, Kind::right},
        {0x1de17fdfb3994ed1ull, true, Kind::right},   {0xd9ded1ad5b710aaeull, false, Kind::right},
        {0xd9ded1ad5b710aaeull, true, Kind::right},   {0xd9ded1ad5b710b92ull, false, Kind::refused},
        {0xd9ded1ad5b710b92ull, true, Kind::refused}, {0x6d73024b3baad607ull, true, Kind::right},
        {0xe7c8f849eda385b5ull, true, Kind::right},   {0x01309da3d10a8f5bull, false, Kind::right},
        {0x01309da3d10a8fcfull, false, Kind::right},  {0x01309da3d10a9032ull, false, Kind::right},
        {0x01309da3d10a905dull, false, Kind::right},  {0x01309da3d10a92caull, false, Kind::right},
        {0x0ceecbd286d57702ull, false, Kind::right},  {0x7755c0964f2d8dbaull, true, Kind::right},
    };
    for (const auto& c : cases) {
        trials::Trial trial(c.setback ? "cope-setback" : "cope", c.seed);
        const trials::Verdict verdict = c.setback ? endcut::setbackCopeTrial(trial) : endcut::copeTrial(trial);
        EXPECT_EQ(verdict.kind, c.kind) << verdict.why << "\n" << trial.inputs();
    }
}

// Random copes with a setback that went wrong where the cut is fitted to the coped member's flanges. Into angles,
// whose cut at the heel or under the horizontal leg was not made for a member meeting it obliquely: the cut beyond
// the angle alone was left, and the member overlapped the angle (9a9c to 9b24); the case's plain cut, held the
// setback off the angle, takes its place. Into channels from their toes, fitted between the channel's flanges: a
// round bar a little off square had its outline brought onto the channel's web from its insertion point, a whole
// member away, and lost nothing (cf17); a tube and a wide flange deeper than the room between the flanges kept
// their ends inside the flanges (cf7d, 9034), and are cut by the plain cut at the toes instead. A member a few
// degrees off square had its fitted cut run along its own width line, which leaned with it, so that one edge of its
// end came nearer the cutter than the setback (8f60 into a girder's underside, e839 into a channel's back).
TEST_F(CopeBody, RandomSetbackCopesThatWentWrong) {
    for (const uint64_t seed :
         {0xaedbf5fa74299a9cull, 0xaedbf5fa74299abaull, 0xaedbf5fa74299abeull, 0xaedbf5fa74299af4ull,
          0xaedbf5fa74299afcull, 0xaedbf5fa74299b24ull, 0x7bbbc6e441fbcf17ull, 0x7bbbc6e441fbcf7dull,
          0x7755c0964f2d9034ull, 0x7755c0964f2d8f60ull, 0xe59c819242bbe839ull}) {
        trials::Trial trial("cope-setback", seed);
        const trials::Verdict verdict = endcut::setbackCopeTrial(trial);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    }
}

// A channel 385 deep, turned a quarter, coming down 5.6 degrees off square onto a tee 76 deep with a setback of 19
// (ae0a): its vertical leans along the tee, and the cut at the tee's top, fitted to the channel's flanges, reached
// along that vertical down into the tee, leaving 1080 cubic millimetres of the channel there.
TEST_F(CopeBody, AFittedCutKeepsTheSetbackOffAMemberALittleOffSquare) {
    trials::Trial trial("cope-setback", 0x3b8d679c53dfae0aull);
    const trials::Verdict verdict = endcut::setbackCopeTrial(trial);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
}

// A tube or a beam coming into a channel's trough 1 to 1.5 degrees off square, inserted at its far end, where it fits
// between the channel's flanges; at the channel it lies 52 to 79 lower and its lower flange reaches into the
// channel's. Judged where it is inserted it was cut fitted between the flanges, which took nothing off it; it is cut
// at the channel's toes instead.
TEST_F(CopeBody, AMemberFittedBetweenAChannelsFlangesIsJudgedWhereItMeetsThem) {
    const endcut::Section channel{kChannel, {{L"DEPTH", 300}, {L"BF", 90}, {L"TF", 12}, {L"TW", 8}, {L"XBAR", 20}}};
    const endcut::Section tube{kStructuralTubing, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TDES", 8}}};
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TF", 10}, {L"TW", 6}}};
    constexpr double kDegree = 3.14159265358979323846 / 180;
    for (const endcut::Section* section : {&tube, &beam}) {
        for (const double tilt : {-1.5, 1.0}) {
            auto b = endcut::memberOf(channel, kCutterStart, kCutterEnd, 0, false);
            const AcGeVector3d away(0, -std::cos(tilt * kDegree), std::sin(tilt * kDegree));
            // Centred between the flanges 3000 away, where it is inserted.
            const AcGePoint3d joined(500, -20, -3000 * std::sin(tilt * kDegree)), far = joined + away * 3000;
            auto a = endcut::memberOf(*section, far, joined, 0, false);
            trials::Trial trial("cope-setback", 0);
            const trials::Verdict verdict =
                endcut::judgeCope(trial, *a, *b, 3, AcGePlane(joined + away * 1500, away), 1, 8);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right)
                << section->type << " tilted " << tilt << ": " << verdict.why;
        }
    }
}

// A beam coming down onto a small tee's top with a setback larger than twice the tee's size and the beam's: the cut
// held that far off the tee was closed back across the tee by twice their size only, which stopped short of the
// tee's face and left the beam's end there apart where the cut was fitted to its flanges, square. 10 degrees off,
// the tee's top is followed held off by the setback instead.
TEST_F(CopeBody, ASetbackLargerThanBothMembersLeavesNoPieceOfTheEndApart) {
    const endcut::Section tee{kTee, {{L"DEPTH", 60}, {L"WIDTH", 60}, {L"TF", 5}, {L"TW", 4}, {L"YBAR ", 15}}};
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 100}, {L"WIDTH", 50}, {L"TF", 5}, {L"TW", 4}}};
    constexpr double kDegree = 3.14159265358979323846 / 180;
    for (const double tilt : {0.0, 10.0}) {
        for (const double gap : {0.0, 4.0}) {
            auto b = endcut::memberOf(tee, kCutterStart, kCutterEnd, 0, false);
            const double top = b->GetDepthSteel() / 2;
            const AcGeVector3d away(0, std::sin(tilt * kDegree), std::cos(tilt * kDegree));
            // Its end at the tee's top, in the middle of the tee's length.
            const AcGePoint3d joined(500, 0, top), far = joined + away * 2000;
            auto a = endcut::memberOf(beam, joined, far, 0, false);
            trials::Trial trial("cope-setback", 0);
            const trials::Verdict verdict =
                endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joined + away * 1000, away), 0, 300);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right)
                << "tilted " << tilt << ", gap " << gap << ": " << verdict.why;
        }
    }
}

// A beam meeting a channel's toes at 45 degrees with a setback of 8: the toe-side cut, fitted to the beam's flanges
// for a beam meeting the channel square, follows the channel's toes and web held 8 off them instead, so the beam
// keeps clear of the channel grown by 8 and stays one body cut at its joined end.
TEST_F(CopeBody, AnObliqueBeamKeepsTheSetbackOffAChannelsToes) {
    const endcut::Section channel{kChannel, {{L"DEPTH", 300}, {L"BF", 90}, {L"TF", 12}, {L"TW", 8}, {L"XBAR", 20}}};
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TF", 10}, {L"TW", 6}}};
    auto b = endcut::memberOf(channel, kCutterStart, kCutterEnd, 0, false);
    const AcGePoint3d joined(500, -40, 0), far(1100, -640, 0);
    auto a = endcut::memberOf(beam, joined, far, 0, false);
    trials::Trial trial("cope-setback", 0);
    const AcGePlane farHalf(joined + (far - joined) / 2, (far - joined).normal());
    const trials::Verdict verdict = endcut::judgeCope(trial, *a, *b, 0, farHalf, 0, 8);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
}

// Members coming steeply up at a tee through its thin stem: a wide flange 822 deep at a stem 2.6 thick (574a2), an
// angle reaching through the whole tee (9322, with a setback). The face cut under the tee slots the member along the
// stem and leaves a piece of its end apart, and the side cuts leave pieces too or reach past its middle. No cut
// leaves it whole, so the cope answers with no cut and the member as it was.
TEST_F(CopeBody, ACopeThatNoCutLeavesWholeIsNotMade) {
    const struct {
        const char* family;
        uint64_t seed;
        trials::Verdict (*trial)(trials::Trial&);
    } cases[] = {
        {"cope", 0x0ceecbd286d574a2ull, endcut::copeTrial},
        {"cope-setback", 0x7755c0964f2d9322ull, endcut::setbackCopeTrial},
    };
    for (const auto& c : cases) {
        trials::Trial trial(c.family, c.seed);
        const trials::Verdict verdict = c.trial(trial);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::refused) << verdict.why << "\n" << trial.inputs();
    }
}

// A wide flange 857 deep coming in at a flat angle (10 degrees in the tee's section) beside a tee 171 deep, its
// axis crossing the tee's top face: the top face cut would take off everything of it below the tee's top, far along
// its length. Cut at the tee's side alone it keeps its far half whole and is clear of the tee.
TEST_F(CopeBody, ADeepBeamComingInFlatOverATeeIsCutAtTheTeesSide) {
    const endcut::Section tee{kTee, {{L"DEPTH", 171}, {L"WIDTH", 196}, {L"TF", 18.5}, {L"TW", 14}, {L"YBAR ", 53}}};
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 857}, {L"WIDTH", 789}, {L"TF", 59}, {L"TW", 37}}};
    auto b = endcut::memberOf(tee, kCutterStart, kCutterEnd, 0, false);
    const AcGePoint3d joined(500, -4, 58), far(1634, -3026, 616);
    auto a = endcut::memberOf(beam, joined, far, 0, false);
    trials::Trial trial("cope", 0);
    const AcGePlane farHalf(joined + (far - joined) / 2, (far - joined).normal());
    const trials::Verdict verdict = endcut::judgeCope(trial, *a, *b, 0, farHalf, 0);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
}

// A beam that runs 300 past the axis of a flat bar 10 thick and 100 high: the cut reaches across the bar by twice
// the beam's size, so all of the beam beyond the bar's near face at y = 5 goes, 305 of its length, and nothing of
// it stays standing on the far side.
TEST_F(CopeBody, AMemberLargerThanItsCutterLeavesNothingBeyondIt) {
    auto bar = memberOf(kFlatBar, {{L"WIDTH", 100}, {L"TDES", 10}}, kCutterStart, kCutterEnd);
    auto beam = memberOf(kWideFlange, kBeamKeys, {500, 600, 0}, {500, -300, 0});
    const auto coped = copedBeam(*beam, *bar, 0, 0);
    ASSERT_TRUE(coped);
    EXPECT_EQ(trials::kernelSolids(coped->body()), 1);
    EXPECT_NEAR(massOf(*beam).volume - massOf(*coped).volume, kBeamArea * 305, 1e-6 * kBeamArea * 900);
}

// Beams coming in obliquely, so that a side cut and a face cut are chosen: each leaves one body that shares nothing
// with the cutter. Against a round bar the two cuts follow the circle from different starting points. Against a
// girder with a setback the side cut follows the girder's outline along the girder, and the face cut, which would
// be fitted to the beam's flanges on the girder's far face, is not made.
TEST_F(CopeBody, ObliqueBeamsLeaveOneBodyClearOfTheCutter) {
    const struct {
        const char* name;
        int type;
        Keys keys;
        AcGePoint3d start;
        double setback;
        size_t solids;
    } cases[] = {
        {"round bar, from above", kRoundBar, {{L"DEPTH", 200}}, {500, 600, 300}, 0, 2},
        {"round bar, from below", kRoundBar, {{L"DEPTH", 200}}, {500, -600, -450}, 0, 2},
        {"pipe", kStructuralPipe, {{L"DEPTH", 200}, {L"TDES", 10}}, {500, 600, 450}, 0, 2},
        {"girder, setback, from above", kWideFlange, kBeamKeys, {500, 600, 300}, 8, 1},
        {"girder, setback, from below", kWideFlange, kBeamKeys, {500, 600, -600}, 8, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = memberOf(c.type, c.keys, kCutterStart, kCutterEnd);
        auto beam = memberOf(kWideFlange, kBeamKeys, c.start, {500, 0, 0});
        const CopeResult result = cope(*beam, *b, 0, c.setback);
        EXPECT_EQ(result.solids.size(), c.solids);
        const auto coped = copedBody(*beam, result);
        ASSERT_TRUE(coped);
        EXPECT_TRUE(trials::kernelValid(coped->body()));
        EXPECT_EQ(trials::kernelSolids(coped->body()), 1);
        EXPECT_LT(sharedVolume(*coped, *b), 1e-3);
    }
}

// A cone 400 across at its joined start narrowing to 60 over 400, square across a round bar 90 across, its start 100
// on the bar's +Y side, passes through the bar and ends 300 on its -Y side. A hint toward +Y has the cut take the
// bar's half on that side and close behind it twice the cone's size, 800, past the cone's end: it takes the cone's far
// half whole and leaves only its fat start, which outweighs that far half. A plane that misses a body slices nothing
// off it, and the far half was measured as all that was left: the cope was handed out. Hinted toward -Y, the cut
// takes the start beyond the bar and leaves the far half as it was.
TEST_F(CopeBody, ACopeThatTakesTheWholeFarHalfIsNotMade) {
    auto bar = memberOf(kRoundBar, {{L"DEPTH", 90}}, kCutterStart, kCutterEnd);
    auto cone = memberOf(kTaperedCircular, {{L"DIAS", 400}, {L"DIAE", 60}, {L"THK_CONE", 20}}, AcGePoint3d(500, 100, 0),
                         AcGePoint3d(500, -300, 0));
    ASSERT_TRUE(bar && cone);
    const auto farHalf = [](const AcDb3dSolid& body) {
        AcDb3dSolid half(body);
        AcDb3dSolid* other = nullptr;
        if (half.getSlice(AcGePlane(AcGePoint3d(500, -100, 0), -AcGeVector3d::kYAxis), false, other) != Acad::eOk)
            return -1.0;
        delete other;
        return massOf(half).volume;
    };
    EXPECT_TRUE(cope(*cone, *bar, 0, 0, AcGeVector3d::kYAxis).solids.empty());
    const CopeResult result = cope(*cone, *bar, 0, 0, -AcGeVector3d::kYAxis);
    ASSERT_FALSE(result.solids.empty());
    const std::unique_ptr<AcDb3dSolid> coped = copedBody(*cone, result);
    ASSERT_TRUE(coped);
    EXPECT_EQ(trials::kernelSolids(coped->body()), 1);
    EXPECT_NEAR(farHalf(*coped), farHalf(*cone), 1e-6 * farHalf(*cone));
    EXPECT_LT(massOf(*coped).volume, massOf(*cone).volume - farHalf(*cone));
}

// A round bar 20 across and 100 long lies wholly inside a cone of one diameter, 400, across its axis or off it: the
// cut takes all of the bar, and an empty body was measured as no far half at all, so the cope was handed out.
TEST_F(CopeBody, ACopeThatTakesTheWholeMemberIsNotMade) {
    auto cone =
        memberOf(kTaperedCircular, {{L"DIAS", 400}, {L"DIAE", 400}, {L"THK_CONE", 20}}, kCutterStart, kCutterEnd);
    ASSERT_TRUE(cone);
    const struct { AcGePoint3d start, end; } cases[] = {{{500, 50, 0}, {500, -50, 0}}, {{500, 120, 30}, {500, 20, 30}}};
    for (const auto& c : cases) {
        auto bar = memberOf(kRoundBar, {{L"DEPTH", 20}}, c.start, c.end);
        ASSERT_TRUE(bar);
        SCOPED_TRACE(c.start.y);
        EXPECT_TRUE(cope(*bar, *cone, 0, 0).solids.empty());
    }
}

}  // namespace
