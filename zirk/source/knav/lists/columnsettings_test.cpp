// The list controls' column model and the store of a list view's column
// settings: the sources in their order and alone, the owner's found flag,
// the template asked again, the column source written back, the stored
// sort, a search result's key; the list's key and branch field, a column
// named by text, the list view's own settings, the user mark, the element
// replaced; layouts naming each other and texts that name nothing.
#include "lists/columnsettings.h"

#include "h/listcolumnsettings.h"
#include "h/sortentry.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "lists/columnrecords.h"
#include "lists/columnsettingsstore.h"
#include "lists/testdata/listviewfixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Named within the unnamed namespace: the unity build joins test files
// whose helpers share names.
namespace {
namespace column_model_tests {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using knav_testing::Integer;
using knav_testing::Text;
using knav_testing::ValueList;

// Column paths: one attribute each, in the system component (a column
// text holds only its references); the letters name the source that keeps
// the column in the tests below.
constexpr ObjectId kColA = MakeId(1, 983831);
constexpr ObjectId kColB = MakeId(1, 983832);
constexpr ObjectId kColC = MakeId(1, 983833);
constexpr ObjectId kColD = MakeId(1, 983834);
constexpr ObjectId kColE = MakeId(1, 983835);
constexpr ObjectId kColF = MakeId(1, 983836);
// The class definition is stored on this base class, while the owner is an instance of the derived
// kShelf, where the walk starts. Settings found there show that the walk climbs to the parent
// class.
constexpr ObjectId kShelfBase = MakeId(500, 9840);
constexpr ObjectId kShelf = MakeId(500, 9841);
constexpr ObjectId kOwner = MakeId(500, 9842);
constexpr ObjectId kContainerClass = MakeId(500, 9843);
constexpr ObjectId kContainer = MakeId(500, 9844);
constexpr ObjectId kLayout = MakeId(500, 9845);
constexpr ObjectId kTemplateClass = MakeId(500, 9846);
constexpr ObjectId kTemplate = MakeId(500, 9847);
constexpr ObjectId kOtherTemplate = MakeId(500, 9848);
constexpr ObjectId kSearchClass = MakeId(500, 9849);
constexpr ObjectId kReaderEnvironmentClass = MakeId(500, 9850);
constexpr ObjectId kReaderEnvironment = MakeId(500, 9851);
constexpr ObjectId kReader = MakeId(500, 9852);

// The places a setting can be kept, as bits of a case's stores.
enum Store : unsigned {
  // The number in each comment is the column source reported when that place answers. It is not
  // the bit's position: kUserContainer is the fourth bit but source 5, and kClassDefinition the
  // fifth bit but source 3.
  kUserObject = 1,           // 0: the user's, under the owner's address
  kUserClass = 2,            // 1: the user's, under the class's reference
  kOwnDefinition = 4,        // 2: the owner's JUX.1.1.1.5116
  kUserContainer = 8,        // 5: the user's, under the container's address
  kClassDefinition = 16,     // 3: the class's JUX.1.1.1.679
  kTemplateDefinition = 32,  // 4: the template's JUX.1.1.1.5118
  // The six bits together, 1 + 2 + 4 + 8 + 16 + 32 = 63; a case takes one place away with & ~, so
  // everything without kUserObject is 62. A new place needs its bit added here as well.
  kEverywhere = 63,
};

// This text is the identification under which the user's lists of an object are stored, and the
// tail of a search key, so storing and looking up must both go through it.
std::string AddressText(ObjectId id) {
  return JuxLib::CJuxString::ConvertToString(knav_testing::Model(id).GetAddress());
}

// Direction 0 and a negative position leave their attributes unset, which differs from setting
// them to 0. ModelColumn(kColA, 1, 0) is thus a column sorted upwards as the first sort key, and
// the sort test shows 1 as UP and 2 as DOWN.
CJuxAggregate ModelColumn(ObjectId path, std::int64_t direction = 0, std::int64_t position = -1) {
  CJuxAggregate column = CreateListColumn();
  EXPECT_EQ(column.SetAttribute(*JuxRef_columnpath(),
                                CJuxValueArray::FromObject(knav_testing::Model(path))),
            S_OK);
  if (direction != 0) {
    EXPECT_EQ(
        column.SetAttributeValue(*JuxRef_columnsort(), JuxLib::CJuxEnum::FromInt64(direction)),
        S_OK);
  }
  if (position >= 0) {
    EXPECT_EQ(column.SetAttributeValue(*JuxRef_fieldlayout(), Integer(position)), S_OK);
  }
  return column;
}

// Column settings owned by `owner` with one column per path.
CJuxAggregate OwnedSettings(ObjectId owner, std::initializer_list<ObjectId> paths) {
  // With no paths the columns attribute is still written, as an empty list. That gives a record
  // which exists but has no columns, a case the template and the label column tests need apart
  // from having no record.
  CJuxAggregate settings = CreateColumnSettings(knav_testing::Model(owner));
  CJuxValueArray columns;
  for (const ObjectId path : paths) EXPECT_EQ(columns.Append(ModelColumn(path)), S_OK);
  EXPECT_EQ(settings.SetAttribute(*JuxRef_viewcolumns(), columns), S_OK);
  return settings;
}

// The first attribute of each column's path.
std::vector<ObjectId> PathsOf(const CJuxValue& columns) {
  // A column with a longer path counts by its first attribute alone, so this helper cannot tell
  // the path A from the path A,B. A value without elements gives an empty vector, which lets a
  // test compare blank results with {}.
  std::vector<ObjectId> paths;
  for (std::uint32_t i = 0; i < columns.GetValueCount(); ++i) {
    const CJuxAggregate column = CJuxAggregate::FromValue(JuxLib::GetListElement(columns, i));
    paths.push_back(
        CJuxObject::FromValue(JuxLib::GetListElement(column.GetAttribute(*JuxRef_columnpath()), 0))
            .GetID());
  }
  return paths;
}
// The overload is picked by the static type: a settings record has to be a CJuxAggregate to land
// here, and held as a plain CJuxValue it would be walked as a list of columns. That is why
// dictionary entries go through FromValue first.
std::vector<ObjectId> PathsOf(const CJuxAggregate& settings) {
  return PathsOf(settings.GetAttribute(*JuxRef_viewcolumns()));
}

// Makes a value that carries a failure status, so that an error can be placed as an element of a
// list.
CJuxValue Failed(HRESULT result) {
  CJuxValue value;
  JuxLib::SetStatusValue(value, result);
  return value;
}

std::vector<std::string> TextsOf(const CJuxValue& list) {
  std::vector<std::string> texts;
  for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
    texts.push_back(JuxLib::CJuxString::ConvertToString(JuxLib::GetListElement(list, i)));
  }
  return texts;
}

// Adds a small world to the list view fixture: an owner in a two-level class, a container with a
// layout, two templates, a search class and a logged-in user with an environment of its own. Every
// test fills the same few attributes through KeepSettingsIn, StoreUserLists or Model.
class ColumnModelTest : public knav_testing::ListViewFixture {
 protected:
  static constexpr const char* kBranch = "shelfdocs";

