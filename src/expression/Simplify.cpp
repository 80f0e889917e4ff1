/*
 * Simplifies the text of a sum by cutting it into signed terms and rewriting them. simplify drives
 * a Simplification through fixed steps: numbers are taken out, products go to combineLikeTerms,
 * like terms are added, the constant is put back, the terms are sorted, and matching sin^2 and
 * cos^2 terms are merged. The steps hand their work on through the lists terms and result and
 * count on a leading sign on the terms. scratch parses and evaluates single terms, while errors
 * are gathered in self.
 */
#include <cmath>

#include "expression/Nodes.h"
#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

using namespace expr;

namespace {

// A term cut into its coefficient text and its rest, the rest ending in the mark '%'.
struct Coefficient {
    Text rest;
    Text text;
};

// Splits "-3/4*x" into "-3/4" and "x%", and "+2/x" into "+2" and "/x%". A term with no leading
// number gets 1 or -1. The closing '%' also stops the digit scans before the end of the text.
Coefficient coefficientOf(const Text& term) {
    const bool negative = startsWith(term, L'-');
    Coefficient out{(isSign(term[0]) ? term.substr(1) : term) + L"%", negative ? L"-1" : L"1"};
    Text& a = out.rest;
    if (!isDigit(a[0])) return out;
    size_t b = 0;
    while (isDigit(a[b]) || a[b] == L'.') ++b;
    if (a[b] == L'/' && isDigit(a[b + 1])) {
        ++b;
        while (isDigit(a[b]) || a[b] == L'.') ++b;
    }
    // A number followed by neither operator is no coefficient: it may stand alone or be the base
    // of a power, so "2^x" stays whole in the rest.
    if (a[b] != L'*' && a[b] != L'/') {
        out.text = negative ? L"-1" : L"+1";
        return out;
    }
    out.text = (negative ? L"-" : L"+") + a.substr(0, b);
    a.erase(0, a[b] == L'*' ? b + 1 : b);
    return out;
}

// A rest that is exactly sin(u)^2 or cos(u)^2, its bracket closing right before the "^2".
bool isPureSquare(const Text& rest, const wchar_t* name) {
    return rest.size() > 8 && startsWith(rest, name) && endsWith(rest, L"^2%") &&
           closingBracket(rest, 3) == rest.size() - 4;
}

Text withSign(const Text& c) {
    return isSign(c[0]) ? c : L"+" + c;
}

// Joins a coefficient and a rest into one signed term and drops the mark: "5" and "x%" give
// "+5*x", "1" and "/x%" give "+1/x". A coefficient of 1 or -1 shows its digit only where no other
// numerator is left.
Text rebuilt(Text c, Text a) {
    if (c == L"+1") c = L"1";
    if (c == L"1") {
        if (a == L"%") {
            a = L"+1%";
        } else if (startsWith(a, L'*')) {
            a[0] = L'+';
        } else if (!startsWith(a, L'/')) {
            a.insert(0, 1, L'+');
        } else {
            a.insert(0, L"+1");
        }
        a.pop_back();
        return a;
    }
    if (c == L"-1") {
        if (a == L"%") {
            a = L"-1%";
        } else if (startsWith(a, L'/')) {
            a.insert(0, L"-1");
        } else if (startsWith(a, L'*')) {
            a[0] = L'-';
        } else {
            a.insert(0, 1, L'-');
        }
        a.pop_back();
        return a;
    }
    Text t = c + (startsWith(a, L'/') || startsWith(a, L'*') ? L"" : L"*") + a;
    if (!isSign(t[0])) t.insert(0, 1, L'+');
    t.pop_back();
    if (endsWith(t, L'*')) t.pop_back();
    return t;
}

int depthAt(const Text& text, size_t p) {
    return count(text, L'(', 0, p) - count(text, L')', 0, p);
}

// A square that is a whole numerator factor of its term.
bool wholeFactor(const Text& term, int p, int length) {
    // A '/' before the square puts it in a denominator, so "+y/sin(x)^2" is refused while
    // "+y*sin(x)^2/z" passes.
    const size_t at = static_cast<size_t>(p), end = at + static_cast<size_t>(length);
    if (at == 0 || depthAt(term, at) != 0) return false;
    const wchar_t before = term[at - 1];
    if (!(before == L'*' || (at == 1 && isSign(before)))) return false;
    return end >= term.size() || term[end] == L'*' || term[end] == L'/';
}

// Tidies the operators left around a removed square so that two remainders can be compared as
// text; "+2**y" becomes "+2*y". The result serves only for comparison, and repairCut mends the
// text that is kept.
Text cleanedCut(Text s) {
    replaceAll(s, L"**", L"*");
    replaceAll(s, L"*/", L"/");
    replaceAll(s, L"-*", L"-");
    replaceAll(s, L"+*", L"+");
    if (endsWith(s, L'*')) s.pop_back();
    return s;
}

void repairCut(Text& s, size_t p) {
    if (p == s.size()) {
        if (s[p - 1] == L'*') {
            s.erase(p - 1, 1);
        } else {
            s += L"1";
        }
    } else if (s[p] == L'/') {
        if (isSign(s[p - 1])) {
            s.insert(p, L"1");
        } else {
            s.erase(p - 1, 1);
        }
    } else {
        s.erase(p, 1);
    }
}

}  // namespace

