#pragma once

#include <memory>

#include "host/database/AcDbEntity.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/ComponentDataField.h"

/// A balloon tag: a line from its origin to its end point, a circle of its radius beyond the end point and the label
/// centred in the circle. Copying is withheld: the host copies it through its record.
class VANTREL_API StructureTag : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(StructureTag);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    StructureTag();
    StructureTag(const StructureTag&) = delete;
    StructureTag& operator=(const StructureTag&) = delete;
    ~StructureTag() override;

    CString GetLabel() const;
    void SetLabel(const CString& label);
    AcGePoint3d GetOrigin() const;
    void SetOrigin(const AcGePoint3d& origin);
    AcGePoint3d GetEndPoint() const;
    void SetEndpoint(const AcGePoint3d& end);
    double GetRadius() const;
    void SetRadius(double radius);
    double GetTextHeight() const;
    void SetTextHeight(double height);
    int GetType() const;
    void SetType(const int& type);
    AcDbObjectId GetComponentId() const;
    void SetComponentId(const AcDbObjectId& id);

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// The entity fields, the class version, then the store record. A newer version is `eMakeMeProxy`.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    /// Moves the stored points and vectors; radius and text height stay.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    void subList() const override;
    using AcDbEntity::subGetOsnapPoints;
    /// Succeeds with no points. The host never calls this form, so the entity snaps as its base does.
    virtual Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, int marker, const AcGePoint3d& pickPoint,
                                                const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                                AcArray<AcGePoint3d>& snapPoints, AcDbIntArray& geometryIds,
                                                const AcGeMatrix3d& insertionTransform) const;

private:
    std::unique_ptr<ComponentDataField> store_;
};