  void SetUp() override {
    ListViewFixture::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it is checked here
    // before the model is built on a fixture that is not ready.
    if (HasFatalFailure()) return;
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    const std::pair<ObjectId, const char*> paths[] = {{kColA, "shelfcola"}, {kColB, "shelfcolb"},
                                                      {kColC, "shelfcolc"}, {kColD, "shelfcold"},
                                                      {kColE, "shelfcole"}, {kColF, "shelfcolf"}};
    for (const auto& [path, name] : paths) b.Attribute(path, name, Meta::kStringAttribute);
    // The two attributes for settings on an object and on a class are declared on the base class;
    // kShelf adds none of its own and gets them by inheritance.
    b.Class(kShelfBase, "ShelfBase", {Meta::kObject}, {JuxId_objectviews, JuxId_classviews});
    b.Class(kShelf, "Shelf", {kShelfBase}, {});
    b.Object(kOwner, kShelf, "owner");
    b.Class(kContainerClass, "ShelfContainer", {Meta::kObject}, {JuxId_itemdefinitions});
    b.Object(kContainer, kContainerClass, "container");
    b.Object(kLayout, kContainerClass, "layout");
    b.Class(kTemplateClass, "ShelfTemplate", {Meta::kObject}, {JuxId_templatecolumns});
    b.Object(kTemplate, kTemplateClass, "template");
    b.Object(kOtherTemplate, kTemplateClass, "othertemplate");
    b.Class(kSearchClass, "ShelfSearch", {Meta::kObject}, {});
    b.Class(kReaderEnvironmentClass, "ShelfReaderEnvironment", {Meta::kUserEnvironment},
            {JuxId_envsettings, JuxId_slideinterval});
    b.Object(kReaderEnvironment, kReaderEnvironmentClass, "readerenvironment");
    b.User(kReader, "reader", {}, kReaderEnvironment);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The user exists once the builder has committed, so the login comes last. From then on the
    // current user's environment is kReaderEnvironment, the object StoreUserLists writes to.
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(knav_testing::Model(kReader)), S_OK);
  }

  // The user's list dictionaries: settings[scope][identification][branch].
  struct StoredList {
    // Either "ox", with an address or a search key as identification, or "oc", with the reference
    // of a class.
    const char* scope;
    std::string identification;
    const char* key;  // "columns", "columnsfuzzy", "groups"
    CJuxValue value;
  };
  // Groups the entries by scope and identification first and then builds the nested dictionaries
  // from the outside in. The finished root replaces the attribute's value, so lists stored by an
  // earlier call are gone and an empty vector clears them.
  void StoreUserLists(const std::vector<StoredList>& lists) {
    std::map<std::string, std::map<std::string, CJuxDictionary>> places;
    for (const StoredList& list : lists) {
      CJuxDictionary& entry = places[list.scope][list.identification];
      // The map hands out a blank dictionary for a new place, which is created on its first key. A
      // second key for the same place, such as "groups" after "columns", then joins the first and
      // does not replace it.
      if (!JuxLib::HasValue(entry)) entry = JuxLib::CJuxRuntime::CreateDictionary();
      EXPECT_EQ(entry.SetEntry(list.key, list.value), S_OK);
    }
    CJuxDictionary root = JuxLib::CJuxRuntime::CreateDictionary();
    for (const auto& [scope, identifications] : places) {
      CJuxDictionary by_identification = JuxLib::CJuxRuntime::CreateDictionary();
      for (const auto& [identification, entry] : identifications) {
        CJuxDictionary by_branch = JuxLib::CJuxRuntime::CreateDictionary();
        // Each stored list goes under the same branch, the name ShelfList gives as list_name; a
        // request with another branch field would find none of them.
        EXPECT_EQ(by_branch.SetEntryValue(kBranch, entry), S_OK);
        EXPECT_EQ(by_identification.SetEntryValue(identification.c_str(), by_branch), S_OK);
      }
      EXPECT_EQ(root.SetEntryValue(scope.c_str(), by_identification), S_OK);
    }
    Model({{kReaderEnvironment, JuxId_envsettings, root}});
  }

  // Keeps the settings of the places in `stores` (each with its own
  // column) and clears the others.
  void KeepSettingsIn(unsigned stores) {
    // The settings are owned by kDocuments, the attribute ShelfList binds, so they count as the
    // list's own. The path differs for each place, and a result's column therefore names the place
    // that answered.
    auto columns = [](ObjectId path) { return ValueList({OwnedSettings(kDocuments, {path})}); };
    std::vector<StoredList> lists;
    if ((stores & kUserObject) != 0) {
      lists.push_back({"ox", AddressText(kOwner), "columns", columns(kColA)});
    }
    if ((stores & kUserContainer) != 0) {
      lists.push_back({"ox", AddressText(kContainer), "columns", columns(kColD)});
    }
    if ((stores & kUserClass) != 0) {
      // The class level is identified by the class's reference and not its address. It is kShelf
      // itself, the class that Resolve passes, and not the base class that keeps the definition.
      lists.push_back(
          {"oc", JuxLib::CJuxString::ConvertToString(knav_testing::Model(kShelf).GetReference()),
           "columns", columns(kColB)});
    }
    StoreUserLists(lists);
    // An empty list is written to the places that are not kept. This wipes what the case before
    // left there, so the cases of one loop do not depend on their order.
    const CJuxValue none = CJuxValueArray();
    Model({{kOwner, JuxId_objectviews, (stores & kOwnDefinition) != 0 ? columns(kColC) : none},
           {kShelfBase, JuxId_classviews, (stores & kClassDefinition) != 0 ? columns(kColE) : none},
           {kTemplate, JuxId_templatecolumns,
            (stores & kTemplateDefinition) != 0 ? columns(kColF) : none}});
  }

  // The owner's documents list, named by the branch field, with the
  // container and the template.
  static ListColumnRequest ShelfList(const char* settings_key = "") {
    ListColumnRequest request;
    request.owner = knav_testing::Model(kOwner);
    request.attribute = Object(kDocuments);
    request.list_name = kBranch;
    // Without a key the field stays blank and the user's settings are looked up under the owner's
    // address, which is where KeepSettingsIn stores them for kUserObject.
    if (*settings_key != '\0') request.settings_key = Text(settings_key);
    request.other = Object(kContainer);
    request.column_template = Object(kTemplate);
    return request;
  }

