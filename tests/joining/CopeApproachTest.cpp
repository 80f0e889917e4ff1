#include <gtest/gtest.h>

#include <string>

#include "CopeFixture.h"
#include "vantrel/sections/SphereSection.h"

namespace {

// The girder runs along world X through the origin: D = -Y, V = +Z. Beams end on its axis at x = 500.
const AcGePoint3d kCutterStart(0, 0, 0), kCutterEnd(1000, 0, 0);
const Keys kWideFlangeKeys = {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}};
const AcGeVector3d kMinusD(0, 1, 0), kPlusD(0, -1, 0), kUp(0, 0, 1), kDown(0, 0, -1);

bool sameVector(const AcGeVector3d& a, const AcGeVector3d& b) {
    return (a - b).length() < 1e-9;
}

void expectDirections(const AcArray<AcGeVector3d>& actual, std::initializer_list<AcGeVector3d> expected) {
    ASSERT_EQ(actual.length(), static_cast<int>(expected.size()));
    int i = 0;
    for (const AcGeVector3d& e : expected) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(sameVector(actual[i++], e));
    }
}

class CopeApproach : public MemberTest {
protected:
    std::unique_ptr<VantrelSteelComponent> girder_ = memberOf(kWideFlange, kWideFlangeKeys, kCutterStart, kCutterEnd);
};

