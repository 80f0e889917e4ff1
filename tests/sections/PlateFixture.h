#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "entities/MemberFixture.h"
#include "host/curves/AcDbLine.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/sections/BasePlateSection.h"
#include "vantrel/sections/GussetPlateSection.h"
#include "vantrel/sections/PlateSection.h"

/// A member of the section type made by the factory, facing +Z with its insertion point at `insertion` and a path
/// of `length` along +Z from it. The caller owns it.
inline std::unique_ptr<VantrelSteelComponent> plateMember(int type, double length,
                                                          const AcGePoint3d& insertion = AcGePoint3d::kOrigin) {
    auto member = std::make_unique<VantrelSteelComponent>(type, AcArray<DataField*>());
    SteelComponentData* data = member->get_steel_data_for_write();
    if (data == nullptr) return member;
    data->set_normal(AcGeVector3d::kZAxis);
    data->set_insertion_point(insertion);
    data->set_path_extrude(new AcDbLine(insertion, insertion + AcGeVector3d::kZAxis * length));
    return member;
}

/// The member's data as its section class.
template <class Section>
Section& sectionOf(VantrelSteelComponent& member) {
    return dynamic_cast<Section&>(*member.get_steel_data_for_write());
}

/// A base plate 400 wide along d and 300 long along v, 20 thick, facing +Z at the origin, so that d = -X and v = +Y.
inline std::unique_ptr<VantrelSteelComponent> basePlateMember(int type = kBasePlate) {
    auto member = plateMember(type, 20);
    auto& plate = sectionOf<BasePlateSection>(*member);
    plate.setBasePlateWidth(400);
    plate.setBasePlateLength(300);
    plate.setBasePlateThickness(20);
    return member;
}

/// Four holes of 22 in two rows 100 apart and two columns 120 apart.
inline void addHoles(BasePlateSection& plate, double slot = 0) {
    plate.setBasePlateHasHole(true);
    plate.setNumberRowBasePlate(2);
    plate.setNumberColumnBasePlate(2);
    plate.setBasePlateRowSpacing(100);
    plate.setBasePlateColumnSpacing(120);
    plate.setDiameterHoleBasePlate(22);
    plate.setBasePlateSlottedLength(slot);
}

inline double volumeOf(VantrelSteelComponent& member) {
    if (!member.updateSolid()) return -1;
    return massOf(member).volume;
}

inline void expectSamePoints(const AcGePoint3dArray& actual, const AcGePoint3dArray& expected, double tolerance) {
    ASSERT_EQ(actual.length(), expected.length());
    for (int i = 0; i < actual.length(); ++i) {
        SCOPED_TRACE(i);
        expectNear(actual[i], expected[i], tolerance);
    }
}
