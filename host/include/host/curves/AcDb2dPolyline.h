#pragma once

#include <vector>

#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbObjectIterator.h"
#include "host/curves/AcDbVertex.h"

/// A polyline in a plane: vertices in its own coordinates (x along the normal's perpendicular) at an elevation
/// along the normal, each with the bulge and widths of the segment that starts there. Spline-frame vertices are
/// not on the curve. The parameter is the index among the curve's vertices plus the fraction of the segment. The
/// polyline owns its vertices; in a database they get ids of their own when they are first iterated.
class HOST_API AcDb2dPolyline : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDb2dPolyline);
    AcDb2dPolyline();
    /// The vertices' x and y in the polyline's own plane; their z is replaced by the elevation.
    AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0,
                   bool closed = false, double defaultStartWidth = 0, double defaultEndWidth = 0,
                   const AcGeDoubleArray* bulges = nullptr);
    AcDb2dPolyline(const AcDb2dPolyline&) = delete;
    AcDb2dPolyline& operator=(const AcDb2dPolyline&) = delete;
    ~AcDb2dPolyline() override;

    /// Takes the vertex over; `eAlreadyInDb` for a vertex of a database or of another polyline.
    Acad::ErrorStatus appendVertex(AcDb2dVertex* vertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDb2dVertex* vertex);
    /// A new iterator over the vertices, owned by the caller.
    AcDbObjectIterator* vertexIterator() const;
    /// The world position of one of the polyline's vertices.
    AcGePoint3d vertexPosition(const AcDb2dVertex& vertex) const;

    AcDb::Poly2dType polyType() const { return type_; }
    Acad::ErrorStatus setPolyType(AcDb::Poly2dType type);
    bool isClosed() const override { return closed_; }
    Acad::ErrorStatus makeClosed();
    Acad::ErrorStatus makeOpen();
    double elevation() const { return elevation_; }
    Acad::ErrorStatus setElevation(double elevation);
    AcGeVector3d normal() const { return normal_; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    double thickness() const { return thickness_; }
    Acad::ErrorStatus setThickness(double thickness);
    double defaultStartWidth() const { return defaultStartWidth_; }
    double defaultEndWidth() const { return defaultEndWidth_; }
    Acad::ErrorStatus setDefaultStartWidth(double width);
    Acad::ErrorStatus setDefaultEndWidth(double width);
    /// The vertices on the curve, in their order.
    std::vector<const AcDb2dVertex*> curveVertices() const;

    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                      AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                        AcDbCurve*& projected) const override;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
    using AcDbCurve::getSplitCurves;
    Acad::ErrorStatus extend(double newParam) override;
    using AcDbCurve::extend;
    /// The same segments the other way; a closed polyline keeps its start vertex.
    Acad::ErrorStatus reverseCurve() override;

    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    /// Lines and arcs in order, running the polyline's way, the closing segment last; zero-length ones left out.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

    std::unique_ptr<curves::Shape> shape() const override;

    /// What a vertex holds, for building and rebuilding the polyline.
    struct VertexData {
        AcGePoint3d position;
        double bulge = 0, startWidth = 0, endWidth = 0;
        AcDb::Vertex2dType type = AcDb::k2dVertex;
    };
    std::vector<VertexData> vertexData() const;
    /// Replaces the vertices, keeping existing vertex objects (and their ids) where the count allows.
    void setVertexData(const std::vector<VertexData>& data);

private:
    void enterVertices() const;

    std::vector<AcDb2dVertex*> vertices_;
    mutable bool verticesInDatabase_ = false;
    AcDb::Poly2dType type_ = AcDb::k2dSimplePoly;
    AcGeVector3d normal_{0, 0, 1};
    double elevation_ = 0, thickness_ = 0, defaultStartWidth_ = 0, defaultEndWidth_ = 0;
    bool closed_ = false;
};
