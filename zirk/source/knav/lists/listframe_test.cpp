// The list view's frame on the recording site: the List element's switches
// ("ovtargs", "flags", "behavior", "hiddenrows", "thumbsize",
// "fixedcolidx") as the flag word, the arguments, the control parameters,
// the customisation and the kernel give them; the icon switch; the tips;
// and where columns can be fixed.
#include "juxlib/juxruntime.h"
#include "lists/fixedcolumns.h"
#include "lists/listtips.h"
#include "lists/testdata/listviewfixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using knav_testing::Bit;
using knav_testing::Boolean;
using knav_testing::Integer;
using knav_testing::Text;
using knav_testing::ValueList;

// The arguments of BeginList a case changes; the others are 0.
struct Frame {
  // Empty and not null, so by default the icon switch is decided along the branch without a view
  // kind.
  const char* view_kind = "";
  // Equal to the values and above zero, so a default frame has neither hidden rows nor an empty
  // list tip.
  std::int32_t rows = 3;
  std::int32_t values = 3;
  std::int32_t option11 = 0;
  std::int32_t option25 = 0;
  std::int32_t option4 = 0;
  std::int32_t allow_empty_tip = 0;
  std::int32_t streaming = 0;
  std::int32_t streaming_large = 0;
  std::int32_t args_flag = 0;
};

// A case sets up the site, binds a list with Bound and then writes the frame. Write runs the whole
// BeginList and EndList pair and expects both to succeed, so a case that reads one attribute also
// checks that the frame was written without failure.
class ListFrameTest : public knav_testing::ListViewFixture {
 protected:
  // The List element the frame writes for `list`, closed at once.
  std::string Write(CXMLListView& list, const Frame& f = {}) {
    // The first 0 asks for a full List element; a nonzero value would give a bare ListPart without
    // the attributes the cases read.
    EXPECT_EQ(
        list.BeginList(0, 0, f.option11, "p1", f.view_kind, f.rows, f.values, f.option25, f.option4,
                       f.allow_empty_tip, f.streaming, f.streaming_large, f.args_flag),
        S_OK);
    EXPECT_EQ(list.EndList(0, 0, nullptr), S_OK);
    // Gives what was written since the page was last taken, so one list can be written several
    // times in a case without the outputs mixing.
    return Page();
  }
  std::string Attribute(CXMLListView& list, const char* name, const Frame& f = {}) {
    return AttributeOf(Write(list, f), "List", name);
  }
  // The customisation holds the column settings of `kDocuments`: its
  // columns, the first `fixed` of them marked, and its view-kind entries.
  void Customize(int columns, std::initializer_list<int> fixed,
                 std::initializer_list<std::pair<std::int64_t, std::int64_t>> kinds = {}) {
    // Columns and entries are built first and put into the settings afterwards. An index in
    // `fixed` beyond the column count marks nothing.
    JuxLib::CJuxValueArray list;
    for (int i = 0; i < columns; ++i) {
      auto column = JuxLib::CJuxAggregate::Create(*JuxRef_ColumnSetting());
      const bool marked = std::find(fixed.begin(), fixed.end(), i) != fixed.end();
      // Unmarked columns hold an explicit false, so the lookup has to read the value and cannot go
      // by its presence.
      EXPECT_EQ(column.SetAttributeValue(knav_testing::Model(JuxId_columnfixed), Boolean(marked)),
                S_OK);
      EXPECT_EQ(list.Append(column), S_OK);
    }
    JuxLib::CJuxValueArray entries;
    // Each pair is the number of a view kind and the thumbnail size stored for it.
    for (const auto& [kind, size] : kinds) {
      auto entry = JuxLib::CJuxAggregate::Create(*JuxRef_displaymodes());
      EXPECT_EQ(entry.SetAttributeValue(*JuxRef_modekind(), JuxLib::CJuxEnum::FromInt64(kind)),
                S_OK);
      EXPECT_EQ(entry.SetAttributeValue(knav_testing::Model(JuxId_modethumbsize), Integer(size)),
                S_OK);
      EXPECT_EQ(entries.Append(entry), S_OK);
    }
    auto settings = JuxLib::CJuxAggregate::Create(*JuxRef_DisplayView());
    EXPECT_EQ(settings.SetAttributeValue(*JuxRef_viewattribute(), Object(kDocuments)), S_OK);
    EXPECT_EQ(settings.SetAttribute(*JuxRef_viewcolumns(), list), S_OK);
    EXPECT_EQ(settings.SetAttribute(*JuxRef_displaymodes(), entries), S_OK);
    auto customization = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(customization.SetEntryValue("columns", settings), S_OK);
    // Replaces the whole customization, so a "tablebased" entry set earlier in the case would be
    // gone.
    site->customization = customization;
  }
};

