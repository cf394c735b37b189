// An aggregation method for list tests: a kernel method object whose action
// sums the integers of parameter 1 into parameter 2 and answers false in
// parameter 3 (the sum keeps the values' kind).
#pragma once

#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"

#include <gtest/gtest.h>

#include <cstdint>

// Makes `method` a kernel method object and scripts its sum.
inline void ScriptSummingMethod(JuxLib::ObjectId method) {
  JuxLib::ModelBuilder b;
  b.Object(method, JuxLib::Meta::Sys(432), "sum");
  ASSERT_TRUE(b.Commit()) << b.GetError();
  JuxLib::ActionRegistry::Get().Script(method, [](JuxLib::ActionContext& call) {
    const JuxLib::CJuxValue values = JuxLib::GetParameter(call.method, 1);
    std::int64_t sum = 0;
    for (const JuxLib::CJuxValue* v = JuxLib::CJuxValueArray::GetData(values);
         v != JuxLib::ValueArrayEnd(values); ++v) {
      sum += v->ToInteger();
    }
    JuxLib::SetParameter(call.method, 3, JuxLib::CJuxObject(),
                         JuxLib::CJuxBoolean::FromBool(false));
    return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                JuxLib::CJuxInteger::FromInt64(sum));
  });
}
