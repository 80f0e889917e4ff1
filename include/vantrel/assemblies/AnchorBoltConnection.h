#pragma once

#include "vantrel/Export.h"
#include "vantrel/assemblies/BoltPatternConnection.h"
#include "vantrel/assemblies/ConnectionKeys.h"

class SteelComponentData;

/// The anchor bolt pattern that fixes a base plate to its support (assembly type 14). Member template slot 0 holds
/// the bolt's section data; the pattern parameters live in the keyed store. An absent integer value reads -1, an
/// absent double 0.
class VANTREL_API AnchorBoltConnection : public BoltPatternConnection {
public:
    AnchorBoltConnection();
    AnchorBoltConnection(const AnchorBoltConnection& other) = default;
    AnchorBoltConnection& operator=(const AnchorBoltConnection& other) = default;
    ~AnchorBoltConnection() override = default;

    SteelAssemblyComponentData* duplicate() const override;

    /// The bolt's section data (slot 0), still the connection's; null when there is none.
    SteelComponentData* GetAnchorBoltData() const;

    /// The bolt direction, as the application codes it.
    int getAnchorBoltDirection() const { return GetIntegerValueAtField(connkey::kBoltDirection); }
    void setAnchorBoltDirection(const int& direction) { SetIntegerValueAtField(connkey::kBoltDirection, direction); }
    /// Kept for the application; no getter of this class reads it back.
    void setAnchorBoltAngle(const double& angle) { SetDoubleValueAtField(connkey::kBoltAngle, angle); }
};
