/*
 * Compiles expression texts and evaluates them. Parse scans the text into tokens, resolves each
 * token to a value, and unless only a scan is asked for builds the node tree; all of it lives in a
 * counted record behind CJuxExpression. Evaluate walks the tree with the resolved values and the
 * caller's scope. The token functions read the kept tokens, and the class's methods at the end
 * pass on to the free functions.
 */
#include "juxlib/expression.h"

#include "h/juxvaluearray.h"
#include "juxlib/expreval.h"
#include "juxlib/exprlexer.h"
#include "juxlib/exprparser.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/valueconvert.h"

#include <fmt/format.h>

#include <atomic>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace JuxLib {

struct JuxExpressionImp {
  std::atomic<std::int32_t> refs{1};
  std::vector<ExprToken> tokens;   // kept with kParseKeepTokens only
  // The evaluator works from these and not from the tokens, so an expression can still be
  // evaluated after its tokens were dropped.
  std::vector<CJuxValue> values;   // one per token, always
  std::unique_ptr<ExprNode> root;  // null when only scanned or not compiled
};

// Relaxed order is enough, as whoever adds a reference already works from a live one.
void JuxExpressionEx::Link(JuxExpressionImp* imp) {
  if (imp) imp->refs.fetch_add(1, std::memory_order_relaxed);
}

