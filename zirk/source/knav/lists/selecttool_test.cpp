// The list's select tool on the recording site over the engine's model: the
// row commands its flags and the edit mode offer, and the SelectTool of a
// list of objects as the enterprise search, the user and the configuration
// decide it.
#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"
#include "lists/xmllistview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace select_tool {

using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using knav_testing::RecordingSite;

constexpr std::uint64_t Bit(int n) { return 1ull << n; }
constexpr std::uint64_t kEdit = Bit(1);
constexpr std::uint64_t kTool = Bit(11);
// The bits a SelectTool needs in order to be written; single cases add or leave out a bit to break
// one condition at a time.
constexpr std::uint64_t kSearchFlags = Bit(11) | Bit(36) | Bit(53);

constexpr ObjectId kUser = JuxLib::MakeId(500, 9331);
constexpr ObjectId kEnvironmentClass = JuxLib::MakeId(500, 9332);
constexpr ObjectId kEnvironment = JuxLib::MakeId(500, 9333);
constexpr ObjectId kLetter = JuxLib::MakeId(500, 9334);
// The two numbers of this id reappear in the address "JUX.1.500.1.9335", under which the stored
// search choice is filed below; change both together.
constexpr ObjectId kLetters = JuxLib::MakeId(500, 9335);
constexpr ObjectId kSearchEntry = JuxLib::MakeId(500, 9336);
constexpr ObjectId kEntryClass = JuxLib::MakeId(500, 9337);
constexpr ObjectId kSearchedLetters = JuxLib::MakeId(500, 9338);
constexpr ObjectId kSkippedLetters = JuxLib::MakeId(500, 9339);

using SitePtr = decltype(ComObject<RecordingSite>::Create());
using ListPtr = decltype(ComObject<CXMLListView>::Create());

JuxLib::CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

// Runs each test on the engine's model with a user whose environment object carries the two
// attributes the select tool reads, a "letters" attribute that takes Letter objects, and two
// search class entries.
class SelectToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadEngineModel();
    // A fatal assertion inside LoadEngineModel ends only that function, so the set-up has to stop
    // itself.
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Class(kEnvironmentClass, "ListUserEnvironment", {JuxLib::Meta::kUserEnvironment},
            {JuxId_envsettings, JuxId_envusersearch});
    b.Object(kEnvironment, kEnvironmentClass);
    b.User(kUser, "reader", {}, kEnvironment);
    b.Class(kLetter, "Letter", {JuxLib::Meta::kComponentObject});
    b.Attribute(kLetters, "letters", JuxLib::Meta::kObjectAttribute, kLetter);
    b.Class(kEntryClass, "SearchEntry", {JuxLib::Meta::kComponentObject},
            {JuxId_searchclassskipped, JuxId_searchclass});
    // Both entries name the Letter class and differ, apart from their names, in the skip mark, so
    // a case that configures the second one tests that mark alone.
    b.Object(kSearchedLetters, kEntryClass, "searched");
    b.Set(kSearchedLetters, JuxId_searchclass, Object(kLetter));
    b.Object(kSkippedLetters, kEntryClass, "skipped");
    b.Set(kSkippedLetters, JuxId_searchclass, Object(kLetter));
    b.Set(kSkippedLetters, JuxId_searchclassskipped, JuxLib::CJuxBoolean::FromBool(1));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kUser)), S_OK);
  }
  // Logging in without a user keeps the reader from staying logged in for the next test.
  void TearDown() override { EXPECT_EQ(JuxLib::CJuxRuntime::Login(), S_OK); }

  // Builds a list on a fresh recording site, so that branches and XML of an earlier case are not
  // counted again.
  ListPtr Sited(std::uint64_t flags, bool object_list) {
    site = ComObject<RecordingSite>::Create();
    site->flags = flags;
    site->current_object = Object(kEnvironment);
    auto list = ComObject<CXMLListView>::Create();
    EXPECT_EQ(list->SetSite(site->GetUnknown()), S_OK);
    list->is_object_list = object_list ? 1 : 0;
    list->attribute_definition = Object(kLetters);
    return list;
  }

  SitePtr site;
};

