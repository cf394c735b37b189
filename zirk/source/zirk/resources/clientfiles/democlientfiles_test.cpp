// The demo's client as the engine prepares it from the demo model: what the
// browser loads is the model's content, joined, placed per theme and per
// language as the start page and the page data name it.
#include "resources/testing/clientfilestest.h"
#include "resources/themes/themescache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

constexpr JuxLib::ObjectId kDemoAnna = JuxLib::MakeId(2000, 200);
constexpr JuxLib::ObjectId kLight = JuxLib::MakeId(2000, 470);
constexpr JuxLib::ObjectId kDark = JuxLib::MakeId(2000, 471);
constexpr JuxLib::ObjectId kDemoMenus = JuxLib::MakeId(2000, 472);
constexpr const char* kMark = "\xEF\xBB\xBF";

class DemoClientFilesTest : public PreparationTest {
 protected:
  void SetUp() override {
    SetUpWithModel(std::string(OVT_MODEL_DIR) + "/demo.json");
    if (HasFatalFailure()) return;
    Login(kDemoAnna);
  }

  std::string Prepared(const std::string& relative) const { return Read(root_ + "/" + relative); }
  static std::string Client(const std::string& name) {
    return Read(std::string(OVT_MODEL_DIR) + "/client/" + name);
  }
  static std::string Ident(JuxLib::ObjectId theme) { return GetThemeIdent(Object(theme)); }
};

// The default dispatcher's files: the bootstrap as it is, the renderers
// joined into "ovtscript.js" ending in the call of zirkreq.onLoad, the
// languages as the constants of "const.js", and the layout joined into each
// theme's "ovtstyle.css"; its "look.css" goes into no theme's folder, as
// each theme has its own.
TEST_F(DemoClientFilesTest, TheDispatcherGivesTheClientAndItsLanguages) {
  ASSERT_EQ(Prepare(kPrepareDispatcher, JuxId_DefaultDispatcher), S_OK);
  EXPECT_EQ(Prepared("y/OVTZIRK_1_1001/bootstrap.js"), Client("bootstrap.js"));
  EXPECT_EQ(Prepared("y/ovtscript.js"), kMark + Client("render.js") + "\n" + Client("ctxmenu.js") +
                                            "\n" + Client("public.js") + "\n" +
                                            Client("references.js") + "\n" + "\nzirkreq.onLoad();");
  EXPECT_EQ(Prepared("y/const.js"),
            std::string(kMark) + R"(var OVT = {"en":"JUX.1.1.1.9","de":"JUX.1.1.1.192"};)");
  for (const JuxLib::ObjectId theme : {kLight, kDark}) {
    const std::string ident = Ident(theme);
    ASSERT_FALSE(ident.empty());
    EXPECT_EQ(Prepared(ident + "/ovtstyle.css"), kMark + Client("demo.css") + "\n\n") << ident;
    EXPECT_FALSE(std::filesystem::exists(root_ + "/" + ident + "/look.css")) << ident;
  }
}

// Each theme puts its own colours and the loading image into its own
// directory and leaves the other theme's alone; the dispatcher, prepared
// before or after them, keeps to its own.
TEST_F(DemoClientFilesTest, EachThemeHasItsOwnLook) {
  ASSERT_EQ(Prepare(kPrepareDispatcher, JuxId_DefaultDispatcher), S_OK);
  ASSERT_EQ(Prepare(kPrepareTheme, kLight), S_OK);
  ASSERT_EQ(Prepare(kPrepareTheme, kDark), S_OK);
  ASSERT_EQ(Prepare(kPrepareDispatcher, JuxId_DefaultDispatcher), S_OK);
  const struct {
    JuxLib::ObjectId theme;
    const char* look;
  } themes[] = {{kLight, "light/look.css"}, {kDark, "dark/look.css"}};
  for (const auto& [theme, look] : themes) {
    const std::string ident = Ident(theme);
    EXPECT_EQ(Prepared(ident + "/look.css"), kMark + Client(look) + "\n") << look;
    EXPECT_EQ(Prepared(ident + "/OVTZIRK_1_1001/ajax-loader.gif"),
              Client("OVTZIRK_1_1001/ajax-loader.gif"))
        << look;
  }
  EXPECT_NE(Client("light/look.css"), Client("dark/look.css"));
}

// The client library has a file per language, its shared script first, and
// none without a language.
TEST_F(DemoClientFilesTest, TheMenusLibraryHasAFilePerLanguage) {
  ASSERT_EQ(Prepare(kPrepareClientLibrary, kDemoMenus), S_OK);
  for (const char* language : {"en", "de"}) {
    EXPECT_EQ(Prepared(std::string("lib/demomenus_") + language + ".js"),
              kMark + Client("demomenus/menus.js") + "\n" +
                  Client(std::string("demomenus/") + language + ".js") + "\n")
        << language;
  }
  EXPECT_FALSE(std::filesystem::exists(root_ + "/lib/demomenus.js"));
}

}  // namespace
