#pragma once

#include <memory>

#include "host/database/AcDbEntity.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/ComponentDataField.h"

/// A section cut marker: its origin, its end point and the representation view it belongs to. It draws nothing of
/// its own. Copying is withheld: the host copies it through its record.
class VANTREL_API StructureSection : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(StructureSection);

    StructureSection();
    StructureSection(const StructureSection&) = delete;
    StructureSection& operator=(const StructureSection&) = delete;
    ~StructureSection() override;

    AcGePoint3d GetOrigin() const;
    void SetOrigin(const AcGePoint3d& origin);
    AcGePoint3d GetEndPoint() const;
    void SetEndpoint(const AcGePoint3d& end);
    AcDbObjectId GetRepresentationViewId() const;
    void SetRepresentationViewId(const AcDbObjectId& id);

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// The entity fields, then the store record.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    /// Moves the stored points.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

private:
    std::unique_ptr<ComponentDataField> store_;
};
