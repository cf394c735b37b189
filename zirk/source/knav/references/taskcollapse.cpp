// The collapsed groups of the task pane: the user's states read for a pane,
// written into its groups, and stored by the client's collapse request.
#include "framework/controlparameters.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/address.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "references/xmltask.h"
#include "wytgui/numbers.h"

#include <vector>

using JuxLib::CJuxBoolean;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using TasksAttribute = CmGen::OVTZIRK_1_1001_DocTasks::Attribute;

namespace {

// The application view's display mode whose groups are keyed by it.
constexpr std::int64_t kKeyedByViewMode = 8;
// The user's settings entry that holds the pane's states.
constexpr const char* kPaneEntry = "ox";

// The result may be no dictionary at all, when the user has no settings yet; both callers test
// IsDictionary before they use it.
CJuxDictionary SettingsOf(const CJuxTransaction& transaction, const CJuxObject& environment) {
  return CJuxDictionary::FromValue(
      environment.GetAttributeValue(transaction, *JuxRef_envsettings(), 0).Scalar());
}

// The parts of a collapse argument, split at every "|".
std::vector<std::string> SplitParts(std::string_view argument) {
  // "1|key|0" gives three parts, "1|" gives "1" and an empty part, and an empty argument gives one
  // empty part, so the result has at least one element.
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = argument.find('|', start);
    // At the last part npos serves as the length, which takes the rest of the argument.
    parts.emplace_back(argument.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) return parts;
    start = bar + 1;
  }
}

}  // namespace

// Fills pane_settings and key_by_app_view. WriteCollapsedState and FullGroupKey read these fields,
// so this has to run before either of them.
void CXMLTask::LoadPaneSettings() {
  GetContextNumber();
  const CJuxDictionary settings =
      SettingsOf(GetTransaction(), JuxLib::CJuxRuntime::GetCurrentUserEnvironment());
  // Without a settings dictionary the field is blank, and WriteCollapsedState then marks no group.
  pane_settings = settings.IsDictionary() ? settings.GetEntryValue(kPaneEntry) : CJuxValue();
  const CJuxObject app_view = CJuxObject::FromValue(GetShownObject()->Scalar());
  key_by_app_view = CJuxBoolean::FromBool(
      JuxLib::HasValue(app_view) &&
      ObjectGetEnum_viewdisplaymode(app_view, GetTransaction()).ToInteger() == kKeyedByViewMode);
}

// With key_by_app_view set, the same group has a separate state in each application view: key K
// becomes "<view address>-K". Reading and storing both go through here, so a stored state is found
// under the same key.
std::string CXMLTask::FullGroupKey(const std::string& key) {
  if (!key_by_app_view.ToBoolean()) return key;
  const CJuxObject app_view = CJuxObject::FromValue(GetShownObject()->Scalar());
  return CJuxString::ToString(app_view.GetAddress()) + "-" + key;
}

// The mark goes to the element on top of the stack, so callers open the pane first and call this
// before they write its content. A missing state, or one that is not collapsed, writes nothing and
// is no error.
HRESULT CXMLTask::WriteCollapsedState(const std::string& key) {
  const CJuxDictionary states = CJuxDictionary::FromValue(pane_settings.Scalar());
  if (!states.IsDictionary()) return S_OK;
  const CJuxDictionary entry =
      CJuxDictionary::FromValue(states.GetEntryValue(FullGroupKey(key).c_str()).Scalar());
  if (!entry.IsDictionary() || !entry.GetEntryValue("collapsed").ToBoolean()) return S_OK;
  IElementStackService* stack = CmGen::OVTZIRK_1_1001_DocTasks::GetElementStack();
  if (stack != nullptr) {
    DropResult("marking the group collapsed",
               stack->SetAttribute(TasksAttribute::kCollapsed, ElementValue::Boolean(true)));
  }
  return S_OK;
}

