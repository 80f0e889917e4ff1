#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbPolyline.h"
#include "host/curves/AcDbSpline.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "trials/KernelCheck.h"

// Tapered and haunched members on curved paths and polylines. Every station stands square to the path with its
// width in the path's plane, even about the path, and its depth across the plane; its centre lies on the path or
// straight above it. On an arc each slice then has its centre of area at the arc's radius, so by Pappus the volume
// is the integral of the area along the path. On a polyline the flanges keep their width and only the depth runs,
// so every strip of the width is ruled along its own length and the mitre adds outside what it takes inside: the
// volume is again the integral of the area along the path.

namespace {

constexpr double kRun = 1300;

/// A stretch between two stations over which the size runs linearly.
struct Stretch {
    double s0, s1, from, to;
};

/// The integral of the area along the stretches, by Simpson's rule, exact for areas of degree 2 in the size.
double volumeOf(const std::vector<Stretch>& stretches, const std::function<double(double)>& area) {
    double volume = 0;
    for (const Stretch& piece : stretches) {
        const double middle = (piece.from + piece.to) / 2;
        volume += (piece.s1 - piece.s0) * (area(piece.from) + 4 * area(middle) + area(piece.to)) / 6;
    }
    return volume;
}

// Flanges 200 x 20 on top and 150 x 15 below, web 10 thick.
double iArea(double depth) {
    return 4000 + 2250 + 10 * (depth - 35);
}

struct MemberCase {
    const char* name;
    int type;
    Keys keys;
    std::vector<Stretch> stretches;
    std::function<double(double)> area;
    bool evenWidth;  // only the depth runs along the member
};

std::vector<MemberCase> memberCases() {
    const Keys flanges{{L"BF_TOP", 200}, {L"TF_TOP", 20}, {L"TW", 10}};
    Keys tapered = flanges, haunched = flanges;
    for (const auto& key : Keys{{L"DEPTHST", 400}, {L"DEPTHEND", 200}, {L"BF_BOTTOM", 150}, {L"TF_BOTOM", 15}})
        tapered.push_back(key);
    for (const auto& key : Keys{{L"DS", 400},
                                {L"DH", 300},
                                {L"DE", 500},
                                {L"LS", 100},
                                {L"GRADST", 200},
                                {L"LE", 450},
                                {L"GRADED", 250},
                                {L"BF_BOT", 150},
                                {L"TF_BOT", 15}})
        haunched.push_back(key);
    const auto ring = [](double wall) { return [wall](double r) { return kPi * (r * r - (r - wall) * (r - wall)); }; };
    return {
        {"tapered wide flange", kTaperedWideFlange, tapered, {{0, kRun, 400, 200}}, iArea, true},
        {"tapered circular",
         kTaperedCircular,
         {{L"DIAS", 300}, {L"DIAE", 100}, {L"THK_CONE", 10}},
         {{0, kRun, 150, 50}},
         ring(10),
         false},
        {"haunched wide flange",
         kHaunchWideFlange,
         haunched,
         {{0, 100, 400, 400}, {100, 300, 400, 300}, {300, 600, 300, 300}, {600, 850, 300, 500}, {850, 1300, 500, 500}},
         iArea,
         true},
        {"haunched circular",
         kHaunchCircular,
         {{L"DIA_START", 300},
          {L"DIA_MIDDLE", 200},
          {L"DIA_END", 400},
          {L"CONE_LENGTH_START", 200},
          {L"CONE_LENGTH_END", 300},
          {L"THK", 12}},
         {{0, 200, 150, 100}, {200, 1000, 100, 100}, {1000, 1300, 100, 200}},
         ring(12),
         false},
    };
}

/// The member from `start`, standing square to the path's start tangent, its bottom middle on the path.
std::unique_ptr<SteelComponentData> memberOn(const MemberCase& c, AcDbCurve* path, const AcGeVector3d& tangent) {
    auto data = profileOf(c.type, c.keys);
    AcGePoint3d start;
    path->getStartPoint(start);
    data->set_normal(tangent);
    data->set_insertion_point(start);
    data->set_pick_location(1);
    data->set_path_extrude(path);
    return data;
}

}  // namespace

