#include "menus/commandchecks.h"

#include "menus/testing/menufixture.h"
#include "viewtree/branches/takeaccesskey.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using JuxLib::CJuxValue;

struct Verdict {
  bool allowed;
  bool selection_required;
  bool show;
  bool operator==(const Verdict&) const = default;
};

class CommandChecksTest : public MenuTest {
 protected:
  Verdict Check(ObjectId command, ObjectId application) {
    Verdict answer{false, false, true};
    answer.allowed = CheckMenuCommand(builder_, Object(command),
                                      application == 0 ? JuxLib::CJuxObject() : Object(application),
                                      false, answer.selection_required, answer.show);
    return answer;
  }

  MenuTreeBuilder builder_{S_OK, transaction_, Object(kReport)};
};

TEST_F(CommandChecksTest, TheSelectionTestsOfASelectionAwareCommand) {
  Store(kOpenApp, JuxId_selectiontests, Bool(true));
  Store(kFallbackApp, JuxId_selectiontests, Bool(true));
  Store(kFallback, JuxId_selectionmode, Enum(2));
  Store(kFallbackApp, JuxId_hintkinds, List({Enum(7)}));
  builder_.menu_class = Object(Docs::kDocument);
  const struct {
    const char* name;
    ObjectId command;
    ObjectId application;
    std::vector<ObjectId> selection;
    std::vector<CJuxValue> hints;
    Verdict answer;
  } cases[] = {
      {"mode 1 without selection", kOpen, kOpenApp, {}, {}, {false, true, true}},
      {"mode 2 without fallback", kFallback, kFallbackApp, {}, {}, {true, false, true}},
      {"mode 1 over two documents, their fallback allowed",
       kOpen,
       kOpenApp,
       {kReport, kMemo},
       {},
       {true, false, true}},
      {"mode 1 over two documents, their fallback refused",
       kOpen,
       kOpenApp,
       {kReport, kMemo},
       {Enum(7)},
       {false, false, true}},
      {"a folder, whose class runs no fallback",
       kOpen,
       kOpenApp,
       {kFolder},
       {},
       {false, false, true}},
  };
  Store(kOpen, JuxId_selectionmode, Enum(1));
  for (const auto& c : cases) {
    builder_.selection = Objects(c.selection);
    builder_.unwanted_hints = List(c.hints);
    EXPECT_EQ(Check(c.command, c.application), c.answer) << c.name;
  }
}

TEST_F(CommandChecksTest, TheApplicationsHintKindsAgainstTheUnwantedHints) {
  Store(kOpen, JuxId_selectionmode, Enum(1));
  const struct {
    const char* name;
    std::vector<CJuxValue> kinds;
    std::vector<CJuxValue> hints;
    std::vector<ObjectId> selection;
    ObjectId application;
    Verdict answer;
  } cases[] = {
      {"kind 12 unwanted hides", {Enum(12)}, {Enum(12)}, {}, kOpenApp, {false, false, false}},
      {"kind 7 unwanted disables", {Enum(7)}, {Enum(7)}, {}, kOpenApp, {false, false, true}},
      {"a blank application", {}, {}, {}, 0, {false, false, true}},
      {"the application never in menus",
       {},
       {},
       {},
       JuxId_ApplicationNeverInMenus,
       {false, false, true}},
      {"hint 1 stays without a selection",
       {Enum(1)},
       {Enum(1)},
       {},
       kOpenApp,
       {false, false, true}},
      {"hint 1 goes when the selection may be changed",
       {Enum(1)},
       {Enum(1)},
       {kMemo},
       kOpenApp,
       {true, false, true}},
      {"hint 17 stays when it may not be managed",
       {Enum(17)},
       {Enum(17)},
       {kMemo},
       kOpenApp,
       {false, false, true}},
  };
  for (const auto& c : cases) {
    Store(kOpenApp, JuxId_hintkinds, List(c.kinds));
    builder_.unwanted_hints = List(c.hints);
    builder_.selection = Objects(c.selection);
    EXPECT_EQ(Check(kOpen, c.application), c.answer) << c.name;
    EXPECT_EQ(Integers(builder_.unwanted_hints).size(), c.hints.size())
        << c.name << ": the builder's hints stay";
  }
}

TEST(AccessKeysTest, EachLetterOnceAndNoCapitalUmlauts) {
  WytGuiBase::AnsiStr used;
  const struct {
    const char* letter;
    bool taken;
    const char* used_after;
  } cases[] = {
      {"A", true, "A"},         {"A", false, "A"},
      {"\xC3\x84", false, "A"}, {"\xC3\xA4", true, "A\xC3\xA4"},
      {"", true, "A\xC3\xA4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TakeAccessKey(&used, WytGuiBase::AnsiStr(c.letter)), c.taken) << c.letter;
    EXPECT_EQ(used.View(), c.used_after) << c.letter;
  }
  EXPECT_TRUE(TakeAccessKey(nullptr, WytGuiBase::AnsiStr("A")));
  EXPECT_FALSE(TakeAccessKey(nullptr, WytGuiBase::AnsiStr("\xC3\x9C")));
}

}  // namespace
