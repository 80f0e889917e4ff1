/*
 * Writes lines, circles, ellipses, arcs and polylines to a DWG filer as bare fields and builds
 * curves again from them. No field is named or tagged, so a reader must take the same types in the
 * same order as its writer put them. Nothing in a record tells the kind of curve either; the
 * caller has to know which reader to use. The readers hand out a new curve through a reference,
 * except the one for 3-D polylines, which fills an object that the caller supplies.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "datamodel/Filing.h"
#include "geometry/CurveSupport.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/geometry/AcGePoint2d.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

constexpr double kFullTurn = 6.283185307179586;
// Widths are not filed; a read vertex takes the host's default width.
constexpr double kDefaultWidth = -1.0;

}  // namespace

void DbxUtils::WriteLine(AcDbDwgFiler*& filer, AcDbLine* line) {
    if (filer == nullptr || line == nullptr) return;
    filer->writePoint3d(line->startPoint());
    filer->writePoint3d(line->endPoint());
}

// The cast yields null for any other kind of curve, and then nothing at all is filed. The caller
// must pass a circle if a circle is to be read back at this place.
void DbxUtils::WriteCircle(AcDbDwgFiler*& filer, AcDbCurve* curve) {
    const AcDbCircle* circle = AcDbCircle::cast(curve);
    if (filer == nullptr || circle == nullptr) return;
    filer->writePoint3d(circle->center());
    filer->writeDouble(circle->radius());
    filer->writeVector3d(circle->normal());
}

void DbxUtils::WriteEllipse(AcDbDwgFiler*& filer, AcDbCurve* curve) {
    const AcDbEllipse* ellipse = AcDbEllipse::cast(curve);
    if (filer == nullptr || ellipse == nullptr) return;
    filer->writePoint3d(ellipse->center());
    filer->writeVector3d(ellipse->normal());
    filer->writeVector3d(ellipse->majorAxis());
    filer->writeDouble(ellipse->radiusRatio());
}

void DbxUtils::WriteArc(AcDbDwgFiler*& filer, AcDbArc* arc) {
    if (filer == nullptr || arc == nullptr) return;
    filer->writePoint3d(arc->center());
    filer->writeDouble(arc->radius());
    filer->writeVector3d(arc->normal());
    filer->writeDouble(arc->startAngle());
    filer->writeDouble(arc->endAngle());
}

// Files the vertex count first so that the reader knows how many pairs follow. Two vertices give:
// 2, bulge, point, bulge, point, normal, elevation. The filer is not tested for null here, and the
// closed flag is left to the caller.
void geometry_support::writePolylineFields(const AcDbPolyline& polyline, AcDbDwgFiler* filer) {
    const unsigned int count = polyline.numVerts();
    filer->writeInt32(static_cast<Adesk::Int32>(count));
    for (unsigned int i = 0; i < count; ++i) {
        double bulge = 0.0;
        AcGePoint2d vertex;
        polyline.getBulgeAt(i, bulge);
        polyline.getPointAt(i, vertex);
        filer->writeDouble(bulge);
        filer->writePoint2d(vertex);
    }
    filer->writeVector3d(polyline.normal());
    filer->writeDouble(polyline.elevation());
}

void DbxUtils::WritePolyline(AcDbDwgFiler*& filer, AcDbCurve* curve) {
    const AcDbPolyline* polyline = AcDbPolyline::cast(curve);
    if (filer == nullptr || polyline == nullptr) return;
    geometry_support::writePolylineFields(*polyline, filer);
    // The flag comes after the shared fields, which is where ReadPolyline looks for it.
    filer->writeBool(polyline->isClosed());
}

// There is no closed flag in this record: a closed polyline is filed with its first point repeated
// at the end. A closed triangle A, B, C is written as 4 points A, B, C, A. A null polyline still
// files a count of 0, which keeps the record readable.
void DbxUtils::writePolyLine3d(AcDb3dPolyline* polyline, AcDbDwgFiler* filer) {
    if (filer == nullptr) return;
    AcGePoint3dArray points;
    if (polyline != nullptr) {
        const std::unique_ptr<AcDbObjectIterator> vertices(polyline->vertexIterator());
        for (vertices->start(); !vertices->done(); vertices->step()) {
            if (const auto* vertex = AcDb3dPolylineVertex::cast(vertices->entity())) points.append(vertex->position());
        }
        // Repeats the first point only where it is missing. A polyline that was read back already
        // ends on it, so it does not gain a vertex with each save.
        if (polyline->isClosed() && !points.isEmpty() && !points.last().isEqualTo(points.first())) {
            points.append(points.first());
        }
    }
    filer->writeInt32(static_cast<Adesk::Int32>(points.length()));
    for (const AcGePoint3d& point : points) filer->writePoint3d(point);
}

void DbxUtils::ReadLine(AcDbDwgFiler* filer, AcDbCurve*& curve) {
    if (filer == nullptr) return;
    AcGePoint3d start, end;
    filer->readPoint3d(&start);
    filer->readPoint3d(&end);
    curve = new AcDbLine(start, end);
}

void DbxUtils::ReadCircle(AcDbDwgFiler* filer, AcDbCurve*& curve) {
    if (filer == nullptr) return;
    AcGePoint3d center;
    double radius = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    filer->readPoint3d(&center);
    filer->readDouble(&radius);
    filer->readVector3d(&normal);
    // The record holds the radius before the normal, while the constructor wants the normal first.
    curve = new AcDbCircle(center, normal, radius);
}

void DbxUtils::ReadEllipse(AcDbDwgFiler* filer, AcDbCurve*& curve) {
    if (filer == nullptr) return;
    AcGePoint3d center;
    AcGeVector3d normal = AcGeVector3d::kZAxis, majorAxis = AcGeVector3d::kXAxis;
    double ratio = 1.0;
    filer->readPoint3d(&center);
    filer->readVector3d(&normal);
    filer->readVector3d(&majorAxis);
    filer->readDouble(&ratio);
    // Start and end angles are not part of the record, so the ellipse is made whole, from 0 to a
    // full turn.
    curve = new AcDbEllipse(center, normal, majorAxis, ratio, 0.0, kFullTurn);
}

void DbxUtils::ReadArc(AcDbDwgFiler* filer, AcDbCurve*& curve) {
    if (filer == nullptr) return;
    AcGePoint3d center;
    double radius = 0.0, startAngle = 0.0, endAngle = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    filer->readPoint3d(&center);
    filer->readDouble(&radius);
    filer->readVector3d(&normal);
    filer->readDouble(&startAngle);
    filer->readDouble(&endAngle);
    // A radius that is not positive makes no arc: the record is damaged.
    if (filer->filerStatus() == Acad::eOk && !(radius > 0 && std::isfinite(radius))) {
        filer->setFilerStatus(Acad::eMakeMeProxy);
        return;
    }
    curve = new AcDbArc(center, normal, radius, startAngle, endAngle);
}

void DbxUtils::ReadPolyline(AcDbDwgFiler* filer, AcDbCurve*& curve) {
    if (filer == nullptr) return;
    std::vector<double> bulges;
    std::vector<AcGePoint2d> vertices;
    filing::readEach(filer, filing::readCount(filer), [&] {
        double bulge = 0.0;
        AcGePoint2d vertex;
        // Leaves before either vector grows when one of the two reads fails, so bulges and
        // vertices keep equal lengths and can share an index below.
        if (filer->readDouble(&bulge) != Acad::eOk || filer->readPoint2d(&vertex) != Acad::eOk) return false;
        bulges.push_back(bulge);
        vertices.push_back(vertex);
        return true;
    });
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    double elevation = 0.0;
    Adesk::Boolean closed = false;
    filer->readVector3d(&normal);
    filer->readDouble(&elevation);
    filer->readBool(&closed);
    auto polyline = std::make_unique<AcDbPolyline>();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        polyline->addVertexAt(static_cast<unsigned int>(i), vertices[i], bulges[i], kDefaultWidth, kDefaultWidth);
    }
    polyline->setClosed(closed);
    polyline->setNormal(normal);
    polyline->setElevation(elevation);
    // Until here the smart pointer owns the polyline; from now on the caller does.
    curve = polyline.release();
}

// Appends to whatever vertices the polyline already has, but judges closure by the points read
// here alone.
void DbxUtils::readPolyLine3d(AcDb3dPolyline* polyline, AcDbDwgFiler* filer) {
    if (polyline == nullptr || filer == nullptr) return;
    AcGePoint3d first, last;
    Adesk::Int32 read = 0;
    filing::readEach(filer, filing::readCount(filer), [&] {
        AcGePoint3d point;
        if (filer->readPoint3d(&point) != Acad::eOk) return false;
        auto vertex = std::make_unique<AcDb3dPolylineVertex>(point);
        // Ownership is given up only once the polyline has accepted the vertex; a refused one is
        // still deleted by the smart pointer.
        if (polyline->appendVertex(vertex.get()) != Acad::eOk) return false;
        static_cast<void>(vertex.release());  // the polyline owns it now
        if (read++ == 0) first = point;
        last = point;
        return true;
    });
    // Undoes the convention of writePolyLine3d: for A, B, C, A the first and last points match, so
    // the polyline is closed. The repeated vertex stays in it.
    if (read > 0 && first.isEqualTo(last)) polyline->makeClosed();
}
