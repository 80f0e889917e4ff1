#pragma once

#include <stdexcept>
#include <string>

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbEntity.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/runtime/AcRxClass.h"

/// A marker entity of the database tests: a position, a size, a label and a reference to another object.
/// Its reader refuses a record whose size is negative.
class DbTestMarker : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(DbTestMarker);

    AcGePoint3d position;
    double size = 1;
    std::wstring label;
    AcDbObjectId target;
    static int cloneCalls;

    AcRxObject* clone() const override {
        ++cloneCalls;
        return AcDbEntity::clone();
    }

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
        const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer);
        if (status != Acad::eOk) return status;
        filer->writePoint3d(position);
        filer->writeDouble(size);
        filer->writeString(label);
        filer->writeSoftPointerId(target);
        return filer->filerStatus();
    }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
        const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer);
        if (status != Acad::eOk) return status;
        AcDbSoftPointerId id;
        filer->readPoint3d(&position);
        filer->readDouble(&size);
        filer->readString(label);
        filer->readSoftPointerId(&id);
        target = id;
        if (filer->filerStatus() == Acad::eOk && size < 0) return Acad::eMakeMeProxy;
        return filer->filerStatus();
    }
};

/// A non-entity object of the database tests holding one number. While `failSaving` is set, it cannot be filed.
class DbTestNote : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(DbTestNote);

    Adesk::Int32 number = 0;
    bool failSaving = false;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
        if (failSaving) return Acad::eFilerError;
        const Acad::ErrorStatus status = AcDbObject::dwgOutFields(filer);
        if (status != Acad::eOk) return status;
        filer->writeInt32(number);
        return filer->filerStatus();
    }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
        const Acad::ErrorStatus status = AcDbObject::dwgInFields(filer);
        if (status != Acad::eOk) return status;
        filer->readInt32(&number);
        return filer->filerStatus();
    }

    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override {
        return erasing && number == kKeep ? Acad::eNotApplicable : Acad::eOk;
    }
    /// A note holding this number refuses to be erased.
    static constexpr Adesk::Int32 kKeep = 99;
};

/// Turns `acrx_abort` into an exception for the scope, so that a test can see the message.
class AbortCatcher {
public:
    AbortCatcher() : previous_(acrxSetAbortHandler(&AbortCatcher::raise)) {}
    ~AbortCatcher() { acrxSetAbortHandler(previous_); }
    AbortCatcher(const AbortCatcher&) = delete;
    AbortCatcher& operator=(const AbortCatcher&) = delete;

    struct Aborted : std::runtime_error {
        explicit Aborted(const std::wstring& text) : std::runtime_error("aborted"), message(text) {}
        std::wstring message;
    };

private:
    static void raise(const ACHAR* message) { throw Aborted(message); }
    AcRxAbortHandler previous_;
};

/// Adds the object to the database and closes it; answers its id.
inline AcDbObjectId addClosed(AcDbDatabase& database, AcDbObject* object) {
    AcDbObjectId id;
    database.addAcDbObject(id, object);
    object->close();
    return id;
}
