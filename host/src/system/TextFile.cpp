#include "host/system/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cwchar>
#include <string>

#include "system/CLocale.h"
#include "system/InputFile.h"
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

/// A file opened only for reading must be a regular file, so that opening it never waits on a pipe or a device.
/// The kind is checked on the opened descriptor, which is the one that the stream reads.
std::FILE* openForReading(const std::string& path, const std::string& openMode, bool convert) {
    host::InputFile in(path);
    switch (in.failure()) {
        case host::InputFile::Failure::kNone: break;
        case host::InputFile::Failure::kFolder: errno = EISDIR; return nullptr;
        case host::InputFile::Failure::kNotRegular: errno = EINVAL; return nullptr;
        default: return nullptr;
    }
    // The C library converts other encodings only on a stream that it opens by name; the name of the open
    // descriptor leads to the file that was checked.
    const int descriptor = in.release();
    if (convert) {
        std::FILE* file = std::fopen(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), openMode.c_str());
        ::close(descriptor);
        return file;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(descriptor, openMode.c_str());
    if (file == nullptr) ::close(descriptor);
    return file;
}

}  // namespace

std::FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
    if (!path || !mode) return nullptr;
    std::string encoding;
    std::string openMode = libraryMode(mode, encoding);
    const bool text = openMode.find('b') == std::string::npos;
    // UTF-8 comes from the wide orientation fixed in the "C.UTF-8" locale; other encodings need the C library's own
    // conversion.
    const bool convert = !encoding.empty() && encoding != "UTF-8";
    if (convert) openMode += ",ccs=" + encoding;
    const bool readOnly = openMode[0] == 'r' && openMode.find('+') == std::string::npos;
    std::FILE* file = readOnly ? openForReading(host::osPath(path), openMode, convert)
                               : std::fopen(host::osPath(path).c_str(), openMode.c_str());
    if (!file || !text || convert) return file;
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
