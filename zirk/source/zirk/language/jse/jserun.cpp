// Running a compiled step-language text: each operation of the program over
// a stack of VARIANTs, with the scanner set to the place where the parse
// would stand, so that every report reads as the parse's would.
//
// Texts read from the parameters, text constants and joins of them stay
// the kernel's texts (UTF-8) on the stack, in a VARIANT of a type of the
// run's own, until an operation needs them as a BSTR: comparing, joining,
// "like" and "in" work on their bytes where the BSTR would give the same,
// and a text that ends the run goes back to the kernel as it is.

#include "h/engineerror.h"
#include "h/juxvaluearray.h"
#include "language/jse/jseparser.h"
#include "language/jse/jseprogram.h"
#include "language/jse/jseprogramcache.h"
#include "language/jse/jsewordops.h"
#include "wytgui/textmatch.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// The run's own VARIANT types: llVal holds the word of a kernel text, or
// of the kernel list that a run's last array literal makes when its value
// goes to the kernel, with one reference. They never leave the run.
constexpr VARTYPE kKernelText = 0x0FFF;
constexpr VARTYPE kKernelList = 0x0FFE;

bool IsKernelText(const VARIANT& value) { return value.vt == kKernelText; }

// The block of a kernel text: the word's payload, never null.
AnsiStr::Imp* TextBlock(const VARIANT& value) {
  return reinterpret_cast<AnsiStr::Imp*>(static_cast<std::int64_t>(value.llVal) >> 8);
}

std::string_view TextBytes(const VARIANT& value) {
  const AnsiStr::Imp* block = TextBlock(value);
  return {block->GetChars(), block->GetLength()};
}

// Takes over the reference of `word`, a kernel text's word.
void PutKernelText(VARIANT* slot, std::uint64_t word) {
  slot->vt = kKernelText;
  slot->llVal = static_cast<LONGLONG>(word);
}

// ASCII converts to and from UTF-16 unit for unit, in the same order.
bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The bytes of a text operand, a kernel text or a constant's text; empty
// for any other.
std::string_view TextOf(const VARIANT& value, const AnsiStr* constant) {
  if (constant) return {constant->GetChars(), constant->GetLength()};
  return IsKernelText(value) ? TextBytes(value) : std::string_view();
}

// A value that owns nothing: a copy is the word itself.
bool OwnsNothing(const VARIANT& value) {
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_R8:
    case VT_BOOL:
      return true;
    default:
      return false;
  }
}

// As VariantClear and VariantCopy, in place for the values that own
// nothing, without a call for each operand.
void ClearValue(VARIANT* value) {
  if (OwnsNothing(*value)) {
    *value = VARIANT{};
  } else if (value->vt == kKernelText || value->vt == kKernelList) {
    JuxLib::ReleaseKernelValue(static_cast<std::uint64_t>(value->llVal));
    *value = VARIANT{};
  } else {
    VariantClear(value);
  }
}

HRESULT CopyValue(VARIANT* target, const VARIANT& value) {
  if (!OwnsNothing(value)) return VariantCopy(target, &value);
  *target = value;
  return S_OK;
}

// An operand taken off the stack for the length of one operation.
class TakenValue {
 public:
  explicit TakenValue(VARIANT* slot) : value_(*slot) { *slot = VARIANT{}; }
  ~TakenValue() { ClearValue(&value_); }
  TakenValue(const TakenValue&) = delete;
  TakenValue& operator=(const TakenValue&) = delete;

  VARIANT* Get() { return &value_; }

 private:
  VARIANT value_;
};

}  // namespace

// The values of one run, cleared when it ends; programs of ordinary depth
// run without an allocation.
class JseStack {
 public:
  explicit JseStack(std::uint32_t depth)
      : slots_(depth <= kInline ? inline_ : (heap_ = std::make_unique<VARIANT[]>(depth)).get()) {}
  ~JseStack() { Pop(size_); }
  JseStack(const JseStack&) = delete;
  JseStack& operator=(const JseStack&) = delete;

  VARIANT* Push() {
    VARIANT* slot = &slots_[size_++];
    *slot = VARIANT{};
    return slot;
  }
  // The value `below` places under the top.
  VARIANT* Top(std::uint32_t below = 0) { return &slots_[size_ - 1 - below]; }
  // The first of the `count` top values.
  VARIANT* Last(std::uint32_t count) { return &slots_[size_ - count]; }
  void Pop(std::uint32_t count = 1) {
    for (; count > 0; --count) ClearValue(&slots_[--size_]);
  }

 private:
  static constexpr std::uint32_t kInline = 16;

  VARIANT inline_[kInline];
  std::unique_ptr<VARIANT[]> heap_;
  VARIANT* slots_;
  std::uint32_t size_ = 0;
};

