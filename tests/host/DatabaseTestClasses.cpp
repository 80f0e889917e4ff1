/*
 * Defines the runtime-class members and the clone counter that the test classes declare.
 */
#include "DatabaseTestClasses.h"

ACRX_DXF_DEFINE_MEMBERS(DbTestMarker, AcDbEntity, 31, 125, 0, DBTESTMARKER, MarkerNotice)
ACRX_DXF_DEFINE_MEMBERS(DbTestNote, AcDbObject, 31, 125, 0, DBTESTNOTE, NoteNotice)

int DbTestMarker::cloneCalls = 0;
