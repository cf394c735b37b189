// The client files of control classes, in the order a page loads them, and
// the completion of a definition with them and its parameter dictionary.
#include "viewtree/controlclientfiles/controlclientfiles.h"

#include "h/juxrefs.h"
#include "h/versionquery.h"
#include "state/testing/cachemodel.h"
#include "viewtree/controlclientfiles/clientfilepath.h"
#include "viewtree/controldefinitions/completecontroldefinition.h"
#include "viewtree/setup/controldefinition.h"

#include <gtest/gtest.h>
#include <time.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

constexpr ObjectId kPlainClass = MakeId(2100, 200);
constexpr ObjectId kStylesOnly = MakeId(2100, 201);
constexpr ObjectId kScriptsOnly = MakeId(2100, 202);
// No list is set for this class, so both modes must give an empty result for it.
constexpr ObjectId kNoFiles = MakeId(2100, 203);
constexpr ObjectId kFullClass = MakeId(2100, 204);
constexpr ObjectId kLibrary = MakeId(2100, 210);
constexpr ObjectId kLanguageLibrary = MakeId(2100, 211);
constexpr ObjectId kFileObject = MakeId(2100, 220);
constexpr ObjectId kFileType = MakeId(2100, 230);

CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }

// The characters are copied into the returned string before the temporary that owns them ends with
// the statement.
std::string Reference(ObjectId id) {
  return JuxLib::CJuxString::GetChars(
      JuxLib::Store::Get().MakeObject(id).GetSimpleReference(false));
}

std::vector<std::string> Texts(const CJuxValueArray& list) {
  std::vector<std::string> texts;
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    texts.emplace_back(JuxLib::CJuxString::GetChars(list[i]));
  }
  return texts;
}

class ControlClientFilesTest : public CacheModelTest {
 protected:
  void SetUp() override {
    SetSetting("TZ", "CET-1");
    // "CET-1" is one hour ahead of universal time with no summer time. The C library takes up a
    // changed TZ only reliably after tzset, and the zone must stand before the base SetUp builds
    // the model with its local change times.
    tzset();
    CacheModelTest::SetUp();
    SetLists();
  }
  void TearDown() override {
    CacheModelTest::TearDown();
    // Runs after the base teardown, so that the C library follows whatever TZ holds by then.
    tzset();
  }

  void Build(JuxLib::ModelBuilder& b) override {
    b.AggregateType(kFileType, "File", {JuxId_filename, JuxId_fileobject});
    b.AddClassAttributes(Meta::kComponentObject,
                         {JuxId_lookfiles, JuxId_lookchanged, JuxId_controllibraries,
                          JuxId_languagevariants, JuxId_controlprogid});
    const ObjectId objects[] = {kPlainClass, kStylesOnly, kScriptsOnly,     kNoFiles,
                                kFullClass,  kLibrary,    kLanguageLibrary, kFileObject};
    // The position in the array is the second of the change: kPlainClass is 0 and gets 14:07:00,
    // kFileObject is 7 and gets 14:07:07. As no two objects share a time, a path that carries
    // another object's query fails the comparison.
    for (int i = 0; i < static_cast<int>(std::size(objects)); ++i) {
      b.Object(objects[i], Meta::kComponentObject, "object" + std::to_string(i));
      b.Set(objects[i], JuxId_lookchanged, ChangeTime(i));
    }
  }

