#pragma once

#include <locale.h>
#include <clocale>
#include <cstdarg>
#include <string>
#include <string_view>

namespace host {

/// Switches the calling thread to the "C.UTF-8" locale (the "C" one where it is missing) while it lives, so that
/// numbers read and print with a decimal point whatever locale the process has chosen.
class CLocaleScope {
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

/// Rewrites a format of the system's conventions (`%s` wide, `%hs` and `%S` narrow, `%I64d`) into the C library's.
/// False for a format that would write through an argument (`%n`), which formats may come from outside and must not.
bool toLibraryFormat(std::wstring_view format, std::wstring& converted);

/// `vswprintf` in the "C" locale into a text of any length; empty when the C library refuses the format.
std::wstring formatInCLocale(const std::wstring& format, va_list args);

}  // namespace host