TEST_F(CopeApproach, TheSidesThatTheBeamReachesDecideTheCuts) {
    const struct {
        const char* name;
        AcGePoint3d start;
        std::initializer_list<AcGeVector3d> dirs;
    } cases[] = {
        {"level from +Y: the minus side only", {500, 600, 0}, {kMinusD}},
        {"level from -Y: the plus side only", {500, -600, 0}, {kPlusD}},
        {"standing on top: the first face only", {500, 0, 900}, {kUp}},
        {"hanging below: the second face only", {500, 0, -900}, {kDown}},
        // Oblique beams that do not pass through the top or bottom face take a side and the far face.
        {"oblique from above", {500, 600, 600}, {kMinusD, kUp}},
        {"oblique from below", {500, 600, -600}, {kMinusD, kDown}},
        // Oblique beams whose axis passes through the top or bottom face are cut at that face alone.
        {"steep from above", {500, 300, 900}, {kUp}},
        {"steep from below", {500, 300, -900}, {kDown}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = memberOf(kWideFlange, kWideFlangeKeys, c.start, {500, 0, 0});
        const CopeResult result = cope(*a, *girder_, 0, 0);
        expectDirections(result.dirs, c.dirs);
        EXPECT_EQ(result.surfaces.size(), c.dirs.size());
        // The beam starts away from the girder, so its end is coped.
        EXPECT_EQ(result.end, 1);
        const auto coped = copedBody(*a, result);
        ASSERT_TRUE(coped);
        EXPECT_LT(sharedVolume(*coped, *girder_), 1e-3);
    }
}

TEST_F(CopeApproach, TheCopedEndIsTheOneNearerTheCutter) {
    const struct {
        const char* name;
        AcGePoint3d start, end;
        int coped;
    } cases[] = {
        {"towards the girder", {500, 600, 0}, {500, 0, 0}, 1},
        {"away from the girder", {500, 0, 0}, {500, 600, 0}, 0},
        // Along the girder's axis the end farther from its base point is kept.
        {"along the axis, start nearer", {1200, 0, 0}, {2000, 0, 0}, 0},
        {"along the axis, start farther", {2000, 0, 0}, {1200, 0, 0}, 1},
        {"along the axis, as far", {-600, 0, 0}, {600, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = memberOf(kWideFlange, kWideFlangeKeys, c.start, c.end);
        EXPECT_EQ(cope(*a, *girder_, 0, 0).end, c.coped);
    }
}

TEST_F(CopeApproach, AHintAlongTheCutterPicksTheSideAlone) {
    // A post standing on the girder would be cut at the top face; a hint along D asks for a side cut instead,
    // and leaves the coped end as the caller had it.
    auto a = memberOf(kWideFlange, kWideFlangeKeys, {500, 0, 900}, {500, 0, 0});
    for (const AcGeVector3d& hint : {kMinusD, AcGeVector3d(0, 5, 1)}) {
        const CopeResult result = cope(*a, *girder_, 0, 0, hint);
        expectDirections(result.dirs, {kMinusD});
        EXPECT_EQ(result.end, -7);
    }
    expectDirections(cope(*a, *girder_, 0, 0, kPlusD * 3).dirs, {kPlusD});
    // A zero hint and one square to D are no hints at all (D within 0.1).
    for (const AcGeVector3d& ignored : {AcGeVector3d(), AcGeVector3d(0, 0.05, 1), AcGeVector3d(1, 0, 0)}) {
        const CopeResult result = cope(*a, *girder_, 0, 0, ignored);
        expectDirections(result.dirs, {kUp});
        EXPECT_EQ(result.end, 1);
    }
}

TEST_F(CopeApproach, AHintedCopeOfABeamIntoAColumnWebIsFittedToTheBeam) {
    // A column 3000 tall; the beam comes in along the column's D, level with z = 1500, and ends on its axis. The
    // fitted cut with a setback of 8 takes the beam back to 8 clear of the web face, at 3 + 8 along D, over the
    // beam's whole depth: 4680 * 11.
    auto column = memberOf(kWideFlange, kWideFlangeKeys, {0, 0, 0}, {0, 0, 3000});
    const AcGeVector3d d = column->getDirection();
    const AcGePoint3d axis(0, 0, 1500);
    auto a = memberOf(kWideFlange, kWideFlangeKeys, axis + d * 600, axis);
    const double before = massOf(*a).volume;
    const CopeResult result = cope(*a, *column, 0, 8, d);
    expectDirections(result.dirs, {d});
    ASSERT_EQ(result.solids.size(), 1u);
    const auto coped = copedBody(*a, result);
    ASSERT_TRUE(coped);
    EXPECT_NEAR(before - massOf(*coped).volume, 4680 * 11, 1e-6 * before);
    EXPECT_LT(sharedVolume(*coped, *column), 1e-3);
}

TEST_F(CopeApproach, AFittedChainThatCannotBeExtrudedGivesNoCopeSolid) {
    // The beam runs along the column's vertical, so its width line lies along the column's D, in the plane of the
    // fitted chain: the prism has no volume, and the cope hands out nothing rather than a solid that cuts nothing.
    auto column = memberOf(kWideFlange, kWideFlangeKeys, {0, 0, 0}, {0, 0, 3000});
    const AcGeVector3d d = column->getDirection(), v = column->getVVertical();
    const AcGePoint3d axis(0, 0, 1500);
    auto a = memberOf(kWideFlange, kWideFlangeKeys, axis + v * 600, axis);
    ASSERT_TRUE(a->getDirection().isParallelTo(d));
    const CopeResult result = cope(*a, *column, 0, 8, d);
    EXPECT_TRUE(result.surfaces.empty());
    EXPECT_TRUE(result.solids.empty());
    EXPECT_EQ(result.dirs.length(), 0);
}

TEST_F(CopeApproach, BeamsIntoAColumnWebAreFittedFromEitherSide) {
    // Without a hint a level beam on the column's axis finds its side alone; the setback of 8 takes it back to
    // 3 + 8 from the axis along D on either side: 4680 * 11.
    auto column = memberOf(kWideFlange, kWideFlangeKeys, {0, 0, 0}, {0, 0, 3000});
    const AcGeVector3d d = column->getDirection();
    const AcGePoint3d axis(0, 0, 1500);
    for (const double side : {1.0, -1.0}) {
        SCOPED_TRACE(side);
        auto a = memberOf(kWideFlange, kWideFlangeKeys, axis + d * (600 * side), axis);
        const double before = massOf(*a).volume;
        const CopeResult result = cope(*a, *column, 0, 8);
        expectDirections(result.dirs, {d * side});
        ASSERT_EQ(result.solids.size(), 1u);
        const auto coped = copedBody(*a, result);
        ASSERT_TRUE(coped);
        EXPECT_NEAR(before - massOf(*coped).volume, 4680 * 11, 1e-6 * before);
    }
}

TEST_F(CopeApproach, NewEntriesFollowWhatTheCallerHad) {
    auto a = memberOf(kWideFlange, kWideFlangeKeys, {500, 600, 600}, {500, 0, 0});
    AcArray<AcGeVector3d> dirs;
    dirs.append(AcGeVector3d(7, 7, 7));
    AcArray<AcDb3dSolid*> solids;
    auto kept = std::make_unique<AcDb3dSolid>();
    solids.append(kept.get());
    int end = -7;
    AcArray<AcDbSurface*> surfaces =
        DbxUtils::GetSurfaceBySectionToCope(a.get(), girder_.get(), dirs, end, 0, AcGeVector3d(), solids, 0);
    ASSERT_EQ(surfaces.length(), 2);
    ASSERT_EQ(dirs.length(), 3);
    EXPECT_TRUE(sameVector(dirs[0], AcGeVector3d(7, 7, 7)));
    EXPECT_TRUE(sameVector(dirs[1], kMinusD));
    EXPECT_TRUE(sameVector(dirs[2], kUp));
    ASSERT_EQ(solids.length(), 3);
    EXPECT_EQ(solids[0], kept.get());
    for (AcDbSurface* surface : surfaces) delete surface;
    for (int i = 1; i < solids.length(); ++i) delete solids[i];
}

TEST_F(CopeApproach, MissingMembersAndCuttersWithoutARuleGiveNothing) {
    auto a = memberOf(kWideFlange, kWideFlangeKeys, {500, 600, 0}, {500, 0, 0});
    auto sphere = memberOf(kSphere, {{L"DEPTH", 300}}, kCutterStart, kCutterEnd);
    auto pathless = memberOf(kWideFlange, kWideFlangeKeys, kCutterStart, kCutterEnd);
    pathless->get_steel_data_for_write()->set_path_extrude(nullptr);
    ASSERT_EQ(pathless->getExtrudePath(), nullptr);
    const struct {
        const char* name;
        VantrelSteelComponent* a;
        VantrelSteelComponent* b;
        int end;
    } cases[] = {
        {"no coped member", nullptr, girder_.get(), -7},
        {"no cutter", a.get(), nullptr, -7},
        {"a cutter without a path", a.get(), pathless.get(), -7},
        // The approach is worked out before the cutter's type is looked at.
        {"a sphere", a.get(), sphere.get(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcArray<AcGeVector3d> dirs;
        AcArray<AcDb3dSolid*> solids;
        int end = -7;
        const AcArray<AcDbSurface*> surfaces =
            DbxUtils::GetSurfaceBySectionToCope(c.a, c.b, dirs, end, 5, AcGeVector3d(), solids, 0);
        EXPECT_TRUE(surfaces.isEmpty());
        EXPECT_TRUE(dirs.isEmpty());
        EXPECT_TRUE(solids.isEmpty());
        EXPECT_EQ(end, c.end);
    }
}

}  // namespace
