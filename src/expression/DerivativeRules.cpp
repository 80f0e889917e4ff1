/*
 * Builds the derivative of a tree by the usual rules of calculus. of() walks down to the leftmost
 * operand, derives it with leaf(), and works back up through binary(), which picks the rule for
 * each operator from the plain or the time family. Functions go through the chain rule in
 * function() or timeFunction(). The input tree is only read: results are made of copies and of du
 * and dv, which each rule either builds in or releases. The rules fold numbers and drop factors of
 * 1 as they go, which keeps later derivatives small.
 */
#include <tuple>
#include <vector>

#include "expression/Build.h"
#include "expression/DerivativeRules.h"

using namespace expr;
using namespace expr::build;

// sin(a)/cos(a) and cos(a)/sin(a) are the tangent and the cotangent of a; null for any other quotient.
ExprNode* DerivativeRules::tangentOfQuotient(const ExprNode* u, const ExprNode* v) {
    for (const auto& [top, bottom, code] : {std::tuple{SIN, COS, TG}, std::tuple{COS, SIN, CTG}}) {
        // The result is already the derivative of the tangent or cotangent: a copy of u gets the
        // new function code, and ofNew() derives and releases it.
        if (u && v && u->op == top && v->op == bottom && same(u->left, v->left)) {
            ExprNode* changed = cp(u);
            changed->op = code;
            return ofNew(changed);
        }
    }
    return nullptr;
}

// Walks the left spine by a loop: a long sum is a tree as deep as it has terms.
ExprNode* DerivativeRules::of(const ExprNode* node) {
    std::vector<const ExprNode*> spine;
    while (node && isBinary(node->op)) {
        spine.push_back(node);
        node = node->left;
    }
    ExprNode* du = leaf(node);
    bool ud = depends(node);
    // Works from the innermost operand outwards, each rule using up du and dv and returning the
    // next du. A node depends on the variable if either operand does, so carrying ud along saves
    // searching the left part again at each step.
    for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
        const ExprNode* right = (*it)->right;
        ExprNode* dv = of(right);
        const bool vd = depends(right);
        du = binary(*it, du, dv, ud, vd);
        ud = ud || vd;
    }
    return du;
}

ExprNode* DerivativeRules::leaf(const ExprNode* node) {
    if (!node) return nullptr;
    if (node->op == kOpNumber) return num(0);
    if (node->op == kOpVariable) {
        // By variable, every other name is a constant. By time, t gives 1 and a listed name gets
        // one more prime: x becomes x', and x' becomes x''.
        if (!list) return num(node->name == variable ? 1 : 0);
        if (node->name == L"t") return num(1);
        return self.isListed(*list, node->name) ? makeVariable(node->name + L"'") : num(0);
    }
    ExprNode* dw = isFunction(node->op) ? of(node->left) : nullptr;
    // A square root has no rule here; like an unknown node it sets the error and gives a null
    // tree.
    if (!isFunction(node->op) || node->op == SQRT) {
        deleteTree(dw);
        self.m_error = kExprBadExpression;
        return nullptr;
    }
    if (!depends(node->left)) {
        deleteTree(dw);
        return num(0);
    }
    return list ? timeFunction(node, dw) : function(node, dw);
}

ExprNode* DerivativeRules::binary(const ExprNode* node, ExprNode* du, ExprNode* dv, bool ud, bool vd) {
    const ExprNode* u = node->left;
    const ExprNode* v = node->right;
    switch (node->op) {
        case kOpSum: return list ? timeSum(u, v, du, dv, ud, vd) : sum(u, v, du, dv, ud, vd);
        case kOpDifference: return list ? timeDifference(u, v, du, dv, ud, vd) : difference(u, v, du, dv, ud, vd);
        case kOpProduct: return list ? timeProduct(u, v, du, dv, ud, vd) : product(u, v, du, dv, ud, vd);
        case kOpQuotient: return list ? timeQuotient(u, v, du, dv, ud, vd) : quotient(u, v, du, dv, ud, vd);
        // Any operator not named above is treated as a power, so callers must pass a binary node.
        default: return list ? timePower(u, v, du, dv, ud, vd) : power(u, v, du, dv, ud, vd);
    }
}

