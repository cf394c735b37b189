/*
 * Runs searches over a small model and compares the reference names found, in order, with the
 * expected ones. The fixture builds the model anew for each test and logs the main thread in as
 * anna, who may not read the class Secret; so its object delta is missing from her results even
 * where a condition fits it. Search() fetches the objects, and Error() runs a query through the
 * asynchronous call to get the text of its fault. Later tests cover open transactions, result
 * handles, the two search actions and the search by class.
 */
#include "juxlib/search.h"

#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/runtime.h"
#include "juxlib/searchaction.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxLib {
namespace {

constexpr ObjectId Id(std::uint32_t number) { return MakeId(500, number); }

constexpr ObjectId kComponent = Id(1);
constexpr ObjectId kOtherComponent = MakeId(501, 1);
constexpr ObjectId kTitle = Id(10);
constexpr ObjectId kPages = Id(11);
constexpr ObjectId kWeight = Id(12);
constexpr ObjectId kCreated = Id(13);
constexpr ObjectId kTags = Id(14);
constexpr ObjectId kActive = Id(15);
constexpr ObjectId kParent = Id(16);
constexpr ObjectId kChildren = Id(17);
constexpr ObjectId kDocument = Id(20);
constexpr ObjectId kReport = Id(21);
constexpr ObjectId kSecret = Id(22);
constexpr ObjectId kFolder = Id(23);
constexpr ObjectId kItem = Id(24);
// Shares both the name "Item" and the number 24 with kItem; only the component differs.
constexpr ObjectId kOtherItem = MakeId(501, 24);
// The ids rise from alpha to leaf, and the lists expected from SELECT follow that order. Changing
// the numbers would change the expected results.
constexpr ObjectId kAlpha = Id(100);
constexpr ObjectId kBeta = Id(101);
constexpr ObjectId kGamma = Id(102);
constexpr ObjectId kDelta = Id(103);
constexpr ObjectId kRoot = Id(110);
constexpr ObjectId kSub = Id(111);
constexpr ObjectId kLeaf = Id(112);
constexpr ObjectId kAnna = Id(200);
constexpr ObjectId kBoss = Id(201);
constexpr ObjectId kStaff = Id(210);
constexpr ObjectId kBosses = Id(211);

std::string Addr(ObjectId id) { return Address::FromID(id).ToString(); }

CJuxValue Text(const char* text) { return CJuxString::FromCStr(text); }

CJuxValue Texts(const std::vector<const char*>& texts) {
  CJuxValueArray list;
  for (const char* text : texts) EXPECT_EQ(S_OK, list.Append(Text(text)));
  return list;
}

// Reference names of the objects of a result list, in order.
std::vector<std::string> Names(const CJuxValue& list) {
  std::vector<std::string> names;
  // An empty list has count 0 and skips the loop. Any element must be an object with a key,
  // because the key is used without a check.
  const CJuxValue* data = CJuxValueArray::GetData(list);
  for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
    names.push_back(Store::Get().GetReferenceName(CJuxTransaction(), Store::KeyOf(data[i])->id));
  }
  return names;
}

