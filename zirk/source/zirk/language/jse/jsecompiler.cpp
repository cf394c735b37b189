// The compiler of the step language: the grammar of jsegrammar.cpp and
// jsecall.cpp read once over the real scanner, emitting at each point where
// the parse evaluates the operation it would run there, with the scanner's
// place for its reports. Any report while reading leaves the text
// uncompiled.

#include "com/bstr.h"
#include "com/safearray.h"
#include "language/jse/jsefragments.h"
#include "language/jse/jseparser.h"
#include "language/jse/jseprogram.h"
#include "language/jse/jsewordops.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace {

// The UTF-8 text of a text that converts there and back unchanged (no
// zero character, no lone surrogate); empty for any other value.
WytGuiBase::AnsiStr RoundTripText(const VARIANT& value) {
  if (value.vt != VT_BSTR) return {};
  const std::string text = Utf8FromBstr(value.bstrVal);
  if (text.empty() || text.find('\0') != std::string::npos) return {};
  if (Utf8ToUtf16(text) != BstrView(value.bstrVal)) return {};
  return WytGuiBase::AnsiStr(text);
}

// The element texts of an array of such texts; empty when one is not.
std::vector<WytGuiBase::AnsiStr> RoundTripElements(const VARIANT& value) {
  std::vector<WytGuiBase::AnsiStr> texts;
  if (value.vt != (VT_ARRAY | VT_VARIANT) || !value.parray) return texts;
  LONG lower = 0;
  LONG upper = -1;
  SafeArrayGetLBound(value.parray, 1, &lower);
  SafeArrayGetUBound(value.parray, 1, &upper);
  for (LONG index = lower; index <= upper; ++index) {
    Variant element;
    if (FAILED(SafeArrayGetElement(value.parray, &index, element.Put()))) return {};
    texts.push_back(RoundTripText(*element));
    if (texts.back().IsEmpty()) return {};
  }
  return texts;
}

}  // namespace

class JseCompiler {
 public:
  JseCompiler(const char* text, bool literal_mode)
      : parser_(JuxLib::CJuxTransaction(), JuxLib::CJuxValue(), JuxLib::CJuxValue(),
                JuxLib::CJuxValue()) {
    parser_.SetLiteralMode(literal_mode);
    parser_.quiet_ = true;
    parser_.BeginParse(text);
  }

  // The fragment that `rule` reads from the current token, compiled when it
  // reads without a report.
  bool Fragment(JseRule rule, JseFragment& fragment) {
    auto program = std::make_shared<JseProgram>();
    program_ = program.get();
    depth_ = 0;
    max_depth_ = 0;
    fragment.offset = TokenOffset();
    fragment.rule = rule;
    bool read = false;
    switch (rule) {
      case JseRule::kAssignment:
        read = Assignment();
        break;
      case JseRule::kList:
        read = ArgumentList();
        break;
      case JseRule::kPrimary:
        read = Primary();
        break;
      case JseRule::kPendingPath:
        read = PendingPath(fragment.names);
        break;
    }
    if (!read || FAILED(parser_.result_)) return false;
    program->fragment_ = true;
    program->end_symbol_ = Token();
    program->end_token_offset_ = TokenOffset();
    program->end_token_text_ = parser_.token_text_;
    Finish(*program);
    JseProgram::MakeKeys(*program);
    fragment.program = std::move(program);
    return true;
  }

  JseSymbol Token() const { return parser_.token_; }
  std::string_view TokenText() const { return parser_.token_text_.View(); }
  void Scan() { parser_.ScanToken(); }

  // The program, compiled when the whole text reads without a report.
  void Build(JseProgram::Form form, JseProgram& program) {
    program_ = &program;
    const bool read = form == JseProgram::Form::kList ? ArgumentList() : StatementList();
    if (!read || parser_.token_ != SYM_JSEEOF || FAILED(parser_.result_)) return;
    Finish(program);
  }

 private:
  void Finish(JseProgram& program) {
    program.compiled_ = true;
    program.end_offset_ = Offset();
    program.token_count_ = parser_.token_count_;
    program.stack_depth_ = max_depth_;
    program.only_reads_ =
        std::all_of(program.instructions_.begin(), program.instructions_.end(), OnlyReads);
  }

  std::uint32_t TokenOffset() const {
    return static_cast<std::uint32_t>(parser_.token_start_ - parser_.source_start_);
  }

