#pragma once

#include <vector>

#include "host/Export.h"
#include "host/system/CObject.h"
#include "host/system/CString.h"

/// A growable array of texts. Indices are `INT_PTR`; reading outside the array answers an empty text and writing
/// outside it does nothing, except through `ElementAt` and `operator[]`, whose index must lie inside the array.
class HOST_API CStringArray : public CObject {
    DECLARE_DYNAMIC(CStringArray)

public:
    CStringArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(items_.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    bool IsEmpty() const { return items_.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    /// Grows with empty texts or cuts to `size`; a negative size empties the array.
    void SetSize(INT_PTR size);
    void RemoveAll() { items_.clear(); }

    const CString& GetAt(INT_PTR index) const;
    void SetAt(INT_PTR index, const CString& text);
    CString& ElementAt(INT_PTR index) { return items_[static_cast<std::size_t>(index)]; }
    CString& operator[](INT_PTR index) { return ElementAt(index); }
    const CString& operator[](INT_PTR index) const { return GetAt(index); }
    const CString* GetData() const { return items_.data(); }
    CString* GetData() { return items_.data(); }

    /// Answers the index of the new item.
    INT_PTR Add(const CString& text);
    /// Appends the items of `other` (which may be this array); answers the index of the first appended item.
    INT_PTR Append(const CStringArray& other);
    void Copy(const CStringArray& other) { items_ = other.items_; }
    /// Inserts `count` copies before `index`; beyond the end the array grows with empty texts first.
    void InsertAt(INT_PTR index, const CString& text, INT_PTR count = 1);
    /// Removes up to `count` items from `index`; nothing outside the array.
    void RemoveAt(INT_PTR index, INT_PTR count = 1);

private:
    std::vector<CString> items_;
};
