#include "com/errorinfo.h"

#include "com/comptr.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// New error information with `source` and `description`, as IErrorInfo.
ComPtr<IErrorInfo> MakeErrorInfo(const char16_t* source, const char16_t* description) {
  ComPtr<ICreateErrorInfo> create;
  EXPECT_EQ(CreateErrorInfo(create.Put()), S_OK);
  EXPECT_EQ(create->SetSource(const_cast<LPOLESTR>(source)), S_OK);
  EXPECT_EQ(create->SetDescription(const_cast<LPOLESTR>(description)), S_OK);
  ComPtr<IErrorInfo> info;
  EXPECT_EQ(create.As(&info), S_OK);
  return info;
}

std::string SourceOf(IErrorInfo* info) {
  Bstr source;
  EXPECT_EQ(info->GetSource(source.Put()), S_OK);
  return source.Utf8();
}

TEST(ErrorInfoTest, HoldsItsTextsAndIdentity) {
  ComPtr<IErrorInfo> info = MakeErrorInfo(u"Parser", u"Ungültiger Wert");
  Bstr description;
  ASSERT_EQ(info->GetDescription(description.Put()), S_OK);
  EXPECT_EQ(description.Utf8(), "Ungültiger Wert");
  EXPECT_EQ(SourceOf(info.Get()), "Parser");

  Bstr help_file;
  ASSERT_EQ(info->GetHelpFile(help_file.Put()), S_OK);
  EXPECT_EQ(help_file.Get(), nullptr);
  GUID guid;
  ASSERT_EQ(info->GetGUID(&guid), S_OK);
  EXPECT_EQ(guid, GUID_NULL);

  ComPtr<ICreateErrorInfo> create;
  ASSERT_EQ(info.As(&create), S_OK);
  ComPtr<IUnknown> a, b;
  ASSERT_EQ(info.As(&a), S_OK);
  ASSERT_EQ(create.As(&b), S_OK);
  EXPECT_EQ(a.Get(), b.Get());
}

TEST(ErrorInfoTest, TakingTheThreadSlotEmptiesIt) {
  ComPtr<IErrorInfo> info = MakeErrorInfo(u"Parser", u"bad");
  ASSERT_EQ(SetErrorInfo(0, info.Get()), S_OK);
  ComPtr<IErrorInfo> taken;
  ASSERT_EQ(GetErrorInfo(0, taken.Put()), S_OK);
  EXPECT_EQ(taken.Get(), info.Get());
  EXPECT_EQ(GetErrorInfo(0, taken.Put()), S_FALSE);
  EXPECT_EQ(taken.Get(), nullptr);

  EXPECT_EQ(SetErrorInfo(1, info.Get()), E_INVALIDARG);
  EXPECT_EQ(GetErrorInfo(1, taken.Put()), E_INVALIDARG);
}

TEST(ErrorInfoTest, EachThreadHasItsOwnSlot) {
  ComPtr<IErrorInfo> mine = MakeErrorInfo(u"main", u"");
  ASSERT_EQ(SetErrorInfo(0, mine.Get()), S_OK);
  std::thread([] {
    ComPtr<IErrorInfo> seen;
    EXPECT_EQ(GetErrorInfo(0, seen.Put()), S_FALSE);
    // Left set: the slot releases it when the thread ends.
    EXPECT_EQ(SetErrorInfo(0, MakeErrorInfo(u"worker", u"").Get()), S_OK);
  }).join();
  ComPtr<IErrorInfo> taken;
  ASSERT_EQ(GetErrorInfo(0, taken.Put()), S_OK);
  EXPECT_EQ(SourceOf(taken.Get()), "main");
}

}  // namespace
