// The kernel event of a failed restore. Its details name the failure and,
// when the failure has a kernel error object, what was to be restored
// ("restorestring"), only ever as LoggableSecret; "displayederror" is what
// the user was shown.
//
//   RestoreReport report(failure, restored, RestoreReport::kTextFirst);
//   report.Write(kStateRestoreEvent, "Error restoring state", shown_text);
#pragma once

#include "com/hresult.h"
#include "com/types.h"
#include "h/juxvalue.h"

#include <string_view>

// Kernel event-log ids of the three restores.
enum RestoreEvent : DWORD {
  kTransactionRestoreEvent = 116,
  kStateDictionaryRestoreEvent = 117,
  kStateRestoreEvent = 118,
};

class RestoreReport {
 public:
  // Where the failure's text and its error object's reference go: the view
  // state and transaction reports put the text under "error" and the
  // reference under "errormessage"; the state dictionary's the other way
  // round (without an error object its "error" is the text).
  enum Layout { kTextFirst, kErrorFirst };

  RestoreReport(HRESULT failure, std::string_view restored, Layout layout);

  // Writes the event with "displayederror" set to `displayed`.
  void Write(RestoreEvent id, std::string_view message, const JuxLib::CJuxValue& displayed);

 private:
  JuxLib::CJuxDictionary details_;
};