// The working values of one simplification.
struct Simplification {
    CExpression& self;
    Texts terms;
    Texts result;
    // The numeric part as a text sum such as "0+2", kept apart from the terms until addConstant
    // reduces it.
    Text constant = L"0";
    CExpression scratch;

    // Leaves the parsed term in scratch, where valueOf and cleanSigns then use it, so this must be
    // called first. A term that doesn't parse counts as holding a variable and therefore never
    // enters a numeric sum.
    bool holdsVariable(const Text& term, bool& parsed) {
        parsed = scratch.setText(term, 0) == -1;
        return !parsed || self.factorHoldsVariable(scratch.m_root);
    }

    double valueOf() {
        double value = 0.0;
        if (scratch.Evaluate(value) != 0) self.m_error = scratch.m_error;
        return value;
    }

    Text signedNumber(double sum) {
        if (sum > 0) return L"+" + self.numberText(sum);
        if (sum < 0) return self.numberText(sum);
        // NaN fails both comparisons above. The text is dropped here, so the call matters only for
        // what numberText does to self.
        if (!std::isfinite(sum)) self.numberText(sum);
        return {};
    }

    void separateNumbers() {
        double sum = 0.0;
        for (size_t i = 0; i < terms.size();) {
            bool parsed = false;
            if (!holdsVariable(terms[i], parsed)) {
                sum += valueOf();
                eraseAt(terms, i);
                continue;
            }
            if (!parsed) {
                self.m_error = kExprBadExpression;
                ++i;
                continue;
            }
            // The '#' ties the replacement to the start of the term: "0-x" would lose its zero,
            // while "10-x" is left alone.
            Text term = L"#" + scratch.cleanSigns();
            replaceAll(term, L"#0-", L"-");
            if (startsWith(term, L'#')) term.erase(0, 1);
            if (term.empty() || !isSign(term[0])) term.insert(0, 1, L'+');
            terms[i++] = term;
        }
        const Text number = signedNumber(sum);
        if (!number.empty()) constant = number;
    }

    void canonicalProducts() {
        for (Text& term : terms)
            if (term.find_first_of(L"*^/") != Text::npos && scratch.setText(term, 0) == -1) self.combineLikeTerms(term);
    }

    void likeTerms() {
        if (terms.size() == 1) {
            result.push_back(terms[0]);
            return;
        }
        while (!terms.empty()) {
            Coefficient first = coefficientOf(terms[0]);
            for (size_t j = 1; j < terms.size();) {
                const Coefficient other = coefficientOf(terms[j]);
                if (squarePair(first.rest, other.rest)) {
                    // With equal arguments, a*sin^2 + b*cos^2 is b + (a-b)*sin^2:
                    // 3*sin(x)^2+2*cos(x)^2 adds 2 to the constant and leaves "+3-2" as the
                    // coefficient. The same holds with the two functions exchanged.
                    constant += withSign(other.text);
                    first.text += negatedSign(other.text);
                    eraseAt(terms, j);
                } else if (other.rest == first.rest) {
                    first.text += withSign(other.text);
                    eraseAt(terms, j);
                } else {
                    ++j;
                }
            }
            self.sumFractions(first.text);
            if (first.text != L"0") result.push_back(rebuilt(first.text, first.rest));
            eraseAt(terms, 0);
        }
    }

    bool squarePair(const Text& a, const Text& b) {
        const bool kinds = (isPureSquare(a, L"sin(") && isPureSquare(b, L"cos(")) ||
                           (isPureSquare(a, L"cos(") && isPureSquare(b, L"sin("));
        if (!kinds) return false;
        const Text argument = a.substr(3, a.size() - 4);
        if (argument != b.substr(3, b.size() - 4)) return false;
        Texts numerator, denominator;
        self.splitFactors(argument, numerator, denominator);
        return numerator.size() == 1 && denominator.empty();
    }

    void addConstant() {
        self.sumFractions(constant);
        if (constant == L"0") return;
        result.push_back(withSign(constant));
    }

    // The sort may have moved the constant, so it and any other result without a variable are
    // summed again into one number at the end.
    void oneConstantLast() {
        double sum = 0.0;
        for (size_t i = 0; i < result.size();) {
            bool parsed = false;
            if (holdsVariable(result[i], parsed)) {
                ++i;
                continue;
            }
            sum += valueOf();
            eraseAt(result, i);
        }
        const Text number = signedNumber(sum);
        if (!number.empty()) result.push_back(number);
    }

    bool mergeSquare(size_t i, int p, int length, int function);
    void crossSquares();
};

