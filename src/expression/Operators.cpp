/*
 * Does arithmetic between expressions on their texts instead of their trees. An operator takes the
 * display text of both operands, has cleanedOperand remove minus signs that follow an operator,
 * and writes out the raw result. That text is then simplified and parsed, by fromSimplified into a
 * new object or by assignSimplified in place. Overloads that take plain text first parse it with
 * the variable table of the expression operand. m_error is written even through const operands, so
 * an operation can change the error state of both.
 */
#include "expression/Nodes.h"
#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

using namespace expr;

namespace {

bool isEmptyStored(const CExpression& e) {
    return stripped(Text(e.GetText())).empty();
}

bool balanced(const Text& text) {
    return count(text, L'(') == count(text, L')');
}

}  // namespace

// A minus right after an operator (blanks between them count for nothing) would be cut as a term of its own;
// the printed tree has none.
Text CExpression::cleanedOperand(const Text& text) const {
    bool operatorMinus = false;
    wchar_t before = L'\0';
    for (const wchar_t c : text) {
        if (c == L' ') continue;
        // For "a*-b" the minus follows '*', so the text is parsed and printed anew. Other texts
        // skip that cost.
        if (c == L'-' && isOperator(before)) {
            operatorMinus = true;
            break;
        }
        before = c;
    }
    if (!operatorMinus) return text;
    CExpression scratch = temporary();
    // Text that does not parse goes on unchanged.
    return scratch.setText(text, 0) == -1 ? scratch.cleanSigns() : text;
}

// Multiplies term by term: +a and -b against +c and -d give "+a*c-a*d-b*c+b*d". Equal signs make a
// plus, unequal ones a minus.
Text CExpression::productText(const CExpression& other) const {
    const Texts left = splitTerms(cleanedOperand(displayText()));
    const Texts right = splitTerms(cleanedOperand(other.displayText()));
    Text text;
    for (const Text& a : left)
        for (const Text& b : right) {
            // A zero factor still adds "+0", so a product with zero does not end as empty text.
            if (a == L"+0" || b == L"+0" || !isSign(a[0]) || !isSign(b[0])) {
                text += L"+0";
                continue;
            }
            text += a[0] == b[0] ? L"+" : L"-";
            text += a.substr(1) + L"*" + b.substr(1);
        }
    return text;
}

Text CExpression::sumText(const CExpression& other) const {
    const Text b = cleanedOperand(other.displayText());
    // A leading minus in b already joins the two texts: "a" and "-b" give "a-b".
    return cleanedOperand(displayText()) + (startsWith(b, L'-') ? L"" : L"+") + b;
}

Text CExpression::differenceText(const CExpression& other) const {
    Text text = cleanedOperand(displayText());
    for (const Text& term : splitTerms(cleanedOperand(other.displayText())))
        text += startsWith(term, L'-') ? L"+" + term.substr(1) : L"-" + (isSign(term[0]) ? term.substr(1) : term);
    // Flips the sign of each term, so no brackets are needed: "a" less "b-c" gives "a-b+c".
    return text;
}

// The text of the quotient; `shortcut` is 1 for A / A and 2 for A / 1, which are not simplified.
Text CExpression::quotientText(const CExpression& other, int& shortcut) const {
    Text s = cleanedOperand(displayText()), t = cleanedOperand(other.displayText());
    // Compares texts, not values: "a+b" over "b+a" takes no shortcut and is left to the
    // simplification.
    shortcut = s == t ? 1 : t == L"1" ? 2 : 0;
    if (shortcut == 1) return L"1";
    if (shortcut == 2) return s;
    const Texts terms = splitTerms(s);
    // A single term can stand before the slash as it is; several need brackets, as in "(a+b)/c".
    if (terms.size() > 1) {
        s = joined(terms);
        if (startsWith(s, L'+')) s.erase(0, 1);
        s = L"(" + s + L")";
    }
    // Without brackets, a divisor "b*c" would give "a/b*c", which divides by b alone. A bare power
    // such as "x^2" is left as it is.
    if (t.find_first_of(L"+-*/") != Text::npos) t = L"(" + t + L")";
    return s + L"/" + t;
}

// The result of an operator: the text simplified for this expression, parsed with its table and its error.
CExpression CExpression::fromSimplified(const CExpression& other, Text text, bool simplifyText) const {
    // Earlier errors of both operands are dropped here, so m_error afterwards speaks of this
    // operation.
    m_error = 0;
    other.m_error = 0;
    CExpression result(m_table);
    if (!balanced(displayText()) || !balanced(other.displayText())) {
        m_error = kExprBadExpression;
        result.m_error = m_error;
        return result;
    }
    if (simplifyText) {
        // This method is const, so a temporary with the same table does the simplifying and its
        // error is copied back.
        CExpression scratch = temporary();
        scratch.simplify(text);
        m_error = scratch.m_error;
    }
    result.setText(text, 0);
    // The simplification's error is the one reported, whatever setText leaves in the result.
    result.m_error = m_error;
    return result;
}

