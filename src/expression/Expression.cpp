/*
 * Manages the life of an expression and the way from text to tree and back to readable text. Each
 * object owns its tree, so copies are deep. setText brings the text into the form in which a
 * leading minus is a difference from 0, then parses it; displayText reverses that form.
 */
#include <array>

#include "expression/Nodes.h"
#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

using namespace expr;

namespace {

struct Literal {
    const wchar_t* text;
    const wchar_t* replacement;
};

// Matched letter for letter once blanks are gone. Negative values carry brackets so that they can
// follow an operator: 2*cos(Pi) becomes 2*(-1).
constexpr std::array<Literal, 14> kTrigLiterals{{
    {L"sin(Pi)", L"0"},
    {L"sin(0)", L"0"},
    {L"sin(-Pi)", L"0"},
    {L"sin(Pi/2)", L"1"},
    {L"sin(-Pi/2)", L"(-1)"},
    {L"sin(1/2*Pi)", L"1"},
    {L"sin(-1/2*Pi)", L"(-1)"},
    {L"cos(Pi)", L"(-1)"},
    {L"cos(-Pi)", L"(-1)"},
    {L"cos(0)", L"1"},
    {L"cos(Pi/2)", L"0"},
    {L"cos(-Pi/2)", L"0"},
    {L"cos(1/2*Pi)", L"0"},
    {L"cos(-1/2*Pi)", L"0"},
}};

}  // namespace

CExpression::CExpression(const CExpression& other) : CObject() {
    *this = other;
}

CExpression& CExpression::operator=(const CExpression& other) {
    // Without this test, self-assignment would delete the tree it is about to copy.
    if (this == &other) return *this;
    m_text = other.m_text;
    m_table = other.m_table;
    m_error = other.m_error;
    deleteTree(m_root);
    m_root = copyTree(other.m_root);
    m_cursor = -1;
    return *this;
}

CExpression::~CExpression() {
    deleteTree(m_root);
}

bool CExpression::IsIdentifierChar(ACHAR c) const {
    (void)c;
    return false;
}

CExpression CExpression::temporary() const {
    CExpression scratch(m_table);
    scratch.m_error = m_error;
    return scratch;
}

// Replaces a literal only where it starts a name: "acos(0)" keeps its text.
static void replaceLiteral(CExpression& self, Text& text, const Literal& literal) {
    const Text from = literal.text, to = literal.replacement;
    size_t pos = text.find(from);
    while (pos != Text::npos) {
        const wchar_t before = pos > 0 ? text[pos - 1] : L'\0';
        if (pos > 0 && (isAlnum(before) || before == L'\'' || self.IsIdentifierChar(before))) {
            pos = text.find(from, pos + 1);
            continue;
        }
        text.replace(pos, from.size(), to);
        // Resumes behind the inserted text, so a replacement is not searched again.
        pos = text.find(from, pos + to.size());
    }
}

int CExpression::setText(const Text& text, int flag) {
    m_text = text;
    if (flag == 0) {
        // The text may come from another expression and already carry the two closing nulls
        // appended below.
        removeChar(m_text, L'\0');
        removeChar(m_text, L' ');
        m_text.append(2, L'\0');
        if (startsWith(m_text, L'-')) m_text.insert(0, 1, L'0');
        if (startsWith(m_text, L'+')) m_text.erase(0, 1);
        // Must run before "(-" is rewritten, or "sin(-Pi)" would read "sin(0-Pi)" and no longer
        // match.
        for (const Literal& literal : kTrigLiterals) replaceLiteral(*this, m_text, literal);
        replaceRepeat(m_text, L"(-", L"(0-");
        // Returns 0 without parsing: m_text is already new, but m_root still belongs to the
        // earlier text. Success is -1.
        if (count(text, L'(') != count(text, L')')) return 0;
    }
    return ParseText(flag);
}

Text CExpression::displayText() const {
    if (m_text.size() < 3) return stripped(m_text);
    // "0-x*(0-2)" is shown as "-x*(-2)".
    Text display = startsWith(stripped(m_text.substr(0, 2)), L"0-") ? m_text.substr(1) : m_text;
    replaceRepeat(display, L"(0-", L"(-");
    return stripped(display);
}
