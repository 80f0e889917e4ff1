// Construction, data replacement, registration and the record of the member.

#include "frame/ClassRegistration.h"
#include "frame/RecordDrawing.h"
#include "host/curves/AcDbCurve.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/runtime/AcRxDictionary.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/frame/Switches.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

// Stored drawings and the dialogs of hosts without the module show this text as it stands.
constexpr const ACHAR* kProxyNotice =
    L"VANTRELSTRUCTURE| To disable this dialog from appearing| set PROXYNOTICE to 0.| Drawings created with Vantrel "
    L"Structure can| be viewed in plain AutoCAD by loading| an Object Enabler (Velmarix.dbx)";

// Written in place of a section type when the member has no data; nothing follows it in the
// record.
constexpr Adesk::Int32 kNoSection = -1;

}  // namespace

VANTREL_DEFINE_MEMBERS(VantrelSteelComponent, AcDb3dSolid, L"VANTRELSTEELCOMPONENT", kProxyNotice)

VantrelSteelComponent::VantrelSteelComponent() {
    InitializeDataMembers();
}

// The member takes over the data and deletes it in its destructor, so the caller must not free it.
VantrelSteelComponent::VantrelSteelComponent(SteelComponentData* data) : data_(data) {
    InitializeDataMembers();
}

// If no data can be made for the type, the member exists without data and the constructor gives no
// sign of it.
VantrelSteelComponent::VantrelSteelComponent(const long& sectionType, AcArray<DataField*> fields) {
    InitializeDataMembers();
    createNewGeoParam(sectionType, fields);
}

// The data is cloned and not shared, because each member deletes its own.
VantrelSteelComponent::VantrelSteelComponent(const VantrelSteelComponent& other) : AcDb3dSolid(other) {
    copyMemberFields(other);
    data_ = other.data_ == nullptr ? nullptr : other.data_->clone();
}

VantrelSteelComponent& VantrelSteelComponent::operator=(const VantrelSteelComponent& other) {
    if (this == &other) return *this;
    AcDb3dSolid::operator=(other);
    copyMemberFields(other);
    // The clone is made before the old data is deleted, so an exception while cloning leaves this
    // member with its data intact.
    SteelComponentData* copy = other.data_ == nullptr ? nullptr : other.data_->clone();
    delete data_;
    data_ = copy;
    return *this;
}

VantrelSteelComponent::~VantrelSteelComponent() {
    delete data_;
}

// Shared by the constructors shown here. It leaves data_ alone, since one of them has already
// filled it by the time this runs.
void VantrelSteelComponent::InitializeDataMembers() {
    // This value is written to the record, and it must not be 0, because dwgInFields refuses a
    // record with version 0.
    version_ = 2016;
    dimensionColour_ = 0;
    dimensionText_ = CString();
    storedOffset_ = 0.0;
    showDimension_ = true;
    dimensionStart_ = dimensionEnd_ = textPosition_ = AcGePoint3d();
    dimensionDirection_ = unitNormal_ = AcGeVector3d(0, 0, 1);
    inPlanePerpendicular_ = normal_ = AcGeVector3d(1, 0, 0);
    jigMode_ = false;
    drawCompass_ = false;
    compassAngles_.removeAll();
    compassValue_ = 0.0;
    flagStatus_ = 4097;
}

// A field added to the class has to be added here too, or copies and assignments lose it. data_ is
// left out because it needs a clone, which the callers make.
void VantrelSteelComponent::copyMemberFields(const VantrelSteelComponent& other) {
    flagStatus_ = other.flagStatus_;
    version_ = other.version_;
    dimensionColour_ = other.dimensionColour_;
    dimensionText_ = other.dimensionText_;
    storedOffset_ = other.storedOffset_;
    showDimension_ = other.showDimension_;
    dimensionStart_ = other.dimensionStart_;
    dimensionEnd_ = other.dimensionEnd_;
    textPosition_ = other.textPosition_;
    dimensionDirection_ = other.dimensionDirection_;
    unitNormal_ = other.unitNormal_;
    inPlanePerpendicular_ = other.inPlanePerpendicular_;
    normal_ = other.normal_;
    jigMode_ = other.jigMode_;
    drawCompass_ = other.drawCompass_;
    compassAngles_ = other.compassAngles_;
    compassValue_ = other.compassValue_;
}

// The old data goes before the new is created, so an unknown type returns false and leaves the
// member without data. A pointer to the old data is invalid after this call in either case.
bool VantrelSteelComponent::createNewGeoParam(const long& type, AcArray<DataField*> fields) {
    assertWriteEnabled();
    delete data_;
    data_ = SteelComponentData::CreateDataFromType(static_cast<int>(type));
    if (data_ == nullptr) return false;
    data_->set_section_type(static_cast<int>(type));
    data_->UpdateDataFields(fields);
    return true;
}

bool VantrelSteelComponent::initSteelData(int type) {
    assertWriteEnabled();
    SteelComponentData* data = SteelComponentData::CreateDataFromType(type);
    // An unknown type leaves the present data in place, unlike in createNewGeoParam.
    if (data == nullptr) return false;
    data->set_section_type(type);
    data_ = data;
    return true;
}

