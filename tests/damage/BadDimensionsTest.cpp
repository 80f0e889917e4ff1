/*
 * Rebuilds a member of each listed section type with one dimension at a time set to zero, a
 * negative, a huge value, NaN or infinity, and then with degenerate paths, and requires a refusal
 * or a sound body every time. The group functions list the cases, sectionCases joins them, and
 * memberOf turns one into a member. Both tests start from soundMember, which rebuilds the
 * untouched member first; the body and time it records are what the damaged rebuilds are held
 * against. The dimension test puts the sound value back after each try and reuses one member,
 * while the path test takes a fresh member for each path.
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

#include "DimFixture.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePoint2d.h"
#include "sections/ShapeRegions.h"
#include "vantrel/sections/BasePlateSection.h"
#include "vantrel/sections/CDeckSection.h"
#include "vantrel/sections/CSlabSection.h"
#include "vantrel/sections/CUserShapeSection.h"
#include "vantrel/sections/CWallSection.h"
#include "vantrel/sections/CustomSectionData.h"
#include "vantrel/sections/GratingSection.h"
#include "vantrel/sections/GroutComponentData.h"
#include "vantrel/sections/GussetPlateSection.h"
#include "vantrel/sections/PanSection.h"
#include "vantrel/sections/PierDataComponent.h"
#include "vantrel/sections/PileCapComponentData.h"
#include "vantrel/sections/PlateSection.h"
#include "vantrel/sections/SlabComponentData.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

using Keys = std::vector<std::pair<const wchar_t*, double>>;
using Setup = std::function<void(SteelComponentData&)>;

/// Where a member of a case runs: its path is the line from `start` to `end`, its normal the line's direction.
struct Placement {
    AcGePoint3d start, end;
};
// Runs by (30, 40, 120), so it is exactly 130 long and parallel to no axis. The pier, footing slab
// and pile cap below are given the same 130 as their height.
const Placement kSkew{{10, 20, 30}, {40, 60, 150}};
// The direction of kSkew at ten times the length: (300, 400, 1200) is 1300 long.
const Placement kLong{{10, 20, 30}, {310, 420, 1230}};  // room for the stations of a haunch
const Placement kUpright{{0, 0, 0}, {0, 0, 20}};        // a plate as thick as its path is long
// Horizontal and 1000 long, so a wall's normal is the x axis.
const Placement kWallLine{{100, 200, 0}, {1100, 200, 0}};

struct SectionCase {
    const char* name;
    int type;
    Keys keys;
    Setup setup;
    // A row that leaves out its last element gets kSkew, so only cases that need another path name
    // one.
    Placement placement = kSkew;
};

// Adapts a setup written for one section class to the general Setup type. The inner function is
// captured by value because the returned lambda outlives this call.
template <class Section>
Setup as(std::function<void(Section&)> setup) {
    return [setup](SteelComponentData& data) {
        // Data of another class is passed over without an error, and the case then runs with its
        // keys alone. A row whose type and Section do not belong together therefore shows up only
        // through what its rebuild does.
        if (auto* section = dynamic_cast<Section*>(&data)) setup(*section);
    };
}

// For cases whose keys say everything. An empty Setup would not do in its place: memberOf calls
// the setup without a check, and calling an empty std::function throws.
void nothing(SteelComponentData& /*data*/) {}

const Keys kBoltKeys = {{L"BOLTDIA", 20},     {L"BOLTLEN", 200},      {L"BOLTEXT", 20},  {L"NUTDIA", 36},
                        {L"NUTHT", 16},       {L"WASHERDIA", 44},     {L"WASHERTHK", 4}, {L"BOLTBEND", 30},
                        {L"BOLTBENLEN", 100}, {L"BOLTUPTURNLEN", 40}, {L"HEADDIA", 36},  {L"HEADHT", 12}};

// Keys carries doubles only, so the integer fields of a bolt are set here. The dimension test
// walks double fields alone and leaves these counts as they are.
void boltCounts(SteelComponentData& data) {
    data.SetIntegerValueAtField(L"NUTCOUNT", 2);
    data.SetIntegerValueAtField(L"WASHERCOUNT", 1);
    data.SetIntegerValueAtField(L"BOLT_DIRECT", 0);
    data.SetIntegerValueAtField(L"HEADTYPE", 0);
    // Measured from the insertion point, which memberOf must have set before it calls the setup.
    // With kSkew starting at (10, 20, 30) the point is (-90, 20, 30).
    data.SetPoint3dAtField(L"BOLT_CENTER_HOLES", data.get_insertion_point() - AcGeVector3d::kXAxis * 100);
}

