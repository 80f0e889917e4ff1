#pragma once

#include "host/database/AcDbEntity.h"
#include "host/database/AcDbObject.h"

/// Opens the object of an id. The answer:
/// - `eNullObjectId` for the null id, `eKeyNotFound` for an id whose object does not exist;
/// - `eWasErased` for an erased object unless `openErased`;
/// - `eNotThatKindOfClass` when the object is not of `requiredClass` (null: any class);
/// - `eWasOpenForWrite` when it is open for write, `eWasOpenForRead` when asked for write while it has readers;
/// - `eInvalidOpenState` for an open mode other than read and write.
/// On failure `object` is set to null and nothing is opened.
HOST_API Acad::ErrorStatus acdbOpenObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                                          const AcRxClass* requiredClass);

inline Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                            bool openErased = false) {
    return acdbOpenObject(object, id, mode, openErased, nullptr);
}

inline Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                            bool openErased = false) {
    AcDbObject* object = nullptr;
    const Acad::ErrorStatus status = acdbOpenObject(object, id, mode, openErased, AcDbEntity::desc());
    entity = static_cast<AcDbEntity*>(object);
    return status;
}

/// Opens the object as a `T`, with the answers of the untyped form.
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& object, AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead,
                                 bool openErased = false) {
    AcDbObject* opened = nullptr;
    const Acad::ErrorStatus status = acdbOpenObject(opened, id, mode, openErased, T::desc());
    object = static_cast<T*>(opened);
    return status;
}

/// Holds an object opened by id and closes it when it goes. `openStatus` tells why the pointer is null.
template <class T>
class AcDbObjectPointer {
public:
    AcDbObjectPointer() = default;
    AcDbObjectPointer(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false) {
        status_ = acdbOpenObject(object_, id, mode, openErased);
    }
    AcDbObjectPointer(const AcDbObjectPointer&) = delete;
    AcDbObjectPointer& operator=(const AcDbObjectPointer&) = delete;
    ~AcDbObjectPointer() { close(); }

    Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false) {
        close();
        status_ = acdbOpenObject(object_, id, mode, openErased);
        return status_;
    }
    Acad::ErrorStatus openStatus() const { return status_; }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    /// Closes the object now; the pointer becomes null.
    Acad::ErrorStatus close() {
        Acad::ErrorStatus status = Acad::eOk;
        if (object_ != nullptr) status = object_->close();
        object_ = nullptr;
        return status;
    }
    /// Hands the open object to the caller, who closes it.
    T* release() {
        T* object = object_;
        object_ = nullptr;
        return object;
    }

private:
    T* object_ = nullptr;
    Acad::ErrorStatus status_ = Acad::eNullObjectId;
};

using AcDbEntityPointer = AcDbObjectPointer<AcDbEntity>;
