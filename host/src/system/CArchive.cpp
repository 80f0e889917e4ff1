/*
 * Stores and loads plain values, counts, strings and object graphs through a CFile, in
 * little-endian order. The stream operators funnel into put and get, which end in Write and Read.
 * A failure sets failed_, after which further transfers do nothing, so a caller can check once at
 * the end. Classes and objects share one numbering in order of first appearance, kept in stored_
 * when writing and loaded_ when reading; both sides must add entries in the same order or later
 * references point at the wrong item.
 */
#include "host/system/CArchive.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>

#include "system/Utf.h"

namespace {

// An object record starts with a WORD: zero is null, 0xFFFF introduces a new class, a set high bit
// refers to a known class and other values refer to a known object. 0x7FFF announces that the
// index follows as a DWORD, whose own top bit then marks a class.
constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
constexpr BYTE kLengthEscape = 0xFF;
constexpr WORD kWideTag = 0xFFFE;
constexpr WORD kLongLengthEscape = 0xFFFF;
// Counted in characters, so the read buffer of ReadString takes twice as many bytes to fit wide
// text.
constexpr std::size_t kChunk = 4096;

}  // namespace

// The mode is compared as a whole: load with any further bit set gives a storing archive.
CArchive::CArchive(CFile* file, UINT mode) : file_(file), mode_(mode == load ? load : store) {
    if (!file_) failed_ = true;
}

// A storing archive still uses its file here, so the file must outlive it unless Close has been
// called first.
CArchive::~CArchive() {
    Flush();
}

void CArchive::Flush() {
    if (file_ && IsStoring()) file_->Flush();
}

void CArchive::Close() {
    Flush();
    file_ = nullptr;
}

// Using the archive in the wrong direction or after Close counts as a failure too. The result also
// covers earlier failures, which is what stops later writes.
bool CArchive::storing() {
    if (!file_ || !IsStoring()) failed_ = true;
    return !failed_;
}

bool CArchive::loading() {
    if (!file_ || !IsLoading()) failed_ = true;
    return !failed_;
}

UINT CArchive::Read(void* buffer, UINT count) {
    if (!loading()) return 0;
    const UINT read = file_->Read(buffer, count);
    // A short read fails the archive, yet the bytes that did arrive are in the buffer and are
    // counted in the result.
    if (read < count) failed_ = true;
    return read;
}

void CArchive::Write(const void* buffer, UINT count) {
    if (storing() && !file_->Write(buffer, count)) failed_ = true;
}

// Fixes the byte order independently of the machine: the WORD 0x1234 is written as 34 12. Going
// through a byte array also avoids alignment trouble.
template <class T>
CArchive& CArchive::put(T value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(std::begin(bytes), std::end(bytes));
    Write(bytes, sizeof(T));
    return *this;
}

// Leaves value untouched unless all bytes arrived, so an extraction that fails keeps what the
// caller's variable held before.
template <class T>
bool CArchive::get(T& value) {
    unsigned char bytes[sizeof(T)];
    if (failed_ || Read(bytes, sizeof(T)) != sizeof(T)) return false;
    if constexpr (std::endian::native == std::endian::big) std::reverse(std::begin(bytes), std::end(bytes));
    std::memcpy(&value, bytes, sizeof(T));
    return true;
}

CArchive& CArchive::operator<<(bool value) {
    return put<BYTE>(value ? 1 : 0);
}
CArchive& CArchive::operator<<(char value) {
    return put(value);
}
CArchive& CArchive::operator<<(BYTE value) {
    return put(value);
}
CArchive& CArchive::operator<<(short value) {
    return put(value);
}
CArchive& CArchive::operator<<(WORD value) {
    return put(value);
}
CArchive& CArchive::operator<<(wchar_t value) {
    const std::u16string units = host::toUtf16(std::wstring_view(&value, 1));
    // Only one WORD is stored, so a character that takes a surrogate pair in UTF-16, such as
    // U+1F600, fails the archive instead of being cut in half.
    if (units.size() != 1) {
        failed_ = true;
        return *this;
    }
    return put(static_cast<WORD>(units[0]));
}
CArchive& CArchive::operator<<(int value) {
    return put(value);
}
CArchive& CArchive::operator<<(UINT value) {
    return put(value);
}
CArchive& CArchive::operator<<(long value) {
    // The width of long differs between platforms, so the stream holds a LONG; a value outside its
    // range fails rather than being truncated.
    if (value < std::numeric_limits<LONG>::min() || value > std::numeric_limits<LONG>::max()) {
        failed_ = true;
        return *this;
    }
    return put(static_cast<LONG>(value));
}
CArchive& CArchive::operator<<(unsigned long value) {
    if (value > std::numeric_limits<DWORD>::max()) {
        failed_ = true;
        return *this;
    }
    return put(static_cast<DWORD>(value));
}
CArchive& CArchive::operator<<(long long value) {
    return put(value);
}
CArchive& CArchive::operator<<(unsigned long long value) {
    return put(value);
}
CArchive& CArchive::operator<<(float value) {
    return put(value);
}
CArchive& CArchive::operator<<(double value) {
    return put(value);
}

