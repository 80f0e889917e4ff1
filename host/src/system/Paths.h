#pragma once

#include <string>
#include <string_view>

namespace host {

/// A path of the host's conventions ('\' or '/' between folders) as the operating system spells it, in UTF-8.
std::string osPath(std::wstring_view path);

}  // namespace host
