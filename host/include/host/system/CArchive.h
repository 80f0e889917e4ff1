#pragma once

#include <map>
#include <vector>

#include "host/Export.h"
#include "host/system/CFile.h"
#include "host/system/CObject.h"
#include "host/system/CString.h"
#include "host/system/Types.h"

/// Writes values to a file or reads them back, little-endian, each in its fixed size. A read that fails (the end of
/// the file, a damaged record, an object of an unexpected class) leaves its target untouched and marks the archive
/// failed; the mark is sticky, so a caller may check once after a run of reads. Writing to a loading archive, or
/// reading from a storing one, also fails. `long` is archived as 32 bits; a value outside them fails.
///
/// A text is its UTF-16 code units after a header: the byte FF and the 16-bit tag FFFE, then the length in code
/// units as one byte when it is below 255, else FF and 16 bits when below FFFE, else FF, FFFF and 32 bits. Texts
/// without the tag, as older archives hold them, are read as one byte per character (ISO 8859-1).
class HOST_API CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    CArchive(CFile* file, UINT mode);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return mode_ == store; }
    bool IsLoading() const { return mode_ == load; }
    CFile* GetFile() const { return file_; }
    /// True once a read or write has failed.
    bool HasFailed() const { return failed_; }
    void Flush();
    void Close();

    /// Answers the number of bytes read; fewer than asked marks the archive failed.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);

    CArchive& operator<<(bool value);
    CArchive& operator<<(char value);
    CArchive& operator<<(BYTE value);
    CArchive& operator<<(short value);
    CArchive& operator<<(WORD value);
    CArchive& operator<<(wchar_t value);  // one UTF-16 code unit
    CArchive& operator<<(int value);
    CArchive& operator<<(UINT value);
    CArchive& operator<<(long value);
    CArchive& operator<<(unsigned long value);
    CArchive& operator<<(long long value);
    CArchive& operator<<(unsigned long long value);
    CArchive& operator<<(float value);
    CArchive& operator<<(double value);

    CArchive& operator>>(bool& value);
    CArchive& operator>>(char& value);
    CArchive& operator>>(BYTE& value);
    CArchive& operator>>(short& value);
    CArchive& operator>>(WORD& value);
    CArchive& operator>>(wchar_t& value);
    CArchive& operator>>(int& value);
    CArchive& operator>>(UINT& value);
    CArchive& operator>>(long& value);
    CArchive& operator>>(unsigned long& value);
    CArchive& operator>>(long long& value);
    CArchive& operator>>(unsigned long long& value);
    CArchive& operator>>(float& value);
    CArchive& operator>>(double& value);

    /// An element count: 16 bits below FFFF, else FFFF and 32 bits below FFFFFFFF, else FFFFFFFF and 64 bits.
    void WriteCount(DWORD_PTR count);
    /// 0, and the archive failed, when no count could be read.
    DWORD_PTR ReadCount();

    void WriteString(const CString& text);
    /// False, with `text` untouched, when no whole text could be read.
    bool ReadString(CString& text);

    /// Writes an object with its class, or a null pointer. An object written twice to one archive is stored once and
    /// read back as the same pointer both times, owned once. The class must be serialisable.
    void WriteObject(const CObject* object);
    /// A new object read from the archive, owned by the caller, or null for a null pointer and on failure. An object
    /// that is not of `expected` (when given) is a failure; so is a class that is not registered or whose stored
    /// schema differs from its own.
    CObject* ReadObject(const CRuntimeClass* expected);

private:
    template <class T>
    CArchive& put(T value);
    template <class T>
    bool get(T& value);
    bool storing();
    bool loading();
    bool readLength(std::size_t& length, bool& wide);
    void writeClass(const CRuntimeClass* runtimeClass);
    const CRuntimeClass* readNewClass();
    const CRuntimeClass* knownClass(DWORD index) const;
    CObject* knownObject(DWORD index) const;

    CFile* file_;
    UINT mode_;
    bool failed_ = false;
    DWORD nextIndex_ = 1;
    std::map<const void*, DWORD> stored_;  // classes and objects written, by index
    std::vector<const void*> loaded_;      // classes and objects read, by index
    std::vector<bool> loadedIsClass_;
};

HOST_API CArchive& operator<<(CArchive& archive, const CString& text);
HOST_API CArchive& operator<<(CArchive& archive, const wchar_t* text);
/// Narrow text is taken as UTF-8 and stored as a text, not as the truth of its pointer.
HOST_API CArchive& operator<<(CArchive& archive, const char* text);
HOST_API CArchive& operator>>(CArchive& archive, CString& text);
HOST_API CArchive& operator<<(CArchive& archive, const CObject* object);
HOST_API CArchive& operator>>(CArchive& archive, CObject*& object);
