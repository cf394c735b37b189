/*
 * Checks that keys follow the shown state and option 5 through repeated rebuilds. SetUp builds
 * four branches once; the test then changes flags on them, calls RebuildAccessKeys and compares
 * the keys, the used letters and the number of configured keys in use. Each case starts from the
 * keys the one before it left.
 */
#include "viewtree/branches/rebuildaccesskeys.h"

#include "viewtree/branches/accesskeys.h"
#include "viewtree/templatebranch.h"
#include "viewtree/testing/viewtreetest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using WytGuiBase::AnsiStr;

class RebuildAccessKeysTest : public ViewTreeTest {
 protected:
  void SetUp() override {
    ViewTreeTest::SetUp();
    LoadEngineModel();
    // Print gets F8 through this pair, so its key counts in `in_use` and adds no letter to `used`.
    keys_.keys = {AnsiStr("F8")};
    keys_.names = {AnsiStr("Print")};
    for (const char* caption : {"&Save", "Se&nd", "Print", "Open"}) {
      auto& branch = store_.emplace_back(std::make_unique<TemplateBranch>());
      branch->text.caption = AnsiStr(caption);
      ASSERT_TRUE(list_.Append(branch.get()));
    }
    // The last branch's key is fixed by its key combination.
    store_.back()->text.access_key = AnsiStr("F2");
    // Set before the first build; F2 then stays in every case and shows up neither in the used
    // letters nor in the `in_use` count.
    store_.back()->text.fixed_key = true;
    for (const auto& branch : store_) branch->text.Build(false, &keys_);
  }

  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& branch : store_) keys.emplace_back(branch->text.access_key.View());
    return keys;
  }

  AccessKeys keys_;
  std::vector<std::unique_ptr<TemplateBranch>> store_;
  WytGuiBase::LinkedList<TemplateBranch*> list_;
};

TEST_F(RebuildAccessKeysTest, OnlyShownBranchesHoldKeysAfterTheViewIsPreparedAgain) {
  ASSERT_EQ(Keys(), (std::vector<std::string>{"S", "N", "F8", "F2"}));
  const struct {
    const char* what;
    bool send_shown;
    bool print_shown;
    bool save_option5;
    std::vector<std::string> keys;
    const char* used;
    std::size_t in_use;
  } cases[] = {
      {"a hidden branch hands its letter back", false, true, false, {"S", "", "F8", "F2"}, "S", 1},
      {"a hidden configured key leaves the keys in use",
       true,
       false,
       false,
       {"S", "E", "", "F2"},
       "SE",
       0},
      {"shown again, each takes a key anew", true, true, false, {"S", "E", "F8", "F2"}, "SE", 1},
      {"option 5 keeps a shown branch without a key",
       true,
       true,
       true,
       {"", "S", "F8", "F2"},
       "S",
       1},
  };
  // Send starts with its marked N, yet takes E when shown again: Save holds S, and E is the next
  // letter of the caption. With option 5 on Save, S is free and Send takes it.
  for (const auto& c : cases) {
    store_[0]->option5 = c.save_option5;
    store_[1]->shown = c.send_shown;
    store_[2]->shown = c.print_shown;
    RebuildAccessKeys(list_, keys_);
    EXPECT_EQ(Keys(), c.keys) << c.what;
    EXPECT_EQ(keys_.used.View(), c.used) << c.what;
    EXPECT_EQ(keys_.in_use.size(), c.in_use) << c.what;
    EXPECT_TRUE(store_[0]->text.access_key.IsEmpty() || !store_[0]->text.key_hint.IsEmpty());
  }
}

}  // namespace
