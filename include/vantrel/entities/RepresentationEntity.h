#pragma once

#include <memory>

#include "host/database/AcDbEntity.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/ComponentDataField.h"

/// One item of a generated 2-D representation: the component it stands for, the view it belongs to, its location,
/// the ids of the entities that draw it and a modification stamp. It draws a dot at its location and offers no snap
/// points. Copying is withheld: the host copies it through its record.
class VANTREL_API RepresentationEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(RepresentationEntity);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    RepresentationEntity();
    RepresentationEntity(const RepresentationEntity&) = delete;
    RepresentationEntity& operator=(const RepresentationEntity&) = delete;
    ~RepresentationEntity() override;

    AcDbObjectId GetComponentId() const;
    void SetComponentId(const AcDbObjectId& id);
    AcDbObjectId GetViewId() const;
    void SetViewId(const AcDbObjectId& id);
    AcGePoint3d GetLocation() const;
    void SetLocation(const AcGePoint3d& location);
    AcArray<AcDbObjectId> GetEntityIds() const;
    void SetEntityIds(const AcArray<AcDbObjectId>& ids);
    CString GetModifyId() const;
    void SetModifyId(const CString& stamp);

    /// Remembers a non-null entity, which stays the caller's: it is neither filed, drawn nor deleted.
    void AddEntity(AcDbEntity* entity);
    AcArray<AcDbEntity*> GetEntities() const;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// The entity fields, the class version, then the store record. A newer version is `eMakeMeProxy`.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    /// Moves the stored points, vectors and point lists.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    void subList() const override;
    /// Succeeds and leaves the extents as they are.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    /// Succeeds with no points.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                        const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                        AcArray<AcGePoint3d>& snapPoints, AcDbIntArray& geometryIds) const override;
    using AcDbEntity::subGetOsnapPoints;
    /// Succeeds with no points. The host never calls this form.
    virtual Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, int marker, const AcGePoint3d& pickPoint,
                                                const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                                AcArray<AcGePoint3d>& snapPoints, AcDbIntArray& geometryIds,
                                                const AcGeMatrix3d& insertionTransform) const;

private:
    std::unique_ptr<ComponentDataField> store_;
    AcArray<AcDbEntity*> entities_;
};
