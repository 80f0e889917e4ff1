#pragma once

#include "expression/Nodes.h"

// Short names for building result trees in the rule engines: each call is one new node, left operand first.
namespace expr::build {

inline ExprNode* num(double value) {
    return makeNumber(value);
}
inline ExprNode* add(ExprNode* a, ExprNode* b) {
    return makeNode(kOpSum, a, b);
}
inline ExprNode* sub(ExprNode* a, ExprNode* b) {
    return makeNode(kOpDifference, a, b);
}
inline ExprNode* mul(ExprNode* a, ExprNode* b) {
    return makeNode(kOpProduct, a, b);
}
inline ExprNode* div(ExprNode* a, ExprNode* b) {
    return makeNode(kOpQuotient, a, b);
}
inline ExprNode* pow(ExprNode* a, ExprNode* b) {
    return makeNode(kOpPower, a, b);
}
inline ExprNode* fn(std::uint8_t code, ExprNode* argument) {
    return makeNode(code, argument);
}
inline ExprNode* cp(const ExprNode* node) {
    return copyTree(node);
}
/// Releases derivatives that a rule does not use.
inline void drop(ExprNode* a, ExprNode* b = nullptr) {
    deleteTree(a);
    deleteTree(b);
}
/// The value of a number node, which is released.
inline double taken(ExprNode* node) {
    const double value = node->value;
    deleteTree(node);
    return value;
}
inline bool isOne(const ExprNode* node) {
    return isNumber(node, 1.0);
}
inline bool isZero(const ExprNode* node) {
    return isNumber(node, 0.0);
}

}  // namespace expr::build
