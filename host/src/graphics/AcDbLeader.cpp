/*
 * Keeps a leader as a chain of vertices on one plane, and draws it as a polyline with a filled
 * arrowhead at the first vertex. Points are projected onto the plane when added or when the plane
 * changes, and a transform moves plane and vertices together. The arrowhead comes from one helper
 * shared by drawing and extents, so the box covers what is drawn. Its size is the leader's own if
 * set, then the style's, then a default.
 */
#include "host/graphics/AcDbLeader.h"

#include <cmath>

#include "OwnTraits.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbDimStyleTable.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "host/runtime/AcRxClass.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbLeader, AcDbEntity, 0, 0, 0, LEADER, Host);
HOST_REGISTER_CLASS(AcDbLeader);

namespace {

constexpr Adesk::Int16 kRecordVersion = 1;
/// Stored leaders are few points; a larger count is a damaged record.
constexpr Adesk::Int32 kMaxVertices = 1 << 20;

bool isFiniteVector(const AcGeVector3d& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool isFinitePoint(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Drops the point onto the plane along the normal, which must have unit length. With origin zero
// and normal (0,0,1), (1,2,5) becomes (1,2,0). A normal of (0,0,2) would subtract 20 instead of 5
// and land at z = -15.
AcGePoint3d ontoPlane(const AcGePoint3d& point, const AcGePoint3d& origin, const AcGeVector3d& normal) {
    return point - normal * (point - origin).dotProduct(normal);
}

}  // namespace

AcDbLeader::AcDbLeader() = default;
AcDbLeader::~AcDbLeader() = default;

Acad::ErrorStatus AcDbLeader::setPlane(const AcGePlane& plane) {
    const AcGeVector3d normal = plane.normal();
    if (!isFiniteVector(normal) || normal.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    origin_ = plane.pointOnPlane();
    normal_ = normal.normal();
    // Existing vertices are brought onto the new plane, because drawing and the arrowhead use
    // normal_ as the normal of the whole chain. Their former distance from the plane is lost.
    for (AcGePoint3d& vertex : vertices_) vertex = ontoPlane(vertex, origin_, normal_);
    return Acad::eOk;
}

AcGeVector3d AcDbLeader::normal() const {
    assertReadEnabled();
    return normal_;
}

// Stores the projected point, so vertexAt may return something other than what was passed in. A
// point that is not finite is refused and nothing changes.
bool AcDbLeader::appendVertex(const AcGePoint3d& vertex) {
    if (!isFinitePoint(vertex)) return false;
    assertWriteEnabled();
    vertices_.push_back(ontoPlane(vertex, origin_, normal_));
    return true;
}

int AcDbLeader::numVertices() const {
    assertReadEnabled();
    return static_cast<int>(vertices_.size());
}

AcGePoint3d AcDbLeader::vertexAt(int index) const {
    assertReadEnabled();
    // An index out of range gives the origin, which looks like a real vertex, so callers should
    // check numVertices first.
    if (index < 0 || index >= numVertices()) return AcGePoint3d::kOrigin;
    return vertices_[static_cast<std::size_t>(index)];
}

Acad::ErrorStatus AcDbLeader::setDimensionStyle(const AcDbHardPointerId& style) {
    assertWriteEnabled();
    style_ = style;
    return Acad::eOk;
}

double AcDbLeader::dimasz() const {
    assertReadEnabled();
    // A negative stored size means that the leader has no size of its own. Zero is a real setting
    // and leads to no arrowhead.
    if (arrowSize_ >= 0) return arrowSize_;
    if (style_.isNull()) return kDefaultArrowSize;
    AcDbObjectPointer<AcDbDimStyleTableRecord> style(style_, AcDb::kForRead);
    return style.openStatus() == Acad::eOk ? style->dimasz() : kDefaultArrowSize;
}

Acad::ErrorStatus AcDbLeader::setDimasz(double size) {
    if (!std::isfinite(size) || size < 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    arrowSize_ = size;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::setDimldrblk(const ACHAR* name) {
    assertWriteEnabled();
    arrowBlock_ = name == nullptr ? L"" : name;
    return Acad::eOk;
}

// Computes the triangle with its tip on the first vertex and its base towards the second. For
// vertices (0,0,0) and (12,0,0), normal (0,0,1) and size 3, the corners are (0,0,0), (3,0.5,0) and
// (3,-0.5,0). When it returns false the corners are not filled in and must not be used.
bool AcDbLeader::arrowhead(AcGePoint3d corners[3]) const {
    if (vertices_.size() < 2 || arrowBlock_ == L"_NONE") return false;
    const double size = dimasz();
    const AcGeVector3d along = vertices_[1] - vertices_[0];
    // Written as a negation so that a size that is not a number is turned away too.
    if (!(size > 0) || along.isZeroLength()) return false;
    const AcGeVector3d unit = along.normal(), across = normal_.crossProduct(unit) * (size / 6);
    const AcGePoint3d base = vertices_[0] + unit * size;
    corners[0] = vertices_[0];
    corners[1] = base + across;
    corners[2] = base - across;
    return true;
}

Acad::ErrorStatus AcDbLeader::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
    filer->writeInt16(kRecordVersion);
    filer->writePoint3d(origin_);
    filer->writeVector3d(normal_);
    // The count goes before the vertices because dwgInFields needs it to know where they end.
    filer->writeInt32(static_cast<Adesk::Int32>(vertices_.size()));
    for (const AcGePoint3d& vertex : vertices_) filer->writePoint3d(vertex);
    filer->writeHardPointerId(style_);
    filer->writeDouble(arrowSize_);
    filer->writeString(arrowBlock_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLeader::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
    Adesk::Int16 version = 0;
    if (filer->readInt16(&version) != Acad::eOk) return filer->filerStatus();
    if (version > kRecordVersion) return Acad::eMakeMeProxy;
    AcGePoint3d origin;
    AcGeVector3d normal;
    Adesk::Int32 count = 0;
    filer->readPoint3d(&origin);
    filer->readVector3d(&normal);
    filer->readInt32(&count);
    // The count is checked before the loop, so a damaged one cannot start a long run of reads.
    bool valid = filer->filerStatus() == Acad::eOk && count >= 0 && count <= kMaxVertices;
    std::vector<AcGePoint3d> vertices;
    for (Adesk::Int32 i = 0; valid && i < count; ++i) {
        AcGePoint3d vertex;
        // The loop stops at the first bad vertex. The reads that follow may then be out of step,
        // but their values are thrown away because valid stays false.
        valid = filer->readPoint3d(&vertex) == Acad::eOk && isFinitePoint(vertex);
        vertices.push_back(vertex);
    }
    AcDbHardPointerId style;
    double arrowSize = -1;
    std::wstring arrowBlock;
    filer->readHardPointerId(&style);
    filer->readDouble(&arrowSize);
    filer->readString(arrowBlock);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    valid =
        valid && isFinitePoint(origin) && isFiniteVector(normal) && !normal.isZeroLength() && std::isfinite(arrowSize);
    if (!valid) {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    origin_ = origin;
    normal_ = normal.normal();
    vertices_ = std::move(vertices);
    style_ = style;
    // Any negative size is stored as -1, the mark for no size of its own.
    arrowSize_ = arrowSize < 0 ? -1 : arrowSize;
    arrowBlock_ = std::move(arrowBlock);
    return filer->filerStatus();
}

Adesk::Boolean AcDbLeader::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    if (mode == nullptr || vertices_.size() < 2) return true;
    AcGiSubEntityTraits& traits = mode->subEntityTraits();
    const OwnTraits own(*this, traits);
    mode->geometry().polyline(static_cast<Adesk::UInt32>(vertices_.size()), vertices_.data(), &normal_);
    AcGePoint3d corners[3];
    if (arrowhead(corners)) {
        // Set after the polyline, so the fill applies to the arrowhead.
        traits.setFillType(kAcGiFillAlways);
        mode->geometry().polygon(3, corners);
    }
    return true;
}

Acad::ErrorStatus AcDbLeader::subGetGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    if (vertices_.empty()) return Acad::eInvalidExtents;
    AcDbExtents box;
    for (const AcGePoint3d& vertex : vertices_) box.addPoint(vertex);
    AcGePoint3d corners[3];
    if (arrowhead(corners)) {
        for (const AcGePoint3d& corner : corners) box.addPoint(corner);
    }
    extents = box;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    // The normal is that of the moved plane, so that a reflection turns it over with the plane.
    const AcGeVector3d u = normal_.perpVector(), v = normal_.crossProduct(u);
    const AcGeVector3d planeNormal = (transform * u).crossProduct(transform * v).normal();
    // The plane has collapsed, and the leader is left as it was.
    if (planeNormal.isZeroLength()) return Acad::eInvalidInput;
    origin_ = transform * origin_;
    normal_ = planeNormal;
    // Origin, normal and vertices move by the same transform, so the vertices stay on the plane
    // without being projected again.
    for (AcGePoint3d& vertex : vertices_) vertex = transform * vertex;
    return AcDbEntity::subTransformBy(transform);
}
