#pragma once

#include "host/AcArray.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/system/CString.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"

/// Keys of the footing's store. Stored drawings rely on each text as it stands.
namespace footingkey {

inline const CString kFootingType(L"F_TYPE");
inline const CString kInsertionType(L"I_TYPE");
inline const CString kWithGrout(L"B_GROUT");
inline const CString kDensity(L"F_DENSITY");
inline const CString kMaterial(L"F_MATERIAL");
inline const CString kGroutLayer(L"G_LAYER");
// Stored drawings spell this key with a trailing tab.
inline const CString kPierLayer(L"P_LAYER\t");
inline const CString kSlabLayer(L"S_LAYER");
inline const CString kInputColumns(L"F_COLS");
inline const CString kInputPoints(L"F_PTS");

}  // namespace footingkey

/// The data of a concrete footing (assembly type 9): grout pads, piers and a footing slab, whose member entities
/// carry the element types 0, 1 and 2, and whose sections are the templates of the same slots. The footing's own
/// values live in its keyed store; its record is the assembly data record alone. Its grips are size, end and
/// height handles computed from the members' sections; the application performs their edits.
class VANTREL_API FootingComponnent : public SteelAssemblyComponentData {
public:
    static constexpr int kGrout = 0;
    static constexpr int kPier = 1;
    static constexpr int kSlab = 2;

    /// Type 9.
    FootingComponnent();
    FootingComponnent(const FootingComponnent& other) = default;
    FootingComponnent& operator=(const FootingComponnent& other) = default;
    ~FootingComponnent() override = default;

    /// The assembly data record alone; a failed record is answered at once, else the filer's status.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const override;
    int get_assembly_comp_version() const override;
    int get_current_assembly_comp_version() const override;
    /// The grips of the footing data of the entity given (not of this object): pier sizes (0), slab sizes (1), pier
    /// starts (3) and ends (2), slab base (6) and top (5), grout tops (4), in that order. None for an entity that is
    /// not a footing assembly with data. Always eOk.
    Acad::ErrorStatus getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, double viewUnitSize,
                                    int gripSize, const AcGeVector3d& viewDirection, int flags) override;
    /// The start points of the grout members with data; without grout members those of the piers with data;
    /// without either the first slab member's. eOk.
    Acad::ErrorStatus GetStretchPoints(AcGePoint3dArray& points) override;
    /// Whatever the indices, translates the whole data by the offset; eOk.
    Acad::ErrorStatus MoveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset) override;
    /// Builds nothing; true.
    bool CreateElements(ProxyAssemblyComponent* assembly) override;
    /// The base transform; eOk.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;
    SteelAssemblyComponentData* duplicate() const override;

    // Member templates; each is the footing's, null for an empty slot.

    SteelComponentData* GetGroutData() const { return getMemberDataAt(kGrout); }
    SteelComponentData* GetPierData() const { return getMemberDataAt(kPier); }
    SteelComponentData* GetSlabData() const { return getMemberDataAt(kSlab); }

    // Keyed values; the codes of "F_TYPE" and "I_TYPE" belong to the application.

    int GetFootingType() const { return GetIntegerValueAtField(footingkey::kFootingType); }
    void SetFootingType(const int& type) { SetIntegerValueAtField(footingkey::kFootingType, type); }
    int GetInsertionType() const { return GetIntegerValueAtField(footingkey::kInsertionType); }
    void SetInsertionType(const int& type) { SetIntegerValueAtField(footingkey::kInsertionType, type); }
    bool GetWithGrout() const { return GetBoolValueAtField(footingkey::kWithGrout); }
    void SetWithGrout(const bool& with) { SetBoolValueAtField(footingkey::kWithGrout, with); }
    double getDensity() const { return GetDoubleValueAtField(footingkey::kDensity); }
    void setDensity(double& density) { SetDoubleValueAtField(footingkey::kDensity, density); }
    CString getMaterial() const { return GetStringValueAtField(footingkey::kMaterial); }
    void setMaterial(const CString& material) { SetStringValueAtField(footingkey::kMaterial, material); }
    CString getGroutLayer() const { return GetStringValueAtField(footingkey::kGroutLayer); }
    void setGroutLayer(const CString& layer) { SetStringValueAtField(footingkey::kGroutLayer, layer); }
    CString getPierLayer() const { return GetStringValueAtField(footingkey::kPierLayer); }
    void setPierLayer(const CString& layer) { SetStringValueAtField(footingkey::kPierLayer, layer); }
    CString getSlabLayer() const { return GetStringValueAtField(footingkey::kSlabLayer); }
    void setSlabLayer(const CString& layer) { SetStringValueAtField(footingkey::kSlabLayer, layer); }
    AcArray<AcDbObjectId> getInputColumns() const { return GetIdArrayAtField(footingkey::kInputColumns); }
    void setInputColumns(const AcArray<AcDbObjectId>& columns) {
        SetIdArrayAtField(footingkey::kInputColumns, columns);
    }
    AcArray<AcGePoint3d> getInputPoints() const { return GetPoint3dArrayAtField(footingkey::kInputPoints); }
    void setInputPoints(const AcArray<AcGePoint3d>& points) {
        SetPoint3dArrayAtField(footingkey::kInputPoints, points);
    }
};
