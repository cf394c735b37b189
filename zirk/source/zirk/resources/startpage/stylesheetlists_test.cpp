// The file lists of dispatchers and themes along their base chains, the
// tags written for them, and the start page that carries those tags.
#include "resources/startpage/stylesheetlists.h"

#include "h/versionquery.h"
#include "resources/startpage/startpage.h"
#include "resources/testing/resourcestest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;

// The ranges lie ten apart and SetUp makes four objects in each, so an id tells its kind, and a
// thing's number is its id less kThing.
constexpr ObjectId kComponent = MakeId(2410, 1);
constexpr ObjectId kEntryType = MakeId(2410, 2);
// Objects that files belong to, 10 and up; dispatchers 20 and up; themes 30 and up.
constexpr ObjectId kThing = MakeId(2410, 10);
constexpr ObjectId kDispatcher = MakeId(2410, 20);
constexpr ObjectId kTheme = MakeId(2410, 30);

CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

// "name[@n][%n][#mode][>zip script]": a file entry belonging to thing n (@),
// or with thing n as its component only (%).
CJuxAggregate Entry(const std::string& spec) {
  CJuxAggregate entry = CJuxAggregate::Create(Object(kEntryType));
  std::string name = spec;
  // Cuts one marked part out of the name and stores it. For "a.zip@1>in/s.js" the mark ">" is at
  // 7, the value "in/s.js" runs to the end, and erasing 8 characters leaves "a.zip@1"; the "@"
  // step then takes "1" and leaves "a.zip". What remains after the four steps is the file name, so
  // a name can't contain a mark itself.
  const auto take = [&](char mark, ObjectId attribute, bool object) {
    const std::size_t at = name.find(mark);
    if (at == std::string::npos) return;
    const std::string value = name.substr(at + 1, name.find_first_of("@%#>", at + 1) - at - 1);
    name.erase(at, value.size() + 1);
    entry.SetAttributeValue(Object(attribute),
                            object ? CJuxValue(Object(kThing + std::stoi(value)))
                            : value.find_first_not_of("0123456789") == std::string::npos
                                ? CJuxValue(JuxLib::CJuxEnum::FromInt64(std::stoi(value)))
                                : CJuxValue(JuxLib::CJuxString::FromCStr(value.c_str())));
  };
  take('>', JuxId_zipscript, false);
  take('#', JuxId_filemode, false);
  take('%', JuxId_objcomponent, true);
  take('@', JuxId_fileobject, true);
  entry.SetAttributeValue(Object(JuxId_filename), JuxLib::CJuxString::FromCStr(name.c_str()));
  return entry;
}

CJuxValueArray Entries(const std::vector<std::string>& specs) {
  CJuxValueArray list;
  // EXPECT_EQ is needed here because ASSERT_EQ can't be used in a function that returns a value.
  for (const std::string& spec : specs) EXPECT_EQ(S_OK, list.Append(Entry(spec)));
  return list;
}

// The entries as "name[@n][#mode]" again.
std::vector<std::string> Specs(const CJuxValueArray& list) {
  std::vector<std::string> specs;
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(list[i]);
    std::string spec = JuxLib::CJuxString::GetChars(AggregateGetString_filename(entry));
    const CJuxObject object = AggregateGetObject_fileobject(entry);
    // Undoes the numbering of Entry. A component or a ZIP script is not written back, so
    // comparisons through this form say nothing about them.
    if (JuxLib::HasValue(object)) spec += "@" + std::to_string(object.GetID() - kThing);
    const JuxLib::CJuxEnum mode = AggregateGetEnum_filemode(entry);
    if (JuxLib::HasValue(mode)) spec += "#" + std::to_string(mode.ToInteger());
    specs.push_back(spec);
  }
  return specs;
}

std::vector<ObjectId> Ids(const CJuxValueArray& list) {
  std::vector<ObjectId> ids;
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    ids.push_back(CJuxObject::FromValue(list[i]).GetID());
  }
  return ids;
}

// One object of a chain: its file and resource lists, base, change day.
struct Level {
  std::vector<std::string> files;
  std::vector<std::string> resources;
  // An index into the same list of levels, not an object id; -1 stands for no base, and `day` 0
  // for no change date.
  int base = -1;
  int day = 0;
};

