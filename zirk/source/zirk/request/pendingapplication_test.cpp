#include "request/pendingapplication.h"

#include "com/comobject.h"
#include "h/juxvaluearray.h"
#include "request/zirkcontrol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;

std::string Text(const CJuxValue& value) { return JuxLib::CJuxString::GetChars(value); }

TEST(PendingApplicationTest, TheKeptCallIsHandedOutOnce) {
  ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
  PendingApplication& pending = control->PendingCall();
  CJuxValue application = JuxLib::CJuxString::FromCStr("untouched");
  CJuxValue path;
  CJuxValue dictionary;
  JuxLib::CJuxTransaction transaction;
  EXPECT_FALSE(pending.IsPending());
  EXPECT_EQ(pending.Take(application, path, dictionary, transaction), S_FALSE);
  EXPECT_EQ(Text(application), "untouched");

  const JuxLib::CJuxTransaction kept(JuxLib::CJuxTransaction::kCreateNew);
  pending.Store(JuxLib::CJuxString::FromCStr("first"), CJuxValue(), CJuxValue(), kept);
  pending.Store(JuxLib::CJuxString::FromCStr("second"), JuxLib::CJuxInteger::FromInt64(3),
                JuxLib::CJuxString::FromCStr("state"), kept);
  EXPECT_TRUE(pending.IsPending());
  EXPECT_EQ(pending.Take(application, path, dictionary, transaction), S_OK);
  EXPECT_EQ(Text(application), "second") << "the last kept call";
  EXPECT_EQ(path.ToInteger(), 3);
  EXPECT_EQ(Text(dictionary), "state");
  EXPECT_EQ(transaction.GetImp(), kept.GetImp());
  EXPECT_FALSE(pending.IsPending());
  EXPECT_EQ(pending.Take(application, path, dictionary, transaction), S_FALSE);
}

}  // namespace
