/*
 * Differentiates an expression by one variable or by time, and stores the result as this object's
 * text and tree. differentiateWith() parses the source, takes its printed text and either derives
 * the whole tree or, for a long text, lets differentiateChunks() derive it piece by piece.
 * deriveNode() hands the work to DerivativeRules, where a null list means a derivative by
 * `variable` and a list holds the names that change with time. storeDerivative() then cleans and
 * simplifies the text, or reduces a result without variables to a number.
 */
#include <algorithm>
#include <cmath>

#include "expression/DerivativeRules.h"
#include "expression/Interop.h"

using namespace expr;

namespace {

// The sign clean-up of a derivative text: the printer's forms of -1 and of a term 0.
void cleanDerivativeSigns(Text& text) {
    // A leading plus lets the patterns match the first term as well: 0+(-1)*x becomes +0+(-1)*x,
    // then +(-1)*x, then -x.
    if (!text.empty() && !isSign(text[0])) text.insert(0, 1, L'+');
    static const wchar_t* const kPatterns[][2] = {
        {L"-0+", L"+"},    {L"+0+", L"+"},      {L"+0-", L"-"},      {L"+(-1)*", L"-"},
        {L"-(-1)*", L"+"}, {L"-(-1)/", L"+1/"}, {L"+(-1)/", L"-1/"}, {L"*1/", L"/"},
    };
    for (const auto& pattern : kPatterns) replaceRepeat(text, pattern[0], pattern[1]);
    if (startsWith(text, L'+')) text.erase(0, 1);
}

Text withoutPrimes(Text name) {
    // x' and x'' count as x, so deriving a time derivative once more still finds the name in the
    // list.
    removeChar(name, L'\'');
    return name;
}

}  // namespace

bool CExpression::isListed(const Texts& list, const Text& name) const {
    const Text bare = withoutPrimes(name);
    return std::find(list.begin(), list.end(), bare) != list.end();
}

bool CExpression::listed(const ExprNode* node, const Texts& list) const {
    // An explicit stack replaces recursion, since a long sum is a very deep tree.
    std::vector<const ExprNode*> pending;
    if (node) pending.push_back(node);
    while (!pending.empty()) {
        const ExprNode* next = pending.back();
        pending.pop_back();
        if (next->op == kOpVariable && isListed(list, next->name)) return true;
        if (next->left) pending.push_back(next->left);
        if (next->right) pending.push_back(next->right);
    }
    return false;
}

ExprNode* CExpression::deriveNode(const ExprNode* node, const Text& variable, const Texts* list) {
    DerivativeRules rules{*this, variable, list};
    return rules.of(node);
}

// Stores a derivative tree: with a variable its cleaned and simplified text, else its value.
int CExpression::storeDerivative(bool cleanTwice) {
    if (HasVariable(m_root)) {
        // m_text is current only after setText(); a tree put straight into m_root has to be
        // printed by cleanSigns() first.
        Text text = cleanTwice ? cleanSigns() : m_text;
        removeChar(text, L'\0');
        cleanDerivativeSigns(text);
        simplify(text);
        return setText(text, 0);
    }
    const double value = EvaluateNode(m_root);
    // An infinite or NaN value is stored as 0, with the domain error unless an earlier error is
    // already set.
    if (!std::isfinite(value)) {
        if (m_error == 0) m_error = kExprDomain;
        return setText(L"0", 0);
    }
    return setText(formatNumber(value, -1), 0);
}

int CExpression::differentiateChunks(const Text& source, const Text& variable, const Texts* list, int maxLength) {
    m_text.clear();
    Text text;
    bool appended = false;
    CExpression scratch = temporary();
    // The derivative of a sum is the sum of its chunks' derivatives. Pieces 2*x, 0 and -1 join to
    // 2*x-1: zeros are left out, and a plus is added only before a piece without a sign.
    for (const Text& chunk : splitLongText(source, maxLength)) {
        if (scratch.setText(chunk, 0) != -1) m_error = kExprBadExpression;
        deleteTree(m_root);
        m_root = deriveNode(scratch.m_root, variable, list);
        const Text piece = cleanSigns();
        if (piece == L"0") continue;
        if (appended && !piece.empty() && !isSign(piece[0])) text += L"+";
        text += piece;
        appended = true;
    }
    if (text.empty()) text = L"0";
    setText(text, 0);
    if (!HasVariable(m_root)) {
        storeDerivative(false);
        return -1;
    }
    const int stored = storeDerivative(false);
    return list ? -1 : stored;
}

int CExpression::differentiateWith(CExpression& source, const Text& variable, const Texts* list, int maxLength) {
    m_error = 0;
    source.m_error = 0;
    m_table = source.m_table;
    const int parsed = source.ParseText(0);
    // Returning here leaves this object's old tree in place when the source does not parse.
    if (parsed != -1) return parsed;
    const Text text = source.displayText();
    deleteTree(m_root);
    m_root = nullptr;
    m_cursor = -1;
    if (text == L"0") return setText(L"0", 0);
    // The lower bound of 1 keeps a negative maxLength from turning into a huge size_t.
    if (text.size() >= static_cast<size_t>(std::max(maxLength, 1)))
        return differentiateChunks(text, variable, list, maxLength);
    CExpression scratch = temporary();
    scratch.setText(text, 0);
    m_root = deriveNode(scratch.m_root, variable, list);
    storeDerivative(true);
    return -1;
}

int CExpression::Differentiate(CExpression& source, CString variable, int maxLength) {
    return differentiateWith(source, toText(variable), nullptr, maxLength);
}

// Time itself always changes with time, whether or not the caller lists it; the caller's list loses "t".
int CExpression::DifferentiateByTime(CExpression& source, CStringArray& timeVariables, int maxLength) {
    Texts list = toTexts(timeVariables);
    if (std::find(list.begin(), list.end(), L"t") == list.end()) list.push_back(L"t");
    const int result = differentiateWith(source, Text(), &list, maxLength);
    // Runs from the end, because RemoveAt() shifts the entries behind the removed one.
    for (INT_PTR i = timeVariables.GetSize() - 1; i >= 0; --i)
        if (timeVariables.GetAt(i) == L"t") timeVariables.RemoveAt(i);
    return result;
}

ExprNode* CExpression::DifferentiateNode(ExprNode* node, CString variable) {
    return deriveNode(node, toText(variable), nullptr);
}

ExprNode* CExpression::DifferentiateNodeByTime(ExprNode* node, CStringArray& timeVariables) {
    const Texts list = toTexts(timeVariables);
    // The list is taken as given, without adding t. The rules decide by this list what depends on
    // time, so a caller whose tree contains t has to list it.
    return deriveNode(node, Text(), &list);
}

bool CExpression::ContainsListedVariable(ExprNode* node, CStringArray& timeVariables) {
    return listed(node, toTexts(timeVariables));
}

bool CExpression::IsListedVariable(CStringArray& timeVariables, CString name) {
    return isListed(toTexts(timeVariables), toText(name));
}
