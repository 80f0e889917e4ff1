// What the section data asks of the connections that hold its member: the bracing queries and the joined ends.

#include "datamodel/SectionConnections.h"
#include "assemblies/ConnectionWalk.h"
#include "vantrel/assemblies/SteelJoint.h"
#include "vantrel/datamodel/SteelComponentData.h"

namespace {

bool isBracing(const SteelConnection& connection) {
    return connection.get_connection_type() == connection::kBracingConnection;
}

}  // namespace

// Keeps the order of connection_ids, and an id listed twice is returned twice.
AcArray<AcDbObjectId> SteelComponentData::get_bracing_connection_ids() {
    AcArray<AcDbObjectId> bracings;
    for (const AcDbObjectId& id : connection_ids) {
        if (connection::visitConnection(id, isBracing)) bracings.append(id);
    }
    return bracings;
}

AcArray<AcDbObjectId> SteelComponentData::get_bracing_constraint_ids() {
    AcArray<AcDbObjectId> members;
    connection::eachConnection(connection_ids, [&](const AcDbObjectId&, const SteelConnection& connection) {
        if (!isBracing(connection)) return;
        // Adds one id per joint without removing duplicates, so a member held by two joints
        // appears twice.
        for (const SteelJoint* joint : connection.get_joints()) members.append(joint->get_secondary_id());
    });
    return members;
}

// Finds the primary member of a joint whose secondary is `id` at position `pos`. Both must match,
// because the same member can be joined at either end. The result is a null id when no bracing
// joint matches.
AcDbObjectId SteelComponentData::get_member_id_from_bracing(const AcDbObjectId& id, const int& pos) {
    AcDbObjectId primary;
    connection::anyConnection(connection_ids, [&](const SteelConnection& connection) {
        if (!isBracing(connection)) return false;
        for (const SteelJoint* joint : connection.get_joints()) {
            if (joint->get_secondary_pos() == pos && joint->get_secondary_id() == id) {
                primary = joint->get_primary_id();
                return true;
            }
        }
        return false;
    });
    return primary;
}

JoinedEnds joinedEnds(const AcArray<AcDbObjectId>& connections, const AcDbObjectId& member) {
    JoinedEnds ends;
    // A null id could otherwise match joints that have no member set.
    if (member.isNull()) return ends;
    connection::eachConnection(connections, [&](const AcDbObjectId&, const SteelConnection& connection) {
        for (const SteelJoint* joint : connection.get_joints()) {
            // Stays -1 for a joint that does not hold the member, which sets neither flag below.
            int position = -1;
            if (joint->get_secondary_id() == member) {
                position = joint->get_secondary_pos();
            } else if (joint->get_primary_id() == member) {
                position = joint->get_primary_pos();
            }
            // Flags are only ever set, so joints add up: position 0 in one connection and 1 in
            // another give both ends, while a position of 2 changes nothing.
            if (position == 0) ends.start = true;
            if (position == 1) ends.end = true;
        }
    });
    return ends;
}
