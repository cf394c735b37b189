#include "generation/fileusecases/viewsettings.h"

#include "h/droppedresult.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/usersettingswrite.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsforms.h"
#include "wytgui/textmatch.h"
#include "wytgui/trace.h"

#include <string>
#include <vector>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

CJuxObject ObjectParameter(const CJuxMethod& method, std::uint32_t index) {
  return CJuxObject::FromValue(JuxLib::GetParameterValue(method, index, *JuxRef_ObjectRef()));
}

CJuxValue OneObject(const CJuxValue& object) {
  return JuxLib::HasValue(object) ? CJuxValue(CJuxValueArray::FromObject(object))
                                  : CJuxValue(CJuxValueArray());
}

CJuxValue First(const CJuxValue& list) {
  return list.GetValueCount() > 0 ? CJuxValueArray::GetData(list)[0] : CJuxValue();
}

// ---- View form

struct FormChoice {
  CJuxValue view;
  CJuxValue form;
  CJuxValue side;
};

CJuxValue ReferencePatterns(const CJuxObject& view, const CJuxValue& texts) {
  CJuxValueArray patterns;
  if (JuxLib::HasValue(view)) {
    DropResult("listing the view's reference", patterns.Append(view.GetReference(false)));
    return patterns;
  }
  for (std::uint32_t i = 0; i < texts.GetValueCount(); ++i) {
    const char* chars = JuxLib::CJuxString::GetChars(CJuxValueArray::GetData(texts)[i]);
    const std::string text = chars != nullptr ? chars : "";
    for (std::size_t start = 0;;) {
      const std::size_t comma = text.find(',', start);
      const std::string part = text.substr(start, comma - start);
      DropResult(
          "listing a reference pattern",
          patterns.Append(part.empty() ? CJuxValue() : JuxLib::CJuxString::FromCStr(part.c_str())));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return patterns;
}

bool MatchesPattern(const CJuxValue& view, const CJuxValue& pattern) {
  if (!JuxLib::HasValue(view)) return false;
  const std::string reference = CJuxObject::FromValue(view).GetReference(false).GetChars();
  return WytGuiBase::MatchStr(reference, JuxLib::CJuxString::GetChars(pattern), false, true, '_',
                              '%');
}

// The class after `current` when the search climbs the class chain.
CJuxObject NextClass(const CJuxTransaction& transaction, const CJuxObject& object,
                     const CJuxObject& current) {
  const CJuxObject aspect = object.GetAspect();
  if (JuxLib::HasValue(aspect) && current == aspect) return object.GetClass(false);
  return ObjectGetObject_classbase(current, transaction);
}

FormChoice SearchForm(const CJuxTransaction& transaction, const CJuxObject& object,
                      CJuxObject current, const CJuxValue& preferred, const CJuxValue& patterns,
                      bool climb) {
  FormChoice fallback;
  bool kept = false;
  std::vector<CJuxObject> seen;
  while (JuxLib::HasValue(current)) {
    for (const CJuxObject& met : seen) {
      if (met == current) return fallback;
    }
    seen.push_back(current);
    CJuxValue form;
    CJuxValue sides;
    CJuxValue views;
    ObjectCallAction_DetermineViewForm(object, transaction, object, current, preferred,
                                       CJuxValueArray(), patterns, form, sides, views);
    // The kernel tools' lookup decides; the model's answer above is replaced.
    form = JuxTools::GetFormA(transaction, object, current, CJuxValueArray(), sides,
                              JuxLib::HasValue(preferred) ? &preferred : nullptr,
                              patterns.GetValueCount() > 0 ? &patterns : nullptr, views);
    if (JuxLib::HasValue(form)) {
      const FormChoice found{First(views), form, First(sides)};
      if (JuxLib::HasValue(found.view) && MatchesPattern(found.view, First(patterns))) {
        return found;
      }
      if (!kept) {
        fallback = found;
        kept = true;
      }
    }
    if (!climb) break;
    current = NextClass(transaction, object, current);
  }
  return fallback;
}

// ---- Widget settings

CJuxDictionary EntryDictionary(const CJuxValue& dictionary, const char* key) {
  if (!JuxLib::HasValue(dictionary)) return CJuxDictionary();
  return CJuxDictionary::FromValue(CJuxDictionary::FromValue(dictionary).GetEntryValue(key));
}

// `dictionary`'s entry `key` as a dictionary of its own, made when missing.
CJuxDictionary OwnEntry(const CJuxDictionary& dictionary, const char* key) {
  CJuxDictionary entry = EntryDictionary(dictionary, key);
  if (!JuxLib::HasValue(entry)) return JuxLib::CJuxRuntime::CreateDictionary();
  CJuxDictionary copy = entry.Copy();
  DropResult("splitting the copied entry", copy.Split());
  return copy;
}

void TraceMove(const char* step, HRESULT hr) {
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, "widgetsettings", __LINE__,
                        "OVTZIRKGetWidgetSettings: %s failed with: 0x%08x", step,
                        static_cast<unsigned>(hr));
}

// Copies the order and widgets of `settings` to the user's settings object
// under `address` and `key`, in a transaction of its own. S_OK once
// committed.
HRESULT CopyToNewPlace(const CJuxObject& user_settings, const std::string& address,
                       const std::string& key, const CJuxDictionary& settings) {
  CJuxTransaction copy(CJuxTransaction::kCreateNew);
  HRESULT hr =
      ObjectCallAction_PrepareAttributeWrite(user_settings, copy, *JuxRef_dashboardsettings());
  CJuxDictionary dashboards;
  if (SUCCEEDED(hr)) {
    dashboards = ObjectGetDictionary_dashboardsettings(user_settings, copy);
    dashboards =
        JuxLib::HasValue(dashboards) ? dashboards.Copy() : JuxLib::CJuxRuntime::CreateDictionary();
    hr = dashboards.Split();
  }
  CJuxDictionary by_address = OwnEntry(dashboards, address.c_str());
  CJuxDictionary by_key = OwnEntry(by_address, key.c_str());
  if (SUCCEEDED(hr)) hr = by_key.SetEntry("widgetorder", settings.GetEntry("widgetorder"));
  if (SUCCEEDED(hr)) hr = by_key.SetEntry("widgets", settings.GetEntry("widgets"));
  if (SUCCEEDED(hr)) hr = by_address.SetEntryValue(key.c_str(), by_key);
  if (SUCCEEDED(hr)) hr = dashboards.SetEntryValue(address.c_str(), by_address);
  if (SUCCEEDED(hr)) {
    hr = user_settings.SetAttribute(copy, *JuxRef_dashboardsettings(),
                                    CJuxValueArray::FromValues(&dashboards, 1));
  }
  if (SUCCEEDED(hr)) hr = copy.Commit();
  if (FAILED(hr)) copy.Abort();
  return hr;
}

// Removes "widgetorder" and "widgets" of `key` under `address` from the
// environment's settings, in a transaction of its own (h/usersettingswrite.h).
HRESULT ClearOlderPlace(const std::string& address, const std::string& key) {
  return UpdateUserSettings([&](const CJuxTransaction&, CJuxDictionary& settings) {
    CJuxDictionary scope = OwnEntry(settings, "ox");
    CJuxDictionary by_address = OwnEntry(scope, address.c_str());
    CJuxDictionary by_key = OwnEntry(by_address, key.c_str());
    HRESULT hr = by_key.ClearEntry("widgetorder");
    if (SUCCEEDED(hr)) hr = by_key.ClearEntry("widgets");
    if (SUCCEEDED(hr)) hr = by_address.SetEntryValue(key.c_str(), by_key);
    if (SUCCEEDED(hr)) hr = scope.SetEntryValue(address.c_str(), by_address);
    if (SUCCEEDED(hr)) hr = settings.SetEntryValue("ox", scope);
    return hr;
  });
}

}  // namespace

