#pragma once

#include "vantrel/Export.h"
#include "vantrel/assemblies/ConnectionKeys.h"
#include "vantrel/assemblies/SteelConnection.h"

class SteelComponentData;

/// What the anchor-bolt and the straight-bolt connections share: a bolt pattern whose bolt's section data is in
/// member template slot 0 and whose parameters live in the keyed store. An absent integer value reads -1, an absent
/// double 0. Each derived class sets its own assembly type.
class VANTREL_API BoltPatternConnection : public SteelConnection {
public:
    BoltPatternConnection(const BoltPatternConnection& other) = default;
    BoltPatternConnection& operator=(const BoltPatternConnection& other) = default;
    ~BoltPatternConnection() override = default;

    /// The connection record and nothing more; the first failure, else the filer's status.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const override;
    int get_assembly_comp_version() const override;
    int get_current_assembly_comp_version() const override;
    /// No grips; eOk.
    Acad::ErrorStatus getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, double viewUnitSize,
                                    int gripSize, const AcGeVector3d& viewDirection, int flags) override;
    /// No points; eOk.
    Acad::ErrorStatus GetStretchPoints(AcGePoint3dArray& points) override;
    /// Whatever the indices, translates the whole data by the offset; eOk.
    Acad::ErrorStatus MoveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset) override;
    /// Builds nothing; true.
    bool CreateElements(ProxyAssemblyComponent* assembly) override;
    /// The base transform of the keyed values, the start and end point and the three vectors; eOk.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;

    int getPlateColumnCount() const { return GetIntegerValueAtField(connkey::kPlateColumnCount); }
    void setPlateColumnCount(const int& count) { SetIntegerValueAtField(connkey::kPlateColumnCount, count); }
    int getPlateRowCount() const { return GetIntegerValueAtField(connkey::kPlateRowCount); }
    void setPlateRowCount(const int& count) { SetIntegerValueAtField(connkey::kPlateRowCount, count); }
    double getPlateColumnSpacing() const { return GetDoubleValueAtField(connkey::kPlateColumnSpacing); }
    void setPlateColumnSpacing(const double& spacing) { SetDoubleValueAtField(connkey::kPlateColumnSpacing, spacing); }
    double getPlateRowSpacing() const { return GetDoubleValueAtField(connkey::kPlateRowSpacing); }
    void setPlateRowSpacing(const double& spacing) { SetDoubleValueAtField(connkey::kPlateRowSpacing, spacing); }
    double getPlateHoleDiameter() const { return GetDoubleValueAtField(connkey::kPlateHoleDiameter); }
    void setPlateHoleDiameter(const double& diameter) { SetDoubleValueAtField(connkey::kPlateHoleDiameter, diameter); }
    double getPlateHoleRotation() const { return GetDoubleValueAtField(connkey::kPlateHoleRotation); }
    void setPlateHoleRotation(const double& angle) { SetDoubleValueAtField(connkey::kPlateHoleRotation, angle); }
    double getPlateHoleXOffset() const { return GetDoubleValueAtField(connkey::kPlateHoleXOffset); }
    void setPlateHoleXOffset(const double& offset) { SetDoubleValueAtField(connkey::kPlateHoleXOffset, offset); }
    double getPlateHoleYOffset() const { return GetDoubleValueAtField(connkey::kPlateHoleYOffset); }
    void setPlateHoleYOffset(const double& offset) { SetDoubleValueAtField(connkey::kPlateHoleYOffset, offset); }
    double getPlateRotation() const { return GetDoubleValueAtField(connkey::kPlateRotation); }
    void setPlateRotation(const double& angle) { SetDoubleValueAtField(connkey::kPlateRotation, angle); }
    double getPlateSlottedLength() const { return GetDoubleValueAtField(connkey::kPlateSlottedLength); }
    void setPlateSlottedLength(const double& length) { SetDoubleValueAtField(connkey::kPlateSlottedLength, length); }
    double getBasePlateWeight() const { return GetDoubleValueAtField(connkey::kBasePlateWeight); }
    void setBasePlateWeight(const double& weight) { SetDoubleValueAtField(connkey::kBasePlateWeight, weight); }

protected:
    BoltPatternConnection() = default;

    /// The bolt's section data (slot 0), still the connection's; null when there is none.
    SteelComponentData* boltData() const;
};
