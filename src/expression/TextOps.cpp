/*
 * Supplies the text helpers for replacing, counting, bracket matching and sign changes that work
 * on plain characters and know nothing of expression trees.
 */
#include "expression/TextOps.h"

#include <algorithm>

namespace expr {

int replaceAll(Text& text, const Text& from, const Text& to) {
    // An empty search text would match at every position without moving on, and the loop would
    // never end.
    if (from.empty()) return 0;
    size_t pos = text.find(from);
    if (pos == Text::npos) return 0;
    Text out;
    out.reserve(text.size());
    size_t last = 0;
    int replaced = 0;
    while (pos != Text::npos) {
        out.append(text, last, pos - last);
        out += to;
        last = pos + from.size();
        ++replaced;
        pos = text.find(from, last);
    }
    out.append(text, last, Text::npos);
    text = std::move(out);
    return replaced;
}

// Repeats because a replacement can form a new match: "++++" becomes "++" and then "+". The new
// text must not contain the old one, or this never ends.
void replaceRepeat(Text& text, const Text& from, const Text& to) {
    while (replaceAll(text, from, to) > 0) {
    }
}

void removeChar(Text& text, wchar_t c) {
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

Text stripped(Text text) {
    removeChar(text, L'\0');
    removeChar(text, L' ');
    return text;
}

int count(const Text& text, wchar_t c, size_t begin, size_t end) {
    // The range excludes end, and a value beyond the text, such as npos, is cut to its size.
    end = std::min(end, text.size());
    int n = 0;
    for (size_t i = begin; i < end; ++i) n += text[i] == c ? 1 : 0;
    return n;
}

bool balancedThrough(const Text& text, size_t end) {
    const size_t last = std::min(end + 1, text.size());
    return count(text, L'(', 0, last) == count(text, L')', 0, last);
}

// Expects an opening bracket at open; for "(a(b))" and 0 it returns 5. Without a partner it
// returns the text's size, which is no character's index.
size_t closingBracket(const Text& text, size_t open) {
    int opened = 1, closed = 0;
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == L'(') ++opened;
        if (text[i] == L')') ++closed;
        if (opened == closed) return i;
    }
    return text.size();
}

int bracketDepth(const Text& text) {
    int depth = 0, deepest = 0;
    for (const wchar_t c : text) {
        if (c == L'(') deepest = std::max(deepest, ++depth);
        if (c == L')') --depth;
    }
    return count(text, L'(') == count(text, L')') ? deepest : -1;
}

Text upper(Text text) {
    for (wchar_t& c : text)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return text;
}

// Changes only the first sign, so the text should be a single term; "-2" becomes "+2" and "x"
// becomes "-x".
Text negatedSign(const Text& text) {
    if (startsWith(text, L'-')) return L"+" + text.substr(1);
    if (startsWith(text, L'+')) return L"-" + text.substr(1);
    return L"-" + text;
}

Text joined(const Texts& parts) {
    Text out;
    for (const Text& part : parts) out += part;
    return out;
}

// Later items move down by one, so a loop that erases must not advance its index for that pass.
void eraseAt(Texts& list, size_t index) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace expr
