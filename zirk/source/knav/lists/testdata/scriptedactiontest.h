// Test support for the list controls' fixtures: kernel actions and methods
// scripted to answer in their parameters.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/action.h"
#include "juxlib/method.h"

#include <gtest/gtest.h>

#include <functional>

namespace knav_testing {

class ScriptedActionTest : public ::testing::Test {
 protected:
  // A kernel method or action answering with `answer`, which reads and sets
  // the call's parameters (1-based).
  static void Script(JuxLib::ObjectId action, std::function<void(JuxLib::CJuxMethod&)> answer) {
    JuxLib::ActionRegistry::Get().Script(action, [answer](JuxLib::ActionContext& call) {
      answer(call.method);
      return S_OK;
    });
  }
  static void Answer(JuxLib::CJuxMethod& method, std::uint32_t index,
                     const JuxLib::CJuxValue& value) {
    EXPECT_EQ(JuxLib::SetParameter(method, index, JuxLib::CJuxObject(), value), S_OK);
  }
};

}  // namespace knav_testing