ExprNode* DerivativeRules::sum(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud, bool vd) {
    // sin(w)^2 + cos(w)^2 is constant although both operands depend on the variable. Each exit
    // releases the derivative it does not return.
    if ((!ud && !vd) || squaresCancel(u, v)) return drop(du, dv), num(0);
    if (!ud) return drop(du), dv;
    if (!vd) return drop(dv), du;
    if (isZero(du) && isZero(dv)) return drop(du, dv), num(0);
    if (isZero(du)) return drop(du), dv;
    if (isZero(dv)) return drop(dv), du;
    return add(du, dv);
}

ExprNode* DerivativeRules::difference(const ExprNode*, const ExprNode*, ExprNode* du, ExprNode* dv, bool ud, bool vd) {
    if (!ud && !vd) return drop(du, dv), num(0);
    if (!ud) return drop(du), sub(num(0), dv);
    if (!vd) return drop(dv), du;
    if (isZero(du) && isZero(dv)) return drop(du, dv), num(0);
    if (isZero(dv)) return drop(dv), du;
    return sub(du, dv);
}

ExprNode* DerivativeRules::product(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud, bool vd) {
    const bool tangents = isFunctionPair(u, v, TG, CTG) || isFunctionPair(u, v, TGH, CTGH);
    // A tangent times the cotangent of the same argument is 1, so its derivative is 0; the
    // hyperbolic pair behaves alike.
    if ((!ud && !vd) || (tangents && same(u->left, v->left) && same(u->right, v->right))) return drop(du, dv), num(0);
    if (!vd) {
        drop(dv);
        if (isNumber(du) && isNumber(v)) return rounded(v->value * taken(du));
        if (isOne(du)) return drop(du), cp(v);
        return mul(cp(v), du);
    }
    if (!ud) {
        drop(du);
        if (isNumber(dv) && isNumber(u)) return rounded(u->value * taken(dv));
        if (isOne(dv)) return drop(dv), cp(u);
        return mul(cp(u), dv);
    }
    // x*x is derived as x^2, which gives 2*x rather than 1*x+1*x.
    if (same(u, v)) return drop(du, dv), ofNew(pow(cp(u), num(2)));
    return add(mul(du, cp(v)), mul(dv, cp(u)));
}

ExprNode* DerivativeRules::quotient(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud,
                                    bool vd) {
    if (!ud && !vd) return drop(du, dv), num(0);
    if (ExprNode* identity = tangentOfQuotient(u, v)) return drop(du, dv), identity;
    if (same(u, v)) return drop(du, dv), num(0);
    if (!ud) {
        drop(du);
        if (isZero(u)) return drop(dv), num(0);
        // 3/(2*x) has u = 3 and dv = 2, so the result is -6/(2*x)^2.
        if (isNumber(u) && isNumber(dv) && (v->op == kOpProduct || isVariable(v))) {
            const double value = -(u->value * dv->value);
            return drop(dv), div(rounded(value), pow(cp(v), num(2)));
        }
        if (isNumber(u)) return div(mul(rounded(-u->value), dv), pow(cp(v), num(2)));
        return div(sub(num(0), mul(cp(u), dv)), pow(cp(v), num(2)));
    }
    if (!vd) {
        drop(dv);
        if (isZero(du)) return drop(du), num(0);
        return div(du, cp(v));
    }
    // The numerator is a - b with factors of 1 left out: for x/(x+1), a is x+1 and b is x, giving
    // ((x+1)-x)/(x+1)^2. Equal parts mean a constant quotient.
    ExprNode* a = isOne(du) ? (drop(du), cp(v)) : mul(du, cp(v));
    ExprNode* b = isOne(dv) ? (drop(dv), cp(u)) : mul(dv, cp(u));
    if (same(a, b)) return drop(a, b), num(0);
    return div(sub(a, b), pow(cp(v), num(2)));
}

ExprNode* DerivativeRules::powerOfBase(const ExprNode* u, const ExprNode* v, ExprNode* du) {
    if (isZero(v)) return drop(du), num(0);
    if (isOne(v)) return du;
    // du can be dropped because a variable base has the derivative 1 when power() calls this.
    if (isNumber(v, 2.0) && isVariable(u)) return drop(du), mul(num(2), cp(u));
    if (isNumber(v)) {
        // (3*x)^4 has du = 3, so the factor is 4*3 = 12 and the result 12*(3*x)^3. For sin(x)^2
        // the lowered exponent is 1 and the base stands without a power: 2*(cos(x)*sin(x)).
        const double e = v->value - 1.0;
        ExprNode* base = e == 1.0 ? cp(u) : pow(cp(u), rounded(e));
        if (isNumber(du)) {
            const double factor = v->value * du->value;
            return drop(du), mul(rounded(factor), base);
        }
        return mul(cp(v), mul(du, base));
    }
    ExprNode* lowered = pow(cp(u), sub(cp(v), num(1)));
    if (isOne(du)) return drop(du), mul(cp(v), lowered);
    return mul(cp(v), mul(du, lowered));
}

