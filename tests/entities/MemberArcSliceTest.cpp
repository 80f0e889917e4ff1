#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "MemberFixture.h"
#include "host/curves/AcDbArc.h"

namespace {

using MemberArcSlice = MemberTest;
constexpr double kPi = std::numbers::pi;

/// A wide flange round an arc of radius 1000 about the origin from angle 0, square to the arc at its start.
std::unique_ptr<VantrelSteelComponent> roundArc(double sweep) {
    auto member = wideFlangeMember({1000, 0, 0}, {1000, 1, 0});
    member->setExtrudePath(new AcDbArc({0, 0, 0}, 1000, 0, sweep));
    return member;
}

}  // namespace

// Slicing a member by its own end face, keeping the member's side, keeps the whole member: by Pappus the section's
// area times the arc's length, for arcs that reach round past the plane of that face.
TEST_F(MemberArcSlice, ASliceByItsOwnEndFaceKeepsTheMember) {
    for (const double sweep : {kPi * 181 / 180, kPi * 3 / 2, kPi * 350 / 180}) {
        SCOPED_TRACE(sweep);
        const AcGeVector3d radial(std::cos(sweep), std::sin(sweep), 0);
        const struct {
            AcGePoint3d point;
            AcGeVector3d first, second;
        } faces[] = {{{1000, 0, 0}, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis},
                     {AcGePoint3d::kOrigin + radial * 1000, AcGeVector3d::kZAxis, radial}};
        for (const auto& face : faces) {
            auto member = roundArc(sweep);
            ASSERT_TRUE(member->updateSolid());
            EXPECT_NEAR(massOf(*member).volume, kFlangeArea * 1000 * sweep, kFlangeArea * 1000 * sweep * 1e-7);
            ASSERT_EQ(member->GetSliceBy(face.point, face.first, face.second, 10), Acad::eOk);
            EXPECT_NEAR(massOf(*member).volume, kFlangeArea * 1000 * sweep, kFlangeArea * 1000 * sweep * 1e-7);
        }
    }
}
