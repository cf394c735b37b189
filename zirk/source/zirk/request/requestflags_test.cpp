#include "request/testing/fakehost.h"
#include "request/zirkcontrol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TestingHost::FullHost;
using TestingHost::MakeHost;
using WytGuiBase::AnsiStr;

// A control serving `query`, as the entry attaches one.
ComPtr<ComObject<CZIRKControl>> ControlFor(const std::string& query) {
  auto host = MakeHost<FullHost>();
  host->query = query;
  ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
  control->AttachRequest(host.Get());
  return control;
}

TEST(RequestFlagsTest, KindAndFlagsFollowTheArguments) {
  struct Case {
    const char* query;
    CZIRKControl::ResponseKind kind;
    bool xhr;
    bool pt;
    bool sp;
    const char* appended;
  } cases[] = {
      {"", CZIRKControl::kPageLoad, false, false, false, ""},
      {"xhr=", CZIRKControl::kPageLoad, false, false, false, ""},
      {"xhr=1", CZIRKControl::kXhrRequest, true, false, false, "&xhr=1"},
      {"xhr=01", CZIRKControl::kXhrRequest, true, false, false, "&xhr=01"},
      {"xhr=true", CZIRKControl::kOtherXhr, true, false, false, "&xhr=true"},
      {"xhr=01x", CZIRKControl::kOtherXhr, true, false, false, "&xhr=01x"},
      {"xhr=2", CZIRKControl::kOtherXhr, true, false, false, "&xhr=2"},
      {"xhr=0", CZIRKControl::kOtherXhr, true, false, false, "&xhr=0"},
      {"pt=1&sp=7", CZIRKControl::kPageLoad, false, true, true, "&pt=1"},
      {"pt=0&sp=0", CZIRKControl::kPageLoad, false, false, false, "&pt=0"},
      {"sp=abc&pt=2x", CZIRKControl::kPageLoad, false, false, false, "&pt=2x"},
      {"sp=-1", CZIRKControl::kPageLoad, false, false, false, ""},
      // The value is escaped again for the page's URLs; "sp" and "mssid"
      // are not repeated.
      {"mssid=m&pt=a%26b&xhr=1", CZIRKControl::kXhrRequest, true, false, false, "&xhr=1&pt=a%26b"},
  };
  for (const Case& c : cases) {
    auto control = ControlFor(c.query);
    AnsiStr text("cx=1");
    EXPECT_EQ(control->ReadRequestFlags(&text), S_OK);
    EXPECT_EQ(control->GetResponseKind(), c.kind) << c.query;
    EXPECT_EQ(control->IsXhr(), c.xhr) << c.query;
    EXPECT_EQ(control->IsPtFlag(), c.pt) << c.query;
    EXPECT_EQ(control->IsSpFlag(), c.sp) << c.query;
    EXPECT_EQ(text.View(), std::string("cx=1") + c.appended) << c.query;
  }
}

TEST(RequestFlagsTest, WithoutArgumentTextOnlyTheFlagsAreSet) {
  auto control = ControlFor("xhr=1&pt=3");
  EXPECT_EQ(control->ReadRequestFlags(nullptr), S_OK);
  EXPECT_EQ(control->GetResponseKind(), CZIRKControl::kXhrRequest);
  EXPECT_TRUE(control->IsPtFlag());
}

TEST(RequestFlagsTest, AnUnreadableQueryIsTheResultAndSetsNoFlag) {
  auto control = ControlFor("xhr=1&pt=1&bad=%zz");
  AnsiStr text("cx=1");
  EXPECT_TRUE(FAILED(control->ReadRequestFlags(&text)));
  EXPECT_EQ(control->GetResponseKind(), CZIRKControl::kPageLoad);
  EXPECT_FALSE(control->IsPtFlag());
  EXPECT_EQ(text.View(), "cx=1");
}

TEST(RequestFlagsTest, AnEmptyMssidKeepsTheEarlierOne) {
  auto first = MakeHost<FullHost>();
  first->query = "mssid=abc";
  auto second = MakeHost<FullHost>();
  second->query = "mssid=";
  ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
  control->AttachRequest(first.Get());
  control->ReadRequestFlags(nullptr);
  EXPECT_EQ(control->GetMssid().View(), "abc");
  control->AttachRequest(second.Get());
  control->ReadRequestFlags(nullptr);
  EXPECT_EQ(control->GetMssid().View(), "abc");
}

}  // namespace