// The derivatives of v / u are made from du and dv as they stand, not worked out again from u and v: in a tower of
// powers that would take twice as long at every level.
ExprNode* DerivativeRules::powerOfBoth(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv) {
    // The logarithm part uses up dv, so a copy is kept for the ratio v/u.
    ExprNode* const dvKept = cp(dv);
    ExprNode* logarithm = isOne(dv) ? (drop(dv), fn(LN, cp(u))) : mul(dv, fn(LN, cp(u)));
    if (same(u, v)) return deleteTree(dvKept), mul(pow(cp(u), cp(v)), add(logarithm, du));
    ExprNode* ratio = div(cp(v), cp(u));
    ExprNode* ratioDerivative = binary(ratio, cp(dvKept), cp(du), true, true);
    ExprNode* r = ratio;
    // From quotient() a number here is the 0 of a constant v/u, which then equals dv/du: x^(2*x)
    // gets 2/1 in place of 2*x/x.
    if (isNumber(ratioDerivative)) {
        deleteTree(ratio);
        r = div(cp(dvKept), cp(du));
    }
    deleteTree(ratioDerivative);
    deleteTree(dvKept);
    ExprNode* r2 = isOne(du) ? (drop(du), r) : mul(r, du);
    return mul(pow(cp(u), cp(v)), add(logarithm, r2));
}

ExprNode* DerivativeRules::power(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud, bool vd) {
    if (!ud && !vd) return drop(du, dv), num(0);
    if (!ud) {
        drop(du);
        if (isZero(u)) return drop(dv), num(0);
        // For a constant base a the derivative is ln(a)*a^v*dv: 2^x gives ln(2)*2^x, and 2^(3*x)
        // gives that form times 3.
        ExprNode* growth = mul(fn(LN, cp(u)), pow(cp(u), cp(v)));
        if (isVariable(v)) return drop(dv), growth;
        return mul(growth, dv);
    }
    if (!vd) return drop(dv), powerOfBase(u, v, du);
    return powerOfBoth(u, v, du, dv);
}

ExprNode* DerivativeRules::function(const ExprNode* node, ExprNode* dw) {
    const ExprNode* w = node->left;
    auto square = [&](std::uint8_t f) { return pow(fn(f, cp(w)), num(2)); };
    // Written as a power of 0.5 because leaf() refuses SQRT; this way the result can be derived
    // again.
    auto rootOfOneMinus = [&] { return pow(sub(num(1), pow(cp(w), num(2))), num(0.5)); };
    // Uses up dw, so a rule may call it only once and must not touch dw afterwards.
    auto negated = [&] { return mul(num(-1), dw); };
    auto times = [&](std::uint8_t f) { return isOne(dw) ? (drop(dw), fn(f, cp(w))) : mul(dw, fn(f, cp(w))); };
    switch (node->op) {
        case SIN: return times(COS);
        case COS:
            if (isOne(dw)) return drop(dw), mul(num(-1), fn(SIN, cp(w)));
            if (isNumber(dw)) return mul(rounded(-taken(dw)), fn(SIN, cp(w)));
            return mul(num(-1), mul(dw, fn(SIN, cp(w))));
        case EXP: return times(EXP);
        case LN: return div(dw, cp(w));
        case TG: return div(dw, square(COS));
        case CTG:
            if (isNumber(dw)) return div(rounded(-taken(dw)), square(SIN));
            return div(negated(), square(SIN));
        case ASIN: return div(dw, rootOfOneMinus());
        case ACOS: return div(negated(), rootOfOneMinus());
        case ATG: return div(dw, add(pow(cp(w), num(2)), num(1)));
        case ACTG: return div(negated(), add(pow(cp(w), num(2)), num(1)));
        case SINH: return times(COSH);
        case COSH: return times(SINH);
        case TGH:
            if (isNumber(dw)) return div(rounded(taken(dw)), square(COSH));
            return mul(dw, div(num(1), square(COSH)));
        // This is the hyperbolic cotangent. SQRT would land here too if leaf() did not turn it
        // away first.
        default:
            if (isNumber(dw)) return div(rounded(-taken(dw)), square(SINH));
            return mul(dw, div(num(-1), square(SINH)));
    }
}
