#pragma once

#include <functional>

#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/system/Modules.h"

namespace vantrel {

/// The application's grip command; entities that have no element index pass -1 as the last argument.
using MoveGripPointCommand = void (*)(AcDbObjectId id, int sectionType, int mode, int subMode, AcGePoint3d point,
                                      int flag, int elementIndex);
/// The grip commands of the application's managed wrapper.
using GripPlusPointCommand = void (*)(AcDbObjectId id, int sectionType, int mode, int subMode, AcGePoint3d point,
                                      int flag);

constexpr const wchar_t* kStructureLibrary = L"VantrelStructure.brx";
constexpr const wchar_t* kWrapperLibrary = L"Lorimet.dll";

/// Hands the export of a sibling library to `call`, holding a reference to the library meanwhile. A library that
/// is not already loaded is never loaded; then, or when the export is missing, nothing is called and the answer
/// is false.
bool callSiblingExport(const wchar_t* library, const char* exportName, const std::function<void(FARPROC)>& call);

}  // namespace vantrel
