// The member entities of an assembly, its connection records, its feature ids and its clone.

#include <algorithm>
#include <memory>

#include "host/curves/AcDbCurve.h"
#include "host/database/AcDbOpen.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/StructureFeature.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

constexpr int kAppendSucceeded = 5100;
constexpr int kByLayerColour = 256;

/// Hands the member new data. The member detaches its old path rather than deleting it, because new data may
/// share it; it is freed here when the new data does not hold that same curve.
void replaceMemberData(VantrelSteelComponent& member, SteelComponentData* data) {
    if (data == member.get_steel_data_for_read()) return;
    AcDbCurve* oldPath = member.getExtrudePath();
    member.ChangeSteelData(data);
    if (oldPath != nullptr && (data == nullptr || data->get_path_extrude() != oldPath)) delete oldPath;
}

/// Erases the entity when it opens for write; an entity that does not open stays.
void eraseEntity(const AcDbObjectId& id) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
    if (entity) entity->erase();
}

}  // namespace

void ProxyAssemblyComponent::adoptMember(AcDbEntity& member) const {
    if (auto* steel = VantrelSteelComponent::cast(&member)) steel->set_assembly_id(objectId());
    member.setColorIndex(colorIndex(), true);
    member.setLayer(layerId(), true, false);
}

AcArray<AcDbObjectId> ProxyAssemblyComponent::elementIds(const long& type) const {
    assertReadEnabled();
    return data_ == nullptr ? AcArray<AcDbObjectId>() : data_->elementIds(type);
}

AcArray<AcDbObjectId> ProxyAssemblyComponent::allElementIds() const {
    return elementIds(-1);
}

long ProxyAssemblyComponent::ElementType(const AcDbObjectId& id) const {
    assertReadEnabled();
    return data_ == nullptr ? -1 : data_->elementType(id);
}

AcDbObjectId ProxyAssemblyComponent::AliasElementId(const long& type) const {
    assertReadEnabled();
    return data_ == nullptr ? AcDbObjectId() : data_->AliasElementId(type);
}

bool ProxyAssemblyComponent::AppenElement(const AcDbObjectId& id, const long& type) {
    assertWriteEnabled();
    return data_ != nullptr && data_->AppendElement(id, type);
}

SteelComponentData* ProxyAssemblyComponent::GetMemberDataAt(const int& slot) const {
    assertReadEnabled();
    return data_ == nullptr ? nullptr : data_->getMemberDataAt(slot);
}

AcDbObjectId ProxyAssemblyComponent::createNewMemmber(SteelComponentData* data, const int& type) {
    if (data == nullptr) return AcDbObjectId();
    auto member = std::make_unique<VantrelSteelComponent>(data);
    member->set_assembly_id(objectId());
    data->set_steel_member_type(type);
    member->setCenterLayer(data_ == nullptr ? AcDbObjectId() : data_->get_center_layer());
    member->setCenterColor(kByLayerColour);
    adoptMember(*member);

    AcDbObjectId id;
    if (DbxUtils::appendEnt(member.get(), id) != kAppendSucceeded) return AcDbObjectId();
    member.release()->close();
    assertWriteEnabled();
    if (data_ != nullptr) data_->AppendElement(id, type);
    return id;
}

bool ProxyAssemblyComponent::UpdateNumberMember(SteelComponentData* tpl, const int& type, const int& count) {
    if (tpl == nullptr) return false;
    const AcArray<AcDbObjectId> ids = elementIds(type);
    const int existing = ids.length(), wanted = std::max(count, 0);

    for (int i = 0; i < std::min(existing, wanted); ++i) {
        AcDbObjectPointer<VantrelSteelComponent> member(ids[i], AcDb::kForWrite);
        if (!member) continue;
        std::unique_ptr<SteelComponentData> copy(tpl->clone());
        if (copy == nullptr) continue;
        copy->set_member_GUID(tpl->get_member_GUID());
        replaceMemberData(*member, copy.release());
        adoptMember(*member);
    }
    if (existing > wanted) {
        assertWriteEnabled();
        for (int i = wanted; i < existing; ++i) {
            eraseEntity(ids[i]);
            if (data_ != nullptr) data_->RemoveElement(ids[i]);
        }
    }
    for (int i = existing; i < wanted; ++i) {
        if (SteelComponentData* copy = tpl->clone()) createNewMemmber(copy, type);
    }
    return true;
}

void ProxyAssemblyComponent::UpdateMember(const AcDbObjectId& id, SteelComponentData* data) {
    AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForWrite);
    if (!member) return;
    replaceMemberData(*member, data);
    adoptMember(*member);
}

