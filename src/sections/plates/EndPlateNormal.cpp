// The end plate's normal, taken from the members that its connection joins.

#include <cmath>
#include <vector>

#include "host/database/AcDbOpen.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelConnection.h"
#include "vantrel/assemblies/SteelJoint.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/sections/BasePlateSection.h"

namespace {

constexpr double kHeightTolerance = 0.001;

struct JointIds {
    AcDbObjectId primary, secondary;
};

/// The joints' member ids of the connection, in order; false when it does not open as an assembly entity with data.
bool jointsOf(const AcDbObjectId& connectionId, std::vector<JointIds>& joints) {
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(connectionId, AcDb::kForRead);
    if (!assembly) return false;
    const SteelAssemblyComponentData* data = assembly->get_steel_data_for_read();
    if (data == nullptr) return false;
    if (const auto* connection = dynamic_cast<const SteelConnection*>(data)) {
        for (const SteelJoint* joint : connection->get_joints()) {
            joints.push_back({joint->get_primary_id(), joint->get_secondary_id()});
        }
    }
    return true;
}

/// The direction that the primary member gives: a column's axis upwards, else its vertical over its depth, its
/// sense chosen by heights in the way of how the connection was found.
AcGeVector3d referenceDirection(VantrelSteelComponent& primary, bool throughConnectionIds) {
    if (primary.IsColumn()) {
        const AcGePoint3d start = primary.getStartPoint(), end = primary.getEndPoint();
        return start.z - end.z > kHeightTolerance ? start - end : end - start;
    }
    const AcGePoint3d s = primary.getStartPoint();
    const AcGePoint3d t = s + primary.getVVertical() * primary.GetDepthSteel();
    const bool upwards = throughConnectionIds ? t.z > s.z : std::abs(t.z - s.z) > kHeightTolerance;
    return upwards ? t - s : s - t;
}

}  // namespace

bool BasePlateSection::GetDicForStraightBolt(AcGeVector3d& direction) {
    const AcArray<AcDbObjectId> connections = get_connection_ids();
    const bool throughConnectionIds = !connections.isEmpty();
    std::vector<JointIds> joints;
    if (!jointsOf(throughConnectionIds ? connections[0] : get_assembly_id(), joints)) return false;
    for (const JointIds& joint : joints) {
        AcDbObjectPointer<VantrelSteelComponent> primary(joint.primary, AcDb::kForRead);
        if (!primary) continue;
        const SteelComponentData* primaryData = primary->get_steel_data_for_read();
        if (primaryData != nullptr && primaryData->get_section_type() == kEndPlate) {
            AcDbObjectPointer<VantrelSteelComponent> secondary(joint.secondary, AcDb::kForRead);
            if (!secondary) return false;
            direction = secondary->getNormal();
            return true;
        }
        const AcGeVector3d r = referenceDirection(*primary, throughConnectionIds);
        const AcGeVector3d own = get_normal();
        if (r.isParallelTo(own)) {
            direction = r.normal();
        } else if (r.perpVector().isParallelTo(own)) {
            direction = r.perpVector().normal();
        } else {
            direction = r.normal().crossProduct(r.perpVector().normal());
        }
        return true;
    }
    return false;
}
