// What one request carries along the road of OVTZIRKProcessRequest
// (requestentry.h): the locals of the road, shared by its stages, each of
// which lives in a file of its own (arguments, session, security, operation,
// answer).
//
// `result` is the running result: a stage that needs a good result does
// nothing while it is negative, and the first failure is what the answer
// reports.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

#include <optional>
#include <string_view>

class CZIRKControl;

struct RequestRoad {
  RequestRoad(CZIRKControl& control_in, const JuxLib::CJuxTransaction& transaction_in,
              const JuxLib::CJuxObject& user_in, HRESULT runtime_in);

  CZIRKControl& control;
  const JuxLib::CJuxTransaction& transaction;
  const JuxLib::CJuxObject& user;
  // The kernel's runtime result, handed to the services as their call kind.
  const HRESULT runtime;
  // The control as a kernel interface value.
  JuxLib::CJuxInterface control_value;
  // The web configuration object.
  JuxLib::CJuxObject configuration;
  // "dx" and "ax"; both may be replaced on the way.
  JuxLib::CJuxObject dispatcher;
  JuxLib::CJuxObject application;
  // "op" (its first character picks the operation) and "ovtargs".
  WytGuiBase::AnsiStr operation;
  WytGuiBase::AnsiStr ovtargs;
  // The arguments the page repeats in the URLs it builds.
  WytGuiBase::AnsiStr argument_text;
  HRESULT result = S_OK;
  // The gate answered the request itself (428, redirect).
  bool stopped = false;
  // "gx" was "all": the role stays and the page offers all roles.
  bool all_roles = false;
  // The direct-call action was called: it answered the request.
  bool answered_directly = false;
  // The friendly-URL settings of a direct call, and the foreign origin its
  // CORS check allowed (blank when none).
  JuxLib::CJuxValue call_settings;
  JuxLib::CJuxValue allowed_origin;

  bool Good() const { return SUCCEEDED(result); }
  // Keeps the first failure: a failed `step` becomes the result while the
  // result is still good.
  void Carry(HRESULT step) {
    if (FAILED(step) && Good()) result = step;
  }
  bool IsDirect() const;

  // The Accept-Language header (cut short as ReadShortHeader cuts), asked of
  // the host once: the language and the locale both follow it.
  const WytGuiBase::AnsiStr& AcceptLanguage();

 private:
  std::optional<WytGuiBase::AnsiStr> accept_language_;
};

// The operation letter recorded for the first character of "op": 'D', 'K',
// 'X' (either case), anything else (also an empty "op") 'V'.
char OperationLetter(std::string_view operation);

// Whether `object` names an object (not unset, blank or a null reference).
bool IsValidObject(const JuxLib::CJuxValue& object);
