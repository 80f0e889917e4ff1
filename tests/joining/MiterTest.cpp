#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "JoiningFixture.h"
#include "host/curves/AcDb3dPolyline.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
/// Far from the origin, so that nothing depends on where the joint stands.
const AcGePoint3d kJoint(1000, 2000, 300);
/// A channel 200 deep, flanges 80 x 12, web 8: 2 * 80 * 12 + 176 * 8 = 3328 of area.
constexpr double kChannelArea = 3328;

class Miter : public MemberTest {};

struct Side {
    bool startAtJoint;  // the path starts at the joint end, else it ends there
    double shortOf;     // how far the joint end stops short of the joint; negative: past it
};

/// A member along into (a unit vector from the joint into it), length from the joint to its far end.
std::unique_ptr<VantrelSteelComponent> leg(int type, const AcGeVector3d& into, double length, const Side& side,
                                           double rotation, bool mirror) {
    const AcGePoint3d far = kJoint + into * length, near = kJoint + into * side.shortOf;
    auto* path = side.startAtJoint ? new AcDbLine(near, far) : new AcDbLine(far, near);
    const Keys keys = type == kWideFlange ? Keys{{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}}
                                          : Keys{{L"DEPTH", 200}, {L"BF", 80}, {L"TF", 12}, {L"TW", 8}, {L"XBAR", 20}};
    auto member = memberAlong(type, keys, path);
    member->get_steel_data_for_write()->set_rotate_angle(rotation);
    member->get_steel_data_for_write()->set_is_mirror(mirror);
    EXPECT_TRUE(member->updateSolid());
    return member;
}

double surfaceArea(const AcDb3dSolid& solid) {
    double area = 0;
    solid.getArea(area);
    return area;
}

/// The two mitered members meet face to face: no common volume, and the faces on the miter plane cover each
/// other, so the union's surface is the two surfaces less both faces.
void expectClosed(const AcDb3dSolid& a, const AcDb3dSolid& b, const AcGePlane& miter, double faceArea) {
    const auto [united, common] = unionAndCommon(a, b);
    EXPECT_NEAR(common, 0, 1e-6 * united);
    EXPECT_NEAR(united, volumeOf(a) + volumeOf(b), 1e-6 * united);
    EXPECT_NEAR(sectionArea(a, miter), faceArea, 1e-4 * faceArea);
    EXPECT_NEAR(sectionArea(b, miter), faceArea, 1e-4 * faceArea);
    AcDb3dSolid unite(a), other(b);
    ASSERT_EQ(unite.booleanOper(AcDb::kBoolUnite, &other), Acad::eOk);
    EXPECT_NEAR(surfaceArea(unite), surfaceArea(a) + surfaceArea(b) - 2 * faceArea, 1e-4 * surfaceArea(unite));
}

/// The member as it should be once mitered: lengthened well past the joint, then cut by the miter plane.
void expectAsCutFromALongerMember(const VantrelSteelComponent& mitered, std::unique_ptr<VantrelSteelComponent> longer,
                                  bool startAtJoint, const AcGeVector3d& into, const AcGeVector3d& normal) {
    ASSERT_TRUE(DbxUtils::ExtendSteelComponent(longer.get(), startAtJoint ? kMemberStart : kMemberEnd, 1000));
    AcDb3dSolid* offcut = nullptr;
    const AcGeVector3d keep = normal.dotProduct(into) > 0 ? normal : -normal;
    ASSERT_EQ(longer->getSlice(AcGePlane(kJoint, keep), false, offcut), Acad::eOk);
    const auto [united, common] = unionAndCommon(mitered, *longer);
    EXPECT_NEAR(united, volumeOf(*longer), 1e-6 * united);
    EXPECT_NEAR(common, volumeOf(mitered), 1e-6 * united);
}

