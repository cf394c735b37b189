/*
 * Builds the text of a Content-Security-Policy header from a list of entries and checks the
 * sources of entries being set. OVTZIRKGetCSPHeader takes the entries from its caller or, failing
 * that, from the configuration; IsRequested picks those that fit the request, and CspPolicy merges
 * them by directive name before rendering. Directives and sources keep the order in which they
 * were first added, so the same entries always give the same text.
 */
#include "gate/contentsecuritypolicy.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "input/configreader.h"
#include "input/webconfig.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"

#include <algorithm>

namespace {

using JuxLib::CJuxValue;

// What the request for one policy asks.
struct PolicyRequest {
  // Must equal the entry's own flag, so enforced and report-only entries never share one policy.
  bool report_only = false;
  CJuxValue directive;  // blank: all directives
  std::int64_t type = kCspTypeAny;
};

void AddToken(std::vector<std::string>& tokens, std::string_view token) {
  // Drops empty and repeated tokens; the comparison is exact, including case.
  if (token.empty() || std::find(tokens.begin(), tokens.end(), token) != tokens.end()) return;
  tokens.emplace_back(token);
}

bool HasToken(const std::vector<std::string>& tokens, std::string_view token) {
  return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
}

// A field of a content-security entry.
CJuxValue Field(const JuxLib::CJuxObject& attribute, const JuxLib::CJuxTransaction& transaction,
                const CJuxValue& entry) {
  return entry.GetAttributeValue(transaction, attribute);
}

bool IsRequested(const JuxLib::CJuxTransaction& transaction, const CJuxValue& entry,
                 const PolicyRequest& request) {
  if (JuxLib::HasValue(request.directive) &&
      Field(*JuxRef_cspdirective(), transaction, entry).ToInteger() !=
          request.directive.ToInteger()) {
    return false;
  }
  if (Field(*JuxRef_entryinactive(), transaction, entry).ToBoolean()) return false;
  if (Field(*JuxRef_cspreportonly(), transaction, entry).ToBoolean() != request.report_only)
    return false;
  const CJuxValue type = Field(*JuxRef_csptype(), transaction, entry);
  // An entry without a type fits every request; one with a type fits only a request of the same
  // number, and that holds for the default type too.
  return !JuxLib::HasValue(type) || type.ToInteger() == request.type;
}

PolicyRequest ReadRequest(const JuxLib::CJuxMethod& method) {
  PolicyRequest request;
  // Parameters 2, 3 and 5 are input; 1 carries the entries in and out, and 4 receives the header.
  request.report_only = JuxLib::GetParameterValue(method, 2).ToBoolean();
  request.directive = JuxLib::GetParameterValue(method, 3);
  const CJuxValue type = JuxLib::GetParameterValue(method, 5);
  if (JuxLib::HasValue(type)) request.type = type.ToInteger();
  return request;
}

// The configured entries when the policy is switched on; the result of the
// last read.
HRESULT ReadConfiguredEntries(const JuxLib::CJuxTransaction& transaction, CJuxValue& entries) {
  const JuxLib::CJuxObject& configuration = *JuxRef_DefaultWebConfiguration();
  CJuxValue on;
  HRESULT read = ReadConfigValue(transaction, configuration, *JuxRef_cspenabled(), on);
  // A policy that is switched off is a success with `entries` untouched, so the caller has to test
  // the list as well as the result.
  if (SUCCEEDED(read) && on.ToBoolean()) {
    read = ReadConfigList(transaction, configuration, *JuxRef_cspentries(), entries);
  }
  return read;
}

CspPolicy CollectPolicy(const JuxLib::CJuxTransaction& transaction, const CJuxValue& entries,
                        const PolicyRequest& request) {
  CspPolicy policy;
  for (const CJuxValue* entry = JuxLib::CJuxValueArray::GetData(entries);
       entry != JuxLib::ValueArrayEnd(entries); ++entry) {
    if (!IsRequested(transaction, *entry, request)) continue;
    // The directive is read twice: its text becomes the name in the header and the key for
    // merging, its number tells Add whether merging is allowed.
    const JuxLib::CJuxString name =
        entry->GetStr(transaction, *JuxRef_cspdirective(), JuxLib::CJuxObject(), 0);
    // The value returned by Field is a temporary that lives until this call ends, which is enough
    // because Add copies the tokens.
    policy.Add(name.GetChars(), Field(*JuxRef_cspdirective(), transaction, *entry).ToInteger(),
               JuxLib::CJuxString::GetChars(Field(*JuxRef_cspsources(), transaction, *entry)));
  }
  return policy;
}

}  // namespace

