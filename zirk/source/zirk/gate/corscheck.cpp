/*
 * Decides whether a request from another origin may be answered. CheckCORS tests the switch, the
 * Origin header, the server's own origin and the white list in that order, and the first that
 * settles the matter ends it; what is left is reported as refused. The use case shares
 * IsOriginWhitelisted with it, so both judge an origin alike.
 */
#include "gate/corscheck.h"

#include "gate/origin.h"
#include "gate/requestcheckevent.h"
#include "gate/whitelist.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "input/configreader.h"
#include "input/hosttext.h"
#include "request/zirkcontrol.h"

#include <fmt/format.h>

namespace {

bool IsCorsOn(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& configuration) {
  JuxLib::CJuxValue on;
  // An unreadable switch leaves CORS off, the stricter way.
  DropResult("reading the CORS switch",
             ReadConfigValue(transaction, configuration, *JuxRef_corsenabled(), on));
  return on.ToBoolean();
}

}  // namespace

bool IsOriginWhitelisted(const JuxLib::CJuxTransaction& transaction, std::string_view origin,
                         const JuxLib::CJuxObject& configuration) {
  const std::optional<Origin> parsed = ParseOrigin(origin);
  if (!parsed) return false;
  JuxLib::CJuxValue list;
  // An unreadable list allows no origin.
  DropResult("reading the CORS whitelist",
             ReadConfigList(transaction, configuration, *JuxRef_corswhitelist(), list));
  return MatchesWhiteList(list, parsed->ToString());
}

const JuxLib::CJuxValue& CheckCORS(JuxLib::CJuxValue& allowed_origin, JuxLib::CJuxResult&,
                                   const JuxLib::CJuxObject& user,
                                   const JuxLib::CJuxTransaction& transaction,
                                   CZIRKControl& control, const JuxLib::CJuxObject& configuration) {
  // Blanked first, so each early return below answers "no origin" whatever the caller passed in.
  allowed_origin = JuxLib::CJuxValue();
  if (!IsCorsOn(transaction, configuration)) return allowed_origin;
  std::string header;
  // An unreadable origin counts as none: the request is checked as our own.
  DropResult("reading the origin header", ReadServerVariable(control, "HTTP_ORIGIN", header));
  if (header.empty()) return allowed_origin;

  const std::optional<Origin> origin = ParseOrigin(header);
  // An Origin that does not parse is not our own; it fails the white list too and ends up
  // reported.
  if (origin && origin == ReadOwnOrigin(transaction, user)) return allowed_origin;
  if (IsOriginWhitelisted(transaction, header, configuration)) {
    // origin holds a value here: IsOriginWhitelisted parses the same header and answers false when
    // that fails.
    allowed_origin = JuxLib::CJuxString::FromCStr(origin->ToString().c_str());
    return allowed_origin;
  }
  // Reports the header as sent, since there may be no parsed origin to show.
  ReportRequestCheckEvent(
      control, kCorsRefusedEvent,
      fmt::format("CORS check for origin: '{}' failed. The origin is not whitelisted.", header),
      {header, {}, {}, {}});
  return allowed_origin;
}

HRESULT OVTZIRKCheckCORSWhiteList(JuxLib::CJuxObject*, JuxLib::CJuxTransaction* transaction,
                                  JuxLib::CJuxMethod* method) {
  const std::string origin(
      JuxLib::CJuxString::ToAnsiStr(JuxLib::GetParameterValue(*method, 2)).View());
  bool allowed = false;
  if (!origin.empty()) {
    const auto configuration = JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(*method, 3));
    allowed = IsOriginWhitelisted(*transaction, origin, configuration);
  }
  // An origin that is not listed is the answer false, not a failure; the HRESULT just tells
  // whether parameter 1 could be set.
  return JuxLib::SetParameter(*method, 1, JuxLib::CJuxObject(),
                              JuxLib::CJuxBoolean::FromBool(allowed));
}
