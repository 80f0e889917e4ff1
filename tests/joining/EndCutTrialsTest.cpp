#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "CopeFixture.h"
#include "EndCutTrials.h"
#include "trials/Trials.h"
#include "vantrel/sections/CWallSection.h"

namespace {

class EndCutTrials : public MemberTest {};

TEST_F(EndCutTrials, CopesLeaveOneBodyClearOfTheCutterAtTheJoinedEnd) {
    const trials::Tally tally =
        trials::run("cope", 300, 20.0, [](trials::Trial& trial) { return endcut::copeTrial(trial); });
    EXPECT_EQ(tally.wrong, 0);
}

TEST_F(EndCutTrials, CopesWithASetbackLeaveOneBodyClearOfTheCutterAtTheJoinedEnd) {
    const trials::Tally tally =
        trials::run("cope-setback", 200, 20.0, [](trials::Trial& trial) { return endcut::setbackCopeTrial(trial); });
    EXPECT_EQ(tally.wrong, 0);
}

// Random copes whose cuts took steel of a member that comes nowhere within the gap of the cutter, and that are not
// made: a flat bar and a channel meeting a flat bar beside its edge (fcbb, fcdb), and a flat bar meeting another with a
// setback (9b0c).
TEST_F(EndCutTrials, RandomCopesOfMembersClearOfTheCutterAreNotMade) {
    trials::expectFound("cope",
                        {{0x23ecf94c3126fcbbull, trials::Verdict::Kind::refused},
                         {0x23ecf94c3126fcdbull, trials::Verdict::Kind::refused}},
                        endcut::copeTrial);
    trials::expectFound("cope-setback", {{0xaedbf5fa74299b0cull, trials::Verdict::Kind::refused}},
                        endcut::setbackCopeTrial);
}

// A flat bar 40 by 10 comes square along the direction of a round bar 100 across to its axis, and is cut short at
// several depths. Toward the bar its cuts reach the cutter's face, 50 off its axis; across it they run three times the
// bar's size past the cutter's edges, and the face cut over the cutter's face could take the bar that far along it. No
// more is allowed but the margin about the cutter's polygon, 0.05 and 50 (1 / cos 6 degrees - 1).
TEST_F(EndCutTrials, SteelTakenBeyondTheReachOfTheCutsIsMeasuredAsTaken) {
    const Keys cutterKeys = {{L"DEPTH", 100}};
    const auto b = memberOf(kRoundBar, cutterKeys, {0, 0, 0}, {2000, 0, 0});
    const AcGeVector3d side = b->getDirection().normal();
    const AcGePoint3d axis(1000, 0, 0);
    const Keys barKeys = {{L"WIDTH", 40}, {L"TDES", 10}};
    const AcGePoint3d far = axis - side * 1000;
    const auto a = memberOf(kFlatBar, barKeys, axis, far);
    const double area = 400, size = 40;
    const double allowed = 50 + 3 * size + 0.05 + 50 * (1 / std::cos(3.14159265358979323846 / 30) - 1);
    const struct {
        double cut;  // off the cutter's axis
        double taken;
    } cases[] = {
        {50, 0}, {50 + 2 * size, 0}, {allowed - 0.01, 0}, {allowed + 10, area * 10}, {600, area * (600 - allowed)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cut);
        const auto coped = memberOf(kFlatBar, barKeys, axis - side * c.cut, far);
        EXPECT_NEAR(endcut::takenBeyondReach(*a, *coped, *b, 0, 0, 1e-3), c.taken, 1e-6 * area * 1000);
    }
    // A gap and a setback widen the reach by twice the gap and the setback.
    const auto coped = memberOf(kFlatBar, barKeys, axis - side * (allowed + 10), far);
    EXPECT_NEAR(endcut::takenBeyondReach(*a, *coped, *b, 2, 3, 1e-3), area * 3, 1e-6 * area * 1000);
}

// A square bar 300 across comes square to a square bar 100 across, along the cutter's direction or its vertical from
// either side, its end on the cutter's axis, so that it stands 100 past the cutter's faces across its approach, and is
// cut back by hand to 50 and 60 off the axis. Past the flat face it comes to, only a cut on a far face may take it,
// and only beyond that face; so a side cut c deep takes 300 (200 - m) (c - 50 - m) beyond every reach, and a face
// cut 90,000 (c - 50 - m), m = 0.05 being the margin. A bar 100 across coming down onto a tee wall's top at z = 2000
// may be cut three times its size above it, as the side cut runs up the stem's side: past that it takes 10,000 a
// millimetre.
TEST_F(EndCutTrials, ACutGrownPastTheFaceTheMemberComesToIsTakenBeyondTheReach) {
    const double margin = 0.05;
    const auto b = memberOf(kFlatBar, {{L"WIDTH", 100}, {L"TDES", 100}}, {0, 0, 0}, {2000, 0, 0});
    const AcGeVector3d side = b->getDirection().normal(), up = b->getVVertical().normal();
    const AcGePoint3d axis(1000, 0, 0);
    const Keys square = {{L"WIDTH", 300}, {L"TDES", 300}};
    const struct {
        AcGeVector3d from;
        double perDepth;  // taken for each millimetre past the face and its margin
    } approaches[] = {{-side, 300 * (200 - margin)}, {side, 300 * (200 - margin)}, {up, 90000}, {-up, 90000}};
    for (const auto& approach : approaches) {
        const auto a = memberOf(kFlatBar, square, axis, axis + approach.from * 1000);
        for (const double cut : {50.0, 60.0}) {
            SCOPED_TRACE(std::to_string(approach.perDepth) + " cut " + std::to_string(cut));
            const auto coped = memberOf(kFlatBar, square, axis + approach.from * cut, axis + approach.from * 1000);
            const double taken = approach.perDepth * std::max(cut - 50 - margin, 0.0);
            EXPECT_NEAR(endcut::takenBeyondReach(*a, *coped, *b, 0, 0, 1e-3), taken, 1e-6 * 90000 * 1000);
        }
    }
    // The wall's stem is 400 wide at its foot, y = -200 to 200, its +y side leaning in to y = 0 at its top.
    const auto wall = memberOf(kWallTaperedTee,
                               {{L"DEPTH", 2000},
                                {L"WIDTH", 800},
                                {L"TF", 200},
                                {L"FLANGELEFTWIDTH", 200},
                                {L"FLANGERIGHTWIDTH", 200},
                                {L"LEFTANGLE", std::atan(200.0 / 1800) * 180 / 3.14159265358979323846},
                                {L"RIGHTANGLE", 0}},
                               {0, 0, 0}, {3000, 0, 0});
    auto* data = dynamic_cast<CWallSection*>(wall->get_steel_data_for_write());
    ASSERT_NE(data, nullptr);
    data->setTopOfWall(1);
    data->setPosInsertion(1);
    wall->updateSolid();
    const Keys bar = {{L"WIDTH", 100}, {L"TDES", 100}};
    const AcGePoint3d top(1000, -100, 2000), far(1000, -100, 5000);
    const auto a = memberOf(kFlatBar, bar, top - AcGeVector3d::kZAxis * 300, far);
    for (const double above : {290.0, 310.0}) {
        SCOPED_TRACE(above);
        const auto coped = memberOf(kFlatBar, bar, top + AcGeVector3d::kZAxis * above, far);
        EXPECT_NEAR(endcut::takenBeyondReach(*a, *coped, *wall, 0, 0, 1e-3), 10000 * std::max(above - 300.05, 0.0),
                    1e-6 * 10000 * 3300);
    }
}

// A flat bar 40 by 10 lies on the axis of a square bar 100 across lying 2000 along X, from 1000 along it out past its
// end to x = 4000 or past its start to x = -2000, and is cut back by hand to a point along the axis. The cuts run
// along the cutter's copy, which runs on past its ends by the bar's size, and stop there, grown by the gap: past
// x = 2040 or x = -40 and the margin of 0.05 (and twice a gap of 2, or a setback of 3) they take 400 a millimetre
// beyond the reach: a square bar's cuts follow its outline, setback or not. Into a channel 200 deep, whose cuts with a
// setback may be fitted to the bar's flanges and run along its path, nothing is bounded there with a setback.
TEST_F(EndCutTrials, ACutRunningOnAlongTheCuttersPathPastItsCopyIsTakenBeyondTheReach) {
    const auto b = memberOf(kFlatBar, {{L"WIDTH", 100}, {L"TDES", 100}}, {0, 0, 0}, {2000, 0, 0});
    const Keys bar = {{L"WIDTH", 40}, {L"TDES", 10}};
    const double area = 400;
    const struct {
        double far, cut, gap, setback, taken;
    } cases[] = {
        {4000, 2040, 0, 0, 0},
        {4000, 2040.04, 0, 0, 0},
        {4000, 2050, 0, 0, area * (2050 - 2040.05)},
        {4000, 3000, 0, 0, area * (3000 - 2040.05)},
        {4000, 2050, 2, 0, area * (2050 - 2044.05)},
        {4000, 3000, 0, 3, area * (3000 - 2043.05)},
        {4000, 2043, 0, 3, 0},
        {-2000, -40, 0, 0, 0},
        {-2000, -500, 0, 0, area * (500 - 40.05)},
    };
    const auto channel = memberOf(kChannel, {{L"DEPTH", 200}, {L"BF", 80}, {L"TF", 10}, {L"TW", 6}, {L"XBAR", 20}},
                                  {0, 0, 0}, {2000, 0, 0});
    const struct {
        const char* name;
        VantrelSteelComponent* cutter;
    } cutters[] = {{"square bar", b.get()}, {"channel", channel.get()}};
    for (const auto& cutter : cutters) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(cutter.name) + ", cut at " + std::to_string(c.cut) + ", gap " +
                         std::to_string(c.gap) + ", setback " + std::to_string(c.setback));
            const auto a = memberOf(kFlatBar, bar, {1000, 0, 0}, {c.far, 0, 0});
            const auto coped = memberOf(kFlatBar, bar, {c.cut, 0, 0}, {c.far, 0, 0});
            const double taken = cutter.cutter == channel.get() && c.setback > 0 ? 0 : c.taken;
            EXPECT_NEAR(endcut::takenBeyondReach(*a, *coped, *cutter.cutter, c.gap, c.setback, 1e-3), taken,
                        1e-6 * area * 3000);
        }
    }
}

