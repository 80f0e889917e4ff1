#include "expression/Build.h"
#include "expression/DerivativeRules.h"

using namespace expr;
using namespace expr::build;

namespace {

// x when the derivative is 1, else x times the derivative (the operand before the derivative).
ExprNode* chained(ExprNode* x, ExprNode* d) {
    return isOne(d) ? (drop(d), x) : mul(x, d);
}

}  // namespace

ExprNode* DerivativeRules::timeSum(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud, bool vd) {
    if ((!ud && !vd) || squaresCancel(u, v)) return drop(du, dv), num(0);
    if (isNumber(du) && isNumber(dv)) {
        const double value = du->value + dv->value;
        return drop(du, dv), rounded(value);
    }
    if (!ud) return drop(du), dv;
    if (!vd) return drop(dv), du;
    if (same(u, v)) return drop(dv), mul(num(2), du);
    return add(du, dv);
}

ExprNode* DerivativeRules::timeDifference(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud,
                                          bool vd) {
    if (!ud && !vd) return drop(du, dv), num(0);
    if (isNumber(du) && isNumber(dv)) {
        const double value = du->value - dv->value;
        return drop(du, dv), rounded(value);
    }
    if (!ud) return drop(du), mul(num(-1), dv);
    if (!vd) return drop(dv), du;
    if (same(u, v)) return drop(du, dv), num(0);
    return sub(du, dv);
}

ExprNode* DerivativeRules::timeProduct(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud,
                                       bool vd) {
    const bool tangents = isFunctionPair(u, v, TG, CTG) || isFunctionPair(u, v, TGH, CTGH);
    if ((!ud && !vd) || (tangents && same(u->left, v->left) && same(u->right, v->right))) return drop(du, dv), num(0);
    if (same(u, v)) return drop(du, dv), ofNew(pow(cp(u), num(2)));
    if (!vd) {
        drop(dv);
        if (isOne(du)) return drop(du), cp(v);
        if (isZero(v)) return drop(du), num(0);
        return mul(cp(v), du);
    }
    if (!ud) {
        drop(du);
        if (isOne(dv)) return drop(dv), cp(u);
        if (isZero(u)) return drop(dv), num(0);
        return mul(cp(u), dv);
    }
    return add(chained(cp(v), du), chained(cp(u), dv));
}

ExprNode* DerivativeRules::timeQuotient(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud,
                                        bool vd) {
    if (!ud && !vd) return drop(du, dv), num(0);
    if (ExprNode* identity = tangentOfQuotient(u, v)) return drop(du, dv), identity;
    if (same(u, v)) return drop(du, dv), num(0);
    if (!ud) {
        drop(du);
        if (isZero(u)) return drop(dv), num(0);
        if (isOne(dv)) return drop(dv), div(mul(num(-1), cp(u)), pow(cp(v), num(2)));
        return div(mul(num(-1), mul(cp(u), dv)), pow(cp(v), num(2)));
    }
    if (!vd) return drop(dv), div(du, cp(v));
    return div(sub(chained(cp(v), du), chained(cp(u), dv)), pow(cp(v), num(2)));
}

ExprNode* DerivativeRules::timePower(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud,
                                     bool vd) {
    if (!ud && !vd) return drop(du, dv), num(0);
    if (!ud) {
        drop(du);
        if (isZero(u)) return drop(dv), num(0);
        return chained(mul(fn(LN, cp(u)), pow(cp(u), cp(v))), dv);
    }
    if (!vd) {
        drop(dv);
        if (isZero(v)) return drop(du), num(0);
        if (isNumber(v, 2.0)) return chained(mul(num(2), cp(u)), du);
        if (isOne(v)) return du;
        if (isNumber(v)) return chained(mul(cp(v), pow(cp(u), rounded(v->value - 1.0))), du);
        ExprNode* lowered = pow(cp(u), sub(cp(v), num(1)));
        return mul(cp(v), chained(lowered, du));
    }
    ExprNode* logarithm = chained(fn(LN, cp(u)), dv);
    if (same(u, v)) return mul(pow(cp(u), cp(v)), add(logarithm, du));
    return mul(pow(cp(u), cp(v)), add(logarithm, chained(div(cp(v), cp(u)), du)));
}

ExprNode* DerivativeRules::timeFunction(const ExprNode* node, ExprNode* dw) {
    const ExprNode* w = node->left;
    auto square = [&](std::uint8_t f) { return pow(fn(f, cp(w)), num(2)); };
    auto rootOfOneMinus = [&] { return pow(sub(num(1), pow(cp(w), num(2))), num(0.5)); };
    switch (node->op) {
        case SIN: return chained(fn(COS, cp(w)), dw);
        case COS:
            if (isOne(dw)) return drop(dw), mul(num(-1), fn(SIN, cp(w)));
            return mul(num(-1), mul(fn(SIN, cp(w)), dw));
        case EXP: return chained(fn(EXP, cp(w)), dw);
        case LN: return div(dw, cp(w));
        case TG: return div(dw, square(COS));
        case CTG:
            if (isOne(dw)) return drop(dw), div(num(-1), square(SIN));
            return div(mul(num(-1), dw), square(SIN));
        case ASIN: return div(dw, rootOfOneMinus());
        case ACOS: return div(mul(num(-1), dw), rootOfOneMinus());
        case ATG: return div(dw, add(num(1), pow(cp(w), num(2))));
        case ACTG: return div(mul(num(-1), dw), add(pow(cp(w), num(2)), num(1)));
        case SINH: return chained(fn(COSH, cp(w)), dw);
        case COSH: return chained(fn(SINH, cp(w)), dw);
        case TGH: return chained(div(num(1), square(COSH)), dw);
        default: return chained(div(num(-1), square(SINH)), dw);
    }
}
