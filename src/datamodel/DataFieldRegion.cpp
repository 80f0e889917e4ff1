/*
 * Files the region value of a DataField as a count followed by curves, each under its class name,
 * and builds the region again from them. writeRegion breaks the region down to curves and
 * writeCurve picks a layout by class name; readRegion has readCurve undo that, then joins the
 * curves and merges the resulting regions into one. The class name is the only link between the
 * two sides, so writeCurve and readCurve must handle the same names in the same way. Curves and
 * regions are held by unique_ptr in between, while the field owns its final region through a raw
 * pointer.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "Filing.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/modeler/AcDbRegion.h"
#include "host/runtime/AcRxClass.h"
#include "vantrel/datamodel/DataField.h"
#include "vantrel/geometry/DbxUtils.h"

// A region is filed as the edges of all its faces, holes included, and rebuilt from the loops they form: a loop that
// lies inside the area built so far is cut out of it, any other is added to it.

namespace {

using Curves = std::vector<std::unique_ptr<AcDbCurve>>;
using Regions = std::vector<std::unique_ptr<AcDbRegion>>;

// These names are stored in drawings and compared on both sides; changing one would send curves
// already filed under it down another branch of readCurve.
constexpr const wchar_t* kLineClass = L"AcDbLine";
constexpr const wchar_t* kArcClass = L"AcDbArc";
constexpr const wchar_t* kCircleClass = L"AcDbCircle";
constexpr const wchar_t* kPolylineClass = L"AcDbPolyline";
constexpr const wchar_t* kEllipseClass = L"AcDbEllipse";

/// The edges of every face of the region, face by face, in the host's order.
void collectCurves(const AcDbRegion& region, Curves& curves) {
    AcDbVoidPtrArray pieces;
    // The status is kept rather than acted on at once, so that the loop still takes over and frees
    // any pieces handed out by a failed explode.
    const Acad::ErrorStatus status = region.explode(pieces);
    for (void* piece : pieces) {
        std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(piece));
        if (status != Acad::eOk) continue;
        if (AcDbCurve::cast(entity.get()) != nullptr) {
            // The cast is tested before release() is called; releasing first would leak a piece
            // that is not a curve.
            curves.emplace_back(AcDbCurve::cast(entity.release()));
        } else if (const AcDbRegion* face = AcDbRegion::cast(entity.get())) {
            // Exploding a region of several faces can give regions again, so each is taken apart
            // in turn. The face itself is freed at the end of the pass, and its curves stay in the
            // list.
            collectCurves(*face, curves);
        }
    }
}

// An area that cannot be measured counts as 0, which sorts the region last in mergeLoops and makes
// liesWithin answer false for it.
double areaOf(const AcDbRegion& region) {
    double area = 0.0;
    return region.getArea(area) == Acad::eOk ? area : 0.0;
}

/// True when the piece lies within the area, which both keep.
bool liesWithin(const AcDbRegion& piece, const AcDbRegion& area) {
    // booleanOper changes both of its operands, so it works on copies.
    AcDbRegion overlap(area);
    AcDbRegion probe(piece);
    if (overlap.booleanOper(AcDb::kBoolIntersect, &probe) != Acad::eOk) return false;
    const double pieceArea = areaOf(piece);
    // The small tolerance absorbs rounding in the boolean operation. A piece of area 4 wholly
    // inside gives an overlap of about 4 and passes; one half outside gives 2 and fails. Without
    // the test for a positive area, an empty piece would pass as 0 >= 0.
    return pieceArea > 0.0 && areaOf(overlap) >= pieceArea * (1.0 - 1e-9);
}

/// One region of the loops: larger ones first, so that a hole comes after the outline around it.
std::unique_ptr<AcDbRegion> mergeLoops(Regions regions) {
    std::stable_sort(regions.begin(), regions.end(),
                     [](const auto& a, const auto& b) { return areaOf(*a) > areaOf(*b); });
    // Needs at least one region, which regionFromCurves makes sure of.
    std::unique_ptr<AcDbRegion> merged = std::move(regions.front());
    for (std::size_t i = 1; i < regions.size(); ++i) {
        // Tested against the area as it stands after the earlier loops. With an outline of 100, a
        // hole of 36 in it and an island of 4 in the hole, the hole is cut out, leaving 64; the
        // island then overlaps nothing and is added, giving 68.
        const auto operation = liesWithin(*regions[i], *merged) ? AcDb::kBoolSubtract : AcDb::kBoolUnite;
        merged->booleanOper(operation, regions[i].get());
    }
    return merged;
}

// Gives null when there are no curves, when the host cannot join them, or when it makes no region.
std::unique_ptr<AcDbRegion> regionFromCurves(const Curves& curves) {
    if (curves.empty()) return nullptr;
    AcDbVoidPtrArray segments;
    // The array only borrows the curves; the caller's list still owns them.
    for (const auto& curve : curves) segments.append(static_cast<AcDbEntity*>(curve.get()));
    AcDbVoidPtrArray made;
    const Acad::ErrorStatus status = AcDbRegion::createFromCurves(segments, made);
    Regions regions;
    for (void* entry : made) {
        // Each result is owned before the status is looked at, so a failure below frees them all.
        std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(entry));
        if (AcDbRegion::cast(entity.get()) != nullptr) regions.emplace_back(AcDbRegion::cast(entity.release()));
    }
    if (status != Acad::eOk || regions.empty()) return nullptr;
    return mergeLoops(std::move(regions));
}

}  // namespace

void DataField::filerWriteLine(AcDbDwgFiler* filer, AcDbLine* line) {
    DbxUtils::WriteLine(filer, line);
}
void DataField::filerWriteArc(AcDbDwgFiler* filer, AcDbArc* arc) {
    DbxUtils::WriteArc(filer, arc);
}
void DataField::filerWriteCircle(AcDbDwgFiler* filer, AcDbCurve* circle) {
    DbxUtils::WriteCircle(filer, circle);
}
void DataField::filerWriteEllipse(AcDbDwgFiler* filer, AcDbCurve* ellipse) {
    DbxUtils::WriteEllipse(filer, ellipse);
}
void DataField::filerWritePolyline(AcDbDwgFiler* filer, AcDbCurve* polyline) {
    DbxUtils::WritePolyline(filer, polyline);
}
void DataField::filerWritePolyLine3d(AcDbDwgFiler* filer, AcDb3dPolyline* polyline) {
    DbxUtils::writePolyLine3d(polyline, filer);
}

// The filerRead functions return a raw pointer that the caller must take over, as readRegion does.
// It stays null if the reader sets no curve.
AcDbCurve* DataField::filerReadLine(AcDbDwgFiler* filer) {
    AcDbCurve* curve = nullptr;
    DbxUtils::ReadLine(filer, curve);
    return curve;
}

AcDbCurve* DataField::filerReadArc(AcDbDwgFiler* filer) {
    AcDbCurve* curve = nullptr;
    DbxUtils::ReadArc(filer, curve);
    return curve;
}

AcDbCurve* DataField::filerReadCircle(AcDbDwgFiler* filer) {
    AcDbCurve* curve = nullptr;
    DbxUtils::ReadCircle(filer, curve);
    return curve;
}

AcDbCurve* DataField::filerReadEllipse(AcDbDwgFiler* filer) {
    AcDbCurve* curve = nullptr;
    DbxUtils::ReadEllipse(filer, curve);
    return curve;
}

AcDbCurve* DataField::filerReadPolyline(AcDbDwgFiler* filer) {
    AcDbCurve* curve = nullptr;
    DbxUtils::ReadPolyline(filer, curve);
    return curve;
}

// Unlike the other readers, this one creates the curve itself and returns it even if the reading
// failed, so the caller has to look at the filer's status.
AcDbCurve* DataField::filerReadPolyLine3d(AcDbDwgFiler* filer) {
    if (filer == nullptr) return nullptr;
    auto polyline = std::make_unique<AcDb3dPolyline>();
    DbxUtils::readPolyLine3d(polyline.get(), filer);
    return polyline.release();
}

void DataField::writeCurve(AcDbDwgFiler* filer, AcDbCurve* curve) {
    // The exact class decides, not a cast: an object of a class derived from AcDbLine is filed
    // under its own name, and must not be written in the line layout, because readCurve will not
    // choose that layout for it.
    const std::wstring_view className = curve->isA()->name();
    if (className == kLineClass) {
        filerWriteLine(filer, AcDbLine::cast(curve));
    } else if (className == kArcClass) {
        filerWriteArc(filer, AcDbArc::cast(curve));
    } else if (className == kCircleClass) {
        filerWriteCircle(filer, curve);
    } else if (className == kPolylineClass) {
        filerWritePolyline(filer, curve);
    } else if (className == kEllipseClass) {
        filerWriteEllipse(filer, curve);
    } else {
        // Other curve classes file themselves; readCurve calls the matching dwgInFields on a new
        // object of the class.
        curve->dwgOutFields(filer);
    }
}

AcDbCurve* DataField::readCurve(AcDbDwgFiler* filer, const std::wstring& className) {
    if (className == kLineClass) return filerReadLine(filer);
    if (className == kArcClass) return filerReadArc(filer);
    if (className == kCircleClass) return filerReadCircle(filer);
    if (className == kPolylineClass) return filerReadPolyline(filer);
    if (className == kEllipseClass) return filerReadEllipse(filer);
    // The record gives no length to skip an unknown class by, so reading stops here.
    const AcRxClass* curveClass = acrxFindClass(className.c_str());
    // The name comes from the file, so an object is created only if the class is known and derives
    // from AcDbCurve.
    std::unique_ptr<AcRxObject> made(
        curveClass != nullptr && curveClass->isDerivedFrom(AcDbCurve::desc()) ? curveClass->create() : nullptr);
    if (AcDbCurve::cast(made.get()) == nullptr) {
        // The error status makes readRegion give up the whole record; a null result on a good
        // filer would just skip this curve.
        filer->setFilerStatus(Acad::eMakeMeProxy);
        return nullptr;
    }
    // On failure `made` still owns the object and frees it.
    if (AcDbCurve::cast(made.get())->dwgInFields(filer) != Acad::eOk) return nullptr;
    return AcDbCurve::cast(made.release());
}

void DataField::writeRegion(AcDbDwgFiler* filer) const {
    Curves curves;
    // A field without a region is filed as a count of 0, which reads back as a null value.
    if (value != nullptr) collectCurves(*static_cast<const AcDbRegion*>(value), curves);
    filer->writeInt32(static_cast<Adesk::Int32>(curves.size()));
    for (const auto& curve : curves) {
        // The name must come before the curve, as the reader needs it to choose the layout.
        filer->writeItem(curve->isA()->name());
        writeCurve(filer, curve.get());
    }
}

void DataField::readRegion(AcDbDwgFiler* filer) {
    Curves curves;
    filing::readEach(filer, filing::readCount(filer), [&] {
        std::wstring className;
        if (filer->readItem(className) != Acad::eOk) return false;
        std::unique_ptr<AcDbCurve> curve(readCurve(filer, className));
        if (!filing::good(filer)) return false;  // a curve cut off is no curve
        if (curve != nullptr) curves.push_back(std::move(curve));
        return true;
    });
    // A record cut off among its curves holds no region: joining the curves read so far would make a wrong one.
    if (!filing::good(filer)) return;
    std::unique_ptr<AcDbRegion> region = regionFromCurves(curves);
    // The old region is destroyed only after the whole record has been read, so the early return
    // above leaves the field unchanged. The new one may be null, and the field owns it from here
    // on.
    destroyValue();
    value = region.release();
}