TEST(TaperedPath, OnAnArcTheBodyFollowsTheArc) {
    // A quarter circle in the xy plane as long as the run; the stations' widths run along the radius.
    const double radius = 2 * kRun / kPi;
    for (const MemberCase& c : memberCases()) {
        SCOPED_TRACE(c.name);
        const auto data = memberOn(c, new AcDbArc({0, 0, 0}, {0, 0, 1}, radius, 0, kPi / 2), {0, 1, 0});
        AcDb3dSolid solid;
        ASSERT_TRUE(data->create3DSolid(&solid));
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
        const double expected = volumeOf(c.stretches, c.area);
        EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-6 * expected);
        // The far end stands square to the arc's end, in the plane x = 0.
        const Mass mass = massOf(solid);
        EXPECT_NEAR(mass.extents.minPoint().x, 0, 1e-2);
    }
}

TEST(TaperedPath, OnASplineTheBodyFollowsItFromStationToStation) {
    // A spline through 17 points of the quarter circle, within a few parts in 10^8 of it: the body is ruled from
    // each station to the next, as on the arc. The last case's slopes meet at one station, which parts its stations
    // into two runs lofted apart, each of which ends at its own stations, on the spline and on the arc alike.
    const double radius = 2 * kRun / kPi;
    std::vector<MemberCase> cases = memberCases();
    MemberCase meeting = cases[2];
    meeting.name = "haunched wide flange, slopes meeting";
    for (auto& [key, value] : meeting.keys)
        if (std::wstring(key) == L"GRADST") value = 500;
    meeting.stretches = {{0, 100, 400, 400}, {100, 600, 400, 300}, {600, 850, 300, 500}, {850, 1300, 500, 500}};
    cases.push_back(meeting);
    AcGePoint3dArray fit;
    for (int i = 0; i <= 16; ++i) {
        const double angle = kPi / 2 * i / 16;
        fit.append({radius * std::cos(angle), radius * std::sin(angle), 0});
    }
    std::vector<std::pair<const MemberCase*, AcDbCurve*>> members;
    for (const MemberCase& c : cases) members.emplace_back(&c, new AcDbSpline(fit));
    members.emplace_back(&meeting, new AcDbArc({0, 0, 0}, {0, 0, 1}, radius, 0, kPi / 2));
    for (const auto& [member, path] : members) {
        const MemberCase& c = *member;
        SCOPED_TRACE(std::string(c.name) + (AcDbArc::cast(path) ? " on the arc" : " on the spline"));
        const auto data = memberOn(c, path, {0, 1, 0});
        AcDb3dSolid solid;
        ASSERT_TRUE(data->create3DSolid(&solid));
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
        const double expected = volumeOf(c.stretches, c.area);
        EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-6 * expected);
    }
}

