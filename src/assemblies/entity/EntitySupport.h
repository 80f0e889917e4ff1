#pragma once

#include <typeinfo>

#include "vantrel/assemblies/SteelAssemblyComponentData.h"
#include "vantrel/assemblies/SteelConnection.h"

namespace vantrel {

/// Whether the data is a connection of the base class itself: only such data draws a symbol and stays put when its
/// entity is transformed. Classes derived from it behave as every other assembly.
inline bool isPlainConnection(const SteelAssemblyComponentData* data) {
    return data != nullptr && typeid(*data) == typeid(SteelConnection);
}

/// Whether the data is of the class that the assembly type code names, or of one derived from it; false for a code
/// whose class this module does not have.
bool holdsClassOfType(const SteelAssemblyComponentData* data, long type);

}  // namespace vantrel