bool ProxyAssemblyComponent::RemoveElement(const AcDbObjectId& id, const bool& erase) {
    assertWriteEnabled();
    if (data_ == nullptr) return false;
    if (erase) eraseEntity(id);
    return data_->RemoveElement(id);
}

AcArray<AcDbObjectId> ProxyAssemblyComponent::RemoveElementElementId(AcDbObjectId& id) const {
    assertReadEnabled();
    if (data_ != nullptr) data_->RemoveElement(id);
    return AcArray<AcDbObjectId>();
}

bool ProxyAssemblyComponent::RemoveAllElementSameKind(const long& type, const bool& erase) {
    assertWriteEnabled();
    if (data_ == nullptr) return true;
    for (const AcDbObjectId& id : data_->elementIds(type)) {
        if (erase) eraseEntity(id);
        data_->RemoveElement(id);
    }
    return true;
}

bool ProxyAssemblyComponent::RemoveEntities(const long& type) {
    return RemoveAllElementSameKind(type, true);
}

bool ProxyAssemblyComponent::MakeRelationShip() {
    if (!objectId().isValid()) return false;
    for (const AcDbObjectId& id : allElementIds()) {
        AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForWrite);
        if (member) member->set_assembly_id(objectId());
    }
    return true;
}

bool ProxyAssemblyComponent::CreateGroup() {
    assertWriteEnabled();
    return data_ != nullptr && data_->CreateElements(this);
}

bool ProxyAssemblyComponent::AddConnection(const AcDbObjectId& id, const long& kind, const CString& name) {
    assertWriteEnabled();
    return data_ != nullptr && data_->AddConnection(id, kind, name);
}

AcArray<AssemblyConnection> ProxyAssemblyComponent::GetConnectionAt(const long& kind) const {
    assertReadEnabled();
    return data_ == nullptr ? AcArray<AssemblyConnection>() : data_->GetConnectionAt(kind);
}

AssemblyConnection ProxyAssemblyComponent::GetConnectionWith(const AcDbObjectId& id) const {
    assertReadEnabled();
    return data_ == nullptr ? AssemblyConnection() : data_->GetConnectionWith(id);
}

bool ProxyAssemblyComponent::RemoveConnection(const AcDbObjectId& id, const long& kind) {
    assertWriteEnabled();
    return data_ != nullptr && data_->RemoveConnection(id, kind);
}

AcDbObjectId ProxyAssemblyComponent::getIdPlateConnection() const {
    const AcArray<AssemblyConnection> plates = GetConnectionAt(kConnectionPlate);
    return plates.isEmpty() ? AcDbObjectId() : plates.first().get_object_id();
}

bool ProxyAssemblyComponent::addFeatureId(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->AddFeatureId(id);
    return true;
}

bool ProxyAssemblyComponent::removeFeatureId(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->RemoveFeatureId(id);
    return true;
}

void ProxyAssemblyComponent::removeAllFeatureIds() {
    assertWriteEnabled();
    if (data_ != nullptr) data_->RemoveAllFeatureIds();
}

AcArray<AcDbObjectId> ProxyAssemblyComponent::getFeatureIds() const {
    assertReadEnabled();
    return data_ == nullptr ? AcArray<AcDbObjectId>() : data_->get_feature_ids();
}

void ProxyAssemblyComponent::setFeatureIds(const AcArray<AcDbObjectId>& ids) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_feature_ids(ids);
}

AcArray<AcDbCurve*> ProxyAssemblyComponent::GetOpeningRegionFromFeature() const {
    AcArray<AcDbCurve*> curves;
    for (const AcDbObjectId& id : getFeatureIds()) {
        AcDbObjectPointer<StructureFeature> feature(id, AcDb::kForRead);
        if (!feature) continue;
        for (AcDbCurve* curve : feature->GetListCurFeature()) {
            if (curve != nullptr) curves.append(curve);
        }
    }
    return curves;
}

ProxyAssemblyComponent* ProxyAssemblyComponent::Proxy_Assembly_Component_Clone() const {
    assertReadEnabled();
    if (data_ == nullptr) return nullptr;
    auto copy = std::make_unique<ProxyAssemblyComponent>();
    copy->InitAssemblyByType(getAssemblyType());
    if (copy->data_ != nullptr)
        copy->data_->set_assembly_comp_version(copy->data_->get_current_assembly_comp_version());
    copy->setColorIndex(colorIndex(), true);
    copy->setLayer(layerId(), true, false);
    if (copy->data_ != nullptr) {
        data_->CloneTo(copy->data_);
        copy->data_->SetAssemblyGUID(DbxUtils::GenerateGUID());
        copy->data_->set_library_GUID(data_->get_library_GUID());
    }
    return copy.release();
}
