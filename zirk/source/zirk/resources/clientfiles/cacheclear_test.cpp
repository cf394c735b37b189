#include "resources/clientfiles/cacheclear.h"

#include "entry/module/shutdownlibrary.h"
#include "h/enginecachetable.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "resources/clientfiles/preparethread.h"
#include "resources/dispatchers/tmpdirectory.h"
#include "state/testing/cachemodel.h"
#include "state/testing/testjob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using JuxLib::CJuxBoolean;
using JuxLib::CJuxInteger;
using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxRuntime;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

// How long a wait for the preparation thread may take before the test
// fails: a fault fails in seconds instead of hanging.
constexpr std::chrono::seconds kPatience{5};

// Spins until `done` holds; false once kPatience has passed.
template <class Done>
[[nodiscard]] bool SpinUntil(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

// A thread that does not end in time cannot be left running beside the
// fixture it uses: the failure is written and the test program stops.
[[noreturn]] void StopAsNotEnded(const char* what) {
  ADD_FAILURE() << what << " did not end";
  std::fflush(stdout);
  std::abort();
}

// Joins `thread` once it set `ended`.
void JoinWithin(std::thread& thread, const std::atomic<bool>& ended, const char* what) {
  if (!SpinUntil([&] { return ended.load(); })) StopAsNotEnded(what);
  thread.join();
}

// What one pass of the kernel's preparation saw.
struct Pass {
  std::thread::id thread;
  JuxLib::ObjectId user = 0;
  std::string note;  // the pad's note in the pass's transaction
  std::size_t arguments = 0;
  bool first_argument = false;
  bool second_argument_blank = false;
};

// The pad's note the clearing user may have changed; the preparation
// action records each pass and may hold it at a gate.
class CacheClearTest : public NotePadTest {
 protected:
  void SetUp() override {
    NotePadTest::SetUp();
    JuxLib::ActionRegistry::Get().Script(JuxId_PrepareClientFiles,
                                         [this](JuxLib::ActionContext& call) {
                                           RecordPass(call);
                                           if (hold_) held_.Wait();
                                           return S_OK;
                                         });
    JuxLib::ActionRegistry::Get().Script(JuxId_SetResourceDirectory,
                                         [this](JuxLib::ActionContext&) { return handover_; });
  }

  void TearDown() override {
    Release();
    // The reset waits for the thread; one that does not end fails here.
    if (!WaitUntilIdle()) StopAsNotEnded("the preparation thread");
    ResetPreparationThreadForTesting();
    JuxLib::ActionRegistry::Get().Reset();
    ResetTmpDirectoryForTesting();
    NotePadTest::TearDown();
  }

  void RecordPass(JuxLib::ActionContext& call) {
    Pass pass;
    pass.thread = std::this_thread::get_id();
    pass.user = CJuxRuntime::GetCurrentUser().GetID();
    pass.note = Note(call.transaction);
    pass.arguments = JuxLib::GetParameterCount(call.method);
    pass.first_argument = JuxLib::GetParameterValue(call.method, 1).GetBooleanOr(false);
    pass.second_argument_blank = !JuxLib::HasValue(JuxLib::GetParameterValue(call.method, 2));
    const std::lock_guard lock(passes_lock_);
    passes_.push_back(pass);
    started_.fetch_add(1);
  }

  static HRESULT Clear(std::vector<CJuxValue> arguments, CJuxTransaction transaction = {}) {
    if (transaction.IsNull()) transaction = CJuxTransaction(CJuxTransaction::kCreateNew);
    CJuxObject target = Object(kPad);
    CJuxMethod method = JuxLib::MakeMethod({}, target, {}, std::move(arguments));
    return OVTZIRKCacheClear(&target, &transaction, &method);
  }

  // Lets a held pass go on; once a test ends at the latest.
  void Release() {
    std::call_once(released_, [this] { held_.Open(); });
  }

  // Until `count` passes began, or no thread runs to begin them; false
  // when neither comes in time.
  [[nodiscard]] bool WaitForPasses(int count) const {
    return SpinUntil([&] { return started_.load() >= count || !IsPreparationRunning(); });
  }
  // Spins on the mark alone: the thread ends on its own; false when it does
  // not in time.
  [[nodiscard]] static bool WaitUntilIdle() {
    return SpinUntil([] { return !IsPreparationRunning(); });
  }

  std::vector<Pass> Passes() {
    const std::lock_guard lock(passes_lock_);
    return passes_;
  }
  static std::vector<JuxLib::RecordedCall> HandOvers() {
    return JuxLib::ActionRegistry::Get().GetCalls(JuxId_SetResourceDirectory);
  }
  static std::uint32_t Version() { return EngineCacheVersion().load(); }
  static CJuxValue Yes() { return CJuxBoolean::FromBool(true); }
  static CJuxValue No() { return CJuxBoolean::FromBool(false); }

  bool hold_ = false;
  Gate held_;
  std::once_flag released_;
  HRESULT handover_ = S_OK;
  std::atomic<int> started_{0};
  std::mutex passes_lock_;
  std::vector<Pass> passes_;
};

TEST_F(CacheClearTest, ATrueFirstParameterOnlyHandsTheDirectoryOver) {
  GetTmpDirectoryHolder().Set("/srv/ovt/replication");
  const struct {
    CJuxValue first;
    bool hands_over;
  } cases[] = {
      {.first = Yes(), .hands_over = true},
      {.first = CJuxInteger::FromInt64(7), .hands_over = true},
      {.first = JuxLib::CJuxEnum::FromInt64(1), .hands_over = true},
      {.first = No(), .hands_over = false},
      {.first = CJuxInteger::FromInt64(0), .hands_over = false},
      {.first = CJuxString::FromCStr("true"), .hands_over = false},
  };
  for (const auto& c : cases) {
    const std::size_t handed = HandOvers().size();
    const std::uint32_t before = Version();
    EXPECT_EQ(Clear({c.first, No()}), S_OK);
    const auto calls = HandOvers();
    if (c.hands_over) {
      ASSERT_EQ(calls.size(), handed + 1);
      EXPECT_EQ(CJuxString::GetChars(calls.back().arguments.at(0)),
                std::string("/srv/ovt/replication"));
      EXPECT_EQ(calls.back().target.GetID(), kAnn);
      EXPECT_EQ(Version(), before) << "the caches stay valid";
    } else {
      EXPECT_EQ(calls.size(), handed);
      EXPECT_EQ(Version(), before + 1);
    }
  }
  EXPECT_TRUE(Passes().empty());
}

TEST_F(CacheClearTest, AFailedHandOverIsTracedButNotAnswered) {
  handover_ = E_ACCESSDENIED;
  EXPECT_EQ(Clear({Yes()}), S_OK);
  EXPECT_NE(Trace().find("OVTZIRKCacheClear: the temporary resource directory was not handed over "
                         "(0x80070005)"),
            std::string::npos)
      << Trace();

  // Nobody signed in: nothing is called, and the blank user is traced too.
  std::thread anonymous([] {
    ASSERT_EQ(CJuxRuntime::BootStatic(), S_OK);
    ASSERT_EQ(CJuxRuntime::Login(), S_OK);
    EXPECT_EQ(HandOverTmpDirectory(), OLE_E_BLANK);
    EXPECT_EQ(Clear({Yes()}), S_OK);
  });
  anonymous.join();
  EXPECT_EQ(HandOvers().size(), 1u);
  EXPECT_NE(Trace().find("not handed over (0x80040007)"), std::string::npos) << Trace();
}

TEST_F(CacheClearTest, AFalseSecondParameterRaisesTheVersionAndStartsNothing) {
  for (const CJuxValue& second :
       std::vector<CJuxValue>{No(), CJuxInteger::FromInt64(0), JuxLib::CJuxEnum::FromInt64(0),
                              CJuxString::FromCStr("yes")}) {
    const std::uint32_t before = Version();
    EXPECT_EQ(Clear({No(), second}), S_OK);
    EXPECT_EQ(Version(), before + 1);
    EXPECT_FALSE(IsPreparationRunning());
  }
  EXPECT_TRUE(Passes().empty());
}

// The pass runs on a thread of its own, as the clearing user, and sees the
// changes the clearing transaction had not committed.
TEST_F(CacheClearTest, OnePassRunsAsTheClearingUserInACopyOfItsTransaction) {
  CJuxTransaction caller(CJuxTransaction::kCreateNew);
  ASSERT_EQ(Object(kPad).SetAttributeValue(caller, Object(kNote), CJuxString::FromCStr("edited")),
            S_OK);
  for (const std::vector<CJuxValue>& arguments : {std::vector<CJuxValue>{},
                                                  {No()},
                                                  {No(), Yes()},
                                                  {CJuxValue(), CJuxInteger::FromInt64(2)}}) {
    const std::uint32_t before = Version();
    const std::size_t passes = Passes().size();
    ASSERT_EQ(Clear(arguments, caller), S_OK);
    EXPECT_EQ(Version(), before + 1);
    ASSERT_TRUE(WaitForPasses(static_cast<int>(passes) + 1));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Passes().size(), passes + 1);
  }
  const Pass pass = Passes().back();
  EXPECT_NE(pass.thread, std::this_thread::get_id());
  EXPECT_EQ(pass.user, kAnn);
  EXPECT_EQ(pass.note, "edited");
  EXPECT_EQ(pass.arguments, 2u);
  EXPECT_TRUE(pass.first_argument);
  EXPECT_TRUE(pass.second_argument_blank);
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(JuxId_PrepareClientFiles).back().target.GetID(),
            kPad);
  EXPECT_EQ(Note(CJuxTransaction(CJuxTransaction::kCreateNew)), "")
      << "the passes commit nothing of the copy";
}

