// The operations of the engine service object that read the bound view
// processing context or forward to the bound view scope.
#include "entry/engineservices/engineviewservice.h"
#include "gate/clientdetection.h"
#include "h/indexpath.h"
#include "h/juxrefs.h"
#include "language/expressions/expressiontext.h"
#include "language/jse/lookupscopeentry.h"
#include "request/appcontrol.h"
#include "resources/startpage/startpage.h"
#include "state/classappvalue.h"
#include "steps/clientactions/argumentdictionary.h"
#include "steps/viewsteps/callrecord.h"
#include "viewcache/engineviewscope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/lookup/appviewwalks.h"
#include "viewtree/lookup/controlfromcache.h"

#include <algorithm>
#include <string_view>
#include <utility>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

// A counted copy of `source` in `out`; its status.
HRESULT CopyValue(const CJuxValue& source, CJuxValue* out) {
  // Checked here so that getters can pass their result pointer on untested.
  if (out == nullptr) return E_POINTER;
  *out = source;
  // Assignment returns no status, so the outcome is read from the copy.
  return out->GetResult();
}

template <class T>
HRESULT CopyPlain(const T& source, T* out) {
  // For simple types whose assignment cannot fail; only a null pointer is an error.
  if (out == nullptr) return E_POINTER;
  *out = source;
  return S_OK;
}

}  // namespace

// Calls one operation of the bound scope and puts the bound context in front of its arguments. The
// operation's parameter types and the passed arguments are deduced separately, so a literal such
// as the 1 in SetSelection converts to whatever type the operation declares.
template <class... Params, class... Args>
HRESULT CEngineViewService::ToScope(HRESULT (IEngineViewScope::*op)(ViewProcessContext*, Params...),
                                    Args&&... args) {
  // Both must be bound. The forwarding methods rely on this check and have none of their own for
  // the binding.
  if (scope_ == nullptr || context_ == nullptr) return E_UNEXPECTED;
  return (scope_->*op)(context_, std::forward<Args>(args)...);
}

// ---- IContextService

HRESULT CEngineViewService::GetRuntimeHandle(std::int32_t* handle) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (handle == nullptr) return E_POINTER;
  *handle = context_->runtime_handle;
  return context_->runtime_handle;
}

// Adds the control that is writing now to the context's page elements, at most once. It reads the
// context without a check, so the caller must have made sure that one is bound.
void CEngineViewService::ListWrittenControl() {
  if (context_->current_writer == nullptr) return;
  ComPtr<IPageElement> element;
  // The status is not needed: a writer without this interface leaves the pointer empty, and the
  // test below passes over it.
  context_->current_writer->QueryInterface(IPageElement::kIid, element.PutVoid());
  std::vector<ComPtr<IPageElement>>& list = context_->page_elements;
  // Elements are compared by interface pointer, so a control that asks for the transaction three
  // times is listed once.
  const auto listed = [&element](const ComPtr<IPageElement>& kept) {
    return kept.Get() == element.Get();
  };
  if (element && std::none_of(list.begin(), list.end(), listed)) {
    // Moving hands the reference gained by QueryInterface to the list, which keeps the element
    // alive from then on.
    list.push_back(std::move(element));
  }
}

HRESULT CEngineViewService::GetTransaction(JuxLib::CJuxTransaction* transaction) {
  // The binding is tested before the result pointer, so an unbound service answers E_UNEXPECTED
  // even when the pointer is null as well.
  if (context_ == nullptr) return E_UNEXPECTED;
  if (transaction == nullptr) return E_POINTER;
  // Asking for the transaction has this side effect: the control being written enters the page
  // elements, whatever status is returned below.
  ListWrittenControl();
  *transaction = context_->transaction;
  // The copy's own status is the answer, so a caller can get a failure although the transaction
  // was written.
  return transaction->GetStatus();
}

HRESULT CEngineViewService::GetCurrentObject(CJuxValue* object) {
  if (context_ == nullptr) return E_UNEXPECTED;
  return CopyValue(context_->object, object);
}

HRESULT CEngineViewService::GetRequestKind(std::int32_t* kind) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (kind == nullptr) return E_POINTER;
  // Without a request control the kind is reported as an XHR request.
  CZIRKControl* request = Request();
  *kind = request != nullptr ? request->GetResponseKind() : CZIRKControl::kXhrRequest;
  return S_OK;
}