struct CommandCase {
  const char* what;
  std::uint64_t flags;
  bool object_list;
  std::int32_t simple_allowed;
  std::vector<std::string> branches;  // "<name>|<verb>|<command>|<second text>|<mode>"
  // Runs parallel to branches, one text for each; "" stands for a blank first text.
  std::vector<std::string> first_texts;
};

TEST_F(SelectToolTest, TheRowCommandsAsTheFlagsAndTheEditModeOfferThem) {
  const std::string up = "Up|ITEM_UP|JUX.1.1001.1.38731|Move up|c";
  const std::string down = "Down|ITEM_DOWN|JUX.1.1001.1.38730|Move down|c";
  const std::string simple = "Simple|SIMPLE|JUX.1.1001.1.87413|Simple view|!";
  const std::string add = "Add|ADD|JUX.1.1001.1.87415|Add row|!";
  const std::string copy = "Copy|COPY|JUX.1.1.1.8425|Copy row|c";
  const std::string insert = "Insert|INSERT|JUX.1.1001.1.87417|Insert row|!";
  const std::string remove = "Delete|ITEM_DEL|JUX.1.1001.1.38576|Delete row|!";
  const std::uint64_t fixed_order = Bit(40) | Bit(15) | Bit(53);
  // The first case sets bits 15, 16 and 17 but neither bit 1 nor bit 11, which shows that those
  // two decide before the others. The sixth adds bit 61 to a list that would otherwise offer the
  // moves: they disappear while Add stays.
  const CommandCase cases[] = {
      {"neither edit mode nor bit 11: nothing", Bit(17) | Bit(16) | fixed_order, false, 1, {}, {}},
      {"bit 11 and the simple view", kTool, false, 1, {simple}, {""}},
      {"no edit mode: copy alone", kTool | Bit(17) | Bit(16), false, 0, {copy}, {""}},
      {"edit mode: add, copy, insert, delete",
       kEdit | Bit(17) | Bit(16),
       false,
       0,
       {add, copy, insert, remove},
       {"", "", "", ""}},
      {"fixed rows: up and down, add and delete with their text twice",
       kEdit | Bit(17) | Bit(16) | fixed_order,
       false,
       0,
       {up, down, add, remove},
       {"Move up", "Move down", "Add row", "Delete row"}},
      {"fixed rows that may not be searched: no moves",
       kEdit | Bit(17) | fixed_order | Bit(61),
       false,
       0,
       {add},
       {"Add row"}},
      {"a list of objects: only the moves",
       kEdit | Bit(17) | Bit(16) | fixed_order,
       true,
       1,
       {up, down},
       {"Move up", "Move down"}},
  };
  for (const CommandCase& c : cases) {
    auto list = Sited(c.flags, c.object_list);
    EXPECT_EQ(list->WriteSelectTool(0, c.simple_allowed), S_OK) << c.what;
    EXPECT_EQ(site->branches, c.branches) << c.what;
    EXPECT_EQ(site->branch_first_texts, c.first_texts) << c.what;
    EXPECT_EQ(site->closed_branches, static_cast<int>(c.branches.size())) << c.what;
    // None of the cases sets bit 36, so the quick search stays out even for the list of objects.
    EXPECT_EQ(site->Xml().find("SelectTool"), std::string::npos) << c.what;
  }
}

