#pragma once

#include "host/graphics/AcDbTable.h"
#include "host/system/CStringArray.h"
#include "vantrel/Export.h"

/// A table for bills of material and tag lists. It keeps no properties of its own yet: its getters answer 0 or
/// nothing and its setters keep nothing. It draws, explodes, lists and moves as the host's table, and offers no grips.
class VANTREL_API StructureDataTable : public AcDbTable {
public:
    ACRX_DECLARE_MEMBERS(StructureDataTable);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    StructureDataTable();
    ~StructureDataTable() override;

    int GetBOMType() const;
    void SetBOMType(const int& type);
    int GetTagType() const;
    void SetTagType(const int& type);
    AcArray<AcDbObjectId> GetComponentIds() const;
    void SetComponentIds(const AcArray<AcDbObjectId>& ids);
    AcArray<AcDbObjectId> GetTagIds() const;
    void SetTagIds(const AcArray<AcDbObjectId>& ids);
    /// Leaves `stamps` as it is.
    void GetComponenttModifyIds(CStringArray& stamps) const;
    void SetComponentModifyIds(const CStringArray& stamps);

    void subViewportDraw(AcGiViewportDraw* mode) override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// The table's fields, then the class version. A newer version is `eMakeMeProxy`.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    void subList() const override;
    /// Succeeds with no grips.
    Acad::ErrorStatus subGetGripPoints(AcArray<AcDbGripData*>& grips, double viewUnitSize, int gripSize,
                                       const AcGeVector3d& viewDirection, int flags) const override;
    using AcDbEntity::subGetGripPoints;
    using AcDbEntity::subGetOsnapPoints;
    /// Succeeds with no points. The host never calls this form, so the entity snaps as its base does.
    virtual Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, int marker, const AcGePoint3d& pickPoint,
                                                const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                                AcArray<AcGePoint3d>& snapPoints, AcDbIntArray& geometryIds,
                                                const AcGeMatrix3d& insertionTransform) const;
};
