/*
 * Shapes and places the base plate under a handrail post. One entry point finds the plate by its
 * index among the handrail's connections, the other is given its id, and both end in
 * detailBasePlate. That method combines the handrail's plan size, the plate's own thickness and
 * the position held by this detailing.
 */
#include "vantrel/assemblies/PostWithSupportDetailing.h"

#include "host/curves/AcDbLine.h"
#include "host/database/AcDbOpen.h"
#include "vantrel/assemblies/HandrailKeys.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/sections/PlateKeys.h"

namespace {

/// The element type of a handrail's post base-plate connections.
constexpr long kPostBasePlateConnection = 110;

/// The handrail's data, or null when the entity is missing, is no assembly entity or has no data.
const SteelAssemblyComponentData* handrailData(const ProxyAssemblyComponent* handrail) {
    if (handrail == nullptr || !handrail->isKindOf(ProxyAssemblyComponent::desc())) return nullptr;
    return handrail->get_steel_data_for_read();
}

}  // namespace

SteelAssemblyComponentData* PostWithSupportDetailing::duplicate() const {
    return new PostWithSupportDetailing(*this);
}

bool PostWithSupportDetailing::CreateElementDetailing(ProxyAssemblyComponent* handrail, int& postIndex) {
    if (handrailData(handrail) == nullptr) return false;
    const AcArray<AcDbObjectId> plates = handrail->elementIds(kPostBasePlateConnection);
    // The index is checked against the current plates, so an outdated or negative one returns
    // false and changes nothing.
    if (postIndex < 0 || postIndex >= plates.length()) return false;
    return detailBasePlate(handrail, plates[postIndex]);
}

bool PostWithSupportDetailing::CreateElementDetailingOneSegment(ProxyAssemblyComponent* handrail, int& /*postIndex*/,
                                                                const AcDbObjectId& basePlateId,
                                                                const AcArray<AcGePoint3d>& /*points*/) {
    return detailBasePlate(handrail, basePlateId);
}

bool PostWithSupportDetailing::detailBasePlate(ProxyAssemblyComponent* handrail,
                                               const AcDbObjectId& basePlateId) const {
    // The handrail's plan size is read from the store, so that data of another class gives a plate of size 0.
    const SteelAssemblyComponentData* rail = handrailData(handrail);
    if (rail == nullptr) return false;
    // Handrail data, plate and section are all checked before the first write, so a failure up to
    // there leaves the plate as it was.
    AcDbObjectPointer<VantrelSteelComponent> plate(basePlateId, AcDb::kForWrite);
    if (!plate) return false;
    SteelComponentData* section = plate->get_steel_data_for_write();
    if (section == nullptr) return false;

    section->SetDoubleValueAtField(platekey::kWidth, rail->GetDoubleValueAtField(handrailkey::kBasePlateWidth));
    section->SetDoubleValueAtField(platekey::kDepth, rail->GetDoubleValueAtField(handrailkey::kBasePlateLength));
    // Thickness is read from the plate and not from the handrail, so it survives this update.
    const double thickness = section->GetDoubleValueAtField(platekey::kThickness);
    plate->set_assembly_id(handrail->objectId());

    const AcGePoint3d start = get_start_point();
    const AcGeVector3d normal = get_v_normal();
    const double angle = get_rotate_angle();
    plate->setInsertionPoint(start);
    plate->setNormal(normal);
    plate->setRotateAngle(angle);
    // The angle is stored in the section as well as on the entity, which keeps the two in step.
    section->SetDoubleValueAtField(platekey::kRotation, angle);
    // The path runs along the normal for the plate's thickness: 0.5 along Z ends 0.5 above start.
    // It needs the final thickness and must be in place before updateSolid.
    plate->setExtrudePath(new AcDbLine(start, start + normal * thickness));
    return plate->updateSolid();
}
