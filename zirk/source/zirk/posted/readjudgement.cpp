/*
 * Turns the errors and warnings recorded during a read into one verdict: a status, whether to show
 * the view again, and whether the read was clean. The error lists are parallel, one position per
 * record. Warnings are collected and compared with those kept in the state under "sys_warnings",
 * errors may raise the status, and the mode decides last what counts as clean.
 */
#include "posted/readjudgement.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "viewcache/readerrors.h"

#include <string>

using JuxLib::CJuxValue;

namespace {

// A position past the end or a value without characters gives an empty text.
std::string TextAt(const JuxLib::CJuxValueArray& list, std::uint32_t i) {
  if (i >= list.GetCount()) return {};
  const char* chars = JuxLib::CJuxString::GetChars(list[i]);
  return chars == nullptr ? std::string() : std::string(chars);
}

// The kernel error of a recorded error: its error message object with its
// text; E_FAIL when the reference names none.
HRESULT RaiseRecordedError(const ReadErrorLists& errors, std::uint32_t i) {
  const std::string reference = TextAt(errors.error_references, i);
  const JuxLib::CJuxObject error = reference.empty()
                                       ? JuxLib::CJuxObject()
                                       : JuxLib::CJuxRuntime::GetComponentObject(
                                             *JuxRef_ErrorMessage(), reference.c_str(), false);
  if (!JuxLib::HasValue(error)) return E_FAIL;
  return JuxLib::CJuxRuntime::SetError(error, TextAt(errors.error_texts, i).c_str());
}

// Compared by text, in any order; with no warnings at all the answer is true.
bool AllSeen(const JuxLib::CJuxValueArray& warnings, const JuxLib::CJuxValueArray& seen) {
  for (std::uint32_t i = 0; i < warnings.GetCount(); ++i) {
    bool found = false;
    for (std::uint32_t j = 0; j < seen.GetCount() && !found; ++j) {
      found = TextAt(warnings, i) == TextAt(seen, j);
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace

ReadJudgement JudgeReadErrors(const ReadErrorLists& errors, JuxLib::CJuxDictionary& state,
                              std::uint8_t mode, bool row_without_path, bool force_warnings) {
  ReadJudgement judgement;
  // Nothing recorded: the state keeps its earlier warnings, even when warnings are forced.
  if (errors.error_texts.GetCount() == 0 && errors.error_references.GetCount() == 0) {
    return judgement;
  }
  JuxLib::CJuxValueArray seen;
  DropResult("reading the warnings seen",
             seen.AssignOrEmpty(state.GetEntry("sys_warnings"), JuxLib::CJuxType::STRING));
  JuxLib::CJuxValueArray warnings;
  const bool fails_without_field = mode == 0 || row_without_path;
  for (std::uint32_t i = 0; i < errors.codes.GetCount(); ++i) {
    const std::int64_t code = errors.codes[i].ToInteger();
    if (code == kReadWarningCode) {
      DropResult("collecting a warning", warnings.Append(errors.error_texts[i]));
    } else if (code == kReadErrorCode) {
      judgement.show_again = true;
      // In mode 0 or for a row without a path, an error that names its field only asks for showing
      // the view again; one without a field name also fails the status.
      const bool fails = !fails_without_field || TextAt(errors.field_names, i).empty();
      // The first failure stays: once the status has failed, later errors are not raised over it.
      if (SUCCEEDED(judgement.status) && fails) judgement.status = RaiseRecordedError(errors, i);
    }
  }
  // The new list replaces the stored one, so the same warnings coming back on the next read count
  // as seen and no longer ask for the view.
  if (force_warnings || !AllSeen(warnings, seen)) {
    const HRESULT stored = state.SetEntry("sys_warnings", warnings);
    if (FAILED(stored) && SUCCEEDED(judgement.status)) judgement.status = stored;
    judgement.show_again = true;
  }
  if (mode == 0) {
    judgement.clean = !judgement.show_again;
  } else if (!row_without_path) {
    judgement.clean = SUCCEEDED(judgement.status);
    // Takes back what a new warning alone has set above.
    if (judgement.clean) judgement.show_again = false;
  }
  return judgement;
}
