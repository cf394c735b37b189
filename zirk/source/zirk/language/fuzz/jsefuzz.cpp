// Fuzz entry of the step language: every input is scanned to its end and
// evaluated as a statement list, once as a script and once in literal mode,
// and short inputs once more over a parameter dictionary so that stores and
// the list methods run too. Each of these runs twice, parsed and compiled
// (jseprogram.h), and the two must agree on the result, the value and the
// tokens read; the compiled program runs a second time from the cache.

#include "h/juxvalue.h"
#include "h/varianttrace.h"
#include "juxlib/kernelerror.h"
#include "juxlib/transaction.h"
#include "language/jse/jseparser.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Stored arrays may double with every statement; longer texts would only
// measure memory.
constexpr std::size_t kMaxStoringInput = 128;

void ScanAll(JseParser& parser, const char* text) {
  parser.BeginParse(text);
  while (parser.Token() != SYM_JSEEOF) parser.ScanToken();
}

// What a run leaves: its success, result, token and the value of a success;
// objects by type alone, as each road holds its own.
std::string Outcome(bool done, JseParser& parser, const VARIANT& value) {
  const bool object = (value.vt & VT_TYPEMASK) == VT_DISPATCH ||
                      (value.vt & VT_TYPEMASK) == VT_UNKNOWN || (value.vt & VT_ARRAY) != 0;
  const std::string described = !done    ? "-"
                                : object ? std::to_string(value.vt)
                                         : VariantToTraceText(&value);
  return std::to_string(done) + " " + std::to_string(parser.Result()) + " " +
         std::to_string(parser.Token()) + " " + described;
}

// Both roads start without a kernel error: one left by the other road would
// silence their reports and so change their results.
std::string Parse(JseParser& parser, const char* text) {
  JuxLib::ClearKernelError();
  Variant value;
  bool done =
      parser.BeginParse(text) && parser.ParseArgumentList(value.Get()) && parser.ExpectEnd();
  return Outcome(done, parser, *value);
}

std::string RunCompiled(JseParser& parser, const char* text) {
  JuxLib::ClearKernelError();
  Variant value;
  const bool done = parser.EvaluateList(text, value.Get());
  return Outcome(done, parser, *value);
}

void Agree(const std::string& parsed, const std::string& compiled, const char* text) {
  if (parsed == compiled) return;
  std::fprintf(stderr, "roads disagree on «%s»:\n  parsed   %s\n  compiled %s\n", text,
               parsed.c_str(), compiled.c_str());
  std::abort();
}

// Each road over its own parameters, when the run has any.
void Run(bool storing, bool literal, const std::string& text) {
  const JuxLib::CJuxTransaction transaction;
  const JuxLib::CJuxValue none;
  auto parameters = [storing, &none] {
    return storing ? JuxLib::CJuxValue(JuxLib::CJuxDictionary::Create()) : none;
  };
  JseParser parsed(transaction, parameters(), none, none);
  parsed.SetLiteralMode(literal);
  ScanAll(parsed, text.c_str());
  JuxLib::ClearKernelError();
  Variant value;
  if (parsed.BeginParse(text.c_str()) && parsed.ParseStatementList(value.Get())) {
    parsed.ExpectEnd();
  }
  JseParser compiled(transaction, parameters(), none, none);
  compiled.SetLiteralMode(literal);
  JuxLib::ClearKernelError();
  const HRESULT ran = compiled.RunStatements(text.c_str());
  Agree(std::to_string(parsed.Result()), std::to_string(ran), text.c_str());
  if (storing) return;
  // Without stores both roads see the same names: a list evaluates alike,
  // the second time from the cache.
  for (int pass = 0; pass < 2; ++pass) {
    Agree(Parse(parsed, text.c_str()), RunCompiled(compiled, text.c_str()), text.c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Run(false, false, text);
  Run(false, true, text);
  if (size <= kMaxStoringInput) Run(true, false, text);
  return 0;
}
