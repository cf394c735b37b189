// The handler the host runs until the kernel takes the requests: GET /health
// answers 200 "ok", anything else 404.
#pragma once

#include "host/requesthandler.h"

class HealthHandler final : public RequestHandler {
 public:
  void Handle(IECB* request) override;
};