const JseProgram* JseParser::FindProgram(const char* text, JseProgram::Form form) {
  if (!text) return nullptr;
  // A parser mostly runs one text again and again (a condition in a loop).
  if (!last_program_ || text != last_text_ || !last_program_->Reads(text, form, literal_mode_)) {
    last_program_ = FindJseProgram(text, form, literal_mode_);
    last_text_ = text;
  }
  return last_program_->Compiled() ? last_program_.get() : nullptr;
}

bool JseParser::PlainValue(VARIANT* value) {
  // A kernel list ends a run; nothing reads it as a VARIANT.
  if (value->vt == kKernelList) return Fail(E_UNEXPECTED);
  if (!IsKernelText(*value)) return true;
  const CJuxValue text = CJuxValue::Adopt(static_cast<std::uint64_t>(value->llVal));
  *value = VARIANT{};
  if (SUCCEEDED(text.CopyTo(value))) return true;
  return Fail(ReportEngineErrorText("CJuxValue.CopyTo failed (occurrence 2)"));
}

bool JseParser::PlainValues(VARIANT* first, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!PlainValue(first + i)) return false;
  }
  return true;
}

bool JseParser::KeepText(const CJuxValue& value, VARIANT* target) {
  if (value.GetTag() != JuxLib::JuxTag::kString || !value.OwnsReference() ||
      value.IsNullReference() ||
      *static_cast<const AnsiStr::Imp*>(value.GetPointer())->GetChars() == 0) {
    return false;
  }
  CJuxValue copy = value;
  PutKernelText(target, copy.Detach());
  return true;
}

bool JseParser::TakeKernelText(VARIANT* value, CJuxValue& out) {
  if (value->vt != kKernelList && (!IsKernelText(*value) || !IsAscii(TextBytes(*value)))) {
    return false;
  }
  out = CJuxValue::Adopt(static_cast<std::uint64_t>(value->llVal));
  *value = VARIANT{};
  return true;
}

