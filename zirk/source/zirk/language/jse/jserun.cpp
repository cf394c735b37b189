// Running a compiled step-language text: each operation of the program over
// a stack of VARIANTs. The run notes the operation it stands at, and a
// report or a failed run sets the scanner to the place where the parse
// would stand there, so that every report reads as the parse's would.
//
// Texts read from the parameters, text constants and joins of them stay
// the kernel's texts (UTF-8) on the stack, in a VARIANT of a type of the
// run's own, until an operation needs them as a BSTR: comparing, joining,
// "like" and "in" work on their bytes where the BSTR would give the same,
// and a text that ends the run goes back to the kernel as it is. A text
// constant is the program's own word, lent to the run, and so is a text
// read by a program that only reads (the dictionary's word); integers and
// booleans go from and to the kernel's words inline.

#include "h/engineerror.h"
#include "h/juxvaluearray.h"
#include "h/plainword.h"
#include "language/jse/jseparser.h"
#include "language/jse/jseprogram.h"
#include "language/jse/jseprogramcache.h"
#include "language/jse/jsewordops.h"
#include "language/jse/lookupscopeentry.h"
#include "wytgui/refcount.h"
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
// goes to the kernel, with one reference; or the word of a program's text
// constant or of a text that a dictionary holds, lent without one. They
// never leave the run.
constexpr VARTYPE kKernelText = 0x0FFF;
constexpr VARTYPE kKernelList = 0x0FFE;
constexpr VARTYPE kLentText = 0x0FFD;

// wReserved1 of a text: whether its bytes are ASCII, once someone looked.
constexpr WORD kAsciiUnknown = 0;
constexpr WORD kAsciiYes = 1;
constexpr WORD kAsciiNo = 2;

bool IsKernelText(const VARIANT& value) { return value.vt == kKernelText || value.vt == kLentText; }

// The block of a kernel text: the word's payload, never null.
AnsiStr::Imp* TextBlock(const VARIANT& value) {
  return reinterpret_cast<AnsiStr::Imp*>(static_cast<std::int64_t>(value.llVal) >> 8);
}

// The length field inline where it holds the length (not 0), as it mostly does.
[[gnu::always_inline]] inline std::string_view TextBytes(const VARIANT& value) {
  const AnsiStr::Imp* block = TextBlock(value);
  return {block->GetChars(), block->length != 0 ? block->length : block->GetLength()};
}

// Takes over the reference of `word`, a kernel text's word.
void PutKernelText(VARIANT* slot, std::uint64_t word, WORD ascii = kAsciiUnknown) {
  slot->vt = kKernelText;
  slot->wReserved1 = ascii;
  slot->llVal = static_cast<LONGLONG>(word);
}

// The text constant `index` of `program`, lent.
VARIANT LentConstant(const JseProgram& program, std::uint32_t index) {
  VARIANT text{};
  text.vt = kLentText;
  text.wReserved1 = program.ConstantTextIsAscii(index) ? kAsciiYes : kAsciiNo;
  text.llVal = static_cast<LONGLONG>(program.ConstantWordAt(index));
  return text;
}

// Notes in the text whether its bytes are ASCII; apart, as it runs once a value.
[[gnu::noinline]] void MarkAscii(VARIANT* text) {
  text->wReserved1 = IsAscii(TextBytes(*text)) ? kAsciiYes : kAsciiNo;
}

// Whether a text's bytes are ASCII, looked at once for each value. Inline:
// mostly known already.
[[gnu::always_inline]] inline bool IsAsciiText(VARIANT* text) {
  if (text->wReserved1 == kAsciiUnknown) MarkAscii(text);
  return text->wReserved1 == kAsciiYes;
}

// A lent text becomes one with a reference of its own, to go where the
// program may not outlive it.
void OwnText(VARIANT* text) {
  if (text->vt != kLentText) return;
  JuxLib::LinkKernelValue(JuxLib::JuxTag::kString, static_cast<std::int64_t>(text->llVal) >> 8);
  text->vt = kKernelText;
}