TEST_F(SelectToolTest, ARequestsEditModeOffersTheEditCommandsBeforeTheReset) {
  auto list = Sited(Bit(17), false);
  // The leading 1 switches the edit mode on without flag bit 1, so the commands appear only if
  // WriteSelectTool reads the mode before its own reset.
  ASSERT_EQ(list->ResetState(1, 0, nullptr, false, true), S_OK);
  EXPECT_EQ(list->WriteSelectTool(0, 0), S_OK);
  // Bit 17 in edit mode gives Add, Copy and Insert; Delete would need bit 16.
  ASSERT_EQ(site->branches.size(), 3u);
  EXPECT_EQ(site->branches[0].substr(0, 4), "Add|");
  // The operation's own reset ends the edit mode: without flag bit 11 the
  // next one offers nothing.
  EXPECT_EQ(list->WriteSelectTool(0, 0), S_OK);
  EXPECT_EQ(site->branches.size(), 3u);
}

TEST_F(SelectToolTest, ARefusedBranchEndsTheOperation) {
  auto list = Sited(kEdit | Bit(17) | Bit(16), false);
  // The site refuses the branch service, so opening the first branch fails. That is the simple
  // view, first among the commands offered here, and its error is what comes back.
  site->withheld = {IBranchService::kIid};
  EXPECT_EQ(list->WriteSelectTool(0, 1), E_NOINTERFACE);
  EXPECT_TRUE(site->branches.empty());
}

struct SearchCase {
  const char* what;
  bool available;        // the enterprise search component
  bool candidates;       // the access query keeps local objects
  ObjectId configured;   // the configured search class entry; 0: none
  const char* stored;    // the user's "qskey" for the list; null: none
  bool prefers_own;      // the web configuration prefers the own search
  std::string expected;  // empty: no SelectTool
  // The defaults from here on describe a list of objects that meets the flag conditions, so only
  // the rows about the flags, the list or the switch spell them out.
  std::uint64_t flags = kSearchFlags;
  bool object_list = true;
  CJuxValue user_search = CJuxValue();  // the environment's switch; blank: unset
};

