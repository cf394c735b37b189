#include "framework/valueoperations.h"

#include "framework/queryrecord.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::JuxTag;

TEST(ValueOperationsTest, SetFloatValueTable) {
  struct Case {
    double number;
    bool boxed;
  };
  const Case cases[] = {
      {0.0, false},
      {1.0, true},
      {-0.0, true},
      {-2.5, true},
      {std::numeric_limits<double>::denorm_min(), false},
      {-std::numeric_limits<double>::denorm_min(), true},
      {std::numeric_limits<double>::infinity(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    CJuxValue value;
    SetFloatValue(value, c.number);
    EXPECT_EQ(value.GetTag(), JuxTag::kFloat);
    EXPECT_EQ(value.OwnsReference(), c.boxed);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value.ToDouble()),
              std::bit_cast<std::uint64_t>(c.number))
        << "bit for bit";
    if (!c.boxed) {
      EXPECT_EQ(value.GetWord(), std::bit_cast<std::uint64_t>(c.number) << 8 | 3u);
    }
  }
  CJuxValue nan;
  SetFloatValue(nan, std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(nan.ToDouble()));
}

TEST(ValueOperationsTest, SetFloatValueReusesAnUnsharedBoxOnly) {
  CJuxValue value;
  SetFloatValue(value, 1.0);
  const void* box = value.GetPointer();
  SetFloatValue(value, 2.0);
  EXPECT_EQ(value.GetPointer(), box) << "its own box, written in place";
  EXPECT_EQ(value.ToDouble(), 2.0);

  const CJuxValue shared = value;
  SetFloatValue(value, 3.0);
  EXPECT_NE(value.GetPointer(), box) << "a shared box is left to its other owner";
  EXPECT_EQ(shared.ToDouble(), 2.0);
  EXPECT_EQ(value.ToDouble(), 3.0);

  SetFloatValue(value, 0.0);
  EXPECT_FALSE(value.OwnsReference());
  EXPECT_EQ(value.ToDouble(), 0.0);
}

TEST(ValueOperationsTest, CopyTransactionSharesTheImplementation) {
  JuxLib::CJuxTransaction source(0);
  JuxLib::CJuxTransaction target;
  CopyTransaction(target, source);
  EXPECT_EQ(target.GetImp(), source.GetImp());
  EXPECT_EQ(target.GetStatus(), source.GetStatus());
  {
    JuxLib::CJuxTransaction other;
    CopyTransaction(other, target);
  }
  EXPECT_FALSE(target.IsNull()) << "each copy holds its own reference";
}

TEST(ValueOperationsTest, ObjectAddressOrTheDefault) {
  ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadMetaModel());
  const JuxLib::CJuxObject object = JuxLib::CJuxRuntime::GetObjectA("JUX.1.1.1.153", true);
  ASSERT_TRUE(JuxLib::HasValue(object));
  EXPECT_STREQ(GetObjectAddressOr(object, "none").GetChars(), "JUX.1.1.1.153");
  EXPECT_STREQ(GetObjectAddressOr(JuxLib::CJuxString::FromCStr("JUX.1.1.1.153"), "none").GetChars(),
               "none");
  EXPECT_STREQ(GetObjectAddressOr(CJuxValue(), "none").GetChars(), "none");
  EXPECT_EQ(GetObjectAddressOr(CJuxValue(), "").GetResult(), OLE_E_BLANK);
}

TEST(ValueOperationsTest, QueryRecordStartsBlank) {
  QueryRecord record(0);
  EXPECT_EQ(record.mode, 0u);
  EXPECT_EQ(record.operation, 0);
  EXPECT_EQ(record.operand.GetResult(), OLE_E_BLANK);
  EXPECT_EQ(record.status.GetResult(), OLE_E_BLANK);
  EXPECT_TRUE(record.text.IsEmpty());
  EXPECT_TRUE(record.values.IsArray());
  EXPECT_EQ(record.values.GetValueCount(), 0u);
  ASSERT_EQ(S_OK, record.values.Append(JuxLib::CJuxString::FromCStr("kept until the record ends")));
  EXPECT_EQ(QueryRecord(5).mode, 5u);
}

}  // namespace
