#include "steps/callapp/wrapperlists.h"

#include "state/classappcache.h"
#include "steps/testing/calltest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using JuxLib::CJuxValue;

class WrapperListsTest : public CallTest {
 protected:
  HRESULT Expand(ObjectId object, WrapperLists& lists) const {
    return ExpandWrappers(transaction_, Object(kWrapClass), Object(object), lists);
  }

  static std::vector<ObjectId> Ids(const JuxLib::CJuxValueArray& list) {
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
      ids.push_back(JuxLib::CJuxObject::FromValue(list[i]).GetID());
    }
    return ids;
  }
};

TEST_F(WrapperListsTest, AKeyIsLookedUpAtItsFirstLine) {
  SetLines({{kWrapA, kAppA, true}, {kWrapB, kAppB, false}});
  const ClassAppEntry* entry = GetClassAppCache()->Find(transaction_, Object(kWrapClass));
  ASSERT_NE(entry, nullptr);
  const struct {
    CJuxValue key;
    ObjectId application;
    bool flag;
  } cases[] = {
      {Object(kWrapA), kAppA, true},
      {Object(kWrapB), kAppB, false},
      {Object(kWrapC), 0, false},
      {CJuxValue(), 0, false},
  };
  for (const auto& c : cases) {
    CJuxValue application = Object(kThing);
    CJuxValue flag = JuxLib::CJuxBoolean::FromBool(true);
    EXPECT_EQ(entry->Lookup(transaction_, c.key, application, &flag), S_OK);
    EXPECT_EQ(JuxLib::CJuxObject::FromValue(application).GetID(), c.application);
    EXPECT_EQ(flag.GetBooleanOr(false), c.flag) << "the outputs start blank";
  }
}

TEST_F(WrapperListsTest, AFlaggedKeyIsWrappedByItsOwnKeysAndKeysWithoutApplicationDrop) {
  SetLines(
      {{kWrapA, kAppA, true}, {kWrapB, kAppB, false}, {kWrapC, kAppC, false}, {kThing, 0, false}});
  SetWrappers(kMainAction, {kWrapA}, {kWrapC, kThing});
  SetWrappers(kWrapA, {kWrapB}, {kWrapC});
  // B's flag is clear: its own list is never read, or it would be a cycle.
  SetWrappers(kWrapB, {}, {kMainAction});
  WrapperLists lists;
  ASSERT_EQ(Expand(kMainAction, lists), S_OK);
  EXPECT_EQ(Ids(lists.before_keys), (std::vector<ObjectId>{kWrapB, kWrapA, kWrapC}));
  EXPECT_EQ(Ids(lists.before_applications), (std::vector<ObjectId>{kAppB, kAppA, kAppC}));
  EXPECT_EQ(Ids(lists.after_keys), (std::vector<ObjectId>{kWrapC}));
  EXPECT_EQ(Ids(lists.after_applications), (std::vector<ObjectId>{kAppC}));

  WrapperLists none;
  ASSERT_EQ(Expand(kWrapC, none), S_OK);
  EXPECT_EQ(none.before_keys.GetCount() + none.after_keys.GetCount(), 0u);
}

TEST_F(WrapperListsTest, AKeyMetAgainOnItsOwnExpansionPathFails) {
  SetLines({{kWrapA, kAppA, true}, {kWrapB, kAppB, true}, {kWrapC, kAppC, true}});
  const struct {
    const char* name;
    std::vector<ObjectId> a_after;
    std::vector<ObjectId> b_before;
    bool fails;
  } cases[] = {
      {"a key that names itself", {kWrapA}, {}, true},
      {"two keys that name each other", {kWrapB}, {kWrapA}, true},
      {"a key used twice side by side is no cycle", {kWrapC, kWrapC}, {}, false},
  };
  for (const auto& c : cases) {
    SetWrappers(kMainAction, {kWrapA}, {});
    SetWrappers(kWrapA, {}, c.a_after);
    SetWrappers(kWrapB, c.b_before, {});
    SetWrappers(kWrapC, {}, {});
    WrapperLists lists;
    EXPECT_EQ(FAILED(Expand(kMainAction, lists)), c.fails) << c.name;
  }
}

TEST_F(WrapperListsTest, AClassWithoutEntryAndAFlaggedKeyWithoutListsFail) {
  SetWrappers(kMainAction, {kWrapA}, {});
  WrapperLists lists;
  EXPECT_EQ(ExpandWrappers(transaction_, JuxLib::CJuxObject(), Object(kMainAction), lists), E_FAIL);
  SetLines({{kThing, kAppA, true}});
  SetWrappers(kMainAction, {kThing}, {});
  EXPECT_TRUE(FAILED(Expand(kMainAction, lists))) << "kThing's class has no wrapper lists";
}

}  // namespace