// Takes over the new data and gives it the old one's constraints, member type and GUID, so the
// member keeps its identity under another section. Null simply removes the data.
void VantrelSteelComponent::ChangeSteelData(SteelComponentData* data) {
    assertWriteEnabled();
    // Handing in the data already held would otherwise delete it and keep a dangling pointer.
    if (data == data_) return;
    if (data != nullptr && data_ != nullptr) {
        // These values are read from the old data, so this must come before it is deleted.
        data->UpdateConstraints(data_);
        data->set_steel_member_type(data_->get_steel_member_type());
        data->set_member_GUID(data_->get_member_GUID());
    }
    if (data_ != nullptr) {
        // The new data may share the old path, so it is detached, never deleted: a caller that hands in data
        // without that path frees it.
        data_->set_path_extrude(nullptr, false);
        delete data_;
    }
    data_ = data;
}

// Copies values from the source and leaves ownership with the caller, whereas ChangeSteelData
// swaps the object itself.
void VantrelSteelComponent::UpdateDataField(SteelComponentData* source) {
    assertWriteEnabled();
    if (data_ == nullptr || source == nullptr || source == data_) return;
    // The copied fields may bring the source's GUID along. The own one is saved here and written
    // back last, so two members do not end up with the same GUID.
    const CString ownGuid = data_->get_member_GUID();
    data_->set_component_id(source->get_component_id());
    data_->UpdateDataFields(source->get_steel_data());
    data_->set_long_description_format(source->get_long_description_format());
    data_->set_short_description_format(source->get_short_description_format());
    data_->set_part_number_format(source->get_part_number_format());
    data_->set_tag_description_format(source->get_tag_description_format());
    data_->set_table_name(source->get_table_name());
    data_->set_member_GUID(ownGuid);
}

bool VantrelSteelComponent::createNewClass(VantrelSteelComponent* /*member*/) {
    AcRxDictionary* registry = acrxSysRegistry();
    auto* classes = registry == nullptr ? nullptr : AcRxDictionary::cast(registry->at(L"ClassDictionary"));
    auto* descriptor = classes == nullptr ? nullptr : AcRxClass::cast(classes->at(L"VantrelSteelComponent"));
    if (descriptor != nullptr) static_cast<void>(descriptor->name());
    return true;
}

// Reads the version, the entity's fields, the section type and the data, in the order dwgOutFields
// writes them. The eMakeMeProxy answers make the host keep the record as a proxy instead of a
// half-read member.
Acad::ErrorStatus VantrelSteelComponent::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (filer == nullptr) return Acad::eFilerError;
    AcDbDatabase* drawing = record::recordDrawing(*this, *filer);
    if (drawing == nullptr) return Acad::eMakeMeProxy;

    // In older drawings the version stands in front of the entity's fields, otherwise behind them.
    // With sConvertMode on it is expected behind them in older drawings too.
    const bool versionFirst = DbxUtils::CheckOlder2020Verion(drawing) && !sConvertMode;
    Adesk::Int32 version = 0;
    if (versionFirst && (filer->readInt32(&version) != Acad::eOk || version == 0)) return Acad::eMakeMeProxy;
    if (AcDbEntity::dwgInFields(filer) != Acad::eOk) return Acad::eMakeMeProxy;
    if (!versionFirst && (filer->readInt32(&version) != Acad::eOk || version == 0)) return Acad::eMakeMeProxy;
    version_ = version;

    Adesk::Int32 sectionType = 0;
    if (filer->readInt32(&sectionType) != Acad::eOk) return Acad::eMakeMeProxy;
    // The type has to be known before the data can be read, since it selects the class that reads
    // the rest. The field list is empty because dwgInFields of the data supplies the values.
    if (!createNewGeoParam(sectionType, AcArray<DataField*>())) return Acad::eMakeMeProxy;
    if (const Acad::ErrorStatus status = data_->dwgInFields(filer); status != Acad::eOk) {
        // A record that the data refuses while the filer itself is sound is still a failure.
        return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : status;
    }
    // The writer files the data's own section type in front of the data, so a record whose two types differ would
    // be saved as another section than the one it was read as.
    if (data_->get_section_type() != sectionType) return Acad::eMakeMeProxy;

    const int stored = data_->get_version_comp(), current = data_->get_current_version_comp();
    // Data newer than this module is refused: stored 5 against current 4 becomes a proxy, while
    // stored 3 is read. A -1 on either side means that there is nothing to compare.
    if (stored != -1 && current != -1 && stored > current) return Acad::eMakeMeProxy;
    return filer->filerStatus();
}

// Each write is checked, and the first failure ends the record with its status. A change in the
// order here needs the same change in dwgInFields, because the fields carry no labels.
Acad::ErrorStatus VantrelSteelComponent::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (filer == nullptr) return Acad::eFilerError;
    AcDbDatabase* drawing = record::recordDrawing(*this, *filer);
    if (drawing == nullptr) return Acad::eNoDatabase;

    const bool versionFirst = DbxUtils::CheckOlder2020Verion(drawing);
    Acad::ErrorStatus status = Acad::eOk;
    if (versionFirst && (status = filer->writeInt32(version_)) != Acad::eOk) return status;
    // This calls the entity's level and not the solid's, so the solid's own fields are not filed
    // by it. dwgInFields skips that level in the same way, and the two must stay alike.
    if ((status = AcDbEntity::dwgOutFields(filer)) != Acad::eOk) return status;
    if (!versionFirst && (status = filer->writeInt32(version_)) != Acad::eOk) return status;

    if (data_ == nullptr) {
        if ((status = filer->writeInt32(kNoSection)) != Acad::eOk) return status;
        return filer->filerStatus();
    }
    // The data's own type is filed and not one kept by the member; the reader compares the two
    // after loading.
    if ((status = filer->writeInt32(data_->get_section_type())) != Acad::eOk) return status;
    if ((status = data_->dwgOutFields(filer)) != Acad::eOk) return status;
    return filer->filerStatus();
}
