#include "h/valuedump.h"

#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/result.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/transaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxInteger;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
namespace Meta = JuxLib::Meta;

constexpr JuxLib::ObjectId kComponent = JuxLib::MakeId(1, 910);
constexpr JuxLib::ObjectId kInner = JuxLib::MakeId(1, 911);
constexpr JuxLib::ObjectId kBox = JuxLib::MakeId(1, 912);

CJuxValue Integer(std::int64_t value) { return CJuxInteger::FromInt64(value); }

CJuxValue Integers(int count) {
  CJuxValueArray array;
  for (int i = 1; i <= count; ++i) EXPECT_EQ(S_OK, array.Append(Integer(i)));
  return array;
}

CJuxValue Dictionary(const char* key, const CJuxValue& value) {
  CJuxDictionary dictionary = CJuxDictionary::Create();
  EXPECT_EQ(S_OK, dictionary.SetEntryValue(key, value));
  return dictionary;
}

class ValueDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadMetaModel());
    JuxLib::ModelBuilder b;
    b.Component(kComponent, "DUMPTEST", 1, 910);
    b.Attribute(kInner, "inner", Meta::kDictionaryAttribute);
    b.AggregateType(kBox, "box", {kInner});
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  std::string Dump(const CJuxValue& value, DumpLimits limits = {}) {
    std::string text = "stale";
    DumpKernelValue(text, value, transaction_, limits);
    return text;
  }

  JuxLib::CJuxTransaction transaction_;
};

TEST_F(ValueDumpTest, ScalarsAndFailures) {
  const std::string blank = JuxLib::CJuxResult::GetResultString(OLE_E_BLANK).GetChars();
  const struct {
    CJuxValue value;
    std::string dump;
  } k_cases[] = {
      {Integer(5), "INTEGER 5"},
      {CJuxString::FromCStr("x"), "STRING \"x\""},
      {JuxLib::CJuxBoolean::FromBool(1), "BOOLEAN true"},
      {JuxLib::CJuxEnum::FromInt64(-2), "ENUM -2"},
      {CJuxValue(), "FAILED 0x80040007 " + blank},
      {CJuxValue::Unset(), "FAILED 0x80040007 " + blank},
      {JuxLib::CJuxInterface::FromPointer(nullptr), "FAILED 0x80040007 " + blank},
  };
  for (const auto& test : k_cases) EXPECT_EQ(Dump(test.value), test.dump);
}

TEST_F(ValueDumpTest, ArraysStopAfterTheElementLimit) {
  const struct {
    CJuxValue value;
    DumpLimits limits;
    std::string dump;
  } k_cases[] = {
      {CJuxValueArray::FromString(CJuxString::FromCStr("x")), {}, "STRINGARRAY 1 STRING \"x\""},
      {Integers(2), {}, "INTEGERARRAY 2\n00 = INTEGER 1\n01 = INTEGER 2"},
      {Integers(6),
       {},
       "INTEGERARRAY 6\n00 = INTEGER 1\n01 = INTEGER 2\n02 = INTEGER 3\n03 = INTEGER 4\n..."},
      {Integers(6), {2, 1, 4}, "INTEGERARRAY 6\n  00 = INTEGER 1\n  ..."},
      {Integers(3), {0, 0, 4}, "INTEGERARRAY 3\n..."},
  };
  for (const auto& test : k_cases) EXPECT_EQ(Dump(test.value, test.limits), test.dump);
}

TEST_F(ValueDumpTest, NestingStopsAtTheDepthLimit) {
  // A dictionary inside an aggregate inside a dictionary.
  CJuxAggregate box = CJuxAggregate::Create(JuxLib::Store::Get().MakeObject(kBox));
  ASSERT_EQ(
      box.SetAttributeValue(JuxLib::Store::Get().MakeObject(kInner), Dictionary("n", Integer(1))),
      S_OK);
  const CJuxValue outer = Dictionary("box", box);

  const std::string full = Dump(outer, {0, 4, 8});
  EXPECT_NE(full.find("DICTIONARY entries 1 flags 0x"), std::string::npos) << full;
  EXPECT_NE(full.find("AGGREGATE "), std::string::npos) << full;
  EXPECT_NE(full.find("INTEGER 1"), std::string::npos) << full;

  EXPECT_EQ(Dump(outer, {4, 4, 4}), "DICTIONARY \n    ...");
  EXPECT_EQ(Dump(outer, {1, 4, 3}),
            "DICTIONARY entries 1 flags 0x0\n"
            " 00 box              AGGREGATEARRAY 1 AGGREGATE JUXSYSTEM@1.1:box\n"
            "  JUXSYSTEM@1.1:inner            = DICTIONARYARRAY 1 DICTIONARY \n"
            "   ...");
}

TEST_F(ValueDumpTest, ConvertedDumpsOfOtherValuesAreInvalid) {
  std::string text;
  DumpDictionary(text, CJuxDictionary::FromValue(Integer(1)), transaction_, {});
  EXPECT_TRUE(text.starts_with("DICTIONARY ")) << text;
  DumpObject(text, JuxLib::CJuxObject(), transaction_, {});
  EXPECT_TRUE(text.starts_with("OBJECT FAILED 0x")) << text;
}

}  // namespace
