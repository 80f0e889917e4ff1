#pragma once

#include <string>
#include <string_view>

namespace host {

/// Conversions between the host's wide text and the encodings of files and of the operating system. A character
/// that the target cannot hold becomes U+FFFD; an unpaired UTF-16 surrogate is kept as it stands.
std::string toUtf8(std::wstring_view text);
std::wstring fromUtf8(std::string_view text);
std::u16string toUtf16(std::wstring_view text);
std::wstring fromUtf16(std::u16string_view text);

}  // namespace host
