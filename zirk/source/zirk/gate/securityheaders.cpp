/*
 * Builds the security headers of page loads from the web configuration and writes them to the
 * response. ReadHttpHeaderSettings fills an HttpHeaderCache with the XSS header and with the
 * policies of each content-security type, and GetHTTPHeader shares a completed build across the
 * process. For each request, WriteSecurityHeaders picks a type from the friendly-URL settings,
 * looks the headers up under it and sets the control's Internet Explorer mode. Failures while
 * writing are dropped, so that a header problem does not stop the page.
 */
#include "gate/securityheaders.h"

#include "gate/clientdetection.h"
#include "gate/settingscache.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "input/configreader.h"
#include "input/webconfig.h"
#include "request/zirkcontrol.h"

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

JuxLib::CJuxValueArray CspTypeEntries(const CJuxTransaction& transaction) {
  return ObjectGetAggregateList_enumentries(*JuxRef_CspType(), transaction);
}

// Turns the number of a type into the reference name used in the cache keys. An unknown number
// gives an empty name; Lookup then searches the bare header name instead of "name:type", where no
// policy of a named type is stored.
std::string CspTypeReference(const CJuxTransaction& transaction, std::int64_t value) {
  const JuxLib::CJuxValueArray entries = CspTypeEntries(transaction);
  for (const CJuxValue* entry = entries.GetData(); entry != JuxLib::ValueArrayEnd(entries);
       ++entry) {
    const JuxLib::CJuxAggregate aggregate = JuxLib::CJuxAggregate::FromValue(*entry);
    if (aggregate.GetAttributeValue(*JuxRef_enumvalue(), 0).ToInteger() == value) {
      return AggregateGetString_enumreference(aggregate).GetChars();
    }
  }
  return {};
}

// One policy from the kernel: `entries` goes in and comes back as the
// kernel used it.
HRESULT ReadPolicy(const CJuxTransaction& transaction, CJuxValue& entries, bool report_only,
                   const CJuxValue& type, std::string& policy) {
  CJuxValue report_only_value = JuxLib::CJuxBoolean::FromBool(report_only);
  CJuxValue directive;
  CJuxValue text;
  // The action takes pointers to changeable values, so the constant `type` is copied first.
  CJuxValue type_value = type;
  CJuxValue* arguments[] = {&entries, &report_only_value, &directive, &text, &type_value};
  // The five arguments go by position. Bits 0 and 3 of the mask, counted from the lowest, match
  // the positions of `entries` and `text`, the two values that are read after the call.
  const HRESULT result = JuxRef_DefaultWebConfiguration()->CallActionEx(
      transaction, *JuxRef_GetCspHeader(), 5, 0b1001, arguments);
  // A failure also clears the text, so a caller that reuses its string cannot take the previous
  // policy for this one.
  policy = SUCCEEDED(result) ? JuxLib::CJuxString::GetChars(text) : "";
  return result;
}

void ReadXssProtection(const CJuxTransaction& transaction, HttpHeaderCache& cache) {
  CJuxValue value;
  const HRESULT read = ReadConfigValue(transaction, *JuxRef_DefaultWebConfiguration(),
                                       *JuxRef_xssprotection(), value);
  if (SUCCEEDED(read) && JuxLib::HasValue(value)) {
    cache.Store(kXssProtectionHeader, {}, JuxLib::CJuxString::GetChars(value));
  }
}

// The first failed policy read, or 0; the other types are still read.
HRESULT ReadPolicies(const CJuxTransaction& transaction, HttpHeaderCache& cache) {
  HRESULT status = S_OK;
  // Records a result only while no failure has been recorded, which preserves the first one, and
  // tells whether this particular read succeeded.
  const auto keep = [&](HRESULT read) {
    if (SUCCEEDED(status)) status = read;
    return SUCCEEDED(read);
  };
  // The same value passes through every call of the loop, so what one call hands back is the input
  // of the next.
  CJuxValue entries = JuxLib::CJuxValueArray();
  const JuxLib::CJuxValueArray types = CspTypeEntries(transaction);
  for (const CJuxValue* entry = types.GetData(); entry != JuxLib::ValueArrayEnd(types); ++entry) {
    const JuxLib::CJuxAggregate aggregate = JuxLib::CJuxAggregate::FromValue(*entry);
    const CJuxValue value = aggregate.GetAttributeValue(*JuxRef_enumvalue(), 0);
    if (!JuxLib::HasValue(value)) continue;
    const std::string reference = AggregateGetString_enumreference(aggregate).GetChars();
    const CJuxValue type = JuxLib::CJuxEnum::FromInt64(value.ToInteger());
    std::string policy;
    // Emptiness is tested only after a successful read: a failed one may leave `entries` as empty
    // as it began, which would look like a missing configuration and end the loop early. The early
    // return still reports a failure recorded for an earlier type.
    if (keep(ReadPolicy(transaction, entries, false, type, policy))) {
      // Without any configured entry no type has a policy.
      if (JuxLib::IsEmptyValue(entries)) return status;
      if (!policy.empty()) cache.Store(kCspHeader, reference, policy);
    }
    // `keep` must stand first, since the read inside it fills `policy` before the emptiness test
    // looks at it.
    if (keep(ReadPolicy(transaction, entries, true, type, policy)) && !policy.empty()) {
      cache.Store(kCspReportOnlyHeader, reference, policy);
    }
  }
  return status;
}

