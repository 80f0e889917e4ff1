#pragma once

#include "vantrel/Export.h"

class AcDbObject;
class AcGeVector3d;

// The application sets these; the module only reads them, at the moment of use. All are clear at load.
extern "C" {

/// Connections draw their symbol.
extern VANTREL_API bool gbConnectionSymbolToggle;

/// Features draw the entities that they hold.
extern VANTREL_API bool gbFeatureToggle;

/// Members offer the snap points of their path instead of those of their section data.
extern VANTREL_API bool sOsnapToggle;

/// Members and assemblies of a drawing from before 2020 are read with the entity version after the base fields.
extern VANTREL_API bool sConvertMode;

/// Called after a free member or an assembly was stretched. While it is null they ignore stretch requests.
extern VANTREL_API void (*pFnUpdate)(const AcDbObject* entity, const AcGeVector3d& offset);
}