CArchive& CArchive::operator>>(bool& value) {
    BYTE stored = 0;
    if (get(stored)) value = stored != 0;
    return *this;
}
CArchive& CArchive::operator>>(char& value) {
    return get(value), *this;
}
CArchive& CArchive::operator>>(BYTE& value) {
    return get(value), *this;
}
CArchive& CArchive::operator>>(short& value) {
    return get(value), *this;
}
CArchive& CArchive::operator>>(WORD& value) {
    return get(value), *this;
}
CArchive& CArchive::operator>>(wchar_t& value) {
    WORD unit = 0;
    if (get(unit)) value = static_cast<wchar_t>(unit);
    return *this;
}
CArchive& CArchive::operator>>(int& value) {
    return get(value), *this;
}
CArchive& CArchive::operator>>(UINT& value) {
    return get(value), *this;
}
CArchive& CArchive::operator>>(long& value) {
    LONG stored = 0;
    if (get(stored)) value = stored;
    return *this;
}
CArchive& CArchive::operator>>(unsigned long& value) {
    DWORD stored = 0;
    if (get(stored)) value = stored;
    return *this;
}
CArchive& CArchive::operator>>(long long& value) {
    return get(value), *this;
}
CArchive& CArchive::operator>>(unsigned long long& value) {
    return get(value), *this;
}
CArchive& CArchive::operator>>(float& value) {
    return get(value), *this;
}
CArchive& CArchive::operator>>(double& value) {
    return get(value), *this;
}

// Each width reserves its largest value as the escape to the next one. 65534 fits the WORD; 70000
// is written as FFFF and then the DWORD 00011170; a count of FFFFFFFF or more follows both escapes
// as 64 bits.
void CArchive::WriteCount(DWORD_PTR count) {
    if (count < kLongLengthEscape) {
        put(static_cast<WORD>(count));
    } else if (count < std::numeric_limits<DWORD>::max()) {
        put(kLongLengthEscape).put(static_cast<DWORD>(count));
    } else {
        put(kLongLengthEscape).put(std::numeric_limits<DWORD>::max()).put(static_cast<ULONGLONG>(count));
    }
}

// Zero stands for a failed read as well as for a stored zero, so callers need HasFailed to tell
// them apart.
DWORD_PTR CArchive::ReadCount() {
    WORD shortCount = 0;
    if (!get(shortCount)) return 0;
    if (shortCount != kLongLengthEscape) return shortCount;
    DWORD middleCount = 0;
    if (!get(middleCount)) return 0;
    if (middleCount != std::numeric_limits<DWORD>::max()) return middleCount;
    ULONGLONG longCount = 0;
    return get(longCount) ? static_cast<DWORD_PTR>(longCount) : 0;
}

// Strings go out in the wide form, with the length counted in UTF-16 units rather than characters.
// "abc" becomes FF, FE FF, 03 and then 61 00 62 00 63 00.
void CArchive::WriteString(const CString& text) {
    const std::u16string units = host::toUtf16(text.str());
    const std::size_t length = units.size();
    put(kLengthEscape).put(kWideTag);
    if (length < kLengthEscape) {
        put(static_cast<BYTE>(length));
    } else if (length < kWideTag) {
        put(kLengthEscape).put(static_cast<WORD>(length));
    } else if (length < std::numeric_limits<DWORD>::max()) {
        put(kLengthEscape).put(kLongLengthEscape).put(static_cast<DWORD>(length));
    } else {
        failed_ = true;
        return;
    }
    for (const char16_t unit : units) put(static_cast<WORD>(unit));
}

