#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CopeFixture.h"
#include "host/geometry/AcGePlane.h"

namespace {

// Far from the origin, along world X: D = -Y and V = +Z; the planes are laid off the member's base point B.
const AcGePoint3d kStart(250000, -180000, 42000), kEnd(251000, -180000, 42000);

enum Axis { kUpV, kDownV, kPlusD, kMinusD };

struct PlaneCase {
    Axis axis;
    double distance;
    int face;
};

struct FaceCase {
    const char* name;
    int type;
    Keys keys;
    std::vector<PlaneCase> planes;
};

const std::vector<FaceCase>& faceCases() {
    static const std::vector<FaceCase> cases = {
        // Depth 300, flanges 10, web 6: the outer and inner flange faces are top and bottom, the web faces sides.
        {"wide flange",
         kWideFlange,
         {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}},
         {{kUpV, 150, kFaceTop},
          {kUpV, 140, kFaceTop},
          {kUpV, 150.0012, kFaceNone},
          {kUpV, 139.9991, kFaceTop},
          {kDownV, 150, kFaceBottom},
          {kDownV, 140, kFaceBottom},
          {kDownV, 120, kFaceNone},
          {kPlusD, 3, kFaceSide},
          {kMinusD, 3, kFaceOtherSide},
          {kPlusD, 75, kFaceNone}}},
        // Flange width 80, web 6: the back at 40 and the web's inner face at 34, both on -D.
        {"channel",
         kChannel,
         {{L"DEPTH", 200}, {L"BF", 80}, {L"TF", 10}, {L"TW", 6}, {L"XBAR", 20}},
         {{kUpV, 77, kFaceTop},
          {kDownV, 5, kFaceBottom},
          {kPlusD, 40, kFaceNone},
          {kMinusD, 40, kFaceSide},
          {kMinusD, 34, kFaceOtherSide},
          {kMinusD, 20, kFaceNone}}},
        // x-bar 20, y-bar 30, leg 10 thick.
        {"angle",
         kAngle,
         {{L"DEPTH", 100}, {L"WIDTH", 80}, {L"TF", 10}, {L"XBAR", 20}, {L"YBAR ", 30}},
         {{kUpV, 70, kFaceNone},
          {kDownV, 30, kFaceBottom},
          {kDownV, 20, kFaceBottom},
          {kPlusD, 60, kFaceNone},
          {kMinusD, 20, kFaceOtherSide},
          {kMinusD, 10, kFaceSide}}},
        // Width 75, sheet 2: the back at 37.5 and the web's inner face at 35.5, both on -D.
        {"lipped channel",
         kChannelLip,
         {{L"DEPTH", 200}, {L"WIDTH", 75}, {L"TF", 2}, {L"LIP1", 20}, {L"XBAR", 25}},
         {{kUpV, 9, kFaceTop},
          {kDownV, 9, kFaceBottom},
          {kPlusD, 37.5, kFaceNone},
          {kMinusD, 37.5, kFaceSide},
          {kMinusD, 35.5, kFaceOtherSide},
          {kMinusD, 25, kFaceNone}}},
        // x-bar 20, sheet 2: the back of the leg at 20 and its inner face at 18, both on -D; nothing below.
        {"lipped angle",
         kAngleLip,
         {{L"DEPTH", 100}, {L"WIDTH", 60}, {L"TDES", 2}, {L"LIP1", 15}, {L"XBAR", 20}, {L"YBAR ", 40}},
         {{kUpV, 9, kFaceTop},
          {kDownV, 40, kFaceNone},
          {kPlusD, 40, kFaceNone},
          {kMinusD, 20, kFaceSide},
          {kMinusD, 18, kFaceOtherSide},
          {kMinusD, 19, kFaceNone}}},
        {"tube",
         kStructuralTubing,
         {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TDES", 10}},
         {{kUpV, 1, kFaceTop}, {kDownV, 2, kFaceBottom}, {kPlusD, 3, kFaceSide}, {kMinusD, 4, kFaceOtherSide}}},
        {"tee",
         kTee,
         {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TF", 10}, {L"TW", 8}, {L"YBAR ", 50}},
         {{kUpV, 50, kFaceTop}, {kDownV, 150, kFaceNone}, {kPlusD, 4, kFaceSide}, {kMinusD, 4, kFaceOtherSide}}},
        {"double angle",
         kDoubleAngle,
         {{L"DEPTH", 100}, {L"WIDTH", 75}, {L"TF", 8}, {L"S", 10}},
         {{kUpV, 50, kFaceNone}, {kDownV, 50, kFaceBottom}, {kPlusD, 5, kFaceOtherSide}, {kMinusD, 5, kFaceSide}}},
        {"round bar",
         kRoundBar,
         {{L"DEPTH", 100}},
         {{kUpV, 50, kFaceNone}, {kDownV, 50, kFaceNone}, {kPlusD, 50, kFaceNone}, {kMinusD, 50, kFaceNone}}},
        {"pipe", kStructuralPipe, {{L"DEPTH", 100}, {L"TDES", 5}}, {{kUpV, 50, kFaceNone}, {kPlusD, 50, kFaceNone}}},
    };
    return cases;
}

AcGeVector3d axisOf(const VantrelSteelComponent& member, Axis axis) {
    switch (axis) {
        case kUpV: return member.getVVertical();
        case kDownV: return -member.getVVertical();
        case kPlusD: return member.getDirection();
        case kMinusD: break;
    }
    return -member.getDirection();
}

class FacePosition : public MemberTest {};

TEST_F(FacePosition, APlaneLiesOnTheFaceThatItsDistanceAndSideName) {
    for (const FaceCase& c : faceCases()) {
        auto member = memberOf(c.type, c.keys, kStart, kEnd);
        ASSERT_TRUE(member);
        const AcGePoint3d base = member->GetBasePointToDrawFromInsertPoint();
        for (const PlaneCase& p : c.planes) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(p.axis) + " " + std::to_string(p.distance));
            const AcGeVector3d w = axisOf(*member, p.axis);
            // The plane is tilted within itself, so that only its distance and normal count.
            const AcGePlane plane(base + w * p.distance, w);
            EXPECT_EQ(DbxUtils::GetFacePostion(member.get(), plane), p.face);
        }
    }
}

