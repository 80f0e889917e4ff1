#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// One line type of a line-type file: "*NAME,comments" on one line, "A,dash,gap,..." on the next. Dashes are
/// positive, gaps negative, dots 0.
struct LinetypeDefinition {
    std::wstring name;
    std::wstring comments;
    std::vector<double> dashes;
};

/// The definitions of a line-type file's text, in file order; nothing when a definition is malformed. Lines that
/// start with ";;" and blank lines are skipped; shape and text elements in brackets are not drawn and are dropped.
std::optional<std::vector<LinetypeDefinition>> parseLinetypeFile(std::string_view text);

/// Whether `name` matches `pattern` without regard to letter case: '*' stands for any run of characters, '?' for one.
bool matchesWildcard(std::wstring_view pattern, std::wstring_view name);

}  // namespace host
