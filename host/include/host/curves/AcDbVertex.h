#pragma once

#include "host/database/AcDbEntity.h"
#include "host/geometry/AcGePoint3d.h"

namespace AcDb {
enum Vertex2dType { k2dVertex = 0, k2dSplineCtlVertex = 1, k2dSplineFitVertex = 2, k2dCurveFitVertex = 3 };
enum Vertex3dType { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
}  // namespace AcDb

/// A vertex of a 2-D or 3-D polyline, owned by its polyline.
class HOST_API AcDbVertex : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbVertex);
    AcDbVertex();
};

/// A vertex of a 3-D polyline, at a world position.
class HOST_API AcDb3dPolylineVertex : public AcDbVertex {
public:
    ACRX_DECLARE_MEMBERS(AcDb3dPolylineVertex);
    AcDb3dPolylineVertex();
    explicit AcDb3dPolylineVertex(const AcGePoint3d& position);

    AcGePoint3d position() const { return position_; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    AcDb::Vertex3dType vertexType() const { return type_; }
    Acad::ErrorStatus setVertexType(AcDb::Vertex3dType type);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    AcGePoint3d position_;
    AcDb::Vertex3dType type_ = AcDb::k3dSimpleVertex;
};

/// A vertex of a 2-D polyline: its position in the polyline's own coordinates (z is the elevation), the bulge and
/// widths of the segment that starts there.
class HOST_API AcDb2dVertex : public AcDbVertex {
public:
    ACRX_DECLARE_MEMBERS(AcDb2dVertex);
    AcDb2dVertex();
    explicit AcDb2dVertex(const AcGePoint3d& position, double bulge = 0, double startWidth = 0, double endWidth = 0);

    AcGePoint3d position() const { return position_; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    double bulge() const { return bulge_; }
    Acad::ErrorStatus setBulge(double bulge);
    double startWidth() const { return startWidth_; }
    double endWidth() const { return endWidth_; }
    Acad::ErrorStatus setStartWidth(double width);
    Acad::ErrorStatus setEndWidth(double width);
    AcDb::Vertex2dType vertexType() const { return type_; }
    Acad::ErrorStatus setVertexType(AcDb::Vertex2dType type);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    AcGePoint3d position_;
    double bulge_ = 0, startWidth_ = 0, endWidth_ = 0;
    AcDb::Vertex2dType type_ = AcDb::k2dVertex;
};
