// The kernel's comparison of a request's source with the served names.
#include "juxlib/servedorigins.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace JuxLib {
namespace {

TEST(NormalOriginTest, KeepsSchemeHostAndAPortThatIsNotTheDefault) {
  const struct {
    const char* url;
    std::optional<std::string> origin;
  } cases[] = {
      {"HTTP://LocalHost:8080/ovt?x=1", "http://localhost:8080"},
      {"http://localhost:80/", "http://localhost"},
      {"https://app.example.test:443#top", "https://app.example.test"},
      {"http://app.example.test.:8080", "http://app.example.test:8080"},
      {"http://[::1]:08080/ovt", "http://[::1]:8080"},
      {"http://localhost:8080@evil.example/", std::nullopt},
      {"http://user@localhost:8080/", std::nullopt},
      {"http://local host:8080", std::nullopt},
      {"http://localhost:80a", std::nullopt},
      {"http://[::1:8080", std::nullopt},
      {"localhost:8080", std::nullopt},
      {"://localhost", std::nullopt},
      {"null", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalOrigin(c.url), c.origin) << c.url;
}

TEST(ServedOriginTest, EveryServedNameUnderTheAddressSchemeAndPortOnly) {
  const std::vector<std::string> names = {"localhost", "App.Example.Test", "::1", "192.0.2.7"};
  const std::string address = "http://127.0.0.1:8080";
  const struct {
    const char* source;
    bool served;
  } cases[] = {
      {"http://127.0.0.1:8080", true},
      {"http://localhost:8080", true},
      {"http://localhost:8080/ovt?ax=1", true},
      {"http://app.example.test:8080", true},
      {"http://[::1]:8080", true},
      {"http://192.0.2.7:8080", true},
      {"http://localhost:8081", false},
      {"https://localhost:8080", false},
      {"http://localhost", false},
      {"http://elsewhere.example:8080", false},
      {"http://localhost.evil.example:8080", false},
      {"http://evil.localhost:8080", false},
      {"http://localhost:8080@evil.example", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsServedOrigin(c.source, address, names), c.served) << c.source;
  }
  EXPECT_TRUE(IsServedOrigin("http://localhost", "http://127.0.0.1", names)) << "default port";
  EXPECT_FALSE(IsServedOrigin("http://localhost:8080", "", names)) << "no address";
}

}  // namespace
}  // namespace JuxLib
