// Arithmetic, logic and comparison on VARIANTs with the results OLE
// Automation gives for mixed types.
//
// Operands
//   By-reference operands are read through their pointer; an object
//   (VT_DISPATCH) takes part with its default value (DISP_E_TYPEMISMATCH
//   without one). VT_UNKNOWN, VT_ERROR and arrays are DISP_E_TYPEMISMATCH;
//   VT_CY and VT_DECIMAL are DISP_E_BADVARTYPE. VT_I1 counts as VT_I2,
//   VT_UI2 and VT_INT as VT_I4, VT_UI4, VT_UINT and VT_UI8 as VT_I8 (a
//   VT_UI8 beyond the VT_I8 range is DISP_E_OVERFLOW).
//
// Results
//   - VT_NULL with anything gives VT_NULL, except in And and Or: False And
//     Null is False, True Or Null is True (0 and all ones for integers).
//   - Add, Sub, Mul: the result type is the higher operand type in the order
//     VT_UI1 < VT_I2 (also VT_BOOL) < VT_I4 < VT_I8 < VT_R4 < VT_R8 (also
//     text) < VT_DATE; VT_EMPTY takes the other's type (VT_I2 for two);
//     VT_R4 with VT_I4 or VT_I8 gives VT_R8; Date - Date and Date * x give
//     VT_R8. An integer result that overflows widens VT_UI1 -> VT_I2 ->
//     VT_I4 -> VT_I8; past VT_I8 it is DISP_E_OVERFLOW, as is a float that
//     overflows.
//   - Add of two texts, or text and VT_EMPTY, concatenates. Any other text
//     operand is read as a number (VT_R8); DISP_E_TYPEMISMATCH if it is none.
//   - VT_BOOL counts as -1 (True) or 0.
//   - Div gives VT_R8 (VT_R4 when the operands would add to VT_R4); x / 0 is
//     DISP_E_DIVBYZERO, 0 / 0 DISP_E_OVERFLOW.
//   - Mod rounds both operands to integers (half to even): floats, dates and
//     text to VT_I4 or wider, VT_EMPTY and VT_BOOL to VT_I2; the result has
//     the wider type and the sign of the dividend. x Mod 0 is
//     DISP_E_DIVBYZERO.
//   - And, Or, Not are bitwise on integers as for Mod; two VT_BOOL operands
//     (or VT_BOOL and text) give VT_BOOL, and Not keeps VT_BOOL. Text may
//     be a number or "True"/"False".
//   - Neg is 0 - x: VT_EMPTY, VT_UI1 and VT_BOOL give VT_I2, text VT_R8.
//
// `result` must hold a valid VARIANT; it is cleared before it is written
// and may be one of the operands. On failure it is unchanged.
#pragma once

#include "com/variant.h"

constexpr HRESULT VARCMP_LT = 0;
constexpr HRESULT VARCMP_EQ = 1;
constexpr HRESULT VARCMP_GT = 2;
constexpr HRESULT VARCMP_NULL = 3;

HRESULT VarAdd(const VARIANT* left, const VARIANT* right, VARIANT* result);
HRESULT VarSub(const VARIANT* left, const VARIANT* right, VARIANT* result);
HRESULT VarMul(const VARIANT* left, const VARIANT* right, VARIANT* result);
HRESULT VarDiv(const VARIANT* left, const VARIANT* right, VARIANT* result);
HRESULT VarMod(const VARIANT* left, const VARIANT* right, VARIANT* result);
HRESULT VarAnd(const VARIANT* left, const VARIANT* right, VARIANT* result);
HRESULT VarOr(const VARIANT* left, const VARIANT* right, VARIANT* result);
HRESULT VarNeg(const VARIANT* in, VARIANT* result);
HRESULT VarNot(const VARIANT* in, VARIANT* result);

// Compares two values: VARCMP_LT, VARCMP_EQ or VARCMP_GT, VARCMP_NULL
// when either is VT_NULL, or a failure code.
//   - Numbers (with VT_BOOL as -1/0 and VT_EMPTY as 0) compare by value,
//     as VT_I8 when both are integers, else as VT_R8.
//   - Texts compare by UTF-16 code units (case matters); VT_EMPTY is "".
//   - Text against a number: the text is greater.
//   - Two VT_ERROR values are equal; VT_ERROR with anything else is
//     DISP_E_TYPEMISMATCH.
// The locale is read as en-US; `flags` must be 0 (E_INVALIDARG otherwise).
HRESULT VarCmp(const VARIANT* left, const VARIANT* right, LCID lcid, ULONG flags);
