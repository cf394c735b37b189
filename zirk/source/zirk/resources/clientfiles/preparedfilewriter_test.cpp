// The prepared-file writer and the records and rules the preparation steps
// share, called directly.
#include "resources/clientfiles/preparedfilewriter.h"

#include "resources/clientfiles/combinedfiles.h"
#include "resources/clientfiles/constantsubstitution.h"
#include "resources/clientfiles/entrykind.h"
#include "resources/clientfiles/fileentry.h"
#include "resources/clientfiles/preparedfiletable.h"
#include "resources/clientfiles/schemacompression.h"
#include "resources/testing/resourcestest.h"
#include "wytgui/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

class PreparedFileWriterTest : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    Login(kAnna);
    directory_ = (Dir() / "out").string();
    std::filesystem::create_directories(directory_);
  }

  static JuxLib::CJuxContent Content(const char* text) {
    JuxLib::CJuxContent content = JuxLib::CJuxRuntime::CreateContent();
    EXPECT_EQ(content.SetContent(JuxLib::CJuxTransaction(), text, 1, 65001), S_OK);
    return content;
  }
  // A content whose file is gone, so that the kernel cannot read it.
  JuxLib::CJuxContent Unreadable() {
    const std::string path = (Dir() / "gone.txt").string();
    std::ofstream(path) << "gone";
    JuxLib::CJuxContent content = JuxLib::CJuxRuntime::CreateContent();
    EXPECT_EQ(content.SetFile(path.c_str(), false), S_OK);
    std::filesystem::remove(path);
    return content;
  }
  static JuxLib::CJuxValueArray List(const std::vector<CJuxValue>& values) {
    JuxLib::CJuxValueArray list;
    for (const CJuxValue& value : values) EXPECT_EQ(list.Append(value), S_OK);
    return list;
  }
  std::string Read(const char* name) const {
    std::ifstream in(directory_ + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  void Earlier() { std::ofstream(directory_ + "/out.js") << "earlier"; }

  std::string directory_;
};

// The layout: the mark, each content and a line feed, the footer. What
// fails leaves the earlier file whole and nothing unfinished beside it.
TEST_F(PreparedFileWriterTest, WritesWholeFilesOrKeepsTheEarlierOne) {
  PrepareContext context{JuxLib::CJuxTransaction()};
  const PreparedFile file{directory_, "out.js"};
  Earlier();
  EXPECT_EQ(WritePreparedFile(context, file, CJuxValue(), CJuxValue(), "F", false, nullptr), S_OK);
  EXPECT_EQ(Read("out.js"), "earlier") << "no contents write nothing";

  const HRESULT unreadable =
      WritePreparedFile(context, file, List({Content("one"), Unreadable(), Content("three")}),
                        CJuxValue(), "F", false, nullptr);
  EXPECT_TRUE(FAILED(unreadable));
  EXPECT_NE(unreadable, OLE_E_BLANK) << "the kernel's error";
  EXPECT_EQ(Read("out.js"), "earlier");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.js"});

  EXPECT_EQ(WritePreparedFile(context, file, List({Content("one"), CJuxValue(), Content("two")}),
                              Date(3), "\nF", false, nullptr),
            S_OK);
  EXPECT_EQ(Read("out.js"), "\xEF\xBB\xBFone\ntwo\n\nF");
  std::int64_t seconds = 0;
  ASSERT_TRUE(WytGuiBase::File(file.Path()).GetModificationTime(&seconds));
  std::int64_t wanted = 0;
  ASSERT_TRUE(ToFileTime(Date(3), wanted));
  EXPECT_EQ(seconds, wanted);

  EXPECT_EQ(WritePreparedText(context, file, ""), S_OK);
  EXPECT_EQ(Read("out.js"), "\xEF\xBB\xBFone\ntwo\n\nF") << "an empty text keeps the file";
  EXPECT_EQ(WritePreparedText(context, file, "var OVT = {};"), S_OK);
  EXPECT_EQ(Read("out.js"), "\xEF\xBB\xBFvar OVT = {};");
  EXPECT_TRUE(FAILED(WritePreparedText(context, {directory_ + "/missing", "x.js"}, "x")));
  EXPECT_EQ(Names(), std::vector<std::string>{"out.js"});
}

TEST_F(PreparedFileWriterTest, SubstitutesWholeConstantNames) {
  const ClientConstants constants{{"SIZE", "B"}, {"7", "'x'"}};
  struct Case {
    const char* text;
    const char* substituted;
  } cases[] = {
      {"OVT.SIZE", "7"},
      {"OVT.SIZEMAX", "OVT.SIZEMAX"},
      {"OVT.SIZE_MAX", "7_MAX"},
      {"a(OVT.SIZE,OVT.SIZE)", "a(7,7)"},
      {"xOVT.SIZE", "x7"},
      {"OVT.SIZE\xC3\xA4", "OVT.SIZE\xC3\xA4"},
      {"OVT.B+OVT.Bc", "'x'+OVT.Bc"},
      {"OVT.size", "OVT.size"},
  };
  for (const Case& c : cases) {
    PrepareContext context{JuxLib::CJuxTransaction()};
    std::string text = c.text;
    SubstituteClientConstants(context, constants, text);
    EXPECT_EQ(text, c.substituted) << c.text;
  }
  PrepareContext context{JuxLib::CJuxTransaction()};
  std::string text = "OVT.B; OVT.B; OVT.SIZEMAX";
  SubstituteClientConstants(context, constants, text);
  EXPECT_EQ(context.used_constants, std::vector<std::string>{"B"});
}

TEST_F(PreparedFileWriterTest, ShortensTheSchemasTheTextNames) {
  struct Case {
    const char* text;
    const char* shortened;
    bool fails;
  } cases[] = {
      {"CompressJSON(commonmenu) m$menuEntry m$text m$menuEntryX",
       "CompressJSON(commonmenu) Ma e m$menuEntryX", false},
      {"m$menuEntry without a marker", "m$menuEntry without a marker", false},
      {"CompressJSON() m$text", "CompressJSON() m$text", false},
      {"CompressJSON(No.Such.Control) m$text", "CompressJSON(No.Such.Control) m$text", true},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    const HRESULT hr = CompressClientSchemas(text);
    EXPECT_EQ(FAILED(hr), c.fails) << c.text;
    EXPECT_EQ(text, c.shortened);
  }
}

// The const.js text: names as literals, values as given; without separate
// entries only the constants the scripts used.
TEST_F(PreparedFileWriterTest, ConstantScript) {
  const ClientConstants constants{{"A", "B", "C\"</script>"}, {"1", "'x'", "2"}};
  EXPECT_EQ(ClientConstantScript(constants, {"A", "B"}, false), "var OVT = {\"A\":1,\"B\":'x'};");
  EXPECT_EQ(ClientConstantScript(constants, {"B"}, false), "var OVT = {\"B\":'x'};");
  EXPECT_EQ(ClientConstantScript(constants, {}, true),
            "var OVT = {\"A\":1,\"B\":'x',\"C\\\"\\u003C/script>\":2};");
  EXPECT_EQ(ClientConstantScript(constants, {}, false), "");
}

TEST_F(PreparedFileWriterTest, EntryKinds) {
  using enum EntryKind;
  struct Case {
    EntryList list;
    const char* extension;
    const char* name;
    EntryKind kind;
  } cases[] = {
      {EntryList::kResources, "js", "a.js", kPlainFile},
      {EntryList::kResources, "map", "a.js.map", kPlainFile},
      {EntryList::kResources, "CSS", "a.css", kThemeStyle},
      {EntryList::kResources, "map", "a.css.map", kThemeStyle},
      {EntryList::kResources, "Zip", "a.zip", kArchive},
      {EntryList::kResources, "png", "a.png", kPlainFile},
      {EntryList::kFiles, "JS", "a.js", kScript},
      {EntryList::kFiles, "scss", "helpers.scss", kThemeStyle},
      {EntryList::kFiles, "scss", "sizes.scss", kThemeStyle},
      {EntryList::kFiles, "scss", "Helpers.scss", kJoinedStyle},
      {EntryList::kFiles, "css", "a.css", kJoinedStyle},
      {EntryList::kFiles, "zip", "a.zip", kArchive},
      {EntryList::kFiles, "png", "a.png", kCachedPlainFile},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyEntry(c.list, c.extension, c.name), c.kind) << c.name << " " << c.extension;
  }
}