  // ParsePath with pending names: trailing ".name" steps are collected;
  // they are read where the parse reads them, before a later "[" or call.
  bool PendingPath(std::vector<std::string>& names) {
    const Operand head = parser_.NoteOperand();
    if (!Primary()) return false;
    for (;;) {
      if (Token() == SYM_JSELBRACK) {
        ReadPending(names);
        if (!Index()) return false;
      } else if (Token() == SYM_JSEDOT) {
        Scan();
        if (Token() != SYM_JSEIDENT) return false;
        std::string name(parser_.token_text_.View());
        Scan();
        if (Token() != SYM_JSELPAR) {
          names.push_back(std::move(name));
          continue;
        }
        ReadPending(names);
        const bool named = head.identifier && parser_.token_count_ - head.count <= 3;
        if (!Call(Name(name), named ? Name(head.name) : JseProgram::kNoName)) return false;
      } else {
        return true;
      }
    }
  }
  void ReadPending(std::vector<std::string>& names) {
    for (const std::string& name : names) Emit(JseOpCode::kProperty, 0, Name(name));
    names.clear();
  }

  using Operand = JseParser::Operand;

  static bool OnlyReads(const JseInstruction& instruction) {
    switch (instruction.code) {
      case JseOpCode::kReadName:
        return instruction.b == JseParser::kNoPredefined;
      case JseOpCode::kReadObject:
      case JseOpCode::kStore:
      case JseOpCode::kPrefixStep:
      case JseOpCode::kPostfixStep:
      case JseOpCode::kIndex:
      case JseOpCode::kProperty:
      case JseOpCode::kCall:
        return false;
      default:
        return true;
    }
  }

  std::uint32_t Offset() const {
    return static_cast<std::uint32_t>(parser_.source_ - parser_.source_start_);
  }
  // Emits `code` at the scanner's place; `effect` is its change of the
  // stack's height.
  std::size_t Emit(JseOpCode code, int effect, std::uint32_t a = 0, std::int32_t b = 0) {
    program_->instructions_.push_back({code, Token(), Offset(), a, b});
    depth_ += effect;
    max_depth_ = std::max(max_depth_, static_cast<std::uint32_t>(depth_));
    return program_->instructions_.size() - 1;
  }
  // Points the jump at `at` to the next operation.
  void Land(std::size_t at) {
    program_->instructions_[at].a = static_cast<std::uint32_t>(program_->instructions_.size());
  }
  std::uint32_t Name(std::string_view name) {
    program_->names_.emplace_back(name);
    return static_cast<std::uint32_t>(program_->names_.size() - 1);
  }
  void Push(Variant value) {
    WytGuiBase::AnsiStr text = RoundTripText(*value);
    const bool ascii = IsAscii(text.View());
    JuxLib::CJuxValue word = JuxLib::CJuxString::FromAnsiStr(text);
    program_->constant_texts_.push_back(
        {std::move(text), RoundTripElements(*value), std::move(word), ascii});
    program_->constants_.push_back(std::move(value));
    Emit(JseOpCode::kConstant, 1, static_cast<std::uint32_t>(program_->constants_.size() - 1));
  }

  bool StatementList() {
    if (!Assignment()) return false;
    for (;;) {
      if (Token() == SYM_JSECOMMA) {
        Scan();
      } else if (Token() == SYM_JSESEMICOLON) {
        do Scan();
        while (Token() == SYM_JSESEMICOLON);
        if (Token() == SYM_JSEEOF) return true;
      } else {
        return true;
      }
      Emit(JseOpCode::kPop, -1);
      if (!Assignment()) return false;
    }
  }

  bool ArgumentList() {
    if (!Assignment()) return false;
    while (Token() == SYM_JSECOMMA) {
      Scan();
      Emit(JseOpCode::kPop, -1);
      if (!Assignment()) return false;
    }
    return true;
  }

  bool Assignment() {
    JseParser::NestingGuard guard(parser_);
    if (guard.TooDeep()) return false;
    const Operand left = parser_.NoteOperand();
    if (!Conditional()) return false;
    if (Token() != SYM_JSEASSIGN) return true;
    if (!parser_.IsSingleIdentifier(left)) return false;
    Scan();
    Emit(JseOpCode::kPop, -1);
    if (!Assignment()) return false;
    Emit(JseOpCode::kStore, 0, Name(left.name));
    return true;
  }

