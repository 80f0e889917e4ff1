/*
 * Turns expression trees and numbers back into text. printTree writes a node and its operands,
 * asks bracketsLeft and bracketsRight where brackets are needed, and formats numbers through
 * formatNumber. cleanSigns prints the whole tree from m_root and then tidies signs, zeros and ones
 * by text replacement. formatShortest stands apart and picks the number of decimals from the value
 * itself.
 */
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "expression/Interop.h"
#include "expression/Nodes.h"
#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

using namespace expr;

namespace {

Text printf1(const wchar_t* format, int precision, double value) {
    std::vector<wchar_t> buffer(400);
    for (;;) {
        const int n = std::swprintf(buffer.data(), buffer.size(), format, precision, value);
        // swprintf reports a buffer that is too small by a negative result, without the size it
        // needs, so the buffer doubles until the text fits.
        if (n >= 0 && static_cast<size_t>(n) < buffer.size()) return {buffer.data(), static_cast<size_t>(n)};
        buffer.resize(buffer.size() * 2);
    }
}

void trimZeros(Text& text) {
    // Without a point the zeros are part of the number: "100" must stay as it is, while "2.500"
    // becomes "2.5".
    if (!contains(text, L'.')) return;
    while (endsWith(text, L'0')) text.pop_back();
    if (endsWith(text, L'.')) text.pop_back();
}

bool bracketsLeft(std::uint8_t parent, const ExprNode* left) {
    if (!left) return false;
    const bool sum = left->op == kOpSum || left->op == kOpDifference;
    const bool product = left->op == kOpProduct || left->op == kOpQuotient;
    const bool underProduct = parent == kOpProduct || parent == kOpQuotient || parent == kOpPower;
    return (sum && underProduct) || (product && parent == kOpPower);
}

bool bracketsRight(std::uint8_t parent, const ExprNode* right, const Text& text) {
    if (!right) return false;
    const bool sum = right->op == kOpSum || right->op == kOpDifference;
    const bool product = right->op == kOpProduct || right->op == kOpQuotient;
    // A sum on the right is bare only after a plus: a-(b+c) needs its brackets, a+(b-c) doesn't.
    if (sum && parent != kOpSum) return true;
    if (product && (parent == kOpQuotient || parent == kOpPower)) return true;
    // Searching the printed text also catches a power on the right, as in 2^(3^2), which would
    // otherwise be read back as (2^3)^2.
    return parent == kOpPower && text.find_first_of(L"+-*/^") != Text::npos;
}

}  // namespace

Text CExpression::formatNumber(double value, int decimals) {
    const int precision = decimals <= 0 || decimals > 12 ? 12 : decimals;
    Text text = printf1(L"%.*f", precision, value);
    trimZeros(text);
    return text;
}

// The text value of a number: as few decimals as show it.
Text expr::formatShortest(double x) {
    constexpr double eps = 2.220446049250313e-15;
    const double a = std::fabs(x);
    int n = 0;
    if (std::isfinite(x) && std::fabs(x - std::floor(x + 0.5)) > a * eps) {
        // Counts the shifts by ten until the value is whole within the relative tolerance; 0.125
        // takes three, through 1.25 and 12.5 to 125.
        for (double v = a; std::fabs(v - std::floor(v + 0.5)) > v * eps;) {
            v *= 10.0;
            ++n;
        }
    }
    if (n > 4) return printf1(L"%.*f", n, x);
    if (a < 0.0001) return L"0";
    Text text = printf1(L"%.*f", n, x);
    trimZeros(text);
    return text;
}

Text CExpression::printTree(const ExprNode* node) {
    std::vector<const ExprNode*> spine;
    // Walks down the left operands in a loop, so a long sum doesn't recurse once per term; the
    // loop below rebuilds the text from the innermost node outwards.
    while (node && isBinary(node->op)) {
        spine.push_back(node);
        node = node->left;
    }
    Text text;
    if (!node) {
        text = L"0";
    } else if (node->op == kOpVariable) {
        text = node->name;
    } else if (node->op == kOpNumber) {
        text = node->value < 0 ? L"(" + formatNumber(node->value, -1) + L")" : formatNumber(node->value, -1);
    } else {
        text = stripped(operatorName(node->op) + (L"(" + printTree(node->left) + L")"));
    }
    // A name that stands alone keeps its blanks; as part of a larger expression it loses them.
    if (!spine.empty()) removeChar(text, L' ');
    for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
        const ExprNode* parent = *it;
        if (bracketsLeft(parent->op, parent->left)) text = L"(" + text + L")";
        Text right = printTree(parent->right);
        removeChar(right, L' ');
        if (bracketsRight(parent->op, parent->right, right)) right = L"(" + right + L")";
        text += static_cast<wchar_t>(parent->op);
        text += right;
    }
    return text;
}

Text CExpression::cleanSigns() {
    Text text = printTree(m_root);
    // The leading plus lets the patterns match the first term too: "(-1)*x" becomes "+(-1)*x" and
    // then "-x".
    if (!text.empty() && !isSign(text[0])) text.insert(0, 1, L'+');
    static const wchar_t* const kPatterns[][2] = {
        {L"-0+", L"+"},    {L"+0+", L"+"},      {L"+0-", L"-"},      {L"+(-1)*", L"-"},
        {L"-(-1)*", L"+"}, {L"-(-1)/", L"+1/"}, {L"+(-1)/", L"-1/"}, {L"*1/", L"/"},
    };
    for (const auto& pattern : kPatterns) replaceRepeat(text, pattern[0], pattern[1]);
    text = stripped(text);
    if (startsWith(text, L'+')) text.erase(0, 1);
    return text;
}