class StyleSheetListsTest : public ResourcesTest {
 protected:
  void SetUp() override {
    // The expected version queries are in UTC, so the process is put into that zone, and tzset
    // makes the C library take it up, before any date is made.
    setenv("TZ", "UTC", 1);
    tzset();
    ResourcesTest::SetUp();
    JuxLib::ModelBuilder builder;
    builder.SetEntry("file lists");
    builder.Component(kComponent, "LISTS", 1, 2410);
    builder.AggregateType(
        kEntryType, "FileEntry",
        {JuxId_filename, JuxId_fileobject, JuxId_objcomponent, JuxId_filemode, JuxId_zipscript});
    // Themes get the objects attribute too, so that a test can fill it on a theme and show that it
    // is not gathered.
    builder.AddClassAttributes(JuxId_Theme,
                               {JuxId_lookfiles, JuxId_lookchanged, JuxId_dispatcherobjects});
    // Four of each kind is also the longest chain that Chain can set up.
    for (int n = 0; n < 4; ++n) {
      builder.Object(kThing + n, JuxLib::Meta::kComponentObject, "thing" + std::to_string(n));
      builder.Object(kDispatcher + n, JuxId_Dispatcher, "dispatcher" + std::to_string(n));
      builder.Object(kTheme + n, JuxId_Theme, "theme" + std::to_string(n));
    }
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }

  // Gives dispatchers (or themes) 0, 1 ... the levels.
  static void Chain(const std::vector<Level>& levels, ObjectId first = kDispatcher) {
    const ObjectId base_attribute = first == kTheme ? JuxId_basetheme : JuxId_dispatcherbase;
    JuxLib::ModelBuilder builder;
    builder.SetEntry("chain");
    for (std::size_t n = 0; n < levels.size(); ++n) {
      const Level& level = levels[n];
      const ObjectId id = first + static_cast<ObjectId>(n);
      builder.Set(id, JuxId_lookfiles, Entries(level.files));
      // The resource list is set on dispatchers only; SetUp doesn't add that attribute to themes.
      if (first == kDispatcher) builder.Set(id, JuxId_lookscripts, Entries(level.resources));
      // An absent base or date is written as an empty list rather than left out. Tests set up one
      // chain after another on the same objects, and a base left from the case before would
      // lengthen the next chain.
      builder.Set(id, base_attribute,
                  level.base < 0 ? CJuxValue(CJuxValueArray()) : Objects({first + level.base}));
      builder.Set(id, JuxId_lookchanged,
                  level.day == 0 ? CJuxValue(CJuxValueArray()) : CJuxValue(Date(level.day)));
    }
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }

  std::vector<std::string> Collect(ObjectId start, bool merge, CJuxValue* date = nullptr) {
    return Specs(
        CollectDispatcherEntries(transaction_, Object(start), *JuxRef_lookfiles(), date, merge));
  }

  static std::string Reference(int thing) {
    return JuxLib::CJuxString::GetChars(Object(kThing + thing).GetSimpleReference(false));
  }

