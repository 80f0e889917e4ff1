#include <memory>

#include "host/database/AcDbDwgFiler.h"
#include "vantrel/assemblies/AssemblyConnection.h"
#include "vantrel/assemblies/ElementInfo.h"
#include "vantrel/assemblies/SteelElementData.h"
#include "vantrel/datamodel/SteelComponentData.h"

ElementInfo::ElementInfo(const AcDbObjectId& id, const long& type)
    : object_id(id), type(static_cast<Adesk::Int32>(type)) {}

Acad::ErrorStatus ElementInfo::dwgIn(AcDbDwgFiler* filer) {
    if (filer == nullptr) return Acad::eFilerError;
    AcDbSoftPointerId id;
    if (filer->readSoftPointerId(&id) == Acad::eOk) object_id = id;
    filer->readInt32(&type);
    return filer->filerStatus();
}

Acad::ErrorStatus ElementInfo::dwgOut(AcDbDwgFiler* filer) const {
    if (filer == nullptr) return Acad::eFilerError;
    filer->writeSoftPointerId(object_id);
    filer->writeInt32(type);
    return filer->filerStatus();
}

AssemblyConnection::AssemblyConnection(const AcDbObjectId& id, const long& kind, const CString& name)
    : object_id(id), kind(static_cast<Adesk::Int32>(kind)), name(name) {}

Acad::ErrorStatus AssemblyConnection::dwgIn(AcDbDwgFiler* filer) {
    if (filer == nullptr) return Acad::eFilerError;
    AcDbSoftPointerId id;
    if (filer->readSoftPointerId(&id) == Acad::eOk) object_id = id;
    filer->readInt32(&kind);
    std::wstring text;
    if (filer->readString(text) == Acad::eOk) name = CString(text.c_str(), static_cast<int>(text.size()));
    return filer->filerStatus();
}

Acad::ErrorStatus AssemblyConnection::dwgOut(AcDbDwgFiler* filer) const {
    if (filer == nullptr) return Acad::eFilerError;
    filer->writeSoftPointerId(object_id);
    filer->writeInt32(kind);
    filer->writeString(name.GetString());
    return filer->filerStatus();
}

SteelElementData::SteelElementData(SteelComponentData* data, const int& index) : data(data), index(index) {}

SteelElementData::SteelElementData(const SteelElementData& other)
    : data(other.data != nullptr ? other.data->clone() : nullptr), index(other.index) {}

SteelElementData& SteelElementData::operator=(const SteelElementData& other) {
    if (this == &other) return *this;
    set_data(other.data != nullptr ? other.data->clone() : nullptr);
    index = other.index;
    return *this;
}

SteelElementData::~SteelElementData() {
    delete data;
}

void SteelElementData::set_data(SteelComponentData* newData) {
    if (newData == data) return;
    delete data;
    data = newData;
}

bool SteelElementData::Equal(SteelElementData* other) {
    if (other == nullptr || data == nullptr) return false;
    return data->Equal(other->data);
}

Acad::ErrorStatus SteelElementData::dwgIn(AcDbDwgFiler* filer) {
    if (filer == nullptr) return Acad::eFilerError;
    set_data(nullptr);
    filer->readInt32(&index);
    Adesk::Int32 sectionType = -1;
    filer->readInt32(&sectionType);
    if (filer->filerStatus() != Acad::eOk || sectionType == -1) return filer->filerStatus();
    std::unique_ptr<SteelComponentData> read(SteelComponentData::CreateDataFromType(sectionType));
    if (read == nullptr) {
        // The section record that follows cannot be skipped without its class, so nothing after it can be read.
        filer->setFilerStatus(Acad::eMakeMeProxy);
        return Acad::eMakeMeProxy;
    }
    const Acad::ErrorStatus status = read->dwgInFields(filer);
    if (status != Acad::eOk) return status;
    // The writer files the data's own section type in front of the data; a record whose two types differ would be
    // saved as another section than the one it was read as.
    if (read->get_section_type() != sectionType) return Acad::eMakeMeProxy;
    data = read.release();
    return Acad::eOk;
}

Acad::ErrorStatus SteelElementData::dwgOut(AcDbDwgFiler* filer) const {
    if (filer == nullptr) return Acad::eFilerError;
    filer->writeInt32(index);
    filer->writeInt32(data != nullptr ? data->get_section_type() : -1);
    if (data == nullptr) return filer->filerStatus();
    const Acad::ErrorStatus status = data->dwgOutFields(filer);
    return status != Acad::eOk ? status : filer->filerStatus();
}
