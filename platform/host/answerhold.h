// IAnswerHold: what the host's own handler asks of its request object, to
// send the answer only after a while. Nothing waits meanwhile: the server
// parks the connection and sends the answer when the time comes.
#pragma once

#include "com/unknown.h"

struct IAnswerHold : IUnknown {
  static constexpr IID kIid = MakeGuid("160B9A89-8F67-4432-896B-55CB724DC15D");

  // The answer goes out no sooner than `milliseconds` after the handler
  // returns.
  virtual HRESULT HoldAnswer(ULONG milliseconds) = 0;

 protected:
  ~IAnswerHold() = default;
};
