// The parts of the section data record that belong to one kind of section, chosen by the stored section type.

#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbDwgFiler.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/CDeckSection.h"
#include "vantrel/sections/CWallSection.h"
#include "vantrel/sections/GratingSection.h"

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
    if (const auto* grating = dynamic_cast<const GratingSection*>(this); grating && section_type == kGrating) {
        writeBoundary(filer, grating->GetGratingBoundary());
    } else if (const auto* deck = dynamic_cast<const CDeckSection*>(this); deck && section_type == kDeck) {
        writeDeck(filer, *deck);
    } else if (const auto* wall = dynamic_cast<const CWallSection*>(this); wall && isWall(section_type)) {
        wall->createDwgOutFields(filer);
    }
    // TODO(#6): the plate's create type and its point or curve list. Data of that type that is not of its class has
    // no part to write, and the reader refuses it.
}

void SteelComponentData::readTypePart(AcDbDwgFiler* filer) {
    if (!hasTypePart(section_type)) return;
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
    // TODO(#6): read the part into the plate. Data whose class is not the one that the
    // stored type names cannot take the part, and what follows it cannot be read: the record is kept as a proxy.
    filer->setFilerStatus(Acad::eMakeMeProxy);
}
