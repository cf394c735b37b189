/*
 * Runs JuxGetType over scalars, uniform lists, mixed lists and values without a type, and compares
 * the id of the resulting object. An expected 0 means a blank object.
 */
#include "juxlib/valuetype.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

#include <vector>

namespace JuxLib {
namespace {

using Testing::Documents;

CJuxObject TypeTestObject(ObjectId id) { return Store::Get().MakeObject(id); }

CJuxValue ListValueOf(std::vector<CJuxValue> values) {
  CJuxValueArray list;
  // EXPECT_EQ rather than ASSERT_EQ, which cannot be used in a function that returns a value.
  for (const CJuxValue& value : values) EXPECT_EQ(S_OK, list.Append(value));
  return list;
}

TEST(ValueTypeTest, TypeObjectsOfValues) {
  // Comes before the first MakeObject, since the values below are built from store objects.
  Documents::Load();
  const CJuxObject letter = TypeTestObject(Documents::kLetterObject);
  const CJuxAggregate text = CJuxAggregate::Create(TypeTestObject(Meta::kLanguageString));
  const CJuxAggregate role = CJuxAggregate::Create(TypeTestObject(Meta::kUserRole));
  const CJuxValue string = CJuxString::FromCStr("a");
  const CJuxValue integer = CJuxInteger::FromInt64(1);
  const CJuxValue dictionary = CJuxRuntime::CreateDictionary();
  struct Case {
    CJuxValue value;
    ObjectId expected;
  };
  // Booleans expect the same id alone and in a list. Two aggregates of one type answer that type,
  // while the list of text and role has two types and answers 0, as does the list of a string and
  // an integer.
  const Case cases[] = {
      {string, Meta::Sys(11)},
      {ListValueOf({string, string}), Meta::Sys(12)},
      {integer, Meta::Sys(13)},
      {ListValueOf({integer}), Meta::Sys(14)},
      {CJuxBoolean::FromBool(true), Meta::Sys(17)},
      {ListValueOf({CJuxBoolean::FromBool(true)}), Meta::Sys(17)},
      {CJuxDateTime::FromDateTime({2024, 1, 1, 0, 0, 0}), Meta::Sys(19)},
      {letter, Meta::Sys(38)},
      {ListValueOf({letter, letter}), Meta::Sys(40)},
      {CJuxInterface::FromPointer(nullptr), 0},
      {dictionary, Meta::Sys(5438)},
      {ListValueOf({dictionary}), Meta::Sys(5439)},
      {text, Meta::kLanguageString},
      {ListValueOf({text, text}), Meta::kLanguageString},
      {ListValueOf({text, role}), 0},
      {CJuxEnum::FromInt64(1), 0},
      {ListValueOf({string, integer}), 0},
      {CJuxValueArray(), 0},
      {CJuxValue(), 0},
  };
  for (const Case& c : cases) {
    // A mismatch prints the value's type number and the expected address, which tells the cases
    // apart.
    EXPECT_EQ(JuxGetType(c.value).GetID(), c.expected)
        << static_cast<int>(c.value.GetType()) << " expected "
        << Address::FromID(c.expected).ToString();
  }
}

}  // namespace
}  // namespace JuxLib
