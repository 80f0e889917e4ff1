/*
 * Checks each predicate against a hand-written list of its codes over one sweep of integers, so a
 * code wrongly let in fails just as one left out does.
 */
#include <gmock/gmock.h>

#include "vantrel/geometry/DbxUtils.h"

namespace {

TEST(SectionGroups, HoldTheirCodesAndNoOthers) {
    using Test = bool (*)(const Adesk::Int32&);
    // Lists may overlap: 135 and 137 are both standard and circle, 300 and 302 both standard and
    // tapered.
    const struct {
        const char* name;
        Test test;
        std::vector<int> members;
    } groups[] = {
        {"standard",
         [](const Adesk::Int32& code) { return DbxUtils::IsGroupSteelMemberStandard(code); },
         {130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 300, 302}},
        {"circle", &DbxUtils::IsCircleShapeMember, {135, 137}},
        {"tapered or haunched", &DbxUtils::IsGrouTapeHaunch, {300, 301, 302, 303}},
        {"plate", &DbxUtils::IsGroupPlate, {143, 170, 171, 172}},
        {"wall", &DbxUtils::IsGroupWall, {304, 305, 306}},
        {"footing", &DbxUtils::IsGroupFotting, {307, 308, 309}},
    };
    for (const auto& group : groups) {
        SCOPED_TRACE(group.name);
        // A code listed above 400 would go unchecked, so the bound must rise with it.
        for (Adesk::Int32 code = 0; code <= 400; ++code) {
            const bool member = std::find(group.members.begin(), group.members.end(), code) != group.members.end();
            EXPECT_EQ(group.test(code), member) << code;
        }
    }
}

}  // namespace
