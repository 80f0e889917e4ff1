#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "entities/MemberFixture.h"
#include "vantrel/assemblies/ConstraintPosition.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"
#include "vantrel/assemblies/SteelConnection.h"
#include "vantrel/assemblies/StraightBoltConnection.h"

/// Assembly data of the stair's code with two grips: code 2001 at the start point, which the application's grip
/// command edits, and code 2000 at the end point, which moves the whole assembly. Its stretch points are the
/// start and end point; a stretch moves the start point and is counted.
class GripStair : public SteelAssemblyComponentData {
public:
    GripStair() { set_assembly_type(kAssemblyStair); }

    int get_assembly_comp_version() const override { return GetIntegerValueAtField(L"VER_ASSEM_COMP"); }
    int get_current_assembly_comp_version() const override { return 1; }
    Acad::ErrorStatus getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, double, int,
                                    const AcGeVector3d& viewDirection, int) override {
        addGripPoint(entity, grips, get_start_point(), viewDirection, 2001, get_start_point(), false, 4);
        addGripPoint(entity, grips, get_end_point(), viewDirection, 2000, get_end_point(), false, 5);
        return Acad::eOk;
    }
    Acad::ErrorStatus GetStretchPoints(AcGePoint3dArray& points) override {
        points.append(get_start_point());
        points.append(get_end_point());
        return Acad::eOk;
    }
    Acad::ErrorStatus MoveStretchPointsAt(const AcArray<int>&, const AcGeVector3d& offset) override {
        ++stretches;
        set_start_point(get_start_point() + offset);
        return Acad::eOk;
    }
    SteelAssemblyComponentData* duplicate() const override { return new GripStair(*this); }

    int stretches = 0;
};

/// A wide-flange section without a path, as a member template; the caller owns it.
inline SteelComponentData* wideFlangeTemplate(double depth) {
    SteelComponentData* data = SteelComponentData::CreateDataFromType(kWideFlange);
    data->SetDoubleValueAtField(profilekey::kDepth, depth);
    data->SetDoubleValueAtField(profilekey::kWidth, 150);
    data->SetDoubleValueAtField(profilekey::kFlangeThickness, 10);
    data->SetDoubleValueAtField(profilekey::kWebThickness, 6);
    return data;
}

/// A position joint between the two members; the connection that receives it owns it.
inline SteelJoint* joint(const AcDbObjectId& primary, const AcDbObjectId& secondary) {
    auto* made = new ConstraintPosition();
    made->makeJoint(primary, secondary);
    return made;
}

/// The class of the entity's data, which must have some.
inline const std::type_info& dataClassOf(const ProxyAssemblyComponent& assembly) {
    const SteelAssemblyComponentData& data = *assembly.get_steel_data_for_read();
    return typeid(data);
}

/// Loads the module, so that the entity classes are registered, and keeps a working drawing.
class EntityTest : public MemberTest {
protected:
    ~EntityTest() override {
        gbConnectionSymbolToggle = false;
        pFnUpdate = nullptr;
    }
};
