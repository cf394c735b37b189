/*
 * Tests the engine caches against a small model of things and classes that is built for each test.
 * A test typically writes attributes, looks something up, changes the store and looks it up again,
 * so that equal addresses or old values show a cached entry and new ones show a rebuilt entry.
 * Raising the engine cache version and then checking it, in that order, ends the life of the
 * thread's caches; handles taken before must not be used afterwards. The last group of tests
 * covers the reuse rules for cached controls through a fixture that plays the part of the calling
 * view tree.
 */
#include "com/comobject.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "state/acceleratorcache.h"
#include "state/acceleratorcachelookup.h"
#include "state/classappcache.h"
#include "state/controlcaches.h"
#include "state/dispatchercache.h"
#include "state/enginestatecache.h"
#include "state/expressioncache.h"
#include "state/featurecontrolcache.h"
#include "state/filedispatcher.h"
#include "state/findorbuildcachedcontrol.h"
#include "state/servicecache.h"
#include "state/testing/cachemodel.h"
#include "state/variablestokeepcache.h"
#include "viewcache/cacheappviews.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

constexpr ObjectId kThingClass = MakeId(2100, 2);
// The aggregate type stands apart from the numbers of the things and classes, which are formed by
// adding n to a base below.
constexpr ObjectId kLineType = MakeId(2100, 7);
// Things 100 and up; classes 200 and up.
constexpr ObjectId kThing = MakeId(2100, 100);
constexpr ObjectId kClass = MakeId(2100, 200);

CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
CJuxObject Thing(int n) { return Object(kThing + n); }
CJuxObject Class(int n) { return Object(kClass + n); }

// Attributes are written as lists in these tests, so a single true value is wrapped in a list of
// one.
CJuxValueArray True() {
  CJuxValueArray list;
  list.Append(JuxLib::CJuxBoolean::FromBool(true));
  return list;
}

CJuxValueArray Objects(std::initializer_list<CJuxObject> objects) {
  CJuxValueArray list;
  for (const CJuxObject& object : objects) list.Append(object);
  return list;
}

// Six things and six classes, a line type for class applications.
class EngineCachesTest : public CacheModelTest {
 protected:
  // A thing gets its attributes from the component object class it derives from. The class
  // applications belong to the object class instead, so Class(n) can carry them and Thing(n)
  // cannot, which a test below relies on.
  void Build(JuxLib::ModelBuilder& b) override {
    b.Class(kThingClass, "Thing", {Meta::kComponentObject});
    b.AggregateType(kLineType, "Line", {JuxId_appkey, JuxId_appapplication, JuxId_appflag});
    for (int n = 0; n < 6; ++n) b.Object(kThing + n, kThingClass);
    for (int n = 0; n < 6; ++n) b.Class(kClass + n, "Class" + std::to_string(n), {});
    b.AddClassAttributes(
        Meta::kComponentObject,
        {JuxId_txvariablelist, JuxId_txvariablekeep, JuxId_nocontrolcache, JuxId_dispatcherbase,
         JuxId_lookfiles, JuxId_aspectchanged, JuxId_dispatcheroptions});
    b.AddClassAttributes(Meta::kObjectClass, {JuxId_classapplications});
  }

