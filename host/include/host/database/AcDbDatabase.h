#pragma once

#include <memory>
#include <string>

#include "host/database/AcDbObject.h"

class AcDbBlockTable;
class AcDbDictionary;
class AcDbDimStyleTable;
class AcDbLayerTable;
class AcDbLinetypeTable;
class AcDbTextStyleTable;
class AcDbViewTable;
class AcDbViewportTable;

/// A drawing: the objects it holds by handle, its named root objects (tables, dictionaries), its fingerprint
/// GUID, and its file.
///
/// The database owns its objects and deletes them with itself. Ids stay safe to ask after their object went:
/// they then answer no object.
class HOST_API AcDbDatabase : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDatabase);

    /// A new drawing with a new fingerprint GUID. With `buildDefaultDrawing` it holds the standard tables and
    /// dictionaries; without, it is empty, ready for `readDwgFile`.
    explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;
    /// Deletes every object. When it was the working database, there is none afterwards.
    ~AcDbDatabase() override;

    /// Takes the object into the database under the next handle; it is then open for write, and the database
    /// owns it. `eAlreadyInDb` for an object of a database, `eNullObjectPointer` for null, and `eInvalidIndex` once
    /// the drawing has given out its last handle, 2^64 - 2: the object is not taken and the drawing stays savable.
    Acad::ErrorStatus addAcDbObject(AcDbObject* object);
    Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* object);
    /// The id of the handle. With `createIfNotFound` an unknown handle gets an id that answers no object until an
    /// object with that handle is added; otherwise it is `eKeyNotFound`. The number 2^64 - 1 is no handle: no id is
    /// made for it (`eInvalidInput`).
    Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                      Adesk::UInt32 reserved = 0);
    /// The ids of every object in handle order, erased ones only when asked.
    AcDbObjectIdArray objectIds(bool includeErased = false) const;
    /// The next handle that will be given out; 2^64 - 1 once there is none left.
    AcDbHandle handseed() const;

    /// The drawing's identity as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", in a new buffer that the caller frees
    /// with delete[]. Saved with the drawing.
    Acad::ErrorStatus getFingerprintGuid(ACHAR*& guid) const;
    /// A null or empty text is `eInvalidInput`.
    Acad::ErrorStatus setFingerprintGuid(const ACHAR* guid);

    /// A named root object, such as "LayerTable" or "NamedObjectsDictionary": the null id when there is none.
    /// The drawing file keeps them.
    AcDbObjectId rootObjectId(const ACHAR* name) const;
    Acad::ErrorStatus setRootObjectId(const ACHAR* name, AcDbObjectId id);

    AcDbObjectId blockTableId() const;
    AcDbObjectId layerTableId() const;
    AcDbObjectId linetypeTableId() const;
    AcDbObjectId textStyleTableId() const;
    AcDbObjectId dimStyleTableId() const;
    AcDbObjectId viewportTableId() const;
    AcDbObjectId namedObjectsDictionaryId() const;
    Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getDimStyleTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getViewportTable(AcDbViewportTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode = AcDb::kForRead);

    // Further tables and dictionaries, the standard records and the current layer and text style.
    AcDbObjectId viewTableId() const;
    Acad::ErrorStatus getViewTable(AcDbViewTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbViewTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbViewportTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    /// The layouts by name, an entry of the named-objects dictionary.
    AcDbObjectId layoutDictionaryId() const;
    Acad::ErrorStatus getLayoutDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode = AcDb::kForRead);
    /// The visual styles by name, an entry of the named-objects dictionary.
    AcDbObjectId visualStyleDictionaryId() const;
    Acad::ErrorStatus getVisualStyleDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode = AcDb::kForRead);
    AcDbObjectId layerZero() const;
    AcDbObjectId continuousLinetype() const;
    AcDbObjectId byLayerLinetype() const;
    AcDbObjectId byBlockLinetype() const;
    /// The layer that new entities take; layer "0" until set. Kept with the drawing.
    AcDbObjectId clayer() const;
    /// `eInvalidInput` unless the id names a live layer of this database.
    Acad::ErrorStatus setClayer(AcDbObjectId layer);
    /// The text style that new texts take; "Standard" until set. Kept with the drawing.
    AcDbObjectId textstyle() const;
    /// `eInvalidInput` unless the id names a live text style of this database.
    Acad::ErrorStatus setTextstyle(AcDbObjectId style);
    /// Adds the line types of a line-type file whose names match `pattern` ('*' any run, '?' one character,
    /// letter case ignored) and that the drawing does not have yet. A file name without a folder is looked up in
    /// the current folder, then in the host's support folder. `eFileNotFound` when there is no such file,
    /// `eFileAccessError` when it is not a regular file or cannot be read, `eDamagedFile` when a definition in it is
    /// malformed, `eKeyNotFound` when no line type in it matches; nothing is added then.
    Acad::ErrorStatus loadLineTypeFile(const ACHAR* pattern, const ACHAR* fileName);

    /// The id of the layer or linetype of that name, ignoring case; null when the drawing has none.
    AcDbObjectId layerIdByName(const ACHAR* name) const;
    AcDbObjectId linetypeIdByName(const ACHAR* name) const;
    /// The name of a layer, linetype or other named record; false when the id names none.
    bool symbolName(AcDbObjectId id, std::wstring& name) const;

    /// Writes the drawing: first to a new file beside the target, which then replaces it, so that a failed save
    /// leaves the old file whole. Erased objects are not written; proxies are written as they were read.
    /// `eFileAccessError` when the target is not a regular file, or its mode does not give the saving user's class
    /// (owner, group or others; root too) the write right; `eFilerError` when an object cannot be filed, or would be
    /// written so that the file could not be read again.
    Acad::ErrorStatus saveAs(const ACHAR* fileName);
    /// Replaces the contents by those of a drawing file. A missing file is `eFileNotFound`; one that is not a regular
    /// file (a folder, a pipe, a device: none is waited on) or cannot be reached or read `eFileAccessError`, with the
    /// reason; a cut-off or damaged one `eDamagedFile`; on failure the contents stay as they were and
    /// `lastFileError` names the file and, for damage, the offset. Objects whose class is unknown or whose reader
    /// fails become proxies. While an object is open nothing is read: `eWasOpenForWrite` or `eWasOpenForRead`.
    Acad::ErrorStatus readDwgFile(const ACHAR* fileName);
    /// The message of the last failed save or read; empty after a success.
    const ACHAR* lastFileError() const;
    /// The file last read or saved; empty for a new drawing.
    const ACHAR* filename() const;

    struct Data;

private:
    friend class AcDbObject;
    friend class AcDbDrawingFile;
    /// Makes the tables and dictionaries of a new drawing.
    void addStandardContents();

    std::unique_ptr<Data> data_;
};

/// What the application offers the database: the drawing that commands work on.
class HOST_API AcDbHostApplicationServices {
public:
    /// May be null.
    AcDbDatabase* workingDatabase() const;
    void setWorkingDatabase(AcDbDatabase* database);

private:
    AcDbDatabase* working_ = nullptr;
};

HOST_API AcDbHostApplicationServices* acdbHostApplicationServices();
