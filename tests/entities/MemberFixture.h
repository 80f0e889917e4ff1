#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/curves/AcDbLine.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbDictionary.h"
#include "host/database/tables/AcDbXrecord.h"
#include "host/database/tables/ResultBuffer.h"
#include "host/runtime/AcRxModule.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/frame/Switches.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/ProfileKeys.h"

/// A wide flange 300 deep with flanges 150 x 10 and a web 6 thick: 2 * 150 * 10 + 280 * 6 = 4680 of area.
constexpr double kFlangeArea = 4680;
const AcGePoint3d kSkewStart(10, 20, 30), kSkewEnd(40, 60, 150);  // 130 long
constexpr double kSkewLength = 130;

/// A wide-flange member along the line, its normal the line's direction, inserted at the start on the section's
/// centre. The caller owns it.
inline std::unique_ptr<VantrelSteelComponent> wideFlangeMember(const AcGePoint3d& start, const AcGePoint3d& end) {
    auto member = std::make_unique<VantrelSteelComponent>(kWideFlange, AcArray<DataField*>());
    SteelComponentData* data = member->get_steel_data_for_write();
    if (data == nullptr) return member;
    data->SetDoubleValueAtField(profilekey::kDepth, 300);
    data->SetDoubleValueAtField(profilekey::kWidth, 150);
    data->SetDoubleValueAtField(profilekey::kFlangeThickness, 10);
    data->SetDoubleValueAtField(profilekey::kWebThickness, 6);
    data->set_normal((end - start).normal());
    data->set_insertion_point(start);
    data->set_pick_location(4);
    data->set_path_extrude(new AcDbLine(start, end));
    return member;
}

struct Mass {
    double volume = 0;
    AcGePoint3d centroid;
    AcDbExtents extents;
};

inline Mass massOf(const AcDb3dSolid& solid) {
    Mass mass;
    double moments[3], products[3], principal[3], radii[3];
    AcGeVector3d axes[3];
    solid.getMassProp(mass.volume, mass.centroid, moments, products, principal, axes, radii, mass.extents);
    return mass;
}

inline void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Loads the module for the tests of a suite, so that the member class is registered, and keeps a working drawing.
class MemberTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        module_ = AcRxLoadedModule::load(VANTREL_MODULE_PATH, error).release();
        ASSERT_NE(module_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        if (module_ != nullptr) module_->unload();
        delete module_;
        module_ = nullptr;
    }

    MemberTest() { acdbHostApplicationServices()->setWorkingDatabase(&database_); }
    ~MemberTest() override {
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        sConvertMode = false;
        DbxUtils::versionMap.clear();
    }

    /// Gives the drawing the application's version record of a release from 2020 on.
    static void markNew(AcDbDatabase& database) {
        AcDbObjectPointer<AcDbDictionary> named(database.namedObjectsDictionaryId(), AcDb::kForWrite);
        ASSERT_TRUE(named);
        auto structure = std::make_unique<AcDbDictionary>();
        AcDbObjectId structureId, recordId;
        ASSERT_EQ(named->setAt(L"STRUCTURE_DICT", structure.get(), structureId), Acad::eOk);
        auto record = std::make_unique<AcDbXrecord>();
        ASSERT_EQ(structure->setAt(L"VARIABLES_RECORD", record.get(), recordId), Acad::eOk);
        resbuf* chain = acutBuildList(1, L"a", 1, L"b", 1, L"c", 1, L"20.0.0.0", 0);
        ASSERT_EQ(record->setFromRbChain(*chain), Acad::eOk);
        acutRelRb(chain);
        record.release()->close();
        structure.release()->close();
        DbxUtils::versionMap.clear();
    }

    /// Appends the entity to model space of the working drawing and closes it.
    static AcDbObjectId append(AcDbEntity* entity) {
        AcDbObjectId id;
        EXPECT_EQ(DbxUtils::appendEnt(entity, id), 5100);
        entity->close();
        return id;
    }

    AcDbDatabase database_;
    static inline AcRxLoadedModule* module_ = nullptr;
};
