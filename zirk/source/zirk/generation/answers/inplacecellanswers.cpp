/*
 * Answers an in-place edit by filling in the arguments of a shared starter: the warnings, the
 * error with its cell, or a handed-over application followed by the post-commit queue. A failing
 * step ends its path, and its HRESULT goes back to the caller.
 */
#include "generation/answers/inplacecellanswers.h"

#include "generation/answers/resultapplication.h"
#include "generation/answers/warningsapplication.h"
#include "generation/pipeline/showerrorapplication.h"
#include "generation/pipeline/showpostcommitapplication.h"
#include "viewcache/viewprocesscontext.h"

HRESULT WriteWarningPage(ViewProcessContext& context, const JuxLib::CJuxValue& warnings,
                         const JuxLib::CJuxValue& warning_action) {
  return ShowWarningsApplication(context, warnings, JuxLib::CJuxValue(), warning_action);
}

HRESULT WriteCellErrorPage(ViewProcessContext& context, const InplaceCellError& error) {
  // The caption travels in the context's variables, not as an argument, so it has to be set before
  // the start.
  const HRESULT captioned = JuxLib::CJuxDictionary::FromValue(context.variables)
                                .SetEntryValue("sys_errorcaption", error.caption);
  if (FAILED(captioned)) return captioned;
  // Passing a cell at all is what turns on the read-only display; a null pointer gives the plain
  // error.
  const ErrorApplicationTest cell{error.row, error.attribute_definition, error.page};
  return ShowErrorApplication(context, E_FAIL, error.text, error.object, &cell);
}

HRESULT WritePostCommitPage(ViewProcessContext& context, const InplaceHandOver& hand_over) {
  JuxLib::CJuxDictionary parameters = JuxLib::CJuxDictionary::FromValue(hand_over.parameters);
  // The queue is looked at only once this start has succeeded.
  const HRESULT started = StartResultApplication(
      context, JuxLib::CJuxObject::FromValue(hand_over.application), parameters);
  if (FAILED(started)) return started;
  return ShowPostCommitApplication(context, false);
}
