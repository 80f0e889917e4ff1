#pragma once

#include <cstdint>
#include <string>

/// What a tree node is: an operator character, a number, a variable or a function.
enum ExprOpCode : std::uint8_t {
    kOpNone = 0,
    kOpProduct = 42,
    kOpSum = 43,
    kOpDifference = 45,
    kOpQuotient = 47,
    kOpNumber = 64,
    kOpPower = 94,
    kOpVariable = 96,
};

/// The function codes; the parser accepts their names in any letter case.
enum ExprFunctionKeyword : std::uint8_t {
    SIN = 150,
    COS = 151,
    EXP = 152,
    SQRT = 153,
    LN = 154,
    TG = 155,
    CTG = 156,
    ASIN = 157,
    ACOS = 158,
    ATG = 159,
    ACTG = 160,
    SINH = 161,
    COSH = 162,
    TGH = 163,
    CTGH = 164,
};

/// The error field of an expression and the result of its evaluations.
enum ExprErrorCode : int {
    kExprNoTree = -1,
    kExprOk = 0,
    kExprSingular = 1,
    kExprBadExpression = 2,
    kExprUnknownVariable = 3,
    kExprDomain = 4,
};

/// The kind argument of `CExpression::CreateNode`.
enum ExprNodeKind : std::uint8_t {
    kNodeOperator = 0,
    kNodeVariable = 1,
    kNodeNumber = 2,
};

/// One node of an expression tree. It owns its two children; a function keeps its argument on the left.
struct ExprNode {
    ExprNode* left = nullptr;
    ExprNode* right = nullptr;
    std::uint8_t op = kOpNone;
    double value = 0.0;
    std::wstring name;
};
