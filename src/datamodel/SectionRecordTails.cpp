// The parts of the section data record that belong to one kind of section, chosen by the stored section type.

#include <memory>

#include "datamodel/Filing.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbDwgFiler.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/PlateSection.h"

namespace {

bool hasTypePart(const int& type) {
    return type == kPlate || type == kGrating || type == kDeck || type == kWallRectangle || type == kWallTee ||
           type == kWallTaperedTee;
}

/// A plate curve with its kind tag; a null entry or a curve of another class is the tag 8 alone.
void writePlateCurve(AcDbDwgFiler* filer, AcDbCurve* curve) {
    const auto tag = [&](CurveFilingKind kind) { filer->writeInt32(static_cast<Adesk::Int32>(kind)); };
    if (AcDbPolyline::cast(curve) != nullptr) {
        tag(CurveFilingKind::kPolyline);
        DbxUtils::WritePolyline(filer, curve);
    } else if (AcDbLine* line = AcDbLine::cast(curve)) {
        tag(CurveFilingKind::kLine);
        DbxUtils::WriteLine(filer, line);
    } else if (AcDbArc* arc = AcDbArc::cast(curve)) {
        tag(CurveFilingKind::kArc);
        DbxUtils::WriteArc(filer, arc);
    } else if (AcDbCircle::cast(curve) != nullptr) {
        tag(CurveFilingKind::kCircle);
        DbxUtils::WriteCircle(filer, curve);
    } else if (AcDbEllipse::cast(curve) != nullptr) {
        tag(CurveFilingKind::kEllipse);
        DbxUtils::WriteEllipse(filer, curve);
    } else {
        tag(CurveFilingKind::kNone);
    }
}

void writePlatePart(AcDbDwgFiler* filer, const PlateSection& plate) {
    const int type = plate.getTypeCreatePlate();
    filer->writeInt32(type);
    if (type == kPlateFromPoints) {
        const AcGePoint3dArray points = plate.getPlatePointList();
        filer->writeInt32(points.length());
        for (const AcGePoint3d& point : points) filer->writePoint3d(point);
    } else if (type == kPlateFromCurves) {
        const AcArray<AcDbCurve*> curves = plate.getPlateCurve();
        filer->writeInt32(curves.length());
        for (AcDbCurve* curve : curves) writePlateCurve(filer, curve);
    }
}

/// The curve of the tag; null for a tag that files none.
std::unique_ptr<AcDbCurve> readPlateCurve(AcDbDwgFiler* filer, Adesk::Int32 tag) {
    AcDbCurve* curve = nullptr;
    switch (static_cast<CurveFilingKind>(tag)) {
        case CurveFilingKind::kPolyline: DbxUtils::ReadPolyline(filer, curve); break;
        case CurveFilingKind::kLine: DbxUtils::ReadLine(filer, curve); break;
        case CurveFilingKind::kArc: DbxUtils::ReadArc(filer, curve); break;
        case CurveFilingKind::kCircle: DbxUtils::ReadCircle(filer, curve); break;
        case CurveFilingKind::kEllipse: DbxUtils::ReadEllipse(filer, curve); break;
        default: break;
    }
    return std::unique_ptr<AcDbCurve>(curve);
}

void readPlatePart(AcDbDwgFiler* filer, PlateSection& plate) {
    Adesk::Int32 type = kPlateNotSet;
    if (filer->readInt32(&type) != Acad::eOk) type = kPlateNotSet;
    plate.setTypeCreatePlate(type);
    if (type == kPlateFromPoints) {
        AcGePoint3dArray points;
        filing::readEach(filer, filing::readCount(filer), [&] {
            AcGePoint3d point;
            if (filer->readPoint3d(&point) != Acad::eOk) return false;
            points.append(point);
            return true;
        });
        plate.setPlatePointList(points);
    } else if (type == kPlateFromCurves) {
        AcArray<AcDbCurve*> curves;
        filing::readEach(filer, filing::readCount(filer), [&] {
            Adesk::Int32 tag = static_cast<Adesk::Int32>(CurveFilingKind::kNone);
            if (filer->readInt32(&tag) != Acad::eOk) return false;
            if (std::unique_ptr<AcDbCurve> curve = readPlateCurve(filer, tag)) curves.append(curve.release());
            return true;
        });
        if (!filing::good(filer)) {
            DbxUtils::FreeCurveList(curves);
            return;
        }
        plate.setPlateCurve(curves);
    }
}

}  // namespace

void SteelComponentData::writeTypePart(AcDbDwgFiler* filer) const {
    // TODO(#6): the grating's boundary, the deck's draw mode and boundary, the walls' origin curves.
    // Data of those types that is not of their class has no part to write, and the reader refuses it.
    if (section_type == kPlate) {
        if (const auto* plate = dynamic_cast<const PlateSection*>(this)) writePlatePart(filer, *plate);
    }
}

void SteelComponentData::readTypePart(AcDbDwgFiler* filer) {
    if (!hasTypePart(section_type)) return;
    if (section_type == kPlate) {
        if (auto* plate = dynamic_cast<PlateSection*>(this)) {
            readPlatePart(filer, *plate);
            return;
        }
    }
    // TODO(#6): read the part into the grating, deck or wall.
    // Data whose class is not the one that the stored type names cannot take the part, and what follows it cannot
    // be read: the record is kept as a proxy.
    filer->setFilerStatus(Acad::eMakeMeProxy);
}