// A word seen as a kernel value for the length of one call; the reference
// it may hold stays with its owner.
class LentWord {
 public:
  explicit LentWord(LONGLONG word) : value_(CJuxValue::Adopt(static_cast<std::uint64_t>(word))) {}
  ~LentWord() { value_.Detach(); }
  LentWord(const LentWord&) = delete;
  LentWord& operator=(const LentWord&) = delete;

  const CJuxValue& Value() const { return value_; }

 private:
  CJuxValue value_;
};

// A value that owns nothing: a copy is the word itself. Inline, and one
// test of a mask: every operand is asked.
bool OwnsNothing(const VARIANT& value) {
  constexpr std::uint32_t kPlain = 1u << VT_EMPTY | 1u << VT_NULL | 1u << VT_I2 | 1u << VT_I4 |
                                   1u << VT_I8 | 1u << VT_R8 | 1u << VT_BOOL;
  return value.vt < 32 ? (kPlain >> value.vt & 1) != 0 : value.vt == kLentText;
}

// ClearValue of a value that owns something.
[[gnu::noinline]] void ClearOwnedValue(VARIANT* value) {
  if (value->vt == kKernelText || value->vt == kKernelList) {
    JuxLib::ReleaseKernelValue(static_cast<std::uint64_t>(value->llVal));
    *value = VARIANT{};
  } else {
    VariantClear(value);
  }
}

// As VariantClear and VariantCopy, in place for the values that own
// nothing, without a call for each operand.
[[gnu::always_inline]] inline void ClearValue(VARIANT* value) {
  if (OwnsNothing(*value)) {
    *value = VARIANT{};
  } else {
    ClearOwnedValue(value);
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
  [[gnu::always_inline]] ~TakenValue() { ClearValue(&value_); }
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
      : slots_(depth <= kInline ? inline_ : (heap_ = std::make_unique<VARIANT[]>(depth)).get()),
        end_(slots_) {}
  // Inline: a run mostly ends with one empty slot left.
  ~JseStack() {
    while (end_ != slots_) ClearValue(--end_);
  }
  JseStack(const JseStack&) = delete;
  JseStack& operator=(const JseStack&) = delete;

  VARIANT* Push() {
    VARIANT* slot = end_++;
    *slot = VARIANT{};
    return slot;
  }
  // The value `below` places under the top.
  VARIANT* Top(std::uint32_t below = 0) { return end_ - 1 - below; }
  // The first of the `count` top values.
  VARIANT* Last(std::uint32_t count) { return end_ - count; }
  // Pop of a top that owns nothing.
  void Drop() { --end_; }
  void Pop(std::uint32_t count = 1) {
    for (; count > 0; --count) ClearValue(--end_);
  }
  void OwnLentTexts() {
    for (VARIANT* slot = slots_; slot != end_; ++slot) OwnText(slot);
  }

 private:
  static constexpr std::uint32_t kInline = 16;

  VARIANT inline_[kInline];
  std::unique_ptr<VARIANT[]> heap_;
  VARIANT* slots_;
  // One past the top.
  VARIANT* end_;
};

// Where a run stands in its program: the operation to run next, the end,
// and the first operation, for jumps.
struct JseCursor {
  const JseInstruction* first;
  const JseInstruction* next;
  const JseInstruction* stop;
};

const JseProgram* JseParser::FindNewProgram(const char* text, JseProgram::Form form) {
  last_drops_ = JseProgramCache::Drops();
  last_program_ = FindCompiledJseProgram(text, form, literal_mode_, unkept_program_);
  last_text_ = last_program_ ? text : nullptr;
  return last_program_;
}

// Inline: most values are plain already.
inline bool JseParser::PlainValue(VARIANT* value) {
  return (!IsKernelText(*value) && value->vt != kKernelList) || PlainText(value);
}

bool JseParser::PlainText(VARIANT* value) {
  // A kernel list ends a run; nothing reads it as a VARIANT.
  if (value->vt == kKernelList) return Fail(E_UNEXPECTED);
  VARIANT text = *value;
  *value = VARIANT{};
  HRESULT hr = S_OK;
  {
    const LentWord word(text.llVal);
    hr = word.Value().CopyTo(value);
  }
  ClearValue(&text);
  if (SUCCEEDED(hr)) return true;
  return Fail(ReportEngineErrorText("CJuxValue.CopyTo failed (occurrence 2)"));
}

bool JseParser::PlainValues(VARIANT* first, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!PlainValue(first + i)) return false;
  }
  return true;
}

