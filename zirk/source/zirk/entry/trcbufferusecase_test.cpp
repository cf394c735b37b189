#include "entry/trcbufferusecase.h"

#include "juxlib/method.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

TEST(TrcBufferServiceTest, WithoutAServiceObjectParameterOneIsBlank) {
  CJuxMethod method =
      JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, {JuxLib::CJuxInteger::FromInt64(7)});
  EXPECT_EQ(OVTZIRKGetTrcBufferService(nullptr, nullptr, &method), S_OK);
  const CJuxValue parameter = JuxLib::GetParameterValue(method, 1);
  EXPECT_EQ(parameter.GetResult(), OLE_E_BLANK);
  EXPECT_EQ(OVTZIRKGetTrcBufferService(nullptr, nullptr, nullptr), E_POINTER);
}

}  // namespace
