#include "host/database/AcDbEntity.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGeVector3d.h"

// The public operations check access and hand over to the `sub` operations that classes override.

Adesk::Boolean AcDbEntity::worldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    return subWorldDraw(mode);
}

void AcDbEntity::viewportDraw(AcGiViewportDraw* mode) {
    assertReadEnabled();
    subViewportDraw(mode);
}

Adesk::UInt32 AcDbEntity::setAttributes(AcGiDrawableTraits* traits) {
    assertReadEnabled();
    return subSetAttributes(traits);
}

void AcDbEntity::list() const {
    assertReadEnabled();
    subList();
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d& transform) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    return subTransformBy(transform);
}

Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    return subExplode(entities);
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcArray<AcGePoint3d>& points,
                                            Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
    if (other == nullptr) return Acad::eNullEntityPointer;
    assertReadEnabled();
    return subIntersectWith(other, type, points, thisMarker, otherMarker);
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                            const AcGePlane& projectionPlane, AcArray<AcGePoint3d>& points,
                                            Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
    if (other == nullptr) return Acad::eNullEntityPointer;
    assertReadEnabled();
    return subIntersectWith(other, type, projectionPlane, points, thisMarker, otherMarker);
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    return subGetGeomExtents(extents);
}

Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                             const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                             AcArray<AcGePoint3d>& snapPoints, AcDbIntArray& geometryIds) const {
    assertReadEnabled();
    return subGetOsnapPoints(mode, marker, pickPoint, lastPoint, viewTransform, snapPoints, geometryIds);
}

Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                             const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                             AcArray<AcGePoint3d>& snapPoints, AcDbIntArray& geometryIds,
                                             const AcGeMatrix3d& insertionTransform) const {
    assertReadEnabled();
    return subGetOsnapPoints(mode, marker, pickPoint, lastPoint, viewTransform, snapPoints, geometryIds,
                             insertionTransform);
}

Acad::ErrorStatus AcDbEntity::getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                            AcDbIntArray& geometryIds) const {
    assertReadEnabled();
    return subGetGripPoints(gripPoints, osnapModes, geometryIds);
}

Acad::ErrorStatus AcDbEntity::getGripPoints(AcArray<AcDbGripData*>& grips, double viewUnitSize, int gripSize,
                                            const AcGeVector3d& viewDirection, int flags) const {
    assertReadEnabled();
    return subGetGripPoints(grips, viewUnitSize, gripSize, viewDirection, flags);
}

Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    return subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset, int flags) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    return subMoveGripPointsAt(appData, offset, flags);
}

void AcDbEntity::gripStatus(AcDb::GripStat status) {
    subGripStatus(status);
}

Acad::ErrorStatus AcDbEntity::getStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const {
    assertReadEnabled();
    return subGetStretchPoints(stretchPoints);
}

Acad::ErrorStatus AcDbEntity::moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    return subMoveStretchPointsAt(indices, offset);
}

Acad::ErrorStatus AcDbEntity::getSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker marker,
                                                       const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewTransform,
                                                       int& pathCount, AcDbFullSubentPath*& paths, int insertCount,
                                                       AcDbObjectId* insertStack) const {
    assertReadEnabled();
    return subGetSubentPathsAtGsMarker(type, marker, pickPoint, viewTransform, pathCount, paths, insertCount,
                                       insertStack);
}

Acad::ErrorStatus AcDbEntity::getGsMarkersAtSubentPath(const AcDbFullSubentPath& path,
                                                       AcArray<Adesk::GsMarker>& markers) const {
    assertReadEnabled();
    return subGetGsMarkersAtSubentPath(path, markers);
}

AcDbEntity* AcDbEntity::subentPtr(const AcDbFullSubentPath& path) const {
    assertReadEnabled();
    return subSubentPtr(path);
}

Acad::ErrorStatus AcDbEntity::highlight(const AcDbFullSubentPath& path, bool highlightAll) const {
    return subHighlight(path, highlightAll);
}

Acad::ErrorStatus AcDbEntity::unhighlight(const AcDbFullSubentPath& path, bool highlightAll) const {
    return subUnhighlight(path, highlightAll);
}

bool AcDbEntity::isHighlighted() const {
    return highlighted_;
}

// The defaults: an entity without geometry.

Adesk::Boolean AcDbEntity::subWorldDraw(AcGiWorldDraw* /*mode*/) {
    return Adesk::kTrue;
}
void AcDbEntity::subViewportDraw(AcGiViewportDraw* /*mode*/) {}
void AcDbEntity::saveAs(AcGiWorldDraw* mode, AcDb::SaveType /*type*/) {
    subWorldDraw(mode);
}

Acad::ErrorStatus AcDbEntity::subTransformBy(const AcGeMatrix3d& /*transform*/) {
    return isWriteEnabled() ? Acad::eOk : Acad::eNotOpenForWrite;
}

