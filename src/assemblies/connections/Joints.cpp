/*
 * Links a primary and a secondary member by id and stores what kind of joint they form. SteelJoint
 * keeps the two ids as fields and the other settings under keys, and each derived kind enters its
 * own detail type on construction. UpdateForComponent is where a kind acts on a member; among
 * those here, only ConstraintPosition moves anything.
 */
#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbOpen.h"
#include "vantrel/assemblies/ConstraintCoping.h"
#include "vantrel/assemblies/ConstraintMiter.h"
#include "vantrel/assemblies/ConstraintPosition.h"
#include "vantrel/entities/VantrelSteelComponent.h"

namespace {

/// Keys of a joint's store. Stored drawings rely on each text as it stands.
namespace jointkey {
const CString kDetailType(L"DETAIL_TYPE");
const CString kJointType(L"JOINT_TYPE");
const CString kPrimaryPosition(L"PRIMARY_POS");
const CString kSecondaryPosition(L"SECOND_POS");
const CString kCopeType(L"COPING_TYPE");
const CString kCopeOffset(L"COPE_OFFSET");
}  // namespace jointkey

}  // namespace

Acad::ErrorStatus SteelJoint::dwgInFields(AcDbDwgFiler* filer) {
    if (filer == nullptr) return Acad::eFilerError;
    AcDbSoftPointerId primary, secondary;
    // The ids come before the keyed values, as in dwgOutFields. An id that fails to read leaves
    // the previous one in place, and the failure shows in the status returned at the end.
    if (filer->readSoftPointerId(&primary) == Acad::eOk) primary_id = primary;
    if (filer->readSoftPointerId(&secondary) == Acad::eOk) secondary_id = secondary;
    ComponentDataField::dwgInFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus SteelJoint::dwgOutFields(AcDbDwgFiler* filer) const {
    if (filer == nullptr) return Acad::eFilerError;
    filer->writeSoftPointerId(primary_id);
    filer->writeSoftPointerId(secondary_id);
    ComponentDataField::dwgOutFields(filer);
    return filer->filerStatus();
}

void SteelJoint::makeJoint(const AcDbObjectId& primaryId, const AcDbObjectId& secondaryId) {
    primary_id = primaryId;
    secondary_id = secondaryId;
}

// Compares ids only, so a null id matches a joint in which either side is still null.
bool SteelJoint::HasContained(const AcDbObjectId& id) const {
    return id == primary_id || id == secondary_id;
}

// This and the settings below live in the keyed store, so a new one needs a key but no extra read
// or write step in the two filer methods.
int SteelJoint::get_joint_detail_type() const {
    return GetIntegerValueAtField(jointkey::kDetailType);
}
void SteelJoint::set_joint_detail_type(const int& type) {
    SetIntegerValueAtField(jointkey::kDetailType, type);
}
int SteelJoint::get_joint_type() const {
    return GetIntegerValueAtField(jointkey::kJointType);
}
void SteelJoint::set_joint_type(const int& type) {
    SetIntegerValueAtField(jointkey::kJointType, type);
}
int SteelJoint::get_primary_pos() const {
    return GetIntegerValueAtField(jointkey::kPrimaryPosition);
}
void SteelJoint::set_primary_pos(const int& position) {
    SetIntegerValueAtField(jointkey::kPrimaryPosition, position);
}
int SteelJoint::get_secondary_pos() const {
    return GetIntegerValueAtField(jointkey::kSecondaryPosition);
}
void SteelJoint::set_secondary_pos(const int& position) {
    SetIntegerValueAtField(jointkey::kSecondaryPosition, position);
}
int SteelJoint::get_type_cope() const {
    return GetIntegerValueAtField(jointkey::kCopeType);
}
void SteelJoint::set_type_cope(const int& type) {
    SetIntegerValueAtField(jointkey::kCopeType, type);
}
double SteelJoint::get_distance_offset_cope() const {
    return GetDoubleValueAtField(jointkey::kCopeOffset);
}
void SteelJoint::set_distance_offset_cope(const double& distance) {
    SetDoubleValueAtField(jointkey::kCopeOffset, distance);
}

ConstraintPosition::ConstraintPosition() {
    set_joint_detail_type(kJointPosition);
}

// Moves the secondary member so that its start meets the end of the primary. Returns true in every
// case, so the result does not tell whether anything moved.
bool ConstraintPosition::UpdateForComponent(AcDbEntity* member) {
    VantrelSteelComponent* secondary = VantrelSteelComponent::cast(member);
    // Only the secondary is adjusted; a call for the primary or an unrelated entity changes
    // nothing.
    if (secondary == nullptr || secondary->objectId() != get_secondary_id()) return true;
    AcDbObjectPointer<AcDbEntity> primary(get_primary_id(), AcDb::kForWrite);
    if (!primary) return true;
    if (const VantrelSteelComponent* primaryMember = VantrelSteelComponent::cast(primary.get())) {
        // Target minus current position: a primary ending at (10, 0, 0) and a secondary starting
        // at (4, 1, 0) give the shift (6, -1, 0).
        const AcGeVector3d shift = primaryMember->getEndPoint() - secondary->getStartPoint();
        secondary->transformBy(AcGeMatrix3d::translation(shift));
    }
    return true;
}

// Returns a new object that the caller owns, with the same ids and settings.
SteelJoint* ConstraintPosition::clone() const {
    return new ConstraintPosition(*this);
}

ConstraintMiter::ConstraintMiter() {
    set_joint_detail_type(kJointMiter);
}

bool ConstraintMiter::UpdateForComponent(AcDbEntity* /*member*/) {
    return false;
}

SteelJoint* ConstraintMiter::clone() const {
    return new ConstraintMiter(*this);
}

ConstraintCoping::ConstraintCoping() {
    set_joint_detail_type(kJointCoping);
}

bool ConstraintCoping::UpdateForComponent(AcDbEntity* /*member*/) {
    return true;
}

SteelJoint* ConstraintCoping::clone() const {
    return new ConstraintCoping(*this);
}
