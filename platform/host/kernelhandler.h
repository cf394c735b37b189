// The handler that hands requests to the kernel. The kernel runs the
// engine's request use case with the host's request object as parameter 1,
// in a fresh kernel transaction of its own, on the request's thread:
//   - "/health" (GET or HEAD) is answered by the host itself;
//   - paths below "/public/" are anonymous: the public-page use case runs in
//     a visitor's session (no user; it reads what no grant guards, and what
//     a share's token opens);
//   - every other request runs the request use case for the user that the
//     authenticator accepts, or is answered 401 (with a Basic challenge),
//     403, or 503 or 429 with Retry-After when sign-in must wait; a refusal
//     that the authenticator holds goes out when its hold ends.
// A request that the use case leaves unanswered after a failure is answered
// by the host: 404 when the library lacks the use case, 500 otherwise.
#pragma once

#include "host/authenticator.h"
#include "host/requesthandler.h"

class KernelHandler final : public RequestHandler {
 public:
  // `authenticator` must outlive the handler.
  explicit KernelHandler(Authenticator& authenticator) : authenticator_(authenticator) {}

  void Handle(IECB* request) override;

 private:
  Authenticator& authenticator_;
};
