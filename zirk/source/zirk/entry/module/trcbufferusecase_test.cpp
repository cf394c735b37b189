#include "entry/module/trcbufferusecase.h"

#include "com/comptr.h"
#include "entry/module/engview.h"
#include "h/trcbufferservice.h"
#include "juxlib/method.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

TEST(TrcBufferServiceTest, ParameterOneIsTheThreadsServiceObjectsTraceBuffer) {
  CJuxMethod method =
      JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, {JuxLib::CJuxInteger::FromInt64(7)});
  EXPECT_EQ(OVTZIRKGetTrcBufferService(nullptr, nullptr, &method), S_OK);
  JuxLib::CJuxInterface parameter;
  parameter.Assign(JuxLib::GetParameterValue(method, 1).Scalar());
  ASSERT_NE(parameter.GetInterface(), nullptr);

  IUnknown* service = nullptr;
  ASSERT_EQ(GetEngineViewService(&service), S_OK);
  ComPtr<ITrcBufferService> expected;
  ASSERT_EQ(service->QueryInterface(ITrcBufferService::kIid, expected.PutVoid()), S_OK);
  EXPECT_EQ(parameter.GetInterface(), static_cast<IUnknown*>(expected.Get()));
  EXPECT_EQ(OVTZIRKGetTrcBufferService(nullptr, nullptr, nullptr), E_POINTER);
}

}  // namespace