  bool Conditional() {
    if (!Logical(true)) return false;
    if (Token() != SYM_JSEQUESTION) return true;
    const std::size_t otherwise = Emit(JseOpCode::kJumpIfFalse, -1);
    Scan();
    if (!Assignment()) return false;
    if (Token() != SYM_JSECOLON) return false;
    const std::size_t done = Emit(JseOpCode::kJump, -1);
    Land(otherwise);
    Scan();
    if (!Assignment()) return false;
    Land(done);
    return true;
  }

  bool Logical(bool is_or) {
    auto operand = [this, is_or] {
      return is_or ? Logical(false) : Binary(JseParser::kEqualityLevel);
    };
    if (!operand()) return false;
    const JseSymbol symbol = is_or ? SYM_JSEOR : SYM_JSEAND;
    std::vector<std::size_t> decided;
    while (Token() == symbol) {
      Scan();
      decided.push_back(Emit(JseOpCode::kLogicalTest, 0, 0, is_or));
      if (!operand()) return false;
      Emit(JseOpCode::kLogical, -1, 0, is_or);
    }
    for (std::size_t at : decided) Land(at);
    return true;
  }

  bool Binary(int level) {
    auto operand = [this, level] {
      return level == JseParser::kMultiplicativeLevel ? Unary() : Binary(level + 1);
    };
    if (!operand()) return false;
    for (JseOperator op; (op = parser_.OperatorAt(level)) != JseOperator::kNone;) {
      Scan();
      const std::size_t right = program_->instructions_.size();
      if (!operand()) return false;
      if (const std::uint32_t* constant = OnlyConstant(right)) {
        // «a + 1»: the constant is read in place, never copied.
        const std::uint32_t index = *constant;
        program_->instructions_.pop_back();
        depth_ -= 1;
        Emit(JseOpCode::kBinaryConstant, 0, index, static_cast<std::int32_t>(op));
      } else {
        Emit(JseOpCode::kBinary, -1, 0, static_cast<std::int32_t>(op));
      }
    }
    return true;
  }

  // The constant that the operations from `first` on push, when they are
  // exactly one constant.
  const std::uint32_t* OnlyConstant(std::size_t first) const {
    const std::vector<JseInstruction>& code = program_->instructions_;
    if (code.size() != first + 1 || code.back().code != JseOpCode::kConstant) return nullptr;
    return &code.back().a;
  }

  bool Unary() {
    JseParser::NestingGuard guard(parser_);
    if (guard.TooDeep()) return false;
    const JseSymbol symbol = Token();
    switch (symbol) {
      case SYM_JSEPLUSPLUS:
      case SYM_JSEMINUSMINUS:
        return PrefixStep();
      case SYM_JSEPLUS:
      case SYM_JSEMINUS:
      case SYM_JSENOT:
        break;
      default:
        return PostfixStep();
    }
    Scan();
    if (!Unary()) return false;
    if (symbol != SYM_JSEPLUS)
      Emit(symbol == SYM_JSEMINUS ? JseOpCode::kNegate : JseOpCode::kNot, 0);
    return true;
  }

  bool PrefixStep() {
    const std::int32_t step = Token() == SYM_JSEPLUSPLUS ? 1 : -1;
    Scan();
    const Operand operand = parser_.NoteOperand();
    if (!Unary() || !parser_.IsSingleIdentifier(operand)) return false;
    Emit(JseOpCode::kPrefixStep, 0, Name(operand.name), step);
    return true;
  }

  bool PostfixStep() {
    const Operand operand = parser_.NoteOperand();
    if (!Path()) return false;
    if (Token() != SYM_JSEPLUSPLUS && Token() != SYM_JSEMINUSMINUS) return true;
    if (!parser_.IsSingleIdentifier(operand)) return false;
    const std::int32_t step = Token() == SYM_JSEPLUSPLUS ? 1 : -1;
    Scan();
    Emit(JseOpCode::kPostfixStep, 0, Name(operand.name), step);
    return true;
  }

  bool Path() {
    const Operand head = parser_.NoteOperand();
    if (!Primary()) return false;
    for (;;) {
      if (Token() == SYM_JSELBRACK) {
        if (!Index()) return false;
      } else if (Token() == SYM_JSEDOT) {
        if (!Member(head)) return false;
      } else {
        return true;
      }
    }
  }

