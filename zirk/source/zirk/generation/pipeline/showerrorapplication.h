// The error application: the model's application that shows a failure of
// the running request. One set with OVTZIRKSetErrorApplication serves one
// failure: its first user takes it from the request; later failures, and
// requests without one, get the default error application
// JUX.1.1001.1.435797.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

struct ViewProcessContext;

// What the in-place read of a failed test value shows: the tested object,
// its attribute definition and, when not empty, its page.
struct ErrorApplicationTest {
  JuxLib::CJuxValue object;
  JuxLib::CJuxValue attribute_definition;
  JuxLib::CJuxValue page;
};

// Starts the error application for `result` with "mosk_errorstring" (the
// error text when it holds a value, else the result's text),
// "mosk_errorobject" (likewise), "mosk_errorcaption" (the variable
// "sys_errorcaption") and, in test mode with a test object and attribute
// definition, the in-place read parameters. The start's result.
// (generation/pipeline/showerrorapplication.cpp)
[[nodiscard]] HRESULT ShowErrorApplication(ViewProcessContext& context, HRESULT result,
                                           const JuxLib::CJuxValue& error_text,
                                           const JuxLib::CJuxValue& error_object,
                                           const ErrorApplicationTest* test = nullptr);
