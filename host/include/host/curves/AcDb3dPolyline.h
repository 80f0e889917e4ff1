#pragma once

#include <vector>

#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbObjectIterator.h"
#include "host/curves/AcDbVertex.h"

/// A polyline through points in space, straight between its vertices. The parameter is the vertex index plus the
/// fraction of the segment. The polyline owns its vertices; in a database they get ids of their own when they are
/// first iterated.
class HOST_API AcDb3dPolyline : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDb3dPolyline);
    AcDb3dPolyline();
    AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed = false);
    AcDb3dPolyline(const AcDb3dPolyline&) = delete;
    AcDb3dPolyline& operator=(const AcDb3dPolyline&) = delete;
    ~AcDb3dPolyline() override;

    /// Takes the vertex over; `eAlreadyInDb` for a vertex of a database or of another polyline.
    Acad::ErrorStatus appendVertex(AcDb3dPolylineVertex* vertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDb3dPolylineVertex* vertex);
    /// A new iterator over the vertices, owned by the caller.
    AcDbObjectIterator* vertexIterator() const;

    AcDb::Poly3dType polyType() const { return type_; }
    Acad::ErrorStatus setPolyType(AcDb::Poly3dType type);
    bool isClosed() const override { return closed_; }
    Acad::ErrorStatus makeClosed();
    Acad::ErrorStatus makeOpen();
    /// The vertex positions in order.
    AcGePoint3dArray vertexPoints() const;

    /// In the polyline's plane; `eNonPlanarEntity` for a polyline in space.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                      AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                        AcDbCurve*& projected) const override;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
    using AcDbCurve::getSplitCurves;
    Acad::ErrorStatus extend(double newParam) override;
    using AcDbCurve::extend;
    /// The vertices the other way; a closed polyline keeps its start vertex.
    Acad::ErrorStatus reverseCurve() override;

    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    /// Lines in order, the closing one last; zero-length ones left out.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

    std::unique_ptr<curves::Shape> shape() const override;

private:
    void setPoints(const std::vector<AcGePoint3d>& points);
    void enterVertices() const;

    std::vector<AcDb3dPolylineVertex*> vertices_;
    mutable bool verticesInDatabase_ = false;
    AcDb::Poly3dType type_ = AcDb::k3dSimplePoly;
    bool closed_ = false;
};
