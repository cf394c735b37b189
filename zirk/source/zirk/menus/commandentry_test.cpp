/*
 * Builds menu entries through MenuTreeBuilder::AddEntry and checks the dictionaries it appends,
 * key by key. A test gives the shared builder or the stored command and application some state,
 * adds an entry and reads it back through Has and Value or the base fixture's Key. Both the
 * builder and the store keep that state until the test changes it, so the order of steps inside a
 * test matters. DecideEntryTransaction is also called directly, with an engine state and a frame
 * set up around it, and a last test passes values of unsuitable types.
 */
#include "menus/commandentry.h"

#include "juxlib/juxruntime.h"
#include "menus/pasteentry.h"
#include "menus/testing/menufixture.h"
#include "steps/stack/engstack.h"
#include "steps/state/engstate.h"
#include "viewtree/testing/propertymodel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// The builder starts as a menu on kReport, with the document class and kView filled in by SetUp.
// Expectations on "actobj" and "actview" rest on these defaults unless a test names another
// target.
class CommandEntryTest : public MenuTest {
 protected:
  // Has no object behind it until the transaction mode test commits one under this id.
  static constexpr ObjectId kExploreView = JuxLib::MakeId(600, 70);

  void SetUp() override {
    MenuTest::SetUp();
    builder_.menu_class = Object(Docs::kDocument);
    builder_.view = Object(kView);
  }

  // Starts from an empty array on each call, so entries[0] is what this call added, while flags
  // set on builder_ carry over to the next call. It returns a value and so can't use ASSERT;
  // callers check the count before they index.
  CJuxValueArray Add(const CommandEntry& entry) {
    CJuxValueArray entries;
    EXPECT_EQ(builder_.AddEntry(entries, entry), S_OK);
    return entries;
  }
  static CommandEntry Command(ObjectId command) {
    return {.kind = Enum(2), .text = WytGuiBase::AnsiStr("Open"), .command = Object(command)};
  }
  // Tells a key that is absent from one that holds false or a blank, which Value alone can't do
  // once the result is converted.
  static bool Has(const CJuxValue& entry, const char* key) {
    return CJuxDictionary::FromValue(entry).HasEntry(key);
  }
  static CJuxValue Value(const CJuxValue& entry, const char* key) {
    return CJuxDictionary::FromValue(entry).GetEntryValue(key);
  }

  // Built anew for each test with the fixture, so changes don't reach another test. The base class
  // is constructed first, which makes transaction_ usable in this initializer.
  MenuTreeBuilder builder_{S_OK, transaction_, Object(kReport)};
};

// A callback takes the place of the command: the entry still names object and view, but no
// application, command or prototype, although the command is set.
TEST_F(CommandEntryTest, ACallbackEntryCarriesNoCommandAndRunsHereAfterACreation) {
  for (const bool created : {false, true}) {
    builder_.selection_created = created;
    CommandEntry entry = Command(kOpen);
    entry.callback = Text("go()");
    const CJuxValueArray entries = Add(entry);
    ASSERT_EQ(entries.GetCount(), 1u);
    for (const char* key : {"actapp", "actact", "actprototype"}) {
      EXPECT_FALSE(Has(entries[0], key)) << key;
    }
    EXPECT_EQ(Key(entries[0], "actobj"), Address(kReport));
    EXPECT_EQ(Key(entries[0], "actview"), Address(kView));
    // The presence check is what separates the two rounds. A missing key also converts to false,
    // so the check after this one passes in both; with a created selection the key must be there
    // and hold false.
    EXPECT_EQ(Has(entries[0], "newtransaction"), created);
    EXPECT_FALSE(Value(entries[0], "newtransaction").ToBoolean());
  }
}