  bool Index() {
    Scan();
    if (!ArgumentList() || Token() != SYM_JSERBRACK) return false;
    Scan();
    Emit(JseOpCode::kIndex, -1);
    return true;
  }

  bool Member(const Operand& head) {
    Scan();
    if (Token() != SYM_JSEIDENT) return false;
    const std::uint32_t name = Name(parser_.token_text_.View());
    Scan();
    if (Token() == SYM_JSELPAR) {
      const bool named = head.identifier && parser_.token_count_ - head.count <= 3;
      return Call(name, named ? Name(head.name) : JseProgram::kNoName);
    }
    Emit(JseOpCode::kProperty, 0, name);
    return true;
  }

  // "(" [argument {"," argument}] ")", the current token being the "(".
  bool Call(std::uint32_t name, std::uint32_t receiver_name) {
    JseCall call{name, receiver_name, {}};
    int values = 0;
    Scan();
    if (Token() == SYM_JSERPAR) {
      Scan();
    } else {
      for (;;) {
        if (!CallArgument(call, values)) return false;
        if (Token() == SYM_JSERPAR) break;
        if (Token() != SYM_JSECOMMA || call.arguments.size() == JseParser::kMaxArguments) {
          return false;
        }
        Scan();
      }
      Scan();
    }
    program_->calls_.push_back(std::move(call));
    Emit(JseOpCode::kCall, -values, static_cast<std::uint32_t>(program_->calls_.size() - 1),
         values);
    return true;
  }

  bool CallArgument(JseCall& call, int& values) {
    using Kind = JseCallArgument::Kind;
    if (Token() == SYM_JSECOMMA) {
      call.arguments.push_back({Kind::kMissing, 0});
      return true;
    }
    ++values;
    if (Token() != SYM_JSEIDENT) {
      call.arguments.push_back({Kind::kValue, 0});
      return Assignment();
    }
    const Operand operand = parser_.NoteOperand();
    if (!Assignment()) return false;
    if (parser_.IsSingleIdentifier(operand)) {
      call.arguments.push_back({Kind::kNamed, Name(operand.name)});
    } else {
      call.arguments.push_back({Kind::kReference, 0});
    }
    return true;
  }

  bool Primary() {
    switch (Token()) {
      case SYM_JSEIDENT:
        Emit(JseOpCode::kReadName, 1, Name(parser_.token_text_.View()),
             JseParser::PredefinedSlot(parser_.token_text_.View()));
        break;
      case SYM_JSELPAR:
        Scan();
        if (!ArgumentList() || Token() != SYM_JSERPAR) return false;
        break;
      case SYM_JSELBRACK:
        return ArrayLiteral();
      case SYM_JSESTRING:
        Push(Variant::Text(parser_.token_text_.View()));
        break;
      case SYM_JSENUMBER:
        Number();
        break;
      case SYM_JSEOBJECT:
        Emit(JseOpCode::kReadObject, 1, Name(parser_.token_text_.View()));
        break;
      case SYM_JSEKWNULL:
        Push(Variant::Null());
        break;
      case SYM_JSEKWTRUE:
      case SYM_JSEKWFALSE:
        Push(Variant::Bool(Token() == SYM_JSEKWTRUE));
        break;
      default:
        return false;
    }
    Scan();
    return true;
  }

  // A number that does not convert fails only where it is evaluated.
  void Number() {
    Variant value;
    std::string failure;
    if (JseParser::ConvertNumber(parser_.token_text_.View(), value.Get(), failure)) {
      Push(std::move(value));
    } else {
      Emit(JseOpCode::kFailParse, 1, Name(failure));
    }
  }

  bool ArrayLiteral() {
    Scan();
    const std::size_t first = program_->instructions_.size();
    std::uint32_t count = 0;
    if (Token() != SYM_JSERBRACK) {
      for (;;) {
        if (!Assignment()) return false;
        ++count;
        if (Token() != SYM_JSECOMMA) break;
        Scan();
      }
    }
    if (Token() != SYM_JSERBRACK) return false;
    Scan();
    if (!FoldArray(first, count)) Emit(JseOpCode::kMakeArray, 1 - static_cast<int>(count), count);
    return true;
  }