// Only the first settings entry counts. A type set there wins over the flag: with type 20 named
// CSPTYPE_FURL and the flag on, the answer is CSPTYPE_FURL. Without a type, the flag chooses
// between the default and the friendly-URL policy, and without any entry the default applies.
std::string RequestCspType(const CJuxTransaction& transaction, const CJuxValue& settings) {
  if (settings.GetValueCount() == 0) return std::string(kCspTypeDefault);
  const CJuxValue& first = JuxLib::CJuxValueArray::GetData(settings)[0];
  const CJuxValue type = first.GetAttributeValue(transaction, *JuxRef_callurlcsptype());
  if (JuxLib::HasValue(type)) return CspTypeReference(transaction, type.ToInteger());
  const bool default_policy =
      first.GetAttributeValue(transaction, *JuxRef_callurldefaultcsp()).ToBoolean();
  return std::string(default_policy ? kCspTypeDefault : kCspTypeFriendlyUrl);
}

bool IsExplorerModeFor(const CJuxTransaction& transaction, const CJuxObject& configuration,
                       const CJuxValue& application) {
  CJuxValue on;
  DropResult("reading the Internet Explorer mode switch",
             ReadConfigValue(transaction, configuration, *JuxRef_iemode(), on));
  // The exception list is read only when the mode is switched on.
  if (!on.ToBoolean()) return false;
  CJuxValue exceptions;
  DropResult("reading the Internet Explorer mode exceptions",
             ReadConfigList(transaction, configuration, *JuxRef_ieexceptions(), exceptions));
  const CJuxObject app = CJuxObject::FromValue(application);
  for (const CJuxValue* entry = JuxLib::CJuxValueArray::GetData(exceptions);
       entry != JuxLib::ValueArrayEnd(exceptions); ++entry) {
    if (entry->GetAttributeValue(transaction, *JuxRef_entryinactive()).ToBoolean()) continue;
    const CJuxObject excepted = CJuxObject::FromValue(
        entry->GetAttributeValue(transaction, *JuxRef_ieexceptionapplication()));
    // An entry without an application excepts nothing, so it is ruled out before the comparison.
    if (JuxLib::HasValue(excepted) && excepted == app) return false;
  }
  return true;
}

void AddHeader(CZIRKControl& control, const HttpHeaderCache& cache, std::string_view name,
               std::string_view type) {
  const std::optional<std::string_view> value = cache.Lookup(name, type);
  if (!value || value->empty()) return;
  // Views need not end in a null character, so both are copied into strings; these temporaries
  // live until the call has returned.
  DropResult("adding a security header",
             control.AddResponseHeader(std::string(name).c_str(), std::string(*value).c_str()));
}

}  // namespace

// "Content-Security-Policy" with "CSPTYPE_DEFAULT" gives
// "Content-Security-Policy:CSPTYPE_DEFAULT". An empty type leaves the name alone, and an empty
// name gives an empty key whatever the type.
std::string HttpHeaderCache::Key(std::string_view name, std::string_view type) {
  std::string key(name);
  if (!name.empty() && !type.empty()) key.append(":").append(type);
  return key;
}

void HttpHeaderCache::Store(std::string_view name, std::string_view type, std::string value) {
  values_.insert_or_assign(Key(name, type), std::move(value));
}

// The view points into the stored string, so it must not outlive this cache or a later Store under
// the same key.
std::optional<std::string_view> HttpHeaderCache::Lookup(std::string_view name,
                                                        std::string_view type) const {
  const auto found = values_.find(Key(name, type));
  if (found == values_.end()) return {};
  return std::string_view(found->second);
}

HRESULT ReadHttpHeaderSettings(HttpHeaderCache& cache) {
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  // Read first and without a result, so the XSS header is in the cache even when the policy reads
  // fail or stop early.
  ReadXssProtection(transaction, cache);
  return ReadPolicies(transaction, cache);
}

HttpHeaderCache GetHTTPHeader() {
  static SettingsCache<HttpHeaderCache> kept("GetHTTPHeader");
  HttpHeaderCache cache;
  // A failed build is not kept, but what it could read still serves this
  // request, so that one failed read does not take every header away.
  DropResult("reading the security header settings",
             kept.Get(cache, [&cache](HttpHeaderCache& built) {
               // This runs on a separate cache, so a partial build reaches the caller only through
               // this copy.
               const HRESULT result = ReadHttpHeaderSettings(built);
               if (FAILED(result)) cache = built;
               return result;
             }));
  return cache;
}

HRESULT WriteSecurityHeaders(const HttpHeaderCache& cache, const CJuxTransaction& transaction,
                             CZIRKControl& control, const CJuxObject& configuration,
                             const CJuxValue& friendly_url_settings, const CJuxValue& application) {
  const std::string type = RequestCspType(transaction, friendly_url_settings);
  AddHeader(control, cache, kCspHeader, type);
  AddHeader(control, cache, kCspReportOnlyHeader, type);
  AddHeader(control, cache, kXssProtectionHeader, {});

  WytGuiBase::AnsiStr user_agent;
  // An unreadable user agent is no Internet Explorer.
  DropResult("reading the user agent", control.GetUserAgent(&user_agent));
  // The cheap tests come first, so the configuration is read only for Internet Explorer with an
  // application. The mode is set in either case, so an earlier value on the control does not
  // survive.
  control.SetInternetExplorerMode(IsInternetExplorer(user_agent.View()) &&
                                  JuxLib::HasValue(application) &&
                                  IsExplorerModeFor(transaction, configuration, application));
  return S_OK;
}

HRESULT WriteSecurityHeaders(const CJuxTransaction& transaction, JuxLib::CJuxResult&,
                             CZIRKControl& control, const CJuxObject&,
                             const CJuxObject& configuration,
                             const CJuxValue& friendly_url_settings, const CJuxValue& application) {
  return WriteSecurityHeaders(GetHTTPHeader(), transaction, control, configuration,
                              friendly_url_settings, application);
}
