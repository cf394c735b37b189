/*
 * Decides whether a request may go on, using a checker object that reads the request's headers and
 * query once, when it is built, and then runs its tests in a fixed order. A request without a user
 * agent passes at once, then one without a source outside strict mode, then one with a cleared
 * source, then one with a cleared call URL; what is left is refused and reported. The
 * configuration reads share one status field that each read overwrites and that a later pass
 * returns, so the order of the reads shapes the result.
 */
#include "gate/csrfcheck.h"

#include "gate/origin.h"
#include "gate/requestcheckevent.h"
#include "gate/whitelist.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "input/callurl.h"
#include "input/configreader.h"
#include "input/hosttext.h"
#include "request/zirkcontrol.h"
#include "wytgui/ansichar.h"
#include "wytgui/trace.h"
#include "wytregex/regex.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace {

// The engine's own clients, never held to strict mode.
constexpr std::array<std::string_view, 3> kOwnClients = {"Quorvane", "DERU", "Worklist"};

// Works on its own copy, so the header texts kept for the refusal report stay as they were sent.
std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), WytGuiBase::AnsiChar::ToLower);
  return text;
}

// Finds a name anywhere in the user agent, by exact case: "Agent DERU/1" is an own client, "Agent
// deru/1" is not.
bool IsOwnClient(std::string_view user_agent) {
  return std::any_of(kOwnClients.begin(), kOwnClients.end(), [&](std::string_view client) {
    return user_agent.find(client) != std::string_view::npos;
  });
}

// A string view need not end in a null, which %s relies on, so the text is copied into a string
// that lives until the call returns.
void TraceInvalid(const char* format, std::string_view expression) {
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk", format,
                        std::string(expression).c_str());
}

// One run of the check over one request.
class CsrfCheck {
 public:
  CsrfCheck(const JuxLib::CJuxTransaction& transaction, CZIRKControl& control,
            const JuxLib::CJuxObject& user, const JuxLib::CJuxObject& configuration)
      : transaction_(transaction),
        control_(control),
        user_(user),
        configuration_(configuration),
        user_agent_(ServerVariableText(control, "HTTP_USER_AGENT")),
        origin_(ServerVariableText(control, "HTTP_ORIGIN")),
        referer_(ServerVariableText(control, "HTTP_REFERER")),
        query_(ReadQueryString(control)),
        source_(Lowered(origin_.empty() ? referer_ : origin_)) {}

  HRESULT Run(JuxLib::CJuxResult& result, const JuxLib::CJuxValue& friendly_url_settings) {
    if (user_agent_.empty()) return S_OK;
    // IsStrict stands first, so its reads happen for a request with a source too. If the kernel
    // then clears that source, the status returned is that of the strict-mode reads.
    if (!IsStrict() && source_.empty()) return read_status_;
    if (!source_.empty() && IsSourceCleared()) return read_status_;
    if (IsCallUrlCleared(friendly_url_settings)) return read_status_;
    return Refuse(result);
  }

 private:
  // A failure is seen only through read_status_, and a later successful read replaces it.
  JuxLib::CJuxValue ReadValue(const JuxLib::CJuxObject& key) {
    JuxLib::CJuxValue value;
    read_status_ = ReadConfigValue(transaction_, configuration_, key, value);
    return value;
  }
  JuxLib::CJuxValue ReadList(const JuxLib::CJuxObject& key) {
    JuxLib::CJuxValue list;
    read_status_ = ReadConfigList(transaction_, configuration_, key, list);
    return list;
  }

  bool IsStrict() {
    const JuxLib::CJuxValue on = ReadValue(*JuxRef_csrfstrictmode());
    // A switch that cannot be read counts as off, but its failure stays in read_status_ for a
    // request that passes without another read.
    if (FAILED(read_status_) || !on.ToBoolean() || IsOwnClient(user_agent_)) return false;
    const JuxLib::CJuxValue pattern = ReadValue(*JuxRef_csrfbrowserpattern());
    if (pattern.Scalar().GetTag() == JuxLib::JuxTag::kString) {
      // A browser pattern picks user agents out of their full text.
      const WytOssRegexCli::Regex browsers(JuxLib::CJuxString::ToAnsiStr(pattern).View());
      // A valid pattern decides alone: if it does not match, the browser is not held even with a
      // session. An invalid one falls through to the session id.
      if (browsers.IsValid()) return browsers.Match(user_agent_) > 0;
    }
    return !ServerVariableText(control_, "SESSION_ID").empty();
  }

