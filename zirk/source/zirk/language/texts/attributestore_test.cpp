/*
 * Drives StoreIntoValuePath with hand-built paths, to reach flags, indexes, overrides and missing
 * definitions that step texts do not produce. Results are read back from the app object through
 * the fixture's transaction. Tests that loop over cases call SetUp again for each one, so that a
 * case starts with a new model and transaction.
 */
#include "language/texts/attributestore.h"

#include "h/juxvaluearray.h"
#include "language/testing/steptextmodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace StepTextModel;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

using TextList = std::vector<std::string>;

class AttributeStoreTest : public Fixture {
 protected:
  // A path of `definitions`, each step with `flag` and index `index`.
  static AttributePath Path(std::initializer_list<ObjectId> definitions, const CJuxValue& flag,
                            std::int64_t index = 0) {
    AttributePath path;
    for (ObjectId definition : definitions) {
      // Fills the lists directly because AttributePath::Append takes a bool, and the tests also
      // need integers, texts and empty values as flags.
      path.definitions.Append(Object(definition));
      path.flags.Append(flag);
      path.indexes.Append(JuxLib::CJuxInteger::FromInt64(index));
    }
    return path;
  }
  static CJuxValue Yes() { return JuxLib::CJuxBoolean::FromBool(true); }

  HRESULT Store(const AttributePath& path, const char* text) {
    // `app` is only a local handle to the object. The stored text is found again through the
    // transaction, so ValuesOf can make its own.
    CJuxValue app = Object(kApp);
    return StoreIntoValuePath(path, transaction_, app, CJuxString::FromCStr(text), 0, false);
  }
  TextList ValuesOf(ObjectId attribute) const {
    const CJuxValue values = Object(kApp).GetAttribute(transaction_, Object(attribute));
    TextList texts;
    for (std::uint32_t i = 0; i < values.GetValueCount(); ++i) {
      texts.emplace_back(CJuxString::GetChars(JuxLib::CJuxValueArray::GetData(values)[i]));
    }
    return texts;
  }
};

TEST_F(AttributeStoreTest, AStepsFlagDecidesWhetherTheStoreGoesOn) {
  // Separates the two ways of not storing: a flag that is present but not passable answers S_OK,
  // while a missing flag answers OLE_E_BLANK. The text "1" is in the first group because its type
  // does not count, whatever it says.
  const struct {
    const char* what;
    CJuxValue flag;
    HRESULT result;
    bool stored;
  } cases[] = {
      {"true", JuxLib::CJuxBoolean::FromBool(true), S_OK, true},
      {"an integer 2", JuxLib::CJuxInteger::FromInt64(2), S_OK, true},
      {"an enumeration 1", JuxLib::CJuxEnum::FromInt64(1), S_OK, true},
      {"false", JuxLib::CJuxBoolean::FromBool(false), S_OK, false},
      {"an integer 0", JuxLib::CJuxInteger::FromInt64(0), S_OK, false},
      {"a text", CJuxString::FromCStr("1"), S_OK, false},
      {"no flag", CJuxValue(), OLE_E_BLANK, false},
  };
  for (const auto& c : cases) {
    // Without a fresh start, the title stored by the first case would still be there when a later
    // case expects none.
    SetUp();
    EXPECT_EQ(Store(Path({kTitle}, c.flag), "stored"), c.result) << c.what;
    EXPECT_EQ(ValuesOf(kTitle), c.stored ? TextList{"stored"} : TextList{}) << c.what;
  }
}

TEST_F(AttributeStoreTest, AStepWithoutDefinitionStoresNothing) {
  AttributePath path = Path({kAddress}, Yes());
  // The first step is valid and the address is empty, so the walk creates an aggregate before it
  // meets the blank definition at the second step. The failure comes back before the write-back,
  // which the second check confirms.
  path.definitions.Append(CJuxValue());
  path.flags.Append(Yes());
  path.indexes.Append(JuxLib::CJuxInteger::FromInt64(0));
  EXPECT_EQ(Store(path, "x"), OLE_E_BLANK);
  EXPECT_FALSE(JuxLib::HasValue(Object(kApp).GetAttributeValue(transaction_, Object(kAddress))))
      << "the aggregate made on the way is not written back";
}

TEST_F(AttributeStoreTest, AStepThroughAPlainValueFailsAndChangesNothing) {
  // The title has to hold a text first. If it were empty, the walk would fail earlier, in
  // CreateIntermediateObject, with a different report.
  ASSERT_EQ(Store(Path({kTitle}, Yes()), "plain"), S_OK);
  EXPECT_TRUE(FAILED(Store(Path({kTitle, kCity}, Yes()), "x")));
  EXPECT_EQ(LastError(journal_).rfind("cannot store into value", 0), 0u) << LastError(journal_);
  EXPECT_EQ(ValuesOf(kTitle), TextList{"plain"});
}

TEST_F(AttributeStoreTest, ThePathsMultipleOverrideDecidesHowTheLastStepStores) {
  const struct {
    const char* what;
    CJuxValue multiple;
    TextList expected;
  } cases[] = {
      {"the definition: a list is replaced", CJuxValue(), {"new"}},
      {"overridden as single: the value at the index",
       JuxLib::CJuxBoolean::FromBool(false),
       {"a", "new", "c"}},
  };
  for (const auto& c : cases) {
    SetUp();
    CJuxValue app = Object(kApp);
    for (const char* keyword : {"a", "b", "c"}) {
      // Appending ignores the path's index 0, so the three keywords land at 0, 1 and 2.
      ASSERT_EQ(StoreIntoValuePath(Path({kKeywords}, Yes()), transaction_, app,
                                   CJuxString::FromCStr(keyword), 0, true),
                S_OK);
    }
    // Index 1 points at "b". It matters only in the case overridden as single, because replacing
    // the list does not look at the index.
    AttributePath path = Path({kKeywords}, Yes(), 1);
    path.multiple = c.multiple;
    EXPECT_EQ(Store(path, "new"), S_OK) << c.what;
    EXPECT_EQ(ValuesOf(kKeywords), c.expected) << c.what;
  }
}

}  // namespace
