#include "vantrel/assemblies/StraightBoltConnection.h"

StraightBoltConnection::StraightBoltConnection() {
    assembly_type = kAssemblyStraightBolt;
}

SteelAssemblyComponentData* StraightBoltConnection::duplicate() const {
    return new StraightBoltConnection(*this);
}

SteelComponentData* StraightBoltConnection::GetStraightBoltData() const {
    return boltData();
}
