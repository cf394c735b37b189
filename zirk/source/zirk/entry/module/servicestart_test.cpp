#include "entry/module/servicestart.h"

#include "h/juxrefs.h"
#include "state/testing/cachemodel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Two active users (Ann and Ben), an inactive one and a workstation
// besides 250 things.
class ServiceStartTest : public CacheModelTest {
 protected:
  static constexpr JuxLib::ObjectId kCarl = JuxLib::MakeId(kComponent, 7);
  static constexpr JuxLib::ObjectId kThingClass = JuxLib::MakeId(kComponent, 20);
  static constexpr JuxLib::ObjectId kDesk = JuxLib::MakeId(kComponent, 21);
  static constexpr std::uint32_t kThings = 250;

  void Build(JuxLib::ModelBuilder& b) override {
    b.User(kCarl, "carl", {}, 0, kEnglish);
    b.Set(kCarl, JuxLib::Meta::kUserActive, JuxLib::CJuxBoolean::FromBool(false));
    b.Object(kDesk, JuxId_WorkStation, "desk");
    b.Class(kThingClass, "Thing", {JuxLib::Meta::kObject});
    for (std::uint32_t i = 0; i < kThings; ++i) {
      b.Object(JuxLib::MakeId(kComponent, 1000 + i), kThingClass);
    }
  }

  // The trace lines written since the last call.
  std::string NewTrace() {
    const std::string trace = Trace();
    std::string added = trace.substr(std::min(seen_, trace.size()));
    seen_ = trace.size();
    return added;
  }

  JuxLib::CJuxObject object_ = Object(kAnn);
  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};

 private:
  std::size_t seen_ = 0;
};

TEST_F(ServiceStartTest, PreloadsWithinTheLimitsOfTheSettings) {
  const struct {
    std::optional<std::string> users;
    std::optional<std::string> workstations;
    bool users_loaded;  // "Loaded <users_count> users"
    const char* users_count;
    bool workstations_loaded;
  } cases[] = {
      {std::nullopt, std::nullopt, true, "2", true},
      {"1", "5000", true, "1", true},
      {"0", "x", false, "", false},
      {"-1", "0", false, "", false},
  };
  for (const auto& c : cases) {
    SetSetting("OVTPLOM_PRELOADUSERS", c.users);
    SetSetting("OVTPLOM_PRELOADWORKSTATIONS", c.workstations);
    EXPECT_EQ(OVTZIRKServiceStarted(&object_, &transaction_, nullptr), S_OK);
    const std::string trace = NewTrace();
    const std::string what = c.users.value_or("unset") + " " + c.workstations.value_or("unset");
    EXPECT_EQ(trace.find(std::string("OVTPLOM - Startup: Loaded ") + c.users_count + " users") !=
                  std::string::npos,
              c.users_loaded)
        << what << "\n"
        << trace;
    EXPECT_EQ(trace.find("OVTPLOM - Startup: Loaded 1 workstations") != std::string::npos,
              c.workstations_loaded)
        << what;
    EXPECT_EQ(trace.find("failed"), std::string::npos) << trace;
  }
}

// Batches of 100 are fetched until one comes short: 200 objects take a
// third, empty batch.
TEST_F(ServiceStartTest, PreloadByQueryCountsWhatItFetched) {
  const struct {
    const char* query;
    std::uint32_t loaded;
  } cases[] = {
      {"SELECT * FROM Thing", 250},
      {"LIMIT 200 SELECT * FROM Thing", 200},
      {"LIMIT 100 SELECT * FROM Thing", 100},
      {"LIMIT 99 SELECT * FROM Thing", 99},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PreloadByQuery(object_, transaction_, c.query), c.loaded) << c.query;
  }
  EXPECT_EQ(NewTrace().find("failed"), std::string::npos);

  EXPECT_EQ(PreloadByQuery(object_, transaction_, "SELECT * FROM Nothing"), 0u);
  EXPECT_NE(NewTrace().find("OVTPLOM - Startup: Preload query [SELECT * FROM Nothing] failed: "),
            std::string::npos);
}

}  // namespace
