#pragma once

#include "host/Export.h"
#include "host/system/CObject.h"
#include "host/system/CString.h"
#include "host/system/StringHashTable.h"

/// A hash table from texts to texts, with the keys and positions of `CMapStringToOb`.
class HOST_API CMapStringToString : public CObject {
    DECLARE_DYNAMIC(CMapStringToString)

public:
    CMapStringToString();
    ~CMapStringToString() override;
    CMapStringToString(const CMapStringToString&) = delete;
    CMapStringToString& operator=(const CMapStringToString&) = delete;

    INT_PTR GetCount() const { return table_.count(); }
    INT_PTR GetSize() const { return table_.count(); }
    bool IsEmpty() const { return table_.count() == 0; }
    UINT GetHashTableSize() const { return table_.hashSize(); }
    void InitHashTable(UINT hashSize, BOOL allocateNow = TRUE);

    /// True, with the value, when the key is held; `value` is untouched otherwise.
    BOOL Lookup(LPCTSTR key, CString& value) const;
    BOOL Lookup(const CString& key, CString& value) const;
    /// The value slot of the key, made (empty) when the key is new.
    CString& operator[](const CString& key) { return table_.at(key); }
    void SetAt(const CString& key, const CString& value) { table_.at(key) = value; }
    BOOL RemoveKey(const CString& key) { return table_.remove(key) ? TRUE : FALSE; }
    void RemoveAll() { table_.clear(); }

    POSITION GetStartPosition() const { return table_.start(); }
    void GetNextAssoc(POSITION& position, CString& key, CString& value) const { table_.next(position, key, value); }

private:
    host::StringHashTable<CString> table_;
};