// `expected` is the whole attribute: three fields parted by semicolons, the last one a sum of
// values. `drop_flags` is what the site holds, and `drop_flags_offered` says whether it offers
// them.
struct ArgumentsCase {
  const char* what;
  ObjectId definition;
  std::uint64_t flags;
  bool drop_flags_offered;
  const char* drop_flags;
  std::int32_t args_flag;
  const char* expected;
};

TEST_F(ListFrameTest, OvtargsByListKindFlagWordAndDropFlags) {
  // Each object list here carries 64 in the last field. The full case adds 1, 2, 32, 256 and 512
  // to it, which makes 867. Bit 32 adds no value: it asks for the drop flags, which fill the
  // middle field. Asked for but blank, that field is empty; not asked for, it is 0 even though the
  // site holds "d".
  const ArgumentsCase cases[] = {
      {"a value list", kTitles, 0, false, "", 0, "0;;"},
      {"a value list with bit 53", kTitles, Bit(53), false, "", 0, ";;"},
      {"an object list without drop flags", kDocuments, Bit(32), true, "", 0, "0;;64"},
      {"drop flags not asked for read 0", kDocuments, 0, true, "d", 0, "0;0;64"},
      {"every switch of the flag word", kDocuments, Bit(31) | Bit(34) | Bit(32) | Bit(22) | Bit(2),
       true, "3", 1, "0;3;867"},
      {"search offered (bit 21) where the user may read a class", kDocuments, Bit(21), false, "", 0,
       "0;0;68"},
      {"creation offered (bits 17 and 53)", kDocuments, Bit(17) | Bit(53), false, "", 0, ";0;72"},
      {"bit 17 without 53 offers no creation", kDocuments, Bit(17), false, "", 0, "0;0;64"},
      {"bit 61 takes value 1 back; bit 53 empties the first field", kDocuments,
       Bit(31) | Bit(61) | Bit(53), false, "", 0, ";0;64"},
  };
  for (const ArgumentsCase& c : cases) {
    // The three site settings are replaced for each case, so nothing carries over from the case
    // before.
    site->flags = c.flags;
    site->offer_drop_flags = c.drop_flags_offered;
    site->drop_flags = c.drop_flags;
    auto list = Bound(c.definition);
    EXPECT_EQ(Attribute(*list.Get(), "ovtargs", {.args_flag = c.args_flag}), c.expected) << c.what;
  }
}

// `flags` is the flag word the site reports, while `expected` is the attribute computed from it.
// The two use different numbering: bit 57 of the word, for one, appears as 128.
struct FlagsCase {
  const char* what;
  ObjectId definition;
  std::uint64_t flags;
  Frame frame;
  const char* expected;
};

TEST_F(ListFrameTest, FlagsBitsFromTheFlagWordAndTheArguments) {
  // Single values add up: 389 is 256 + 128 + 4 + 1 for four bits, and 7248 is 4096 + 2048 + 1024 +
  // 64 + 16 for five arguments. Bits 53 and 15 together give 8, which bit 61 takes away again. No
  // case has the icon value 32, as no icon source is set up.
  const FlagsCase cases[] = {
      {"a value list", kTitles, 0, {}, "2"},
      {"an object list", kDocuments, 0, {}, "0"},
      {"bits 59, 40, 57 and 50", kDocuments, Bit(59) | Bit(40) | Bit(57) | Bit(50), {}, "389"},
      {"bits 53 and 15", kDocuments, Bit(53) | Bit(15), {}, "8"},
      {"bits 53 and 15 under 61", kDocuments, Bit(53) | Bit(15) | Bit(61), {}, "0"},
      {"options 11 and 25, the empty tip, streaming, large streaming",
       kDocuments,
       0,
       {.option11 = 1, .option25 = 1, .allow_empty_tip = 1, .streaming = 1, .streaming_large = 1},
       "7248"},
  };
  for (const FlagsCase& c : cases) {
    site->flags = c.flags;
    auto list = Bound(c.definition);
    EXPECT_EQ(Attribute(*list.Get(), "flags", c.frame), c.expected) << c.what;
  }
}