TEST_F(PreparedFileWriterTest, NamesThatAreOnePathSegment) {
  for (const char* name : {"a.js", "..a", "a..", ".hidden", "ä.js"})
    EXPECT_TRUE(IsPathSegment(name)) << name;
  for (std::string_view name : {"", ".", "..", "../x.js", "a/b.js", "a\\b.js", "/abs"})
    EXPECT_FALSE(IsPathSegment(name)) << name;
  EXPECT_FALSE(IsPathSegment(std::string_view("a\0b", 3)));
}

// The table links one file per content hash; a path written anew is
// forgotten, alone or with everything below a directory.
TEST_F(PreparedFileWriterTest, PreparedFileTable) {
  EXPECT_EQ(CachedFileTable::BucketOf(""), 0u);
  EXPECT_EQ(CachedFileTable::BucketOf("a"), 97u);
  EXPECT_EQ(CachedFileTable::BucketOf("ab"), (97u * 31 + 98) % 997);
  EXPECT_EQ(CachedFileTable::BucketOf("\xFF"), 0xFFFFFFFFu % 997);
  EXPECT_EQ(CachedFileTable::BucketOf(std::string(31, 'a') + "x"),
            CachedFileTable::BucketOf(std::string(31, 'a') + "y"));
  CachedFileTable table;
  table.Insert("h1", "/r/d/a.png");
  table.Insert("h1", "/r/e/a.png");
  table.Insert("h2", "/r/d/sub/b.png");
  std::string path;
  ASSERT_TRUE(table.Find("h1", path));
  EXPECT_EQ(path, "/r/d/a.png") << "the first record stays";
  table.ForgetPath("/r/d/a.png");
  EXPECT_FALSE(table.Find("h1", path));
  table.ForgetPath("/r/d/");
  EXPECT_FALSE(table.Find("h2", path));
}

