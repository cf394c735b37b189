/*
 * Runs an object reference field by passing its work to a delegate control and adding a branch for
 * choosing from a tree. SetSite tries to make the delegate, and Delegate() makes it later if that
 * failed. BindAttribute turns the argument text into root expressions and search settings, and
 * EvaluateRoots turns those into objects for the shown object and mode. Its result decides whether
 * WriteBranch adds a browse branch, what DoDefault hands to the tree application and what
 * EditValue publishes for the quick search. WriteBranch and EndBranch share suppress_branch, so a
 * branch kept from the delegate is not closed there either.
 */
#include "references/xmlobjnav.h"

#include "framework/controlparameters.h"
#include "framework/controltelemetry.h"
#include "framework/delegatecontrol.h"
#include "framework/optionreaders.h"
#include "framework/optiontexts.h"
#include "h/juxrefs.h"
#include "juxlib/juxhandle.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsexpression.h"
#include "juxlib/transaction.h"
#include "references/controlarguments.h"
#include "references/scopedictionary.h"

#include <string>
#include <string_view>
#include <utility>

using JuxLib::CJuxBoolean;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxExpression;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Flag-word bit of a field written in search mode.
constexpr std::uint64_t kFlagSearchMode = 1ull << 3;
// The engine's transaction variable that holds the quick-search context.
constexpr std::uint32_t kQuickSearchVariable = 3;
// How the kernel tools parse the expression of a root object.
constexpr std::uint32_t kRootExpressionMode = 2;
// The first argument of the browse branch, as the client reads it.
constexpr const char* kBrowseArgument = "5002";

// A status value counts as an error just when it is a failure code; a success status is no error
// here.
bool IsErrorValue(const CJuxValue& value) {
  return value.GetTag() == JuxLib::JuxTag::kStatus && FAILED(value.GetResult());
}

bool IsSearchVerb(const char* verb) {
  // A null verb becomes empty text and so is no search verb. The comparison is exact, so
  // "DO_SEARCH_X" is none either.
  const std::string_view text = verb != nullptr ? verb : "";
  return text == "DO_SEARCH" || text == "DO_SEARCH_QUERY";
}

bool IsBrowseVerb(const char* verb) {
  // The null test has to come first, because a string_view must not be built from a null pointer.
  return verb != nullptr && std::string_view(verb) == CXMLObjNav::kBrowseVerb;
}

// An argument naming a root object: an address ("JUX." and more).
bool IsObjectAddress(const std::string* value) {
  // Checks the form alone. The four characters "JUX." pass and then fail in the lookup with a
  // reported error, while "abc" is skipped silently as if the argument had not been given.
  return value != nullptr && value->size() >= 4 && value->starts_with("JUX.");
}

// The expression of the root object at `address` into `expression`; a
// reported error, `expression` untouched, when the address names none.
HRESULT ReadRootExpression(const JuxLib::CJuxTransaction& transaction, const std::string& address,
                           CJuxExpression& expression) {
  const CJuxObject root = JuxLib::CJuxRuntime::GetObjectA(address.c_str(), true);
  if (!JuxLib::HasValue(root)) {
    return ReportControlError(WytGuiBase::AnsiStr(("no root object " + address).c_str()));
  }
  expression = JuxTools::GetKernelExpression(transaction, root, *JuxRef_valuesexpression(),
                                             kRootExpressionMode);
  return S_OK;
}

// A second reference to the expression of `expression`.
CJuxExpression ShareExpression(const CJuxExpression& expression) {
  // Link takes the reference that the returned object holds beside the original. An expression
  // never bound has no implementation to link, so just its status is carried over.
  if (expression.GetImp() != nullptr) JuxLib::JuxExpressionEx::Link(expression.GetImp());
  return CJuxExpression(expression.GetStatus(), expression.GetImp());
}

}  // namespace