  // The dictionary is taken by value, yet entries the cascade writes through it show in the
  // caller's own, as the groups test relies on. The default is a blank dictionary, for tests that
  // look at the answer and the source alone.
  CJuxAggregate Resolve(CJuxValue& source, CJuxDictionary list_settings = CJuxDictionary(),
                        bool finish = false) {
    return ResolveColumnSettings(transaction, ShelfList(), list_settings, source,
                                 knav_testing::Model(kShelf), finish, false);
  }

  JuxLib::CJuxTransaction transaction{JuxLib::CJuxTransaction::kCreateNew};
};

// The automatic order is 0, 1, 2, 5, 3, 4: the container comes before the class's definition
// although its number is the highest. Each of the first cases removes the places that answered
// before, so the next one in the order shows.
TEST_F(ColumnModelTest, EachSourceAnswersInItsOrderOrAlone) {
  // A marker of the table alone; it is turned into a blank value before the call and -1 is not
  // passed as a source.
  constexpr std::int64_t kAutomatic = -1;
  const struct {
    const char* what;
    unsigned stores;
    std::int64_t source;
    ObjectId column;            // 0: no settings
    std::int64_t source_after;  // kAutomatic: still blank
  } cases[] = {
      {"the user's for the object first", kEverywhere, kAutomatic, kColA, 0},
      {"then the user's for the class", kEverywhere & ~kUserObject, kAutomatic, kColB, 1},
      {"then the owner's own", kOwnDefinition | kUserContainer | kClassDefinition, kAutomatic,
       kColC, 2},
      {"then the container's", kUserContainer | kClassDefinition | kTemplateDefinition, kAutomatic,
       kColD, 5},
      {"then the class's definition", kClassDefinition | kTemplateDefinition, kAutomatic, kColE, 3},
      {"then the template", kTemplateDefinition, kAutomatic, kColF, 4},
      {"nothing anywhere", 0, kAutomatic, 0, kAutomatic},
      {"1 alone", kEverywhere, 1, kColB, 1},
      {"2 alone", kEverywhere, 2, kColC, 2},
      {"2 without the owner's own: none", kEverywhere & ~kOwnDefinition, 2, 0, 2},
      {"3 alone", kEverywhere, 3, kColE, 3},
      {"4 alone", kEverywhere, 4, kColF, 4},
      {"5 is automatic", kEverywhere, 5, kColA, 5},
      {"5 reaches the container", kUserContainer | kClassDefinition, 5, kColD, 5},
      {"0 reads the user's for the object", kEverywhere, 0, kColA, 0},
      {"0 goes on when the user has none", kClassDefinition, 0, kColE, 0},
  };
  // For the owner's own case the stores are 4 + 8 + 16 = 28: nothing is kept for the user under
  // the object or the class, so the cascade stops at the owner with kColC and turns the blank
  // source into 2, before it reaches the container.
  for (const auto& c : cases) {
    KeepSettingsIn(c.stores);
    CJuxValue source = c.source == kAutomatic ? CJuxValue() : Integer(c.source);
    const CJuxAggregate settings = Resolve(source);
    if (c.column == 0) {
      EXPECT_FALSE(JuxLib::HasValue(settings)) << c.what;
    } else {
      EXPECT_EQ(PathsOf(settings), std::vector<ObjectId>{c.column}) << c.what;
    }
    if (c.source_after == kAutomatic) {
      EXPECT_FALSE(JuxLib::HasValue(source)) << c.what;
    } else {
      // A source that was given stays as it was, whichever place answered: 5 brings kColA and
      // remains 5, and 0 with the class's definition alone brings kColE and remains 0.
      EXPECT_EQ(source.ToInteger(), c.source_after) << c.what;
    }
  }
}

TEST_F(ColumnModelTest, TheListSettingsColumnsComeFirstUnlessTheUsersForTheObjectAreStored) {
  CJuxDictionary list_settings = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(list_settings.SetEntry("columns", ValueList({OwnedSettings(kDocuments, {kColB})})),
            S_OK);
  ASSERT_EQ(
      list_settings.SetEntry("columnssimple", ValueList({OwnedSettings(kDocuments, {kColC})})),
      S_OK);
  // The class's definition is kept in each round, so an answer of kColB or kColC shows that the
  // dictionary's columns came before it. In the last round the user's settings for the object are
  // stored as well and win with kColA.
  for (const auto& [stores, simple, column] :
       {std::tuple{0u, false, kColB}, std::tuple{0u, true, kColC},
        std::tuple{unsigned{kUserObject}, false, kColA}}) {
    KeepSettingsIn(stores | kClassDefinition);
    if (simple) {
      // The entry holds an empty list: it is its presence, not a value in it, that switches from
      // "columns" to "columnssimple".
      ASSERT_EQ(list_settings.SetEntry("usesimplecolumns", ValueList({})), S_OK);
    }
    CJuxValue source = Integer(0);
    EXPECT_EQ(PathsOf(Resolve(source, list_settings)), std::vector<ObjectId>{column})
        << stores << simple;
    // The dictionary is shared by the rounds, so the switch is taken out again; otherwise the
    // round after would still read the simple columns.
    ASSERT_EQ(list_settings.ClearEntry("usesimplecolumns"), S_OK);
  }
}

TEST_F(ColumnModelTest, AnOwnerThatFoundItsSettingsSkipsTheClassUsersOwnAndSecondCall) {
  // The first call answers kColA (none when `first_empty`), the second
  // kColB.
  int calls = 0;
  // The scripted action captures these by reference, so each case changes the answers by assigning
  // to them and the script is registered once.
  bool found = true;
  bool first_empty = false;
  Script(JuxId_ColumnValuesAction, [&](JuxLib::CJuxMethod& method) {
    ++calls;
    // Parameter 2 is true on the first call and false on the second, and the answer depends on it.
    const bool first = JuxLib::GetParameterValue(method, 2).ToBoolean();
    // The found flag goes out in parameter 3 and can be true on the first call only; the second
    // call is told apart by its column, kColB.
    Answer(method, 3, knav_testing::Boolean(first && found));
    Answer(method, 4,
           first && first_empty ? ValueList({})
                                : ValueList({OwnedSettings(kDocuments, {first ? kColA : kColB})}));
  });
  const struct {
    const char* what;
    bool found;
    bool first_empty;
    unsigned stores;
    ObjectId column;
    int calls;
  } cases[] = {
      {"not found: its settings answer", false, false, kEverywhere & ~kUserObject, kColA, 1},
      {"found: its list is not taken, the class's users are skipped", true, false,
       kUserClass | kOwnDefinition | kClassDefinition, kColE, 1},
      {"found: the container is still asked", true, false, kUserClass | kUserContainer, kColD, 1},
      {"found: the template is still asked", true, false, kUserClass | kTemplateDefinition, kColF,
       1},
      {"found with nothing: the class's definition", true, true, kOwnDefinition | kClassDefinition,
       kColE, 1},
      {"not found with nothing: the class's users", false, true, kUserClass, kColB, 1},
      {"not found with nothing: the second call answers", false, true, 0, kColB, 2},
  };
  for (const auto& c : cases) {
    // In the second case the action answers kColA with found set: that list is not taken, the
    // user's kColB and the owner's kColC are passed over, and the class's definition gives kColE
    // after one call.
    found = c.found;
    first_empty = c.first_empty;
    // The count runs over the whole test, so it starts again for each case; 2 is expected just
    // where nothing is stored and the first call came back empty.
    calls = 0;
    KeepSettingsIn(c.stores);
    CJuxValue source;
    EXPECT_EQ(PathsOf(Resolve(source)), std::vector<ObjectId>{c.column}) << c.what;
    EXPECT_EQ(calls, c.calls) << c.what;
  }
}