// Documents, a report, a secret only bosses may read, a folder tree and two
// classes named alike in two components.
class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ASSERT that fails inside a called function returns only from that function; the wrapper
    // makes it end SetUp as well.
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadMetaModel());
    ModelBuilder b;
    b.Component(kComponent, "SEARCHTEST", 1, 500);
    b.Component(kOtherComponent, "OTHERTEST", 1, 501);
    b.Attribute(kTitle, "title", Meta::kStringAttribute);
    b.Attribute(kPages, "pages", Meta::kIntegerAttribute);
    b.Attribute(kWeight, "weight", Meta::kFloatAttribute);
    b.Attribute(kCreated, "created", Meta::kDateTimeAttribute);
    b.Attribute(kTags, "tags", Meta::kStringAttribute, 0, true);
    // The system component has an attribute "active" too, which makes this one a test of how bare
    // names are looked up.
    b.Attribute(kActive, "active", Meta::kBooleanAttribute);
    b.Attribute(kParent, "parent", Meta::kObjectAttribute);
    b.Attribute(kChildren, "children", Meta::kObjectAttribute, 0, true);
    b.Class(kDocument, "Document", {Meta::kObject},
            {kTitle, kPages, kWeight, kCreated, kTags, kActive, kParent});
    // Report and Secret derive from Document and inherit its attributes, so a search for Document
    // also covers gamma and delta.
    b.Class(kReport, "Report", {kDocument});
    b.Class(kSecret, "Secret", {kDocument});
    b.Class(kFolder, "Folder", {Meta::kObject}, {kTitle, kParent, kChildren});
    // Two classes with the same name, one in each component, for the queries that must choose
    // between them by SCOPE, component prefix or DOMAINS.
    b.Class(kItem, "Item", {Meta::kObject});
    b.Class(kOtherItem, "Item", {Meta::kObject});

    b.Object(kAlpha, kDocument, "alpha");
    b.Object(kBeta, kDocument, "beta");
    b.Object(kGamma, kReport, "gamma");
    b.Object(kDelta, kSecret, "delta");
    b.Object(kRoot, kFolder, "root");
    b.Object(kSub, kFolder, "sub");
    b.Object(kLeaf, kFolder, "leaf");
    b.Object(Id(120), kItem, "item500");
    b.Object(MakeId(501, 120), kOtherItem, "item501");
    b.Role(kStaff, "staff");
    b.Role(kBosses, "bosses");
    b.User(kAnna, "anna", {kStaff});
    b.User(kBoss, "boss", {kBosses});
    // The grant names the class, and that guards its objects: delta is readable for boss but not
    // for anna.
    b.Grant(Id(220), {kBosses}, {kSecret}, {Meta::kRightRead});

    b.Set(kAlpha, kTitle, Text("Annual report 2023"));
    b.Set(kAlpha, kPages, CJuxInteger::FromInt64(12));
    // Weights and times are set as text, yet the conditions below compare them as numbers and
    // times.
    b.Set(kAlpha, kWeight, Text("1.5"));
    b.Set(kAlpha, kCreated, Text("2023-05-01 10:00:00"));
    b.Set(kAlpha, kTags, Texts({"finance", "2023"}));
    b.Set(kAlpha, kActive, CJuxBoolean::FromBool(1));
    // Alpha is the only document with a parent, which is what the IS NULL and IS NOT NULL cases
    // rest on.
    b.Set(kAlpha, kParent, ModelBuilder::ObjectList({kLeaf}));
    b.Set(kBeta, kTitle, Text("Meeting notes"));
    b.Set(kBeta, kPages, CJuxInteger::FromInt64(3));
    b.Set(kBeta, kWeight, Text("0.25"));
    b.Set(kBeta, kCreated, Text("2023-06-15 09:30:00"));
    b.Set(kBeta, kTags, Texts({"minutes"}));
    b.Set(kBeta, kActive, CJuxBoolean::FromBool(0));
    // Gamma gets no weight, tags or parent, so it shows how conditions treat a missing value.
    b.Set(kGamma, kTitle, Text("Quarterly report"));
    b.Set(kGamma, kPages, CJuxInteger::FromInt64(40));
    b.Set(kGamma, kCreated, Text("2024-01-10 00:00:00"));
    b.Set(kGamma, kActive, CJuxBoolean::FromBool(1));
    b.Set(kDelta, kTitle, Text("Secret report"));
    b.Set(kDelta, kPages, CJuxInteger::FromInt64(5));
    b.Set(kDelta, kActive, CJuxBoolean::FromBool(1));
    b.Set(kRoot, kTitle, Text("Root"));
    // The folders form a chain from root over sub to leaf: children lead down, parent leads up.
    b.Set(kRoot, kChildren, ModelBuilder::ObjectList({kSub}));
    b.Set(kSub, kTitle, Text("Sub"));
    b.Set(kSub, kParent, ModelBuilder::ObjectList({kRoot}));
    b.Set(kSub, kChildren, ModelBuilder::ObjectList({kLeaf}));
    b.Set(kLeaf, kTitle, Text("Leaf"));
    b.Set(kLeaf, kParent, ModelBuilder::ObjectList({kSub}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // Comes last, so each test starts as anna even when the test before ended as boss or without a
    // user.
    LoginAs(kAnna);
  }

  void TearDown() override { Store::Get().Reset(); }

  static void LoginAs(ObjectId user) {
    ASSERT_EQ(CJuxRuntime::Login(Store::Get().MakeObject(user)), S_OK);
  }

  static std::vector<std::string> Search(const std::string& query,
                                         const CJuxDictionary* scope = nullptr) {
    const CJuxValue found = CJuxRuntime::SearchObjects(CJuxTransaction(), query, scope);
    // The message calls Error, which runs the query a second time, but it is only built when the
    // expectation fails.
    EXPECT_EQ(found.GetResult(), S_OK) << query << ": " << Error(query, scope);
    return Names(found);
  }

  static std::string Error(const std::string& query, const CJuxDictionary* scope = nullptr) {
    return CJuxString::GetChars(
        CJuxRuntime::SearchObjectsAsync(CJuxTransaction(), query, scope).GetErrors());
  }
};

