// The generic field's default action.
#include "framework/applicationcall.h"
#include "framework/controlparameters.h"
#include "framework/controltelemetry.h"
#include "framework/parameterbranch.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "values/contentvaluecontext.h"
#include "values/xmlbase.h"
#include "wytgui/trace.h"

#include <string_view>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxBoolean;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The modes of an application shown over the page it came from.
bool IsOverlayMode(std::int32_t mode) { return mode == 10 || mode == 20; }

// The attribute of the last path element of the branch's last path step;
// blank without one.
CJuxValue BranchAttribute(const JuxLib::CJuxDictionary& branch) {
  CJuxValueArray steps;
  CJuxValueArray indices;
  // Failures of both reads are only noted; the count test below decides whether there is a path to
  // follow.
  DropResult("reading the branch path",
             steps.Assign(branch.GetEntry("sys_branchattr"), JuxLib::CJuxType::AGGREGATE));
  DropResult("reading the branch indices",
             indices.Assign(branch.GetEntry("sys_branchindex"), JuxLib::CJuxType::INTEGER));
  // The lists are read at GetCount() - 1, an index that must not be formed for an empty list. Of
  // the indices only their presence matters; their values are not used.
  if (steps.GetCount() == 0 || indices.GetCount() == 0) return CJuxValue();
  const CJuxValueArray elements =
      AggregateGetAggregateList_pathelements(CJuxAggregate::FromValue(steps[steps.GetCount() - 1]));
  if (elements.GetCount() == 0) return CJuxValue();
  return CJuxAggregate::FromValue(elements[elements.GetCount() - 1])
      .GetAttributeValue(*JuxRef_pathattribute(), 0);
}

// An empty array is no string list, and a single entry of another type disqualifies the whole
// array. DoDefault relies on this before it treats an event as an application call.
bool IsStringList(const CJuxValue& value) {
  if (!value.IsArray()) return false;
  CJuxValueArray list;
  if (FAILED(list.Assign(value)) || list.GetCount() == 0) return false;
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    if (list[i].GetTag() != JuxLib::JuxTag::kString) return false;
  }
  return true;
}

// A verb of the select command: "SELECT" and at least six characters.
bool IsSelectVerb(std::string_view verb) {
  // A suffix after the six characters is accepted, while "SELEC" already fails on its length.
  return verb.size() >= 6 && verb.substr(0, 6) == "SELECT";
}

}  // namespace

