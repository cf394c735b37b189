// Test support: kernel menus over the menu model (menus/testing/menufixture.h)
// for the menu walker and the use cases built on it.
#pragma once

#include "h/juxvaluearray.h"
#include "menus/menuentrydictionary.h"
#include "menus/menutreebuilder.h"
#include "menus/menuwalker.h"
#include "menus/testing/menufixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Menus of commands a to f (each run by its own application on the
// Document class), separators, inline sections, a sub-menu and a menu anna
// may not read.
class MenuWalkTest : public MenuTest {
 protected:
  static constexpr ObjectId kSeparator = JuxLib::MakeId(600, 100);
  static constexpr ObjectId kLockedMenuClass = JuxLib::MakeId(600, 101);
  static constexpr ObjectId kLocked = JuxLib::MakeId(600, 102);  // a command entry anna cannot read
  static constexpr ObjectId kApplication = JuxLib::MakeId(600, 103);
  static constexpr ObjectId kMenu = JuxLib::MakeId(600, 104);
  static constexpr ObjectId kInline = JuxLib::MakeId(600, 105);
  static constexpr ObjectId kInner = JuxLib::MakeId(600, 106);
  static constexpr ObjectId kSubMenu = JuxLib::MakeId(600, 107);
  static constexpr ObjectId kRule = JuxLib::MakeId(600, 108);
  static constexpr ObjectId kRuleClass = JuxLib::MakeId(600, 109);
  // Entry, Command and App ids start ten apart, so this can grow to 10 at most: Entry(10) would be
  // 600,120, which is Command(0).
  static constexpr int kCommands = 6;
  static constexpr ObjectId Entry(int i) { return JuxLib::MakeId(600, 110 + i); }
  static constexpr ObjectId Command(int i) { return JuxLib::MakeId(600, 120 + i); }
  static constexpr ObjectId App(int i) { return JuxLib::MakeId(600, 130 + i); }

  void SetUp() override {
    MenuTest::SetUp();
    // The return in the base SetUp ends only that function, so its failure has to be checked again
    // before more is added to the model.
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Object(kSeparator, JuxId_Menu, "separator");
    std::vector<std::pair<ObjectId, ObjectId>> lines;
    for (int i = 0; i < kCommands; ++i) {
      // The letter follows the index: i = 2 gives the command and the entry "c" and the
      // application "capp".
      const std::string name(1, static_cast<char>('a' + i));
      b.Object(Command(i), kCommandClass, name);
      b.Object(App(i), JuxId_WebApplication, name + "app");
      b.Object(Entry(i), JuxId_Menu, name);
      b.Set(Entry(i), JuxId_menucommand, Object(Command(i)));
      lines.emplace_back(Command(i), App(i));
      // ShapeOf turns an entry back into its letter with this map.
      names_[Address(Command(i))] = name;
    }
    b.Class(kLockedMenuClass, "LockedMenu", {JuxId_Menu}, {});
    b.Grant(JuxLib::MakeId(600, 140), {JuxLib::MakeId(600, 51)}, {kLockedMenuClass},
            {JuxLib::Meta::kRightRead});
    b.Object(kLocked, kLockedMenuClass, "locked");
    // The locked entry runs command a, which anna can read through Entry(0) as well. What sets it
    // apart is the class of the entry, not its command.
    b.Set(kLocked, JuxId_menucommand, Object(Command(0)));
    b.Object(kApplication, JuxId_WebApplication, "application");
    // These menus start without entries; a test fills them with Lists. Only kInline and kInner are
    // marked inline below.
    for (ObjectId menu : {kMenu, kInline, kInner, kSubMenu}) b.Object(menu, JuxId_Menu);
    b.Set(kInline, JuxId_menuinline, Bool(true));
    b.Set(kInner, JuxId_menuinline, Bool(true));
    b.Class(kRuleClass, "ScopingRule", {JuxLib::Meta::kComponentObject}, {JuxId_valuesexpression});
    b.Object(kRule, kRuleClass, "rule");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The new list stands alone, so the line for kOpen is repeated here. The fallback and paste
    // lines of MenuTest are not part of it.
    lines.emplace_back(kOpen, kOpenApp);
    AssignApplications(lines);
    // Built last, because the request needs the transaction that MenuTest::SetUp creates after the
    // login. The optional lets the member exist before that.
    builder_.emplace(Request());
    builder_->filter_kind = Object(JuxId_RightCheckType);
  }

  // The order of `entries` is the order of the stored list. This goes through Store alone and does
  // not raise the engine cache version as AssignApplications does.
  static void Lists(ObjectId menu, const std::vector<ObjectId>& entries) {
    Store(menu, JuxId_menuentries, Objects(entries));
  }

  // Each entry as the letter of its command, "-" for a separator, "app" for
  // an application and "[...]" for a sub-menu with its entries.
  std::vector<std::string> ShapeOf(const JuxLib::CJuxValue& entries) const {
    // A sub-menu becomes one string, its parts joined without a gap by a recursive call. Command a
    // followed by a sub-menu of b, a separator and an application gives {"a", "[b-app]"}.
    std::vector<std::string> shape;
    for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
      const JuxLib::CJuxValue entry = JuxLib::CJuxValueArray::GetData(entries)[i];
      const std::int64_t type =
          JuxLib::CJuxDictionary::FromValue(entry).GetEntryValue("menutype").ToInteger();
      if (type == kMenuTypeSeparator) {
        shape.push_back("-");
      } else if (type == kMenuTypeSubMenu) {
        std::string inner;
        for (const std::string& part :
             ShapeOf(JuxLib::CJuxDictionary::FromValue(entry).GetEntry("menuentries"))) {
          inner += part;
        }
        shape.push_back("[" + inner + "]");
      } else if (type == 6) {
        shape.push_back("app");
      } else {
        // Whatever is no separator, sub-menu or type 6 is looked up as a command. Only a to f are
        // in the map, so an entry for kOpen shows as "?".
        auto it = names_.find(Key(entry, "actact"));
        shape.push_back(it == names_.end() ? "?" : it->second);
      }
    }
    return shape;
  }

  // Walks the given entries directly, so no menu has to be stored for them first.
  std::vector<std::string> Walked(const std::vector<ObjectId>& entries) {
    JuxLib::CJuxValueArray output;
    EXPECT_EQ(
        AddMenuEntries(*builder_, Objects(entries), output, false, false, JuxLib::CJuxValue()),
        S_OK);
    return ShapeOf(output);
  }

  // The menu built for kMenu: its dictionary's own entries.
  std::vector<std::string> Built(const MenuWalkOptions& options = {}) {
    JuxLib::CJuxDictionary menu;
    // A failed build is reported, and the shape of whatever the dictionary then holds is still
    // returned.
    EXPECT_EQ(BuildMenu(*builder_, menu, Object(kMenu), options), S_OK);
    return ShapeOf(menu.GetEntry("menuentries"));
  }

  std::optional<MenuTreeBuilder> builder_;
  std::map<std::string, std::string> names_;
};
