/*
 * Keeps a member's links to other database objects as object ids. Features, constraints and
 * connections sit in member arrays that are changed directly. Bracing, gusset and end plate links
 * sit in data fields under a key: the list is read into a local array, edited there and written
 * back, and without the write the edit is lost. Links that belong to one end of a bracing take 0
 * for the start and 1 for the end.
 */
#include "SectionDataShared.h"
#include "vantrel/datamodel/SteelComponentData.h"

namespace key = sectionkey;

namespace {

// Keeps the order of first insertion and drops repeats. The id itself is not tested, so a caller
// that must keep out invalid ids checks before calling.
void appendMissing(AcArray<AcDbObjectId>& ids, const AcDbObjectId& id) {
    if (!ids.contains(id)) ids.append(id);
}

// Null for an end other than 0 or 1, which the callers take as nothing to do. The pointer refers
// to a shared constant and must not be deleted.
const CString* bracingEndKey(const int& end) {
    if (end == 0) return &key::kBracingStartIds;
    if (end == 1) return &key::kBracingEndIds;
    return nullptr;
}

const CString* bracingAttachKey(const int& end) {
    if (end == 0) return &key::kBracingAttachStart;
    if (end == 1) return &key::kBracingAttachEnd;
    return nullptr;
}

}  // namespace

void SteelComponentData::AddFeatureId(const AcDbObjectId& id) {
    appendMissing(feature_ids, id);
}
void SteelComponentData::RemoveFeatureId(const AcDbObjectId& id) {
    feature_ids.remove(id);
}
void SteelComponentData::RemoveAllFeatureIds() {
    feature_ids.removeAll();
}
void SteelComponentData::AddConstraint(const AcDbObjectId& id) {
    appendMissing(constraint_ids, id);
}
void SteelComponentData::RemoveConstraint(const AcDbObjectId& id) {
    constraint_ids.remove(id);
}
void SteelComponentData::RemoveAllConstraintIds() {
    constraint_ids.removeAll();
}
void SteelComponentData::assignIntoConnection(const AcDbObjectId& id) {
    appendMissing(connection_ids, id);
}
void SteelComponentData::RemoveConnectionId(const AcDbObjectId& id) {
    connection_ids.remove(id);
}
void SteelComponentData::RemoveAllConnectionIds() {
    connection_ids.removeAll();
}

// An invalid id is ignored. A repeated one leaves the list as it is, though the list is still
// written back.
void SteelComponentData::add_bracing_constraint(const AcDbObjectId& id) {
    if (!id.isValid()) return;
    AcArray<AcDbObjectId> ids = GetIdArrayAtField(key::kBracingConstraints);
    appendMissing(ids, id);
    SetIdArrayAtField(key::kBracingConstraints, ids);
}

// The list is written back even when the last id has gone; `remove_bracing_constraints` removes
// the field itself instead.
void SteelComponentData::remove_bracing_constraint(const AcDbObjectId& id) {
    if (!id.isValid()) return;
    AcArray<AcDbObjectId> ids = GetIdArrayAtField(key::kBracingConstraints);
    ids.remove(id);
    SetIdArrayAtField(key::kBracingConstraints, ids);
}

void SteelComponentData::remove_bracing_constraints() {
    RemoveFieldItem(key::kBracingConstraints);
}

void SteelComponentData::add_bracing_constraints(const AcArray<AcDbObjectId>& /*ids*/) {}

// The id is appended as given, so validity and uniqueness are up to the caller.
void SteelComponentData::add_gusset_id(const AcDbObjectId& id) {
    AcArray<AcDbObjectId> ids = GetIdArrayAtField(key::kGussets);
    ids.append(id);
    SetIdArrayAtField(key::kGussets, ids);
}

void SteelComponentData::remove_gusset_id(const AcDbObjectId& id) {
    AcArray<AcDbObjectId> ids = GetIdArrayAtField(key::kGussets);
    ids.remove(id);
    SetIdArrayAtField(key::kGussets, ids);
}

AcArray<AcDbObjectId> SteelComponentData::get_gusset_ids() const {
    return GetIdArrayAtField(key::kGussets);
}

void SteelComponentData::set_gusset_ids(const AcArray<AcDbObjectId>& ids) {
    SetIdArrayAtField(key::kGussets, ids);
}

void SteelComponentData::add_end_plate_connection_id(const AcDbObjectId& id) {
    if (!id.isValid()) return;
    AcArray<AcDbObjectId> ids = GetIdArrayAtField(key::kEndPlates);
    // A known id ends the call here, before the field is written again.
    if (ids.contains(id)) return;
    ids.append(id);
    SetIdArrayAtField(key::kEndPlates, ids);
}

AcArray<AcDbObjectId> SteelComponentData::get_end_plate_connection_ids() const {
    return GetIdArrayAtField(key::kEndPlates);
}

// Sets a single id for the end instead of extending a list, unlike the bracing constraints. An
// invalid id or unknown end changes nothing.
void SteelComponentData::add_member_id_to_bracing(const int& end, const AcDbObjectId& id) {
    const CString* name = bracingEndKey(end);
    if (name != nullptr && id.isValid()) SetObjectIdAtField(*name, id);
}

void SteelComponentData::remove_member_id_to_bracing(const int& end) {
    if (const CString* name = bracingEndKey(end)) RemoveFieldItem(*name);
}

void SteelComponentData::set_member_id_bracing_attach(const int& end, const AcDbObjectId& id) {
    const CString* name = bracingAttachKey(end);
    if (name != nullptr && id.isValid()) SetObjectIdAtField(*name, id);
}

// An end other than 0 or 1 gives the null id.
AcDbObjectId SteelComponentData::get_member_id_bracing_attach(const int& end) const {
    const CString* name = bracingAttachKey(end);
    return name != nullptr ? GetObjectIdAtField(*name) : AcDbObjectId::kNull;
}

// Constraints are merged, while the assembly, connections and features are taken over from `other`
// and the old values are lost. With constraints {A, B} here and {B, C} there the result is {A, B,
// C}; with connections {X} here and {Y} there it is {Y}.
void SteelComponentData::UpdateConstraints(SteelComponentData* other) {
    if (other == nullptr) return;
    for (const AcDbObjectId& id : other->constraint_ids) appendMissing(constraint_ids, id);
    assembly_id = other->assembly_id;
    connection_ids = other->connection_ids;
    feature_ids = other->feature_ids;
}