void FindViewEntry(CJuxValue& out, const CJuxValue& entries, const CJuxObject& view,
                   CJuxValue& position) {
  const CJuxValue* each = CJuxValueArray::GetData(entries);
  for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
    const CJuxDictionary entry = CJuxDictionary::FromValue(each[i]);
    if (!JuxLib::HasValue(entry)) continue;
    if (CJuxObject::FromValue(entry.GetEntryValue("vx")) == view && JuxLib::HasValue(view)) {
      position = JuxLib::CJuxInteger::FromInt64(i);
      out = entry.Copy();
      return;
    }
  }
  out = CJuxValue();
}

OVT_EXPORT HRESULT OVTZIRKGetViewChild(CJuxObject*, CJuxTransaction* transaction,
                                       CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr) return E_POINTER;
  const CJuxValue entries = JuxLib::GetParameter(*method, 2, *JuxRef_DictionaryList());
  const CJuxObject view = ObjectParameter(*method, 3);
  CJuxValue position = JuxLib::GetParameterValue(*method, 4, *JuxRef_Integer());
  CJuxValue entry;
  FindViewEntry(entry, entries, view, position);
  HRESULT hr = JuxLib::SetParameterValue(*method, 1, *JuxRef_Dictionary(), entry, 0);
  if (SUCCEEDED(hr) && JuxLib::HasValue(entry)) {
    hr = JuxLib::SetParameter(*method, 4, *JuxRef_Integer(), position);
  }
  return hr;
}

