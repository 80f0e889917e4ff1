#pragma once

#include "host/curves/AcDbCurve.h"
#include "host/geometry/AcGeCircArc3d.h"
#include "host/geometry/AcGeLineSeg3d.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePoint2d.h"

class AcDb2dPolyline;

/// The lightweight polyline: 2-D vertices in its own plane (x along the normal's perpendicular) at an elevation
/// along the normal, each with the bulge of the segment that starts there (tan of a quarter of its included angle,
/// positive anticlockwise about the normal) and start and end widths (-1, the default, reads as 0). The parameter is
/// the vertex index plus the fraction of the segment; a closed polyline's closing segment runs from the last
/// vertex to the first.
class HOST_API AcDbPolyline : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDbPolyline);
    AcDbPolyline();
    explicit AcDbPolyline(unsigned int reservedVertices);

    enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

    unsigned int numVerts() const { return static_cast<unsigned int>(vertices_.size()); }
    /// Inserts a vertex before `index`; an index past the end appends.
    Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge = 0.0,
                                  double startWidth = -1.0, double endWidth = -1.0, Adesk::Int32 vertexIdentifier = 0);
    Acad::ErrorStatus removeVertexAt(unsigned int index);
    /// Empties the polyline, or keeps the first `numVerts` vertices when `reuse` is set.
    void reset(bool reuse, unsigned int numVerts);

    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& point) const;
    /// The vertex in world coordinates.
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& point) const;
    Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& point);
    Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
    Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
    Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
    Acad::ErrorStatus getVertexIdentifierAt(unsigned int index, Adesk::Int32& identifier) const;
    Acad::ErrorStatus setVertexIdentifierAt(unsigned int index, Adesk::Int32 identifier);
    /// The width shared by every segment; `eInvalidInput` when the widths differ.
    Acad::ErrorStatus getConstantWidth(double& width) const;
    Acad::ErrorStatus setConstantWidth(double width);

    /// The kind of the segment that starts at the vertex. The last vertex of an open polyline is a point.
    SegType segType(unsigned int index) const;
    Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg3d& segment) const;
    Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const;
    bool onSegAt(unsigned int index, const AcGePoint2d& point, double& param) const;
    bool isOnlyLines() const;
    bool hasBulges() const { return !isOnlyLines(); }

    bool isClosed() const override { return closed_; }
    void setClosed(bool closed);
    double elevation() const { return elevation_; }
    void setElevation(double elevation);
    AcGeVector3d normal() const { return normal_; }
    void setNormal(const AcGeVector3d& normal);
    double thickness() const { return thickness_; }
    Acad::ErrorStatus setThickness(double thickness);
    /// From the polyline's own coordinates to world coordinates.
    void getEcs(AcGeMatrix3d& ecs) const;

    /// Takes the vertices of a simple or fitted 2-D polyline (fitted vertices as they stand, spline frames left
    /// out). With `transferId` the 2-D polyline is replaced by this one in its database.
    Acad::ErrorStatus convertFrom(AcDbEntity*& polyline, bool transferId = true);
    /// A new simple 2-D polyline with the same vertices, bulges and widths.
    Acad::ErrorStatus convertTo(AcDb2dPolyline*& polyline, bool transferId = true) const;

    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                      AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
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
    /// Index i moves vertex i.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

    std::unique_ptr<curves::Shape> shape() const override;

    struct Vertex {
        AcGePoint2d point;
        double bulge = 0, startWidth = -1, endWidth = -1;
        Adesk::Int32 identifier = 0;
    };

private:
    AcGePoint3d toWorld(const AcGePoint2d& point) const;
    bool validIndex(unsigned int index) const { return index < vertices_.size(); }

    std::vector<Vertex> vertices_;
    AcGeVector3d normal_{0, 0, 1};
    double elevation_ = 0, thickness_ = 0;
    bool closed_ = false;
};
