/*
 * Checks how CopyStartArguments turns parallel lists of names and values, as a request brings
 * them, into entries of a start dictionary. The first test covers the values: which become typed
 * literals, which stay text and which pairs are dropped. The second covers the names: engine
 * entries are refused with a trace line, and an entry the caller set beforehand keeps its value.
 * Both load the test documents first and copy inside a new transaction.
 */
#include "input/startarguments.h"

#include "juxlib/juxruntime.h"
#include "juxlib/testing/documents.h"
#include "juxlib/valueconvert.h"
#include "steps/testing/tracefile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

TEST(StartArgumentsTest, ValuesAreReadAsLiteralsOrKeptAsText) {
  JuxLib::Testing::Documents::Load();
  // The name n comes twice, first with 42 and last with 7, with other pairs between, so the checks
  // on it below tell replacing from appending.
  const std::vector<std::pair<const char*, const char*>> pairs = {{"name", "abc"},
                                                                  {"n", "42"},
                                                                  {"b", "true"},
                                                                  {"x", "hello world"},
                                                                  {"e", "evalexpr(1)"},
                                                                  {"ru", "/back"},
                                                                  {"empty", ""},
                                                                  {"q", "'quoted'"},
                                                                  {"o", "JUX.1.500.1.100"},
                                                                  {"call", "juxuser.x()"},
                                                                  {"n", "7"}};
  std::vector<AnsiStr> names;
  std::vector<AnsiStr> values;
  for (const auto& [name, value] : pairs) {
    names.emplace_back(name);
    values.emplace_back(value);
  }
  JuxLib::CJuxDictionary start = JuxLib::CJuxRuntime::CreateDictionary();
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  ASSERT_EQ(CopyStartArguments(start, names, values, kReservedStartArguments, transaction), S_OK);

  auto text = [&](const char* key) { return JuxLib::KernelText(start.GetEntryValue(key)); };
  EXPECT_EQ(text("name"), "abc");
  EXPECT_EQ(start.GetEntryValue("n").GetTag(), JuxLib::JuxTag::kInteger);
  EXPECT_EQ(start.GetEntryValue("n").ToInteger(), 7) << "a later pair replaces the earlier";
  EXPECT_EQ(start.GetEntryValueCount("n"), 1u);
  EXPECT_EQ(start.GetEntryValue("b").GetTag(), JuxLib::JuxTag::kBoolean);
  EXPECT_EQ(text("x"), "hello world");
  EXPECT_EQ(text("q"), "quoted");
  // The text JUX.1.500.1.100 must have become an object reference, since the ID is read from the
  // value itself and not from its characters.
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(start.GetEntryValue("o")).GetID(),
            JuxLib::Testing::Documents::kLetterObject);
  EXPECT_EQ(text("call"), "juxuser.x()") << "request text is never evaluated";
  for (const char* skipped : {"e", "ru", "empty"})
    EXPECT_FALSE(start.TestEntry(skipped)) << skipped;
}

TEST(StartArgumentsTest, TheEngineEntriesAndTheCallersStayOutOfReach) {
  JuxLib::Testing::Documents::Load();
  // Opened before the copy, so that the lines written during it can be found below.
  const TraceFile trace("startarguments.log");
  std::vector<AnsiStr> names;
  // The last three names mark the edges: committed only begins like commit, Sys_x differs by its
  // capital letter, and kept resembles none, so these must be copied.
  for (const char* name : {"sys_objectstodelete", "zirkexpr_state", "mosk_object", "commit", "cm0",
                           "held", "committed", "Sys_x", "kept"}) {
    names.emplace_back(name);
  }
  const std::vector<AnsiStr> values(names.size(), AnsiStr("1"));
  JuxLib::CJuxDictionary start = JuxLib::CJuxRuntime::CreateDictionary();
  // Set before the copy, so the request's 1 for held must lose; a name repeated within the
  // request, as n above, is replaced instead.
  start.SetEntryValue("held", JuxLib::CJuxString::FromCStr("caller"));
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  ASSERT_EQ(CopyStartArguments(start, names, values, kReservedStartArguments, transaction), S_OK);
  for (const char* engine :
       {"sys_objectstodelete", "zirkexpr_state", "mosk_object", "commit", "cm0"}) {
    EXPECT_FALSE(start.TestEntry(engine)) << engine;
    bool traced = false;
    for (const std::string& line : trace.Lines()) {
      traced |=
          line.find(std::string("engine argument ") + engine + " skipped") != std::string::npos;
    }
    EXPECT_TRUE(traced) << engine;
  }
  EXPECT_EQ(JuxLib::KernelText(start.GetEntryValue("held")), "caller");
  for (const char* copied : {"committed", "Sys_x", "kept"}) {
    EXPECT_EQ(start.GetEntryValue(copied).ToInteger(), 1) << copied;
  }
}

}  // namespace
