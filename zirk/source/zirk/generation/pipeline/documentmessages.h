// The messages a page shows before it closes: the user messages the
// transaction collected (variable 7 of JUX.1.1.1.637) and the read errors
// of the posted view, each written once.
#pragma once

#include "com/hresult.h"

class AppView;
struct ViewProcessContext;

// Writes each distinct transaction message (code 1, no field), then clears
// the messages from the transaction; then each read error once per field
// and text, with its field and code. After the first failing write the
// rest are walked but not written. The last write's result, S_OK when none.
// (generation/pipeline/documentmessages.cpp)
[[nodiscard]] HRESULT WriteDocumentMessages(AppView& view, ViewProcessContext& context);
