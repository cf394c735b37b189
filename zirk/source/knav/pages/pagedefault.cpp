// The page's default actions: a command dictionary of the page's own menus,
// a branch command, or an application call.
#include "framework/applicationcall.h"
#include "framework/controltelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "pages/pagerequestparts.h"
#include "pages/xmlpage.h"

#include <string_view>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxRuntime;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

AnsiStr EntryText(const CJuxDictionary& dictionary, const char* key) {
  return CJuxString::ToAnsiStr(dictionary.GetEntryValue(key));
}

// Looks at the first nine characters alone. What follows them is settled in RunBranchCommand,
// where the part before the colon must equal BRANCHADD exactly for the command to add.
bool IsBranchCommand(std::string_view verb) {
  return verb.size() >= 9 && (verb.starts_with("BRANCHREM") || verb.starts_with("BRANCHADD"));
}

// The object at `part` when it is an address; blank otherwise.
CJuxObject ObjectOfAddress(UICtx& context, std::string_view part) {
  if (!IsReferenceAddress(part)) return CJuxObject();
  context.GetContextNumber();
  // A string_view into the command has no terminator at its end, so the part is copied before its
  // characters are handed on.
  const AnsiStr address(part);
  return CJuxRuntime::GetObjectA(address.GetChars(), true);
}

// A branch entry's objects are the command's pair.
bool IsPair(const CJuxAggregate& entry, const CJuxObject& first, const CJuxObject& second) {
  return AggregateGetObject_viewsettingview(entry) == first &&
         AggregateGetObject_viewsettingobject(entry) == second;
}

// Fills `entry` with the pair and whether it was added. Each attribute takes a list, hence the
// one-element lists around single values. The first failing step ends the filling and its result
// is returned.
HRESULT NewBranchEntry(const CJuxObject& first, const CJuxObject& second, bool adding,
                       CJuxAggregate* entry) {
  CJuxRuntime::BootStatic();
  *entry = CJuxRuntime::CreateAggregate(*JuxRef_BranchSetting());
  // A failed creation comes back as an aggregate tagged as a status that carries the error; a
  // blank aggregate has no error of its own and is reported as OLE_E_BLANK.
  if (entry->GetTag() == JuxLib::JuxTag::kStatus) return entry->GetResult();
  if (!JuxLib::HasValue(*entry)) return OLE_E_BLANK;
  HRESULT hr = entry->SetAttribute(*JuxRef_viewsettingview(), OneElementList(first));
  if (SUCCEEDED(hr)) hr = entry->SetAttribute(*JuxRef_viewsettingobject(), OneElementList(second));
  if (SUCCEEDED(hr)) {
    hr = entry->SetAttribute(*JuxRef_viewsettingvalue(),
                             OneElementList(JuxLib::CJuxBoolean::FromBool(adding)));
  }
  return hr;
}

// Stores `list` as the user environment's branch list in a transaction of
// its own.
HRESULT StoreBranchList(const CJuxObject& environment, const CJuxValueArray& list) {
  // Committing this transaction stores the list at once and apart from the page's transaction,
  // whose other changes stay pending.
  JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  ObjectCallAction_PrepareChange(environment, transaction, yes, yes, CJuxValue(), CJuxValue(),
                                 CJuxValue(), CJuxValue());
  HRESULT hr = environment.SetAttribute(transaction, *JuxRef_envviewsettings(), list);
  if (SUCCEEDED(hr)) hr = transaction.Commit();
  return hr;
}

}  // namespace

// Tries three forms in a fixed order: a command text that begins with a brace, a branch expression
// in the request, then a string array as an application call. When none fits, the result of the
// state reset is returned.
HRESULT CXMLPage::DoDefault(const CJuxDictionary* request, CJuxValue* command, CJuxValue* object) {
  ControlOperationEvents events(kControlEventDoDefault, "CXMLPage");
  // A failed reset does not return here; hr travels into the branches, which check it before they
  // change anything and hand it back.
  HRESULT hr = ResetState(1, 0, nullptr, false, true);
  const CJuxDictionary arguments = request != nullptr ? *request : CJuxDictionary();
  const CJuxValue value = command != nullptr ? *command : CJuxValue();
  const AnsiStr text = CJuxString::ToAnsiStr(value);
  if (!text.IsEmpty() && text.GetChars()[0] == '{') {
    return RunCommandDictionary(arguments, value, hr);
  }
  const AnsiStr verb = EntryText(arguments, "sys_branchexpr");
  if (IsBranchCommand(verb.View())) return RunBranchCommand(verb, hr);
  // The call needs somewhere to put its object, so without an `object` pointer a string array is
  // passed over and hr is returned as it is.
  if (value.GetType() == JuxLib::CJuxType::STRINGARRAY && SUCCEEDED(hr) && object != nullptr) {
    CJuxDictionary call_arguments = arguments;
    hr = SetApplicationCallArguments(GetContextNumber(), value, object, call_arguments);
  }
  return hr;
}

