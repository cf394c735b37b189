// Evaluation of a compiled kernel expression (exprparser.h) over the store.
//
// Values are value words; operators look through one-element lists to their
// element (GetScalarEx). "Empty" below means unset, blank, a null reference
// or a list without elements.
//
//   literals       integers (64-bit), floats, date-times, strings, booleans;
//                  NULL is blank;
//                  an address or reference names its object
//   [a, b]         a list of the values
//   word           juxobj: the this-object; juxuser: the current user; else
//                  the entry of that name in the local scope, then in the
//                  global scope (each a dictionary, or a list of them), else
//                  the object the word names
//   LOCAL.w        the entry of the local scope only; GLOBAL.w the global one
//   v.attr         object: the values of the attribute, read in the
//                  transaction with the read right; aggregate: the field;
//                  dictionary: the entry named as written
//   v.action(...)  object: runs the action on it (CJuxObject::CallActionEx)
//                  with the arguments and one more, written back, whose
//                  value is the call's value
//   v[i]           element i (from 0) of a list; a scalar is a list of one
//   - * / % + -    integers stay integers (division truncates toward zero);
//                  with a float the result is a float; + of a string and a
//                  string or an empty value joins the texts. Overflow and
//                  division by zero fail.
//   = == != <>     numbers by value, strings by bytes, date-times by date
//                  and time (zones not weighed), booleans by value, empty
//                  equals empty only, anything else by the kernel's value
//                  equality
//   < <= > >=      numbers with numbers, strings with strings (bytes),
//                  date-times with date-times
//   ! NOT && AND || OR
//                  on truth values as BOOLEAN makes them, evaluated from the
//                  left and only as far as needed
//   BOOLEAN(v)     false for an empty value, else the kernel's conversion
//                  (valueconvert.h): booleans, numbers not 0, the texts
//                  "true", "false", "1" and "0"
//   STRING(v)      the kernel's text of the value; empty stays empty
//   INTEGER(v)     the kernel's conversion: integers, enumerations and
//                  booleans by value, floats with an integral value, decimal
//                  texts
//
// Failures set the thread's kernel error (kernelerror.h) and return its
// code: the store's own errors for refused reads (no read right, no such
// attribute or object), the action's for failed calls, and for everything
// else the error object kErrExpressionEvaluation with a text that names
// the problem and its character position ("division by zero at 6").
#pragma once

#include "h/juxvalue.h"
#include "juxlib/address.h"
#include "juxlib/exprnode.h"

#include <string_view>
#include <vector>

namespace JuxLib {

class CJuxTransaction;

// The error objects of expressions: texts that do not compile, and
// evaluations that fail.
constexpr ObjectId kErrExpressionSyntax = MakeId(1, 494);
constexpr ObjectId kErrExpressionEvaluation = MakeId(1, 5942);

struct ExprScope {
  const CJuxTransaction& transaction;
  const CJuxValue& local;   // a dictionary or a list of dictionaries
  const CJuxValue& global;  // the same
  const CJuxValue& this_object;
};

class ExprEvaluator {
 public:
  // `tokenValues` holds the value of each token of the compiled text.
  ExprEvaluator(const std::vector<CJuxValue>& token_values, const ExprScope& scope)
      : token_values_(token_values), scope_(scope) {}

  HRESULT Evaluate(const ExprNode& node, CJuxValue& result);

  // The attribute definition whose values the last member read gave; 0
  // when the last node evaluated was no member read.
  ObjectId GetResultAttribute() const { return result_attribute_; }

 private:
  // Operand `index`, a one-element list as its element.
  HRESULT EvaluateOperand(const ExprNode& node, std::size_t index, CJuxValue& result);
  HRESULT EvaluateOperands(const ExprNode& node, CJuxValue& left, CJuxValue& right);
  HRESULT EvaluateVariable(const ExprNode& node, CJuxValue& result);
  HRESULT EvaluateScoped(const ExprNode& node, const CJuxValue& scope, CJuxValue& result);
  HRESULT EvaluateObject(const ExprNode& node, CJuxValue& result);
  HRESULT EvaluateList(const ExprNode& node, CJuxValue& result);
  HRESULT EvaluateMember(const ExprNode& node, CJuxValue& result);
  HRESULT EvaluateCall(const ExprNode& node, CJuxValue& result);
  HRESULT EvaluateIndex(const ExprNode& node, CJuxValue& result);
  HRESULT EvaluateLogical(const ExprNode& node, CJuxValue& result);
  HRESULT EvaluateNot(const ExprNode& node, CJuxValue& result);
  HRESULT EvaluateConversion(const ExprNode& node, CJuxValue& result);
  HRESULT EvaluateNegate(const ExprNode& node, CJuxValue& result);
  HRESULT EvaluateArithmetic(const ExprNode& node, CJuxValue& result);
  HRESULT EvaluateComparison(const ExprNode& node, CJuxValue& result);

  // The truth value of `value`, or a failure for a value that has none.
  HRESULT ToTruth(const ExprNode& node, const CJuxValue& value, bool& truth);
  // The object that the member token of `node` names; a failure otherwise.
  HRESULT GetMemberObject(const ExprNode& node, ObjectId& member);
  // Raises kErrExpressionEvaluation with `what` and the node's position.
  HRESULT Fail(const ExprNode& node, std::string_view what);

  const std::vector<CJuxValue>& token_values_;
  const ExprScope& scope_;
  ObjectId result_attribute_ = 0;
};

}  // namespace JuxLib