// A rectangular wall 400 thick and 2000 high stands upright on a path 4000 long rising at 30 degrees along X, its end
// faces upright at x = 0 and x = 4000 cos 30. A flat bar 40 by 10 lies along the path 500 above it, from 2000 along
// it out past its end or back past its start, and is sliced by hand by an upright plane. The wall's copy runs on by
// the bar's size along the path, its upright end faces at x = 4040 cos 30 and x = -40 cos 30, and the cuts stop there,
// grown by the gap: between two parallel planes across it, the bar holds 400 times their distance over cos 30.
TEST_F(EndCutTrials, ACutRunningOnPastAWallsCopyOnASlopeIsTakenBeyondTheReach) {
    const double slope = 30 * 3.14159265358979323846 / 180, area = 400;
    const AcGeVector3d along(std::cos(slope), 0, std::sin(slope));
    const auto wall =
        memberOf(kWallRectangle, {{L"DEPTH", 2000}, {L"WIDTH", 400}}, {0, 0, 0}, AcGePoint3d::kOrigin + along * 4000);
    auto* data = dynamic_cast<CWallSection*>(wall->get_steel_data_for_write());
    ASSERT_NE(data, nullptr);
    data->setTopOfWall(1);
    data->setPosInsertion(1);
    wall->updateSolid();
    const Keys bar = {{L"WIDTH", 40}, {L"TDES", 10}};
    const AcGePoint3d joined = AcGePoint3d::kOrigin + along * 2000 + AcGeVector3d(0, 0, 500);
    const double endFace = 4040 * std::cos(slope), startFace = -40 * std::cos(slope);
    const struct {
        double far;  // along the path from the joined end
        double cut;  // x of the slicing plane
        double gap, taken;
    } cases[] = {
        {6000, endFace, 0, 0},
        {6000, endFace + 100, 0, area * (100 - 0.05) / std::cos(slope)},
        {6000, endFace + 100, 2, area * (100 - 4.05) / std::cos(slope)},
        {-6000, startFace, 0, 0},
        {-6000, startFace - 100, 0, area * (100 - 0.05) / std::cos(slope)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("sliced at x = " + std::to_string(c.cut) + ", gap " + std::to_string(c.gap));
        const auto a = memberOf(kFlatBar, bar, joined, joined + along * c.far);
        AcDb3dSolid coped(*a);
        AcDb3dSolid* other = nullptr;
        const AcGeVector3d keep = c.far > 0 ? AcGeVector3d::kXAxis : -AcGeVector3d::kXAxis;
        ASSERT_EQ(coped.getSlice(AcGePlane(AcGePoint3d(c.cut, 0, 0), keep), false, other), Acad::eOk);
        delete other;
        EXPECT_NEAR(endcut::takenBeyondReach(*a, coped, *wall, c.gap, 0, 1e-3), c.taken, 1e-6 * area * 6000);
    }
}

TEST_F(EndCutTrials, MitersExtensionsAndSquareCutsFollowTheClosedForms) {
    const struct {
        const char* family;
        int count;
        trials::Verdict (*body)(trials::Trial&);
    } families[] = {
        {"miter", 200, endcut::miterTrial},
        {"extend", 200, endcut::extendTrial},
        {"slice", 200, endcut::sliceTrial},
    };
    for (const auto& family : families) {
        const trials::Tally tally = trials::run(family.family, family.count, 20.0, family.body);
        EXPECT_EQ(tally.wrong, 0) << family.family;
    }
}

}  // namespace