void JuxExpressionEx::Unlink(JuxExpressionImp* imp) {
  // fetch_sub returns the count before the step, so 1 means this was the last holder. The
  // acquire-release order makes the other holders' work on the record visible before it is
  // deleted.
  if (imp && imp->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete imp;
}

namespace {

CJuxValue ErrorValue(HRESULT code) {
  CJuxValue value;
  SetStatusValue(value, code);
  return value;
}

// A missing object becomes an error value in the token's place, so Parse goes on and does not fail
// because of it.
CJuxValue ObjectValue(std::optional<ObjectKey> key) {
  return key ? CJuxValue(Store::Get().MakeObject(*key))
             : ErrorValue(GetErrorCode(Meta::kErrNoObject));
}

// What a token stands for; see expression.h.
CJuxValue ResolveToken(ExprToken& token) {
  Store& store = Store::Get();
  switch (token.lexeme) {
    case ExprLexeme::kInteger:
      return CJuxInteger::FromInt64(token.integer);
    case ExprLexeme::kFloat: {
      CJuxValue value;
      StoreFloat(value, token.number);
      return value;
    }
    case ExprLexeme::kDateTime:
      return CJuxDateTime::FromDateTime(token.date_time);
    case ExprLexeme::kString:
      return CJuxString::FromAnsiStr(WytGuiBase::AnsiStr(token.text));
    case ExprLexeme::kTrue:
    case ExprLexeme::kFalse:
      return CJuxBoolean::FromBool(token.lexeme == ExprLexeme::kTrue);
    case ExprLexeme::kAddress:
      return ObjectValue(store.Resolve(token.text));
    case ExprLexeme::kReference: {
      // A reference without a colon is looked up as a component, one with a colon as an object's
      // reference.
      const bool component = token.text.find(':') == std::string::npos;
      const ObjectId id =
          component ? store.FindComponent(token.text) : store.FindByReference(token.text);
      return ObjectValue(id != 0 ? std::optional<ObjectKey>(ObjectKey{id, 0}) : std::nullopt);
    }
    case ExprLexeme::kIdentifier:
      // An identifier that names an object also changes its token's type, which GetToken then
      // reports. An unknown one is no error: it keeps its type and has a blank value.
      if (const ObjectId id = store.FindByReference(token.text); id != 0) {
        token.type = JUXTT_IDENTOBJECT;
        return store.MakeObject(id);
      }
      return CJuxValue();
    default:
      return CJuxValue();
  }
}

// The type object of a value's kind (the model's String, StringList ...
// objects); 0 for empty values and kinds without one.
ObjectId TypeOfValue(const CJuxValue& value) {
  // Tested first, so that a blank value has no type whatever kind it reports.
  if (IsEmptyValue(value)) return 0;
  switch (value.GetType()) {
    case CJuxType::STRING:
      return MakeId(1, 11);
    case CJuxType::STRINGARRAY:
      return MakeId(1, 12);
    case CJuxType::INTEGER:
      return MakeId(1, 13);
    case CJuxType::INTEGERARRAY:
      return MakeId(1, 14);
    case CJuxType::FLOAT:
      return MakeId(1, 15);
    case CJuxType::FLOATARRAY:
      return MakeId(1, 16);
    case CJuxType::BOOLEAN:
      return MakeId(1, 17);
    case CJuxType::DATETIME:
      return MakeId(1, 19);
    case CJuxType::CONTENT:
      return MakeId(1, 21);
    case CJuxType::OBJECT:
      return MakeId(1, 38);
    case CJuxType::OBJECTARRAY:
      return MakeId(1, 40);
    case CJuxType::INTERFACE:
      return MakeId(1, 3551);
    case CJuxType::DICTIONARY:
      return MakeId(1, 5438);
    case CJuxType::DICTIONARYARRAY:
      return MakeId(1, 5439);
    default:
      return 0;
  }
}

// Null for an index past the end, and for every index when the tokens were not kept.
const ExprToken* FindToken(const CJuxExpression& expression, std::uint32_t index) {
  const JuxExpressionImp* imp = expression.GetImp();
  return imp && index < imp->tokens.size() ? &imp->tokens[index] : nullptr;
}

}  // namespace

CJuxExpression CJuxRuntime::Parse(std::string_view text, std::uint32_t flags) {
  auto imp = std::unique_ptr<JuxExpressionImp>(new (std::nothrow) JuxExpressionImp);
  if (!imp) return CJuxExpression(E_OUTOFMEMORY, nullptr);
  std::uint32_t length = 0;
  imp->tokens = ExprLexer::Scan(text, &length);
  imp->values.reserve(imp->tokens.size());
  // Runs before the parser gets the tokens, since resolving may change a token's type, and keeps
  // values[i] the value of tokens[i].
  for (ExprToken& token : imp->tokens) imp->values.push_back(ResolveToken(token));
  HRESULT status = S_OK;
  if ((flags & kParseScanOnly) == 0) {
    ExprParseResult parsed = ExprParser::Parse(imp->tokens, length);
    imp->root = std::move(parsed.root);
    if (!imp->root) {
      // The message joins the parser's error and its position. The record is still returned with
      // the failed status, so kept tokens of a faulty text can be read.
      status = RaiseKernelError(kErrExpressionSyntax,
                                {fmt::format("{} at {}", parsed.error, parsed.position)});
    }
  }
  // Done last, as the parser needs the tokens whether or not they are kept. Clearing alone would
  // hold on to the memory, hence the shrink.
  if ((flags & kParseKeepTokens) == 0) {
    imp->tokens.clear();
    imp->tokens.shrink_to_fit();
  }
  return CJuxExpression(status, imp.release());
}

std::uint32_t GetTokenCount(const CJuxExpression& expression) {
  const JuxExpressionImp* imp = expression.GetImp();
  return imp ? static_cast<std::uint32_t>(imp->tokens.size()) : 0;
}

HRESULT GetToken(const CJuxExpression& expression, std::uint32_t index, int& kind,
                 std::uint32_t& start, std::uint32_t& end) {
  const ExprToken* token = FindToken(expression, index);
  // The three outputs stay untouched when the index is refused.
  if (!token) return DISP_E_BADINDEX;
  kind = token->type;
  start = token->start;
  end = token->end;
  return S_OK;
}

CJuxValue GetTokenValue(const CJuxExpression& expression, std::uint32_t index) {
  // The values outlive dropped tokens, but this test goes by the tokens: without kParseKeepTokens
  // every index gives a blank value.
  if (!FindToken(expression, index)) return CJuxValue();
  return expression.GetImp()->values[index];
}

CJuxValue Evaluate(const CJuxExpression& expression, const CJuxTransaction& transaction,
                   const CJuxValue& local, const CJuxValue& global, std::uint32_t /*flags*/,
                   const CJuxValue& this_object, const CJuxValue& /*secondObject*/,
                   CJuxObject* result_type) {
  // Cleared before anything can fail, so the caller never keeps a type from an earlier call.
  if (result_type) *result_type = CJuxObject();
  // A failed parse comes back as an error value with its own status. This has to stand before the
  // record is used, because an expression that ran out of memory has none.
  if (FAILED(expression.GetStatus())) return ErrorValue(expression.GetStatus());
  const JuxExpressionImp* imp = expression.GetImp();
  if (!imp->root) {
    return ErrorValue(RaiseKernelError(kErrExpressionEvaluation,
                                       {"the expression was only scanned, not compiled"}));
  }
  const ExprScope scope{transaction, local, global, this_object};
  ExprEvaluator evaluator(imp->values, scope);
  CJuxValue value;
  const HRESULT hr = evaluator.Evaluate(*imp->root, value);
  if (FAILED(hr)) return ErrorValue(hr);
  if (result_type) {
    const ObjectId type =
        evaluator.GetResultAttribute() != 0 ? evaluator.GetResultAttribute() : TypeOfValue(value);
    if (type != 0) *result_type = Store::Get().MakeObject(type);
  }
  // The result is always handed out as a list: a single value becomes a list of one, an empty
  // value an empty list. The type was taken from the value before this wrapping, so a lone text is
  // not reported as a list of texts.
  CJuxValueArray list;
  if (!IsEmptyValue(value)) {
    const HRESULT assigned = list.Assign(value);
    if (FAILED(assigned)) return ErrorValue(assigned);
  }
  return list;
}

CJuxExpression CJuxExpression::Parse(std::string_view text, std::uint32_t flags) {
  return CJuxRuntime::Parse(text, flags);
}

HRESULT CJuxExpression::Recreate(std::string_view text, std::uint32_t flags) {
  CJuxExpression parsed = Parse(text, flags);
  // The former expression is given up even when the new text has an error; the status returned is
  // that of the new text.
  MoveAssign(parsed);
  return GetStatus();
}

CJuxValue CJuxExpression::Evaluate(const CJuxTransaction& transaction, const CJuxValue& local,
                                   const CJuxValue& global, std::uint32_t flags,
                                   const CJuxValue& this_object, const CJuxValue& second_object,
                                   CJuxObject* result_type) const {
  return JuxLib::Evaluate(*this, transaction, local, global, flags, this_object, second_object,
                          result_type);
}

std::uint32_t CJuxExpression::GetTokenCount() const { return JuxLib::GetTokenCount(*this); }

HRESULT CJuxExpression::GetToken(std::uint32_t index, int& kind, std::uint32_t& start,
                                 std::uint32_t& end) const {
  return JuxLib::GetToken(*this, index, kind, start, end);
}

CJuxValue CJuxExpression::GetTokenValue(std::uint32_t index) const {
  return JuxLib::GetTokenValue(*this, index);
}

}  // namespace JuxLib
