/*
 * Gives two string-keyed maps, one to object pointers and one to strings, their lookups over a
 * hash table member. Each lookup by raw text wraps its key in a CString and passes it to the
 * CString version, which searches the table.
 */
#include "host/system/CMapStringToOb.h"

#include "host/system/CMapStringToString.h"

IMPLEMENT_DYNAMIC(CMapStringToOb, CObject)
IMPLEMENT_DYNAMIC(CMapStringToString, CObject)

CMapStringToOb::CMapStringToOb() = default;

CMapStringToOb::~CMapStringToOb() = default;

void CMapStringToOb::InitHashTable(UINT hashSize, BOOL /*allocateNow*/) {
    table_.initHashTable(hashSize);
}

BOOL CMapStringToOb::Lookup(LPCTSTR key, CObject*& value) const {
    return Lookup(CString(key), value);
}

// A miss leaves value as the caller set it, so the result must be tested before value is used.
BOOL CMapStringToOb::Lookup(const CString& key, CObject*& value) const {
    CObject* const* found = table_.find(key);
    if (!found) return FALSE;
    value = *found;
    return TRUE;
}

CMapStringToString::CMapStringToString() = default;

CMapStringToString::~CMapStringToString() = default;

void CMapStringToString::InitHashTable(UINT hashSize, BOOL /*allocateNow*/) {
    table_.initHashTable(hashSize);
}

BOOL CMapStringToString::Lookup(LPCTSTR key, CString& value) const {
    return Lookup(CString(key), value);
}

BOOL CMapStringToString::Lookup(const CString& key, CString& value) const {
    // The text is copied out, so the caller's string does not depend on the table entry
    // afterwards.
    const CString* found = table_.find(key);
    if (!found) return FALSE;
    value = *found;
    return TRUE;
}
