/*
 * Holds the record format, outline handling and axis operations that grid entities call with their
 * own members. The write and read functions come in pairs, and a reader must be called at the same
 * place in the record as its writer. Most of them return nothing, so a caller learns of a failure
 * from the status of the filer. An outline curve travels as a class name followed by its fields,
 * and is rebuilt by looking that class up at run time.
 */
#include "entities/grid/GridShared.h"

#include <algorithm>
#include <string>

#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGeLineSeg3d.h"
#include "host/runtime/AcRxClass.h"
#include "vantrel/entities/VTLAxisEntity.h"

namespace vantrel::grid {

// A text of 300 characters is stored as its first 255, so a longer one does not come back whole.
void writeText(AcDbDwgFiler* filer, const CString& text) {
    filer->writeItem(text.GetLength() > kMaxTextLength ? text.Left(kMaxTextLength).GetString() : text.GetString());
}

CString readText(AcDbDwgFiler* filer) {
    std::wstring text;
    if (filer->readItem(text) != Acad::eOk) return {};
    return CString(text.c_str());
}

// A stored -1 and a failed read give the same result; only the filer status tells them apart.
int readInteger(AcDbDwgFiler* filer) {
    Adesk::Int32 read = 0;
    return filer->readInt32(&read) == Acad::eOk ? read : -1;
}

void writePoints(AcDbDwgFiler* filer, const AcArray<AcGePoint3d>& points) {
    filer->writeUInt32(static_cast<Adesk::UInt32>(points.length()));
    for (const AcGePoint3d& point : points) filer->writePoint3d(point);
}

// The old points go first, even when the count cannot be read. If the count says 5 and the third
// point fails, the list keeps the first two.
void readPoints(AcDbDwgFiler* filer, AcArray<AcGePoint3d>& points) {
    points.removeAll();
    Adesk::UInt32 count = 0;
    if (filer->readUInt32(&count) != Acad::eOk) return;
    for (Adesk::UInt32 i = 0; i < count; ++i) {
        AcGePoint3d point;
        if (filer->readPoint3d(&point) != Acad::eOk) return;
        points.append(point);
    }
}

// Soft pointers refer to the objects without owning them, so an id may outlive its object. Code
// that opens these ids has to allow for that.
void writeSoftIds(AcDbDwgFiler* filer, const AcArray<AcDbObjectId>& ids) {
    filer->writeUInt32(static_cast<Adesk::UInt32>(ids.length()));
    for (const AcDbObjectId& id : ids) filer->writeSoftPointerId(AcDbSoftPointerId(id));
}

void readSoftIds(AcDbDwgFiler* filer, AcArray<AcDbObjectId>& ids) {
    ids.removeAll();
    Adesk::UInt32 count = 0;
    if (filer->readUInt32(&count) != Acad::eOk) return;
    for (Adesk::UInt32 i = 0; i < count; ++i) {
        AcDbSoftPointerId id;
        if (filer->readSoftPointerId(&id) != Acad::eOk) return;
        ids.append(id);
    }
}

void writeTexts(AcDbDwgFiler* filer, const CStringArray& texts) {
    filer->writeUInt32(static_cast<Adesk::UInt32>(texts.GetSize()));
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) writeText(filer, texts.GetAt(i));
}

void readTexts(AcDbDwgFiler* filer, CStringArray& texts) {
    texts.RemoveAll();
    Adesk::UInt32 count = 0;
    if (filer->readUInt32(&count) != Acad::eOk) return;
    for (Adesk::UInt32 i = 0; i < count; ++i) {
        std::wstring text;
        if (filer->readItem(text) != Acad::eOk) return;
        texts.Add(CString(text.c_str()));
    }
}

void writeOutline(AcDbDwgFiler* filer, const AcDbCurve* outline) {
    // The name goes first because the reader needs it to create an object of the right class
    // before it can read the fields.
    filer->writeItem(outline == nullptr ? L"" : outline->isA()->name());
    if (outline != nullptr && filer->filerType() != AcDb::kIdXlateFiler) outline->dwgOutFields(filer);
}

void readOutline(AcDbDwgFiler* filer, std::unique_ptr<AcDbCurve>& outline) {
    std::wstring className;
    if (filer->readItem(className) != Acad::eOk) return;
    // The name is consumed before this return because the writer puts it out for this filer too;
    // returning earlier would shift every later read.
    if (filer->filerType() == AcDb::kIdXlateFiler) return;
    if (className.empty()) {
        outline.reset();
        return;
    }
    const AcRxClass* curveClass = acrxFindClass(className.c_str());
    // The class is checked before create() runs, so a class that is not a curve is never
    // instantiated.
    std::unique_ptr<AcRxObject> made(
        curveClass != nullptr && curveClass->isDerivedFrom(AcDbCurve::desc()) ? curveClass->create() : nullptr);
    // The record gives no length to skip an unknown curve by, so reading stops here.
    if (AcDbCurve::cast(made.get()) == nullptr) {
        filer->setFilerStatus(Acad::eMakeMeProxy);
        return;
    }
    // The cast has already succeeded on this object, so release() cannot lose it; ownership passes
    // to the outline.
    outline.reset(AcDbCurve::cast(made.release()));
    outline->dwgInFields(filer);
}