TEST_F(ListFrameTest, TheCustomisationsTableSwitchUnlessBit57) {
  auto customization = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(customization.SetEntryValue("tablebased", Boolean(true)), S_OK);
  site->customization = customization;
  // The stored true alone accounts for 512, as the flag word is still 0 here.
  EXPECT_EQ(Attribute(*Bound(kDocuments).Get(), "flags"), "512");
  // The customization is still in place. The result is 128, the value of bit 57 itself, and not
  // 640, which shows that the stored switch was ignored.
  site->flags = Bit(57);
  EXPECT_EQ(Attribute(*Bound(kDocuments).Get(), "flags"), "128");
}

// One source is set per case, so each expected number shows the value of that source alone.
struct BehaviorCase {
  const char* what;
  std::uint64_t flags;
  const char* parameter;  // set true; null for none
  std::int32_t option4;
  const char* expected;
};

TEST_F(ListFrameTest, BehaviorBitsFromParametersFlagsAndOption4) {
  // Two sources may lead to the same value: bit 55 gives 12, which is the 4 of "HideShowDetails"
  // plus the 8 of option 4.
  const BehaviorCase cases[] = {
      {"nothing", 0, nullptr, 0, "0"},
      {"HideAddButton", 0, "HideAddButton", 0, "1"},
      {"HideSearchButton", 0, "HideSearchButton", 0, "2"},
      {"HideShowDetails", 0, "HideShowDetails", 0, "4"},
      {"option 4", 0, nullptr, 1, "8"},
      {"bit 55 gives 4 and 8", Bit(55), nullptr, 0, "12"},
      {"WrapColumns", 0, "WrapColumns", 0, "16"},
      {"DisableSingleClickOpen", 0, "DisableSingleClickOpen", 0, "32"},
  };
  for (const BehaviorCase& c : cases) {
    site->flags = c.flags;
    // Cases without a parameter bind with no parameters at all, so nothing is given that could
    // read as false.
    auto list = c.parameter != nullptr ? Bound(kDocuments, {{c.parameter, Boolean(true)}})
                                       : Bound(kDocuments);
    EXPECT_EQ(Attribute(*list.Get(), "behavior", {.option4 = c.option4}), c.expected) << c.what;
  }
}

TEST_F(ListFrameTest, TheDefinitionsFilterSwitchAndListExpressionGiveBehavior64And128) {
  JuxLib::ModelBuilder b;
  // The class needs both attributes, and the builder has to be committed, before Model can store
  // values for them on the definition.
  b.AddClassAttributes(JuxLib::Meta::kObjectAttribute,
                       {JuxId_listfiltered, JuxId_listbehaviorexpression});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  Model({{kDocuments, JuxId_listfiltered, ValueList({Boolean(true)})},
         {kDocuments, JuxId_listbehaviorexpression, ValueList({Text("isvalue")})}});
  // Both sources apply: 64 for the filter switch plus 128 for the expression.
  EXPECT_EQ(Attribute(*Bound(kDocuments).Get(), "behavior"), "192");
  site->flags = UICtx::kFlagQuery;  // read-only: the expression's "isvalue" is false
  // The 128 is gone while 64 stays, so the filter switch does not depend on the expression.
  EXPECT_EQ(Attribute(*Bound(kDocuments).Get(), "behavior"), "64");
}

