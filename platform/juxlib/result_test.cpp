#include "juxlib/result.h"

#include "juxlib/kernelerror.h"
#include "juxlib/store.h"

#include <gtest/gtest.h>

namespace JuxLib {
namespace {

constexpr ObjectId kResultError = MakeId(1, 1056);

TEST(ResultTest, ErrorExplainsOnlyItsOwnCode) {
  CJuxResult result;
  const HRESULT code = result.SetError(Store::Get().MakeObject(kResultError), "one", "two");
  EXPECT_TRUE(FAILED(code));
  EXPECT_EQ(result.GetStatus(), code);
  EXPECT_TRUE(CJuxResult::GetError(code) == CJuxValue(Store::Get().MakeObject(kResultError)));
  EXPECT_EQ(CJuxResult::GetError(E_OUTOFMEMORY).GetResult(), OLE_E_BLANK);
  EXPECT_STREQ(CJuxResult::GetResultString(E_OUTOFMEMORY).GetChars(),
               HResultMessage(E_OUTOFMEMORY).c_str());
  EXPECT_EQ(CJuxResult::GetResultString(S_OK).GetResult(), OLE_E_BLANK);
}

TEST(ResultTest, AClearedErrorExplainsNoLaterFailureOfItsCode) {
  const HRESULT code = CJuxResult().SetError(Store::Get().MakeObject(kResultError), "stale");
  CJuxResult::ClearError();
  EXPECT_EQ(CJuxResult::GetError(code).GetResult(), OLE_E_BLANK);
  EXPECT_STREQ(CJuxResult::GetResultString(code).GetChars(), HResultMessage(code).c_str());
}

TEST(ResultTest, SetErrorNeedsAnObject) {
  CJuxResult result;
  EXPECT_EQ(result.SetError(CJuxObject()), E_INVALIDARG);
  EXPECT_EQ(result.GetStatus(), E_INVALIDARG);
}

}  // namespace
}  // namespace JuxLib
