#pragma once

#include <compare>
#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>

#include "host/Export.h"
#include "host/system/Types.h"

/// The host's wide text. It counts every character it holds, embedded NULs included: the length, comparisons,
/// searches and archives all see them, while the C-string view (`GetString`, the conversion to `LPCTSTR`) ends at
/// the first one. Indices and counts are `int`; positions outside the text are clipped or ignored, as each operation
/// says.
class HOST_API CString {
public:
    CString() = default;
    CString(const wchar_t* text);  // NOLINT: converts like a text literal; null is the empty text
    CString(const wchar_t* text, int length);
    CString(wchar_t character, int repeat = 1);  // NOLINT
    /// Narrow text is taken as UTF-8.
    CString(const char* text);  // NOLINT
    explicit CString(std::wstring_view text) : text_(text) {}

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }
    /// The character at `index`; NUL outside the text.
    wchar_t GetAt(int index) const;
    wchar_t operator[](int index) const { return GetAt(index); }
    /// Does nothing outside the text.
    void SetAt(int index, wchar_t character);

    const wchar_t* GetString() const { return text_.c_str(); }
    operator LPCTSTR() const { return text_.c_str(); }  // NOLINT: the system's strings convert implicitly
    /// The whole text, embedded NULs included.
    const std::wstring& str() const { return text_; }
    /// The text as UTF-8, for calls into the operating system.
    std::string toUtf8() const;

    /// A buffer of at least `minLength` characters and a terminating NUL that the caller may fill; then
    /// `ReleaseBuffer` cuts the text at `newLength`, or at the first NUL when it is -1.
    wchar_t* GetBuffer(int minLength = 0);
    void ReleaseBuffer(int newLength = -1);

    CString& operator=(const wchar_t* text);
    CString& operator=(wchar_t character);
    CString& operator+=(const CString& text);
    CString& operator+=(const wchar_t* text);
    CString& operator+=(wchar_t character);
    void Append(const CString& text) { *this += text; }
    void AppendChar(wchar_t character) { *this += character; }

    friend HOST_API CString operator+(const CString& left, const CString& right);
    friend HOST_API CString operator+(const CString& left, const wchar_t* right);
    friend HOST_API CString operator+(const wchar_t* left, const CString& right);
    friend HOST_API CString operator+(const CString& left, wchar_t right);
    friend HOST_API CString operator+(wchar_t left, const CString& right);

    friend bool operator==(const CString& left, const CString& right) { return left.text_ == right.text_; }
    friend bool operator==(const CString& left, const wchar_t* right) { return left.Compare(right) == 0; }
    friend std::strong_ordering operator<=>(const CString& left, const CString& right) {
        return left.text_.compare(right.text_) <=> 0;
    }
    friend std::strong_ordering operator<=>(const CString& left, const wchar_t* right) {
        return left.Compare(right) <=> 0;
    }

    /// Negative, zero or positive as this text sorts before, with or after `other`, character by character.
    int Compare(const wchar_t* other) const;
    int Compare(const CString& other) const;
    /// As `Compare`, with ASCII letters of either case taken as equal.
    int CompareNoCase(const wchar_t* other) const;

    /// From `first` to the end, or `count` characters from `first`; both are clipped to the text.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    /// The index of the first match at or after `start`, or -1.
    int Find(wchar_t character, int start = 0) const;
    int Find(const wchar_t* text, int start = 0) const;
    int Find(const CString& text, int start = 0) const;
    /// The index of the last occurrence, or -1.
    int ReverseFind(wchar_t character) const;

    /// Replaces every occurrence, left to right without rescanning what was put in; answers the count.
    int Replace(wchar_t oldCharacter, wchar_t newCharacter);
    int Replace(const CString& oldText, const CString& newText);
    int Replace(const wchar_t* oldText, const wchar_t* newText);
    /// Removes every occurrence; answers the count.
    int Remove(wchar_t character);
    /// Inserts before `index`, clipped to the text; answers the new length.
    int Insert(int index, wchar_t character);
    int Insert(int index, const CString& text);
    int Insert(int index, const wchar_t* text);
    /// Deletes up to `count` characters from `index`; answers the new length.
    int Delete(int index, int count = 1);

    /// White space is the space, tab, line feed, vertical tab, form feed and carriage return.
    CString& Trim();
    CString& Trim(wchar_t character);
    CString& Trim(const wchar_t* characters);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t character);
    CString& TrimLeft(const wchar_t* characters);
    CString& TrimRight();
    CString& TrimRight(wchar_t character);
    CString& TrimRight(const wchar_t* characters);

    /// Case mapping of the ASCII letters and of the other letters the C library knows, whatever the locale.
    CString& MakeUpper();
    CString& MakeLower();

    /// printf-style formatting in the "C" locale, whatever the process's locale: `%s` and `%c` take wide text and
    /// characters, `%hs`/`%S` and `%hc`/`%C` narrow ones, and `%I64d` a 64-bit integer. A `CString` argument is
    /// passed as its text. Formatting that fails, and a format with `%n`, leave the text empty (`AppendFormat`: as it
    /// was).
    template <class... Args>
    void Format(const wchar_t* format, const Args&... args) {
        FormatList(format, passed(args)...);
    }
    template <class... Args>
    void AppendFormat(const wchar_t* format, const Args&... args) {
        CString more;
        more.FormatList(format, passed(args)...);
        *this += more;
    }
    void FormatV(const wchar_t* format, va_list args);
    void AppendFormatV(const wchar_t* format, va_list args);

private:
    template <class T>
    static decltype(auto) passed(const T& value);
    void FormatList(const wchar_t* format, ...);

    std::wstring text_;
};

namespace host {

/// What a printf-style call of the host receives for one argument: a `CString` as its text, anything else as it is.
template <class T>
decltype(auto) printfArgument(const T& value) {
    if constexpr (std::is_same_v<T, CString>) {
        return value.GetString();
    } else {
        static_assert(std::is_trivially_copyable_v<T>, "pass texts as CString or as pointers to their characters");
        return value;
    }
}

}  // namespace host

template <class T>
decltype(auto) CString::passed(const T& value) {
    return host::printfArgument(value);
}

/// The value of the number at the start of `text`, read as C's `strtod` reads it in the "C" locale whatever the
/// process's locale: leading white space skipped, a decimal point, 0 when no number starts there.
HOST_API double _wtof(const wchar_t* text);