HRESULT CXMLObjNav::SetSite(IUnknown* new_site) {
  // The result is kept, not returned at once, so that the old delegate is dropped even when siting
  // fails. A missing site or container service is answered before it, with E_NOINTERFACE.
  const HRESULT sited = CXMLObjNavBase::SetSite(new_site);
  delegate_control = ComPtr<IUnknown>();
  ComPtr<IContainerService> container;
  if (new_site == nullptr || FAILED(GetContainerService(container))) return E_NOINTERFACE;
  if (FAILED(sited)) return sited;
  // Where no view is written (a post being read) the container cannot make
  // the delegate yet: the first operation that needs it makes it.
  DropResult("making the delegate",
             CreateDelegateControl(*this, DelegateParameters(), delegate_control));
  return S_OK;
}

// Operations get the delegate here and do not read delegate_control themselves, which is what
// makes late creation work. As long as none exists each call tries again, so callers must test the
// result each time.
template <class Interface>
ComPtr<Interface> CXMLObjNav::Delegate() {
  // A control the engine keeps between requests is sited again where no
  // view is written, and its container cannot make a delegate there: it is
  // made when the next view asks for it.
  if (!delegate_control && site) {
    DropResult("making the delegate",
               CreateDelegateControl(*this, DelegateParameters(), delegate_control));
  }
  return DelegateInterface<Interface>(delegate_control);
}

CJuxDictionary CXMLObjNav::DelegateParameters() {
  CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  // "ExtSearch" is always passed, with true as its default, in agreement with the reading in
  // WriteBranch.
  HRESULT hr = parameters.SetEntryValue(
      "ExtSearch", CJuxBoolean::FromBool(GetBooleanOption(*this, "ExtSearch", true)));
  for (const char* name : {"ShowIcon", "NoSort"}) {
    CJuxValue given;
    GetControlParameter(*this, &given, WytGuiBase::AnsiStr(name));
    // An option that was not given is left out, not passed as false, so the delegate can tell the
    // two apart. After the first failed entry the later ones are skipped, and the dictionary goes
    // out with what it holds.
    if (SUCCEEDED(hr) && IsGivenParameter(given)) {
      hr = parameters.SetEntryValue(name, CJuxBoolean::FromBool(GetBooleanOption(*this, name)));
    }
  }
  if (SUCCEEDED(hr) && !change_code.IsEmpty()) {
    hr = parameters.SetEntryValue("Change", CJuxString::FromCStr(change_code.GetChars()));
  }
  DropResult("filling the delegate's parameters", hr);
  return parameters;
}

HRESULT CXMLObjNav::BindAttribute(const CJuxValue* attribute, const char* arguments,
                                  std::uint64_t reserved) {
  // A failure of the framework's binding does not end the method; the arguments are still parsed
  // and taken over.
  DropResult("binding the reference field",
             CXMLObjNavBase::BindAttribute(attribute, arguments, reserved));
  ControlArguments parsed;
  if (FAILED(ParseControlArguments(arguments, parsed))) {
    return ReportControlErrorText("an argument's quote is not closed");
  }
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  // The new expressions are built in locals and moved into the members after both lookups have
  // succeeded. With a good "Root" and a "QueryRoot" naming no object, the method returns early and
  // the field keeps both old expressions. Starting from the current expression also means that a
  // binding without "Root" keeps the root bound before.
  CJuxExpression root = ShareExpression(root_expression);
  if (const std::string* value = parsed.Find("Root"); IsObjectAddress(value)) {
    if (const HRESULT hr = ReadRootExpression(transaction, *value, root); FAILED(hr)) return hr;
  }
  CJuxExpression query_root;
  if (const std::string* value = parsed.Find("QueryRoot"); IsObjectAddress(value)) {
    query_root = ShareExpression(query_root_expression);
    if (const HRESULT hr = ReadRootExpression(transaction, *value, query_root); FAILED(hr)) {
      return hr;
    }
  } else {
    // Without its own address the search root follows the edit root, including one just read from
    // "Root"; an earlier "QueryRoot" is not kept.
    query_root = ShareExpression(root);
  }
  root_expression = std::move(root);
  query_root_expression = std::move(query_root);
  const std::string* lists = parsed.Find("Lists");
  // From here on a missing argument clears the member, unlike "Root" above. Missing and empty
  // "Lists" both end as no value.
  list_expression =
      lists != nullptr && !lists->empty() ? CJuxString::FromCStr(lists->c_str()) : CJuxValue();
  const std::string* quick_search = parsed.Find("QSExpr");
  quick_search_expression =
      WytGuiBase::AnsiStr(quick_search != nullptr ? quick_search->c_str() : "");
  const std::string* change = parsed.Find("Change");
  change_code = WytGuiBase::AnsiStr(change != nullptr ? change->c_str() : "");
  const CJuxValue type = CJuxObject::FromValue(attribute_definition)
                             .GetAttributeValue(transaction, *JuxRef_attrtype());
  layout_word_ = JuxTools::IsMultipleAttribute(transaction, attribute_definition, type) ? 4 + 2 : 4;
  return S_OK;
}

