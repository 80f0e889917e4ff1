/*
 * Keeps the list of curves a wall owns, copies it deeply and reads and writes it through a drawing
 * filer. The list holds no nulls and no curve twice, because new lists pass through
 * setListCurvesOrigin, which filters out both; the transform and delete loops lean on that.
 * Copying clones first and swaps the list afterwards. The stream is a count followed by one record
 * per curve, a class name and its data, and the reader must follow the writer's order exactly.
 */
#include <memory>
#include <string>

#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbCurve.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/runtime/AcRxClass.h"
#include "host/runtime/AcRxDictionary.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/CWallSection.h"

namespace {

constexpr const wchar_t* k3dPolylineClass = L"AcDb3dPolyline";

AcDbCurve* cloneOf(const AcDbCurve* curve) {
    return curve == nullptr ? nullptr : AcDbCurve::cast(curve->clone());
}

/// A new curve of the named class, or null when the host makes no curve of that name.
std::unique_ptr<AcDbCurve> createCurve(const std::wstring& className) {
    if (className == k3dPolylineClass) return std::make_unique<AcDb3dPolyline>();
    AcRxDictionary* classes = acrxClassDictionary();
    const AcRxClass* descriptor = classes == nullptr ? nullptr : AcRxClass::cast(classes->at(className.c_str()));
    std::unique_ptr<AcRxObject> object(descriptor == nullptr ? nullptr : descriptor->create());
    std::unique_ptr<AcDbCurve> curve(AcDbCurve::cast(object.get()));
    // Until the cast succeeds the first pointer stays the owner, so a created object that is no
    // curve is freed; afterwards only one of the two may delete it.
    if (curve) static_cast<void>(object.release());
    return curve;
}

}  // namespace

CWallSection::CWallSection(const CWallSection& other) : SteelComponentData(other) {
    copyCurvesFrom(other);
}

CWallSection& CWallSection::operator=(const CWallSection& other) {
    if (this == &other) return *this;
    SteelComponentData::operator=(other);
    copyCurvesFrom(other);
    return *this;
}

CWallSection::~CWallSection() {
    removeListCurvesOrigin();
}

void CWallSection::copyCurvesFrom(const CWallSection& other) {
    AcArray<AcDbCurve*> copies;
    for (const AcDbCurve* curve : other.curves_) {
        if (AcDbCurve* copy = cloneOf(curve)) copies.append(copy);
    }
    setListCurvesOrigin(copies);
}

// The list may be the wall's own (from `getListCurvesOrigin`) or share curves with it: a curve is deleted only
// when the wall stops holding it.
void CWallSection::setListCurvesOrigin(const AcArray<AcDbCurve*>& curves) {
    // Filled before anything is deleted, since curves may refer to curves_ itself. With A and B
    // held and B and C given, A is deleted and B and C are kept.
    AcArray<AcDbCurve*> adopted;
    for (AcDbCurve* curve : curves) {
        if (curve != nullptr && !adopted.contains(curve)) adopted.append(curve);
    }
    for (AcDbCurve* held : curves_) {
        if (!adopted.contains(held)) delete held;
    }
    curves_ = adopted;
}

void CWallSection::removeListCurvesOrigin() {
    for (AcDbCurve* curve : curves_) delete curve;
    curves_.removeAll();
}

void CWallSection::replaceCurve(AcDbCurve* oldCurve, AcDbCurve* newCurve) {
    if (oldCurve == nullptr || newCurve == nullptr || oldCurve == newCurve) return;
    const int index = curves_.find(oldCurve);
    if (index < 0) return;
    // Looked up before the slot is overwritten, so that it finds the other entry. In A, B, C,
    // replacing A by C gives C, B, C and then C, B; a curve held twice would be deleted twice.
    const int already = curves_.find(newCurve);
    curves_[index] = newCurve;
    if (already >= 0) curves_.removeAt(already);
    delete oldCurve;
}

void CWallSection::createCloneData(const CWallSection* other) {
    if (other == nullptr) return;
    copyCurvesFrom(*other);
}

void CWallSection::createTransform(const AcGeMatrix3d& transform) {
    for (AcDbCurve* curve : curves_) curve->transformBy(transform);
    // Only the vertical part of the move counts: a top at 10 moved up by 2 goes to 12.
    setWallTopElevation(getWallTopElevation() + transform.translation().z);
}

void CWallSection::replaceIdNeighbor(const AcDbObjectId& oldId, const AcDbObjectId& newId) {
    if (!oldId.isValid() || !newId.isValid()) return;
    AcArray<AcDbObjectId> ids = getIdsWallNeighbor();
    const int index = ids.find(oldId);
    if (index < 0) return;
    ids[index] = newId;
    setIdsWallNeighbor(ids);
}

void CWallSection::createDwgOutFields(AcDbDwgFiler* filer) const {
    if (filer == nullptr) return;
    int count = 0;
    for (const AcDbCurve* curve : curves_) count += curve != nullptr ? 1 : 0;
    filer->writeInt32(count);
    // An id translation filer gets the count alone, and the reader stops at the same place.
    if (filer->filerType() == AcDb::kIdXlateFiler) return;
    for (AcDbCurve* curve : curves_) {
        if (curve == nullptr) continue;
        filer->writeString(curve->isA()->name());
        if (auto* polyline = AcDb3dPolyline::cast(curve)) {
            DbxUtils::writePolyLine3d(polyline, filer);
        } else {
            curve->dwgOutFields(filer);
        }
    }
}

void CWallSection::createDwgInFields(AcDbDwgFiler* filer) {
    if (filer == nullptr) return;
    Adesk::Int32 count = 0;
    if (filer->readInt32(&count) != Acad::eOk || filer->filerType() == AcDb::kIdXlateFiler) return;
    // The held curves go only once a count has been read, so a failed read leaves them alone.
    removeListCurvesOrigin();
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        std::wstring className;
        if (filer->readString(className) != Acad::eOk) return;
        std::unique_ptr<AcDbCurve> curve = createCurve(className);
        if (!curve) {
            // The stream does not tell how long a record is, so reading can't go on past an
            // unknown class.
            filer->setFilerStatus(Acad::eMakeMeProxy);
            return;
        }
        bool read = true;
        if (auto* polyline = AcDb3dPolyline::cast(curve.get())) {
            DbxUtils::readPolyLine3d(polyline, filer);
        } else {
            read = curve->dwgInFields(filer) == Acad::eOk;
        }
        // A half-read curve is not released and dies with its pointer.
        if (read && filer->filerStatus() == Acad::eOk) curves_.append(curve.release());
    }
}
