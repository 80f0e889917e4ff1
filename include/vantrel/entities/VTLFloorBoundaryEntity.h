#pragma once

#include <memory>

#include "host/curves/AcDbCurve.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/system/CString.h"
#include "host/system/CStringArray.h"
#include "vantrel/Export.h"

class VTLAxisEntity;

/// The outline of one floor: a boundary curve that it owns, at an elevation, with the floor's height and slab
/// thickness, its axis entities and the bubble settings that it hands to them. Values are plain members.
class VANTREL_API VTLFloorBoundaryEntity : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(VTLFloorBoundaryEntity);
    /// The host-side object made under the class name, as the parent class makes it.
    static AcRxObject* createOdObjectImp(const ACHAR* className) { return AcDbCurve::createOdObjectImp(className); }

    static const Adesk::UInt32 kCurrentVersionNumber;

    VTLFloorBoundaryEntity();
    VTLFloorBoundaryEntity(const VTLFloorBoundaryEntity& other);
    VTLFloorBoundaryEntity& operator=(const VTLFloorBoundaryEntity& other);
    ~VTLFloorBoundaryEntity() override;

    double GetWidth() const;
    void SetWidth(const double& width);
    double getHeight() const;
    void setHeight(const double& height);
    double getSlabThickness() const;
    void setSlabThickness(const double& thickness);
    double getElevation() const;
    /// Moves the outline curve and both point lists by the change of elevation.
    Acad::ErrorStatus setElevation(const double& elevation);
    AcArray<AcGePoint3d> getOutlinePointArray() const;
    Acad::ErrorStatus setOutlinePointArray(const AcArray<AcGePoint3d>& points);
    AcArray<AcGePoint3d> GetAxesOutlinePtArray() const;
    void SetAxesOutlinePtArray(const AcArray<AcGePoint3d>& points);
    bool getAxisIdArray(AcArray<AcDbObjectId>& ids) const;
    Acad::ErrorStatus setAxisIdArray(const AcArray<AcDbObjectId>& ids);
    Acad::ErrorStatus AppendAxisToObjectIdArray(const AcDbObjectId& id);
    AcDbObjectId GetLayerId() const;
    /// Also puts the floor on that layer.
    void SetLayerId(const AcDbObjectId& id);
    AcDbObjectId GetFrameId() const;
    void SetFrameId(const AcDbObjectId& id);
    CString GetUID() const;
    /// Also puts the floor on the layer "FloorBoundary" of the working drawing.
    void SetUID(const CString& uid);
    bool GetAxesNamesArray(CStringArray& names) const;
    void SetAxesNamesArray(const CStringArray& names);
    AcDbCurve* GetOutlineCurve() const;
    /// Takes a copy of the curve and its points; a null curve, or one of a class that cannot be made by name,
    /// leaves the outline as it was.
    void SetOutlineCurve(const AcDbCurve* curve);
    double GetCircleSize() const;
    void SetCircleSize(const double& size);
    int GetTypeLableColumns() const;
    void SetTypeLableColumns(const int& type);
    int GetTypeLableRows() const;
    void SetTypeLableRows(const int& mask);
    double GetExtensionLength() const;
    void SetExtensionLength(const double& length);
    CString GetName() const;
    void SetName(const CString& name);
    bool GetGroundLevel() const;
    void SetGroundLevel(const bool& on);

    /// The axis of the id, opened for read and closed again; null when the id is no axis.
    VTLAxisEntity* ReadAxisLine(const AcDbObjectId& id) const;
    CString GetAxesName(const AcArray<AcArray<AcGePoint3d>>& pointLists, const CStringArray& names,
                        const AcGePoint3d& point) const;
    bool SetAxesIntersectionPoints();
    bool GetAllAxesIntersectionPoints(AcArray<AcGePoint3d>& points) const;
    void SetAxisInfo();
    bool UpdateAxis();
    void HideAllChildrenObjects(const bool& hide);
    void ToggleHideAxisLines();
    AcGePoint3d getMaxExtents() const;
    AcGePoint3d getMinExtents() const;
    bool EraseAllObjects();
    void DoTheTransform(const AcGeMatrix3d& transform);

    void subViewportDraw(AcGiViewportDraw* mode) override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
    void subList() const override;
    /// Never reports a point.
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
    using AcDbCurve::subIntersectWith;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                        const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                        AcGePoint3dArray& snapPoints, AcDbIntArray& geometryIds) const override;
    using AcDbCurve::subGetOsnapPoints;
    Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geometryIds) const override;
    using AcDbCurve::subGetGripPoints;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    using AcDbCurve::subMoveGripPointsAt;

protected:
    /// Freezes the layer "FloorGridAxses_Outline" and puts each entity on it.
    void HideAxesLines(const AcArray<AcDbObjectId>& ids);

private:
    double width_ = 0.0;
    double height_ = 0.0;
    double slabThickness_ = 0.0;
    double elevation_ = 0.0;
    AcArray<AcGePoint3d> outlinePoints_;
    AcArray<AcGePoint3d> axesOutlinePoints_;
    AcArray<AcDbObjectId> axisIds_;
    AcDbObjectId layerId_;
    AcDbObjectId frameId_;
    CString uid_;
    CStringArray axesNames_;
    std::unique_ptr<AcDbCurve> outline_;
    bool hideAxes_ = false;
    double circleSize_ = 0.0;
    int typeLabelColumns_ = 2;
    int typeLabelRows_ = 1;
    double extensionLength_ = 0.0;
    CString name_;
    bool groundLevel_ = false;
};
