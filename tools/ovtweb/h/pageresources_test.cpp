/*
 * Checks the text built from lists of resource names and from a date value. JoinStyleSheetNames
 * must choose a prefix for each name, turn a final ".scss" into ".css" and join the results with
 * ";". DateTimeVersionQuery must give a compact "?..." text for a date and nothing for an unset
 * value.
 */
#include "h/juxvaluearray.h"
#include "h/stylesheetnames.h"
#include "h/versionquery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

CJuxValueArray Names(const std::vector<CJuxValue>& values) {
  CJuxValueArray names;
  // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
  for (const CJuxValue& value : values) EXPECT_EQ(S_OK, names.Append(value));
  return names;
}

TEST(JoinStyleSheetNamesTest, PrefixFollowsTheExtension) {
  struct Case {
    std::vector<CJuxValue> names;
    const char* expected;
  };
  auto s = [](const char* text) -> CJuxValue { return CJuxString::FromCStr(text); };
  const Case cases[] = {
      {{s("lib/x.js"), s("a.scss"), s("b.css"), s("c.js")}, "T/lib/x.js;S/a.css;S/b.css;D/c.js"},
      {{}, ""},
      // Capitals match no rule; a name without "." is its own extension.
      {{s("A.SCSS"), s("scssy"), s("css")}, "D/A.SCSS;S/scssy;S/css"},
      // The extension must be longer than the rule's word.
      {{s("x.scs"), s("x.cs"), s("x.scss.js"), s("x.cssmap")},
       "D/x.scs;D/x.cs;D/x.scss.js;S/x.cssmap"},
      {{s("a.scss.scss")}, "S/a.css.css"},
      // A value that is no string is an empty name, still separated.
      {{CJuxValue(), JuxLib::CJuxInteger::FromInt64(3), s("li")}, "D/;D/;D/li"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinStyleSheetNames(Names(c.names), "T/", "D/", "S/").View(), c.expected);
  }
}

TEST(DateTimeVersionQueryTest, UniversalIsoTextWithoutSeparators) {
  setenv("TZ", "UTC", 1);
  // Makes the C library take over the zone just set, so the expected text does not depend on the
  // machine's own zone.
  tzset();
  JuxLib::PackedDateTime packed;
  ASSERT_TRUE(JuxLib::PackKernelDateTime(packed, 2024, 3, 5, 14, 7, 9, 250, 0));
  CJuxValue date;
  JuxLib::MakeDateTimeValue(date, packed);
  EXPECT_EQ(DateTimeVersionQuery(date).View(), "?20240305T140709Z");
  EXPECT_EQ(DateTimeVersionQuery(Names({date})).View(), "?20240305T140709Z");
  // Without a date even the "?" is left out; an empty list counts as unset too.
  for (const CJuxValue& unset : {CJuxValue(), CJuxValue::Unset(), CJuxValue(CJuxValueArray())}) {
    EXPECT_EQ(DateTimeVersionQuery(unset).View(), "");
  }
}

}  // namespace
