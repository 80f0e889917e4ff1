#pragma once

#include "host/Adesk.h"
#include "host/ErrorStatus.h"
#include "host/database/AcDbObjectId.h"
#include "host/system/CString.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/AssemblyConnectionKind.h"

class AcDbDwgFiler;

/// A connection record of an assembly: a link to another object (a partner connection, a plate connection, a
/// supporting member), its `AssemblyConnectionKind` and a name. Records are values.
class VANTREL_API AssemblyConnection {
public:
    /// The null id, kind -1 and an empty name.
    AssemblyConnection() = default;
    AssemblyConnection(const AcDbObjectId& id, const long& kind, const CString& name);
    AssemblyConnection(const AssemblyConnection& other) = default;
    AssemblyConnection& operator=(const AssemblyConnection& other) = default;

    /// Reads the soft-pointer id, the Int32 kind and the name; eFilerError (53) without a filer, else the filer's
    /// status. A failed read leaves the field it was reading as it was.
    virtual Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
    /// Writes the soft-pointer id, the Int32 kind and the name; eFilerError (53) without a filer, else the filer's
    /// status.
    virtual Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
    virtual ~AssemblyConnection() = default;

    AcDbObjectId get_object_id() const { return object_id; }
    long get_kind() const { return kind; }
    CString get_name() const { return name; }

private:
    AcDbObjectId object_id;
    Adesk::Int32 kind = kConnectionKindNone;
    CString name;
};
