/*
 * Tries the attribute members of CJuxValue on an object, an aggregate and a plain string, and
 * GetStr along paths of one and two steps. The fixture commits the definitions first and then the
 * values that use them. The tests work in the open transaction tx_ and never commit it, so their
 * writes show only there or, for an aggregate, in the value that was written.
 */
#include "juxlib/valueattribute.h"

#include "h/juxvaluearray.h"
#include "juxlib/kernelerror.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/session.h"
#include "juxlib/testing/texts.h"

#include <gtest/gtest.h>

#include <string>

namespace JuxLib {
namespace {

using Testing::Documents;

constexpr ObjectId kState = MakeId(500, 30);
constexpr ObjectId kStateType = MakeId(500, 31);
constexpr ObjectId kTitles = MakeId(500, 32);
constexpr ObjectId kRelated = MakeId(500, 33);
constexpr ObjectId kSecond = MakeId(500, 102);

CJuxObject AttributeTestObject(ObjectId id) { return Store::Get().MakeObject(id); }
using JuxLib::Testing::Chars;

// Uses EXPECT_EQ because a fatal assertion would need a function that returns void. The order of
// the ids is the order of the steps.
CJuxValue Path(std::initializer_list<ObjectId> attributes) {
  CJuxValueArray path;
  for (ObjectId attribute : attributes)
    EXPECT_EQ(S_OK, path.Append(AttributeTestObject(attribute)));
  return path;
}

// The documents model with a second letter, an enumeration, a multilingual
// attribute and a relation from the first letter to the second.
class ValueAttributeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    ModelBuilder b;
    b.SetEntry("paths");
    b.EnumerationType(
        kStateType, "State",
        {{1, "DRAFT", {{Documents::kEnglish, "Draft"}, {Documents::kGerman, "Entwurf"}}},
         {2, "FINAL", {}}});
    b.Attribute(kState, "state", Meta::kEnumAttribute, kStateType);
    b.Attribute(kTitles, "titles", Meta::kAggregateAttribute, Meta::kLanguageString, true);
    b.Attribute(kRelated, "related", Meta::kObjectAttribute, Meta::Sys(40), true);
    b.AddClassAttributes(Documents::kDocument, {kState, kTitles, kRelated});
    b.Object(kSecond, Documents::kLetter, "second");
    b.Names(ObjectKey{kSecond, 0}, {{Documents::kEnglish, "Second letter"}});
    ASSERT_TRUE(b.Commit()) << b.GetError();

    // A second builder, since these values refer to the letter and the attributes that the first
    // commit has to bring in.
    ModelBuilder values;
    values.SetEntry("values");
    // Only the first letter is given a relation. The second has none, and the case {kRelated,
    // kRelated} relies on that to come out empty.
    values.Set(Documents::kLetterObject, kRelated, ModelBuilder::ObjectList({kSecond}));
    values.Set(kSecond, kState, CJuxEnum::FromInt64(1));
    values.Set(kSecond, kTitles,
               ModelBuilder::LanguageList(
                   {{Documents::kEnglish, "Hello"}, {Documents::kGerman, "Hallo"}}));
    values.Set(kSecond, Documents::kPages, CJuxInteger::FromInt64(4));
    ASSERT_TRUE(values.Commit()) << values.GetError();
  }

  // Members are built before SetUp runs, so this transaction is older than the model. It still
  // reads what SetUp commits, as it holds no changes of its own when a test begins.
  CJuxTransaction tx_{CJuxTransaction::kCreateNew};
  CJuxValue letter_ = AttributeTestObject(Documents::kLetterObject);
};

TEST_F(ValueAttributeTest, ObjectsReadAndWriteThroughTheStore) {
  const CJuxObject pages = AttributeTestObject(Documents::kPages);
  EXPECT_EQ(Chars(letter_.GetAttributeValue(tx_, AttributeTestObject(Documents::kTitle))),
            "Dear Anna");
  EXPECT_TRUE(letter_.HasAttribute(tx_, pages).ToBoolean());
  EXPECT_FALSE(letter_.HasAttribute(tx_, AttributeTestObject(Meta::kUserRoles)).ToBoolean());

  // The letter starts with one page value, 3, so index 1 is the count and appends 5. Removing
  // index 0 below then moves 5 to the front, where the read after it finds it.
  ASSERT_EQ(letter_.SetAttributeValue(tx_, pages, CJuxInteger::FromInt64(5), 1), S_OK);
  EXPECT_EQ(letter_.GetAttributeValueCount(tx_, pages), 2u);
  ASSERT_EQ(letter_.SetAttributeValue(tx_, pages, CJuxValue(), 0), S_OK) << "blank removes";
  EXPECT_EQ(letter_.GetAttributeValue(tx_, pages).ToInteger(), 5);
  ASSERT_EQ(letter_.SetAttribute(tx_, pages, CJuxValueArray()), S_OK);
  EXPECT_EQ(letter_.GetAttributeValueCount(tx_, pages), 0u);

  // A one-element list holding the object works as the object.
  const CJuxValue list = CJuxValueArray::FromObject(letter_);
  EXPECT_EQ(Chars(list.GetAttributeValue(tx_, AttributeTestObject(Documents::kTitle))),
            "Dear Anna");

  // The user changes last, because the writes above need rights that Bob lacks. A refused read
  // carries the error as the status of the value it returns, a refused write returns it directly.
  Testing::ScopedSession session;
  session.Set(Documents::kBob);
  EXPECT_EQ(letter_.GetAttribute(tx_, pages).GetResult(), GetErrorCode(Meta::kErrNoReadAccess));
  EXPECT_EQ(letter_.SetAttribute(tx_, pages, CJuxValueArray()),
            GetErrorCode(Meta::kErrNoChangeAccess));
}

