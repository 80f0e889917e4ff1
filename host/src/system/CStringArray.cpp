/*
 * Implements a growable array of strings over a std::vector, taking signed indices and checking
 * them before they reach it.
 */
#include "host/system/CStringArray.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CStringArray, CObject)

namespace {

// GetAt hands this out by reference for an index outside the array, so it has to outlive the call.
const CString kNoText;

}  // namespace

void CStringArray::SetSize(INT_PTR size) {
    // A negative size empties the array instead of turning into a huge unsigned one.
    items_.resize(static_cast<std::size_t>(std::max<INT_PTR>(size, 0)));
}

const CString& CStringArray::GetAt(INT_PTR index) const {
    return index >= 0 && index < GetSize() ? items_[static_cast<std::size_t>(index)] : kNoText;
}

void CStringArray::SetAt(INT_PTR index, const CString& text) {
    if (index >= 0 && index < GetSize()) items_[static_cast<std::size_t>(index)] = text;
}

INT_PTR CStringArray::Add(const CString& text) {
    items_.push_back(text);
    return GetUpperBound();
}

INT_PTR CStringArray::Append(const CStringArray& other) {
    const INT_PTR first = GetSize();
    const std::vector<CString> appended = other.items_;  // `other` may be this array
    items_.insert(items_.end(), appended.begin(), appended.end());
    return first;
}

void CStringArray::InsertAt(INT_PTR index, const CString& text, INT_PTR count) {
    if (index < 0 || count <= 0) return;
    // Fills the gap with empty strings: inserting one text at 5 into two items leaves 2 to 4 empty
    // and a size of 6.
    if (index > GetSize()) SetSize(index);
    items_.insert(items_.begin() + index, static_cast<std::size_t>(count), text);
}

void CStringArray::RemoveAt(INT_PTR index, INT_PTR count) {
    if (index < 0 || index >= GetSize() || count <= 0) return;
    // Clips the range to the array: RemoveAt(3, 10) on five items removes 3 and 4.
    const INT_PTR end = std::min(GetSize(), index + count);
    items_.erase(items_.begin() + index, items_.begin() + end);
}
