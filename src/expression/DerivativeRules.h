#pragma once

#include "expression/Nodes.h"
#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

namespace expr {

inline bool isSquareOf(const ExprNode* node, std::uint8_t function) {
    return node && node->op == kOpPower && isNumber(node->right, 2.0) && node->left && node->left->op == function;
}

inline bool isFunctionPair(const ExprNode* u, const ExprNode* v, std::uint8_t f, std::uint8_t g) {
    return u && v && ((u->op == f && v->op == g) || (u->op == g && v->op == f));
}

}  // namespace expr

// The rule engines of the two derivatives. Each rule takes a node's operands u and v, their derivatives du and
// dv (which it uses or releases) and whether each operand depends on the variable; it returns a new tree.
struct DerivativeRules {
    CExpression& self;
    const expr::Text& variable;
    const expr::Texts* list;  // the time-dependent names; null for a derivative by `variable`

    bool depends(const ExprNode* node) const {
        return list ? self.listed(node, *list) : self.containsVariable(node, variable);
    }
    ExprNode* rounded(double value) const {
        return expr::makeNumber(_wtof(CExpression::formatNumber(value, -1).c_str()));
    }
    bool same(const ExprNode* a, const ExprNode* b) const { return self.compareTrees(a, b); }

    bool squaresCancel(const ExprNode* u, const ExprNode* v) const {
        const bool shape = (expr::isSquareOf(u, SIN) && expr::isSquareOf(v, COS)) ||
                           (expr::isSquareOf(u, COS) && expr::isSquareOf(v, SIN));
        return shape && same(u->left->left, v->left->left);
    }

    ExprNode* of(const ExprNode* node);
    ExprNode* leaf(const ExprNode* node);
    ExprNode* binary(const ExprNode* node, ExprNode* du, ExprNode* dv, bool ud, bool vd);
    ExprNode* sum(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud, bool vd);
    ExprNode* difference(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud, bool vd);
    ExprNode* product(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud, bool vd);
    ExprNode* quotient(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud, bool vd);
    ExprNode* power(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud, bool vd);
    ExprNode* powerOfBase(const ExprNode* u, const ExprNode* v, ExprNode* du);
    ExprNode* powerOfBoth(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv);
    ExprNode* function(const ExprNode* node, ExprNode* dw);
    ExprNode* timeSum(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud, bool vd);
    ExprNode* timeDifference(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud, bool vd);
    ExprNode* timeProduct(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud, bool vd);
    ExprNode* timeQuotient(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud, bool vd);
    ExprNode* timePower(const ExprNode* u, const ExprNode* v, ExprNode* du, ExprNode* dv, bool ud, bool vd);
    ExprNode* timeFunction(const ExprNode* node, ExprNode* dw);
    ExprNode* tangentOfQuotient(const ExprNode* u, const ExprNode* v);

    /// The derivative of a tree made for the purpose, which is released.
    ExprNode* ofNew(ExprNode* made) {
        ExprNode* result = of(made);
        expr::deleteTree(made);
        return result;
    }
};
