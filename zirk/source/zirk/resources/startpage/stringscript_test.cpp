/*
 * Checks how the string objects of a dispatcher chain turn into the script text that defines
 * OVTSTR and OVTFOREIGNSTR. The tests commit a small model and then read it at one stage after
 * another: the bare table, the strings of a chain, the built script, the cache of built scripts,
 * and a whole start page read back through node. Expected texts are compared byte for byte, so
 * entry order and the comma after each entry count too.
 */
#include "resources/startpage/stringscript.h"

#include "juxlib/valueconvert.h"
#include "resources/startpage/foreignstrings.h"
#include "resources/startpage/startpage.h"
#include "resources/testing/languagetest.h"
#include "resources/testing/startpagecheck.h"
#include "wytgui/ansichar.h"
#include "wytgui/escape.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;

class StringScriptTest : public LanguageTest {
 protected:
  static constexpr ObjectId kDispatcher = MakeId(2400, 300);
  static constexpr ObjectId kBase = MakeId(2400, 301);

  void SetUp() override {
    LanguageTest::SetUp();
    MakeLanguages(kEnglish);
  }

  // A string object with the key text `key` and `texts` in its names.
  static void MakeString(ObjectId id, const char* key, const JuxLib::LanguageTexts& texts) {
    JuxLib::ModelBuilder builder;
    builder.SetEntry(key);
    builder.String(id, "", texts);
    builder.Set(id, JuxId_langcode, CJuxString::FromCStr(key));
    // A failed ASSERT_TRUE leaves this helper but not the test that called it; the test then runs
    // on with a model that lacks the string.
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }

  // `base` is 0 for a dispatcher without a base; the attribute is then left unset.
  struct Dispatcher {
    ObjectId id;
    std::vector<ObjectId> strings;
    ObjectId base;
  };
  // Runs in two passes so that a dispatcher can name a base that stands later in the list. The
  // cycle of kDispatcher and kBase needs this: whichever comes first refers to one that a single
  // pass would not have declared yet.
  static void MakeDispatchers(const std::vector<Dispatcher>& dispatchers) {
    JuxLib::ModelBuilder builder;
    builder.SetEntry("dispatchers");
    for (const Dispatcher& dispatcher : dispatchers)
      builder.Object(dispatcher.id, JuxId_Dispatcher);
    for (const Dispatcher& dispatcher : dispatchers) {
      builder.Set(dispatcher.id, JuxId_dispatcherstrings, Objects(dispatcher.strings));
      if (dispatcher.base != 0) {
        builder.Set(dispatcher.id, JuxId_dispatcherbase, Objects({dispatcher.base}));
      }
    }
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }

  static std::vector<std::string> Tables(const std::vector<ObjectId>& languages,
                                         const std::vector<ObjectId>& strings) {
    const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    return FormatStringTable(transaction, Objects(languages), Objects(strings));
  }
};

TEST_F(StringScriptTest, KeysComeFromTheTextWithoutItsPrefix) {
  struct Case {
    const char* text;
    const char* key;
  };
  // One prefix goes, then an underscore, then the rest is put in capitals. The longer prefix wins:
  // "Stringer" gives "ER", not "INGER", while "Strasse" only has "Str" to lose. Removal happens
  // once, so "STRING_STRX" keeps "STRX". "_lead" loses its underscore without any prefix, and a
  // text that is nothing but a prefix gives an empty key and still gets its entry.
  const Case cases[] = {
      {"StrTitle", "TITLE"},
      {"STRING_TITLE", "TITLE"},
      {"StringFooBar", "FOOBAR"},
      {"STR_FOOBAR", "FOOBAR"},
      {"STRING_STRX", "STRX"},
      {"string", ""},
      {"Str", ""},
      {"st", "ST"},
      {"_lead", "LEAD"},
      {"Stringer", "ER"},
      {"Strasse", "ASSE"},
      {"x}'y", "X}'Y"},
  };
  std::vector<ObjectId> strings;
  std::string expected;
  ObjectId id = MakeId(2400, 400);
  for (const Case& c : cases) {
    MakeString(id, c.text, {{kEnglish, c.text}});
    // The string was made under the present id; the increment here gives the next case its own
    // object.
    strings.push_back(id++);
    expected += WytGuiBase::ExtendedQuote(c.key) + ":" + WytGuiBase::ExtendedQuote(c.text) + ",";
  }
  EXPECT_EQ(Tables({kEnglish}, strings), std::vector<std::string>{expected})
      << "in the objects' order";
}