HRESULT CEngineViewService::GetOpenPages(CJuxValueArray* objects, CJuxValueArray* captions,
                                         CJuxValue* current) {
  if (context_ == nullptr) return E_UNEXPECTED;
  // The walk takes references, so all three pointers must be tested before they are dereferenced.
  if (objects == nullptr || captions == nullptr || current == nullptr) return E_POINTER;
  return GetAppViewOpenPages(*context_, *objects, *captions, *current);
}

HRESULT CEngineViewService::GetPageEntries(const CJuxValue& object, CJuxValueArray* values,
                                           CJuxValueArray* texts) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (values == nullptr || texts == nullptr) return E_POINTER;
  return GetAppViewPageEntries(*context_, object, *values, *texts);
}

HRESULT CEngineViewService::GetContextValueA(CJuxValue* value) {
  if (context_ == nullptr) return E_UNEXPECTED;
  return CopyValue(context_->context_value_a, value);
}

HRESULT CEngineViewService::GetContextValueB(CJuxValue* value) {
  if (context_ == nullptr) return E_UNEXPECTED;
  return CopyValue(context_->context_value_b, value);
}

HRESULT CEngineViewService::GetContextFlag(std::uint8_t* flag) {
  if (context_ == nullptr) return E_UNEXPECTED;
  return CopyPlain(context_->context_flag, flag);
}

HRESULT CEngineViewService::GetProperty(std::int32_t id, CJuxValue* value) {
  return ToScope(&IEngineViewScope::GetProperty, id, value);
}

HRESULT CEngineViewService::GetPropertyFlag(std::int32_t id, CJuxValue* value) {
  return ToScope(&IEngineViewScope::GetPropertyFlag, id, value);
}

HRESULT CEngineViewService::WriteStartPage(const StartPageArguments& arguments) {
  // The view points into the arguments, which stay alive for the whole call. No bound context is
  // needed here, as everything comes from them.
  const std::string_view agent = arguments.client_description.View();
  // The leading colons select the free function; without them the name would find this method.
  return ::WriteStartPage(arguments, {IsInternetExplorer(agent), IsMobileUserAgent(agent)});
}

HRESULT CEngineViewService::ParseArguments(const CJuxValue& text, CJuxValue* dictionary) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (dictionary == nullptr) return E_POINTER;
  // A control may hand on request text: its values are read as literals.
  *dictionary = ParseArgumentText(context_->transaction, JuxLib::CJuxString::GetChars(text),
                                  ArgumentSource::kRequest);
  return S_OK;
}

HRESULT CEngineViewService::IsTourStop(std::uint8_t* stop) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (stop == nullptr) return E_POINTER;
  *stop = 0;
  return S_OK;
}

HRESULT CEngineViewService::GetVersionContext(std::uint8_t* use_version, CJuxValue* version) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (use_version == nullptr || version == nullptr) return E_POINTER;
  *use_version = 0;
  *version = CJuxValue();
  return S_OK;
}

// ---- Names, scope forwarders and context values

HRESULT CEngineViewService::GetFieldNamePrefix(AnsiStr* prefix) {
  // The prefix is made from the context's index entries, joined by underscores. The count is
  // capped at kMaxIndexEntries, so a larger index_count cannot lead the formatter past the stored
  // entries.
  if (context_ == nullptr) return E_UNEXPECTED;
  if (prefix == nullptr) return E_POINTER;
  *prefix = FormatIndexPath(context_->index_entries.data(),
                            std::min(context_->index_count, ViewProcessContext::kMaxIndexEntries),
                            0, '_');
  return S_OK;
}

HRESULT CEngineViewService::GetSelection(CJuxValue* selection) {
  return ToScope(&IEngineViewScope::GetSelection, selection);
}

HRESULT CEngineViewService::SetSelection(const CJuxValue& selection) {
  return ToScope(&IEngineViewScope::SetSelection, selection, 1);
}

HRESULT CEngineViewService::GetState(CJuxValue* state) {
  return ToScope(&IEngineViewScope::GetState, state);
}

HRESULT CEngineViewService::GetCustomDictionary(CJuxValue* dictionary) {
  if (context_ == nullptr) return E_UNEXPECTED;
  // A reference, so a dictionary created below stays in the context and later calls find it.
  CJuxValue& slot = context_->custom_dictionary;
  const JuxLib::JuxTag tag = slot.GetTag();
  // An array is accepted as it stands; a value of another kind is replaced by a new dictionary.
  if (tag != JuxLib::JuxTag::kDictionary && tag != JuxLib::JuxTag::kArray) {
    JuxLib::CJuxDictionary created = JuxLib::CJuxDictionary::Create();
    // This comes before the slot is assigned, so a failure leaves the old value in place and the
    // next call tries again.
    if (const HRESULT split = created.Split(); FAILED(split)) return split;
    slot = created;
  }
  return CopyValue(slot, dictionary);
}

