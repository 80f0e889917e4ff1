/*
 * Builds wide-flange members along lines, arcs and polylines and checks the solids, curves and
 * answers they give against figures worked out by hand. wideFlangeMember sets up the section,
 * alongPath puts another path under it, and updateSolid makes the solid that the slice tests then
 * cut. The member is itself an AcDb3dSolid, so massOf measures it directly, while volumeOf does so
 * for solids returned by pointer. Expected volumes are area times length along the path, which
 * holds around bends because the section's centre lies on the path.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MemberFixture.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePoint2d.h"
#include "vantrel/profiles/CWideFlangeSection.h"

namespace {

using MemberGeometry = MemberTest;

constexpr double kPi = 3.14159265358979323846;
// These repeat the width and depth that wideFlangeMember sets and must change with them: the box
// volumes and the height of the top flange are worked out from them.
constexpr double kFlangeWidth = 150, kFlangeDepth = 300;

// Takes ownership of the solid and deletes it after measuring, so a freshly made solid can be
// passed straight in.
double volumeOf(AcDb3dSolid* solid) {
    std::unique_ptr<AcDb3dSolid> owned(solid);
    return massOf(*owned).volume;
}

/// A wide flange along the path, set at its start with the tangent there as its normal.
std::unique_ptr<VantrelSteelComponent> alongPath(AcDbCurve* path) {
    AcGePoint3d start;
    path->getStartPoint(start);
    AcGeVector3d tangent;
    // The derivative is asked for by parameter, so the start point is first turned into one. On
    // the arc of radius 1000 from angle 0, the start (1000, 0, 0) gives the unit tangent (0, 1,
    // 0).
    double param = 0;
    path->getParamAtPoint(start, param);
    path->getFirstDeriv(param, tangent);
    // An end one unit along the tangent is enough to fix the normal and the insertion point; the
    // short line made with it gives way to the real path below.
    auto member = wideFlangeMember(start, start + tangent.normal());
    member->setExtrudePath(path);
    return member;
}

AcDbCurve* lShapedPath() {
    auto* polyline = new AcDbPolyline();
    polyline->addVertexAt(0, AcGePoint2d(0, 0));
    polyline->addVertexAt(1, AcGePoint2d(1000, 0));
    polyline->addVertexAt(2, AcGePoint2d(1000, 1000));
    return polyline;
}

/// A U whose first and last legs both cross x = 300, so a plane there cuts the profile solid in two faces.
AcDbCurve* uShapedPath() {
    auto* polyline = new AcDbPolyline();
    polyline->addVertexAt(0, AcGePoint2d(0, 0));
    polyline->addVertexAt(1, AcGePoint2d(1000, 0));
    polyline->addVertexAt(2, AcGePoint2d(1000, 1000));
    polyline->addVertexAt(3, AcGePoint2d(0, 1000));
    return polyline;
}

/// The same L as a 3-D polyline.
AcDbCurve* lShaped3dPath() {
    return new AcDb3dPolyline(AcDb::k3dSimplePoly, AcGePoint3dArray{{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}});
}

// The kept side is the one that second x first points to. With first = Y and second = Z that is
// -X, so a line of 100 cut at x = 30 keeps 30; swapped, it is +X and 70 remain. On the arc, radial
// x Z points back along the path towards angle 0.
TEST_F(MemberGeometry, SlicesKeepTheSideOfSecondCrossFirst) {
    const double r = 1000;
    // The point at 45 degrees halves the quarter arc, so r * pi / 4 of its length remains.
    const AcGePoint3d onArc(r * std::cos(kPi / 4), r * std::sin(kPi / 4), 0);
    const AcGeVector3d radial = onArc - AcGePoint3d::kOrigin;
    const struct {
        const char* name;
        // A function rather than a curve, so that a path is made only when its case runs.
        AcDbCurve* (*path)();
        AcGePoint3d point;
        AcGeVector3d first, second;
        double kept;
    } cases[] = {
        {"straight",
         [] {
             // Without the cast the lambda would return AcDbLine* and could not convert to the
             // function pointer in the table.
             return static_cast<AcDbCurve*>(new AcDbLine({0, 0, 0}, {100, 0, 0}));
         },
         {30, 0, 0},
         AcGeVector3d::kYAxis,
         AcGeVector3d::kZAxis,
         kFlangeArea * 30},
        {"straight, swapped",
         [] {
             return static_cast<AcDbCurve*>(new AcDbLine({0, 0, 0}, {100, 0, 0}));
         },
         {30, 0, 0},
         AcGeVector3d::kZAxis,
         AcGeVector3d::kYAxis,
         kFlangeArea * 70},
        {"arc",
         [] {
             return static_cast<AcDbCurve*>(new AcDbArc({0, 0, 0}, 1000, 0, kPi / 2));
         },
         onArc, AcGeVector3d::kZAxis, radial.normal(), kFlangeArea * r * kPi / 4},
        // The plane meets the first leg only; the second stands 1000 along.
        {"polyline", &lShapedPath, {300, 0, 0}, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, kFlangeArea * 300},
        // Only the face that holds the point cuts: the first leg, 300 of the U's 3000.
        {"U", &uShapedPath, {300, 0, 0}, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, kFlangeArea * 300},
        {"U, swapped", &uShapedPath, {300, 0, 0}, AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, kFlangeArea * 2700},
        {"3-D polyline", &lShaped3dPath, {300, 0, 0}, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, kFlangeArea * 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto member = alongPath(c.path());
        // The slice cuts the member's own solid in place, so the solid has to be built first and
        // the member is measured again afterwards.
        ASSERT_TRUE(member->updateSolid());
        ASSERT_EQ(member->GetSliceBy(c.point, c.first, c.second, 10), Acad::eOk);
        EXPECT_NEAR(massOf(*member).volume, c.kept, c.kept * 1e-6);
    }

    // A member without section data has nothing to cut, and both slices report that as success.
    VantrelSteelComponent empty;
    EXPECT_EQ(empty.GetSliceBy({}, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, 0), Acad::eOk);
    EXPECT_EQ(empty.GetSliceBySurfaceForPolyline3d({}, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, 0), Acad::eOk);
}

TEST_F(MemberGeometry, SurfaceSlicesOfA3dPolylineMemberKeepTheSideOfSecondCrossFirst) {
    // The mitred L has its section's centre on the path: 2000 of length in all, 300 of it before the cut.
    const struct {
        // Z x Y = -X keeps the 300 before the cut, Y x Z = +X the other 1700 of the 2000.
        AcGeVector3d first, second;
        double kept;
    } cases[] = {{AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, kFlangeArea * 300},
                 {AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, kFlangeArea * 1700}};
    for (const auto& c : cases) {
        auto member = alongPath(lShaped3dPath());
        ASSERT_TRUE(member->updateSolid());
        // Measured whole first, so that a wrong remainder points to the cut and not to the sweep:
        // 4680 * 2000 = 9,360,000, with 9.36 allowed either way.
        EXPECT_NEAR(massOf(*member).volume, kFlangeArea * 2000, kFlangeArea * 2000 * 1e-6);
        ASSERT_EQ(member->GetSliceBySurfaceForPolyline3d({300, 0, 0}, c.first, c.second, 10), Acad::eOk);
        EXPECT_NEAR(massOf(*member).volume, c.kept, c.kept * 1e-6);
    }
}

TEST_F(MemberGeometry, SlicesOfAMemberOpenForReadAnswerZeroWhenThereIsNothingToCut) {
    auto bare = wideFlangeMember(kSkewStart, kSkewEnd);
    // Taking the path away leaves a member with section data but nothing to sweep along, unlike
    // the wholly empty member of the slice test above.
    bare->get_steel_data_for_write()->set_path_extrude(nullptr, true);
    const AcDbObjectId withoutPath = append(bare.release());
    const AcDbObjectId straight = append(wideFlangeMember(kSkewStart, kSkewEnd).release());
    AcDbObjectPointer<VantrelSteelComponent> first(withoutPath, AcDb::kForRead);
    ASSERT_EQ(first.openStatus(), Acad::eOk);
    EXPECT_EQ(first->GetSliceBy(kSkewStart, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, 0), Acad::eOk);
    AcDbObjectPointer<VantrelSteelComponent> second(straight, AcDb::kForRead);
    ASSERT_EQ(second.openStatus(), Acad::eOk);
    // This member does have a path, but a straight line, so the slice meant for 3-D polylines
    // finds nothing to do.
    EXPECT_EQ(second->GetSliceBySurfaceForPolyline3d(kSkewStart, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, 0),
              Acad::eOk);
}

TEST_F(MemberGeometry, ProfileSolidsGrowAndLengthenAsAsked) {
    auto member = alongPath(new AcDbLine({0, 0, 0}, {100, 0, 0}));
    EXPECT_NEAR(volumeOf(member->CreateBoundarySolid(0)), kFlangeWidth * kFlangeDepth * 100, 1e-3);
    // The offset of 5 goes on all four sides, so both dimensions grow by 10 while the length
    // stays: 160 * 310 * 100 = 4,960,000.
    EXPECT_NEAR(volumeOf(member->CreateBoundarySolid(5)), (kFlangeWidth + 10) * (kFlangeDepth + 10) * 100, 1e-3);
    // Lengthening by 0.0001 at both ends would add 45000 * 0.0002 = 9, far over the tolerance, so
    // such a small extension must be ignored. The 0.01 on the next line counts and adds 900.
    EXPECT_NEAR(volumeOf(member->MakeProfileSolidExtend(0.0001)), kFlangeWidth * kFlangeDepth * 100, 1e-3);
    EXPECT_NEAR(volumeOf(member->MakeProfileSolidExtend(0.01)), kFlangeWidth * kFlangeDepth * 100.02, 1e-3);
    // A straight path gives a null solid, not a null pointer, and the caller still has to delete
    // it.
    EXPECT_TRUE(std::unique_ptr<AcDb3dSolid>(member->MakeProfileSolidExtendByPolyline3DSwepSolid(1))->isNull());

    // The bounding rectangle along the L of 2000, lengthened by 10 at each end when asked.
    auto bent = alongPath(lShaped3dPath());
    const double box = kFlangeWidth * kFlangeDepth;
    // The tolerance is 45, as much as 0.001 of length, so this check cannot tell whether the
    // extension of 0.0001 was applied.
    EXPECT_NEAR(volumeOf(bent->MakeProfileSolidExtendByPolyline3DSwepSolid(0.0001)), box * 2000, box * 1e-3);
    EXPECT_NEAR(volumeOf(bent->MakeProfileSolidExtendByPolyline3DSwepSolid(10)), box * 2020, box * 1e-3);

    // An arc runs on straight past both ends: a quarter ring plus two straight pieces.
    auto arc = alongPath(new AcDbArc({0, 0, 0}, 1000, 0, kPi / 2));
    const double area = kFlangeWidth * kFlangeDepth;
    EXPECT_NEAR(volumeOf(arc->MakeProfileSolidExtend(50)), area * (1000 * kPi / 2 + 100), area * 1e-3);

    VantrelSteelComponent empty;
    EXPECT_TRUE(std::unique_ptr<AcDb3dSolid>(empty.CreateBoundarySolid(5))->isNull());
}

// The rise between the ends decides: over a run of 10, a rise of 0.00005 still counts as
// horizontal and 0.0002 as sloped. Direction in plan does not matter, as the end (10, 5, 0) shows,
// and none of these members is a bracing.
TEST_F(MemberGeometry, MembersAreClassifiedByTheirEnds) {
    const struct {
        AcGePoint3d end;
        bool column, horizontal, sloped;
    } cases[] = {{{0, 0, 10}, true, false, false},
                 {{10, 0, 0.00005}, false, true, false},
                 {{10, 0, 0.0002}, false, false, true},
                 {{10, 5, 0}, false, true, false}};
    for (const auto& c : cases) {
        auto member = wideFlangeMember({0, 0, 0}, c.end);
        EXPECT_EQ(member->IsColumn(), c.column);
        EXPECT_EQ(member->IsHorizontalBeam(), c.horizontal);
        EXPECT_EQ(member->IsSlopped(), c.sloped);
        EXPECT_FALSE(member->IsBracing());
    }
}

/// A wide flange whose coping answer is the base's: true, with no point.
class BaseAnswerFlange : public CWideFlangeSection {
public:
    bool GetPlaneIntersectWithLine(const AcGePoint3d& start, const AcGePoint3d& end, AcGePlane& plane,
                                   AcGePoint3d& hit) override {
        // The qualified call goes past CWideFlangeSection to the answer of SteelComponentData.
        return SteelComponentData::GetPlaneIntersectWithLine(start, end, plane, hit);
    }
};

TEST_F(MemberGeometry, PathAtTheTopSurfaceLiesOnTheTopFlange) {
    const AcGePoint3d start(10, 20, 30), end(110, 20, 30);
    auto member = wideFlangeMember(start, end);
    auto* base = new BaseAnswerFlange();
    base->set_section_type(kWideFlange);
    // The dimensions come from the ordinary member, so both sections are 300 deep and must give
    // the same top path.
    base->UpdateDataFields(member->get_steel_data_for_read()->get_steel_data());
    base->set_normal({1, 0, 0});
    base->set_insertion_point(start);
    base->set_pick_location(4);
    base->set_path_extrude(new AcDbLine(start, end));
    VantrelSteelComponent fallback(base);

    // Both the section's own answer and the pointless one of the base must lead to the same curve,
    // half the depth above the path: the start (10, 20, 30) moves to (10, 20, 180).
    for (VantrelSteelComponent* m : {member.get(), &fallback}) {
        std::unique_ptr<AcDbCurve> top(m->getPathExtrudeAtTopSurface());
        ASSERT_NE(top, nullptr);
        AcGePoint3d topStart, topEnd;
        top->getStartPoint(topStart);
        top->getEndPoint(topEnd);
        expectNear(topStart, start + AcGeVector3d(0, 0, kFlangeDepth / 2), 1e-6);
        expectNear(topEnd, end + AcGeVector3d(0, 0, kFlangeDepth / 2), 1e-6);
    }
    VantrelSteelComponent empty;
    EXPECT_EQ(empty.getPathExtrudeAtTopSurface(), nullptr);
}

}  // namespace