using NameList = std::vector<std::string>;

TEST_F(SearchTest, EvaluatesConditions) {
  struct Case {
    std::string query;
    NameList found;
  };
  const std::string docs = "SELECT * FROM Document WHERE ";
  const std::string scoped = "SCOPE (SEARCHTEST@1.500:Document) " + docs;
  // Some results are not obvious. The condition .weight <> 1.5 finds gamma, which has no weight.
  // The text '12' equals the number 12, while 'twelve' matches nothing and is no error. From root,
  // GetAttributeRecursive(children) reaches sub and leaf: [2] picks leaf, the parent of alpha, and
  // [1] picks sub, which is the parent of no document. With LIMIT 5 in front and LIMIT 1 at the
  // end, one of the two active documents is left.
  const std::vector<Case> cases = {
      {"SELECT * FROM Document", {"alpha", "beta", "gamma"}},
      {"SELECT objname FROM SEARCHTEST@1.500:Report", {"gamma"}},
      {"SELECT * FROM Document, SEARCHTEST:Folder, Report",
       {"alpha", "beta", "gamma", "root", "sub", "leaf"}},
      {docs + ".title LIKE '%report%'", {"alpha", "gamma"}},
      {docs + ".title NOT LIKE \"%REPORT%\"", {"beta"}},
      {docs + ".pages >= 10 AND .pages < 40", {"alpha"}},
      {docs + ".pages IN (3, 40)", {"beta", "gamma"}},
      {docs + ".pages NOT IN (3)", {"alpha", "gamma"}},
      {docs + ".pages NOT INCLUDES (3)", {"alpha", "gamma"}},
      // Bare names are looked up in the SCOPE object's component first, else
      // the system component's "active" (of users) wins.
      {docs + ".active", {}},
      {scoped + ".active", {"alpha", "gamma"}},
      {scoped + "NOT .active", {"beta"}},
      {docs + ".tags = 'minutes' OR .weight > 1", {"alpha", "beta"}},
      {docs + "(.tags = 'finance' OR .tags = 'minutes') AND NOT .weight < 1", {"alpha"}},
      {docs + ".weight BETWEEN 0.2 AND 1", {"beta"}},
      {docs + ".created >= 2023-06-01 00:00:00", {"beta", "gamma"}},
      {docs + ".created < '2023-06-01'", {"alpha"}},
      {docs + ".pages = '12'", {"alpha"}},
      {docs + ".pages = 'twelve'", {}},
      {docs + ".weight <> 1.5", {"beta", "gamma"}},
      {docs + ".parent = " + Addr(kLeaf), {"alpha"}},
      {docs + ".parent = 'SEARCHTEST@1.500:leaf'", {"alpha"}},
      {docs + ".parent IS NULL", {"beta", "gamma"}},
      {docs + ".parent IS NOT NULL", {"alpha"}},
      {docs + ".parent.title = 'Leaf'", {"alpha"}},
      {docs + ".title SOUNDS LIKE 'Meting notes'", {"beta"}},
      {docs + ".title CONTAINS 'report annual'", {"alpha"}},
      {docs + "SEARCHTEST@1.500:Document CONTAINS 'quarterly'", {"gamma"}},
      {docs + ".title LIKE '%%quarterly'", {"gamma"}},
      {docs + ".parent IN (" + Addr(kRoot) + ", " + Addr(kRoot) + ".GetAttributeRecursive(" +
           Addr(kChildren) + ")[2])",
       {"alpha"}},
      {docs + ".parent IN ('SEARCHTEST@1.500:root'.GetAttributeRecursive(children)[1])", {}},
      {"LIMIT 2 SELECT * FROM Document", {"alpha", "beta"}},
      {"LIMIT 5 " + scoped + ".active LIMIT 1", {"alpha"}},
      {"SCOPE(SEARCHTEST@1.500:Document) SELECT * FROM Item", {"item500"}},
      {"SELECT * FROM OTHERTEST@1.501:Item", {"item501"}},
      {"NOCHECK DOMAINS (" + Addr(kComponent) + ") SELECT * FROM SEARCHTEST:Item, OTHERTEST:Item",
       {"item500"}},
      {"SELECT * FROM " + Addr(Meta::kUser) + " WHERE ." + Addr(Meta::kUserActive) + " AND ." +
           Addr(Meta::kUserRoles) + "." + Addr(Meta::kUserRoleGroup) + " IN (" + Addr(kBosses) +
           ")",
       {"boss"}},
  };
  // Compares whole lists, so a wrong order or a duplicate fails as much as a wrong object.
  for (const auto& c : cases) EXPECT_EQ(Search(c.query), c.found) << c.query;
}