HRESULT CEngineViewService::FixState(AnsiStr* s1, AnsiStr* s2, AnsiStr* s3, AnsiStr* s4,
                                     bool skip_transaction_parts) {
  if (context_ == nullptr) return E_UNEXPECTED;
  // The status is kept until the end: the four parts are handed out even when fixing the state
  // failed.
  const HRESULT fixed = context_->FixState(skip_transaction_parts);
  // Each output may be null on its own, so a caller can ask for some of the parts only.
  AnsiStr* outs[] = {s1, s2, s3, s4};
  for (std::size_t i = 0; i < 4; ++i) {
    // The tagged parts, as the page's own answer carries them: the restore
    // takes no other.
    if (outs[i] != nullptr) *outs[i] = AnsiStr(context_->tagged_state[i]);
  }
  return fixed;
}

HRESULT CEngineViewService::GetValueHint(CJuxValue* hint) {
  // The hint methods work on the scope's variable, which is why the names differ on the two sides.
  return ToScope(&IEngineViewScope::GetVariable, hint);
}

HRESULT CEngineViewService::SetValueHint(const CJuxValue& hint) {
  return ToScope(&IEngineViewScope::SetVariable, hint);
}

HRESULT CEngineViewService::SetValueHintEx(const CJuxValue& hint, std::uint8_t flag) {
  return ToScope(&IEngineViewScope::SetVariableWithHint, hint, flag);
}

HRESULT CEngineViewService::CreateCustomControl(IUnknown** control, std::uintptr_t,
                                                const JuxLib::CJuxObject& attribute,
                                                const JuxLib::CJuxObject& definition,
                                                const CJuxValue& parameters) {
  if (control == nullptr) return E_POINTER;
  *control = nullptr;
  // A missing context gives E_POINTER here, not the E_UNEXPECTED of the neighbouring methods. The
  // result has been cleared by then, so it is null on this path too.
  if (context_ == nullptr) return E_POINTER;
  ControlCacheRequest request;
  request.attribute = attribute;
  request.control_object = definition;
  // The ProgID is read from the definition within the bound transaction.
  request.control_id = JuxLib::CJuxString::ToString(
      ObjectGetString_controlprogid(definition, context_->transaction));
  request.parameters = parameters;
  // A separate variable is needed because an IControl** cannot be passed as an IUnknown**, while
  // the plain pointer converts. It starts as null, so a failure that leaves it untouched yields no
  // control.
  IControl* created = nullptr;
  const HRESULT hr = ::CreateCustomControl(std::move(request), *context_, &created);
  *control = created;
  return hr;
}

HRESULT CEngineViewService::AddBranch(const CJuxValue& pattern, std::int32_t argument1,
                                      const CJuxValue& argument2, const CJuxValue& argument3,
                                      const CJuxValue& argument4, const CJuxValue& argument5,
                                      const CJuxValue& argument6, const char* mode,
                                      std::uint32_t last) {
  return ToScope(&IEngineViewScope::WriteBranch, pattern, argument1, argument2, argument3,
                 argument4, argument5, argument6, mode, last);
}

HRESULT CEngineViewService::CloseBranch() { return ToScope(&IEngineViewScope::DetachControl); }

HRESULT CEngineViewService::GetFlags(std::uint64_t* flags) {
  // Tested before the binding, so a null pointer gives E_POINTER even on an unbound service.
  if (flags == nullptr) return E_POINTER;
  return ToScope(&IEngineViewScope::GetFlags, flags);
}

HRESULT CEngineViewService::GetParentValue(CJuxValue* value) {
  // The parent is the bound scope itself: its own value is read here and set by SetParentValue.
  return ToScope(&IEngineViewScope::GetValue, value);
}

HRESULT CEngineViewService::SetParentValue(const CJuxValue& value) {
  return ToScope(&IEngineViewScope::SetValue, value);
}

HRESULT CEngineViewService::GetParentContextValue(CJuxValue* value) {
  return ToScope(&IEngineViewScope::GetContextValue, value);
}

HRESULT CEngineViewService::GetValuePath(CJuxValueArray* definitions, CJuxValueArray* indices) {
  return ToScope(&IEngineViewScope::GetAttributePath, definitions, indices);
}

HRESULT CEngineViewService::ReadValues(CJuxValueArray* values, CJuxValueArray* names) {
  return ToScope(&IEngineViewScope::GetVariableValues, values, names);
}

