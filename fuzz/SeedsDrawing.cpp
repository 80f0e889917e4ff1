// seeds_drawing ROOT: writes small drawings to ROOT/fuzz_drawing/: an empty one, members of several sections and
// directions, a bolted connection between two members, a grid with its axes, and an object of a class that no
// module knows; each as it is saved, with its class frames, and as a file of the first version would hold it.

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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

// Takes over the entity: it is deleted when it cannot be appended and closed when it can, so a
// caller must not touch the pointer afterwards. What a caller may keep is the id, which is written
// on success alone and stays unchanged on failure.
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
    // Owning the curve from the first line frees it on the early return below; on the full path
    // `release` gives it up to the component's data.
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
    // The start point and direction come from the curve itself, so the section stands square to
    // its path. For the arc in `addMembers`, of radius 5000 about the origin from angle 0, the
    // start is (5000, 0, 0) and the normal (0, 1, 0).
    data->set_normal(tangent.normal());
    data->set_insertion_point(start);
    data->set_pick_location(4);
    data->set_path_extrude(owned.release());
    // Comes after every setter, so that the solid is built from the finished data, path included.
    made->updateSolid();
    return made.release();
}

// A thickness of 10 gives flanges of 10 and a web of 6, as `member` takes 0.6 of it for the web.
VantrelSteelComponent* straight(SectionType type, const AcGePoint3d& start, const AcGePoint3d& end) {
    return member(type, new AcDbLine(start, end), 300, 150, 10);
}

// One member along x, one along z, one in a skew direction (30, 40, 120) of length 130, and one
// along an arc of 1 radian. The chain stops at the first that fails.
bool addMembers() {
    return append(straight(kWideFlange, {0, 0, 0}, {6000, 0, 0})) &&
           append(straight(kWideFlange, {0, 0, 0}, {0, 0, 3000})) &&
           append(straight(kWideFlange, {10, 20, 30}, {40, 60, 150})) &&
           append(member(kWideFlange, new AcDbArc({0, 0, 0}, 5000, 0, 1), 200, 100, 8));
}

// The beam starts where the column ends, at (0, 0, 3000), and the bolts start at the same point.
// Both members are appended first because the joint refers to them by id, and an id exists only
// once the entity is in the drawing.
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
        // Inserting at the current vertex count adds each corner at the end, at 0, 1, 2 and 3, so
        // the outline keeps the listed order.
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
    // Each axis goes into the drawing before the grid does, since the grid lists its axes by id.
    // An axis that is refused still belongs to this function and is deleted here; the unfinished
    // grid goes with its `unique_ptr`.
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

// The name becomes the stem of both files of the seed. A `fill` that returns false makes `main`
// report the seed and save nothing for it.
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

// Reads the low byte first: the bytes 2, 1, 0, 0 give 258. The range from `at` to `at + size` must
// lie inside `bytes`.
std::uint64_t valueAt(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
    return value;
}

// The reverse of `valueAt`: a value of 1 in four bytes is appended as 1, 0, 0, 0.
void put(std::vector<std::uint8_t>& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The size of a whole text, its 32-bit count included, at four bytes a character: two characters
// take 12 bytes.
std::size_t textSize(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return 4 + 4 * static_cast<std::size_t>(valueAt(bytes, at, 4));
}

/// A saved drawing as a file of the first version: no class frames, and every object or entity frame with the three
/// texts of its class in place of the class's number. Empty when the bytes are not a whole drawing of version 2.
std::vector<std::uint8_t> firstVersionOf(const std::vector<std::uint8_t>& saved) {
    // Eight opening bytes and the 32-bit version make up the 12 bytes before the first frame.
    if (saved.size() < 12 || valueAt(saved, 8, 4) != 2) return {};
    std::vector<std::uint8_t> out(saved.begin(), saved.begin() + 8);
    put(out, 1, 4);
    std::vector<std::vector<std::uint8_t>> classes;
    // A frame is a 4-byte marker, a kind byte, the class as a number or three texts, two 8-byte
    // values, a 4-byte length, the body and a 4-byte checksum. With a numbered frame at 12 and a
    // body of 10 bytes, `names` is 17, `after` 21, the length is read at 37 and `end` is 55.
    for (std::size_t at = 12; at < saved.size();) {
        const std::uint8_t kind = saved[at + 4];
        const bool numbered = kind == 2 || kind == 3;
        std::size_t names = at + 5;
        std::size_t after = names + 4;
        if (!numbered) after = names + textSize(saved, names);
        if (!numbered) after += textSize(saved, after);
        if (!numbered) after += textSize(saved, after);
        const std::size_t length = static_cast<std::size_t>(valueAt(saved, after + 16, 4));
        const std::size_t end = after + 20 + length + 4;
        // A class frame is dropped from the output, but its three texts are kept with their
        // counts. Its place among the class frames is the number that later frames use, so it has
        // to come before them.
        if (kind == 5) {
            classes.emplace_back(saved.begin() + static_cast<long>(names), saved.begin() + static_cast<long>(after));
        } else {
            const std::size_t start = out.size();
            out.insert(out.end(), saved.begin() + static_cast<long>(at), saved.begin() + static_cast<long>(names));
            if (numbered) {
                const auto number = static_cast<std::size_t>(valueAt(saved, names, 4));
                if (number >= classes.size()) return {};
                out.insert(out.end(), classes[number].begin(), classes[number].end());
            } else {
                out.insert(out.end(), saved.begin() + static_cast<long>(names),
                           saved.begin() + static_cast<long>(after));
            }
            // Copies the two values, the length and the body without the old checksum. The length
            // stays right because it counts the body alone, not the texts put in before it.
            out.insert(out.end(), saved.begin() + static_cast<long>(after), saved.begin() + static_cast<long>(end - 4));
            // The checksum is made anew because the texts that replace a number are part of what
            // it covers: everything after the marker, up to the end of the body.
            put(out, crc32(0L, out.data() + start + 4, static_cast<uInt>(out.size() - start - 4)), 4);
        }
        at = end;
    }
    return out;
}

// Works from the file on disk, so the drawing must have been saved first. An empty conversion
// counts as a failure.
bool writeFirstVersion(const std::string& saved, const std::string& file) {
    std::ifstream in(saved, std::ios::binary);
    const std::vector<std::uint8_t> first =
        firstVersionOf({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(first.data()), static_cast<std::streamsize>(first.size()));
    return !first.empty() && static_cast<bool>(out);
}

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
        // Set before `fill`, because most of the fill functions are not handed the drawing they
        // add to.
        acdbHostApplicationServices()->setWorkingDatabase(&drawing);
        const std::string file = (folder / (std::string(seed.name) + ".vdw")).string();
        const std::string first = (folder / (std::string(seed.name) + "-first-version.vdw")).string();
        // The order matters: fill, save, then convert the saved file. The first step that fails
        // skips the rest.
        if (!seed.fill(drawing) || drawing.saveAs(std::wstring(file.begin(), file.end()).c_str()) != Acad::eOk ||
            !writeFirstVersion(file, first)) {
            std::fprintf(stderr, "seeds_drawing: cannot make the seed %s\n", seed.name);
            // The loop goes on, so one failed seed does not keep the others from being written.
            status = 1;
        }
        // Cleared while the drawing still exists, as it is destroyed at the end of this pass.
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    // Each drawing has gone with its pass of the loop, so none still holds objects of the module's
    // classes when it is unloaded.
    module->unload();
    return status;
}
