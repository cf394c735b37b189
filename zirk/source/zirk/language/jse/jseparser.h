// JseParser: the step language, a small script language of the application
// model («x = juxparameters.y + 1; z++», «a.Count() > 0 && b like 'x%'»).
//
// One parser holds one parse at a time: the scanner over a caller-owned,
// NUL-terminated text (read in place, never looked back on), the evaluation
// context (transaction, parameter and scope dictionaries, root object, row
// value) and the result code of the last failure. Parsing and evaluation are
// one pass: every grammar rule takes a target VARIANT that it fills with the
// construct's value; a null target only checks the syntax (skipped branches
// of "?:", "&&" and "||"). Values are OLE Automation VARIANTs while a text is
// evaluated (arithmetic and comparison through the Var* operators) and
// kernel values at the borders: names are read from and written to the
// parameter dictionary.
//
// A whole text (EvaluateText, EvaluateList, RunStatements) is read once per
// thread into a JseProgram (jseprogram.h), kept in the thread's program
// cache (jseprogramcache.h) and run from there at later calls, with the
// same values, stores, reports and result as the parse that the entry rules
// below make; the parse remains for texts that do not compile and for the
// step-text parsers.
//
// Every rule answers true, or false after a report has set result(): the
// first failure ends the parse and nothing is rolled back. Reports go to the
// engine's trace-error telemetry (ReportEngineError), never to the caller;
// in literal mode they are silent and the result is E_FAIL.
//
// Typical use:
//   JseParser parser(transaction, parameters, scope, root);
//   CJuxValue value;
//   HRESULT hr = parser.EvaluateText("a + 1", value);
//
// Texts evaluated here come from the application model. Text that a request
// carries must never be evaluated: it goes through the literal-only reader.
#pragma once

#include "com/dispatch.h"
#include "com/variant.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "language/jse/jsefragments.h"
#include "language/jse/jseprogram.h"
#include "language/jse/jseprogramcache.h"
#include "language/jse/jsesymbol.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The names that scripts read as predefined variables ("juxrt", "juxtx",
// "juxroot", "juxparameters", "juxcontrol", "juxuser", "juxrcversion",
// "juxrowvalue"), compared case-sensitively on the whole name. A call never
// writes an output argument back under one of them.
bool IsPredefinedVariable(std::string_view name);

// Member names collected by ParsePath instead of being read (the attribute
// path of a set-attribute step).
using JsePendingNames = std::vector<std::string>;

class JseStack;
struct JseCursor;
class ScriptArray;

class JseParser {
 public:
  // Most arguments of one call («o.f(a, b, ...)»).
  static constexpr int kMaxArguments = 32;
  // Deepest nesting of sub-expressions and prefix operators; deeper texts
  // fail with "expression too deeply nested" instead of exhausting the stack.
  static constexpr int kMaxNesting = 100;

  // Each value is held with one added reference; any of them may hold no
  // value. `transaction` is the transaction of every kernel call the parser
  // makes, and the thread's transaction during COM member calls.
  JseParser(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& parameters,
            const JuxLib::CJuxValue& scope, const JuxLib::CJuxValue& root);
  // The same over values that the caller keeps, unchanged, for the
  // parser's life (a step's frame): it takes no reference of its own, so
  // that a parser for one step costs nothing to make. NoValue() stands for
  // a value not given.
  struct Lent {};
  JseParser(Lent, const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& parameters,
            const JuxLib::CJuxValue& scope, const JuxLib::CJuxValue& root);
  static const JuxLib::CJuxValue& NoValue() { return kNoValue; }
  ~JseParser();
  JseParser(const JseParser&) = delete;
  JseParser& operator=(const JseParser&) = delete;

  // A parser on the heap for an engine frame; null when out of memory.
  static std::unique_ptr<JseParser> CreateForFrame(const JuxLib::CJuxTransaction& transaction,
                                                   const JuxLib::CJuxValue& parameters,
                                                   const JuxLib::CJuxValue& scope,
                                                   const JuxLib::CJuxValue& root);

  // Whole texts.

