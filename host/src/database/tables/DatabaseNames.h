#pragma once

#include "host/Adesk.h"

/// The names under which a database keeps its tables, dictionaries and current records. Stored drawings hold them.
namespace host {

inline constexpr const ACHAR* kBlockTable = L"BlockTable";
inline constexpr const ACHAR* kLayerTable = L"LayerTable";
inline constexpr const ACHAR* kLinetypeTable = L"LinetypeTable";
inline constexpr const ACHAR* kTextStyleTable = L"TextStyleTable";
inline constexpr const ACHAR* kDimStyleTable = L"DimStyleTable";
inline constexpr const ACHAR* kViewTable = L"ViewTable";
inline constexpr const ACHAR* kViewportTable = L"ViewportTable";
inline constexpr const ACHAR* kNamedObjectsDictionary = L"NamedObjectsDictionary";
inline constexpr const ACHAR* kCurrentLayer = L"CurrentLayer";
inline constexpr const ACHAR* kCurrentTextStyle = L"CurrentTextStyle";

/// Keys of the named-objects dictionary.
inline constexpr const ACHAR* kLayoutDictionaryKey = L"Layouts";
inline constexpr const ACHAR* kVisualStyleDictionaryKey = L"VisualStyles";

}  // namespace host
