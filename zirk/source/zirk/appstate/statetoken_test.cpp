/*
 * Checks the text rules of state tokens: which texts carry the prefix, how a token splits into key
 * and date, how a key becomes a dated token and which texts pass as GUIDs. The cases are pairs of
 * input and expected result, except the one that makes a token, which loads the documents model
 * first and runs the new token back through the splitter.
 */
#include "appstate/statetoken.h"

#include "juxlib/juxruntime.h"
#include "juxlib/testing/documents.h"
#include "wytgui/datetime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StateTokenTest, WhatCountsAsAToken) {
  // The prefix with its colon decides, in exactly this letter case; a key after it is not
  // required.
  EXPECT_TRUE(IsAppStateKey("AppState:"));
  EXPECT_TRUE(IsAppStateKey("AppState:Sun, 06 Nov 1994 08:49:37 GMT|k"));
  EXPECT_FALSE(IsAppStateKey("AppState"));
  EXPECT_FALSE(IsAppStateKey("appstate:k"));
  EXPECT_FALSE(IsAppStateKey(""));
  EXPECT_FALSE(IsAppStateKey("JUXTX1;0;0#"));
}

TEST(StateTokenTest, SplitsTheKeyAndTheDate) {
  struct Case {
    const char* text;
    const char* key;
    const char* date;
  };
  const Case cases[] = {
      {"AppState:Sun, 06 Nov 1994 08:49:37 GMT|{0A1B-2}", "{0A1B-2}",
       "Sun, 06 Nov 1994 08:49:37 GMT"},
      {"AppState:key-without-date", "key-without-date", ""},
      {"AppState:a|b", "a|b", ""},  // no "GMT|": all of it is the key
      {"AppState:", "", ""},
      {"serialised state", "serialised state", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    // Starts non-empty so that the cases without a date show that the call clears it.
    std::string date = "left over";
    EXPECT_EQ(SplitStateToken(c.text, date), c.key) << c.text;
    EXPECT_EQ(date, c.date) << c.text;
  }
}

TEST(StateTokenTest, MakesADatedTokenOnceOnly) {
  JuxLib::Testing::Documents::Load();
  const std::string token = MakeStateToken("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
  ASSERT_TRUE(IsAppStateKey(token));
  std::string date;
  EXPECT_EQ(SplitStateToken(token, date), "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
  WytGuiBase::DateTime stored;
  EXPECT_EQ(WytGuiBase::RFC1123Str2UniversalDateTime(date, stored), 0) << date;
  // A token comes back unchanged, so a second call adds no second prefix or date, and an empty key
  // does not turn into a bare prefix.
  EXPECT_EQ(MakeStateToken(token), token);
  EXPECT_EQ(MakeStateToken(""), "");
}

TEST(StateTokenTest, GuidTexts) {
  // Braces and letter case make no difference. The all-zero GUID is refused, while a last digit of
  // 1 is enough to pass.
  const std::pair<const char*, bool> cases[] = {
      {"6F9619FF-8B86-D011-B42D-00C04FC964FF", true},
      {"{6f9619ff-8b86-d011-b42d-00c04fc964ff}", true},
      {"{00000000-0000-0000-0000-000000000000}", false},
      {"00000000-0000-0000-0000-000000000001", true},
      {"6F9619FF-8B86-D011-B42D-00C04FC964F", false},
      {"6F9619FF8B86-D011-B42D-00C04FC964FF", false},
      {"6F9619FG-8B86-D011-B42D-00C04FC964FF", false},
      {"an ordinary text", false},
      {"", false},
  };
  for (const auto& [text, guid] : cases) EXPECT_EQ(IsGuidText(text), guid) << text;
}

}  // namespace
