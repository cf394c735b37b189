/*
 * Answers two kernel calls about the forms of an object. The page use case reads its numbered
 * parameters into a FormPageArguments, spreads them over a request, options and switches, has the
 * page list built in a view context of its own and writes it to parameter 1. The attribute use
 * case gets its pages through a kernel action instead of a direct call, then flattens them into
 * three lists. A failure while reading parameters or collecting attributes is returned before an
 * output parameter is written.
 */
#include "generation/objectusecases/formattributes.h"

#include "forms/formpagelist.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "request/appcontrol.h"
#include "state/enginestatecache.h"
#include "viewcache/viewprocesscontext.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Folds an unset parameter to a real false, so the page action receives a boolean and not a blank
// value.
CJuxValue Flag(const JuxLib::CJuxMethod& method, std::uint32_t index) {
  return JuxLib::CJuxBoolean::FromBool(JuxLib::GetParameterValue(method, index).ToBoolean());
}

// The form references: the forms named, or the default form when none is.
HRESULT ListFormReferences(const CJuxValue& forms, CJuxValueArray& references) {
  // Example: forms [A, B] give two references in that order; an unset or empty parameter gives
  // one, that of the default form.
  CJuxValueArray named;
  HRESULT hr = named.Assign(forms);
  // A failed Assign skips both this append and the loop, and its code is what the caller gets.
  if (SUCCEEDED(hr) && named.GetCount() == 0) hr = named.Append(*JuxRef_DefaultForm());
  for (std::uint32_t i = 0; i < named.GetCount() && SUCCEEDED(hr); ++i) {
    hr = references.Append(JuxLib::CJuxObject::FromValue(named[i]).GetReference(false));
  }
  return hr;
}

// The entries a form page reads of the call context the transaction keeps.
HRESULT AddCallContextEntries(const JuxLib::CJuxObject& object,
                              const JuxLib::CJuxTransaction& transaction,
                              JuxLib::CJuxDictionary& values) {
  const CJuxAggregate call_context = CJuxAggregate::FromValue(
      transaction.GetVariableValue(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext()));
  // Without a call context nothing is added, not even "mosk_object", although that entry comes
  // from the called object.
  if (!JuxLib::HasValue(call_context)) return S_OK;
  HRESULT hr = S_OK;
  // Keeps the first failure in hr and turns later calls into no-ops. An unset value is skipped
  // rather than stored blank, so an entry of the same name passed in by the caller stays as it
  // was.
  const auto add = [&](const char* key, const CJuxValue& value) {
    if (SUCCEEDED(hr) && JuxLib::HasValue(value)) hr = values.SetEntryValue(key, value);
  };
  add("mosk_parent", AggregateGetObject_ctxobject(call_context));
  add("mosk_view", AggregateGetObject_ctxview(call_context));
  const CJuxValueArray selection = AggregateGetObjectList_ctxselection(call_context);
  // The selection is a whole list, so it goes through SetEntry and repeats the two guards of the
  // lambda, which takes a single value.
  if (SUCCEEDED(hr) && selection.GetCount() > 0) hr = values.SetEntry("sys_selobjects", selection);
  add("mosk_object", object);
  return hr;
}

// Filled in page and element order. The two narrower lists are subsets of `all`, not aligned with
// it by index; one element can be in both, and an object shown twice is listed twice.
struct ShownAttributes {
  CJuxValueArray all;
  CJuxValueArray changeable;
  CJuxValueArray mandatory;
};

// Example: page one shows T (changeable), an element without object, and P (mandatory); page two
// shows T (both). Then all = T, P, T; changeable = T, T; mandatory = P, T.
HRESULT CollectShownAttributes(const CJuxValue& pages, ShownAttributes& shown) {
  for (std::uint32_t p = 0; p < pages.GetValueCount(); ++p) {
    const CJuxValue elements = CJuxAggregate::FromValue(JuxLib::GetListElement(pages, p))
                                   .GetAttribute(*JuxRef_formentries());
    for (std::uint32_t e = 0; e < elements.GetValueCount(); ++e) {
      const CJuxAggregate element = CJuxAggregate::FromValue(JuxLib::GetListElement(elements, e));
      const JuxLib::CJuxObject shown_object = AggregateGetObject_entryobject(element);
      // Skipped before the flags are read, so an element without an object adds to none of the
      // lists even when it is marked mandatory.
      if (!JuxLib::HasValue(shown_object)) continue;
      HRESULT hr = shown.all.Append(shown_object);
      if (SUCCEEDED(hr) && AggregateGetBoolean_fieldchangeable(element).ToBoolean()) {
        hr = shown.changeable.Append(shown_object);
      }
      if (SUCCEEDED(hr) && AggregateGetBoolean_fieldmandatory(element).ToBoolean()) {
        hr = shown.mandatory.Append(shown_object);
      }
      if (FAILED(hr)) return hr;
    }
  }
  return S_OK;
}

}  // namespace