  // Evaluates `text` as an expression list («a, b»): the value of the last
  // expression replaces `value` as a kernel value. A text without tokens
  // stores nothing and answers 0; a null text answers E_POINTER.
  [[nodiscard]] HRESULT EvaluateText(const char* text, JuxLib::CJuxValue& value);
  // Runs `text` as a statement list («a = 1; b++»). Null: E_POINTER.
  [[nodiscard]] HRESULT RunStatements(const char* text);
  // Evaluates `text` as an expression list into `value`, as BeginParse,
  // ParseArgumentList and ExpectEnd do (a text without tokens fails);
  // false after a failure, as the rules answer, and `value` then holds
  // nothing of use.
  bool EvaluateList(const char* text, VARIANT* value);

  // Starting a parse by hand (for the step-text parsers): BeginParse sets
  // the scanner on `text` and scans the first token; false with E_POINTER
  // for a null text. Then call entry rules and, at the end, ExpectEnd.
  bool BeginParse(const char* text);
  // BeginParse over a step text with the fragments that `walk` finds in it,
  // kept in the thread's cache (jsefragments.h): an entry rule called where a
  // fragment begins runs the fragment. A text whose fragments are not compiled, and
  // literal mode, leave the parse as BeginParse's.
  bool BeginKeptParse(const char* text, JseFragmentWalk walk);
  // Whether the parse runs its text's kept fragments.
  bool RunsFragments() const { return fragments_ != nullptr; }
  // Reports "<EOF> expected" unless the text is fully read.
  bool ExpectEnd();

  // Grammar rules, usable as entry rules once a parse has begun. `target`
  // may be null (syntax only); otherwise it must hold a valid VARIANT.

  // statement-list: expression {("," expression) | (";" [expression])}.
  bool ParseStatementList(VARIANT* target);
  // expression: identifier "=" expression | conditional.
  bool ParseAssignment(VARIANT* target);
  // expression {"," expression}; the last value counts.
  bool ParseArgumentList(VARIANT* target);
  // primary {"[" expression-list "]" | "." identifier [call-arguments]}.
  // With `pending`, trailing ".name" steps are appended to it instead of
  // being read; they are read (and the list emptied) before a later "[" or
  // call.
  bool ParsePath(VARIANT* target, JsePendingNames* pending = nullptr);
  // string, number, object address, identifier, "(" list ")", array
  // literal, null, true or false.
  bool ParsePrimary(VARIANT* target);
  // "(" / ")" or the report "\"(\" expected" / "\")\" expected".
  bool ExpectLeftParen();
  bool ExpectRightParen();

  // The scanner.

  // Scans the next token and answers it; `start`, when given, receives the
  // position of its first character.
  JseSymbol ScanToken(const char** start = nullptr);
  // Converts a number text into `target`: VT_I8 for integers, VT_R8 when it
  // has a "."; E_POINTER without a target, result() after a report.
  [[nodiscard]] HRESULT ScanNumber(VARIANT* target, const WytGuiBase::AnsiStr& number_text);
  // An identifier character: ASCII letter or digit, "_", "$", or a byte of
  // 0x80 and above.
  static bool IsIdentStart(char c);

  JseSymbol Token() const { return token_; }
  // Identifier, string contents, number text or object address of the
  // current token.
  const WytGuiBase::AnsiStr& TokenText() const { return token_text_; }
  // Tokens scanned since the parse began, the end of text not counted.
  std::uint32_t TokenCount() const { return token_count_; }

  // The code of the last failure; 0 when none.
  [[nodiscard]] HRESULT Result() const { return result_; }

  // Literal mode: identifiers scan as strings and reports are silent with
  // E_FAIL, so that free text can be tried as a value and taken raw on
  // failure. Kept across parses until switched off.
  void SetLiteralMode(bool on) { literal_mode_ = on; }

  // Off: every operator of a parse goes through the OLE Var* operators,
  // not the shortcuts on plain numbers and texts (jsewordops.h) that give
  // the same, so that a parse can check what a run gives.
  void SetWordOperators(bool on) { word_operators_ = on; }

  // "juxrowvalue" for the duration of one evaluation; not owned.
  void SetRowValue(const JuxLib::CJuxValue* row_value) { row_value_ = row_value; }

  const JuxLib::CJuxTransaction& Transaction() const { return transaction_; }
  const JuxLib::CJuxValue& Parameters() const { return parameters_; }
  const JuxLib::CJuxValue& Scope() const { return scope_; }
  const JuxLib::CJuxValue& Root() const { return root_; }