  const JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(EngineCachesTest, EveryCacheHasASlotOfItsOwnAndAVersionChangeRenewsThemAll) {
  // The handles are temporaries. The addresses remain valid because the thread's table keeps the
  // caches, and they can be compared because all eleven are alive together.
  const std::vector<EngineCacheData*> caches = {
      GetAcceleratorCache().get(), GetBuiltInControlCache().get(), GetCacheAppViews().get(),
      GetClassAppCache().get(),    GetCustomControlCache().get(),  GetDispatcherCache().get(),
      GetEngineStateCache().get(), GetExpressionCache().get(),     GetFeatureControlCache().get(),
      GetServiceCache().get(),     GetVariablesToKeepCache().get()};
  EXPECT_EQ(std::set<EngineCacheData*>(caches.begin(), caches.end()).size(), 11u);
  const std::set<std::uint16_t> slots = {
      GetEngineCacheIndexOf<AcceleratorCache>(),    GetEngineCacheIndexOf<BuiltInControlCache>(),
      GetEngineCacheIndexOf<CacheAppViews>(),       GetEngineCacheIndexOf<ClassAppCache>(),
      GetEngineCacheIndexOf<CustomControlCache>(),  GetEngineCacheIndexOf<DispatcherCache>(),
      GetEngineCacheIndexOf<EngineStateCache>(),    GetEngineCacheIndexOf<ExpressionCache>(),
      GetEngineCacheIndexOf<FeatureControlCache>(), GetEngineCacheIndexOf<ServiceCache>(),
      GetEngineCacheIndexOf<VariablesToKeepCache>()};
  EXPECT_EQ(slots.size(), 11u);
  // A std::set is sorted, so its last element is the highest slot number; if that one fits in the
  // table, all do.
  EXPECT_LT(*slots.rbegin(), EngineCacheTable::kSlotCount);

  // Puts one entry in the cache, so that the empty list after the version change proves a new
  // object and not a cache that was never filled.
  GetDispatcherCache()->Get(transaction_, Thing(0));
  EngineCache::RaiseVersion();
  EngineCache::CheckVersion();
  EXPECT_TRUE(GetDispatcherCache()->Entries().empty());
  EXPECT_NE(Trace().find("EngineCache::CheckVersion["), std::string::npos);
  EXPECT_NE(Trace().find("old version 0 new version 1"), std::string::npos);
}

TEST_F(EngineCachesTest, ADispatcherFoundMovesToTheHeadAndANewOneGoesToTheTail) {
  EngineCacheRef<DispatcherCache> cache = GetDispatcherCache();
  for (int n : {0, 1, 2}) cache->Get(transaction_, Thing(n));
  // The list is 0, 1, 2 before this lookup and 2, 0, 1 after it. The lookup of Thing(3) then
  // appends, which gives the expected 2, 0, 1, 3: a new entry does not go to the head.
  DispatcherEntry& third = cache->Get(transaction_, Thing(2));
  EXPECT_EQ(&cache->Entries().front(), &third);
  cache->Get(transaction_, Thing(3));
  std::vector<std::int64_t> order;
  for (const DispatcherEntry& entry : cache->Entries()) order.push_back(entry.Dispatcher().GetID());
  EXPECT_EQ(order, (std::vector<std::int64_t>{Thing(2).GetID(), Thing(0).GetID(), Thing(1).GetID(),
                                              Thing(3).GetID()}));
}

TEST_F(EngineCachesTest, ADispatcherEntryReadsTheDispatchersOptionsOnce) {
  CJuxValueArray options;
  for (std::int64_t option : {4, 0x20}) options.Append(JuxLib::CJuxEnum::FromInt64(option));
  Set(Thing(0), JuxId_dispatcheroptions, options);
  EngineCacheRef<DispatcherCache> cache = GetDispatcherCache();
  const DispatcherEntry& entry = cache->Get(transaction_, Thing(0));
  // Empties the attribute in the store after the entry was built. The entry must still show the
  // two options it read at its construction.
  Set(Thing(0), JuxId_dispatcheroptions, CJuxValueArray());
  EXPECT_EQ(cache->Get(transaction_, Thing(0)).Options(), options);
  EXPECT_EQ(entry.Options().GetCount(), 2u);
  EXPECT_EQ(cache->Get(transaction_, Thing(1)).Options().GetCount(), 0u);
}

TEST_F(EngineCachesTest, TheFileDispatcherIsTheFirstOfTheChainWithFilesOfItsOwn) {
  // The chain runs from Thing(0) over Thing(1) to Thing(2), and Thing(2) alone has files. The
  // search must pass two dispatchers without files, and it must also consider the dispatcher it
  // starts from.
  Set(Thing(0), JuxId_dispatcherbase, Objects({Thing(1)}));
  Set(Thing(1), JuxId_dispatcherbase, Objects({Thing(2)}));
  JuxLib::CJuxAggregate file = JuxLib::CJuxAggregate::Create(Object(kLineType));
  file.SetAttributeValue(*JuxRef_appflag(), JuxLib::CJuxBoolean::FromBool(true));
  Set(Thing(2), JuxId_lookfiles, CJuxValueArray::FromAggregate(file));
  EXPECT_EQ(GetFileDispatcher(Thing(0), transaction_).GetID(), Thing(2).GetID());
  EXPECT_EQ(GetFileDispatcher(Thing(2), transaction_).GetID(), Thing(2).GetID());

  // Thing(3) and Thing(4) name each other as base and neither has files, so the search has to
  // notice that it came back. Thing(5) has no base at all, and the last start is a null object.
  // All three fall back to the default dispatcher.
  Set(Thing(3), JuxId_dispatcherbase, Objects({Thing(4)}));
  Set(Thing(4), JuxId_dispatcherbase, Objects({Thing(3)}));
  for (const CJuxObject& start : {Thing(3), Thing(5), CJuxObject()}) {
    EXPECT_EQ(GetFileDispatcher(start, transaction_).GetID(), JuxId_DefaultDispatcher)
        << "a cycle, a chain that ends, no dispatcher";
  }
}

TEST_F(EngineCachesTest, AnUnresolvableProgIdIsTracedOnceAndKeptAsOfferingTheQuery) {
  EngineCacheRef<FeatureControlCache> cache = GetFeatureControlCache();
  FeatureEntry& unknown = cache->Lookup("No.Such.Control");
  EXPECT_TRUE(unknown.offers_view_query);
  FeatureEntry& unregistered = cache->Lookup("{0D5C7E1A-93B4-4F28-A6E0-5C2B8D17F934}");
  EXPECT_TRUE(unregistered.offers_view_query) << "a class that cannot be created";
  // A failed lookup is kept like a successful one. The second request finds that entry, which also
  // moves it ahead of the other.
  EXPECT_EQ(&cache->Lookup("No.Such.Control"), &unknown);
  EXPECT_EQ(&cache->Entries().front(), &unknown);
  EXPECT_EQ(cache->Entries().size(), 2u);
  const std::string trace = Trace();
  const std::size_t first = trace.find("GetCLSID: failed with: ");
  ASSERT_NE(first, std::string::npos);
  // Three lookups were made, but the message may occur just once: the repeated name is answered
  // from its entry, and the class identifier in braces adds no such message.
  EXPECT_EQ(trace.find("GetCLSID: failed with: ", first + 1), std::string::npos);
}

TEST_F(EngineCachesTest, AnAcceleratorEntryIsKeptPerObjectAndUserLanguage) {
  EngineCacheRef<AcceleratorCache> cache = GetAcceleratorCache();
  AcceleratorEntry& english = AcceleratorCacheLookup(*cache, transaction_, Thing(0));
  AcceleratorCacheLookup(*cache, transaction_, Thing(1));
  // Thing(1) was looked up in between, so this hit has to move the first entry back to the head.
  EXPECT_EQ(&AcceleratorCacheLookup(*cache, transaction_, Thing(0)), &english);
  EXPECT_EQ(&cache->Entries().front(), &english);
  // Another user with another language is logged in. The object is the same, but the language is
  // part of the match, so the lookup misses and appends an entry at the tail. The first entry
  // stays in the list, which makes the comparison of addresses meaningful.
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kBen)), S_OK);
  AcceleratorEntry& german = AcceleratorCacheLookup(*cache, transaction_, Thing(0));
  EXPECT_NE(&german, &english);
  EXPECT_EQ(german.language.GetID(), kGerman);
  EXPECT_EQ(&cache->Entries().back(), &german);
}

