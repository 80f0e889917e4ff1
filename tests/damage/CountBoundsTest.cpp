/*
 * Sets counts just past their limits, to a million and to the largest int, and checks that the
 * code refuses them with little time and memory. Three groups of cases cover this: CountBounds
 * damages one count field of a sound member, CountLimits tries the last count that fits and the
 * first that does not, and ListCounts alters the length stored before a list in a written record
 * and reads it again. Two single tests do the same for the plate rules and the landing. Memory is
 * measured between AllocationWatch::start and stop, which are kept close around the call under
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CutRecord.h"
#include "DimFixture.h"
#include "host/curves/AcDb2dPolyline.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/curves/AcDbSpline.h"
#include "host/database/AcDbRecordingFiler.h"
#include "trials/Trials.h"
#include "vantrel/assemblies/SteelLandingComponnent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/BasePlateSection.h"
#include "vantrel/sections/CBoltSection.h"
#include "vantrel/sections/CDeckSection.h"
#include "vantrel/sections/CSlabSection.h"
#include "vantrel/sections/GroutComponentData.h"
#include "vantrel/sections/PierDataComponent.h"
#include "vantrel/sections/PlateSection.h"
#include "vantrel/sections/ShapeKeys.h"
#include "vantrel/sections/SlabComponentData.h"

// A count in a member's record sizes the work of its body: holes, nuts, washers, polygon sides, rib units. A count
// far beyond what the part can hold must refuse the body quickly, without reaching for memory, and leave the old
// body and the record as they were.

namespace {

// At this value adding one, or multiplying by two or more, overflows an int, so a limit has to be
// checked before such arithmetic is done.
constexpr int kLargestCount = std::numeric_limits<int>::max();
// Far too many parts, yet small enough that a product such as 16 * 1000000 still fits an int. It
// catches a limit that notices only overflow.
constexpr int kMillion = 1000000;
/// A refused rebuild asks for no more than this, whatever the count.
constexpr std::size_t kRefusalBytes = 16 * 1024 * 1024;

using Setup = std::function<void(SteelComponentData&)>;

/// A member of the type along the line from `start` to `end`, its normal the line's direction.
std::unique_ptr<VantrelSteelComponent> memberAlong(int type, const AcGePoint3d& start, const AcGePoint3d& end,
                                                   const Setup& setup) {
    auto member = std::make_unique<VantrelSteelComponent>(type, AcArray<DataField*>());
    SteelComponentData* data = member->get_steel_data_for_write();
    // A type without section data gives a bare member without setup or path.
    if (data == nullptr) return member;
    data->set_normal((end - start).normal());
    data->set_insertion_point(start);
    data->set_pick_location(4);
    // The setup runs after the insertion point is set and before the path, which is handed over
    // raw and not deleted here.
    setup(*data);
    data->set_path_extrude(new AcDbLine(start, end));
    return member;
}

// Serves the base, end and cap plates alike. The cast is to a reference, so data of another class
// throws std::bad_cast at once. The sizes matter beyond this function: the limits in kLimitCases
// are worked out from the 400 by 300 plate and the holes of 22.
void basePlate(SteelComponentData& data) {
    auto& plate = dynamic_cast<BasePlateSection&>(data);
    plate.setBasePlateWidth(400);
    plate.setBasePlateLength(300);
    plate.setBasePlateThickness(20);
    plate.setBasePlateHasHole(true);
    plate.setNumberRowBasePlate(2);
    plate.setNumberColumnBasePlate(2);
    plate.setBasePlateRowSpacing(100);
    plate.setBasePlateColumnSpacing(120);
    plate.setDiameterHoleBasePlate(22);
    // No slot, so a hole is 22 across in both directions, as the limit of 23 to a row assumes.
    plate.setBasePlateSlottedLength(0);
}

// Also used for the machine bolt. The length of 200, the nut height of 16 and the washer thickness
// of 4 are the numbers behind the bolt limits in kLimitCases, so changing one here moves a limit
// there.
void stubBolt(SteelComponentData& data) {
    for (const auto& [key, value] : std::vector<std::pair<const wchar_t*, double>>{{L"BOLTDIA", 20},
                                                                                   {L"BOLTLEN", 200},
                                                                                   {L"BOLTEXT", 20},
                                                                                   {L"NUTDIA", 36},
                                                                                   {L"NUTHT", 16},
                                                                                   {L"WASHERDIA", 44},
                                                                                   {L"WASHERTHK", 4}}) {
        data.SetDoubleValueAtField(key, value);
    }
    data.SetIntegerValueAtField(L"NUTCOUNT", 2);
    data.SetIntegerValueAtField(L"WASHERCOUNT", 1);
}

void pier(SteelComponentData& data) {
    auto& pier = dynamic_cast<PierDataComponent&>(data);
    // Type 2 is the polygon, sized by a number of sides and a radius. The tables below reach that
    // number by the literal key P_EDG, which has to name the same field as kPierEdges for the bad
    // counts to land on it.
    pier.setPierShapeType(2);
    pier.SetIntegerValueAtField(shapekey::kPierEdges, 6);
    pier.SetDoubleValueAtField(shapekey::kPierRadius, 300);
    pier.setPierHeight(130);
}

// A polygon of eight sides; its count is reached below under S_EDG.
void footingSlab(SteelComponentData& data) {
    auto& slab = dynamic_cast<SlabComponentData&>(data);
    slab.setSlabShapeType(2);
    slab.SetIntegerValueAtField(shapekey::kSlabEdges, 8);
    slab.SetDoubleValueAtField(shapekey::kSlabRadius, 600);
    slab.setSlabHeight(130);
}

// A polygon of five sides with a radius of 300 at the bottom and 200 besides; its count is reached
// below under G_EDG.
void grout(SteelComponentData& data) {
    auto& grout = dynamic_cast<GroutComponentData&>(data);
    grout.setGroutShapeType(2);
    grout.SetIntegerValueAtField(shapekey::kGroutEdges, 5);
    grout.SetDoubleValueAtField(shapekey::kGroutBottomRadius, 300);
    grout.SetDoubleValueAtField(shapekey::kGroutRadius, 200);
    grout.setGroutHeight(50);
}

/// A deck of ribs 800 apart across the width.
void deck(SteelComponentData& data) {
    auto& deck = dynamic_cast<CDeckSection&>(data);
    // One step wide, so one rib. ribsAcross later overwrites this width to get more.
    deck.setTotalWidthDeck(800);
    deck.SetDeckStepWidth(800);
    deck.SetDeckBelowWidth(200);
    deck.SetDeckAboveWidth(200);
    deck.setDeckHeight(300);
    deck.setDeckThickness(10);
}

/// A slab 150 thick on a detailed deck of ribs 800 apart.
void slabOnDeck(SteelComponentData& data) {
    auto& slab = dynamic_cast<CSlabSection&>(data);
    slab.setTotalWidthSlab(800);
    slab.setSlabThk(150);
    // Both flags are switched on so that the slab's body follows the ribs, which is what makes
    // their number matter.
    slab.set_is_meta_decking(true);
    slab.set_show_detail_decking(true);
    // The same five values that deck() sets by name: two widths of 200, the step of 800, the
    // height of 300 and the thickness of 10. Here they are told apart only by position, so their
    // order must be kept.
    AcArray<double> parameters{200, 200, 800, 300, 10};
    slab.set_list_param_decking(parameters);
}

/// A sound member whose count under `key` is set to each bad value in turn.
struct CountCase {
    const char* name;
    int type;
    Setup setup;
    // Must be an integer field that the setup has filled, since the test reads the sound count
    // from it and puts that back at the end.
    const wchar_t* key;
    AcGePoint3d start, end;
};

// The plates rise 20, their thickness, and the bolts 200, their length.
const AcGePoint3d kOrigin(0, 0, 0), kUp20(0, 0, 20), kUp200(0, 0, 200);
// This line is 130 long, the height given to the pier and the footing slab.
const AcGePoint3d kSkewFrom(10, 20, 30), kSkewTo(40, 60, 150);

// End and cap plates run through the same setup as the base plate, so each of the three types has
// its rows or columns tried without a pattern of its own.
const CountCase kCountCases[] = {
    {"BasePlateRows", kBasePlate, basePlate, L"NUMBER_ROW_BASE_PLATE", kOrigin, kUp20},
    {"BasePlateColumns", kBasePlate, basePlate, L"NUMBER_COLUMN_BASE_PLATE", kOrigin, kUp20},
    {"EndPlateRows", kEndPlate, basePlate, L"NUMBER_ROW_BASE_PLATE", kOrigin, kUp20},
    {"CapPlateColumns", kCapPlate, basePlate, L"NUMBER_COLUMN_BASE_PLATE", kOrigin, kUp20},
    {"StubBoltNuts", kStubBolt, stubBolt, L"NUTCOUNT", kOrigin, kUp200},
    {"MachineBoltNuts", kMachineBolt, stubBolt, L"NUTCOUNT", kOrigin, kUp200},
    {"StubBoltWashers", kStubBolt, stubBolt, L"WASHERCOUNT", kOrigin, kUp200},
    {"PierSides", kPier, pier, L"P_EDG", kSkewFrom, kSkewTo},
    {"FootingSlabSides", kFootingSlab, footingSlab, L"S_EDG", kSkewFrom, kSkewTo},
    {"GroutSides", kGrout, grout, L"G_EDG", kSkewFrom, kSkewTo},
};

// Lets GoogleTest print the case by name; it must stay in the namespace of CountCase to be found.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.name;
}

class CountBounds : public MemberTest, public testing::WithParamInterface<CountCase> {
protected:
    CountBounds() { markNew(database_); }
};

/// The member's record read back into a new member; null when the record is refused.
std::unique_ptr<VantrelSteelComponent> readBack(const VantrelSteelComponent& member, AcDbDatabase& database) {
    // One filer is written and then read, so the new member sees exactly the items that the old
    // one put out.
    AcDbRecordingFiler filer(AcDb::kFileFiler, &database);
    if (member.dwgOutFields(&filer) != Acad::eOk) return nullptr;
    auto read = std::make_unique<VantrelSteelComponent>();
    // The filer's own status is checked as well, so an error noted there counts as a refusal even
    // if the member reports success.
    if (read->dwgInFields(&filer) != Acad::eOk || filer.filerStatus() != Acad::eOk) return nullptr;
    return read;
}

TEST_P(CountBounds, AHugeCountRefusesTheBodyQuicklyAndKeepsTheRecord) {
    const CountCase& c = GetParam();
    const auto member = memberAlong(c.type, c.start, c.end, c.setup);
    // There has to be a body before the damage, or there would be nothing to show that a refused
    // rebuild kept it.
    ASSERT_TRUE(member->updateSolid()) << "the sound member";
    const BodyState before = bodyOf(*member);
    ASSERT_TRUE(isSound(before));
    SteelComponentData& data = *member->get_steel_data_for_write();
    const int sound = data.GetIntegerValueAtField(c.key);
    for (const int count : {kLargestCount, kMillion}) {
        SCOPED_TRACE(count);
        data.SetIntegerValueAtField(c.key, count);
        Milliseconds took{};
        // The watch covers the rebuild alone; copying and comparing bodies below would otherwise
        // be counted too.
        cut::AllocationWatch::start();
        const bool built = timedRebuild(*member, took);
        const cut::AllocationTally tally = cut::AllocationWatch::stop();
        EXPECT_FALSE(built);
        expectSameBody(bodyOf(*member), before);
        // A fixed limit of one second, not one scaled to the sound rebuild: a refusal should not
        // depend on how much work the part takes.
        EXPECT_LT(took.count(), 1000.0);
        EXPECT_LT(tally.bytes, kRefusalBytes);
        // The member now has the old body and a record that does not match it, and drawing has to
        // cope with both.
        drawBothWays(*member);

        // Only the body is refused. The count itself must survive writing and reading, so that a
        // drawing with such a member loses no data.
        const auto read = readBack(*member, database_);
        ASSERT_NE(read, nullptr) << "the record with the count is refused";
        EXPECT_EQ(read->get_steel_data_for_read()->GetIntegerValueAtField(c.key), count);
    }
    // With the sound count back, the rebuild must succeed and give the first body again, which
    // shows that the refusals left nothing behind.
    data.SetIntegerValueAtField(c.key, sound);
    ASSERT_TRUE(member->updateSolid());
    expectSameBody(bodyOf(*member), before);
}

INSTANTIATE_TEST_SUITE_P(EveryCount, CountBounds, testing::ValuesIn(kCountCases),
                         [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

/// A member whose count is set by `setCount`: `fits` parts still make a sound body, `beyond` parts refuse it
/// (a case without parts that fit cheaply has `fits` 0).
struct LimitCase {
    const char* name;
    int type;
    Setup setup;
    // A function and not a key, because the ribs of a deck have no count field and are set through
    // its width.
    std::function<void(SteelComponentData&, int)> setCount;
    int fits, beyond;
    AcGePoint3d start, end;
};

// The lambda keeps the pointer, not a copy of the text, so the key must outlive it. The string
// literals passed below do.
std::function<void(SteelComponentData&, int)> integerAt(const wchar_t* key) {
    return [key](SteelComponentData& data, int count) { data.SetIntegerValueAtField(key, count); };
}

// With a single column the limit for a row or column is met long before the ceiling of 256 holes.
// The diagonal of 500 over 22 is 22.7, which gives 22 + 1 = 23 rows.
void oneColumn(SteelComponentData& data) {
    basePlate(data);
    data.SetIntegerValueAtField(L"NUMBER_COLUMN_BASE_PLATE", 1);
}

// With 16 columns the ceiling of the whole plate decides: 16 rows make 256 holes and 17 make 272,
// although 17 rows are still within the 23 that fit across.
void sixteenColumns(SteelComponentData& data) {
    basePlate(data);
    data.SetIntegerValueAtField(L"NUMBER_COLUMN_BASE_PLATE", 16);
}

// Turns a number of ribs into a width at the step of 800 set in deck(): 128 ribs give 102400 and
// 129 give 103200. The product is taken in doubles, so the largest int does not overflow it.
void ribsAcross(SteelComponentData& data, int ribs) {
    data.SetDoubleValueAtField(L"DECK_TOTAL_WIDTH", 800.0 * ribs);
}

// As ribsAcross, but the step of 800 comes from the list in slabOnDeck, so the two must change
// together.
void slabRibsAcross(SteelComponentData& data, int ribs) {
    data.SetDoubleValueAtField(L"SLAB_TOTAL_WIDTH", 800.0 * ribs);
}

// A bolt 200 long holds floor(200 / 16) + 1 = 13 nuts 16 high; its washers, 4 thick, would stack to 51 and stop at
// the ceiling of 32. A plate 400 by 300 has a diagonal of 500: holes 22 across fit 23 to a row or column, and 256
// to the plate (16 rows of 16 and one more is past it). Polygons stop at 1024 sides, decks at 128 ribs.
const LimitCase kLimitCases[] = {
    {"BoltNutsOnItsLength", kStubBolt, stubBolt, integerAt(L"NUTCOUNT"), 13, 14, kOrigin, kUp200},
    {"BoltWashersAtTheCeiling", kStubBolt, stubBolt, integerAt(L"WASHERCOUNT"), 32, 33, kOrigin, kUp200},
    {"PlateRowsAcrossItsDiagonal", kBasePlate, oneColumn, integerAt(L"NUMBER_ROW_BASE_PLATE"), 23, 24, kOrigin, kUp20},
    {"PlateHolesAtTheCeiling", kBasePlate, sixteenColumns, integerAt(L"NUMBER_ROW_BASE_PLATE"), 16, 17, kOrigin, kUp20},
    {"PierSidesAtTheCeiling", kPier, pier, integerAt(L"P_EDG"), 1024, 1025, kSkewFrom, kSkewTo},
    {"DeckRibsAtTheCeiling", kDeck, deck, ribsAcross, 128, 129, kSkewFrom, kSkewTo},
    {"SlabDeckRibsAtTheCeiling", kSlab, slabOnDeck, slabRibsAcross, 128, 129, kSkewFrom, kSkewTo},
};

// Prints a limit case by name in GoogleTest's messages.
void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

class CountLimits : public MemberTest, public testing::WithParamInterface<LimitCase> {
protected:
    CountLimits() { markNew(database_); }
};

TEST_P(CountLimits, PartsThatFitAreBuiltAndOneMoreIsRefused) {
    const LimitCase& c = GetParam();
    const auto member = memberAlong(c.type, c.start, c.end, c.setup);
    SteelComponentData& data = *member->get_steel_data_for_write();
    if (c.fits > 0) {
        // Tries the largest count that fits first. A limit set one too low fails here, and one set
        // too high fails at the first value of the loop below.
        c.setCount(data, c.fits);
        EXPECT_TRUE(member->updateSolid()) << c.fits << " parts";
    } else {
        EXPECT_TRUE(member->updateSolid()) << "the sound member";
    }
    // The body at the limit, not the one from the setup, is what the refused counts must leave in
    // place.
    const BodyState built = bodyOf(*member);
    EXPECT_TRUE(isSound(built));
    for (const int beyond : {c.beyond, kMillion, kLargestCount}) {
        SCOPED_TRACE(beyond);
        c.setCount(data, beyond);
        Milliseconds took{};
        cut::AllocationWatch::start();
        EXPECT_FALSE(timedRebuild(*member, took));
        EXPECT_LT(cut::AllocationWatch::stop().bytes, kRefusalBytes);
        EXPECT_LT(took.count(), 1000.0);
        expectSameBody(bodyOf(*member), built);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLimit, CountLimits, testing::ValuesIn(kLimitCases),
                         [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

/// The hole grid of the plate rules, and their check of a plate's pattern, stop at the same ceiling as the body.
TEST(CountLimitsOfPlateRules, AHugePatternIsRefusedAtOnce) {
    AcGePoint3dArray points;
    // 16 by 16 holes are exactly the 256 allowed.
    EXPECT_EQ(DbxUtils::CalculateBoltPatternPointPositions(AcGePoint3d::kOrigin, points, 0.0, 16, 10.0, 16, 10.0),
              DbxUtils::kSuccess);
    EXPECT_EQ(points.length(), 256);
    // 17 rows of 16 make 272, the smallest excess with this many columns.
    for (const long count : {17L, static_cast<long>(kMillion), static_cast<long>(kLargestCount)}) {
        SCOPED_TRACE(count);
        const double start = trials::threadSeconds();
        EXPECT_EQ(
            DbxUtils::CalculateBoltPatternPointPositions(AcGePoint3d::kOrigin, points, 0.0, count, 10.0, 16, 10.0),
            DbxUtils::kFailure);
        // The array still held the 256 points of the first call, so a refusal has to clear it and
        // not just leave it alone.
        EXPECT_TRUE(points.isEmpty());
        for (const int columns : {0, 1, 16}) {
            // Patterns within the ceiling are not expected to be refused: 17 rows are tried with
            // 16 columns but not with 1, which would make only 17 holes.
            if (count * columns <= 256) continue;
            EXPECT_FALSE(DbxUtils::ValidateBasePlate(3000, 3000, static_cast<int>(count), 10, columns, 10, 5, 0, 0, 0,
                                                     0, 0, 0, 0));
        }
        // Covers both the layout and the checks for this count together.
        EXPECT_LT(trials::threadSeconds() - start, 0.5);
    }
    // The same plate with 16 by 16 holes passes, so the refusals above come from the number of
    // holes and not from the other arguments.
    EXPECT_TRUE(DbxUtils::ValidateBasePlate(3000, 3000, 16, 10, 16, 10, 5, 0, 0, 0, 0, 0, 0, 0));
}

TEST_F(MemberTest, ALandingLaysOutNoJoistsPastItsCeiling) {
    SteelLandingComponnent landing;
    landing.set_start_point(AcGePoint3d::kOrigin);
    landing.set_v_direct(AcGeVector3d::kXAxis);
    landing.SetDoubleValueAtField(landingkey::kWidth, 2);
    landing.SetDoubleValueAtField(landingkey::kLength, 4);
    // Sets the count, lays out the joists and returns how many there are. The curves belong to the
    // caller, so they are deleted here once their number has been taken.
    const auto joists = [&](int count) {
        landing.SetIntegerValueAtField(landingkey::kInteriorCount, count);
        AcArray<AcDbCurve*> laid = landing.CreateSkeletonInterior(AcGePoint3d::kOrigin, AcGePoint3d::kOrigin);
        const int laidOut = laid.length();
        for (AcDbCurve* joist : laid) delete joist;
        return laidOut;
    };
    EXPECT_EQ(joists(1000), 1000);
    for (const int count : {1001, kMillion, kLargestCount}) {
        SCOPED_TRACE(count);
        cut::AllocationWatch::start();
        // Past the ceiling there are no joists at all; the layout is not cut down to the first
        // 1000.
        EXPECT_EQ(joists(count), 0);
        EXPECT_LT(cut::AllocationWatch::stop().bytes, kRefusalBytes);
    }
}

/// Points along a line: (i, 2i, 3i) for i = 0 to count - 1.
AcGePoint3dArray pointsAlong(int count) {
    AcGePoint3dArray points;
    for (int i = 0; i < count; ++i) points.append(AcGePoint3d(i, 2 * i, 3 * i));
    return points;
}

/// An object whose record holds a list of `length` entries behind an Int32 count of that value, the first such
/// item of the record.
struct ListCase {
    const char* name;
    // The test finds the count in the record by this value, so no Int32 written earlier may be
    // equal to it. If a class gains such a field, the test would damage that one, and another
    // length has to be chosen here.
    int length;
    std::function<AcDbObject*()> make;
};

std::vector<ListCase> listCases() {
    return {
        {"PolylineVertices", 7,
         [] {
             auto* polyline = new AcDbPolyline;
             for (unsigned i = 0; i < 7; ++i) polyline->addVertexAt(i, AcGePoint2d(i, i * i));
             return polyline;
         }},
        {"Polyline3dVertices", 7, [] { return new AcDb3dPolyline(AcDb::k3dSimplePoly, pointsAlong(7)); }},
        {"Polyline2dVertices", 7, [] { return new AcDb2dPolyline(AcDb::k2dSimplePoly, pointsAlong(7)); }},
        {"SplinePoles", 7,
         [] {
             AcGePoint3dArray fit;
             for (int i = 0; i < 7; ++i) fit.append(AcGePoint3d(i, i * i, 0));
             return new AcDbSpline(fit);
         }},
        {"PlatePoints", 9,
         [] {
             auto* member = new VantrelSteelComponent(kPlate, AcArray<DataField*>());
             auto* plate = dynamic_cast<PlateSection*>(member->get_steel_data_for_write());
             plate->setTypeCreatePlate(kPlateFromPoints);
             // The nine points lie on one line and enclose nothing. That does no harm, because
             // this member is only written and read and its body is not built.
             plate->setPlatePointList(pointsAlong(9));
             plate->set_path_extrude(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(0, 0, 20)));
             return member;
         }},
        {"KeyedDoubleList", 11,
         [] {
             auto* member = new VantrelSteelComponent(kWideFlange, AcArray<DataField*>());
             AcArray<double> values;
             for (int i = 0; i < 11; ++i) values.append(0.5 * i);
             member->get_steel_data_for_write()->SetListValueAtField(L"SPACINGS", values);
             return member;
         }},
    };
}

class ListCounts : public MemberTest, public testing::WithParamInterface<ListCase> {
protected:
    ListCounts() { markNew(database_); }
};

void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}

/// A list cannot hold more entries than the items left in its record: a count past them fails the read at the end
/// of the record, at once and without reserving for it.
TEST_P(ListCounts, ACountPastTheRecordFailsTheReadAtItsEnd) {
    const ListCase& c = GetParam();
    const std::unique_ptr<AcDbObject> object(c.make());
    AcDbRecordingFiler written(AcDb::kFileFiler, &database_);
    ASSERT_EQ(object->dwgOutFields(&written), Acad::eOk);
    // A copy of the written items, in which one entry can be changed without touching the filer.
    std::vector<AcDbFilerItem> items = written.items();
    const auto count = std::find(items.begin(), items.end(), AcDbFilerItem::int32(c.length));
    ASSERT_NE(count, items.end());
    // Puts `stored` in place of the count, replays the whole record into a new filer and reads it
    // into a new object of the same class. The iterator stays valid across calls because items is
    // changed in place and does not grow.
    const auto readWith = [&](Adesk::Int32 stored, cut::AllocationTally& tally, double& seconds) {
        *count = AcDbFilerItem::int32(stored);
        AcDbRecordingFiler filer(AcDb::kFileFiler, &database_);
        for (const AcDbFilerItem& item : items) filer.append(item);
        std::unique_ptr<AcRxObject> made(object->isA()->create());
        const double start = trials::threadSeconds();
        cut::AllocationWatch::start();
        Acad::ErrorStatus status = AcDbObject::cast(made.get())->dwgInFields(&filer);
        tally = cut::AllocationWatch::stop();
        seconds = trials::threadSeconds() - start;
        // A read past the end can show in the filer alone, so its status decides when the object
        // reports success.
        if (status == Acad::eOk) status = filer.filerStatus();
        return status;
    };
    cut::AllocationTally whole{};
    double seconds = 0;
    // The unchanged record must read well first. That proves the replay itself works and gives the
    // memory an honest read takes.
    ASSERT_EQ(readWith(c.length, whole, seconds), Acad::eOk);
    for (const Adesk::Int32 stored : {kLargestCount, kMillion}) {
        SCOPED_TRACE(stored);
        cut::AllocationTally tally{};
        EXPECT_NE(readWith(stored, tally, seconds), Acad::eOk);
        EXPECT_LT(seconds, 0.25);
        // Memory is held to the size of the record, not to the count. Reserving a million doubles
        // would take 8 MB, far above twice a short record plus 64 KB.
        EXPECT_LE(tally.bytes, 2 * whole.bytes + 64 * 1024);
    }
}

// The names become part of the test names, so they are kept to letters and digits.
INSTANTIATE_TEST_SUITE_P(EveryList, ListCounts, testing::ValuesIn(listCases()),
                         [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

}  // namespace
