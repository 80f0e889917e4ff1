#pragma once

#include "host/Adesk.h"
#include "host/ErrorStatus.h"
#include "vantrel/Export.h"

class AcDbDwgFiler;
class SteelComponentData;

/// A member template of an assembly: the section data of the member entities of one slot. The template owns its
/// section data and deletes it with itself. Slot meanings belong to the assembly class.
class VANTREL_API SteelElementData {
public:
    /// No data, slot -1.
    SteelElementData() = default;
    /// Adopts the data (null allowed).
    SteelElementData(SteelComponentData* data, const int& index);
    /// The copy holds its own clone of the section data.
    SteelElementData(const SteelElementData& other);
    SteelElementData& operator=(const SteelElementData& other);

    /// Reads the Int32 slot and the Int32 section type, then, when the factory knows the type, the section
    /// record into new data. Answers the filer's status; eFilerError (53) without a filer; eMakeMeProxy (301) for
    /// a section type other than -1 that names no class, since its section record cannot be skipped. Whatever the
    /// answer, the template holds only data read whole.
    virtual Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
    /// Writes the Int32 slot, the Int32 section type (-1 without data) and, with data, its section record.
    /// Answers the section record's failure, else the filer's status; eFilerError (53) without a filer.
    virtual Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
    virtual ~SteelElementData();

    /// False for no other template and for a template without data; otherwise the two section data objects
    /// compared by `SteelComponentData::Equal`.
    bool Equal(SteelElementData* other);

    /// The section data, still the template's; null when it holds none.
    SteelComponentData* get_data() const { return data; }
    /// Adopts the data; the previous data is deleted unless it is the same object.
    void set_data(SteelComponentData* newData);
    int get_index() const { return index; }
    void set_index(const int& value) { index = value; }

private:
    SteelComponentData* data = nullptr;
    Adesk::Int32 index = -1;
};
