/*
 * Checks which hosts pass for a given arrival address, and how a configured list is split or
 * refused.
 */
#include "host/allowedhosts.h"

#include <gtest/gtest.h>

namespace {

TEST(AllowedHostsTest, TheArrivalAddressLocalhostAndConfiguredNames) {
  const AllowedHosts allowed({"App.Example.Test", "192.0.2.7", "[2001:db8::7]"});
  struct Case {
    const char* host;
    const char* local;
    bool allowed;
  } cases[] = {
      {"127.0.0.1", "127.0.0.1", true},
      {"localhost", "127.0.0.1", true},
      {"LOCALHOST.", "127.0.0.1", true},
      {"[::1]", "::1", true},
      {"[0:0:0:0:0:0:0:1]", "::1", true},
      {"127.0.0.1", "::ffff:127.0.0.1", true},
      {"198.51.100.4", "198.51.100.4", true},
      {"app.example.test", "198.51.100.4", true},
      {"192.0.2.7", "127.0.0.1", true},
      {"[2001:db8:0::7]", "127.0.0.1", true},

      {"evil.example", "127.0.0.1", false},
      {"127.0.0.2", "127.0.0.1", false},
      {"[::1]", "127.0.0.1", false},
      {"localhost.evil.example", "127.0.0.1", false},
      {"example.test", "127.0.0.1", false},
      {"", "127.0.0.1", false},
      {"127.0.0.1", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(allowed.Allows(c.host, c.local), c.allowed) << c.host << " at " << c.local;
  }
}

TEST(AllowedHostsTest, ParsesACommaSeparatedList) {
  // Entries keep their spelling, brackets included, and the doubled comma adds none.
  EXPECT_EQ(ParseAllowedHosts(" a.test, 192.0.2.1 ,,[::1], ::2"),
            (std::vector<std::string>{"a.test", "192.0.2.1", "[::1]", "::2"}));
  // An empty list is valid and gives no names, unlike the nullopt of a bad entry.
  EXPECT_EQ(ParseAllowedHosts(""), std::vector<std::string>{});
  for (const char* bad : {"a.test:80", "a b", "a/b", "[::1", "user@a.test"}) {
    EXPECT_EQ(ParseAllowedHosts(bad), std::nullopt) << bad;
  }
}

}  // namespace
