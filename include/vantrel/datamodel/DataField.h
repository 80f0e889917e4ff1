#pragma once

#include <string>
#include <utility>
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
#include "vantrel/datamodel/DataFieldType.h"

class AcDb3dPolyline;
class AcDbArc;
class AcDbCurve;
class AcDbDwgFiler;
class AcDbLine;
class AcDbRegion;
class AcGeMatrix3d;

/// Point lists, each with an integer of its own.
using PointListCollection = std::vector<std::pair<AcArray<AcGePoint3d>, int>>;

/// One named, typed value of a keyed store.
///
/// The field owns its value alone: `value` points to an object of the class that `type` names (see
/// `DataFieldType`), or is null. Code that writes `type` or `value` directly must keep that so, since the value
/// is destroyed by its type. Getters answer their class's default for a field of another type and never convert.
class VANTREL_API DataField {
public:
    DataField() = default;
    explicit DataField(const CString& name) : name(name) {}
    DataField(const CString& name, const int& type) : name(name), type(type) {}
    DataField(const CString& name, const double& value);
    /// A deep copy of the value.
    DataField(const DataField& other);
    DataField& operator=(const DataField& other);
    ~DataField();

    /// A new field with the same name, type and a deep copy of the value; the caller owns it.
    DataField* clone() const;
    /// A new deep copy of this field's value (a region by its own clone), owned by the caller; null when `gate` is
    /// null, for type 15 and for unknown codes. The integer is not used.
    void* CloneValue(const int& unused, void* gate) const;
    /// Moves points, vectors, point lists and regions; other values, type 12 included, stay. Always `eOk`.
    Acad::ErrorStatus TransformBy(const AcGeMatrix3d& transform);

    double GetDoubleValue() const;
    /// The text of a type-1 or type-5 field.
    CString GetStringValue() const;
    Adesk::Int32 GetIntValue() const;
    AcArray<double> GetDoubleArrayValue() const;
    bool GetBoolValue() const;
    /// Leaves `out` as it is unless the field holds a list of texts.
    void GetStringArrayValue(CStringArray& out) const;
    AcGePoint3d GetPoint3dValue() const;
    AcGeVector3d GetVector3dValue() const;
    AcArray<AcGePoint3d> GetPoint3dArrayValue() const;
    AcDbObjectId GetIdValue() const;
    AcArray<AcDbObjectId> GetIdArrayValue() const;
    PointListCollection GetPointArrayCollection() const;
    std::vector<CustomData> GetCustomDatasValue() const;
    /// The field's own region, still owned by the field; null for another type.
    AcDbRegion* GetRegionValue() const;
    AcArray<int> GetIntegerArrayValue() const;

    // A setter assigns in place when the field already holds a value of its class (so an expression field stays
    // of type 5 under `SetStringValue`); otherwise it replaces the value and takes the setter's type code.

    void SetDoubleValue(const double& value);
    void SetStringValue(const CString& value);
    void SetIntValue(const Adesk::Int32& value);
    void SetDoubleArrayValue(const AcArray<double>& value);
    void SetBoolValue(const bool& value);
    void SetStringArrayValue(const CStringArray& value);
    void SetPoint3dValue(const AcGePoint3d& value);
    void SetVector3dValue(const AcGeVector3d& value);
    void SetPoint3dArrayValue(const AcArray<AcGePoint3d>& value);
    void SetIdValue(const AcDbObjectId& value);
    void SetIdArrayValue(const AcArray<AcDbObjectId>& value);
    void SetPointArrayCollection(const PointListCollection& value);
    void SetCustomDatasValue(const std::vector<CustomData>& value);
    /// Adopts the region, which must not be in a database; a different region held before is deleted.
    void SetRegionValue(const AcDbRegion* region);
    void SetIntegerArrayValue(const AcArray<int>& value);

    /// Writes the name and the value in the layout of the field's type; `eFilerError` for a null filer, else the
    /// filer's status.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    /// Reads the name and a value in the layout of the field's current type. What was read before a filer error
    /// is kept. A region record naming a class that is no curve stops the read with `eMakeMeProxy`.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    CString name;
    int type = kFieldDouble;
    void* value = nullptr;

protected:
    /// Type 0 and no value, without destroying what the field held.
    void initValues();

private:
    template <class T>
    void assign(int code, const T& newValue);
    void destroyValue();
    void writeValue(AcDbDwgFiler* filer) const;
    void readValue(AcDbDwgFiler* filer);
    void writeRegion(AcDbDwgFiler* filer) const;
    void readRegion(AcDbDwgFiler* filer);
    static void writeCurve(AcDbDwgFiler* filer, AcDbCurve* curve);
    /// Null, with `eMakeMeProxy` on the filer, for a class that is no curve the host can make.
    static AcDbCurve* readCurve(AcDbDwgFiler* filer, const std::wstring& className);

    static void filerWriteString(AcDbDwgFiler* filer, const CString& text);
    static CString filerReadString(AcDbDwgFiler* filer);
    static void filerWriteLine(AcDbDwgFiler* filer, AcDbLine* line);
    static void filerWriteArc(AcDbDwgFiler* filer, AcDbArc* arc);
    static void filerWriteCircle(AcDbDwgFiler* filer, AcDbCurve* circle);
    static void filerWriteEllipse(AcDbDwgFiler* filer, AcDbCurve* ellipse);
    static void filerWritePolyline(AcDbDwgFiler* filer, AcDbCurve* polyline);
    /// Not used by the region record, which files a 3-D polyline edge through the polyline's own filing.
    static void filerWritePolyLine3d(AcDbDwgFiler* filer, AcDb3dPolyline* polyline);
    static AcDbCurve* filerReadLine(AcDbDwgFiler* filer);
    static AcDbCurve* filerReadArc(AcDbDwgFiler* filer);
    static AcDbCurve* filerReadCircle(AcDbDwgFiler* filer);
    static AcDbCurve* filerReadEllipse(AcDbDwgFiler* filer);
    static AcDbCurve* filerReadPolyline(AcDbDwgFiler* filer);
    static AcDbCurve* filerReadPolyLine3d(AcDbDwgFiler* filer);
};