// Accepts the narrow form, which has no wide tag, as well as the form WriteString produces. With
// 300 wide units the bytes are FF, FE FF, FF, 2C 01: the tag sets wide, and the length ladder then
// starts again from its BYTE step.
bool CArchive::readLength(std::size_t& length, bool& wide) {
    wide = false;
    BYTE shortLength = 0;
    if (!get(shortLength)) return false;
    if (shortLength != kLengthEscape) return length = shortLength, true;
    WORD middleLength = 0;
    if (!get(middleLength)) return false;
    if (middleLength == kWideTag && !wide) {
        wide = true;
        if (!get(shortLength)) return false;
        if (shortLength != kLengthEscape) return length = shortLength, true;
        if (!get(middleLength)) return false;
    }
    // Reached only by a second wide tag, which no valid length contains.
    if (middleLength == kWideTag) return failed_ = true, false;
    if (middleLength != kLongLengthEscape) return length = middleLength, true;
    DWORD longLength = 0;
    if (!get(longLength)) return false;
    if (longLength == std::numeric_limits<DWORD>::max()) return failed_ = true, false;
    length = longLength;
    return true;
}

// Assigns text only after the whole string has been read, so a failure leaves the caller's string
// as it was.
bool CArchive::ReadString(CString& text) {
    std::size_t length = 0;
    bool wide = false;
    if (!loading() || !readLength(length, wide)) return false;
    // The length comes from the file: it is read in chunks rather than trusted for one allocation.
    std::u16string units;
    unsigned char buffer[kChunk * 2];
    for (std::size_t left = length; left > 0;) {
        const std::size_t count = std::min(left, kChunk);
        const auto bytes = static_cast<UINT>(count * (wide ? 2 : 1));
        if (Read(buffer, bytes) != bytes) return false;
        for (std::size_t i = 0; i < count; ++i) {
            if (wide) {
                // Low byte first, matching the order in which put writes each unit.
                units += static_cast<char16_t>(buffer[2 * i] | (buffer[2 * i + 1] << 8));
            } else {
                // Each narrow byte becomes the code unit of the same value, so E9 is read as
                // U+00E9 whatever the locale.
                units += static_cast<char16_t>(buffer[i]);
            }
        }
        left -= count;
    }
    text = CString(std::wstring_view(host::fromUtf16(units)));
    return true;
}

CArchive& operator<<(CArchive& archive, const CString& text) {
    archive.WriteString(text);
    return archive;
}

CArchive& operator<<(CArchive& archive, const wchar_t* text) {
    archive.WriteString(CString(text));
    return archive;
}

CArchive& operator<<(CArchive& archive, const char* text) {
    archive.WriteString(CString(text));
    return archive;
}

CArchive& operator>>(CArchive& archive, CString& text) {
    archive.ReadString(text);
    return archive;
}

void CArchive::writeClass(const CRuntimeClass* runtimeClass) {
    if (const auto known = stored_.find(runtimeClass); known != stored_.end()) {
        // The bound keeps short references apart from the special tags: class 5 is written as
        // 0x8005, but class 0x7FFF would become 0xFFFF, the new-class tag. From there on the DWORD
        // form is used.
        if (known->second < kBigTag) {
            put(static_cast<WORD>(kClassTag | known->second));
        } else {
            put(kBigTag).put(static_cast<DWORD>(kBigClassTag | known->second));
        }
        return;
    }
    const std::size_t nameLength = std::strlen(runtimeClass->m_lpszClassName);
    put(kNewClassTag).put(static_cast<WORD>(runtimeClass->m_wSchema)).put(static_cast<WORD>(nameLength));
    Write(runtimeClass->m_lpszClassName, static_cast<UINT>(nameLength));
    stored_[runtimeClass] = nextIndex_++;
}

// Writes an object in full once; later calls with the same pointer write only its number. Identity
// is the address, so an object must not be destroyed and its memory reused while the archive is
// still storing.
void CArchive::WriteObject(const CObject* object) {
    if (!storing()) return;
    if (!object) {
        put(kNullTag);
        return;
    }
    if (const auto known = stored_.find(object); known != stored_.end()) {
        if (known->second < kBigTag) {
            put(static_cast<WORD>(known->second));
        } else {
            put(kBigTag).put(known->second);
        }
        return;
    }
    const CRuntimeClass* runtimeClass = object->GetRuntimeClass();
    if (!object->IsSerializable() || !runtimeClass->m_lpszClassName) {
        failed_ = true;
        return;
    }
    writeClass(runtimeClass);
    // Numbered before its content is written, so a cycle leading back to this object finds it in
    // stored_ and writes a reference instead of recursing without end.
    stored_[object] = nextIndex_++;
    // Serialize is not const, but storing only reads the object.
    const_cast<CObject*>(object)->Serialize(*this);
}