  // Error reports. Each sets result() and answers false, so a rule can end
  // with `return Report...(...)`.

  // "<kind>: <message>, position >...<, symbol \"...\", source \"...\"".
  bool ReportError(std::string_view message, std::string_view kind);
  // ReportError with the kind "parser error".
  bool ParseError(std::string_view message);
  // The reports of a failed VARIANT or kernel operation: silent with `code`
  // as result() when the kernel holds an error object for it.
  bool ReportConversionError(std::string_view target_type_name, const VARIANT* value, HRESULT code);
  bool ReportMoveError(const VARIANT* source, const VARIANT* destination, HRESULT code);
  bool ReportBinaryOperationError(std::string_view operation, const VARIANT* left,
                                  const VARIANT* right, HRESULT code);
  bool ReportUnaryOperationError(std::string_view operation, const VARIANT* value, HRESULT code);
  // Fails with `code` and no report.
  bool Fail(HRESULT code) {
    result_ = code;
    return false;
  }

 private:
  friend class JseCompiler;
  // Counts one level of nesting for the life of a rule.
  class NestingGuard {
   public:
    explicit NestingGuard(JseParser& parser) : parser_(parser) { ++parser_.nesting_; }
    ~NestingGuard() { --parser_.nesting_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

    bool TooDeep() const { return parser_.nesting_ > kMaxNesting; }

   private:
    JseParser& parser_;
  };
  struct CallArguments;
  // An operand whose text is noted before it is parsed: whether it began
  // with an identifier, that identifier's source text, and the token count.
  struct Operand {
    bool identifier;
    std::string_view name;
    std::uint32_t count;
  };
  // The two-operand levels below "&&", loosest first.
  static constexpr int kEqualityLevel = 0;
  static constexpr int kRelationalLevel = 1;
  static constexpr int kAdditiveLevel = 2;
  static constexpr int kMultiplicativeLevel = 3;

  bool ReportFailure(HRESULT code, std::string_view message, std::string_view kind);

  // Whether the next kept fragment is read by `rule` from the current token.
  // Inline: every entry rule asks it.
  bool FragmentBegins(JseRule rule) const {
    return fragments_ && next_fragment_ < fragments_->size() &&
           (*fragments_)[next_fragment_].rule == rule &&
           (*fragments_)[next_fragment_].offset ==
               static_cast<std::uint32_t>(token_start_ - source_start_);
  }
  // Runs that fragment into `target` (null: only passes it), its names
  // appended to `pending`.
  bool RunFragment(VARIANT* target, JsePendingNames* pending = nullptr);
  // The scanner where the parse stands after `program`'s text.
  void StandAtEnd(const JseProgram& program, const char* text);

