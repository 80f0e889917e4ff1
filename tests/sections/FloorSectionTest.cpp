/*
 * Small decks, gratings and slabs are laid out in their own plane and their outlines, repeat
 * offsets, regions and boundary ownership are checked against hand-worked figures. getArrayPoint
 * yields the outline of the first rib unit and fills a list of offsets for the further ones, and
 * createRegions turns the layout, or a boundary curve, into regions whose area can be measured.
 * Dimensions that cannot be laid out must give an empty outline and no region. Decks borrow the
 * boundary set on them while gratings own theirs, so the tests free the two differently.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "SectionFixture.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePoint2d.h"
#include "vantrel/sections/CDeckSection.h"
#include "vantrel/sections/CSlabSection.h"
#include "vantrel/sections/GratingSection.h"

namespace {

// The step is the pitch of one rib unit. What the two flats leave of it is shared by the two
// sloping webs: with step 8 and flats of 2 and 2, each web runs (8 - 2 - 2) / 2 = 2 across.
std::unique_ptr<CDeckSection> deck(double total, double step, double below, double above, double height, double sheet) {
    auto data = flatData<CDeckSection>(kDeck);
    data->setTotalWidthDeck(total);
    data->SetDeckStepWidth(step);
    data->SetDeckBelowWidth(below);
    data->SetDeckAboveWidth(above);
    data->setDeckHeight(height);
    data->setDeckThickness(sheet);
    return data;
}

std::unique_ptr<CSlabSection> slab(double width, double thickness) {
    auto data = flatData<CSlabSection>(kSlab);
    data->setTotalWidthSlab(width);
    data->setSlabThk(thickness);
    return data;
}

// The list holds the two flat widths, the pitch, the rib height and the sheet thickness, in that
// order. Both flags are set together with it, so the slab takes the detailed layout unless it is a
// turndown.
void onDetailedDeck(CSlabSection& data, AcArray<double> parameters) {
    data.set_is_meta_decking(true);
    data.set_show_detail_decking(true);
    data.set_list_param_decking(parameters);
}

/// A closed square polyline of the side, its corner at the origin.
AcDbPolyline* square(double side) {
    auto* polyline = new AcDbPolyline;
    const AcGePoint2d corners[] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    for (unsigned i = 0; i < 4; ++i) polyline->addVertexAt(i, corners[i]);
    polyline->setClosed(true);
    return polyline;
}

TEST(DeckSection, OneRibUnitRunsAlongTheOuterLineAndBackAtTheSheetThickness) {
    // The lower flat is split between the two ends, 1 each. The outer line climbs to 3 - 0.1 =
    // 2.9, so that the sheet's upper face ends at the full height 3. The mitre shift is 0.1 times
    // the tangent of half the web's slope angle.
    const auto data = deck(8, 8, 2, 2, 3, 0.1);
    AcArray<AcGeVector3d> offsets;
    // The web rises 2.9 over 2: the mitre at its foot and head lies 0.05251 along and 0.1 up.
    expectPoints(data->getArrayPoint(offsets),
                 {{-4, 0, 0},
                  {-3, 0, 0},
                  {-1, 2.9, 0},
                  {1, 2.9, 0},
                  {3, 0, 0},
                  {4, 0, 0},
                  {4, 0.1, 0},
                  {3.05251, 0.1, 0},
                  {1.05251, 3.0, 0},
                  {-1.05251, 3.0, 0},
                  {-3.05251, 0.1, 0},
                  {-4, 0.1, 0}},
                 1e-5);
    // Offsets count only the units after the first, and a width of 8 at pitch 8 needs just one.
    EXPECT_TRUE(offsets.isEmpty());
}

TEST(DeckSection, UnitsCoverTheWidthInWholePitches) {
    // The count is the width over the pitch, rounded up, and the row is centred on the origin: 10
    // / 3 gives 4 units, 12 wide, starting at -6. An exact 9 / 3 must stay at 3 units. A width of
    // 2 still gets a whole pitch, starting at -1.5.
    const struct {
        double total, step, start;
        std::vector<double> offsets;
    } cases[] = {
        {10, 3, -6, {3, 6, 9}},                                      // 10 needs four pitches: 12 wide
        {9, 3, -4.5, {3, 6}},   {2, 3, -1.5, {}}, {5, 0, -2.5, {}},  // no pitch: one unit over the given width
        {5, -2, -2.5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " / " << c.step);
        const auto data = deck(c.total, c.step, 0.2, 0.2, 1, 0.01);
        AcArray<AcGeVector3d> offsets;
        const AcGePoint3dArray outline = data->getArrayPoint(offsets);
        // One unit has 12 points whatever the count, also when the pitch is zero or negative.
        ASSERT_EQ(outline.length(), 12);
        expectNear(outline[0], {c.start, 0, 0}, 1e-12);
        ASSERT_EQ(offsets.length(), static_cast<int>(c.offsets.size()));
        for (int i = 0; i < offsets.length(); ++i)
            expectNear(AcGePoint3d::kOrigin + offsets[i], {c.offsets[i], 0, 0}, 1e-12);
    }
}

TEST(DeckSection, UnitsThatCannotBeCountedOrPlacedGiveNoOutline) {
    const struct {
        const char* name;
        // In the first case the quotient overflows even a double and becomes infinite, so it has
        // to be rejected before it is turned into an int. In the last case the count is fine, but
        // the not-a-number thickness would spoil the coordinates.
        double total, step, below, above, height, sheet;
    } cases[] = {
        {"count beyond any int", 1e300, 1e-300, 0, 0, 1, 0.1},
        {"width not finite", std::numeric_limits<double>::infinity(), 3, 1, 1, 1, 0.1},
        {"thickness not a number", 4, 4, 1, 1, 1, std::nan("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = deck(c.total, c.step, c.below, c.above, c.height, c.sheet);
        AcArray<AcGeVector3d> offsets;
        EXPECT_TRUE(data->getArrayPoint(offsets).isEmpty());
        EXPECT_TRUE(offsets.isEmpty());
        RegionList regions;
        // The failure must reach the caller as false with nothing appended, so an empty outline
        // never becomes a degenerate region.
        EXPECT_FALSE(data->createRegions(&regions.items));
        EXPECT_TRUE(regions.items.isEmpty());
    }
}

TEST(DeckSection, TheDrawModeChoosesRibsOrBoundary) {
    const std::unique_ptr<AcDbCircle> circle(new AcDbCircle({0, 0, 0}, {0, 0, 1}, 2));
    // Square webs: the sheet is 0.1 thick along 1 + 2.9 + 2 + 2.9 + 1 of outer line, two units side by side.
    const auto data = deck(8, 4, 2, 2, 3, 0.1);
    data->SetDeckingBoundary(circle.get());
    {
        RegionList regions;
        ASSERT_TRUE(data->createRegions(&regions.items));
        // The two units meet at their ends and are united, so the caller receives one region and
        // not one per unit.
        ASSERT_EQ(regions.items.length(), 1);
        // The outer line of a unit is 9.8 long, which at 0.1 thick gives 0.98.
        EXPECT_NEAR(regions.area(0), 2 * 0.98, 1e-9);
    }
    // The boundary was already set while ribs were drawn; switching the mode alone brings it into
    // use.
    data->SetDrawDeckingMode(kDeckDrawBoundary);
    {
        RegionList regions;
        ASSERT_TRUE(data->createRegions(&regions.items));
        EXPECT_NEAR(regions.area(0), kPi * 4, 1e-9);
        AcGePoint3dArray points;
        // The outline mesh describes ribs, so boundary mode answers -1 although a region can be
        // made.
        EXPECT_EQ(data->getCollectionMeshAt(0, points), -1);
    }
    // 2 is neither mode, and it must draw nothing instead of falling back to ribs or boundary.
    data->SetDrawDeckingMode(2);
    RegionList regions;
    EXPECT_FALSE(data->createRegions(&regions.items));
    AcGePoint3dArray points;
    EXPECT_EQ(data->getCollectionMeshAt(0, points), -1);
    EXPECT_TRUE(points.isEmpty());

    const auto bare = deck(8, 4, 2, 2, 3, 0.1);
    bare->SetDrawDeckingMode(kDeckDrawBoundary);
    // The list was left empty by the failed call above, so it can be used again to show that a
    // missing boundary adds nothing either.
    EXPECT_FALSE(bare->createRegions(&regions.items));
    EXPECT_TRUE(regions.items.isEmpty());
    // A borrowed boundary outlives the deck: the circle is deleted here, once.
}

TEST(DeckSection, ACloneHasABoundaryOfItsOwnThatOutlivesTheSource) {
    auto source = deck(8, 4, 2, 2, 3, 0.1);
    source->SetDrawDeckingMode(kDeckDrawBoundary);
    const std::unique_ptr<AcDbPolyline> outline(square(3));
    source->SetDeckingBoundary(outline.get());
    std::unique_ptr<SteelComponentData> copy(source->clone());
    // The source goes before the clone is used, so anything the clone still took from it would
    // show up below.
    source.reset();
    auto* cloned = dynamic_cast<CDeckSection*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetDrawDeckingMode(), kDeckDrawBoundary);
    ASSERT_NE(cloned->GetDeckingBoundary(), nullptr);
    // The outline is still alive at this point, so only the address proves that the clone is not
    // borrowing it.
    EXPECT_NE(cloned->GetDeckingBoundary(), outline.get());
    // A copy of the clone shares its boundary; each may go first.
    auto second = std::make_unique<CDeckSection>(*cloned);
    // The copy constructor shares the cloned curve where clone duplicates it. Removing the first
    // holder must leave the curve to the second, whose area is still 3 x 3 = 9.
    copy.reset();
    RegionList regions;
    ASSERT_TRUE(second->createRegions(&regions.items));
    EXPECT_NEAR(regions.area(0), 9, 1e-9);
}

TEST(GratingSection, OwnsItsBoundaryAndCopiesGetTheirOwn) {
    auto source = std::make_unique<GratingSection>();
    RegionList regions;
    EXPECT_FALSE(source->createRegions(&regions.items));
    source->SetGratingBoundary(square(1));
    source->SetGratingBoundary(square(2));  // the first square is deleted
    // Null is ignored and does not clear the boundary: the square of side 2 stays, as the area of
    // 4 below confirms.
    source->SetGratingBoundary(nullptr);
    GratingSection copy(*source);
    GratingSection assigned;
    // The target already owns a square of side 5, so the assignment has to replace an existing
    // boundary and not merely fill an empty one.
    assigned.SetGratingBoundary(square(5));
    assigned = *source;
    ASSERT_NE(copy.GetGratingBoundary(), nullptr);
    EXPECT_NE(copy.GetGratingBoundary(), source->GetGratingBoundary());
    EXPECT_NE(assigned.GetGratingBoundary(), source->GetGratingBoundary());
    source.reset();
    ASSERT_TRUE(copy.createRegions(&regions.items));
    // createRegions appends to the list, so the copy's region is at index 0 and the assigned one's
    // at index 1.
    ASSERT_TRUE(assigned.createRegions(&regions.items));
    EXPECT_NEAR(regions.area(0), 4, 1e-9);
    EXPECT_NEAR(regions.area(1), 4, 1e-9);
    AcGePoint3dArray points;
    // A grating answers 1 for index 3 yet supplies no points, so the result alone does not tell a
    // caller that there is an outline.
    EXPECT_EQ(copy.getCollectionMeshAt(3, points), 1);
    EXPECT_TRUE(points.isEmpty());
}

TEST(SlabSection, OutlinesOfPlainTurndownAndDetailedSlabs) {
    const auto plain = slab(10, 0.5);
    AcArray<AcGeVector3d> offsets;
    // The plain outline starts at the lower left, rises to the thickness and repeats its first
    // point to close.
    expectPoints(plain->getArrayPoint(offsets), {{-5, 0, 0}, {-5, 0.5, 0}, {5, 0.5, 0}, {5, 0, 0}, {-5, 0, 0}});

    const auto turndown = slab(10, 0.5);
    turndown->set_is_turndown(true);
    // The turndown height is added to the thickness, 0.5 + 0.3 = 0.8. The width 7 and the angle 1
    // leave no trace in the outline.
    turndown->set_turndown_heigh(0.3);
    turndown->set_turndown_width(7);
    turndown->set_turndown_angle(1);
    onDetailedDeck(*turndown, {2, 2, 8, 3, 0.1});  // the turndown wins
    expectPoints(turndown->getArrayPoint(offsets), {{-5, 0, 0}, {-5, 0.8, 0}, {5, 0.8, 0}, {5, 0, 0}, {-5, 0, 0}});
    EXPECT_TRUE(offsets.isEmpty());

    const auto detailed = slab(8, 0.5);
    onDetailedDeck(*detailed, {2, 2, 8, 3, 0.1});
    // The underside follows the upper face of the deck's sheet, lowered by the sheet thickness:
    // the deck's (1.05251, 3.0) becomes (1.05251, 2.9). The top is at 3 - 0.1 + 0.5 = 3.4.
    const std::vector<AcGePoint3d> unit = {{-4, 0, 0},         {-4, 3.4, 0},     {4, 3.4, 0},
                                           {4, 0, 0},          {3.05251, 0, 0},  {1.05251, 2.9, 0},
                                           {-1.05251, 2.9, 0}, {-3.05251, 0, 0}, {-4, 0, 0}};
    expectPoints(detailed->getArrayPoint(offsets), unit, 1e-5);
    RegionList regions;
    ASSERT_TRUE(detailed->createRegions(&regions.items));
    // The expected corners are rounded to five decimals, so the area is compared more loosely than
    // elsewhere.
    EXPECT_NEAR(regions.area(0), shoelace(unit), 1e-4);

    const auto flat = slab(8, 0.5);
    onDetailedDeck(*flat, {0.2, 7.8, 8, 3, 0.1});  // no web: the unit is the slab above the ribs
    // With 0.2 + 7.8 = 8 the webs have no width. What remains is a plain rectangle from 2.9 to
    // 3.4, given as four corners without repeating the first.
    expectPoints(flat->getArrayPoint(offsets), {{-4, 3.4, 0}, {4, 3.4, 0}, {4, 2.9, 0}, {-4, 2.9, 0}}, 1e-12);
}

TEST(SlabSection, DetailedUnitsAreUnitedAcrossTheWholePitches) {
    // A width equal to the pitch gives exactly one unit, whose area is the measure for the wide
    // slab below.
    const auto one = slab(3, 0.5);
    onDetailedDeck(*one, {1, 1, 3, 1, 0.1});
    RegionList unit;
    ASSERT_TRUE(one->createRegions(&unit.items));

    // 10 over a pitch of 3 needs four units, 12 wide, which start at -6 and repeat at 3, 6 and 9.
    const auto four = slab(10, 0.5);
    onDetailedDeck(*four, {1, 1, 3, 1, 0.1, 99});  // values after the fifth are ignored
    AcArray<AcGeVector3d> offsets;
    const AcGePoint3dArray outline = four->getArrayPoint(offsets);
    ASSERT_FALSE(outline.isEmpty());
    expectNear(outline[0], {-6, 0, 0}, 1e-12);
    ASSERT_EQ(offsets.length(), 3);
    expectNear(AcGePoint3d::kOrigin + offsets[2], {9, 0, 0}, 1e-12);
    RegionList regions;
    ASSERT_TRUE(four->createRegions(&regions.items));
    ASSERT_EQ(regions.items.length(), 1);
    // Four times the unit's area means that the units join edge to edge, with no overlap lost in
    // the union and no gap between them.
    EXPECT_NEAR(regions.area(0), 4 * unit.area(0), 1e-6);
}

TEST(SlabSection, ADeckThatCannotBeLaidOutGivesNoOutline) {
    const struct {
        const char* name;
        double width;
        // The list needs at least five values. A zero or negative pitch is refused here, whereas a
        // deck section then draws one unit over the given width.
        AcArray<double> parameters;
    } cases[] = {
        {"four parameters", 8, {2, 2, 8, 3}},
        {"no pitch", 8, {2, 2, 0, 3, 0.1}},
        {"negative pitch", 8, {2, 2, -8, 3, 0.1}},
        {"count beyond any int", 1e300, {2, 2, 1e-300, 3, 0.1}},
        {"width not finite", std::numeric_limits<double>::infinity(), {2, 2, 8, 3, 0.1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = slab(c.width, 0.5);
        onDetailedDeck(*data, c.parameters);
        AcArray<AcGeVector3d> offsets;
        EXPECT_TRUE(data->getArrayPoint(offsets).isEmpty());
        EXPECT_TRUE(offsets.isEmpty());
        RegionList regions;
        EXPECT_FALSE(data->createRegions(&regions.items));
        AcGePoint3dArray points;
        // The answer is 1 even though there is no outline, so callers must look at the points and
        // not just at the result.
        EXPECT_EQ(data->getCollectionMeshAt(0, points), 1);
        EXPECT_TRUE(points.isEmpty());
    }
    const auto plain = slab(std::nan(""), 0.5);
    AcArray<AcGeVector3d> offsets;
    // The check on finite coordinates also covers the plain slab, which has no units to count.
    EXPECT_TRUE(plain->getArrayPoint(offsets).isEmpty());
}

}  // namespace
