/*
 * Compares the trace text of each sample value with a literal, checks where deep nesting is cut,
 * and reads a trace line back from a log file. The object cases need the sample documents loaded
 * first, since their addresses and names come from the store.
 */
#include "juxlib/valuetrace.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/testing/documents.h"
#include "wytgui/env.h"
#include "wytgui/trace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace JuxLib {
namespace {

using Testing::Documents;

CJuxObject TraceObject(ObjectId id) { return Store::Get().MakeObject(id); }

// Names are looked up through a default-constructed transaction.
std::string Text(const CJuxValue& value) {
  return CJuxString::GetChars(JuxValue2Str(value, CJuxTransaction()));
}

TEST(ValueTraceTest, TextsOfValues) {
  Documents::Load();
  CJuxValueArray list;
  ASSERT_EQ(S_OK, list.Append(CJuxInteger::FromInt64(1)));
  ASSERT_EQ(S_OK, list.Append(CJuxString::FromCStr("two")));
  CJuxValue failed;
  SetStatusValue(failed, E_ACCESSDENIED);
  CJuxAggregate text = CJuxAggregate::Create(TraceObject(Meta::kLanguageString));
  ASSERT_EQ(S_OK, text.SetAttributeValue(TraceObject(Meta::kLangText), CJuxString::FromCStr("hi")));
  ASSERT_EQ(S_OK, text.SetAttributeValue(TraceObject(Meta::kLangLanguage),
                                         TraceObject(Documents::kEnglish)));
  CJuxDictionary dictionary = CJuxDictionary::Create();
  ASSERT_EQ(S_OK, dictionary.SetEntry("list", list));
  ASSERT_EQ(S_OK, dictionary.SetEntryValue("flag", CJuxBoolean::FromBool(false)));
  struct Case {
    CJuxValue value;
    const char* expected;
  };
  // Quotes inside a string are not escaped. The aggregate's fields hold one value each and show it
  // bare, while the dictionary's "list" entry has two and keeps its brackets.
  const Case cases[] = {
      {CJuxValue::Unset(), "unset"},
      {CJuxValue(), "blank"},
      {failed, "error 0x80070005"},
      {CJuxString::FromCStr("a \"b\""), "\"a \"b\"\""},
      {CJuxEnum::FromInt64(7), "7"},
      {CJuxDateTime::FromDateTime({2024, 2, 3, 4, 5, 6}), "2024-02-03 04:05:06"},
      {TraceObject(Documents::kLetterObject), "JUX.1.500.1.100 \"Letter to Anna\""},
      {TraceObject(Documents::kTitle), "JUX.1.500.1.10 \"title\""},
      {list, "[1, \"two\"]"},
      {CJuxValueArray(), "[]"},
      {text, "{langstring: \"hi\", language: JUX.1.1.1.9 \"English\"}"},
      {dictionary, "{list: [1, \"two\"], flag: false}"},
      {CJuxInterface::FromPointer(nullptr), "blank"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.value), c.expected);
}

TEST(ValueTraceTest, DeepNestingIsCut) {
  CJuxValue nested = CJuxInteger::FromInt64(1);
  for (int level = 0; level < 20; ++level) {
    CJuxValueArray outer;
    EXPECT_EQ(S_OK, outer.Append(nested));
    nested = std::move(outer);
  }
  // Twenty lists are nested, but only depths 0 to 8 open a bracket: nine of them, then "..." in
  // place of the rest.
  EXPECT_EQ(Text(nested), "[[[[[[[[[...]]]]]]]]]");
}

TEST(ValueTraceTest, TraceLineWithTheLabel) {
  // The process id keeps test processes that run at the same time from sharing a log.
  const std::string path =
      ::testing::TempDir() + "valuetrace-" + std::to_string(::getpid()) + ".log";
  std::remove(path.c_str());
  ::setenv("OVT_TRACE", path.c_str(), 1);
  // The variable is set before both resets, and the line is traced after them.
  WytGuiBase::ResetEnvForTesting();
  WytGuiTrace::ResetTraceForTesting();
  __JuxTraceValue(">[1]name", CJuxInteger::FromInt64(42), CJuxTransaction(), 'e');
  // Reset once more before the log is opened for reading.
  WytGuiTrace::ResetTraceForTesting();
  std::ifstream file(path);
  std::stringstream lines;
  lines << file.rdbuf();
  // Only the source and the "label = text" part are looked for, so whatever else the trace puts on
  // the line does not matter here.
  EXPECT_NE(lines.str().find("juxlib"), std::string::npos) << lines.str();
  EXPECT_NE(lines.str().find(">[1]name = 42"), std::string::npos) << lines.str();
  std::remove(path.c_str());
}

}  // namespace
}  // namespace JuxLib
