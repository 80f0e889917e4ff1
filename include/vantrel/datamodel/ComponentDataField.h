#pragma once

#include <vector>

#include "host/AcArray.h"
#include "host/ErrorStatus.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/system/CString.h"
#include "host/system/CStringArray.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/CustomData.h"
#include "vantrel/datamodel/DataField.h"

class AcDbDwgFiler;
class AcDbRegion;
class AcGeMatrix3d;

namespace fieldkey {

/// The one key whose absence reads true: stored drawings without it follow the rung spacing.
inline const CString kFollowRungSpacing(L"CALCULATED_FOLLOW_RUNG_SPACING");

}  // namespace fieldkey

/// The keyed property store: an ordered list of named, typed values that it owns.
///
/// A name matches exactly (case-sensitive, whole text), in insertion order; the first match decides unless a getter
/// says "last". A getter answers its type's default when there is no field of the name or the field holds another
/// type, except that a missing integer reads -1 and a missing "CALCULATED_FOLLOW_RUNG_SPACING" reads true. A setter
/// changes the first field of the name (see `DataField`'s setters) or appends a new one. Lookups allocate nothing.
class VANTREL_API ComponentDataField {
public:
    /// The type code that the store record writes for an empty slot.
    static constexpr Adesk::Int32 kEmptySlot = -1;

    ComponentDataField() = default;
    /// Deep copies of the other store's fields, in order.
    ComponentDataField(const ComponentDataField& other);
    ComponentDataField& operator=(const ComponentDataField& other);

    /// Replaces every field by those of the store record; the status is the filer's. Reading ends at the first
    /// filer error, keeping the fields read before it.
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    /// Writes the store record: the slot count, then per slot its type code and its field's record (-1 alone for
    /// an empty slot). The status is the filer's.
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    /// Moves every point, vector, point list and region value; always `eOk`.
    virtual Acad::ErrorStatus DataTransformBy(const AcGeMatrix3d& transform);
    // The application reaches the three operations above by their entries in the table of virtual operations, so
    // they come first and the destructor after them.
    virtual ~ComponentDataField();

    double GetDoubleValueAtField(const CString& name) const;
    CString GetStringValueAtField(const CString& name) const;
    /// The same as `GetStringValueAtField`.
    CString GetExpressionValueAtField(const CString& name) const;
    /// -1 when there is no field of the name, 0 when it holds another type.
    int GetIntegerValueAtField(const CString& name) const;
    AcArray<double> GetListValueAtField(const CString& name) const;
    /// Decided by the last field of the name: its list, or an emptied `out` for another type. Without a field of
    /// the name `out` stays as it is.
    void GetDoubleArrayAtField(const CString& name, AcArray<double>& out) const;
    /// True for a missing "CALCULATED_FOLLOW_RUNG_SPACING", false for any other missing name.
    bool GetBoolValueAtField(const CString& name) const;
    /// `out` stays as it is unless the first field of the name holds a list of texts.
    void GetStringArrayAtField(const CString& name, CStringArray& out) const;
    AcGePoint3d GetPoint3dAtField(const CString& name) const;
    AcGeVector3d GetVector3dAtField(const CString& name) const;
    AcArray<AcGePoint3d> GetPoint3dArrayAtField(const CString& name) const;
    AcDbObjectId GetObjectIdAtField(const CString& name) const;
    AcArray<AcDbObjectId> GetIdArrayAtField(const CString& name) const;
    /// Decided by the last field of the name.
    PointListCollection GetPointArrayCollectionAtField(const CString& name) const;
    /// Decided by the last field of the name.
    std::vector<CustomData> GetCustomdatasAtField(const CString& name) const;
    /// The store's own region; null when there is none.
    AcDbRegion* GetRegionAtField(const CString& name) const;
    /// As `GetDoubleArrayAtField`, for a list of integers.
    void GetIntegerArrayAtField(const CString& name, AcArray<int>& out) const;

    void SetDoubleValueAtField(const CString& name, const double& value);
    void SetStringValueAtField(const CString& name, const CString& value);
    void SetIntegerValueAtField(const CString& name, const int& value);
    void SetListValueAtField(const CString& name, const AcArray<double>& value);
    void SetDoubleArrayAtField(const CString& name, const AcArray<double>& value);
    void SetBoolValueAtField(const CString& name, const bool& value);
    void SetExpressionValueAtField(const CString& name, const CString& value);
    void SetStringArrayAtField(const CString& name, const CStringArray& value);
    void SetPoint3dAtField(const CString& name, const AcGePoint3d& value);
    void SetVector3dAtField(const CString& name, const AcGeVector3d& value);
    void SetPoint3dArrayAtField(const CString& name, const AcArray<AcGePoint3d>& value);
    void SetObjectIdAtField(const CString& name, const AcDbObjectId& value);
    void SetIdArrayAtField(const CString& name, const AcArray<AcDbObjectId>& value);
    void SetPointArrayCollectionAtField(const CString& name, const PointListCollection& value);
    void SetCustomdatasAtField(const CString& name, const std::vector<CustomData>& value);
    /// The store adopts the region, which must not be in a database.
    void SetRegionAtField(const CString& name, const AcDbRegion* region);
    void SetIntegerArrayAtField(const CString& name, const AcArray<int>& value);

    bool ExistingFieldName(const CString& name) const;
    /// Appends the field and adopts it; a null field, or one whose name exists, is refused (false) and stays the
    /// caller's.
    bool AddDataField(DataField* field);
    /// Deletes the first field of the name; the later ones move up.
    void RemoveFieldItem(const CString& name);
    /// Makes the list's fields the store's, in order, null entries left out. Fields of the store that are not in
    /// the list are deleted; those in it (as handed out by `get_steel_data`) stay valid.
    void SetDataFields(const AcArray<DataField*>& fields);
    /// Into an empty store, copies of every field of the list. Into any other, only the values of fields of types 0,
    /// 1, 3, 4 and 5, set by name. The list's fields stay the caller's.
    void UpdateDataFields(const AcArray<DataField*>& fields);
    /// The store's field pointers as they are now; the fields stay the store's.
    AcArray<DataField*> get_steel_data() const { return fields_; }
    /// The field of the slot, still the store's; null outside the slots.
    DataField* GetFieldAt(const int& index) const { return fields_.isValid(index) ? fields_[index] : nullptr; }
    int GetNumberFields() const { return fields_.length(); }

private:
    const DataField* findFirst(const CString& name) const;
    DataField* findFirst(const CString& name);
    const DataField* findLast(const CString& name) const;
    DataField& fieldFor(const CString& name, int type);
    void deleteFields();

    AcArray<DataField*> fields_;
};