TEST_F(StringScriptTest, OneEntryPerObjectAndLanguage) {
  const ObjectId title = MakeId(2400, 400);
  const ObjectId heading = MakeId(2400, 401);
  const ObjectId lines = MakeId(2400, 402);
  const ObjectId silent = MakeId(2400, 403);
  const ObjectId error = MakeId(2400, 404);
  // `title` and `heading` share the key TITLE but are different objects, so both entries stay.
  // `title` is passed twice below and written once, and `silent`, which has no text in any
  // language, writes no entry.
  MakeString(title, "StrTitle", {{kEnglish, "Title"}, {kGerman, "Titel"}});
  MakeString(heading, "STRING_TITLE", {{kEnglish, "Heading"}});
  MakeString(lines, "StrLines", {{kEnglish, "one\ntwo \"2\""}});
  MakeString(silent, "StrSilent", {});
  // An error object keeps its text in JUX.1.1.1.148, not in its names.
  JuxLib::ModelBuilder builder;
  // The name "Name" is there to be ignored: the expected tables show "Failed" and "Fehler" from
  // the text attribute instead.
  builder.Error(error, "", {{kEnglish, "Name"}});
  builder.Set(error, JuxId_langcode, CJuxString::FromCStr("StrFailed"));
  builder.Set(error, JuxId_stringtexts,
              JuxLib::ModelBuilder::LanguageList({{kEnglish, "Failed"}, {kGerman, "Fehler"}}));
  ASSERT_TRUE(builder.Commit()) << builder.GetError();

  const std::vector<std::string> tables =
      Tables({kEnglish, kAustrian}, {title, heading, title, lines, silent, error});
  EXPECT_EQ(tables, (std::vector<std::string>{
                        R"("TITLE":"Title","TITLE":"Heading","LINES":"one\ntwo \"2\"",)"
                        R"("FAILED":"Failed",)",
                        // German (Austria) reads German along its chain, else
                        // the default language, English.
                        R"("TITLE":"Titel","TITLE":"Heading","LINES":"one\ntwo \"2\"",)"
                        R"("FAILED":"Fehler",)"}));
  EXPECT_EQ(Tables({}, {title}), std::vector<std::string>{}) << "no language, no table";
}

TEST_F(StringScriptTest, TheChainsStringsUpToADispatcherMetAgain) {
  const ObjectId a = MakeId(2400, 400);
  const ObjectId b = MakeId(2400, 401);
  const ObjectId c = MakeId(2400, 402);
  MakeString(a, "StrA", {{kEnglish, "a"}});
  MakeString(b, "StrB", {{kEnglish, "b"}});
  MakeString(c, "StrC", {{kEnglish, "c"}});
  // The two dispatchers are each other's base and share `b`. From kDispatcher the walk reads a, b,
  // then b, c, and stops on meeting kDispatcher again, so the table is A, B, C with B once. From
  // kBase the same model gives B, C, A.
  MakeDispatchers({{kDispatcher, {a, b}, kBase}, {kBase, {b, c}, kDispatcher}});
  Configure(JuxId_foreignterms,
            JuxLib::ModelBuilder::LanguageList({{kEnglish, "Ruzoz"}, {kGerman, "Akte"}}));
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  // The strings have English texts only, so the German table falls back to them. The foreign terms
  // leave out the language asked for: German gets the "en" list, English the "de" list.
  const LanguageStrings strings =
      CollectLanguageStrings(transaction, Object(kGerman), Object(kDispatcher));
  EXPECT_EQ(strings.table, R"("A":"a","B":"b","C":"c",)");
  EXPECT_EQ(strings.foreign, R"(var OVTFOREIGNSTR = {"en":["Ruzoz"]};)");
  EXPECT_EQ(BuildLanguageStringScript(Object(kEnglish), Object(kBase)).View(),
            R"(var OVTSTR = {"B":"b","C":"c","A":"a",};var OVTFOREIGNSTR = {"de":["Akte"]};)");
}

TEST_F(StringScriptTest, NoStringsGiveAnEmptyTable) {
  MakeDispatchers({{kDispatcher, {}, 0}});
  EXPECT_EQ(BuildLanguageStringScript(Object(kEnglish), Object(kDispatcher)).View(),
            "var OVTSTR = {};var OVTFOREIGNSTR = {};");
  // An empty object in place of the dispatcher gives the same two empty tables as a dispatcher
  // without strings.
  EXPECT_EQ(BuildLanguageStringScript(Object(kEnglish), CJuxObject()).View(),
            "var OVTSTR = {};var OVTFOREIGNSTR = {};");
}

