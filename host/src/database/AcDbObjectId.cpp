#include "host/database/AcDbObjectId.h"

#include <cwchar>

#include "database/DatabaseData.h"

const AcDbObjectId AcDbObjectId::kNull;

AcDbHandle::AcDbHandle(const ACHAR* hexadecimal) {
    if (hexadecimal == nullptr || *hexadecimal == L'\0') return;
    Adesk::UInt64 value = 0;
    int digits = 0;
    for (const ACHAR* c = hexadecimal; *c != L'\0'; ++c, ++digits) {
        int digit = -1;
        if (*c >= L'0' && *c <= L'9') digit = *c - L'0';
        if (*c >= L'a' && *c <= L'f') digit = *c - L'a' + 10;
        if (*c >= L'A' && *c <= L'F') digit = *c - L'A' + 10;
        if (digit < 0 || digits >= 16) return;
        value = value * 16 + static_cast<Adesk::UInt64>(digit);
    }
    value_ = value;
}

std::wstring AcDbHandle::text() const {
    ACHAR buffer[17];
    std::swprintf(buffer, 17, L"%llX", static_cast<unsigned long long>(value_));
    return buffer;
}

bool AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer, std::size_t size) const {
    if (buffer == nullptr || size == 0) return false;
    const std::wstring digits = text();
    const std::size_t count = std::min(digits.size(), size - 1);
    digits.copy(buffer, count);
    buffer[count] = L'\0';
    return count == digits.size();
}

bool AcDbObjectId::isValid() const {
    return stub_ != nullptr && stub_->object != nullptr;
}

bool AcDbObjectId::isErased() const {
    return isValid() && stub_->object->isErased();
}

AcDbHandle AcDbObjectId::handle() const {
    return stub_ == nullptr ? AcDbHandle() : stub_->handle;
}

AcDbDatabase* AcDbObjectId::database() const {
    return stub_ == nullptr ? nullptr : stub_->database;
}

AcRxClass* AcDbObjectId::objectClass() const {
    return isValid() ? stub_->object->isA() : nullptr;
}
