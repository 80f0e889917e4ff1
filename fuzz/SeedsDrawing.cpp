// seeds_drawing ROOT: writes small drawings to ROOT/fuzz_drawing/: an empty one, members of several sections and
// directions, a bolted connection between two members, a grid with its axes, and an object of a class that no
// module knows.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbProxy.h"
#include "host/runtime/AcRxModule.h"
#include "vantrel/assemblies/ConstraintPosition.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/StraightBoltConnection.h"
#include "vantrel/entities/VTLAxisEntity.h"
#include "vantrel/entities/VTLGridSystemEntity.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/ProfileKeys.h"

namespace {

/// What `DbxUtils::appendEnt` answers when the entity was appended.
constexpr int kAppended = 5100;

bool append(AcDbEntity* entity, AcDbObjectId* id = nullptr) {
    AcDbObjectId appended;
    if (DbxUtils::appendEnt(entity, appended) != kAppended) {
        delete entity;
        return false;
    }
    entity->close();
    if (id != nullptr) *id = appended;
    return true;
}

/// A member of the section along the curve, centred on it; the depth, width and thicknesses go to the keys that
/// the section has.
VantrelSteelComponent* member(SectionType type, AcDbCurve* path, double depth, double width, double thickness) {
    std::unique_ptr<AcDbCurve> owned(path);
    AcGePoint3d start;
    AcGeVector3d tangent;
    owned->getStartPoint(start);
    owned->getFirstDeriv(start, tangent);
    auto made = std::make_unique<VantrelSteelComponent>(type, AcArray<DataField*>());
    SteelComponentData* data = made->get_steel_data_for_write();
    if (data == nullptr) return nullptr;
    data->SetDoubleValueAtField(profilekey::kDepth, depth);
    data->SetDoubleValueAtField(profilekey::kWidth, width);
    data->SetDoubleValueAtField(profilekey::kFlangeThickness, thickness);
    data->SetDoubleValueAtField(profilekey::kWebThickness, thickness * 0.6);
    data->set_normal(tangent.normal());
    data->set_insertion_point(start);
    data->set_pick_location(4);
    data->set_path_extrude(owned.release());
    made->updateSolid();
    return made.release();
}

VantrelSteelComponent* straight(SectionType type, const AcGePoint3d& start, const AcGePoint3d& end) {
    return member(type, new AcDbLine(start, end), 300, 150, 10);
}

bool addMembers() {
    return append(straight(kWideFlange, {0, 0, 0}, {6000, 0, 0})) &&
           append(straight(kWideFlange, {0, 0, 0}, {0, 0, 3000})) &&
           append(straight(kWideFlange, {10, 20, 30}, {40, 60, 150})) &&
           append(member(kWideFlange, new AcDbArc({0, 0, 0}, 5000, 0, 1), 200, 100, 8));
}

bool addConnection() {
    AcDbObjectId beam, column;
    if (!append(straight(kWideFlange, {0, 0, 3000}, {6000, 0, 3000}), &beam) ||
        !append(straight(kWideFlange, {0, 0, 0}, {0, 0, 3000}), &column)) {
        return false;
    }
    auto* bolts = new StraightBoltConnection();
    bolts->SetMemberDataAt(bolts->initElementByType(kWideFlange), 0);
    bolts->set_start_point({0, 0, 3000});
    bolts->SetLongAnnotation(L"bolt group");
    auto* position = new ConstraintPosition();
    position->makeJoint(beam, column);
    bolts->addJoint(position);
    return append(new ProxyAssemblyComponent(bolts));
}

bool addGrid(AcDbDatabase& drawing) {
    auto grid = std::make_unique<VTLGridSystemEntity>();
    AcDbPolyline outline;
    for (const AcGePoint2d& corner :
         {AcGePoint2d(0, 0), AcGePoint2d(12000, 0), AcGePoint2d(12000, 8000), AcGePoint2d(0, 8000)}) {
        outline.addVertexAt(outline.numVerts(), corner);
    }
    outline.setClosed(true);
    grid->SetOutlineCurve(&outline);
    grid->SetDrawBoundary(true);
    grid->SetExtensionLength(500);
    grid->SetAxisInfo();
    const struct {
        AcGePoint3d start, end;
        const wchar_t* label;
    } axes[] = {
        {{0, 0, 0}, {0, 8000, 0}, L"1"}, {{6000, 0, 0}, {6000, 8000, 0}, L"2"}, {{0, 0, 0}, {12000, 0, 0}, L"A"}};
    for (const auto& line : axes) {
        auto* axis = new VTLAxisEntity();
        axis->set(line.start, line.end, 0, line.label, L"", AcDbObjectId());
        AcDbObjectId id;
        if (drawing.addAcDbObject(id, axis) != Acad::eOk) {
            delete axis;
            return false;
        }
        axis->close();
        grid->AppendAxisToObjectIdArray(id);
    }
    return append(grid.release());
}

bool addUnknown() {
    AcDbProxyRecord record{L"UnknownSteelThing", L"UNKNOWNSTEELTHING", L"Drawn by a module that is not loaded.", {}};
    // The proxy keeps its record as the drawing file stores it, a kind byte and the value of each item: here an
    // unsigned 32-bit 7 and the double 2.5.
    const std::uint8_t bytes[] = {5, 7, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 4, 0x40};
    record.bytes.assign(std::begin(bytes), std::end(bytes));
    return append(new AcDbProxyEntity(std::move(record)));
}

struct Seed {
    const char* name;
    bool (*fill)(AcDbDatabase&);
};

const Seed kSeeds[] = {
    {"empty", [](AcDbDatabase&) { return true; }},
    {"members", [](AcDbDatabase&) { return addMembers(); }},
    {"connection", [](AcDbDatabase&) { return addConnection(); }},
    {"grid", [](AcDbDatabase& drawing) { return addGrid(drawing); }},
    {"unknown-class", [](AcDbDatabase&) { return addUnknown(); }},
    {"everything",
     [](AcDbDatabase& drawing) { return addMembers() && addConnection() && addGrid(drawing) && addUnknown(); }},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: seeds_drawing ROOT\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "fuzz_drawing";
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    std::string error;
    std::unique_ptr<AcRxLoadedModule> module = AcRxLoadedModule::load(VANTREL_MODULE_PATH, error);
    if (!module) {
        std::fprintf(stderr, "seeds_drawing: %s\n", error.c_str());
        return 1;
    }
    int status = 0;
    for (const Seed& seed : kSeeds) {
        AcDbDatabase drawing;
        acdbHostApplicationServices()->setWorkingDatabase(&drawing);
        const std::string file = (folder / (std::string(seed.name) + ".vdw")).string();
        if (!seed.fill(drawing) || drawing.saveAs(std::wstring(file.begin(), file.end()).c_str()) != Acad::eOk) {
            std::fprintf(stderr, "seeds_drawing: cannot make the seed %s\n", seed.name);
            status = 1;
        }
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    module->unload();
    return status;
}