TEST_F(StringScriptTest, EachPairIsBuiltOnce) {
  MakeString(MakeId(2400, 400), "StrA", {{kEnglish, "a"}, {kGerman, "A"}});
  MakeDispatchers({{kDispatcher, {MakeId(2400, 400)}, 0}});
  // Kept as references because the test compares addresses later: the first script has to stay
  // where it is while scripts for further pairs are added.
  const WytGuiBase::AnsiStr& english = LangScript::GetScript(Object(kEnglish), Object(kDispatcher));
  const WytGuiBase::AnsiStr& german = LangScript::GetScript(Object(kGerman), Object(kDispatcher));
  EXPECT_EQ(english.View(), R"(var OVTSTR = {"A":"a",};var OVTFOREIGNSTR = {};)");
  EXPECT_EQ(german.View(), R"(var OVTSTR = {"A":"A",};var OVTFOREIGNSTR = {};)");
  // A change of the model reaches no script built before it.
  JuxLib::ModelBuilder change;
  change.Names(JuxLib::ObjectKey{MakeId(2400, 400), 0}, {{kEnglish, "changed"}});
  ASSERT_TRUE(change.Commit()) << change.GetError();
  EXPECT_EQ(&LangScript::GetScript(Object(kEnglish), Object(kDispatcher)), &english);
  EXPECT_EQ(&LangScript::GetScript(Object(kGerman), Object(kDispatcher)), &german);
  EXPECT_EQ(german.View(), R"(var OVTSTR = {"A":"A",};var OVTFOREIGNSTR = {};)");
  // French was not asked for before the change, so its script is built now and falls back to the
  // new English text.
  EXPECT_EQ(LangScript::GetScript(Object(kFrench), Object(kDispatcher)).View(),
            R"(var OVTSTR = {"A":"changed",};var OVTFOREIGNSTR = {};)")
      << "a pair asked for later reads the model as it is then";
}