  // The compiled road: the program of `text` in the thread's cache, null
  // for a null text or one that does not compile; the cache keeps it while
  // the thread runs one (jseprogramcache.h). Running a program over the
  // same text, its last value in `value`.
  // The parser keeps the program it found last, valid while no cache of
  // the process dropped a program since (JseProgramCache::Drops).
  // Inline: every call of a text asks it, mostly for the text it asked last.
  const JseProgram* FindProgram(const char* text, JseProgram::Form form) {
    if (text && text == last_text_ && last_drops_ == JseProgramCache::Drops() &&
        last_program_->Reads(text, form, literal_mode_)) {
      return last_program_;
    }
    return FindNewProgram(text, form);
  }
  // Apart from FindProgram: a parser's first call of a text.
  [[gnu::noinline]] const JseProgram* FindNewProgram(const char* text, JseProgram::Form form);
  // With `to_kernel`, for a value that goes to the kernel, a kernel text
  // or list that ends the run stays one (see TakeKernelText).
  bool Execute(const JseProgram& program, const char* text, VARIANT* value, bool to_kernel = false);
  // The `count` top values as the list the conversion of their SAFEARRAY
  // gives, in their place.
  bool MakeKernelList(JseStack& stack, std::uint32_t count);
  // The run's kernel texts: as the BSTR they stand for (in place; other
  // values stay), kept from a read value that is a text, and given back
  // to the kernel (with a run's kernel list) when `value` is one that
  // converts there unchanged.
  bool PlainValue(VARIANT* value);
  // PlainValue of a kernel text or list.
  bool PlainText(VARIANT* value);
  // EvaluateText of a text without a program; apart, so that the run
  // pays nothing for the parse's frame.
  [[nodiscard]] HRESULT EvaluateParsed(const char* text, JuxLib::CJuxValue& value);
  // EvaluateText's run, and its last value converted into `value`.
  [[nodiscard]] HRESULT RunToValue(const JseProgram& program, const char* text,
                                   JuxLib::CJuxValue& value);
  [[nodiscard]] HRESULT TakeResult(const VARIANT& last, JuxLib::CJuxValue& value);
  bool PlainValues(VARIANT* first, std::uint32_t count);
  // A text that a read keeps as the run's kernel text.
  static bool IsKeptText(const JuxLib::CJuxValue& value);
  static bool KeepText(const JuxLib::CJuxValue& value, VARIANT* target);
  static bool TakeKernelText(VARIANT* value, JuxLib::CJuxValue& out);
  // An integer or boolean that the kernel's word holds, moved into `out`.
  static bool TakePlainWord(VARIANT* value, JuxLib::CJuxValue& out);
  // «op» of two texts on their bytes, when it answers what the operators
  // give for their BSTRs; false, changing nothing but what is known of the
  // texts, otherwise. `right_elements` are a constant right operand's.
  static bool CombineTexts(JseOperator op, VARIANT* left, VARIANT* right,
                           const std::vector<WytGuiBase::AnsiStr>* right_elements, VARIANT* target);
  // The top stored under the program's names[name], the top staying.
  bool StoreTop(const JseProgram& program, std::uint32_t name, VARIANT* top);
  // The operations from the cursor on, each at its place; false after a
  // failure.
  bool RunCursor(const JseProgram& program, JseCursor& cursor, JseStack& stack);
  bool Step(const JseProgram& program, const JseInstruction& instruction, JseCursor& cursor,
            JseStack& stack);
  // Step's kReadName, which runs a kBinaryConstant after it too, and its
  // kBinaryConstant.
  bool ReadNameOf(const JseProgram& program, const JseInstruction& instruction, JseCursor& cursor,
                  JseStack& stack);
  bool CombineWithConstant(const JseProgram& program, const JseInstruction& instruction,
                           JseStack& stack);
  // The scanner's place of the operation a run stands at (place_), where
  // a report or a failed run shows it.
  void StandAtPlace();

  // Scanner parts.
  JseSymbol ScanOperator(char first);
  JseSymbol ScanWord();
  JseSymbol ScanNumberText();
  JseSymbol ScanString();
  JseSymbol ScanObjectAddress();
  bool ScanDigits();
  // A number text as ScanNumber converts it; false with the parser error's
  // message.
  static bool ConvertNumber(std::string_view text, VARIANT* target, std::string& failure);
  bool ReportInvalidAddress();

  // Operators.
  bool ParseConditional(VARIANT* target);
  bool ParseLogical(VARIANT* target, bool is_or);
  bool ParseBinary(int level, VARIANT* target);
  JseOperator OperatorAt(int level) const;
  bool Combine(JseOperator op, VARIANT* left, VARIANT* right, VARIANT* target);
  bool Relate(JseOperator op, VARIANT* left, VARIANT* right, bool* holds);
  bool CompareValues(VARIANT* left, VARIANT* right, HRESULT* order);
  bool IsElementOf(const VARIANT* left, const VARIANT* right, bool* holds);
  bool Like(const VARIANT* left, const VARIANT* right, bool* holds);
  bool ParseUnary(VARIANT* target);
  bool ParsePrefixIncrement(VARIANT* target);
  bool ParsePostfixIncrement(VARIANT* target);
  bool ToBool(VARIANT* value, bool* out);
  // Whether a non-blank left value of "||" (is_or) or "&&" ends the chain;
  // it is converted to a bool in place.
  bool Decides(VARIANT* value, bool is_or, bool* decided);
  bool CombineLogical(bool is_or, VARIANT* left, VARIANT* right, VARIANT* target);
  bool Negate(VARIANT* value);
  bool Not(VARIANT* value);
  // «++x»: `value` becomes the stepped value, stored under `name`; «x++»:
  // the stepped copy is stored, `value` stays.
  bool StepBefore(std::string_view name, LONG step, VARIANT* value);
  bool StepAfter(std::string_view name, LONG step, const VARIANT* value);
  Operand NoteOperand() const;
  // The operand was exactly one identifier token.
  bool IsSingleIdentifier(const Operand& operand) const;

