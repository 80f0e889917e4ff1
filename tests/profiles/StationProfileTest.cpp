#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ProfileFixture.h"
#include "host/curves/AcDbArc.h"
#include "host/database/AcDbRecordingFiler.h"
#include "vantrel/profiles/CHaunchCircularSection.h"
#include "vantrel/profiles/CHaunchWideFlangeSection.h"
#include "vantrel/profiles/CTaperedCircularSection.h"
#include "vantrel/profiles/CTaperedWideFlangeSection.h"

namespace {

const AcGePoint3d kStart(10, 20, 30), kEnd(310, 420, 1230);  // a skew line of length 1300
constexpr double kLength = 1300;

/// A stretch of the member between two stations whose size runs linearly from `from` to `to`.
struct Stretch {
    double s0, s1, from, to;
};

/// What the cross-section of a given size has: its area and its centroid's height along the station's y above
/// the path.
struct Shape {
    std::function<double(double)> area;
    std::function<double(double)> up;
};

struct Expected {
    double volume = 0;
    double along = 0;  // the centroid's distance along the path
    double up = 0;
};

/// The mass of a body whose stations are joined by ruled lofts: the section's corners run linearly, so area and
/// moments are polynomials of degree 3 at most in the distance, which Simpson's rule integrates exactly.
Expected integrate(const std::vector<Stretch>& stretches, const Shape& shape) {
    double volume = 0, alongMoment = 0, upMoment = 0;
    for (const Stretch& piece : stretches) {
        const double h = piece.s1 - piece.s0;
        const double weights[3] = {1, 4, 1};
        for (int k = 0; k < 3; ++k) {
            const double s = piece.s0 + h * k / 2, size = piece.from + (piece.to - piece.from) * k / 2;
            const double a = shape.area(size) * weights[k] * h / 6;
            volume += a;
            alongMoment += a * s;
            upMoment += a * shape.up(size);
        }
    }
    return {volume, alongMoment / volume, upMoment / volume};
}

std::unique_ptr<SteelComponentData> onSkewLine(int type, const Keys& keys, int pick, double rotation = 0.7,
                                               bool mirror = true) {
    auto data = profileOf(type, keys);
    data->set_normal((kEnd - kStart).normal());
    data->set_rotate_angle(rotation);
    data->set_is_mirror(mirror);
    data->set_insertion_point(kStart);
    data->set_pick_location(pick);
    data->set_path_extrude(new AcDbLine(kStart, kEnd));
    return data;
}

// Flanges 200 x 20 on top and 150 x 15 below, web 10 thick. About the centre of a section of depth d, the
// flanges' moments are 4000 (d/2 - 10) and -2250 (d/2 - 7.5) and the web's 10 (d - 35) (15 - 20)/2.
double iArea(double d) {
    return 4000 + 2250 + 10 * (d - 35);
}
double iMomentAboutCentre(double d) {
    return 4000 * (d / 2 - 10) - 2250 * (d / 2 - 7.5) - 25 * (d - 35);
}

struct MemberCase {
    const char* name;
    int type;
    Keys keys;
    std::vector<Stretch> stretches;
    Shape shape;
};

std::vector<MemberCase> memberCases() {
    const double pi = kPi;
    return {
        // Pick location 1: the bottom middle of each station lies on the path, the centre d/2 above it.
        {"tapered wide flange",
         kTaperedWideFlange,
         {{L"DEPTHST", 400},
          {L"DEPTHEND", 200},
          {L"BF_TOP", 200},
          {L"TF_TOP", 20},
          {L"BF_BOTTOM", 150},
          {L"TF_BOTOM", 15},
          {L"TW", 10}},
         {{0, kLength, 400, 200}},
         {iArea, [](double d) { return d / 2 + iMomentAboutCentre(d) / iArea(d); }}},
        // A hollow cone: each centre lies one radius above the path.
        {"tapered circular",
         kTaperedCircular,
         {{L"DIAS", 300}, {L"DIAE", 100}, {L"THK_CONE", 10}},
         {{0, kLength, 150, 50}},
         {[pi](double r) { return pi * (r * r - (r - 10) * (r - 10)); }, [](double r) { return r; }}},
        // Depth 400 over 100, to 300 over 200, kept to 600, to 500 over 150, kept over 450. The top keeps its
        // place 400 above the path, so each centre lies 400 - d/2 up.
        {"haunched wide flange",
         kHaunchWideFlange,
         {{L"DS", 400},
          {L"DH", 300},
          {L"DE", 500},
          {L"LS", 100},
          {L"GRADST", 200},
          {L"LE", 450},
          {L"GRADED", 250},
          {L"BF_TOP", 200},
          {L"TF_TOP", 20},
          {L"BF_BOT", 150},
          {L"TF_BOT", 15},
          {L"TW", 10}},
         {{0, 100, 400, 400}, {100, 300, 400, 300}, {300, 600, 300, 300}, {600, 850, 300, 500}, {850, 1300, 500, 500}},
         {iArea, [](double d) { return 400 - d / 2 + iMomentAboutCentre(d) / iArea(d); }}},
        // Cones of 200 and 300 with a tube between; every centre lies half the start diameter up.
        {"haunched circular",
         kHaunchCircular,
         {{L"DIA_START", 300},
          {L"DIA_MIDDLE", 200},
          {L"DIA_END", 400},
          {L"CONE_LENGTH_START", 200},
          {L"CONE_LENGTH_END", 300},
          {L"THK", 12}},
         {{0, 200, 150, 100}, {200, 1000, 100, 100}, {1000, 1300, 100, 200}},
         {[pi](double r) { return pi * (r * r - (r - 12) * (r - 12)); }, [](double) { return 150.0; }}},
    };
}

TEST(StationProfile, BodyIsTheLoftOfItsStationsOnASkewLine) {
    const AcGeVector3d along = (kEnd - kStart).normal();
    for (const MemberCase& c : memberCases()) {
        SCOPED_TRACE(c.name);
        for (const auto& [rotation, mirror] : {std::pair{0.7, true}, std::pair{2.5, false}}) {
            SCOPED_TRACE(testing::Message() << rotation << " " << mirror);
            const auto data = onSkewLine(c.type, c.keys, 1, rotation, mirror);
            AcDb3dSolid solid;
            ASSERT_TRUE(data->create3DSolid(&solid));
            const Mass mass = massOf(solid);
            const Expected expected = integrate(c.stretches, c.shape);
            EXPECT_NEAR(mass.volume, expected.volume, 1e-6 * expected.volume);
            expectNear(mass.centroid, kStart + along * expected.along + data->getVertical() * expected.up, 1e-4);
        }
    }
}

TEST(StationProfile, ConesWithoutAWallAreSolid) {
    const double pi = kPi;
    const Shape disc = {[pi](double r) { return pi * r * r; }, [](double r) { return r; }};
    const MemberCase cases[] = {
        {"tapered circular", kTaperedCircular, {{L"DIAS", 300}, {L"DIAE", 100}}, {{0, kLength, 150, 50}}, disc},
        {"haunched circular",
         kHaunchCircular,
         {{L"DIA_START", 300},
          {L"DIA_MIDDLE", 200},
          {L"DIA_END", 400},
          {L"CONE_LENGTH_START", 200},
          {L"CONE_LENGTH_END", 300}},
         {{0, 200, 150, 100}, {200, 1000, 100, 100}, {1000, 1300, 100, 200}},
         {disc.area, [](double) { return 150.0; }}},
    };
    const AcGeVector3d along = (kEnd - kStart).normal();
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = onSkewLine(c.type, c.keys, 1);
        RegionList regions;
        ASSERT_TRUE(data->createRegions(&regions.items));
        EXPECT_EQ(regions.items.length(), c.type == kTaperedCircular ? 2 : 4);
        AcDb3dSolid solid;
        ASSERT_TRUE(data->create3DSolid(&solid));
        const Mass mass = massOf(solid);
        const Expected expected = integrate(c.stretches, c.shape);
        EXPECT_NEAR(mass.volume, expected.volume, 1e-6 * expected.volume);
        expectNear(mass.centroid, kStart + along * expected.along + data->getVertical() * expected.up, 1e-4);
    }
}

