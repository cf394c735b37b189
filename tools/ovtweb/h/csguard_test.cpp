#include "h/csguard.h"

#include "h/zirkcs.h"
#include "wytgui/testing/lockeventrecorder.h"

#include <gtest/gtest.h>

namespace {

using LockEvent = LockEventRecorder::Event;
using WytGuiBase::NamedCriticalSection;

TEST(CriticalSectionGuardTest, WaitIsReportedBeforeAndAfterBlocking) {
  LockEventRecorder recorder;
  NamedCriticalSection section("WSTraceRegister");
  recorder.Contend(
      [&](auto while_held) {
        auto guard = CriticalSectionGuard::Enter(section, "WSTraceInit");
        while_held();
      },
      [&] { auto guard = CriticalSectionGuard::Enter(section, "WSTraceAdd"); });

  EXPECT_EQ(recorder.GetEvents(), (std::vector<LockEvent>{
                                      {1, {"WSTraceRegister", "WSTraceAdd"}, std::nullopt},
                                      {2, {"WSTraceRegister", "WSTraceAdd"}, std::nullopt},
                                  }));
}

TEST(CriticalSectionGuardTest, FreeSectionAndNullOptionalSectionSendNothing) {
  LockEventRecorder recorder;
  NamedCriticalSection section("WSTraceRegister");
  { auto guard = CriticalSectionGuard::Enter(section, "WSTraceGet"); }
  { auto guard = CriticalSectionGuard::EnterOptional(nullptr, "PutNodes"); }
  EXPECT_TRUE(recorder.GetEvents().empty());
  EXPECT_TRUE(TryEnterCriticalSection(section.GetSection()));
  LeaveCriticalSection(section.GetSection());
}

TEST(CriticalSectionGuardTest, EngineSectionIsOneSectionNamedUnknown) {
  LockEventRecorder recorder;
  NamedCriticalSection& section = GetZIrkCS();
  EXPECT_EQ(&GetZIrkCS(), &section);
  recorder.Contend(
      [&](auto while_held) {
        auto guard = EnterZIrkCS("GetLanguage");
        while_held();
      },
      [&] { auto guard = EnterZIrkCS("GetLocale"); });

  ASSERT_EQ(recorder.GetEvents().size(), 2u);
  EXPECT_EQ(recorder.GetEvents()[0], (LockEvent{1, {"Unknown", "GetLocale"}, std::nullopt}));
}

}  // namespace
