/*
 * Checks how cache lines are keyed, reordered, kept and dropped, against a model of six
 * application views and two objects of different classes. The fixture holds one request context
 * and the thread's cache; its lookup helper sets the context's object and stores the returned
 * view, and the tests then compare line order, serial and view address. A second, parameterised
 * suite checks the limit read from the environment.
 */
#include "viewcache/cacheappviews.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "request/zirkcontrol.h"
#include "state/testing/cachemodel.h"
#include "wytgui/env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::MakeId;
using JuxLib::ObjectId;

constexpr ObjectId kViewClass = MakeId(2100, 10);
constexpr ObjectId kItemClass = MakeId(2100, 11);
constexpr ObjectId kNoteClass = MakeId(2100, 12);
constexpr ObjectId kItem = MakeId(2100, 13);
constexpr ObjectId kNote = MakeId(2100, 14);
constexpr ObjectId kOtherConfiguration = MakeId(2100, 40);
constexpr ObjectId kDispatcher = MakeId(2100, 50);
constexpr ObjectId kOtherDispatcher = MakeId(2100, 51);
// Build makes the views kFirstView + 0 to kFirstView + 5, so the ids right after this one are
// taken.
constexpr ObjectId kFirstView = MakeId(2100, 100);

constexpr ObjectId kViewPropertyType = MakeId(1001, 32442);

CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
JuxLib::CJuxValueArray List(const JuxLib::CJuxValue& value) {
  JuxLib::CJuxValueArray list;
  list.Append(value);
  return list;
}
CJuxObject View(int n) { return Object(kFirstView + n); }
std::string Address(ObjectId id) { return JuxLib::CJuxString::GetChars(Object(id).GetAddress()); }

class CacheAppViewsTest : public CacheModelTest {
 protected:
  void SetUp() override {
    CacheModelTest::SetUp();
    // LineKey reads the dispatcher from the control's profile object; a control without one would
    // leave that part of the key empty.
    control_->SetProfileObject(Object(kDispatcher));
    context_.control = control_.Get();
  }

  void Build(JuxLib::ModelBuilder& b) override {
    b.Class(kViewClass, "AppView", {JuxId_ApplicationView});
    b.Class(kItemClass, "Item", {JuxLib::Meta::kComponentObject});
    b.Class(kNoteClass, "Note", {JuxLib::Meta::kComponentObject});
    b.Object(kItem, kItemClass, "item");
    b.Object(kNote, kNoteClass, "note");
    b.Object(kOtherConfiguration, JuxId_WebConfiguration, "otherconfiguration");
    b.Object(kDispatcher, JuxLib::Meta::kComponentObject, "dispatcher");
    b.Object(kOtherDispatcher, JuxLib::Meta::kComponentObject, "otherdispatcher");
    for (int n = 0; n < 6; ++n) {
      b.Object(kFirstView + n, kViewClass);
      // Each view keeps a view per class of the objects it shows: it names
      // its object and renders its node text.
      b.Set(kFirstView + n, JuxId_viewshowobject, List(JuxLib::CJuxBoolean::FromBool(true)));
      JuxLib::CJuxAggregate property = JuxLib::CJuxAggregate::Create(Object(kViewPropertyType));
      property.SetAttributeValue(Object(JuxId_propertyid), JuxLib::CJuxEnum::FromInt64(5));
      property.SetAttributeValue(Object(JuxId_propertytext),
                                 JuxLib::CJuxString::FromCStr("entries"));
      b.Set(kFirstView + n, JuxId_viewproperties, List(property));
    }
    // Provides the attribute that ConfigureDomain sets on the domain; until a test does so,
    // LineKey falls back to the default configuration.
    b.AddClassAttributes(JuxLib::Meta::kComponentObject, {JuxId_domwebconfiguration});
  }

  // The domain's web configuration becomes `configuration`.
  void ConfigureDomain(ObjectId configuration) {
    JuxLib::CJuxValueArray list;
    list.Append(Object(configuration));
    Set(JuxLib::CJuxRuntime::GetCurrentDomain(), JuxId_domwebconfiguration, list);
  }

  HRESULT Look(const CJuxObject& view, ObjectId object = kItem) {
    return LookAt(view, Object(object));
  }
  HRESULT LookAt(const CJuxObject& view, const CJuxObject& object) {
    context_.object = object;
    return cache_->GetAppView(context_, view, "", nullptr, &built_);
  }

  // The view number of each line, from the head.
  std::vector<int> Order() const {
    std::vector<int> order;
    for (const AppViewLine& line : cache_->Lines()) {
      // The views' ids are consecutive, so the distance from View(0) is the number passed to View.
      order.push_back(static_cast<int>(line.view.GetID() - View(0).GetID()));
    }
    return order;
  }

