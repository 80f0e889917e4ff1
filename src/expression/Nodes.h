#pragma once

#include <string>

#include "vantrel/expression/ExprNode.h"

// Node makers and tests shared by the parser, the rule engines and the expansion.
namespace expr {

/// Singular values: denominators and pole distances at most this far from 0.
constexpr double kSingular = 1e-32;

bool isFunction(std::uint8_t op);
bool isBinary(std::uint8_t op);
/// The printed name of a code; empty for numbers, variables and unknown codes.
const wchar_t* operatorName(std::uint8_t op);
/// The code of an operator character or a function keyword in any letter case; 0 when none matches.
std::uint8_t operatorCode(const std::wstring& name);

ExprNode* makeNode(std::uint8_t op, ExprNode* left = nullptr, ExprNode* right = nullptr);
ExprNode* makeNumber(double value);
ExprNode* makeVariable(const std::wstring& name);
ExprNode* copyTree(const ExprNode* node);
void deleteTree(ExprNode* node);

inline bool isNumber(const ExprNode* node) {
    return node && node->op == kOpNumber;
}
inline bool isNumber(const ExprNode* node, double value) {
    return isNumber(node) && node->value == value;
}
inline bool isVariable(const ExprNode* node) {
    return node && node->op == kOpVariable;
}
inline bool isSumOrDifference(const ExprNode* node) {
    return node && (node->op == kOpSum || node->op == kOpDifference);
}

}  // namespace expr
