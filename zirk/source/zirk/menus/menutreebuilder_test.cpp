/*
 * Builds small menus from hand-made aggregates and checks the resulting dictionaries by entry type
 * and key. The separator flags live in the fixture's builder and carry over from one build to the
 * next within a test, so a table of cases has to reset them. Other tables store into the same
 * objects on each pass and therefore write every attribute they depend on. The last two tests call
 * the free functions for icons and menu objects directly, without building entries.
 */
#include "menus/menutreebuilder.h"

#include "juxlib/kernelerror.h"
#include "menus/testing/menufixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using MenuTypes = std::vector<std::int64_t>;

class MenuTreeBuilderTest : public MenuTest {
 protected:
  // Gets a scripted body in the menu method test; kUnboundMethod gets none, which is what makes
  // its check fail there.
  static constexpr ObjectId kMethod = JuxLib::MakeId(600, 60);
  static constexpr ObjectId kUnboundMethod = JuxLib::MakeId(600, 61);

  // A fatal failure in here keeps the test body from running on a half-made model.
  void SetUp() override {
    MenuTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Object(kMethod, JuxLib::MakeId(1, 432), "menumethod");
    b.Object(kUnboundMethod, JuxLib::MakeId(1, 432), "unboundmethod");
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // A callback alone is enough for a command entry, which shows up as type 2.
  static CJuxAggregate Called(const char* callback) {
    return MenuEntryAggregate({{JuxId_menuentrycallback, Text(callback)}});
  }
  // Neither command nor callback: a separator request, which adds no entry of its own.
  static CJuxAggregate Empty() { return MenuEntryAggregate({}); }
  // Kind 3 writes its separator, type 3, directly instead of asking for one.
  static CJuxAggregate Separator() { return MenuEntryAggregate({{JuxId_menuentrykind, Enum(3)}}); }

  // Uses EXPECT_EQ because the fatal ASSERT macros need a function returning void.
  MenuTypes Built(const std::vector<CJuxValue>& aggregates, bool hide_disabled = false) {
    CJuxValueArray entries;
    EXPECT_EQ(builder_.AddEntries(entries, List(aggregates), WytGuiBase::AnsiStr(), false,
                                  hide_disabled, CJuxValue(), CJuxValue()),
              S_OK);
    return Types(entries);
  }

  MenuTreeBuilder builder_{S_OK, transaction_, Object(kReport)};
};

TEST_F(MenuTreeBuilderTest, ASeparatorStandsOnlyBetweenTwoEntries) {
  // In the first case a() sets entry_present, the two empty aggregates raise the same flag twice,
  // and b() writes one separator before itself: 2, 3, 2. Kind 3 does not look at its neighbours,
  // so the leading separator and both trailing ones stay: 3, 2, 3, 3.
  const struct {
    const char* name;
    std::vector<CJuxValue> aggregates;
    MenuTypes types;
  } cases[] = {
      {"two requests between two entries",
       {Called("a()"), Empty(), Empty(), Called("b()")},
       {2, 3, 2}},
      {"a request at the start", {Empty(), Called("a()")}, {2}},
      {"a request at the end", {Called("a()"), Empty()}, {2}},
      {"kind 3 at the start and twice",
       {Separator(), Called("a()"), Separator(), Separator()},
       {3, 2, 3, 3}},
  };
  for (const auto& c : cases) {
    // Without the reset, entry_present left over from the first case would give the second one a
    // leading separator, 3, 2 instead of 2.
    builder_.separator_pending = false;
    builder_.entry_present = false;
    EXPECT_EQ(Built(c.aggregates), c.types) << c.name;
  }
}

TEST_F(MenuTreeBuilderTest, ACallbackNeedsNoMethodCheckWhileAFailingCommandIsHidden) {
  // The command is no method of a document: its check fails.
  const CJuxValue failing = Object(kOpen);
  // Both aggregates carry the failing command and disabled entries are hidden. The first survives
  // through its callback, the second has only the command and is skipped, so a single 2 remains.
  EXPECT_EQ(Built({MenuEntryAggregate(
                       {{JuxId_menucommand, failing}, {JuxId_menuentrycallback, Text("a()")}}),
                   MenuEntryAggregate({{JuxId_menucommand, failing}})},
                  true),
            (MenuTypes{2}));
}

// A sub-menu's aggregate has a callback or a command, as any entry: one
// with neither is a separator request.
TEST_F(MenuTreeBuilderTest, SubEntriesInheritTheSubMenusIcon) {
  CJuxValueArray entries;
  // Only the sub-menu has an icon; a() has none, so the icon found on it below can only be
  // inherited.
  const CJuxAggregate sub_menu = MenuEntryAggregate(
      {{JuxId_objcaption, JuxLib::ModelBuilder::LanguageList({{Docs::kEnglish, "More"}})},
       {JuxId_objicon, Object(kIcon)},
       {JuxId_menuentrycallback, Text("more()")},
       {JuxId_menusubentries, List({Called("a()")})}});
  ASSERT_EQ(builder_.AddEntries(entries, List({sub_menu}), WytGuiBase::AnsiStr(), false, false,
                                CJuxValue(), CJuxValue()),
            S_OK);
  // One entry of type 1: a() must not appear in the parent's list, only under the sub-menu's
  // "menuentries".
  ASSERT_EQ(Types(entries), (MenuTypes{1}));
  EXPECT_EQ(Key(entries[0], "menutext"), "More");
  const JuxLib::CJuxDictionary menu = JuxLib::CJuxDictionary::FromValue(entries[0]);
  EXPECT_FALSE(menu.HasEntry("targetwindow"));
  const CJuxValue children = menu.GetEntry("menuentries");
  // Fatal, because the next check reads element 0.
  ASSERT_EQ(children.GetValueCount(), 1u);
  EXPECT_EQ(Key(JuxLib::CJuxValueArray::GetData(children)[0], "menumicon"), Address(kIcon));
}

TEST_F(MenuTreeBuilderTest, CheckMarksAndTheirIcon) {
  builder_.show_icons = false;
  CJuxValueArray entries;
  // Icons are off, so a()'s own icon must not show, yet mark 6 still puts the check mark icon in
  // its place.
  ASSERT_EQ(builder_.AddEntries(entries,
                                List({MenuEntryAggregate({{JuxId_menuentrycallback, Text("a()")},
                                                          {JuxId_objicon, Object(kIcon)},
                                                          {JuxId_menuentrycheckmark, Enum(6)}}),
                                      MenuEntryAggregate({{JuxId_menuentrycallback, Text("b()")},
                                                          {JuxId_menuentrycheckmark, Enum(3)}}),
                                      MenuEntryAggregate({{JuxId_menuentrycallback, Text("c()")},
                                                          {JuxId_menuentrycheckmark, Enum(4)}})}),
                                WytGuiBase::AnsiStr(), false, false, CJuxValue(), CJuxValue()),
            S_OK);
  ASSERT_EQ(entries.GetCount(), 3u);
  EXPECT_EQ(Key(entries[0], "menumicon"), Address(JuxId_CheckMarkIcon));
  // Mark 6 shows as an icon and leaves this text empty, 3 sets it to "1", and 4 leaves it empty
  // too.
  EXPECT_EQ(Key(entries[0], "menucheckmark"), "");
  EXPECT_EQ(Key(entries[1], "menucheckmark"), "1");
  EXPECT_EQ(Key(entries[2], "menucheckmark"), "");
}

TEST_F(MenuTreeBuilderTest, AMenuMethodAddsWhatItAnswersOrTellsTheWalkerToGoOn) {
  const struct {
    const char* name;
    ObjectId method;
    // Null leaves the method without a scripted body.
    HRESULT (*run)(JuxLib::ActionContext&);
    bool failed;
    bool handled;
    bool go_on;
    std::uint32_t entries;
  } cases[] = {
      {"the method answers its entries", kMethod,
       [](JuxLib::ActionContext& call) {
         // Parameter 3 carries the answered aggregates and parameter 6 the go-on answer. With
         // false there the walker is told handled and not go on, so it adds none of the menu
         // object's own entries.
         HRESULT hr =
             JuxLib::SetParameter(call.method, 3, JuxLib::CJuxObject(), List({Called("m()")}));
         return SUCCEEDED(hr)
                    ? JuxLib::SetParameter(call.method, 6, JuxLib::CJuxObject(), Bool(false))
                    : hr;
       },
       false, true, false, 1},
      {"the method ends the application", kMethod,
       [](JuxLib::ActionContext&) { return JuxLib::RaiseKernelError(JuxLib::MakeId(1, 465)); },
       true, false, true, 0},
      {"the method fails its check", kUnboundMethod, nullptr, false, true, true, 0},
  };
  for (const auto& c : cases) {
    // The second case scripts kMethod again, and its failing body takes the place of the first
    // one.
    if (c.run != nullptr) JuxLib::ActionRegistry::Get().Script(c.method, c.run);
    CJuxValueArray entries;
    CJuxValue aggregates;
    // Both start as false, so a true found below was written by the call.
    bool handled = false;
    bool go_on = false;
    const HRESULT hr = builder_.AddMethodEntry(Object(kMemo), Object(c.method), entries, aggregates,
                                               handled, go_on, false, false, CJuxValue());
    EXPECT_EQ(FAILED(hr), c.failed) << c.name;
    EXPECT_EQ(handled, c.handled) << c.name;
    EXPECT_EQ(go_on, c.go_on) << c.name;
    ASSERT_EQ(entries.GetCount(), c.entries) << c.name;
    if (c.entries == 0) continue;
    // An entry computed by a method names the object the method ran on.
    EXPECT_TRUE(JuxLib::CJuxObject::FromValue(
                    JuxLib::CJuxDictionary::FromValue(entries[0]).GetEntryValue("menuobject")) ==
                Object(kMemo));
  }
}

TEST_F(MenuTreeBuilderTest, TheIconOfAMenuObjectLooksThroughGenericIcons) {
  JuxLib::ModelBuilder b;
  // The cases below store icons and commands, so the classes need these attributes first.
  b.AddClassAttributes(Docs::kDocument, {JuxLib::Meta::kObjIcon, JuxId_menucommand});
  b.AddClassAttributes(kCommandClass, {JuxLib::Meta::kObjIcon});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const struct {
    const char* name;
    ObjectId own;      // the menu object's icon
    ObjectId command;  // its command (0: none)
    ObjectId command_icon;
    // Matters only when the command's own icon is the inherited one. In the fifth case the generic
    // icon leads to kOpen, its inherited icon to the fallback, and that to kIcon; in the last the
    // fallback is inherited as well and the address is empty.
    ObjectId fallback_icon;
    bool show_icons;
    ObjectId address;  // 0: empty
  } cases[] = {
      {"its own icon", kIcon, 0, 0, 0, true, kIcon},
      {"icons off", kIcon, 0, 0, 0, false, 0},
      {"no icon, no command", JuxId_NoIcon, 0, 0, 0, true, 0},
      {"no icon: the command's", JuxId_NoIcon, kOpen, kIcon, 0, true, kIcon},
      {"the generic icon: the fallback's", JuxId_GenericMenuIcon, kOpen, JuxId_InheritedIcon, kIcon,
       true, kIcon},
      {"inherited twice", JuxId_GenericMenuIcon, kOpen, JuxId_InheritedIcon, JuxId_InheritedIcon,
       true, 0},
  };
  for (const auto& c : cases) {
    Store(kMemo, JuxLib::Meta::kObjIcon, Object(c.own));
    // An empty array stores "no value", so nothing from the previous case stays behind on the
    // shared objects.
    Store(kMemo, JuxId_menucommand,
          c.command == 0 ? CJuxValueArray() : CJuxValue(Object(c.command)));
    Store(kOpen, JuxLib::Meta::kObjIcon,
          c.command_icon == 0 ? CJuxValueArray() : CJuxValue(Object(c.command_icon)));
    Store(kFallback, JuxLib::Meta::kObjIcon,
          c.fallback_icon == 0 ? CJuxValueArray() : CJuxValue(Object(c.fallback_icon)));
    EXPECT_EQ(GetEntryIconAddress(transaction_, Object(kMemo), c.show_icons).View(),
              c.address == 0 ? "" : Address(c.address))
        << c.name;
  }
}

TEST_F(MenuTreeBuilderTest, AWeightedMenuNamesOnlyMenuObjectsThatPointOnward) {
  JuxLib::ModelBuilder b;
  b.AddClassAttributes(Docs::kDocument, {JuxId_menuobjectsource});
  // kReport now points onward to kMemo, while kMemo has no such value.
  b.Set(kReport, JuxId_menuobjectsource, Object(kMemo));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  EXPECT_TRUE(JuxLib::CJuxObject::FromValue(GetMethodMenuObject(builder_, Object(kMemo))) ==
              Object(kMemo));
  // The same builder is switched over, so the mode alone explains why kMemo, accepted just above,
  // now comes back blank.
  builder_.weighted_mode = true;
  EXPECT_FALSE(JuxLib::HasValue(GetMethodMenuObject(builder_, Object(kMemo))));
  EXPECT_TRUE(JuxLib::CJuxObject::FromValue(GetMethodMenuObject(builder_, Object(kReport))) ==
              Object(kReport));
}

}  // namespace
