/*
 * Checks that addresses survive the trip from text to integer and back, that the integer is in
 * network order, and that malformed text is refused.
 */
#include "win/inet.h"

#include <gtest/gtest.h>

namespace {

TEST(InetTest, TextRoundTripInNetworkOrder) {
  for (const char* text :
       {"0.0.0.0", "127.0.0.1", "10.1.2.3", "192.168.100.254", "255.255.255.255"}) {
    std::uint32_t address = 0;
    ASSERT_TRUE(ParseIpv4Address(text, &address)) << text;
    EXPECT_EQ(FormatIpv4Address(address), text);
  }
  std::uint32_t address = 0;
  ASSERT_TRUE(ParseIpv4Address("10.1.2.3", &address));
  // The bytes in memory are 0A 01 02 03, whatever the host's own order.
  EXPECT_EQ(NetworkToHostLong(address), 0x0A010203u);
  EXPECT_EQ(HostToNetworkLong(0x0A010203u), address);
  EXPECT_EQ(NetworkToHostShort(HostToNetworkShort(0x1234)), 0x1234);
}

TEST(InetTest, RefusesAnythingButDottedQuads) {
  using namespace std::string_view_literals;
  const std::string_view refused[] = {""sv,          "1.2.3",
                                      "1.2.3.4.5",   "256.1.1.1",
                                      "1.2.3.-4",    " 1.2.3.4",
                                      "1.2.3.4 ",    "01.2.3.4",
                                      "0x7f.0.0.1",  "::1",
                                      "1.2.3.4/24",  "localhost",
                                      "1.2.3.4\0"sv, "1111111111111111111.1.1.1"};
  for (std::string_view text : refused) {
    // A nonzero start value reveals any write to the output on failure.
    std::uint32_t address = 7;
    EXPECT_FALSE(ParseIpv4Address(text, &address)) << text;
    EXPECT_EQ(address, 7u);
  }
}

}  // namespace
