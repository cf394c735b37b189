// The answer to an application view the browser already shows: page data
// addressed to a part of it, written through the view's page control between
// ControlContainerEnter and ControlContainerLeave, once the view's pages and
// the page control's container tree are prepared. A client command is
// routed to a control by its prefix ("portal:" the portal, "task:" the task
// pane, anything else the page control); then the write mode
// "sys_writemode" decides: 0 rewrites the open page (task pane, page tabs,
// trail, selected object, branches, messages; a view with the hidden-views
// option under the dispatcher's option 15 is written in the hidden-views
// mode, current value 7, while two or more pages are visible, none was
// asked for and the first-page rule took none), 6 starts the dashboard
// widget application for "sys_branchexpr", any other value means the control
// answered by itself. A failure while answering is shown through the error
// application and the document is still closed.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewcache/viewresult.h"

class AppView;
struct ViewProcessContext;

// What the caller asks of the answer besides the view result.
struct BranchTargetRequest {
  // Only the document frame, the widget step and the error values: the
  // error text, when given, as the document's error, and the error
  // application.
  bool error_only = false;
  // The result of the operation that precedes the answer: a failure is
  // shown through the error application instead of the page.
  HRESULT preceding = S_OK;
  // The text and error object the error application shows for `preceding`;
  // blank: the code's own. The thread's error may describe a later failure
  // by the time the answer is written.
  JuxLib::CJuxValue error_text;
  JuxLib::CJuxValue error_object;
  // Close the document with the application state.
  bool with_state = false;
  // Handed unchanged to the page control's closing operation.
  bool second_state = false;
};

// Writes the answer of `view` for `result`. The document opened is closed on
// every way out; a failure of the widget or error application is still
// returned. Otherwise the result of the last step, not a failure the error
// application showed. (generation/answers/branchtargetview.cpp)
[[nodiscard]] HRESULT WriteBranchTargetView(AppView& view, ViewProcessContext& context,
                                            const ViewResult& result,
                                            const BranchTargetRequest& request);