TEST_F(ColumnModelTest, TheTemplateIsResolvedAndAskedAgainForAnyListWithoutColumns) {
  const struct {
    const char* what;
    CJuxValue settings;
    bool redirected;  // 179660 answers the other template
    std::vector<ObjectId> columns;
  } cases[] = {
      {"the list's own", ValueList({OwnedSettings(kDocuments, {kColC})}), false, {kColC}},
      {"the list's without columns: any list's",
       ValueList({OwnedSettings(kDocuments, {}), OwnedSettings(JuxId_viewattributes, {kColD})}),
       false,
       {kColD}},
      {"only any list's",
       ValueList({OwnedSettings(JuxId_viewattributes, {kColD})}),
       false,
       {kColD}},
      {"the template the action answers", ValueList({}), true, {kColE}},
  };
  // With every place cleared the template is the one source left, so each case must end with
  // source 4.
  KeepSettingsIn(0);
  Model({{kOtherTemplate, JuxId_templatecolumns, ValueList({OwnedSettings(kDocuments, {kColE})})}});
  for (const auto& c : cases) {
    // In the second case the list's own record is found but has no columns, so the template is
    // asked again for the record of JuxId_viewattributes, which serves any list and brings kColD.
    Model({{kTemplate, JuxId_templatecolumns, c.settings}});
    // Drops the script of an earlier case, so the template is redirected just where the case asks
    // for it.
    JuxLib::ActionRegistry::Get().Reset();
    if (c.redirected) {
      // The action answers another template in parameter 2. The one in the request has no settings
      // in this case, so kColE can come from kOtherTemplate alone.
      Script(JuxId_ResolveColumnTemplate,
             [](JuxLib::CJuxMethod& method) { Answer(method, 2, Object(kOtherTemplate)); });
    }
    CJuxValue source;
    EXPECT_EQ(PathsOf(Resolve(source)), c.columns) << c.what;
    EXPECT_EQ(source.ToInteger(), 4) << c.what;
  }
}

TEST_F(ColumnModelTest, FinishLetsTheOwnerAdjustAndGroupsFillOnlyAnEmptyEntry) {
  KeepSettingsIn(kClassDefinition);
  Script(JuxId_ColumnSettingAction,
         [](JuxLib::CJuxMethod& method) { Answer(method, 1, OwnedSettings(kDocuments, {kColF})); });
  // The action is scripted for both rounds, but without finish the class's kColE comes back
  // unchanged; with it the owner's kColF takes its place.
  for (const bool finish : {false, true}) {
    CJuxValue source;
    EXPECT_EQ(PathsOf(Resolve(source, CJuxDictionary(), finish)),
              std::vector<ObjectId>{finish ? kColF : kColE})
        << finish;
  }
  // The script would still adjust settings in later calls, so it is removed before the groups are
  // tested.
  JuxLib::ActionRegistry::Get().Reset();

  StoreUserLists(
      {{"ox", AddressText(kOwner), "columns", ValueList({OwnedSettings(kDocuments, {kColA})})},
       {"ox", AddressText(kOwner), "groups", ValueList({Text("g1")})}});
  const struct {
    const char* what;
    CJuxValue held;  // blank: no entry
    std::int64_t source;
    std::vector<std::string> groups;
  } cases[] = {
      {"no entry", CJuxValue(), -1, {"g1"}},
      {"an empty entry", ValueList({}), -1, {"g1"}},
      {"the list's own", ValueList({Text("mine")}), -1, {"mine"}},
      {"a source named alone", CJuxValue(), 1, {}},
  };
  for (const auto& c : cases) {
    CJuxDictionary list_settings = JuxLib::CJuxRuntime::CreateDictionary();
    // An empty list has to be stored as an entry, unlike a blank, which stands for no entry.
    // HasValue alone may not tell the two apart, hence the question for an array.
    if (JuxLib::HasValue(c.held) || c.held.IsArray()) {
      ASSERT_EQ(list_settings.SetEntry("groups", c.held), S_OK);
    }
    // The last case names source 1, the user's settings for the class. The groups are stored under
    // the owner's address, so they are not picked up and the entry stays empty.
    CJuxValue source = c.source < 0 ? CJuxValue() : Integer(c.source);
    Resolve(source, list_settings);
    EXPECT_EQ(TextsOf(list_settings.GetEntry("groups")), c.groups) << c.what;
  }
  // The container's groups come with its settings.
  StoreUserLists(
      {{"ox", AddressText(kContainer), "columns", ValueList({OwnedSettings(kDocuments, {kColD})})},
       {"ox", AddressText(kContainer), "groups", ValueList({Text("g5")})}});
  // The new store has replaced the owner's lists, so both the columns and the groups must now come
  // from the container's place.
  CJuxDictionary list_settings = JuxLib::CJuxRuntime::CreateDictionary();
  CJuxValue source;
  EXPECT_EQ(PathsOf(Resolve(source, list_settings)), std::vector<ObjectId>{kColD});
  EXPECT_EQ(TextsOf(list_settings.GetEntry("groups")), std::vector<std::string>{"g5"});
}

