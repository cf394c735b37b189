/*
 * Decides whether an expression from a request may run, by a process-wide setting and not by its
 * content. IsSafeExpression either answers an engine error naming the text or logs the text and
 * answers S_OK.
 */
#include "language/expressions/safeexpression.h"

#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/lazystatic.h"
#include "juxlib/juxruntime.h"
#include "language/expressions/evaluationreport.h"
#include "wytgui/env.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr DWORD kRequestExpressionEvent = 110;

bool RequestExpressionsEnabled() {
  return LazyStatic(OVTZIRK_LOCK_SITE("IsSafeExpression"), [] {
    return EnablesRequestExpressions(WytGuiBase::GetEnv("OVTZIRK_EVALEXPR_ENABLED"));
  });
}

}  // namespace

bool EnablesRequestExpressions(std::string_view setting) {
  constexpr std::string_view kOn = "true";
  // With both ends given, the lengths must match too, so "tru" and "truex" are refused. The cast
  // is needed because tolower is undefined for negative char values.
  return std::equal(setting.begin(), setting.end(), kOn.begin(), kOn.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

HRESULT IsSafeExpression(const char* text) {
  // A null text is shown as empty, since both the message and the record need a real string.
  const char* shown = text ? text : "";
  if (!RequestExpressionsEnabled()) {
    return ReportEngineErrorText(
        fmt::format("The expression {} is considered unsafe in this context.", shown).c_str());
  }
  JuxLib::CJuxDictionary details = JuxLib::CJuxRuntime::CreateDictionary();
  DropResult("event details: expression",
             details.SetEntryValue("expression", JuxLib::CJuxString::FromCStr(shown)));
  ReportEngineEvent(kRequestExpressionEvent, "Evaluating request expression", details);
  return S_OK;
}