TEST(TaperedPath, OnAHelixTheFarStationIsCarriedWithoutTwist) {
    // A spline through 65 points of a quarter turn of a helix of radius r rising c a radian. Carried without twist,
    // the width turns against the principal normal N (towards the axis) and the binormal B = T x N by the torsion
    // c / (r^2 + c^2) times the distance, which is c times the angle over sqrt(r^2 + c^2).
    const double radius = 2 * kRun / kPi, rise = 600 / (kPi / 2), spread = std::hypot(radius, rise);
    const auto frameAt = [&](double angle, AcGeVector3d& normal, AcGeVector3d& binormal) {
        normal = {-std::cos(angle), -std::sin(angle), 0};
        const AcGeVector3d tangent = AcGeVector3d(-radius * std::sin(angle), radius * std::cos(angle), rise).normal();
        binormal = tangent.crossProduct(normal);
    };
    AcGePoint3dArray fit;
    for (int i = 0; i <= 64; ++i) {
        const double angle = kPi / 2 * i / 64;
        fit.append({radius * std::cos(angle), radius * std::sin(angle), rise * angle});
    }
    const MemberCase c = memberCases()[0];
    const auto data = memberOn(c, new AcDbSpline(fit), AcGeVector3d(0, radius, rise).normal());
    AcGePoint3dArray first, last;
    ASSERT_EQ(data->getCollectionMeshAt(0, first), 1);
    ASSERT_EQ(data->getCollectionMeshAt(1, last), 1);
    AcGeVector3d normal, binormal;
    frameAt(0, normal, binormal);
    const AcGeVector3d width = (first[1] - first[0]).normal();
    const double start = std::atan2(width.dotProduct(binormal), width.dotProduct(normal));
    frameAt(kPi / 2, normal, binormal);
    const double turn = start - rise * (kPi / 2) / spread;
    const AcGeVector3d expected = normal * std::cos(turn) + binormal * std::sin(turn);
    // The far station stands square to the chord that ends there, a few millionths of a radian off the tangent:
    // the twist about the tangent is what is compared.
    const AcGeVector3d tangent = normal.crossProduct(binormal);
    AcGeVector3d far = (last[1] - last[0]).normal();
    far = (far - tangent * far.dotProduct(tangent)).normal();
    EXPECT_LT(far.angleTo(expected), 1e-7);
}

TEST(TaperedPath, OnAPolylineWithACornerTheMemberHasItsBody) {
    // Legs of 725 and 575 meeting square; the corner's mitre, 100 either side of it, stays clear of every station.
    for (const MemberCase& c : memberCases()) {
        if (!c.evenWidth) continue;
        SCOPED_TRACE(c.name);
        auto* path = new AcDbPolyline;
        path->addVertexAt(0, {0, 0});
        path->addVertexAt(1, {725, 0});
        path->addVertexAt(2, {725, 575});
        const auto data = memberOn(c, path, {1, 0, 0});
        AcDb3dSolid solid;
        ASSERT_TRUE(data->create3DSolid(&solid));
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
        const double expected = volumeOf(c.stretches, c.area);
        EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-9 * expected);
        const Mass mass = massOf(solid);
        EXPECT_NEAR(mass.extents.maxPoint().y, 575, 1e-6);
        EXPECT_NEAR(mass.extents.minPoint().y, -100, 1e-6);
    }
}

TEST(TaperedPath, AStationInsideACornersMitreLeavesTheOldBodyRatherThanAGap) {
    // The station at 600 lies 50 before a square corner, inside the mitre that reaches 100 back along the leg: the
    // host cannot loft that stretch, and a member missing it is no member.
    const MemberCase haunched = memberCases()[2];
    auto* path = new AcDbPolyline;
    path->addVertexAt(0, {0, 0});
    path->addVertexAt(1, {650, 0});
    path->addVertexAt(2, {650, 650});
    const auto data = memberOn(haunched, path, {1, 0, 0});
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(10, 20, 30), Acad::eOk);
    EXPECT_FALSE(data->create3DSolid(&solid));
    EXPECT_NEAR(trials::kernelVolume(solid.body()), 6000, 1e-6);
}

namespace {

/// The member on the path after a rigid turn, its width turned with it: the level case's body turned.
std::unique_ptr<SteelComponentData> turnedMember(const MemberCase& c, AcDbCurve* path, const AcGeVector3d& tangent,
                                                 const AcGeVector3d& width, const AcGeMatrix3d& turn) {
    path->transformBy(turn);
    auto data = memberOn(c, path, AcGeVector3d(tangent).transformBy(turn));
    data->set_rotate_angle(data->getDirection().angleTo(AcGeVector3d(width).transformBy(turn), data->get_normal()));
    return data;
}

}  // namespace

