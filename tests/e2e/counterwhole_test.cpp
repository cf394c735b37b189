// The counter's parts come back as its page wrote them, or not at all: a
// post-back that leaves one out is a failed restore naming it.
#include "counterpage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using CounterWholeE2ETest = CounterHostTest;

TEST_F(CounterWholeE2ETest, APostBackWithoutAPartItsPageWroteIsRefusedNamingThePart) {
  const std::optional<StateParts> parts = StatePartsOf(Start());
  ASSERT_TRUE(parts);
  ASSERT_FALSE((*parts)[1].empty()) << "the page wrote s2";
  for (std::size_t i = 0; i < parts->size(); ++i) {
    if ((*parts)[i].empty()) continue;
    const std::string name = "s" + std::to_string(i + 1);
    StateParts left_out = *parts;
    left_out[i].clear();
    ExpectRefused(left_out, name + " left out");
    const std::vector<nlohmann::json> reports = RestoreEvents();
    const nlohmann::json last = reports.empty() ? nlohmann::json::object() : reports.back();
    EXPECT_EQ(last.value("id", 0), 118) << name;
    const std::string error = last.value("details", nlohmann::json::object()).value("error", "");
    EXPECT_NE(error.find("The state part " + name + " is refused"), std::string::npos)
        << name << ": " << error;
  }
  // Nothing of the refused post-backs ran: the page counts as before.
  EXPECT_EQ(RunFrom(parts), kCounterRounds);
  EXPECT_EQ(JsonComplaint(), "");
}

}  // namespace
