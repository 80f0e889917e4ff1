#pragma once

#include <string>
#include <vector>

#include "host/database/AcDbEntity.h"

/// What a proxy keeps of an object that could not be read: its class's names, the class's proxy notice, and
/// the stored record, unchanged, so that the object is saved again exactly as it was read.
struct HOST_API AcDbProxyRecord {
    std::wstring className;
    std::wstring dxfName;
    std::wstring proxyNotice;
    std::vector<Adesk::UInt8> bytes;

    bool operator==(const AcDbProxyRecord&) const = default;
};

/// An object of a class that the host does not know, or whose record its class could not read.
class HOST_API AcDbProxyObject : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbProxyObject);
    AcDbProxyObject() = default;
    explicit AcDbProxyObject(AcDbProxyRecord record);

    const ACHAR* originalClassName() const;
    const ACHAR* originalDxfName() const;
    /// The notice that the class registered for drawings opened without it.
    const ACHAR* proxyNotice() const;
    const AcDbProxyRecord& record() const;

    /// The record's names, notice and bytes as items, so that copies keep them.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    AcDbProxyRecord record_;
};

/// An entity of a class that the host does not know, or whose record its class could not read. It draws nothing
/// and cannot be moved.
class HOST_API AcDbProxyEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbProxyEntity);
    AcDbProxyEntity() = default;
    explicit AcDbProxyEntity(AcDbProxyRecord record);

    const ACHAR* originalClassName() const;
    const ACHAR* originalDxfName() const;
    const ACHAR* proxyNotice() const;
    const AcDbProxyRecord& record() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    /// A proxy keeps its stored geometry as it is: `eNotApplicable`.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

private:
    AcDbProxyRecord record_;
};
