// JseProgram: a step-language text read once, kept as a flat list of
// operations over a stack of VARIANTs, which JseParser runs in place of
// parsing the text again («count + 1» becomes: read "count", push 1, add).
//
// A program holds what the text says and nothing of a request: names,
// constants and, for every operation that can fail, the place of the text
// at which the parse would stand when the failure is reported, so that a
// run reports what a parse reports. Jumps stand for the branches that a
// parse only reads («?:», «&&», «||»).
//
// A text that a parse of its own would report on (a syntax error, a bad
// string or object address, too deep a nesting) is kept uncompiled: it is
// parsed at every call, so its reports keep their order with what the text
// evaluates before them.
//
// JseParser compiles and runs programs itself (EvaluateText, EvaluateList,
// RunStatements); a program on its own only tells what it holds:
//
//   JseProgram::Compile("a + 1", JseProgram::Form::kList, false)->Compiled()  // true
//   JseProgram::Compile("a b", JseProgram::Form::kList, false)->Compiled()    // false
#pragma once

#include "com/variant.h"
#include "h/juxvalue.h"
#include "language/jse/jsesymbol.h"
#include "wytgui/ansistr.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The two-operand operators of the levels below "&&".
enum class JseOperator {
  kNone,
  kEqual,
  kNotEqual,
  kLower,
  kLowerEqual,
  kGreater,
  kGreaterEqual,
  kIn,
  kLike,
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kModulo,
};

enum class JseOpCode : std::uint8_t {
  kConstant,        // push constants[a]
  kReadName,        // push the name names[a]; b: its predefined slot, or none
  kReadObject,      // push the object at the address names[a]
  kFailParse,       // report the parser error names[a] (a number that does not convert)
  kPop,             // drop the top
  kStore,           // store the top under names[a]; the top stays
  kJumpIfFalse,     // the top as a bool, dropped; to a when false
  kJump,            // to a
  kLogicalTest,     // b: 1 for "||"; a non-blank top converted to bool, to a when it decides
  kLogical,         // b: 1 for "||": the two top values combined into one
  kBinary,          // b: a JseOperator: the two top values combined into one
  kBinaryConstant,  // b: a JseOperator: the top combined with constants[a]
  kNegate,          // "-" on the top
  kNot,             // "!" on the top
  kPrefixStep,      // b: +1 or -1 added to the top, stored under names[a]
  kPostfixStep,     // b: +1 or -1 added to a copy of the top, stored under names[a]
  kIndex,           // the top is the index into the value below it
  kProperty,        // the property names[a] of the top
  kCall,            // calls[a]: the receiver below its b argument values
  kMakeArray,       // the a top values become one array
};

// One operation and the place its failure is reported at: the scanner's
// position (bytes from the start of the text) and its current token.
struct JseInstruction {
  JseOpCode code;
  JseSymbol symbol;
  std::uint32_t offset;
  std::uint32_t a;
  std::int32_t b;
};

// How one argument of a call is passed.
struct JseCallArgument {
  enum class Kind : std::uint8_t {
    kMissing,    // «o.f(, 1)»: DISP_E_PARAMNOTFOUND, no value
    kValue,      // an argument that does not begin with a name
    kReference,  // an argument that begins with a name
    kNamed,      // a name alone: passed by reference and written back
  };
  Kind kind;
  std::uint32_t name;  // names[name] for kNamed
};

// One method call «receiver.name(arguments)».
struct JseCall {
  std::uint32_t name;
  // names[receiver_name] is the name the path began with; ~0u for none.
  std::uint32_t receiver_name;
  std::vector<JseCallArgument> arguments;
};

// The entry rules that a step text (jsefragments.h) hands to the language.
enum class JseRule : std::uint8_t {
  kAssignment,   // expression: identifier "=" expression | conditional
  kList,         // expression {"," expression}
  kPrimary,      // string, number, name, "(" list ")", ...
  kPendingPath,  // a path whose trailing ".name" steps are collected
};

class JseProgram;
class JseFragmentReader;

// One expression of a step text, kept as its own program: the rule it is
// read with at the byte `offset` of the text where its first token begins,
// and for a pending path the names it collects.
struct JseFragment {
  std::uint32_t offset;
  JseRule rule;
  std::shared_ptr<const JseProgram> program;
  std::vector<std::string> names;
};

class JseProgram {
 public:
  // The entry rule the text is read with: an expression list («a, b»), as
  // a value or a condition is, or a statement list («a = 1; b++»); or the
  // expressions of a step text (jsefragments.h).
  enum class Form : std::uint8_t { kList, kStatements, kFragments };

  static constexpr std::uint32_t kNoName = ~0u;

  // Reads `text` (NUL-terminated) with `form`'s rule in literal mode or
  // not; never fails: a text that is not compiled says so.
  static std::shared_ptr<const JseProgram> Compile(const char* text, Form form, bool literal_mode);

