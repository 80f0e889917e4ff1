#pragma once

#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "vantrel/entities/VTLCurveEntity.h"

/// One axis line of a structural grid, extended beyond both ends, with a bubble and the label beyond each end.
///
/// The extended points lie the extension length beyond the ends, the bubble centres the circle size plus the
/// extension length; only `set` and `SetExtensionLength` derive them.
class VANTREL_API VTLAxisEntity : public VTLCurveEntity {
public:
    ACRX_DECLARE_MEMBERS(VTLAxisEntity);
    /// The host-side object made under the class name, as the parent class makes it.
    static AcRxObject* createOdObjectImp(const ACHAR* className) {
        return VTLCurveEntity::createOdObjectImp(className);
    }

    static const Adesk::UInt32 kCurrentVersionNumber;

    VTLAxisEntity();
    VTLAxisEntity(const VTLAxisEntity& other);
    VTLAxisEntity& operator=(const VTLAxisEntity& other);
    ~VTLAxisEntity() override;

    /// Stores the ends at the elevation, the label, the elevation and the floor; `unused` is ignored.
    void set(const AcGePoint3d& start, const AcGePoint3d& end, const double& elevation, const CString& label,
             const CString& unused, const AcDbObjectId& floorId);

    CString GetStartAnnotation() const;
    void SetStartAnnotation(const CString& label);
    AcGePoint3d GetCenterStartPt() const;
    AcGePoint3d GetCenterEndPt() const;
    AcGePoint3d GetExtStartPt() const;
    void SetExtStartPt(const AcGePoint3d& point);
    AcGePoint3d GetExtEndPt() const;
    void SetExtEndPt(const AcGePoint3d& point);
    AcGePoint3d GetStartPoint() const;
    void SetStartPoint(const AcGePoint3d& point);
    AcGePoint3d GetEndPoint() const;
    void SetEndPoint(const AcGePoint3d& point);
    AcDbObjectId GetFloorId() const;
    void SetFloorId(const AcDbObjectId& id);
    AcDbObjectId GetBubbleLayerId() const;
    void SetBubbleLayerId(const AcDbObjectId& id);
    AcDbObjectId GetBubbleTextStyleId() const;
    void SetBubbleTextStyleId(const AcDbObjectId& id);
    double GetElevation() const;
    /// Gives all six points the elevation as their Z.
    void SetElevation(const double& elevation);
    /// 0 circle, 1 six-sided polygon, 2 square.
    int GetTypeBubble() const;
    void SetTypeBubble(const int& type);
    /// A mask of the values 1, 2, 4 and 8.
    int GetLablePosition() const;
    void SetLablePosition(const int& mask);
    double GetCircleSize() const;
    /// Derives nothing: the bubble centres follow once the extension length is set again.
    void SetCircleSize(const double& size);
    double GetExtensionLength() const;
    /// Re-derives the extended points and the bubble centres.
    void SetExtensionLength(const double& length);
    int GetInsertionType() const;
    void SetInsertionType(const int& type);
    void SetDrawAnnotation(const bool& draw);
    CString GetUID() const;
    void SetUID(const CString& uid);

    CString GetBubbleGroup() const;
    void SetBubbleGroup(const CString& group);
    CString GetLineGroup() const;
    void SetLineGroup(const CString& group);
    double GetGridCoordinate() const;
    void SetGridCoordinate(const double& coordinate);

    /// Where the segment start-end meets the other axis's segment.
    bool IntersectWith(const VTLAxisEntity* other, AcGePoint3d& point) const;
    /// Where the segment start-end meets the segment a-b.
    bool IntersectWithAxis(AcGePoint3d& point, const AcGePoint3d& a, const AcGePoint3d& b) const;
    /// Does nothing: an axis has no children.
    void HideAllChildrenObjects(const bool& hide);

    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override;
    void subViewportDraw(AcGiViewportDraw* mode) override;
    /// The line, and with annotation on the bubbles and labels; always true.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    /// Moves the store and the six points; the elevation value stays.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
    void subList() const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
    using VTLCurveEntity::subIntersectWith;
    /// The extended start and end; bubbles and labels are not included.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    /// End, middle, perpendicular and nearest points of the line; the end and middle points come twice.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                        const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                        AcGePoint3dArray& snapPoints, AcDbIntArray& geometryIds) const override;
    using VTLCurveEntity::subGetOsnapPoints;
    Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geometryIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    /// The end bubble centre, not the end point.
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    // Forward to the entity level; the host never calls them.
    virtual Acad::ErrorStatus subGetGripPoints(AcArray<AcDbGripData*>& grips, double viewUnitSize,
                                               Adesk::Int64 gripSize, const AcGeVector3d& viewDirection,
                                               Adesk::Int64 flags) const;
    virtual Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                                  Adesk::Int64 flags);

protected:
    bool FindPositionLable(const int& mask, const int& bit) const;
    /// The bubbles and labels of both ends, as the insertion type and the label position choose them.
    void DrawAxisLabel(AcGiWorldDraw* mode, const int& bubbleType, const int& labelPosition, const int& insertionType,
                       const double& circleSize, const AcGePoint3d& endCentre, const AcGePoint3d& startCentre,
                       const CString& label, const AcGeVector3d& direction);

private:
    void deriveEndPoints();
    void HideChildrenObjects(const AcArray<AcDbObjectId>& ids, const bool& hide);

    CString label_;
    AcGePoint3d startCentre_;
    AcGePoint3d endCentre_;
    AcGePoint3d extStart_;
    AcGePoint3d extEnd_;
    AcGePoint3d start_;
    AcGePoint3d end_;
    AcDbObjectId floorId_;
    AcDbObjectId bubbleLayerId_;
    AcDbObjectId bubbleTextStyleId_;
    double elevation_ = 0.0;
    int bubbleType_ = -1;
    int labelPosition_ = -1;
    double circleSize_ = 0.0;
    double extensionLength_ = 0.0;
    int insertionType_ = -1;
    bool drawAnnotation_ = true;
    CString uid_;
};
