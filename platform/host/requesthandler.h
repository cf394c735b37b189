// What the server does with each request.
#pragma once

#include "host/wsinout.h"

class RequestHandler {
 public:
  virtual ~RequestHandler() = default;

  // Answers one request through the request object's own operations; called
  // on a request thread, concurrently for different requests, after the whole
  // body was read. `request` is borrowed for the call; a handler that keeps
  // it adds a reference. A request left unanswered goes out with its status
  // and headers and an empty body; one whose handler throws is answered 500.
  virtual void Handle(IECB* request) = 0;
};
