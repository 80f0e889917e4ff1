#include <gtest/gtest.h>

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
