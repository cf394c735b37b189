// The judgement of a posted view's read errors: errors (code 0) show the
// view again or, without a field to show them beside, fail the read; new
// warnings (code 1) show the view once, and pass when posted again.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

struct ReadErrorLists;

struct ReadJudgement {
  // The failure the read ends with; S_OK for none.
  HRESULT status = S_OK;
  // The view is shown again.
  bool show_again = false;
  // The read goes on to its clean end (the branch context, the list
  // selection).
  bool clean = true;
};

// Judges `errors` with the state dictionary's "sys_warnings" (the warning
// texts the user saw last), the reader's mode (0, or 1 for a row) and
// whether a row is read without index path:
//   - an error sets the show-again mark; the first one fails the read when
//     it has no field (or always in row mode with a path): its error object
//     (found by its reference among the error messages JUX.1.1.1.407) with
//     its text becomes the kernel error;
//   - warnings not all seen before, or `force_warnings`, replace
//     "sys_warnings" and show the view again.
// Mode 0 with any mark ends unclean; in row mode a failure ends unclean, a
// row without path keeps the mark and goes on clean, else the mark is
// dropped. Without any text or reference recorded, nothing is judged. A
// failed write of "sys_warnings" is the status.
ReadJudgement JudgeReadErrors(const ReadErrorLists& errors, JuxLib::CJuxDictionary& state,
                              std::uint8_t mode, bool row_without_path, bool force_warnings);
