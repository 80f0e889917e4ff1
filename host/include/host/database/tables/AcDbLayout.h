#pragma once

#include <string>

#include "host/database/AcDbObject.h"
#include "host/database/AcDbObjectId.h"

/// A sheet of the drawing: its name, its place among the tabs, and the block that holds its entities. Layouts
/// live in the database's layout dictionary under their names.
class HOST_API AcDbLayout : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbLayout);

    /// Points into the layout; valid until it is renamed or deleted.
    Acad::ErrorStatus getLayoutName(const ACHAR*& name) const;
    /// Renames the layout and its key in the layout dictionary. `eInvalidInput` for a null or empty name,
    /// `eDuplicateKey` when another layout holds it.
    Acad::ErrorStatus setLayoutName(const ACHAR* name);
    int getTabOrder() const;
    void setTabOrder(int order);
    AcDbObjectId getBlockTableRecordId() const;
    Acad::ErrorStatus setBlockTableRecordId(AcDbObjectId id);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    std::wstring name_;
    int tabOrder_ = 0;
    AcDbObjectId block_;
};