TEST(StationProfile, RebuildingGivesTheSameBodyAndLeavesTheData) {
    for (const MemberCase& c : memberCases()) {
        SCOPED_TRACE(c.name);
        const auto data = onSkewLine(c.type, c.keys, 6);
        AcDbRecordingFiler before, after;
        data->dwgOutFields(&before);
        AcDb3dSolid solid;
        ASSERT_TRUE(data->create3DSolid(&solid));
        const Mass first = massOf(solid);
        ASSERT_TRUE(data->create3DSolid(&solid));
        const Mass second = massOf(solid);
        data->dwgOutFields(&after);
        EXPECT_EQ(after.items(), before.items());
        EXPECT_NEAR(second.volume, first.volume, 1e-9 * first.volume);
        expectNear(second.centroid, first.centroid, 1e-9);
    }
}

TEST(StationProfile, ReadBackAndMovedMembersBuildTheSameBody) {
    const AcGeMatrix3d turn = AcGeMatrix3d().setToRotation(1.1, AcGeVector3d(1, 2, 3).normal(), {4, 5, 6});
    const AcGeMatrix3d mirror = AcGeMatrix3d().setToMirroring(AcGePlane({1, 2, 3}, AcGeVector3d(3, -1, 2).normal()));
    for (const MemberCase& c : memberCases()) {
        SCOPED_TRACE(c.name);
        const auto data = onSkewLine(c.type, c.keys, 2);
        AcDb3dSolid original;
        ASSERT_TRUE(data->create3DSolid(&original));
        const Mass expected = massOf(original);

        AcDbRecordingFiler filer;
        ASSERT_EQ(data->dwgOutFields(&filer), Acad::eOk);
        filer.rewind();
        const std::unique_ptr<SteelComponentData> read(SteelComponentData::CreateDataFromType(c.type));
        ASSERT_EQ(read->dwgInFields(&filer), Acad::eOk);
        AcDb3dSolid fromFile;
        ASSERT_TRUE(read->create3DSolid(&fromFile));
        EXPECT_NEAR(massOf(fromFile).volume, expected.volume, 1e-9 * expected.volume);
        expectNear(massOf(fromFile).centroid, expected.centroid, 1e-9);

        for (const AcGeMatrix3d& move : {turn, turn * mirror}) {
            const auto moved = onSkewLine(c.type, c.keys, 2);
            AcDb3dSolid old;
            ASSERT_TRUE(moved->create3DSolid(&old));
            old.transformBy(move);
            moved->transformBy(move);
            AcDb3dSolid rebuilt;
            ASSERT_TRUE(moved->create3DSolid(&rebuilt));
            // Lofted cones are measured by numerical integration, whose result shifts with the circles' seams
            // by about 1e-7 of the size; a misplaced station would move the body by whole units.
            const Mass before = massOf(old), after = massOf(rebuilt);
            EXPECT_NEAR(after.volume, before.volume, 1e-6 * before.volume);
            expectNear(after.centroid, before.centroid, 1e-3);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(after.products[i], before.products[i], 1e-4 * std::abs(before.products[i]) + 1e-3);
        }
    }
}

