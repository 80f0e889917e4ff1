#pragma once

#include <memory>

#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePoint2d.h"
#include "host/modeler/AcDbRegion.h"

/// The region of the rectangle from (x0, y0) to (x1, y1) in the plane z = 0.
inline std::unique_ptr<AcDbRegion> rectangleRegion(double x0, double y0, double x1, double y1) {
    AcDbPolyline outline;
    const AcGePoint2d corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (unsigned i = 0; i < 4; ++i) outline.addVertexAt(i, corners[i]);
    outline.setClosed(true);
    AcDbVoidPtrArray curves, regions;
    curves.append(&outline);
    if (AcDbRegion::createFromCurves(curves, regions) != Acad::eOk || regions.length() != 1) return nullptr;
    return std::unique_ptr<AcDbRegion>(static_cast<AcDbRegion*>(static_cast<AcDbEntity*>(regions[0])));
}

/// A 4 x 2 rectangle with a 1 x 1 hole: 7 of area.
inline std::unique_ptr<AcDbRegion> hollowRegion() {
    std::unique_ptr<AcDbRegion> outer = rectangleRegion(0, 0, 4, 2);
    std::unique_ptr<AcDbRegion> hole = rectangleRegion(1, 0.5, 2, 1.5);
    if (!outer || !hole || outer->booleanOper(AcDb::kBoolSubtract, hole.get()) != Acad::eOk) return nullptr;
    return outer;
}

/// A closed polyline round the rectangle from (x0, y0) to (x1, y1) in the plane z = 0; the caller owns it.
inline AcDbPolyline* rectangleOutline(double x0, double y0, double x1, double y1) {
    auto* outline = new AcDbPolyline;
    const AcGePoint2d corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (unsigned i = 0; i < 4; ++i) outline->addVertexAt(i, corners[i]);
    outline->setClosed(true);
    return outline;
}
