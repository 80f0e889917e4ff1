#pragma once

#include <string>
#include <string_view>

#include "host/system/CString.h"
#include "host/system/CStringArray.h"

// Conversions between the host's texts and the standard strings the engine works on.
namespace expr {

inline std::wstring toText(const CString& text) {
    return text.str();
}
inline CString toCString(const std::wstring& text) {
    return CString(std::wstring_view(text));
}

inline std::vector<std::wstring> toTexts(const CStringArray& list) {
    std::vector<std::wstring> out;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) out.push_back(list.GetAt(i).str());
    return out;
}

inline void fill(CStringArray& list, const std::vector<std::wstring>& texts) {
    list.RemoveAll();
    for (const std::wstring& text : texts) list.Add(toCString(text));
}

/// The text value of a number: as few decimals as show it, rounded away below 0.0001.
std::wstring formatShortest(double value);

}  // namespace expr