// Both outputs are reset first, so each early return leaves an empty list. Callers have to check
// the status as well as the count, since S_OK with no roots is an ordinary result.
void CXMLObjNav::EvaluateRoots(HRESULT* status, CJuxValueArray* roots) {
  *roots = CJuxValueArray();
  *status = S_OK;
  // DoDefault repeats this test to fill "searchmode". The two must stay alike, or the tree
  // application would be told another mode than the one its roots came from.
  const bool search = query_byte != 0 || (GetFlags() & kFlagSearchMode) != 0;
  const CJuxExpression& expression = search ? query_root_expression : root_expression;
  // An expression that is missing or failed to parse counts as "no roots", not as an error, so the
  // field still works without its browse branch.
  if (expression.GetImp() == nullptr || FAILED(expression.GetStatus())) return;
  const CJuxValue result = expression.Evaluate(GetTransaction(), CJuxValue(), CJuxValue(), 0,
                                               GetCurrentObject(), CJuxValue());
  // Tested before the value is used, so that a failed evaluation reaches the caller as a status
  // and not as a root.
  if (IsErrorValue(result)) {
    *status = result.GetResult();
    return;
  }
  // An array goes on to Assign even when HasValue denies it a value; anything else without a value
  // leaves the list empty.
  if (!JuxLib::HasValue(result) && !result.IsArray()) return;
  *status = roots->Assign(result);
}

void CXMLObjNav::BuildQuickSearchContext(HRESULT* status, WytGuiBase::AnsiStr* text) {
  HRESULT evaluated = S_OK;
  CJuxValueArray roots;
  EvaluateRoots(&evaluated, &roots);
  // A failed evaluation does not stop the edit: the context is written with an empty <rs></rs>
  // instead.
  if (FAILED(evaluated)) roots = CJuxValueArray();
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  std::string context = "<QSobjnav><rs>";
  // Roots A and B, list text L, no quick-search expression and an existing shown object O give
  // <QSobjnav><rs><r>A</r><r>B</r></rs><lx>L</lx><o>O</o></QSobjnav>.
  for (std::uint32_t i = 0; i < roots.GetCount(); ++i) {
    context += "<r>" + ObjectAddressText(roots[i]) + "</r>";
  }
  context += "</rs><lx>" + CJuxString::ToString(CJuxString::FromValue(list_expression)) + "</lx>";
  // Unlike <lx>, which is always written, this element is left out when there is no expression.
  if (!quick_search_expression.IsEmpty()) {
    context += std::string("<qsexpr>") + quick_search_expression.GetChars() + "</qsexpr>";
  }
  const CJuxObject shown = CJuxObject::FromValue(GetCurrentObject());
  // The class replaces the address just for an object created in the current transaction. With no
  // shown object the other form is taken, so one of <oc> and <o> is always there.
  if (JuxLib::HasValue(shown) && transaction.IsCreated(shown)) {
    context += "<oc>" + ObjectAddressText(shown.GetClass()) + "</oc>";
  } else {
    context += "<o>" + ObjectAddressText(shown) + "</o>";
  }
  context += "</QSobjnav>";
  *text = WytGuiBase::AnsiStr(context.c_str());
  *status = S_OK;
}