  // The lists, once the types and objects they name exist.
  static void SetLists() {
    // The mixed case of "b.CSS" here and "y.JS" below checks that endings are matched in any case.
    Set(Object(kPlainClass), JuxId_lookfiles, Files({"a.js", "b.CSS"}));
    // "x.scss" ends in "css" and so brings the style-sheet bundle, though it has no ".css" ending.
    Set(Object(kStylesOnly), JuxId_lookfiles, Files({"x.scss"}));
    // "notes.txt" matches neither ending and must leave no path in either list.
    Set(Object(kScriptsOnly), JuxId_lookfiles, Files({"y.JS", "notes.txt"}));
    Set(Object(kFullClass), JuxId_lookfiles, Files({"a.js", "b.css"}));
    CJuxValueArray libraries;
    libraries.Append(Object(kLibrary));
    libraries.Append(Object(kLanguageLibrary));
    Set(Object(kFullClass), JuxId_controllibraries, libraries);
    // Only the second library gets variants, so its expected path has "_en" before ".js" while the
    // first library's has no suffix.
    Set(Object(kLanguageLibrary), JuxId_languagevariants, Variants());
    Set(Object(kFullClass), JuxId_languagevariants, Variants());
  }

  // Each object changed at its own second of 5 March 2024, 14:07 local time.
  static CJuxValue ChangeTime(int second) {
    CJuxValueArray list;
    list.Append(JuxLib::CJuxDateTime::FromDateTime({2024, 3, 5, 14, 7, second}));
    return list;
  }

  // File entries of those names; "a.js" has a file object.
  static CJuxValue Files(std::initializer_list<const char*> names) {
    CJuxValueArray list;
    for (const char* name : names) {
      JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(kFileType));
      entry.SetAttributeValue(Object(JuxId_filename), Text(name));
      // Other names leave the file object blank, which is why the trace path of "y.JS" is expected
      // as "/y.JS" with nothing before the slash.
      if (std::string(name) == "a.js") {
        entry.SetAttributeValue(Object(JuxId_fileobject), Object(kFileObject));
      }
      list.Append(entry);
    }
    return list;
  }

  // A German and an English variant.
  static CJuxValue Variants() {
    CJuxValueArray list;
    // German is put first while the expected paths end in "_en", so code that simply took the
    // first variant would fail.
    for (const ObjectId language : {kGerman, kEnglish}) {
      JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(Meta::kLanguageString));
      entry.SetAttributeValue(Object(Meta::kLangLanguage), Object(language));
      list.Append(entry);
    }
    return list;
  }

  // `pattern` with "$r" the class's reference, "$q" its version query,
  // "$e" the reference of the file object, "$1" and "$2" the library's
  // reference and query.
  static std::string Expand(std::string pattern, ObjectId control_class) {
    const std::pair<std::string, std::string> names[] = {
        {"$r", Reference(control_class)},
        {"$q", Query(control_class)},
        {"$e", Reference(kFileObject)},
        {"$1", Reference(kLibrary) + ".js" + Query(kLibrary)},
        {"$2", Reference(kLanguageLibrary) + "_en.js" + Query(kLanguageLibrary)},
    };
    for (const auto& [name, value] : names) {
      // The search goes on behind the inserted value, so a value that held its own placeholder
      // could not loop for ever. For example "lib/$2" becomes "lib/", the library's reference,
      // "_en.js" and the library's query.
      for (std::size_t at = pattern.find(name); at != std::string::npos;
           at = pattern.find(name, at + value.size())) {
        pattern.replace(at, name.size(), value);
      }
    }
    return pattern;
  }

  static std::string Query(ObjectId id) {
    return std::string(
        DateTimeVersionQuery(ObjectGetDateTime_lookchanged(Object(id), JuxLib::CJuxTransaction()))
            .View());
  }

  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(ControlClientFilesTest, TheVersionQueryIsTheUniversalTimeWithoutSeparators) {
  EXPECT_EQ(Query(kPlainClass), "?20240305T130700Z") << "14:07 in CET is 13:07 universal";
  // A blank change time gives an empty query, without even the question mark.
  EXPECT_EQ(DateTimeVersionQuery(CJuxValue()).GetLength(), 0u);
}

