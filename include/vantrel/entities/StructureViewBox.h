#pragma once

#include <memory>

#include "host/modeler/AcDb3dSolid.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/ComponentDataField.h"

/// A named 3-D view box: start and end corner, elevation, negative and positive offsets, type and detail ids. In a
/// view of model space it draws the twelve edges of the box along the world axes through its corners; in a layout
/// viewport nothing. Its record holds no body, and a transform moves the corners but not the body.
/// Copying is withheld: the host copies it through its record.
class VANTREL_API StructureViewBox : public AcDb3dSolid {
public:
    ACRX_DECLARE_MEMBERS(StructureViewBox);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    StructureViewBox();
    StructureViewBox(const StructureViewBox&) = delete;
    StructureViewBox& operator=(const StructureViewBox&) = delete;
    ~StructureViewBox() override;

    AcGePoint3d GetStartPoint() const;
    void SetStartPoint(const AcGePoint3d& point);
    AcGePoint3d GetEndPoint() const;
    void SetEndPoint(const AcGePoint3d& point);
    double GetElevation() const;
    void SetElevation(const double& elevation);
    double GetNegativeOffset() const;
    void SetNegativeOffset(const double& offset);
    double GetPositiveOffset() const;
    void SetPositiveOffset(const double& offset);
    int GetType() const;
    void SetType(const int& type);
    CString GetViewBoxName() const;
    void SetViewBoxName(const CString& name);
    AcArray<AcDbObjectId> GetDetailIds() const;
    void SetDetails(const AcArray<AcDbObjectId>& ids);

    void subViewportDraw(AcGiViewportDraw* mode) override;
    /// Draws the body and answers false, so that the box is drawn per viewport.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// The entity fields, then the store record; no body and no version.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    /// Moves the stored corners; the body stays where it is.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

private:
    std::unique_ptr<ComponentDataField> store_;
};
