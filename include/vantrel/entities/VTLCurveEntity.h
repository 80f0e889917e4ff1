#pragma once

#include <memory>

#include "host/curves/AcDbCurve.h"
#include "host/system/CString.h"
#include "host/system/CStringArray.h"
#include "vantrel/Export.h"

class ComponentDataField;

/// The base of the grid entities that keep their settings in a keyed store. It files the store after the entity's
/// common properties and moves the store's points with the entity; it draws nothing and has no grips.
class VANTREL_API VTLCurveEntity : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(VTLCurveEntity);
    /// The host-side object made under the class name, as the parent class makes it.
    static AcRxObject* createOdObjectImp(const ACHAR* className) { return AcDbCurve::createOdObjectImp(className); }

    static const Adesk::UInt32 kCurrentVersionNumber;

    VTLCurveEntity();
    /// The copy gets a store of its own with copies of every field.
    VTLCurveEntity(const VTLCurveEntity& other);
    VTLCurveEntity& operator=(const VTLCurveEntity& other);
    ~VTLCurveEntity() override;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    void subViewportDraw(AcGiViewportDraw* mode) override;
    /// A stored class version above 1 is `eMakeMeProxy` and leaves the store as it was.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
    void subList() const override;
    Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geometryIds) const override;
    using AcDbCurve::subGetGripPoints;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    using AcDbCurve::subMoveGripPointsAt;

protected:
    // Keyed values. Without a store a getter answers its type's default and a setter does nothing; a missing
    // integer key reads -1.
    bool GetBoolDataField(const CString& name) const;
    double GetDoubleDataField(const CString& name) const;
    int GetIntegerDataField(const CString& name) const;
    CString GetStringDataField(const CString& name) const;
    void GetStringArrayAtField(const CString& name, CStringArray& out) const;
    AcArray<AcDbObjectId> GetIdArrayAtField(const CString& name) const;
    AcArray<double> GetListValueAtField(const CString& name) const;
    void SetBoolDataField(const CString& name, const bool& value);
    void SetDoubleDataField(const CString& name, const double& value);
    void SetIntegerDataField(const CString& name, const int& value);
    void SetStringDataField(const CString& name, const CString& value);
    void SetStringArrayAtField(const CString& name, const CStringArray& value);
    void SetIdArrayAtField(const CString& name, const AcArray<AcDbObjectId>& value);
    void SetListValueAtField(const CString& name, const AcArray<double>& value);

    /// The store itself, for the derived classes' transforms.
    ComponentDataField* dataStore() const { return store_.get(); }

private:
    std::unique_ptr<ComponentDataField> store_;
};