TEST_F(ColumnModelTest, APreparedListKeepsItsSourceDefaultColumnAndSort) {
  // Resolved from the class's definition: 3 is written back and the next
  // request asks the class's definition alone.
  KeepSettingsIn(kClassDefinition);
  CJuxDictionary list_settings = JuxLib::CJuxRuntime::CreateDictionary();
  CJuxValue source;
  CJuxValueArray columns;
  CJuxValue fuzzy;
  ASSERT_EQ(
      GetPreparedColumns(transaction, ShelfList(), list_settings, source, columns, fuzzy, true),
      S_OK);
  EXPECT_EQ(PathsOf(columns), std::vector<ObjectId>{kColE});
  EXPECT_EQ(list_settings.GetEntryValue("columnsource").ToInteger(), 3);
  EXPECT_EQ(PathsOf(CJuxAggregate::FromValue(list_settings.GetEntryValue("columns"))),
            std::vector<ObjectId>{kColE});
  EXPECT_EQ(CJuxObject::FromValue(list_settings.GetEntryValue("columntempl")).GetID(), kTemplate);
  // The owner's own settings now exist too and would answer the automatic cascade first, with
  // kColC. The source 3 carried over in the new dictionary keeps the list on the class's kColE.
  KeepSettingsIn(kOwnDefinition | kClassDefinition);
  CJuxDictionary next = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(next.SetEntry("columnsource", list_settings.GetEntry("columnsource")), S_OK);
  // Starts blank: the source has to be read from the dictionary and handed back to the caller as
  // 3.
  CJuxValue read;
  ASSERT_EQ(GetPreparedColumns(transaction, ShelfList(), next, read, columns, fuzzy, true), S_OK);
  EXPECT_EQ(PathsOf(columns), std::vector<ObjectId>{kColE});
  EXPECT_EQ(read.ToInteger(), 3) << "the caller sees the source read";

  // Source 2 without the owner's own: new settings of the list, the label
  // column only on an object list.
  KeepSettingsIn(kEverywhere & ~kOwnDefinition);
  for (const bool object_list : {true, false}) {
    CJuxDictionary fresh = JuxLib::CJuxRuntime::CreateDictionary();
    // Source 2 asks the owner's own settings alone, and these were just removed. Nothing resolves
    // although the other places are filled, so new settings of the bound attribute are made.
    CJuxValue two = Integer(2);
    CJuxAggregate settings;
    ASSERT_EQ(
        PrepareColumnSettings(transaction, ShelfList(), fresh, two, settings, fuzzy, object_list),
        S_OK);
    EXPECT_EQ(CJuxObject::FromValue(settings.GetAttributeValue(*JuxRef_viewattribute(), 0)).GetID(),
              kDocuments);
    EXPECT_EQ(PathsOf(settings),
              object_list ? std::vector<ObjectId>{JuxId_objlabel} : std::vector<ObjectId>{})
        << object_list;
  }

  // The sort: the columns' own, unless the user stored one.
  CJuxAggregate sorted = OwnedSettings(kDocuments, {});
  // Only kColA carries a sort, direction 1 at position 0; kColB has neither attribute. The sort
  // expected without a stored one is therefore a single entry for kColA.
  ASSERT_EQ(sorted.SetAttribute(*JuxRef_viewcolumns(),
                                ValueList({ModelColumn(kColA, 1, 0), ModelColumn(kColB)})),
            S_OK);
  KeepSettingsIn(0);
  // Written after KeepSettingsIn, which would clear the owner's own settings again.
  Model({{kOwner, JuxId_objectviews, ValueList({sorted})}});
  const std::string a = ColumnPathText(ValueList({Object(kColA)}));
  const std::string b = ColumnPathText(ValueList({Object(kColB)}));
  // The order of the rounds matters: the sort stored in the second is not removed again, so the
  // round without one has to run first.
  for (const bool stored_sort : {false, true}) {
    if (stored_sort) {
      // The stored sort is found by three texts together: the branch, the owner's address and the
      // word "sort". Its value names the column by path text, then the direction between colons.
      CJuxAggregate entry = CJuxAggregate::Create(*JuxRef_ColumnInfo());
      ASSERT_EQ(entry.SetAttributeValue(knav_testing::Model(JuxId_columninfoview), Text(kBranch)),
                S_OK);
      ASSERT_EQ(entry.SetAttributeValue(knav_testing::Model(JuxId_columninfokey),
                                        Text(AddressText(kOwner).c_str())),
                S_OK);
      ASSERT_EQ(entry.SetAttributeValue(knav_testing::Model(JuxId_columninfodata), Text("sort")),
                S_OK);
      ASSERT_EQ(
          entry.SetAttribute(*JuxRef_columninfovalues(), ValueList({Text((b + ":DOWN:").c_str())})),
          S_OK);
      // The entry is written in the fixture's transaction and not committed; GetPreparedColumns
      // below is given the same transaction and so sees it.
      ASSERT_EQ(
          ObjectCallAction_WriteColumnInfo(JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                                           transaction, *JuxRef_ColumnInfo(), ValueList({entry})),
          S_OK);
    }
    CJuxDictionary fresh = JuxLib::CJuxRuntime::CreateDictionary();
    CJuxValue automatic;
    CJuxValueArray prepared;
    ASSERT_EQ(GetPreparedColumns(transaction, ShelfList(), fresh, automatic, prepared, fuzzy, true),
              S_OK);
    EXPECT_EQ(TextsOf(fresh.GetEntry("sort")),
              std::vector<std::string>{stored_sort ? b + ":DOWN:" : a + ":UP:"});
    ASSERT_EQ(prepared.GetCount(), 2u);
    // The list's sort is stamped on all the columns. With b:DOWN: stored, kColA loses its own
    // direction, 1 to 0, and kColB goes from none to 2; without it they stay at 1 and 0.
    EXPECT_EQ(CJuxAggregate::FromValue(prepared[0])
                  .GetAttributeValue(*JuxRef_columnsort(), 0)
                  .ToInteger(),
              stored_sort ? 0 : 1);
    EXPECT_EQ(CJuxAggregate::FromValue(prepared[1])
                  .GetAttributeValue(*JuxRef_columnsort(), 0)
                  .ToInteger(),
              stored_sort ? 2 : 0);
  }
}

TEST_F(ColumnModelTest, ASearchKeyMakesItsObjectTheClassAndTheListAnObjectList) {
  KeepSettingsIn(0);
  // Spelled with a capital S, while the test of undecodable entries uses "search_"; both are taken
  // as the prefix of a search key.
  const std::string key = "Search_" + AddressText(kSearchClass);
  // The fuzzy columns are stored under the whole search key and not under the owner's address, so
  // the case with the key "plain" finds none.
  StoreUserLists(
      {{"ox", key, "columnsfuzzy", ValueList({OwnedSettings(JuxId_listobjects, {kColD})})}});
  const CJuxValue search_settings = ValueList({OwnedSettings(JuxId_listobjects, {kColE})});
  const struct {
    const char* what;
    ObjectId attribute;
    std::string settings_key;
    bool search_class_defines;
    std::vector<ObjectId> columns;
    std::vector<ObjectId> fuzzy;
  } cases[] = {
      {"the search object's definition: no fuzzy columns",
       JuxId_listobjects,
       key,
       true,
       {kColE},
       {}},
      {"nothing resolved: an object list with fuzzy columns",
       JuxId_listobjects,
       key,
       false,
       {JuxId_objlabel},
       {kColD}},
      {"no search key: a value list", JuxId_listobjects, "plain", true, {}, {}},
      {"another list: its own class", kDocuments, key, true, {JuxId_objlabel}, {kColD}},
  };
  for (const auto& c : cases) {
    const auto& [what, attribute, settings_key, defines, columns, fuzzy_columns] = c;
    // The definition is written or cleared for each case, so the search class offers kColE just
    // where the table says so.
    Model({{kSearchClass, JuxId_classviews, defines ? search_settings : CJuxValueArray()}});
    ListColumnRequest request = ShelfList(settings_key.c_str());
    // The last case binds kDocuments. Its list does not start the walk at the search object, so
    // kColE is not found although the class defines it, and the label column fills the new
    // settings.
    request.attribute = Object(attribute);
    CJuxDictionary list_settings = JuxLib::CJuxRuntime::CreateDictionary();
    CJuxValue source;
    CJuxAggregate settings;
    CJuxValue fuzzy;
    // A value list: only the search key makes it an object list.
    const HRESULT hr = PrepareColumnSettings(transaction, request, list_settings, source, settings,
                                             fuzzy, attribute != JuxId_listobjects);
    EXPECT_EQ(hr, S_OK) << what;
    EXPECT_EQ(PathsOf(settings), columns) << what;
    // The argument receives the list of columns, while the dictionary below keeps the whole
    // settings record under "columnsfuzzy"; the two checks therefore read different shapes of the
    // same answer.
    EXPECT_EQ(PathsOf(fuzzy), fuzzy_columns) << what;
    EXPECT_EQ(PathsOf(CJuxAggregate::FromValue(list_settings.GetEntryValue("columnsfuzzy"))),
              fuzzy_columns)
        << what;
  }
}

