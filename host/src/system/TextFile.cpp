#include "host/system/TextFile.h"

#include <cwchar>
#include <string>

#include "system/CLocale.h"
#include "system/Paths.h"
#include "system/Utf.h"

namespace {

/// The C library's spelling of a mode, and the encoding it names with ", ccs=" (empty without one).
std::string libraryMode(std::wstring_view mode, std::string& encoding) {
    const std::size_t comma = mode.find(L',');
    encoding.clear();
    if (comma != std::wstring_view::npos) {
        std::wstring rest(mode.substr(comma + 1));
        std::erase(rest, L' ');
        if (rest.rfind(L"ccs=", 0) == 0) encoding = host::toUtf8(rest.substr(4));
        if (encoding == "UNICODE" || encoding == "unicode") encoding = "UTF-16LE";
        if (encoding == "utf-8") encoding = "UTF-8";
    }
    return host::toUtf8(mode.substr(0, comma));
}

}  // namespace

std::FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
    if (!path || !mode) return nullptr;
    std::string encoding;
    std::string openMode = libraryMode(mode, encoding);
    const bool text = openMode.find('b') == std::string::npos;
    // UTF-8 comes from the wide orientation fixed in the "C.UTF-8" locale; other encodings need the C library's own
    // conversion.
    if (!encoding.empty() && encoding != "UTF-8") openMode += ",ccs=" + encoding;
    std::FILE* file = std::fopen(host::osPath(path).c_str(), openMode.c_str());
    if (!file || !text || (!encoding.empty() && encoding != "UTF-8")) return file;
    {
        const host::CLocaleScope utf8;
        std::fwide(file, 1);
    }
    if (openMode[0] == 'r') {
        const wint_t first = std::fgetwc(file);
        if (first == WEOF) {
            std::clearerr(file);
        } else if (first != 0xFEFF) {
            std::ungetwc(first, file);
        }
    }
    return file;
}
