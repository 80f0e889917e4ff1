/*
 * Rewrites pairs of product terms in a sum by the angle-sum identities, such as
 * sin(a)*cos(b)+cos(a)*sin(b) into sin(a+b). collectTerms() checks that the text parses, splits it
 * into terms and each term into sorted factor lists, which live in one AngleSums value. pairUp()
 * then merges one term into another wherever merge() finds equal denominators and a matching
 * identity. rebuilt() folds the numbers of the terms that are left and adds them up into the new
 * text.
 */
#include <cmath>
#include <memory>

#include "expression/Nodes.h"
#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

using namespace expr;

namespace expr {
bool isFunctionFactor(const Text& factor, const wchar_t* name);
}

namespace {

struct TermFactors {
    Texts numerator;
    Texts denominator;
};

enum class Kind { kSine, kCosine, kOther };

Kind kindOf(const Text& factor) {
    if (isFunctionFactor(factor, L"sin(")) return Kind::kSine;
    if (isFunctionFactor(factor, L"cos(")) return Kind::kCosine;
    return Kind::kOther;
}

// Moves the factors that both lists hold into `common`; what is left are the remainders.
Texts commonFactors(Texts& r, Texts& q) {
    Texts common;
    // Each match takes one entry out of both lists, so duplicates pair one to one: {2, 2, x} and
    // {2, x} share {2, x} and leave {2} and nothing.
    for (size_t i = 0; i < r.size();) {
        const auto match = std::find(q.begin(), q.end(), r[i]);
        if (match == q.end()) {
            ++i;
            continue;
        }
        common.push_back(r[i]);
        q.erase(match);
        eraseAt(r, i);
    }
    return common;
}

}  // namespace

// The working values of one angle-sum collection.
struct AngleSums {
    CExpression& self;
    std::vector<std::unique_ptr<TermFactors>> terms;

    // Takes the numeric factor out of a remainder; false when it holds a variable or there are two.
    bool coefficient(Texts& rest, double& value) {
        // Without a numeric factor the coefficient is 1; for {2, sin(x), cos(y)} it is 2 and the
        // two functions stay. A false return may leave the list already shortened, which is why
        // merge() passes copies.
        value = 1.0;
        bool found = false;
        for (size_t i = 0; i < rest.size();) {
            if (kindOf(rest[i]) != Kind::kOther) {
                ++i;
                continue;
            }
            if (found) return false;
            CExpression scratch = self.temporary();
            const bool parsed = scratch.setText(rest[i], 0) == -1;
            if (parsed && self.HasVariable(scratch.m_root)) return false;
            value = 0.0;
            if (parsed) scratch.Evaluate(value);
            found = true;
            eraseAt(rest, i);
        }
        return true;
    }

    CExpression parsed(const Text& text) {
        CExpression e = self.temporary();
        e.setText(text, 0);
        return e;
    }

    // Merges c*sin(s)*cos(o) + k*cos(s)*sin(o), where |c| equals |k|. The sign of c goes to s and
    // that of k to o, and |c| becomes a factor: c = 2 and k = -2 give sin(s-o) and 2.
    void sinePair(Texts& common, const Text& s, const Text& o, double c, double k) {
        CExpression angle = parsed(s), other = parsed(o);
        angle *= parsed(c < 0 ? L"-1" : L"1");
        other *= parsed(k < 0 ? L"-1" : L"1");
        angle += other;
        // Sine is odd, so a leading minus moves out of the angle as a factor -1.
        if (startsWith(angle.displayText(), L'-')) {
            angle *= parsed(L"-1");
            common.push_back(L"-1");
        }
        common.push_back(L"sin(" + angle.displayText() + L")");
        if (std::fabs(c) != 1.0) common.push_back(CExpression::formatNumber(std::fabs(c), -1));
    }

    // With `fourth` false, c belongs to cos(x)*cos(y) and k to sin(x)*sin(y); with true it is the
    // other way round. Equal signs give the difference of the angles, opposite signs their sum,
    // and a negative cosine product adds the factor -1.
    void cosinePair(Texts& common, CExpression& x, const CExpression& y, bool fourth, double c, double k) {
        const bool sign = fourth ? (c * k > 0 ? c < 0 : k < 0) : c < 0;
        if (sign) {
            common.push_back(L"-1");
            c = -c;
            k = -k;
        }
        if (c * k > 0) {
            x -= y;
        } else {
            x += y;
        }
        // Cosine is even, so here the minus of the angle goes without a factor -1.
        if (startsWith(x.displayText(), L'-')) x *= parsed(L"-1");
        common.push_back(L"cos(" + x.displayText() + L")");
        if (std::fabs(c) != 1.0) common.push_back(CExpression::formatNumber(std::fabs(c), -1));
    }

    bool merge(TermFactors& t, const TermFactors& p);
    void pairUp();
    Text rebuilt();
};

