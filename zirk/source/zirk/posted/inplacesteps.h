// The steps of an in-place edit of list rows that do not depend on the
// list's writers: which step a client command asks for, the rows a feeded
// list names by its posted keys, and the refusals that stop a step before
// any row is touched. ValueListContext::InplaceEdit runs them in this
// order: rows, refusals, then the step.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

#include <string_view>

// What an "INPLACEEDIT_" command asks for. Commit, abort, paste, cut and
// delete are recognised by prefix, so that their "_FORCE" forms count too;
// start and undo only as written.
enum class InplaceStep {
  kNone,
  kStart,
  kCommit,
  kAbort,
  kUndo,
  kPaste,
  kCut,
  kDelete,
};

struct InplaceCommandKind {
  InplaceStep step = InplaceStep::kNone;
  // The command is a "_FORCE" form: values are stored without asking
  // again, also when they did not change.
  bool force_form = false;
};

// (posted/inplacesteps.cpp)
InplaceCommandKind ClassifyInplaceCommand(std::string_view command);

// The rows of a feeded list: of `addresses` (object address texts), each
// that names an object the user may read is appended to `rows`, in order;
// an address that names none or an object the user may not read is left
// out (traced). Returns how many were appended.
std::uint32_t AppendFeededRows(const JuxLib::CJuxTransaction& transaction,
                               const JuxLib::CJuxValue& addresses, JuxLib::CJuxValueArray& rows);

// The refusals of `rows` for `step` on a list whose column `multiple`
// holds several values: a version among the rows stops every step but
// commit and abort (JUX.1.1.1.605 with the row's name); a paste of two or
// more rows into a multiple attribute (JUX.1.1001.1.439372). S_OK
// otherwise.
[[nodiscard]] HRESULT CheckInplaceRows(const JuxLib::CJuxTransaction& transaction, InplaceStep step,
                                       const JuxLib::CJuxValueArray& rows, bool multiple);