TEST_F(Miter, PairsOfLineMembersCloseWithoutGapOrOverlap) {
    const struct {
        const char* name;
        int type;
        double angle;  // between the two members
        Side a, b;
        double rotation;
        bool mirror;
        bool facesMatch;  // the two sections are mirror images of each other in the miter plane
    } cases[] = {
        {"right angle, end to start, at the joint", kWideFlange, kPi / 2, {false, 0}, {true, 0}, 0, false, true},
        {"60 degrees, both short of the joint", kWideFlange, kPi / 3, {false, 50}, {true, 40}, 0, false, true},
        {"135 degrees, start to start, one past", kWideFlange, 3 * kPi / 4, {true, -80}, {true, 30}, 0, false, true},
        {"right angle, end to end, turned", kWideFlange, kPi / 2, {false, 20}, {false, 0}, 0.4, false, false},
        {"60 degrees, start to end, turned back", kWideFlange, kPi / 3, {true, 25}, {false, -60}, -0.4, false, false},
        {"right angle, mirrored channels", kChannel, kPi / 2, {true, 0}, {false, 0}, kPi / 2, true, false},
        {"120 degrees, channels at their starts",
         kChannel,
         2 * kPi / 3,
         {true, 30},
         {true, 30},
         -kPi / 2,
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AcGeVector3d intoA(-1, 0, 0), intoB(-std::cos(c.angle), -std::sin(c.angle), 0);
        auto a = leg(c.type, intoA, 1200, c.a, c.rotation, c.mirror);
        auto b = leg(c.type, intoB, 900, c.b, c.rotation, c.mirror);
        const AcGeVector3d normal = intoA - intoB;
        ASSERT_TRUE(DbxUtils::MiterSteelMemberByPlane(a.get(), kJoint, normal, true, true));
        ASSERT_TRUE(DbxUtils::MiterSteelMemberByPlane(b.get(), kJoint, normal, true, true));
        // Each member now reaches the miter plane through the joint: a prism cut through its axis there.
        const double area = c.type == kWideFlange ? kFlangeArea : kChannelArea;
        if (c.type == kWideFlange) {
            EXPECT_NEAR(volumeOf(*a), area * 1200, 1e-3 * area);
            EXPECT_NEAR(volumeOf(*b), area * 900, 1e-3 * area);
        }
        const auto [united, common] = unionAndCommon(*a, *b);
        EXPECT_NEAR(common, 0, 1e-6 * united);
        const double slant = std::abs(intoA.dotProduct(normal.normal()));
        if (c.facesMatch) expectClosed(*a, *b, AcGePlane(kJoint, normal), area / slant);
        expectAsCutFromALongerMember(*a, leg(c.type, intoA, 1200, c.a, c.rotation, c.mirror), c.a.startAtJoint, intoA,
                                     normal);
        expectAsCutFromALongerMember(*b, leg(c.type, intoB, 900, c.b, c.rotation, c.mirror), c.b.startAtJoint, intoB,
                                     normal);
        for (const auto& [member, side] : {std::pair{a.get(), c.a}, std::pair{b.get(), c.b}}) {
            AcGePoint3d end;
            side.startAtJoint ? member->GetPathExtrude()->getStartPoint(end)
                              : member->GetPathExtrude()->getEndPoint(end);
            expectNear(end, kJoint, 1e-6);
            if (side.startAtJoint) expectNear(member->getInsertionPoint(), kJoint, 1e-6);
        }
    }
}

TEST_F(Miter, CurvedPathsCloseAgainstALine) {
    // a arrives at the joint travelling +X: a quarter of a circle of radius 2000 centred above the joint, or a
    // polyline whose last 800 run along +X. b leaves the joint along -Y.
    const AcGePoint3d centre = kJoint + AcGeVector3d(0, 2000, 0);
    auto* bent = new AcDbPolyline;
    bent->addVertexAt(0, {kJoint.x - 1400, kJoint.y + 600});
    bent->addVertexAt(1, {kJoint.x - 800, kJoint.y});
    bent->addVertexAt(2, {kJoint.x, kJoint.y});
    bent->setElevation(kJoint.z);
    AcDbCurve* paths[] = {new AcDbArc(centre, {0, 0, 1}, 2000, kPi, 1.5 * kPi), bent};
    for (AcDbCurve* path : paths) {
        SCOPED_TRACE(path->isA()->name());
        const double length = DbxUtils::GetLengthOfAcdbCurve(path);
        auto a = flangeAlong(path);
        ASSERT_TRUE(a->updateSolid());
        auto b = flangeAlong(new AcDbLine(kJoint + AcGeVector3d(0, -30, 0), kJoint + AcGeVector3d(0, -1000, 0)));
        ASSERT_TRUE(b->updateSolid());
        const AcGeVector3d normal = AcGeVector3d(-1, 0, 0) - AcGeVector3d(0, -1, 0);
        ASSERT_TRUE(DbxUtils::MiterSteelMemberByPlane(a.get(), kJoint, normal, true, true));
        ASSERT_TRUE(DbxUtils::MiterSteelMemberByPlane(b.get(), kJoint, normal, true, true));
        // Behind the joint an arc bends away from the miter plane: on the outside of the bend its flange tips stop
        // 75^2 / (2 * 2000) = 1.4 short of it, so its face there is a little smaller than the straight member's.
        const bool arc = AcDbArc::cast(a->GetPathExtrude()) != nullptr;
        const double closeness = arc ? 1e-2 : 1e-4;
        EXPECT_NEAR(volumeOf(*a), kFlangeArea * length, closeness * 1e-2 * kFlangeArea * length);
        EXPECT_NEAR(volumeOf(*b), kFlangeArea * 1000, 1e-3 * kFlangeArea);
        const AcGePlane miter(kJoint, normal);
        const auto [united, common] = unionAndCommon(*a, *b);
        EXPECT_NEAR(common, 0, 1e-6 * united);
        EXPECT_NEAR(sectionArea(*b, miter), kFlangeArea * std::sqrt(2.0), 1e-4 * kFlangeArea);
        EXPECT_NEAR(sectionArea(*a, miter), sectionArea(*b, miter), closeness * kFlangeArea);
        if (!arc) expectClosed(*a, *b, miter, kFlangeArea * std::sqrt(2.0));
        AcGePoint3d end;
        a->GetPathExtrude()->getEndPoint(end);
        expectNear(end, kJoint, 1e-6);
    }
}

TEST_F(Miter, SpacePolylinesCloseAgainstALine) {
    // The first leg lies in the vertical plane of the second, so the section keeps its roll along the path. The
    // polyline ends 40 short of the joint, or starts there.
    const AcGeVector3d legs[] = {{-1000, 0, 400}, {-700, 0, 0}, {-40, 0, 0}};
    for (const bool startAtJoint : {false, true}) {
        SCOPED_TRACE(startAtJoint);
        AcGePoint3dArray vertices;
        for (int i = 0; i < 3; ++i) vertices.append(kJoint + legs[startAtJoint ? 2 - i : i]);
        auto a = flangeAlong(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices, false));
        ASSERT_TRUE(a->updateSolid());
        auto b = flangeAlong(new AcDbLine(kJoint, kJoint + AcGeVector3d(0, -1000, 0)));
        ASSERT_TRUE(b->updateSolid());
        const AcGeVector3d normal(-1, 1, 0);
        ASSERT_TRUE(DbxUtils::MiterSteelMemberBySurfaceForPolyline3d(a.get(), kJoint, normal));
        ASSERT_TRUE(DbxUtils::MiterSteelMemberByPlane(b.get(), kJoint, normal, true, true));
        EXPECT_NEAR(volumeOf(*a), kFlangeArea * (500 + 700), 1e-3 * kFlangeArea);
        expectClosed(*a, *b, AcGePlane(kJoint, normal), kFlangeArea * std::sqrt(2.0));
        EXPECT_FALSE(DbxUtils::MiterSteelMemberBySurfaceForPolyline3d(b.get(), kJoint, normal));
    }
}

