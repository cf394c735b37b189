// The state-service settings as the transaction state reads them afresh for
// every operation: the kernel configuration JUX.1.1001.1.439183 of the
// default web configuration.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <string>

class CZIRKControl;

struct StateServiceSettings {
  // A service address is configured; only then are the validities handed out.
  bool use = false;
  std::string address;
  JuxLib::CJuxValue view_validity;         // seconds, for the view state
  JuxLib::CJuxValue transaction_validity;  // seconds, for transaction parts
};

// Reads the settings in `transaction`; without a configuration the service
// is not used. Never fails.
void GetStateServiceSettings(CZIRKControl* control, const JuxLib::CJuxTransaction& transaction,
                             StateServiceSettings& settings);
