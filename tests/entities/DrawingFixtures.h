#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datamodel/Records.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/graphics/AcGiRecorder.h"
#include "vantrel/entities/RepresentationEntity.h"
#include "vantrel/entities/RepresentationView.h"
#include "vantrel/entities/StructureAnotation.h"
#include "vantrel/entities/StructureClashEntity.h"
#include "vantrel/entities/StructureDataTable.h"
#include "vantrel/entities/StructureDim.h"
#include "vantrel/entities/StructureSection.h"
#include "vantrel/entities/StructureTag.h"
#include "vantrel/entities/StructureView.h"
#include "vantrel/entities/StructureViewBox.h"

namespace drawing_test {

using records::Item;
using records::Items;
using records::operator+;

/// Registers the entity classes, as loading the module does; registering again keeps the descriptors.
inline void registerClasses() {
    StructureClashEntity::rxInit();
    RepresentationEntity::rxInit();
    RepresentationView::rxInit();
    StructureSection::rxInit();
    StructureViewBox::rxInit();
    StructureView::rxInit();
    StructureTag::rxInit();
    StructureAnotation::rxInit();
    StructureDim::rxInit();
    StructureDataTable::rxInit();
}

/// The common properties of a new entity outside a database, as the host files them.
inline Items entityFields() {
    return {Item::int16(256),
            Item::string(L"0"),
            Item::id(Item::kHardPointerId, AcDbObjectId::kNull),
            Item::string(L"ByLayer"),
            Item::id(Item::kHardPointerId, AcDbObjectId::kNull),
            Item::real(1.0),
            Item::int16(-1),
            Item::int8(0)};
}

inline Items written(const AcDbObject& object, AcDb::FilerType type = AcDb::kFileFiler) {
    AcDbRecordingFiler filer(type);
    EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    return filer.items();
}

/// Reads the record into the object; the reader's answer.
inline Acad::ErrorStatus readInto(AcDbObject& object, const Items& items, AcDb::FilerType type = AcDb::kFileFiler) {
    AcDbRecordingFiler filer(type);
    records::fill(filer, items);
    return object.dwgInFields(&filer);
}

/// A folder of its own for the drawing files of one test.
class DrawingFolder : public testing::Test {
protected:
    void SetUp() override {
        registerClasses();
        folder_ =
            std::filesystem::temp_directory_path() / ("drawing-records-" + std::to_string(::getpid()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::wstring file(const char* name) const { return (folder_ / name).wstring(); }

private:
    std::filesystem::path folder_;
};

inline AcDbObjectId addClosed(AcDbDatabase& database, AcDbEntity* entity) {
    AcDbObjectId id;
    EXPECT_EQ(database.addAcDbObject(id, entity), Acad::eOk);
    entity->close();
    return id;
}

/// The same object in a drawing read back from a file.
inline AcDbObjectId sameIn(AcDbDatabase& database, const AcDbObjectId& id) {
    AcDbObjectId found;
    EXPECT_EQ(database.getAcDbObjectId(found, false, id.handle()), Acad::eOk);
    return found;
}

}  // namespace drawing_test

namespace drawing_test {

/// The record with every id replaced by its handle, so that records of two drawings compare.
inline Items byHandle(Items items) {
    for (Item& item : items) {
        if (const auto* id = std::get_if<AcDbObjectId>(&item.value)) item.value = L"#" + id->handle().text();
    }
    return items;
}

/// Files the object, reads the record into a new object of its class and answers the new object's record, which
/// equals the first when nothing was lost.
inline Items refiled(const AcDbObject& object, AcDb::FilerType type) {
    AcDbRecordingFiler filer(type);
    EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    std::unique_ptr<AcDbObject> copy(AcDbObject::cast(object.isA()->create()));
    EXPECT_EQ(copy->dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEndOfRecord());
    return written(*copy, type);
}

/// An entity that files itself under the class `Real` with a newer class version, as a later release would.
template <class Real, class Base = AcDbEntity>
class NewerVersion : public Base {
public:
    AcRxClass* isA() const override { return Real::desc(); }
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
        Base::dwgOutFields(filer);
        filer->writeUInt32(Real::kCurrentVersionNumber + 1);
        filer->writeInt32(0);
        return filer->filerStatus();
    }
};

}  // namespace drawing_test

namespace drawing_test {

/// The primitives of one kind, in drawing order.
inline std::vector<AcGiPrimitive> ofKind(const std::vector<AcGiPrimitive>& primitives, AcGiPrimitive::Kind kind) {
    std::vector<AcGiPrimitive> found;
    for (const AcGiPrimitive& primitive : primitives) {
        if (primitive.kind == kind) found.push_back(primitive);
    }
    return found;
}

MATCHER_P(IsPoint, expected, "") {
    return arg.isEqualTo(expected, AcGeTol());
}

}  // namespace drawing_test
