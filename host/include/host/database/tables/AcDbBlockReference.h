#pragma once

#include "host/database/AcDbEntity.h"
#include "host/geometry/AcGePoint3d.h"

/// An insertion of a block at a position. The block's entities stay in the block; the reference only names it.
class HOST_API AcDbBlockReference : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockReference);
    AcDbBlockReference() = default;
    AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId block);

    AcGePoint3d position() const;
    void setPosition(const AcGePoint3d& position);
    /// The block that is inserted; null until set.
    AcDbObjectId blockTableRecord() const;
    Acad::ErrorStatus setBlockTableRecord(AcDbObjectId block);

    /// Moves the position.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    AcGePoint3d position_;
    AcDbObjectId block_;
};
