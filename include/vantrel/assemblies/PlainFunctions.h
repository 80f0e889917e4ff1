#pragma once

#include "host/AcArray.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/system/CString.h"
#include "vantrel/Export.h"

class AcDbObject;

// Functions that the application finds by their plain names. Each opens the entities of the ids for read, closes
// them before it answers and changes nothing; an id that does not open as the expected entity gives the neutral
// answer (null id, -1, empty list, empty text, false).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
extern "C" {

/// The assembly of a member entity; the null id for any other object and for a member in no assembly.
VANTREL_API AcDbObjectId GetAssemblyId(AcDbObject* object);
/// Writes the member's assembly id (the null id when it belongs to none) and answers that assembly's type code.
/// -1 when the member does not open (the id is then left as it was) or its assembly does not.
VANTREL_API int GetAssemblyType(AcDbObjectId memberId, AcDbObjectId& assemblyId);
VANTREL_API int Get_AssemblyType(const AcDbObjectId& assemblyId);
/// The ids of every member of the assembly.
VANTREL_API AcArray<AcDbObjectId> GetListAssemblyIds(const AcDbObjectId& assemblyId);
/// The assembly's long annotation.
VANTREL_API CString GetLongDescriptionGroup(const AcDbObjectId& assemblyId);
/// The root point of the grid system that holds the axis.
VANTREL_API bool GetGridPoint(AcDbObjectId axisId, AcGePoint3d& point);
/// The shared-bolt partner of a clip-angle connection: the first record's id that is valid, else the last record's.
VANTREL_API AcDbObjectId GetClipAngleConnectionShareBolt(const AcDbObjectId& assemblyId);
/// The members of the shared-bolt partner of a clip-angle, shear or straight-bolt connection.
VANTREL_API AcArray<AcDbObjectId> GetShareBoltConnection(const AcDbObjectId& assemblyId);
/// The members that the joints of a connection of type 11 to 16 join, each once, in the order of first appearance.
VANTREL_API AcArray<AcDbObjectId> GetNeightbourIdsInConnection(const AcDbObjectId& assemblyId);
/// The texts and the area figures of a grating area. The caller gives room for each text with its terminator and
/// for four doubles: area (square metres when `metric` is non-zero, square feet otherwise), weight, extent along y,
/// extent along x. False, writing nothing, for an id that is no grating area.
VANTREL_API bool GetGratingInformation(AcDbObjectId gratingId, int metric, wchar_t* longDescription,
                                       wchar_t* shortDescription, wchar_t* partNumber, wchar_t* tag, double* out);
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
