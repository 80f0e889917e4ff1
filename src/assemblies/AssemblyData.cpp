#include <algorithm>
#include <memory>

#include "AssemblyKeys.h"
#include "host/database/AcDbOpen.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"
#include "vantrel/assemblies/SteelConnection.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

SteelAssemblyComponentData::SteelAssemblyComponentData() {
    SetStringValueAtField(asmkey::kGuid, DbxUtils::GenerateGUID());
}

SteelAssemblyComponentData::SteelAssemblyComponentData(const SteelAssemblyComponentData& other)
    : ComponentDataField(other),
      assembly_version(other.assembly_version),
      assembly_type(other.assembly_type),
      arr_element_type(other.arr_element_type),
      assem_connections(other.assem_connections),
      start_point(other.start_point),
      end_point(other.end_point),
      rotate_angle(other.rotate_angle),
      v_direct(other.v_direct),
      v_normal(other.v_normal),
      v_side(other.v_side),
      length(other.length),
      assembly_id(other.assembly_id),
      center_layer(other.center_layer),
      center_line_type(other.center_line_type),
      center_line_color(other.center_line_color) {
    copyOwned(other);
}

SteelAssemblyComponentData& SteelAssemblyComponentData::operator=(const SteelAssemblyComponentData& other) {
    if (this == &other) return *this;
    ComponentDataField::operator=(other);
    DeleteAll();
    deleteNested();
    assembly_version = other.assembly_version;
    assembly_type = other.assembly_type;
    arr_element_type = other.arr_element_type;
    assem_connections = other.assem_connections;
    start_point = other.start_point;
    end_point = other.end_point;
    rotate_angle = other.rotate_angle;
    v_direct = other.v_direct;
    v_normal = other.v_normal;
    v_side = other.v_side;
    length = other.length;
    assembly_id = other.assembly_id;
    center_layer = other.center_layer;
    center_line_type = other.center_line_type;
    center_line_color = other.center_line_color;
    copyOwned(other);
    return *this;
}

SteelAssemblyComponentData::~SteelAssemblyComponentData() {
    DeleteAll();
    deleteNested();
}

void SteelAssemblyComponentData::copyOwned(const SteelAssemblyComponentData& other) {
    for (const SteelElementData* element : other.element_datas) element_datas.append(new SteelElementData(*element));
    for (const ElementInfo* info : other.element_infos) element_infos.append(new ElementInfo(*info));
    for (const SteelConnection* nested : other.internal_connections) {
        std::unique_ptr<SteelAssemblyComponentData> copy(nested->duplicate());
        if (dynamic_cast<SteelConnection*>(copy.get()) != nullptr) {
            internal_connections.append(static_cast<SteelConnection*>(copy.release()));
        } else {
            // A class whose duplicate is no connection still keeps everything that its record files.
            internal_connections.append(new SteelConnection(*nested));
        }
    }
}

void SteelAssemblyComponentData::deleteNested() {
    for (SteelConnection* nested : internal_connections) delete nested;
    internal_connections.setLogicalLength(0);
}

void SteelAssemblyComponentData::set_end_point(const AcGePoint3d& point) {
    end_point = point;
}

void SteelAssemblyComponentData::set_rotate_angle(const double& angle) {
    rotate_angle = angle;
}

Acad::ErrorStatus SteelAssemblyComponentData::GetStretchPoints(AcGePoint3dArray& /*points*/) {
    return Acad::eOk;
}

Acad::ErrorStatus SteelAssemblyComponentData::MoveStretchPointsAt(const AcArray<int>& /*indices*/,
                                                                  const AcGeVector3d& /*offset*/) {
    return Acad::eOk;
}

bool SteelAssemblyComponentData::CreateElements(ProxyAssemblyComponent* /*assembly*/) {
    return false;
}

Acad::ErrorStatus SteelAssemblyComponentData::transformBy(const AcGeMatrix3d& transform) {
    DataTransformBy(transform);
    start_point.transformBy(transform);
    end_point.transformBy(transform);
    v_normal.transformBy(transform);
    v_direct.transformBy(transform);
    v_side.transformBy(transform);
    return Acad::eOk;
}

Acad::ErrorStatus SteelAssemblyComponentData::subErase(bool erasing) {
    if (!erasing) return Acad::eOk;
    const AcArray<AcDbObjectId> ids = elementIds(-1);
    for (const AcDbObjectId& id : ids) {
        if (!id.isValid()) continue;
        AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForWrite);
        if (member) member->erase();
    }
    return Acad::eOk;
}

// Member references.

bool SteelAssemblyComponentData::AppendElement(const AcDbObjectId& id, const long& type) {
    if (id.isNull() || id.isErased()) return false;
    const bool present = std::any_of(element_infos.begin(), element_infos.end(),
                                     [&](const ElementInfo* info) { return info->get_object_id() == id; });
    if (present) return false;
    element_infos.append(new ElementInfo(id, type));
    return true;
}

