#pragma once

#include "host/system/CString.h"

/// Keys of the assembly data's store. Stored drawings rely on each text as it stands.
namespace asmkey {

inline const CString kGuid(L"ASGUId");
inline const CString kDescription(L"DESC");
inline const CString kLongAnnotation(L"LD");
inline const CString kShortAnnotation(L"SD");
inline const CString kPartNumber(L"PTN");
inline const CString kTagField(L"TAG_FIELD");
inline const CString kFeatureIds(L"FEA_IDS");
// Stored drawings spell this key with a blank.
inline const CString kAutoCope(L"AUTO COPE");
// Stored drawings spell this key without the r.
inline const CString kGroupName(L"AssemGoupName");
inline const CString kTemplateName(L"AssemTempName");
inline const CString kLibraryGuid(L"SpecGUId");
inline const CString kLibraryName(L"LibName");
inline const CString kModified(L"MODIFIED");
inline const CString kDataVersion(L"VER_ASSEM_COMP");
inline const CString kSymbolType(L"CONNECTION_SYMBOL_TYPE");

}  // namespace asmkey