// Reads a collapse argument of the form "1|key|state". "1|K|1" stores K as collapsed; "1|K|0" and
// "1|K" both store it as expanded.
HRESULT CXMLTask::HandleRequest(const CJuxDictionary* request, const CJuxValue*, std::uint8_t*) {
  HRESULT status = ResetState(1, 0, nullptr, false, true);
  WytGuiBase::AnsiStr verb;
  WytGuiBase::AnsiStr argument;
  if (SUCCEEDED(status) && request != nullptr) {
    status = ReadBranchExpression(*request, verb, argument);
  }
  // Loaded ahead of the early return, so the settings are ready for a request that stores nothing
  // too. StoreCollapsedState also needs key_by_app_view from here to build its full key.
  LoadPaneSettings();
  if (FAILED(status) || argument.View().empty() || argument.View()[0] != '1') return status;
  // The key names a group's menu object; anything else, or a text no
  // client sends, stores nothing.
  if (argument.View().size() > kMaxCollapseArgument) return E_INVALIDARG;
  const std::vector<std::string> parts = SplitParts(argument.View());
  const std::string key = parts.size() > 1 ? parts[1] : std::string();
  // This also turns away the empty key of an argument without a second part.
  if (!JuxLib::ParseAddress(key)) return E_INVALIDARG;
  int state = 0;
  // A third part that is missing or does not parse as a number counts as expanded.
  const bool collapsed =
      parts.size() > 2 && WytGuiBase::Str2Int(parts[2], state) == 0 && state != 0;
  return StoreCollapsedState(key, collapsed);
}

// Works on copies at three levels: the settings, the pane's states in them and the group's entry
// in those. Each way out before the commit aborts the transaction that was opened here.
HRESULT CXMLTask::StoreCollapsedState(const std::string& key, bool collapsed) {
  GetContextNumber();
  const CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  HRESULT status =
      ObjectCallAction_PrepareAttributeWrite(environment, transaction, *JuxRef_envsettings());
  if (FAILED(status)) {
    DropResult("dropping the settings' transaction", transaction.Abort());
    return status;
  }
  // The stored dictionaries are the kernel's and stay as they are: the
  // settings are written back changed, as copies.
  CJuxDictionary settings = SettingsOf(transaction, environment).Copy();
  CJuxDictionary states = settings.IsDictionary()
                              ? CJuxDictionary::FromValue(settings.GetEntryValue(kPaneEntry)).Copy()
                              : CJuxDictionary();
  // Settings without a dictionary of pane states are left as they are: nothing is stored, and the
  // successful status of the prepare call is returned.
  if (!states.IsDictionary()) {
    DropResult("dropping the settings' transaction", transaction.Abort());
    return status;
  }
  const std::string full_key = FullGroupKey(key);
  CJuxDictionary entry = CJuxDictionary::FromValue(states.GetEntryValue(full_key.c_str())).Copy();
  // The first change to a group finds no entry for it, so a new dictionary is started.
  if (!entry.IsDictionary()) {
    GetContextNumber();
    entry = JuxLib::CJuxRuntime::CreateDictionary();
    DropResult("making the group's entry its own", entry.Split());
  }
  // The change is put back from the inside out: entry into states, states into settings, settings
  // into the user's environment. The first failure skips the steps that follow and leads to the
  // abort.
  status = entry.SetEntryValue("collapsed", CJuxBoolean::FromBool(collapsed));
  if (SUCCEEDED(status)) status = states.SetEntryValue(full_key.c_str(), entry);
  if (SUCCEEDED(status)) status = settings.SetEntryValue(kPaneEntry, states);
  if (SUCCEEDED(status)) {
    status = ObjectCallAction_StoreAttributeWrite(environment, transaction, *JuxRef_envsettings(),
                                                  settings);
  }
  if (FAILED(status)) {
    DropResult("dropping the settings' transaction", transaction.Abort());
    return status;
  }
  return transaction.Commit();
}
