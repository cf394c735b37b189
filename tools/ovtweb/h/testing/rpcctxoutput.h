// Test support: the document an RPC context makes of its tree.
#pragma once

#include "h/rpcctx.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Serialises the context's tree into its own emptied buffer (GenerateOutput
// with `flags`, which also releases the tree) and returns the text.
inline std::string GenerateText(RpcCtx& context, std::uint32_t flags = ElementStack::kOutputJson) {
  StrBuffer* buffer = nullptr;
  EXPECT_EQ(context.GetBuffer(&buffer), S_OK);
  buffer->Reset();
  EXPECT_EQ(context.GenerateOutput(flags, &context), S_OK);
  return std::string(buffer->View());
}
