#include "language/texts/stepargumentparser.h"

#include "com/variant.h"
#include "h/engineerror.h"
#include "language/jse/jseparser.h"
#include "language/texts/stepargumentlist.h"

#include <utility>

namespace {

bool ParseArgument(JseParser& parser, StepArgumentList& arguments, bool evaluate) {
  if (arguments.count == StepArgumentList::kMaxArguments) {
    return parser.Fail(ReportEngineErrorText("parameter overflow"));
  }
  JuxLib::CJuxString name;
  if (parser.Token() == SYM_JSEIDENT) name = JuxLib::CJuxString::FromAnsiStr(parser.TokenText());
  Variant value;
  if (parser.Token() != SYM_JSECOMMA && !parser.ParseAssignment(evaluate ? value.Get() : nullptr)) {
    return false;
  }
  const std::uint32_t slot = arguments.count++;
  if (const HRESULT hr = arguments.values[slot].Init(*value.Get(), false); FAILED(hr)) {
    return parser.ReportConversionError("argument", value.Get(), hr);
  }
  arguments.names[slot] = std::move(name);
  arguments.present[slot] = 1;
  return true;
}

}  // namespace

bool WalkStepArguments(JseFragmentReader& reader) {
  if (!reader.Take(SYM_JSELPAR)) return false;
  if (reader.Take(SYM_JSERPAR)) return true;
  for (std::uint32_t count = 1; count <= StepArgumentList::kMaxArguments; ++count) {
    if (reader.Token() != SYM_JSECOMMA && !reader.Expression(JseRule::kAssignment)) return false;
    if (!reader.Take(SYM_JSECOMMA)) return reader.Take(SYM_JSERPAR);
  }
  return false;
}

bool ParseStepArguments(JseParser& parser, StepArgumentList& arguments, bool evaluate) {
  if (!parser.ExpectLeftParen()) return false;
  if (parser.Token() != SYM_JSERPAR) {
    for (;;) {
      if (!ParseArgument(parser, arguments, evaluate)) return false;
      if (parser.Token() != SYM_JSECOMMA) break;
      parser.ScanToken();
    }
  }
  return parser.ExpectRightParen() && parser.ExpectEnd();
}
