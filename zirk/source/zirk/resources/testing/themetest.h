// Test support for themes: themes made per test with their dates, marks,
// base themes and dispatchers, grants of theme rights to one user, and the
// kernel's list of all themes.
#pragma once

#include "juxlib/action.h"
#include "resources/testing/resourcestest.h"

#include <vector>

class ThemeTest : public ResourcesTest {
 protected:
  static constexpr JuxLib::ObjectId kDispatcher = JuxLib::MakeId(2400, 40);

  struct ThemeSpec {
    JuxLib::ObjectId id;
    int day = 1;
    bool unusable = false;
    JuxLib::ObjectId base = 0;
    JuxLib::ObjectId dispatcher = 0;
  };

  void SetUp() override {
    ResourcesTest::SetUp();
    JuxLib::ModelBuilder builder;
    builder.Object(kDispatcher, JuxLib::Meta::kComponentObject, "dispatcher");
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }

  static JuxLib::ObjectId Theme(int n) { return JuxLib::MakeId(2400, 100 + n); }

  // Makes the themes and lets the kernel list `listed` as all themes.
  static void MakeThemes(const std::vector<ThemeSpec>& themes,
                         const std::vector<JuxLib::ObjectId>& listed) {
    JuxLib::ModelBuilder builder;
    builder.SetEntry("themes");
    for (const ThemeSpec& theme : themes) builder.Object(theme.id, JuxId_Theme);
    for (const ThemeSpec& theme : themes) {
      builder.Set(theme.id, JuxId_objcreatedat, Date(theme.day));
      if (theme.unusable) builder.Set(theme.id, JuxId_objunusable, Flag(true));
      if (theme.base != 0) builder.Set(theme.id, JuxId_basetheme, Objects({theme.base}));
      if (theme.dispatcher != 0) {
        builder.Set(theme.id, JuxId_dispatcher, Objects({theme.dispatcher}));
      }
    }
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
    ListThemes(listed);
  }

  static void ListThemes(const std::vector<JuxLib::ObjectId>& listed) {
    const JuxLib::CJuxValue list = Objects(listed);
    JuxLib::ActionRegistry::Get().Script(JuxId_ListAllThemes, [list](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), list);
    });
  }

  // Grants `rights` on `themes` to `user` alone.
  static void Grant(JuxLib::ObjectId grant, JuxLib::ObjectId user,
                    const std::vector<JuxLib::ObjectId>& themes,
                    const std::vector<JuxLib::ObjectId>& rights) {
    JuxLib::ModelBuilder builder;
    builder.Grant(grant, {user}, themes, rights);
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }

  static JuxLib::CJuxValue Flag(bool on) { return JuxLib::CJuxBoolean::FromBool(on); }
};
