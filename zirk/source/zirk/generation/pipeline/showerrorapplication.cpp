/*
 * Starts the application that shows a failure, once its parameter dictionary is filled.
 * TakeErrorApplication chooses the application and supplies the dictionary, ShowErrorApplication
 * adds the error's entries to it and hands both to StartResultApplication. The entries are set one
 * after another while each succeeds, so a failed one ends the call before any application is
 * started. By then an application set on the request has already been taken from it.
 */
#include "generation/pipeline/showerrorapplication.h"

#include "generation/answers/resultapplication.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "viewcache/viewprocesscontext.h"

#include <utility>

using JuxLib::CJuxValue;

namespace {

// The request's own error application, taken so that it serves this failure
// alone, else the default one with a new dictionary.
JuxLib::CJuxObject TakeErrorApplication(const ViewProcessContext& context,
                                        JuxLib::CJuxDictionary& parameters) {
  CZIRKControl* control = context.adapter != nullptr ? context.adapter->DataControl() : nullptr;
  if (control != nullptr && JuxLib::HasValue(control->ErrorApplication())) {
    // The exchange leaves a blank behind, so a further failure, even one raised while this
    // application runs, finds none here and gets the default. Arguments stored without an
    // application are not touched, since only this branch reads them.
    const CJuxValue application = std::exchange(control->ErrorApplication(), CJuxValue());
    const HRESULT taken =
        parameters.Assign(std::exchange(control->ErrorApplicationArguments(), CJuxValue()));
    // Arguments that cannot be assigned or are no dictionary are replaced by an empty one; the
    // application itself is still used.
    if (FAILED(taken) || parameters.GetTag() != JuxLib::JuxTag::kDictionary) {
      parameters = JuxLib::CJuxRuntime::CreateDictionary();
    }
    return JuxLib::CJuxObject::FromValue(application);
  }
  parameters = JuxLib::CJuxRuntime::CreateDictionary();
  return *JuxRef_DefaultErrorApplication();
}

HRESULT SetTestParameters(JuxLib::CJuxDictionary& parameters, const ErrorApplicationTest& test) {
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  HRESULT result = SetParameterEntry(parameters, "mosk_showinplaceread", yes);
  if (SUCCEEDED(result)) {
    result = SetParameterEntry(parameters, "mosk_testattrdef", test.attribute_definition);
  }
  if (SUCCEEDED(result)) result = SetParameterEntry(parameters, "mosk_testobject", test.object);
  if (SUCCEEDED(result)) result = SetParameterEntry(parameters, "mosk_ismulticontrol", yes);
  // A page without values gets no entry at all, rather than a blank one.
  if (SUCCEEDED(result) && test.page.GetValueCount() > 0) {
    result = SetParameterEntry(parameters, "mosk_testpage", test.page);
  }
  return result;
}

}  // namespace

HRESULT ShowErrorApplication(ViewProcessContext& context, HRESULT result,
                             const CJuxValue& error_text, const CJuxValue& error_object,
                             const ErrorApplicationTest* test) {
  JuxLib::CJuxDictionary parameters;
  const JuxLib::CJuxObject application = TakeErrorApplication(context, parameters);
  HRESULT set = SetParameterEntry(parameters, "mosk_errorstring",
                                  JuxLib::HasValue(error_text)
                                      ? error_text
                                      : CJuxValue(JuxLib::CJuxResult::GetResultString(result)));
  if (SUCCEEDED(set)) {
    set = SetParameterEntry(
        parameters, "mosk_errorobject",
        JuxLib::HasValue(error_object) ? error_object : JuxLib::CJuxResult::GetError(result));
  }
  if (SUCCEEDED(set) && test != nullptr && JuxLib::HasValue(test->object) &&
      JuxLib::HasValue(test->attribute_definition)) {
    set = SetTestParameters(parameters, *test);
  }
  if (SUCCEEDED(set)) {
    set = SetParameterEntry(
        parameters, "mosk_errorcaption",
        JuxLib::CJuxDictionary::FromValue(context.variables).GetEntryValue("sys_errorcaption"));
  }
  // The caller gets the failure of the entry here, not the `result` that was to be shown.
  if (FAILED(set)) return set;
  return StartResultApplication(context, application, parameters);
}
