/*
 * Resolves an application call and hands over the application with its call entries only if the
 * client may read it. The entries are first collected in a dictionary of their own, so a refused
 * application leaves `request` and `*application` as they were.
 */
#include "lists/readableapplication.h"

#include "framework/applicationcall.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "lists/clientobjects.h"

namespace {

// The entries SetApplicationCallArguments leaves for the application's call.
constexpr const char* kApplicationCallEntries[] = {"sys_applicationarguments", "sys_action",
                                                   "sys_isoverlay"};

}  // namespace

HRESULT NameReadableApplication(UICtx& context, JuxLib::CJuxDictionary& request,
                                const JuxLib::CJuxValue& call_value,
                                JuxLib::CJuxValue* application) {
  JuxLib::CJuxValueArray call;
  HRESULT status = call.Assign(call_value);
  if (FAILED(status)) return status;
  // The call's entries wait apart until the application is known readable.
  JuxLib::CJuxValue named;
  JuxLib::CJuxDictionary entries = JuxLib::CJuxRuntime::CreateDictionary();
  status = SetApplicationCallArguments(nullptr, call, &named, entries);
  if (FAILED(status) || !JuxLib::HasValue(named)) return status;
  // A refusal returns the success status reached so far, as does a call that names no application.
  // Callers therefore learn the outcome from `*application`, not from the status.
  if (!ClientMayUse(context, JuxLib::CJuxObject::FromValue(named), *JuxRef_AccessRead(),
                    "the application of a default action")) {
    return status;
  }
  // Entries the call did not set are skipped. After a failed copy no further entry is tried, and
  // the application stays unnamed.
  for (const char* entry : kApplicationCallEntries) {
    if (entries.HasEntry(entry) && SUCCEEDED(status)) status = request.CopyEntry(entries, entry);
  }
  if (SUCCEEDED(status)) *application = named;
  return status;
}