  // Primaries and names.
  bool ParseArrayLiteral(VARIANT* target);
  bool MakeArray(VARIANT* target, std::vector<Variant>& elements);
  bool ParseIdentifier(VARIANT* target);
  bool ReadName(const char* name, VARIANT* target);
  // The slot of a predefined variable, kNoPredefined for any other name. A
  // predefined name reads its variable whatever the dictionaries hold, so a
  // program resolves it once.
  static constexpr int kNoPredefined = -1;
  static int PredefinedSlot(std::string_view name);
  bool ReadPredefined(int slot, VARIANT* target);
  bool ReadParameter(const char* name, VARIANT* target);
  // With `keep_text`, a text is read as the run's kernel text; `hint` is
  // where the parameters held the name before.
  bool ReadParameter(const JuxLib::CJuxEntryKey& key, VARIANT* target, bool keep_text = false,
                     std::atomic<std::uint32_t>* hint = nullptr);
  // ReadParameter's kept, hinted read of a name whose entry in the taken
  // parameters is one value, inline; false, with `target` untouched, when
  // it takes the whole read.
  bool PeekParameter(const JuxLib::CJuxEntryKey& key, std::atomic<std::uint32_t>& hint,
                     VARIANT* target);
  // Whether the entries of the parameter and scope dictionaries are taken
  // once for every read and write of the parser.
  bool TakeEntries();
  bool ReadRequestObject(VARIANT* target);
  bool ReadObject(const char* address, VARIANT* target);
  bool CopyKernelValue(const JuxLib::CJuxValue& value, VARIANT* target, const char* failure);
  bool PlaceKernelValue(const JuxLib::CJuxValue& value, VARIANT* target);
  bool PlaceInterface(const JuxLib::CJuxInterface& holder, VARIANT* target);
  // Stores `value` under `name` in the parameter dictionary (nothing when
  // it holds none); "cannot set parameter \"%s\" (%s)" with the failure's
  // text on failure.
  bool StoreParameter(std::string_view name, const VARIANT* value);
  bool StoreParameter(const JuxLib::CJuxEntryKey& key, const VARIANT* value);
  [[nodiscard]] HRESULT SetParameter(std::string_view name, const VARIANT* value);
  [[nodiscard]] HRESULT SetParameter(const JuxLib::CJuxEntryKey& key, const VARIANT* value);
  [[nodiscard]] static HRESULT ToKernelValue(const VARIANT& value, JuxLib::CJuxValue& out);
  [[nodiscard]] HRESULT SetParameterValue(std::string_view name, const JuxLib::CJuxValue& value);
  // `hint`: where the parameters held the key before.
  [[nodiscard]] HRESULT SetParameterValue(const JuxLib::CJuxEntryKey& key,
                                          const JuxLib::CJuxValue& value,
                                          std::atomic<std::uint32_t>* hint = nullptr);
  // True for a stored value, else the report of a store that failed with
  // `hr`. Inline: every store asks it.
  bool Stored(HRESULT hr, std::string_view name) { return SUCCEEDED(hr) || ReportStore(hr, name); }
  bool ReportStore(HRESULT hr, std::string_view name);

  // Paths and calls.
  bool ParseIndex(VARIANT* target);
  bool ParseMember(VARIANT* target, JsePendingNames* pending, const Operand& head);
  bool ApplyPending(VARIANT* target, JsePendingNames* pending);
  bool GetProperty(VARIANT* target, const std::string& name);
  bool ParseCall(VARIANT* target, const std::string& name, std::string_view receiver_name);
  bool ParseCallArguments(CallArguments& arguments, bool evaluate);
  bool ParseCallArgument(CallArguments& arguments, bool evaluate);
  bool KeepForWriteBack(CallArguments& arguments, int k, std::string_view name);
  // The call once its arguments are in place; the receiver is moved out of
  // `target`, which receives the result.
  bool FinishCall(VARIANT* target, const std::string& name, std::string_view receiver_name,
                  CallArguments& arguments);
  // A compiled call: `values` are the evaluated arguments, moved out.
  bool RunCall(VARIANT* target, const JseProgram& program, const JseCall& call, VARIANT* values);
  bool InvokeMethod(VARIANT* target, IDispatch* object, DISPID id, CallArguments& arguments);
  bool ReportInvokeFailure(IDispatch* object, HRESULT code, const EXCEPINFO& exception);
  bool ReportCallerError(BSTR source, BSTR description, HRESULT code);
  bool WriteBack(CallArguments& arguments);