// A layout entry named `name` of `path`, moving to the entry `moves_to`
// names (empty: none), or a layout list entry pointing at `target`.
CJuxValue LayoutEntry(const char* name, ObjectId path, const char* moves_to, ObjectId target = 0) {
  // The attribute is not held by the entry itself but by a path element within it, so one is made
  // first and then put in as a list of one.
  CJuxAggregate element = CJuxAggregate::Create(*JuxRef_pathelements());
  EXPECT_EQ(element.SetAttributeValue(*JuxRef_pathattribute(), knav_testing::Model(path)), S_OK);
  CJuxAggregate entry = CJuxAggregate::Create(*JuxRef_itemdefinitions());
  EXPECT_EQ(entry.SetAttributeValue(*JuxRef_itemname(), Text(name)), S_OK);
  EXPECT_EQ(entry.SetAttribute(*JuxRef_pathelements(), ValueList({element})), S_OK);
  // The entry is placed before the one it names: with b naming a, the entries a, b, c give the
  // columns b, a, c.
  if (*moves_to != '\0') {
    EXPECT_EQ(entry.SetAttributeValue(*JuxRef_itempredecessor(), Text(moves_to)), S_OK);
  }
  if (target != 0) {
    EXPECT_EQ(entry.SetAttributeValue(*JuxRef_nesteditems(), knav_testing::Model(target)), S_OK);
  }
  return entry;
}

TEST_F(ColumnModelTest, LayoutEntriesNamingEachOtherMoveOnceAndTheListDropsTheLayout) {
  // The container's own entry carries the branch name and points at kLayout. The columns come from
  // the entries found there, and the kColA on this outer entry is not added to them.
  Model(
      {{kContainer, JuxId_itemdefinitions, ValueList({LayoutEntry(kBranch, kColA, "", kLayout)})}});
  const struct {
    const char* what;
    CJuxValue entries;
    std::vector<ObjectId> columns;
  } cases[] = {
      {"acyclic: as it was",
       ValueList({LayoutEntry("a", kColA, ""), LayoutEntry("b", kColB, "a"),
                  LayoutEntry("c", kColC, "")}),
       {kColB, kColA, kColC}},
      {"two naming each other",
       ValueList({LayoutEntry("a", kColA, "b"), LayoutEntry("b", kColB, "a")}),
       {kColA, kColB}},
      {"three in a circle",
       ValueList({LayoutEntry("a", kColA, "b"), LayoutEntry("b", kColB, "c"),
                  LayoutEntry("c", kColC, "a")}),
       {kColC, kColA, kColB}},
      {"one naming itself",
       ValueList({LayoutEntry("a", kColA, "a"), LayoutEntry("b", kColB, "")}),
       {kColA, kColB}},
  };
  // Gives the list controls something to fall back on: with the layout dropped, they must arrive
  // at the class's kColE.
  KeepSettingsIn(kClassDefinition);
  for (const auto& c : cases) {
    Model({{kLayout, JuxId_itemdefinitions, c.entries}});
    CJuxValueArray built;
    ASSERT_EQ(
        BuildColumnsFromDefinitions(transaction, kBranch, knav_testing::Model(kContainer), built),
        S_OK)
        << c.what;
    // Entries that name each other in a circle must neither repeat nor get lost: each expected
    // list has as many columns as the layout has entries.
    EXPECT_EQ(PathsOf(built), c.columns) << c.what;
    // The engine's cascade takes the layout; the list controls' drop it.
    CJuxValue engine_source;
    CJuxDictionary none;
    // This calls the foundation directly with the plain request, past the switches the list
    // controls set, so the container's layout counts as a source and comes before the class's
    // definition.
    EXPECT_EQ(PathsOf(GetListColumnSetting(transaction, ShelfList(), none, engine_source, "",
                                           knav_testing::Model(kShelf), false, false)),
              c.columns)
        << c.what;
    CJuxValue source;
    // Same request and same stores, but through ResolveColumnSettings, which switches the layout's
    // columns off; the cascade goes on to the class and reports source 3.
    EXPECT_EQ(PathsOf(Resolve(source)), std::vector<ObjectId>{kColE}) << c.what;
    EXPECT_EQ(source.ToInteger(), 3) << c.what;
  }
}

TEST_F(ColumnModelTest, EntriesThatDoNotDecodeCountAsUnset) {
  // A column source and a template held as texts: the automatic cascade,
  // no template. A search key naming no object: no class to walk, and
  // still an object list.
  KeepSettingsIn(kClassDefinition | kTemplateDefinition);
  CJuxDictionary list_settings = JuxLib::CJuxRuntime::CreateDictionary();
  // Had the text been read as the number 4, the template's kColF would answer; the expected kColE
  // shows the automatic cascade at work.
  ASSERT_EQ(list_settings.SetEntry("columnsource", ValueList({Text("4")})), S_OK);
  ASSERT_EQ(list_settings.SetEntry("columntempl", ValueList({Text("template")})), S_OK);
  const struct {
    const char* key;
    std::vector<ObjectId> columns;
  } cases[] = {
      {"", {kColE}},
      {"search_", {JuxId_objlabel}},
      {"search_JUX.1.500.1.999999", {JuxId_objlabel}},
      {"search_')</script>\n", {JuxId_objlabel}},
  };
  for (const auto& c : cases) {
    ListColumnRequest request = ShelfList(c.key);
    if (*c.key != '\0') request.attribute = Object(JuxId_listobjects);
    // The request's template is taken away, so the text in the dictionary is the one candidate
    // left, and it names no object.
    request.column_template = CJuxValue();
    CJuxValue source;
    CJuxAggregate settings;
    CJuxValue fuzzy;
    // Preparing writes into the dictionary, so each case works on a copy and starts from the same
    // two entries.
    CJuxDictionary held = list_settings.Copy();
    // object_list is false here, so the label column expected for the three search keys can come
    // from the key's prefix alone, even where the rest of the key names nothing.
    EXPECT_EQ(PrepareColumnSettings(transaction, request, held, source, settings, fuzzy, false),
              S_OK)
        << c.key;
    EXPECT_EQ(PathsOf(settings), c.columns) << c.key;
    EXPECT_EQ(fuzzy.GetValueCount(), 0u) << c.key;
    EXPECT_EQ(TextsOf(held.GetEntry("columnsource")), std::vector<std::string>{"4"})
        << c.key << ": kept as it was";
  }
}