// In a context 6 menu a command marked for the alternative target names it
// and the second view, the others the menu's object and view, whatever
// the entry before named.
TEST_F(CommandEntryTest, EachEntryNamesTheTargetAndViewOfItsOwnCommand) {
  // Marks kFallback alone, so kOpen stays an ordinary command in the same menu.
  Store(kFallback, JuxId_onalternativetarget, Bool(true));
  builder_.menu_context = Enum(6);
  builder_.alternative_target = Object(kMemo);
  builder_.second_object = Object(kIcon);  // any object stands for the second view
  const struct {
    ObjectId command;
    ObjectId target;
    ObjectId view;
  } cases[] = {{kFallback, kMemo, kIcon}, {kOpen, kReport, kView}, {kFallback, kMemo, kIcon}};
  // The marked command comes before and after the plain one, so a target kept from the previous
  // entry would show up in either direction.
  for (const auto& c : cases) {
    const CJuxValueArray entries = Add(Command(c.command));
    ASSERT_EQ(entries.GetCount(), 1u);
    EXPECT_EQ(Key(entries[0], "actobj"), Address(c.target)) << Address(c.command);
    EXPECT_EQ(Key(entries[0], "actview"), Address(c.view)) << Address(c.command);
  }
  // The menu object is read when an entry is added, not fixed at construction: the same builder
  // now names kMemo for the command that named kReport a moment ago.
  builder_.menu_object = Object(kMemo);
  EXPECT_EQ(Key(Add(Command(kOpen))[0], "actobj"), Address(kMemo)) << "another menu object";
}

TEST_F(CommandEntryTest, AnAllowedCommandNamesItsApplicationAndAFailedOneIsDisabled) {
  Store(kOpenApp, JuxId_targetwindow, Enum(3));
  CommandEntry entry = Command(kOpen);
  entry.act_key = JuxLib::CJuxInteger::FromInt64(17);
  CJuxValueArray entries = Add(entry);
  ASSERT_EQ(entries.GetCount(), 1u);
  EXPECT_EQ(Key(entries[0], "actapp"), Address(kOpenApp));
  EXPECT_EQ(Key(entries[0], "actact"), Address(kOpen));
  EXPECT_EQ(Key(entries[0], "actkey"), "17");
  EXPECT_EQ(Key(entries[0], "actprototype"),
            JuxLib::CJuxString::ToString(Object(kPrototype).GetReference(false)));
  EXPECT_EQ(Value(entries[0], "targetwindow").ToInteger(), 3);
  EXPECT_FALSE(Has(entries[0], "selectionrequired"));

  // The application's hint kinds and the builder's unwanted ones now share kind 7. That disables
  // the entry: "actapp" goes, while "actact" still names the command.
  Store(kOpenApp, JuxId_hintkinds, List({Enum(7)}));
  builder_.unwanted_hints = List({Enum(7)});
  entries = Add(entry);
  ASSERT_EQ(entries.GetCount(), 1u);
  EXPECT_EQ(Key(entries[0], "selectionrequired"), "disabled");
  EXPECT_FALSE(Has(entries[0], "actapp"));
  EXPECT_EQ(Key(entries[0], "actact"), Address(kOpen));
  // The same disabled entry is now dropped instead of shown, so the count falls from 1 to 0.
  entry.hide_disabled = true;
  EXPECT_EQ(Add(entry).GetCount(), 0u);
  Store(kOpenApp, JuxId_hintkinds, List({Enum(12)}));
  builder_.unwanted_hints = List({Enum(12)});
  // Has to be cleared before the kind 12 check. Left true, it would drop the entry by itself and
  // the result would say nothing about the kind.
  entry.hide_disabled = false;
  EXPECT_EQ(Add(entry).GetCount(), 0u) << "kind 12 hides";
}

// "selectionrequired" has three readings across these tests: absent for a usable entry, "true"
// when the entry stays although a selection is needed, and "disabled". With no selection given
// here, weighted mode decides between the last two and whether "actapp" is kept.
TEST_F(CommandEntryTest, ACommandNeedingASelectionStaysInAWeightedMenu) {
  Store(kOpen, JuxId_selectionmode, Enum(1));
  Store(kOpenApp, JuxId_selectiontests, Bool(true));
  for (const bool weighted : {false, true}) {
    builder_.weighted_mode = weighted;
    const CJuxValueArray entries = Add(Command(kOpen));
    ASSERT_EQ(entries.GetCount(), 1u);
    EXPECT_EQ(Key(entries[0], "selectionrequired"), weighted ? "true" : "disabled");
    EXPECT_EQ(Has(entries[0], "actapp"), weighted);
  }
}

TEST_F(CommandEntryTest, ThePasteCommandIsFollowedByThePasteEntry) {
  // Both the flag and the clipboard object are set, and one AddEntry call then appends two
  // entries, the command first and the paste callback second.
  builder_.paste = true;
  builder_.clipboard_objects = Object(kMemo);
  const CJuxValueArray entries = Add(Command(JuxId_PasteCommand));
  ASSERT_EQ(entries.GetCount(), 2u);
  EXPECT_EQ(Key(entries[0], "actapp"), Address(kPasteApp));
  EXPECT_NE(Key(entries[1], "callback").find("zirksb.paste("), std::string::npos);
}

