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
#include "vantrel/sections/CDeckSection.h"
#include "vantrel/sections/CWallSection.h"
#include "vantrel/sections/GratingSection.h"
#include "vantrel/sections/PlateSection.h"

namespace {

bool hasTypePart(const int& type) {
    return type == kPlate || type == kGrating || type == kDeck || type == kWallRectangle || type == kWallTee ||
           type == kWallTaperedTee;
}

bool isWall(const int& type) {
    return type >= kWallRectangle && type <= kWallTaperedTee;
}

/// The tag of a floor boundary: only polylines, circles and ellipses are filed; anything else is none.
CurveFilingKind boundaryKind(const AcDbCurve* curve) {
    if (AcDbPolyline::cast(curve) != nullptr) return CurveFilingKind::kPolyline;
    if (AcDbCircle::cast(curve) != nullptr) return CurveFilingKind::kCircle;
    if (AcDbEllipse::cast(curve) != nullptr) return CurveFilingKind::kEllipse;
    return CurveFilingKind::kNone;
}

/// The tag and, for a filed kind, the curve's fields.
void writeBoundary(AcDbDwgFiler* filer, AcDbCurve* curve) {
    const CurveFilingKind kind = boundaryKind(curve);
    filer->writeInt32(static_cast<Adesk::Int32>(kind));
    switch (kind) {
        case CurveFilingKind::kPolyline: DbxUtils::WritePolyline(filer, curve); break;
        case CurveFilingKind::kCircle: DbxUtils::WriteCircle(filer, curve); break;
        case CurveFilingKind::kEllipse: DbxUtils::WriteEllipse(filer, curve); break;
        default: break;
    }
}

/// The boundary that the tag and fields describe, which the caller owns; null for any other tag.
AcDbCurve* readBoundary(AcDbDwgFiler* filer) {
    Adesk::Int32 kind = static_cast<Adesk::Int32>(CurveFilingKind::kNone);
    filer->readInt32(&kind);
    AcDbCurve* curve = nullptr;
    switch (static_cast<CurveFilingKind>(kind)) {
        case CurveFilingKind::kPolyline: DbxUtils::ReadPolyline(filer, curve); break;
        case CurveFilingKind::kCircle: DbxUtils::ReadCircle(filer, curve); break;
        case CurveFilingKind::kEllipse: DbxUtils::ReadEllipse(filer, curve); break;
        default: break;
    }
    return curve;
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

/// The curve of the tag; null for the tag 8, which files none. A tag that no plate files gives no length to pass
/// its fields by, so the record is kept as a proxy.
std::unique_ptr<AcDbCurve> readPlateCurve(AcDbDwgFiler* filer, Adesk::Int32 tag) {
    AcDbCurve* curve = nullptr;
    switch (static_cast<CurveFilingKind>(tag)) {
        case CurveFilingKind::kPolyline: DbxUtils::ReadPolyline(filer, curve); break;
        case CurveFilingKind::kLine: DbxUtils::ReadLine(filer, curve); break;
        case CurveFilingKind::kArc: DbxUtils::ReadArc(filer, curve); break;
        case CurveFilingKind::kCircle: DbxUtils::ReadCircle(filer, curve); break;
        case CurveFilingKind::kEllipse: DbxUtils::ReadEllipse(filer, curve); break;
        case CurveFilingKind::kNone: break;
        default: filer->setFilerStatus(Acad::eMakeMeProxy); break;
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

void writeDeck(AcDbDwgFiler* filer, const CDeckSection& deck) {
    const int mode = deck.GetDrawDeckingMode();
    filer->writeInt32(mode);
    if (mode == kDeckDrawBoundary) {
        writeBoundary(filer, deck.GetDeckingBoundary());
    } else {
        filer->writeInt32(static_cast<Adesk::Int32>(CurveFilingKind::kNone));
    }
}

void readDeck(AcDbDwgFiler* filer, CDeckSection& deck) {
    Adesk::Int32 mode = deck.GetDrawDeckingMode();
    filer->readInt32(&mode);
    deck.SetDrawDeckingMode(mode);
    if (mode == kDeckDrawBoundary) {
        deck.AdoptDeckingBoundary(readBoundary(filer));
    } else {
        Adesk::Int32 unused = 0;
        filer->readInt32(&unused);
    }
}

}  // namespace

void SteelComponentData::writeTypePart(AcDbDwgFiler* filer) const {
    if (const auto* plate = dynamic_cast<const PlateSection*>(this); plate && section_type == kPlate) {
        writePlatePart(filer, *plate);
    } else if (const auto* grating = dynamic_cast<const GratingSection*>(this); grating && section_type == kGrating) {
        writeBoundary(filer, grating->GetGratingBoundary());
    } else if (const auto* deck = dynamic_cast<const CDeckSection*>(this); deck && section_type == kDeck) {
        writeDeck(filer, *deck);
    } else if (const auto* wall = dynamic_cast<const CWallSection*>(this); wall && isWall(section_type)) {
        wall->createDwgOutFields(filer);
    }
    // Data of those types that is not of their class has no part to write, and the reader refuses it.
}

void SteelComponentData::readTypePart(AcDbDwgFiler* filer) {
    if (!hasTypePart(section_type)) return;
    if (auto* plate = dynamic_cast<PlateSection*>(this); plate && section_type == kPlate) {
        readPlatePart(filer, *plate);
        return;
    }
    if (auto* grating = dynamic_cast<GratingSection*>(this); grating && section_type == kGrating) {
        grating->SetGratingBoundary(readBoundary(filer));
        return;
    }
    if (auto* deck = dynamic_cast<CDeckSection*>(this); deck && section_type == kDeck) {
        readDeck(filer, *deck);
        return;
    }
    if (auto* wall = dynamic_cast<CWallSection*>(this); wall && isWall(section_type)) {
        wall->createDwgInFields(filer);
        return;
    }
    // Data whose class is not the one that the stored type names cannot take the part, and what follows it cannot
    // be read: the record is kept as a proxy.
    filer->setFilerStatus(Acad::eMakeMeProxy);
}