// Eight threads ask for the same and for different pairs at once, and for
// the JSON texts of shared entries: each pair and each entry is built once,
// and every caller gets that one text.
TEST_F(StringScriptTest, ConcurrentFirstAsksShareOneBuild) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 200;
  std::vector<CJuxObject> objects;
  // Sixteen objects: the first eight serve as languages, the last eight as dispatchers.
  for (ObjectId id = MakeId(2400, 500); id < MakeId(2400, 500 + 2 * kThreads); ++id) {
    objects.push_back(Object(id));
  }
  const CJuxValue terms = JuxLib::ModelBuilder::LanguageList(
      {{kEnglish, "Ruzoz"}, {kGerman, "Akte"}, {kFrench, "Dossier"}});
  for (int round = 0; round < kRounds; ++round) {
    // A new cache per round makes the first ask for each pair a race again; with one cache for all
    // rounds only round 0 would test it.
    LangScriptCache cache;
    const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    const ForeignStringCache foreign(transaction, terms);
    std::mutex mutex;
    std::map<std::pair<std::int64_t, std::int64_t>, int> builds;
    const LangScriptCache::Build build = [&](const CJuxObject& language,
                                             const CJuxObject& dispatcher) {
      // Builds of different pairs may run at the same time, so the shared map needs a lock of its
      // own.
      const std::lock_guard lock(mutex);
      ++builds[{language.GetID(), dispatcher.GetID()}];
      return WytGuiBase::AnsiStr(std::to_string(language.GetID()) + "/" +
                                 std::to_string(dispatcher.GetID()));
    };
    // Both outer vectors get their full size before the threads start, and a thread touches only
    // the element at its own index, so these need no lock.
    std::vector<std::vector<const WytGuiBase::AnsiStr*>> scripts(kThreads);
    std::vector<std::vector<WytGuiBase::AnsiStr::Imp*>> texts(kThreads);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      // `t` is captured by value because the loop changes it while the threads run. The counter
      // then holds them until all eight have started, so that their first asks fall together.
      threads.emplace_back([&, t] {
        ready.fetch_add(1);
        while (ready.load() < kThreads) std::this_thread::yield();
        // Every thread asks for the pairs (0, d) for all d, and (t, t).
        for (int d = 0; d < kThreads; ++d) {
          scripts[t].push_back(&cache.Get(objects[0], objects[kThreads + d], build));
        }
        scripts[t].push_back(&cache.Get(objects[t], objects[t], build));
        for (const LanguageEntry& entry : foreign.GetEntries()) {
          texts[t].push_back(GetJSON(entry).GetImp());
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (const auto& [pair, count] : builds) ASSERT_EQ(count, 1) << "round " << round;
    // Eight pairs (0, 8) to (0, 15) are asked for by every thread, and eight pairs (0, 0) to (7,
    // 7) by one thread each. None coincide, which makes 16 builds.
    ASSERT_EQ(builds.size(), 2u * kThreads) << "round " << round;
    for (int t = 1; t < kThreads; ++t) {
      // The last pointer is left out, as it belongs to the thread's own pair (t, t). The others
      // must be the same addresses in all threads, not just equal texts.
      ASSERT_EQ(std::vector(scripts[t].begin(), scripts[t].end() - 1),
                std::vector(scripts[0].begin(), scripts[0].end() - 1));
      ASSERT_EQ(texts[t], texts[0]);
    }
    for (int t = 0; t < kThreads; ++t) {
      ASSERT_EQ(scripts[t].back()->View(),
                std::to_string(objects[t].GetID()) + "/" + std::to_string(objects[t].GetID()));
    }
    ASSERT_EQ(WytGuiBase::AnsiStr::Share(texts[0][2]).View(), R"("fr":["Dossier"])");
  }
}

TEST_F(StringScriptTest, ClientConstantsOfEnumerationsAndObjects) {
  const ObjectId enumeration = MakeId(2400, 400);
  const ObjectId folder = MakeId(2400, 401);
  JuxLib::ModelBuilder builder;
  builder.EnumerationType(enumeration, "Kind", {{0, "zero", {}}, {1, "one", {}}, {2, "two", {}}});
  builder.String(folder, "", {});
  ASSERT_TRUE(builder.Commit()) << builder.GetError();
  // Excludes the entry with value 1, so "one" drops out of the constants while "zero" and "two"
  // keep their own values 0 and 2.
  JuxLib::CJuxAggregate excluded = JuxLib::CJuxAggregate::Create(Object(JuxLib::Meta::kEnumEntry));
  ASSERT_EQ(excluded.SetAttributeValue(Object(JuxLib::Meta::kEnumValue),
                                       JuxLib::CJuxInteger::FromInt64(1)),
            S_OK);
  JuxLib::CJuxValueArray excluded_list;
  ASSERT_EQ(excluded_list.Append(excluded), S_OK);
  JuxLib::ModelBuilder values;
  values.Set(enumeration, JuxId_enumexcluded, excluded_list);
  values.Set(folder, JuxId_langcode, CJuxString::FromCStr("StrFolder"));
  ASSERT_TRUE(values.Commit()) << values.GetError();

  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const ClientConstants constants =
      CollectClientConstants(transaction, Objects({enumeration, folder}));
  // Names and values run in parallel, index by index. The string object's name keeps its "Str"
  // prefix, unlike a table key, and its value is the object's address in double quotes.
  EXPECT_EQ(constants.names, (std::vector<std::string>{"zero", "two", "StrFolder"}));
  EXPECT_EQ(constants.values,
            (std::vector<std::string>{"0", "2", "\"" + Address(Object(folder)) + "\""}));
}

// A browser reads the start page's string scripts back: every key, text and
// term as the model holds it, whatever characters it has.
TEST_F(StringScriptTest, BrowserReadsTheTablesBack) {
  if (!std::filesystem::exists("/usr/bin/node")) GTEST_SKIP() << "no /usr/bin/node";
  const std::vector<std::string> nasty = {"it's",
                                          "back\\slash",
                                          "}",
                                          "</script><!--<script>",
                                          "\xF0\x9F\x93\x81 folder",
                                          "line\nbreak\r\n",
                                          "\xE2\x80\xA8sep\"q\""};
  std::vector<ObjectId> strings;
  nlohmann::json english = nlohmann::json::object();
  JuxLib::LanguageTexts terms;
  ObjectId id = MakeId(2400, 400);
  for (const std::string& text : nasty) {
    // The prefix "Str" is stripped again when the key is made, so the expected key is the text in
    // capitals. A text starting with "ing" or "_" would lose that part as well and not match.
    const std::string key = "Str" + text;
    MakeString(id, key.c_str(), {{kEnglish, text + "!"}, {kGerman, "de " + text}});
    strings.push_back(id++);
    std::string upper = text;
    for (char& c : upper) c = WytGuiBase::AnsiChar::ToUpper(c);
    english[upper] = text + "!";
    // The terms are German because a page lists terms of languages other than its own; the page is
    // expected to be English and to hold them under "de".
    terms.push_back({kGerman, text});
  }
  MakeDispatchers({{kDispatcher, strings, 0}});
  Configure(JuxId_foreignterms, JuxLib::ModelBuilder::LanguageList(terms));
  Login(kAnna);

  WytGuiBase::AnsiStr page;
  StartPageArguments arguments;
  arguments.out = &page;
  arguments.dispatcher = Object(kDispatcher);
  arguments.script_base = WytGuiBase::AnsiStr("../tmp/dx/");
  arguments.style_base = WytGuiBase::AnsiStr("../tmp/tb/");
  ASSERT_EQ(WriteStartPage(arguments, {}), S_OK);
  const nlohmann::json checks = nlohmann::json::array({{{"what", "nasty texts"},
                                                        {"page", std::string(page.View())},
                                                        {"strings", english},
                                                        {"foreign", {{"de", nasty}}}}});
  EXPECT_EQ(CheckStartPages(checks), 0);
}

}  // namespace