TEST(StationProfile, FactoryMakesEachClassWithItsCodes) {
    const struct {
        int type, programCode, loops;
    } cases[] = {{kTaperedWideFlange, 522, 2},
                 {kTaperedCircular, 523, 2},
                 {kHaunchWideFlange, 524, 6},
                 {kHaunchCircular, 525, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const std::unique_ptr<SteelComponentData> data(SteelComponentData::CreateDataFromType(c.type));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->get_version_comp(), 1);
        EXPECT_EQ(data->getProgramCode(), c.programCode);
        EXPECT_EQ(data->getNumberCollectionMesh(), c.loops);
        AcArray<AcGePlane> planes;
        bool nearFirst = false;
        data->GetPlaneCutWhenCoping({-1, 0, 0}, {1, 0, 0}, nearFirst, planes);
        EXPECT_TRUE(planes.isEmpty());
        // A pick location outside 0 to 8 is stored and places the section as 0 does.
        for (const auto& [key, value] :
             Keys{{L"DEPTHST", 40}, {L"BF_TOP", 20}, {L"DIAS", 30}, {L"DS", 40}, {L"DIA_START", 30}})
            data->SetDoubleValueAtField(key, value);
        data->set_normal({0, 0, 1});
        data->set_pick_location(0);
        const AcGePoint3d cornerBase = data->getBasePointToDrawFromInsertPoint();
        EXPECT_GT(cornerBase.distanceTo(AcGePoint3d::kOrigin), 10);
        data->set_pick_location(9);
        EXPECT_EQ(data->get_pick_location(), 9);
        EXPECT_EQ(data->get_center_line_pos(), 1);
        expectNear(data->getBasePointToDrawFromInsertPoint(), cornerBase, 1e-12);
    }
}