TEST_F(EngineCachesTest, TheVariablesToKeepAreReadOncePerCacheLife) {
  Set(*JuxRef_KeptVariables(), JuxId_txvariablelist, Objects({Thing(0), Thing(1), Thing(2)}));
  // Of the three listed variables, 0 and 2 carry the flag, so Thing(1) must be left out of the
  // result.
  for (int n : {0, 2}) {
    Set(Thing(n), JuxId_txvariablekeep, True());
  }
  EngineCacheRef<VariablesToKeepCache> cache = GetVariablesToKeepCache();
  const CJuxValueArray first = cache->GetVariables(transaction_);
  EXPECT_TRUE(JuxLib::KernelValuesEqual(first, Objects({Thing(0), Thing(2)}), transaction_));
  // Thing(1) now qualifies too, but the result was already read: the count stays 2 until the
  // version change and is 3 after it.
  Set(Thing(1), JuxId_txvariablekeep, True());
  EXPECT_EQ(cache->GetVariables(transaction_).GetCount(), 2u);
  EngineCache::RaiseVersion();
  EngineCache::CheckVersion();
  // The cache is fetched anew because the check destroyed the one that the old handle refers to.
  EXPECT_EQ(GetVariablesToKeepCache()->GetVariables(transaction_).GetCount(), 3u);
}

