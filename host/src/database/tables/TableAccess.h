#pragma once

#include <string>
#include <string_view>

#include "host/database/AcDbObject.h"
#include "host/database/AcDbObjectId.h"

namespace host {

/// The object of an id whatever its open state, for an owner and what it owns to keep each other consistent; null
/// when there is none. Only names and keys are read or changed through it.
AcDbObject* peekObject(AcDbObjectId id);

/// Whether two names are equal without regard to letter case.
bool sameName(std::wstring_view left, std::wstring_view right);

/// Reads a text; the target is left as it was when the read fails.
Acad::ErrorStatus readText(AcDbDwgFiler* filer, std::wstring& text);

/// Adds a new object to the database of `owner` and makes `owner` its owner. The object is then open for write.
Acad::ErrorStatus addOwnedObject(AcDbObject& owner, AcDbObject* object, AcDbObjectId& id);

}  // namespace host
