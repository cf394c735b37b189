#include "juxlib/juxruntime.h"
#include "language/testing/steptextmodel.h"
#include "viewcache/readerrors.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/appview.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace {

using namespace StepTextModel;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

class ItemStoreTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    context_ = ViewProcessContext(transaction_);
    context_.object = Object(kApp);
    context_.variables = JuxLib::CJuxRuntime::CreateDictionary();
    context_.app_view = &view_;
    view_.store_branch_values = true;
    item_ = std::make_unique<Item>(0, 0);
    Prepare(*item_, {kTitle});
  }
  static void Prepare(Item& item, std::initializer_list<ObjectId> path) {
    item.identifier_path = WytGuiBase::AnsiStr("field");
    item.changeable = true;
    for (ObjectId id : path) item.attribute_path.Append(Object(id), true, 0);
  }
  std::string Title(const JuxLib::CJuxTransaction& transaction, ObjectId object = kApp) const {
    return CJuxString::GetChars(
        Object(object).GetAttributeValue(transaction, Object(kTitle)).Scalar());
  }
  std::string Variable(const char* name) const {
    CJuxValue value;
    if (context_.GetVariable(name, &value) != S_OK) return "<none>";
    return CJuxString::GetChars(value.Scalar());
  }
  static CJuxValue Text(const char* text) { return CJuxString::FromCStr(text); }

  AppView view_;
  ViewProcessContext context_;
  std::unique_ptr<Item> item_;
};

TEST_F(ItemStoreTest, AStoredValueIsAChangeOnlyWhereTheItemMayReportOne) {
  const struct {
    const char* what;
    const char* old_value;
    const char* new_value;
    bool changeable;
    bool keep_unchanged;
    bool changed;
  } cases[] = {
      {"a new value", "old", "new", true, false, true},
      {"the first value", nullptr, "new", true, false, true},
      {"the same value", "same", "same", true, false, false},
      {"an item the user may not change", "old", "new", false, false, false},
      {"an item that keeps its values unchanged", "old", "new", true, true, false},
  };
  for (const auto& c : cases) {
    SetUp();
    item_->changeable = c.changeable;
    item_->keep_unchanged = c.keep_unchanged;
    bool changed = false;
    if (c.old_value != nullptr) {
      ASSERT_EQ(item_->StoreAttribute(context_, Text(c.old_value), false, 0, {}, changed), S_OK);
    }
    EXPECT_EQ(item_->StoreAttribute(context_, Text(c.new_value), false, 0, {}, changed), S_OK)
        << c.what;
    EXPECT_EQ(Title(transaction_), c.new_value) << c.what;
    EXPECT_EQ(changed, c.changed) << c.what;
  }
}

TEST_F(ItemStoreTest, AGivenTargetIsTheRootOfThePath) {
  bool changed = false;
  EXPECT_EQ(item_->StoreAttribute(context_, Text("x"), false, 0, Object(kFirstFound), changed),
            S_OK);
  EXPECT_EQ(Title(transaction_, kFirstFound), "x");
  EXPECT_EQ(Title(transaction_), "");
}

TEST_F(ItemStoreTest, AStoreThroughAPlainValueFailsWithoutAChange) {
  bool changed = true;
  ASSERT_EQ(item_->StoreAttribute(context_, Text("plain"), false, 0, {}, changed), S_OK);
  Item deeper(0, 0);
  Prepare(deeper, {kTitle, kCity});
  EXPECT_TRUE(FAILED(deeper.StoreAttribute(context_, Text("x"), false, 0, {}, changed)));
  EXPECT_FALSE(changed);
  EXPECT_EQ(Title(transaction_), "plain");
}

TEST_F(ItemStoreTest, AControlWriteIsAChangeAndLeavesThePathAlone) {
  item_->custom_write = true;
  bool changed = false;
  EXPECT_EQ(item_->StoreAttribute(context_, Text("x"), false, 1, {}, changed), S_OK);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Title(transaction_), "");
}

TEST(ReadErrorsTest, AFieldIsRecordedOnce) {
  ReadErrorLists errors;
  RecordReadError(errors, E_ACCESSDENIED, "3_12", std::nullopt, kReadErrorCode);
  RecordReadError(errors, E_FAIL, "3_12", std::nullopt, kReadErrorCode);
  RecordReadError(errors, E_FAIL, "3_1", std::nullopt, kReadErrorCode);
  ASSERT_EQ(errors.field_names.GetCount(), 2u);
  EXPECT_EQ(errors.codes[0].ToInteger(), kReadErrorCode);
  EXPECT_STREQ(CJuxString::GetChars(errors.field_names[1]), "3_1");
}

TEST_F(ItemStoreTest, ABranchValueGoesIntoTheVariablesItsApplicationNames) {
  const struct {
    const char* what;
    CJuxValue branch_app;
    const char* field;
    const char* app_result;
  } cases[] = {
      {"no application: the item's variable", CJuxValue(), "v", "<none>"},
      {"the item's own application: both", Text("field"), "v", "v"},
      {"another application: its result only", Text("other"), "<none>", "v"},
  };
  for (const auto& c : cases) {
    SetUp();
    bool changed = false;
    EXPECT_EQ(item_->StoreBranchValue(context_, Text("v"), {}, c.branch_app, changed, false), S_OK);
    EXPECT_EQ(Variable("field"), c.field) << c.what;
    EXPECT_EQ(Variable("sys_branchappresult"), c.app_result) << c.what;
    EXPECT_EQ(Title(transaction_), "v") << c.what;
    EXPECT_TRUE(changed) << c.what;
  }
}

TEST_F(ItemStoreTest, AViewThatStoresNoBranchValuesOnlySetsTheVariable) {
  view_.store_branch_values = false;
  bool changed = true;
  EXPECT_EQ(item_->StoreBranchValue(context_, Text("v"), {}, {}, changed, false), S_OK);
  EXPECT_FALSE(changed);
  EXPECT_EQ(Title(transaction_), "");
  EXPECT_EQ(Variable("field"), "v");
}

TEST_F(ItemStoreTest, AnImmediateCommitStoresInATransactionOfItsOwn) {
  item_->immediate_commit = true;
  bool changed = false;
  EXPECT_EQ(item_->StoreBranchValue(context_, Text("v"), Object(kApp), {}, changed, false), S_OK);
  EXPECT_TRUE(changed);
  const JuxLib::CJuxTransaction fresh(JuxLib::CJuxTransaction::kCreateNew);
  EXPECT_EQ(Title(fresh), "v") << "committed";
  EXPECT_EQ(Variable("field"), "<none>") << "a target was given";
}

}  // namespace