// A COM object with no interface beyond IUnknown, used for its reference count.
class Counted : public ComObjectRoot, public IUnknown {
 public:
  using Interfaces = ComInterfaces<IUnknown>;
};

TEST_F(EngineCachesTest, TheServiceObjectIsHeldUntilItsCacheGoes) {
  ComPtr<ComObject<Counted>> first = ComObject<Counted>::Create();
  ComPtr<ComObject<Counted>> second = ComObject<Counted>::Create();
  IUnknown* first_service = first->GetUnknown();
  GetServiceCache()->Keep(first_service);
  // Keeping the same object again must not add a reference. The ComPtr holds one and the cache
  // one, so the AddRef below returns 3; the Release after it undoes the test's own reference.
  GetServiceCache()->Keep(first_service);
  EXPECT_EQ(first_service->AddRef(), 3u) << "one reference of the cache's own";
  first_service->Release();
  // Keeping another object drops the cache's reference to the first. One is left with the ComPtr,
  // so the next AddRef returns 2.
  GetServiceCache()->Keep(second->GetUnknown());
  EXPECT_EQ(first_service->AddRef(), 2u) << "the former object is released";
  first_service->Release();
  EngineCache::RaiseVersion();
  EngineCache::CheckVersion();
  EXPECT_EQ(GetServiceCache()->Service(), nullptr);
  // The cache gave its reference back when it was destroyed: the ComPtr's one and this call's one
  // make 2.
  EXPECT_EQ(second->GetUnknown()->AddRef(), 2u);
  second->GetUnknown()->Release();
}

// A line of class applications.
JuxLib::CJuxAggregate Line(const CJuxValue& key, int application, bool flag) {
  JuxLib::CJuxAggregate line = JuxLib::CJuxAggregate::Create(Object(kLineType));
  line.SetAttributeValue(*JuxRef_appkey(), key);
  // The application is given as the number of a thing, which lets the expected results be written
  // as small numbers.
  line.SetAttributeValue(*JuxRef_appapplication(), Thing(application));
  line.SetAttributeValue(*JuxRef_appflag(), JuxLib::CJuxBoolean::FromBool(flag));
  return line;
}

// Turns the application objects back into thing numbers by subtracting the id of Thing(0), so the
// order and content of a list can be compared with literals such as 0, 2, 4.
std::vector<std::int64_t> Applications(const ClassAppEntry& entry) {
  std::vector<std::int64_t> ids;
  for (std::uint32_t i = 0; i < entry.applications.GetCount(); ++i) {
    JuxLib::CJuxObject application;
    application.Assign(entry.applications[i]);
    ids.push_back(application.GetID() - Thing(0).GetID());
  }
  return ids;
}

TEST_F(EngineCachesTest, AClassInheritsItsParentsApplicationsAndOverridesByKey) {
  // Class(2) derives from Class(1), which derives from Class(0). The lines sit at the two ends, so
  // they have to be inherited across a class that adds none.
  Set(Class(1), JuxId_classbase, Objects({Class(0)}));
  Set(Class(2), JuxId_classbase, Objects({Class(1)}));
  CJuxValueArray parent_lines;
  parent_lines.Append(Line(Thing(0), 0, false));
  parent_lines.Append(Line(Thing(1), 1, false));
  Set(Class(0), JuxId_classapplications, parent_lines);
  CJuxValueArray own_lines;
  // The parent gives key 0 application 0 and key 1 application 1. The first line here replaces the
  // application of key 1 by 2, the second adds key 3 with 3, and the third replaces that by 4. An
  // override keeps the key's position, hence 0, 2, 4 under three keys.
  own_lines.Append(Line(Thing(1), 2, true));
  own_lines.Append(Line(Thing(3), 3, false));
  own_lines.Append(Line(Thing(3), 4, true));
  Set(Class(2), JuxId_classapplications, own_lines);
  // Writes an empty list, so that reading the lines of Class(1) gives no lines and the parent's
  // pass through unchanged.
  Set(Class(1), JuxId_classapplications, CJuxValueArray());

  EngineCacheRef<ClassAppCache> cache = GetClassAppCache();
  const ClassAppEntry* entry = cache->Find(transaction_, Class(2));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->keys.GetCount(), 3u) << "a key met twice is kept once";
  EXPECT_EQ(Applications(*entry), (std::vector<std::int64_t>{0, 2, 4}));
  EXPECT_TRUE(entry->flags[1].GetBooleanOr(false));
  EXPECT_TRUE(entry->flags[2].GetBooleanOr(false)) << "the later line wins";
  EXPECT_EQ(Applications(*cache->Find(transaction_, Class(1))), (std::vector<std::int64_t>{0, 1}))
      << "no lines of its own: the parent's";
  EXPECT_EQ(cache->Find(transaction_, Class(2)), entry);
  // A null value or a string is not an object and gets no entry at all, so callers have to test
  // the result for null.
  EXPECT_EQ(cache->Find(transaction_, CJuxValue()), nullptr);
  EXPECT_EQ(cache->Find(transaction_, JuxLib::CJuxString::FromCStr("no class")), nullptr);
}