void CspPolicy::Add(std::string_view directive, std::int64_t directive_value,
                    std::string_view sources) {
  auto found = std::find_if(directives_.begin(), directives_.end(),
                            [&](const Directive& known) { return known.first == directive; });
  if (found == directives_.end()) {
    found = directives_.insert(directives_.end(), {std::string(directive), {}});
  } else if (directive_value == kUnmergedCspDirective) {
    // For this directive the first entry wins, and the sources of later ones are dropped.
    return;
  }
  for (std::size_t start = 0; start <= sources.size();) {
    // Limiting `end` to the size keeps `end + 1` from wrapping to 0 when no space is left, which
    // would loop forever. For "a  b" the passes start at 0, 2 and 3, giving "a", an empty token
    // that AddToken drops, and "b"; the next start, 5, ends the loop.
    const std::size_t end = std::min(sources.find(' ', start), sources.size());
    AddToken(found->second, sources.substr(start, end - start));
    start = end + 1;
  }
}

std::string CspPolicy::DirectiveText(const Directive& directive, bool with_defaults) {
  const std::string& name = directive.first;
  // A copy, so the defaults added here never enter the stored directive and ToHeader can be called
  // with either setting.
  std::vector<std::string> tokens = directive.second;
  if (with_defaults) {
    // The names are matched as substrings, so "script-src-elem" is treated like "script-src". An
    // "img-src" with "data:" becomes "img-src data: 'self'". 'none' keeps 'self' out because it
    // has meaning only as the sole source.
    if (name.find("-src") != std::string::npos && !HasToken(tokens, "'none'")) {
      AddToken(tokens, "'self'");
    }
    if (name.find("script-src") != std::string::npos) {
      AddToken(tokens, "'unsafe-inline'");
      AddToken(tokens, "'unsafe-eval'");
    }
    if (name.find("style-src") != std::string::npos) AddToken(tokens, "'unsafe-inline'");
  }
  std::string text = name;
  // A directive without tokens is rendered as its bare name.
  for (const std::string& token : tokens) text.append(" ").append(token);
  return text;
}

std::string CspPolicy::ToHeader(bool with_defaults) const {
  std::string header;
  for (const Directive& directive : directives_) {
    if (!header.empty()) header.append("; ");
    header.append(DirectiveText(directive, with_defaults));
  }
  return header;
}

bool IsValidCspSources(std::string_view sources) {
  // Semicolons separate directives and commas separate policies, so either one inside a source
  // would change the structure of the header. Line breaks, other control characters and bytes
  // outside ASCII fail the range test, whether char is signed or not. An empty text passes.
  return std::all_of(sources.begin(), sources.end(), [](char c) {
    return c == '\t' || (c >= 0x20 && c <= 0x7e && c != ',' && c != ';');
  });
}

HRESULT OVTZIRKGetCSPHeader(JuxLib::CJuxObject*, JuxLib::CJuxTransaction* transaction,
                            JuxLib::CJuxMethod* method) {
  CJuxValue entries = JuxLib::GetParameter(*method, 1);
  const PolicyRequest request = ReadRequest(*method);
  JuxLib::CJuxRuntime::BootStatic();
  if (JuxLib::IsEmptyValueList(entries)) {
    if (HRESULT read = ReadConfiguredEntries(*transaction, entries); FAILED(read)) return read;
    // Reached when the policy is off or has no entries; parameters 1 and 4 then keep what they
    // held.
    if (JuxLib::IsEmptyValueList(entries)) return S_OK;
  }
  const std::string header = CollectPolicy(*transaction, entries, request)
                                 .ToHeader(request.type != kCspTypeWithoutDefaults);
  // Hands back the whole list, not just the entries that matched, so a caller that passes it in
  // again avoids the configuration read.
  const HRESULT written = JuxLib::SetParameter(*method, 1, JuxLib::CJuxObject(), entries);
  // If no entry matched, the header is empty and parameter 4 is not set.
  if (FAILED(written) || header.empty()) return written;
  return JuxLib::SetParameter(
      *method, 4, JuxLib::CJuxObject(),
      JuxLib::CJuxValueArray::FromString(JuxLib::CJuxString::FromCStr(header.c_str())));
}

HRESULT OVTZIRKAttrCSPDirectivesSet(JuxLib::CJuxObject*, JuxLib::CJuxTransaction* transaction,
                                    JuxLib::CJuxMethod* method) {
  const CJuxValue entries = JuxLib::GetParameter(*method, 2);
  for (const CJuxValue* entry = JuxLib::CJuxValueArray::GetData(entries);
       entry != JuxLib::ValueArrayEnd(entries); ++entry) {
    const CJuxValue sources = Field(*JuxRef_cspsources(), *transaction, *entry);
    // One invalid entry is enough to refuse the whole list, and checking stops there. The error
    // carries the name of the object in parameter 1.
    if (IsValidCspSources(JuxLib::CJuxString::GetChars(sources))) continue;
    const JuxLib::CJuxObject target =
        JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(*method, 1));
    return JuxLib::CJuxResult().SetError(*JuxRef_ErrInvalidValue(),
                                         target.GetName(*transaction).GetChars());
  }
  return S_OK;
}
