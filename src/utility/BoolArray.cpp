/*
 * Compares sizes first, then entry by entry, so two empty arrays are equal.
 */
#include "vantrel/utility/zorvBoolArray.h"

bool zorvBoolArray::operator==(const zorvBoolArray& other) const {
    if (GetSize() != other.GetSize()) return false;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i) != other.GetAt(i)) return false;
    }
    return true;
}
