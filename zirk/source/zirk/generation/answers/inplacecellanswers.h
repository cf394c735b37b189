// The answers of an in-place edit whose cell has an editor of its own: the
// warnings its cell step raised, the error page of a cell it refused with
// the cell shown read-only, and the application a cell is handed to, which
// follows the step as a post-commit application.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

struct ViewProcessContext;

// Starts the warnings application with `warnings` ("sys_warnings") and the
// command that raised them ("sys_warningaction"). The start's result.
// (generation/answers/inplacecellanswers.cpp)
[[nodiscard]] HRESULT WriteWarningPage(ViewProcessContext& context,
                                       const JuxLib::CJuxValue& warnings,
                                       const JuxLib::CJuxValue& warning_action);

// The cell an error page shows read-only, and the caption above it.
struct InplaceCellError {
  JuxLib::CJuxValue text;
  JuxLib::CJuxValue object;
  JuxLib::CJuxValue row;
  JuxLib::CJuxValue attribute_definition;
  JuxLib::CJuxValue page;
  JuxLib::CJuxValue caption;
};

// Starts the error application for E_FAIL with the error's text and
// object ("mosk_errorstring", "mosk_errorobject"), the caption
// ("sys_errorcaption" of the context's variables, "mosk_errorcaption") and
// the cell read-only ("mosk_showinplaceread", "mosk_testobject",
// "mosk_testattrdef", "mosk_testpage"). The start's result.
[[nodiscard]] HRESULT WriteCellErrorPage(ViewProcessContext& context,
                                         const InplaceCellError& error);

// A cell handed to its application: the row object, the application, and
// the parameters it starts with ("mosk_object" and the others), a
// dictionary.
struct InplaceHandOver {
  JuxLib::CJuxValue object;
  JuxLib::CJuxValue application;
  JuxLib::CJuxValue parameters;
};

// Starts the hand-over's application with its parameters as a result
// application (the step's transaction variables carried into its own),
// then what the request queued to follow a commit
// (ShowPostCommitApplication, not at level: what stays queued is
// "sys_postcommitui"). The first failure; E_POINTER from the queue without
// a request.
[[nodiscard]] HRESULT WritePostCommitPage(ViewProcessContext& context,
                                          const InplaceHandOver& hand_over);
