// The operation of a request, chosen by the first character of "op":
//   'd'  a direct kernel call: "evalexpr" values are evaluated (when request
//        expressions are enabled), then the user's direct-call action answers
//        the request itself;
//   'k'  keeps a transaction backup alive: the posted (else query) "tx" is
//        restored into the request transaction and backed up again, as a
//        tagged serialised backup that becomes the control's backup text;
//   'x'  throws a transaction backup away: "tx" is restored into a fresh
//        transaction, its state deleted and the transaction abandoned;
//   else a page request: the application "ax" runs (EngineState).
// The letter ('D', 'K', 'X', 'V') is recorded for the thread and in the
// host's status record while the operation runs; a direct call's record
// also names the query's "method".
#pragma once

#include "com/hresult.h"

#include <string_view>

struct RequestRoad;

void RunOperation(RequestRoad& road);

// Records `letter` (0 clears) for the thread and in the host's status
// record, with the `method` of a direct call.
void RecordOperation(RequestRoad& road, char letter, std::string_view method = {});

// Whether a request value is an expression: it begins "evalexpr" (exact
// case); the expression is the text after those eight characters.
bool IsRequestExpression(std::string_view value);