// The trace paths of single scripts carry the query of the class, not of the file object: for
// kPlainClass "a.js" ends in "?20240305T130700Z", where the file object's own time would give
// 130707.
TEST_F(ControlClientFilesTest, ListsInLoadOrderForNormalAndTraceMode) {
  struct Case {
    ObjectId control_class;
    std::vector<std::string> normal;
    std::vector<std::string> trace;
  } cases[] = {
      {kPlainClass, {"$r.css$q", "$r.js$q"}, {"$e/a.js$q", "$r.css$q"}},
      {kStylesOnly, {"$r.css$q"}, {"$r.css$q"}},
      {kScriptsOnly, {"$r.js$q"}, {"/y.JS$q"}},
      {kNoFiles, {}, {}},
      {kFullClass,
       {"lib/$1", "lib/$2", "$r.css$q", "$r.js$q", "$r_en.js$q"},
       {"lib/$1", "lib/$2", "$e/a.js$q", "$r.css$q", "$r_en.js$q"}},
  };
  for (const Case& c : cases) {
    // Fresh lists for each case, because the function appends to what it is given.
    CJuxValueArray normal;
    CJuxValueArray trace;
    CollectControlClientFiles(transaction_, CJuxObject(), Object(c.control_class), &normal, &trace);
    std::vector<std::string> normal_expected;
    std::vector<std::string> trace_expected;
    for (const std::string& path : c.normal)
      normal_expected.push_back(Expand(path, c.control_class));
    for (const std::string& path : c.trace) trace_expected.push_back(Expand(path, c.control_class));
    EXPECT_EQ(Texts(normal), normal_expected) << Reference(c.control_class);
    EXPECT_EQ(Texts(trace), trace_expected) << Reference(c.control_class);
  }
}

// S_FALSE in the completion value marks a definition that was completed. The full class then has
// five paths in each list: two libraries, one script entry, one style-sheet bundle and one
// language script.
TEST_F(ControlClientFilesTest, CompletionFillsTheListsAndTheBranchAppsOfTheParameterText) {
  struct Case {
    const char* what;
    CJuxValue control;
    const char* parameter_text;
    bool completed;
    const char* branch_apps;
  } cases[] = {
      {"a class with a parameter text", Object(kFullClass), "BranchApps=JUX.1.2.1.3;German\nx=1",
       true, "JUX.1.2.1.3;German"},
      {"a class without one", Object(kFullClass), "", true, nullptr},
      {"the class never completed", *JuxRef_HiddenControl(), "BranchApps=a", false, nullptr},
  };
  for (const Case& c : cases) {
    ControlDefinition definition;
    definition.control_object = c.control;
    definition.prog_id = WytGuiBase::AnsiStr("Given");
    // The parameter text travels in control_name, and completion turns it into the dictionary.
    definition.control_name = WytGuiBase::AnsiStr(c.parameter_text);
    CompleteControlDefinition(definition, transaction_, CJuxObject());
    EXPECT_EQ(definition.prog_id.View(), "Given") << c.what;
    EXPECT_EQ(definition.completion.GetResult() == S_FALSE, c.completed) << c.what;
    // The hidden control must keep both lists empty and its parameters blank, even though its text
    // names BranchApps.
    EXPECT_EQ(definition.normal_files.GetCount(), c.completed ? 5u : 0u) << c.what;
    EXPECT_EQ(definition.trace_files.GetCount(), c.completed ? 5u : 0u) << c.what;
    const JuxLib::CJuxDictionary parameters =
        JuxLib::CJuxDictionary::FromValue(definition.parameters);
    // A null branch_apps stands for no parameters at all, so the value itself must be blank and
    // there is no entry to read.
    if (c.branch_apps == nullptr) {
      EXPECT_FALSE(JuxLib::HasValue(definition.parameters)) << c.what;
      continue;
    }
    EXPECT_STREQ(JuxLib::CJuxString::GetChars(parameters.GetEntryValue("BranchApps")),
                 c.branch_apps)
        << c.what;
    EXPECT_FALSE(parameters.TestEntry("x")) << "only the engine's parameters";
  }
}

}  // namespace
