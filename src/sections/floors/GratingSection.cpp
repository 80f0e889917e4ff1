#include "vantrel/sections/GratingSection.h"

#include "sections/floors/FloorCurves.h"

GratingSection::GratingSection(const GratingSection& other)
    : SteelComponentData(other), boundary(floors::copyCurve(other.boundary)) {}

GratingSection& GratingSection::operator=(const GratingSection& other) {
    if (this == &other) return *this;
    SteelComponentData::operator=(other);
    delete boundary;
    boundary = floors::copyCurve(other.boundary);
    return *this;
}

GratingSection::~GratingSection() {
    delete boundary;
}

void GratingSection::SetGratingBoundary(AcDbCurve* curve) {
    if (curve == nullptr || curve == boundary) return;
    delete boundary;
    boundary = curve;
}

bool GratingSection::createRegions(AcArray<void*>* regions) {
    if (boundary == nullptr) return false;
    AcArray<void*> curves;
    curves.append(boundary);
    return createRegionFromEntities(&curves, regions);
}