  // Declared before context_, which gets its pointer in SetUp, so the control member is destroyed
  // after the context.
  ComPtr<ComObject<CZIRKControl>> control_ = ComObject<CZIRKControl>::Create();
  ViewProcessContext context_{JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)};
  EngineCacheRef<CacheAppViews> cache_ = GetCacheAppViews();
  // Belongs to the cache, so it must not be followed once its line is gone.
  CacheAppViewGuard* built_ = nullptr;
};

TEST_F(CacheAppViewsTest, TheKeyJoinsViewDispatcherLanguageAndWebConfiguration) {
  const std::string tail = "-" + Address(kEnglish) + "-" + Address(JuxId_DefaultWebConfiguration);
  EXPECT_EQ(CacheAppViews::LineKey(context_, View(0)),
            Address(kFirstView) + "-" + Address(kDispatcher) + tail);
  ViewProcessContext without_control{context_.transaction};
  // Two dashes in a row: tail begins with the dash that follows the empty dispatcher part.
  EXPECT_EQ(CacheAppViews::LineKey(without_control, View(0)), Address(kFirstView) + "-" + tail);
  ConfigureDomain(kOtherConfiguration);
  EXPECT_EQ(CacheAppViews::LineKey(context_, View(0)),
            Address(kFirstView) + "-" + Address(kDispatcher) + "-" + Address(kEnglish) + "-" +
                Address(kOtherConfiguration));
}

// The key parts change one after another and stay changed, so the count grows 1, 2, 3, 4; the
// repeated lookups at the start and end show that an unchanged key adds no line.
TEST_F(CacheAppViewsTest, LanguageWebConfigurationAndDispatcherEachGetALineOfTheirOwn) {
  ASSERT_EQ(Look(View(0)), S_OK);
  ASSERT_EQ(Look(View(0)), S_OK);
  EXPECT_EQ(cache_->LineCount(), 1u);

  ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kBen)), S_OK);
  ASSERT_EQ(Look(View(0)), S_OK);
  EXPECT_EQ(cache_->LineCount(), 2u);

  ConfigureDomain(kOtherConfiguration);
  ASSERT_EQ(Look(View(0)), S_OK);
  EXPECT_EQ(cache_->LineCount(), 3u);

  control_->SetProfileObject(Object(kOtherDispatcher));
  ASSERT_EQ(Look(View(0)), S_OK);
  EXPECT_EQ(cache_->LineCount(), 4u);
  ASSERT_EQ(Look(View(0)), S_OK);
  EXPECT_EQ(cache_->LineCount(), 4u);
}

