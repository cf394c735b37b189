#include "h/copybytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Every length class, apart and overlapping either way, as memmove would.
TEST(CopyBytesTest, CopiesEveryLengthLikeMemmove) {
  const std::string source = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJ";
  for (std::size_t count = 0; count <= 40; ++count) {
    for (int shift : {-3, 0, 3, 100}) {
      std::string expected = source + std::string(120, '.');
      std::string actual = expected;
      const std::size_t from = 4;
      const std::size_t to = from + shift;
      std::memmove(expected.data() + to, expected.data() + from, count);
      CopyBytes(actual.data() + to, actual.data() + from, count);
      EXPECT_EQ(actual, expected) << "count " << count << " shift " << shift;
    }
  }
}

}  // namespace
