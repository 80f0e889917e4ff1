#pragma once

#include "host/Adesk.h"

/// The type code of a keyed value; it names the class of the value that the field owns. Stored drawings keep these
/// numbers, so none of them ever changes.
enum DataFieldType : Adesk::Int32 {
    kFieldDouble = 0,                ///< double
    kFieldString = 1,                ///< CString
    kFieldInteger = 2,               ///< Adesk::Int32
    kFieldDoubleList = 3,            ///< AcArray<double>
    kFieldBool = 4,                  ///< bool
    kFieldExpression = 5,            ///< CString, the text of an expression
    kFieldStringList = 6,            ///< CStringArray
    kFieldPoint = 7,                 ///< AcGePoint3d
    kFieldVector = 8,                ///< AcGeVector3d
    kFieldPointList = 9,             ///< AcArray<AcGePoint3d>
    kFieldObjectId = 10,             ///< AcDbObjectId
    kFieldObjectIdList = 11,         ///< AcArray<AcDbObjectId>
    kFieldPointListCollection = 12,  ///< PointListCollection
    kFieldCustomData = 13,           ///< std::vector<CustomData>
    kFieldRegion = 14,               ///< AcDbRegion, outside any database
    kFieldNone = 15,                 ///< never holds a value
    kFieldIntegerList = 16,          ///< AcArray<int>
};
