/*
 * Section data is written to an in-memory filer and the items peculiar to gratings and decks are
 * compared one by one with the expected record. tailOf cuts away what comes before and after that
 * part, using the length of the store's record from storeItems, and readBack feeds a whole record
 * to a new object. Writing the object read once more then shows whether values survived, not just
 * the layout.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SectionFixture.h"
#include "datamodel/Records.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/geometry/AcGePoint2d.h"
#include "vantrel/sections/CDeckSection.h"
#include "vantrel/sections/GratingSection.h"

using namespace records;

namespace {

/// The store's own record, whose items its own tests check.
Items storeItems(const SteelComponentData& data) {
    AcDbRecordingFiler filer;
    // The qualified name bypasses the override, so only the base class writes; tailOf relies on
    // this count to find where the type's own items begin.
    data.ComponentDataField::dwgOutFields(&filer);
    return filer.items();
}

/// The items of a section record without a path between the path tag and the relation lists: the type's own part.
Items tailOf(const SteelComponentData& data) {
    AcDbRecordingFiler filer;
    EXPECT_EQ(data.dwgOutFields(&filer), Acad::eOk);
    const Items items = filer.items();
    // The version, the store, fields 3 to 27 and the path tag 8 come first; three empty lists, the assembly and the
    // part type last.
    const size_t begin = 1 + storeItems(data).size() + 25 + 1;
    // This guards the offset: if the common fields grow or shrink, the item before the tail is no
    // longer the path tag, and the failure shows here as well as in the comparison of tails.
    EXPECT_EQ(items[begin - 1], int32(8));
    // The five closing items must still fit after the start, otherwise the end iterator would fall
    // before the beginning. Exactly five left gives an empty tail.
    if (items.size() < begin + 5) return {};
    return Items(items.begin() + static_cast<long>(begin), items.end() - 5);
}

/// The data read back from its own record, which the read must use up.
template <class T>
std::unique_ptr<T> readBack(const SteelComponentData& data, int type) {
    AcDbRecordingFiler filer;
    data.dwgOutFields(&filer);
    // Writing leaves the filer at its end, so it must go back to the first item before the read.
    filer.rewind();
    std::unique_ptr<T> read(dynamic_cast<T*>(SteelComponentData::CreateDataFromType(type)));
    EXPECT_EQ(read->dwgInFields(&filer), Acad::eOk);
    // Items left over would mean that writing and reading disagree about the layout, even when the
    // read itself reports eOk.
    EXPECT_TRUE(filer.atEndOfRecord());
    return read;
}

/// A closed polyline (0,0) - (2,0) - (2,1), its last segment a half circle bulging out.
AcDbPolyline* bulgedTriangle() {
    auto* polyline = new AcDbPolyline;
    polyline->addVertexAt(0, {0, 0});
    polyline->addVertexAt(1, {2, 0});
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees. It belongs
    // to the segment starting at its vertex, which here exists only because the polyline is
    // closed.
    polyline->addVertexAt(2, {2, 1}, 1.0);
    polyline->setClosed(true);
    return polyline;
}

TEST(FloorRecord, AGratingFilesItsPolylineCircleOrEllipseBoundary) {
    const struct {
        const char* name;
        // A function makes a new curve for its case, since the grating takes ownership of the one
        // it is given.
        std::function<AcDbCurve*()> boundary;
        // The first item tells the kind of curve: 6 polyline, 2 circle, 3 ellipse. The polyline
        // goes on with its vertex count and, for each vertex, the bulge before the point, so
        // real(1) stands ahead of (2,1).
        Items tail;
    } cases[] = {
        {"polyline",
         bulgedTriangle,
         {int32(6), int32(3), real(0), point2d(0, 0), real(0), point2d(2, 0), real(1), point2d(2, 1), vector(0, 0, 1),
          real(0), boolean(true)}},
        {"circle",
         [] {
             return new AcDbCircle({1, 2, 3}, {0, 0, 1}, 4);
         },
         {int32(2), point(1, 2, 3), real(4), vector(0, 0, 1)}},
        {"ellipse",
         [] {
             return new AcDbEllipse({1, 0, 0}, {0, 0, 1}, {3, 0, 0}, 0.5);
         },
         {int32(3), point(1, 0, 0), vector(0, 0, 1), vector(3, 0, 0), real(0.5)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grating = flatData<GratingSection>(kGrating);
        grating->SetGratingBoundary(c.boundary());
        EXPECT_EQ(tailOf(*grating), c.tail);
        const auto read = readBack<GratingSection>(*grating, kGrating);
        ASSERT_NE(read->GetGratingBoundary(), nullptr);
        EXPECT_EQ(read->GetGratingBoundary()->isA(), grating->GetGratingBoundary()->isA());
        // Equal classes alone would not reveal a wrong radius or vertex; writing the copy again
        // compares every filed value.
        EXPECT_EQ(tailOf(*read), c.tail);
    }
}

TEST(FloorRecord, AGratingWithoutAFiledBoundaryWritesTheTagAlone) {
    // A line is accepted as a boundary but is not a kind that is filed, so it leaves the same
    // record as no boundary at all and is gone after reading.
    for (AcDbCurve* boundary :
         {static_cast<AcDbCurve*>(nullptr), static_cast<AcDbCurve*>(new AcDbLine({0, 0, 0}, {1, 0, 0}))}) {
        auto grating = flatData<GratingSection>(kGrating);
        grating->SetGratingBoundary(boundary);
        EXPECT_EQ(tailOf(*grating), Items{int32(8)});
        const auto read = readBack<GratingSection>(*grating, kGrating);
        EXPECT_EQ(read->GetGratingBoundary(), nullptr);
        RegionList regions;
        EXPECT_FALSE(read->createRegions(&regions.items));
    }
}

TEST(FloorRecord, ADeckFilesItsModeAndOnlyInBoundaryModeItsBoundary) {
    // The deck only borrows this circle, so the test keeps ownership and must keep it alive while
    // the deck uses it.
    const std::unique_ptr<AcDbCircle> circle(new AcDbCircle({1, 2, 0}, {0, 0, 1}, 3));
    auto deck = flatData<CDeckSection>(kDeck);
    deck->SetDeckingBoundary(circle.get());
    // A new deck is in rib mode, filed as 1. The circle is set but not written: tag 8 stands in
    // its place, so the deck read back has none.
    EXPECT_EQ(tailOf(*deck), (Items{int32(1), int32(8)}));
    auto read = readBack<CDeckSection>(*deck, kDeck);
    EXPECT_EQ(read->GetDrawDeckingMode(), kDeckDrawRibs);
    EXPECT_EQ(read->GetDeckingBoundary(), nullptr);

    deck->SetDrawDeckingMode(kDeckDrawBoundary);
    EXPECT_EQ(tailOf(*deck), (Items{int32(0), int32(2), point(1, 2, 0), real(3), vector(0, 0, 1)}));
    read = readBack<CDeckSection>(*deck, kDeck);
    EXPECT_EQ(read->GetDrawDeckingMode(), kDeckDrawBoundary);
    const auto* boundary = AcDbCircle::cast(read->GetDeckingBoundary());
    ASSERT_NE(boundary, nullptr);
    // The original circle is still alive, so the differing address shows that the deck read made
    // its own from the record.
    EXPECT_NE(boundary, circle.get());
    EXPECT_DOUBLE_EQ(boundary->radius(), 3);
    // The boundary read belongs to the deck and its copies, and goes with the last of them.
    auto copy = std::make_unique<CDeckSection>(*read);
    read.reset();
    RegionList regions;
    ASSERT_TRUE(copy->createRegions(&regions.items));
    EXPECT_NEAR(regions.area(0), kPi * 9, 1e-9);

    const auto bare = flatData<CDeckSection>(kDeck);
    bare->SetDrawDeckingMode(kDeckDrawBoundary);
    // Boundary mode without a boundary still files mode 0 and then tag 8, which keeps the record
    // readable.
    EXPECT_EQ(tailOf(*bare), (Items{int32(0), int32(8)}));
    EXPECT_EQ(readBack<CDeckSection>(*bare, kDeck)->GetDeckingBoundary(), nullptr);
}

TEST(FloorRecord, DataOfAnotherClassUnderAFloorTypeIsRefused) {
    auto grating = flatData<GratingSection>(kGrating);
    AcDbRecordingFiler filer;
    grating->dwgOutFields(&filer);
    filer.rewind();
    auto deck = flatData<CDeckSection>(kDeck);
    // A grating without a boundary files one tag where a deck expects its mode and then a tag. The
    // read has to answer eMakeMeProxy, the status that tells the database to keep the object as a
    // proxy, instead of accepting foreign items.
    EXPECT_EQ(deck->dwgInFields(&filer), Acad::eMakeMeProxy);
}

}  // namespace
