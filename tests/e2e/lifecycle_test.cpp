// The engine's life cycle in ovthost: the service start once it listens
// (the preload of the demo's users), and the engine's shutdown on a stop
// signal, after which the host ends at once with exit code 0.
#include "demohost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

class LifecycleTest : public DemoHostTest {
 protected:
  // Whether the trace gets `text` within a generous bound.
  bool TraceGets(const std::string& text) const {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    for (; std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(20ms)) {
      if (ReadAll(trace_).find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(LifecycleTest, TheStartedServicePreloadsTheDemosUsers) {
  EXPECT_TRUE(TraceGets("OVTPLOM - Startup: Loaded 2 users")) << ReadAll(trace_);
  EXPECT_EQ(ReadAll(trace_).find("OVTPLOM - Startup: Preload query"), std::string::npos)
      << "no preload fails";
  EXPECT_NE(Ask("").status, 0) << "the host answers";
}

TEST_F(LifecycleTest, AStopSignalShutsTheEngineDownAndEndsTheHost) {
  for (int signal : {SIGTERM, SIGINT}) {
    if (!host_) {
      std::filesystem::remove(trace_);
      StartHost({});
    }
    ASSERT_TRUE(TraceGets("OVTPLOM - Startup: Loaded 2 users")) << "started";
    EXPECT_EQ(host_->StopWith(signal), 0) << signal;
    host_.reset();
  }
}

}  // namespace