// An entry without its own owner takes JUX.1.1.1.144; a date-time keeps
// its second whatever its milliseconds and zone; no date, no time.
TEST_F(PreparedFileWriterTest, FileEntriesAndDates) {
  constexpr JuxLib::ObjectId kEntryType = JuxLib::MakeId(2400, 60);
  JuxLib::ModelBuilder builder;
  builder.AggregateType(kEntryType, "FileEntry",
                        {JuxId_filename, JuxId_fileobject, JuxId_objcomponent, JuxId_filecontent});
  ASSERT_TRUE(builder.Commit()) << builder.GetError();
  JuxLib::CJuxAggregate aggregate = JuxLib::CJuxAggregate::Create(Object(kEntryType));
  ASSERT_EQ(
      aggregate.SetAttributeValue(Object(JuxId_objcomponent), Object(JuxId_DefaultDispatcher), 0),
      S_OK);
  ASSERT_EQ(
      aggregate.SetAttributeValue(Object(JuxId_filename), JuxLib::CJuxString::FromCStr("x.js"), 0),
      S_OK);
  EXPECT_EQ(ReadFileEntry(aggregate).Key(), "OVTZIRK:DefaultDispatcher::x.js");

  JuxLib::PackedDateTime plain;
  JuxLib::PackedDateTime detailed;
  ASSERT_TRUE(JuxLib::PackKernelDateTime(plain, 2024, 5, 6, 7, 8, 9, 0, 0));
  ASSERT_TRUE(JuxLib::PackKernelDateTime(detailed, 2024, 5, 6, 7, 8, 9, 987, -90));
  CJuxValue a;
  CJuxValue b;
  JuxLib::MakeDateTimeValue(a, plain);
  JuxLib::MakeDateTimeValue(b, detailed);
  std::int64_t seconds_a = 0;
  std::int64_t seconds_b = 0;
  ASSERT_TRUE(ToFileTime(a, seconds_a));
  ASSERT_TRUE(ToFileTime(b, seconds_b));
  EXPECT_EQ(seconds_a, seconds_b);
  EXPECT_FALSE(ToFileTime(JuxLib::CJuxString::FromCStr("2024-05-06"), seconds_a));
  EXPECT_FALSE(ToFileTime(CJuxValue(), seconds_a));
  EXPECT_TRUE(IsLater(a, CJuxValue()));
  EXPECT_FALSE(IsLater(a, b));
}

}  // namespace
