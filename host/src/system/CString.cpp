/*
 * Implements a wide-character string over a std::wstring, with searching, editing, trimming, case
 * change and formatted printing. Null text pointers count as empty text, and positions outside the
 * string are clipped, ignored or answered with "not found". Overloads for raw text and single
 * characters mostly convert their argument and call a shared version. A caller who writes through
 * GetBuffer must call ReleaseBuffer afterwards, as the length is not right until then.
 */
#include "host/system/CString.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "system/CLocale.h"
#include "system/Utf.h"

namespace {

constexpr const wchar_t* kWhiteSpace = L" \t\n\v\f\r";

std::wstring_view view(const wchar_t* text) {
    return text ? std::wstring_view(text) : std::wstring_view();
}

/// Clips a position to [0, length].
std::size_t clip(int position, std::size_t length) {
    // The sign is tested first, because a negative position cast to an unsigned size would become
    // huge and clip to the end instead of the start.
    return position < 0 ? 0 : std::min(static_cast<std::size_t>(position), length);
}

int asIndex(std::size_t position) {
    return position == std::wstring::npos ? -1 : static_cast<int>(position);
}

int compareViews(std::wstring_view left, std::wstring_view right) {
    return left.compare(right);
}

// Folds A to Z only, so the result does not depend on the locale and accented letters keep their
// case.
wchar_t asciiLower(wchar_t character) {
    return character >= L'A' && character <= L'Z' ? static_cast<wchar_t>(character - L'A' + L'a') : character;
}

}  // namespace

CString::CString(const wchar_t* text) : text_(view(text)) {}

// Takes exactly length characters, zero characters included, so text must hold that many. A length
// of zero or less gives an empty string.
CString::CString(const wchar_t* text, int length) {
    if (text && length > 0) text_.assign(text, static_cast<std::size_t>(length));
}

CString::CString(wchar_t character, int repeat) {
    if (repeat > 0) text_.assign(static_cast<std::size_t>(repeat), character);
}

CString::CString(const char* text) : text_(host::fromUtf8(text ? std::string_view(text) : std::string_view())) {}

wchar_t CString::GetAt(int index) const {
    return index >= 0 && index < GetLength() ? text_[static_cast<std::size_t>(index)] : L'\0';
}

void CString::SetAt(int index, wchar_t character) {
    if (index >= 0 && index < GetLength()) text_[static_cast<std::size_t>(index)] = character;
}

std::string CString::toUtf8() const {
    return host::toUtf8(text_);
}

// Lengthens the text with zero characters when it is shorter than minLength and does not shorten
// it otherwise. For L"abc", GetBuffer(10) leaves a length of 10 until ReleaseBuffer(-1) cuts it at
// the first zero. The pointer goes stale once the string is resized beyond its storage.
wchar_t* CString::GetBuffer(int minLength) {
    if (minLength > GetLength()) text_.resize(static_cast<std::size_t>(minLength));
    return text_.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        // The string keeps a terminator after its last character, so this count ends even when the
        // caller has filled the whole buffer.
        text_.resize(std::wcslen(text_.c_str()));
    } else {
        // The length can only shrink here; a newLength beyond the buffer is cut to its size.
        text_.resize(std::min(static_cast<std::size_t>(newLength), text_.size()));
    }
}

CString& CString::operator=(const wchar_t* text) {
    text_ = view(text);
    return *this;
}

CString& CString::operator=(wchar_t character) {
    text_.assign(1, character);
    return *this;
}

CString& CString::operator+=(const CString& text) {
    text_ += text.text_;
    return *this;
}

CString& CString::operator+=(const wchar_t* text) {
    text_ += view(text);
    return *this;
}

CString& CString::operator+=(wchar_t character) {
    text_ += character;
    return *this;
}

CString operator+(const CString& left, const CString& right) {
    CString sum(left);
    return sum += right;
}

CString operator+(const CString& left, const wchar_t* right) {
    CString sum(left);
    return sum += right;
}

CString operator+(const wchar_t* left, const CString& right) {
    CString sum(left);
    return sum += right;
}

CString operator+(const CString& left, wchar_t right) {
    CString sum(left);
    return sum += right;
}

CString operator+(wchar_t left, const CString& right) {
    CString sum(left);
    return sum += right;
}

int CString::Compare(const wchar_t* other) const {
    return compareViews(text_, view(other));
}

int CString::Compare(const CString& other) const {
    return compareViews(text_, other.text_);
}

