#pragma once

#include "host/Adesk.h"

/// The assembly type of an assembly data object; it names the data class, and the assembly entity files it ahead
/// of the data record. Stored drawings keep these numbers, so none of them ever changes.
enum AssemblyTypeCode : Adesk::Int32 {
    kAssemblyNone = -1,          ///< the base class
    kAssemblyLadder = 0,         ///< `SteelLadderComponnent`
    kAssemblyHandRail = 1,       ///< `SteelHandRailComponent`
    kAssemblyStair = 2,          ///< `SteelStairComponnent`
    kAssemblyLanding = 3,        ///< `SteelLandingComponnent`
    kAssemblyNoClass = 4,        ///< names no class
    kAssemblyConnection = 5,     ///< `SteelConnection`, also `PostWithSupportDetailing`
    kAssemblyGrating = 6,        ///< `GratingComponent`
    kAssemblyDecking = 7,        ///< `SteelDeckingComponnent`
    kAssemblyConcreteSlab = 8,   ///< `ConcreteSlabComponnent`
    kAssemblyFooting = 9,        ///< `FootingComponnent`
    kAssemblyPileSystem = 10,    ///< `PileSystemComponnent`
    kAssemblyClipAngle = 11,     ///< `ClipAngleConnection`
    kAssemblySplice = 12,        ///< `SpliceConnection`
    kAssemblyStiffener = 13,     ///< `StiffenerConnection`
    kAssemblyAnchorBolt = 14,    ///< `AnchorBoltConnection`
    kAssemblyShear = 15,         ///< `ShearConnection`
    kAssemblyStraightBolt = 16,  ///< `StraightBoltConnection`
};
