// Kernel expressions: parsing a text into a CJuxExpression
// (CJuxRuntime::Parse), token access for token readers, and evaluation.
//
// The language (grammar in exprparser.h, meaning in expreval.h, tokens in
// exprlexer.h) in short: literals (integers, floats, date-times such as
// 2023-05-01 10:00:00, strings in double or single quotes, TRUE, FALSE,
// NULL), lists [a, b], variables of the local and global scopes (x, LOCAL.x,
// GLOBAL.x), the this-object juxobj and the current user juxuser, objects by
// address (JUX.1.1.1.84) or reference (JUXSYSTEM@1.1:objname), attribute
// access and action calls (juxobj.JUXSYSTEM@1.1:objname,
// juxobj.OVTMOSKUI@1.1001:CPGetTaskBubbleCnt(a, b)), operators + - * / % = ==
// != <> < <= > >= ! && || NOT AND OR, and the conversions BOOLEAN(v),
// STRING(v), INTEGER(v). For example
//   BOOLEAN(juxobj.JUXSYSTEM@1.1:objname = 'Home' && LOCAL.count > 2)
//
// Parse flags (bits):
//   1 kParseKeepTokens  the token table stays with the expression for
//                       GetTokenCount, GetToken and GetTokenValue
//   2 kParseCompile     compile for evaluation; the default whenever bit 3
//                       is clear (callers pass it for cached and step
//                       expressions)
//   8 kParseScanOnly    only split the text into tokens: texts that are no
//                       expression (query texts, conditions such as
//                       "$ IS NOT NULL") parse, and what the tokenizer cannot
//                       read becomes error tokens instead of a failed status.
//                       Such an expression cannot be evaluated. Token readers
//                       pass 10 with bit 0 added.
// A text that does not compile keeps its failure as the handle's status:
// the kernel error kErrExpressionSyntax with the message and the character
// position ("')' expected at 6").
//
// Tokens: kinds as JuxTokenType (exprtoken.h); start and end (exclusive) in
// characters of the text. Values: constants their value (integer, float,
// date-time, string, boolean; an address the object, or an error value when it names
// none; an empty string the blank value); object tokens (references, and
// words that name an object) the object, or an error value for a reference
// that names none; other tokens the blank value.
//
// A CJuxExpression may be evaluated on several threads at once. Its members
// (h/juxvalue.h) are the functions below; Parse is CJuxRuntime::Parse, and
// Recreate parses a text anew into an existing handle, releasing what it
// held, and answers the new status.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/juxruntime.h"

#include <cstdint>
#include <string_view>

namespace JuxLib {

class CJuxTransaction;

enum JuxParseFlags : std::uint32_t {
  kParseKeepTokens = 1,
  kParseCompile = 2,
  kParseScanOnly = 8,
};

// 0 without a token table.
std::uint32_t GetTokenCount(const CJuxExpression& expression);
// DISP_E_BADINDEX (outputs unchanged) for an index past the tokens.
HRESULT GetToken(const CJuxExpression& expression, std::uint32_t index, int& kind,
                 std::uint32_t& start, std::uint32_t& end);
// The blank value for an index past the tokens.
CJuxValue GetTokenValue(const CJuxExpression& expression, std::uint32_t index);

// Evaluates the expression in `transaction` with `local` and `global` (each
// a value list of scope dictionaries) and `thisObject`. The result is a
// value list; on failure an error value whose status is the failure (the
// thread's kernel error tells the error object). `flags` and `secondObject`
// are accepted as callers pass them and not used. `resultType`, when given,
// receives the attribute definition when the expression reads an
// attribute last, else the type object of the result's kind: String (1.11),
// Integer, Float, Boolean (1.17), DateTime, Content, ObjectRef, Interface,
// Dictionary, and for lists StringList (1.12), IntegerList, FloatList,
// ObjectList, DictionaryList; blank for an empty result and other kinds.
CJuxValue Evaluate(const CJuxExpression& expression, const CJuxTransaction& transaction,
                   const CJuxValue& local, const CJuxValue& global, std::uint32_t flags,
                   const CJuxValue& this_object, const CJuxValue& second_object,
                   CJuxObject* result_type = nullptr);

}  // namespace JuxLib
