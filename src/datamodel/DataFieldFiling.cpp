/*
 * Files one DataField to a DWG filer and reads it back: the name first, then the value in a layout
 * picked by the field's type code. dwgOutFields and dwgInFields are the entry points, and
 * writeValue and readValue hold the matching cases, built on small helpers for counts, lists and
 * texts. Nothing marks where an item starts or ends, so a write case and its read case must handle
 * the same items in the same order. The type code is not filed here, so `type` must be set
 * correctly before reading.
 */
#include <memory>

#include "DataFieldValues.h"
#include "Filing.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/geometry/AcGePoint2d.h"
#include "vantrel/datamodel/DataField.h"

namespace {

using filing::good;
using filing::readCount;
using filing::readEach;

// Views the untyped value as a T, or gives the fallback when the field holds nothing. The cast is
// unchecked, so T must be the class the value was created with. The result is a reference: a
// temporary passed as fallback lives just until the end of the calling statement.
template <class T>
const T& heldOr(const void* value, const T& fallback) {
    return value != nullptr ? *static_cast<const T*>(value) : fallback;
}

// Counts are filed as signed 32-bit integers, the form readCount takes back.
void writeCount(AcDbDwgFiler* filer, int count) {
    filer->writeInt32(static_cast<Adesk::Int32>(count));
}

// The count goes first so that the reader knows how many items to ask for; an empty list is filed
// as a lone 0.
template <class Item, class WriteItem>
void writeList(AcDbDwgFiler* filer, const AcArray<Item>& list, WriteItem&& writeItem) {
    writeCount(filer, list.length());
    for (const Item& item : list) writeItem(item);
}

/// Reads a counted list of items of one kind; the items read before a filer error are kept.
template <class Item>
AcArray<Item> readList(AcDbDwgFiler* filer, Acad::ErrorStatus (AcDbDwgFiler::*readItem)(Item*)) {
    AcArray<Item> list;
    readEach(filer, readCount(filer), [&] {
        Item item{};
        // The item that failed is not appended, and answering false ends readEach at once.
        if ((filer->*readItem)(&item) != Acad::eOk) return false;
        list.append(item);
        return true;
    });
    return list;
}

// Four common items come first, then a payload that depends on the kind. A choice with text "B"
// out of "A" and "B" is filed as kind, second integer, two texts, "B", 2, "A", "B".
void writeCustomData(AcDbDwgFiler* filer, const CustomData& data) {
    filer->writeInt32(data.kind);
    filer->writeInt32(data.secondInteger);
    filer->writeString(data.firstText.str());
    filer->writeString(data.secondText.str());
    switch (data.kind) {
        case kCustomInteger: filer->writeInt32(data.intValue); break;
        case kCustomDouble: filer->writeDouble(data.doubleValue); break;
        case kCustomText: filer->writeString(data.textValue.str()); break;
        case kCustomChoice:
            filer->writeString(data.textValue.str());
            writeCount(filer, static_cast<int>(data.choices.size()));
            for (const CString& choice : data.choices) filer->writeString(choice.str());
            break;
        // An unknown kind has no payload, and readCustomData reads none for it, so the two stay in
        // step.
        default: break;
    }
}

// Reads into a local first, so `text` keeps its former content when the read fails.
bool readText(AcDbDwgFiler* filer, CString& text) {
    std::wstring read;
    if (filer->readString(read) != Acad::eOk) return false;
    text = CString(std::wstring_view(read));
    return true;
}

// Mirrors writeCustomData item by item. The single reads are not checked here; the loop in
// readValue looks at the filer's status before it asks for another record.
CustomData readCustomData(AcDbDwgFiler* filer) {
    Adesk::Int32 kind = kCustomInteger;
    filer->readInt32(&kind);
    // The kind must be known before the record is built, since it also selects the payload read
    // below.
    CustomData data(kind);
    filer->readInt32(&data.secondInteger);
    readText(filer, data.firstText);
    readText(filer, data.secondText);
    switch (kind) {
        case kCustomInteger: filer->readInt32(&data.intValue); break;
        case kCustomDouble: filer->readDouble(&data.doubleValue); break;
        case kCustomText: readText(filer, data.textValue); break;
        case kCustomChoice:
            readText(filer, data.textValue);
            readEach(filer, readCount(filer), [&] {
                CString choice;
                if (!readText(filer, choice)) return false;
                data.choices.push_back(choice);
                return true;
            });
            break;
        default: break;
    }
    return data;
}

// The number is filed ahead of its points, although the pair holds them the other way round;
// readCollection relies on this order.
void writeCollection(AcDbDwgFiler* filer, const PointListCollection& pairs) {
    writeCount(filer, static_cast<int>(pairs.size()));
    for (const auto& [points, number] : pairs) {
        filer->writeInt32(number);
        writeList(filer, points, [&](const AcGePoint3d& point) { filer->writePoint3d(point); });
    }
}

/// Pairs without points are dropped.
PointListCollection readCollection(AcDbDwgFiler* filer) {
    PointListCollection pairs;
    readEach(filer, readCount(filer), [&] {
        Adesk::Int32 number = 0;
        if (filer->readInt32(&number) != Acad::eOk) return false;
        AcArray<AcGePoint3d> points = readList<AcGePoint3d>(filer, &AcDbDwgFiler::readPoint3d);
        // An empty pair is still read in full before it is dropped, so the next pair starts at the
        // right place. Pairs with 4, 0 and 2 points come back as two pairs.
        if (!points.isEmpty()) pairs.emplace_back(std::move(points), number);
        return true;
    });
    return pairs;
}

}  // namespace

