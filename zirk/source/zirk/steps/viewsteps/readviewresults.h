// Reading a posted view back (posted/readvalues.h reads it), then judging
// what the read recorded and carrying out the command the user chose.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewcache/viewresult.h"

#include <cstdint>

struct CallRecord;

// The dictionaries and paths of the view step that reads the answer.
struct ViewReadInput {
  // The application's state dictionary (holds "sys_scopes", "sys_warnings",
  // "cm").
  JuxLib::CJuxValue state;
  // The scope dictionary of the running step (the zoom stack, the list
  // selections).
  JuxLib::CJuxValue scope;
  // The view's own request dictionary, where the branch context goes.
  JuxLib::CJuxValue view_scope;
  JuxLib::CJuxValue index_path;
  JuxLib::CJuxValue overlay_path;
};

// What the answer asks for next.
struct ViewAnswer {
  // A branch index (below kFirstCommand) or a command code; 5003 after an
  // action call.
  std::int64_t next = 0;
  // The view's branches, for a branch index and the commands that run
  // branches; left alone for 5024 and 5025 and the commands handled here.
  JuxLib::CJuxValue branches;
  // The result of the zoom navigation or the action call; negative when the
  // view's transaction scope must be rolled back.
  std::int32_t status = 0;
};

// Reads the answer of the record's view (telemetry 216):
//   - the read (posted/readvalues.h) fills `result`;
//   - its read errors are judged (posted/readjudgement.h): a field error, a
//     warning not seen before, or any warning of a read that changed a
//     value (posted/valueread.h), shows the view again with its messages
//     and answers JUX.1.1.1.465 (the page is ready), an error without field
//     fails the read;
//   - a clean read drops "sys_warnings", writes the branch context into the
//     view's request dictionary, answers the code and keeps the list
//     selection in the scope;
//   - then the command: 5003 "UPDATECM" keeps the request's "cm" (0 when it
//     is no number) in the state; the zoom commands move the zoom stack
//     (posted/zoomstack.h; 5014 opens a nested transaction scope, 5022
//     commits and 5023 aborts the step's scope) and show the view again
//     (JUX.1.1.1.465); 5008 toggles help (E_UNEXPECTED without a running
//     engine state); 5011 reads its four values a, b, c, d, sets the user's
//     tenant to d when d holds a value, calls the role action once with a,
//     b, c into `answer.status` and answers 5003 (fewer than three values fail
//     the read); 5016 and 5017 move the open
//     zoom level to the next or previous row; 5024 and 5025 set the
//     keep-view flags B and A; every other code gets the view's branches;
//   - a search view answered with 5002, 5003, 5010 or 5020 keeps the read's
//     "sys_query" in the step's scope.
// Without a request, E_POINTER.
[[nodiscard]] HRESULT ReadViewResults(const CallRecord& record, const ViewReadInput& input,
                                      ViewResult& result, ViewAnswer& answer);