  // Opened with the fixture, before SetUp commits the model; tests that commit several chains read
  // each of them through this one transaction.
  const JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(StyleSheetListsTest, ChainsMergeFromTheRootToTheStart) {
  struct Case {
    const char* what;
    std::vector<Level> levels;
    std::vector<std::string> merged;
  };
  // Merging starts at the last level reached. In the first case the root gives a.js, c.css; the
  // start then replaces c.css where it stands, adds d.js at the end and moves helpers.scss to the
  // front. In the third, sizes.scss stays second because the first list with files is not
  // reordered. In the fourth the walk is 0, 1, 2 and ends on meeting 1 again, so a.js goes from
  // mode 3 to 2 to 1.
  const Case cases[] = {
      {"a derived dispatcher overrides in place, adds at the end, puts helpers first",
       {{{"c.css@1#1", "d.js@1", "helpers.scss@1"}, {}, 1}, {{"a.js@1", "c.css@1"}}},
       {"helpers.scss@1", "a.js@1", "c.css@1#1", "d.js@1"}},
      {"a file of another object is added, not replaced",
       {{{"a.js@2"}, {}, 1}, {{"a.js@1"}}},
       {"a.js@1", "a.js@2"}},
      {"the first level with files is taken as it is",
       {{{"x.js@1"}, {}, 1}, {{}, {}, 2}, {{"b.js", "sizes.scss"}}},
       {"b.js", "sizes.scss", "x.js@1"}},
      {"a chain that comes back ends there",
       {{{"a.js#1"}, {}, 1}, {{"a.js#2", "b.js"}, {}, 2}, {{"a.js#3"}, {}, 1}},
       {"a.js#1", "b.js"}},
      {"a dispatcher of its own", {{{"a.js"}, {}, 0}}, {"a.js"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Chain(c.levels);
    EXPECT_EQ(Collect(kDispatcher, true), c.merged);
    EXPECT_TRUE(Collect(kDispatcher, false).empty()) << "no merge, no entries";
  }
  // Theme 1 is the base of theme 0, so its b.js comes first.
  Chain({{{"a.js"}, {}, 1}, {{"b.js"}}}, kTheme);
  EXPECT_EQ(Collect(kTheme, true), (std::vector<std::string>{"b.js", "a.js"}))
      << "a theme's chain runs along its base theme";
  EXPECT_TRUE(Collect(kThing, true).empty()) << "an object without lists";
  EXPECT_EQ(CollectDispatcherEntries(transaction_, CJuxValue(), *JuxRef_lookfiles(), nullptr, true)
                .GetCount(),
            0u)
      << "no start";
}

// The version date is the chain's latest change time, with or without the
// merge, to the second.
TEST_F(StyleSheetListsTest, DateIsTheLatestChangeOfTheChain) {
  const auto date_text = [](const CJuxValue& date) {
    return std::string(DateTimeVersionQuery(date).View());
  };
  struct Case {
    std::vector<Level> levels;
    const char* query;
  };
  // The latest date may sit anywhere: in the middle of the chain (days 3, 9, 5 give 9), at the
  // base when the start has none, or at the start of a cycle. A chain without dates gives an empty
  // query.
  const Case cases[] = {
      {{{{}, {}, 1, 3}, {{}, {}, 2, 9}, {{}, {}, -1, 5}}, "?20200109T000000Z"},
      {{{{}, {}, 1, 0}, {{}, {}, -1, 4}}, "?20200104T000000Z"},
      {{{{}, {}, 1, 7}, {{}, {}, 0, 2}}, "?20200107T000000Z"},
      {{{{}, {}, -1, 0}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    Chain(c.levels);
    for (bool merge : {false, true}) {
      // Day 28 is later than any date in the cases, so it would win if the function didn't clear
      // the variable first.
      CJuxValue date = Date(28);
      Collect(kDispatcher, merge, &date);
      EXPECT_EQ(date_text(date), c.query) << "merge " << merge;
    }
  }
}

// Only a dispatcher's chain gathers its objects and string objects, from the
// start to the root, a single value as one; with or without the merge.
TEST_F(StyleSheetListsTest, DispatcherChainGathersObjectsAndStrings) {
  // The two dispatchers form a cycle, which shows that each one's values are gathered once.
  Chain({{{}, {}, 1}, {{}, {}, 0}});
  JuxLib::ModelBuilder builder;
  builder.SetEntry("gathered");
  builder.Set(kDispatcher, JuxId_dispatcherobjects, Objects({kThing + 1, kThing + 2}));
  builder.Set(kDispatcher + 1, JuxId_dispatcherobjects, Objects({kThing + 3}));
  builder.Set(kDispatcher + 1, JuxId_dispatcherstrings, Objects({kThing + 0, kThing + 2}));
  builder.Set(kTheme, JuxId_dispatcherobjects, Objects({kThing + 1}));
  ASSERT_TRUE(builder.Commit()) << builder.GetError();
  for (bool merge : {false, true}) {
    // The list starts with one unrelated entry, so four elements are expected: that one at index
    // 0, two things from the start, then one from its base.
    CJuxValueArray objects = Entries({"kept.js"});
    CJuxValueArray strings;
    CollectDispatcherEntries(transaction_, Object(kDispatcher), *JuxRef_lookfiles(), nullptr, merge,
                             &objects, &strings);
    ASSERT_EQ(objects.GetCount(), 4u) << "appended to what the list held";
    EXPECT_EQ(Ids(objects)[1], kThing + 1);
    EXPECT_EQ(Ids(objects)[2], kThing + 2);
    EXPECT_EQ(Ids(objects)[3], kThing + 3);
    EXPECT_EQ(Ids(strings), (std::vector<ObjectId>{kThing, kThing + 2}));
  }
  CJuxValueArray objects;
  CollectDispatcherEntries(transaction_, Object(kTheme), *JuxRef_lookfiles(), nullptr, true,
                           &objects, nullptr);
  EXPECT_EQ(objects.GetCount(), 0u) << "a theme gathers nothing";
}

TEST_F(StyleSheetListsTest, TagsByExtensionModeAndDate) {
  const std::string r1 = Reference(1);
  const std::string q = "?20200105T000000Z";
  struct Case {
    const char* what;
    std::vector<std::string> entries;
    // Serves both writers: as `trace` for the resource list and as `allow_styles` for the trace
    // list.
    bool trace_or_styles;
    std::string resource_tags;
    std::string trace_tags;
  };
  const auto script = [](const std::string& url) {
    return "\n<script src=\"" + url + "\" type=\"text/javascript\"></script>";
  };
  const auto link = [](const std::string& url) {
    return "\n<link rel='stylesheet' type='text/css' href='" + url + "' />";
  };
  // The trace list ignores modes, so even mode 4, which the resource list refuses both ways, gets
  // its script. The double slash comes from the empty reference of an entry without an object.
  const std::string all_modes =
      script("D//1.js" + q) + script("D//2.js" + q) + script("D//3.js" + q) + script("D//4.js" + q);
  // Both writers get the same entries, so a case shows where they differ: "b.css" has no reference
  // in the resource list and "_" after its reference in the trace list, "c.scss" is written by the
  // trace list alone, and a ZIP file by the resource list alone.
  const Case cases[] = {
      {"a script under its reference, a style sheet of the resource list without",
       {"a.js@1", "b.css@1"},
       false,
       script("D/" + r1 + "/a.js" + q) + link("T/b.css" + q),
       script("D/" + r1 + "/a.js" + q)},
      {"style sheets of trace mode carry the reference; helpers and sizes stay out",
       {"b.css@1", "c.scss@1", "helpers.scss@1", "sizes.scss@1", "x.scss.scss@1"},
       true,
       link("T/b.css" + q),
       link("T/" + r1 + "_b.css" + q) + link("T/" + r1 + "_c.css" + q) +
           link("T/" + r1 + "_x.css.css" + q)},
      {"the component stands in for the file object; none gives an empty reference",
       {"a.js%1", "b.js"},
       false,
       script("D/" + r1 + "/a.js" + q) + script("D//b.js" + q),
       script("D/" + r1 + "/a.js" + q) + script("D//b.js" + q)},
      {"modes outside trace mode; the trace list reads no mode",
       {"1.js#1", "2.js#2", "3.js#3", "4.js#4"},
       false,
       script("D//1.js" + q) + script("D//2.js" + q),
       all_modes},
      {"modes in trace mode",
       {"1.js#1", "2.js#2", "3.js#3", "4.js#4"},
       true,
       script("D//1.js" + q) + script("D//3.js" + q),
       all_modes},
      {"a ZIP file by its script",
       {"a.zip@1>in/s.js", "b.zip@1"},
       false,
       script("D/" + r1 + "/in/s.js" + q),
       ""},
      {"capitals and other files write nothing",
       {"A.SCSS", "a.JS", "a.txt", "js", ""},
       true,
       "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CJuxValueArray entries = Entries(c.entries);
    StrBuffer resources;
    WriteDispatcherFileTags(resources, entries, "D/", "T/", Date(5), c.trace_or_styles);
    EXPECT_EQ(resources.View(), c.resource_tags);
    StrBuffer trace;
    WriteTraceFileTags(trace, entries, "D/", "T/", Date(5), c.trace_or_styles);
    EXPECT_EQ(trace.View(), c.trace_tags);
  }
  StrBuffer styles_off;
  WriteTraceFileTags(styles_off, Entries({"a.css", "b.scss", "c.js"}), "D/", "T/", CJuxValue(),
                     false);
  EXPECT_EQ(styles_off.View(), script("D//c.js")) << "no style sheets and, without a date, no ?";
  StrBuffer escaped;
  // Both the base URL and the file name hold characters that need escaping, so each segment is
  // covered.
  WriteDispatcherFileTags(escaped, Entries({"a&b.css"}), "D/", "T'/", CJuxValue(), false);
  EXPECT_EQ(escaped.View(), link("T&#39;/a&amp;b.css"));
}

TEST_F(StyleSheetListsTest, StyleSheetEntryByExtension) {
  struct Case {
    std::vector<std::string> entries;
    bool style_sheet;
  };
  // Capitals don't count, an extension has to match in full, and "css" without a dot is a name
  // without an extension.
  const Case cases[] = {
      {{"a.js", "b.css"}, true}, {{"x.scss"}, true},           {{"A.SCSS", "B.CSS"}, false},
      {{"a.js", "css"}, false},  {{"a.cssx", "a.zip"}, false}, {{}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasStyleSheetEntry(Entries(c.entries)), c.style_sheet) << c.entries.size();
  }
}

// The start page writes the dispatcher's resource list in every mode, its
// file list file by file in trace mode, each with the chain's date, and
// loads the prepared style sheet when the file list holds one.
TEST_F(StyleSheetListsTest, StartPageWritesTheDispatchersTags) {
  // The start changed on day 5 and its base on day 6, so the later day 6 must appear in the
  // queries of the start's own files too. The base has a script for trace mode only, which
  // separates the two runs below.
  Chain({{{"f.js@1", "t.css@1"}, {"r.js@1", "s.css"}, 1, 5}, {{}, {"u.js#3"}, -1, 6}});
  WytGuiBase::AnsiStr page;
  StartPageArguments arguments;
  arguments.out = &page;
  arguments.dispatcher = Object(kDispatcher);
  arguments.script_base = WytGuiBase::AnsiStr("../tmp/dx/");
  arguments.style_base = WytGuiBase::AnsiStr("../tmp/tb/");
  const std::string r1 = Reference(1);
  const std::string q = "?20200106T000000Z";
  const std::string resources = "\n<script src=\"../tmp/dx/" + r1 + "/r.js" + q +
                                "\" type=\"text/javascript\"></script>"
                                "\n<link rel='stylesheet' type='text/css' href='../tmp/tb/s.css" +
                                q + "' />";
  ASSERT_EQ(WriteStartPage(arguments, {}), S_OK);
  std::string written(page.View());
  // One joined text is searched for, so it also proves the order and that nothing stands between
  // the resource tags and const.js.
  EXPECT_NE(written.find(resources + "\n<script src=\"../tmp/dx/const.js" + q), std::string::npos)
      << written;
  EXPECT_EQ(written.find("f.js"), std::string::npos);
  // The prepared style sheet is loaded because the file list holds t.css, though no tag for that
  // file is written in this mode.
  EXPECT_NE(written.find("zirkreq.first(null, ['../tmp/tb/ovtstyle.css" + q +
                         "','../tmp/dx/ovtscript.js" + q + "'])"),
            std::string::npos);

  arguments.trace = true;
  ASSERT_EQ(WriteStartPage(arguments, {}), S_OK);
  written = std::string(page.View());
  // This script belongs to no object, so its reference is empty and two slashes follow each other.
  // Its list comes from the base, which puts it ahead of the start's resources.
  const std::string base_trace_script =
      "\n<script src=\"../tmp/dx//u.js" + q + "\" type=\"text/javascript\"></script>";
  EXPECT_NE(
      written.find(base_trace_script + resources + "\n<script src=\"../tmp/dx/" + r1 + "/f.js" + q +
                   "\" type=\"text/javascript\"></script>"
                   "\n<link rel='stylesheet' type='text/css' href='../tmp/tb/" +
                   r1 + "_t.css" + q + "' />"),
      std::string::npos)
      << written;
}

}  // namespace
