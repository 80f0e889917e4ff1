#pragma once

#include <memory>

#include "host/modeler/AcDb3dSolid.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/ComponentDataField.h"

/// A marker of a clash between two components: a solid whose body the application builds, with a centre point, a
/// status, a radius, two descriptions and, in its store, the handles of the two components, a reference handle, a
/// level and a note. Its record holds no body, and the centre does not follow a transform, which moves the body only.
/// Copying is withheld: the host copies it through its record.
class VANTREL_API StructureClashEntity : public AcDb3dSolid {
public:
    ACRX_DECLARE_MEMBERS(StructureClashEntity);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    /// Centre at the origin, status 0, radius 1.0, empty descriptions.
    StructureClashEntity();
    StructureClashEntity(const StructureClashEntity&) = delete;
    StructureClashEntity& operator=(const StructureClashEntity&) = delete;
    ~StructureClashEntity() override;

    AcGePoint3d GetCenterPoint() const;
    void SetCenterPoint(const AcGePoint3d& center);
    int GetStatus() const;
    void SetStatus(const int& status);
    double GetRadius() const;
    void SetRadius(const double& radius);
    CString GetDescription1() const;
    void SetDescription1(const CString& description);
    CString GetDescription2() const;
    void SetDescription2(const CString& description);

    CString GetComponentHandle1() const;
    void SetComponentHandle1(const CString& handle);
    CString GetComponentHandle2() const;
    void SetComponentHandle2(const CString& handle);
    CString GetHandleXref() const;
    void SetHandleXref(const CString& handle);
    int GetLevel() const;
    void SetLevel(const int& level);
    CString GetNote() const;
    void SetNote(const CString& note);

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// The entity fields, the class version, centre, status, radius, both descriptions, then the store record.
    /// A newer version is `eMakeMeProxy`.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    void subList() const override;
    using AcDbEntity::subGetOsnapPoints;
    /// The centre for the centre snap, nothing for the other modes; always succeeds. The host never calls this
    /// form, so the marker snaps as a solid does.
    virtual Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, int marker, const AcGePoint3d& pickPoint,
                                                const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                                AcArray<AcGePoint3d>& snapPoints, AcDbIntArray& geometryIds,
                                                const AcGeMatrix3d& insertionTransform) const;

private:
    std::unique_ptr<ComponentDataField> store_;
    AcGePoint3d center_;
    Adesk::Int32 status_ = 0;
    double radius_ = 1.0;
    CString description1_;
    CString description2_;
};