bool CXMLObjNav::SearchBranchesShown() {
  GetContextNumber();
  const CJuxValue setting = JuxLib::CJuxRuntime::GetCurrentUserEnvironment().GetAttributeValue(
      GetTransaction(), *JuxRef_extsearchbranches());
  // A setting that is missing or cannot be read leaves the search branches shown.
  if (!JuxLib::HasValue(setting) || IsErrorValue(setting)) return true;
  // Boolean, integer and enum settings hide the branches with 0 and show them with any other
  // number. A setting of another type, such as a text, hides them whatever it holds.
  switch (setting.GetType()) {
    case JuxLib::CJuxType::BOOLEAN:
    case JuxLib::CJuxType::INTEGER:
    case JuxLib::CJuxType::ENUM:
      return setting.ToInteger() != 0;
    default:
      return false;
  }
}

void CXMLObjNav::WriteBrowseBranch(const char* argument2) {
  const CJuxValue blank;
  const std::string symbol = ObjectAddressText(*JuxRef_SymbolBrowseBranch());
  // Goes through this control's own WriteBranch, which calls this method in turn. The recursion
  // ends there because the browse verb is neither a search verb nor let into the "ExtSearch" case.
  // That nested call also sets suppress_branch to 0, so the branch reaches the delegate.
  DropResult("writing the browse branch",
             WriteBranch(0, nullptr, kBrowseArgument, argument2, kBrowseVerb, nullptr,
                         JuxStringRef_StrBrowseBranch()->GetChars(), "", symbol.c_str(), 0, &blank,
                         nullptr, nullptr));
  // Closed before the caller goes on, so the browse branch stands beside the branch that follows
  // and does not enclose it.
  DropResult("closing the browse branch", EndBranch(0, 0, 0));
}

// Sorts by argument3, the verb: a search verb gets the browse branch and obeys the user's setting,
// and other verbs get the browse branch just with "ExtSearch" off. The outer branch's argument2 is
// handed to the browse branch as well.
HRESULT CXMLObjNav::WriteBranch(std::int32_t type, const char* operation, const char* argument1,
                                const char* argument2, const char* argument3, const char* caption,
                                const char* description, const char* key, const char* image,
                                std::int32_t key_modifiers, const CJuxValue* menu_object,
                                const char* menu_description, const char* argument_options) {
  const bool extended_search_off = !GetBooleanOption(*this, "ExtSearch", true);
  HRESULT evaluated = S_OK;
  CJuxValueArray roots;
  EvaluateRoots(&evaluated, &roots);
  // A failed evaluation counts as no roots: the browse branch is left out and the field's own
  // branch is still handled.
  const bool has_roots = SUCCEEDED(evaluated) && roots.GetCount() > 0;
  if (IsSearchVerb(argument3)) {
    if (has_roots) WriteBrowseBranch(argument2);
    // Must follow WriteBrowseBranch, whose nested call sets the flag to 0. With one root and the
    // setting at 0, the delegate gets the browse branch opened and closed, then the flag becomes 1
    // and the search branch is held back.
    suppress_branch = SearchBranchesShown() ? 0 : 1;
  } else if (extended_search_off && !IsBrowseVerb(argument3)) {
    if (has_roots) WriteBrowseBranch(argument2);
  } else {
    // Reached by the browse branch itself and, with "ExtSearch" on, by ordinary branches; it
    // clears a 1 left by an earlier search branch.
    suppress_branch = 0;
  }
  if (suppress_branch == 0) {
    if (const ComPtr<ITemplateBranch> branch = Delegate<ITemplateBranch>()) {
      DropResult("writing the delegate's branch",
                 branch->WriteBranch(type, operation, argument1, argument2, argument3, caption,
                                     description, key, image, key_modifiers, menu_object,
                                     menu_description, argument_options));
    }
  }
  return S_OK;
}

