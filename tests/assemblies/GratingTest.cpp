/*
 * Checks how a grating files, copies, transforms and offers grips for its boundary and openings. A
 * tilted grating keeps its boundary flat and stores the tilt as an angle, an axis and a point, so
 * tests rebuild the true shape from these before comparing. Ownership differs by list: the
 * boundary is cloned on copy, ordinary openings are shared pointers to curves held elsewhere, and
 * new openings are cloned and deleted through the grating that holds them. The grip tests also
 * clear a static list shared between assemblies before asking for grips.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "FloorFixture.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "vantrel/assemblies/GratingComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

using namespace records;
using namespace floortest;
constexpr double kPi = std::numbers::pi;

// The qualified call skips the grating's own override and writes the base part alone. Tests put it
// in front of the expected tail, or use its size as the index where the tail begins.
Items baseRecordOf(const SteelAssemblyComponentData& data) {
    AcDbRecordingFiler filer;
    EXPECT_EQ(data.SteelAssemblyComponentData::dwgOut(&filer), Acad::eOk);
    return filer.items();
}

// Turns the flat stored boundary by the stored angle, axis and point, which gives the outline
// where the grating really lies.
AcGePoint3dArray trueBoundary(const GratingComponent& grating) {
    return transformed(verticesOf(grating.get_grating_boundary_path()),
                       AcGeMatrix3d::rotation(grating.GetRotateAngleForGrating(), grating.GetVAxisRotationForGrating(),
                                              grating.GetPointRotationForGrating()));
}

TEST(GratingRecord, WritesItsOwnTailAndReadsBackWhatItCanFile) {
    GratingComponent grating;
    grating.set_grating_boundary_path(outline({{0, 0}, {200, 0}, {200, 100}}, false).release());
    AcDb3dPolyline opening3d(AcDb::k3dSimplePoly, AcGePoint3dArray{{10, 10, 0}, {20, 10, 0}, {20, 20, 0}}, false);
    AcDbCircle circle(AcGePoint3d(150, 50, 0), AcGeVector3d::kZAxis, 10.0);
    // The empty slot in the middle is deliberate: it is written as kind 8 and counted, then
    // dropped on reading.
    grating.set_open_grating_list({&opening3d, nullptr, &circle});
    grating.SetRotateAngleForGrating(0.5);
    grating.SetVAxisRotationForGrating({0, 1, 0});
    grating.SetPointRotationForGrating({3, 0, 0});
    const Items base = baseRecordOf(grating);
    // The lightweight polyline body of the grating carries no closed flag.
    const Items boundary{int32(6),        int32(3), real(0),           point2d(0, 0),   real(0),
                         point2d(200, 0), real(0),  point2d(200, 100), vector(0, 0, 1), real(0)};
    // A curve's items begin with its kind: 6 for the lightweight polyline, 7 for the 3-D polyline,
    // 2 for the circle, and 8 where no curve can be written.
    const Items opening{int32(7), int32(3), point(10, 10, 0), point(20, 10, 0), point(20, 20, 0)};
    const Items round{int32(2), point(150, 50, 0), real(10), vector(0, 0, 1)};
    const Items frame{real(0.5), vector(0, 1, 0), point(3, 0, 0)};
    AcDbRecordingFiler filer;
    ASSERT_EQ(grating.dwgOut(&filer), Acad::eOk);
    // The tail runs boundary, number of openings, the openings, then the tilt frame. The number is
    // 3 because the empty slot counts.
    EXPECT_THAT(filer.items(), testing::ElementsAreArray(base + boundary + Items{int32(3)} + opening + Items{int32(8)} +
                                                         round + frame));

    GratingComponent read;
    // A boundary is already in place, so the read has to replace it and not merely fill an empty
    // field.
    read.set_grating_boundary_path(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0));
    filer.rewind();
    ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEndOfRecord());
    const auto* readBoundary = AcDbPolyline::cast(read.get_grating_boundary_path());
    ASSERT_NE(readBoundary, nullptr);
    // The outline was written open and comes back closed, as does the 3-D opening below.
    EXPECT_TRUE(readBoundary->isClosed());
    ASSERT_EQ(read.get_open_grating_list().length(), 2);
    EXPECT_TRUE(read.get_open_grating_list()[0]->isClosed());
    EXPECT_TRUE(read.getIsOpenning());
    AcDbRecordingFiler again;
    ASSERT_EQ(read.dwgOut(&again), Acad::eOk);
    // Written again, the list counts 2 and has no kind 8, while the rest of the record is
    // unchanged.
    EXPECT_THAT(again.items(), testing::ElementsAreArray(base + boundary + Items{int32(2)} + opening + round + frame));

    // A 3-D polyline boundary cannot be filed: kind 8, and reading that drops the boundary held.
    GratingComponent polyline3d;
    polyline3d.set_grating_boundary_path(
        new AcDb3dPolyline(AcDb::k3dSimplePoly, AcGePoint3dArray{{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, true));
    AcDbRecordingFiler lost;
    ASSERT_EQ(polyline3d.dwgOut(&lost), Acad::eOk);
    // The item right after the base part is the boundary's kind.
    EXPECT_EQ(lost.items()[baseRecordOf(polyline3d).size()], int32(8));
    lost.rewind();
    ASSERT_EQ(read.dwgIn(&lost), Acad::eOk);
    EXPECT_EQ(read.get_grating_boundary_path(), nullptr);
    EXPECT_FALSE(read.getIsOpenning());
}

// The base part fails first, so nothing of the tail may be applied.
TEST(GratingRecord, AFailedBaseRecordLeavesTheGratingAsItWas) {
    GratingComponent grating;
    AcDbCircle* held = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
    grating.set_grating_boundary_path(held);
    AcDbRecordingFiler filer;
    // After the leading zero the items look like a valid tail: no boundary, no openings, angle 1.
    // Had it been read, the held circle would be gone and the angle would no longer be 0.
    fill(filer, Items{int32(0), int32(8), int32(0), real(1), vector(1, 0, 0), point(0, 0, 0)});
    EXPECT_EQ(grating.dwgIn(&filer), Acad::eFilerError);
    EXPECT_EQ(grating.get_grating_boundary_path(), held);
    EXPECT_DOUBLE_EQ(grating.GetRotateAngleForGrating(), 0.0);
}

TEST(GratingKeys, BandingDefaultsJointDetailAndHiddenBanding) {
    GratingComponent grating;
    EXPECT_EQ(grating.get_assembly_type(), kAssemblyGrating);
    // Both bandings count as present until a value is stored, so a grating without these keys has
    // them.
    EXPECT_TRUE(grating.HasBoundaryBanding());
    EXPECT_TRUE(grating.HasSecondaryBanding());
    grating.SetBoundaryBanding(false);
    grating.SetSecondaryBanding(false);
    EXPECT_FALSE(grating.HasBoundaryBanding());
    EXPECT_FALSE(grating.HasSecondaryBanding());
    grating.SetIsJointDetail(true);
    EXPECT_FALSE(grating.GetIsJointDetail());
    EXPECT_EQ(grating.GetDrawingMode(), -1);
    EXPECT_EQ(grating.get_assembly_comp_version(), -1);

    grating.SetInfoHideBanding({}, 1);
    // An empty point list stores nothing, not even the key. Later calls add to the collection,
    // each list paired with its own kind.
    EXPECT_FALSE(grating.ExistingFieldName(L"INFO_BANDING_HIDE"));
    grating.SetInfoHideBanding({{1, 2, 3}}, 1);
    grating.SetInfoHideBanding({{4, 5, 6}, {7, 8, 9}}, 4);
    const PointListCollection pairs = grating.GetPointArrayCollectionAtField(L"INFO_BANDING_HIDE");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].second, 4);
    EXPECT_EQ(pairs[1].first.length(), 2);
}

// With an angle of 90 degrees about +Z, the load bar turns from +X to +Y, and the cross bar lies a
// further 90 degrees on, at -X.
TEST(GratingKeys, BarDirectionsTurnByTheBarAngleAndOnlyTheLoadBarIsStored) {
    GratingComponent grating;
    grating.set_v_normal(AcGeVector3d::kZAxis);
    grating.set_v_direct({0, 0, 7});
    grating.SetDoubleValueAtField(L"ANGLE", kPi / 2);
    EXPECT_TRUE(grating.getVdirCrossbar().isEqualTo({-1, 0, 0}));
    // The odd vector (0, 0, 7) is a marker: asking for the cross bar must leave it alone. The
    // check has to come before the load bar is asked for, since that overwrites it.
    EXPECT_EQ(grating.get_v_direct(), AcGeVector3d(0, 0, 7));
    EXPECT_TRUE(grating.getVdirLoadbar().isEqualTo({0, 1, 0}));
    EXPECT_TRUE(grating.get_v_direct().isEqualTo({0, 1, 0}));
}

TEST(GratingTransform, ATiltedGratingKeepsItsTrueBoundaryOpeningsAndHiddenBanding) {
    for (const auto& [angle, azimuth] :
         {std::pair{kPi / 3, kPi / 4}, std::pair{kOnePercent, 3 * kPi / 2}, std::pair{kOnePercent, kPi}}) {
        GratingComponent grating;
        auto plan = outline({{0, 0}, {100, 0}, {130, 50}, {30, 50}});
        // Taken before the plan is handed over, as the untouched outline is what the result is
        // compared with.
        const AcGePoint3dArray flat = verticesOf(plan.get());
        grating.set_grating_boundary_path(plan.release());
        // The opening lives on the stack and is merely referred to by the grating, yet the
        // transform moves it in place, as its centre shows below.
        AcDbCircle opening(AcGePoint3d(60, 25, 0), AcGeVector3d::kZAxis, 5.0);
        grating.set_open_grating_list({&opening, nullptr});
        grating.SetInfoHideBanding({{10, 0, 0}}, 1);
        grating.set_v_normal(AcGeVector3d::kZAxis);
        grating.set_v_direct(AcGeVector3d::kXAxis);
        // The tilt acts first and the translation after it. The tilt alone should come back as the
        // rotation angle.
        const AcGeMatrix3d m = AcGeMatrix3d::translation({1, 2, 3}) * tilt(angle, azimuth, {5, 5, 0});
        ASSERT_EQ(grating.transformBy(m), Acad::eOk);
        // The stored vertices must share one height: the tilt belongs in the frame, not in the
        // polyline.
        for (const AcGePoint3d& p : verticesOf(grating.get_grating_boundary_path())) {
            EXPECT_NEAR(p.z, verticesOf(grating.get_grating_boundary_path()).first().z, 1e-7);
        }
        // Flat boundary and frame together must give the same points as the original outline moved
        // by the whole matrix.
        expectPointsNear(trueBoundary(grating), transformed(flat, m));
        EXPECT_NEAR(grating.GetRotateAngleForGrating(), angle, 1e-9);
        AcGePoint3d centre(60, 25, 0), banding(10, 0, 0);
        expectPointNear(opening.center(), centre.transformBy(m));
        expectPointNear(grating.GetPointArrayCollectionAtField(L"INFO_BANDING_HIDE")[0].first[0],
                        banding.transformBy(m));
    }
}

// A turn about the grating's own normal goes into the bar angle and leaves the tilt at 0. The
// opening's centre moves from (60, 25) to about (39.46, 51.65), even with no boundary and an empty
// slot in the list.
TEST(GratingTransform, ALevelTurnSetsTheBarAngleAndNoBoundaryStillMovesTheRest) {
    GratingComponent grating;
    grating.set_v_normal(AcGeVector3d::kZAxis);
    grating.set_v_direct(AcGeVector3d::kXAxis);
    AcDbCircle opening(AcGePoint3d(60, 25, 0), AcGeVector3d::kZAxis, 5.0);
    grating.AddOpeningGrating(&opening);
    grating.AddOpeningGrating(nullptr);
    grating.set_start_point({1, 0, 0});
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(kPi / 6, AcGeVector3d::kZAxis);
    ASSERT_EQ(grating.transformBy(turn), Acad::eOk);
    EXPECT_NEAR(grating.GetAngle(), kPi / 6, 1e-9);
    expectPointNear(grating.get_start_point(), {std::cos(kPi / 6), std::sin(kPi / 6), 0});
    expectPointNear(opening.center(), {60 * std::cos(kPi / 6) - 25 * std::sin(kPi / 6),
                                       60 * std::sin(kPi / 6) + 25 * std::cos(kPi / 6), 0});
    EXPECT_DOUBLE_EQ(grating.GetRotateAngleForGrating(), 0.0);
}

TEST(GratingCopy, ACopyOwnsAClonedBoundaryAndSharesTheOpenings) {
    GratingComponent grating;
    grating.set_grating_boundary_path(outline({{0, 0}, {10, 0}, {10, 10}}).release());
    AcDbCircle opening(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 1.0);
    grating.AddOpeningGrating(&opening);
    GratingComponent copy(grating);
    ASSERT_NE(copy.get_grating_boundary_path(), nullptr);
    EXPECT_NE(copy.get_grating_boundary_path(), grating.get_grating_boundary_path());
    expectPointsNear(verticesOf(copy.get_grating_boundary_path()), verticesOf(grating.get_grating_boundary_path()));
    EXPECT_EQ(copy.get_open_grating_list()[0], &opening);
    GratingComponent assigned;
    // The target starts with a circle, so finding a polyline afterwards shows that assignment
    // replaced the boundary.
    assigned.set_grating_boundary_path(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0));
    assigned = grating;
    EXPECT_NE(AcDbPolyline::cast(assigned.get_grating_boundary_path()), nullptr);

    grating.set_new_open_grating_list({new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0)});
    grating.delete_new_open_grating_list();
    EXPECT_TRUE(grating.get_new_open_grating_list().isEmpty());
}

/// The radii of the circles of a new-opening list.
std::vector<double> radiiOf(const AcArray<AcDbCurve*>& curves) {
    // A curve that is no circle gives -1 instead of being skipped, so positions and count still
    // show in the comparison.
    std::vector<double> radii;
    for (AcDbCurve* curve : curves) {
        const AcDbCircle* circle = AcDbCircle::cast(curve);
        radii.push_back(circle == nullptr ? -1.0 : circle->radius());
    }
    return radii;
}

TEST(GratingCopy, ACopyHasNewOpeningsOfItsOwn) {
    // A call makes fresh curves, so the source and the target of the assignment begin with
    // separate lists.
    const auto newOpenings = [] {
        return AcArray<AcDbCurve*>{new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0),
                                   new AcDbCircle(AcGePoint3d(5, 0, 0), AcGeVector3d::kZAxis, 3.0)};
    };
    GratingComponent grating;
    grating.set_new_open_grating_list(newOpenings());
    GratingComponent copy(grating);
    GratingComponent assigned;
    // The pointers are kept aside because the assignment drops them from the list without deleting
    // the curves.
    const AcArray<AcDbCurve*> before = newOpenings();
    assigned.set_new_open_grating_list(before);
    assigned = grating;
    // The curves that the list held before the assignment stay the caller's.
    for (AcDbCurve* curve : before) delete curve;
    const std::unique_ptr<SteelAssemblyComponentData> duplicated(grating.duplicate());
    const auto* duplicate = dynamic_cast<const GratingComponent*>(duplicated.get());
    ASSERT_NE(duplicate, nullptr);

    const AcArray<AcDbCurve*> originals = grating.get_new_open_grating_list();
    for (const GratingComponent* other : std::vector<const GratingComponent*>{&copy, &assigned, duplicate}) {
        const AcArray<AcDbCurve*> curves = other->get_new_open_grating_list();
        EXPECT_THAT(radiiOf(curves), testing::ElementsAre(2.0, 3.0));
        // Equal radii alone would also fit shared pointers, so the curves must differ from the
        // originals by address too.
        for (AcDbCurve* curve : curves) EXPECT_FALSE(originals.contains(curve));
    }
    // Each list is deleted once through its own grating; the duplicate is dropped with its list.
    grating.delete_new_open_grating_list();
    copy.delete_new_open_grating_list();
    assigned.delete_new_open_grating_list();
    EXPECT_TRUE(copy.get_new_open_grating_list().isEmpty());
    EXPECT_TRUE(assigned.get_new_open_grating_list().isEmpty());
}

// The points gather in one array over the calls, three per curve, and are compared together at the
// end. The kinds are 1 for a line, 2 for a circle, 3 for an ellipse and 4 for an arc.
TEST(GratingBanding, ThreeMarkerPointsPerCurveKind) {
    AcGePoint3dArray points;
    int kind = -7;
    DbxUtils::GetInFoToHideBandingFromCur(nullptr, points, kind);
    // Without a curve the kind keeps its marker value, and no points are added, as the final list
    // begins with those of the line.
    EXPECT_EQ(kind, -7);
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    DbxUtils::GetInFoToHideBandingFromCur(&line, points, kind);
    EXPECT_EQ(kind, 1);
    AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 10.0);
    DbxUtils::GetInFoToHideBandingFromCur(&circle, points, kind);
    EXPECT_EQ(kind, 2);
    // Centre (1, 1), half axes 4 and 4 x 0.5 = 2: the markers are (-3, 1), (1, -1) and (5, 1).
    AcDbEllipse ellipse(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5);
    DbxUtils::GetInFoToHideBandingFromCur(&ellipse, points, kind);
    EXPECT_EQ(kind, 3);
    // An arc's end parameter pi/2 taken as a distance: the point pi/4 along the arc of radius 10.
    AcDbArc arc(AcGePoint3d(0, 0, 0), 10.0, 0.0, kPi / 2);
    DbxUtils::GetInFoToHideBandingFromCur(&arc, points, kind);
    EXPECT_EQ(kind, 4);
    // A length of pi/4 on radius 10 spans an angle of pi/40, so the middle marker lies near (9.97,
    // 0.78), close to the arc's start.
    const double t = kPi / 40;
    expectPointsNear(points, {{0, 0, 0},
                              {5, 0, 0},
                              {10, 0, 0},
                              {10, 0, 0},
                              {0, -10, 0},
                              {-10, 0, 0},
                              {-3, 1, 0},
                              {1, -1, 0},
                              {5, 1, 0},
                              {10, 0, 0},
                              {10 * std::cos(t), 10 * std::sin(t), 0},
                              {0, 10, 0}});
}

class GratingGrips : public FloorTest {
protected:
    GratingGrips() { makeEntity(kAssemblyGrating); }
    GratingComponent& grating() { return data<GratingComponent>(); }
    std::vector<Grip> grips() {
        // The static list may hold entries of earlier calls, so it is cleared before the grips are
        // gathered.
        SteelAssemblyComponentData::asm_ms_app_data_.setLogicalLength(0);
        EXPECT_EQ(grating().getGripPoints(entity_, grips_, 1, 1, AcGeVector3d::kZAxis, 0), Acad::eOk);
        return recorded();
    }
};

TEST_F(GratingGrips, OneGripPerEdgeInTheTruePlaneHandedOnWithItsCode) {
    EXPECT_TRUE(grips().empty());
    // Five vertices make five edges, but the one from (30, 50) to (30, 49.995) is just 0.005 long
    // and gets no grip. The closing edge runs back to the origin, with its middle at (15,
    // 24.9975).
    grating().set_grating_boundary_path(outline({{0, 0}, {100, 0}, {130, 50}, {30, 50}, {30, 49.995}}).release());
    grating().set_v_normal(AcGeVector3d::kZAxis);
    const AcGeMatrix3d m = tilt(kPi / 6, 0);
    // The tilt comes before the grips are asked for, so they must lie on the tilted edges and not
    // on the flat stored boundary.
    ASSERT_EQ(grating().transformBy(m), Acad::eOk);
    const std::vector<Grip> found = grips();
    ASSERT_EQ(found.size(), 4u);
    const AcGePoint3d edges[] = {{50, 0, 0}, {115, 25, 0}, {80, 50, 0}, {15, 24.9975, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(found[i].code, 900);
        EXPECT_EQ(found[i].element, -1);
        // Copied first, as transformBy changes the point it is called on.
        AcGePoint3d expected = edges[i];
        expectPointNear(found[i].point, expected.transformBy(m), 1e-6);
    }
    COMP_GRIP_INFOR info;
    // Dragging an edge is passed on to a command: the grip's code 900 comes back as the mode, with
    // 9000 as the sub-mode.
    EXPECT_EQ(drag(grating(), 1, info), kGripMoveByCommand);
    EXPECT_EQ(info.mode, 900);
    EXPECT_EQ(info.subMode, 9000);
}

}  // namespace
