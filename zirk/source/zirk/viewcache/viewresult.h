// The view result: what reading a posted view learned, handed from the
// posted-values reader to the view step and to the writer of the branch
// target view. Its value fields mirror the branch context a view step keeps
// in its scope ("sys_branchpage", "sys_branchindex", ...).
//
//   ViewResult result;
//   InitViewResult(result);
//   HRESULT hr = ReadViewResults(record, input, result, answer);
#pragma once

#include "h/juxvalue.h"

#include <string_view>

// Command codes: a posted view answers a branch index below kFirstCommand
// or one of these built-in commands.
enum ViewCommand : std::int64_t {
  kFirstCommand = 5000,
  // Act on the focused row; the view stays.
  kCommandFocusRow = 5001,
  kCommandCreateInList = 5002,
  // Store the client's "cm"; also the answer after an action call.
  kCommandUpdateCm = 5003,
  // Zoom into a list row; its command is "read-only|row count|row index".
  kCommandZoomIn = 5004,
  kCommandZoomBackKeep = 5005,
  kCommandZoomBackDiscard = 5007,
  kCommandToggleHelp = 5008,
  kCommandItemEvent = 5010,
  // Call a kernel action with the four values of the command.
  kCommandCallAction = 5011,
  // Open the object whose address the command carries.
  kCommandOpenObject = 5013,
  // As 5004, in a nested transaction scope.
  kCommandZoomInNested = 5014,
  kCommandNextZoomRow = 5016,
  kCommandPreviousZoomRow = 5017,
  // As 5002; the command text itself is the branch value.
  kCommandCreateWithText = 5020,
  kCommandZoomBackCommit = 5022,
  kCommandZoomBackAbort = 5023,
  // As 5001, and keep the view (the two keep-view flags).
  kCommandKeepViewB = 5024,
  kCommandKeepViewA = 5025,
};

struct ViewResult {
  JuxLib::CJuxValue code;
  JuxLib::CJuxValue branch_page;
  JuxLib::CJuxValue branch_index;
  JuxLib::CJuxValue branch_attributes;
  JuxLib::CJuxValue branch_field;
  // The posted client command.
  JuxLib::CJuxValue command;
  JuxLib::CJuxValue query;
  JuxLib::CJuxValue application;
  JuxLib::CJuxValue value;
  JuxLib::CJuxValue branch_value;
  bool queued = false;
  // The chosen branch keeps the view.
  bool keep_view = false;
  bool keep_view_flag_a = false;
  bool keep_view_flag_b = false;
  JuxLib::CJuxValue object;
  JuxLib::CJuxValue view;
  JuxLib::CJuxValue selected_objects;
  JuxLib::CJuxValue selected_indices;
  JuxLib::CJuxValue selected_column;
  JuxLib::CJuxValue container;
};

// Every value blank, the lists (branch index, attributes and value, the
// selected objects and indices) empty, the flags clear.
void InitViewResult(ViewResult& result);

// Releases every value, the six after the flags first; the result is then
// as InitViewResult leaves it.
void ClearViewResult(ViewResult& result);

// The posted client command; empty when it is no text.
std::string_view CommandText(const ViewResult& result);
// The command tests of the client event dispatch, each on CommandText.
// Begins "INPLACEEDIT".
bool IsInplaceEditCommand(const ViewResult& result);
// Begins "INPLACE_MENU".
bool IsInplaceMenuCommand(const ViewResult& result);
// Begins "REFRESH", or the code is a branch of the view (below 5001).
bool IsRefreshCommand(const ViewResult& result);
// Is "CHANGE", exactly.
bool IsChangeCommand(const ViewResult& result);
// Begins "HELP".
bool IsHelpCommand(const ViewResult& result);

// Whether the view, shown again in place, answers only in part: either
// keep-view flag.
inline bool IsPartialAnswer(const ViewResult& result) {
  return result.keep_view_flag_a || result.keep_view_flag_b;
}