TEST_F(EngineCachesTest, AClassWithoutReadableLinesGetsNothingAndPassesNothingOn) {
  // A thing's class has no class applications: reading them fails.
  Set(Class(4), JuxId_classbase, Objects({Thing(0)}));
  CJuxValueArray lines;
  lines.Append(Line(Thing(0), 0, false));
  Set(Class(3), JuxId_classapplications, lines);
  EngineCacheRef<ClassAppCache> cache = GetClassAppCache();
  // Thing(0) is an object, so it does get an entry, though an empty one. That differs from the
  // null result for a value that is no object.
  EXPECT_EQ(cache->Find(transaction_, Thing(0))->keys.GetCount(), 0u);
  EXPECT_EQ(cache->Find(transaction_, Class(4))->keys.GetCount(), 0u);
  EXPECT_EQ(Applications(*cache->Find(transaction_, Class(3))), (std::vector<std::int64_t>{0}))
      << "a parent that is no object: its own lines only";
}

TEST_F(EngineCachesTest, AClassChainThatComesBackEnds) {
  // The two classes are each other's parent. Starting from Class(1), the walk reaches Class(0) and
  // must stop when it would return to Class(1); the one line of Class(0) is then inherited once.
  Set(Class(0), JuxId_classbase, Objects({Class(1)}));
  Set(Class(1), JuxId_classbase, Objects({Class(0)}));
  CJuxValueArray lines;
  lines.Append(Line(Thing(0), 0, false));
  Set(Class(0), JuxId_classapplications, lines);
  Set(Class(1), JuxId_classapplications, CJuxValueArray());
  EXPECT_EQ(Applications(*GetClassAppCache()->Find(transaction_, Class(1))),
            (std::vector<std::int64_t>{0}));
}

class CachedControlTest : public EngineCachesTest {
 protected:
  // The entry for `request`, handed out as the view tree does: the
  // attribute's change time kept, the owner tag noted.
  ContainerEntry* Find(const ControlCacheRequest& request) {
    // Starts from a fresh result, so that used_once and the change time of an earlier call cannot
    // leak into this one.
    found_ = FoundContainerEntry();
    // No build function is passed, so these tests look at the matching alone; the last test passes
    // one.
    EXPECT_EQ(FindOrBuildCachedControl(cache_->Entries(), transaction_, request, nullptr, &found_),
              S_OK);
    // The lookup reports the change time beside the entry and leaves storing it to the caller. A
    // later lookup can then tell whether the definition has changed since.
    found_.entry->change_time = found_.change_time;
    // Noting the tag marks the entry as taken by this owner, so another request with the same tag
    // needs an entry of its own.
    if (request.owner_tag != nullptr) found_.entry->owners.push_back(request.owner_tag);
    return found_.entry;
  }

  static ControlCacheRequest Request(int attribute, int control_object,
                                     std::optional<std::string> control_id, std::string name = {}) {
    ControlCacheRequest request;
    request.attribute = Thing(attribute);
    // A negative number leaves the control object unset, which the tests use for a request that
    // does not care about it.
    if (control_object >= 0) request.control_object = Thing(control_object);
    request.control_id = std::move(control_id);
    request.control_name = std::move(name);
    return request;
  }

  EngineCacheRef<BuiltInControlCache> cache_ = GetBuiltInControlCache();
  FoundContainerEntry found_;
  // Its address alone serves as an owner tag; the value is not read.
  int marker_ = 0;
};

