/*
 * Finds the state dictionary of one item of a view, building the view's own dictionary on first
 * use. GetStateDictionary calls BuildViewStates while the context has no view_states; that looks
 * in the step's variables, then in the user's settings, then starts an empty one, and merges a
 * template in with MergeDictionaryDeep. The outcome is kept both in context.view_states and in the
 * variables under "sys_states". LoadUserEnvironmentDictionary keeps a second cache on the context,
 * the user's settings.
 */
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"

#include <fmt/format.h>

#include <string>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

namespace {

// How deep a template of a view's states is merged into the view's.
constexpr int kTemplateDepth = 10;

// "sys_settingskey", else the address of the page's object, else "DEF" and
// the address of the user's environment.
std::string SettingsKey(const ViewProcessContext& context) {
  std::string key = JuxLib::CJuxString::GetChars(GetStringVariable(context, "sys_settingskey"));
  if (!key.empty()) return key;
  key = JuxLib::CJuxObject::FromValue(GetPageObject(context)).GetAddress().GetChars();
  if (!key.empty()) return key;
  return std::string("DEF") +
         JuxLib::CJuxRuntime::GetCurrentUserEnvironment().GetAddress().GetChars();
}

// The step's variables, which keep the view's states: a posted view is read
// and answered with the request's variables before them.
CJuxDictionary StepVariables(const ViewProcessContext& context) {
  return CJuxDictionary::FromValue(context.scope.IsDictionary() ? context.scope
                                                                : context.variables);
}

// Step 3: the template under "<key>+", else "<object identification>+".
CJuxValue StatesTemplate(const ViewProcessContext& context, const CJuxDictionary& states,
                         const std::string& key) {
  CJuxValue found = states.GetEntryValue((key + "+").c_str());
  if (JuxLib::HasValue(found)) return found;
  const std::string ident =
      JuxLib::CJuxObject::FromValue(context.object).GetIdentification().GetChars();
  return states.GetEntryValue((ident + "+").c_str());
}

// Steps 1 to 3, once per context: the view's state dictionary, found or
// new, made private, with its template merged in, stored as "sys_states"
// under the settings key.
HRESULT BuildViewStates(ViewProcessContext& context) {
  CJuxDictionary variables = StepVariables(context);
  const std::string key = SettingsKey(context);
  CJuxDictionary states = CJuxDictionary::FromValue(variables.GetEntryValue("sys_states"));
  if (!states.IsDictionary()) {
    states = JuxLib::CJuxRuntime::CreateDictionary();
    if (HRESULT hr = variables.SetEntryValue("sys_states", states); FAILED(hr)) return hr;
  }
  CJuxValue found = states.GetEntryValue(key.c_str());
  // States in the step's variables win over the user's settings, which are consulted only when the
  // key has no dictionary there.
  if (!found.IsDictionary()) {
    const CJuxDictionary settings =
        CJuxDictionary::FromValue(LoadUserEnvironmentDictionary(context));
    found = CJuxDictionary::FromValue(settings.GetEntryValue("ox")).GetEntryValue(key.c_str());
  }
  CJuxDictionary view = found.IsDictionary() ? CJuxDictionary::FromValue(found)
                                             : JuxLib::CJuxRuntime::CreateDictionary();
  // The dictionary found may still be shared with the user's settings, so it is split before the
  // merge; merging first would change what the other holders see.
  if (HRESULT hr = view.Split(); FAILED(hr)) return hr;
  // The template is merged over the states: where both have a plain value under one key, the
  // template's value replaces the found one.
  if (const CJuxValue pattern = StatesTemplate(context, states, key); pattern.IsDictionary()) {
    if (HRESULT hr = MergeDictionaryDeep(view, CJuxDictionary::FromValue(pattern), kTemplateDepth);
        FAILED(hr)) {
      return hr;
    }
  }
  if (HRESULT hr = states.SetEntryValue(key.c_str(), view); FAILED(hr)) return hr;
  // Set last, so that a failure above leaves the context without view states and the next
  // GetStateDictionary call builds them again.
  context.view_states = view;
  return S_OK;
}

}  // namespace

