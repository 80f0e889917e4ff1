/*
 * Checks the steel landing: the outlines it derives from its start point, direction, width,
 * length, height and position, the members built from them, its answers to point and width
 * queries, and its filed record. The layout and building cases start from landing(), which gives a
 * landing on a skewed plan, and compare skeleton lines through segmentsOf and expectSegments.
 * Grips and member building need the data inside a ProxyAssemblyComponent, so those cases hand the
 * data over first and then reach it through the entity.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "StairFixture.h"
#include "host/curves/AcDbLine.h"
#include "vantrel/assemblies/SteelLandingComponnent.h"
#include "vantrel/assemblies/SteelStairComponnent.h"
#include "vantrel/datamodel/SectionType.h"

namespace {

using namespace records;

// A skewed plan: the landing runs along D = (0.6, 0.8, 0); P = perp(D) = (-0.8, 0.6, 0).
const AcGePoint3d kStart(10, 20, 5);
// Both vectors have length 1 (0.36 + 0.64), so d * 4 spans the landing's length and p is half its
// width of 2. The slant keeps x and y apart: a swapped or dropped component shows up as a wrong
// point.
const AcGeVector3d kAlong(0.6, 0.8, 0), kAcross(-0.8, 0.6, 0);

/// A landing 2 wide and 4 long on the skewed plan, its start point where the position puts it.
std::unique_ptr<SteelLandingComponnent> landing(int position) {
    // The data stands alone here, with no entity around it. The caller owns it and releases it
    // when an entity is to take it over.
    auto made = std::make_unique<SteelLandingComponnent>();
    made->set_start_point(kStart);
    made->set_v_direct(kAlong);
    made->SetDoubleValueAtField(landingkey::kWidth, 2);
    made->SetDoubleValueAtField(landingkey::kLength, 4);
    made->SetDoubleValueAtField(landingkey::kHeight, 3);
    made->SetIntegerValueAtField(landingkey::kPosition, position);
    return made;
}

struct Segment {
    AcGePoint3d start, end;
};

/// The lines of the list as segments; the lines are deleted.
std::vector<Segment> segmentsOf(AcArray<AcDbCurve*> curves) {
    std::vector<Segment> segments;
    for (AcDbCurve* curve : curves) {
        const auto* line = AcDbLine::cast(curve);
        // An ASSERT returns without a value and so does not compile in a function that returns
        // one. Going on also lets the remaining curves be deleted; a curve that is no line is left
        // out of the result.
        EXPECT_NE(line, nullptr);
        if (line != nullptr) segments.push_back({line->startPoint(), line->endPoint()});
        delete curve;
    }
    return segments;
}

void expectSegments(const std::vector<Segment>& actual, const std::vector<Segment>& expected) {
    // A size mismatch leaves this helper before the loop can index past the shorter list, but it
    // does not end the calling test. Order and direction count: the same outline listed from
    // another corner fails.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        expectNear(actual[i].start, expected[i].start, 1e-9);
        expectNear(actual[i].end, expected[i].end, 1e-9);
    }
}

class Landing : public AssemblyTest {};

TEST_F(Landing, LaysOutItsSideFrameFromTheStartEdge) {
    const AcGePoint3d s = kStart;
    const AcGeVector3d p = kAcross, d = kAlong;
    const auto frame = landing(1);
    // Both arguments are the start point, so the side lengths can come only from the stored width
    // and length. In plan the outline goes (9.2, 20.6), (10.8, 19.4), (13.2, 22.6), (11.6, 23.8)
    // and back, at z = 5.
    expectSegments(segmentsOf(frame->CreateSkeletonSideFrame(s, s)),
                   {{s + p, s - p}, {s - p, s - p + d * 4}, {s - p + d * 4, s + p + d * 4}, {s + p + d * 4, s + p}});

    // Position 0 puts the start point on the +P edge, 2 on the -P edge; the skeleton starts one half width off.
    auto left = landing(0), right = landing(2);
    ProxyAssemblyComponent entity(left.release());
    // Codes 30 to 33 stand at the middles of the start edge, the +P side, the far edge and the -P
    // side. For position 0 the long sides pass through s and s - p * 2, which puts the middle of
    // the start edge at s - p.
    expectGrips(gripsOf(*entity.get_steel_data_for_write(false), &entity),
                {{30, s - p}, {31, s + d * 2}, {32, s - p + d * 4}, {33, s - p * 2 + d * 2}});
    ProxyAssemblyComponent other(right.release());
    expectGrips(gripsOf(*other.get_steel_data_for_write(false), &other),
                {{30, s + p}, {31, s + p * 2 + d * 2}, {32, s + p + d * 4}, {33, s + d * 2}});
}

TEST_F(Landing, LaysOutJoistsAtEqualStepsAndColumnsDownFromTheCorners) {
    const AcGePoint3d s = kStart;
    const AcGeVector3d p = kAcross, d = kAlong, down(0, 0, -3);
    auto frame = landing(1);
    // Three joists divide the length of 4 into four steps of 1, so they stand at 1, 2 and 3 and
    // none falls on an end edge.
    frame->SetIntegerValueAtField(landingkey::kInteriorCount, 3);
    expectSegments(segmentsOf(frame->CreateSkeletonInterior(s, s)),
                   {{s + d + p, s + d - p}, {s + d * 2 + p, s + d * 2 - p}, {s + d * 3 + p, s + d * 3 - p}});
    for (int none : {0, -2}) {
        frame->SetIntegerValueAtField(landingkey::kInteriorCount, none);
        EXPECT_TRUE(frame->CreateSkeletonInterior(s, s).isEmpty());
    }
    // The columns take the corners in another order than the side frame: out along the +P side,
    // then back along the -P side. Each starts at the landing's level, z = 5, and ends 3 lower, at
    // z = 2.
    expectSegments(segmentsOf(frame->CreateSkeletonColumn(s, s)), {{s + p, s + p + down},
                                                                   {s + p + d * 4, s + p + d * 4 + down},
                                                                   {s - p + d * 4, s - p + d * 4 + down},
                                                                   {s - p, s - p + down}});
}

TEST_F(Landing, BuildsOneMemberAlongEachSideAndKeepsThemWhenBuiltAgain) {
    auto* data = landing(0).release();
    // The template is made now but goes into its slot only after the first CreateElements call, so
    // that call meets an empty slot.
    SteelComponentData* side = data->initElementByType(kWideFlange);
    side->SetDoubleValueAtField(L"DEPTH", 200);
    side->SetDoubleValueAtField(L"WIDTH", 100);
    side->SetDoubleValueAtField(L"TF", 8);
    side->SetDoubleValueAtField(L"TW", 5);
    const AcDbObjectId id = append(new ProxyAssemblyComponent(data));
    AcDbObjectPointer<ProxyAssemblyComponent> entity(id, AcDb::kForWrite);
    ASSERT_TRUE(entity);
    auto& held = *entity->get_steel_data_for_write(true);

    // Without a side-frame template nothing is built.
    EXPECT_FALSE(held.CreateElements(entity.get()));
    EXPECT_TRUE(entity->allElementIds().isEmpty());

    held.SetMemberDataAt(side, SteelLandingComponnent::kSideFrameSlot);
    ASSERT_TRUE(held.CreateElements(entity.get()));
    const AcArray<AcDbObjectId> first = entity->allElementIds();
    ASSERT_EQ(first.length(), 4);
    const AcGePoint3d s = kStart;
    const AcGeVector3d p = kAcross, d = kAlong;
    // With position 0 the first member begins at s itself, and the -P side lies a full width away,
    // at s - p * 2.
    const Segment expected[] = {
        {s, s - p * 2}, {s - p * 2, s - p * 2 + d * 4}, {s - p * 2 + d * 4, s + d * 4}, {s + d * 4, s}};
    // The element type doubles as the number of the side: each of 0 to 3 holds one member, in the
    // order of the skeleton lines.
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        ASSERT_EQ(entity->elementIds(type).length(), 1);
        AcDbObjectPointer<VantrelSteelComponent> member(entity->elementIds(type).first());
        ASSERT_TRUE(member);
        expectNear(member->getStartPoint(), expected[type].start, 1e-9);
        expectNear(member->getEndPoint(), expected[type].end, 1e-9);
        EXPECT_TRUE(member->getNormal().isEqualTo((expected[type].end - expected[type].start).normal()));
        EXPECT_GT(massOf(*member).volume, 0.0);
    }

    // A second build has to move the members in place and keep their ids, so that references held
    // by id stay good. The first member starts at the landing's start point, which shows the move
    // directly.
    held.set_start_point({0, 0, 0});
    ASSERT_TRUE(held.CreateElements(entity.get()));
    EXPECT_EQ(entity->allElementIds(), first);
    AcDbObjectPointer<VantrelSteelComponent> moved(entity->elementIds(0).first());
    expectNear(moved->getStartPoint(), {0, 0, 0}, 1e-9);
}

TEST_F(Landing, AnswersItsPointsAndTheStairWidth) {
    SteelLandingComponnent frame;
    frame.set_start_point({1, 2, 3});
    frame.set_v_direct({1, 0, 0});
    frame.set_v_normal({0, 0, 1});
    frame.SetDoubleValueAtField(landingkey::kWidth, 2);
    frame.SetDoubleValueAtField(landingkey::kLength, 4);
    frame.SetDoubleValueAtField(landingkey::kHeight, 3);
    EXPECT_EQ(frame.GetFrontPoint(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(frame.GetRightPoint(), AcGePoint3d(1, 2, 3));
    // D x N = -Y, so the left point lies at +Y, half the width across, half the length along and H up.
    EXPECT_EQ(frame.GetLeftPoint(), AcGePoint3d(3, 3, 6));

    auto* stair = new SteelStairComponnent();
    stair->SetDoubleValueAtField(stairkey::kWidth, 1200);
    const AcDbObjectId stairId = append(new ProxyAssemblyComponent(stair));
    EXPECT_EQ(frame.get_width_stair_on_landing(stairId), 1200);
    // The width is read from the store, whatever class holds it.
    auto* other = new PlainAssembly(kAssemblyStair);
    other->SetDoubleValueAtField(L"WIDTH", 900);
    EXPECT_EQ(frame.get_width_stair_on_landing(append(new ProxyAssemblyComponent(other))), 900);
    // A default-made entity, an object that is no assembly and a null id all give a width of 0
    // instead of a failure.
    EXPECT_EQ(frame.get_width_stair_on_landing(append(new ProxyAssemblyComponent())), 0.0);
    EXPECT_EQ(frame.get_width_stair_on_landing(someObject()), 0.0);
    EXPECT_EQ(frame.get_width_stair_on_landing(AcDbObjectId()), 0.0);

    // Types 142 and 129 have no default location and give -1. Tubing gives 0, which is a different
    // answer, so a caller has to test for a negative value and not for zero.
    const struct {
        int type, location;
    } joists[] = {{kWideFlange, 8},     {kChannel, 8},          {kAngle, 6},    {kFlatBar, 6}, {kTee, 5},
                  {kStructuralPipe, 1}, {kStructuralTubing, 0}, {kAngleLip, 0}, {142, -1},     {129, -1}};
    for (const auto& c : joists) EXPECT_EQ(frame.getDefaulInsertLocationForMainJoist(c.type), c.location) << c.type;

    // Components very close to zero are snapped to it one by one, while the 5 stays.
    AcGePoint3d point(0.000001, 5, -0.000002);
    SteelLandingComponnent::process_point_for_tolerance(point);
    EXPECT_EQ(point, AcGePoint3d(0, 5, 0));
    // A NaN in one component resets the whole point, so the valid 5 and 6 are lost too.
    point.set(std::numeric_limits<double>::quiet_NaN(), 5, 6);
    SteelLandingComponnent::process_point_for_tolerance(point);
    EXPECT_EQ(point, AcGePoint3d(0, 0, 0));
}

TEST_F(Landing, FilesTheAssemblyRecordAlone) {
    SteelLandingComponnent frame;
    frame.SetAssemblyGUID(L"G");
    AcDbRecordingFiler filer;
    ASSERT_EQ(frame.dwgOut(&filer), Acad::eOk);
    EXPECT_THAT(filer.items(), testing::ElementsAreArray(emptyAssemblyRecord()));
    filer.rewind();
    SteelLandingComponnent read;
    ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
    EXPECT_EQ(read.GetAssemblyGUID(), CString(L"G"));
    // The record begins with its version, 2019 when written; a 0 in that place is refused.
    fill(filer, Items{int32(0)});
    EXPECT_EQ(read.dwgIn(&filer), Acad::eFilerError);
}

}  // namespace