// Compares the folded characters both texts have, then the lengths. L"ab" against L"ABC" gives -1:
// the first two characters agree and the left text is shorter.
int CString::CompareNoCase(const wchar_t* other) const {
    const std::wstring_view right = view(other);
    const std::size_t common = std::min(text_.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        const wchar_t a = asciiLower(text_[i]), b = asciiLower(right[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    return text_.size() == right.size() ? 0 : (text_.size() < right.size() ? -1 : 1);
}

CString CString::Mid(int first) const {
    // The full length is always enough as a count, since the other overload cuts it to what
    // remains after first.
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    // A negative first moves to 0 without shortening count, so Mid(-2, 3) gives the first three
    // characters. On L"hello", Mid(2, 10) starts at 2, cuts the count to 3 and gives L"llo".
    const std::size_t start = clip(first, text_.size());
    const std::size_t length = count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), text_.size() - start);
    return CString(std::wstring_view(text_).substr(start, length));
}

CString CString::Left(int count) const {
    return Mid(0, count);
}

CString CString::Right(int count) const {
    // A count above the length gives the whole text, and a negative one gives none. Right(3) of
    // L"hello" starts at 5 - 3 = 2.
    const std::size_t length = clip(count, text_.size());
    return CString(std::wstring_view(text_).substr(text_.size() - length));
}

int CString::Find(wchar_t character, int start) const {
    if (start < 0) start = 0;
    return start > GetLength() ? -1 : asIndex(text_.find(character, static_cast<std::size_t>(start)));
}

int CString::Find(const wchar_t* text, int start) const {
    return Find(CString(text), start);
}

int CString::Find(const CString& text, int start) const {
    if (start < 0) start = 0;
    // A start equal to the length is still searched, so an empty text is found there: Find(L"", 5)
    // in a text of five characters gives 5.
    return start > GetLength() ? -1 : asIndex(text_.find(text.text_, static_cast<std::size_t>(start)));
}

int CString::ReverseFind(wchar_t character) const {
    return asIndex(text_.rfind(character));
}

int CString::Replace(wchar_t oldCharacter, wchar_t newCharacter) {
    int count = 0;
    for (wchar_t& character : text_) {
        if (character == oldCharacter) {
            character = newCharacter;
            ++count;
        }
    }
    return count;
}

// Builds the result in a second string and searches only the old one, so inserted text is not
// replaced again: L"a" to L"aa" in L"aba" gives L"aabaa" and a count of 2. As text_ stays
// unchanged until the end, either argument may be this very string.
int CString::Replace(const CString& oldText, const CString& newText) {
    // An empty text would match without moving the search forward, and the loop would not end.
    if (oldText.IsEmpty()) return 0;
    std::wstring result;
    int count = 0;
    std::size_t from = 0;
    for (std::size_t found = text_.find(oldText.text_); found != std::wstring::npos;
         found = text_.find(oldText.text_, from)) {
        result.append(text_, from, found - from).append(newText.text_);
        from = found + oldText.text_.size();
        ++count;
    }
    if (count > 0) {
        // Adds what follows the last match, which the loop has not copied.
        result.append(text_, from, std::wstring::npos);
        text_ = std::move(result);
    }
    return count;
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
    return Replace(CString(oldText), CString(newText));
}

int CString::Remove(wchar_t character) {
    const std::size_t before = text_.size();
    std::erase(text_, character);
    return static_cast<int>(before - text_.size());
}

int CString::Insert(int index, wchar_t character) {
    text_.insert(clip(index, text_.size()), 1, character);
    return GetLength();
}

// A negative index inserts at the start and one past the end appends. The new length is returned,
// not a position.
int CString::Insert(int index, const CString& text) {
    text_.insert(clip(index, text_.size()), text.text_);
    return GetLength();
}

int CString::Insert(int index, const wchar_t* text) {
    return Insert(index, CString(text));
}

int CString::Delete(int index, int count) {
    // The erase stops at the end of the text by itself: Delete(3, 10) on L"hello" leaves L"hel"
    // and returns 3. An index outside the text changes nothing.
    if (index >= 0 && index < GetLength() && count > 0) text_.erase(static_cast<std::size_t>(index), count);
    return GetLength();
}

CString& CString::Trim() {
    return TrimRight().TrimLeft();
}
CString& CString::Trim(wchar_t character) {
    return TrimRight(character).TrimLeft(character);
}
CString& CString::Trim(const wchar_t* characters) {
    return TrimRight(characters).TrimLeft(characters);
}
CString& CString::TrimLeft() {
    return TrimLeft(kWhiteSpace);
}
CString& CString::TrimLeft(wchar_t character) {
    // The temporary string lives until the whole call has returned, so the pointer taken from it
    // stays valid throughout.
    return TrimLeft(CString(character).GetString());
}
CString& CString::TrimRight() {
    return TrimRight(kWhiteSpace);
}
CString& CString::TrimRight(wchar_t character) {
    return TrimRight(CString(character).GetString());
}

CString& CString::TrimLeft(const wchar_t* characters) {
    const std::size_t first = text_.find_first_not_of(view(characters));
    // When the text holds nothing but trimmed characters, first is npos and the erase empties it.
    text_.erase(0, first);
    return *this;
}

CString& CString::TrimRight(const wchar_t* characters) {
    const std::size_t last = text_.find_last_not_of(view(characters));
    // L"ab  " has its last kept character at 1, so the erase starts at 2. With no kept character
    // it starts at 0 and empties the text.
    text_.erase(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

CString& CString::MakeUpper() {
    // The scope keeps the case rules the same whatever locale the process has chosen. Each
    // character maps to one character, so the length does not change.
    const host::CLocaleScope scope;
    for (wchar_t& character : text_) character = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(character)));
    return *this;
}

CString& CString::MakeLower() {
    const host::CLocaleScope scope;
    for (wchar_t& character : text_) character = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(character)));
    return *this;
}

void CString::FormatList(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

// The text is cleared before the arguments are read, so none of them may point into this string. A
// refused format leaves it empty.
void CString::FormatV(const wchar_t* format, va_list args) {
    text_.clear();
    AppendFormatV(format, args);
}

void CString::AppendFormatV(const wchar_t* format, va_list args) {
    std::wstring converted;
    // A format that cannot be converted adds nothing, and its arguments are not read.
    if (host::toLibraryFormat(view(format), converted)) text_ += host::formatInCLocale(converted, args);
}

double _wtof(const wchar_t* text) {
    if (!text) return 0.0;
    const host::CLocaleScope scope;
    // Reading stops at the first character that cannot belong to the number, so L"2.5mm" gives 2.5
    // and text without a number gives 0.
    return std::wcstod(text, nullptr);
}