TEST_F(CacheAppViewsTest, AHitMovesItsLineToTheHeadAndEveryLookupRaisesTheSerial) {
  ASSERT_EQ(Look(View(0)), S_OK);
  const CacheAppViewGuard* built = built_;
  for (int n : {1, 2}) ASSERT_EQ(Look(View(n)), S_OK);
  EXPECT_EQ(Order(), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(context_.request_serial, 3u);

  // Taken while view 0 is at the tail; the hit turns 2, 1, 0 into 0, 2, 1, and the address must
  // still match because the list node is moved, not rebuilt.
  const AppViewLine* third = &cache_->Lines().back();
  ASSERT_EQ(Look(View(0)), S_OK);
  EXPECT_EQ(Order(), (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(&cache_->Lines().front(), third) << "the line itself moves";
  EXPECT_EQ(built_, built) << "and keeps its view";
  EXPECT_EQ(context_.request_serial, 4u) << "a hit counts too";
  EXPECT_EQ(cache_->RequestSerial(), 4u);
}

// The note's view joins the item's in the same line, so the third lookup must give back the first
// pointer and not a view built anew.
TEST_F(CacheAppViewsTest, ALineKeepsOneViewPerClassOfTheObjectsAskedFor) {
  ASSERT_EQ(Look(View(0), kItem), S_OK);
  const CacheAppViewGuard* item = built_;
  ASSERT_EQ(Look(View(0), kNote), S_OK);
  EXPECT_NE(built_, item);
  ASSERT_EQ(Look(View(0), kItem), S_OK);
  EXPECT_EQ(built_, item);
}

// Looking up an item in between must neither return nor replace the view kept for the empty
// object.
TEST_F(CacheAppViewsTest, AViewOverNoObjectIsTheLinesViewOfNoClass) {
  ASSERT_EQ(LookAt(View(0), CJuxObject()), S_OK);
  const CacheAppViewGuard* none = built_;
  ASSERT_NE(none, nullptr);
  ASSERT_EQ(Look(View(0), kItem), S_OK);
  EXPECT_NE(built_, none);
  ASSERT_EQ(LookAt(View(0), CJuxObject()), S_OK);
  EXPECT_EQ(built_, none);
}

TEST_F(CacheAppViewsTest, TheStepTrimKeepsTheLimitsNumberOfLinesLookedUpLast) {
  for (int n : {0, 1, 2, 3, 4}) ASSERT_EQ(Look(View(n)), S_OK);
  EXPECT_EQ(cache_->LineCount(), 5u) << "lookups alone do not trim";
  cache_->Trim(3);
  EXPECT_EQ(Order(), (std::vector<int>{4, 3, 2}));
  // Three lines are left, so a second trim to 3 returns early and changes nothing.
  cache_->Trim(3);
  EXPECT_EQ(cache_->LineCount(), 3u);
  cache_->Trim(0);
  EXPECT_EQ(cache_->LineCount(), 0u);
}

TEST_F(CacheAppViewsTest, ALineThatCannotGiveTheViewStaysAndANewOneIsTried) {
  ASSERT_EQ(Look(View(0)), S_OK);
  context_.object = Object(kItem);
  // The null result makes the existing line of this key fail, so the search misses; the new line
  // fails the same way but was already spliced in, which leaves 2 lines and E_POINTER.
  EXPECT_EQ(cache_->GetAppView(context_, View(0), "", nullptr, nullptr), E_POINTER);
  EXPECT_EQ(cache_->LineCount(), 2u) << "the new line stays cached";
  // Both lines have the same key now; the one nearer the head answers, so no third is made.
  ASSERT_EQ(Look(View(0)), S_OK);
  EXPECT_EQ(cache_->LineCount(), 2u);
}

TEST_F(CacheAppViewsTest, ALineThatCannotBeInitialisedIsNotKept) {
  // The empty view makes InitLine fail before the splice. The serial was raised earlier, so the
  // failed lookup still counts as 1.
  EXPECT_TRUE(FAILED(LookAt(CJuxObject(), Object(kItem))));
  EXPECT_EQ(cache_->LineCount(), 0u);
  EXPECT_EQ(context_.request_serial, 1u);
}

TEST_F(CacheAppViewsTest, AVersionChangeEmptiesTheCacheAtItsNextLookup) {
  for (int n : {0, 1}) ASSERT_EQ(Look(View(n)), S_OK);
  // Raising the version leaves the list alone; both lines go at the next lookup, before view 2 is
  // added.
  EngineCache::RaiseVersion();
  EXPECT_EQ(cache_->LineCount(), 2u);
  ASSERT_EQ(Look(View(2)), S_OK);  // no request start has checked the version
  EXPECT_EQ(Order(), (std::vector<int>{2}));
  EXPECT_EQ(context_.request_serial, 3u) << "the serial goes on";
  // With the new version stored, this lookup adds view 3 beside view 2 instead of emptying the
  // list again.
  ASSERT_EQ(Look(View(3)), S_OK);
  EXPECT_EQ(cache_->LineCount(), 2u) << "emptied once";
}

struct LimitCase {
  const char* text;  // null: unset
  std::uint32_t limit;
};

class CacheLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(CacheLimitTest, IsReadOnceFromTheEnvironment) {
  if (GetParam().text != nullptr) {
    setenv("OVTZIRK_CACHELIMIT_APPVIEW", GetParam().text, 1);
  } else {
    unsetenv("OVTZIRK_CACHELIMIT_APPVIEW");
  }
  WytGuiBase::ResetEnvForTesting();
  EXPECT_EQ(GetCacheLimit_AppView(), GetParam().limit);
  // The change to 7 comes after the first read and must not show: with the text "3" both calls
  // give 3.
  setenv("OVTZIRK_CACHELIMIT_APPVIEW", "7", 1);
  WytGuiBase::ResetEnvForTesting();
  EXPECT_EQ(GetCacheLimit_AppView(), GetParam().limit);
}

INSTANTIATE_TEST_SUITE_P(Texts, CacheLimitTest,
                         testing::Values(LimitCase{nullptr, 10}, LimitCase{"", 10},
                                         LimitCase{"0", 10}, LimitCase{"many", 10},
                                         LimitCase{"3", 3}),
                         [](const testing::TestParamInfo<LimitCase>& info) {
                           // The null test must precede the dereference. The cases become Unset,
                           // Empty, Text_0, Text_many and Text_3, distinct as gtest requires.
                           const char* text = info.param.text;
                           if (text == nullptr) return std::string("Unset");
                           if (*text == '\0') return std::string("Empty");
                           return std::string("Text_") + text;
                         });

}  // namespace