/// A haunched wide flange along +x from the origin, 1000 long, centred on the path.
std::unique_ptr<CHaunchWideFlangeSection> haunchAlongX(const Keys& lengths) {
    auto data = std::make_unique<CHaunchWideFlangeSection>();
    for (const auto& [key, value] : Keys{{L"DS", 400},
                                         {L"DH", 300},
                                         {L"DE", 500},
                                         {L"BF_TOP", 200},
                                         {L"TF_TOP", 20},
                                         {L"BF_BOT", 150},
                                         {L"TF_BOT", 15},
                                         {L"TW", 10}})
        data->SetDoubleValueAtField(key, value);
    for (const auto& [key, value] : lengths) data->SetDoubleValueAtField(key, value);
    data->set_normal({1, 0, 0});
    data->set_pick_location(4);
    data->set_path_extrude(new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    return data;
}

TEST(StationProfile, HaunchedWideFlangeStations) {
    // Without haunches only the two middle stations stand, at the ends, both "DH" deep.
    auto plain = haunchAlongX({});
    AcGePoint3dArray points;
    for (int i : {0, 1, 4, 5}) EXPECT_EQ(plain->getCollectionMeshAt(i, points), -1) << i;
    ASSERT_EQ(plain->getCollectionMeshAt(2, points), 1);
    EXPECT_NEAR(points[0].x, 0, 1e-9);
    EXPECT_NEAR(points[0].distanceTo(points[11]), 20, 1e-9);
    EXPECT_EQ(plain->getCollectionMeshAt(6, points), 1);  // other indexes leave the list alone
    EXPECT_EQ(points.length(), 12);
    ASSERT_EQ(plain->getCollectionMeshAt(3, points), 1);
    EXPECT_NEAR(points[0].x, 1000, 1e-9);
    EXPECT_NEAR(points[0].distanceTo(points[7]), std::hypot(25, 300), 1e-9);

    // Every top lies "DS"/2 above the path; the forward and inverse sizes agree only at "DS".
    auto haunched = haunchAlongX({{L"LS", 100}, {L"GRADST", 200}, {L"LE", 150}, {L"GRADED", 250}});
    const AcGeVector3d y = haunched->getVertical();
    const double distances[] = {0, 100, 300, 600, 850, 1000};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(haunched->getCollectionMeshAt(i, points), 1);
        EXPECT_NEAR((points[0] - AcGePoint3d(distances[i], 0, 0)).dotProduct(y), 200, 1e-9);
        EXPECT_NEAR(points[0].x, distances[i], 1e-9);
    }
    const AcGePoint3d centre = haunched->getBasePointAtSectionToDrawFromInsertPoint(2);
    expectNear(centre, AcGePoint3d(300, 0, 0) + y * 50, 1e-9);
    expectNear(haunched->getInsertPointAtSectionFromBaseDrawPoint(centre, 2), AcGePoint3d(300, 0, 0) + y * 50, 1e-9);
    expectNear(haunched->getBasePointAtSectionToDrawFromInsertPoint(7), AcGePoint3d::kOrigin, 0);

    // A haunch longer than the run leaves only station 0.
    auto tooLong = haunchAlongX({{L"LS", 1200}});
    EXPECT_EQ(tooLong->getCollectionMeshAt(0, points), 1);
    for (int i = 1; i < 6; ++i) EXPECT_EQ(tooLong->getCollectionMeshAt(i, points), -1) << i;
}