TEST_F(ValueAttributeTest, AggregatesChangeOnlyTheirOwnHolder) {
  const CJuxObject text = AttributeTestObject(Meta::kLangText);
  const CJuxAggregate original = CJuxAggregate::Create(AttributeTestObject(Meta::kLanguageString));
  // Now two values hold the same aggregate. The write below changes a separate holder and stores
  // it in `holder`, so `original` still counts 0 values.
  CJuxValue holder = original;
  ASSERT_EQ(holder.SetAttributeValue(tx_, text, CJuxString::FromCStr("one")), S_OK);
  EXPECT_EQ(Chars(holder.GetAttributeValue(tx_, text)), "one");
  EXPECT_EQ(holder.GetAttributeValueCount(tx_, text), 1u);
  EXPECT_EQ(original.GetAttribute(text).GetValueCount(), 0u) << "copy on write";
  EXPECT_TRUE(holder.HasAttribute(tx_, text).ToBoolean());
  // This aggregate has a type, so the type's list of attributes answers, and the title is not in
  // it.
  EXPECT_FALSE(holder.HasAttribute(tx_, AttributeTestObject(Documents::kTitle)).ToBoolean());

  // With the aggregate inside a list, the writes take the branch that replaces element 0. `list`
  // then reads "two" while `holder` keeps "one".
  CJuxValue list = CJuxValueArray::FromAggregate(holder);
  ASSERT_EQ(list.SetAttribute(tx_, text, CJuxValueArray::FromString(CJuxString::FromCStr("two"))),
            S_OK);
  EXPECT_TRUE(list.IsArray()) << "a list of one stays a list";
  EXPECT_EQ(Chars(list.GetAttributeValue(tx_, text)), "two");
  EXPECT_EQ(Chars(holder.GetAttributeValue(tx_, text)), "one");
  ASSERT_EQ(list.SetAttributeValue(tx_, text, CJuxValue(), 0), S_OK);
  EXPECT_EQ(list.GetAttributeValueCount(tx_, text), 0u);
}

// A string stands for the values that are neither object nor aggregate. Its reads look just like
// those of an empty attribute, so only the writes tell a caller that the value was of the wrong
// kind.
TEST_F(ValueAttributeTest, OtherValuesHoldNoAttributes) {
  CJuxValue text = CJuxString::FromCStr("text");
  const CJuxObject title = AttributeTestObject(Documents::kTitle);
  EXPECT_EQ(text.GetAttribute(tx_, title).GetResult(), OLE_E_BLANK);
  EXPECT_EQ(text.GetAttributeValueCount(tx_, title), 0u);
  EXPECT_FALSE(text.HasAttribute(tx_, title).ToBoolean());
  EXPECT_EQ(text.SetAttribute(tx_, title, CJuxValueArray()), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(text.SetAttributeValue(tx_, title, CJuxValue()), DISP_E_TYPEMISMATCH);
}

TEST_F(ValueAttributeTest, DisplayTextsAlongPaths) {
  const CJuxObject english = AttributeTestObject(Documents::kEnglish);
  const CJuxObject german = AttributeTestObject(Documents::kGerman);
  struct Case {
    CJuxValue path;
    // Refers to `english` or `german` above, which live longer than the table.
    const CJuxObject& language;
    const char* expected;
  };
  // The first case passes the attribute itself as the path, the others a list. The two cases with
  // kState differ only in the language, so the text has to follow that argument and not the user's
  // own language.
  const Case cases[] = {
      {AttributeTestObject(Documents::kTitle), english, "Dear Anna"},
      {Path({Documents::kPages}), english, "3"},
      {Path({kRelated}), english, "Second letter"},
      {Path({kRelated, kState}), english, "Draft"},
      {Path({kRelated, kState}), german, "Entwurf"},
      {Path({kRelated, kTitles}), german, "Hallo"},
      {Path({kRelated, kRelated}), english, ""},
  };
  for (const Case& c : cases) {
    const CJuxString text = letter_.GetStr(tx_, c.path, c.language, 0);
    // The case without a text may come back as an empty string or as blank, so OLE_E_BLANK passes
    // too; any other failure does not.
    EXPECT_TRUE(SUCCEEDED(text.GetResult()) || text.GetResult() == OLE_E_BLANK);
    EXPECT_EQ(Chars(text), c.expected);
  }

  // Both letters are holders of the first step, so their pages 3 and 4 are joined in the order of
  // the list.
  CJuxValueArray both;
  ASSERT_EQ(S_OK, both.Append(letter_));
  ASSERT_EQ(S_OK, both.Append(AttributeTestObject(kSecond)));
  EXPECT_EQ(Chars(both.GetStr(tx_, Path({Documents::kPages}), english, 0)), "3, 4");
  // The first step reaches the title, a string, and the second finds no attributes on it. The
  // error must show in the status of the text and, checked right after the call, as the current
  // kernel error.
  EXPECT_EQ(
      letter_.GetStr(tx_, Path({Documents::kTitle, Documents::kPages}), english, 0).GetResult(),
      GetErrorCode(kErrNoPathValue));
  EXPECT_EQ(GetKernelError().error, kErrNoPathValue);
  // A blank value is a path of no steps, which is an error and not an empty text.
  EXPECT_EQ(letter_.GetStr(tx_, CJuxValue(), english, 0).GetResult(), E_INVALIDARG);
}

}  // namespace
}  // namespace JuxLib