TEST_F(ListFrameTest, HiddenRowsOnlyForRowsLeftOut) {
  auto list = Bound(kDocuments);
  // 25 values less 10 rows leaves 15.
  EXPECT_EQ(Attribute(*list.Get(), "hiddenrows", {.rows = 10, .values = 25}), "15");
  // "-" is how AttributeOf reports an attribute that is not on the element, so a count of 0 is
  // left out and not written as "0".
  EXPECT_EQ(Attribute(*list.Get(), "hiddenrows", {.rows = 25, .values = 25}), "-");
}

TEST_F(ListFrameTest, AListPartIsBareAndKeepsTheIconSwitch) {
  // Without a view kind the presence of the property is enough, so this text switches the icon on
  // although it is no number.
  site->properties[6] = Text("whatever");
  auto list = Bound(kDocuments);
  EXPECT_EQ(Attribute(*list.Get(), "flags"), "32");
  // Asserted because the last check proves something just if the switch was on before the part is
  // written.
  ASSERT_EQ(list->show_icon, 1);
  // The arguments would all leave traces on a full list: nine values without rows would give
  // hidden rows, and "tn" would turn the icon switch off.
  ASSERT_EQ(list->BeginList(1, 4, 1, "x", "tn", 0, 9, 1, 1, 1, 1, 1, 1), S_OK);
  ASSERT_EQ(list->EndList(1, 3, "z"), S_OK);
  // The selection type 3 and the string "z" given to EndList must not appear either.
  EXPECT_EQ(Page(), "<ListPart/>");
  EXPECT_EQ(list->show_icon, 1);
}

TEST_F(ListFrameTest, TheReservedSlotWritesNothing) {
  auto list = Bound(kDocuments);
  // The method has to report success although it writes nothing, and the page below must stay
  // empty.
  EXPECT_EQ(list->EndSelectTool(), S_OK);
  EXPECT_EQ(Page(), "");
}

// One case sets up all the sources DecideShowIcon may consult. A blank value means that the source
// is missing, which differs from a source that says false.
struct IconCase {
  const char* what;
  ObjectId definition;
  const char* view_kind;
  CJuxValue property6;   // blank: the scope lacks it
  CJuxValue parameter;   // "ShowIcon"; blank for none
  CJuxValue configured;  // JUX.1.1001.1.439226; blank for none
  bool expected;
};

TEST_F(ListFrameTest, ShowIconByViewKindParameterPropertyAndConfiguration) {
  // Several cases hold sources that must lose: the value list has a property, "tn" has both a
  // property of 1 and a configured true, and the false parameter stands against both. The text "1"
  // fails for "co", while the text "0" succeeds without a view kind, since there presence is what
  // counts.
  const IconCase cases[] = {
      {"a value list", kTitles, "", Text("1"), CJuxValue(), CJuxValue(), false},
      {"tn consults nothing", kDocuments, "tn", Integer(1), CJuxValue(), Boolean(true), false},
      {"co with property 6 the integer 1", kDocuments, "co", Integer(1), CJuxValue(), CJuxValue(),
       true},
      {"pg with property 6 true", kDocuments, "pg", Boolean(true), CJuxValue(), CJuxValue(), true},
      {"co with property 6 a text counts 0", kDocuments, "co", Text("1"), CJuxValue(), CJuxValue(),
       false},
      {"no view kind: the parameter wins", kDocuments, "", Text("1"), Boolean(false), Boolean(true),
       false},
      {"no view kind: property 6 present", kDocuments, "", Text("0"), CJuxValue(), CJuxValue(),
       true},
      {"no view kind: the configuration", kDocuments, "", CJuxValue(), CJuxValue(), Boolean(true),
       true},
      {"no view kind: nothing", kDocuments, "", CJuxValue(), CJuxValue(), CJuxValue(), false},
  };
  for (const IconCase& c : cases) {
    // A new site for each case, because property 6 would otherwise linger into the cases that need
    // it missing. The current object has to be set again with it.
    site = ComObject<knav_testing::RecordingSite>::Create();
    site->current_object = Object(kFolder);
    if (JuxLib::HasValue(c.property6)) site->properties[6] = c.property6;
    // The handler captures its own copy, so it does not depend on the case variable once it sits
    // in the registry.
    const CJuxValue configured = c.configured;
    JuxLib::ActionRegistry::Get().BindBuiltIn(
        JuxId_GetConfigurationValue, [configured](JuxLib::ActionContext& call) {
          const auto key = JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 1));
          // Success without an answer leaves the output blank, which the frame treats as not
          // configured. Reads of other configuration keys end the same way.
          if (key != *JuxRef_listobjecticons() || !JuxLib::HasValue(configured)) return S_OK;
          return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), configured);
        });
    // The parameter is passed just when the case has one, because a given "ShowIcon" ends the
    // search whatever its value.
    auto list = JuxLib::HasValue(c.parameter) ? Bound(c.definition, {{"ShowIcon", c.parameter}})
                                              : Bound(c.definition);
    const std::string flags = Attribute(*list.Get(), "flags", {.view_kind = c.view_kind});
    EXPECT_EQ(list->show_icon != 0, c.expected) << c.what;
    // The bit is picked out because the attribute holds other values too: a value list has 2
    // there. Checking the member and the attribute shows that the decision reaches the page.
    EXPECT_EQ((std::stoi(flags) & 32) != 0, c.expected) << c.what;
  }
}

