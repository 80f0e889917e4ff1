#include <cmath>

#include "expression/Interop.h"
#include "expression/Nodes.h"
#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

using namespace expr;

// The public operations on the host's texts and lists; the work is done on standard strings.

int CExpression::SetExpressionText(CString text, int flag) {
    return setText(toText(text), flag);
}

CString CExpression::GetExpressionText() const {
    return toCString(displayText());
}

CString CExpression::EvaluateTextNode(ExprNode* node) {
    return toCString(evaluateTextNode(node));
}

CString CExpression::PrintTree(ExprNode* node) {
    return toCString(printTree(node));
}

CString CExpression::CleanSigns() {
    return toCString(cleanSigns());
}

CString CExpression::FormatNumber(double value, int decimals) {
    return toCString(formatNumber(value, decimals));
}

CExpression::Text CExpression::numberText(double value) const {
    if (!std::isfinite(value)) m_nonFinite = true;
    return formatNumber(value, -1);
}

void CExpression::SplitLongText(const CString& text, CStringArray& chunks, int maxLength) {
    fill(chunks, splitLongText(toText(text), maxLength));
}

bool CExpression::CompareTrees(ExprNode* a, ExprNode* b) {
    return compareTrees(a, b);
}

bool CExpression::ContainsVariable(const ExprNode* node, CString name) {
    return containsVariable(node, toText(name));
}

ExprNode* CExpression::CreateNode(CString text, unsigned char kind) {
    const Text name = toText(text);
    if (kind == kNodeVariable) return makeVariable(name);
    if (kind == kNodeNumber) return makeNumber(_wtof(name.c_str()));
    return makeNode(operatorCode(name));
}

CString CExpression::GetOperatorText(const ExprNode* node) {
    return CString(node ? operatorName(node->op) : L"");
}

unsigned char CExpression::GetOperatorCode(CString name) {
    return operatorCode(toText(name));
}

void CExpression::Simplify(CString& text) {
    Text work = toText(text);
    simplify(work);
    text = toCString(work);
}

void CExpression::SumFractions(CString& text) {
    Text work = toText(text);
    sumFractions(work);
    text = toCString(work);
}

void CExpression::SplitTerms(CString text, CStringArray& terms) {
    fill(terms, splitTerms(toText(text)));
}

void CExpression::SplitFactors(CString term, CStringArray& numerator, CStringArray& denominator) {
    Texts top, bottom;
    splitFactors(toText(term), top, bottom);
    fill(numerator, top);
    fill(denominator, bottom);
}

void CExpression::FindSinCosSquare(CString& text, int start, int* position, int* length, int function) {
    findSinCosSquare(toText(text), start, position, length, function);
}

void CExpression::ApplyDoubleAngleRule(CStringArray& numerator, CStringArray& denominator) {
    Texts top = toTexts(numerator), bottom = toTexts(denominator);
    applyDoubleAngleRule(top, bottom);
    fill(numerator, top);
    fill(denominator, bottom);
}

void CExpression::SortFactors(CStringArray& list, int mode) {
    Texts items = toTexts(list);
    sortFactors(items, mode);
    fill(list, items);
}

Adesk::UInt32 CExpression::CharCodeSum(CString text) {
    Adesk::UInt32 sum = 0;
    for (const wchar_t c : toText(text)) sum += static_cast<std::uint16_t>(c);
    return sum;
}

void CExpression::CombineLikeTerms(CString& term) {
    Text work = toText(term);
    combineLikeTerms(work);
    term = toCString(work);
}

int CExpression::NormaliseTerm(CStringArray& numerator, CStringArray& denominator, double* n, double* d) {
    Texts top = toTexts(numerator), bottom = toTexts(denominator);
    const int result = normaliseTerm(top, bottom, n, d);
    fill(numerator, top);
    fill(denominator, bottom);
    return result;
}

void CExpression::CollectTerms(CString& text) {
    Text work = toText(text);
    collectTerms(work);
    text = toCString(work);
}