TEST_F(Miter, SpacePolylineFillerKeepsTheRollOfTheSweep) {
    // Out of the plane of the last leg the section reaches that leg turned about it. The filler is the member as it
    // would be, lengthened along its last leg past the plane and cut there.
    const AcGeVector3d first(-1000, 300, 400), bend(-700, 0, 0);
    const auto along = [&](const AcGeVector3d& last) {
        AcGePoint3dArray vertices;
        vertices.append(kJoint + first);
        vertices.append(kJoint + bend);
        vertices.append(kJoint + last);
        auto member = flangeAlong(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices, false));
        EXPECT_TRUE(member->updateSolid());
        return member;
    };
    auto a = along({-40, 0, 0});
    const AcGeVector3d normal(-1, 1, 0);
    ASSERT_TRUE(DbxUtils::MiterSteelMemberBySurfaceForPolyline3d(a.get(), kJoint, normal));
    auto longer = along({1000, 0, 0});
    AcDb3dSolid* offcut = nullptr;
    ASSERT_EQ(longer->getSlice(AcGePlane(kJoint, normal), false, offcut), Acad::eOk);
    const auto [united, common] = unionAndCommon(*a, *longer);
    EXPECT_NEAR(united, volumeOf(*longer), 1e-6 * united);
    EXPECT_NEAR(common, volumeOf(*a), 1e-6 * united);
    EXPECT_NEAR(volumeOf(*a), kFlangeArea * (std::sqrt(340000.0) + 700), 1e-3 * kFlangeArea);
}

}  // namespace
