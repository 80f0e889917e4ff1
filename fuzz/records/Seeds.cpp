// seeds_records ROOT: writes the records of representative objects of every registered class, each as the bytes
// that a drawing file holds inside a frame, to ROOT/fuzz_record_<Class>/. Every object is written in an older and in
// a current drawing; records that come out the same are kept once.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RecordDrawing.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/runtime/AcRxModule.h"
#include "vantrel/Vantrel.h"

namespace {

/// Makes an object in the drawing, which is the working one, and answers it appended to model space and open for
/// write; null when it cannot.
using Maker = std::function<AcDbEntity*(AcDbDatabase&)>;

// The seeds of one output folder. className becomes the end of the folder's name. Each maker is
// run twice by writeSeeds, in a new drawing each time, so a maker must be repeatable and must not
// keep ids or pointers from one call to the next.
struct ClassSeeds {
    const char* className;
    std::vector<Maker> makers;
};

// Takes the entity over: when it cannot be placed it is deleted and the answer is null, so a
// caller must not touch its own pointer after a null. On success the answer is the same object,
// still open, and can be returned directly as a maker's result.
AcDbEntity* placed(AcDbDatabase& database, AcDbEntity* entity) {
    if (fuzzrecords::placeInModelSpace(database, entity)) return entity;
    delete entity;
    return nullptr;
}

/// A closed entity of model space, for records that refer to other objects.
AcDbObjectId closedLine(AcDbDatabase& database, const AcGePoint3d& start, const AcGePoint3d& end) {
    AcDbEntity* line = placed(database, new AcDbLine(start, end));
    // The callers pass the answer on unchecked, so a line that could not be placed shows up in
    // their records as a null reference, not as a failed seed.
    if (line == nullptr) return {};
    // The id is read while the line is still open; after close() the pointer must not be used, and
    // the id is what remains valid for references.
    const AcDbObjectId id = line->objectId();
    line->close();
    return id;
}

// Builds a component that is not yet in a drawing; the caller has to place it. The path is given
// up by the caller in both branches: it is either deleted here or passed to the component's data.
VantrelSteelComponent* member(long sectionType, AcDbCurve* path) {
    auto* made = new VantrelSteelComponent(sectionType, AcArray<DataField*>());
    SteelComponentData* data = made->get_steel_data_for_write();
    // Without data nobody can take the path, so it is freed here; for a null path the delete does
    // nothing. Either way the caller gets a component without placement.
    if (data == nullptr || path == nullptr) {
        delete path;
        return made;
    }
    AcGePoint3d start;
    AcGePoint3d end;
    path->getStartPoint(start);
    path->getEndPoint(end);
    // The normal is the unit vector from the path's start to its end. A line from (10, 20, 30) to
    // (40, 60, 150) runs by (30, 40, 120), which is 130 long, giving about (0.231, 0.308, 0.923).
    // For an arc it is the direction of the chord, not a tangent.
    data->set_normal((end - start).normal());
    data->set_insertion_point(start);
    data->set_pick_location(4);
    // Handed over last, after both end points have been read from the path.
    data->set_path_extrude(path);
    return made;
}

/// A wide flange 300 deep, flanges 150 x 10, web 6, along the path.
VantrelSteelComponent* wideFlange(AcDbCurve* path) {
    VantrelSteelComponent* made = member(kWideFlange, path);
    // The data is asked for again and checked again, because member() also answers a component
    // when there is none; the sizes are then left out and the component is still returned.
    if (SteelComponentData* data = made->get_steel_data_for_write()) {
        data->SetDoubleValueAtField(profilekey::kDepth, 300);
        data->SetDoubleValueAtField(profilekey::kWidth, 150);
        data->SetDoubleValueAtField(profilekey::kFlangeThickness, 10);
        data->SetDoubleValueAtField(profilekey::kWebThickness, 6);
    }
    return made;
}

// Four hand-made members come first: a default one, a straight one, a curved one and one tied to
// other objects. One member for each listed section type follows.
std::vector<Maker> memberMakers() {
    std::vector<Maker> makers = {
        [](AcDbDatabase& database) { return placed(database, new VantrelSteelComponent()); },
        [](AcDbDatabase& database) {
            return placed(database, wideFlange(new AcDbLine(AcGePoint3d(10, 20, 30), AcGePoint3d(40, 60, 150))));
        },
        [](AcDbDatabase& database) {
            // An arc of radius 2000 from angle 0 to 1.5 radians, so this path starts at (2000, 0,
            // 0) and ends near (141, 1995, 0).
            return placed(database, wideFlange(new AcDbArc(AcGePoint3d(0, 0, 0), 2000, 0, 1.5)));
        },
        // A member with a feature cut from it and a constraint.
        [](AcDbDatabase& database) -> AcDbEntity* {
            // `made` and `entity` are the same object. The typed pointer is kept because placed()
            // answers a plain entity, while the steel data is reached through the component.
            VantrelSteelComponent* made = wideFlange(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 0, 0)));
            // The member has to be in the drawing before the feature is made, since SetParentId
            // below needs its object id. If placing fails, `made` is already deleted as well.
            AcDbEntity* entity = placed(database, made);
            if (entity == nullptr) return nullptr;
            AcArray<AcDbCurve*> outline;
            outline.append(new AcDbLine(AcGePoint3d(100, -50, 0), AcGePoint3d(200, 50, 0)));
            auto* store = new ComponentDataField();
            auto* feature = new StructureFeature(store, outline);
            feature->SetOpenDepth(20);
            feature->SetOpenMode(1);
            // The link is stored on both sides: the feature names the member as its parent here,
            // and the member lists the feature's id below.
            feature->SetParentId(entity->objectId());
            AcDbEntity* placedFeature = placed(database, feature);
            // A feature that cannot be placed is left out, and the member still makes a seed with
            // its constraint alone.
            if (placedFeature != nullptr) {
                made->get_steel_data_for_write()->AddFeatureId(placedFeature->objectId());
                // recordOf closes only the entity that the maker answers, so each helper object
                // must be closed by the maker itself.
                placedFeature->close();
            }
            // The constraint refers to a vertical line that starts at (3000, 0, 0), the end of the
            // member's own path.
            made->get_steel_data_for_write()->AddConstraint(
                closedLine(database, AcGePoint3d(3000, 0, 0), AcGePoint3d(3000, 0, 3000)));
            return entity;
        },
    };
    // The section types are named one by one, so a new type gets no seed until it is added here.
    // These members get a path but no sizes, which is why kWideFlange appears again although
    // wideFlange() is used above.
    for (const long type : {kWideFlange,
                            kChannel,
                            kAngle,
                            kTee,
                            kStructuralTubing,
                            kRoundBar,
                            kFlatBar,
                            kStructuralPipe,
                            kZShape,
                            kDoubleAngle,
                            kChannelLip,
                            kAngleLip,
                            kStubBolt,
                            kPlate,
                            kUserShape,
                            kMachineBolt,
                            kLBolt,
                            kJBolt,
                            kUBolt,
                            kSphere,
                            kBasePlate,
                            kGussetPlate,
                            kEndPlate,
                            kCapPlate,
                            kPanTread,
                            kDeck,
                            kSlab,
                            kGrating,
                            kTaperedWideFlange,
                            kTaperedCircular,
                            kHaunchWideFlange,
                            kHaunchCircular,
                            kWallRectangle,
                            kWallTee,
                            kWallTaperedTee,
                            kGrout,
                            kPier,
                            kFootingSlab,
                            kConcreteCircular,
                            kConcreteRectangular,
                            kCustomSection,
                            kPileCap}) {
        // The type is captured by value, because the maker runs long after this loop has ended.
        // The path rises from (0, 0, 0) to (0, 1000, 2000), so the normal comes to about (0,
        // 0.447, 0.894).
        makers.push_back([type](AcDbDatabase& database) {
            return placed(database, member(type, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1000, 2000))));
        });
    }
    return makers;
}

