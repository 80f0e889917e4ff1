#pragma once

#include <memory>

#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/system/Variant.h"
#include "vantrel/utility/zorvUtils.h"

class AcDbPolyline;

namespace utility {

/// Closes an opened object when it goes.
struct CloseObject {
    template <class T>
    void operator()(T* object) const {
        if (object != nullptr) object->close();
    }
};
template <class T>
using Opened = std::unique_ptr<T, CloseObject>;

/// The working drawing; null when there is none.
AcDbDatabase* workingDatabase();

/// Adds the point unless the list already holds an equal one.
inline void addIfNew(AcGePoint3dArray& points, const AcGePoint3d& point) {
    if (!points.contains(point)) points.append(point);
}

/// A selection sort over `count` positions: the strictly smallest key among positions i to the end is exchanged
/// into i, so of equal keys the earliest wins. `exchange(i, j)` swaps the sorted list and its companions.
template <class Key, class Exchange>
void selectionSort(int count, Key key, Exchange exchange) {
    for (int i = 0; i + 1 < count; ++i) {
        int best = i;
        for (int j = i + 1; j < count; ++j) {
            if (key(j) < key(best)) best = j;
        }
        if (best != i) exchange(i, best);
    }
}

/// A closed lightweight polyline through the plan positions of the points, bulges 0, default widths.
std::unique_ptr<AcDbPolyline> planPolyline(const AcGePoint3dArray& points, bool closed);

// Helpers of the database and drawing operations.

/// The id of the dictionary under the name in the named-objects dictionary of the working drawing, made when
/// missing; null on any other failure.
AcDbObjectId GetOrCreateNamedDictionary(const CString& name);
/// Puts the object into the "WallOpening" dictionary under the key and closes it; the new entry's id or null.
AcDbObjectId AddEntryToNamedDictionary(AcDbObject* object, const CString& key);
/// The same as `zorvUtils::AppendEntityToDB`.
AcDbObjectId AppendEntityToModelSpace(AcDbEntity* entity);

// Helpers of the transform and solid operations.

/// Cuts the solid by the plane and keeps the half on the side the normal points to; true on success.
bool SliceSolidByPlane(AcDb3dSolid* solid, const AcGePlane& plane);
/// Turns the points about the Z axis through the centre; an angle above 90 is taken as pi minus the angle.
bool RotatePointsAboutZ(AcGePoint3dArray& points, double angle, double unused, const AcGePoint3d& centre);
/// An array of the three coordinates of the point in the variant; 0 or the failing call's code.
HRESULT PointToVariant(VARIANT& variant, const AcGePoint3d& point);
/// Revolves the triangle p1, p2, p3 + 0.1 * unit(p3 - p1) a whole turn about the line through p1 along p3 - p1.
bool RevolveTriangleToSolid(AcDb3dSolid* solid, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);
/// A cone frustum of the diameters d1 at e1 tapering along u, cut to the planes through e1 and e2; false when the
/// diameters are equal (no apex) or a host call fails.
bool CreateSweptSolid(AcDb3dSolid* solid, const AcGePoint3d& e1, const AcGePoint3d& e2, double d1, double d2,
                      const AcGeVector3d& u, const AcGeVector3d& v, double length);
/// `CreateSweptSolid` with a fixed sample on a new solid, which the caller owns.
AcDb3dSolid* BuildSampleSweptSolid();

}  // namespace utility