  // False: the text is parsed at every call.
  bool Compiled() const { return compiled_; }
  // What the program was compiled from.
  const std::string& Text() const { return text_; }
  Form ReadAs() const { return form_; }
  bool LiteralMode() const { return literal_mode_; }
  // Whether this is the program of `text` (NUL-terminated) read so.
  // Inline: every call of a text asks it.
  bool Reads(const char* text, Form form, bool literal_mode) const {
    return form == form_ && literal_mode == literal_mode_ && std::strcmp(text, text_.c_str()) == 0;
  }
  // The text has no tokens (a value then stores nothing).
  bool Empty() const { return empty_; }
  // Where the scanner stops at the end of the text, and the tokens it read.
  std::uint32_t EndOffset() const { return end_offset_; }
  std::uint32_t TokenCount() const { return token_count_; }
  // A fragment of a step text ends at the token after it: its symbol, where
  // it begins and its text; the end of text for a whole text.
  bool IsFragment() const { return fragment_; }
  JseSymbol EndSymbol() const { return end_symbol_; }
  std::uint32_t EndTokenOffset() const { return end_token_offset_; }
  const WytGuiBase::AnsiStr& EndTokenText() const { return end_token_text_; }
  // The fragments of a step text, in the order of the text.
  const std::vector<JseFragment>& Fragments() const { return fragments_; }
  // The deepest stack a run needs.
  std::uint32_t StackDepth() const { return stack_depth_; }
  // Whether the program only reads parameters and works on values, with
  // no store, step, call, object or predefined variable: nothing a run
  // does changes a dictionary it reads, so it may read texts in place.
  bool OnlyReads() const { return only_reads_; }

  const std::vector<JseInstruction>& Instructions() const { return instructions_; }
  const Variant& ConstantAt(std::uint32_t index) const { return constants_[index]; }
  // A text constant as the kernel holds texts (UTF-8), when it converts
  // there and back unchanged; empty otherwise.
  const WytGuiBase::AnsiStr& ConstantTextAt(std::uint32_t index) const {
    return constant_texts_[index].text;
  }
  // That text as a kernel text's word, made once: a run lends it without
  // a reference of its own, as the program outlives the run.
  std::uint64_t ConstantWordAt(std::uint32_t index) const {
    return constant_texts_[index].word.GetWord();
  }
  // Whether that text is ASCII.
  bool ConstantTextIsAscii(std::uint32_t index) const { return constant_texts_[index].ascii; }
  // The elements of an array constant so, when every one is such a text;
  // empty otherwise.
  const std::vector<WytGuiBase::AnsiStr>& ConstantElementTextsAt(std::uint32_t index) const {
    return constant_texts_[index].elements;
  }
  const std::string& NameAt(std::uint32_t index) const { return names_[index]; }
  // names[index] as a dictionary key, hashed once.
  const JuxLib::CJuxEntryKey& KeyAt(std::uint32_t index) const { return keys_[index]; }
  // Where the parameters held names[index] when it was last read: a guess
  // that the dictionary checks (CJuxDictionary::PeekEntry), so whatever a
  // run leaves there never changes what another run reads.
  std::atomic<std::uint32_t>& HintAt(std::uint32_t index) const { return hints_[index]; }
  const JseCall& CallAt(std::uint32_t index) const { return calls_[index]; }

  // Bytes the program takes, for the cache's bound.
  std::size_t Footprint() const;

 private:
  friend class JseCompiler;
  friend std::shared_ptr<const JseProgram> CompileJseFragments(const char* text,
                                                               bool (*walk)(JseFragmentReader&));
  // The names as dictionary keys, and a hint for each.
  static void MakeKeys(JseProgram& program);

  std::string text_;
  Form form_ = Form::kList;
  bool literal_mode_ = false;
  bool compiled_ = false;
  bool empty_ = false;
  std::uint32_t end_offset_ = 0;
  std::uint32_t token_count_ = 0;
  bool fragment_ = false;
  JseSymbol end_symbol_ = SYM_JSEEOF;
  std::uint32_t end_token_offset_ = 0;
  WytGuiBase::AnsiStr end_token_text_;
  std::vector<JseFragment> fragments_;
  std::uint32_t stack_depth_ = 0;
  bool only_reads_ = false;
  std::vector<JseInstruction> instructions_;
  std::vector<Variant> constants_;
  struct ConstantTexts {
    WytGuiBase::AnsiStr text;
    std::vector<WytGuiBase::AnsiStr> elements;
    JuxLib::CJuxValue word;
    bool ascii = false;
  };
  std::vector<ConstantTexts> constant_texts_;
  std::vector<std::string> names_;
  std::vector<JuxLib::CJuxEntryKey> keys_;
  mutable std::vector<std::atomic<std::uint32_t>> hints_;
  std::vector<JseCall> calls_;
};
