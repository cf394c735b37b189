// The handler that hands requests to the kernel. The kernel runs the
// engine's request use case with the host's request object as parameter 1,
// in a fresh kernel transaction of its own, on the request's thread:
//   - "/health" (GET or HEAD) is answered by the host itself;
//   - paths below "/public/" are anonymous: the public-page use case runs in
//     a session without a user;
//   - every other request runs the request use case for the user that the
//     authenticator accepts, or is answered 401 (with a Basic challenge)
//     or 403.
// A request that the use case leaves unanswered after a failure is answered
// by the host: 404 when the library lacks the use case, 500 otherwise.
#pragma once

#include "host/authenticator.h"
#include "host/requesthandler.h"

class KernelHandler final : public RequestHandler {
 public:
  explicit KernelHandler(Authenticator authenticator) : authenticator_(std::move(authenticator)) {}

  void Handle(IECB* request) override;

 private:
  const Authenticator authenticator_;
};
