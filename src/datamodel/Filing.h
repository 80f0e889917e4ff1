#pragma once

#include "host/database/AcDbDwgFiler.h"

/// Helpers for records whose counts come from the file. A stored count is never trusted: nothing is reserved by
/// it, and every loop over it also ends at the filer's first error.
namespace filing {

inline bool good(const AcDbDwgFiler* filer) {
    return filer->filerStatus() == Acad::eOk;
}

/// The count at the filer's position; a negative or unreadable count reads as none.
inline Adesk::Int32 readCount(AcDbDwgFiler* filer) {
    Adesk::Int32 count = 0;
    filer->readInt32(&count);
    return count < 0 ? 0 : count;
}

/// Calls `readOne()` up to `count` times while the filer is good and `readOne` answers true.
template <class ReadOne>
void readEach(AcDbDwgFiler* filer, Adesk::Int32 count, ReadOne&& readOne) {
    for (Adesk::Int32 i = 0; i < count && good(filer); ++i) {
        if (!readOne()) return;
    }
}

}  // namespace filing