// Parameter 1 is the output, so reading starts at 2. The last argument of GetParameterFlag is the
// answer for an unset flag. On failure `arguments` is left partly filled and must not be used.
HRESULT ReadFormPageArguments(const JuxLib::CJuxObject& object,
                              const JuxLib::CJuxTransaction& transaction,
                              const JuxLib::CJuxMethod& method, FormPageArguments& arguments) {
  arguments.setup_first = JuxLib::GetParameterFlag(method, 2, false);
  arguments.class_or_aspect =
      JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(method, 4, *JuxRef_ObjectRef()));
  // The order matters: the class is the last resort, taken only when neither parameter 4 nor the
  // aspect yields a value.
  if (!JuxLib::HasValue(arguments.class_or_aspect)) arguments.class_or_aspect = object.GetAspect();
  if (!JuxLib::HasValue(arguments.class_or_aspect)) arguments.class_or_aspect = object.GetClass();
  arguments.setup_second = JuxLib::GetParameterFlag(method, 5, false);
  arguments.no_repeated_attributes = JuxLib::GetParameterFlag(method, 6, true);
  arguments.given_form = JuxLib::GetParameterValue(method, 7, *JuxRef_ObjectRef());
  // Emptied first, because ListFormReferences appends: a reused struct would otherwise keep old
  // references, also when a given form makes parameter 3 irrelevant.
  arguments.references = CJuxValueArray();
  if (!JuxLib::HasValue(arguments.given_form)) {
    const HRESULT hr = ListFormReferences(JuxLib::GetParameter(method, 3), arguments.references);
    if (FAILED(hr)) return hr;
  }
  arguments.page_flag_a = JuxLib::GetParameterFlag(method, 8, false);
  arguments.page_flag_b = JuxLib::GetParameterFlag(method, 9, false);
  arguments.values = JuxLib::CJuxDictionary::FromValue(
      JuxLib::GetParameterValue(method, 10, *JuxRef_Dictionary()));
  if (!JuxLib::HasValue(arguments.values)) {
    arguments.values = JuxLib::CJuxRuntime::CreateDictionary();
  }
  // Must come before the call context entries are added, or they would be written into the
  // dictionary the caller passed in.
  if (const HRESULT hr = arguments.values.Split(); FAILED(hr)) return hr;
  if (const HRESULT hr = AddCallContextEntries(object, transaction, arguments.values); FAILED(hr)) {
    return hr;
  }
  arguments.edit_common = JuxLib::GetParameterFlag(method, 11, false);
  arguments.calc_cell_edit = JuxLib::GetParameterFlag(method, 12, false);
  // Kept as a value instead of a number, so that blank (no bound) stays distinct from zero.
  arguments.max_pages = JuxLib::GetParameterValue(method, 13);
  arguments.last_flag = JuxLib::GetParameterFlag(method, 14, false);
  return S_OK;
}

