// The answer of a use case that writes a page-data document of its own.
#pragma once

#include "h/rpcctx.h"
#include "juxlib/method.h"

#include <cstdint>

// Serialises the element tree of `context` as JSON, takes the text out of
// its buffer (emptied) and makes it parameter `index` of `method`, a string
// (blank when empty). A failure of serialising or of the buffer is returned
// with the parameter untouched; else the result of setting it.
[[nodiscard]] HRESULT SetDocumentParameter(RpcCtx& context, JuxLib::CJuxMethod& method,
                                           std::uint32_t index);
