#include "request/requestsessionargument.h"

#include "h/sessionargument.h"
#include "request/testing/fakehost.h"
#include "request/zirkcontrol.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>

namespace {

using TestingHost::FullHost;
using TestingHost::MakeHost;
using WytGuiBase::AnsiStr;

std::string OnAnotherThread() {
  std::string seen;
  std::thread([&] { seen = std::string(GetThreadSessionArgument().View()); }).join();
  return seen;
}

TEST(SessionArgumentTest, EachThreadKeepsItsOwn) {
  SetThreadSessionArgument(AnsiStr("mine"));
  EXPECT_EQ(GetThreadSessionArgument().View(), "mine");
  EXPECT_EQ(OnAnotherThread(), "");
  SetThreadSessionArgument(AnsiStr());
  EXPECT_TRUE(GetThreadSessionArgument().IsEmpty());
}

TEST(SessionArgumentTest, WithoutTheSlotAThreadStillKeepsItsOwnAndSharesNothing) {
  SessionArgumentSlot::Free();
  SetThreadSessionArgument(AnsiStr("kept"));
  EXPECT_EQ(GetThreadSessionArgument().View(), "kept");
  EXPECT_EQ(OnAnotherThread(), "");
}

struct ExchangeCase {
  const char* query;
  const char* header;  // null: the request has none
  const char* kept;
  const char* echoed;  // null: no header is added
};

void PrintTo(const ExchangeCase& c, std::ostream* out) {
  *out << "query \"" << c.query << "\", header " << (c.header != nullptr ? c.header : "(none)");
}

class ExchangeSessionArgumentTest : public testing::TestWithParam<ExchangeCase> {};

TEST_P(ExchangeSessionArgumentTest, TakesTheArgumentElseEchoesTheHeader) {
  const ExchangeCase& c = GetParam();
  auto host = MakeHost<FullHost>();
  host->query = c.query;
  if (c.header != nullptr) host->variables["HTTP_X_OVT_SESSIONARGUMENT"] = c.header;
  auto control = ComObject<CZIRKControl>::Create();
  control->AttachRequest(host.Get());
  SetThreadSessionArgument(AnsiStr("from an earlier request"));

  EXPECT_EQ(ExchangeSessionArgument(*control.Get()), S_OK);
  EXPECT_EQ(GetThreadSessionArgument().View(), c.kept);
  EXPECT_EQ(host->Header("X-OVT-SESSIONARGUMENT"), c.echoed != nullptr ? c.echoed : "<none>");
}

INSTANTIATE_TEST_SUITE_P(Sources, ExchangeSessionArgumentTest,
                         testing::Values(ExchangeCase{"sa=q1", "h1", "q1", nullptr},
                                         ExchangeCase{"sa=q1", nullptr, "q1", nullptr},
                                         ExchangeCase{"x=1", "h1", "h1", "h1"},
                                         ExchangeCase{"sa=", "h1", "h1", "h1"},
                                         ExchangeCase{"", nullptr, "", nullptr}));

}  // namespace
