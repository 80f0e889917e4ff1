#pragma once

#include "host/Export.h"
#include "host/system/CObject.h"
#include "host/system/CString.h"
#include "host/system/StringHashTable.h"

/// A hash table from texts to object pointers, which it never owns. Keys are compared exactly, letter case and NULs
/// included. A new map has hash size 0 until `InitHashTable` or the first insertion, which makes 17 buckets. A
/// position stays valid until its entry is removed.
class HOST_API CMapStringToOb : public CObject {
    DECLARE_DYNAMIC(CMapStringToOb)

public:
    CMapStringToOb();
    ~CMapStringToOb() override;
    CMapStringToOb(const CMapStringToOb&) = delete;
    CMapStringToOb& operator=(const CMapStringToOb&) = delete;

    INT_PTR GetCount() const { return table_.count(); }
    INT_PTR GetSize() const { return table_.count(); }
    bool IsEmpty() const { return table_.count() == 0; }
    UINT GetHashTableSize() const { return table_.hashSize(); }
    /// Sets the number of buckets (0 is ignored); entries already held are kept. The table is always made at once.
    void InitHashTable(UINT hashSize, BOOL allocateNow = TRUE);

    /// True, with the value, when the key is held; `value` is untouched otherwise.
    BOOL Lookup(LPCTSTR key, CObject*& value) const;
    BOOL Lookup(const CString& key, CObject*& value) const;
    /// The value slot of the key, made (holding null) when the key is new.
    CObject*& operator[](const CString& key) { return table_.at(key); }
    void SetAt(const CString& key, CObject* value) { table_.at(key) = value; }
    /// True when the key was held. The object is not deleted.
    BOOL RemoveKey(const CString& key) { return table_.remove(key) ? TRUE : FALSE; }
    void RemoveAll() { table_.clear(); }

    /// The first entry, or null for an empty map. `GetNextAssoc` gives the entry at `position` and moves it on,
    /// to null after the last entry.
    POSITION GetStartPosition() const { return table_.start(); }
    void GetNextAssoc(POSITION& position, CString& key, CObject*& value) const { table_.next(position, key, value); }

private:
    host::StringHashTable<CObject*> table_;
};