const CJuxValue& LoadUserEnvironmentDictionary(ViewProcessContext& context) {
  // With either of these two tags the settings are read from the user's environment; a value with
  // another tag is the cached answer.
  if (context.user_settings.GetTag() != JuxLib::JuxTag::kStatus &&
      context.user_settings.GetTag() != JuxLib::JuxTag::kUnset) {
    return context.user_settings;
  }
  const CJuxValue settings = JuxLib::CJuxRuntime::GetCurrentUserEnvironment().GetAttributeValue(
      context.transaction, *JuxRef_envsettings());
  // Settings that are no dictionary are cached as an empty one, so callers get a dictionary and
  // the attribute is not read again for this context.
  context.user_settings =
      settings.IsDictionary() ? settings : CJuxValue(JuxLib::CJuxRuntime::CreateDictionary());
  return context.user_settings;
}

// With target {a: {x: 1}} and source {a: {y: 2}, b: 3} the target becomes {a: {x: 1, y: 2}, b: 3}:
// `a` is a dictionary on both sides and is merged one level down, `b` is taken over. A failure
// ends the walk, and entries merged before it stay.
HRESULT MergeDictionaryDeep(CJuxDictionary& target, const CJuxDictionary& source, int depth) {
  // Answers success and leaves the deeper source entries out: with a depth of 10, ten nested
  // levels are merged and an eleventh is not.
  if (depth == 0) return S_OK;
  for (std::uint32_t i = 0; i < source.GetEntryCount(); ++i) {
    const std::string key = source.GetEntryKey(i).GetChars();
    const CJuxValue value = source.GetEntryValue(key.c_str());
    HRESULT result = S_OK;
    if (value.IsDictionary() && target.HasEntry(key.c_str())) {
      CJuxDictionary inner = CJuxDictionary::FromValue(target.GetEntryValue(key.c_str()));
      // A shared dictionary is copied before it is merged into: its other
      // holders keep what they hold.
      if (JuxLib::HasValue(inner)) result = inner.Split();
      if (SUCCEEDED(result)) {
        result = MergeDictionaryDeep(inner, CJuxDictionary::FromValue(value), depth - 1);
      }
      // After the split `inner` may be a different dictionary from the one in the target, so it
      // has to be put back for the merge to show there.
      if (SUCCEEDED(result)) result = target.SetEntryValue(key.c_str(), inner);
    } else {
      // A plain value, or a key the target lacks, takes the whole source entry and replaces what
      // the target had under it.
      result = target.SetEntry(key.c_str(), source.GetEntry(key.c_str()));
    }
    if (FAILED(result)) return result;
  }
  return S_OK;
}

// `answer` is written only on success; a failure while building the view or storing the item
// leaves it as it was.
HRESULT ViewProcessContext::GetStateDictionary(std::string_view ident,
                                               const JuxLib::CJuxObject& attribute_definition,
                                               CJuxDictionary* answer) {
  if (!view_states.IsDictionary()) {
    if (HRESULT hr = BuildViewStates(*this); FAILED(hr)) return hr;
  }
  CJuxDictionary view = CJuxDictionary::FromValue(view_states);
  const std::string ident_text(ident);
  CJuxDictionary item = CJuxDictionary::FromValue(view.GetEntryValue(ident_text.c_str()));
  // An item without states is no failure: it is reported by telemetry and goes on with an empty
  // dictionary.
  if (!item.IsDictionary()) {
    GetEngineTelemetryModule().SendText(
        kEventZirkRestore, kTelemetryLevelRequest, kTelemetrySingle,
        fmt::format("GetStateDictionary cannot get state dictionary.  ident: {}| attrdef: {}",
                    ident_text, attribute_definition.GetReference().GetChars())
            .c_str());
    item = JuxLib::CJuxRuntime::CreateDictionary();
  }
  if (HRESULT hr = item.Split(); FAILED(hr)) return hr;
  // The split dictionary goes back under the ident, so the view holds the one the caller gets and
  // not the one it was copied from.
  if (HRESULT hr = view.SetEntryValue(ident_text.c_str(), item); FAILED(hr)) return hr;
  *answer = item;
  return S_OK;
}