// `fixed` lists the indexes of the marked columns, counted from 0; `expected` is the index
// written, or "-" for no attribute.
struct FixedCase {
  const char* what;
  int columns;
  std::initializer_list<int> fixed;
  const char* view_kind;
  std::uint64_t flags;
  const char* expected;
};

TEST_F(ListFrameTest, TheFixedColumnIsLookedForAboveTheLastTwo) {
  // With n columns, indexes 0 to n - 3 can be found: just 0 of three columns, 0 to 2 of five, none
  // of two. Where several are marked the highest in range wins, so marks at 0 and 2 give 2.
  const FixedCase cases[] = {
      {"three columns, the last marked", 3, {2}, "", 0, "-"},
      {"three columns, the second last marked", 3, {1}, "", 0, "-"},
      {"three columns, the first marked", 3, {0}, "", 0, "0"},
      {"five columns marked at 0 and 2", 5, {0, 2}, "", 0, "2"},
      {"two columns", 2, {0}, "", 0, "-"},
      {"a view kind fixes none", 5, {0}, "co", 0, "-"},
      {"bit 46 fixes none", 5, {0}, "", Bit(46), "-"},
  };
  for (const FixedCase& c : cases) {
    site->flags = c.flags;
    Customize(c.columns, c.fixed);
    auto list = Bound(kDocuments);
    EXPECT_EQ(Attribute(*list.Get(), "fixedcolidx", {.view_kind = c.view_kind}), c.expected)
        << c.what;
    // The columns are loaded in each case, including those where fixing is ruled out, so the
    // missing attribute is not due to missing columns.
    EXPECT_EQ(list->column_list.GetCount(), static_cast<std::uint32_t>(c.columns)) << c.what;
  }
}

TEST_F(ListFrameTest, TheViewKindsEntryGivesTheThumbnailSize) {
  // Two entries, so the right one has to be found by its kind: "cv" matches number 6 and gets 90,
  // not 140.
  Customize(1, {}, {{2, 140}, {6, 90}});
  auto list = Bound(kDocuments);
  EXPECT_EQ(Attribute(*list.Get(), "thumbsize", {.view_kind = "cv", .option25 = 0}), "90");
  // Option 25 is on here, and its 1 is what remains when no entry replaces it.
  EXPECT_EQ(Attribute(*list.Get(), "thumbsize", {.view_kind = "co", .option25 = 1}), "1")
      << "no entry for co: option 25 stands";
}