// Answers one default assembly and then two makers for each kind: one with nothing but its type
// set, and one filled in.
std::vector<Maker> assemblyMakers() {
    std::vector<Maker> makers = {
        [](AcDbDatabase& database) { return placed(database, new ProxyAssemblyComponent()); },
    };
    // Runs over a range with both ends included, so it relies on the assembly kinds being
    // consecutive numbers from kAssemblyLadder to kAssemblyStraightBolt. A kind numbered outside
    // that range gets no seed.
    for (long type = kAssemblyLadder; type <= kAssemblyStraightBolt; ++type) {
        makers.push_back([type](AcDbDatabase& database) { return placed(database, new ProxyAssemblyComponent(type)); });
        // The same kind laid out and built, with its members, a connection and a feature.
        makers.push_back([type](AcDbDatabase& database) -> AcDbEntity* {
            auto* assembly = new ProxyAssemblyComponent(type);
            // The assembly is placed before it is filled in, so CreateGroup works on an object
            // that already belongs to the drawing. After a null answer it has been deleted and
            // must not be used.
            if (placed(database, assembly) == nullptr) return nullptr;
            assembly->SetStartPoint(AcGePoint3d(0, 0, 0));
            assembly->SetEndPoint(AcGePoint3d(3000, 0, 2000));
            assembly->SetDescription(L"platform access");
            // Called after both end points and the description are set, so that they are in place
            // when the group is made.
            assembly->CreateGroup();
            // One line serves both connections, so the record holds the same id twice, with
            // different connection kinds and labels. The feature and the element below get lines
            // of their own, at x = 1 and x = 2.
            const AcDbObjectId other = closedLine(database, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 1000));
            assembly->AddConnection(other, kConnectionPlate, L"base");
            assembly->AddConnection(other, kConnectionSupportMember, L"post");
            assembly->addFeatureId(closedLine(database, AcGePoint3d(1, 0, 0), AcGePoint3d(1, 0, 1000)));
            assembly->AppenElement(closedLine(database, AcGePoint3d(2, 0, 0), AcGePoint3d(2, 0, 1000)), 0);
            return assembly;
        });
    }
    return makers;
}

