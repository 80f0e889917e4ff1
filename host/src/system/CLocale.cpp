/*
 * Formats wide text from printf-style formats written in the Windows dialect, independently of the
 * user's locale. toLibraryFormat rewrites a format for the C library, and formatInCLocale prints
 * with it inside a CLocaleScope. The latter does no rewriting, so Windows formats must be
 * converted first.
 */
#include "system/CLocale.h"

#include <cerrno>
#include <cwchar>
#include <vector>

namespace host {

namespace {

// Created once and kept for the whole run; plain "C" steps in where "C.UTF-8" is not available.
locale_t numericLocale() {
    static const locale_t locale = [] {
        locale_t made = newlocale(LC_ALL_MASK, "C.UTF-8", nullptr);
        return made ? made : newlocale(LC_ALL_MASK, "C", nullptr);
    }();
    return locale;
}

bool isFlagOrWidth(wchar_t character) {
    return character == L'-' || character == L'+' || character == L' ' || character == L'#' || character == L'.' ||
           character == L'*' || (character >= L'0' && character <= L'9');
}

/// Turns the length prefix and the conversion letter of one conversion into the C library's spelling.
std::wstring convertSpecifier(std::wstring_view length, wchar_t conversion) {
    const bool narrow = length == L"h", wide = length == L"l" || length == L"w";
    // In the Windows dialect a plain s or c in a wide format takes wide text and the capitals take
    // narrow text, while the C library reads a plain s as narrow. So "%s" becomes "%ls", and "%S"
    // and "%hs" become "%s".
    switch (conversion) {
        case L's': return narrow ? L"s" : L"ls";
        case L'S': return wide ? L"ls" : L"s";
        case L'c': return narrow ? L"c" : L"lc";
        case L'C': return wide ? L"lc" : L"c";
        default: break;
    }
    std::wstring converted;
    if (length == L"I64") {
        converted = L"ll";
    } else if (length == L"I") {
        converted = L"z";
    } else if (length != L"I32" && length != L"w") {
        converted = length;
    }
    return converted + conversion;
}

}  // namespace

// uselocale affects the calling thread only, so a scope must end on the thread that began it.
CLocaleScope::CLocaleScope() : previous_(uselocale(numericLocale())) {}

CLocaleScope::~CLocaleScope() {
    uselocale(previous_);
}

bool toLibraryFormat(std::wstring_view format, std::wstring& converted) {
    converted.clear();
    std::size_t i = 0;
    while (i < format.size()) {
        const wchar_t character = format[i++];
        converted += character;
        if (character != L'%') continue;
        while (i < format.size() && isFlagOrWidth(format[i])) converted += format[i++];
        std::size_t lengthStart = i;
        if (format.substr(i, 3) == L"I64" || format.substr(i, 3) == L"I32") {
            i += 3;
        } else {
            while (i < format.size() && std::wstring_view(L"hlLjztIwq").find(format[i]) != std::wstring_view::npos) ++i;
        }
        if (i >= format.size()) {
            converted += format.substr(lengthStart);
            return true;
        }
        // Refused because %n stores through its argument instead of printing. In "%%" the second
        // sign arrives here as the conversion letter and is copied.
        if (format[i] == L'n') return false;
        converted += convertSpecifier(format.substr(lengthStart, i - lengthStart), format[i]);
        ++i;
    }
    return true;
}

std::wstring formatInCLocale(const std::wstring& format, va_list args) {
    constexpr std::size_t kLargestText = std::size_t{1} << 24;
    const CLocaleScope scope;
    std::vector<wchar_t> buffer(256);
    while (buffer.size() <= kLargestText) {
        va_list attempt;
        // Each attempt uses up its argument list, so a retry needs a fresh copy.
        va_copy(attempt, args);
        // Cleared so that an old EILSEQ is not mistaken for this attempt's error.
        errno = 0;
        const int written = std::vswprintf(buffer.data(), buffer.size(), format.c_str(), attempt);
        va_end(attempt);
        if (written >= 0) return std::wstring(buffer.data(), static_cast<std::size_t>(written));
        if (errno == EILSEQ) break;  // an argument that no buffer can hold
        // vswprintf does not report the size it needs, so the buffer doubles from 256 until the
        // text fits or the limit is passed, which gives empty text.
        buffer.resize(buffer.size() * 2);
    }
    return {};
}

}  // namespace host
