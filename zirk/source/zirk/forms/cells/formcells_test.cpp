// The set-up of items from form cells: names, options, the order of field
// definitions, the layout options and explanation files.
#include "forms/cells/explanationtext.h"
#include "forms/cells/fieldorder.h"
#include "forms/cells/layoutoptions.h"
#include "h/juxrefs.h"
#include "viewtree/item/item.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(FormCellsTest, EqualNamesOnAPageGetNumberedIdentifiers) {
  std::vector<std::string> used;
  const struct {
    const char* name;
    bool keep;
    const char* identifier;
  } cases[] = {{"name", false, "name"},
               {"name", false, "name1"},
               {"other", false, "other"},
               {"name", true, "name2"},
               {"name", false, "name2"}};
  for (const auto& c : cases) {
    Item item(0, 0);
    item.SetNameAndIdentifier(WytGuiBase::AnsiStr(c.name), used, c.keep);
    EXPECT_EQ(item.name.View(), c.name);
    EXPECT_EQ(item.identifier.View(), c.identifier) << c.name;
  }
}

TEST(FormCellsTest, BooleanAndTextOptions) {
  const struct {
    const char* text;
    bool fallback;
    bool flag;
  } cases[] = {{"true", false, true}, {"TRUE", false, true}, {"TrUe", false, true},
               {"yes", true, false},  {"", true, true},       {"", false, false},
               {"true ", false, false}};
  for (const auto& c : cases) {
    bool flag = !c.flag;
    EXPECT_EQ(ParseBoolOption("fixed", c.text, flag, c.fallback), S_OK);
    EXPECT_EQ(flag, c.flag) << "'" << c.text << "'";
  }
  const WytGuiBase::AnsiStr text("Arial");
  WytGuiBase::AnsiStr out;
  EXPECT_EQ(ParseStringOption("fontfamily", text, out), S_OK);
  EXPECT_EQ(out.View(), "Arial");
}

TEST(FormCellsTest, UnsignedOptionsAreWholeDecimalNumbers) {
  const struct {
    const char* text;
    bool ok;
    std::uint32_t number;
  } cases[] = {{"12", true, 12},   {"", true, 7},     {"0", true, 0},     {"4294967295", true, 4294967295u},
               {"12px", false, 7}, {"-1", false, 7},  {"x", false, 7},    {"4294967296", false, 7}};
  for (const auto& c : cases) {
    std::uint32_t number = 99;
    const HRESULT result = ParseUIntOption("colspan", c.text, number, 7);
    EXPECT_EQ(SUCCEEDED(result), c.ok) << c.text;
    EXPECT_EQ(number, c.number) << c.text;
  }
}

// The HTML of an explanation file's bytes, as python3 gives it:
// html.escape(data.decode("cp1252")) for plain ANSI text.
TEST(FormCellsTest, ExplanationFilesBecomeHtml) {
  const struct {
    const char* what;
    std::string bytes;
    std::string html;
  } cases[] = {
      {"byte order mark and declaration: markup as it stands",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><p>Hi & <b>you</b></p>",
       "<p>Hi & <b>you</b></p>"},
      {"declaration alone: markup", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><i>x</i>", "<i>x</i>"},
      {"byte order mark: UTF-8 text escaped", "\xEF\xBB\xBF" "a < b & caf\xC3\xA9",
       "a &lt; b &amp; caf\xC3\xA9"},
      {"ANSI text converted and escaped", "a < b & caf\xE9 \x80",
       "a &lt; b &amp; caf\xC3\xA9 \xE2\x82\xAC"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExplanationHtml(c.bytes), c.html) << c.what;
}

}  // namespace