// ---- The store

class ColumnStoreTest : public ColumnModelTest {
 protected:
  // The request entries a list view's requests carry.
  static CJuxDictionary Request(ObjectId object, ObjectId container, const char* branch) {
    // An id of 0 or an empty branch leaves its entry out altogether, so a test can ask for a
    // request that lacks the entry and not for one that holds a blank.
    CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
    if (object != 0) {
      EXPECT_EQ(request.SetEntryValue("sys_object", Object(object)), S_OK);
    }
    if (container != 0) {
      EXPECT_EQ(request.SetEntryValue("sys_container", Object(container)), S_OK);
    }
    if (*branch != '\0') {
      EXPECT_EQ(request.SetEntryValue("sys_branchfield", Text(branch)), S_OK);
    }
    return request;
  }
};

TEST_F(ColumnStoreTest, TheListsColumnsComeUnderItsKeyForItsBranchField) {
  KeepSettingsIn(0);
  StoreUserLists(
      {{"ox", "k1", "columns", ValueList({OwnedSettings(kDocuments, {kColA})})},
       {"ox", AddressText(kOwner), "columns", ValueList({OwnedSettings(kDocuments, {kColB})})},
       {"ox", AddressText(kContainer), "columns", ValueList({OwnedSettings(kDocuments, {kColC})})},
       {"ox", AddressText(kFolder), "columns", ValueList({OwnedSettings(kDocuments, {kColD})})}});
  const struct {
    const char* what;
    const char* settings_key;  // "sys_settingskey"; empty: none
    ObjectId request_object;
    const char* branch;
    ObjectId given;                 // the caller's object
    std::vector<ObjectId> columns;  // {kColF}: left as given
  } cases[] = {
      {"the application's key wins", "k1", kOwner, kBranch, kOwner, {kColA}},
      {"else the request's object", "", kOwner, kBranch, kOwner, {kColB}},
      {"the container before the caller's object", "", 0, kBranch, kFolder, {kColC}},
      {"no branch field: nothing", "k1", kOwner, "", kOwner, {kColF}},
  };
  auto list = Bound(kDocuments);
  for (const auto& c : cases) {
    // The key is read from the site's variables and not from the request, and the site outlives
    // the case, so a key set for an earlier case is cleared first.
    site->peek_variables.clear();
    if (*c.settings_key != '\0') site->peek_variables["2:sys_settingskey"] = Text(c.settings_key);
    CJuxDictionary list_settings = JuxLib::CJuxRuntime::CreateDictionary();
    CJuxValueArray columns;
    // The caller's array starts with kColF, which none of the stored lists has. Getting it back
    // means the call left the array alone and did not empty it.
    ASSERT_EQ(columns.Append(ModelColumn(kColF)), S_OK);
    // The container is in each of these requests. In the third case the object is missing and the
    // caller gives kFolder, whose list holds kColD; the expected kColC shows that the container is
    // asked before the caller's object.
    EXPECT_EQ(LoadListColumns(*list.Get(), Request(c.request_object, kContainer, c.branch),
                              list_settings, Object(c.given), columns),
              S_OK)
        << c.what;
    EXPECT_EQ(PathsOf(columns), c.columns) << c.what;
  }
  // Neither key nor object: left as given.
  site->peek_variables.clear();
  // With no key, no object and no container there is nothing to look the list up by; this counts
  // as success and not as a failure.
  CJuxDictionary list_settings = JuxLib::CJuxRuntime::CreateDictionary();
  CJuxValueArray columns;
  EXPECT_EQ(
      LoadListColumns(*list.Get(), Request(0, 0, kBranch), list_settings, CJuxValue(), columns),
      S_OK);
  EXPECT_EQ(columns.GetCount(), 0u);
}

TEST_F(ColumnStoreTest, AColumnIsFoundByItsWholePathText) {
  auto list = Bound(kDocuments);
  // A column over two attributes stands between the two single ones. It begins with kColA and ends
  // with kColB, so a search that compared just a part of the path would give a wrong position.
  CJuxAggregate pair = CreateListColumn();
  ASSERT_EQ(pair.SetAttribute(*JuxRef_columnpath(), ValueList({Object(kColA), Object(kColB)})),
            S_OK);
  const CJuxValue columns = ValueList({ModelColumn(kColA), pair, ModelColumn(kColB)});
  const std::string a = ColumnPathText(ValueList({Object(kColA)}));
  const std::string b = ColumnPathText(ValueList({Object(kColB)}));
  const struct {
    std::string text;
    std::uint32_t index;
  } cases[] = {
      {a, 0},
      {b, 2},
      {a + "," + b, 1},
      {b + "," + a, 3},
      {a + ",", 3},
      {"", 3},
      {",,", 3},
      {"no such attribute", 3},
      {a + ",x'); alert(1)//", 3},
  };
  for (const auto& c : cases) {
    // Not found is the number of columns, here 3, so a caller must compare with the count before
    // it uses the index. The order of the path matters too: a,b is column 1 while b,a is not
    // found.
    EXPECT_EQ(FindColumnIndex(*list.Get(), columns, c.text), c.index) << c.text;
  }
  // The same rule on an empty list: the count is 0, so 0 means not found here and not the first
  // column.
  EXPECT_EQ(FindColumnIndex(*list.Get(), CJuxValueArray(), a), 0u);
}