OVT_EXPORT HRESULT OVTZIRKGetViewForm(CJuxObject* object, CJuxTransaction* transaction,
                                      CJuxMethod* method) {
  if (object == nullptr || method == nullptr || transaction == nullptr) return E_POINTER;
  JuxLib::CJuxRuntime::BootStatic();
  const CJuxObject view = ObjectParameter(*method, 1);
  const CJuxValue texts = JuxLib::GetParameter(*method, 2, *JuxRef_StringList());
  CJuxValue preferred = ObjectParameter(*method, 3);
  if (CJuxObject::FromValue(preferred) == *JuxRef_ViewDefinition()) preferred = CJuxValue();
  CJuxObject start = ObjectParameter(*method, 4);
  const bool climb = JuxLib::GetParameterValue(*method, 7).Scalar().ToBoolean();

  const CJuxValue patterns = ReferencePatterns(view, texts);
  if (!JuxLib::HasValue(start)) start = object->GetAspect();
  if (!JuxLib::HasValue(start)) start = object->GetClass(false);
  CJuxValue component;
  if (patterns.GetValueCount() > 1) {
    const CJuxValue first = First(patterns);
    component = JuxLib::CJuxRuntime::GetComponentObject(*JuxRef_ClientAction(),
                                                        JuxLib::CJuxString::GetChars(first), true);
  }
  FormChoice choice = SearchForm(*transaction, *object, start, preferred, patterns, climb);
  if (!JuxLib::HasValue(choice.view)) choice.view = view;
  if (!JuxLib::HasValue(component)) component = choice.view;

  HRESULT hr = JuxLib::SetParameter(*method, 1, *JuxRef_ObjectRef(), OneObject(choice.view));
  if (SUCCEEDED(hr))
    hr = JuxLib::SetParameter(*method, 5, *JuxRef_ObjectRef(), OneObject(choice.form));
  if (SUCCEEDED(hr))
    hr = JuxLib::SetParameter(*method, 6, *JuxRef_ObjectRef(), OneObject(choice.side));
  if (SUCCEEDED(hr))
    hr = JuxLib::SetParameter(*method, 8, *JuxRef_ObjectRef(), OneObject(component));
  return hr;
}

OVT_EXPORT HRESULT OVTZIRKGetWidgetSettings(CJuxObject*, CJuxTransaction* transaction,
                                            CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr) return E_POINTER;
  JuxLib::CJuxRuntime::BootStatic();
  const CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  CJuxObject dashboard = ObjectParameter(*method, 2);
  if (!JuxLib::HasValue(dashboard) && JuxLib::HasValue(environment)) {
    dashboard = CJuxObject::FromValue(
        environment.GetAttributeValue(*transaction, *JuxRef_envstartobject(), 0));
  }
  CJuxObject key_object = ObjectParameter(*method, 3);
  if (!JuxLib::HasValue(key_object)) key_object = *JuxRef_DefaultWidgetSettingsKey();
  if (!JuxLib::HasValue(dashboard)) return S_OK;

  const std::string address = dashboard.GetAddress().GetChars();
  const CJuxObject user_settings =
      ObjectGetObject_usersettings(JuxLib::CJuxRuntime::GetCurrentUser(), *transaction);
  if (JuxLib::HasValue(user_settings)) {
    const CJuxDictionary dashboards =
        ObjectGetDictionary_dashboardsettings(user_settings, *transaction);
    const CJuxDictionary moved = EntryDictionary(dashboards, address.c_str());
    if (JuxLib::HasValue(moved)) {
      return JuxLib::SetParameterValue(*method, 1, *JuxRef_Dictionary(), moved, 0);
    }
  }

  const CJuxDictionary settings = CJuxDictionary::FromValue(
      JuxLib::HasValue(environment)
          ? environment.GetAttributeValue(*transaction, *JuxRef_envsettings(), 0)
          : CJuxValue());
  const CJuxDictionary result = EntryDictionary(EntryDictionary(settings, "ox"), address.c_str());
  if (!JuxLib::HasValue(result)) {
    return JuxLib::SetParameterValue(*method, 1, *JuxRef_Dictionary(), CJuxValue(), 0);
  }
  const JuxLib::CJuxString key_text = ObjectGetString_langcode(key_object, *transaction);
  const std::string key = key_text.GetChars() != nullptr ? key_text.GetChars() : "";
  const CJuxDictionary entry = EntryDictionary(result, key.c_str());
  if (!JuxLib::HasValue(entry) || (entry.GetEntry("widgetorder").GetValueCount() == 0 &&
                                   !JuxLib::HasValue(entry.GetEntryValue("widgets")))) {
    return JuxLib::SetParameterValue(*method, 1, *JuxRef_Dictionary(), result, 0);
  }

  // The older place keeps the settings until the copy committed, so that a
  // failed copy loses nothing.
  const CJuxDictionary answer = result.Copy();
  HRESULT hr = JuxLib::HasValue(user_settings) ? CopyToNewPlace(user_settings, address, key, entry)
                                               : E_UNEXPECTED;
  if (FAILED(hr)) {
    TraceMove("the copy to the user's settings", hr);
  } else if (hr = ClearOlderPlace(address, key); FAILED(hr)) {
    TraceMove("the clean-up of the environment's settings", hr);
    return hr;
  }
  return JuxLib::SetParameterValue(*method, 1, *JuxRef_Dictionary(), answer, 0);
}