/// A curve entity whose store is filled from outside; its record is that of the class itself.
class FilledCurve : public VTLCurveEntity {
public:
    using VTLCurveEntity::SetBoolDataField;
    using VTLCurveEntity::SetDoubleDataField;
    using VTLCurveEntity::SetIdArrayAtField;
    using VTLCurveEntity::SetIntegerDataField;
    using VTLCurveEntity::SetListValueAtField;
    using VTLCurveEntity::SetStringArrayAtField;
    using VTLCurveEntity::SetStringDataField;
};

// Answers a maker for a default-constructed object, so a class's seeds also include a record in
// which no setter has been called. The class needs a constructor without arguments and must be an
// entity.
template <class Entity>
Maker plain() {
    return [](AcDbDatabase& database) { return placed(database, new Entity()); };
}

// Two points shared by several makers below; the way from the first to the second is (1000, 500,
// 0), so x and y differ in the points and in their distance.
const AcGePoint3d kOrigin(100, 200, 0), kFarCorner(1100, 700, 0);

// Fills a feature that stands alone: its parent is a plain line, whereas the feature in
// memberMakers is tied to a real member.
AcDbEntity* richStructureFeature(AcDbDatabase& database) {
    AcArray<AcDbCurve*> outline;
    outline.append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)));
    // A half circle of radius 50 about (50, 0, 0), from (100, 0, 0) back to almost (0, 0, 0).
    // Together with the line before it, it bounds a half disc.
    outline.append(new AcDbArc(AcGePoint3d(50, 0, 0), 50, 0, 3.14159));
    auto* feature = new StructureFeature(new ComponentDataField(), outline);
    feature->SetOffsetBoundary(5);
    feature->SetOpenDepth(30);
    feature->SetOpenMode(2);
    feature->SetOpenRegionType(1);
    feature->SetRegionProject(AcGeVector3d(0, 0, 1));
    feature->SetParentId(closedLine(database, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 10)));
    return placed(database, feature);
}