TEST_F(SearchTest, ObjectsTheUserMayNotReadAreNeverFound) {
  EXPECT_EQ(Search("SELECT * FROM Secret"), NameList{});
  // Delta has 5 pages and would fit, but NOCHECK does not lift the read check.
  EXPECT_EQ(Search("NOCHECK SELECT * FROM Document WHERE .pages = 5"), NameList{});
  // Conditions can't look into them either.
  EXPECT_EQ(Search("SELECT * FROM Folder WHERE .title = 'Leaf'"), NameList{"leaf"});

  // The same two queries now find delta, so it was the user's rights and not the conditions that
  // hid it.
  LoginAs(kBoss);
  EXPECT_EQ(Search("SELECT * FROM Secret"), NameList{"delta"});
  EXPECT_EQ(Search("SELECT * FROM Document WHERE .pages = 5"), NameList{"delta"});

  ASSERT_EQ(CJuxRuntime::Login(), S_OK);  // a session without a user holds no rights
  // Missing rights give an empty list with S_OK, not an error.
  EXPECT_EQ(Search("SELECT * FROM Document"), NameList{});
}

// The list holds gamma twice, delta, which anna may not read, and root, which has no pages. With
// .pages > 4, gamma (40) and alpha (12) remain, beta (3) drops out, and gamma counts once at its
// first place.
TEST_F(SearchTest, EvaluateFiltersTheScopeListInItsOrder) {
  CJuxDictionary scope = CJuxDictionary::Create();
  ASSERT_EQ(scope.SetEntry("objects", ModelBuilder::ObjectList(
                                          {kGamma, kDelta, kBeta, kAlpha, kGamma, kRoot})),
            S_OK);
  EXPECT_EQ(Search("NOCHECK EVALUATE $objects WHERE .pages > 4", &scope),
            (NameList{"gamma", "alpha"}));
  EXPECT_EQ(Search("EVALUATE $objects", &scope), (NameList{"gamma", "beta", "alpha", "root"}));
  // An entry missing from the dictionary acts as an empty list. Having no dictionary at all is an
  // error, as the failure cases below show.
  EXPECT_EQ(Search("EVALUATE $nothing", &scope), NameList{});
  // Only alpha has a parent, leaf, and leaf is not in the list.
  EXPECT_EQ(Search("SELECT * FROM Document WHERE .parent IN ($objects)", &scope), NameList{});
}