TEST(StationProfile, TaperedStationOneRoundTripsAndFollowsACurve) {
    auto flange = profileOf(kTaperedWideFlange, {{L"DEPTHST", 400}, {L"DEPTHEND", 200}, {L"BF_TOP", 200}});
    flange->set_normal({0, 1, 0});
    flange->set_insertion_point({500, 0, 0});
    flange->set_pick_location(0);
    flange->set_path_extrude(new AcDbArc({0, 0, 0}, {0, 0, 1}, 500, 0, kPi / 2));
    auto& tapered = dynamic_cast<CTaperedWideFlangeSection&>(*flange);
    const AcGePoint3d centre = tapered.getBasePointAtSectionToDrawFromInsertPoint(1);
    expectNear(tapered.getInsertPointAtSectionFromBaseDrawPoint(centre, 1), {0, 500, 0}, 1e-6);
    EXPECT_NEAR(centre.distanceTo({0, 500, 0}), std::hypot(100, 100), 1e-6);

    // After a quarter turn the end polygon is still the end circle, in the plane across the path's end.
    auto cone = profileOf(kTaperedCircular, {{L"DIAS", 300}, {L"DIAE", 100}});
    cone->set_normal({0, 1, 0});
    cone->set_insertion_point({500, 0, 0});
    cone->set_pick_location(4);
    cone->set_path_extrude(new AcDbArc({0, 0, 0}, {0, 0, 1}, 500, 0, kPi / 2));
    AcGePoint3dArray points;
    ASSERT_EQ(cone->getCollectionMeshAt(1, points), 1);
    ASSERT_EQ(points.length(), 16);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(points[i].distanceTo({0, 500, 0}), 50, 1e-6);
        EXPECT_NEAR(points[i].x, 0, 1e-3);  // the chord over the last 0.01 is the tangent within 1e-5
    }
    expectNear(points[15], points[0], 1e-9);
    EXPECT_EQ(cone->getCollectionMeshAt(2, points), 1);
    EXPECT_EQ(points.length(), 16);

    // Without a path only station 0 stands.
    auto loose = profileOf(kTaperedCircular, {{L"DIAS", 300}, {L"DIAE", 100}});
    loose->set_normal({0, 0, 1});
    RegionList regions;
    EXPECT_TRUE(loose->createRegions(&regions.items));
    EXPECT_EQ(regions.items.length(), 1);
    EXPECT_EQ(loose->getCollectionMeshAt(1, points), -1);
}

TEST(StationProfile, HaunchedCircularNeedsABoreForEveryStation) {
    Keys keys = {{L"DIA_START", 300}, {L"DIA_MIDDLE", 200},        {L"DIA_END", 24},
                 {L"THK", 12},        {L"CONE_LENGTH_START", 200}, {L"CONE_LENGTH_END", 300}};
    const auto data = onSkewLine(kHaunchCircular, keys, 4);
    RegionList regions;
    EXPECT_FALSE(data->createRegions(&regions.items));
    EXPECT_TRUE(regions.items.isEmpty());
    // The old body stays when the rebuild fails.
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(10, 20, 30), Acad::eOk);
    EXPECT_FALSE(data->create3DSolid(&solid));
    EXPECT_NEAR(massOf(solid).volume, 6000, 1e-6);

    // With every bore present the list is outsides first, then insides.
    data->SetDoubleValueAtField(L"DIA_END", 400);
    ASSERT_TRUE(data->createRegions(&regions.items));
    ASSERT_EQ(regions.items.length(), 8);
    EXPECT_NEAR(regions.area(0), kPi * 150 * 150, 1e-6);
    EXPECT_NEAR(regions.area(3), kPi * 200 * 200, 1e-6);
    EXPECT_NEAR(regions.area(4), kPi * 138 * 138, 1e-6);

    AcGePoint3dArray points;
    points.append(AcGePoint3d::kOrigin);
    EXPECT_EQ(data->getCollectionMeshAt(4, points), -1);
    EXPECT_TRUE(points.isEmpty());
}

}  // namespace

