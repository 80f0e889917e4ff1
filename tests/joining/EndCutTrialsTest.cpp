#include <gtest/gtest.h>

#include <cmath>

#include "CopeFixture.h"
#include "EndCutTrials.h"
#include "trials/Trials.h"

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
