// The menu bar: its menus and buttons from the bound attribute's menu, the
// entries the menu use case answers for each with the exact option texts,
// the combined form, the bar whose menus the user hides, the menus never
// shown, the check scope and its event, and the entries' tooltips.
#include "references/xmlmenubar.h"

#include "framework/testdata/goldenfile.h"
#include "language/testing/eventlogfile.h"
#include "references/testdata/menusfixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using knav_testing::Bit;
using knav_testing::Boolean;
using knav_testing::Text;
using knav_testing::ValueList;

// Objects under 500 belong to the test alone. SetUp gives each a title and children and hangs them
// below kBarMenu, which the Documents attribute names as its menu, so a view walks from the bound
// attribute to kBarMenu and on to these.
constexpr ObjectId kBarMenu = MakeId(500, 9501);
constexpr ObjectId kDocumentsMenu = MakeId(500, 9502);
constexpr ObjectId kViewMenu = MakeId(500, 9503);
constexpr ObjectId kRefresh = MakeId(500, 9504);
constexpr ObjectId kOpen = MakeId(500, 9505);
constexpr ObjectId kEmptyMenu = MakeId(500, 9506);
constexpr ObjectId kIcon = MakeId(500, 9507);
// SetUp lists both in the bar and gives each a title and an entry, so nothing in their data
// explains their absence. The exact page in MenusHoldTheirEntriesAndButtonsFollow holds neither,
// and no option text asks for them: the control must leave them out by their ids.
constexpr ObjectId kHidden859 = MakeId(1, 859);
constexpr ObjectId kHidden2408 = MakeId(1, 2408);

// Builds one bar with each kind of child and canned entries for its menus. A test changes
// site->flags, menu_result or the model, views a bar, then compares the page and the option texts
// collected in `texts`.
class MenubarTest : public knav_testing::MenusFixture {
 protected:
  void SetUp() override {
    MenusFixture::SetUp();
    // A fatal assertion in the base SetUp leaves just that function, so without this check the
    // model would be built on a fixture that is not ready.
    if (HasFatalFailure()) return;
    Menu(kOpen, "Open", {});
    Menu(kIcon, "refreshicon", {});
    Menu(kDocumentsMenu, "Documents", {kOpen});
    Menu(kViewMenu, "View", {kOpen});
    // Without children this menu is neither written nor asked for: the first test expects no
    // "Empty" on the page and no third option text.
    Menu(kEmptyMenu, "Empty", {});
    // The button kind makes this a ButtonbarEntry with its icon. Its child kOpen never shows, and
    // no entries are asked for it.
    Menu(kRefresh, "Refresh", {kOpen}, CXMLMenubar::kButtonKind);
    Menu(kHidden859, "Hidden", {kOpen});
    Menu(kHidden2408, "Hidden too", {kOpen});
    Menu(kBarMenu, "Bar",
         {kDocumentsMenu, kHidden859, kViewMenu, kEmptyMenu, kRefresh, kHidden2408});
    Model({{kRefresh, JuxId_objicon, ValueList({Object(kIcon)})},
           {kDocuments, JuxTools::kAttributeMenu, ValueList({Object(kBarMenu)})}});
    // The environment class needs this attribute before HideMenusOfSearchResults can set it on the
    // environment object.
    JuxLib::ModelBuilder b;
    b.AddClassAttributes(kEnvironmentClass, {JuxId_searchresultmenus});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The keys hold just the start of an option text, as the control appends flags and object
    // addresses to it. "Not runnable" has no act and must be missing from the page; "Plain" has no
    // description, so its tooltip is the bare title.
    Answer("[weightedmenu:" + Address(kDocumentsMenu) + "]",
           {Entry(2, "New letter", "JUX.1.2000.1.9", "Writes a letter"),
            Entry(2, "Not runnable", nullptr), Entry(2, "Plain", "JUX.1.2000.1.8")});
    Answer("[weightedmenu:" + Address(kViewMenu) + "]", {Entry(2, "Sort", "JUX.1.2000.1.7")});
    Answer("[weightedmenu:" + Address(kBarMenu) + "]", {Entry(2, "All", "JUX.1.2000.1.6")});
    // With bit 17 the option text has no "[create:0]" part. Tests that compare whole texts build
    // on this default, and the helper below adds bits to it with |=.
    site->flags = Bit(17);
  }