TEST_F(CacheClearTest, ClearsDuringAPassGiveExactlyOneMorePass) {
  hold_ = true;
  ASSERT_EQ(Clear({}), S_OK);
  ASSERT_TRUE(WaitForPasses(1));
  EXPECT_EQ(Clear({}), S_OK);
  EXPECT_EQ(Clear({No(), Yes()}), S_OK);
  EXPECT_EQ(Clear({No(), No()}), S_OK) << "raises the version only";
  Release();
  ASSERT_TRUE(WaitForPasses(2));
  ASSERT_TRUE(WaitUntilIdle());
  const std::vector<Pass> passes = Passes();
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[0].thread, passes[1].thread) << "the running thread takes the pass";
}

TEST_F(CacheClearTest, AFailedSignInRunsNoPassAndTheNextClearStartsANewThread) {
  // A clear from a session without a user: the thread cannot sign in.
  std::thread anonymous([] {
    ASSERT_EQ(CJuxRuntime::BootStatic(), S_OK);
    ASSERT_EQ(CJuxRuntime::Login(), S_OK);
    EXPECT_EQ(Clear({}), S_OK);
  });
  anonymous.join();
  ASSERT_TRUE(WaitUntilIdle());
  EXPECT_TRUE(Passes().empty());
  EXPECT_NE(Trace().find("PrepareThread::Run: cannot sign in or restore the transaction"),
            std::string::npos)
      << Trace();

  ASSERT_EQ(Clear({}), S_OK);
  ASSERT_TRUE(WaitForPasses(1));
  ASSERT_TRUE(WaitUntilIdle());
  EXPECT_EQ(Passes().size(), 1u);
}

