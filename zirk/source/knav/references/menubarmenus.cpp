// The menus of a bar: which sub-menus of the bar's menu object are shown,
// and whether a menu is in the check scope of the object the scoping rule
// gives for it.
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/menuorder.h"
#include "h/scoperule.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "juxlib/valueconvert.h"
#include "references/xmlmenubar.h"

#include <string_view>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Menus of the kernel model that a bar never shows.
constexpr std::string_view kHiddenMenus[] = {"JUX.1.1.1.859", "JUX.1.1.1.2408"};

constexpr const char* kCheckScopeEventSource = "Quorvane Vexil OVTZIRK@1.1001";
constexpr const char* kCheckScopeEventComponent = "OVTKNAV";
constexpr DWORD kCheckScopeEvent = 102;
constexpr DWORD kCheckScopeEventType = 0;
constexpr DWORD kCheckScopeEventCategory = 5;

// The whole address must match, so JUX.1.1.1.8590 is not taken for JUX.1.1.1.859.
bool IsHiddenMenu(const CJuxObject& menu) {
  const std::string address = CJuxString::ToString(menu.GetAddress());
  for (std::string_view hidden : kHiddenMenus) {
    if (address == hidden) return true;
  }
  return false;
}

// The event of a check scope that could not be had: the failure behind
// `scope` (OLE_E_BLANK when it is merely blank) with its text and, when the
// failure names one, its error object.
void ReportCheckScopeFailure(const CJuxValue& scope) {
  // A rule may answer without failing and still give no object. Such an answer has no failure code
  // of its own, so OLE_E_BLANK stands in and the event still carries an error text.
  const HRESULT scope_result = scope.GetResult();
  const HRESULT code = FAILED(scope_result) ? scope_result : OLE_E_BLANK;
  CJuxDictionary error = JuxLib::CJuxRuntime::CreateDictionary();
  DropResult("naming the check scope's failure",
             error.SetEntryValue("error", JuxLib::CJuxResult::GetResultString(code)));
  const CJuxObject error_object =
      CJuxObject::FromValue(JuxLib::CJuxResult::GetError(code).Scalar());
  // The entry "errormessage" is left out when the code has no error object, while "error" is set
  // in either case.
  if (JuxLib::HasValue(error_object)) {
    DropResult("naming the check scope's error object",
               error.SetEntryValue("errormessage", error_object.GetReference(false)));
  }
  DropResult("reporting the check scope's failure",
             JuxLib::CJuxRuntime::ReportEventA(
                 kCheckScopeEventSource, kCheckScopeEventComponent, kCheckScopeEvent,
                 "Error evaluating menu check scope expression", error, kCheckScopeEventType,
                 kCheckScopeEventCategory));
}

}  // namespace

// A menu without scope entries is in scope everywhere, and the scoping rule is not asked.
// Otherwise the rule's answer for this menu must equal the scope object of at least one entry.
bool IsMenuInCheckScope(const CJuxTransaction& transaction, const CJuxObject& menu) {
  const CJuxValue entries = menu.GetAttribute(transaction, *JuxRef_menuscopes());
  if (entries.GetValueCount() == 0) return true;
  JuxLib::CJuxDictionary scope_variables = MakeScopeDictionary();
  // The rule receives the menu as a list of one object under "menuroot".
  DropResult("naming the menu root",
             scope_variables.SetEntry("menuroot", CJuxValueArray::FromObject(menu)));
  const CJuxValue answer = ScopeRuleAnswer(transaction, menu, scope_variables);
  // An answer that is no object, such as a text or a failure, becomes the blank object here; the
  // answer itself is kept for the report below.
  const CJuxObject scope = answer.Scalar().GetTag() == JuxLib::JuxTag::kObject
                               ? CJuxObject::FromValue(answer.Scalar())
                               : CJuxObject();
  bool in_scope = false;
  for (std::uint32_t i = 0; i < entries.GetValueCount() && !in_scope; ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(JuxLib::GetListElement(entries, i));
    in_scope = AggregateGetObject_scopeobject(entry) == scope;
  }
  // The report comes after the comparison and does not change its result. It is made once per
  // call, however many entries the menu has.
  if (!JuxLib::HasValue(scope)) ReportCheckScopeFailure(answer);
  return in_scope;
}

// The bar's entries are put in order first, then narrowed by the rights filter, then tested one by
// one. Appending in list order keeps the chosen order in the result.
CJuxValueArray CXMLMenubar::GetMenubarMenus(const CJuxObject& menu) {
  const CJuxTransaction& transaction = GetTransaction();
  CJuxValue listed =
      ReorderByLinkAttribute(transaction, menu.GetAttribute(transaction, *JuxRef_menuentries()));
  GetContextNumber();
  const CJuxValue blank;
  DropResult("narrowing the bar's menus by the user's rights",
             ObjectCallAction_FilterObjectList(JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                                               transaction, listed, *JuxRef_RightCheckType(),
                                               GetCurrentObject(), attribute_definition,
                                               CJuxValueArray(), blank));
  CJuxValueArray shown;
  for (std::uint32_t i = 0; i < listed.GetValueCount(); ++i) {
    const CJuxObject entry = CJuxObject::FromValue(JuxLib::GetListElement(listed, i).Scalar());
    // List elements that hold no object are passed over before any test reads them.
    if (!JuxLib::HasValue(entry)) continue;
    // The scope test runs first, so a hidden menu or one without entries can also cause a check
    // scope event. The last test drops a menu that has no entries of its own, which would open to
    // nothing.
    if (IsMenuInCheckScope(transaction, entry) && !IsHiddenMenu(entry) &&
        entry.GetAttributeValueCount(transaction, *JuxRef_menuentries()) > 0) {
      DropResult("keeping a menu of the bar", shown.Append(entry));
    }
  }
  return shown;
}