TEST_F(ListFrameTest, TheThumbnailSizeAndSlideIntervalComeFromTheKernel) {
  auto list = Bound(kDocuments);
  std::string xml = Write(*list.Get());
  // Nothing answers the settings request yet, so 512 and 256 are the sizes used in the absence of
  // an answer.
  EXPECT_EQ(AttributeOf(xml, "List", "thumbwidth"), "512");
  EXPECT_EQ(AttributeOf(xml, "List", "thumbheight"), "256");
  EXPECT_EQ(AttributeOf(xml, "List", "slideinterval"), "-");
  JuxLib::ModelBuilder b;
  // The answer needs a type that has both size attributes, although only one of them will be
  // filled.
  b.AggregateType(JuxLib::MakeId(500, 9410), "thumbnailanswer",
                  {JuxId_thumbnailwidth, JuxId_thumbnailheight});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  Script(JuxId_GetSettingsEntry, [](JuxLib::CJuxMethod& method) {
    auto answer = JuxLib::CJuxAggregate::Create(knav_testing::Model(JuxLib::MakeId(500, 9410)));
    // Only the width is set, to show that each side falls back by itself: 200 from the answer, 256
    // for the missing height.
    EXPECT_EQ(answer.SetAttributeValue(knav_testing::Model(JuxId_thumbnailwidth), Integer(200)),
              S_OK);
    Answer(method, 2, answer);
  });
  Model({{kEnvironment, JuxId_slideinterval, ValueList({Integer(7)})}});
  // The same list is written again and picks up the new values, so neither the sizes nor the
  // interval are kept from the first frame.
  xml = Write(*list.Get());
  EXPECT_EQ(AttributeOf(xml, "List", "thumbwidth"), "200");
  EXPECT_EQ(AttributeOf(xml, "List", "thumbheight"), "256") << "the answer holds no height";
  EXPECT_EQ(AttributeOf(xml, "List", "slideinterval"), "7");
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetSettingsEntry);
  // One call supplies both width and height. The assertion also guards the access to calls[0]
  // below.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target, *JuxRef_DisplaySettings());
  // The size is requested for "tn" although the frame was written with an empty view kind.
  EXPECT_EQ(JuxLib::CJuxString::ToString(calls[0].arguments[4]), "tn");
}

TEST_F(ListFrameTest, TheEmptyListsTipAndTheHeadTip) {
  Script(JuxId_GetEmptyListTip, [](JuxLib::CJuxMethod& method) {
    Answer(method, 2, Text("Nothing here"));
    Answer(method, 3, ValueList({Text("Drop files"), Text("or create")}));
  });
  Script(JuxId_GetListHeadTip, [](JuxLib::CJuxMethod& method) { Answer(method, 2, Text("Head")); });
  // The dispatcher option the frame asks about before it requests the empty list tip; without it
  // no background tip would be written.
  site->dispatcher_options = {16};
  const std::string plain = Write(*Bound(kDocuments).Get(), {.rows = 0, .values = 0});
  EXPECT_NE(plain.find("<BackgroundTip title=\"Nothing here\"/>"), std::string::npos)
      << "without bit 56 the lines are dropped";
  EXPECT_EQ(plain.find("HeadTip"), std::string::npos) << "the head tip wants bit 56";
  // Four values exist but no rows are shown, and allow_empty_tip is 0, so the list does not count
  // as empty.
  EXPECT_EQ(Write(*Bound(kDocuments).Get(), {.rows = 0, .values = 4}).find("BackgroundTip"),
            std::string::npos)
      << "rows left out are no empty list without the allowing argument";
  // Turns on detailed tips, which keep the lines of the empty list tip and add the head tip.
  site->flags = Bit(56);
  const std::string xml =
      Write(*Bound(kDocuments).Get(), {.rows = 0, .values = 4, .allow_empty_tip = 1});
  EXPECT_NE(xml.find("<BackgroundTip title=\"Nothing here\"><Description>Drop files</Description>"
                     "<Description>or create</Description></BackgroundTip>"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<HeadTip title=\"Head\"/>"), std::string::npos) << xml;
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetEmptyListTip);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().target, Object(kFolder));
  // Recorded arguments count from 0: definition, title, lines, the option from the flag word, then
  // the allowing argument at 4.
  EXPECT_TRUE(calls.back().arguments[4].ToBoolean()) << "the allowing argument is passed on";
  // With the current object gone, the latest recorded call shows who is asked instead.
  site->current_object = CJuxValue();
  Write(*Bound(kDocuments).Get(), {.rows = 0, .values = 0});
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetEmptyListTip).back().target,
            Object(kUser))
      << "without a current object the user is asked";
}

