#include "request/httpstatus.h"

#include "request/testing/fakehost.h"

#include <gtest/gtest.h>

namespace {

TEST(HttpStatusTest, KnowsItsCodesAndCallsTheRestOther) {
  const std::pair<LONG, const char*> lines[] = {
      {100, "100 Continue"},
      {200, "200 OK"},
      {302, "302 Found"},
      {307, "307 Temporary Redirect"},
      {306, "306 Other"},
      {400, "400 Bad Request"},
      {416, "416 Requested range not satisfiable"},
      {418, "418 Other"},
      {428, "428 Precondition Required"},
      {299, "299 Other"},
      {505, "505 HTTP Version not supported"},
      {0, "0 Other"},
  };
  for (const auto& [code, line] : lines) EXPECT_EQ(HttpStatusText(code), line) << code;
}

TEST(HttpStatusTest, ReadsTheStatusOfTheRequestChannel) {
  auto host = TestingHost::MakeHost<TestingHost::PlainHost>();
  host->status = 404;
  WytGuiBase::AnsiStr line("kept");
  EXPECT_EQ(GetHttpStatusText(host.Get(), &line), S_OK);
  EXPECT_EQ(line.View(), "404 Not Found");
  EXPECT_EQ(GetHttpStatusText(nullptr, &line), E_POINTER);
  EXPECT_EQ(line.View(), "404 Not Found");
}

}  // namespace