CExpression CExpression::operator*(const CExpression& other) const {
    return fromSimplified(other, productText(other), true);
}

CExpression CExpression::operator+(const CExpression& other) const {
    // An empty right operand counts as zero; sumText would otherwise end in a bare "+". The error
    // is cleared first, so the returned copy carries none.
    if (isEmptyStored(other)) {
        m_error = other.m_error = 0;
        return *this;
    }
    return fromSimplified(other, sumText(other), true);
}

CExpression CExpression::operator-(const CExpression& other) const {
    if (isEmptyStored(other)) {
        m_error = other.m_error = 0;
        return *this;
    }
    return fromSimplified(other, differenceText(other), true);
}

CExpression CExpression::operator/(const CExpression& other) const {
    int shortcut = 0;
    const Text text = quotientText(other, shortcut);
    // Shortcut texts, "1" or the numerator itself, are already final.
    return fromSimplified(other, text, shortcut == 0);
}

// The in-place counterpart of fromSimplified. Callers build the text in full before this object
// changes, so a *= a works. With unbalanced brackets, text and tree stay as they were and m_error
// alone is set.
void CExpression::assignSimplified(const CExpression& other, Text text) {
    m_error = 0;
    other.m_error = 0;
    if (!balanced(displayText()) || !balanced(other.displayText())) {
        m_error = kExprBadExpression;
        return;
    }
    simplify(text);
    // Saved across setText, so that the simplification's error is the one that remains.
    const int error = m_error;
    setText(text, 0);
    m_error = error;
}

void CExpression::operator*=(const CExpression& other) {
    assignSimplified(other, productText(other));
}

void CExpression::operator+=(const CExpression& other) {
    if (isEmptyStored(other)) {
        m_error = other.m_error = 0;
        return;
    }
    assignSimplified(other, sumText(other));
}

void CExpression::operator-=(const CExpression& other) {
    if (isEmptyStored(other)) {
        m_error = other.m_error = 0;
        return;
    }
    assignSimplified(other, differenceText(other));
}

// The text parsed for this expression's table, or null when it does not parse.
static bool parseOperand(const CExpression& self, CExpression& operand, const ACHAR* text) {
    // The table is set before the text, so that names are parsed against the same variables as
    // self.
    operand.SetVariableTable(self.GetVariableTable());
    return operand.SetExpressionText(CString(text), 0) == -1;
}

// Returns 1 when the text parsed and 0 when it did not; then the expression keeps its value and
// m_error is set. A 1 says nothing about the simplification, whose error is in m_error.
int CExpression::operator*=(const ACHAR* text) {
    CExpression operand;
    if (!parseOperand(*this, operand, text)) return (m_error = kExprBadExpression, 0);
    *this *= operand;
    return 1;
}

int CExpression::operator+=(const ACHAR* text) {
    CExpression operand;
    if (!parseOperand(*this, operand, text)) return (m_error = kExprBadExpression, 0);
    *this += operand;
    return 1;
}

int CExpression::operator-=(const ACHAR* text) {
    CExpression operand;
    if (!parseOperand(*this, operand, text)) return (m_error = kExprBadExpression, 0);
    *this -= operand;
    return 1;
}

namespace {

template <class Apply>
CExpression withText(const CExpression& a, const ACHAR* text, Apply apply) {
    CExpression operand;
    // On a parse failure apply is not run; the operand comes back in the state the failed parse
    // left, and a keeps its own error.
    if (!parseOperand(a, operand, text)) return operand;
    return apply(operand);
}

}  // namespace

CExpression operator*(const CExpression& a, const ACHAR* text) {
    return withText(a, text, [&](const CExpression& t) { return a * t; });
}
CExpression operator*(const ACHAR* text, const CExpression& a) {
    return withText(a, text, [&](const CExpression& t) { return a * t; });
}
CExpression operator+(const CExpression& a, const ACHAR* text) {
    return withText(a, text, [&](const CExpression& t) { return a + t; });
}
CExpression operator+(const ACHAR* text, const CExpression& a) {
    return withText(a, text, [&](const CExpression& t) { return a + t; });
}
CExpression operator-(const CExpression& a, const ACHAR* text) {
    return withText(a, text, [&](const CExpression& t) { return a - t; });
}
CExpression operator-(const ACHAR* text, const CExpression& a) {
    // Order matters here, so the parsed text is the left operand. An error then lands in the
    // result and in that temporary, while a's m_error is reset to 0.
    return withText(a, text, [&](const CExpression& t) { return t - a; });
}
CExpression operator/(const CExpression& a, const ACHAR* text) {
    return withText(a, text, [&](const CExpression& t) { return a / t; });
}
CExpression operator/(const ACHAR* text, const CExpression& a) {
    return withText(a, text, [&](const CExpression& t) { return t / a; });
}