// Returns null without setting failed_ when the class is unknown, has another schema or cannot
// create objects; ReadObject turns that null into a failure. The class enters loaded_ before its
// object does, as in the writer.
const CRuntimeClass* CArchive::readNewClass() {
    WORD schema = 0, nameLength = 0;
    if (!get(schema) || !get(nameLength)) return nullptr;
    std::string name(nameLength, '\0');
    if (Read(name.data(), nameLength) != nameLength) return nullptr;
    const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name.c_str());
    if (!runtimeClass || runtimeClass->m_wSchema != schema || !runtimeClass->m_pfnCreateObject) return nullptr;
    loaded_.push_back(runtimeClass);
    loadedIsClass_.push_back(true);
    return runtimeClass;
}

// The index comes from the stream, so both its range and its kind are checked before the cast:
// loaded_ holds untyped pointers, and an object taken for a class would be misread. Indexes count
// from one.
const CRuntimeClass* CArchive::knownClass(DWORD index) const {
    if (index == 0 || index > loaded_.size() || !loadedIsClass_[index - 1]) return nullptr;
    return static_cast<const CRuntimeClass*>(loaded_[index - 1]);
}

CObject* CArchive::knownObject(DWORD index) const {
    if (index == 0 || index > loaded_.size() || loadedIsClass_[index - 1]) return nullptr;
    return static_cast<CObject*>(const_cast<void*>(loaded_[index - 1]));
}

// Returns a newly read object, which the caller then owns, or a pointer already returned for an
// earlier record. Several results can therefore be the same object, and it must be deleted only
// once.
CObject* CArchive::ReadObject(const CRuntimeClass* expected) {
    WORD tag = 0;
    if (!loading() || !get(tag)) return nullptr;
    if (tag == kNullTag) return nullptr;
    DWORD index = tag;
    if (tag == kBigTag && !get(index)) return nullptr;
    // Tag 0x8005 means class 5 and 0x0005 means object 5. Tag 0x7FFF followed by 0x80010000 means
    // class 0x10000.
    const bool isClass =
        tag == kNewClassTag || (tag != kBigTag && (tag & kClassTag)) || (tag == kBigTag && (index & kBigClassTag));
    if (!isClass) {
        // A reference to an object read before from this archive.
        CObject* object = knownObject(index);
        if (!object || (expected && !object->IsKindOf(expected))) failed_ = true;
        return failed_ ? nullptr : object;
    }
    const CRuntimeClass* runtimeClass =
        tag == kNewClassTag ? readNewClass() : knownClass(index & ~(tag == kBigTag ? kBigClassTag : kClassTag));
    if (!runtimeClass || (expected && !runtimeClass->IsDerivedFrom(expected))) {
        failed_ = true;
        return nullptr;
    }
    std::unique_ptr<CObject> object(runtimeClass->CreateObject());
    if (!object) {
        failed_ = true;
        return nullptr;
    }
    // Registered before Serialize, so that references back to this object from its own content
    // resolve. With loaded_ empty at the start, a new class takes index 1 and its first object
    // index 2.
    const std::size_t slot = loaded_.size();
    loaded_.push_back(object.get());
    loadedIsClass_.push_back(false);
    object->Serialize(*this);
    if (failed_) {
        // The object is about to be destroyed on return. Its slot stays, so the numbering holds,
        // but no longer points at it.
        loaded_[slot] = nullptr;
        return nullptr;
    }
    return object.release();
}

CArchive& operator<<(CArchive& archive, const CObject* object) {
    archive.WriteObject(object);
    return archive;
}

CArchive& operator>>(CArchive& archive, CObject*& object) {
    CObject* read = archive.ReadObject(nullptr);
    // The null of a failed read is not passed on; the caller's pointer keeps its old value.
    if (!archive.HasFailed()) object = read;
    return archive;
}