std::unique_ptr<AcDbCurve> copyOutline(const AcDbCurve* curve) {
    if (curve == nullptr) return nullptr;
    const AcRxClass* curveClass = acrxFindClass(curve->isA()->name());
    // The probe is made only to learn whether the class can be created from its name, as
    // readOutline must do later, and is then thrown away. Without this test an outline could be
    // saved that cannot be loaded again.
    const std::unique_ptr<AcRxObject> probe(curveClass != nullptr ? curveClass->create() : nullptr);
    if (probe == nullptr) return nullptr;
    std::unique_ptr<AcRxObject> copy(curve->clone());
    if (AcDbCurve::cast(copy.get()) == nullptr) return nullptr;
    return std::unique_ptr<AcDbCurve>(AcDbCurve::cast(copy.release()));
}

// The corners run around the box from the low one. Extents from (0, 0) to (10, 6) with margin 2
// give (-2, -2), (12, -2), (12, 8) and (-2, 8). The margin does not change Z.
AcArray<AcGePoint3d> axesOutline(const AcDbCurve* outline, double margin) {
    AcArray<AcGePoint3d> corners;
    AcDbExtents extents;
    if (outline == nullptr || outline->getGeomExtents(extents) != Acad::eOk) return corners;
    const AcGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    // The low corners keep the lowest Z, the high corners the highest, as stored grids have them.
    corners.append(AcGePoint3d(low.x - margin, low.y - margin, low.z));
    corners.append(AcGePoint3d(high.x + margin, low.y - margin, high.z));
    corners.append(AcGePoint3d(high.x + margin, high.y + margin, high.z));
    corners.append(AcGePoint3d(low.x - margin, high.y + margin, low.z));
    return corners;
}

void chainSnapPoints(const AcArray<AcGePoint3d>& chain, AcDb::OsnapMode mode, const AcGePoint3d& pickPoint,
                     const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                     AcArray<AcGePoint3d>& snapPoints) {
    if (mode == AcDb::kOsModeEnd) {
        for (const AcGePoint3d& point : chain) snapPoints.append(point);
        return;
    }
    // The third row of the view matrix serves as the direction of view, which only the
    // nearest-point mode uses.
    const AcGeVector3d view(viewTransform(2, 0), viewTransform(2, 1), viewTransform(2, 2));
    // The chain stays open: four points give three segments, with none from the last back to the
    // first. Fewer than two points give none.
    for (int i = 0; i + 1 < chain.length(); ++i) {
        const AcGePoint3d& a = chain[i];
        const AcGePoint3d& b = chain[i + 1];
        if (mode == AcDb::kOsModeMid) {
            snapPoints.append(a + (b - a) * 0.5);
        } else if (mode == AcDb::kOsModePerp) {
            // Projects lastPoint onto the line through a and b. With a (0, 0), b (10, 0) and
            // lastPoint (3, 5), the direction is (-1, 0) and the dot product -3, which gives (3,
            // 0). The foot is not limited to the segment: lastPoint (12, 5) gives (12, 0).
            const AcGeVector3d direction = (a - b).normal();
            snapPoints.append(a + direction * (lastPoint - a).dotProduct(direction));
        } else if (mode == AcDb::kOsModeNear) {
            snapPoints.append(AcGeLineSeg3d(a, b).projClosestPointTo(pickPoint, view));
        }
    }
}

// Each point loses its own Z, and the elevation takes its place. Points (1, 5, 0) and (4, 2, 9) at
// elevation 3 have the maximum (4, 5, 3) and the minimum (1, 2, 3), so a corner need not be one of
// the points.
AcGePoint3d flatExtentsCorner(const AcArray<AcGePoint3d>& points, double elevation, bool maximum) {
    AcDbPolyline flat;
    for (const AcGePoint3d& point : points) flat.addVertexAt(flat.numVerts(), AcGePoint2d(point.x, point.y));
    flat.setElevation(elevation);
    AcDbExtents extents;
    flat.getGeomExtents(extents);
    return maximum ? extents.maxPoint() : extents.minPoint();
}

// The curve and the lists are separate copies of related geometry, so they must get the same
// transform together or they drift apart.
void transformOutline(AcDbCurve* outline, AcArray<AcGePoint3d>& outlinePoints, AcArray<AcGePoint3d>& axesOutlinePoints,
                      const AcGeMatrix3d& transform) {
    if (outline != nullptr) outline->transformBy(transform);
    for (AcGePoint3d& point : outlinePoints) point.transformBy(transform);
    for (AcGePoint3d& point : axesOutlinePoints) point.transformBy(transform);
}

void updateAxes(const AcArray<AcDbObjectId>& ids, const AxisSettings& settings) {
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<VTLAxisEntity> axis(id, AcDb::kForWrite);
        if (!axis) continue;
        axis->SetElevation(settings.elevation);
        axis->SetTypeBubble(settings.bubbleType);
        axis->SetLablePosition(settings.labelPosition);
        axis->SetCircleSize(settings.circleSize);
        axis->SetExtensionLength(settings.extensionLength);
    }
}

void setAxesVisible(const AcArray<AcDbObjectId>& ids, bool visible) {
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<VTLAxisEntity> axis(id, AcDb::kForWrite);
        if (axis) axis->setVisibility(visible ? AcDb::kVisible : AcDb::kInvisible, true);
    }
}

bool readAxesIntersections(const AcArray<AcDbObjectId>& ids, const AcArray<AcGePoint3d>& points) {
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<VTLAxisEntity> axis(id, AcDb::kForRead);
        if (!axis) continue;
        const AcGePoint3d start = axis->GetStartPoint();
        const AcGePoint3d end = axis->GetEndPoint();
        static_cast<void>(start);
        static_cast<void>(end);
    }
    return !points.isEmpty();
}

}  // namespace vantrel::grid