// Looks for a second term that differs from term i only in having the other function's square of
// the same argument, and replaces both by what they share: "+2*y*sin(x)^2" and "+2*y*cos(x)^2"
// become "+2*y". Returns false and changes nothing when there is none.
bool Simplification::mergeSquare(size_t i, int p, int length, int function) {
    const Text& term = result[i];
    const Text u = term.substr(static_cast<size_t>(p) + 3, static_cast<size_t>(length) - 3);
    Text s = term;
    s.erase(static_cast<size_t>(p), static_cast<size_t>(length));
    const Text cleanS = cleanedCut(s);
    for (size_t j = i == 0 ? 1 : 0; j < result.size(); ++j) {
        if (j == i) continue;
        const Text& other = result[j];
        int q = -1, lq = -1;
        for (CExpression::findSinCosSquare(other, 0, &q, &lq, function == 0 ? 1 : 0); q != -1;
             CExpression::findSinCosSquare(other, q + 1, &q, &lq, function == 0 ? 1 : 0)) {
            if (!wholeFactor(other, q, lq)) continue;
            if (other.substr(static_cast<size_t>(q) + 3, static_cast<size_t>(lq) - 3) != u) continue;
            Text t = other;
            t.erase(static_cast<size_t>(q), static_cast<size_t>(lq));
            if (cleanedCut(t) != cleanS) continue;
            repairCut(s, static_cast<size_t>(p));
            // Term i must be stored before the erase, which shifts its index when j is smaller.
            result[i] = s;
            eraseAt(result, j);
            return true;
        }
    }
    return false;
}

void Simplification::crossSquares() {
    for (size_t i = 0; i + 1 < result.size(); ++i) {
        int sineStart = 0, cosineStart = 0;
        bool sineActive = true;
        while (i < result.size()) {
            int p = -1, length = -1, function = 1;
            if (sineActive) {
                CExpression::findSinCosSquare(result[i], sineStart, &p, &length, 1);
                if (p == -1) {
                    sineActive = false;
                } else {
                    sineStart = p + 1;
                    if (!wholeFactor(result[i], p, length)) p = -1;
                }
            }
            if (p == -1) {
                function = 0;
                CExpression::findSinCosSquare(result[i], cosineStart, &p, &length, 0);
                if (p == -1 || !wholeFactor(result[i], p, length)) break;
                cosineStart = p + 1;
            }
            mergeSquare(i, p, length, function);
        }
    }
}

void CExpression::simplify(Text& text) {
    // bracketDepth gives -1 when the counts of opening and closing brackets differ; the text then
    // stays unchanged and only m_error is set.
    const int depth = bracketDepth(text);
    if (depth < 0 || depth > kMaxNesting) {
        m_error = kExprBadExpression;
        return;
    }
    const Text original = text;
    // The flag is cleared to see whether this call meets a non-finite number, and the earlier
    // state is merged back at the end.
    const bool outerNonFinite = m_nonFinite;
    m_nonFinite = false;
    Simplification work{*this, splitTerms(cleanedOperand(text)), {}, L"0", temporary()};
    work.separateNumbers();
    work.canonicalProducts();
    work.likeTerms();
    work.addConstant();
    sortFactors(work.result, 0);
    work.oneConstantLast();
    work.crossSquares();
    text = joined(work.result);
    if (text.empty()) text = L"0";
    if (startsWith(text, L'+')) text.erase(0, 1);
    if (m_nonFinite) {
        // After a non-finite number the rewritten text can't be used, so the input is restored; an
        // error already recorded is kept.
        text = original;
        if (m_error == 0) m_error = kExprDomain;
    }
    m_nonFinite = m_nonFinite || outerNonFinite;
}

// Adds a text sum of numbers and fractions over a common denominator. For "1/2+1/3", with
// GcdOfDoubles giving 1 both times, common is 3*(2/1) = 6, the sum is 3+2 = 5 and the result
// "5/6". A single term returns as it came, sign included.
void CExpression::sumFractions(Text& text) {
    const Texts terms = splitTerms(text);
    if (terms.size() == 1) return;
    std::vector<double> tops, bottoms;
    for (const Text& term : terms) {
        const size_t slash = term.find(L'/');
        Text top = term.substr(0, slash);
        if (startsWith(top, L'+')) top.erase(0, 1);
        tops.push_back(_wtof(top.c_str()));
        bottoms.push_back(slash == Text::npos ? 1.0 : _wtof(term.substr(slash + 1).c_str()));
    }
    double common = bottoms[0];
    for (size_t k = 1; k < bottoms.size(); ++k) common = bottoms[k] * (common / GcdOfDoubles(bottoms[k], common));
    double sum = 0.0;
    for (size_t k = 0; k < tops.size(); ++k) sum += tops[k] / bottoms[k] * common;
    if (sum == 0.0) {
        text = L"0";
        return;
    }
    const double g = GcdOfDoubles(sum, common);
    if (g != 1.0) {
        sum /= g;
        common /= g;
    }
    text = numberText(sum);
    if (common != 1.0) text += L"/" + numberText(common);
}
