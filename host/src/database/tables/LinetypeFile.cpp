/*
 * Parses the text of a line-type file into definitions and matches names against wildcard
 * patterns. The parser cuts the text into trimmed lines and switches between two states, expecting
 * a name line or expecting the pattern line that belongs to it. Lines and items are views into the
 * caller's text; the definitions returned hold their own copies. One malformed line rejects the
 * whole text.
 */
#include "database/tables/LinetypeFile.h"

#include <cstdlib>
#include <cwctype>

namespace host {
namespace {

std::string_view trimmed(std::string_view text) {
    // '\r' is stripped as well, so files with CRLF line ends parse like those with plain '\n'.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Line-type files are plain 8-bit text; each byte stands for the character of that code.
std::wstring widened(std::string_view text) {
    std::wstring wide;
    // The step through unsigned char keeps codes above 127 positive; where char is signed, 0xE9
    // would otherwise widen to a negative value.
    for (const char c : text) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

std::optional<double> number(std::string_view text) {
    // strtod needs a terminated string, which a view into the line is not, hence the copy.
    const std::string item(trimmed(text));
    if (item.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(item.c_str(), &end);
    // The whole item must be consumed: "0.5" passes, "0.5x" does not.
    if (end != item.c_str() + item.size()) return std::nullopt;
    return value;
}

// The dashes of an "A,..." line; nothing when an item is not a number or the line has no dash.
std::optional<std::vector<double>> dashes(std::string_view line) {
    if (line.size() < 2 || (line[0] != 'A' && line[0] != 'a') || line[1] != ',') return std::nullopt;
    std::vector<double> result;
    std::string_view rest = line.substr(2);
    while (!rest.empty()) {
        std::size_t cut = rest.find(',');
        const std::string_view item = trimmed(rest);
        if (item.empty()) return std::nullopt;
        if (item.front() == '[') {
            // A bracketed element can contain commas, so the next separator is looked for after
            // its ']'. For example, A,.5,-.25,["GAS",STANDARD],-.25 gives 0.5, -0.25, -0.25.
            const std::size_t close = rest.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            cut = rest.find(',', close);
        } else {
            const auto value = number(rest.substr(0, cut));
            if (!value) return std::nullopt;
            result.push_back(*value);
        }
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    }
    if (result.empty()) return std::nullopt;
    return result;
}

}  // namespace

std::optional<std::vector<LinetypeDefinition>> parseLinetypeFile(std::string_view text) {
    std::vector<LinetypeDefinition> definitions;
    bool awaitingPattern = false;
    while (!text.empty()) {
        const std::size_t cut = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, cut));
        text = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
        if (line.empty() || line.substr(0, 2) == ";;") continue;
        if (line.front() == '*') {
            if (awaitingPattern) return std::nullopt;
            const std::size_t comma = line.find(',');
            // For "*DASHED,Dashed line" the comma is at 7, so 6 characters from position 1 give
            // "DASHED". Without a comma the name runs to the end of the line and the comments stay
            // empty.
            const std::string_view name = trimmed(line.substr(1, comma == std::string_view::npos ? comma : comma - 1));
            if (name.empty()) return std::nullopt;
            const std::string_view comments = comma == std::string_view::npos ? "" : line.substr(comma + 1);
            definitions.push_back({widened(name), widened(comments), {}});
            awaitingPattern = true;
            continue;
        }
        auto pattern = dashes(line);
        // A pattern line is valid only after a name line; blank and ";;" lines may stand between
        // them.
        if (!awaitingPattern || !pattern) return std::nullopt;
        definitions.back().dashes = std::move(*pattern);
        awaitingPattern = false;
    }
    if (awaitingPattern) return std::nullopt;
    return definitions;
}

bool matchesWildcard(std::wstring_view pattern, std::wstring_view name) {
    // Greedy matching with one backtrack point: the position after the last '*'.
    std::size_t p = 0, n = 0, star = std::wstring_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == L'*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == L'?' || std::towupper(pattern[p]) == std::towupper(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::wstring_view::npos) {
            // On a mismatch the last '*' takes in one more character and matching restarts behind
            // it. With "*ED" and "DEED", the tail is tried at 0, 1 and 2 and fits at 2.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    return p == pattern.size();
}

}  // namespace host
