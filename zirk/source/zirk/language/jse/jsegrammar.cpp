// The expression grammar of the step language, from statement lists down to
// primaries, evaluated while it is parsed.

#include "com/bstr.h"
#include "com/safearray.h"
#include "com/varops.h"
#include "h/juxvaluearray.h"
#include "language/jse/jseparser.h"
#include "language/jse/jseprogram.h"
#include "language/jse/jsewordops.h"
#include "language/jse/objectvariant.h"
#include "wytgui/textmatch.h"

#include <new>

using JuxLib::CJuxValue;

namespace {

bool IsBlank(const VARIANT& value) { return value.vt == VT_EMPTY || value.vt == VT_NULL; }

// `value` as a text: itself when it is one, else converted into
// `converted`; `*hr` tells whether it converts.
const VARIANT* AsText(const VARIANT* value, Variant& converted, HRESULT* hr) {
  if (value->vt == VT_BSTR) return value;
  *hr = VariantChangeType(converted.Get(), value, 0, VT_BSTR);
  return converted.Get();
}

void SetBool(VARIANT* target, bool value) {
  VariantClear(target);
  target->vt = VT_BOOL;
  target->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

struct Arithmetic {
  JseOperator op;
  const char* name;
  HRESULT (*apply)(const VARIANT*, const VARIANT*, VARIANT*);
};

constexpr Arithmetic kArithmetic[] = {
    {JseOperator::kAdd, "+", VarAdd},      {JseOperator::kSubtract, "-", VarSub},
    {JseOperator::kMultiply, "*", VarMul}, {JseOperator::kDivide, "/", VarDiv},
    {JseOperator::kModulo, "%", VarMod},
};

}  // namespace

JseParser::JseParser(const JuxLib::CJuxTransaction& transaction, const CJuxValue& parameters,
                     const CJuxValue& scope, const CJuxValue& root)
    : held_(Held{transaction, parameters, scope, root}),
      transaction_(held_->transaction),
      parameters_(held_->parameters),
      scope_(held_->scope),
      root_(held_->root) {}

JseParser::JseParser(Lent, const JuxLib::CJuxTransaction& transaction, const CJuxValue& parameters,
                     const CJuxValue& scope, const CJuxValue& root)
    : transaction_(transaction), parameters_(parameters), scope_(scope), root_(root) {}

JseParser::~JseParser() {
  // The entries' words are mostly lent by the values (TakeEntries).
  if (parameter_entries_.GetWord() == parameters_.GetWord()) {
    static_cast<CJuxValue&>(parameter_entries_).Detach();
  }
  if (scope_entries_.GetWord() == scope_.GetWord())
    static_cast<CJuxValue&>(scope_entries_).Detach();
}

const CJuxValue JseParser::kNoValue;

std::unique_ptr<JseParser> JseParser::CreateForFrame(const JuxLib::CJuxTransaction& transaction,
                                                     const CJuxValue& parameters,
                                                     const CJuxValue& scope,
                                                     const CJuxValue& root) {
  return std::unique_ptr<JseParser>(new (std::nothrow)
                                        JseParser(transaction, parameters, scope, root));
}

// --- Whole texts ---

bool JseParser::BeginParse(const char* text) {
  result_ = S_OK;
  fragments_ = nullptr;
  if (!text) return Fail(E_POINTER);
  source_ = source_start_ = text;
  token_count_ = 0;
  token_text_.Release();
  token_ = SYM_JSEERROR;
  ScanToken();
  return true;
}

bool JseParser::BeginKeptParse(const char* text, JseFragmentWalk walk) {
  if (!BeginParse(text)) return false;
  if (literal_mode_ || JseParseEveryCall::Active()) return true;
  kept_fragments_ = FindJseFragments(text, walk);
  if (kept_fragments_->Compiled()) {
    fragments_ = &kept_fragments_->Fragments();
    next_fragment_ = 0;
  }
  return true;
}

bool JseParser::RunFragment(VARIANT* target, JsePendingNames* pending) {
  const JseFragment& fragment = (*fragments_)[next_fragment_++];
  if (pending) pending->insert(pending->end(), fragment.names.begin(), fragment.names.end());
  if (target) return Execute(*fragment.program, source_start_, target);
  StandAtEnd(*fragment.program, source_start_);
  return true;
}

bool JseParser::ExpectEnd() { return token_ == SYM_JSEEOF || ParseError("<EOF> expected"); }

HRESULT JseParser::EvaluateText(const char* text, CJuxValue& value) {
  if (const JseProgram* program = FindProgram(text, JseProgram::Form::kList)) {
    result_ = S_OK;
    return RunToValue(*program, text, value);
  }
  return EvaluateParsed(text, value);
}

HRESULT JseParser::EvaluateParsed(const char* text, CJuxValue& value) {
  Variant last;
  if (!BeginParse(text) || token_ == SYM_JSEEOF || !ParseArgumentList(last.Get()) || !ExpectEnd()) {
    return result_;
  }
  return TakeResult(*last.Get(), value);
}

HRESULT JseParser::TakeResult(const VARIANT& last, CJuxValue& value) {
  CJuxValue converted;
  HRESULT hr = ToKernelValue(last, converted);
  if (FAILED(hr)) return result_ = hr;
  value = std::move(converted);
  return result_;
}

HRESULT JseParser::RunStatements(const char* text) {
  Variant last;
  if (const JseProgram* program = FindProgram(text, JseProgram::Form::kStatements)) {
    result_ = S_OK;
    Execute(*program, text, last.Get());
  } else if (BeginParse(text) && ParseStatementList(last.Get())) {
    ExpectEnd();
  }
  return result_;
}

bool JseParser::EvaluateList(const char* text, VARIANT* value) {
  if (const JseProgram* program = FindProgram(text, JseProgram::Form::kList)) {
    result_ = S_OK;
    return Execute(*program, text, value);
  }
  return BeginParse(text) && ParseArgumentList(value) && ExpectEnd();
}

// --- Lists and assignments ---

bool JseParser::ParseStatementList(VARIANT* target) {
  if (!ParseAssignment(target)) return false;
  for (;;) {
    if (token_ == SYM_JSECOMMA) {
      ScanToken();
    } else if (token_ == SYM_JSESEMICOLON) {
      do ScanToken();
      while (token_ == SYM_JSESEMICOLON);
      if (token_ == SYM_JSEEOF) return true;
    } else {
      return true;
    }
    if (!ParseAssignment(target)) return false;
  }
}

bool JseParser::ParseArgumentList(VARIANT* target) {
  if (FragmentBegins(JseRule::kList)) return RunFragment(target);
  if (!ParseAssignment(target)) return false;
  while (token_ == SYM_JSECOMMA) {
    ScanToken();
    if (!ParseAssignment(target)) return false;
  }
  return true;
}

bool JseParser::ParseAssignment(VARIANT* target) {
  if (FragmentBegins(JseRule::kAssignment)) return RunFragment(target);
  NestingGuard guard(*this);
  if (guard.TooDeep()) return ParseError("expression too deeply nested");
  const Operand left = NoteOperand();
  if (!ParseConditional(target)) return false;
  if (token_ != SYM_JSEASSIGN) return true;
  if (!IsSingleIdentifier(left)) return ParseError("left side too complex");
  ScanToken();
  if (!ParseAssignment(target)) return false;
  return !target || StoreParameter(left.name, target);
}

bool JseParser::ParseConditional(VARIANT* target) {
  if (!ParseLogical(target, true)) return false;
  if (token_ != SYM_JSEQUESTION) return true;
  bool condition = false;
  if (target) {
    if (!ToBool(target, &condition)) return false;
    VariantClear(target);
  }
  ScanToken();
  if (!ParseAssignment(condition ? target : nullptr)) return false;
  if (token_ != SYM_JSECOLON) return ParseError("\":\" expected");
  ScanToken();
  return ParseAssignment(condition ? nullptr : target);
}

// "||" over "&&" over equality. A deciding left value (true for "||",
// false for "&&") ends the evaluation: the rest of the chain is only parsed.
bool JseParser::ParseLogical(VARIANT* target, bool is_or) {
  auto operand = [this, is_or](VARIANT* value) {
    return is_or ? ParseLogical(value, false) : ParseBinary(kEqualityLevel, value);
  };
  if (!operand(target)) return false;
  const JseSymbol symbol = is_or ? SYM_JSEOR : SYM_JSEAND;
  bool decided = false;
  while (token_ == symbol) {
    ScanToken();
    if (target && !decided && !Decides(target, is_or, &decided)) return false;
    if (!target || decided) {
      if (!operand(nullptr)) return false;
      continue;
    }
    Variant left = Variant::Take(target);
    Variant right;
    if (!operand(right.Get()) || !CombineLogical(is_or, left.Get(), right.Get(), target)) {
      return false;
    }
  }
  return true;
}

bool JseParser::Decides(VARIANT* value, bool is_or, bool* decided) {
  *decided = false;
  if (IsBlank(*value)) return true;
  bool holds = false;
  if (!ToBool(value, &holds)) return false;
  *decided = holds == is_or;
  return true;
}

bool JseParser::CombineLogical(bool is_or, VARIANT* left, VARIANT* right, VARIANT* target) {
  if (CombineBooleans(is_or, *left, *right, target)) return true;
  HRESULT hr = is_or ? VarOr(left, right, target) : VarAnd(left, right, target);
  return SUCCEEDED(hr) || ReportBinaryOperationError(is_or ? "||" : "&&", left, right, hr);
}

// --- Two-operand levels: equality, relational, additive, multiplicative ---

JseOperator JseParser::OperatorAt(int level) const {
  switch (level) {
    case kEqualityLevel:
      if (token_ == SYM_JSEEQUAL) return JseOperator::kEqual;
      if (token_ == SYM_JSENOTEQUAL) return JseOperator::kNotEqual;
      break;
    case kRelationalLevel:
      switch (token_) {
        case SYM_JSELOWER:
          return JseOperator::kLower;
        case SYM_JSELOWEREQUAL:
          return JseOperator::kLowerEqual;
        case SYM_JSEGREATER:
          return JseOperator::kGreater;
        case SYM_JSEGREATEREQUAL:
          return JseOperator::kGreaterEqual;
        case SYM_JSEIDENT:
          if (token_text_.View() == "in") return JseOperator::kIn;
          if (token_text_.View() == "like") return JseOperator::kLike;
          break;
        default:
          break;
      }
      break;
    case kAdditiveLevel:
      if (token_ == SYM_JSEPLUS) return JseOperator::kAdd;
      if (token_ == SYM_JSEMINUS) return JseOperator::kSubtract;
      break;
    default:
      if (token_ == SYM_JSEMUL) return JseOperator::kMultiply;
      if (token_ == SYM_JSEDIV) return JseOperator::kDivide;
      if (token_ == SYM_JSEPERCENT) return JseOperator::kModulo;
      break;
  }
  return JseOperator::kNone;
}

// Every operator of these levels is left-associative.
bool JseParser::ParseBinary(int level, VARIANT* target) {
  auto operand = [this, level](VARIANT* value) {
    return level == kMultiplicativeLevel ? ParseUnary(value) : ParseBinary(level + 1, value);
  };
  if (!operand(target)) return false;
  for (JseOperator op; (op = OperatorAt(level)) != JseOperator::kNone;) {
    ScanToken();
    if (!target) {
      if (!operand(nullptr)) return false;
      continue;
    }
    Variant left = Variant::Take(target);
    Variant right;
    if (!operand(right.Get()) || !Combine(op, left.Get(), right.Get(), target)) return false;
  }
  return true;
}

bool JseParser::Combine(JseOperator op, VARIANT* left, VARIANT* right, VARIANT* target) {
  if (word_operators_ && CombineWords(op, *left, *right, target)) return true;
  for (const Arithmetic& arithmetic : kArithmetic) {
    if (arithmetic.op != op) continue;
    HRESULT hr = arithmetic.apply(left, right, target);
    return SUCCEEDED(hr) || ReportBinaryOperationError(arithmetic.name, left, right, hr);
  }
  bool holds = false;
  if (!Relate(op, left, right, &holds)) return false;
  SetBool(target, holds);
  return true;
}

bool JseParser::Relate(JseOperator op, VARIANT* left, VARIANT* right, bool* holds) {
  *holds = false;
  const bool left_blank = IsBlank(*left);
  const bool right_blank = IsBlank(*right);
  switch (op) {
    case JseOperator::kEqual:
    case JseOperator::kNotEqual: {
      bool equal = left_blank && right_blank;
      if (!left_blank && !right_blank) {
        HRESULT order;
        if (!CompareValues(left, right, &order)) return false;
        equal = order == VARCMP_EQ;
      }
      *holds = equal == (op == JseOperator::kEqual);
      return true;
    }
    case JseOperator::kIn:
      return left_blank || right_blank || IsElementOf(left, right, holds);
    case JseOperator::kLike:
      return left_blank || Like(left, right, holds);
    default:
      break;
  }
  if (left_blank || right_blank) return true;
  HRESULT order;
  if (!CompareValues(left, right, &order)) return false;
  switch (op) {
    case JseOperator::kLower:
      *holds = order == VARCMP_LT;
      break;
    case JseOperator::kLowerEqual:
      *holds = order == VARCMP_LT || order == VARCMP_EQ;
      break;
    case JseOperator::kGreater:
      *holds = order == VARCMP_GT;
      break;
    default:
      *holds = order == VARCMP_GT || order == VARCMP_EQ;
      break;
  }
  return true;
}

// Kernel objects compare by their addresses.
bool JseParser::CompareValues(VARIANT* left, VARIANT* right, HRESULT* order) {
  if (word_operators_ && CompareWords(*left, *right, order)) return true;
  ObjectVariantToAddress(left);
  ObjectVariantToAddress(right);
  *order = VarCmp(left, right, LOCALE_SYSTEM_DEFAULT, 0);
  if (*order >= VARCMP_LT && *order <= VARCMP_NULL) return true;
  return ReportBinaryOperationError("Cmp", left, right, *order);
}

// By the kernel's value equality, against the right side as a list.
bool JseParser::IsElementOf(const VARIANT* left, const VARIANT* right, bool* holds) {
  CJuxValue needle;
  CJuxValue list;
  JuxLib::CJuxValueArray elements;
  HRESULT hr = needle.Init(*left, false);
  if (SUCCEEDED(hr)) hr = list.Init(*right, true);
  if (SUCCEEDED(hr)) hr = elements.Assign(list);
  if (FAILED(hr)) return ReportBinaryOperationError("in", left, right, hr);
  *holds = elements.Index(needle, 0) != JuxLib::kNotFound;
  return true;
}

bool JseParser::Like(const VARIANT* left, const VARIANT* right, bool* holds) {
  Variant converted_pattern;
  HRESULT hr = S_OK;
  const VARIANT* pattern = AsText(right, converted_pattern, &hr);
  if (FAILED(hr)) return ReportConversionError("String", right, hr);
  Variant converted_text;
  const VARIANT* text = AsText(left, converted_text, &hr);
  if (FAILED(hr)) return true;
  *holds = WytGuiBase::MatchStr(Utf8FromBstr(text->bstrVal), Utf8FromBstr(pattern->bstrVal), false,
                                true, '_', '%');
  return true;
}

// --- One-operand rules ---

bool JseParser::ParseUnary(VARIANT* target) {
  NestingGuard guard(*this);
  if (guard.TooDeep()) return ParseError("expression too deeply nested");
  const JseSymbol symbol = token_;
  switch (symbol) {
    case SYM_JSEPLUSPLUS:
    case SYM_JSEMINUSMINUS:
      return ParsePrefixIncrement(target);
    case SYM_JSEPLUS:
    case SYM_JSEMINUS:
    case SYM_JSENOT:
      break;
    default:
      return ParsePostfixIncrement(target);
  }
  ScanToken();
  if (!ParseUnary(target)) return false;
  if (!target || symbol == SYM_JSEPLUS) return true;
  return symbol == SYM_JSEMINUS ? Negate(target) : Not(target);
}

bool JseParser::Negate(VARIANT* value) {
  HRESULT hr = VarNeg(value, value);
  return SUCCEEDED(hr) || ReportUnaryOperationError("-", value, hr);
}

bool JseParser::Not(VARIANT* value) {
  if (IsBlank(*value)) {
    VariantClear(value);
    return true;
  }
  bool ignored;
  if (!ToBool(value, &ignored)) return false;
  HRESULT hr = VarNot(value, value);
  return SUCCEEDED(hr) || ReportUnaryOperationError("!", value, hr);
}

bool JseParser::ParsePrefixIncrement(VARIANT* target) {
  const LONG step = token_ == SYM_JSEPLUSPLUS ? 1 : -1;
  ScanToken();
  const Operand operand = NoteOperand();
  if (!ParseUnary(target)) return false;
  if (!IsSingleIdentifier(operand)) {
    return ReportError("++/-- expression", "expression too complex");
  }
  return !target || StepBefore(operand.name, step, target);
}

bool JseParser::StepBefore(std::string_view name, LONG step, VARIANT* value) {
  Variant n = Variant::I4(step);
  HRESULT hr = VarAdd(value, n.Get(), value);
  if (FAILED(hr)) return ReportBinaryOperationError("++/-- expression", value, n.Get(), hr);
  return StoreParameter(name, value);
}

bool JseParser::ParsePostfixIncrement(VARIANT* target) {
  const Operand operand = NoteOperand();
  if (!ParsePath(target)) return false;
  if (token_ != SYM_JSEPLUSPLUS && token_ != SYM_JSEMINUSMINUS) return true;
  if (!IsSingleIdentifier(operand)) {
    return ReportError("expression ++/--", "expression too complex");
  }
  const LONG step = token_ == SYM_JSEPLUSPLUS ? 1 : -1;
  ScanToken();
  return !target || StepAfter(operand.name, step, target);
}

bool JseParser::StepAfter(std::string_view name, LONG step, const VARIANT* value) {
  Variant n = Variant::I4(step);
  Variant next;
  HRESULT hr = next.CopyFrom(*value);
  if (FAILED(hr)) return ReportUnaryOperationError("copy", value, hr);
  hr = VarAdd(next.Get(), n.Get(), next.Get());
  if (FAILED(hr)) return ReportBinaryOperationError("expression ++/--", next.Get(), n.Get(), hr);
  return StoreParameter(name, next.Get());
}

// --- Primaries ---

bool JseParser::ExpectLeftParen() {
  if (token_ != SYM_JSELPAR) return ParseError("\"(\" expected");
  ScanToken();
  return true;
}

bool JseParser::ExpectRightParen() {
  if (token_ != SYM_JSERPAR) return ParseError("\")\" expected");
  ScanToken();
  return true;
}

bool JseParser::ParsePrimary(VARIANT* target) {
  if (FragmentBegins(JseRule::kPrimary)) return RunFragment(target);
  if (target) VariantClear(target);
  switch (token_) {
    case SYM_JSEIDENT:
      return ParseIdentifier(target);
    case SYM_JSELPAR:
      return ExpectLeftParen() && ParseArgumentList(target) && ExpectRightParen();
    case SYM_JSELBRACK:
      return ParseArrayLiteral(target);
    case SYM_JSESTRING:
      if (target) {
        target->bstrVal = BstrFromUtf8(token_text_.View());
        target->vt = VT_BSTR;
      }
      break;
    case SYM_JSENUMBER:
      if (target && FAILED(ScanNumber(target, token_text_))) return false;
      break;
    case SYM_JSEOBJECT:
      if (target && !ReadObject(token_text_.GetChars(), target)) return false;
      break;
    case SYM_JSEKWNULL:
      if (target) target->vt = VT_NULL;
      break;
    case SYM_JSEKWTRUE:
    case SYM_JSEKWFALSE:
      if (target) SetBool(target, token_ == SYM_JSEKWTRUE);
      break;
    default:
      return ParseError("expression expected");
  }
  ScanToken();
  return true;
}

bool JseParser::ParseArrayLiteral(VARIANT* target) {
  if (token_ != SYM_JSELBRACK) return ParseError("\"[\" expected");
  ScanToken();
  std::vector<Variant> elements;
  if (token_ != SYM_JSERBRACK) {
    for (;;) {
      Variant* element = target ? &elements.emplace_back() : nullptr;
      if (!ParseAssignment(element ? element->Get() : nullptr)) return false;
      if (token_ != SYM_JSECOMMA) break;
      ScanToken();
    }
  }
  if (token_ != SYM_JSERBRACK) return ParseError("\"]\" expected");
  ScanToken();
  return !target || MakeArray(target, elements);
}

// A zero-based SAFEARRAY of VARIANT into which `elements` are moved.
bool JseParser::MakeArray(VARIANT* target, std::vector<Variant>& elements) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(elements.size()));
  if (!array) return ReportUnaryOperationError("setarray", target, E_OUTOFMEMORY);
  void* data = nullptr;
  HRESULT hr = SafeArrayAccessData(array, &data);
  if (FAILED(hr)) {
    SafeArrayDestroy(array);
    return ReportUnaryOperationError("setarray", target, hr);
  }
  auto* slots = static_cast<VARIANT*>(data);
  for (Variant& element : elements) *slots++ = element.Detach();
  SafeArrayUnaccessData(array);
  VariantClear(target);
  target->vt = VT_ARRAY | VT_VARIANT;
  target->parray = array;
  return true;
}

// --- Helpers ---

// An identifier's text is its source bytes, which outlive the token text.
JseParser::Operand JseParser::NoteOperand() const {
  if (token_ != SYM_JSEIDENT) return {false, {}, token_count_};
  return {true, {token_start_, static_cast<std::size_t>(source_ - token_start_)}, token_count_};
}

bool JseParser::IsSingleIdentifier(const Operand& operand) const {
  return operand.identifier && token_count_ - operand.count <= 1;
}

bool JseParser::ToBool(VARIANT* value, bool* out) {
  if (value->vt == VT_BOOL) {
    *out = value->boolVal != VARIANT_FALSE;
    return true;
  }
  HRESULT hr = VariantChangeType(value, value, 0, VT_BOOL);
  if (FAILED(hr)) return ReportConversionError("bool", value, hr);
  *out = value->boolVal != VARIANT_FALSE;
  return true;
}
