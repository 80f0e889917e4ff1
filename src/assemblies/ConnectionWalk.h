#pragma once

#include "host/AcArray.h"
#include "host/database/AcDbObjectId.h"
#include "host/database/AcDbOpen.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelConnection.h"

namespace connection {

/// The connection types that members ask about; the application sets them and may use others.
enum ConnectionTypeCode : long {
    kAnyConnection = -1,
    kMiterConnection = 1,
    kCopeConnection = 2,
    kBracingConnection = 3,
    /// Looked at from the other member's side, as a bracing is.
    kOtherSideConnection = 4,
};

/// Opens the id for read as an assembly entity and, when it holds connection data, answers what `visit` answers
/// for that data; false when the id does not open, the entity has no data or its data is of another assembly
/// class. The entity is closed again on return.
template <class Visit>
bool visitConnection(const AcDbObjectId& id, Visit visit) {
    if (!id.isValid()) return false;
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(id, AcDb::kForRead);
    if (!assembly) return false;
    const auto* data = dynamic_cast<const SteelConnection*>(assembly->get_steel_data_for_read());
    return data != nullptr && visit(*data);
}

/// Visits the connections of the ids in list order until `visit` answers true; whether one did.
template <class Visit>
bool anyConnection(const AcArray<AcDbObjectId>& ids, Visit visit) {
    for (const AcDbObjectId& id : ids) {
        if (visitConnection(id, visit)) return true;
    }
    return false;
}

/// Visits the connections of every id; `visit` takes the entity's id and its connection data.
template <class Visit>
void eachConnection(const AcArray<AcDbObjectId>& ids, Visit visit) {
    for (const AcDbObjectId& id : ids) {
        visitConnection(id, [&](const SteelConnection& data) {
            visit(id, data);
            return false;
        });
    }
}

}  // namespace connection
