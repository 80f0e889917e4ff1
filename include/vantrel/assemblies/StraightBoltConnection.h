#pragma once

#include "vantrel/Export.h"
#include "vantrel/assemblies/BoltPatternConnection.h"
#include "vantrel/assemblies/ConnectionKeys.h"

class SteelComponentData;

/// The connection of a straight bolt pattern through a plate (assembly type 16). Member template slot 0 holds the
/// bolt's section data; the pattern parameters live in the keyed store,
/// under the keys of the anchor-bolt connection. An absent integer value reads -1, an absent double 0.
class VANTREL_API StraightBoltConnection : public BoltPatternConnection {
public:
    StraightBoltConnection();
    StraightBoltConnection(const StraightBoltConnection& other) = default;
    StraightBoltConnection& operator=(const StraightBoltConnection& other) = default;
    ~StraightBoltConnection() override = default;

    SteelAssemblyComponentData* duplicate() const override;

    /// The bolt's section data (slot 0), still the connection's; null when there is none.
    SteelComponentData* GetStraightBoltData() const;

    /// The bolt direction, as the application codes it.
    int getStraightBoltDirection() const { return GetIntegerValueAtField(connkey::kBoltDirection); }
    void setStraightBoltDirection(const int& direction) { SetIntegerValueAtField(connkey::kBoltDirection, direction); }
    /// Kept for the application; no getter of this class reads it back.
    void setStraightBoltAngle(const double& angle) { SetDoubleValueAtField(connkey::kBoltAngle, angle); }
};
