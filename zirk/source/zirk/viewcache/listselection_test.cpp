/*
 * Runs StoreListSelection on a runtime dictionary and reads the entries back by key. The first
 * test carries one dictionary through a chain of cases, so their order matters; the other two
 * cover an empty column text and a result without a field name. Entry renders an entry as a short
 * text, so that one comparison checks presence, length and first element.
 */
#include "viewcache/listselection.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/testing/documents.h"
#include "viewcache/viewresult.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::Testing::Documents;

// SetUp loads the documents before it creates the dictionary. gtest builds a new fixture for each
// test, so entries pass between the cases of one test but not between tests.
class ListSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    dictionary_ = CJuxDictionary::FromValue(JuxLib::CJuxRuntime::CreateDictionary());
  }
  static CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }
  // The entry as "count:first element" (a text or an integer), "-" when
  // missing.
  std::string Entry(const char* key) const {
    if (!dictionary_.HasEntry(key)) return "-";
    const CJuxValue entry = dictionary_.GetEntry(key);
    const CJuxValue& first = CJuxValueArray::GetData(entry)[0];
    // Anything but a text goes through ToInteger, so the force entry [true] is shown as "1:1".
    const std::string shown = first.GetTag() == JuxLib::JuxTag::kString
                                  ? JuxLib::CJuxString::GetChars(first)
                                  : std::to_string(first.ToInteger());
    return std::to_string(entry.GetValueCount()) + ":" + shown;
  }

  CJuxDictionary dictionary_;
};

TEST_F(ListSelectionTest, TheSelectionOfTheBranchFieldIsKeptUnderItsName) {
  const CJuxValue one = JuxLib::CJuxInteger::FromInt64(1);
  const CJuxValue two = JuxLib::CJuxInteger::FromInt64(2);
  const CJuxValue pair[] = {one, two};
  // The expected texts describe the dictionary after each case: the second still shows the "2:1"
  // stored by the first, the third clears it, and the fourth stores the single object 2 as "1:2".
  const struct {
    const char* what;
    CJuxValue objects;
    CJuxValue indices;
    CJuxValue column;
    bool force;
    const char* selection;
    const char* forced;
    const char* column_entry;
  } cases[] = {
      {"objects and a column", CJuxValueArray::FromValues(pair, 2), CJuxValue(), Text("title"),
       false, "2:1", "-", "1:title"},
      {"indices alone keep the selection, no column removes it", CJuxValue(),
       CJuxValueArray::FromValues(&one, 1), CJuxValue(), false, "2:1", "-", "-"},
      {"neither removes it", CJuxValue(), CJuxValue(), CJuxValue(), false, "-", "-", "-"},
      {"forced", CJuxValueArray::FromValues(&two, 1), CJuxValue(), CJuxValue(), true, "1:2", "1:1",
       "-"},
  };
  for (const auto& c : cases) {
    ViewResult result;
    result.branch_field = Text("f3_1");
    result.selected_objects = c.objects;
    result.selected_indices = c.indices;
    result.selected_column = c.column;
    EXPECT_EQ(StoreListSelection(result, dictionary_, c.force), S_OK) << c.what;
    EXPECT_EQ(Entry("f3_1_selection"), c.selection) << c.what;
    EXPECT_EQ(Entry("f3_1_selectionforce"), c.forced) << c.what;
    EXPECT_EQ(Entry("f3_1_selectioncolumn"), c.column_entry) << c.what;
  }
}

TEST_F(ListSelectionTest, AnEmptyColumnRemovesTheOlderOne) {
  const CJuxValue old_column = Text("title");
  // The older column is stored first, so the "-" at the end proves a removal and not an entry that
  // never existed.
  ASSERT_EQ(
      dictionary_.SetEntry("f3_1_selectioncolumn", CJuxValueArray::FromValues(&old_column, 1)),
      S_OK);
  ViewResult result;
  result.branch_field = Text("f3_1");
  result.selected_column = Text("");
  EXPECT_EQ(StoreListSelection(result, dictionary_, false), S_OK);
  EXPECT_EQ(Entry("f3_1_selectioncolumn"), "-");
}

TEST_F(ListSelectionTest, WithoutAFieldNameTheDictionaryIsNotTouched) {
  const CJuxValue kept = Text("kept");
  // This is the key an empty field name would produce. Without the early return the empty result
  // would clear it, and the test would see the entry vanish.
  ASSERT_EQ(dictionary_.SetEntry("_selection", CJuxValueArray::FromValues(&kept, 1)), S_OK);
  ViewResult result;
  EXPECT_EQ(StoreListSelection(result, dictionary_, true), S_OK);
  EXPECT_EQ(dictionary_.GetEntryCount(), 1u);
  EXPECT_EQ(Entry("_selection"), "1:kept");
}

}  // namespace
