#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CopeFixture.h"
#include "EndCutTrials.h"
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

// Random copes found wrong and not yet mended, kept with their seeds. The cut is chosen from where the member's
// axis crosses the cutter's section, while its body may reach further. A member that meets a pipe steeply, its end
// far off the pipe's axis, has its face cut follow the pipe's lower or upper half while a corner of its end pokes
// out of the pipe's far side and is left standing there apart (cfcf, d08d, d1cb). A member much deeper than its
// cutter that comes down on it steeply without its axis crossing the cutter's narrow face is cut along its length
// by the side cut, which reaches three times the member's size above and below the cutter (d313, d33f, d35f). A
// member running nearly along a girder whose end reaches through the top flange into the girder's side, its axis
// passing beyond the flange's tip, keeps the part under the flange apart (d2b8).
TEST_F(CopeBody, DISABLED_RandomCopesStillWrong) {
    for (const uint64_t seed :
         {0xd4ef63d52162cfcfull, 0xd4ef63d52162d08dull, 0xd4ef63d52162d1cbull, 0xd4ef63d52162d313ull,
          0xd4ef63d52162d33full, 0xd4ef63d52162d35full, 0xd4ef63d52162d2b8ull}) {
        trials::Trial trial("cope", seed);
        const trials::Verdict verdict = endcut::copeTrial(trial);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    }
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

}  // namespace
