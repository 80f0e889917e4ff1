#pragma once

#include "vantrel/Export.h"
#include "vantrel/assemblies/SteelConnection.h"

class SteelComponentData;

/// The connection of a straight bolt pattern through a plate (assembly type 16). Member template slot 0 holds the
/// bolt's section data; the pattern parameters live in the keyed store.
class VANTREL_API StraightBoltConnection : public SteelConnection {
public:
    StraightBoltConnection();
    StraightBoltConnection(const StraightBoltConnection& other) = default;
    StraightBoltConnection& operator=(const StraightBoltConnection& other) = default;
    ~StraightBoltConnection() override = default;

    /// The connection record and nothing more.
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
    /// The base transform; eOk.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;
    SteelAssemblyComponentData* duplicate() const override;

    /// The bolt's section data (slot 0), still the connection's; null when there is none.
    SteelComponentData* GetStraightBoltData() const;
};
