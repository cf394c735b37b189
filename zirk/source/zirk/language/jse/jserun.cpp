// Running a compiled step-language text: each operation of the program over
// a stack of VARIANTs, with the scanner set to the place where the parse
// would stand, so that every report reads as the parse's would.

#include "language/jse/jseparser.h"
#include "language/jse/jseprogram.h"
#include "language/jse/jseprogramcache.h"

#include <memory>
#include <vector>

namespace {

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

std::shared_ptr<const JseProgram> JseParser::FindProgram(const char* text, JseProgram::Form form) {
  if (!text) return nullptr;
  // A parser mostly runs one text again and again (a condition in a loop).
  if (!last_program_ || text != last_text_ || !last_program_->Reads(text, form, literal_mode_)) {
    last_program_ = FindJseProgram(text, form, literal_mode_);
    last_text_ = text;
  }
  return last_program_->Compiled() ? last_program_ : nullptr;
}

bool JseParser::Execute(const JseProgram& program, const char* text, VARIANT* value) {
  source_start_ = text;
  JseStack stack(program.StackDepth());
  const std::vector<JseInstruction>& code = program.Instructions();
  for (std::uint32_t next = 0; next < code.size();) {
    const JseInstruction& instruction = code[next++];
    source_ = text + instruction.offset;
    token_ = instruction.symbol;
    if (!Step(program, instruction, next, stack)) return false;
  }
  source_ = text + program.EndOffset();
  token_ = SYM_JSEEOF;
  token_count_ = program.TokenCount();
  ClearValue(value);
  *value = *stack.Top();
  *stack.Top() = VARIANT{};
  return true;
}

bool JseParser::Step(const JseProgram& program, const JseInstruction& instruction,
                     std::uint32_t& next, JseStack& stack) {
  switch (instruction.code) {
    case JseOpCode::kConstant: {
      const HRESULT hr = CopyValue(stack.Push(), *program.ConstantAt(instruction.a).Get());
      return SUCCEEDED(hr) || Fail(hr);
    }
    case JseOpCode::kReadName:
      if (instruction.b != kNoPredefined) return ReadPredefined(instruction.b, stack.Push());
      return ReadParameter(program.NameAt(instruction.a).c_str(), stack.Push());
    case JseOpCode::kReadObject:
      return ReadObject(program.NameAt(instruction.a).c_str(), stack.Push());
    case JseOpCode::kFailParse:
      return ParseError(program.NameAt(instruction.a));
    case JseOpCode::kPop:
      stack.Pop();
      return true;
    case JseOpCode::kStore:
      return StoreParameter(program.NameAt(instruction.a), stack.Top());
    case JseOpCode::kJumpIfFalse: {
      bool holds = false;
      if (!ToBool(stack.Top(), &holds)) return false;
      stack.Pop();
      if (!holds) next = instruction.a;
      return true;
    }
    case JseOpCode::kJump:
      next = instruction.a;
      return true;
    case JseOpCode::kLogicalTest: {
      bool decided = false;
      if (!Decides(stack.Top(), instruction.b != 0, &decided)) return false;
      if (decided) next = instruction.a;
      return true;
    }
    case JseOpCode::kLogical: {
      TakenValue left(stack.Top(1));
      if (!CombineLogical(instruction.b != 0, left.Get(), stack.Top(), stack.Top(1))) return false;
      stack.Pop();
      return true;
    }
    case JseOpCode::kBinary: {
      TakenValue left(stack.Top(1));
      const auto op = static_cast<JseOperator>(instruction.b);
      if (!Combine(op, left.Get(), stack.Top(), stack.Top(1))) return false;
      stack.Pop();
      return true;
    }
    case JseOpCode::kBinaryConstant: {
      TakenValue left(stack.Top());
      // Lent, not owned: no operator changes or frees its right operand
      // unless it is an object, and constants never are.
      VARIANT right = *program.ConstantAt(instruction.a).Get();
      return Combine(static_cast<JseOperator>(instruction.b), left.Get(), &right, stack.Top());
    }
    case JseOpCode::kNegate:
      return Negate(stack.Top());
    case JseOpCode::kNot:
      return Not(stack.Top());
    case JseOpCode::kPrefixStep:
      return StepBefore(program.NameAt(instruction.a), instruction.b, stack.Top());
    case JseOpCode::kPostfixStep:
      return StepAfter(program.NameAt(instruction.a), instruction.b, stack.Top());
    case JseOpCode::kIndex: {
      TakenValue index(stack.Top());
      stack.Pop();
      return ReadElement(stack.Top(), index.Get());
    }
    case JseOpCode::kProperty:
      return GetProperty(stack.Top(), program.NameAt(instruction.a));
    case JseOpCode::kCall: {
      const auto values = static_cast<std::uint32_t>(instruction.b);
      const JseCall& call = program.CallAt(instruction.a);
      if (!RunCall(stack.Top(values), program, call, stack.Last(values))) return false;
      stack.Pop(values);
      return true;
    }
    case JseOpCode::kMakeArray: {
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
