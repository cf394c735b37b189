// Fuzz entry of the step language: every input is scanned to its end and
// evaluated as a statement list, once as a script and once in literal mode,
// and short inputs once more over a parameter dictionary so that stores and
// the list methods run too.

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "language/jse/jseparser.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Stored arrays may double with every statement; longer texts would only
// measure memory.
constexpr std::size_t kMaxStoringInput = 128;

void ScanAll(JseParser& parser, const char* text) {
  parser.BeginParse(text);
  while (parser.Token() != SYM_JSEEOF) parser.ScanToken();
}

void Run(JseParser& parser, const char* text) {
  ScanAll(parser, text);
  Variant value;
  if (parser.BeginParse(text) && parser.ParseStatementList(value.Get())) parser.ExpectEnd();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const JuxLib::CJuxTransaction transaction;
  const JuxLib::CJuxValue none;
  JseParser script(transaction, none, none, none);
  Run(script, text.c_str());
  JseParser literal(transaction, none, none, none);
  literal.SetLiteralMode(true);
  Run(literal, text.c_str());
  if (size <= kMaxStoringInput) {
    JuxLib::CJuxDictionary parameters = JuxLib::CJuxDictionary::Create();
    JseParser storing(transaction, parameters, none, none);
    Run(storing, text.c_str());
  }
  return 0;
}
