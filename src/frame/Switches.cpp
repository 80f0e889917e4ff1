/*
 * Defines program-wide switches, initially off, and an update callback, initially null.
 */
#include "vantrel/frame/Switches.h"

bool gbConnectionSymbolToggle = false;
bool gbFeatureToggle = false;
bool sOsnapToggle = false;
bool sConvertMode = false;
void (*pFnUpdate)(const AcDbObject*, const AcGeVector3d&) = nullptr;
