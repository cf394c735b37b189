// The items of a posted page read through the recording controls in their
// reading mode, in process: values of four kinds stored into a card, read
// errors of the fields whose text is no value, and the fields that store
// nothing.
#include "posted/itemread.h"

#include "generation/testing/pagetest.h"
#include "generation/testing/recordingregistry.h"
#include "h/juxrefs.h"
#include "juxlib/attributeload.h"
#include "posted/postedindex.h"
#include "posted/testing/readingcontrol.h"
#include "viewtree/inplace/postedfieldlist.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxValue;
namespace Meta = JuxLib::Meta;

constexpr JuxLib::ObjectId kDue = JuxLib::MakeId(500, 7500);
constexpr JuxLib::ObjectId kKeywords = JuxLib::MakeId(500, 7501);
constexpr JuxLib::ObjectId kCount = JuxLib::MakeId(500, 7502);
constexpr JuxLib::ObjectId kCard = JuxLib::MakeId(500, 7503);
constexpr JuxLib::ObjectId kCardObject = JuxLib::MakeId(500, 7504);

class ItemReadTest : public PageTest {
 protected:
  static void SetUpTestSuite() {
    InstallRecordingRegistry(testing::TempDir());
    InstallEngineServiceGetter(&GetEngineViewService);
  }

  void SetUp() override {
    PageTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("itemread");
    b.Attribute(kDue, "due", Meta::kDateTimeAttribute, Meta::Sys(19));
    b.Attribute(kKeywords, "keywords", Meta::kStringAttribute, Meta::Sys(12), true);
    b.Attribute(kCount, "count", Meta::kIntegerAttribute, Meta::Sys(13));
    b.Class(kCard, "Card", {Meta::kComponentObject}, {Documents::kTitle, kCount, kDue, kKeywords});
    b.Object(kCardObject, kCard, "card");
    b.Set(kCardObject, Documents::kTitle, Text("old"));
    b.Set(kCardObject, kCount, JuxLib::CJuxInteger::FromInt64(3));
    b.Set(kCardObject, kDue, JuxLib::CJuxDateTime::FromDateTime({2026, 1, 2, 0, 0, 0}));
    b.Set(kCardObject, kKeywords,
          JuxLib::CJuxValueArray::FromString(JuxLib::CJuxString::FromCStr("a")));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    context_.object = Object(kCardObject);
    view_.flat_view.Reset(false);
    controls_.SetKnobs("read");
    for (const JuxLib::ObjectId attribute : {Documents::kTitle, kCount, kDue, kKeywords}) {
      AddItem(attribute, true);
    }
    AddItem(Documents::kTitle, false);
  }
  void TearDown() override {
    controls_.SetKnobs("");
    PageTest::TearDown();
  }

  void AddItem(JuxLib::ObjectId attribute, bool edit) {
    auto* item = new Item(0, 0);
    item->active = true;
    item->edit = edit;
    item->changeable = edit;
    ASSERT_EQ(item->attribute_path.Append(Object(attribute), true, 0), S_OK);
    GiveReadingControl(*item);
    page_.items.Append(item);
  }

  // Reads the fields `posted` ({name, text}) of page 0.
  HRESULT Read(const std::vector<std::pair<const char*, const char*>>& posted, bool& changed) {
    source_.Release();
    for (const auto& [name, text] : posted) {
      const WytGuiBase::AnsiStr value(text);
      EXPECT_TRUE(source_.Append(WytGuiBase::AnsiStr(name), value, value));
    }
    source_.offset = 1;
    PostedFieldList group;
    if (const HRESULT read = ReadPostedIndex(source_, group, true, true); read != S_OK) {
      return read;
    }
    changed = false;
    return ReadPageItems(page_, context_, group, {}, changed);
  }
  std::string Stored(JuxLib::ObjectId attribute) const {
    const CJuxValue value =
        Object(kCardObject).GetAttribute(context_.transaction, Object(attribute));
    const JuxLib::CJuxValueArray values = JuxLib::CJuxValueArray::FromValue(value);
    std::string text;
    for (std::uint32_t i = 0; i < values.GetCount(); ++i) {
      if (i > 0) text += ",";
      JuxLib::CJuxString shown;
      text += JuxLib::CJuxString::GetChars(values[i]) != nullptr &&
                      values[i].GetTag() == JuxLib::JuxTag::kString
                  ? JuxLib::CJuxString::GetChars(values[i])
                  : std::to_string(values[i].ToInteger());
    }
    return text;
  }
  std::vector<std::string> ErrorFields() const {
    std::vector<std::string> fields;
    const JuxLib::CJuxValueArray& names = context_.read_errors.field_names;
    for (std::uint32_t i = 0; i < names.GetCount(); ++i) fields.push_back(TextOf(names[i]));
    return fields;
  }

  RecordingControls controls_;
  Page page_;
  PostedFieldList source_;
};

