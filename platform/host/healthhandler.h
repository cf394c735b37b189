// The host's health page: GET /health answers 200 "ok", anything else 404.
#pragma once

#include "host/requesthandler.h"

// GET or HEAD of "/health".
bool IsHealthRequest(IWSInOut& request);

class HealthHandler final : public RequestHandler {
 public:
  void Handle(IECB* request) override;
};
