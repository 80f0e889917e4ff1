// The member's questions about the connections and the assembly that hold it.

#include "entities/member/MemberConnections.h"

#include "assemblies/ConnectionWalk.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbOpen.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelConnection.h"
#include "vantrel/assemblies/SteelJoint.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

// Both GetAssemblyType and GetElementType give this value for a member without data, for one
// without an assembly and for an assembly that does not open, so a caller cannot tell these cases
// apart.
constexpr int kNoAssembly = -1;

// One matching joint is enough, and a connection without joints answers false.
bool hasJointWith(const SteelConnection& connection, const AcDbObjectId& member) {
    for (const SteelJoint* joint : connection.get_joints()) {
        if (joint->HasContained(member)) return true;
    }
    return false;
}

// For these two types HasConnectionWith may have to search the other member's connections instead
// of judging by the joints of this one.
bool isSeenFromOtherSide(long type) {
    return type == connection::kBracingConnection || type == connection::kOtherSideConnection;
}

/// The start (position 0) or end (position 1) of a member's data; the origin without data.
bool endOfMember(SteelComponentData* data, int position, AcGePoint3d& point) {
    // The position is checked before anything is written, so the caller's point stays as it was
    // when the answer is false.
    if (position != 0 && position != 1) return false;
    // Position 1 is connection point 2 of the data, not 1; subGetStretchPoints reads the two ends
    // by the same indices 0 and 2.
    point = data == nullptr ? AcGePoint3d::kOrigin : data->getConnectionPoint(position == 0 ? 0 : 2);
    return true;
}

/// The point of the joint's secondary member that a connection starts at; false when the secondary does not open
/// or the position names no end.
bool secondaryPoint(const SteelJoint& joint, const VantrelSteelComponent& member, AcGePoint3d& point) {
    // The member being transformed is already open for write, and a second open for read would
    // fail. It is therefore read through the reference in hand.
    if (joint.get_secondary_id() == member.objectId()) {
        return endOfMember(member.get_steel_data_for_read(), joint.get_secondary_pos(), point);
    }
    AcDbObjectPointer<VantrelSteelComponent> secondary(joint.get_secondary_id(), AcDb::kForRead);
    if (!secondary) return false;
    return endOfMember(secondary->get_steel_data_for_read(), joint.get_secondary_pos(), point);
}

}  // namespace

void updateConnectionStartPoints(VantrelSteelComponent& member) {
    const SteelComponentData* data = member.get_steel_data_for_read();
    if (data == nullptr) return;
    for (const AcDbObjectId& id : data->get_connection_ids()) {
        AcDbObjectPointer<ProxyAssemblyComponent> assembly(id, AcDb::kForWrite);
        if (!assembly) continue;
        // An assembly whose data is not a SteelConnection is passed over, since it has no start
        // point to set here.
        auto* connection = dynamic_cast<SteelConnection*>(assembly->get_steel_data_for_write(true));
        if (connection == nullptr) continue;
        for (const SteelJoint* joint : connection->get_joints()) {
            AcGePoint3d point;
            if (secondaryPoint(*joint, member, point)) connection->set_start_point(point);
        }
    }
}

bool VantrelSteelComponent::HasMiterConnection() {
    assertReadEnabled();
    if (data_ == nullptr) return false;
    return connection::anyConnection(data_->get_connection_ids(), [](const SteelConnection& connection) {
        return connection.get_connection_type() == connection::kMiterConnection;
    });
}

bool VantrelSteelComponent::HasCopeConnection() {
    assertReadEnabled();
    if (data_ == nullptr) return false;
    return connection::anyConnection(data_->get_connection_ids(), [](const SteelConnection& connection) {
        return connection.get_connection_type() == connection::kCopeConnection;
    });
}

// The type test covers the member as a whole: one miter or cope connection opens the way, and the
// point is then compared with the start points of its connections whatever their type. The
// comparison is by the geometry library's tolerance, not by exact coordinates.
bool VantrelSteelComponent::HasConnectionAtPos(const AcGePoint3d& point) {
    assertReadEnabled();
    // Both questions answer false without data, so passing this line also proves that data_ can be
    // read below.
    if (!HasMiterConnection() && !HasCopeConnection()) return false;
    return connection::anyConnection(data_->get_connection_ids(), [&](const SteelConnection& connection) {
        return connection.get_start_point().isEqualTo(point);
    });
}

// Takes a connection type or kAnyConnection. A connection of the wanted type is judged by its own
// joints and start point, while a bracing or other-side connection of another type sends the
// search to the other member's list.
bool VantrelSteelComponent::HasConnectionWith(const AcDbObjectId& other, const int& type) {
    assertReadEnabled();
    if (data_ == nullptr) return false;
    const AcDbObjectPointer<VantrelSteelComponent> otherMember(other, AcDb::kForRead);
    const AcDbObjectId self = objectId();
    const bool anyType = type == connection::kAnyConnection;
    return connection::anyConnection(data_->get_connection_ids(), [&](const SteelConnection& connection) {
        const long connectionType = connection.get_connection_type();
        const bool otherSide = isSeenFromOtherSide(connectionType);
        if (!anyType && connectionType != type && !otherSide) return false;
        // Asked for a miter, a bracing connection leads to the other member's miters that have a
        // joint with this one. Asked for bracing itself, the same connection skips this branch and
        // is tested directly below.
        if (otherSide && (anyType || connectionType != type)) {
            if (!otherMember) return false;
            return connection::anyConnection(otherMember->get_connection_ids(), [&](const SteelConnection& mate) {
                if (!anyType && mate.get_connection_type() != type) return false;
                return hasJointWith(mate, self);
            });
        }
        if (!hasJointWith(connection, other)) return false;
        // When the other member cannot be opened there are no bounds to test, and the joint alone
        // decides.
        if (!otherMember) return true;
        // A member whose body is not built has no bounds, and they hold no point.
        AcDbExtents bounds;
        if (otherMember->getGeomExtents(bounds) != Acad::eOk) return false;
        return DbxUtils::checkBoundInters(bounds, connection.get_start_point());
    });
}

int VantrelSteelComponent::GetAssemblyType() {
    assertReadEnabled();
    if (data_ == nullptr || data_->get_assembly_id().isNull()) return kNoAssembly;
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(data_->get_assembly_id(), AcDb::kForRead);
    return assembly ? static_cast<int>(assembly->getAssemblyType()) : kNoAssembly;
}

// The member's own type wins, and the assembly is opened just when that type is -1. A stored 3 is
// returned at once; a stored -1 makes the assembly look up this member by its id.
int VantrelSteelComponent::GetElementType() {
    assertReadEnabled();
    if (data_ == nullptr) return kNoAssembly;
    const int memberType = data_->get_steel_member_type();
    if (memberType != -1) return memberType;
    if (data_->get_assembly_id().isNull()) return kNoAssembly;
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(data_->get_assembly_id(), AcDb::kForRead);
    return assembly ? static_cast<int>(assembly->ElementType(objectId())) : kNoAssembly;
}

// A member that belongs to an assembly is refused with false. Otherwise true is returned even when
// there are no constraints or none of them opens for write.
bool VantrelSteelComponent::UpdateConstrains() {
    assertReadEnabled();
    if (data_ == nullptr || !data_->get_assembly_id().isNull()) return false;
    for (const AcDbObjectId& id : data_->get_constraint_ids()) {
        AcDbObjectPointer<ProxyAssemblyComponent> assembly(id, AcDb::kForWrite);
        if (assembly) assembly->CreateGroup();
    }
    return true;
}
