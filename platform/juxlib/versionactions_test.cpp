// The kernel's defaults for versions and the breadcrumb trail.
#include "juxlib/versionactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/nodeactions.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "wytgui/datetime.h"

#include <gtest/gtest.h>

namespace JuxLib {
namespace {

using Testing::Documents;

// Documents are loaded and the registry reset before each test, so bindings made by one test do
// not carry over to the next.
class VersionActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    ActionRegistry::Get().Reset();
  }

  // The object the version action answers for `target` at `date`, and its
  // result.
  static HRESULT VersionAt(ObjectId target, const WytGuiBase::DateTime& date, CJuxValue& out) {
    CJuxValue at = CJuxDateTime::FromDateTime(date);
    CJuxValue* arguments[] = {&at, &out};
    return Store::Get().MakeObject(target).CallActionEx(
        CJuxTransaction(CJuxTransaction::kCreateNew), Store::Get().MakeObject(kActionVersionAtDate),
        2, 2, arguments);
  }
};

TEST_F(VersionActionsTest, AVersionAtADateIsTheNewestDatedBeforeIt) {
  CJuxValue out;
  ASSERT_EQ(VersionAt(Documents::kLetterObject, {2025, 6, 1, 0, 0, 0}, out), S_OK);
  EXPECT_EQ(CJuxObject::FromValue(out).GetVersNr().ToInteger(), 1);
  // The letter exists, as the call above shows, so this failure comes from finding no version for
  // the date. The last check fails earlier, because no object has that id.
  EXPECT_TRUE(FAILED(VersionAt(Documents::kLetterObject, {2023, 6, 1, 0, 0, 0}, out)))
      << "before the first version";
  EXPECT_TRUE(FAILED(VersionAt(MakeId(500, 999), {2025, 6, 1, 0, 0, 0}, out)));
}

// The posted "bc" text decoded into the transaction's trail, which the
// tree's open-path test then follows level by level.
class BreadcrumbActionsTest : public VersionActionsTest {
 protected:
  void SetUp() override {
    VersionActionsTest::SetUp();
    Testing::AddEngineModel();
  }

  static CJuxObject Object(ObjectId id) { return Store::Get().MakeObject(id); }

  // Runs in the fixture's own transaction, unlike VersionAt, which creates one per call. The trail
  // that decoding keeps can therefore be read back from tx_ afterwards. The result is returned
  // unchecked so that tests can also expect a refusal.
  HRESULT Decode(const std::string& text, CJuxValue& entries, CJuxValue& cut) {
    CJuxValue posted = CJuxString::FromCStr(text.c_str());
    CJuxValue* arguments[] = {&posted, &entries, &cut};
    return Object(Documents::kAnna)
        .CallActionEx(tx_, Object(kActionDecodeBreadcrumb), 3, 6, arguments);
  }

  // On-path and path-end of `node` at `level` on `path`.
  std::pair<bool, bool> OnPath(ObjectId node, std::int64_t level, const CJuxValue& path) {
    CJuxValue level_value = CJuxInteger::FromInt64(level);
    CJuxValue node_value = Object(node);
    CJuxValue value_object;
    CJuxValue path_value = path;
    // Both flags start as false, so an action that leaves them unwritten reads as "not on the
    // path".
    CJuxValue on_path = CJuxBoolean::FromBool(0);
    CJuxValue path_end = CJuxBoolean::FromBool(0);
    CJuxValue* arguments[] = {&level_value, &node_value, &value_object,
                              &path_value,  &on_path,    &path_end};
    // EXPECT is used since ASSERT needs a function returning void; after a failure the flags are
    // still returned.
    EXPECT_EQ(Object(node).CallActionEx(tx_, Object(kActionTestTreeOpenPath), 6, 49, arguments),
              S_OK);
    return {on_path.ToBoolean(), path_end.ToBoolean()};
  }