[[gnu::always_inline]] inline bool JseParser::TakePlainWord(VARIANT* value, CJuxValue& out) {
  const std::uint64_t word = JuxLib::PlainWordOfVariant(*value);
  if (!word) return false;
  out = CJuxValue::Adopt(word);
  *value = VARIANT{};
  return true;
}

bool JseParser::IsKeptText(const CJuxValue& value) {
  return value.GetTag() == JuxLib::JuxTag::kString && value.OwnsReference() &&
         !value.IsNullReference() &&
         *static_cast<const AnsiStr::Imp*>(value.GetPointer())->GetChars() != 0;
}

bool JseParser::KeepText(const CJuxValue& value, VARIANT* target) {
  if (!IsKeptText(value)) return false;
  CJuxValue copy = value;
  PutKernelText(target, copy.Detach());
  return true;
}

bool JseParser::TakeKernelText(VARIANT* value, CJuxValue& out) {
  if (value->vt != kKernelList && (!IsKernelText(*value) || !IsAsciiText(value))) return false;
  if (value->vt == kLentText && out.GetWord() == static_cast<std::uint64_t>(value->llVal)) {
    // `out` holds a reference to the same text already (the last run's).
    *value = VARIANT{};
    return true;
  }
  OwnText(value);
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

// Equal bytes are equal texts however they convert.
[[gnu::always_inline]] inline bool SameBytes(std::string_view x, std::string_view y) {
  return x.size() == y.size() && JuxLib::SameKeyBytes(x.data(), y.data(), x.size());
}

bool IsEquality(JseOperator op) {
  return op == JseOperator::kEqual || op == JseOperator::kNotEqual;
}

// «==» or «!=» of a lent text and a lent text constant into the text's
// place, as CombineTexts gives it: a comparison that takes no value off
// the stack; false, changing nothing but what is known of the texts, for
// other operands and operators.
[[gnu::always_inline]] inline bool CompareLentTextInPlace(JseOperator op, VARIANT* left,
                                                          VARIANT right) {
  if (left->vt != kLentText || right.vt != kLentText || !IsEquality(op)) return false;
  const bool same = SameBytes(TextBytes(*left), TextBytes(right));
  if (!same && (!IsAsciiText(left) || !IsAsciiText(&right))) return false;
  *left = VARIANT{};
  PutBool(left, same == (op == JseOperator::kEqual));
  return true;
}

// The kernel's word of a text, taking over `text`'s reference: the word is
// the block's address with the owning text tag, as CJuxString makes it,
// without a reference counted up and down again. Zero, `text` unchanged,
// for an address the word cannot hold.
std::uint64_t TakeTextWord(AnsiStr& text) {
  const auto bits = reinterpret_cast<std::uint64_t>(text.GetImp());
  if (static_cast<std::int64_t>(bits << 8) >> 8 != static_cast<std::int64_t>(bits)) return 0;
  return reinterpret_cast<std::uint64_t>(text.Detach()) << 8 | CJuxValue::kOwnsFlag |
         static_cast<std::uint64_t>(JuxLib::JuxTag::kString);
}

// `joined` as the kernel text of `slot`.
void PutJoinedText(VARIANT* slot, AnsiStr& joined) {
  std::uint64_t word = TakeTextWord(joined);
  if (!word) word = JuxLib::CJuxString::FromAnsiStr(joined).Detach();
  PutKernelText(slot, word, kAsciiYes);
}

// JoinTexts of a lent left text: one new block for both, as the grown
// block of an owned one would be. False for texts of a gigabyte and more,
// which the general road joins.
bool JoinLentText(const VARIANT& left, std::string_view right, VARIANT* target) {
  const std::string_view bytes = TextBytes(left);
  if (bytes.size() + right.size() >= std::size_t{1} << 30) return false;
  const auto length = static_cast<std::uint32_t>(bytes.size() + right.size());
  AnsiStr joined = AnsiStr::Adopt(AnsiStr::Imp::Init(2 * length, length, bytes.data(),
                                                     static_cast<std::uint32_t>(bytes.size())));
  if (joined.IsEmpty()) return false;
  char* end = joined.GetImp()->GetChars() + bytes.size();
  std::memcpy(end, right.data(), right.size());
  end[right.size()] = '\0';
  PutJoinedText(target, joined);
  return true;
}

// Appends `right` to an owned text whose block no one else holds and has
// room for it, as AppendSlice would: the text keeps its word. False,
// changing nothing, otherwise.
bool AppendInPlace(const VARIANT& text, std::string_view right) {
  AnsiStr::Imp* block = TextBlock(text);
  const std::string_view bytes = TextBytes(text);
  if (bytes.size() + right.size() > block->capacity || !WytGuiBase::IsUnshared(block)) {
    return false;
  }
  char* end = block->GetChars() + bytes.size();
  std::memcpy(end, right.data(), right.size());
  end[right.size()] = '\0';
  block->length = static_cast<std::uint32_t>(bytes.size() + right.size());
  return true;
}

// «+» of two ASCII texts as a kernel text into the empty `target`; a left
// text that no one else holds grows in place. False when out of memory.
bool JoinTexts(VARIANT* left, std::string_view right, VARIANT* target) {
  if (left->vt == kLentText) return JoinLentText(*left, right, target);
  if (AppendInPlace(*left, right)) {
    *target = *left;
    target->wReserved1 = kAsciiYes;
    *left = VARIANT{};
    return true;
  }
  const std::string_view bytes = TextBytes(*left);
  AnsiStr joined = AnsiStr::Adopt(TextBlock(*left));
  *left = VARIANT{};
  joined.AppendSlice(right.data(), right.size(),
                     static_cast<std::uint32_t>(2 * (bytes.size() + right.size())));
  const bool appended = joined.GetLength() == bytes.size() + right.size();
  PutJoinedText(appended ? target : left, joined);
  return appended;
}

// Two VT_I8, as numbers are read and written: «+», «-», «*», «%» and the
// comparisons, giving what CombineWords and Relate give, into `target`
// (empty, or `left` itself), changing nothing when false.
[[gnu::always_inline]] inline bool CombineNumbers(JseOperator op, const VARIANT& left,
                                                  const VARIANT& right, VARIANT* target) {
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
      // `target` may be `left`: the rest of the integer's word goes.
      target->llVal = 0;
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

// CombineNumbers of two VT_I8 into `left`'s place, which owns nothing
// before and after: an operation with no value taken off the stack.
[[gnu::always_inline]] inline bool CombineNumbersInPlace(JseOperator op, VARIANT* left,
                                                         const VARIANT& right) {
  return CombineNumbers(op, *left, right, left);
}

}  // namespace

bool JseParser::CombineTexts(JseOperator op, VARIANT* left, VARIANT* right,
                             const std::vector<AnsiStr>* right_elements, VARIANT* target) {
  if (!IsKernelText(*left)) return false;
  const std::string_view x = TextBytes(*left);
  if (op == JseOperator::kIn) {
    if (!right_elements || right_elements->empty() || !IsAsciiText(left)) return false;
    bool found = false;
    for (const AnsiStr& element : *right_elements) found = found || element.View() == x;
    PutBool(target, found);
    return true;
  }
  if (!IsKernelText(*right)) return false;
  const std::string_view y = TextBytes(*right);
  switch (op) {
    case JseOperator::kAdd:
      return IsAsciiText(left) && IsAsciiText(right) && JoinTexts(left, y, target);
    case JseOperator::kLike:
      if (!IsAsciiText(left) || !IsAsciiText(right)) return false;
      PutBool(target, WytGuiBase::MatchStr(x, y, false, true, '_', '%'));
      return true;
    case JseOperator::kEqual:
    case JseOperator::kNotEqual:
    case JseOperator::kLower:
    case JseOperator::kLowerEqual:
    case JseOperator::kGreater:
    case JseOperator::kGreaterEqual: {
      const bool same = SameBytes(x, y);
      if (!same && (!IsAsciiText(left) || !IsAsciiText(right))) return false;
      PutBool(target, Holds(op, same ? 0 : IsEquality(op) ? 1 : x.compare(y)));
      return true;
    }
    default:
      return false;
  }
}

[[gnu::always_inline]] inline bool JseParser::CombineWithConstant(const JseProgram& program,
                                                                  const JseInstruction& instruction,
                                                                  JseStack& stack) {
  const auto op = static_cast<JseOperator>(instruction.b);
  if (CombineNumbersInPlace(op, stack.Top(), *program.ConstantAt(instruction.a).Get())) {
    return true;
  }
  const bool text_constant = !program.ConstantTextAt(instruction.a).IsEmpty();
  if (text_constant &&
      CompareLentTextInPlace(op, stack.Top(), LentConstant(program, instruction.a))) {
    return true;
  }
  TakenValue left(stack.Top());
  // Lent, not owned: no operator changes or frees its right operand
  // unless it is an object, and constants never are.
  VARIANT right = *program.ConstantAt(instruction.a).Get();
  VARIANT text = text_constant ? LentConstant(program, instruction.a) : VARIANT{};
  if (CombineTexts(op, left.Get(), &text, &program.ConstantElementTextsAt(instruction.a),
                   stack.Top())) {
    return true;
  }
  return PlainValue(left.Get()) && Combine(op, left.Get(), &right, stack.Top());
}

[[gnu::always_inline]] inline bool JseParser::PeekParameter(const JuxLib::CJuxEntryKey& key,
                                                            std::atomic<std::uint32_t>& hint,
                                                            VARIANT* target) {
  // A parser's first read takes the entries, so that its first run reads
  // in place too.
  if (entries_state_ != EntriesState::kTaken && !TakeEntries()) return false;
  std::uint32_t guess = hint.load(std::memory_order_relaxed);
  const CJuxValue* value = PeekSingleEntryValue(parameter_entries_, key, guess);
  if (!value) return false;
  hint.store(guess, std::memory_order_relaxed);
  if (JuxLib::PlainVariantOfWord(*value, *target)) return true;
  if (!lend_reads_) return KeepText(*value, target);
  if (!IsKeptText(*value)) return false;
  // The dictionary holds the text for the whole run.
  target->vt = kLentText;
  target->wReserved1 = kAsciiUnknown;
  target->llVal = static_cast<LONGLONG>(value->GetWord());
  return true;
}

[[gnu::always_inline]] inline bool JseParser::ReadNameOf(const JseProgram& program,
                                                         const JseInstruction& instruction,
                                                         JseCursor& cursor, JseStack& stack) {
  if (instruction.b != kNoPredefined) return ReadPredefined(instruction.b, stack.Push());
  const JuxLib::CJuxEntryKey& key = program.KeyAt(instruction.a);
  std::atomic<std::uint32_t>& hint = program.HintAt(instruction.a);
  VARIANT* slot = stack.Push();
  if (!PeekParameter(key, hint, slot)) {
    // A read of another kind may give an object, which may change what it
    // is combined with.
    if (lend_reads_) stack.OwnLentTexts();
    lend_reads_ = false;
    if (!ReadParameter(key, slot, true, &hint)) return false;
  }
  // «count + 1»: the operation after a read is mostly one with a constant,
  // run here without another turn of the loop, at its own place.
  if (cursor.next == cursor.stop || cursor.next->code != JseOpCode::kBinaryConstant) return true;
  const JseInstruction& combine = *cursor.next++;
  place_ = &combine;
  return CombineWithConstant(program, combine, stack);
}

// Inline in Execute's loop: one loop, no call for each operation.
[[gnu::always_inline]] inline bool JseParser::Step(const JseProgram& program,
                                                   const JseInstruction& instruction,
                                                   JseCursor& cursor, JseStack& stack) {
  switch (instruction.code) {
    case JseOpCode::kConstant: {
      if (!program.ConstantTextAt(instruction.a).IsEmpty()) {
        *stack.Push() = LentConstant(program, instruction.a);
        return true;
      }
      const HRESULT hr = CopyValue(stack.Push(), *program.ConstantAt(instruction.a).Get());
      return SUCCEEDED(hr) || Fail(hr);
    }
    case JseOpCode::kReadName:
      return ReadNameOf(program, instruction, cursor, stack);
    case JseOpCode::kReadObject:
      return ReadObject(program.NameAt(instruction.a).c_str(), stack.Push());
    case JseOpCode::kFailParse:
      return ParseError(program.NameAt(instruction.a));
    case JseOpCode::kPop:
      stack.Pop();
      return true;
    case JseOpCode::kStore:
      return StoreTop(program, instruction.a, stack.Top());
    case JseOpCode::kJumpIfFalse: {
      VARIANT* top = stack.Top();
      bool holds = top->vt == VT_BOOL && top->boolVal != VARIANT_FALSE;
      if (top->vt != VT_BOOL && (!PlainValue(top) || !ToBool(top, &holds))) return false;
      stack.Pop();
      if (!holds) cursor.next = cursor.first + instruction.a;
      return true;
    }
    case JseOpCode::kJump:
      cursor.next = cursor.first + instruction.a;
      return true;
    case JseOpCode::kLogicalTest: {
      // Decides, inline for a boolean.
      if (const VARIANT* top = stack.Top(); top->vt == VT_BOOL) {
        if ((top->boolVal != VARIANT_FALSE) == (instruction.b != 0)) {
          cursor.next = cursor.first + instruction.a;
        }
        return true;
      }
      bool decided = false;
      if (!PlainValue(stack.Top()) || !Decides(stack.Top(), instruction.b != 0, &decided)) {
        return false;
      }
      if (decided) cursor.next = cursor.first + instruction.a;
      return true;
    }
    case JseOpCode::kLogical: {
      if (CombineBooleans(instruction.b != 0, *stack.Top(1), *stack.Top(), stack.Top(1))) {
        stack.Drop();
        return true;
      }
      if (!PlainValues(stack.Last(2), 2)) return false;
      TakenValue left(stack.Top(1));
      if (!CombineLogical(instruction.b != 0, left.Get(), stack.Top(), stack.Top(1))) return false;
      stack.Pop();
      return true;
    }
    case JseOpCode::kBinary: {
      const auto op = static_cast<JseOperator>(instruction.b);
      if (CombineNumbersInPlace(op, stack.Top(1), *stack.Top())) {
        stack.Drop();
        return true;
      }
      TakenValue left(stack.Top(1));
      if (!CombineTexts(op, left.Get(), stack.Top(), nullptr, stack.Top(1))) {
        if (!PlainValue(left.Get()) || !PlainValue(stack.Top()) ||
            !Combine(op, left.Get(), stack.Top(), stack.Top(1))) {
          return false;
        }
      }
      stack.Pop();
      return true;
    }
    case JseOpCode::kBinaryConstant:
      return CombineWithConstant(program, instruction, stack);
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

// Inline in Execute: one loop, no call for the run.
[[gnu::always_inline]] inline bool JseParser::RunCursor(const JseProgram& program,
                                                        JseCursor& cursor, JseStack& stack) {
  while (cursor.next < cursor.stop) {
    const JseInstruction& instruction = *cursor.next++;
    place_ = &instruction;
    if (!Step(program, instruction, cursor, stack)) return false;
  }
  return true;
}

bool JseParser::Execute(const JseProgram& program, const char* text, VARIANT* value,
                        bool to_kernel) {
  const JseProgramRun run;
  source_start_ = text;
  lend_reads_ = program.OnlyReads();
  JseStack stack(program.StackDepth());
  const std::vector<JseInstruction>& code = program.Instructions();
  // A last array literal that the run reaches in order makes the kernel's
  // list itself, which the SAFEARRAY would only be converted into.
  const bool list_last = to_kernel && !code.empty() && code.back().code == JseOpCode::kMakeArray;
  JseCursor cursor{code.data(), code.data(), code.data() + code.size() - (list_last ? 1 : 0)};
  const bool ran = RunCursor(program, cursor, stack) && (!list_last || cursor.next != cursor.stop ||
                                                         MakeKernelList(stack, code.back().a));
  if (!ran) StandAtPlace();
  place_ = nullptr;
  if (!ran) return false;
  StandAtEnd(program, text);
  ClearValue(value);
  *value = *stack.Top();
  *stack.Top() = VARIANT{};
  return to_kernel || PlainValue(value);
}

void JseParser::StandAtEnd(const JseProgram& program, const char* text) {
  source_ = text + program.EndOffset();
  token_ = program.EndSymbol();
  token_count_ = program.TokenCount();
  if (!program.IsFragment()) return;
  token_start_ = text + program.EndTokenOffset();
  token_text_ = program.EndTokenText();
}

void JseParser::StandAtPlace() {
  if (!place_) return;
  source_ = source_start_ + place_->offset;
  token_ = place_->symbol;
}

bool JseParser::MakeKernelList(JseStack& stack, std::uint32_t count) {
  // The words of a new unshared block, filled in place.
  JuxLib::CJuxValueArray list = JuxLib::CJuxValueArray::WithSize(count);
  if (!list.IsArray()) return Fail(E_OUTOFMEMORY);
  CJuxValue* words =
      count == 0 ? nullptr : static_cast<JuxLib::ValueArrayBlock*>(list.GetPointer())->GetWords();
  VARIANT* first = stack.Last(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (TakeKernelText(first + i, words[i]) || TakePlainWord(first + i, words[i])) continue;
    if (!PlainValue(first + i)) return false;
    // As the SAFEARRAY's conversion takes each element.
    if (const HRESULT hr = words[i].Init(first[i], true); FAILED(hr)) return Fail(hr);
  }
  stack.Pop(count);
  VARIANT* slot = stack.Push();
  slot->vt = kKernelList;
  slot->llVal = static_cast<LONGLONG>(list.Detach());
  return true;
}

bool JseParser::StoreTop(const JseProgram& program, std::uint32_t name, VARIANT* top) {
  const JuxLib::CJuxEntryKey& key = program.KeyAt(name);
  std::atomic<std::uint32_t>& hint = program.HintAt(name);
  if (IsKernelText(*top) && IsAsciiText(top)) {
    const LentWord text(top->llVal);
    return Stored(SetParameterValue(key, text.Value(), &hint), key.Text());
  }
  if (const std::uint64_t word = JuxLib::PlainWordOfVariant(*top)) {
    return Stored(SetParameterValue(key, CJuxValue::Adopt(word), &hint), key.Text());
  }
  return PlainValue(top) && StoreParameter(key, top);
}

HRESULT JseParser::RunToValue(const JseProgram& program, const char* text, CJuxValue& value) {
  VARIANT last{};
  if (Execute(program, text, &last, true) && !TakePlainWord(&last, value) &&
      !TakeKernelText(&last, value) && PlainValue(&last)) {
    DropResult("a failure is the parser's result", TakeResult(last, value));
  }
  ClearValue(&last);
  return result_;
}
