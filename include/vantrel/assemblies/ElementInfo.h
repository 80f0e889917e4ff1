#pragma once

#include "host/Adesk.h"
#include "host/ErrorStatus.h"
#include "host/database/AcDbObjectId.h"
#include "vantrel/Export.h"

class AcDbDwgFiler;

/// A member reference of an assembly: the id of a member entity and its element type, whose meaning belongs to
/// the assembly class.
class VANTREL_API ElementInfo {
public:
    /// The null id and element type -1.
    ElementInfo() = default;
    ElementInfo(const AcDbObjectId& id, const long& type);
    ElementInfo(const ElementInfo& other) = default;
    ElementInfo& operator=(const ElementInfo& other) = default;

    /// Reads the soft-pointer id and the Int32 element type; eFilerError (53) without a filer, else the filer's
    /// status. A failed read leaves the field it was reading as it was.
    virtual Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
    /// Writes the soft-pointer id and the Int32 element type; eFilerError (53) without a filer, else the filer's
    /// status.
    virtual Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
    virtual ~ElementInfo() = default;

    AcDbObjectId get_object_id() const { return object_id; }
    long get_type() const { return type; }

private:
    AcDbObjectId object_id;
    Adesk::Int32 type = -1;
};