AcDbEntity* richVTLFloorBoundaryEntity(AcDbDatabase& database) {
    auto* floor = new VTLFloorBoundaryEntity();
    floor->SetName(L"Level 1");
    floor->SetWidth(6000);
    floor->setHeight(4000);
    floor->setSlabThickness(200);
    floor->SetCircleSize(400);
    floor->SetExtensionLength(1000);
    AcArray<AcGePoint3d> outline;
    // The corners run counterclockwise round a rectangle of 6000 by 4000, the width and height set
    // above. The first corner is not repeated at the end.
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), AcGePoint3d(6000, 4000, 0), AcGePoint3d(0, 4000, 0)}) {
        outline.append(p);
    }
    floor->SetAxesOutlinePtArray(outline);
    CStringArray names;
    names.Add(L"A");
    names.Add(L"B");
    floor->SetAxesNamesArray(names);
    // A local curve that ends with this function, unlike the outlines made with `new` elsewhere.
    // This holds only as long as SetOutlineCurve does not keep the pointer.
    AcDbLine boundary(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0));
    floor->SetOutlineCurve(&boundary);
    return placed(database, floor);
}

// Stores one field through each setter that FilledCurve makes public: a truth value, a real, an
// integer, a text, a list of texts, a list of reals and a list of ids. The record thus holds a
// sample of each kind.
AcDbEntity* richVTLCurveEntity(AcDbDatabase& database) {
    auto* curve = new FilledCurve();
    curve->SetBoolDataField(L"SHOW", true);
    curve->SetDoubleDataField(L"LENGTH", 2500);
    curve->SetIntegerDataField(L"COUNT", 3);
    curve->SetStringDataField(L"NAME", L"edge");
    CStringArray names;
    names.Add(L"one");
    names.Add(L"two");
    curve->SetStringArrayAtField(L"NAMES", names);
    AcArray<double> values;
    values.append(1.5);
    values.append(-2);
    curve->SetListValueAtField(L"VALUES", values);
    AcArray<AcDbObjectId> ids;
    ids.append(closedLine(database, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1)));
    curve->SetIdArrayAtField(L"IDS", ids);
    return placed(database, curve);
}

AcDbEntity* richVTLGridSystemEntity(AcDbDatabase& database) {
    auto* grid = new VTLGridSystemEntity();
    grid->SetName(L"Grid");
    grid->SetCircleSize(500);
    grid->SetExtensionLength(1500);
    grid->SetGridRotation(0.25);
    CStringArray horizontal, vertical, levels;
    horizontal.Add(L"1");
    horizontal.Add(L"2");
    horizontal.Add(L"3");
    vertical.Add(L"A");
    vertical.Add(L"B");
    levels.Add(L"Ground");
    grid->SetHorizontalNames(horizontal);
    grid->SetVerticalNames(vertical);
    grid->SetElevationName(levels);
    // Spacings lie between neighbouring names, so there is one fewer of them: three horizontal
    // names take 6000 and 4500, two vertical names take 7000. Elevations are positions instead,
    // one for each level name.
    AcArray<double> spacings;
    spacings.append(6000);
    spacings.append(4500);
    grid->SetHorizontalSpacings(spacings);
    AcArray<double> across;
    across.append(7000);
    grid->SetVerticalSpacings(across);
    AcArray<double> elevations;
    elevations.append(0);
    grid->SetElevations(elevations);
    grid->SetDrawBoundary(true);
    return placed(database, grid);
}

AcDbEntity* richVTLAxisEntity(AcDbDatabase& database) {
    auto* axis = new VTLAxisEntity();
    // set() comes first, so the single setters after it have the last word on whatever both of
    // them change.
    axis->set(kOrigin, kFarCorner, 3000, L"A", L"", AcDbObjectId::kNull);
    axis->SetStartAnnotation(L"A");
    axis->SetCircleSize(400);
    axis->SetExtensionLength(800);
    axis->SetTypeBubble(1);
    axis->SetLablePosition(3);
    axis->SetDrawAnnotation(true);
    return placed(database, axis);
}

AcDbEntity* richVantrelSteelDimension(AcDbDatabase& database) {
    auto* dimension = new VantrelSteelDimension();
    dimension->setAcadSettings(AcGeVector3d::kZAxis, AcDbObjectId::kNull, 1, L"1000", L"", false, 50, 0);
    // The last point has its x, 600, midway between the x of the two points before it, and its y,
    // 900, lies 200 beyond the farther one.
    dimension->UpdateDynamicDimensions(AcGeVector3d::kYAxis, 300, kOrigin, kFarCorner, AcGePoint3d(600, 900, 0));
    dimension->setShowDimColor(true, 3, 4, 5);
    return placed(database, dimension);
}

