#pragma once

#include <string>
#include <vector>

#include "host/database/AcDbEntity.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"

/// A leader: a line through its vertices in its plane, with an arrowhead at the first vertex. The arrowhead is a
/// filled triangle as long as the arrow size and a third as wide, unless the arrow block is "_NONE".
class HOST_API AcDbLeader : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbLeader);

    /// The arrow size without an own size or a dimension style that gives one.
    static constexpr double kDefaultArrowSize = 0.18;

    /// No vertices, in the plane z = 0.
    AcDbLeader();
    ~AcDbLeader() override;

    /// Vertices already given are moved onto the new plane; a plane without a normal is `eInvalidInput`.
    Acad::ErrorStatus setPlane(const AcGePlane& plane);
    AcGeVector3d normal() const;

    /// Appends the vertex, moved onto the plane along its normal; false for a point that is not finite.
    bool appendVertex(const AcGePoint3d& vertex);
    int numVertices() const;
    /// The vertex at the index; the origin for an index out of range.
    AcGePoint3d vertexAt(int index) const;

    AcDbHardPointerId dimensionStyle() const { return style_; }
    Acad::ErrorStatus setDimensionStyle(const AcDbHardPointerId& style);
    /// The leader's own arrow size when one was set, else that of its dimension style when it opens, else the
    /// default.
    double dimasz() const;
    /// A size that is negative or not finite is `eInvalidInput`.
    Acad::ErrorStatus setDimasz(double size);
    /// The name of the arrow block; empty for the plain arrowhead.
    const ACHAR* dimldrblk() const { return arrowBlock_.c_str(); }
    Acad::ErrorStatus setDimldrblk(const ACHAR* name);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// The vertices and the arrowhead; `eInvalidExtents` without vertices.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

private:
    /// The three corners of the arrowhead, or false when none is drawn.
    bool arrowhead(AcGePoint3d corners[3]) const;

    AcGePoint3d origin_;
    AcGeVector3d normal_ = AcGeVector3d::kZAxis;
    std::vector<AcGePoint3d> vertices_;
    AcDbHardPointerId style_;
    double arrowSize_ = -1;  // negative: none of its own
    std::wstring arrowBlock_;
};
