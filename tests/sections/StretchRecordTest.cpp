/*
 * Checks that a stretch after which no body can be built changes nothing: not the member's filed
 * record, its body, a curve it borrows, or the drawing saved from it. The helpers make members of
 * several types with just enough fields for a first body. Each test builds that body, captures the
 * state, expects moveStretchPointsAt to fail with eGeneralModelingFailure and compares the state
 * again. The capture has to come after the last deliberate change to the member, or the comparison
 * would report that change instead of the stretch. A counter fed through pFnUpdate shows whether
 * the application was told of a stretch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BoltWallMembers.h"
#include "PlateFixture.h"
#include "ShapeRegions.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbRecordingFiler.h"
#include "vantrel/assemblies/ConstraintPosition.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelConnection.h"
#include "vantrel/entities/StructureFeature.h"
#include "vantrel/frame/Switches.h"
#include "vantrel/sections/CDeckSection.h"
#include "vantrel/sections/CWallSection.h"
#include "vantrel/sections/CustomSectionData.h"

namespace {

// Kept at namespace scope because hearStretch, installed through pFnUpdate, has no other place to
// leave its count. The fixture zeroes it for each test, and the loops zero it again for each case.
int stretchesHeard = 0;
void hearStretch(const AcDbObject* /*entity*/, const AcGeVector3d& /*offset*/) {
    ++stretchesHeard;
}

// Writes the member's fields into a recording filer and returns the items by value, so two states
// can be compared with ==. A failed filing marks the test but still returns whatever was recorded.
std::vector<AcDbFilerItem> recordOf(VantrelSteelComponent& member) {
    AcDbRecordingFiler filer;
    EXPECT_EQ(member.dwgOutFields(&filer), Acad::eOk);
    return filer.items();
}

// Binary mode keeps the bytes untranslated. A file that cannot be opened yields an empty vector,
// so a caller has to check for that before comparing two results.
std::vector<char> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Installs the listener for the length of one test. The destructor clears pFnUpdate again, so
// tests of other fixtures do not run with this listener.
class StretchRecord : public SectionMemberTest {
protected:
    StretchRecord() {
        stretchesHeard = 0;
        pFnUpdate = &hearStretch;
    }
    ~StretchRecord() override { pFnUpdate = nullptr; }
};

std::unique_ptr<VantrelSteelComponent> alongZ(int type, double length) {
    return memberOf(type, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin,
                    new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(0, 0, length)));
}

std::unique_ptr<VantrelSteelComponent> wideFlange() {
    return wideFlangeMember({0, 0, 0}, {1000, 0, 0});
}

std::unique_ptr<VantrelSteelComponent> taperedWideFlange() {
    auto member = memberOf(kTaperedWideFlange, AcGeVector3d::kXAxis, AcGePoint3d::kOrigin,
                           new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1000, 0, 0)));
    SteelComponentData* data = member->get_steel_data_for_write();
    // The first element spells out std::pair because the list's type is deduced from it; the bare
    // braces that follow are then converted to that type.
    for (const auto& [key, value] : {std::pair{L"DEPTHST", 400.0},
                                     {L"DEPTHEND", 250.0},
                                     {L"BF_TOP", 200.0},
                                     {L"TF_TOP", 15.0},
                                     {L"BF_BOTTOM", 180.0},
                                     {L"TF_BOTOM", 12.0},
                                     {L"TW", 8.0}})
        data->SetDoubleValueAtField(key, value);
    return member;
}

std::unique_ptr<VantrelSteelComponent> customSection() {
    auto member = alongZ(kCustomSection, 100);
    auto& custom = sectionOf<CustomSectionData>(*member);
    // release() gives up the pointer's ownership, so from here the region is the section's to
    // delete.
    custom.setRegionSection(rectangleRegion(0, 0, 30, 10).release());
    return member;
}

