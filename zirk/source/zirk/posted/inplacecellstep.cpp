/*
 * Decides what a single cell leaves to show and, once the rows are written, shows it.
 * HandOverInplaceCell fills the outcome with an application and its parameters before anything of
 * the cell is stored. AnswerInplaceCell later reads the same outcome, where an objection goes
 * before a hand-over.
 */
#include "posted/inplacecellstep.h"

#include "generation/answers/resultapplication.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/inplace/inplaceeditor.h"
#include "viewtree/tree/columnitem.h"

#include <string>

using JuxLib::CJuxBoolean;
using JuxLib::CJuxValue;

HRESULT HandOverInplaceCell(ViewProcessContext& context, const InplaceEditor& editor,
                            const JuxLib::CJuxObject& row, const ColumnItem& column, bool commits,
                            InplaceCellOutcome& outcome) {
  // An editor without an application is a success with has_answer still false, which lets the
  // caller go on to lock and store the cell.
  if (!JuxLib::HasValue(editor.application)) return S_OK;
  JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  const bool multiple = JuxTools::IsMultipleAttribute(context.transaction, column.definition);
  const struct {
    const char* key;
    CJuxValue value;
  } entries[] = {
      {"mosk_object", row},
      {"mosk_form", editor.form},
      {"mosk_page", editor.view},
      {"mosk_attrdef", column.definition},
      {"mosk_ismulticontrol", CJuxBoolean::FromBool(multiple)},
      {"commit", CJuxBoolean::FromBool(commits)},
  };
  for (const auto& entry : entries) {
    // An editor names a form or a view, seldom both: the other stays out.
    if (!JuxLib::HasValue(entry.value)) continue;
    if (const HRESULT hr = SetParameterEntry(parameters, entry.key, entry.value); FAILED(hr)) {
      return hr;
    }
  }
  // The path is a list already.
  if (const HRESULT hr = parameters.SetEntry("mosk_attributes", column.attribute_path.definitions);
      FAILED(hr)) {
    return hr;
  }
  // Set only after the parameters went in, so a failure above leaves the outcome as it came.
  outcome.has_answer = true;
  outcome.hand_over = {row, editor.application, parameters};
  return S_OK;
}

HRESULT AnswerInplaceCell(ViewProcessContext& context, const InplaceCellOutcome& outcome,
                          const CJuxValue& row, const CJuxValue& attribute,
                          const CJuxValue& caption, std::string_view command, bool force_form) {
  if (JuxLib::HasValue(outcome.text)) {
    if (!JuxLib::HasValue(outcome.page)) {
      // A forced command silences only the warnings; an objection with a page of its own is still
      // shown.
      if (force_form) return S_OK;
      // The view need not end in a null, so it is copied into a string before FromCStr reads it.
      return WriteWarningPage(context, outcome.text,
                              JuxLib::CJuxString::FromCStr(std::string(command).c_str()));
    }
    const InplaceCellError error{outcome.text, outcome.error_object, row,
                                 attribute,    outcome.page,         caption};
    return WriteCellErrorPage(context, error);
  }
  if (!JuxLib::HasValue(outcome.hand_over.object)) return S_OK;
  return WritePostCommitPage(context, outcome.hand_over);
}
