#include "host/database/AcDbOpen.h"

#include "database/DatabaseData.h"

Acad::ErrorStatus acdbOpenObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                                 const AcRxClass* requiredClass) {
    object = nullptr;
    if (id.isNull()) return Acad::eNullObjectId;
    AcDbObject* found = id.stub()->object;
    if (found == nullptr) return Acad::eKeyNotFound;
    if (found->isErased() && !openErased) return Acad::eWasErased;
    if (requiredClass != nullptr && !found->isKindOf(requiredClass)) return Acad::eNotThatKindOfClass;
    if (mode != AcDb::kForRead && mode != AcDb::kForWrite) return Acad::eInvalidOpenState;
    if (AcDbObjectAccess::writer(found)) return Acad::eWasOpenForWrite;
    if (mode == AcDb::kForWrite && AcDbObjectAccess::readers(found) > 0) return Acad::eWasOpenForRead;

    const Acad::ErrorStatus status = found->subOpen(mode);
    if (status != Acad::eOk) return status;
    if (mode == AcDb::kForWrite) {
        AcDbObjectAccess::setWriter(found, true);
    } else {
        AcDbObjectAccess::setReaders(found, AcDbObjectAccess::readers(found) + 1);
    }
    object = found;
    return Acad::eOk;
}