TEST_F(SelectToolTest, TheQuickSearchAsTheEnterpriseSearchTheUserAndTheConfigurationDecide) {
  const auto tool = [](const char* search, const char* embedded, const char* key) {
    return std::string("<SelectTool isqbksearch=\"") + search + "\" isqbkembedded=\"" + embedded +
           "\" qskey=\"" + key + "\"/>";
  };
  // The first row has candidates, a class and a stored "custom", yet expects "ovt": without the
  // component none of them is asked. The third and fourth differ in the skip mark, which turns
  // isqbksearch to 0 while isqbkembedded stays 1. In the fifth the stored choice beats the
  // preference for the own search.
  const SearchCase cases[] = {
      {"not installed", false, true, kSearchedLetters, "custom", false, tool("0", "0", "ovt")},
      {"local candidates, nothing stored or preferred", true, true, 0, nullptr, false,
       tool("1", "1", "quellbrook")},
      {"found through the allowed classes only", true, false, kSearchedLetters, nullptr, false,
       tool("1", "1", "ovt")},
      {"a configured class entry that is skipped", true, false, kSkippedLetters, nullptr, false,
       tool("0", "1", "ovt")},
      {"the user's stored choice wins", true, true, 0, "custom", true, tool("1", "1", "custom")},
      {"the configuration prefers the own search", true, true, 0, nullptr, true,
       tool("1", "1", "ovt")},
      {"the user's search switched off", true, true, 0, nullptr, false, "", kSearchFlags, true,
       JuxLib::CJuxBoolean::FromBool(0)},
      {"a switch of 1 leaves it on", true, true, 0, nullptr, false, tool("1", "1", "quellbrook"),
       kSearchFlags, true, JuxLib::CJuxInteger::FromInt64(1)},
      {"a list of values", true, true, 0, nullptr, false, "", kSearchFlags, false},
      {"fixed rows", true, true, 0, nullptr, false, "", kSearchFlags | Bit(40)},
      {"no quick search flag", true, true, 0, nullptr, false, "", kTool | Bit(53)},
      {"a list that may not be searched", true, true, 0, nullptr, false, "",
       kSearchFlags | Bit(61)},
  };
  for (const SearchCase& c : cases) {
    // The three actions are bound again for each case, as their answers depend on the row they
    // capture.
    JuxLib::ActionRegistry::Get().BindBuiltIn(
        JuxId_KeepHeldAccessTypes, [&c](JuxLib::ActionContext& call) {
          // Asked with the list's definition and the search check.
          EXPECT_EQ(JuxLib::CJuxObject::FromValue(GetParameterValue(call.method, 1)),
                    Object(kLetters));
          EXPECT_EQ(GetParameterValue(call.method, 2).ToInteger(), 2);
          const CJuxValue kept = c.candidates ? JuxLib::CJuxValueArray::FromObject(Object(kLetter))
                                              : JuxLib::CJuxValueArray();
          // Parameter 3 carries the candidates in and out: the local objects passed in are
          // replaced by one Letter or by an empty list.
          return JuxLib::SetParameter(call.method, 3, JuxLib::CJuxObject(), kept);
        });
    JuxLib::ActionRegistry::Get().BindBuiltIn(
        JuxId_GetConfigurationList, [&c](JuxLib::ActionContext& call) {
          const auto key = JuxLib::CJuxObject::FromValue(GetParameterValue(call.method, 1));
          // S_OK without a value leaves the entries blank, which the list view takes as no
          // configured class.
          if (key != *JuxRef_searchclasses() || c.configured == 0) return S_OK;
          return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                      JuxLib::CJuxValueArray::FromObject(Object(c.configured)));
        });
    JuxLib::ActionRegistry::Get().BindBuiltIn(
        JuxId_GetConfigurationValue, [&c](JuxLib::ActionContext& call) {
          const auto key = JuxLib::CJuxObject::FromValue(GetParameterValue(call.method, 1));
          if (key != *JuxRef_preferownsearch() || !c.prefers_own) return S_OK;
          return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                      JuxLib::CJuxBoolean::FromBool(1));
        });
    // The dictionaries are filled from the inside out, each complete before it goes into the next;
    // with no stored kind the settings stay an empty dictionary.
    auto settings = JuxLib::CJuxDictionary::Create();
    if (c.stored != nullptr) {
      auto own = JuxLib::CJuxDictionary::Create();
      auto lists = JuxLib::CJuxDictionary::Create();
      ASSERT_EQ(own.SetEntryValue("qskey", JuxLib::CJuxString::FromCStr(c.stored)), S_OK);
      ASSERT_EQ(lists.SetEntryValue("JUX.1.500.1.9335", own), S_OK);
      ASSERT_EQ(settings.SetEntryValue("ox", lists), S_OK);
    }
    JuxLib::ModelBuilder b;
    // Written for every case, so that a stored choice does not carry over into the next.
    b.Set(kEnvironment, JuxId_envsettings, settings);
    // A blank switch is not written, so the value of an earlier row stays in the environment. The
    // row that switches the search off is followed by one that sets 1, which keeps it on for the
    // rest; keep these two in this order.
    if (JuxLib::HasValue(c.user_search)) b.Set(kEnvironment, JuxId_envusersearch, c.user_search);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    auto list = Sited(c.flags, c.object_list);
    // Both members follow the one column, which is why isqbkembedded is 0 in the first row's
    // expected element alone.
    list->qbk_search = c.available ? 1 : 0;
    list->qbk_embedded = c.available ? 1 : 0;
    EXPECT_EQ(list->WriteSelectTool(0, 0), S_OK) << c.what;
    const std::string xml = site->Xml();
    if (c.expected.empty()) {
      EXPECT_EQ(xml.find("SelectTool"), std::string::npos) << c.what << "\n" << xml;
    } else {
      EXPECT_NE(xml.find(c.expected), std::string::npos) << c.what << "\n" << xml;
    }
  }
}

}  // namespace select_tool
}  // namespace
