// Access keys: caption markers, the keys a view hands out and the keys the
// web configuration assigns to captions.
#include "viewtree/branches/accesskeys.h"

#include "language/expressions/kernelbooleanexpression.h"
#include "viewtree/branches/accesskeymarker.h"
#include "viewtree/branches/chooseaccesskey.h"
#include "viewtree/branches/takeaccesskey.h"
#include "viewtree/testing/branchmodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ModelBuilder;
using JuxLib::ObjectId;
using WytGuiBase::AnsiStr;

TEST(AccessKeyMarkerTest, ExtractAccessKey) {
  struct Case {
    const char* caption;
    const char* key;
    const char* left;
  } const cases[] = {
      {"Sa&ve", "V", "Save"},
      {"&&Save", "", "&Save"},
      {"A && B &c && &d", "C", "A & B c && &d"},
      {"Tail&", "", "Tail"},
      {"No marker", "", "No marker"},
      {"", "", ""},
      {"&\xC3\xA4rger", "\xC3\x84", "\xC3\xA4rger"},
      {"&\xC3\xA9t\xC3\xA9", "\xC3\x89", "\xC3\xA9t\xC3\xA9"},
      {"&\xE2\x82\xAC", "\xE2\x82\xAC", "\xE2\x82\xAC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    AnsiStr caption(c.caption);
    EXPECT_EQ(ExtractAccessKey(caption).View(), c.key);
    EXPECT_EQ(caption.View(), c.left);
  }
}

TEST(AccessKeyMarkerTest, GetAccessKeyMarkerRemovesEveryMarker) {
  AnsiStr caption("A && B &c && &d&");
  EXPECT_EQ(GetAccessKeyMarker(caption).View(), "C");
  EXPECT_EQ(caption.View(), "A & B c & d");
}

TEST(TakeAccessKeyTest, RefusesUmlautsAndUsedKeys) {
  AnsiStr used("SA");
  EXPECT_FALSE(TakeAccessKey(&used, AnsiStr("S")));
  for (const char* umlaut : {"\xC3\x84", "\xC3\x96", "\xC3\x9C"}) {
    EXPECT_FALSE(TakeAccessKey(&used, AnsiStr(umlaut))) << umlaut;
    EXPECT_FALSE(TakeAccessKey(nullptr, AnsiStr(umlaut))) << umlaut;
  }
  EXPECT_TRUE(TakeAccessKey(&used, AnsiStr("\xC3\x89")));
  EXPECT_TRUE(TakeAccessKey(nullptr, AnsiStr("S")));
  EXPECT_EQ(used.View(), "SA\xC3\x89");
}

TEST(ChooseAccessKeyTest, Choices) {
  struct Case {
    const char* name;
    const char* caption;
    const char* used;  // null: none given
    const char* key;
    const char* caption_after;
    const char* used_after;
  } const cases[] = {
      {"marked third letter", "Sa&ve", "", "V", "Save", "V"},
      {"marked key used: first free letter", "Sa&ve", "V", "S", "Save", "VS"},
      {"doubled ampersand marks nothing", "R&&D", "", "R", "R&D", "R"},
      {"marked umlaut is skipped", "&\xC3\xA4nderung", "", "N", "\xC3\xA4nderung", "N"},
      {"umlauts of the caption are skipped", "\xC3\x96\xC3\xBC", "", "A", "\xC3\x96\xC3\xBC", "A"},
      {"multi-byte letter", "\xC3\xA9t\xC3\xA9", "", "\xC3\x89", "\xC3\xA9t\xC3\xA9", "\xC3\x89"},
      {"lower-case letters are upper-cased", "ok", "O", "K", "ok", "OK"},
      {"letters used: first of A to Z", "ab", "ABC", "D", "ab", "ABCD"},
      {"no letters: first of A to Z", "12 &&", "A", "B", "12 &", "AB"},
      {"all 26 used", "abc", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "", "abc", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {"no used keys: the marked key", "Sa&ve", nullptr, "V", "Save", nullptr},
      {"no used keys: first letter", "12 go", nullptr, "G", "12 go", nullptr},
      {"no used keys, no letters", "12", nullptr, "", "12", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnsiStr caption(c.caption);
    AnsiStr used(c.used);
    EXPECT_EQ(ChooseAccessKey(caption, c.used != nullptr ? &used : nullptr).View(), c.key);
    EXPECT_EQ(caption.View(), c.caption_after);
    if (c.used_after != nullptr) {
      EXPECT_EQ(used.View(), c.used_after);
    }
  }
}

TEST(AccessKeysTest, FindConfiguredAccessKey) {
  AccessKeys keys;
  keys.names = {AnsiStr("Save"), AnsiStr("Delete")};
  keys.keys = {AnsiStr("F2"), AnsiStr("F8")};
  EXPECT_EQ(FindConfiguredAccessKey(AnsiStr("De&lete"), keys).View(), "F8");
  EXPECT_TRUE(FindConfiguredAccessKey(AnsiStr("save"), keys).IsEmpty()) << "case counts";
  EXPECT_TRUE(FindConfiguredAccessKey(AnsiStr("&&Save"), keys).IsEmpty())
      << "only the first marker goes";
  ASSERT_EQ(keys.in_use.size(), 1u);
  EXPECT_EQ(keys.in_use[0].View(), "F8");
}

TEST(KernelBooleanExpressionTest, BeginsWithBoolean) {
  EXPECT_TRUE(IsKernelBooleanExpression("BOOLEAN(juxobj.x = 1)"));
  EXPECT_TRUE(IsKernelBooleanExpression("BOOLEAN("));
  EXPECT_FALSE(IsKernelBooleanExpression("boolean(1)"));
  EXPECT_FALSE(IsKernelBooleanExpression(" BOOLEAN(1)"));
  EXPECT_FALSE(IsKernelBooleanExpression("BOOLEAN"));
  EXPECT_FALSE(IsKernelBooleanExpression(nullptr));
}

// A web configuration that assigns keys: its key setting names kKeySet,
// whose aggregates pair captions with keys.
class ConfiguredKeysTest : public BranchModelTest {
 protected:
  static constexpr ObjectId kKeySetClass = MakeId(500, 7320);
  static constexpr ObjectId kKeySet = MakeId(500, 7321);
  static constexpr ObjectId kKeyType = MakeId(500, 7322);

  void SetUp() override {
    BranchModelTest::SetUp();
    ModelBuilder b;
    b.Class(kKeySetClass, "KeySet", {JuxLib::Meta::kObject}, {JuxId_accesskeys});
    b.AggregateType(kKeyType, "ConfiguredKey", {JuxId_objcaption, JuxId_accesskeyname});
    b.Object(kKeySet, kKeySetClass, "keyset");
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  static JuxLib::CJuxAggregate Key(const char* caption, const char* key) {
    JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(kKeyType));
    if (caption != nullptr) {
      entry.SetAttribute(
          Object(JuxId_objcaption),
          ModelBuilder::LanguageList({{JuxLib::Testing::Documents::kEnglish, caption}}));
    }
    if (key != nullptr) entry.SetAttributeValue(Object(JuxId_accesskeyname), Text(key));
    return entry;
  }

  static void Configure(std::initializer_list<JuxLib::CJuxValue> entries) {
    CJuxValueArray list;
    for (const JuxLib::CJuxValue& entry : entries) list.Append(entry);
    ModelBuilder b;
    b.Set(kKeySet, JuxId_accesskeys, list);
    b.Set(JuxId_DefaultWebConfiguration, JuxId_accesskeyconfig,
          ModelBuilder::ObjectList({kKeySet}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  static std::vector<std::string> Texts(const std::vector<AnsiStr>& texts) {
    std::vector<std::string> out;
    for (const AnsiStr& text : texts) out.emplace_back(text.View());
    return out;
  }
};

TEST_F(ConfiguredKeysTest, KeysForTheViewsCaptionsThatAreNotUsedYet) {
  ASSERT_NO_FATAL_FAILURE(
      Configure({Key("Save", "F2"), Key("Print", "F3"), Key("Delete", "F2"), Key("Open", "X"),
                 Key(nullptr, "F4"), Key("Close", nullptr), Key("Close", "F9")}));
  AccessKeys keys;
  keys.used = AnsiStr("X");
  CJuxValueArray captions;
  for (const char* caption : {"Save", "Delete", "Open", "Close"}) captions.Append(Text(caption));
  EXPECT_EQ(
      CollectConfiguredAccessKeys(JuxLib::CJuxTransaction(), keys, JuxLib::CJuxValue(), captions),
      S_OK);
  EXPECT_EQ(Texts(keys.names), (std::vector<std::string>{"Save", "Close"}));
  EXPECT_EQ(Texts(keys.keys), (std::vector<std::string>{"F2", "F9"}));
  EXPECT_EQ(keys.used.View(), "XF2F9");
  EXPECT_TRUE(keys.in_use.empty());
}

TEST_F(ConfiguredKeysTest, WithoutCaptionsTheDefinitionsCaptionsCount) {
  ASSERT_NO_FATAL_FAILURE(Configure({Key("Save", "F2"), Key("Print", "F3")}));
  JuxLib::CJuxAggregate definition = JuxLib::CJuxAggregate::Create(Object(JuxId_BranchDefinition));
  definition.SetAttribute(
      Object(JuxId_objcaption),
      ModelBuilder::LanguageList({{JuxLib::Testing::Documents::kEnglish, "&Save"}}));
  CJuxValueArray definitions;
  definitions.Append(definition);
  AccessKeys keys;
  CJuxValueArray captions;
  EXPECT_EQ(CollectConfiguredAccessKeys(JuxLib::CJuxTransaction(), keys, definitions, captions),
            S_OK);
  EXPECT_EQ(captions.GetCount(), 1u);
  EXPECT_EQ(Texts(keys.keys), (std::vector<std::string>{"F2"}));
}

TEST_F(ConfiguredKeysTest, NoKeySetConfiguredLeavesTheKeys) {
  AccessKeys keys;
  CJuxValueArray captions;
  captions.Append(Text("Save"));
  EXPECT_EQ(
      CollectConfiguredAccessKeys(JuxLib::CJuxTransaction(), keys, JuxLib::CJuxValue(), captions),
      S_OK);
  EXPECT_TRUE(keys.keys.empty());
  EXPECT_TRUE(keys.used.IsEmpty());
}

}  // namespace