// Changes t only on success and leaves p for pairUp() to erase. The denominators are compared
// entry by entry, so both lists must have been sorted the same way.
bool AngleSums::merge(TermFactors& t, const TermFactors& p) {
    if (p.numerator.size() < 2 || t.denominator != p.denominator) return false;
    Texts r = t.numerator, q = p.numerator;
    Texts common = commonFactors(r, q);
    if (r.size() < 2 || r.size() > 3 || q.size() < 2 || q.size() > 3) return false;
    double c = 1.0, k = 1.0;
    if (!coefficient(r, c) || !coefficient(q, k)) return false;
    if (r.size() != 2 || q.size() != 2 || !(std::fabs(c) == std::fabs(k))) return false;
    // coefficient() has removed or refused everything but sines and cosines, so cutting three
    // characters leaves the argument with its brackets: sin(x+y) gives (x+y).
    const Text a1 = r[0].substr(3), a2 = r[1].substr(3), b1 = q[0].substr(3), b2 = q[1].substr(3);
    CExpression x = parsed(a1), y = parsed(a2);
    const Kind r0 = kindOf(r[0]), r1 = kindOf(r[1]), q0 = kindOf(q[0]), q1 = kindOf(q[1]);
    const bool qSineCosine = q0 == Kind::kSine && q1 == Kind::kCosine;
    const bool qCosineSine = q0 == Kind::kCosine && q1 == Kind::kSine;
    const bool crossed = a1 == b2 && a2 == b1, straight = a1 == b1 && a2 == b2;
    if (r0 == Kind::kSine && r1 == Kind::kCosine && ((qSineCosine && crossed) || (qCosineSine && straight))) {
        sinePair(common, a1, a2, c, k);
    } else if (r0 == Kind::kCosine && r1 == Kind::kSine && ((qSineCosine && straight) || (qCosineSine && crossed))) {
        sinePair(common, a2, a1, c, k);
    } else if (r0 == Kind::kCosine && r1 == Kind::kCosine && q0 == Kind::kSine && q1 == Kind::kSine &&
               (straight || crossed)) {
        cosinePair(common, x, y, false, c, k);
    } else if (r0 == Kind::kSine && r1 == Kind::kSine && q0 == Kind::kCosine && q1 == Kind::kCosine &&
               (straight || crossed)) {
        cosinePair(common, x, y, true, c, k);
    } else {
        return false;
    }
    CExpression::sortFactors(common, 1);
    t.numerator = common;
    return true;
}

void AngleSums::pairUp() {
    for (size_t i = 0; i < terms.size(); ++i) {
        // Erasing from the vector moves the unique_ptrs but not the TermFactors they own, so this
        // pointer stays valid through the inner loop.
        TermFactors* current = terms[i].get();
        if (current->numerator.size() < 2) continue;
        for (size_t j = i == 0 ? 1 : 0; j < terms.size();) {
            if (j == i || !merge(*current, *terms[j])) {
                ++j;
                continue;
            }
            // j is not advanced after this, as the next term has moved into its place.
            terms.erase(terms.begin() + static_cast<std::ptrdiff_t>(j));
            if (i > 0 && i == terms.size() - 1) --i;
        }
    }
}

Text AngleSums::rebuilt() {
    CExpression sum = parsed(L"0");
    for (const auto& term : terms) {
        double n = 1.0, d = 1.0;
        self.normaliseTerm(term->numerator, term->denominator, &n, &d);
        CExpression::sortFactors(term->numerator, 1);
        CExpression::sortFactors(term->denominator, 1);
        // A term whose numbers multiply to zero adds nothing; the sum starts from a parsed 0, so
        // it has a value even if all terms drop out.
        if (n == 0.0) continue;
        const double g = self.GcdOfDoubles(std::fabs(n), std::fabs(d));
        if (g != 0.0 && g != 1.0) {
            n /= g;
            d /= g;
        }
        sum += parsed(self.assembleTerm(term->numerator, term->denominator, n, d, true));
    }
    return sum.displayText();
}

void CExpression::collectTerms(Text& text) {
    removeChar(text, L' ');
    removeChar(text, L'\0');
    CExpression scratch = temporary();
    // -1 means that the text parsed. On failure this object takes over the cursor of the failed
    // parse, and the text has lost its blanks but is otherwise unchanged.
    if (scratch.setText(text, 0) != -1) {
        m_cursor = scratch.m_cursor;
        return;
    }
    const Texts terms = splitTerms(cleanedOperand(text));
    if (terms.size() < 2) return;
    AngleSums work{*this, {}};
    for (const Text& term : terms) {
        auto factors = std::make_unique<TermFactors>();
        splitFactors(term, factors->numerator, factors->denominator);
        sortFactors(factors->numerator, 1);
        sortFactors(factors->denominator, 1);
        work.terms.push_back(std::move(factors));
    }
    work.pairUp();
    text = work.rebuilt();
}
