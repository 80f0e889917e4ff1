/*
 * Lets the grid tests treat an entity's filed record as a plain list of typed items that can be
 * built by hand, joined with + and compared whole. A recording filer captures what dwgOutFields
 * writes, and the same kind of list can be fed back through dwgInFields, so one expected list
 * serves both directions. The fixture registers the entity classes before each test, and a further
 * helper takes an object through a real drawing file to show that its record survives.
 */
#pragma once

#include <gmock/gmock.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/AcDbRecordingFiler.h"
#include "vantrel/entities/VTLAxisEntity.h"
#include "vantrel/entities/VTLCurveEntity.h"
#include "vantrel/entities/VTLFloorBoundaryEntity.h"
#include "vantrel/entities/VTLGridSystemEntity.h"

namespace gridtest {

using Item = AcDbFilerItem;
using Items = std::vector<AcDbFilerItem>;

// The left list is taken by value, so a chain of additions extends one temporary and leaves the
// named lists unchanged.
inline Items operator+(Items left, const Items& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

inline Item text(const std::wstring& value) {
    return Item::string(value);
}
inline Item int32(Adesk::Int32 value) {
    return Item::int32(value);
}
inline Item uint32(Adesk::UInt32 value) {
    return Item::uint32(value);
}
inline Item real(double value) {
    return Item::real(value);
}
inline Item boolean(bool value) {
    return Item::boolean(value);
}
inline Item point(double x, double y, double z) {
    return Item::point3d(x, y, z);
}
inline Item point2d(double x, double y) {
    return Item::point2d(x, y);
}
inline Item vector(double x, double y, double z) {
    return Item::vector3d(x, y, z);
}
inline Item softId(const AcDbObjectId& id) {
    return Item::id(Item::kSoftPointerId, id);
}
inline Item hardId(const AcDbObjectId& id) {
    return Item::id(Item::kHardPointerId, id);
}

/// The host's own entity-level record of the entity, which every grid record starts with.
inline Items entityFields(const AcDbEntity& entity) {
    // The qualified call bypasses the virtual override, so only the base entity's items are
    // recorded even when a grid is passed.
    AcDbRecordingFiler filer;
    entity.AcDbEntity::dwgOutFields(&filer);
    return filer.items();
}

inline Items written(const AcDbObject& object, AcDb::FilerType type = AcDb::kFileFiler) {
    AcDbRecordingFiler filer(type);
    object.dwgOutFields(&filer);
    return filer.items();
}

/// Reads the items into the object; the reader's status.
inline Acad::ErrorStatus readInto(AcDbObject& object, const Items& items, AcDb::FilerType type = AcDb::kFileFiler) {
    // The type matters for reading too: a grid record filed for id translation carries no curve
    // data after the class name.
    AcDbRecordingFiler filer(type);
    for (const Item& item : items) filer.append(item);
    return object.dwgInFields(&filer);
}

/// The grid classes registered once for the whole program.
inline void registerGridClasses() {
    // VTLCurveEntity is the parent of both the grid system and the axis, so it is registered
    // before them; the hierarchy is built once all the descriptors exist.
    VTLFloorBoundaryEntity::rxInit();
    VTLCurveEntity::rxInit();
    VTLGridSystemEntity::rxInit();
    VTLAxisEntity::rxInit();
    acrxBuildClassHierarchy();
}

class GridTest : public testing::Test {
protected:
    void SetUp() override { registerGridClasses(); }
};

/// Saves the object in a drawing file, opens that file again and answers the record of the object read back, or
/// the class name of what came back in its place.
inline Items throughDrawingFile(AcDbObject* object, std::wstring& className) {
    // The process id keeps test programs that run side by side from sharing a file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("grid-" + std::to_string(::getpid()) + ".vdw");
    AcDbHandle handle;
    {
        // The inner scope destroys the saving database before the file is read, so the result can
        // come from the file alone.
        AcDbDatabase saved(false);
        AcDbObjectId id;
        if (saved.addAcDbObject(id, object) != Acad::eOk) return {};
        // Object ids belong to one database, so the handle, which the file stores, is what finds
        // the object again.
        handle = id.handle();
        object->close();
        if (saved.saveAs(path.wstring().c_str()) != Acad::eOk) return {};
    }
    AcDbDatabase read(false);
    const Acad::ErrorStatus status = read.readDwgFile(path.wstring().c_str());
    std::filesystem::remove(path);
    if (status != Acad::eOk) return {};
    AcDbObjectId id;
    if (read.getAcDbObjectId(id, false, handle) != Acad::eOk) return {};
    AcDbObjectPointer<AcDbObject> opened(id, AcDb::kForRead);
    if (!opened) return {};
    // Set only once the object has opened; after an earlier failure the caller's string is
    // unchanged and the result is empty.
    className = opened->isA()->name();
    return written(*opened);
}

}  // namespace gridtest