  // Each call makes, sites and binds a new control, so nothing kept in one bar can reach the next
  // view of the same test.
  ComPtr<ComObject<CXMLMenubar>> Bar() {
    auto bar = ComObject<CXMLMenubar>::Create();
    EXPECT_EQ(bar->SetSite(site->GetUnknown()), S_OK);
    const CJuxValue bound = Object(kDocuments);
    EXPECT_EQ(bar->BindAttribute(&bound, "bar", 0), S_OK);
    return bar;
  }
  // Hands the status back unchecked, for tests that expect a failure or collect several bars in
  // one output. View is the variant that demands S_OK and returns the page.
  HRESULT ViewBar(const CJuxValue& value) { return Bar()->ViewValue(&value); }
  std::string View(const CJuxValue& value) {
    EXPECT_EQ(ViewBar(value), S_OK);
    return Page();
  }
  static CJuxValue Arguments(bool edit, bool search) {
    JuxLib::CJuxDictionary arguments = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(arguments.SetEntryValue("iseditmenu", Boolean(edit)), S_OK);
    EXPECT_EQ(arguments.SetEntryValue("issearchresult", Boolean(search)), S_OK);
    return arguments;
  }
  // Scripts the action to answer `on` in its parameter 1. A later call must replace the earlier
  // script, as BarsAsXmlAndJson switches the form on and off within one run.
  void Combined(bool on) {
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetPagePositionStyle, [on](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 1, {}, Boolean(on));
        });
  }
  // The bar whose menus a search result's user hides.
  void HideMenusOfSearchResults() {
    // The test needs the option, bit 56 and the environment's false together. The bits are added,
    // so bit 17 stays set.
    site->dispatcher_options = {1};
    site->flags |= Bit(56);
    Model({{kEnvironment, JuxId_searchresultmenus, ValueList({Boolean(false)})}});
  }
};

TEST_F(MenubarTest, MenusHoldTheirEntriesAndButtonsFollow) {
  const std::string xml = View(Arguments(false, false));
  // Takes the finished tooltip, not the description: the title, a space, a line break and the
  // description, as in "New letter \nWrites a letter", or the title alone without a description.
  const auto button = [](const std::string& text, const std::string& act,
                         const std::string& tooltip) {
    return "<Button><MenuEntry type=\"2\" text=\"" + text + "\" description=\"" + tooltip +
           "\" act=\"" + act +
           "\" targetwindow=\"0\" displayeffect=\"0\" checkmark=\"0\" "
           "usenewtransaction=\"0\" sametransaction=\"0\"/></Button>";
  };
  EXPECT_EQ(xml, "<Menubar><MenubarEntry menutext=\"Documents\" menuroot=\"" +
                     Address(kDocumentsMenu) + "\">" +
                     button("New letter", "JUX.1.2000.1.9", "New letter \nWrites a letter") +
                     button("Plain", "JUX.1.2000.1.8", "Plain") +
                     "</MenubarEntry><MenubarEntry menutext=\"View\" menuroot=\"" +
                     Address(kViewMenu) + "\">" + button("Sort", "JUX.1.2000.1.7", "Sort") +
                     "</MenubarEntry><ButtonbarEntry menutext=\"Refresh\" menuroot=\"" +
                     Address(kRefresh) + "\" menuicon=\"" + Address(kIcon) + "\"/></Menubar>");
  const std::string context = ";" + Address(kFolder) + ";;" + Address(kDocuments) + ";;;0;;";
  // Comparing the whole vector also proves what is not asked for: six children stand in the bar,
  // but just Documents and View lead to a request, in bar order.
  EXPECT_EQ(texts,
            (std::vector<std::string>{"[weightedmenu:" + Address(kDocumentsMenu) + "]" + context,
                                      "[weightedmenu:" + Address(kViewMenu) + "]" + context}));
}

