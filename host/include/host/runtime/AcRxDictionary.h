#pragma once

#include <map>
#include <string>

#include "host/runtime/AcRxObject.h"

/// Objects by name. The dictionary does not own its entries. Names are compared exactly.
class HOST_API AcRxDictionary : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcRxDictionary);

    /// The entry of that name, or null.
    AcRxObject* at(const ACHAR* key) const;
    /// Enters the object under the name and answers the entry it replaced, or null. A null key enters nothing.
    AcRxObject* atPut(const ACHAR* key, AcRxObject* object);
    /// Takes the entry out and answers it, or null when there was none.
    AcRxObject* remove(const ACHAR* key);
    bool has(const ACHAR* key) const;
    int numEntries() const;

private:
    std::map<std::wstring, AcRxObject*> entries_;
};
