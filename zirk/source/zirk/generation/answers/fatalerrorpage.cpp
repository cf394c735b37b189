#include "generation/answers/fatalerrorpage.h"

#include "diagnostics/genericerror.h"
#include "diagnostics/logerror.h"
#include "generation/answers/branchtargetview.h"
#include "generation/pagesupport/documentwritercalls.h"
#include "h/droppedresult.h"
#include "juxlib/result.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "viewcache/htmlanswer.h"
#include "viewcache/viewpagescope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/openpage/preparepages.h"
#include "viewtree/tree/appview.h"

#include <optional>
#include <string>
#include <utility>

using JuxLib::CJuxObject;

namespace {

// The text the answer shows; the detail goes to telemetry and, for a
// generic error, to the event log.
std::string ShownText(ViewProcessContext& context, const FatalError& failure) {
  std::string text = failure.text;
  const CJuxObject& error = failure.error;
  if (error.GetTag() == JuxLib::JuxTag::kObject) {
    const std::string reference = error.GetReference().GetChars();
    SendLogError(error.GetID(), text.c_str(), reference.c_str());
    if (std::optional<std::string> generic = GenericErrorText(context.transaction, error, text)) {
      text = *std::move(generic);
    }
  } else if (!text.empty()) {
    SendLogError(0, text.c_str(), nullptr);
  }
  return text;
}

// An application run without a web request: the text as the error of the
// page control's document; only the preparation's result counts.
HRESULT WriteDocumentError(AppView& view, ViewProcessContext& context, CZIRKControl& control,
                           const std::string& text) {
  const ViewPageScope current(context, &view);
  const HRESULT prepared = PreparePages(view, context, true);
  const std::string script(control.ClientScript().View());
  const std::string events(control.QueuedEventsText().View());
  const JuxLib::CJuxValue blank;
  EnterDocumentArguments arguments;
  arguments.script = script.c_str();
  arguments.client_action = events.c_str();
  arguments.uri_base = context.result_texts[0].GetChars();
  arguments.context_object = &blank;
  DropResult("entering the error document", InvokeEnterDocument(view.document, context, arguments));
  DropResult("writing the document error",
             InvokeWriteDocError(view.document, context, text.c_str(), "", 0));
  DropResult("leaving the error document",
             InvokeLeaveDocument(view.document, context, LeaveDocumentArguments{}));
  return prepared;
}

// Page data that starts the error application for the failure.
HRESULT WriteErrorValues(AppView& view, ViewProcessContext& context, const FatalError& failure,
                         const std::string& text) {
  ViewResult result;
  InitViewResult(result);
  BranchTargetRequest request;
  request.error_only = true;
  request.preceding = failure.code;
  // The text shown here, generic for a generic error, and not what a later
  // failure left on the thread.
  request.error_text = JuxLib::CJuxString::FromCStr(text.c_str());
  request.error_object = failure.error;
  return WriteBranchTargetView(view, context, result, request);
}

}  // namespace

FatalError DescribeFailure(HRESULT failure) {
  return FatalError{failure,
                    JuxLib::CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(failure)),
                    CJuxObject::FromValue(JuxLib::CJuxResult::GetError(failure))};
}

HRESULT WriteFatalErrorPage(AppView& view, ViewProcessContext& context, const FatalError& failure) {
  const std::string text = ShownText(context, failure);
  context.result_text = text;
  CZIRKControl* control = context.adapter != nullptr ? context.adapter->DataControl() : nullptr;
  if (control == nullptr) return E_POINTER;
  switch (control->GetResponseKind()) {
    case CZIRKControl::kNoOutput:
      return WriteDocumentError(view, context, *control, text);
    case CZIRKControl::kPageLoad:
      return WriteHtmlAnswer(*context.adapter, text);
    default:
      ClearAnswer(*context.adapter);
      return WriteErrorValues(view, context, failure, text);
  }
}