TEST_F(ColumnStoreTest, TheListViewsOwnSettingsAreTheFirstOfItsAttributeOrAnyList) {
  auto list = Bound(kDocuments);
  const struct {
    const char* what;
    std::vector<ObjectId> owners;
    std::int64_t index;
    std::uint32_t count;  // after
  } cases[] = {
      {"any list's before the list's own", {kTitles, JuxId_viewattributes, kDocuments}, 1, 3},
      {"the list's own", {kTitles, kDocuments}, 1, 2},
      {"none: appended", {kTitles}, 1, 2},
      {"empty: the first", {}, 0, 1},
  };
  for (const auto& c : cases) {
    CJuxValueArray settings_list;
    for (const ObjectId owner : c.owners) {
      // The records have no columns; they are matched by their owner alone.
      ASSERT_EQ(settings_list.Append(OwnedSettings(owner, {})), S_OK);
    }
    std::int64_t index = -1;
    EXPECT_EQ(FindOrAddColumnSettings(*list.Get(), settings_list, index), S_OK) << c.what;
    // The first match in list order wins, be it the list's own record or the one for any list: in
    // the first case index 1 is taken although a record of kDocuments follows at 2. Without a
    // match the index is that of the record just appended.
    EXPECT_EQ(index, c.index) << c.what;
    ASSERT_EQ(settings_list.GetCount(), c.count) << c.what;
    const CJuxObject owner = CJuxObject::FromValue(
        CJuxAggregate::FromValue(settings_list[static_cast<std::uint32_t>(index)])
            .GetAttributeValue(*JuxRef_viewattribute(), 0));
    EXPECT_TRUE(owner.GetID() == kDocuments || owner.GetID() == JuxId_viewattributes) << c.what;
  }
}

TEST_F(ColumnStoreTest, TheUserMarkAndAnElementReplacedOnlyWhereItsStatusIsASuccess) {
  CJuxDictionary list_settings = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(list_settings.SetEntry("columnsource", ValueList({Integer(3)})), S_OK);
  ASSERT_EQ(MarkUserColumns(list_settings), S_OK);
  EXPECT_EQ(list_settings.GetEntryValueCount("columnsource"), 1u);
  // The 3 has to be replaced and not joined by the 0, hence the count of one above.
  EXPECT_EQ(list_settings.GetEntryValue("columnsource").ToInteger(), 0);
  // Source 0 is the user's settings, while a blank source starts the automatic cascade, so the
  // entry must hold a real 0.
  EXPECT_TRUE(JuxLib::HasValue(list_settings.GetEntryValue("columnsource")));

  const CJuxValue replacement = ModelColumn(kColF);
  const struct {
    const char* what;
    CJuxValue element;
    std::uint32_t index;
    HRESULT status;
    bool replaced;
  } cases[] = {
      {"a column", ModelColumn(kColA), 0, S_OK, true},
      {"a blank element", CJuxValue(), 0, OLE_E_BLANK, false},
      {"an error element", Failed(E_ACCESSDENIED), 0, E_ACCESSDENIED, false},
      {"past the end", ModelColumn(kColA), 1, DISP_E_BADINDEX, false},
  };
  for (const auto& c : cases) {
    CJuxValueArray list;
    ASSERT_EQ(list.SetSize(1), S_OK);
    ASSERT_EQ(list.Set(0, c.element), S_OK);
    // Preset to a failure that no case expects, so a call that did not write the status would be
    // noticed.
    HRESULT status = E_FAIL;
    // The status is that of the element already in the list, and the replacement goes in only when
    // that is a success. Index 1 in a list of one gives DISP_E_BADINDEX, and kColA stays where it
    // is.
    SetColumnAt(list, status, c.index, replacement);
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(PathsOf(list) == std::vector<ObjectId>{kColF}, c.replaced) << c.what;
  }
  CJuxValueArray list;
  ASSERT_EQ(list.Append(ModelColumn(kColA)), S_OK);
  HRESULT status = E_FAIL;
  // The replacement is the list's own element 0, which must survive being written over itself.
  SetColumnAt(list, status, 0, list[0]);
  EXPECT_EQ(status, S_OK);
  EXPECT_EQ(PathsOf(list), std::vector<ObjectId>{kColA});
}

TEST_F(ColumnStoreTest, SettingsComeBackForANewControlOfTheSameViewAndUser) {
  KeepSettingsIn(0);
  Model({{kShelfBase, JuxId_classviews,
          ValueList({OwnedSettings(kDocuments, {kColA, kColB, kColC})})}});
  const CJuxDictionary request = Request(kOwner, 0, kBranch);
  const std::string b = ColumnPathText(ValueList({Object(kColB)}));
  const std::string c = ColumnPathText(ValueList({Object(kColC)}));

  // One request sorts and moves: the sort goes through 439156, the
  // settings through 38345 (the stand-in's own actions).
  JuxLib::CJuxTransaction sorting(JuxLib::CJuxTransaction::kCreateNew);
  // The control gets its transaction from the site, so the sort and the move both land in this one
  // and are committed together below.
  site->request_transaction = sorting;
  {
    // The control lives in this block alone. It is gone before the second half, so nothing it held
    // in memory can help the new control find the settings.
    auto list = Bound(kDocuments);
    const CJuxDictionary customization = JuxLib::CJuxRuntime::CreateDictionary();
    site->customization = customization;
    ASSERT_EQ(list->HandleSortCommand(request, customization, "SORTUP", b), S_OK);
    std::uint8_t rewrite = 0;
    std::int32_t write_mode = 0;
    // The argument is the column's path text, a bar and the new position: kColC goes to 0, and A,
    // B, C become C, A, B.
    ASSERT_EQ(list->HandleColumnCommand(request, customization, "COLUMN_MOVE", c + "|0", &rewrite,
                                        &write_mode),
              S_OK);
    ASSERT_EQ(rewrite, 1);
  }
  // The second half reads through a new transaction, so the user's settings have to be committed
  // before it starts.
  ASSERT_EQ(sorting.Commit(), S_OK);

  // The class's definition changes; the next request's new control resolves
  // the user's settings.
  Model({{kShelfBase, JuxId_classviews, ValueList({OwnedSettings(kDocuments, {kColD})})}});
  site->request_transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
  auto list = Bound(kDocuments);
  // An empty dictionary stands for a new request: order, sort and source must all come from what
  // was stored for the user.
  CJuxDictionary fresh = JuxLib::CJuxRuntime::CreateDictionary();
  site->customization = fresh;
  CJuxValueArray columns;
  ASSERT_EQ(LoadListColumns(*list.Get(), request, fresh, Object(kOwner), columns), S_OK);
  // Had the user's settings not been found, the changed definition would give the single column
  // kColD.
  EXPECT_EQ(PathsOf(columns), (std::vector<ObjectId>{kColC, kColA, kColB}));
  EXPECT_EQ(TextsOf(fresh.GetEntry("sort")), std::vector<std::string>{b + ":UP:"});
  ASSERT_EQ(columns.GetCount(), 3u);
  // Column 2 is kColB after the move, and the stored UP is stamped on it as direction 1.
  EXPECT_EQ(
      CJuxAggregate::FromValue(columns[2]).GetAttributeValue(*JuxRef_columnsort(), 0).ToInteger(),
      1);
  // Source 0 says that the user's settings for the object answered; the check after it makes sure
  // that this is a value and not a blank entry.
  EXPECT_EQ(fresh.GetEntryValue("columnsource").ToInteger(), 0);
  EXPECT_TRUE(JuxLib::HasValue(fresh.GetEntryValue("columnsource")));
}

}  // namespace column_model_tests
}  // namespace