AcDbEntity* richStructureClashEntity(AcDbDatabase& database) {
    auto* clash = new StructureClashEntity();
    clash->SetCenterPoint(kOrigin);
    clash->SetStatus(2);
    clash->SetRadius(150);
    clash->SetDescription1(L"beam B1");
    clash->SetDescription2(L"column C4");
    // The components are given as texts, not as object ids, so this maker needs no helper lines in
    // the drawing.
    clash->SetComponentHandle1(L"2A");
    clash->SetComponentHandle2(L"3F");
    clash->SetLevel(1);
    clash->SetNote(L"moved");
    return placed(database, clash);
}

// The referenced line is made and closed first, because an object id exists only once an object is
// in the drawing.
AcDbEntity* richRepresentationEntity(AcDbDatabase& database) {
    auto* representation = new RepresentationEntity();
    representation->SetComponentId(closedLine(database, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 1)));
    representation->SetLocation(kOrigin);
    representation->SetModifyId(L"20260101");
    return placed(database, representation);
}

AcDbEntity* richRepresentationView(AcDbDatabase& database) {
    auto* view = new RepresentationView();
    view->SetOrigin(kOrigin);
    view->SetWidth(4000);
    view->SetHeight(3000);
    view->SetScale(20);
    view->SetTextHeight(2.5);
    view->SetType(1);
    view->SetViewName(L"Elevation A");
    view->SetProjectDirection(AcGeVector3d(0, -1, 0));
    view->SetMinPoint(AcGePoint3d(-100, -100, 0));
    // The list of ids gets a single entry, again a plain line: what goes into it is an id,
    // whatever class of object the id belongs to.
    view->AddRepresentationId(closedLine(database, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    return placed(database, view);
}

AcDbEntity* richStructureSection(AcDbDatabase& database) {
    auto* section = new StructureSection();
    section->SetOrigin(kOrigin);
    section->SetEndpoint(kFarCorner);
    section->SetRepresentationViewId(closedLine(database, kOrigin, kFarCorner));
    return placed(database, section);
}

AcDbEntity* richStructureViewBox(AcDbDatabase& database) {
    auto* box = new StructureViewBox();
    box->SetStartPoint(kOrigin);
    box->SetEndPoint(kFarCorner);
    box->SetElevation(3000);
    // The two offsets differ, so a record that had them the wrong way round would not have the
    // same bytes.
    box->SetNegativeOffset(500);
    box->SetPositiveOffset(1500);
    box->SetType(1);
    box->SetViewBoxName(L"Box 1");
    AcArray<AcDbObjectId> details;
    details.append(closedLine(database, kOrigin, kFarCorner));
    box->SetDetails(details);
    return placed(database, box);
}

AcDbEntity* richStructureView(AcDbDatabase& database) {
    auto* view = new StructureView();
    view->SetViewType(2);
    view->SetOption(1);
    view->SetScale(50);
    // The same list fills both the components and the entities. It has one id, and the list of
    // stamps below has one entry to go with it.
    AcArray<AcDbObjectId> ids;
    ids.append(closedLine(database, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3)));
    view->SetComponentIds(ids);
    view->SetEntityIds(ids);
    CStringArray stamps;
    stamps.Add(L"20260101");
    view->SetComponentModifyIds(stamps);
    return placed(database, view);
}

AcDbEntity* richStructureTag(AcDbDatabase& database) {
    auto* tag = new StructureTag();
    tag->SetLabel(L"B12");
    tag->SetOrigin(kOrigin);
    tag->SetEndpoint(kFarCorner);
    tag->SetRadius(250);
    tag->SetTextHeight(100);
    tag->SetType(1);
    tag->SetComponentId(closedLine(database, kOrigin, kFarCorner));
    return placed(database, tag);
}

AcDbEntity* richStructureAnotation(AcDbDatabase& database) {
    auto* note = new StructureAnotation();
    note->SetLabel(L"EL +3000");
    note->SetAngle(0.5);
    note->SetTextHeight(80);
    note->SetPositionText(1);
    note->SetType(2);
    note->SetOrigin(kOrigin);
    note->SetEndpoint(kFarCorner);
    // The leader starts at the note's own origin and ends at a third point, (400, 600, 0), away
    // from the note's end point.
    note->SetLeaderStartPoint(kOrigin);
    note->SetLeaderEndPoint(AcGePoint3d(400, 600, 0));
    note->SetArrowSize(20);
    note->SetDimBlockName(L"_ArchTick");
    note->SetElevationType(1);
    note->SetJustify(2);
    note->SetModifiedTimeAnnotation(L"20260101");
    note->SetTypeInfoTextAnnotation(1);
    return placed(database, note);
}

AcDbEntity* richStructureDim(AcDbDatabase& database) {
    auto* dimension = new StructureDim();
    // In a dimension's text, <> is the place where the measured value appears, so this shows the
    // measurement followed by the unit.
    dimension->setDimensionText(L"<> mm");
    dimension->SetComponentId(closedLine(database, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    return placed(database, dimension);
}

AcDbEntity* richStructureDataTable(AcDbDatabase& database) {
    auto* table = new StructureDataTable();
    // The size comes before the texts, because a cell must exist before it is filled. Of the 3
    // rows and 2 columns, rows 0 and 1 get texts and row 2 stays empty.
    table->setSize(3, 2);
    table->setTextString(0, 0, L"Mark");
    table->setTextString(0, 1, L"Count");
    table->setTextString(1, 0, L"B1");
    table->setTextString(1, 1, L"4");
    table->SetBOMType(1);
    table->SetTagType(2);
    AcArray<AcDbObjectId> ids;
    ids.append(closedLine(database, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)));
    table->SetComponentIds(ids);
    table->SetTagIds(ids);
    CStringArray stamps;
    stamps.Add(L"20260101");
    table->SetComponentModifyIds(stamps);
    return placed(database, table);
}

// The table that main walks through, one entry for each output folder. Only the makers are built
// here; no object exists until recordOf calls one. A class that is missing from this table gets no
// seeds. Most entries pair a default object with a filled one.
std::vector<ClassSeeds> everyClass() {
    return {
        {"VantrelSteelComponent", memberMakers()},
        {"ProxyAssemblyComponent", assemblyMakers()},
        {"StructureFeature", {plain<StructureFeature>(), richStructureFeature}},
        {"VTLFloorBoundaryEntity", {plain<VTLFloorBoundaryEntity>(), richVTLFloorBoundaryEntity}},
        {"VTLCurveEntity", {plain<VTLCurveEntity>(), richVTLCurveEntity}},
        {"VTLGridSystemEntity", {plain<VTLGridSystemEntity>(), richVTLGridSystemEntity}},
        {"VTLAxisEntity", {plain<VTLAxisEntity>(), richVTLAxisEntity}},
        {"VantrelSteelDimension", {plain<VantrelSteelDimension>(), richVantrelSteelDimension}},
        {"StructureClashEntity", {plain<StructureClashEntity>(), richStructureClashEntity}},
        {"RepresentationEntity", {plain<RepresentationEntity>(), richRepresentationEntity}},
        {"RepresentationView", {plain<RepresentationView>(), richRepresentationView}},
        {"StructureSection", {plain<StructureSection>(), richStructureSection}},
        {"StructureViewBox", {plain<StructureViewBox>(), richStructureViewBox}},
        {"StructureView", {plain<StructureView>(), richStructureView}},
        {"StructureTag", {plain<StructureTag>(), richStructureTag}},
        {"StructureAnotation", {plain<StructureAnotation>(), richStructureAnotation}},
        {"StructureDim", {plain<StructureDim>(), richStructureDim}},
        {"StructureDataTable", {plain<StructureDataTable>(), richStructureDataTable}},
    };
}

// The 64-bit FNV-1a hash: each byte is mixed in by xor before the multiplication, which wraps
// around in unsigned arithmetic. It depends on the bytes alone, so a record gets the same file
// name in each run.
std::uint64_t fingerprint(const std::vector<Adesk::UInt8>& bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const Adesk::UInt8 byte : bytes) hash = (hash ^ byte) * 1099511628211ULL;
    return hash;
}

/// The record of the object that the maker makes, in an older or a current drawing; empty when it cannot be had.
std::vector<Adesk::UInt8> recordOf(const Maker& maker, bool currentRelease) {
    std::vector<Adesk::UInt8> bytes;
    // Each record gets a drawing of its own, so objects and ids left by an earlier maker cannot
    // show up in it.
    AcDbDatabase database;
    // Must happen before the maker runs, since a maker counts on its drawing being the working
    // one.
    acdbHostApplicationServices()->setWorkingDatabase(&database);
    // An older drawing is one that is left as constructed. If the mark for the current one fails,
    // the maker is not run and the answer stays empty.
    if (!currentRelease || fuzzrecords::markCurrentRelease(database)) {
        if (AcDbEntity* entity = maker(database)) {
            AcDbRecordingFiler filer(AcDb::kFileFiler, &database);
            // Both the object's own result and the filer's status must be good; otherwise the
            // bytes gathered so far are dropped, so a record cut short never becomes a seed.
            if (entity->dwgOutFields(&filer) == Acad::eOk && filer.filerStatus() == Acad::eOk) {
                bytes = filer.recordBytes();
            }
            entity->close();
        }
    }
    // Reached on success and on failure alike, as nothing above returns early. The drawing is
    // still alive at this point, and the working drawing is reset before the local one is
    // destroyed, so the host is not left pointing at it.
    fuzzrecords::forgetDrawing(database);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    return bytes;
}

// Answers false when the folder cannot be made, a file cannot be written or not one maker gave a
// record. A single maker without a record is passed over silently.
bool writeSeeds(const std::filesystem::path& root, const ClassSeeds& seeds) {
    const std::filesystem::path folder = root / (std::string("fuzz_record_") + seeds.className);
    std::error_code error;
    // This form reports through `error` instead of throwing. A folder that already exists is no
    // error, so the program can run again over the same root.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "seeds_records: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return false;
    }
    int written = 0;
    for (const Maker& maker : seeds.makers) {
        for (const bool currentRelease : {false, true}) {
            const std::vector<Adesk::UInt8> bytes = recordOf(maker, currentRelease);
            if (bytes.empty()) continue;
            // The name takes 16 hexadecimal digits and the closing zero, 17 of the 32 characters.
            char name[32];
            std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(fingerprint(bytes)));
            // The name comes from the content, so an equal record opens the same file, empties it
            // and writes the same bytes again. That is how duplicates end up as one file.
            std::ofstream out(folder / name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // Also catches a file that could not be opened, because the stream's failure state
            // persists through the write.
            if (!out) {
                std::fprintf(stderr, "seeds_records: cannot write %s\n", (folder / name).c_str());
                return false;
            }
            // Counts writes, not files: a maker whose older and current records are equal adds 2
            // here but leaves one file.
            ++written;
        }
    }
    if (written == 0) {
        std::fprintf(stderr, "seeds_records: no record of %s could be written\n", seeds.className);
        return false;
    }
    return true;
}

}  // namespace

// Exits with 2 for wrong arguments, 1 when the module does not load or some class failed, and 0
// when each class got its seeds.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: seeds_records ROOT\n");
        return 2;
    }
    std::string error;
    // The module is loaded before the first maker runs and stays loaded until the last record is
    // written.
    std::unique_ptr<AcRxLoadedModule> module = AcRxLoadedModule::load(VANTREL_MODULE_PATH, error);
    if (module == nullptr) {
        std::fprintf(stderr, "seeds_records: the module does not load: %s\n", error.c_str());
        return 1;
    }
    bool whole = true;
    // writeSeeds stands on the left of && so that it runs for each class even after one has
    // failed. With `whole` on the left, the first failure would skip all the later classes.
    for (const ClassSeeds& seeds : everyClass()) whole = writeSeeds(argv[1], seeds) && whole;
    // By now the table of makers and the drawings made for the records are gone, so none of them
    // outlives the module.
    module->unload();
    return whole ? 0 : 1;
}
