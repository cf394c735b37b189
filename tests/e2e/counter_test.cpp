// The demo application "counter" over real HTTP (demohost.h): its state
// travels in the page, tagged, and every part that comes back altered, mixed
// or of another user is a failed state restore.
#include "counterpage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using CounterE2ETest = CounterHostTest;

TEST_F(CounterE2ETest, RequestOneAnswersPageDataWithTaggedStateParts) {
  const FetchReply reply = Start();
  EXPECT_EQ(reply.status, 200) << reply.body;
  const std::optional<StateParts> parts = StatePartsOf(reply);
  ASSERT_TRUE(parts) << reply.headers << reply.body;
  EXPECT_FALSE((*parts)[0].empty()) << "s1, the index path";
  EXPECT_FALSE((*parts)[1].empty()) << "s2, the state dictionary";
  const std::string key = ReadAll(state_key_);
  for (const StatePart part : {StatePart::kS1, StatePart::kS2}) {
    EXPECT_TRUE(OpenedPart(key, part, (*parts)[static_cast<int>(part)]))
        << StatePartName(part) << " is tagged for anna";
  }
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(CounterE2ETest, FourPostBacksRunTheCounterToItsEnd) {
  EXPECT_EQ(RunToTheEnd(), kCounterRounds);
  EXPECT_TRUE(RestoreEvents().empty());
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(CounterE2ETest, ThePostBackThatEndsTheRunAnswersPageDataWithoutState) {
  std::optional<StateParts> parts = StatePartsOf(Start());
  for (int round = 1; round < kCounterRounds && parts; ++round) {
    parts = StatePartsOf(PostBack(*parts));
  }
  ASSERT_TRUE(parts) << "the last page of the run";
  const FetchReply last = PostBack(*parts);
  EXPECT_EQ(last.status, 200) << last.body;
  EXPECT_NE(last.headers.find("Content-Type: application/json"), std::string::npos) << last.headers;
  const nlohmann::json page = nlohmann::json::parse(last.body, nullptr, false);
  EXPECT_TRUE(page.is_object()) << "page data, not an empty body: " << last.body;
  EXPECT_FALSE(StatePartsOf(last)) << last.body;
  EXPECT_FALSE(IsFailedRestore(last)) << last.body;
  EXPECT_EQ(JsonComplaint(), "");
}

// How many times the host built the counter's view.
std::size_t ViewBuilds(const std::string& trace) {
  std::size_t builds = 0;
  for (std::size_t at = trace.find("ProcessApplicationViewView:"); at != std::string::npos;
       at = trace.find("ProcessApplicationViewView:", at + 1)) {
    ++builds;
  }
  return builds;
}

TEST_F(CounterE2ETest, TheViewIsBuiltOnTheFirstRequestAndFoundInTheCacheOnTheNext) {
  // The view cache is the request thread's: one thread serves both requests.
  host_.reset();
  StartHost({"--threads", "1"});
  const std::optional<StateParts> parts = StatePartsOf(Start());
  ASSERT_TRUE(parts);
  EXPECT_EQ(ViewBuilds(ReadAll(trace_)), 1u) << ReadAll(trace_);
  const FetchReply reply = PostBack(*parts);
  EXPECT_EQ(reply.status, 200) << reply.body;
  EXPECT_TRUE(StatePartsOf(reply)) << "the view again, counted on";
  EXPECT_EQ(ViewBuilds(ReadAll(trace_)), 1u) << ReadAll(trace_);
}

TEST_F(CounterE2ETest, AChangedByteInAnyPartIsAFailedRestore) {
  const std::optional<StateParts> parts = StatePartsOf(Start());
  ASSERT_TRUE(parts);
  for (std::size_t i = 0; i < parts->size(); ++i) {
    if ((*parts)[i].empty()) continue;
    // One byte of the tag's head, one of the part's own text.
    for (const std::size_t at : {std::size_t{5}, (*parts)[i].size() - 1}) {
      StateParts changed = *parts;
      changed[i][at] = changed[i][at] == 'A' ? 'B' : 'A';
      ExpectRefused(changed, "s" + std::to_string(i + 1) + " byte " + std::to_string(at));
    }
  }
  // Nothing of the refused post-backs was kept: the page runs as before.
  EXPECT_EQ(RunFrom(parts), kCounterRounds);
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(CounterE2ETest, TheIndexPathOfOnePageWithTheStateOfAnotherIsAFailedRestore) {
  const std::optional<StateParts> first = StatePartsOf(Start());
  const std::optional<StateParts> second = StatePartsOf(Start());
  ASSERT_TRUE(first && second);
  StateParts mixed = *second;
  mixed[0] = (*first)[0];
  ExpectRefused(mixed, "s1 of another page");
  EXPECT_EQ(RunFrom(second), kCounterRounds);
  EXPECT_EQ(RunFrom(first), kCounterRounds);
}

}  // namespace
