// The expected output of a golden test, kept in a file of the test's
// folder: OVT_WRITE_GOLDEN=1 renews the file from what the test wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace knav_testing {

// Expects `written` to equal the golden `name` in `directory`.
inline void ExpectGolden(const std::string& directory, const std::string& name,
                         const std::string& written) {
  const std::string golden = directory + "/" + name;
  if (std::getenv("OVT_WRITE_GOLDEN") != nullptr) std::ofstream(golden) << written;
  std::ifstream in(golden);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(written, text.str()) << name;
}

}  // namespace knav_testing