void DataField::filerWriteString(AcDbDwgFiler* filer, const CString& text) {
    if (filer != nullptr) filer->writeString(text.str());
}

// Gives an empty text for a null filer and for a failed read alike; the filer's status tells a
// failure from a text that was filed empty.
CString DataField::filerReadString(AcDbDwgFiler* filer) {
    CString text;
    if (filer != nullptr) readText(filer, text);
    return text;
}

// Checks the filer once for writeValue, which uses it unchecked. The single writes are not tested;
// an error shows in the filer status returned at the end.
Acad::ErrorStatus DataField::dwgOutFields(AcDbDwgFiler* filer) const {
    if (filer == nullptr) return Acad::eFilerError;
    filerWriteString(filer, name);
    writeValue(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus DataField::dwgInFields(AcDbDwgFiler* filer) {
    if (filer == nullptr) return Acad::eFilerError;
    CString readName;
    // The old name stays when the new one cannot be read.
    if (readText(filer, readName)) name = readName;
    // After a failed name the value is left alone, because readValue would otherwise call a setter
    // with a default and lose what the field held.
    if (good(filer)) readValue(filer);
    return filer->filerStatus();
}

// A field without a value is filed as a default, such as 0.0, an empty text or a list of count 0,
// so that readValue finds a complete record in either case.
void DataField::writeValue(AcDbDwgFiler* filer) const {
    switch (type) {
        case kFieldDouble: filer->writeDouble(heldOr(value, 0.0)); break;
        case kFieldString:
        case kFieldExpression: filer->writeString(heldOr(value, CString()).str()); break;
        // The type is spelled out so that the value is viewed as Adesk::Int32, its stored class,
        // and not as whatever type the literal would give.
        case kFieldInteger: filer->writeInt32(heldOr<Adesk::Int32>(value, 0)); break;
        case kFieldDoubleList:
            writeList(filer, heldOr(value, AcArray<double>()), [&](double item) { filer->writeDouble(item); });
            break;
        case kFieldBool: filer->writeBool(heldOr(value, false)); break;
        case kFieldStringList: {
            // The fallback needs a name here: `texts` is used over several statements, and a
            // temporary would be gone after the first.
            const CStringArray none;
            const CStringArray& texts = heldOr(value, none);
            writeCount(filer, static_cast<int>(texts.GetSize()));
            for (INT_PTR i = 0; i < texts.GetSize(); ++i) filer->writeString(texts.GetAt(i).str());
            break;
        }
        case kFieldPoint: filer->writePoint3d(heldOr(value, AcGePoint3d::kOrigin)); break;
        case kFieldVector: filer->writeVector3d(heldOr(value, AcGeVector3d())); break;
        case kFieldPointList:
            writeList(filer, heldOr(value, AcArray<AcGePoint3d>()),
                      [&](const AcGePoint3d& point) { filer->writePoint3d(point); });
            break;
        // Filed as a soft pointer, a reference that neither owns the object nor keeps it from
        // being purged.
        case kFieldObjectId: filer->writeSoftPointerId(heldOr(value, AcDbObjectId::kNull)); break;
        case kFieldObjectIdList:
            writeList(filer, heldOr(value, AcArray<AcDbObjectId>()),
                      [&](const AcDbObjectId& id) { filer->writeSoftPointerId(id); });
            break;
        case kFieldPointListCollection: writeCollection(filer, heldOr(value, PointListCollection())); break;
        case kFieldCustomData: {
            const std::vector<CustomData> none;
            const auto& attributes = heldOr(value, none);
            writeCount(filer, static_cast<int>(attributes.size()));
            for (const CustomData& data : attributes) writeCustomData(filer, data);
            break;
        }
        case kFieldRegion: writeRegion(filer); break;
        case kFieldIntegerList:
            writeList(filer, heldOr(value, AcArray<int>()), [&](int item) { filer->writeInt32(item); });
            break;
        // Unknown codes write nothing and readValue reads nothing for them, so the record then
        // holds the name alone.
        default: break;
    }
}

// Each case reads what the same case of writeValue wrote and hands it to the setter for that type.
// The setters run even when a read fails partway, so a list may then hold just the items that
// arrived.
void DataField::readValue(AcDbDwgFiler* filer) {
    switch (type) {
        case kFieldDouble: {
            double read = 0.0;
            filer->readDouble(&read);
            SetDoubleValue(read);
            break;
        }
        case kFieldString:
        case kFieldExpression: SetStringValue(filerReadString(filer)); break;
        case kFieldInteger: {
            Adesk::Int32 read = 0;
            filer->readInt32(&read);
            SetIntValue(read);
            break;
        }
        case kFieldDoubleList: SetDoubleArrayValue(readList<double>(filer, &AcDbDwgFiler::readDouble)); break;
        case kFieldBool: {
            // readBool fills an Adesk::Boolean, so the value passes through one before it becomes
            // a bool.
            Adesk::Boolean read = false;
            filer->readBool(&read);
            SetBoolValue(static_cast<bool>(read));
            break;
        }
        case kFieldStringList: {
            CStringArray texts;
            readEach(filer, readCount(filer), [&] {
                CString text;
                if (!readText(filer, text)) return false;
                texts.Add(text);
                return true;
            });
            SetStringArrayValue(texts);
            break;
        }
        case kFieldPoint: {
            AcGePoint3d read;
            filer->readPoint3d(&read);
            SetPoint3dValue(read);
            break;
        }
        case kFieldVector: {
            AcGeVector3d read;
            filer->readVector3d(&read);
            SetVector3dValue(read);
            break;
        }
        case kFieldPointList: SetPoint3dArrayValue(readList<AcGePoint3d>(filer, &AcDbDwgFiler::readPoint3d)); break;
        case kFieldObjectId: {
            AcDbSoftPointerId read;
            filer->readSoftPointerId(&read);
            SetIdValue(static_cast<AcDbObjectId>(read));
            break;
        }
        case kFieldObjectIdList: {
            // The filer reads soft pointer ids, while the field holds plain ones. Arrays of the
            // two classes do not convert into each other, so the ids are copied one at a time.
            const AcArray<AcDbSoftPointerId> ids = readList<AcDbSoftPointerId>(filer, &AcDbDwgFiler::readSoftPointerId);
            AcArray<AcDbObjectId> plain;
            for (const AcDbSoftPointerId& id : ids) plain.append(id);
            SetIdArrayValue(plain);
            break;
        }
        case kFieldPointListCollection: SetPointArrayCollection(readCollection(filer)); break;
        case kFieldCustomData: {
            std::vector<CustomData> attributes;
            readEach(filer, readCount(filer), [&] {
                attributes.push_back(readCustomData(filer));
                // The answer is true in every case; the filer's status is what ends the loop
                // early.
                return true;
            });
            SetCustomDatasValue(attributes);
            break;
        }
        // readRegion replaces the value itself, and leaves the old one in place when the record is
        // cut off.
        case kFieldRegion: readRegion(filer); break;
        case kFieldIntegerList: {
            // Read at the filer's 32-bit type, then copied to the AcArray<int> that writeValue
            // expects to find behind the value.
            const AcArray<Adesk::Int32> read = readList<Adesk::Int32>(filer, &AcDbDwgFiler::readInt32);
            AcArray<int> items;
            for (const Adesk::Int32 item : read) items.append(item);
            SetIntegerArrayValue(items);
            break;
        }
        default: break;
    }
}
