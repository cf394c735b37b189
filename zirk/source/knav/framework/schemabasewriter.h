// The generic field schema as a stand-alone writer: a control that writes
// field elements besides its own schema's (search terms, object fields,
// files) builds one on the services of its site. It writes as the generic
// field control's class (class number 130).
#pragma once

#include "h/cmgenschemas.h"
#include "h/rpcservices.h"

#include <cstdint>

class SchemaBaseWriter : public CmGen::OVTZIRK_1_1001_SchemaBase {
 public:
  static constexpr std::uint8_t kClassNumber = 130;

  // Bound to `buffer` and `stack` when both are given, which the caller keeps
  // alive while the writer lives; otherwise unbound, and every writer
  // answers E_UNEXPECTED.
  SchemaBaseWriter(IStrBufferService* buffer, IElementStackService* stack) {
    Bind(buffer, stack);
    SetClassNumber(kClassNumber);
  }
};