CJuxValueArray ComputeFormPageList(const JuxLib::CJuxObject& object,
                                   const JuxLib::CJuxTransaction& transaction,
                                   const FormViewRequest& request,
                                   const FormPageListOptions& options,
                                   const FormPageListSwitches& switches) {
  // Without a running request the pages are still computed, without a control.
  ControlAccessHolder app;
  const CJuxValue* running = GetEngineStateCache()->request_object;
  // A failed attach is no error here; it only means that the context gets a null control. `app` is
  // declared before the context that points to it and so outlives it.
  const bool attached = SUCCEEDED(app.AttachValue(running != nullptr ? *running : CJuxValue()));
  ViewProcessContext context(nullptr, transaction, attached ? &app : nullptr, 0, CJuxValue(),
                             CJuxValue(), CJuxValue());
  context.runtime_handle = JuxLib::CJuxRuntime::BootStatic();
  context.object = object;
  // The switches only turn editing on; when one is false, the context keeps the value it was
  // constructed with.
  if (switches.edit_common) context.edit_common = true;
  if (switches.calc_cell_edit) context.calc_cell_edit = true;
  ViewSetup setup;
  // The setup is given the context, so the fields above are set first. Init and destroy are paired
  // by hand: a return added between them would skip the destroy.
  InitFormViewSetup(setup, context, request);
  CJuxValueArray pages = BuildFormPageList(setup, options);
  DestroyFormViewSetup(setup);
  return pages;
}

OVT_EXPORT HRESULT OVTZIRKGetFormPageAttributes(JuxLib::CJuxObject* object,
                                                JuxLib::CJuxTransaction* transaction,
                                                JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  FormPageArguments arguments;
  if (const HRESULT hr = ReadFormPageArguments(*object, *transaction, *method, arguments);
      FAILED(hr)) {
    return hr;
  }
  // The request carries the class or aspect, while the called object itself travels separately
  // into the view context. Note the changed names: setup_second becomes allow_item_tree and
  // last_flag becomes flag_c.
  FormViewRequest request;
  request.object = arguments.class_or_aspect;
  request.arguments = arguments.references;
  request.request_flag = arguments.setup_first;
  request.allow_item_tree = arguments.setup_second;
  FormPageListOptions options;
  options.no_repeated_attributes = arguments.no_repeated_attributes;
  options.given_form = arguments.given_form;
  options.flag_a = arguments.page_flag_a;
  options.flag_b = arguments.page_flag_b;
  options.parameters = arguments.values;
  options.max_pages = arguments.max_pages;
  options.flag_c = arguments.last_flag;
  const CJuxValueArray pages = ComputeFormPageList(
      *object, *transaction, request, options,
      {.edit_common = arguments.edit_common, .calc_cell_edit = arguments.calc_cell_edit});
  return JuxLib::SetParameter(*method, 1, *JuxRef_FormPageLine(), pages);
}

// Parameters are renumbered on their way to the page action: 2 goes to 3, 3 to 7, 4 to 4, 5 to 8,
// 6 to 10, 9 to 9, 10 to 11 and 11 to 14. The action's 2 and 12 are fixed to false, 5 and 6 to
// true, and 13 stays blank, so the pages are not bounded.
OVT_EXPORT HRESULT OVTZIRKGetFormAttributes(JuxLib::CJuxObject* object,
                                            JuxLib::CJuxTransaction* transaction,
                                            JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  CJuxValue class_object = JuxLib::GetParameterValue(*method, 4);
  // Falls back straight to the class; unlike ReadFormPageArguments, the aspect is not asked.
  if (!JuxLib::HasValue(class_object)) class_object = object->GetClass();
  const CJuxValue no = JuxLib::CJuxBoolean::FromBool(false);
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  CJuxValue pages;
  CJuxValue form_object = JuxLib::GetParameterValue(*method, 3);
  const HRESULT called = ObjectCallAction_GetFormPageAttributes(
      *object, *transaction, pages, no, JuxLib::GetParameter(*method, 2), class_object, yes, yes,
      form_object, Flag(*method, 5), Flag(*method, 9), JuxLib::GetParameterValue(*method, 6),
      Flag(*method, 10), no, CJuxValue(), Flag(*method, 11));
  if (FAILED(called)) return called;
  ShownAttributes shown;
  // All three lists are complete before the first write, so a failed append leaves the outputs
  // untouched.
  if (const HRESULT hr = CollectShownAttributes(pages, shown); FAILED(hr)) return hr;
  if (const HRESULT hr = JuxLib::SetParameter(*method, 1, *JuxRef_ObjectList(), shown.all);
      FAILED(hr)) {
    return hr;
  }
  if (const HRESULT hr = JuxLib::SetParameter(*method, 7, *JuxRef_ObjectList(), shown.changeable);
      FAILED(hr)) {
    return hr;
  }
  return JuxLib::SetParameter(*method, 8, *JuxRef_ObjectList(), shown.mandatory);
}