  // Reduces a trail to the ids of its objects in trail order, so that the decoded output and the
  // transaction's variable can be compared with one expected list.
  static std::vector<ObjectId> Objects(const CJuxValue& trail) {
    std::vector<ObjectId> objects;
    CJuxValueArray entries;
    EXPECT_EQ(entries.AssignOrEmpty(trail), S_OK);
    for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
      objects.push_back(
          CJuxObject::FromValue(CJuxAggregate::FromValue(entries[i])
                                    .GetAttributeValue(Object(kBreadcrumbEntryObject), 0))
              .GetID());
    }
    return objects;
  }

  // One transaction serves a whole test, so successive Decode calls write the same variable.
  CJuxTransaction tx_{CJuxTransaction::kCreateNew};
};

// The first case has two existing objects and is not cut. In the second the middle address names
// no object, so the result is the folder alone: the letter after it is dropped although it exists.
// As both cases share tx_, reading back one object after the second also shows that the variable
// is replaced and not appended to.
TEST_F(BreadcrumbActionsTest, APostedTrailIsKeptInTheTransactionUpToAMissingObject) {
  const std::string folder = CJuxString::ToString(Object(Documents::kFolderObject).GetAddress());
  const std::string letter = CJuxString::ToString(Object(Documents::kLetterObject).GetAddress());
  const struct {
    std::string text;
    std::vector<ObjectId> objects;
    bool cut;
  } cases[] = {
      {R"({"breadcrumb":[{"object":")" + folder + R"("},{"object":")" + letter +
           R"(","_":"Letter"}]})",
       {Documents::kFolderObject, Documents::kLetterObject},
       false},
      {R"({"breadcrumb":[{"object":")" + folder + R"("},{"object":"JUX.1.500.1.999"},{"object":")" +
           letter + R"("}]})",
       {Documents::kFolderObject},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CJuxValue entries;
    CJuxValue cut;
    ASSERT_EQ(Decode(c.text, entries, cut), S_OK);
    EXPECT_EQ(Objects(entries), c.objects);
    EXPECT_EQ(cut.ToBoolean(), c.cut);
    EXPECT_EQ(Objects(tx_.GetVariable(Object(kBreadcrumbComponent), kBreadcrumbVariable,
                                      Object(kBreadcrumbEntry))),
              c.objects);
  }
  // The texts reach different checks: "[]" and "no json" fail as not being an object, the second
  // after a parse error; {} is no array of entries; and 1 is an entry that is no object.
  for (const char* refused : {"[]", "{\"breadcrumb\":{}}", "{\"breadcrumb\":[1]}", "no json"}) {
    CJuxValue entries;
    CJuxValue cut;
    EXPECT_EQ(Decode(refused, entries, cut), E_INVALIDARG) << refused;
  }
}

TEST_F(BreadcrumbActionsTest, ANodeIsOnTheOpenPathWhereItsLevelsEntryNamesIt) {
  const std::string folder = CJuxString::ToString(Object(Documents::kFolderObject).GetAddress());
  const std::string letter = CJuxString::ToString(Object(Documents::kLetterObject).GetAddress());
  CJuxValue path;
  CJuxValue cut;
  ASSERT_EQ(
      Decode(R"({"breadcrumb":[{"object":")" + folder + R"("},{"object":")" + letter + R"("}]})",
             path, cut),
      S_OK);
  // Levels count from 1, so the folder is entry 1 and the letter entry 2. The folder is on the
  // path but not its end; the letter is both.
  EXPECT_EQ(OnPath(Documents::kFolderObject, 1, path), std::make_pair(true, false));
  EXPECT_EQ(OnPath(Documents::kLetterObject, 2, path), std::make_pair(true, true));
  // The letter is on the path, but at level 2, so asking for it at level 1 answers false: the
  // position has to match as well as the object.
  EXPECT_EQ(OnPath(Documents::kLetterObject, 1, path), std::make_pair(false, false));
  // With two entries, level 3 lies past the end and level 0 before the start. Both must answer
  // false without failing the call.
  EXPECT_EQ(OnPath(Documents::kFolderObject, 3, path), std::make_pair(false, false));
  EXPECT_EQ(OnPath(Documents::kFolderObject, 0, path), std::make_pair(false, false));
}

}  // namespace
}  // namespace JuxLib
