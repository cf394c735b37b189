// The verb and argument of a list or tree request: the text of the
// request's "sys_branchexpr" split at its first ":". A text without ":"
// names no verb (the client sends "RELOAD:" for a reload).
//
//   HRESULT hr = S_OK;
//   const RequestVerb named = ReadRequestVerb(request, &hr);
//   if (named.verb == "MENU") ...
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <string>

struct RequestVerb {
  std::string verb;
  std::string argument;
};

// The verb before the first ":" and the argument after it; both empty for
// a text without ":" and when reading fails, whose result goes to `*hr`.
RequestVerb ReadRequestVerb(const JuxLib::CJuxDictionary& request, HRESULT* hr);