TEST_F(MenubarTest, TheOptionTextFollowsTheFlagsAndTheEditValue) {
  // Stops before the last part, because that part depends on the value: "0;;" for an ordinary view
  // and ";;" for an edit menu. A plain boolean counts as the edit flag, so true gives the same
  // text as Arguments(true, false).
  const std::string object = ";" + Address(kFolder) + ";;" + Address(kDocuments) + ";;;";
  const std::string menu = "[weightedmenu:" + Address(kDocumentsMenu) + "]";
  const struct {
    const char* name;
    std::uint64_t flags;
    CJuxValue value;
    std::string expected;
  } cases[] = {
      {"no flag bits", Bit(0), Arguments(false, false), menu + "[create:0]" + object + "0;;"},
      {"bits 17, 21 and 56", Bit(17) | Bit(21) | Bit(56), Arguments(false, false),
       menu + "[search:1][explore:1]" + object + "0;;"},
      {"an edit menu", Bit(17), Arguments(true, false), menu + object + ";;"},
      {"a plain boolean true", Bit(17), Boolean(true), menu + object + ";;"},
      {"a plain boolean false", Bit(17), Boolean(false), menu + object + "0;;"},
  };
  for (const auto& c : cases) {
    // Each view asks for Documents and then for View. Clearing first keeps texts[0] the Documents
    // text of the current case.
    texts.clear();
    site->flags = c.flags;
    View(c.value);
    // Fatal, since the next line reads texts[0].
    ASSERT_FALSE(texts.empty()) << c.name;
    EXPECT_EQ(texts[0], c.expected) << c.name;
  }
}

TEST_F(MenubarTest, CombinedFormPutsTheWholeMenuFirst) {
  Combined(true);
  const std::string xml = View(Arguments(false, false));
  // Position 0 shows that the buttons of the whole menu stand directly in the bar, before any
  // menu. Documents then follows as an element without content, since its entries are not asked
  // for on their own.
  EXPECT_EQ(xml.find("<Menubar><Button>"), 0u) << xml;
  EXPECT_NE(xml.find("text=\"All\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("<MenubarEntry menutext=\"Documents\" menuroot=\"" + Address(kDocumentsMenu) +
                     "\"/>"),
            std::string::npos)
      << xml;
  ASSERT_EQ(texts.size(), 1u) << "the whole menu is asked for once";
  // rfind with position 0 tests for a prefix; the rest of the text is left open.
  EXPECT_EQ(texts[0].rfind("[weightedmenu:" + Address(kBarMenu) + "]", 0), 0u);
}

TEST_F(MenubarTest, AUserWhoHidesTheMenusSeesTheButtonsOnly) {
  HideMenusOfSearchResults();
  EXPECT_EQ(View(Arguments(false, true)),
            "<Menubar><ButtonbarEntry menutext=\"Refresh\" menuroot=\"" + Address(kRefresh) +
                "\" menuicon=\"" + Address(kIcon) + "\"/></Menubar>");
  // Not a search result and no bit 59: the menus stay.
  EXPECT_NE(View(Arguments(false, false)).find("<MenubarEntry"), std::string::npos);
  // Bit 59 now does what the issearchresult argument did above: the same arguments that kept the
  // menus one line earlier lose them.
  site->flags |= Bit(59);
  EXPECT_EQ(View(Arguments(false, false)).find("<MenubarEntry"), std::string::npos);
}

