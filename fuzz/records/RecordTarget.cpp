// Reads one class's record from the bytes that a drawing file holds inside a frame once its checksum has passed,
// into a new object of the class placed in a drawing as the drawing reader places it. A record that reads is then
// drawn, asked for its grips and snap points, rebuilt and written again, and what is written must read back. The
// class is a compile definition.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "RecordDrawing.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/graphics/AcDbGripData.h"
#include "host/graphics/AcGiRecorder.h"
#include "host/runtime/AcRxModule.h"
#include "vantrel/Vantrel.h"

#ifndef VANTREL_RECORD_CLASS
#error "VANTREL_RECORD_CLASS names the class whose record is read"
#endif

namespace {

using RecordClass = VANTREL_RECORD_CLASS;

// These classes order their records by the age of the drawing, so each input is read in an older and in a current
// drawing.
constexpr bool kTwoOrders =
    std::is_same_v<RecordClass, VantrelSteelComponent> || std::is_same_v<RecordClass, ProxyAssemblyComponent>;

void draw(AcDbEntity& entity) {
    AcGiRecordingWorldDraw world;
    if (world.display(&entity)) return;
    AcGiRecordingViewportDraw viewport;
    viewport.display(&entity);
}

void askGripsAndSnaps(AcDbEntity& entity) {
    AcArray<AcDbGripData*> grips;
    entity.getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0);
    for (AcDbGripData* grip : grips) delete grip;
    entity.gripStatus(AcDb::kGripsDone);
    AcArray<AcGePoint3d> points;
    AcDbIntArray modes, geometryIds;
    entity.getGripPoints(points, modes, geometryIds);
    entity.getStretchPoints(points);
    const AcGePoint3d pick(1, 2, 3);
    for (const AcDb::OsnapMode mode : {AcDb::kOsModeEnd, AcDb::kOsModeMid, AcDb::kOsModeCen}) {
        AcArray<AcGePoint3d> snaps;
        entity.getOsnapPoints(mode, Adesk::GsMarker{}, pick, pick, AcGeMatrix3d::kIdentity, snaps, geometryIds);
    }
}

/// The class's own rebuild of what its record holds, where it has one.
template <class Entity>
void rebuild(Entity& object) {
    if constexpr (requires { object.updateSolid(); }) {
        object.updateSolid();
    } else if constexpr (requires { object.UpdateAxis(); }) {
        object.UpdateAxis();
    } else if constexpr (requires { object.CreateGroup(); }) {
        object.CreateGroup();
    }
}

AcRxLoadedModule* gModule = nullptr;

// Runs at exit before the host's own tables are destroyed, since it is registered after they were made.
void unloadModule() {
    gModule->unload();
    delete gModule;
    gModule = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string error;
    gModule = AcRxLoadedModule::load(VANTREL_MODULE_PATH, error).release();
    if (gModule == nullptr) {
        std::fprintf(stderr, "the module does not load: %s\n", error.c_str());
        std::abort();
    }
    std::atexit(unloadModule);
    return 0;
}

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

/// A record that was read must be written again, as a drawing is saved, and what is written must read back: a
/// record that cannot be saved again would make its whole drawing unsavable. The copy reads into a drawing of the
/// same release of its own, because a record may refer to the last handles there are, after which its own drawing
/// rightly takes no more objects.
void writtenReadsBack(AcDbDatabase& database, RecordClass& object, bool currentRelease) {
    AcDbRecordingFiler written(AcDb::kFileFiler, &database);
    Acad::ErrorStatus status = object.dwgOutFields(&written);
    if (status == Acad::eOk) status = written.filerStatus();
    if (status != Acad::eOk) fault("a record that was read cannot be written again");
    const std::vector<Adesk::UInt8> bytes = written.recordBytes();
    AcDbDatabase other;
    acdbHostApplicationServices()->setWorkingDatabase(&other);
    auto* copy = new RecordClass();
    if ((currentRelease && !fuzzrecords::markCurrentRelease(other)) || !fuzzrecords::placeInModelSpace(other, copy))
        fault("the drawing cannot take the object");
    AcDbRecordingFiler again(AcDb::kFileFiler, &other);
    if (again.setRecordBytes(bytes.data(), bytes.size()) != Acad::eOk) fault("a written record does not decode");
    status = copy->dwgInFields(&again);
    if (status == Acad::eOk) status = again.filerStatus();
    copy->close();
    acdbHostApplicationServices()->setWorkingDatabase(&database);
    if (status != Acad::eOk) fault("a written record does not read back");
}

void readRecord(const std::uint8_t* data, std::size_t size, bool currentRelease) {
    AcDbDatabase database;
    acdbHostApplicationServices()->setWorkingDatabase(&database);
    auto* object = new RecordClass();
    if ((currentRelease && !fuzzrecords::markCurrentRelease(database)) ||
        !fuzzrecords::placeInModelSpace(database, object)) {
        std::fprintf(stderr, "the drawing cannot take the object\n");
        std::abort();
    }
    AcDbRecordingFiler filer(AcDb::kFileFiler, &database);
    if (filer.setRecordBytes(data, size) == Acad::eOk) {
        Acad::ErrorStatus status = object->dwgInFields(&filer);
        if (status == Acad::eOk) status = filer.filerStatus();
        if (status == Acad::eOk) {
            draw(*object);
            askGripsAndSnaps(*object);
            rebuild(*object);
            writtenReadsBack(database, *object, currentRelease);
        }
    }
    // The drawing deletes the object with itself, whether its record was read or refused.
    object->close();
    fuzzrecords::forgetDrawing(database);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readRecord(data, size, false);
    if constexpr (kTwoOrders) readRecord(data, size, true);
    return 0;
}