namespace {

/// A station polygon's centre (the mean of its fifteen distinct points, a full turn apart in equal steps) and its
/// diameter.
struct Ring {
    AcGePoint3d centre;
    double diameter = 0;
};

Ring ringOf(const AcGePoint3dArray& points) {
    AcGeVector3d sum;
    for (int i = 0; i < 15; ++i) sum += points[i].asVector();
    const AcGePoint3d centre = AcGePoint3d::kOrigin + sum / 15;
    return {centre, 2 * centre.distanceTo(points[0])};
}

}  // namespace

TEST(StationProfile, HaunchedCircularStationLayout) {
    // Cones of "DIA_START" 300 to "DIA_MIDDLE" 200 and 200 to "DIA_END" 400 on a 1000 long path along x, centred
    // on it. A missing station is marked by a diameter of 0.
    const struct {
        const char* name;
        double coneStart, coneEnd;
        double at[4], diameter[4];
    } cases[] = {
        {"no cones: a plain tube", 0, 0, {0, 0, 1000, 0}, {0, 200, 200, 0}},
        {"cones meeting, no tube", 400, 600, {0, 400, 400, 1000}, {300, 200, 200, 400}},
        {"one cone over the whole run", 0, 1000, {0, 0, 0, 1000}, {0, 0, 200, 400}},
        {"overlapping cones", 700, 600, {0, 700, 400, 1000}, {300, 200, 200, 400}},
        {"a cone longer than the run", 1200, 0, {0, 0, 0, 0}, {300, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CHaunchCircularSection data;
        for (const auto& [key, value] : Keys{{L"DIA_START", 300},
                                             {L"DIA_MIDDLE", 200},
                                             {L"DIA_END", 400},
                                             {L"CONE_LENGTH_START", c.coneStart},
                                             {L"CONE_LENGTH_END", c.coneEnd}})
            data.SetDoubleValueAtField(key, value);
        data.set_normal({1, 0, 0});
        data.set_pick_location(4);
        data.set_path_extrude(new AcDbLine({0, 0, 0}, {1000, 0, 0}));
        int stations = 0;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            AcGePoint3dArray points;
            if (c.diameter[i] == 0) {
                EXPECT_EQ(data.getCollectionMeshAt(i, points), -1);
                continue;
            }
            ++stations;
            ASSERT_EQ(data.getCollectionMeshAt(i, points), 1);
            ASSERT_EQ(points.length(), 16);
            const Ring ring = ringOf(points);
            expectNear(ring.centre, {c.at[i], 0, 0}, 1e-9);
            EXPECT_NEAR(ring.diameter, c.diameter[i], 1e-9);
            for (const AcGePoint3d& point : points) EXPECT_NEAR(point.x, c.at[i], 1e-9);  // across the path
        }
        RegionList solid;
        EXPECT_EQ(data.createRegions(&solid.items), stations > 0);
        EXPECT_EQ(solid.items.length(), stations);
        data.setHaunchConePlateThick(10);
        RegionList hollow;
        EXPECT_EQ(data.createRegions(&hollow.items), stations > 0);
        EXPECT_EQ(hollow.items.length(), 2 * stations);
    }
}

TEST(StationProfile, HaunchedWideFlangeStationBeyondTheRunDoesNotExist) {
    // The start transition ends at 1100, past the end of the 1000 long run: station 2 has no place on the path.
    auto data = haunchAlongX({{L"LS", 300}, {L"GRADST", 800}, {L"LE", 100}, {L"GRADED", 100}});
    const double at[] = {0, 300, -1, 800, 900, 1000};
    RegionList regions;
    ASSERT_TRUE(data->createRegions(&regions.items));
    EXPECT_EQ(regions.items.length(), 5);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        AcGePoint3dArray points;
        if (at[i] < 0) {
            EXPECT_EQ(data->getCollectionMeshAt(i, points), -1);
            expectNear(data->getBasePointAtSectionToDrawFromInsertPoint(i), AcGePoint3d::kOrigin, 0);
            continue;
        }
        ASSERT_EQ(data->getCollectionMeshAt(i, points), 1);
        for (const AcGePoint3d& point : points) EXPECT_NEAR(point.x, at[i], 1e-9);
    }
}
