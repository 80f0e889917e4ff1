#pragma once

#include "host/Export.h"

namespace Acad {

/// The result of a host operation. Callers compare the numbers, so an existing value never changes.
enum ErrorStatus : int {
    eOk = 0,
    eNotImplemented = 1,
    eNotApplicable = 2,
    eInvalidInput = 3,
    eInvalidOpenState = 10,
    eNullObjectId = 16,
    eNullObjectPointer = 19,
    eNullEntityPointer = 20,
    eKeyNotFound = 22,
    eDuplicateKey = 23,
    eInvalidIndex = 24,
    eAlreadyInDb = 26,
    eNotThatKindOfClass = 35,
    eEndOfFile = 40,
    eWrongItemType = 41,
    eFilerError = 53,
    eFileNotFound = 70,
    eFileAccessError = 71,
    eDamagedFile = 72,
    eWasErased = 80,
    eWasOpenForRead = 82,
    eWasOpenForWrite = 83,
    eNotOpenForRead = 84,
    eNotOpenForWrite = 85,
    eNoDatabase = 120,
    eInvalidExtents = 130,
    eDegenerateGeometry = 150,
    eNonPlanarEntity = 151,
    eCannotScaleNonUniformly = 152,
    eGeneralModelingFailure = 153,
    eMakeMeProxy = 301,
};

}  // namespace Acad

/// A few words that tell a person what a status means.
HOST_API const char* describe(Acad::ErrorStatus status);
