#pragma once

#include <string>

#include "host/database/AcDbObject.h"

/// How a view draws its entities. Visual styles live in the database's visual-style dictionary under their names;
/// a new database has "2dWireframe".
class HOST_API AcDbVisualStyle : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbVisualStyle);

    Acad::ErrorStatus description(const ACHAR*& text) const;
    Acad::ErrorStatus setDescription(const ACHAR* text);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    std::wstring description_;
};
