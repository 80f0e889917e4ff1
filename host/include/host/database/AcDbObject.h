#pragma once

#include "host/database/AcDb.h"
#include "host/database/AcDbObjectId.h"
#include "host/runtime/AcRxClass.h"

class AcDbDwgFiler;
class AcDbDatabase;

/// An object that can live in a database.
///
/// Inside a database an object is open for read (by any number of readers), open for write (by one writer), or
/// closed; it keeps its address while closed, and the database deletes it. An object outside a database counts as
/// open for read and write, and its creator deletes it.
class HOST_API AcDbObject : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbObject);

    AcDbObject();
    /// A copy is a new object outside any database; it shares nothing with the source.
    AcDbObject(const AcDbObject& other);
    AcDbObject& operator=(const AcDbObject& other);
    ~AcDbObject() override;

    AcDbObjectId objectId() const;
    AcDbObjectId ownerId() const;
    Acad::ErrorStatus setOwnerId(AcDbObjectId owner);
    /// The database that holds the object; null outside one.
    AcDbDatabase* database() const;
    AcDbHandle handle() const;
    void getAcDbHandle(AcDbHandle& handle) const;

    bool isReadEnabled() const;
    bool isWriteEnabled() const;
    bool isNotifyEnabled() const;
    bool isErased() const;
    /// True until the object was first closed in a database.
    bool isNewObject() const;

    /// A failed assertion stops the host through `acrx_abort`: the caller broke the open protocol.
    void assertReadEnabled() const;
    void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
    void assertNotifyEnabled() const;

    /// Ends one opening. Objects outside a database are not affected.
    Acad::ErrorStatus close();
    /// The same as `close`: the host keeps no undo record to return to.
    Acad::ErrorStatus cancel();
    /// From read to write; only the sole reader can upgrade.
    Acad::ErrorStatus upgradeOpen();
    Acad::ErrorStatus downgradeOpen();

    /// Marks the object erased (or unerased) after `subErase` agreed; needs write access.
    Acad::ErrorStatus erase(bool erasing = true);

    /// Writes the object's record: the fields of every level of its class, through `dwgOutFields`.
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
    /// Reads the object's record through `dwgInFields`; needs write access.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
    /// The fields of this level: nothing at the object level. Null filer: `eFilerError`.
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;

    /// A new object of the same class, outside any database, owned by the caller. What `dwgOutFields` writes is
    /// read back into it through a copy filer, when the class's reader accepts it (a reader may need a working
    /// database); what the host's own levels hold is copied in any case (`copyHostFields`). It does not call the
    /// virtual `clone` of a derived class, so a class can build its own `clone` on it. Null when the class cannot
    /// be created.
    AcRxObject* clone() const override;
    /// Files the other object into this one and copies its host-level fields; `eNotThatKindOfClass` unless both are
    /// of the same class, and the reader's status when it refuses the record.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    virtual Acad::ErrorStatus subErase(Adesk::Boolean erasing);
    virtual Acad::ErrorStatus subOpen(AcDb::OpenMode mode);
    virtual Acad::ErrorStatus subClose();
    /// Told that an object it depends on was changed; nothing at this level.
    virtual void subObjModified(const AcDbObject* object);

    /// The host-side object of a class derived from this one, made under the class name: a new plain object
    /// owned by the caller; null for a null name.
    static AcRxObject* createOdObjectImp(const ACHAR* className);

protected:
    /// Copies what this level of a host class holds from a source of the same class. A host class overrides it for
    /// its own fields and calls its parent's first; the base clone and `copyFrom` use it, so that these fields are
    /// copied even when a derived class does not file them.
    virtual void copyHostFields(const AcDbObject& source);

private:
    friend class AcDbDatabase;
    friend class AcDbObjectAccess;
    AcDbStub* stub_ = nullptr;
    AcDbObjectId owner_;
    int readers_ = 0;
    bool writer_ = false;
    bool erased_ = false;
    bool newObject_ = true;
};