TEST_F(ItemReadTest, EachInputItemStoresItsPostedValueOfItsKind) {
  ASSERT_TRUE(controls_.Loaded());
  bool changed = false;
  ASSERT_EQ(
      Read({{"f0_0", "new"}, {"f0_1", "12"}, {"f0_2", "2026-12-20"}, {"f0_3", "x\ny"}}, changed),
      S_OK);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Stored(Documents::kTitle), "new");
  EXPECT_EQ(Stored(kCount), "12");
  WytGuiBase::DateTime due;
  JuxLib::CJuxDateTime::Unpack(
      Object(kCardObject).GetAttributeValue(context_.transaction, Object(kDue), 0), due);
  EXPECT_EQ(due, (WytGuiBase::DateTime{2026, 12, 20, 0, 0, 0}));
  EXPECT_EQ(Stored(kKeywords), "x,y");
  EXPECT_TRUE(ErrorFields().empty());
}

TEST_F(ItemReadTest, ATextThatIsNoValueIsAReadErrorOfItsFieldAndStoresNothing) {
  bool changed = false;
  ASSERT_EQ(Read({{"f0_0", "new"}, {"f0_1", "twelve"}, {"f0_2", "20.12.2026"}}, changed), S_OK);
  EXPECT_EQ(ErrorFields(), (std::vector<std::string>{"0_1", "0_2"}));
  EXPECT_EQ(Stored(kCount), "3");
  EXPECT_EQ(Stored(Documents::kTitle), "new") << "the other fields are read";
  EXPECT_NE(TextOf(context_.read_errors.error_texts[0]).find("twelve"), std::string::npos)
      << "the field's error is the control's";
}

// A field beyond the page's items is a read error of its own, never dropped
// without a word.
TEST_F(ItemReadTest, AFieldBeyondThePagesItemsIsAReadError) {
  bool changed = false;
  ASSERT_EQ(Read({{"f0_0", "new"}, {"f0_9", "beyond"}}, changed), S_OK);
  EXPECT_EQ(ErrorFields(), std::vector<std::string>{"0_9"});
  EXPECT_NE(TextOf(context_.read_errors.error_texts[0]).find("\"f0_9\", which is no field"),
            std::string::npos)
      << TextOf(context_.read_errors.error_texts[0]);
}

TEST_F(ItemReadTest, FieldsThatWereNoInputsStoreNothing) {
  bool changed = false;
  ASSERT_EQ(Read({{"f0_4", "forged"}}, changed), S_OK);
  EXPECT_FALSE(changed);
  EXPECT_EQ(Stored(Documents::kTitle), "old") << "item 4 is shown read-only";
  ASSERT_EQ(context_.transaction.SetVariable(*JuxRef_TxVarEngine(), 17, *JuxRef_Boolean(),
                                             JuxLib::CJuxBoolean::FromBool(true)),
            S_OK);
  ASSERT_EQ(Read({{"f0_0", "new"}}, changed), S_OK);
  EXPECT_EQ(Stored(Documents::kTitle), "old") << "under the display-only switch";
  ASSERT_EQ(context_.transaction.SetVariable(*JuxRef_TxVarEngine(), 17, *JuxRef_Boolean(),
                                             JuxLib::CJuxBoolean::FromBool(false)),
            S_OK);
  context_.zoom_read_only = true;
  ASSERT_EQ(Read({{"f0_0", "new"}}, changed), S_OK);
  EXPECT_EQ(Stored(Documents::kTitle), "old") << "in a read-only zoom level";
  EXPECT_EQ(context_.read_values.GetCount(), 0u) << "no value was read";
  context_.zoom_read_only = false;
  ASSERT_EQ(Read({{"f0_0", "new"}}, changed), S_OK);
  EXPECT_EQ(Stored(Documents::kTitle), "new") << "an input again";
  EXPECT_EQ(context_.read_values.GetCount(), 1u) << "the value read is recorded";
  EXPECT_TRUE(ErrorFields().empty());
}

TEST_F(ItemReadTest, TheObjectIsLoadedWholeOnceBeforeItsFieldsAreRead) {
  JuxLib::LastAttributeLoad() = {};
  bool changed = false;
  ASSERT_EQ(Read({{"f0_0", "new"}, {"f0_1", "12"}}, changed), S_OK);
  EXPECT_EQ(JuxLib::LastAttributeLoad().calls, 1u);
  EXPECT_TRUE(JuxLib::LastAttributeLoad().all);
}

TEST_F(ItemReadTest, IndicesOutOfOrderFailTheRead) {
  bool changed = false;
  EXPECT_TRUE(FAILED(Read({{"f0_1", "12"}, {"f0_0", "new"}}, changed)));
  EXPECT_TRUE(FAILED(Read({{"f0_x", "new"}}, changed)));
}

}  // namespace