bool SteelAssemblyComponentData::RemoveElement(const AcDbObjectId& id) {
    for (int i = 0; i < element_infos.length(); ++i) {
        if (element_infos[i]->get_object_id() != id) continue;
        delete element_infos[i];
        element_infos.removeAt(i);
        return true;
    }
    return false;
}

AcArray<AcDbObjectId> SteelAssemblyComponentData::elementIds(const long& type) const {
    AcArray<AcDbObjectId> ids;
    for (const ElementInfo* info : element_infos) {
        if (info->get_object_id().isNull()) continue;
        if (type == -1 || info->get_type() == type) ids.append(info->get_object_id());
    }
    return ids;
}

long SteelAssemblyComponentData::elementType(const AcDbObjectId& id) const {
    for (const ElementInfo* info : element_infos) {
        if (info->get_object_id() == id) return info->get_type();
    }
    return -1;
}

AcDbObjectId SteelAssemblyComponentData::AliasElementId(const long& type) const {
    const AcArray<AcDbObjectId> ids = elementIds(type);
    return ids.isEmpty() ? AcDbObjectId::kNull : ids.first();
}

// Member templates.

void SteelAssemblyComponentData::SetMemberDataAt(SteelComponentData* data, const int& index) {
    for (SteelElementData* element : element_datas) {
        if (element->get_index() != index) continue;
        element->set_data(data);
        return;
    }
    element_datas.append(new SteelElementData(data, index));
}

SteelComponentData* SteelAssemblyComponentData::getMemberDataAt(const int& index) const {
    for (const SteelElementData* element : element_datas) {
        if (element->get_index() == index) return element->get_data();
    }
    return nullptr;
}

void SteelAssemblyComponentData::RemoveMemberDataAt(const int& index) {
    for (int i = 0; i < element_datas.length(); ++i) {
        if (element_datas[i]->get_index() != index) continue;
        delete element_datas[i];
        element_datas.removeAt(i);
        return;
    }
}

SteelComponentData* SteelAssemblyComponentData::initElementByType(const int& sectionType) const {
    return SteelComponentData::CreateDataFromType(sectionType);
}

void SteelAssemblyComponentData::DeleteAll() {
    for (SteelElementData* element : element_datas) delete element;
    element_datas.setLogicalLength(0);
    for (ElementInfo* info : element_infos) delete info;
    element_infos.setLogicalLength(0);
}

// Connection records.

bool SteelAssemblyComponentData::AddConnection(const AcDbObjectId& id, const long& kind, const CString& name) {
    if (!id.isValid()) return false;
    assem_connections.append(AssemblyConnection(id, kind, name));
    return true;
}

bool SteelAssemblyComponentData::RemoveConnection(const AcDbObjectId& id, const long& kind) {
    for (int i = 0; i < assem_connections.length(); ++i) {
        const AssemblyConnection& record = assem_connections[i];
        if (!record.get_object_id().isValid() || record.get_object_id() != id || record.get_kind() != kind) continue;
        assem_connections.removeAt(i);
        return true;
    }
    return false;
}

void SteelAssemblyComponentData::RemoveAllConection() {
    assem_connections.setLogicalLength(0);
}

AcArray<AssemblyConnection> SteelAssemblyComponentData::GetConnectionAt(const long& kind) const {
    AcArray<AssemblyConnection> records;
    for (const AssemblyConnection& record : assem_connections) {
        if (record.get_kind() == kind) records.append(record);
    }
    return records;
}

AssemblyConnection SteelAssemblyComponentData::GetConnectionWith(const AcDbObjectId& id) const {
    for (const AssemblyConnection& record : assem_connections) {
        if (record.get_object_id() == id) return record;
    }
    return AssemblyConnection();
}

void SteelAssemblyComponentData::set_internal_connections(const AcArray<SteelConnection*>& connections) {
    AcArray<SteelConnection*> kept;
    for (SteelConnection* connection : connections) {
        if (connection != nullptr && !kept.contains(connection)) kept.append(connection);
    }
    for (SteelConnection* old : internal_connections) {
        if (!kept.contains(old)) delete old;
    }
    internal_connections = kept;
}

// Whole-object operations.

void SteelAssemblyComponentData::CloneTo(SteelAssemblyComponentData* target) const {
    if (target == nullptr || target == this) return;
    AcArray<DataField*> clones;
    for (const DataField* field : get_steel_data()) clones.append(field->clone());
    target->SetDataFields(clones);
    target->assembly_type = assembly_type;
    target->assembly_version = assembly_version;
    target->assem_connections = assem_connections;
    for (const SteelElementData* element : element_datas) {
        if (element->get_data() == nullptr) continue;
        if (SteelComponentData* clone = element->get_data()->clone())
            target->SetMemberDataAt(clone, element->get_index());
    }
}

void SteelAssemblyComponentData::SetIsAutoCope(const bool& value) {
    SetBoolValueAtField(asmkey::kAutoCope, value);
}