TEST_F(CommandEntryTest, AHiddenEntryStillEndsAPendingSeparator) {
  Store(kOpenApp, JuxId_hintkinds, List({Enum(12)}));
  builder_.unwanted_hints = List({Enum(12)});
  builder_.entry_present = true;
  builder_.separator_pending = true;
  // One array takes both entries, so Add, which starts an empty one, won't do. The hidden command
  // adds nothing yet uses up the pending separator; otherwise another type would stand before the
  // 2.
  CJuxValueArray entries;
  ASSERT_EQ(builder_.AddEntry(entries, Command(kOpen)), S_OK);
  ASSERT_EQ(builder_.AddEntry(entries, Command(kFallback)), S_OK);
  EXPECT_EQ(Types(entries), (std::vector<std::int64_t>{2}));
}

// Mode 1 alone would give a new transaction and the stored window is 2. With a created selection
// the entry gets window 0 and no new transaction; adding hint kind 15 then turns the window into
// 4, though the stored 2 is unchanged.
TEST_F(CommandEntryTest, TheForceRuleAndHintKind15DecideTheTargetWindow) {
  Store(kOpenApp, JuxId_targetwindow, Enum(2));
  Store(kOpenApp, JuxId_transactionmode, Enum(1));
  builder_.selection_created = true;
  CJuxValueArray entries = Add(Command(kOpen));
  EXPECT_EQ(Value(entries[0], "targetwindow").ToInteger(), 0) << "window 2 goes";
  EXPECT_FALSE(Value(entries[0], "newtransaction").ToBoolean());
  Store(kOpenApp, JuxId_hintkinds, List({Enum(15)}));
  entries = Add(Command(kOpen));
  EXPECT_EQ(Value(entries[0], "targetwindow").ToInteger(), 4);
}

// Command and application are replaced together: the entry names kFallback with kFallbackApp, not
// one of them beside kOpen or kOpenApp.
TEST_F(CommandEntryTest, ACreatedMenuObjectsCommandRunsThroughItsFallback) {
  Store(kOpenApp, JuxId_transactionmode, Enum(1));
  Store(kOpenApp, JuxId_targetwindow, Enum(3));
  builder_.created = true;
  const CJuxValueArray entries = Add(Command(kOpen));
  EXPECT_EQ(Key(entries[0], "actapp"), Address(kFallbackApp));
  EXPECT_EQ(Key(entries[0], "actact"), Address(kFallback));
  EXPECT_TRUE(Value(entries[0], "newtransaction").ToBoolean());
}

