#include "framework/controlparameters.h"

#include "h/juxvaluearray.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxInteger;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

TEST(ControlParametersTest, GetControlParameterOrTable) {
  CJuxDictionary parameters = CJuxDictionary::Create();
  const CJuxValue fallback = CJuxString::FromCStr("default");
  CJuxValueArray one;
  ASSERT_EQ(S_OK, one.Append(CJuxInteger::FromInt64(7)));
  struct Case {
    const char* name;
    CJuxValue entry;  // stored under `name`; none when unset
    bool given;
  };
  const Case cases[] = {
      {"Integer", CJuxInteger::FromInt64(0), true},
      {"Text", CJuxString::FromCStr("x"), true},
      {"OneElementList", one, true},
      {"EmptyList", CJuxValueArray(), false},
      {"Blank", CJuxValue(), false},
      {"Error", JuxLib::CJuxInteger::FromValue(CJuxValue()), false},
      {"NullReference", JuxLib::CJuxInterface::FromPointer(nullptr), false},
      {"", CJuxString::FromCStr("under the empty key"), true},
  };
  for (const Case& c : cases) {
    if (c.entry.GetTag() != JuxLib::JuxTag::kUnset) {
      ASSERT_EQ(parameters.SetEntry(c.name, c.entry), S_OK) << c.name;
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CJuxValue read = GetParameterEntryOr(parameters, c.name, fallback);
    if (c.given) {
      EXPECT_EQ(read.GetWord(), GetParameterEntry(parameters, c.name).GetWord());
    } else {
      EXPECT_STREQ(CJuxString::GetChars(read), "default");
    }
  }
  EXPECT_EQ(GetParameterEntryOr(parameters, "Missing", fallback).GetWord(), fallback.GetWord())
      << "the default itself, shared";
  EXPECT_EQ(GetParameterEntry(parameters, "Missing").GetResult(), OLE_E_BLANK);
  EXPECT_EQ(GetParameterEntryOr(parameters, "OneElementList", fallback).GetValueCount(), 1u);
}

TEST(ControlParametersTest, SplitAtColonTable) {
  struct Case {
    const char* text;
    const char* first;
    const char* second;  // "kept": the second text was left as it was
  };
  const Case cases[] = {
      {"open:JUX.1.1.1.5", "open", "JUX.1.1.1.5"},
      {"a:b:c", "a", "b:c"},
      {"verb", "verb", "kept"},
      {":arg", "", "arg"},
      {"verb:", "verb", ""},
      {"", "", "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AnsiStr first("old");
    AnsiStr second("kept");
    EXPECT_EQ(SplitAtColon(c.text, first, second), S_OK);
    EXPECT_EQ(first.View(), c.first);
    EXPECT_EQ(second.View(), c.second);
  }
}

TEST(ControlParametersTest, BranchExpressionOfARequest) {
  CJuxDictionary request = CJuxDictionary::Create();
  AnsiStr verb("old");
  AnsiStr argument("kept");
  EXPECT_EQ(ReadBranchExpression(request, verb, argument), S_OK);
  EXPECT_EQ(verb.View(), "") << "no sys_branchexpr: an empty verb";
  EXPECT_EQ(argument.View(), "kept");

  ASSERT_EQ(request.SetEntryValue("sys_branchexpr", CJuxString::FromCStr("sort:2:desc")), S_OK);
  EXPECT_EQ(ReadBranchExpression(request, verb, argument), S_OK);
  EXPECT_EQ(verb.View(), "sort");
  EXPECT_EQ(argument.View(), "2:desc");
}

}  // namespace