// The verb leads down one of two roads. A search, create or select verb sets `key`, and the
// application registered for that key on the current object's aspect or class is the answer. A
// content verb names its application directly or just stores properties; with no key set, the
// event may then still name another application.
HRESULT CXMLBase::DoDefault(const JuxLib::CJuxDictionary* request, CJuxValue* event,
                            CJuxValue* application) {
  // The event may be null, which simply rules out the client's application call at the end.
  if (request == nullptr || application == nullptr) return E_POINTER;
  ControlOperationEvents events(kControlEventDoDefault, "CXMLBase");
  DropResult("starting the default action", ResetState(1, 0, nullptr, false, true));
  JuxLib::CJuxDictionary branch = *request;
  WytGuiBase::AnsiStr verb_text;
  WytGuiBase::AnsiStr argument_text;
  HRESULT status = ReadBranchExpression(branch, verb_text, argument_text);
  // The first failure sticks in `status`: later writes are skipped and the failure is what the
  // method returns, though a key set by the verb is still looked up.
  const auto write = [&](const char* name, const CJuxValue& value) {
    if (SUCCEEDED(status)) status = branch.SetEntryValue(name, value);
  };
  const CJuxValue yes = CJuxBoolean::FromBool(true);
  const bool overlay = IsOverlayMode(GetApplicationMode());
  // Both views point into the two AnsiStr buffers, so those must stay unchanged for as long as the
  // verb and argument are compared.
  const std::string_view verb = verb_text.View();
  const std::string_view argument = argument_text.View();
  CJuxObject key;
  if (verb == "DO_SEARCH") {
    const CJuxValue attribute = BranchAttribute(branch);
    // A parameter branch wins over a multiple attribute. A single attribute outside a parameter
    // gets no parent type entry.
    if (IsParameterBranch(*this, branch)) {
      write("mosk_parenttype", CJuxString::FromCStr("PARAMETER"));
    } else if (JuxTools::IsMultipleAttribute(GetTransaction(), attribute)) {
      write("mosk_parenttype", CJuxString::FromCStr("OBJECTLIST"));
    }
    write("search_classdefined", yes);
    if (overlay) write("sys_isoverlay", yes);
    key = *JuxRef_KeySearchObject();
  } else if (verb == "DO_SEARCH_QUERY") {
    write("mosk_parenttype", CJuxString::FromCStr("QUERY"));
    write("search_classdefined", yes);
    if (overlay) write("sys_isoverlay", yes);
    key = *JuxRef_KeySearchQuery();
  } else if (verb == "DO_CREATE") {
    if (IsParameterBranch(*this, branch))
      write("mosk_parenttype", CJuxString::FromCStr("PARAMETER"));
    write("create_classdefined", yes);
    if (overlay) write("sys_isoverlay", yes);
    key = *JuxRef_KeyCreateObject();
  } else if (IsSelectVerb(verb)) {
    // The argument must be an object address starting with "JUX."; any other argument leaves the
    // key blank and the select does nothing here.
    if (argument.size() >= 4 && argument.substr(0, 4) == "JUX.") {
      GetContextNumber();
      const CJuxObject selected = JuxLib::CJuxRuntime::GetObjectA(argument_text.GetChars(), true);
      // The address comes from the client: an object the user may not
      // read is not handed on.
      if (JuxLib::HasValue(selected) &&
          selected.CheckAccess(GetTransaction(), *JuxRef_AccessRead(), false).ToBoolean()) {
        write("mosk_object", selected);
        write("mosk_showbranches", yes);
        // The key depends on both entries having been written. Otherwise the lookup below is
        // skipped and the failed status is returned.
        if (SUCCEEDED(status)) key = *JuxRef_KeySelectObject();
      }
    }
  } else if (verb == "EXPORTCONTENT") {
    // The content verbs set the application themselves and leave the key blank, so control passes
    // over the class lookup to the event.
    write("mosk_usecurrentwindow", yes);
    *application = *JuxRef_AppExportContent();
    DropResult("preparing the content branch", ContentValues().PrepareContentBranch(branch));
  } else if (verb == "EDITCONTENT") {
    *application = *JuxRef_AppEditContent();
    DropResult("preparing the content branch", ContentValues().PrepareContentBranch(branch));
  } else if (verb == "READCONTENT") {
    *application = *JuxRef_AppReadContent();
    DropResult("preparing the content branch", ContentValues().PrepareContentBranch(branch));
  } else if (verb == "SETCONTENTPROPERTIES") {
    // This verb acts at once and names no application.
    DropResult("storing the content properties",
               ContentValues().SetContentProperties(branch, argument_text.GetChars()));
  }
  // The aspect is asked first because it may override its class; the class answers when there is
  // no aspect or the aspect has no application for the key.
  if (JuxLib::HasValue(key)) {
    const CJuxObject current = CJuxObject::FromValue(GetCurrentObject().Scalar());
    const CJuxObject aspect = current.GetAspect();
    if (JuxLib::HasValue(aspect)) {
      CJuxValue found;
      DropResult("asking the aspect's application", GetClassApplication(aspect, key, &found));
      if (JuxLib::HasValue(found)) {
        *application = found;
        return status;
      }
    }
    CJuxObject class_object = current.GetClass(false);
    // Without a current object there is no class to ask, so the lookup falls back to the general
    // object class.
    if (!JuxLib::HasValue(class_object)) class_object = *JuxRef_Object();
    CJuxValue found;
    // A blank answer is handed on as well: the caller's application is overwritten even when
    // nothing was found, and the event is not looked at.
    DropResult("asking the class's application", GetClassApplication(class_object, key, &found));
    *application = found;
    return status;
  }
  if (event != nullptr && IsStringList(*event) && SUCCEEDED(status)) {
    // The call starts from the application chosen so far, so that the comparison below can tell
    // whether the event named a different one.
    CJuxValue called = *application;
    status = SetApplicationCallArguments(GetContextNumber(), *event, &called, branch);
    const CJuxObject called_object = CJuxObject::FromValue(called.Scalar());
    // An application named by the client runs only with the user's right.
    if (called == *application) return status;
    if (JuxLib::HasValue(called_object) &&
        called_object.CheckAccess(GetTransaction(), *JuxRef_AccessSelectTheme(), false)
            .ToBoolean()) {
      *application = called;
    } else {
      // A refusal is no error for the caller: the application chosen by the verb stays in place
      // and the status is returned as it was.
      WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtknav",
                            "application of a client event refused: no run right");
    }
  }
  return status;
}