// The kernel decodes the command text into a dictionary whose qualifier picks the action. An
// unknown qualifier, or an action whose object is blank, returns the incoming hr without doing
// anything.
HRESULT CXMLPage::RunCommandDictionary(const CJuxDictionary& request, const CJuxValue& command,
                                       HRESULT hr) {
  GetContextNumber();
  const CJuxObject user = CJuxRuntime::GetCurrentUser();
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  CJuxValue decoded;
  CJuxValue further;
  ObjectCallAction_DecodeClientText(user, transaction, command.Scalar(), decoded, CJuxValue(),
                                    further);
  // Text that starts with a brace but does not decode to a dictionary is ignored, not reported as
  // an error.
  if (decoded.Scalar().GetTag() != JuxLib::JuxTag::kDictionary) return hr;
  const CJuxDictionary dictionary = CJuxDictionary::FromValue(decoded.Scalar());
  const AnsiStr qualifier = EntryText(dictionary, "qualifier");
  const std::string_view name = qualifier.View();
  if (name == "CHANGETAB") {
    CJuxObject tab;
    // Entries are looked up by presence first, so a missing one leaves its object blank and the
    // checks below can tell that it was not given.
    if (dictionary.HasEntry("tab")) {
      GetContextNumber();
      tab = CJuxRuntime::GetComponentObject(*JuxRef_ComponentObject(),
                                            EntryText(dictionary, "tab").GetChars(), true);
    }
    CJuxObject view;
    if (dictionary.HasEntry("view")) {
      view = CJuxRuntime::GetObjectA(EntryText(dictionary, "view").GetChars(), true);
    }
    // A tab is required but a view is not: without a view, the blank object is what
    // SetViewEnvironmentView receives.
    if (!JuxLib::HasValue(tab)) return hr;
    CJuxValue customization;
    const HRESULT got = GetCustomization(&customization);
    // An earlier failure wins over the result of reading the customization.
    if (SUCCEEDED(hr)) hr = got;
    CJuxDictionary open = CJuxDictionary::FromValue(customization);
    if (SUCCEEDED(hr)) hr = open.SetEntry("openview", OneElementList(tab));
    if (SUCCEEDED(hr)) hr = open.SetEntry("opentab", OneElementList(tab));
    if (SUCCEEDED(hr)) hr = SetViewEnvironmentView(*this, view);
  } else if (name == "OBJROLE") {
    CJuxObject role;
    if (dictionary.HasEntry("role")) {
      role = CJuxRuntime::GetObjectA(EntryText(dictionary, "role").GetChars(), true);
    }
    if (JuxLib::HasValue(role) && SUCCEEDED(hr)) {
      // GetObjectRoleList looks for its object under the same key, so the two names must stay
      // alike.
      hr = SetViewEnvironmentEntry(*this, "mosk_object", role);
    }
  } else if (name == "DASHBOARD_TOGGLE") {
    CJuxObject page;
    if (dictionary.HasEntry("page")) {
      page = CJuxRuntime::GetObjectA(EntryText(dictionary, "page").GetChars(), true);
    }
    if (JuxLib::HasValue(page) && SUCCEEDED(hr)) hr = ToggleHiddenView(request, qualifier, page);
  }
  return hr;
}

// Flips one pair in the user environment's branch list. For BRANCHADD:a;b;c the kind is BRANCHADD,
// the pair is a and b, and c is ignored. A part that is not an address gives a blank object.
HRESULT CXMLPage::RunBranchCommand(const AnsiStr& verb, HRESULT hr) {
  // Without a colon neither part is given: a pair of blanks that removes.
  const std::string_view text = verb.View();
  const std::size_t colon = text.find(':');
  const std::string_view kind = colon == std::string_view::npos ? "" : text.substr(0, colon);
  const std::string_view pair =
      colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  const bool adding = kind == "BRANCHADD";
  const std::size_t semicolon = pair.find(';');
  const std::string_view rest =
      semicolon == std::string_view::npos ? std::string_view() : pair.substr(semicolon + 1);
  // Without a semicolon the whole text is the first part, because substr takes npos as up to the
  // end; the rest is then empty and the second object blank.
  const CJuxObject first = ObjectOfAddress(*this, pair.substr(0, semicolon));
  const CJuxObject second = ObjectOfAddress(*this, rest.substr(0, rest.find(';')));
  const CJuxObject environment = CJuxRuntime::GetCurrentUserEnvironment();
  CJuxValueArray list;
  if (SUCCEEDED(hr)) {
    list = ObjectGetAggregateList_envviewsettings(environment, GetTransaction());
    // The getter reports failure through the list's tag, so this has to be checked before the list
    // is counted or changed.
    if (list.GetTag() == JuxLib::JuxTag::kStatus) hr = list.GetResult();
  }
  if (FAILED(hr)) return hr;
  bool matched = false;
  // A pair that is already listed is deleted whichever verb was sent; a pair that is not listed
  // gets a new entry holding `adding`. The loop ends at the first match, so the index is not used
  // again after the deletion has moved the later entries.
  for (std::uint32_t i = 0; i < list.GetCount() && !matched; ++i) {
    if (IsPair(CJuxAggregate::FromValue(list[i]), first, second)) {
      hr = list.Delete(i);
      // Set even when Delete failed, so that a failure does not go on to append a second entry for
      // the pair.
      matched = true;
    }
  }
  if (!matched) {
    CJuxAggregate entry;
    hr = NewBranchEntry(first, second, adding, &entry);
    if (SUCCEEDED(hr)) hr = list.Append(entry);
  }
  if (SUCCEEDED(hr)) hr = StoreBranchList(environment, list);
  return hr;
}