  // The server's own address as the kernel compares it, or a referer
  // white-list entry.
  bool IsSourceCleared() {
    const std::optional<Origin> origin = ParseOrigin(source_);
    if (!origin) return false;
    if (IsServerAddress()) return true;
    // The list sees the parsed origin and not the whole referer, so a page path after the host
    // does not spoil a whole match.
    return MatchesWhiteList(
        ReadList(*JuxRef_csrfrefererwhitelist()), origin->ToString(), [](auto entry) {
          TraceInvalid("CheckCSRF: invalid referer whitelist regular expression %s", entry);
        });
  }

  // The kernel decides which sources are the server's own: it knows the
  // names the server answers under.
  bool IsServerAddress() {
    // Without a known address the source is not refused yet; the white list can still clear it.
    const std::optional<std::string> address = ReadServerAddress(transaction_, user_);
    if (!address) return false;
    JuxLib::CJuxValue same;
    const HRESULT compared = ObjectCallAction_MatchServerAddress(
        user_, transaction_, JuxLib::CJuxString::FromCStr(source_.c_str()),
        JuxLib::CJuxString::FromCStr(Lowered(*address).c_str()), same);
    // A failed comparison counts as a different address and leaves read_status_ alone.
    return SUCCEEDED(compared) && same.ToBoolean();
  }

  // A direct call that its friendly-URL settings or the call-URL white list
  // clear.
  bool IsCallUrlCleared(const JuxLib::CJuxValue& settings) {
    const std::string url = CallUrlOf(query_);
    if (url.empty()) return false;
    // Only the first settings entry is asked. When its flag is off, the white list below still
    // gets its turn.
    if (settings.GetValueCount() > 0) {
      const JuxLib::CJuxValue& first = JuxLib::CJuxValueArray::GetData(settings)[0];
      if (first.GetAttributeValue(transaction_, *JuxRef_callurlnocsrfcheck()).ToBoolean()) {
        return true;
      }
    } else {
      WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                            "CheckCSRF: no friendlyurlconfig passed for %s", url.c_str());
    }
    return MatchesWhiteList(ReadList(*JuxRef_csrfcallurlwhitelist()), url, [](auto entry) {
      TraceInvalid("CheckCSRF: invalid furl whitelist regular expression %s", entry);
    });
  }

  HRESULT Refuse(JuxLib::CJuxResult& result) {
    const HRESULT refused = result.SetError(*JuxRef_ErrCsrfRefused());
    // The report takes the headers as sent, not the lowered source, and does not change the error
    // that is returned.
    ReportRequestCheckEvent(control_, kCsrfRefusedEvent,
                            "CSRF checks failed for the request - response forbidden",
                            {origin_, query_, referer_, user_agent_});
    return refused;
  }

  const JuxLib::CJuxTransaction& transaction_;
  CZIRKControl& control_;
  const JuxLib::CJuxObject& user_;
  const JuxLib::CJuxObject& configuration_;
  const std::string user_agent_;
  const std::string origin_;
  const std::string referer_;
  const std::string query_;
  // Must stay declared after origin_ and referer_: members are initialised in order of
  // declaration, and this one is built from those two.
  const std::string source_;
  HRESULT read_status_ = S_OK;
};

}  // namespace

// The checker keeps references to these arguments; as a temporary it is gone once Run has
// returned, so they need to live no longer than this call.
HRESULT CheckCSRF(const JuxLib::CJuxTransaction& transaction, JuxLib::CJuxResult& result,
                  CZIRKControl& control, const JuxLib::CJuxObject& user,
                  const JuxLib::CJuxObject& configuration,
                  const JuxLib::CJuxValue& friendly_url_settings) {
  return CsrfCheck(transaction, control, user, configuration).Run(result, friendly_url_settings);
}