  // An array literal of constants («['letter', 'memo']») is a constant
  // itself: its operations from `first` on, when they are `count`
  // constants, become one.
  bool FoldArray(std::size_t first, std::uint32_t count) {
    std::vector<JseInstruction>& code = program_->instructions_;
    if (code.size() - first != count) return false;
    std::vector<Variant> elements;
    for (std::size_t i = first; i < code.size(); ++i) {
      if (code[i].code != JseOpCode::kConstant) return false;
      Variant element;
      if (FAILED(element.CopyFrom(*program_->constants_[code[i].a]))) return false;
      elements.push_back(std::move(element));
    }
    Variant array;
    if (!parser_.MakeArray(array.Get(), elements)) return false;
    code.resize(first);
    depth_ -= static_cast<int>(count);
    Push(std::move(array));
    return true;
  }

  JseParser parser_;
  JseProgram* program_ = nullptr;
  int depth_ = 0;
  std::uint32_t max_depth_ = 0;
};

std::shared_ptr<const JseProgram> JseProgram::Compile(const char* text, Form form,
                                                      bool literal_mode) {
  auto program = std::make_shared<JseProgram>();
  program->text_ = text;
  program->form_ = form;
  program->literal_mode_ = literal_mode;
  JseCompiler(text, literal_mode).Build(form, *program);
  if (!program->compiled_) {
    // Nothing of a half-read text is run.
    program->instructions_.clear();
    program->constants_.clear();
    program->names_.clear();
    program->calls_.clear();
    program->constant_texts_.clear();
  }
  MakeKeys(*program);
  return program;
}

void JseProgram::MakeKeys(JseProgram& program) {
  for (const std::string& name : program.names_) program.keys_.emplace_back(name);
  program.hints_ = std::vector<std::atomic<std::uint32_t>>(program.names_.size());
}

JseFragmentReader::JseFragmentReader(const char* text)
    : compiler_(std::make_unique<JseCompiler>(text, false)) {}

JseFragmentReader::~JseFragmentReader() = default;

JseSymbol JseFragmentReader::Token() const { return compiler_->Token(); }

std::string_view JseFragmentReader::TokenText() const { return compiler_->TokenText(); }

bool JseFragmentReader::Take(JseSymbol symbol) {
  if (compiler_->Token() != symbol) return false;
  compiler_->Scan();
  return true;
}

bool JseFragmentReader::TakeWord(std::string_view word) {
  return compiler_->Token() == SYM_JSEIDENT && compiler_->TokenText() == word && Take(SYM_JSEIDENT);
}

bool JseFragmentReader::Expression(JseRule rule) {
  JseFragment fragment;
  if (!compiler_->Fragment(rule, fragment)) return false;
  fragments_.push_back(std::move(fragment));
  return true;
}

std::shared_ptr<const JseProgram> CompileJseFragments(const char* text, JseFragmentWalk walk) {
  auto program = std::make_shared<JseProgram>();
  program->text_ = text;
  program->form_ = JseProgram::Form::kFragments;
  JseFragmentReader reader(text);
  if (walk(reader) && reader.Token() == SYM_JSEEOF) {
    program->compiled_ = true;
    program->fragments_ = std::move(reader.fragments_);
  }
  return program;
}

std::size_t JseProgram::Footprint() const {
  std::size_t bytes = sizeof(JseProgram) + text_.size() +
                      instructions_.size() * sizeof(JseInstruction) +
                      constants_.size() * (sizeof(Variant) + sizeof(ConstantTexts)) +
                      calls_.size() * sizeof(JseCall);
  for (const ConstantTexts& texts : constant_texts_) {
    bytes += texts.text.GetLength();
    for (const WytGuiBase::AnsiStr& element : texts.elements) {
      bytes += sizeof(element) + element.GetLength();
    }
  }
  for (const std::string& name : names_) {
    bytes +=
        sizeof(std::string) + sizeof(JuxLib::CJuxEntryKey) + sizeof(std::uint32_t) + name.size();
  }
  for (const JseCall& call : calls_) bytes += call.arguments.size() * sizeof(JseCallArgument);
  for (const JseFragment& fragment : fragments_) {
    bytes += sizeof(JseFragment) + fragment.program->Footprint();
    for (const std::string& name : fragment.names) bytes += sizeof(std::string) + name.size();
  }
  return bytes;
}
