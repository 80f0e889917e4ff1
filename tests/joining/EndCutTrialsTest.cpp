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
