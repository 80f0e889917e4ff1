#pragma once

#include <memory>

#include "host/graphics/AcDbDimension.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/ComponentDataField.h"

/// A dimension that remembers the component it measures. It draws, explodes, lists and moves as a plain entity, so
/// it shows nothing of its own, and its record holds none of the dimension's own fields.
/// Copying is withheld: the host copies it through its record.
class VANTREL_API StructureDim : public AcDbDimension {
public:
    ACRX_DECLARE_MEMBERS(StructureDim);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    StructureDim();
    StructureDim(const StructureDim&) = delete;
    StructureDim& operator=(const StructureDim&) = delete;
    ~StructureDim() override;

    AcDbObjectId GetComponentId() const;
    void SetComponentId(const AcDbObjectId& id);

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// The entity fields, the class version, then the store record. A newer version is `eMakeMeProxy`.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    /// Moves the stored points and vectors only.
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