TEST_F(CachedControlTest, AMatchingDefinitionIsReusedAndMovesToTheHead) {
  const ControlCacheRequest first = Request(0, 5, "a");
  ContainerEntry* built = Find(first);
  // A request for another attribute puts a second entry in the list, so that reusing the first has
  // a visible effect on the order.
  Find(Request(1, 5, "a"));
  ContainerEntry* again = Find(first);
  EXPECT_EQ(again, built);
  EXPECT_FALSE(found_.used_once);
  EXPECT_EQ(&cache_->Entries().front(), built);
  EXPECT_EQ(cache_->Entries().size(), 2u);
}

TEST_F(CachedControlTest, ADifferenceOrTheCallersMarkerBuildsAnother) {
  ControlCacheRequest first = Request(0, 5, "a", "b");
  first.owner_tag = &marker_;
  ContainerEntry* built = Find(first);
  // Without the tag, the copy in the list below equals the first request; the loop then sets the
  // tag again on its own copies.
  first.owner_tag = nullptr;
  ControlCacheRequest other_parameters = Request(0, 5, "a", "b");
  other_parameters.parameters = Objects({Thing(1)});
  const std::vector<ControlCacheRequest> others = {
      Request(0, 5, "a"),      Request(0, 5, "other", "b"),
      Request(0, 4, "a", "b"), Request(1, 5, "a", "b"),
      other_parameters,        first,
  };
  // A part the request leaves out matches whatever the entry has. These two requests also carry no
  // tag, so the owner noted on the entry does not keep them from it.
  EXPECT_EQ(Find(Request(0, -1, "a", "b")), built) << "no control object asks for none";
  EXPECT_EQ(Find(Request(0, 5, std::nullopt, "b")), built) << "no ProgID asks for none";
  for (ControlCacheRequest other : others) {
    // Each request in the loop carries the tag that the first entry already lists. Even the last
    // one, whose definition is the same, must therefore get another entry.
    other.owner_tag = &marker_;
    EXPECT_NE(Find(other), built);
  }
}

TEST_F(CachedControlTest, ADefinitionThatMayNotBeCachedIsUsedOnce) {
  ControlCacheRequest refused = Request(0, 5, "a", "b");
  // Caching can be refused in two ways: by the request itself, as here, or by an attribute of the
  // control object, as with Thing(4) below. In both cases the entry is handed out but does not
  // enter the list.
  refused.no_cache = true;
  Find(refused);
  EXPECT_TRUE(found_.used_once);
  Set(Thing(4), JuxId_nocontrolcache, True());
  Find(Request(0, 4, "a"));
  EXPECT_TRUE(found_.used_once);
  EXPECT_TRUE(cache_->Entries().empty());
}

TEST_F(CachedControlTest, AChangedDefinitionIsBuiltAgain) {
  // The two times differ by a single second, 3:04:05 and 3:04:06, which must be enough for a new
  // entry. With an unchanged time the lookup in between gets the same entry.
  Set(Thing(0), JuxId_aspectchanged,
      JuxLib::CJuxDateTime::FromDateTime(WytGuiBase::DateTime{2020, 1, 2, 3, 4, 5}));
  ContainerEntry* built = Find(Request(0, -1, std::nullopt));
  EXPECT_EQ(Find(Request(0, -1, std::nullopt)), built);
  Set(Thing(0), JuxId_aspectchanged,
      JuxLib::CJuxDateTime::FromDateTime(WytGuiBase::DateTime{2020, 1, 2, 3, 4, 6}));
  EXPECT_NE(Find(Request(0, -1, std::nullopt)), built);
}

TEST_F(CachedControlTest, ANewEntryIsBuiltOnceAndKeptEvenWhenItFailed) {
  int builds = 0;
  // The build function sees an entry whose definition is already filled in from the request. It
  // reports failure through the status of the entry, as it returns nothing.
  const BuildContainerEntry fail = [&](ContainerEntry& entry) {
    ++builds;
    EXPECT_EQ(entry.control_id, "a");
    EXPECT_EQ(entry.attribute_address, Thing(0).GetID());
    entry.status = E_FAIL;
  };
  FoundContainerEntry found;
  for (int i = 0; i < 2; ++i) {
    // The lookup itself succeeds although the build failed, so callers must check the status of
    // the entry as well. The second round finds the failed entry and does not build it again.
    ASSERT_EQ(
        FindOrBuildCachedControl(cache_->Entries(), transaction_, Request(0, 5, "a"), fail, &found),
        S_OK);
    EXPECT_EQ(found.entry->status, E_FAIL);
  }
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(cache_->Entries().size(), 1u);
}

}  // namespace
