/*
 * Turns backslashes into slashes before encoding, so either separator yields the same path.
 */
#include "system/Paths.h"

#include <algorithm>

#include "system/Utf.h"

namespace host {

std::string osPath(std::wstring_view path) {
    std::wstring converted(path);
    std::replace(converted.begin(), converted.end(), L'\\', L'/');
    return toUtf8(converted);
}

}  // namespace host