  // Arrays and the list methods, on the receiver moved out of the target.
  bool ReadElement(VARIANT* target, const VARIANT* index);
  bool ArrayCount(VARIANT* target, VARIANT* receiver);
  bool ArrayAppend(VARIANT* target, VARIANT* receiver, VARIANT* item,
                   std::string_view receiver_name);
  bool ArrayInsert(VARIANT* target, VARIANT* receiver, const VARIANT* item, const VARIANT* index,
                   std::string_view receiver_name);
  bool ArrayDelete(VARIANT* target, VARIANT* receiver, const VARIANT* index,
                   std::string_view receiver_name);
  bool ToIndex(const VARIANT* index, VARTYPE type, VARIANT* out);
  bool ViewArray(ScriptArray& view, VARIANT* value);
  bool CreateArray(ScriptArray& view, VARIANT* target, std::uint64_t count);
  bool NeedReceiverName(std::string_view receiver_name, std::string_view method);
  bool StoreArray(std::string_view receiver_name, const VARIANT* array);

  const char* source_ = nullptr;
  const char* source_start_ = nullptr;
  const char* token_start_ = nullptr;
  HRESULT result_ = S_OK;
  static const JuxLib::CJuxValue kNoValue;
  // The values of a parser that holds its own; none for a lent one.
  struct Held {
    JuxLib::CJuxTransaction transaction;
    JuxLib::CJuxValue parameters;
    JuxLib::CJuxValue scope;
    JuxLib::CJuxValue root;
  };
  std::optional<Held> held_;
  const JuxLib::CJuxTransaction& transaction_;
  const JuxLib::CJuxValue& parameters_;
  const JuxLib::CJuxValue& scope_;
  const JuxLib::CJuxValue& root_;
  const JuxLib::CJuxValue* row_value_ = nullptr;
  enum class EntriesState : std::uint8_t { kUntaken, kTaken, kByValue };
  EntriesState entries_state_ = EntriesState::kUntaken;
  // The dictionaries' own words, lent by parameters_ and scope_, which
  // outlive the parser.
  JuxLib::CJuxDictionary parameter_entries_;
  JuxLib::CJuxDictionary scope_entries_;
  // &scope_entries_ once taken from a scope that holds a value.
  const JuxLib::CJuxDictionary* taken_scope_ = nullptr;
  WytGuiBase::AnsiStr token_text_;
  JseSymbol token_ = SYM_JSEERROR;
  std::uint32_t token_count_ = 0;
  bool literal_mode_ = false;
  bool word_operators_ = true;
  // Reports silent with E_FAIL: the compiler's parse only tells whether a
  // text would report.
  bool quiet_ = false;
  int nesting_ = 0;
  // The kept fragments of the text being parsed, and the next to meet.
  std::shared_ptr<const JseProgram> kept_fragments_;
  const std::vector<JseFragment>* fragments_ = nullptr;
  std::size_t next_fragment_ = 0;
  // The compiled program found last, the text it was found for and the
  // count of drops then; null while none is.
  const JseProgram* last_program_ = nullptr;
  const char* last_text_ = nullptr;
  std::uint64_t last_drops_ = 0;
  // The program found last on a thread that keeps no cache.
  std::shared_ptr<const JseProgram> unkept_program_;
  // Whether the run reads texts in place (JseProgram::OnlyReads), until it
  // meets a read of another kind.
  bool lend_reads_ = false;
  // The operation a run stands at, null outside a run: the run sets the
  // scanner's place only when a report needs it, not at every operation.
  const JseInstruction* place_ = nullptr;
};
