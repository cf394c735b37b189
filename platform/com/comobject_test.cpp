/*
 * Exercises the object base, its interface table and the class factory through CPair, a small
 * class with two listed interfaces and one unlisted. CPair::live and ModuleLockCount show from
 * outside whether objects end when they should, and the results of AddRef and Release show who
 * still holds references. Both counters are shared by all tests in the process, so every test must
 * release what it makes, or the checks for absolute counts in other tests fail.
 */
#include "com/comobject.h"

#include "com/classfactory.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct IAlpha : IUnknown {
  static constexpr IID kIid = MakeGuid("5FB9BDE8-C51E-4DF7-811A-1698DA375F7D");
  virtual int Alpha() = 0;

 protected:
  // Protected and not virtual: deleting through an interface pointer does not compile, so an
  // object ends through Release.
  ~IAlpha() = default;
};

struct IBeta : IUnknown {
  static constexpr IID kIid = MakeGuid("357DCFAC-CB9E-4C0A-A43C-823A85963272");
  virtual int Beta() = 0;

 protected:
  ~IBeta() = default;
};

// Implemented by CPair but left out of its table: never answered.
struct IUnlisted : IUnknown {
  static constexpr IID kIid = MakeGuid("072623A2-127A-4BD6-9AFF-66B15F3A0A4B");

 protected:
  ~IUnlisted() = default;
};

// IAlpha comes first in the table, so its pointer is also the object's IUnknown identity.
class CPair : public ComObjectRoot, public IAlpha, public IBeta, public IUnlisted {
 public:
  using Interfaces = ComInterfaces<IAlpha, IBeta>;

  CPair() { ++live; }
  ~CPair() { --live; }

  int Alpha() override { return 1; }
  int Beta() override { return 2; }

  // A plain int is enough, because the tests make and end their objects on one thread; the
  // threaded test only moves the reference count.
  static inline int live = 0;
};

// The result owns the reference that QueryInterface added, and is null when the query is refused.
template <class I>
ComPtr<I> Query(IUnknown* object, HRESULT expected = S_OK) {
  ComPtr<I> result;
  EXPECT_EQ(object->QueryInterface(uuidof<I>(), result.PutVoid()), expected);
  return result;
}