// Shared by the rectangle, the tee and the tapered tee, so a change made for one wall type reaches
// the other two; the rectangle is given flange sizes as well.
void wallShape(CWallSection& wall) {
    wall.setWallDepth(3000);
    wall.setWallWidth(600);
    wall.setWallFlangeThick(200);
    wall.setWallFlangeLeftWidth(150);
    wall.setWallFlangeRightWidth(250);
    wall.setTopOfWall(1);
    wall.setPosInsertion(1);
}

// Returns a new polyline that nothing here deletes; the grating case hands it straight to its
// section. Four vertices are enough because setClosed supplies the side from the last corner back
// to the first.
AcDbPolyline* square(double side) {
    auto* outline = new AcDbPolyline;
    const AcGePoint2d corners[] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    for (unsigned i = 0; i < 4; ++i) outline->addVertexAt(i, corners[i]);
    outline->setClosed(true);
    return outline;
}

// LS, GRADST, LE and GRADED add up to 100 + 200 + 450 + 250 = 1000, which leaves 300 of the 1300
// of kLong. Raising them needs a check against that length.
const Keys kHaunchKeys = {{L"DS", 400},     {L"DH", 300},     {L"DE", 500},     {L"LS", 100},
                          {L"GRADST", 200}, {L"LE", 450},     {L"GRADED", 250}, {L"BF_TOP", 200},
                          {L"TF_TOP", 20},  {L"BF_BOT", 150}, {L"TF_BOT", 15},  {L"TW", 10}};

/// The rolled and cold-formed profiles.
std::vector<SectionCase> rolledProfiles() {
    // YBAR is written with a trailing space in all three rows that have it. Trimming it would make
    // a different string and so a different key.
    return {
        {"WideFlange", kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}}, nothing},
        {"Channel", kChannel, {{L"DEPTH", 200}, {L"BF", 80}, {L"TF", 10}, {L"TW", 6}, {L"XBAR", 20}}, nothing},
        {"Angle", kAngle, {{L"DEPTH", 100}, {L"WIDTH", 80}, {L"TF", 10}, {L"XBAR", 20}, {L"YBAR ", 30}}, nothing},
        {"Tee", kTee, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TF", 10}, {L"TW", 8}, {L"YBAR ", 50}}, nothing},
        {"Tube", kStructuralTubing, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TDES", 10}}, nothing},
        {"RoundBar", kRoundBar, {{L"DEPTH", 100}}, nothing},
        {"FlatBar", kFlatBar, {{L"WIDTH", 100}, {L"TDES", 10}}, nothing},
        {"Pipe", kStructuralPipe, {{L"DEPTH", 100}, {L"TDES", 5}}, nothing},
        {"ZShape", kZShape, {{L"DEPTH", 200}, {L"TDES", 3}, {L"LEG1", 75}, {L"LEG2", 65}}, nothing},
        {"DoubleAngle", kDoubleAngle, {{L"DEPTH", 100}, {L"WIDTH", 75}, {L"TF", 8}, {L"S", 10}}, nothing},
        {"LippedChannel", kChannelLip, {{L"DEPTH", 200}, {L"WIDTH", 75}, {L"TF", 2}, {L"LIP1", 20}}, nothing},
        {"LippedAngle",
         kAngleLip,
         {{L"DEPTH", 100}, {L"WIDTH", 60}, {L"TDES", 2}, {L"LIP1", 15}, {L"XBAR", 20}, {L"YBAR ", 40}},
         nothing},
    };
}