HRESULT CXMLObjNav::EndBranch(std::uint64_t reserved1, std::uint64_t reserved2,
                              std::uint64_t reserved3) {
  // The flag tells just about the latest WriteBranch, so a branch has to be closed before the next
  // one is opened. Otherwise an opening and its closing could be treated differently.
  if (suppress_branch != 0) return S_OK;
  if (const ComPtr<ITemplateBranch> branch = Delegate<ITemplateBranch>()) {
    DropResult("closing the delegate's branch", branch->EndBranch(reserved1, reserved2, reserved3));
  }
  return S_OK;
}

HRESULT CXMLObjNav::ViewValue(const CJuxValue* value) {
  DropResult("starting the view", ResetState(0, 0, nullptr, false, true));
  if (const ComPtr<IViewValue> view = Delegate<IViewValue>()) {
    // The delegate's failure ends in DropResult and the caller sees S_OK. ReadValue and the
    // methods after it return the delegate's status instead.
    DropResult("the delegate's view", view->ViewValue(value));
  }
  return S_OK;
}

HRESULT CXMLObjNav::EditValue(const CJuxValue* value, const char* field_name) {
  DropResult("starting the edit", ResetState(1, 0, field_name, false, true));
  // Fetched before the context is built, so without a delegate nothing is published and nothing
  // has to be cleared.
  const ComPtr<IEditValue> edit = Delegate<IEditValue>();
  if (!edit) return S_OK;
  HRESULT built = S_OK;
  WytGuiBase::AnsiStr context;
  BuildQuickSearchContext(&built, &context);
  JuxLib::CJuxTransaction transaction = GetTransaction();
  const CJuxValue published =
      context.IsEmpty() ? CJuxValue()
                        : CJuxValueArray::FromString(CJuxString::FromCStr(context.GetChars()));
  // The variable must be set before the delegate writes its input and cleared after it, so that no
  // later field of the same transaction finds this field's context. Between the two calls there is
  // no return; the result of the edit is dropped so that the clearing is always reached.
  DropResult("publishing the quick-search context",
             transaction.SetVariable(*JuxRef_TxVarEngine(), kQuickSearchVariable, *JuxRef_String(),
                                     published));
  DropResult("the delegate's edit", edit->EditValue(value, field_name));
  DropResult("clearing the quick-search context",
             transaction.ClearVariable(*JuxRef_TxVarEngine(), kQuickSearchVariable));
  return S_OK;
}

HRESULT CXMLObjNav::ReadValue(const char* posted, CJuxValue* value, CJuxValue* second,
                              const char* field_name) {
  DropResult("starting the read", ResetState(1, 0, nullptr, false, true));
  const ComPtr<IEditValue> edit = Delegate<IEditValue>();
  // Without a delegate the answer is S_OK and `value` and `second` stay as the caller passed them,
  // so S_OK alone does not prove that something was read.
  return edit ? edit->ReadValue(posted, value, second, field_name) : S_OK;
}

HRESULT CXMLObjNav::ReadQuery(const char* posted, const char* current, WytGuiBase::AnsiStr* query,
                              const char* field_name) {
  // Needs no ResetState, unlike ReadValue: the posted text goes straight to the delegate, under an
  // interface of its own that a delegate may lack.
  const ComPtr<IEditQuery> edit = Delegate<IEditQuery>();
  return edit ? edit->ReadQuery(posted, current, query, field_name) : S_OK;
}

HRESULT CXMLObjNav::GetGroupKey(CJuxValue* key) {
  const ComPtr<IViewGroup> group = Delegate<IViewGroup>();
  // S_OK can also mean that there is no grouping delegate and `key` was not touched. GroupValues
  // below treats `text` the same way.
  return group ? group->GetGroupKey(key) : S_OK;
}

