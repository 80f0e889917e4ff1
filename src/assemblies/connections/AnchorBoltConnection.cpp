/*
 * Marks the connection as an anchor bolt, copies it on request and exposes boltData() as its bolt
 * member.
 */
#include "vantrel/assemblies/AnchorBoltConnection.h"

AnchorBoltConnection::AnchorBoltConnection() {
    assembly_type = kAssemblyAnchorBolt;
}

SteelAssemblyComponentData* AnchorBoltConnection::duplicate() const {
    return new AnchorBoltConnection(*this);
}

SteelComponentData* AnchorBoltConnection::GetAnchorBoltData() const {
    return boltData();
}
