// Reading a posted view back. View generation completes it: so far the
// answer is the posted form field "p1" alone, read as a decimal number, and
// the branch list is the view's branch definitions (JUX.1.1001.1.32413) in
// the order its page shows them (viewtree/branches/branchorder.h). Nothing is stored into objects
// yet and no read error or warning shows the view again.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewcache/viewresult.h"

#include <cstdint>

struct CallRecord;

// The dictionaries and paths of the view step that reads the answer.
struct ViewReadInput {
  // The application's state dictionary (holds "sys_scopes", "sys_warnings").
  JuxLib::CJuxValue state;
  // The scope dictionary of the running step.
  JuxLib::CJuxValue scope;
  // The view's own scope dictionary, where the branch context goes.
  JuxLib::CJuxValue view_scope;
  JuxLib::CJuxValue index_path;
  JuxLib::CJuxValue overlay_path;
};

// What the answer asks for next.
struct ViewAnswer {
  // A branch index (below kFirstCommand) or a command code.
  std::int64_t next = 0;
  // The view's branches, for a branch index and the commands that run
  // branches; left alone for 5024 and 5025.
  JuxLib::CJuxValue branches;
  // Negative when the view's transaction scope must be rolled back.
  std::int32_t status = 0;
};

// Reads the answer of the record's view from the request (telemetry 216):
// `result.code` and `answer.next` get the number "p1" holds; 5024 and 5025
// set the keep-view flags B and A, any other code gets the view's branches.
// "sys_warnings" leaves the state. A request without "p1", or whose "p1" is
// no decimal number of 0 or more, is an engine error that names the field;
// without a request, E_POINTER.
[[nodiscard]] HRESULT ReadViewResults(const CallRecord& record, const ViewReadInput& input,
                                      ViewResult& result, ViewAnswer& answer);