/// Bolts, plates, shapes and the sphere node.
std::vector<SectionCase> boltsPlatesAndShapes() {
    // The bolts, the user shape and the sphere take the default kSkew; the plates name kUpright.
    return {
        {"StubBolt", kStubBolt, kBoltKeys, boltCounts},
        {"MachineBolt", kMachineBolt, kBoltKeys, boltCounts},
        {"LBolt", kLBolt, kBoltKeys, boltCounts},
        {"JBolt", kJBolt, kBoltKeys, boltCounts},
        {"UBolt", kUBolt, kBoltKeys, boltCounts},
        {"PlateByDepth",
         kPlate,
         {{L"TDES", 10}, {L"DEPTH", 200}},
         as<PlateSection>([](PlateSection& plate) { plate.setTypeCreatePlate(kPlateThicknessByDepth); }),
         kUpright},
        {"PlateByPoints",
         kPlate,
         {},
         as<PlateSection>([](PlateSection& plate) {
             plate.setTypeCreatePlate(kPlateFromPoints);
             // A rectangle of 100 by 40 in the plane z = 0, square to the vertical path of
             // kUpright.
             plate.setPlatePointList({{0, 0, 0}, {100, 0, 0}, {100, 40, 0}, {0, 40, 0}});
         }),
         kUpright},
        {"UserShape", kUserShape, {}, as<CUserShapeSection>([](CUserShapeSection& user) {
             // release() ends the smart pointer's ownership, so from here on the region is the
             // section's concern and nothing in this function deletes it.
             user.setRegionSection(rectangleRegion(0, 0, 100, 50).release());
         })},
        {"Sphere", kSphere, {{L"DEPTH", 100}}, nothing},
        {"BasePlate",
         kBasePlate,
         {{L"WIDTH", 400}, {L"DEPTH", 300}, {L"TDES", 20}},
         as<BasePlateSection>([](BasePlateSection& plate) {
             // Two rows and two columns span one spacing each way, 100 by 120, which lies well
             // inside the plate of 400 by 300. The slot length of 30 makes these holes longer than
             // their diameter of 22 alone.
             plate.setBasePlateHasHole(true);
             plate.setNumberRowBasePlate(2);
             plate.setNumberColumnBasePlate(2);
             plate.setBasePlateRowSpacing(100);
             plate.setBasePlateColumnSpacing(120);
             plate.setDiameterHoleBasePlate(22);
             plate.setBasePlateSlottedLength(30);
         }),
         kUpright},
        {"GussetPlate",
         kGussetPlate,
         {},
         as<GussetPlateSection>([](GussetPlateSection& gusset) {
             gusset.setL1(400);
             gusset.setW1(300);
             gusset.setDistanceChamfer1(50);
             gusset.setDistanceChamfer2(30);
             // The thickness goes in by key from within the setup, which has the same effect as a
             // row in the key list, since memberOf writes both to the same data.
             gusset.SetDoubleValueAtField(L"TDES", 12);
         }),
         kUpright},
        {"EndPlate", kEndPlate, {{L"WIDTH", 200}, {L"DEPTH", 100}, {L"TDES", 20}}, nothing, kUpright},
        {"CapPlate", kCapPlate, {{L"WIDTH", 150}, {L"DEPTH", 150}, {L"TDES", 20}}, nothing, kUpright},
    };
}

/// The pan tread, deck, slab and grating.
std::vector<SectionCase> floorSections() {
    return {
        {"PanTread", kPanTread, {}, as<PanSection>([](PanSection& pan) {
             pan.setDepth(250);
             pan.setWidth(900);
             pan.setThickness(3);
             // In radians: 45 degrees.
             pan.setAngle(kPi / 4);
             pan.setNosing(25);
         })},
        {"Deck", kDeck, {}, as<CDeckSection>([](CDeckSection& deck) {
             // The total width equals one step, so the sound deck is a single rib unit. The number
             // of units follows from the width over the step, so a bad value in either turns into
             // a bad count as well as a bad size.
             deck.setTotalWidthDeck(800);
             deck.SetDeckStepWidth(800);
             deck.SetDeckBelowWidth(200);
             deck.SetDeckAboveWidth(200);
             deck.setDeckHeight(300);
             deck.setDeckThickness(10);
         })},
        {"Slab", kSlab, {}, as<CSlabSection>([](CSlabSection& slab) {
             slab.setTotalWidthSlab(1000);
             slab.setSlabThk(150);
         })},
        {"Grating",
         kGrating,
         {},
         as<GratingSection>([](GratingSection& grating) { grating.SetGratingBoundary(square(1000)); }),
         kUpright},
    };
}

