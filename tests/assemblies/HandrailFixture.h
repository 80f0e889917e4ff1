#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assemblies/EntityFixture.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbLine.h"
#include "vantrel/assemblies/SteelHandRailComponent.h"
#include "vantrel/assemblies/SteelStairComponnent.h"

/// Wide-flange section data 300 deep and 150 wide along the curve, its normal the curve's start direction,
/// inserted at the start on the section's centre. The caller owns it.
inline SteelComponentData* sectionAlong(AcDbCurve* path) {
    SteelComponentData* data = wideFlangeTemplate(300);
    AcGePoint3d start, next;
    path->getStartPoint(start);
    path->getPointAtDist(0.01, next);
    data->set_normal((next - start).normal());
    data->set_insertion_point(start);
    data->set_pick_location(4);
    data->set_path_extrude(path);
    return data;
}

inline SteelComponentData* sectionAlong(const AcGePoint3d& start, const AcGePoint3d& end) {
    return sectionAlong(new AcDbLine(start, end));
}

/// A working drawing of a newer release, with assembly entities and their members.
class HandrailTest : public EntityTest {
protected:
    HandrailTest() { markNew(database_); }

    /// A new assembly entity of the type in model space.
    AcDbObjectId assemblyOf(AssemblyTypeCode type) { return append(new ProxyAssemblyComponent(type)); }

    /// A new stair entity of the stair type.
    AcDbObjectId stairOf(int stairType) {
        auto* stair = new ProxyAssemblyComponent(kAssemblyStair);
        static_cast<SteelStairComponnent*>(stair->get_steel_data_for_write(true))->set_stair_type(stairType);
        return append(stair);
    }

    /// A new member of the assembly, of the element type, along the section data's path.
    static AcDbObjectId memberOf(const AcDbObjectId& assemblyId, int type, SteelComponentData* data) {
        AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId, AcDb::kForWrite);
        EXPECT_TRUE(assembly);
        return assembly ? assembly->createNewMemmber(data, type) : AcDbObjectId();
    }

    /// A member of no assembly along the line.
    AcDbObjectId freeMember(const AcGePoint3d& start, const AcGePoint3d& end) {
        return append(wideFlangeMember(start, end).release());
    }

    /// The handrail data of the entity, which must be open.
    static SteelHandRailComponent& railOf(AcDbObjectPointer<ProxyAssemblyComponent>& assembly) {
        return *static_cast<SteelHandRailComponent*>(assembly->get_steel_data_for_write(true));
    }

    static bool isErased(const AcDbObjectId& id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead, true);
        return entity && entity->isErased();
    }
};