Acad::ErrorStatus AcDbEntity::subExplode(AcDbVoidPtrArray& /*entities*/) const {
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subIntersectWith(const AcDbEntity* /*other*/, AcDb::Intersect /*type*/,
                                               AcArray<AcGePoint3d>& /*points*/, Adesk::GsMarker /*thisMarker*/,
                                               Adesk::GsMarker /*otherMarker*/) const {
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subIntersectWith(const AcDbEntity* /*other*/, AcDb::Intersect /*type*/,
                                               const AcGePlane& /*projectionPlane*/, AcArray<AcGePoint3d>& /*points*/,
                                               Adesk::GsMarker /*thisMarker*/, Adesk::GsMarker /*otherMarker*/) const {
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subGetGeomExtents(AcDbExtents& /*extents*/) const {
    return Acad::eInvalidExtents;
}

Acad::ErrorStatus AcDbEntity::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker /*marker*/,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& /*lastPoint*/,
                                                const AcGeMatrix3d& /*viewTransform*/, AcArray<AcGePoint3d>& snapPoints,
                                                AcDbIntArray& /*geometryIds*/) const {
    getBodySnapPoints(mode, pickPoint, snapPoints);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker /*marker*/,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& /*lastPoint*/,
                                                const AcGeMatrix3d& /*viewTransform*/, AcArray<AcGePoint3d>& snapPoints,
                                                AcDbIntArray& /*geometryIds*/,
                                                const AcGeMatrix3d& insertionTransform) const {
    AcArray<AcGePoint3d> points;
    getBodySnapPoints(mode, pickPoint, points);
    for (AcGePoint3d& point : points) snapPoints.append(point.transformBy(insertionTransform));
    return Acad::eOk;
}

void AcDbEntity::getBodySnapPoints(AcDb::OsnapMode /*mode*/, const AcGePoint3d& /*pickPoint*/,
                                   AcArray<AcGePoint3d>& /*snapPoints*/) const {}

Acad::ErrorStatus AcDbEntity::subGetGripPoints(AcArray<AcGePoint3d>& /*gripPoints*/, AcDbIntArray& /*osnapModes*/,
                                               AcDbIntArray& /*geometryIds*/) const {
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subGetGripPoints(AcArray<AcDbGripData*>& /*grips*/, double /*viewUnitSize*/,
                                               int /*gripSize*/, const AcGeVector3d& /*viewDirection*/,
                                               int /*flags*/) const {
    return Acad::eNotImplemented;
}

Acad::ErrorStatus AcDbEntity::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& /*offset*/) {
    return indices.isEmpty() ? Acad::eOk : Acad::eInvalidIndex;
}

Acad::ErrorStatus AcDbEntity::subMoveGripPointsAt(const AcDbVoidPtrArray& /*appData*/, const AcGeVector3d& /*offset*/,
                                                  int /*flags*/) {
    return Acad::eNotImplemented;
}

void AcDbEntity::subGripStatus(AcDb::GripStat /*status*/) {}

Acad::ErrorStatus AcDbEntity::subGetStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const {
    AcDbIntArray osnapModes;
    AcDbIntArray geometryIds;
    return subGetGripPoints(stretchPoints, osnapModes, geometryIds);
}

Acad::ErrorStatus AcDbEntity::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus AcDbEntity::subGetSubentPathsAtGsMarker(AcDb::SubentType /*type*/, Adesk::GsMarker /*marker*/,
                                                          const AcGePoint3d& /*pickPoint*/,
                                                          const AcGeMatrix3d& /*viewTransform*/, int& pathCount,
                                                          AcDbFullSubentPath*& paths, int /*insertCount*/,
                                                          AcDbObjectId* /*insertStack*/) const {
    pathCount = 0;
    paths = nullptr;
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& /*path*/,
                                                          AcArray<Adesk::GsMarker>& /*markers*/) const {
    return Acad::eNotApplicable;
}

AcDbEntity* AcDbEntity::subSubentPtr(const AcDbFullSubentPath& /*path*/) const {
    return nullptr;
}

Acad::ErrorStatus AcDbEntity::subHighlight(const AcDbFullSubentPath& /*path*/, bool /*highlightAll*/) const {
    highlighted_ = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subUnhighlight(const AcDbFullSubentPath& /*path*/, bool /*highlightAll*/) const {
    highlighted_ = false;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::getSubentClassId(const AcDbFullSubentPath& /*path*/, GUID* /*classId*/) const {
    return Acad::eNotApplicable;
}

AcRxObject* AcDbEntity::createOdObjectImp(const ACHAR* className) {
    return className == nullptr ? nullptr : new AcDbEntity();
}
