/*
 * Implements layouts, which tie a name and a tab position to a block table record, and visual
 * styles, which carry a description here. A layout's name is held twice, in the object and as its
 * key in the owning dictionary, and setLayoutName keeps the two in step. Both classes store their
 * fields after those of AcDbObject and read them back in the same order.
 */
#include "host/database/tables/AcDbLayout.h"

#include "database/tables/TableAccess.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/database/tables/AcDbDictionary.h"
#include "host/database/tables/AcDbVisualStyle.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbLayout, AcDbObject, 0, 0, 0, LAYOUT, nullptr)
ACRX_DXF_DEFINE_MEMBERS(AcDbVisualStyle, AcDbObject, 0, 0, 0, VISUALSTYLE, nullptr)
HOST_REGISTER_CLASS(AcDbLayout);
HOST_REGISTER_CLASS(AcDbVisualStyle);

Acad::ErrorStatus AcDbLayout::getLayoutName(const ACHAR*& name) const {
    assertReadEnabled();
    // The caller gets a pointer into name_, not a copy; it stops being valid once the name changes
    // or the layout is destroyed.
    name = name_.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::setLayoutName(const ACHAR* name) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (name == nullptr || *name == L'\0') return Acad::eInvalidInput;
    // The dictionary entry is renamed first, because that step can fail, for which case name_ must
    // still hold the old name. When the owner is not a dictionary, only name_ changes.
    if (auto* dictionary = AcDbDictionary::cast(host::peekObject(ownerId()))) {
        if (const Acad::ErrorStatus status = dictionary->renameEntry(objectId(), name); status != Acad::eOk) {
            return status;
        }
    }
    name_ = name;
    return Acad::eOk;
}

int AcDbLayout::getTabOrder() const {
    assertReadEnabled();
    return tabOrder_;
}

void AcDbLayout::setTabOrder(int order) {
    assertWriteEnabled();
    tabOrder_ = order;
}

AcDbObjectId AcDbLayout::getBlockTableRecordId() const {
    assertReadEnabled();
    return block_;
}

Acad::ErrorStatus AcDbLayout::setBlockTableRecordId(AcDbObjectId id) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    block_ = id;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::dwgOutFields(AcDbDwgFiler* filer) const {
    if (const Acad::ErrorStatus status = AcDbObject::dwgOutFields(filer); status != Acad::eOk) return status;
    filer->writeString(name_);
    filer->writeInt32(tabOrder_);
    // Written as a soft pointer: the layout refers to the block without owning it.
    filer->writeSoftPointerId(block_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayout::dwgInFields(AcDbDwgFiler* filer) {
    if (const Acad::ErrorStatus status = AcDbObject::dwgInFields(filer); status != Acad::eOk) return status;
    std::wstring name;
    Adesk::Int32 tabOrder = 0;
    AcDbSoftPointerId block;
    host::readText(filer, name);
    filer->readInt32(&tabOrder);
    filer->readSoftPointerId(&block);
    // One check covers the three reads above. The fields are assigned only after it, so a failed
    // read leaves name, tab order and block untouched. The name goes straight into name_, without
    // the dictionary rename that setLayoutName does.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    name_ = std::move(name);
    tabOrder_ = tabOrder;
    block_ = block;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbVisualStyle::description(const ACHAR*& text) const {
    assertReadEnabled();
    text = description_.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbVisualStyle::setDescription(const ACHAR* text) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // Only null is refused; an empty description is allowed, unlike an empty layout name.
    if (text == nullptr) return Acad::eInvalidInput;
    description_ = text;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbVisualStyle::dwgOutFields(AcDbDwgFiler* filer) const {
    if (const Acad::ErrorStatus status = AcDbObject::dwgOutFields(filer); status != Acad::eOk) return status;
    filer->writeString(description_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbVisualStyle::dwgInFields(AcDbDwgFiler* filer) {
    if (const Acad::ErrorStatus status = AcDbObject::dwgInFields(filer); status != Acad::eOk) return status;
    return host::readText(filer, description_);
}
