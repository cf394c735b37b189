// Test fixture for the step language over the kernel: the documents model, a
// transaction, and parameter and scope dictionaries that tests write and
// read by name.
#pragma once

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "language/jse/dictionaryentry.h"
#include "language/jse/lookupscopeentry.h"
#include "language/testing/jsetest.h"

#include <gtest/gtest.h>

#include <string>

class JseFixture : public ::testing::Test {
 protected:
  using Documents = JuxLib::Testing::Documents;

  void SetUp() override {
    Documents::Load();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(), S_OK);
  }

  static JuxLib::CJuxObject Object(JuxLib::ObjectId id) {
    return JuxLib::Store::Get().MakeObject(id);
  }

  // Writes `value` under `name` of a dictionary, as an assignment would.
  static void Put(const JuxLib::CJuxValue& dictionary, const char* name, const Variant& value) {
    JuxLib::CJuxValue kernel;
    ASSERT_EQ(kernel.Init(*value, (value.Type() & VT_ARRAY) != 0), S_OK);
    ASSERT_EQ(SetDictionaryEntry(dictionary, name, kernel), S_OK);
  }
  void Put(const char* name, const Variant& value) { Put(parameters_, name, value); }
  void Put(const char* name, const JuxLib::CJuxValue& value) {
    ASSERT_EQ(SetDictionaryEntry(parameters_, name, value), S_OK);
  }

  // The parameter `name` as a script reads it, or "missing".
  std::string Get(const char* name) const {
    if (!JuxLib::CJuxDictionary::FromValue(parameters_).TestEntry(name)) return "missing";
    JuxLib::CJuxValue entry;
    Variant value;
    if (FAILED(LookupScopeEntry(parameters_, name, entry)) || FAILED(entry.CopyTo(value.Get()))) {
      return "unreadable";
    }
    return DescribeValue(*value);
  }

  JseParser MakeParser() { return JseParser(transaction_, parameters_, scope_, root_); }

  std::string Run(const char* text) {
    JseParser parser = MakeParser();
    return Evaluate(parser, text);
  }

  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
  JuxLib::CJuxValue parameters_ = JuxLib::CJuxDictionary::Create();
  JuxLib::CJuxValue scope_ = JuxLib::CJuxDictionary::Create();
  JuxLib::CJuxValue root_;
};