// The shutdown waits for the pass it finds running, asks for no further
// one however many clears come meanwhile, and joins the thread; from then
// on a clear starts nothing.
TEST_F(CacheClearTest, AShutdownDuringAPassReturnsOnceTheThreadEnded) {
  hold_ = true;
  std::atomic<bool> returned{false};
  JuxLib::ActionRegistry::Get().Script(JuxId_PrepareClientFiles, [&](JuxLib::ActionContext& call) {
    RecordPass(call);
    held_.Wait();
    EXPECT_FALSE(returned.load());
    return S_OK;
  });
  ASSERT_EQ(Clear({}), S_OK);
  ASSERT_TRUE(WaitForPasses(1));
  std::thread shutdown([&] {
    ShutdownLibrary();
    returned.store(true);
  });
  // Asks for more passes until the shutdown refuses.
  const bool refused = SpinUntil([] { return Clear({}) == E_ABORT; });
  Release();
  JoinWithin(shutdown, returned, "the shutdown");
  ASSERT_TRUE(refused) << "the shutdown never refused a clear";
  EXPECT_FALSE(IsPreparationRunning());
  EXPECT_EQ(Passes().size(), 1u);

  const std::uint32_t before = Version();
  EXPECT_EQ(Clear({}), E_ABORT);
  EXPECT_EQ(Version(), before + 1) << "the caches are still emptied";
  EXPECT_EQ(Clear({Yes()}), S_OK) << "the directory is still handed over";
  ShutdownLibrary();
  EXPECT_EQ(Passes().size(), 1u);
}

// Many request threads clearing while passes run: never two passes at
// once, and after each clear a pass begins, seen by the clearing thread
// before the preparation thread ends.
TEST_F(CacheClearTest, StressClearsFromEightThreadsAreEachFollowedByAPass) {
  constexpr int kThreads = 8;
  constexpr int kClears = 200;
  std::atomic<std::uint64_t> clock{0};
  std::atomic<std::uint64_t> last_pass_begun{0};
  std::atomic<int> inside{0};
  std::atomic<int> most_inside{0};
  std::atomic<int> passes{0};
  JuxLib::ActionRegistry::Get().Script(JuxId_PrepareClientFiles, [&](JuxLib::ActionContext&) {
    const int now = inside.fetch_add(1) + 1;
    int most = most_inside.load();
    while (now > most && !most_inside.compare_exchange_weak(most, now)) {
    }
    last_pass_begun.store(clock.fetch_add(1) + 1);
    for (int i = 0; i < 50; ++i) std::this_thread::yield();
    passes.fetch_add(1);
    inside.fetch_sub(1);
    return S_OK;
  });
  // A clear is followed by a pass when one begins after it while a thread
  // runs: the mark clears only once the passes ended.
  const auto followed = [&](std::uint64_t cleared) {
    return SpinUntil([&] { return last_pass_begun.load() > cleared || !IsPreparationRunning(); }) &&
           last_pass_begun.load() > cleared;
  };
  std::atomic<int> failures{0};
  std::atomic<int> unfollowed{0};
  std::barrier round(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      if (FAILED(CJuxRuntime::BootStatic()) || FAILED(CJuxRuntime::Login(Object(kAnn)))) {
        failures.fetch_add(1);
      }
      for (int i = 0; i < kClears; ++i) {
        // A round's clears come together, and the next round waits until
        // each is followed: a request the thread dropped leaves it idle.
        round.arrive_and_wait();
        const std::uint64_t cleared = clock.fetch_add(1) + 1;
        if (Clear({}) != S_OK) failures.fetch_add(1);
        if (!followed(cleared)) unfollowed.fetch_add(1);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  ASSERT_TRUE(WaitUntilIdle());
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(unfollowed.load(), 0);
  EXPECT_EQ(most_inside.load(), 1);
  EXPECT_GE(passes.load(), 1);
  EXPECT_LE(passes.load(), kThreads * kClears);
}

}  // namespace
