#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "AssemblyFixture.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"

/// One grip as the assembly offers it: its code and its point.
struct OfferedGrip {
    int code;
    AcGePoint3d point;
};

/// The grips that the data offers for the entity, in order. The grip records and grips are cleared afterwards.
inline std::vector<OfferedGrip> gripsOf(SteelAssemblyComponentData& data, const AcDbObject* entity) {
    SteelAssemblyComponentData::asm_ms_app_data_.setLogicalLength(0);
    AcArray<AcDbGripData*> grips;
    EXPECT_EQ(data.getGripPoints(entity, grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    std::vector<OfferedGrip> offered;
    const AcArray<grip_data>& records = SteelAssemblyComponentData::asm_ms_app_data_;
    for (int i = 0; i < grips.length(); ++i) {
        EXPECT_LT(i, records.length());
        if (i < records.length()) {
            EXPECT_EQ(records[i].gripPoint, grips[i]->gripPoint());
            offered.push_back({records[i].gripCode, grips[i]->gripPoint()});
        }
        delete grips[i];
    }
    SteelAssemblyComponentData::asm_ms_app_data_.setLogicalLength(0);
    return offered;
}

/// The grips match the expected ones, code for code and point for point within the tolerance.
inline void expectGrips(const std::vector<OfferedGrip>& actual, const std::vector<OfferedGrip>& expected,
                        double tolerance = 1e-9) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "grip " << i);
        EXPECT_EQ(actual[i].code, expected[i].code);
        expectNear(actual[i].point, expected[i].point, tolerance);
    }
}

/// The empty assembly data record with the GUID "G": version, frame at the origin, the GUID alone in the store,
/// no references, templates, connection records or nested connections.
inline records::Items emptyAssemblyRecord() {
    using namespace records;
    return Items{int32(2019),     point(0, 0, 0),  point(0, 0, 0), int32(1), int32(1),
                 text(L"ASGUId"), text(L"G"),      int32(0),       int32(0), vector(0, 0, 0),
                 vector(0, 0, 0), vector(0, 0, 0), real(0),        int32(0), int32(0)};
}