TEST(TaperedPath, InATiltedPlaneTheStationsKeepTheirWidthInThePlane) {
    // The level cases turned into a vertical plane, where a frame taken from each station's own axis would turn the
    // width about the path, and into a plane tilted every way.
    struct Tilt {
        const char* name;
        AcGeMatrix3d turn;
    };
    AcGeMatrix3d upright, tilted;
    upright.setToRotation(kPi / 2, {0, 1, 0});
    tilted.setToRotation(1.1, AcGeVector3d(1, 2, 2).normal());
    const Tilt tilts[] = {{"vertical", upright}, {"tilted", tilted}};
    const double radius = 2 * kRun / kPi;
    for (const Tilt& tilt : tilts) {
        for (const MemberCase& c : memberCases()) {
            SCOPED_TRACE(std::string(tilt.name) + " arc, " + c.name);
            // Level, the width runs along the radius.
            const auto data =
                turnedMember(c, new AcDbArc({0, 0, 0}, {0, 0, 1}, radius, 0, kPi / 2), {0, 1, 0}, {1, 0, 0}, tilt.turn);
            ASSERT_TRUE(data->getDirection().isEqualTo(AcGeVector3d(1, 0, 0).transformBy(tilt.turn)));
            AcDb3dSolid solid;
            ASSERT_TRUE(data->create3DSolid(&solid));
            EXPECT_TRUE(trials::kernelValid(solid.body()));
            EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
            const double expected = volumeOf(c.stretches, c.area);
            EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-6 * expected);
        }
        for (const MemberCase& c : memberCases()) {
            if (!c.evenWidth) continue;
            SCOPED_TRACE(std::string(tilt.name) + " polyline, " + c.name);
            auto* path = new AcDbPolyline;
            path->addVertexAt(0, {0, 0});
            path->addVertexAt(1, {725, 0});
            path->addVertexAt(2, {725, 575});
            const auto data = turnedMember(c, path, {1, 0, 0}, {0, -1, 0}, tilt.turn);
            ASSERT_TRUE(data->getDirection().isEqualTo(AcGeVector3d(0, -1, 0).transformBy(tilt.turn)));
            AcDb3dSolid solid;
            ASSERT_TRUE(data->create3DSolid(&solid));
            EXPECT_TRUE(trials::kernelValid(solid.body()));
            EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
            const double expected = volumeOf(c.stretches, c.area);
            EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-9 * expected);
        }
    }
}

TEST(TaperedPath, ConesThatOverlapGiveTheUnionOfThePieces) {
    // The start cone runs to 900, past the end cone's start at 500, so the stations run 0, 900, 500, 1300: the body
    // is the union of the cones 150 to 100 over 0 to 900 and 100 to 150 over 500 to 1300 and the tube 100 between
    // them, whose radius is the start cone's up to where the end cone outgrows it.
    const MemberCase c{"haunched circular",
                       kHaunchCircular,
                       {{L"DIA_START", 300},
                        {L"DIA_MIDDLE", 200},
                        {L"DIA_END", 400},
                        {L"CONE_LENGTH_START", 900},
                        {L"CONE_LENGTH_END", 800}},
                       {},
                       iArea,
                       false};
    const auto data = memberOn(c, new AcDbLine({0, 0, 0}, {kRun, 0, 0}), {1, 0, 0});
    AcDb3dSolid solid;
    ASSERT_TRUE(data->create3DSolid(&solid));
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
    const auto startCone = [](double s) { return 150 - s / 18; };
    const auto endCone = [](double s) { return 100 + (s - 500) / 8; };
    const double cross = 112.5 / (1.0 / 8 + 1.0 / 18);
    const auto frustum = [](double a, double b, double h) { return kPi * h * (a * a + a * b + b * b) / 3; };
    const double expected =
        frustum(startCone(0), startCone(cross), cross) + frustum(endCone(cross), endCone(kRun), kRun - cross);
    EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-9 * expected);
}