/// The tapered and haunched members, walls, foundations and concrete.
std::vector<SectionCase> loftsWallsAndConcrete() {
    // Tapered and haunched members run along kLong and walls along kWallLine; the grout, pier,
    // slab, concrete, custom and pile cap rows keep the default kSkew.
    return {
        {"TaperedWideFlange",
         kTaperedWideFlange,
         {{L"DEPTHST", 400},
          {L"DEPTHEND", 200},
          {L"BF_TOP", 200},
          {L"TF_TOP", 20},
          {L"BF_BOTTOM", 150},
          {L"TF_BOTOM", 15},
          {L"TW", 10}},
         nothing,
         kLong},
        {"TaperedCircular", kTaperedCircular, {{L"DIAS", 300}, {L"DIAE", 100}, {L"THK_CONE", 10}}, nothing, kLong},
        {"HaunchWideFlange", kHaunchWideFlange, kHaunchKeys, nothing, kLong},
        {"HaunchCircular",
         kHaunchCircular,
         {{L"DIA_START", 300},
          {L"DIA_MIDDLE", 200},
          {L"DIA_END", 400},
          {L"CONE_LENGTH_START", 200},
          {L"CONE_LENGTH_END", 300},
          {L"THK", 12}},
         nothing,
         kLong},
        {"WallRectangle",
         kWallRectangle,
         {{L"LEFTANGLE", 1}, {L"RIGHTANGLE", 2}},
         as<CWallSection>(wallShape),
         kWallLine},
        {"WallTee", kWallTee, {{L"LEFTANGLE", 1}, {L"RIGHTANGLE", 2}}, as<CWallSection>(wallShape), kWallLine},
        {"WallTaperedTee",
         kWallTaperedTee,
         {{L"LEFTANGLE", 1}, {L"RIGHTANGLE", 2}},
         as<CWallSection>(wallShape),
         kWallLine},
        {"Grout", kGrout, {}, as<GroutComponentData>([](GroutComponentData& grout) {
             // Shape type 0 is sized by widths and lengths here. The polygon form, type 2, which
             // has a number of sides and a radius, is built in the count tests.
             grout.setGroutShapeType(0);
             grout.setGroutBigWidth(400);
             grout.setGroutBigLength(400);
             grout.setGroutWidth(200);
             grout.setGroutLength(200);
             grout.setGroutHeight(50);
         })},
        {"Pier", kPier, {}, as<PierDataComponent>([](PierDataComponent& pier) {
             pier.setPierShapeType(0);
             pier.setPierWidth(400);
             pier.setPierLength(400);
             pier.setPierHeight(130);
         })},
        {"FootingSlab", kFootingSlab, {}, as<SlabComponentData>([](SlabComponentData& slab) {
             slab.setSlabShapeType(0);
             slab.setSlabWidth(1200);
             slab.setSlabLength(1000);
             slab.setSlabHeight(130);
         })},
        {"ConcreteCircular", kConcreteCircular, {{L"DEPTH", 400}}, nothing},
        {"ConcreteRectangular", kConcreteRectangular, {{L"DEPTH", 400}, {L"WIDTH", 250}}, nothing},
        {"CustomSection", kCustomSection, {}, as<CustomSectionData>([](CustomSectionData& custom) {
             custom.setRegionSection(rectangleRegion(0, 0, 100, 50).release());
         })},
        {"PileCap", kPileCap, {}, as<PileCapComponentData>([](PileCapComponentData& cap) {
             cap.setPileCapShapeType(0);
             cap.setPileCapWidth(1200);
             cap.setPileCapLength(1200);
             cap.setPileCapThickness(130);
         })},
    };
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. A new section type is tested only once its row is in one of the four groups.
const std::vector<SectionCase>& sectionCases() {
    static const std::vector<SectionCase> cases = [] {
        std::vector<SectionCase> all;
        for (auto group : {rolledProfiles(), boltsPlatesAndShapes(), floorSections(), loftsWallsAndConcrete()})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SectionCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const SectionCase& c, std::ostream* out) {
    *out << c.name;
}

/// A member of the case with the case's sound dimensions, on its line path; the caller owns it.
std::unique_ptr<VantrelSteelComponent> memberOf(const SectionCase& c) {
    auto member = std::make_unique<VantrelSteelComponent>(c.type, AcArray<DataField*>());
    SteelComponentData* data = member->get_steel_data_for_write();
    // A type without section data comes back as a bare member; soundMember looks for this and
    // reports it.
    if (data == nullptr) return member;
    // Direction and insertion point come before the setup, because boltCounts reads the insertion
    // point back.
    data->set_normal((c.placement.end - c.placement.start).normal());
    data->set_insertion_point(c.placement.start);
    data->set_pick_location(4);
    // The keys go in before the setup, so where both write the same field the setup has the last
    // word.
    for (const auto& [key, value] : c.keys) data->SetDoubleValueAtField(key, value);
    c.setup(*data);
    // The path is set last, on data that already has its sizes. The line is handed over raw and is
    // not deleted here.
    data->set_path_extrude(new AcDbLine(c.placement.start, c.placement.end));
    return member;
}

/// The names of the member's double values: every dimension it has, and a few quantities that size nothing.
std::vector<CString> doubleKeys(const SteelComponentData& data) {
    // The names are gathered into a separate list, so the test can write to the fields while it
    // walks through it. Empty field slots are skipped.
    std::vector<CString> names;
    for (int i = 0; i < data.GetNumberFields(); ++i) {
        const DataField* field = data.GetFieldAt(i);
        if (field != nullptr && field->type == kFieldDouble) names.push_back(field->name);
    }
    return names;
}

std::string narrow(const CString& text) {
    std::string out;
    // Keeps only the low part of each character. That is enough for the plain ASCII keys used
    // here, and the result goes only into trace messages.
    for (const wchar_t c : std::wstring(text.GetString())) out += static_cast<char>(c);
    return out;
}

// Holds what both tests share: the way to a proven member and the slowest time its sound rebuild
// took.
class BadDimensions : public MemberTest, public testing::WithParamInterface<SectionCase> {
protected:
    BadDimensions() { markNew(database_); }

    /// The member of the case, with a sound body; null (with a failure) when the case itself is unsound.
    std::unique_ptr<VantrelSteelComponent> soundMember(BodyState& body) {
        auto member = memberOf(GetParam());
        // Failures are added with ADD_FAILURE and a null return, because the ASSERT macros work
        // only in functions that return void. The tests then stop on their own ASSERT_NE.
        if (member->get_steel_data_for_read() == nullptr) {
            ADD_FAILURE() << "no section data for " << GetParam().type;
            return nullptr;
        }
        Milliseconds took{};
        if (!timedRebuild(*member, took)) {
            ADD_FAILURE() << "the sound member gives no body";
            return nullptr;
        }
        // Keeps the slowest sound rebuild, not the latest. The path test comes here once for each
        // path, and after 4 ms and then 3 ms the limit still rests on 4 ms.
        soundTime_ = std::max(soundTime_, took.count());
        // Written before the soundness check, so after a null return the caller's body may hold
        // the unsound state and must not be used.
        body = bodyOf(*member);
        if (!isSound(body)) {
            ADD_FAILURE() << "the sound member's body is not sound";
            return nullptr;
        }
        return member;
    }

    // Prints times for the reader of the log and checks nothing.
    void report(const char* what, double slowest) const {
        std::printf("%s %s: slowest rebuild %.2f ms, sound body %.2f ms\n", GetParam().name, what, slowest, soundTime_);
    }

    double soundTime_ = 0;
};

// Changes one field at a time, so a failure points to a single key and value, both named in the
// trace.
TEST_P(BadDimensions, EachDimensionGivesFalseOrASoundBody) {
    BodyState before;
    const auto member = soundMember(before);
    ASSERT_NE(member, nullptr);
    SteelComponentData& data = *member->get_steel_data_for_write();
    double slowest = 0;
    for (const CString& key : doubleKeys(data)) {
        const double sound = data.GetDoubleValueAtField(key);
        // Keeps the size of the sound value and flips its sign: 300 gives -300. A sound value of 0
        // gives -1, because -0 would only repeat the zero case.
        const double negative = sound != 0 ? -std::abs(sound) : -1;
        // 1e30 can still be squared (1e60), while the square of 1e300 overflows to infinity, so
        // the two reach different arithmetic. NaN makes every ordered comparison false, so a guard
        // that rejects only values <= 0 lets it through.
        for (const double bad : {0.0, negative, 1e30, 1e300, kNaN, kInfinity, -kInfinity}) {
            SCOPED_TRACE(testing::Message() << narrow(key) << " = " << bad);
            data.SetDoubleValueAtField(key, bad);
            Milliseconds took{};
            const bool built = timedRebuild(*member, took);
            slowest = std::max(slowest, took.count());
            // The time allowed is worked out from the sound rebuild of this same member, so slow
            // sections get more of it than quick ones.
            expectFalseOrSound(built, *member, before, took, rebuildLimit(Milliseconds(soundTime_)));
            // Drawing must come before the next line, while the record still holds the bad value.
            drawBothWays(*member);
            data.SetDoubleValueAtField(key, sound);
            // A successful rebuild has replaced the body, so the sound one is built again before
            // the next value. The comparison also shows that restoring this one field is enough to
            // bring the first body back.
            if (built) {
                ASSERT_TRUE(member->updateSolid());
                expectSameBody(bodyOf(*member), before);
            }
        }
    }
    report("dimensions", slowest);
}

/// A path that no body can follow well, or at all; the caller owns it.
struct PathCase {
    const char* name;
    // Gets the two ends of the case's placement and returns a new curve. Several of the paths use
    // only the start.
    std::function<AcDbCurve*(const AcGePoint3d& start, const AcGePoint3d& end)> make;
};

// Joins the points in the order given and drops none, so repeated and single points reach the
// curve as they are.
AcDb3dPolyline* polyline(std::initializer_list<AcGePoint3d> points) {
    AcGePoint3dArray vertices;
    for (const AcGePoint3d& point : points) vertices.append(point);
    return new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices);
}

const PathCase kPaths[] = {
    {"a line of no length", [](const AcGePoint3d& start, const AcGePoint3d&) { return new AcDbLine(start, start); }},
    {"a polyline with a repeated point",
     [](const AcGePoint3d& start, const AcGePoint3d& end) {
         // The first and last segments have no length and therefore no direction, although the
         // path as a whole has both.
         return polyline({start, start, end, end});
     }},
    {"a polyline through collinear points",
     [](const AcGePoint3d& start, const AcGePoint3d& end) {
         // Two vertices without a turn. On kSkew they are about (20, 33.3, 70) and (30, 46.7,
         // 110).
         return polyline({start, start + (end - start) / 3, start + (end - start) * 2 / 3, end});
     }},
    {"a polyline of one point", [](const AcGePoint3d& start, const AcGePoint3d&) { return polyline({start}); }},
    {"a polyline that turns back on itself",
     [](const AcGePoint3d& start, const AcGePoint3d& end) {
         // The two segments point in opposite directions, so their directions cancel at the
         // corner, and the path ends where it began.
         return polyline({start, end, start});
     }},
    {"a lightweight polyline of one vertex",
     [](const AcGePoint3d& start, const AcGePoint3d&) {
         auto* path = new AcDbPolyline;
         path->addVertexAt(0, AcGePoint2d(start.x, start.y));
         return path;
     }},
    {"an arc of no radius",
     [](const AcGePoint3d& start, const AcGePoint3d&) { return new AcDbArc(start, 0, 0, kPi / 2); }},
    {"an arc of no angle", [](const AcGePoint3d& start, const AcGePoint3d&) { return new AcDbArc(start, 500, 1, 1); }},
    {"a line to a point at infinity",
     [](const AcGePoint3d& start, const AcGePoint3d&) {
         // Only x is infinite. The length is then infinite too, and dividing by it to get a
         // direction gives NaN.
         return new AcDbLine(start, AcGePoint3d(kInfinity, start.y, start.z));
     }},
    {"a line to a point that is not a number",
     [](const AcGePoint3d& start, const AcGePoint3d&) { return new AcDbLine(start, AcGePoint3d(kNaN, 0, 0)); }},
    {"a polyline through a point that is not a number",
     [](const AcGePoint3d& start, const AcGePoint3d& end) {
         // Both ends are good and only the middle vertex is not, so a check of the end points
         // alone would miss it.
         return polyline({start, AcGePoint3d(0, kNaN, 0), end});
     }},
    {"a line of a huge length",
     [](const AcGePoint3d& start, const AcGePoint3d& end) {
         // The end point is still finite, but its squared distance of 1e600 is past the range of a
         // double.
         return new AcDbLine(start, start + (end - start).normal() * 1e300);
     }},
};

TEST_P(BadDimensions, DegeneratePathsGiveFalseOrASoundBody) {
    const SectionCase& c = GetParam();
    double slowest = 0;
    for (const PathCase& path : kPaths) {
        SCOPED_TRACE(path.name);
        BodyState before;
        // Each path gets its own member, because the bad path replaces the sound one and is not
        // put back.
        const auto member = soundMember(before);
        ASSERT_NE(member, nullptr);
        member->get_steel_data_for_write()->set_path_extrude(path.make(c.placement.start, c.placement.end));
        Milliseconds took{};
        const bool built = timedRebuild(*member, took);
        slowest = std::max(slowest, took.count());
        expectFalseOrSound(built, *member, before, took, rebuildLimit(Milliseconds(soundTime_)));
        drawBothWays(*member);
    }
    report("paths", slowest);
}

// GoogleTest takes only letters, digits and underscores in these names and wants each to be
// unique, so a case name must have no spaces. The path names are free of this rule, as they appear
// only in traces.
INSTANTIATE_TEST_SUITE_P(EverySection, BadDimensions, testing::ValuesIn(sectionCases()),
                         [](const testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.name); });

}  // namespace