namespace {

// Relate's answer for two texts in the order `order`.
bool Holds(JseOperator op, int order) {
  switch (op) {
    case JseOperator::kEqual:
      return order == 0;
    case JseOperator::kNotEqual:
      return order != 0;
    case JseOperator::kLower:
      return order < 0;
    case JseOperator::kLowerEqual:
      return order <= 0;
    case JseOperator::kGreater:
      return order > 0;
    default:
      return order >= 0;
  }
}

void PutBool(VARIANT* target, bool value) {
  target->vt = VT_BOOL;
  target->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

// «+» of two ASCII texts as a kernel text into the empty `target`; a left
// text that no one else holds grows in place. False when out of memory.
bool JoinTexts(VARIANT* left, std::string_view right, VARIANT* target) {
  const std::string_view bytes = TextBytes(*left);
  AnsiStr joined = AnsiStr::Adopt(TextBlock(*left));
  *left = VARIANT{};
  joined.AppendSlice(right.data(), right.size(),
                     static_cast<std::uint32_t>(2 * (bytes.size() + right.size())));
  const bool appended = joined.GetLength() == bytes.size() + right.size();
  CJuxValue word = JuxLib::CJuxString::FromAnsiStr(joined);
  PutKernelText(appended ? target : left, word.Detach());
  return appended;
}

// Two VT_I8, as numbers are read and written: «+», «-», «*», «%» and the
// comparisons, giving what CombineWords and Relate give, into the empty
// `target`.
bool CombineNumbers(JseOperator op, const VARIANT& left, const VARIANT& right, VARIANT* target) {
  if (left.vt != VT_I8 || right.vt != VT_I8) return false;
  const std::int64_t x = left.llVal;
  const std::int64_t y = right.llVal;
  switch (op) {
    case JseOperator::kEqual:
    case JseOperator::kNotEqual:
    case JseOperator::kLower:
    case JseOperator::kLowerEqual:
    case JseOperator::kGreater:
    case JseOperator::kGreaterEqual:
      PutBool(target, Holds(op, x < y ? -1 : (y < x ? 1 : 0)));
      return true;
    default: {
      std::int64_t result = 0;
      if (!CombineIntegers(op, x, y, &result)) return false;
      target->vt = VT_I8;
      target->llVal = result;
      return true;
    }
  }
}

}  // namespace

bool JseParser::CombineTexts(JseOperator op, VARIANT* left, const VARIANT* right,
                             const AnsiStr* right_text, const std::vector<AnsiStr>* right_elements,
                             VARIANT* target) {
  const std::string_view x = TextOf(*left, nullptr);
  if (x.empty()) return false;
  if (op == JseOperator::kIn) {
    if (!right_elements || right_elements->empty() || !IsAscii(x)) return false;
    bool found = false;
    for (const AnsiStr& element : *right_elements) found = found || element.View() == x;
    PutBool(target, found);
    return true;
  }
  const std::string_view y = TextOf(*right, right_text);
  if (y.empty()) return false;
  switch (op) {
    case JseOperator::kAdd:
      return IsAscii(x) && IsAscii(y) && JoinTexts(left, y, target);
    case JseOperator::kLike:
      if (!IsAscii(x) || !IsAscii(y)) return false;
      PutBool(target, WytGuiBase::MatchStr(x, y, false, true, '_', '%'));
      return true;
    case JseOperator::kEqual:
    case JseOperator::kNotEqual:
    case JseOperator::kLower:
    case JseOperator::kLowerEqual:
    case JseOperator::kGreater:
    case JseOperator::kGreaterEqual:
      // Equal bytes are equal texts however they convert.
      if (x != y && (!IsAscii(x) || !IsAscii(y))) return false;
      PutBool(target, Holds(op, x.compare(y)));
      return true;
    default:
      return false;
  }
}

// Inline in Execute's loop: one loop, no call for each operation.
[[gnu::always_inline]] inline bool JseParser::Step(const JseProgram& program,
                                                   const JseInstruction& instruction,
                                                   std::uint32_t& next, JseStack& stack) {
  switch (instruction.code) {
    case JseOpCode::kConstant: {
      if (const AnsiStr& text = program.ConstantTextAt(instruction.a); !text.IsEmpty()) {
        PutKernelText(stack.Push(), JuxLib::CJuxString::FromAnsiStr(text).Detach());
        return true;
      }
      const HRESULT hr = CopyValue(stack.Push(), *program.ConstantAt(instruction.a).Get());
      return SUCCEEDED(hr) || Fail(hr);
    }
    case JseOpCode::kReadName:
      if (instruction.b != kNoPredefined) return ReadPredefined(instruction.b, stack.Push());
      return ReadParameter(program.KeyAt(instruction.a), stack.Push(), true,
                           &program.HintAt(instruction.a));
    case JseOpCode::kReadObject:
      return ReadObject(program.NameAt(instruction.a).c_str(), stack.Push());
    case JseOpCode::kFailParse:
      return ParseError(program.NameAt(instruction.a));
    case JseOpCode::kPop:
      stack.Pop();
      return true;
    case JseOpCode::kStore: {
      CJuxValue text;
      VARIANT* top = stack.Top();
      if (IsKernelText(*top) && IsAscii(TextBytes(*top))) {
        text = CJuxValue::Adopt(static_cast<std::uint64_t>(top->llVal));
        const HRESULT hr = SetParameterValue(program.KeyAt(instruction.a), text);
        top->llVal = static_cast<LONGLONG>(text.Detach());
        return Stored(hr, program.KeyAt(instruction.a).Text());
      }
      return PlainValue(top) && StoreParameter(program.KeyAt(instruction.a), top);
    }
    case JseOpCode::kJumpIfFalse: {
      bool holds = false;
      if (!PlainValue(stack.Top()) || !ToBool(stack.Top(), &holds)) return false;
      stack.Pop();
      if (!holds) next = instruction.a;
      return true;
    }
    case JseOpCode::kJump:
      next = instruction.a;
      return true;
    case JseOpCode::kLogicalTest: {
      bool decided = false;
      if (!PlainValue(stack.Top()) || !Decides(stack.Top(), instruction.b != 0, &decided)) {
        return false;
      }
      if (decided) next = instruction.a;
      return true;
    }
    case JseOpCode::kLogical: {
      if (!PlainValues(stack.Last(2), 2)) return false;
      TakenValue left(stack.Top(1));
      if (!CombineLogical(instruction.b != 0, left.Get(), stack.Top(), stack.Top(1))) return false;
      stack.Pop();
      return true;
    }
    case JseOpCode::kBinary: {
      TakenValue left(stack.Top(1));
      const auto op = static_cast<JseOperator>(instruction.b);
      if (!CombineNumbers(op, *left.Get(), *stack.Top(), stack.Top(1)) &&
          !CombineTexts(op, left.Get(), stack.Top(), nullptr, nullptr, stack.Top(1))) {
        if (!PlainValue(left.Get()) || !PlainValue(stack.Top()) ||
            !Combine(op, left.Get(), stack.Top(), stack.Top(1))) {
          return false;
        }
      }
      stack.Pop();
      return true;
    }
    case JseOpCode::kBinaryConstant: {
      TakenValue left(stack.Top());
      // Lent, not owned: no operator changes or frees its right operand
      // unless it is an object, and constants never are.
      VARIANT right = *program.ConstantAt(instruction.a).Get();
      const auto op = static_cast<JseOperator>(instruction.b);
      if (CombineNumbers(op, *left.Get(), right, stack.Top())) return true;
      const AnsiStr& text = program.ConstantTextAt(instruction.a);
      if (CombineTexts(op, left.Get(), &right, text.IsEmpty() ? nullptr : &text,
                       &program.ConstantElementTextsAt(instruction.a), stack.Top())) {
        return true;
      }
      return PlainValue(left.Get()) && Combine(op, left.Get(), &right, stack.Top());
    }
    case JseOpCode::kNegate:
      return PlainValue(stack.Top()) && Negate(stack.Top());
    case JseOpCode::kNot:
      return PlainValue(stack.Top()) && Not(stack.Top());
    case JseOpCode::kPrefixStep:
      return PlainValue(stack.Top()) &&
             StepBefore(program.NameAt(instruction.a), instruction.b, stack.Top());
    case JseOpCode::kPostfixStep:
      return PlainValue(stack.Top()) &&
             StepAfter(program.NameAt(instruction.a), instruction.b, stack.Top());
    case JseOpCode::kIndex: {
      if (!PlainValues(stack.Last(2), 2)) return false;
      TakenValue index(stack.Top());
      stack.Pop();
      return ReadElement(stack.Top(), index.Get());
    }
    case JseOpCode::kProperty:
      return PlainValue(stack.Top()) && GetProperty(stack.Top(), program.NameAt(instruction.a));
    case JseOpCode::kCall: {
      const auto values = static_cast<std::uint32_t>(instruction.b);
      const JseCall& call = program.CallAt(instruction.a);
      if (!PlainValues(stack.Last(values + 1), values + 1) ||
          !RunCall(stack.Top(values), program, call, stack.Last(values))) {
        return false;
      }
      stack.Pop(values);
      return true;
    }
    case JseOpCode::kMakeArray: {
      if (!PlainValues(stack.Last(instruction.a), instruction.a)) return false;
      std::vector<Variant> elements;
      elements.reserve(instruction.a);
      VARIANT* first = stack.Last(instruction.a);
      for (std::uint32_t i = 0; i < instruction.a; ++i)
        elements.push_back(Variant::Take(first + i));
      stack.Pop(instruction.a);
      return MakeArray(stack.Push(), elements);
    }
  }
  return Fail(E_UNEXPECTED);
}

bool JseParser::Execute(const JseProgram& program, const char* text, VARIANT* value,
                        bool to_kernel) {
  source_start_ = text;
  JseStack stack(program.StackDepth());
  const std::vector<JseInstruction>& code = program.Instructions();
  // A last array literal that the run reaches in order makes the kernel's
  // list itself, which the SAFEARRAY would only be converted into.
  const bool list_last = to_kernel && !code.empty() && code.back().code == JseOpCode::kMakeArray;
  const auto stop = static_cast<std::uint32_t>(code.size() - (list_last ? 1 : 0));
  std::uint32_t next = 0;
  while (next < stop) {
    const JseInstruction& instruction = code[next++];
    source_ = text + instruction.offset;
    token_ = instruction.symbol;
    if (!Step(program, instruction, next, stack)) return false;
  }
  if (list_last && next == stop && !MakeKernelList(stack, code.back().a)) return false;
  source_ = text + program.EndOffset();
  token_ = SYM_JSEEOF;
  token_count_ = program.TokenCount();
  ClearValue(value);
  *value = *stack.Top();
  *stack.Top() = VARIANT{};
  return to_kernel || PlainValue(value);
}

bool JseParser::MakeKernelList(JseStack& stack, std::uint32_t count) {
  JuxLib::CJuxValueArray list;
  VARIANT* first = stack.Last(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    CJuxValue element;
    HRESULT hr = S_OK;
    if (!TakeKernelText(first + i, element)) {
      if (!PlainValue(first + i)) return false;
      // As the SAFEARRAY's conversion takes each element.
      hr = element.Init(first[i], true);
    }
    if (SUCCEEDED(hr)) hr = list.Append(element);
    if (FAILED(hr)) return Fail(hr);
  }
  stack.Pop(count);
  VARIANT* slot = stack.Push();
  slot->vt = kKernelList;
  slot->llVal = static_cast<LONGLONG>(list.Detach());
  return true;
}

HRESULT JseParser::RunToValue(const JseProgram& program, const char* text, CJuxValue& value) {
  VARIANT last{};
  if (Execute(program, text, &last, true) && !TakeKernelText(&last, value) && PlainValue(&last)) {
    DropResult("a failure is the parser's result", TakeResult(last, value));
  }
  ClearValue(&last);
  return result_;
}
