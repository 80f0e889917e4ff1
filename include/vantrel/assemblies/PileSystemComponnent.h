#pragma once

#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/system/CString.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"

/// Keys of the pile group's store. Stored drawings rely on each text as it stands.
namespace pilekey {

inline const CString kPileCount(L"NUMPILE");
inline const CString kPattern(L"PATTERN");
inline const CString kXRow(L"XROW");
inline const CString kYColumn(L"YCOL");
inline const CString kInsertionType(L"I_TYPE");
inline const CString kLayoutRadius(L"RAD");
inline const CString kClearance(L"CLEARANCE");
inline const CString kStartAngle(L"ST_ANG");
// Stored drawings keep the pile length under the skew angle's key: the two are one value.
inline const CString kSkewAngle(L"SK_ANG");
inline const CString kSkewXAngle(L"SK_X");
inline const CString kSkewYAngle(L"SK_Y");
inline const CString kInputColumn(L"PL_AT_ID");
inline const CString kInputPoint(L"PL_PT");

}  // namespace pilekey

/// The data of a pile group (assembly type 10): the parameters of the group in the keyed store. The application
/// makes the piles; the group builds nothing, has no grips and offers its start point as its one stretch point. Its
/// record is the assembly data record alone. Absent doubles read 0, absent integers -1.
class VANTREL_API PileSystemComponnent : public SteelAssemblyComponentData {
public:
    /// Type 10.
    PileSystemComponnent();
    PileSystemComponnent(const PileSystemComponnent& other) = default;
    PileSystemComponnent& operator=(const PileSystemComponnent& other) = default;
    ~PileSystemComponnent() override = default;

    /// The assembly data record alone; a failed record is answered at once, else the filer's status.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const override;
    int get_assembly_comp_version() const override;
    int get_current_assembly_comp_version() const override;
    /// No grips; eOk.
    Acad::ErrorStatus getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, double viewUnitSize,
                                    int gripSize, const AcGeVector3d& viewDirection, int flags) override;
    /// The start point; eOk.
    Acad::ErrorStatus GetStretchPoints(AcGePoint3dArray& points) override;
    /// Whatever the indices, translates the whole data by the offset; eOk.
    Acad::ErrorStatus MoveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset) override;
    /// Builds nothing; true.
    bool CreateElements(ProxyAssemblyComponent* assembly) override;
    /// The base transform; eOk.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;
    SteelAssemblyComponentData* duplicate() const override;

    int GetNumberPile() const { return GetIntegerValueAtField(pilekey::kPileCount); }
    void SetNumberPile(const int& count) { SetIntegerValueAtField(pilekey::kPileCount, count); }
    int GetPilePattern() const { return GetIntegerValueAtField(pilekey::kPattern); }
    void SetPilePattern(const int& pattern) { SetIntegerValueAtField(pilekey::kPattern, pattern); }
    int GetXRow() const { return GetIntegerValueAtField(pilekey::kXRow); }
    void SetXRow(const int& count) { SetIntegerValueAtField(pilekey::kXRow, count); }
    int GetYRow() const { return GetIntegerValueAtField(pilekey::kYColumn); }
    void SetYRow(const int& count) { SetIntegerValueAtField(pilekey::kYColumn, count); }
    int GetInsertionType() const { return GetIntegerValueAtField(pilekey::kInsertionType); }
    void SetInsertionType(const int& type) { SetIntegerValueAtField(pilekey::kInsertionType, type); }
    double GetLayoutRadius() const { return GetDoubleValueAtField(pilekey::kLayoutRadius); }
    void SetLayoutRadius(const double& radius) { SetDoubleValueAtField(pilekey::kLayoutRadius, radius); }
    double GetClearance() const { return GetDoubleValueAtField(pilekey::kClearance); }
    void SetClearance(const double& clearance) { SetDoubleValueAtField(pilekey::kClearance, clearance); }
    double GetStartAngle() const { return GetDoubleValueAtField(pilekey::kStartAngle); }
    void SetStartAngle(const double& angle) { SetDoubleValueAtField(pilekey::kStartAngle, angle); }
    double GetSkewAngle() const { return GetDoubleValueAtField(pilekey::kSkewAngle); }
    void SetSkewAngle(const double& angle) { SetDoubleValueAtField(pilekey::kSkewAngle, angle); }
    /// The same stored value as the skew angle.
    double GetPileLength() const { return GetDoubleValueAtField(pilekey::kSkewAngle); }
    void SetPileLength(const double& length) { SetDoubleValueAtField(pilekey::kSkewAngle, length); }
    double GetSkewXAngle() const { return GetDoubleValueAtField(pilekey::kSkewXAngle); }
    void SetSkewXAngle(const double& angle) { SetDoubleValueAtField(pilekey::kSkewXAngle, angle); }
    double GetSkewYAngle() const { return GetDoubleValueAtField(pilekey::kSkewYAngle); }
    void SetSkewYAngle(const double& angle) { SetDoubleValueAtField(pilekey::kSkewYAngle, angle); }
    /// The column the group was placed under.
    AcDbObjectId getInputColumn() const { return GetObjectIdAtField(pilekey::kInputColumn); }
    void setInputColumn(const AcDbObjectId& column) { SetObjectIdAtField(pilekey::kInputColumn, column); }
    /// The point the group was placed at.
    AcGePoint3d getInputPoint() const { return GetPoint3dAtField(pilekey::kInputPoint); }
    void setInputPoint(const AcGePoint3d& point) { SetPoint3dAtField(pilekey::kInputPoint, point); }
};