TEST_F(CommandEntryTest, TheTransactionModeOfAnApplication) {
  JuxLib::ModelBuilder b;
  b.Object(kExploreView, JuxId_ApplicationView, "explore");
  // Property 36 is what this view is given so that the explore row of mode 2 comes out true; the
  // "2 otherwise" row runs without the view.
  b.Set(kExploreView, JuxId_viewproperties,
        PropertyModel::List({PropertyModel::Property(36, nullptr)}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const struct {
    const char* name;
    CJuxValue mode;
    std::int64_t menu_context;
    bool explore_view;
    CJuxValue own_flag;
    std::optional<bool> new_transaction;  // nullopt: blank
    bool same_transaction;
  } cases[] = {
      {"unset", CJuxValue(), 0, false, CJuxValue(), false, false},
      {"0", Enum(0), 0, false, CJuxValue(), false, true},
      {"1", Enum(1), 0, false, CJuxValue(), true, false},
      {"2 in menu context 8", Enum(2), 8, false, CJuxValue(), true, false},
      {"2 in an explore view", Enum(2), 0, true, CJuxValue(), true, false},
      {"2 otherwise", Enum(2), 0, false, CJuxValue(), false, false},
      {"3 with the application's flag", Enum(3), 0, false, Bool(true), true, false},
      {"3 without it", Enum(3), 0, false, CJuxValue(), std::nullopt, false},
  };
  for (const auto& c : cases) {
    // A row without a value stores an empty array, which removes what an earlier row left. The
    // last row depends on this: mode 3 must find no flag after the row before stored true.
    Store(kOpenApp, JuxId_transactionmode, JuxLib::HasValue(c.mode) ? c.mode : CJuxValueArray());
    Store(kOpenApp, JuxId_runsnewtransaction,
          JuxLib::HasValue(c.own_flag) ? c.own_flag : CJuxValueArray());
    builder_.menu_context = c.menu_context == 0 ? CJuxValue() : Enum(c.menu_context);
    // The function under test takes no engine state, so the running view reaches it through this
    // state and its frame. Both are local to the loop body, and the frame, declared later, is
    // destroyed first.
    EngineState state(S_OK, transaction_, CJuxValue(), JuxLib::CJuxObject(), CJuxValueArray(),
                      CJuxValue());
    EngineStack frame(state, S_OK, transaction_, nullptr, JuxLib::CJuxObject(), CJuxValueArray(),
                      JuxLib::CJuxRuntime::CreateDictionary(), 0, 0, CJuxValue(), CJuxValue());
    if (c.explore_view) frame.current_view = Object(kExploreView);
    CJuxValue new_transaction;
    // Fresh for each row because the function doesn't clear it: the true from mode 0 would
    // otherwise still stand in the rows that follow.
    CJuxValue same_transaction;
    DecideEntryTransaction(builder_, new_transaction, Object(kOpenApp), same_transaction);
    // A blank converts to false as well, so the presence check tells mode 3 without a flag (blank)
    // from mode 2 otherwise (false).
    EXPECT_EQ(JuxLib::HasValue(new_transaction), c.new_transaction.has_value()) << c.name;
    EXPECT_EQ(new_transaction.ToBoolean(), c.new_transaction.value_or(false)) << c.name;
    EXPECT_EQ(same_transaction.ToBoolean(), c.same_transaction) << c.name;
  }
}

TEST_F(CommandEntryTest, BadInputChangesNothingAndFailsNothing) {
  CJuxValue failure;
  JuxLib::SetStatusValue(failure, E_FAIL);
  // A blank, an error status, a text and a bare enum go in turn into nearly every input of the
  // builder and the entry.
  for (const CJuxValue& odd : {CJuxValue(), failure, Text("JUX.1.600.1.11"), Enum(5)}) {
    builder_.selection = odd;
    builder_.menu_context = odd;
    // A value that is no aggregate below asks for a separator as an empty one.
    builder_.separator_pending = false;
    // The text is left out of the callback, since a string there is a proper callback and would
    // make an entry without a command, not the disabled one expected below.
    const CommandEntry entry{
        .kind = odd,
        .command = JuxLib::CJuxObject::FromValue(odd),
        .menu_object = odd,
        .callback = odd.GetTag() == JuxLib::JuxTag::kString ? CJuxValue() : odd,
        .condition = odd,
        .state_callback = odd,
        .act_key = odd,
        .display_effect = odd,
        .check_mark = odd};
    const CJuxValueArray entries = Add(entry);
    ASSERT_EQ(entries.GetCount(), 1u);
    EXPECT_EQ(Key(entries[0], "selectionrequired"), "disabled") << "a command without application";
    // The key is written as its integer conversion, so the enum gives "5", and a blank stays an
    // empty text instead of "0".
    EXPECT_EQ(Key(entries[0], "actkey"),
              JuxLib::HasValue(odd) ? std::to_string(odd.ToInteger()) : "");
    CJuxValueArray none;
    EXPECT_EQ(builder_.AddEntries(none, odd, WytGuiBase::AnsiStr(), false, false, odd, odd), S_OK);
    EXPECT_EQ(none.GetCount(), 0u);
    EXPECT_EQ(AddClipboardPasteEntry(builder_, none), S_OK);
    EXPECT_TRUE(
        GetEntryIconAddress(transaction_, JuxLib::CJuxObject::FromValue(odd), true).IsEmpty());
  }
  // The unwanted hints are worked out while the builder is constructed from a request, so this
  // needs a builder of its own.
  MenuRequest odd_request;
  odd_request.selection = Text("JUX.1.600.1.11");
  odd_request.menu_context = Text("6");
  EXPECT_EQ(Integers(MenuTreeBuilder(odd_request).unwanted_hints),
            (std::vector<std::int64_t>{9, 10, 12}))
      << "a text selects one and is no context 6";
}

}  // namespace