TEST_F(FacePosition, ATaperedFlangeLiesOnTheFaceItLeansTo) {
    const Keys keys = {{L"DEPTHST", 400},   {L"DEPTHEND", 200}, {L"BF_TOP", 200}, {L"TF_TOP", 20},
                       {L"BF_BOTTOM", 150}, {L"TF_BOTOM", 15},  {L"TW", 10}};
    auto member = memberOf(kTaperedWideFlange, keys, kStart, kEnd);
    const AcGePoint3d base = member->GetBasePointToDrawFromInsertPoint();
    const AcGeVector3d v = member->getVVertical(), d = member->getDirection(), n = member->getNormal();
    // The flanges slope 1 in 10 along the member.
    const AcGeVector3d top = (v + n * 0.1).normal(), bottom = (-v + n * 0.1).normal();
    const struct {
        const char* name;
        AcGeVector3d w;
        int face;
    } cases[] = {
        {"top", v, kFaceTop},
        {"sloping top", top, kFaceTop},
        {"sloping bottom", bottom, kFaceBottom},
        {"bottom", -v, kFaceBottom},
        {"side", d, kFaceSide},
        {"other side", -d, kFaceOtherSide},
        {"along the member", n, kFaceNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DbxUtils::GetFacePostion(member.get(), AcGePlane(base + c.w * 180, c.w)), c.face);
    }
}

TEST_F(FacePosition, AMemberWithoutSectionDataLiesOnNoFace) {
    VantrelSteelComponent empty;
    EXPECT_EQ(DbxUtils::GetFacePostion(&empty, AcGePlane(AcGePoint3d(0, 0, 10), AcGeVector3d::kZAxis)), kFaceNone);
    EXPECT_EQ(DbxUtils::GetFacePostion(nullptr, AcGePlane(AcGePoint3d(0, 0, 10), AcGeVector3d::kZAxis)), kFaceNone);
}

}  // namespace

namespace {

// A girder along world X from O and beams that come at it: D = -Y, V = +Z, its web faces at y = +-3 and its
// flange faces at z = +-150 about O.
const AcGePoint3d kO(120000, -80000, 5000);
const Keys kGirderKeys = {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}};

class FaceProbe : public MemberTest {
protected:
    AcDbObjectId girder_ = append(memberOf(kWideFlange, kGirderKeys, kO, kO + AcGeVector3d(1000, 0, 0)).release());
    AcDbObjectId beam(const AcGeVector3d& start, const AcGeVector3d& end) {
        return append(memberOf(kWideFlange, kGirderKeys, kO + start, kO + end).release());
    }
};

TEST_F(FaceProbe, TheFaceMetAlongTheBeamIsTheFarthestAhead) {
    // Along the beam's axis the line passes through the whole girder; the face farthest ahead is taken: the far
    // web face (+D, a side face) for a level beam, the bottom for a post standing on the girder.
    EXPECT_EQ(DbxUtils::GetFacePosition(beam({500, 600, 0}, {500, 100, 0}), girder_), kFaceFlagSide);
    EXPECT_EQ(DbxUtils::GetFacePosition(beam({500, 0, 900}, {500, 0, 200}), girder_), kFaceFlagBottom);
    // A beam whose line passes the girder by meets no face.
    EXPECT_EQ(DbxUtils::GetFacePosition(beam({500, 600, 900}, {500, 100, 900}), girder_), kFaceFlagNone);
    EXPECT_EQ(DbxUtils::GetFacePosition(AcDbObjectId(), girder_), kFaceFlagNone);
    // Past the girder's end by 50, the beam's axis misses it, but the probe half the beam's width (75) to one side
    // passes through its web; 100 past the end, both probes miss too.
    EXPECT_EQ(DbxUtils::GetFacePosition(beam({1050, 600, 0}, {1050, 100, 0}), girder_), kFaceFlagSide);
    EXPECT_EQ(DbxUtils::GetFacePosition(beam({1100, 600, 0}, {1100, 100, 0}), girder_), kFaceFlagNone);
}

TEST_F(FaceProbe, TheFaceMetFromTheBeamsStartComesWithItsPoint) {
    // The beam's start is farther from the girder than its end, so the probe runs back from the start, away from
    // the girder: the nearest face behind it is the web face at y = 3 on the -D side.
    AcGePoint3d point(1, 2, 3);
    EXPECT_EQ(DbxUtils::GetPointFacePosition(beam({500, 600, 0}, {500, 100, 0}), girder_, point), kFaceFlagOtherSide);
    expectNear(point, kO + AcGeVector3d(500, 3, 0), 1e-6);
    AcGePoint3d untouched(1, 2, 3);
    EXPECT_EQ(DbxUtils::GetPointFacePosition(beam({500, 600, 900}, {500, 100, 900}), girder_, untouched),
              kFaceFlagNone);
    expectNear(untouched, {1, 2, 3}, 0);
}

}  // namespace
