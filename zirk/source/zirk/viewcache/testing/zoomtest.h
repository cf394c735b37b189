// Test support: a request's variables with a zoom stack and the row count
// and index of its levels, as the zoom operations keep them.
#pragma once

#include "h/juxvaluearray.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class ZoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadMetaModel();
    variables_ = JuxLib::CJuxDictionary::Create();
    variables_.Split();
  }

  // The zoom stack of `levels`, the innermost last.
  void Stack(const std::vector<const char*>& levels) {
    std::vector<JuxLib::CJuxValue> names;
    for (const char* level : levels) names.push_back(JuxLib::CJuxString::FromCStr(level));
    variables_.SetEntry("sys_zoomstack",
                        JuxLib::CJuxValueArray::FromStrings(
                            names.data(), static_cast<std::uint32_t>(names.size())));
  }

  void Rows(const std::string& level, std::int64_t count, std::int64_t index) {
    variables_.SetEntryValue(("sys_zoomrowcount_" + level).c_str(),
                             JuxLib::CJuxInteger::FromInt64(count));
    variables_.SetEntryValue(("sys_zoomrowindex_" + level).c_str(),
                             JuxLib::CJuxInteger::FromInt64(index));
  }

  JuxLib::CJuxDictionary variables_;
};
