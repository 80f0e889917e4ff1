#pragma once

#include <string>
#include <vector>

// Text helpers of the expression engine. Character classes are the ASCII ones: anything above 127 is none.
namespace expr {

using Text = std::wstring;
using Texts = std::vector<std::wstring>;

inline bool isDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}
inline bool isAlpha(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}
inline bool isAlnum(wchar_t c) {
    return isDigit(c) || isAlpha(c);
}
inline bool isSign(wchar_t c) {
    return c == L'+' || c == L'-';
}
inline bool isOperator(wchar_t c) {
    return c == L'+' || c == L'-' || c == L'*' || c == L'/' || c == L'^';
}

inline bool contains(const Text& text, const Text& part) {
    return text.find(part) != Text::npos;
}
inline bool contains(const Text& text, wchar_t c) {
    return text.find(c) != Text::npos;
}
inline bool startsWith(const Text& text, const Text& part) {
    return text.compare(0, part.size(), part) == 0;
}
inline bool startsWith(const Text& text, wchar_t c) {
    return !text.empty() && text.front() == c;
}
inline bool endsWith(const Text& text, const Text& part) {
    return text.size() >= part.size() && text.compare(text.size() - part.size(), part.size(), part) == 0;
}
inline bool endsWith(const Text& text, wchar_t c) {
    return !text.empty() && text.back() == c;
}

/// Replaces every occurrence, left to right, without looking again at what was put in. Returns the count.
int replaceAll(Text& text, const Text& from, const Text& to);
/// Replaces until the pattern no longer occurs.
void replaceRepeat(Text& text, const Text& from, const Text& to);
void removeChar(Text& text, wchar_t c);
/// Without NULs and blanks.
Text stripped(Text text);
int count(const Text& text, wchar_t c, size_t begin = 0, size_t end = Text::npos);
/// Do the characters [0, end] hold as many '(' as ')'.
bool balancedThrough(const Text& text, size_t end);
/// Index of the ')' that closes the '(' at `open`, or the text's size when it never closes.
size_t closingBracket(const Text& text, size_t open);
/// Deepest bracket nesting; -1 when the brackets do not balance.
int bracketDepth(const Text& text);
Text upper(Text text);
/// Turns the sign of a signed text over: '-' becomes '+', anything else gets '-' (a leading '+' is replaced).
Text negatedSign(const Text& text);
Text joined(const Texts& parts);
/// Removes entry `index`, keeping the order.
void eraseAt(Texts& list, size_t index);

}  // namespace expr