// Within the transaction the query finds gamma and the new report, both with 40 pages. The
// transaction is not committed, so a search outside it finds gamma alone.
TEST_F(SearchTest, SeesTheTransactionsOwnChanges) {
  CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  const CJuxObject created = transaction.CreateObject(Store::Get().MakeObject(kReport));
  ASSERT_EQ(created.GetResult(), S_OK);
  ASSERT_EQ(
      Store::Get().Write(transaction, *Store::KeyOf(created), kPages, CJuxInteger::FromInt64(40)),
      S_OK);
  const std::string query = "SELECT * FROM Report WHERE .pages = 40";
  EXPECT_EQ(CJuxRuntime::SearchObjects(transaction, query).GetValueCount(), 2u);
  EXPECT_EQ(CJuxRuntime::SearchObjects(CJuxTransaction(), query).GetValueCount(), 1u);
}

TEST_F(SearchTest, FailuresGiveAnErrorValueAndTheirText) {
  struct Case {
    std::string query;
    std::string error;
  };
  // Offsets count from 0 and point at the part at fault: "SELECT * FROM " has 14 characters, so
  // Nothing stands at offset 14. For an attribute or method the offset is that of the name behind
  // the dot, and for a quoted name that of the opening quote. Where the text ends too early it is
  // the length of the text, 13 in the first case.
  const std::vector<Case> cases = {
      {"SELECT * FROM", "name expected, found end of text at offset 13"},
      {"SELECT * FROM Nothing", "unknown class 'Nothing' at offset 14"},
      {"SELECT * FROM Document WHERE .nothing = 1", "unknown attribute 'nothing' at offset 30"},
      {"SELECT * FROM Document WHERE .parent.Other(title)", "unknown method 'Other' at offset 37"},
      {"SELECT * FROM Document WHERE .parent IN (parent.GetAttributeRecursive(title, pages))",
       "GetAttributeRecursive takes one attribute at offset 48"},
      {"SELECT * FROM Document WHERE .parent IN ('nowhere'.GetAttributeRecursive(parent))",
       "no object 'nowhere' at offset 41"},
      {"DOMAINS ('JUX.1.77.1.1') SELECT * FROM Document",
       "unknown domain 'JUX.1.77.1.1' at offset 9"},
      {"SCOPE (nowhere) SELECT * FROM Document", "unknown SCOPE object 'nowhere' at offset 7"},
      {"EVALUATE $objects", "$objects needs a scope dictionary at offset 9"},
      {"SELECT * FROM Document WHERE .parent = $x", "$x needs a scope dictionary at offset 39"},
  };
  for (const auto& c : cases) {
    // Syntax faults and unknown names give the same status value; only the text tells them apart.
    EXPECT_EQ(CJuxRuntime::SearchObjects(CJuxTransaction(), c.query).GetResult(), E_INVALIDARG)
        << c.query;
    EXPECT_EQ(Error(c.query), c.error) << c.query;
  }
}

TEST_F(SearchTest, AsyncResultHandsOutBatches) {
  CJuxSearchResult search =
      CJuxRuntime::SearchObjectsAsync(CJuxTransaction(), "SELECT * FROM Document");
  EXPECT_EQ(search.GetStatus(), S_OK);
  EXPECT_EQ(search.GetState(), CJuxSearchResult::kFinished);
  // GetCount tells how many objects are still to be fetched. It starts at 3 and drops to 1 once
  // two are taken.
  EXPECT_EQ(search.GetCount(), 3u);
  EXPECT_EQ(Names(search.GetObjects(CJuxTransaction(), 2)), (NameList{"alpha", "beta"}));
  EXPECT_EQ(search.GetCount(), 1u);
  EXPECT_EQ(search.GetErrors().GetResult(), OLE_E_BLANK);
  // Aborting a finished search drops the object not yet fetched. Asking for 100 afterwards gives
  // an empty list.
  EXPECT_EQ(search.Abort(), S_OK);
  EXPECT_EQ(search.GetState(), CJuxSearchResult::kStopped);
  EXPECT_EQ(search.GetCount(), 0u);
  EXPECT_EQ(search.GetObjects(CJuxTransaction(), 100).GetValueCount(), 0u);

  // A query that does not parse still gives a handle, which is stopped from the start and holds no
  // objects.
  const CJuxSearchResult failed = CJuxRuntime::SearchObjectsAsync(CJuxTransaction(), "SELECT");
  EXPECT_EQ(failed.GetStatus(), E_INVALIDARG);
  EXPECT_EQ(failed.GetState(), CJuxSearchResult::kStopped);
  EXPECT_EQ(failed.GetCount(), 0u);
}

