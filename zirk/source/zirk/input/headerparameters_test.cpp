#include "input/headerparameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  std::string header;
  std::string main_value;
  std::vector<std::string> names;
  std::vector<std::string> values;
};

TEST(HeaderParametersTest, SplitsOnlyValuesWithParameters) {
  const std::vector<Case> cases = {
      {"multipart/form-data; boundary=xyz", "multipart/form-data", {"boundary"}, {"xyz"}},
      {"text/plain", "text/plain", {}, {}},
      {"a; b", "a; b", {}, {}},
      {"a=1", "a=1", {}, {}},
      {"form-data; name=\"f\";  filename=\"x=y.txt\" ",
       "form-data",
       {"name", "filename"},
       {"\"f\"", "\"x=y.txt\" "}},
      {"x ; flag; k=", "x ", {"flag", "k"}, {"", ""}},
  };
  for (const Case& c : cases) {
    const HeaderParameters parsed = ParseHeaderParameters(c.header);
    EXPECT_EQ(parsed.main_value, c.main_value) << c.header;
    EXPECT_EQ(parsed.parameter_names, c.names) << c.header;
    EXPECT_EQ(parsed.parameter_values, c.values) << c.header;
  }
}

TEST(HeaderParametersTest, FindIgnoresCaseAndTakesTheFirst) {
  const HeaderParameters parsed = ParseHeaderParameters("t; Boundary=1; boundary=2");
  EXPECT_EQ(parsed.Find("BOUNDARY"), "1");
  EXPECT_EQ(parsed.Find("charset"), "");
}

}  // namespace