/// A wall 3000 high on a line 1000 along +X, holding two origin curves of its own.
std::unique_ptr<VantrelSteelComponent> wall(int type) {
    auto member = memberOf(type, AcGeVector3d::kXAxis, AcGePoint3d::kOrigin, new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    auto& data = sectionOf<CWallSection>(*member);
    data.setWallDepth(3000);
    data.setWallWidth(600);
    data.setWallFlangeThick(200);
    data.setWallFlangeLeftWidth(200);
    data.setWallFlangeRightWidth(200);
    data.setTopOfWall(1);
    data.setPosInsertion(1);
    AcArray<AcDbCurve*> curves;
    curves.append(new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    // Turns off the path along +Y, so the list is more than a copy of the member's own line.
    curves.append(new AcDbLine({1000, 0, 0}, {1000, 800, 0}));
    data.setListCurvesOrigin(curves);
    return member;
}

std::unique_ptr<VantrelSteelComponent> plateOf(int createType) {
    // The case that stretches the path to nothing drags the end by -10 in z, which uses up exactly
    // this 10.
    auto member = plateMember(kPlate, 10);
    auto& plate = sectionOf<PlateSection>(*member);
    plate.setTypeCreatePlate(createType);
    const AcGePoint3dArray corners{{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}};
    if (createType == kPlateFromPoints) plate.setPlatePointList(corners);
    if (createType == kPlateFromCurves) {
        AcArray<AcDbCurve*> edges;
        // The remainder closes the ring: edge 3 runs from corner 3 at (0, 50, 0) back to corner 0.
        for (int i = 0; i < 4; ++i) edges.append(new AcDbLine(corners[i], corners[(i + 1) % 4]));
        plate.setPlateCurve(edges);
    }
    if (createType == kPlateThicknessByDepth) {
        plate.setPlateThickness(10);
        plate.setPlateHeight(200);
    }
    return member;
}

std::unique_ptr<VantrelSteelComponent> gussetUnderItsChamfers() {
    auto member = plateMember(kGussetPlate, 12);
    auto& gusset = sectionOf<GussetPlateSection>(*member);
    gusset.setL1(400);
    gusset.setW1(300);
    gusset.SetDoubleValueAtField(platekey::kThickness, 12);
    gusset.SetOriginPointGusset(AcGePoint3d::kOrigin);
    // Both chamfers fit the 400 x 300 plate as made here, since its first body must succeed; only
    // the later drag makes them too large.
    gusset.setDistanceChamfer1(200);
    gusset.setDistanceChamfer2(300);
    return member;
}

/// The stretch index of the plate's stretch point at p; -1 where it has none.
int stretchIndexAt(VantrelSteelComponent& member, const AcGePoint3d& p) {
    AcArray<AcGePoint3d> points;
    member.getStretchPoints(points);
    for (int i = 0; i < points.length(); ++i) {
        // The comparison is within the host's default tolerance, and the first matching point
        // wins.
        if (points[i].isEqualTo(p)) return i;
    }
    return -1;
}

// One row of the refusal table. The loop calls make, builds the body, calls spoil, and only then
// asks for the indices and applies the offset.
struct Refusal {
    const char* what;
    // A function rather than a finished member, so that each case builds its own inside the loop.
    std::function<std::unique_ptr<VantrelSteelComponent>()> make;
    /// Changes the member after its body is built, so that no body can be built from its record.
    std::function<void(VantrelSteelComponent&)> spoil;
    // Asked of the finished member, because a plate's corner index has to be looked up by the
    // corner's position.
    std::function<AcArray<int>(VantrelSteelComponent&)> indices;
    AcGeVector3d offset;
};

// Each stretch is refused: the record that the member files and its body stay exactly as they were, and the
// application hears of nothing.
TEST_F(StretchRecord, ARefusedStretchLeavesTheWholeRecordAndTheBody) {
    // For the cases where the offset alone leaves no body to build.
    const auto nothing = [](VantrelSteelComponent&) {};
    const auto start = [](VantrelSteelComponent&) { return AcArray<int>{0}; };
    const Refusal cases[] = {
        {"a wide flange's start dragged onto its end", wideFlange, nothing, start, {1000, 0, 0}},
        {"a tapered wide flange's start dragged onto its end", taperedWideFlange, nothing, start, {1000, 0, 0}},
        {"a custom section's start dragged onto its end", customSection, nothing, start, {0, 0, 100}},
        {"a rectangular wall's start dragged onto its end",
         [] { return wall(kWallRectangle); },
         nothing,
         start,
         {1000, 0, 0}},
        {"a tee wall's end dragged onto its start",
         [] { return wall(kWallTee); },
         nothing,
         [](VantrelSteelComponent&) { return AcArray<int>{1}; },
         {-1000, 0, 0}},
        {"a plate's corner dragged across its outline",
         [] { return plateOf(kPlateFromPoints); },
         nothing,
         [](VantrelSteelComponent& m) {
             // Moved by -200 the corner lands on (-100, 50, 0). The edge to it from (100, 0, 0)
             // then crosses the edge x = 0 at (0, 25, 0), so the outline no longer bounds one
             // simple area.
             return AcArray<int>{stretchIndexAt(m, {100, 50, 0})};
         },
         {-200, 0, 0}},
        {"a plate of curves, its corner dragged across its outline",
         [] { return plateOf(kPlateFromCurves); },
         nothing,
         [](VantrelSteelComponent& m) {
             // Here the corner is not one stored point but the place where two separate lines
             // meet; moving it gives the same crossing.
             return AcArray<int>{stretchIndexAt(m, {100, 50, 0})};
         },
         {-200, 0, 0}},
        {"a plate's path stretched to nothing",
         [] { return plateOf(kPlateThicknessByDepth); },
         nothing,
         [](VantrelSteelComponent&) { return AcArray<int>{1}; },
         {0, 0, -10}},
        {"a gusset's end dragged under its chamfers",
         gussetUnderItsChamfers,
         nothing,
         [](VantrelSteelComponent&) {
             // The two points are dragged together, which moves the whole edge instead of skewing
             // it.
             return AcArray<int>{1, 2};
         },
         {300, 0, 0}},
        {"a base plate of 17 x 17 holes moved by its corners",
         [] { return basePlateMember(); },
         [](VantrelSteelComponent& m) {
             // These 17 x 17 = 289 holes are written after the body was built without them. The
             // old body stands, but a rebuild from the record fails. The drag itself shifts the
             // four corners alike, so the refusal comes from the record and not from the offset.
             auto& plate = sectionOf<BasePlateSection>(m);
             plate.setBasePlateHasHole(true);
             plate.setNumberRowBasePlate(17);
             plate.setNumberColumnBasePlate(17);
             plate.setBasePlateRowSpacing(10);
             plate.setBasePlateColumnSpacing(10);
             plate.setDiameterHoleBasePlate(5);
         },
         [](VantrelSteelComponent&) {
             return AcArray<int>{0, 1, 2, 3};
         },
         {5, 6, 7}},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        stretchesHeard = 0;
        std::unique_ptr<VantrelSteelComponent> member = c.make();
        // Without a first body there would be nothing for the refused stretch to preserve.
        ASSERT_TRUE(member->updateSolid());
        c.spoil(*member);
        const Mass before = massOf(*member);
        // Taken after spoil, so the spoiled values belong to the state that has to survive.
        const std::vector<AcDbFilerItem> record = recordOf(*member);
        const AcArray<int> indices = c.indices(*member);
        // A corner that was not found would come back as -1, and the stretch might then be refused
        // for the wrong reason.
        ASSERT_FALSE(indices.contains(-1));
        EXPECT_EQ(member->moveStretchPointsAt(indices, c.offset), Acad::eGeneralModelingFailure);
        EXPECT_EQ(stretchesHeard, 0);
        EXPECT_TRUE(recordOf(*member) == record);
        const Mass after = massOf(*member);
        // Exact equality, and a tolerance of 0 below: the body has to be as it was, not merely
        // close to it.
        EXPECT_EQ(after.volume, before.volume);
        expectNear(after.extents.minPoint(), before.extents.minPoint(), 0);
        expectNear(after.extents.maxPoint(), before.extents.maxPoint(), 0);
    }
}

// The application lends a deck its boundary: a refused stretch leaves the deck with that curve, not a copy of it.
TEST_F(StretchRecord, ARefusedStretchKeepsADecksBorrowedBoundary) {
    // Declared before the member, so it is destroyed after it and the deck's borrowed pointer
    // stays valid for as long as the deck exists.
    const std::unique_ptr<AcDbCircle> boundary(new AcDbCircle({0, 0, 0}, {0, 0, 1}, 2000));
    auto member = memberOf(kDeck, AcGeVector3d::kXAxis, AcGePoint3d::kOrigin, new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    auto& deck = sectionOf<CDeckSection>(*member);
    // Two rib units 4 wide, their sheet 0.1 thick along 1 + 2.9 + 2 + 2.9 + 1 of outer line: 1.96 of area.
    deck.setTotalWidthDeck(8);
    deck.SetDeckStepWidth(4);
    deck.SetDeckBelowWidth(2);
    deck.SetDeckAboveWidth(2);
    deck.setDeckHeight(3);
    deck.setDeckThickness(0.1);
    deck.SetDeckingBoundary(boundary.get());
    ASSERT_TRUE(member->updateSolid());
    // Width 8 over step 4 gives two units. Each has 1 + 2.9 + 2 + 2.9 + 1 = 9.8 of line, where 2.9
    // is the height 3 less the sheet's 0.1; 2 x 9.8 x 0.1 = 1.96. The full length of 1000 counts
    // because the circle of radius 2000 reaches past the whole deck.
    ASSERT_NEAR(massOf(*member).volume, 1.96 * 1000, 1e-6);
    const std::vector<AcDbFilerItem> record = recordOf(*member);
    EXPECT_EQ(member->moveStretchPointsAt(AcArray<int>{0}, {1000, 0, 0}), Acad::eGeneralModelingFailure);
    EXPECT_TRUE(recordOf(*member) == record);
    // Compares addresses, because a copy of the circle could file the same record and pass the
    // check above.
    EXPECT_EQ(deck.GetDeckingBoundary(), boundary.get());
}

// A member in a drawing, with a cut and a connection that it joins by its end: the drawing saved after a refused
// stretch is the drawing saved before it, byte for byte, and reads back the member as it was. The gusset's edge drag
// moves the gusset, and with it the connection's start, before its rebuild is refused.
TEST_F(StretchRecord, ADrawingSavedAfterARefusedStretchIsTheSame) {
    const struct {
        const char* what;
        std::function<std::unique_ptr<VantrelSteelComponent>()> make;
        AcArray<int> indices;
        AcGeVector3d offset;
    } cases[] = {
        {"a wide flange's start dragged onto its end", wideFlange, {0}, {1000, 0, 0}},
        {"a gusset's end dragged under its chamfers", gussetUnderItsChamfers, {1, 2}, {300, 0, 0}},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stretchesHeard = 0;
        const AcDbObjectId member = append(c.make().release());
        auto* feature = new StructureFeature();
        feature->SetOpenMode(2);
        // Crosses the wide flange's line at x = 200, well inside its 1000.
        feature->AddCurveFeature(new AcDbLine({200, -100, 0}, {200, 100, 0}));
        const AcDbObjectId cut = append(feature);
        auto* connectionData = new SteelConnection();
        connectionData->set_connection_type(1);
        connectionData->set_start_point({1000, 0, 0});
        auto* joint = new ConstraintPosition();
        // The same member stands on both sides of the joint, so one member is enough to carry a
        // connection.
        joint->makeJoint(member, member);
        joint->set_secondary_pos(1);
        connectionData->addJoint(joint);
        const AcDbObjectId connection = append(new ProxyAssemblyComponent(connectionData));
        AcGePoint3d start, end;
        {
            // The inner block closes the member when the pointer goes out of scope, so that it is
            // no longer open for write when the drawing is saved.
            AcDbObjectPointer<VantrelSteelComponent> open(member, AcDb::kForWrite);
            ASSERT_TRUE(open);
            // The member has to hold the ids of the cut and of the connection, since the drawing
            // read back is checked for one of each.
            open->addFeatureId(cut);
            open->get_steel_data_for_write()->assignIntoConnection(connection);
            ASSERT_TRUE(open->updateSolid());
            start = open->getStartPoint();
            end = open->getEndPoint();
        }
        ++round;
        // The round number keeps the files of one case from overwriting those of the other.
        const std::filesystem::path before = folder_ / ("before" + std::to_string(round) + ".vdw");
        const std::filesystem::path after = folder_ / ("after" + std::to_string(round) + ".vdw");
        ASSERT_EQ(database_.saveAs(before.wstring().c_str()), Acad::eOk);
        {
            AcDbObjectPointer<VantrelSteelComponent> open(member, AcDb::kForWrite);
            ASSERT_TRUE(open);
            EXPECT_EQ(open->moveStretchPointsAt(c.indices, c.offset), Acad::eGeneralModelingFailure);
        }
        EXPECT_EQ(stretchesHeard, 0);
        ASSERT_EQ(database_.saveAs(after.wstring().c_str()), Acad::eOk);
        const std::vector<char> saved = bytesOf(before);
        // Two unreadable files would compare equal as empty vectors, so the first one must hold
        // something.
        ASSERT_FALSE(saved.empty());
        EXPECT_TRUE(bytesOf(after) == saved);

        // False leaves out the default drawing contents, as a database that is about to read a
        // file requires.
        AcDbDatabase read(false);
        acdbHostApplicationServices()->setWorkingDatabase(&read);
        ASSERT_EQ(read.readDwgFile(after.wstring().c_str()), Acad::eOk);
        AcDbObjectId id, joined;
        // Object ids hold only within one open database, whereas handles are saved with the
        // drawing, so the objects are found again by handle.
        ASSERT_EQ(read.getAcDbObjectId(id, false, member.handle()), Acad::eOk);
        ASSERT_EQ(read.getAcDbObjectId(joined, false, connection.handle()), Acad::eOk);
        {
            AcDbObjectPointer<VantrelSteelComponent> opened(id, AcDb::kForRead);
            ASSERT_TRUE(opened);
            EXPECT_EQ(opened->getStartPoint(), start);
            EXPECT_EQ(opened->getEndPoint(), end);
            EXPECT_EQ(opened->getFeatureIds().length(), 1);
            EXPECT_EQ(opened->get_steel_data_for_read()->get_connection_ids().length(), 1);
            AcDbObjectPointer<ProxyAssemblyComponent> assembly(joined, AcDb::kForRead);
            ASSERT_TRUE(assembly);
            // The gusset's drag moves this point before the rebuild fails, so finding it at (1000,
            // 0, 0) shows that the connection was put back as well.
            EXPECT_EQ(assembly->get_steel_data_for_read()->get_start_point(), AcGePoint3d(1000, 0, 0));
        }
        // The working database must be switched back before read is destroyed at the end of this
        // round.
        acdbHostApplicationServices()->setWorkingDatabase(&database_);
    }
}

}  // namespace