// `lines` may be a list or a single text; a single text counts as one line.
struct TipCase {
  const char* what;
  CJuxValue title;
  CJuxValue lines;
  const char* expected;  // the page
};

TEST_F(ListFrameTest, ATipWritesItsTitleAndOneDescriptionPerLine) {
  // Without title and lines no element is written at all. An empty title drops the attribute but
  // not the tip. A line that is no text still gets its Description, an empty one, so the number of
  // lines is kept.
  const TipCase cases[] = {
      {"no title, no lines", CJuxValue(), JuxLib::CJuxValueArray(), ""},
      {"a title alone", Text("T"), JuxLib::CJuxValueArray(), "<BackgroundTip title=\"T\"/>"},
      {"an empty title with a line", Text(""), Text("one"),
       "<BackgroundTip><Description>one</Description></BackgroundTip>"},
      {"two lines, one of them no text", Text("T"), ValueList({Text("a"), Integer(5)}),
       "<BackgroundTip title=\"T\"><Description>a</Description><Description/></BackgroundTip>"},
  };
  for (const TipCase& c : cases) {
    auto list = Bound(kTitles);
    WriteBackgroundTip(*list.Get(), c.title, c.lines);
    EXPECT_EQ(Page(), c.expected) << c.what;
  }
  auto list = Bound(kTitles);
  WriteHeadTip(*list.Get(), Text("H"), Text("x"));
  EXPECT_EQ(Page(), "<HeadTip title=\"H\"><Description>x</Description></HeadTip>");
  // Created directly and not through Bound, so the view has no site. The case passes if the call
  // returns.
  auto unsited = ComObject<CXMLListView>::Create();
  WriteBackgroundTip(*unsited.Get(), Text("T"), Text("x"));  // nothing to write on, no fault
}

// User-agent texts as browsers send them.
struct AgentCase {
  const char* agent;
  bool fixable;
};

TEST_F(ListFrameTest, ColumnsAreFixedOnDesktopBrowsersOnly) {
  // Phones and the tablet fix no columns, even where their text also names a desktop system, as in
  // "like Mac OS X". An empty agent counts as a desktop.
  const AgentCase cases[] = {
      {"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
       "Chrome/120.0.0.0 Safari/537.36",
       true},
      {"Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) "
       "Version/17.1 Safari/605.1.15",
       true},
      {"Mozilla/5.0 (X11; Linux x86_64; rv:121.0) Gecko/20100101 Firefox/121.0", true},
      {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_1 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like "
       "Gecko) Version/17.1 Mobile/15E148 Safari/604.1",
       false},
      {"Mozilla/5.0 (iPad; CPU OS 16_6 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
       "Version/16.6 Mobile/15E148 Safari/604.1",
       false},
      {"Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
       "Chrome/120.0.6099.43 Mobile Safari/537.36",
       false},
      {"Mozilla/5.0 (compatible; MSIE 10.0; Windows Phone 8.0; Trident/6.0; IEMobile/10.0; ARM; "
       "Touch; NOKIA; Lumia 920)",
       false},
      {"", true},
  };
  for (const AgentCase& c : cases) {
    site->user_agent = c.agent;
    // Index 0 is the single place where three columns can have a fixed one, so a missing attribute
    // further down is due to the agent and not to the columns.
    Customize(3, {0});
    auto list = Bound(kDocuments);
    EXPECT_EQ(CanFixColumns(*list.Get(), CJuxValue()), c.fixable) << c.agent;
    // A view kind rules fixing out whatever the agent is, desktop browsers included.
    EXPECT_FALSE(CanFixColumns(*list.Get(), Text("co"))) << c.agent;
    // Repeats the check through BeginList, to show that the frame follows the same rule.
    EXPECT_EQ(Attribute(*list.Get(), "fixedcolidx"), c.fixable ? "0" : "-") << c.agent;
  }
}

}  // namespace