TEST(ComObjectTest, QueryInterfaceAnswersTheTableAndOneIdentity) {
  ComPtr<ComObject<CPair>> pair = ComObject<CPair>::Create();
  ComPtr<IBeta> beta = Query<IBeta>(pair->GetUnknown());
  ASSERT_TRUE(beta);
  EXPECT_EQ(beta->Beta(), 2);

  ComPtr<IUnknown> identity = Query<IUnknown>(pair->GetUnknown());
  // Asked through IBeta, whose pointer differs from IAlpha's within the object, the answer must
  // still be the one identity.
  ComPtr<IUnknown> again = Query<IUnknown>(beta.Get());
  EXPECT_EQ(identity.Get(), again.Get());
  EXPECT_EQ(identity.Get(), pair->GetUnknown());
  EXPECT_EQ(static_cast<void*>(identity.Get()),
            static_cast<void*>(Query<IAlpha>(beta.Get()).Get()));

  ComPtr<IUnlisted> unlisted = Query<IUnlisted>(pair->GetUnknown(), E_NOINTERFACE);
  EXPECT_FALSE(unlisted);
  void* out = &out;
  EXPECT_EQ(pair->QueryInterface(IClassFactory::kIid, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(pair->QueryInterface(IAlpha::kIid, nullptr), E_POINTER);
}

TEST(ComObjectTest, LastReleaseDestroysAndFreesTheModule) {
  ASSERT_EQ(ModuleLockCount::Count(), 0);
  // A raw reference that outlives the ComPtr. The count goes 1 on creation, 2 with the query, 3
  // and 2 with the pair of calls, 1 when the scope ends, and 0 with the last Release.
  IAlpha* alpha = nullptr;
  {
    ComPtr<ComObject<CPair>> pair = ComObject<CPair>::Create();
    EXPECT_EQ(CPair::live, 1);
    EXPECT_EQ(ModuleLockCount::Count(), 1);
    ASSERT_EQ(pair->QueryInterface(IAlpha::kIid, reinterpret_cast<void**>(&alpha)), S_OK);
    EXPECT_EQ(alpha->AddRef(), 3u);
    EXPECT_EQ(alpha->Release(), 2u);
  }
  EXPECT_EQ(CPair::live, 1);
  EXPECT_EQ(alpha->Release(), 0u);
  EXPECT_EQ(CPair::live, 0);
  EXPECT_EQ(ModuleLockCount::Count(), 0);

  ComPtr<ComObjectNoLock<CPair>> unlocked = ComObjectNoLock<CPair>::Create();
  EXPECT_EQ(ModuleLockCount::Count(), 0);
}

TEST(ComObjectTest, CountsAcrossThreads) {
  ComPtr<ComObject<CPair>> pair = ComObject<CPair>::Create();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        // GetUnknown adds no reference; the query adds one and the end of the loop body drops it,
        // so each round leaves the count unchanged.
        ComPtr<IBeta> beta = Query<IBeta>(pair->GetUnknown());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Only the reference of `pair` is left after 40000 balanced rounds, so one more makes 2; a lost
  // update would show here.
  EXPECT_EQ(pair->AddRef(), 2u);
  EXPECT_EQ(pair->Release(), 1u);
}

TEST(ComObjectTest, ObjectLockIsReentrant) {
  ComPtr<ComObject<CPair>> pair = ComObject<CPair>::Create();
  auto outer = pair->LockObject();
  auto inner = pair->LockObject();
  std::recursive_mutex* mutex = outer.mutex();
  bool other_thread_got_it = true;
  // The attempt needs a thread of its own, since the owner of a recursive mutex would get it
  // again. Joining at once makes the result readable without further locking.
  std::thread([&] {
    other_thread_got_it = std::unique_lock(*mutex, std::try_to_lock).owns_lock();
  }).join();
  EXPECT_FALSE(other_thread_got_it);
}

TEST(ComObjectTest, CreateComInstanceRules) {
  void* out = &out;
  EXPECT_EQ(CreateComInstance<CPair>(nullptr, IBeta::kIid, nullptr), E_POINTER);

  ComPtr<ComObject<CPair>> outer = ComObject<CPair>::Create();
  EXPECT_EQ(CreateComInstance<CPair>(outer->GetUnknown(), IID_IUnknown, &out),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out, nullptr);
  // Ends the outer object now, so that the check for zero live objects below concerns only the
  // refused one.
  outer.Reset();

  out = &out;
  EXPECT_EQ(CreateComInstance<CPair>(nullptr, IUnlisted::kIid, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(CPair::live, 0) << "a refused object must not survive";

  ComPtr<IBeta> beta;
  ASSERT_EQ(CreateComInstance<CPair>(nullptr, IBeta::kIid, beta.PutVoid()), S_OK);
  EXPECT_EQ(beta->Beta(), 2);
  // Detach empties `beta`, so its destructor does not release the reference a second time.
  EXPECT_EQ(beta.Detach()->Release(), 0u) << "the caller holds the only reference";
}

// Records what reaches the instance creator through the class factory.
struct CreatorCall {
  // Tells a refusal by the factory itself, which leaves the count alone, from one by the creator
  // behind it.
  static inline int calls = 0;
  static HRESULT Create(IUnknown* outer, REFIID iid, void** ppv) {
    ++calls;
    return CreateComInstance<CPair>(outer, iid, ppv);
  }
};

TEST(ClassFactoryTest, CreateInstanceRules) {
  ComPtr<ComObjectNoLock<ClassFactory>> factory =
      ComObjectNoLock<ClassFactory>::Create(&CreatorCall::Create);
  ComPtr<ComObject<CPair>> outer = ComObject<CPair>::Create();
  IUnknown* outer_unknown = outer->GetUnknown();
  void* out = &out;

  EXPECT_EQ(factory->CreateInstance(nullptr, IAlpha::kIid, nullptr), E_POINTER);
  EXPECT_EQ(factory->CreateInstance(outer_unknown, IAlpha::kIid, &out), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(CreatorCall::calls, 0);
  // Aggregation asking for IUnknown is the class's own decision.
  EXPECT_EQ(factory->CreateInstance(outer_unknown, IID_IUnknown, &out), CLASS_E_NOAGGREGATION);
  // The answer is the same as for IAlpha, but this time it came from the creator.
  EXPECT_EQ(CreatorCall::calls, 1);

  ComPtr<IAlpha> alpha;
  EXPECT_EQ(factory->CreateInstance(nullptr, IAlpha::kIid, alpha.PutVoid()), S_OK);
  EXPECT_EQ(alpha->Alpha(), 1);
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(ModuleLockCount::Count(), 2) << "the two objects count, the class object does not";
}

}  // namespace
