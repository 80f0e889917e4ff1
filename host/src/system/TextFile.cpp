#include "host/system/TextFile.h"

#include <cwchar>
#include <string>

#include "system/Paths.h"
#include "system/Utf.h"

namespace {

/// The C library's spelling of a mode, and the encoding of a text mode.
std::string libraryMode(std::wstring_view mode, std::string& encoding) {
    const std::size_t comma = mode.find(L',');
    const std::string base = host::toUtf8(mode.substr(0, comma));
    encoding.clear();
    if (comma != std::wstring_view::npos) {
        std::wstring rest(mode.substr(comma + 1));
        std::erase(rest, L' ');
        if (rest.rfind(L"ccs=", 0) == 0) encoding = host::toUtf8(rest.substr(4));
        if (encoding == "UNICODE" || encoding == "unicode") encoding = "UTF-16LE";
    } else if (base.find('b') == std::string::npos) {
        encoding = "UTF-8";
    }
    return encoding.empty() ? base : base + ",ccs=" + encoding;
}

}  // namespace

std::FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
    if (!path || !mode) return nullptr;
    std::string encoding;
    const std::string openMode = libraryMode(mode, encoding);
    std::FILE* file = std::fopen(host::osPath(path).c_str(), openMode.c_str());
    if (!file || encoding.empty() || openMode[0] != 'r') return file;
    const wint_t first = std::fgetwc(file);
    if (first != WEOF && first != 0xFEFF) std::ungetwc(first, file);
    if (first == WEOF) std::clearerr(file);
    return file;
}
