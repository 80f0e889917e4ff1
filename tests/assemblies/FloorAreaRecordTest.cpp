/*
 * Checks the record that floor areas write through a recording filer: the base record, then a tail
 * of boundary, openings and frame. The tests spell out the expected tail, compare it with what
 * dwgOut produced, then rewind the same filer and read it into another object. A curve is filed as
 * an integer kind followed by its body, and kind 8 marks one that has no body. Further tests feed
 * composed records to dwgIn to see what a slab keeps when something in them is unknown, invalid or
 * cut off. The last test goes through the entity, which chooses the data class.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "FloorFixture.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "vantrel/assemblies/ConcreteSlabComponnent.h"
#include "vantrel/assemblies/GratingComponent.h"
#include "vantrel/assemblies/SteelDeckingComponnent.h"

namespace {

using namespace records;
using namespace floortest;

/// The base record that the data writes ahead of its own tail.
Items baseRecordOf(const SteelAssemblyComponentData& data) {
    AcDbRecordingFiler filer;
    // The qualified name switches off virtual dispatch, so only the base part is written even when
    // the data is a slab or a deck. The size of the result is therefore the index at which the
    // tail starts in a full record.
    EXPECT_EQ(data.SteelAssemblyComponentData::dwgOut(&filer), Acad::eOk);
    return filer.items();
}

// Owns the curves that the tests lend out. A slab takes raw pointers and hands the same pointers
// back, so a curve must stay alive for as long as a slab uses it.
class FloorAreaRecord : public AssemblyTest {
protected:
    FloorAreaRecord() {
        boundary_ = outline({{0, 0}, {100, 0}, {130, 50}, {30, 50}});
        // Left open, like the 3-D polyline below, so that a reader which closes openings can be
        // told from one that keeps their state.
        openPolyline_ = outline({{10, 10}, {20, 10}, {20, 20}}, false);
        polyline3d_ = std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly,
                                                       AcGePoint3dArray{{40, 10, 0}, {50, 10, 0}, {50, 20, 0}}, false);
        circle_ = std::make_unique<AcDbCircle>(AcGePoint3d(60, 25, 0), AcGeVector3d::kZAxis, 5.0);
        line_ = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    }

    /// Boundary, the five kinds of opening (one of them null, one a line) and a frame.
    void fillArea(ConcreteSlabComponnent& slab) {
        slab.SetDescription(L"Level 2");
        slab.setConcreteSlabPath(boundary_.get());
        for (AcDbCurve* curve : {static_cast<AcDbCurve*>(openPolyline_.get()),
                                 static_cast<AcDbCurve*>(polyline3d_.get()), static_cast<AcDbCurve*>(circle_.get())}) {
            slab.AddOpeningSlab(curve);
        }
        // The null and the line enter through the setter, which replaces the whole list. The slab
        // then holds five openings, three with a body to file and two without.
        AcArray<AcDbCurve*> openings = slab.get_open_slab_list();
        openings.append(nullptr);
        openings.append(line_.get());
        slab.set_open_slab_list(openings);
        slab.SetRotateAngleForSlab(0.25);
        slab.SetVAxisRotationForSlab({0, 1, 0});
        slab.SetPointRotationForSlab({1, 2, 0});
    }

    // A boundary polyline is filed as kind 6, the vertex count 4, a real and a plan point per
    // vertex, then a vector, a real and a trailing boolean.
    static Items boundaryItems() {
        return {int32(6),         int32(4), real(0),         point2d(0, 0),   real(0), point2d(100, 0), real(0),
                point2d(130, 50), real(0),  point2d(30, 50), vector(0, 0, 1), real(0), boolean(true)};
    }
    // The leading count includes openings without a body: three curves plus the null and the line
    // give 5, and the last two follow as a bare 8 each. A polyline here lacks the trailing boolean
    // of the boundary. Kind 7 is the 3-D polyline, and kind 2 the circle with centre, radius and
    // normal.
    static Items openingItems(bool withUnfiled) {
        Items items{int32(withUnfiled ? 5 : 3),
                    int32(6),
                    int32(3),
                    real(0),
                    point2d(10, 10),
                    real(0),
                    point2d(20, 10),
                    real(0),
                    point2d(20, 20),
                    vector(0, 0, 1),
                    real(0),
                    int32(7),
                    int32(3),
                    point(40, 10, 0),
                    point(50, 10, 0),
                    point(50, 20, 0),
                    int32(2),
                    point(60, 25, 0),
                    real(5),
                    vector(0, 0, 1)};
        if (withUnfiled) items = items + Items{int32(8), int32(8)};
        return items;
    }
    // Repeats the angle, axis and point that fillArea sets, in filing order, so the two have to
    // change together.
    static Items frameItems() { return {real(0.25), vector(0, 1, 0), point(1, 2, 0)}; }

    std::unique_ptr<AcDbPolyline> boundary_, openPolyline_;
    std::unique_ptr<AcDb3dPolyline> polyline3d_;
    std::unique_ptr<AcDbCircle> circle_;
    std::unique_ptr<AcDbLine> line_;
};

TEST_F(FloorAreaRecord, SlabWritesBoundaryOpeningsAndFrameAfterTheBaseRecordAndReadsThemBack) {
    ConcreteSlabComponnent slab;
    fillArea(slab);
    const Items base = baseRecordOf(slab);
    AcDbRecordingFiler filer;
    ASSERT_EQ(slab.dwgOut(&filer), Acad::eOk);
    EXPECT_THAT(filer.items(), testing::ElementsAreArray(base + boundaryItems() + openingItems(true) + frameItems()));

    // The null opening and the line are gone; the open polyline comes back closed.
    auto read = std::make_unique<ConcreteSlabComponnent>();
    filer.rewind();
    ASSERT_EQ(read->dwgIn(&filer), Acad::eOk);
    // Reaching the end shows that the reader took exactly as many items as the writer produced; a
    // reader out of step would leave some over.
    EXPECT_TRUE(filer.atEndOfRecord());
    // The tail holds no text, so the description can only have travelled in the base record.
    EXPECT_EQ(read->GetDescription(), CString(L"Level 2"));
    const auto* boundary = AcDbPolyline::cast(read->GetSlabBoundaryPath());
    ASSERT_NE(boundary, nullptr);
    EXPECT_TRUE(boundary->isClosed());
    const AcArray<AcDbCurve*> openings = read->get_open_slab_list();
    ASSERT_EQ(openings.length(), 3);
    EXPECT_TRUE(openings[0]->isClosed());
    EXPECT_TRUE(openings[1]->isClosed());
    EXPECT_NE(AcDbCircle::cast(openings[2]), nullptr);
    EXPECT_DOUBLE_EQ(read->GetRotateAngleForSlab(), 0.25);

    // Opened equal: it writes the same record less the two openings that cannot be filed.
    AcDbRecordingFiler again;
    // The base of the first slab is reused here, so this also checks that the base part survives
    // the round trip unchanged. The opening count drops from 5 to 3.
    ASSERT_EQ(read->dwgOut(&again), Acad::eOk);
    EXPECT_THAT(again.items(), testing::ElementsAreArray(base + boundaryItems() + openingItems(false) + frameItems()));

    // A copy shares the curves that the reader made, and keeps them alive after the original is gone.
    std::unique_ptr<SteelAssemblyComponentData> copy(read->duplicate());
    // A cast to a reference throws when the type is wrong, so a duplicate that came back as a
    // plain base object fails the test here.
    auto& copied = dynamic_cast<ConcreteSlabComponnent&>(*copy);
    EXPECT_EQ(copied.GetSlabBoundaryPath(), read->GetSlabBoundaryPath());
    read.reset();
    EXPECT_EQ(AcDbPolyline::cast(copied.GetSlabBoundaryPath())->numVerts(), 4u);
    EXPECT_EQ(copied.get_open_slab_list()[1]->isClosed(), true);
}

TEST_F(FloorAreaRecord, DeckingFilesCircleAndEllipseBodiesAndAnAreaWithoutBoundaryAsNone) {
    SteelDeckingComponnent decking;
    AcDbCircle circle(AcGePoint3d(5, 6, 7), AcGeVector3d::kZAxis, 40.0);
    AcDbEllipse ellipse(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5);
    decking.setDeckingBoundaryPath(&circle);
    decking.AddOpeningDecking(&ellipse);
    decking.AddOpeningDecking(nullptr);
    // The null was dropped on adding, so the record below carries an opening count of 1 rather
    // than a second, empty entry.
    ASSERT_EQ(decking.get_open_decking_list().length(), 1);
    const Items base = baseRecordOf(decking);
    AcDbRecordingFiler filer;
    ASSERT_EQ(decking.dwgOut(&filer), Acad::eOk);
    const Items& items = filer.items();
    // Kind 2 with the circle's body, then the opening count 1 and kind 3 for the ellipse. The
    // ellipse's own body is not compared item by item; its major axis is checked after reading.
    const Items circleTail{int32(2), point(5, 6, 7), real(40), vector(0, 0, 1), int32(1), int32(3)};
    // Guards the comparison below, which would otherwise run past the end of a record that is too
    // short.
    ASSERT_GT(items.size(), base.size() + circleTail.size());
    EXPECT_TRUE(std::equal(circleTail.begin(), circleTail.end(), items.begin() + base.size()));
    // The frame was not set, so the last three items are its defaults: angle 0, the X axis and the
    // origin.
    EXPECT_THAT(Items(items.end() - 3, items.end()), testing::ElementsAre(real(0), vector(1, 0, 0), point(0, 0, 0)));

    SteelDeckingComponnent read;
    filer.rewind();
    ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEndOfRecord());
    const auto* readCircle = AcDbCircle::cast(read.getDeckingBoundaryPath());
    ASSERT_NE(readCircle, nullptr);
    EXPECT_EQ(readCircle->center(), AcGePoint3d(5, 6, 7));
    EXPECT_DOUBLE_EQ(readCircle->radius(), 40.0);
    ASSERT_EQ(read.get_open_decking_list().length(), 1);
    const auto* readEllipse = AcDbEllipse::cast(read.get_open_decking_list()[0]);
    ASSERT_NE(readEllipse, nullptr);
    EXPECT_EQ(readEllipse->majorAxis(), AcGeVector3d(4, 0, 0));

    // No boundary: kind 8, no body, and reading it drops the boundary held before.
    SteelDeckingComponnent empty;
    AcDbRecordingFiler none;
    ASSERT_EQ(empty.dwgOut(&none), Acad::eOk);
    const Items emptyBase = baseRecordOf(empty);
    EXPECT_THAT(Items(none.items().begin() + emptyBase.size(), none.items().end()),
                testing::ElementsAre(int32(8), int32(0), real(0), vector(1, 0, 0), point(0, 0, 0)));
    none.rewind();
    // The target still holds the circle and the ellipse from the first read, so the checks below
    // show that reading replaces old content instead of adding to it.
    ASSERT_EQ(read.dwgIn(&none), Acad::eOk);
    EXPECT_EQ(read.getDeckingBoundaryPath(), nullptr);
    EXPECT_TRUE(read.get_open_decking_list().isEmpty());
}

TEST_F(FloorAreaRecord, AnUnknownBoundaryKindKeepsTheBoundaryAndAnotherCurveClassIsLost) {
    ConcreteSlabComponnent slab;
    slab.setConcreteSlabPath(boundary_.get());
    const Items base = baseRecordOf(slab);
    AcDbRecordingFiler filer;
    // Kind 5 stands where the boundary kind belongs, and the opening count 0 follows at once. The
    // reader must take no body for it; the angle 0.5 arriving intact shows that it stayed in step.
    // Unlike kind 8, which clears the boundary, this leaves the earlier pointer in place.
    fill(filer, base + Items{int32(5), int32(0), real(0.5), vector(0, 1, 0), point(0, 0, 0)});
    ASSERT_EQ(slab.dwgIn(&filer), Acad::eOk);
    EXPECT_EQ(slab.GetSlabBoundaryPath(), boundary_.get());
    EXPECT_DOUBLE_EQ(slab.GetRotateAngleForSlab(), 0.5);

    slab.setConcreteSlabPath(line_.get());
    AcDbRecordingFiler out;
    ASSERT_EQ(slab.dwgOut(&out), Acad::eOk);
    // The first item after the base is the boundary kind. A line is filed as 8, the same as no
    // boundary, so it would not come back on reading.
    EXPECT_EQ(out.items()[base.size()], int32(8));
}

TEST_F(FloorAreaRecord, AFailedBaseRecordIsAnsweredBeforeTheTailAndAFilerErrorIsReported) {
    ConcreteSlabComponnent slab;
    slab.setConcreteSlabPath(boundary_.get());
    slab.AddOpeningSlab(circle_.get());
    AcDbRecordingFiler filer;
    // A single 0 stands in for the base record and a complete tail follows. The boundary and the
    // one opening must stay as they were, which shows that the tail was not read.
    fill(filer, Items{int32(0)} + boundaryItems() + openingItems(false) + frameItems());
    EXPECT_EQ(slab.dwgIn(&filer), Acad::eFilerError);
    EXPECT_EQ(slab.GetSlabBoundaryPath(), boundary_.get());
    EXPECT_EQ(slab.get_open_slab_list().length(), 1);

    // A record cut inside the openings answers the filer's error, not success.
    const Items base = baseRecordOf(ConcreteSlabComponnent());
    Items cut = base + boundaryItems() + openingItems(false);
    // Six items fewer removes the circle (kind, centre, radius, normal) and the last two points of
    // the 3-D polyline. Its count still says 3 while one point is left, so the reader runs out in
    // the middle of a body.
    cut.resize(cut.size() - 6);
    fill(filer, cut);
    EXPECT_NE(slab.dwgIn(&filer), Acad::eOk);
}

TEST_F(FloorAreaRecord, TheBodyHelpersWriteWhatTheirReadersTakeBack) {
    ConcreteSlabComponnent slab;
    AcDbRecordingFiler filer;
    slab.writePolyLine3d(nullptr, &filer);
    slab.writePolyLine(nullptr, &filer);
    slab.writeCircle(nullptr, &filer);
    // The three calls with null curves yield one item between them, a count of 0.
    EXPECT_THAT(filer.items(), testing::ElementsAre(int32(0)));

    filer.clear();
    slab.writePolyLine3d(polyline3d_.get(), &filer);
    slab.writePolyLine(openPolyline_.get(), &filer);
    filer.rewind();
    AcDb3dPolyline* polyline3d = nullptr;
    AcDbPolyline* polyline = nullptr;
    // The filer is read in sequence, so the readers have to be called in the order in which the
    // bodies were written.
    slab.readPolyLine3d(polyline3d, &filer);
    slab.readPolyLine(polyline, &filer);
    // The readers hand over new curves that the caller must delete. Taking ownership before the
    // assertions avoids a leak when one of them returns early.
    const std::unique_ptr<AcDb3dPolyline> own3d(polyline3d);
    const std::unique_ptr<AcDbPolyline> own(polyline);
    ASSERT_NE(polyline3d, nullptr);
    ASSERT_NE(polyline, nullptr);
    expectPointsNear(verticesOf(polyline3d), verticesOf(polyline3d_.get()));
    EXPECT_TRUE(polyline3d->isClosed());
    expectPointsNear(verticesOf(polyline), verticesOf(openPolyline_.get()));
    EXPECT_TRUE(polyline->isClosed());
}

using FloorFactory = FloorTest;

TEST_F(FloorFactory, EachAreaCodeMakesItsClassAndTheEntityFilesAndReadsItsTail) {
    // A type_info cannot be copied, so each case holds a reference; the object behind typeid lives
    // until the program ends.
    const struct {
        long type;
        const std::type_info& made;
    } cases[] = {{kAssemblyGrating, typeid(GratingComponent)},
                 {kAssemblyDecking, typeid(SteelDeckingComponnent)},
                 {kAssemblyConcreteSlab, typeid(ConcreteSlabComponnent)}};
    for (const auto& c : cases) {
        ProxyAssemblyComponent entity;
        entity.InitAssemblyByType(c.type);
        ASSERT_NE(entity.get_steel_data_for_read(), nullptr) << c.type;
        const SteelAssemblyComponentData& data = *entity.get_steel_data_for_read();
        // Applied to a reference to a polymorphic object, typeid gives the class that was really
        // made, not the declared base.
        EXPECT_EQ(typeid(data), c.made) << c.type;
        EXPECT_EQ(data.get_assembly_type(), c.type);
    }

    makeEntity(kAssemblyConcreteSlab);
    auto& slab = data<ConcreteSlabComponnent>();
    auto boundary = outline({{0, 0}, {10, 0}, {10, 5}});
    slab.setConcreteSlabPath(boundary.get());
    slab.SetRotateAngleForSlab(0.1);
    AcDbRecordingFiler filer;
    ASSERT_EQ(entity_->dwgOutFields(&filer), Acad::eOk);
    // No type is set on this entity, so the slab found after reading must have been created from
    // what the record says.
    ProxyAssemblyComponent read;
    filer.rewind();
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    const auto* readSlab = dynamic_cast<const ConcreteSlabComponnent*>(read.get_steel_data_for_read());
    ASSERT_NE(readSlab, nullptr);
    expectPointsNear(verticesOf(readSlab->GetSlabBoundaryPath()), verticesOf(boundary.get()));
    EXPECT_DOUBLE_EQ(readSlab->GetRotateAngleForSlab(), 0.1);
}

}  // namespace
