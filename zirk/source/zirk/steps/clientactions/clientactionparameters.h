// The parameters of a client action as its step sees them: texts. The
// browser asked for the action by reference; the kernel hands its
// parameters over typed, and the step reads each one as a list of texts
// made by the parameter's type:
//
//   string types       the string
//   integers, floats   the kernel's text of the number
//   booleans           "true" or "false"
//   date-times         the base library's date, a blank and its time
//   objects            the object's address
//   enumerations       the value in decimal
//   currency amounts   the code in decimal (nothing when unset), "|" and the
//                      amount with kCurrencyFractionDigits digits
//   dictionaries       one text for the whole parameter: the kernel's client
//                      text (JUX.1.1001.1.145737) of the whole list when the
//                      parameter is multiple, else of its first element; no
//                      value gives the empty list
//   any other type     the value assigned as text
//
// A value that does not convert becomes a blank element; the conversion
// goes on.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// Fraction digits of a currency amount's text.
inline constexpr int kCurrencyFractionDigits = 2;

// The texts of `values`, a parameter of the kernel type `type`.
JuxLib::CJuxValue ConvertClientActionParameter(const JuxLib::CJuxTransaction& transaction,
                                               const JuxLib::CJuxObject& type, bool multiple,
                                               const JuxLib::CJuxValue& values);