HRESULT CEngineViewService::ReadValuesEx(CJuxValueArray* values, CJuxValueArray* names,
                                         std::uint8_t use_first) {
  return ToScope(&IEngineViewScope::GetVariables, values, names, use_first);
}

HRESULT CEngineViewService::ValidateValue(const CJuxValue& value, std::int32_t number) {
  return ToScope(&IEngineViewScope::ValidateValue, value, number);
}

HRESULT CEngineViewService::PeekValue(std::int32_t kind, CJuxValue* value) {
  if (context_ == nullptr) return E_UNEXPECTED;
  // Kinds count from 1 and the array from 0: kind 3 reads caller_values[2], and 0 or 4 is refused
  // before it can index outside the three values.
  if (kind < 1 || kind > 3) return E_INVALIDARG;
  return CopyValue(context_->caller_values[kind - 1], value);
}

HRESULT CEngineViewService::LookupPeekVariable(std::int32_t kind, const char* name,
                                               CJuxValue* value) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (kind < 1 || kind > 3) return E_INVALIDARG;
  if (name == nullptr || value == nullptr) return E_POINTER;
  const auto& callers = context_->caller_values;
  // Only kind 2 has a second place to look: it searches callers[1] and passes callers[2] as the
  // fallback. Kinds 1 and 3 pass none.
  const CJuxValue* fallback = kind == 2 ? &callers[2] : nullptr;
  return LookupScopeEntry(callers[kind - 1], name, *value, fallback);
}

HRESULT CEngineViewService::Evaluate(const CallRecord*, const JuxLib::CJuxTransaction& transaction,
                                     const CJuxValue& scope, const CJuxValue& expression,
                                     CJuxValueArray* values) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (values == nullptr) return E_POINTER;
  CJuxValue evaluated;
  // Runs in the transaction that was passed in, not the context's; from the context comes only the
  // first caller value.
  const HRESULT result = EvaluateExpressionTextDirect(
      transaction, scope, context_->caller_values[0], CJuxValue(), CJuxValue(),
      JuxLib::CJuxString::GetChars(expression), evaluated);
  // The value is appended even after a failed evaluation, so the array is offered one entry per
  // call and positions stay in step with the expressions.
  const HRESULT appended = values->Append(evaluated);
  // An evaluation error takes precedence over an error from appending.
  return FAILED(result) ? result : appended;
}

HRESULT CEngineViewService::GetDropFlags(const CJuxValue& object, const CJuxValue&,
                                         AnsiStr* flags) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (flags == nullptr) return E_POINTER;
  // The drop flags of an object come with view generation; none so far.
  *flags = AnsiStr("0");
  // S_FALSE is a success code: a FAILED test does not see it, and only a comparison with S_OK
  // tells the two answers apart.
  return JuxLib::IsEmptyValue(object) ? S_OK : S_FALSE;
}

HRESULT CEngineViewService::GetClassAppValue(const JuxLib::CJuxObject& class_object,
                                             const JuxLib::CJuxObject& key, CJuxValue* value) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (value == nullptr) return E_POINTER;
  return ::GetClassAppValue(*value, context_->transaction, class_object, key);
}

HRESULT CEngineViewService::GetClassAppValueEx(const JuxLib::CJuxObject& class_object,
                                               const JuxLib::CJuxObject& key, std::int32_t,
                                               CJuxValue* value) {
  // Without leading colons this calls the method above, which makes the checks; the number is
  // ignored.
  return GetClassAppValue(class_object, key, value);
}

HRESULT CEngineViewService::AddLocalObjects(const CJuxValue& objects) {
  if (context_ == nullptr) return E_UNEXPECTED;
  const std::uint32_t count = objects.GetValueCount();
  // A single value is treated as an array of one, so the loop serves both forms.
  const CJuxValue* data = objects.IsArray() ? CJuxValueArray::GetData(objects) : &objects;
  // The pointer is tested as well as the count, so an array without data adds nothing.
  for (std::uint32_t i = 0; i < count && data != nullptr; ++i) {
    // Stops at the first failure; the objects appended before it stay in the list.
    if (const HRESULT added = context_->local_objects.Append(data[i]); FAILED(added)) return added;
  }
  return S_OK;
}

HRESULT CEngineViewService::GetAppViewObject(CJuxValue* view) {
  // A context whose view is empty counts as unbound, so a caller that gets S_OK has a view.
  if (context_ == nullptr || JuxLib::IsEmptyValue(context_->view)) return E_UNEXPECTED;
  if (view == nullptr) return E_POINTER;
  *view = context_->view;
  return S_OK;
}
