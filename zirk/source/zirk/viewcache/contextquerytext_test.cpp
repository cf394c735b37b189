/*
 * Runs SetContextQueryText on a fresh context for a table of dictionaries and checks that the mode
 * changes in each row while the text changes in the first row alone.
 */
#include "viewcache/contextquerytext.h"

#include "juxlib/juxruntime.h"
#include "juxlib/testing/metamodel.h"
#include "viewcache/viewprocesscontext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;

TEST(ContextQueryTextTest, OnlyATextQueryReplacesTheQueryText) {
  JuxLib::Testing::LoadMetaModel();
  const auto dictionary = [](const CJuxValue& query) {
    JuxLib::CJuxDictionary entries = JuxLib::CJuxRuntime::CreateDictionary();
    entries.SetEntryValue("sys_query", query);
    return CJuxValue(entries);
  };
  const struct {
    const char* what;
    CJuxValue dictionary;
    const char* text;
  } cases[] = {
      {"a text", dictionary(JuxLib::CJuxString::FromCStr(".title = 'x'")), ".title = 'x'"},
      {"a number", dictionary(JuxLib::CJuxInteger::FromInt64(3)), "kept"},
      {"no entry", CJuxValue(JuxLib::CJuxRuntime::CreateDictionary()), "kept"},
      {"no dictionary", CJuxValue(), "kept"},
  };
  for (const auto& c : cases) {
    ViewProcessContext context;
    // A known earlier text tells a query text left alone from one that was cleared: the number 3
    // must leave "kept" in place.
    context.query_text = "kept";
    SetContextQueryText(context, 1, c.dictionary);
    EXPECT_EQ(context.query_mode, 1) << c.what;
    EXPECT_EQ(context.query_text, c.text) << c.what;
  }
}

}  // namespace
