#include <memory>

#include "AssemblyKeys.h"
#include "datamodel/Filing.h"
#include "host/database/AcDbDwgFiler.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"
#include "vantrel/assemblies/SteelConnection.h"

namespace {

/// Nested connections hold nested connections only through damaged or hostile records; deeper than this the
/// record is refused rather than followed.
constexpr int kMaxNesting = 16;
int nestingDepth = 0;

class NestingGuard {
public:
    NestingGuard() { ++nestingDepth; }
    ~NestingGuard() { --nestingDepth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool tooDeep() const { return nestingDepth > kMaxNesting; }
};

Acad::ErrorStatus firstFailure(Acad::ErrorStatus status, const AcDbDwgFiler* filer) {
    return status != Acad::eOk ? status : filer->filerStatus();
}

}  // namespace

Acad::ErrorStatus SteelAssemblyComponentData::dwgOut(AcDbDwgFiler* filer) const {
    if (filer == nullptr) return Acad::eFilerError;
    filer->writeInt32(assembly_version);
    filer->writePoint3d(start_point);
    filer->writePoint3d(end_point);
    ComponentDataField::dwgOutFields(filer);
    filer->writeInt32(element_infos.length());
    for (const ElementInfo* info : element_infos) info->dwgOut(filer);
    filer->writeInt32(element_datas.length());
    for (const SteelElementData* element : element_datas) {
        const Acad::ErrorStatus status = element->dwgOut(filer);
        if (status != Acad::eOk) return status;
    }
    filer->writeVector3d(v_normal);
    filer->writeVector3d(v_direct);
    filer->writeVector3d(v_side);
    filer->writeDouble(rotate_angle);
    filer->writeInt32(assem_connections.length());
    for (const AssemblyConnection& record : assem_connections) record.dwgOut(filer);
    // The reader of decking data reads no nested connection, so none may be written.
    if (assembly_type == kAssemblyDecking) {
        filer->writeInt32(0);
        return filer->filerStatus();
    }
    filer->writeInt32(internal_connections.length());
    for (const SteelConnection* nested : internal_connections) {
        const Acad::ErrorStatus status = nested->dwgOut(filer);
        if (status != Acad::eOk) return status;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus SteelAssemblyComponentData::dwgIn(AcDbDwgFiler* filer) {
    if (filer == nullptr) return Acad::eFilerError;
    DeleteAll();
    filer->readInt32(&assembly_version);
    if (!filing::good(filer)) return filer->filerStatus();
    if (assembly_version == 0) return Acad::eFilerError;
    filer->readPoint3d(&start_point);
    filer->readPoint3d(&end_point);
    ComponentDataField::dwgInFields(filer);
    filing::readEach(filer, filing::readCount(filer), [&] {
        auto info = std::make_unique<ElementInfo>();
        if (info->dwgIn(filer) != Acad::eOk) return false;
        element_infos.append(info.release());
        return true;
    });
    const Acad::ErrorStatus templates = readTemplates(filer);
    if (templates != Acad::eOk) return templates;
    filer->readVector3d(&v_normal);
    filer->readVector3d(&v_direct);
    filer->readVector3d(&v_side);
    filer->readDouble(&rotate_angle);
    if (!filing::good(filer)) return filer->filerStatus();
    assem_connections.setLogicalLength(0);
    filing::readEach(filer, filing::readCount(filer), [&] {
        AssemblyConnection record;
        if (record.dwgIn(filer) != Acad::eOk) return false;
        assem_connections.append(record);
        return true;
    });
    return readNested(filer);
}

Acad::ErrorStatus SteelAssemblyComponentData::readTemplates(AcDbDwgFiler* filer) {
    Acad::ErrorStatus status = filer->filerStatus();
    filing::readEach(filer, filing::readCount(filer), [&] {
        auto element = std::make_unique<SteelElementData>();
        status = element->dwgIn(filer);
        if (status != Acad::eOk) return false;
        element_datas.append(element.release());
        return true;
    });
    return firstFailure(status, filer);
}

Acad::ErrorStatus SteelAssemblyComponentData::readNested(AcDbDwgFiler* filer) {
    deleteNested();
    const Adesk::Int32 count = filing::readCount(filer);
    if (!filing::good(filer) || assembly_type == kAssemblyDecking) return filer->filerStatus();
    const NestingGuard guard;
    if (count > 0 && guard.tooDeep()) {
        filer->setFilerStatus(Acad::eMakeMeProxy);
        return Acad::eMakeMeProxy;
    }
    Acad::ErrorStatus status = Acad::eOk;
    filing::readEach(filer, count, [&] {
        // Every connection class files the plain connection record, so a plain connection reads any of them.
        auto nested = std::make_unique<SteelConnection>();
        status = nested->dwgIn(filer);
        if (status != Acad::eOk) return false;
        internal_connections.append(nested.release());
        return true;
    });
    return firstFailure(status, filer);
}

bool SteelAssemblyComponentData::Equal(SteelAssemblyComponentData* other) {
    if (other == nullptr || element_datas.length() != other->element_datas.length()) return false;
    for (const SteelElementData* element : element_datas) {
        if (element->get_data() == nullptr) return false;
        SteelComponentData* counterpart = other->getMemberDataAt(element->get_index());
        if (!element->get_data()->Equal(counterpart)) return false;
    }
    return true;
}

// Keyed values.

CString SteelAssemblyComponentData::GetAssemblyGUID() const {
    return GetStringValueAtField(asmkey::kGuid);
}
void SteelAssemblyComponentData::SetAssemblyGUID(const CString& guid) {
    SetStringValueAtField(asmkey::kGuid, guid);
}
CString SteelAssemblyComponentData::GetDescription() const {
    return GetStringValueAtField(asmkey::kDescription);
}
void SteelAssemblyComponentData::SetDescription(const CString& text) {
    SetStringValueAtField(asmkey::kDescription, text);
}
CString SteelAssemblyComponentData::GetLongAnnotation() const {
    return GetStringValueAtField(asmkey::kLongAnnotation);
}
void SteelAssemblyComponentData::SetLongAnnotation(const CString& text) {
    SetStringValueAtField(asmkey::kLongAnnotation, text);
}
CString SteelAssemblyComponentData::GetShortAnnotation() const {
    return GetStringValueAtField(asmkey::kShortAnnotation);
}
void SteelAssemblyComponentData::SetShortAnnotation(const CString& text) {
    SetStringValueAtField(asmkey::kShortAnnotation, text);
}
CString SteelAssemblyComponentData::GetPartNumber() const {
    return GetStringValueAtField(asmkey::kPartNumber);
}
void SteelAssemblyComponentData::SetPartNumber(const CString& text) {
    SetStringValueAtField(asmkey::kPartNumber, text);
}
CString SteelAssemblyComponentData::GetTagField() const {
    return GetStringValueAtField(asmkey::kTagField);
}
void SteelAssemblyComponentData::SetTagField(const CString& text) {
    SetStringValueAtField(asmkey::kTagField, text);
}
AcArray<AcDbObjectId> SteelAssemblyComponentData::get_feature_ids() const {
    return GetIdArrayAtField(asmkey::kFeatureIds);
}
void SteelAssemblyComponentData::set_feature_ids(const AcArray<AcDbObjectId>& ids) {
    SetIdArrayAtField(asmkey::kFeatureIds, ids);
}
void SteelAssemblyComponentData::AddFeatureId(const AcDbObjectId& id) {
    AcArray<AcDbObjectId> ids = get_feature_ids();
    if (!ids.contains(id)) ids.append(id);
    set_feature_ids(ids);
}
void SteelAssemblyComponentData::RemoveFeatureId(const AcDbObjectId& id) {
    AcArray<AcDbObjectId> ids = get_feature_ids();
    ids.remove(id);
    set_feature_ids(ids);
}
void SteelAssemblyComponentData::RemoveAllFeatureIds() {
    set_feature_ids(AcArray<AcDbObjectId>());
}
CString SteelAssemblyComponentData::get_assem_group_name() const {
    return GetStringValueAtField(asmkey::kGroupName);
}
void SteelAssemblyComponentData::set_assem_group_name(const CString& name) {
    SetStringValueAtField(asmkey::kGroupName, name);
}
CString SteelAssemblyComponentData::get_assem_template_name() const {
    return GetStringValueAtField(asmkey::kTemplateName);
}
void SteelAssemblyComponentData::set_assem_template_name(const CString& name) {
    SetStringValueAtField(asmkey::kTemplateName, name);
}
CString SteelAssemblyComponentData::get_library_GUID() const {
    return GetStringValueAtField(asmkey::kLibraryGuid);
}
void SteelAssemblyComponentData::set_library_GUID(const CString& guid) {
    SetStringValueAtField(asmkey::kLibraryGuid, guid);
}
CString SteelAssemblyComponentData::get_library_name() const {
    return GetStringValueAtField(asmkey::kLibraryName);
}
void SteelAssemblyComponentData::set_library_name(const CString& name) {
    SetStringValueAtField(asmkey::kLibraryName, name);
}
CString SteelAssemblyComponentData::get_modified_time() const {
    return GetStringValueAtField(asmkey::kModified);
}
void SteelAssemblyComponentData::set_modified_time(const CString& stamp) {
    SetStringValueAtField(asmkey::kModified, stamp);
}
void SteelAssemblyComponentData::set_assembly_comp_version(const int& version) {
    SetIntegerValueAtField(asmkey::kDataVersion, version);
}
