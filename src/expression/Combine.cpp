/*
 * Reduces one product term to a sign, a numeric coefficient and its remaining factors, and writes
 * it back as text. normaliseTerm() parses each factor, multiplies the numeric ones into n or d
 * through foldNumeric(), and hands the rest to the merging and cancelling of powers.
 * assembleTerm() builds the text from the lists and the two numbers, with factorText() bracketing
 * sums and negative factors. combineLikeTerms() runs this path for a single term and reports a
 * zero denominator through m_error.
 */
#include <cmath>

#include "expression/Nodes.h"
#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

using namespace expr;

// Does the parsed factor hold a variable; a factor that does not parse holds none.
bool CExpression::factorHoldsVariable(const ExprNode* root) {
    return root && (isVariable(root) || isVariable(root->left) || isVariable(root->right) || HasVariable(root->left) ||
                    HasVariable(root->right));
}

// Folds a numeric factor into the coefficient, or reports that the factor stays. A factor that does not parse
// stays as it is, with error 2.
bool CExpression::foldNumeric(CExpression& scratch, const Text& factor, double& coefficient) {
    if (scratch.setText(factor, 0) != -1) {
        m_error = kExprBadExpression;
        return false;
    }
    // The caller goes on to use scratch, which still holds the tree of the factor that stays.
    if (factorHoldsVariable(scratch.m_root)) return false;
    double value = 0.0;
    if (scratch.Evaluate(value) != 0) m_error = scratch.m_error;
    coefficient *= value;
    return true;
}

// Numerator {6, x} and denominator {3, y} become {x} and {y} with n = 6 and d = 3. A result of 1
// means a zero denominator; it is tested before the zero numerator, so 0/0 gives 1 too, with the
// numbers already gone from the lists.
int CExpression::normaliseTerm(Texts& numerator, Texts& denominator, double* n, double* d) {
    *n = 1.0;
    *d = 1.0;
    CExpression scratch = temporary();
    for (size_t i = 0; i < numerator.size();) {
        if (foldNumeric(scratch, numerator[i], *n)) {
            eraseAt(numerator, i);
            continue;
        }
        // Only a single term is replaced by its cleaned text, with 0-x shortened to -x; a sum
        // stays as written.
        if (scratch.m_root && splitTerms(numerator[i]).size() == 1) {
            Text clean = scratch.cleanSigns();
            if (clean.size() > 2 && startsWith(clean, L"0-")) clean.erase(0, 1);
            numerator[i] = clean;
        }
        ++i;
    }
    for (size_t i = 0; i < denominator.size();) {
        if (foldNumeric(scratch, denominator[i], *d)) {
            eraseAt(denominator, i);
            continue;
        }
        if (scratch.m_root && denominator[i].find_first_of(L"+-*/") == Text::npos)
            denominator[i] = scratch.cleanSigns();
        ++i;
    }
    if (*d == 0.0) return 1;
    if (*n == 0.0) {
        numerator = {L"0"};
        return 0;
    }
    mergePowers(numerator);
    mergePowers(denominator);
    cancelPowers(numerator, denominator);
    return 0;
}

// "*"-joined factor text of a list, sums bracketed; empty for no factors.
Text CExpression::factorText(const Texts& list) {
    Text text;
    for (const Text& f : list) {
        text += L"*";
        const Texts terms = splitTerms(f);
        if (terms.size() >= 2) {
            Text sum = joined(terms);
            if (startsWith(sum, L'+')) sum.erase(0, 1);
            text += L"(" + sum + L")";
        } else {
            text += startsWith(f, L'-') ? L"(" + f + L")" : f;
        }
    }
    // The star before each factor lets a leading 1 match too: {1, x} gives *1*x, then *x, then x.
    // A sole 1 stays here and is dropped by assembleTerm().
    replaceRepeat(text, L"*1*", L"*");
    replaceRepeat(text, L"**", L"*");
    if (startsWith(text, L'*')) text.erase(0, 1);
    return text;
}

// Sign, coefficient, numerator factors and one quotient. With `bareOne` a coefficient that reads "1" is left out.
Text CExpression::assembleTerm(const Texts& numerator, const Texts& denominator, double n, double d, bool bareOne) {
    // n = -3, d = 2, numerator {x} and denominator {y, z} give -3/2*x/(y*z). The sign is written
    // even when it is a plus, so terms can be strung together.
    Text top = factorText(numerator);
    if (top == L"1") top.clear();
    Text bottom = factorText(denominator);
    if (denominator.size() > 1) bottom = L"(" + bottom + L")";
    if (bottom == L"1") bottom.clear();
    const Text sign = (n < 0) == (d < 0) ? L"+" : L"-";
    Text coefficient;
    if (bareOne) {
        coefficient = numberText(std::fabs(n));
        if (numberText(std::fabs(d)) != L"1") coefficient += L"/" + numberText(std::fabs(d));
        if (coefficient == L"1") coefficient.clear();
    } else if (!(std::fabs(n) == 1.0 && std::fabs(d) == 1.0)) {
        coefficient = numberText(std::fabs(n));
        if (std::fabs(d) != 1.0) coefficient += L"/" + numberText(std::fabs(d));
    }
    Text term = sign;
    if (!top.empty()) {
        term += coefficient.empty() ? top : coefficient + L"*" + top;
    } else {
        term += coefficient.empty() ? L"1" : coefficient;
    }
    if (!bottom.empty()) term += L"/" + bottom;
    return term;
}

void CExpression::combineLikeTerms(Text& term) {
    if (term.empty()) return;
    Texts numerator, denominator;
    splitFactors(term, numerator, denominator);
    double n = 1.0, d = 1.0;
    if (normaliseTerm(numerator, denominator, &n, &d) == 1) {
        m_error = kExprSingular;
        return;
    }
    sortFactors(numerator, 1);
    sortFactors(denominator, 1);
    if (n == 0.0) {
        term = L"+0";
        return;
    }
    const double g = GcdOfDoubles(std::fabs(n), std::fabs(d));
    // For 6 and 4 the divisor is 2 and the coefficient becomes 3/2; a divisor of 0 is passed over,
    // as nothing can be divided by it.
    if (g != 0.0 && g != 1.0) {
        n /= g;
        d /= g;
    }
    term = assembleTerm(numerator, denominator, n, d, false);
}
