#pragma once

#include <memory>

#include "host/AcArray.h"
#include "host/database/AcDbEntity.h"
#include "host/geometry/AcGeTol.h"

class AcDbDwgFiler;
class AcDbPolyline;

// Working helpers shared by the curve, region and solid operations of DbxUtils.
namespace geometry_support {

/// A tolerance whose equal-point and equal-vector values are both `value`.
inline AcGeTol fixedTolerance(double value) {
    AcGeTol tol;
    tol.setEqualPoint(value);
    tol.setEqualVector(value);
    return tol;
}

/// A copy of the entity as the same class, or null when copying fails.
template <class T>
std::unique_ptr<T> copyOf(const T* entity) {
    if (entity == nullptr) return nullptr;
    std::unique_ptr<AcRxObject> copy(entity->clone());
    if (T::cast(copy.get()) == nullptr) return nullptr;
    return std::unique_ptr<T>(T::cast(copy.release()));
}

/// Owns the entities of a list made for an operation's own work; deletes what is still held at the end.
class OwnedEntities {
public:
    OwnedEntities() = default;
    OwnedEntities(const OwnedEntities&) = delete;
    OwnedEntities& operator=(const OwnedEntities&) = delete;
    ~OwnedEntities() { clear(); }

    AcDbVoidPtrArray& list() { return list_; }
    const AcDbVoidPtrArray& list() const { return list_; }
    int length() const { return list_.length(); }
    AcDbEntity* at(int index) const { return static_cast<AcDbEntity*>(list_[index]); }
    /// Hands entry `index` out; the list keeps a null in its place.
    AcDbEntity* release(int index) {
        AcDbEntity* entity = at(index);
        list_[index] = nullptr;
        return entity;
    }
    void clear() {
        for (void* entry : list_) delete static_cast<AcDbEntity*>(entry);
        list_.setLogicalLength(0);
    }

private:
    AcDbVoidPtrArray list_;
};

/// Writes a lightweight polyline's vertex count, each vertex's bulge and position, its normal and its elevation:
/// the fields that every polyline record begins with. The closed flag, where a record has one, is the caller's.
void writePolylineFields(const AcDbPolyline& polyline, AcDbDwgFiler* filer);

}  // namespace geometry_support
