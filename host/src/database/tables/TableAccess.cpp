#include "database/tables/TableAccess.h"

#include <cwctype>

#include "database/DatabaseData.h"
#include "host/database/AcDbDwgFiler.h"

namespace host {

AcDbObject* peekObject(AcDbObjectId id) {
    return id.isNull() ? nullptr : id.stub()->object;
}

bool sameName(std::wstring_view left, std::wstring_view right) {
    return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(), [](wchar_t a, wchar_t b) {
               return std::towupper(a) == std::towupper(b);
           });
}

Acad::ErrorStatus readText(AcDbDwgFiler* filer, std::wstring& text) {
    std::wstring read;
    if (filer->readString(read) == Acad::eOk) text = std::move(read);
    return filer->filerStatus();
}

Acad::ErrorStatus addOwnedObject(AcDbObject& owner, AcDbObject* object, AcDbObjectId& id) {
    AcDbDatabase* database = owner.database();
    if (database == nullptr) return Acad::eNoDatabase;
    AcDbObjectId added;
    if (const Acad::ErrorStatus status = database->addAcDbObject(added, object); status != Acad::eOk) return status;
    object->setOwnerId(owner.objectId());
    id = added;
    return Acad::eOk;
}

}  // namespace host