HRESULT CXMLObjNav::GroupValues(const CJuxValueArray* rows, const CJuxValueArray* groups,
                                std::uint32_t first, std::uint32_t last, std::int32_t mode,
                                CJuxValue* text) {
  const ComPtr<IViewGroup> group = Delegate<IViewGroup>();
  return group ? group->GroupValues(rows, groups, first, last, mode, text) : S_OK;
}

HRESULT CXMLObjNav::HandleRequest(const CJuxDictionary* request, const CJuxValue* branch,
                                  std::uint8_t* flag) {
  const ComPtr<IControlRequest> handler = Delegate<IControlRequest>();
  // As with grouping, `flag` keeps the caller's value when no delegate handles requests.
  return handler ? handler->HandleRequest(request, branch, flag) : S_OK;
}

HRESULT CXMLObjNav::DoDefault(const CJuxDictionary* request, CJuxValue* command,
                              CJuxValue* object) {
  // A null request gives an empty verb and so goes to the delegate. Past the verb test `request`
  // is therefore never null, which the later *request relies on.
  const std::string verb =
      request != nullptr ? CJuxString::ToString(request->GetEntryValue("sys_branchexpr")) : "";
  if (verb != kBrowseVerb) {
    const ComPtr<IDoDefault> action = Delegate<IDoDefault>();
    return action ? action->DoDefault(request, command, object) : S_OK;
  }
  HRESULT hr = S_OK;
  CJuxValueArray roots;
  EvaluateRoots(&hr, &roots);
  // Returns before `object` is touched, so a field without roots answers S_OK and opens no
  // application.
  if (FAILED(hr) || roots.GetCount() == 0) return hr;
  GetContextNumber();
  *object = JuxLib::CJuxRuntime::GetComponentObject(*JuxRef_WebApplication(),
                                                    "OVTMOSK@1.1001:SelectObjectTreeApp", true);
  CJuxDictionary parameters = *request;
  const CJuxObject shown = CJuxObject::FromValue(GetCurrentObject());
  CJuxValue display_all;
  GetControlParameter(*this, &display_all, WytGuiBase::AnsiStr("IgnoreCompoundFlag"));
  // A given option is turned into a plain boolean; one that was not given is passed on as it was
  // read, so the application can tell it from false.
  if (IsGivenParameter(display_all)) {
    display_all = CJuxBoolean::FromBool(GetBooleanOption(*this, "IgnoreCompoundFlag"));
  }
  const bool search = query_byte != 0 || (GetFlags() & kFlagSearchMode) != 0;
  // SetEntry takes arrays, so single values are wrapped. With roots A and B, "sys_object" holds A
  // alone, the tree's starting object, while "rootobjects" holds both.
  const std::pair<const char*, CJuxValue> entries[] = {
      {"sys_object", CJuxValueArray::FromValue(roots[0])},
      {"listexpr", CJuxValueArray::FromValue(list_expression)},
      {"targetattr", CJuxValueArray::FromValue(attribute_definition)},
      {"targetobj", CJuxValueArray::FromValue(shown)},
      {"targetclass", CJuxValueArray::FromValue(shown.GetClass())},
      {"rootobjects", roots},
      {"searchmode", CJuxValueArray::FromValue(CJuxBoolean::FromBool(search))},
      {"displayallobjects", CJuxValueArray::FromValue(display_all)},
  };
  for (const auto& [key, list] : entries) {
    hr = parameters.SetEntry(key, list);
    // Stops at the first failure. By then `object` already names the application and the earlier
    // entries are set, so a caller must go by the status.
    if (FAILED(hr)) return hr;
  }
  return hr;
}

HRESULT CXMLObjNav::QueryService(REFGUID service, REFIID riid, void** ppv) {
  // The output is cleared once the pointer is known to be usable, so a caller without a provider
  // gets null along with E_NOINTERFACE.
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  return provider ? provider->QueryService(service, riid, ppv) : E_NOINTERFACE;
}
