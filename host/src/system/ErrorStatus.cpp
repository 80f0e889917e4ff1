/*
 * Maps a status code to a short English phrase through a single switch, with a fixed phrase for
 * values it does not list.
 */
#include "host/ErrorStatus.h"

// The phrases are string literals, so the pointer stays valid for the whole run and must not be
// freed or written to. They start in lower case and have no full stop, which lets a caller place
// them inside a longer message.
const char* describe(Acad::ErrorStatus status) {
    // The switch has no default, so a compiler that checks enumerations can report a status that
    // has no case here.
    switch (status) {
        case Acad::eOk: return "success";
        case Acad::eNotImplemented: return "the class does not have this operation";
        case Acad::eNotApplicable: return "not applicable";
        case Acad::eInvalidInput: return "invalid input";
        case Acad::eInvalidOpenState: return "invalid open state";
        case Acad::eNullObjectId: return "null object id";
        case Acad::eNullObjectPointer: return "null object";
        case Acad::eNullEntityPointer: return "null entity";
        case Acad::eKeyNotFound: return "key not found";
        case Acad::eDuplicateKey: return "duplicate key";
        case Acad::eInvalidIndex: return "invalid index";
        case Acad::eAlreadyInDb: return "the object is already in a database";
        case Acad::eNotThatKindOfClass: return "the object is of another class";
        // This phrase and the next two speak of a record being read, not of a file on disk; the
        // file cases come after them.
        case Acad::eEndOfFile: return "the record ends too early";
        case Acad::eWrongItemType: return "the record holds an item of another type";
        case Acad::eFilerError: return "the record was refused";
        case Acad::eFileNotFound: return "file not found";
        case Acad::eFileAccessError: return "the file cannot be accessed";
        case Acad::eDamagedFile: return "the file is damaged";
        case Acad::eWasErased: return "the object is erased";
        case Acad::eWasOpenForRead: return "the object is open for read";
        case Acad::eWasOpenForWrite: return "the object is open for write";
        case Acad::eNotOpenForRead: return "the object is not open for read";
        case Acad::eNotOpenForWrite: return "the object is not open for write";
        case Acad::eNoDatabase: return "no database";
        case Acad::eInvalidExtents: return "the entity has no extents";
        case Acad::eDegenerateGeometry: return "degenerate geometry";
        case Acad::eNonPlanarEntity: return "the entity is not planar";
        case Acad::eCannotScaleNonUniformly: return "the entity cannot be scaled non-uniformly";
        case Acad::eGeneralModelingFailure: return "the modeler failed";
        case Acad::eMakeMeProxy: return "the object must be kept as a proxy";
    }
    // Reached by a value without a case, such as a number cast to the enumeration, so the result
    // is not null.
    return "unknown status";
}
