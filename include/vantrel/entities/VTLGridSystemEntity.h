#pragma once

#include <memory>

#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGeLineSeg3d.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/entities/VTLCurveEntity.h"

class VTLAxisEntity;

/// One structural grid: its names, spacings, floors and bubble settings in the keyed store, an optional outline
/// curve that it owns, the rectangle around that outline, and the list of its axis entities.
class VANTREL_API VTLGridSystemEntity : public VTLCurveEntity {
public:
    ACRX_DECLARE_MEMBERS(VTLGridSystemEntity);
    /// The host-side object made under the class name, as the parent class makes it.
    static AcRxObject* createOdObjectImp(const ACHAR* className) {
        return VTLCurveEntity::createOdObjectImp(className);
    }

    static const Adesk::UInt32 kCurrentVersionNumber;

    /// Creates "LB_COL_TYPE" 2, "LB_RO_TYPE" 1 and a new "UID".
    VTLGridSystemEntity();
    /// Copies the outline curve and the lists; the working segment lists start empty.
    VTLGridSystemEntity(const VTLGridSystemEntity& other);
    VTLGridSystemEntity& operator=(const VTLGridSystemEntity& other);
    ~VTLGridSystemEntity() override;

    CString GetName() const;
    void SetName(const CString& name);
    CString GetUID() const;
    void SetUID(const CString& uid);
    /// Handed to each axis as its bubble type.
    int GetTypeLableColumns() const;
    void SetTypeLableColumns(const int& type);
    /// Handed to each axis as its label position mask.
    int GetTypeLableRows() const;
    void SetTypeLableRows(const int& mask);
    double GetCircleSize() const;
    void SetCircleSize(const double& size);
    double GetExtensionLength() const;
    void SetExtensionLength(const double& length);
    /// Radians about +Z.
    double GetGridRotation() const;
    /// Turns the outline curve by the change of angle about the grid root; the point lists and the axes stay.
    void SetGridRotation(const double& angle);
    bool GetGroundLevel() const;
    void SetGroundLevel(const bool& on);
    int GetBubbleShape() const;
    void SetBubbleShape(const int& shape);
    int GetBubbleVisibleType() const;
    void SetBubbleVisibleType(const int& type);
    CString GetBubbleGroup() const;
    void SetBubbleGroup(const CString& group);
    CString GetBubbleLayer() const;
    void SetBubbleLayer(const CString& layer);
    CString GetLineGroup() const;
    void SetLineGroup(const CString& group);
    AcArray<AcDbObjectId> GetColumnId() const;
    void SetColumnIds(const AcArray<AcDbObjectId>& ids);
    AcArray<AcDbObjectId> GetFloorIds() const;
    void SetFloorIds(const AcArray<AcDbObjectId>& ids);
    void GetElevationName(CStringArray& names) const;
    void SetElevationName(const CStringArray& names);
    AcArray<double> GetElevations() const;
    void SetElevations(const AcArray<double>& elevations);
    void GetHorizontalNames(CStringArray& names) const;
    void SetHorizontalNames(const CStringArray& names);
    AcArray<double> GetHorizontalSpacings() const;
    void SetHorizontalSpacings(const AcArray<double>& spacings);
    void GetVerticalNames(CStringArray& names) const;
    void SetVerticalNames(const CStringArray& names);
    AcArray<double> GetVerticalSpacings() const;
    void SetVerticalSpacings(const AcArray<double>& spacings);
    double GetWidth() const;
    void SetWidth(const double& width);
    /// Whether the outline is shown; it also chooses how the grid root is found.
    bool DrawBoundary() const;
    void SetDrawBoundary(const bool& show);
    double getElevation() const;
    /// Moves the outline curve and both point lists by the change of elevation.
    Acad::ErrorStatus setElevation(const double& elevation);
    double getHeight() const;
    void setHeight(const double& height);
    double getSlabThickness() const;
    void setSlabThickness(const double& thickness);

    AcArray<AcGePoint3d> getOutlinePointArray() const;
    Acad::ErrorStatus setOutlinePointArray(const AcArray<AcGePoint3d>& points);
    AcArray<AcGePoint3d> GetAxesOutlinePtArray() const;
    void SetAxesOutlinePtArray(const AcArray<AcGePoint3d>& points);
    /// True when there is at least one.
    bool getAxisIdArray(AcArray<AcDbObjectId>& ids) const;
    Acad::ErrorStatus setAxisIdArray(const AcArray<AcDbObjectId>& ids);
    /// Leaves the list as it is when the id is in it already.
    Acad::ErrorStatus AppendAxisToObjectIdArray(const AcDbObjectId& id);
    void RemoveAxisLineId(const AcDbObjectId& id);
    bool GetAxesNamesArray(CStringArray& names) const;
    void SetAxesNamesArray(const CStringArray& names);
    /// The axis of the id, opened for read and closed again; null when the id is no axis.
    VTLAxisEntity* ReadAxisLine(const AcDbObjectId& id) const;
    CString GetAxesName(const AcArray<AcArray<AcGePoint3d>>& pointLists, const CStringArray& names,
                        const AcGePoint3d& point) const;
    bool SetAxesIntersectionPoints();
    /// Reads the listed axes but adds no point; true when `points` already holds one.
    bool GetAllAxesIntersectionPoints(AcArray<AcGePoint3d>& points) const;

    /// The grid's own curve, still the grid's; null without one.
    AcDbCurve* GetOutlineCurve() const;
    /// Takes a copy of the curve (a lightweight polyline closed) and its points. A null curve, or one of a class
    /// that cannot be made by name, leaves the outline as it was.
    void SetOutlineCurve(const AcDbCurve* curve);
    /// The outline's extents enlarged by the extension length, while "GR_LEVEL" is on.
    void SetAxisInfo();
    /// Each axis lengthened by a tenth at both ends; true when there is at least one.
    bool GetAxesLineSegArray();
    /// Each lengthened axis cut to where it first and last crosses the outline; true when one was cut.
    bool SetActualAxesSegArray();
    bool BoundarySegLiesOnAxis(const AcGePoint3d& a, const AcGePoint3d& b) const;
    /// Hands the elevation, bubble settings and extension length to every axis.
    bool UpdateAxis();
    void HideAllChildrenObjects(const bool& hide);
    void ToggleHideAxisLines();
    AcGePoint3d getGridRoot() const;
    AcGePoint3d getMaxExtents() const;
    AcGePoint3d getMinExtents() const;
    void DoTheTransform(const AcGeMatrix3d& transform);

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    void subViewportDraw(AcGiViewportDraw* mode) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    /// Moves the outline and both point lists; the store, the rotation and the elevation stay.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
    void subList() const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
    using VTLCurveEntity::subIntersectWith;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                        const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                        AcGePoint3dArray& snapPoints, AcDbIntArray& geometryIds) const override;
    using VTLCurveEntity::subGetOsnapPoints;
    Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geometryIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

private:
    AcArray<AcGePoint3d> outlinePoints_;
    AcArray<AcGePoint3d> axesOutlinePoints_;
    AcArray<AcDbObjectId> axisIds_;
    CStringArray axesNames_;
    std::unique_ptr<AcDbCurve> outline_;
    AcArray<AcGeLineSeg3d> extendedSegments_;
    AcArray<AcGeLineSeg3d> actualSegments_;
};
