// The messages of the request's transaction shown on the page. Least form
// until the document messages are built: none.
#pragma once

#include "com/hresult.h"

class AppView;
struct ViewProcessContext;

// Writes the transaction's messages into the page of `view`.
// (generation/documentmessages.cpp)
HRESULT WriteDocumentMessages(AppView& view, ViewProcessContext& context);