// The search action hands its search out as an interface value; a query
// that fails is no failure of the call but the status of its search.
TEST_F(SearchTest, SearchActionHandsOutTheSearch) {
  const Store& store = Store::Get();
  const CJuxObject action = store.MakeObject(kActionSearchObjectsAsync);
  struct Case {
    const char* query;
    HRESULT status;
    std::uint32_t count;
  };
  for (const Case& c : {Case{"LIMIT 2 SELECT * FROM Document WHERE .pages > 4", S_OK, 2},
                        Case{"SELECT * FROM Nothing", E_INVALIDARG, 0}}) {
    CJuxValue query = Text(c.query);
    CJuxValue found;
    // Parameter 1 is the query and parameter 2 receives the search. Alpha is merely the object the
    // action is called on; the query does not refer to it.
    CJuxValue* arguments[] = {&query, &found};
    ASSERT_EQ(store.MakeObject(kAlpha).CallActionEx(CJuxTransaction(), action, 2, 2, arguments),
              S_OK)
        << c.query;
    CJuxSearchResult search = CJuxSearchResult::FromValue(found);
    EXPECT_EQ(search.GetStatus(), c.status) << c.query;
    EXPECT_EQ(search.GetObjects(CJuxTransaction(), 100).GetValueCount(), c.count) << c.query;
  }
  // A value that holds no search still converts, to a handle whose status is E_INVALIDARG.
  EXPECT_EQ(CJuxSearchResult::FromValue(Text("no search")).GetStatus(), E_INVALIDARG);
}

// The synchronous search action answers the objects; a query that fails
// fails the call and leaves parameter 2 as it was.
TEST_F(SearchTest, SearchObjectsActionAnswersTheObjects) {
  const Store& store = Store::Get();
  const CJuxObject action = store.MakeObject(kActionSearchObjects);
  struct Case {
    const char* query;
    HRESULT result;
    NameList found;
  };
  for (const Case& c :
       {Case{"CACHE SELECT * FROM Document WHERE .pages > 4", S_OK, {"alpha", "gamma"}},
        Case{"SELECT * FROM Nothing", E_INVALIDARG, {"kept"}}}) {
    CJuxValue query = Text(c.query);
    // Filled beforehand, so the failing case can show that parameter 2 was not written.
    CJuxValue found = Text("kept");
    CJuxValue* arguments[] = {&query, &found};
    EXPECT_EQ(store.MakeObject(kAlpha).CallActionEx(CJuxTransaction(), action, 2, 2, arguments),
              c.result)
        << c.query;
    // Names expects a list of objects, so it may only read the result of a call that succeeded;
    // after a failure the parameter still holds text.
    if (SUCCEEDED(c.result)) {
      EXPECT_EQ(Names(found), c.found) << c.query;
    } else {
      EXPECT_STREQ(CJuxString::GetChars(found), "kept") << c.query;
    }
  }
}

// Gamma comes in through the derived class Report, and delta is left out because anna may not read
// it. The two refusals differ: alpha is an object but no class, while the text is no object at
// all.
TEST_F(SearchTest, LocalObjectsOfAClass) {
  const CJuxTransaction transaction;
  EXPECT_EQ(Names(CJuxRuntime::SearchLocalObjects(transaction, Store::Get().MakeObject(kDocument))),
            (NameList{"alpha", "beta", "gamma"}));
  EXPECT_EQ(
      CJuxRuntime::SearchLocalObjects(transaction, Store::Get().MakeObject(kAlpha)).GetResult(),
      E_INVALIDARG);
  EXPECT_EQ(CJuxRuntime::SearchLocalObjects(transaction, Text("x")).GetResult(), E_INVALIDARG);
}

}  // namespace
}  // namespace JuxLib
