#include "wytgui/locksitemap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using WytGuiBase::LockSiteMap;
using WytGuiBase::LockSiteStatistics;

std::vector<std::string> ShuffledSites(int count) {
  std::vector<std::string> sites;
  for (int i = 0; i < count; ++i) sites.push_back("OVTZIRK@1.1001 (Site" + std::to_string(i) + ")");
  // Bytes above 0x7f order after ASCII.
  sites.push_back("\xc3\xa9tat");
  sites.push_back("");
  std::shuffle(sites.begin(), sites.end(), std::mt19937(7));
  return sites;
}

TEST(LockSiteMapTest, FindsEveryInsertedSiteAndKeepsOneRecordPerSite) {
  LockSiteMap map;
  std::vector<std::string> sites = ShuffledSites(300);
  std::vector<LockSiteStatistics*> records;
  for (const std::string& site : sites) records.push_back(map.Insert(site));

  for (std::size_t i = 0; i < sites.size(); ++i) {
    ASSERT_NE(records[i], nullptr);
    EXPECT_EQ(records[i]->site, sites[i]);
    EXPECT_EQ(map.Find(sites[i]), records[i]);
    EXPECT_EQ(map.Insert(sites[i]), records[i]);
  }
  EXPECT_EQ(map.Find("OVTZIRK@1.1001 (Site"), nullptr);
  EXPECT_EQ(map.Find("OVTZIRK@1.1001 (Site300)"), nullptr);
  EXPECT_EQ(map.Find("\xc3"), nullptr);
}

TEST(LockSiteMapTest, LookupsWithoutLockSeeCompleteRecordsWhileInsertsRun) {
  LockSiteMap map;
  std::vector<std::string> sites = ShuffledSites(2000);
  std::mutex inserts;  // stands in for the timing-data lock
  std::atomic<bool> done{false};
  std::atomic<int> bad{0};

  std::vector<std::thread> readers;
  for (int r = 0; r < 4; ++r) {
    readers.emplace_back([&] {
      while (!done.load()) {
        for (const std::string& site : sites) {
          const LockSiteStatistics* found = map.Find(site);
          if (found != nullptr && (found->site != site || found->hold_count != 0)) ++bad;
        }
      }
    });
  }
  for (const std::string& site : sites) {
    std::lock_guard lock(inserts);
    map.Insert(site);
  }
  done = true;
  for (std::thread& reader : readers) reader.join();

  EXPECT_EQ(bad, 0);
  for (const std::string& site : sites) EXPECT_NE(map.Find(site), nullptr) << site;
}

}  // namespace