TEST_F(MenubarTest, BarsAsXmlAndJson) {
  // Runs twice, so it must start from the same state each time: flags and form are set anew at the
  // top, and the dispatcher options that HideMenusOfSearchResults fills are cleared at the end.
  const auto write = [&] {
    ASSERT_EQ(S_OK, site->output->WriteOptionList());
    site->flags = Bit(17);
    Combined(false);
    EXPECT_EQ(ViewBar((Arguments(false, false))), S_OK);
    Combined(true);
    EXPECT_EQ(ViewBar((Arguments(true, false))), S_OK);
    Combined(false);
    HideMenusOfSearchResults();
    EXPECT_EQ(ViewBar((Arguments(false, true))), S_OK);
    ASSERT_EQ(S_OK, CmGen::CloseSchemaElement(*site->output.Get()));
    site->dispatcher_options.clear();
  };
  write();
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "menubar.xml", site->Xml());
  write();
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "menubar.json", site->Json());
}

TEST_F(MenubarTest, ACheckScopeWithoutScopingRuleHidesTheMenuAndIsReported) {
  EventLogFile events;
  JuxLib::CJuxAggregate scope = JuxLib::CJuxAggregate::Create(Handle(MakeId(1, 8737)));
  ASSERT_EQ(scope.SetAttributeValue(Handle(MakeId(1, 8256)), Object(kFolder)), S_OK);
  Model({{kViewMenu, JuxId_menuscopes, ValueList({scope})}});
  // Two views must give two records, so a bar that reported the error just once per menu would
  // fail in the second round. Documents stays in both: one failing scope hides its own menu, not
  // the bar.
  for (int written = 1; written <= 2; ++written) {
    const std::string xml = View(Arguments(false, false));
    EXPECT_EQ(xml.find("menutext=\"View\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("menutext=\"Documents\""), std::string::npos) << xml;
    const auto records = events.Records();
    ASSERT_EQ(records.size(), static_cast<std::size_t>(written)) << "each time the bar is written";
    EXPECT_EQ(records.back()["id"], 102);
    EXPECT_EQ(records.back()["component"], "OVTKNAV");
    EXPECT_EQ(records.back()["message"], "Error evaluating menu check scope expression");
    EXPECT_TRUE(records.back()["details"].contains("error")) << records.back().dump();
  }
  // A menu without check-scope entries is never checked.
  EXPECT_TRUE(IsMenuInCheckScope(JuxLib::CJuxTransaction(), Handle(kDocumentsMenu)));
  EXPECT_EQ(events.Records().size(), 2u);
}

TEST_F(MenubarTest, NoMenuNoBarAndAFailingUseCaseEndsTheBar) {
  Model({{kDocuments, JuxTools::kAttributeMenu, JuxLib::CJuxValueArray()}});
  EXPECT_EQ(View(Arguments(false, false)), "");
  Model({{kDocuments, JuxTools::kAttributeMenu, ValueList({Object(kBarMenu)})}});
  menu_result = E_FAIL;
  EXPECT_EQ(ViewBar((Arguments(false, false))), E_FAIL);
  // One text covers both views: the bar without a menu asked for nothing, and the failing one
  // stopped at Documents before it came to View.
  EXPECT_EQ(texts.size(), 1u) << "later menus are not asked for";
  // Called for its effect on the fixture's output; the text of the failed bar is not compared.
  Page();
}

TEST(MenuAddressTest, OnlyTheKindPrefixsMarkIsFilled) {
  // The second "%s" lies in the part after the address and must survive, so the address may go
  // just into the mark right behind "[weightedmenu:".
  EXPECT_EQ(FillMenuAddress("[weightedmenu:%s][create:0];a%sb;;", "JUX.1.2.1.3"),
            "[weightedmenu:JUX.1.2.1.3][create:0];a%sb;;");
  // The prefix already holds an address, so nothing is filled, not even the "%s" further on.
  EXPECT_EQ(FillMenuAddress("[weightedmenu:JUX.1.2.1.3];%s;", "JUX.1.9.1.9"),
            "[weightedmenu:JUX.1.2.1.3];%s;");
  // The text must not be used as a printf format: "%d" and "%n" would then be taken as conversions
  // without arguments.
  EXPECT_EQ(FillMenuAddress("[weightedmenu:%s];%d%n;", "JUX.1.2.1.3"),
            "[weightedmenu:JUX.1.2.1.3];%d%n;");
}

}  // namespace
