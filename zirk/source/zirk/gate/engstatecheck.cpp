// The engine state's checks of the client: its user agent and the server
// version it was built against.
#include "diagnostics/getversion.h"
#include "gate/clientdetection.h"
#include "h/juxrefs.h"
#include "input/configreader.h"
#include "input/webconfig.h"
#include "juxlib/result.h"
#include "steps/state/engstate.h"
#include "wytgui/trace.h"
#include "wytregex/regex.h"

using WytGuiBase::AnsiStr;

namespace {

WytGuiBase::Version EngineVersion() {
  return WytGuiBase::Version(kZirkVersion[0], kZirkVersion[1], kZirkVersion[2], kZirkVersion[3]);
}

}  // namespace

// A refusal needs a readable, non-empty, valid pattern and a known user agent; if one of these is
// lacking, the request passes with S_OK and the cause is not returned as an error.
HRESULT EngineState::CheckUserAgentPattern() {
  JuxLib::CJuxValue configured;
  if (FAILED(ReadConfigValue(transaction_, *JuxRef_DefaultWebConfiguration(),
                             *JuxRef_useragentpattern(), configured))) {
    return S_OK;
  }
  const AnsiStr pattern = JuxLib::CJuxString::ToAnsiStr(configured);
  if (pattern.IsEmpty()) return S_OK;
  AnsiStr user_agent;
  if (FAILED(GetUserAgentSerial(app_control_, &user_agent)) || user_agent.IsEmpty()) return S_OK;
  const WytOssRegexCli::Regex expression(pattern.View());
  if (!expression.IsValid()) {
    WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                          "EngineState::CheckUserAgentPattern: invalid regular expression: %s",
                          pattern.GetChars());
    return S_OK;
  }
  // A match that gives up counts as none: the pattern admits, it never lets
  // through by accident.
  if (expression.Match(user_agent.View()) == 1) return S_OK;
  // The user agent goes into the error so that its message can name the rejected browser.
  return JuxLib::CJuxResult().SetError(*JuxRef_ErrUserAgentRejected(), user_agent.View());
}

HRESULT EngineState::SetupState(const WytGuiBase::Version& version) {
  const WytGuiBase::Version engine = EngineVersion();
  // The zero version means that no check is asked for, so it has to be tested before the
  // comparison, which would refuse it.
  if (version.IsZero() || version.Compare(engine, 3) == 0) return S_OK;
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                        "EngineState::SetupState: Server version differs: %s vs. %s",
                        version.ToString().c_str(), engine.ToString().c_str());
  // The error names neither version; both are found in the trace line above.
  return JuxLib::CJuxResult().SetError(*JuxRef_ErrServerVersion());
}
