// Test support for the step language: evaluating a text to a short
// description of its value, and the error texts the reports sent.
#pragma once

#include "com/safearray.h"
#include "com/testing/describevariant.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/kernelerror.h"
#include "language/jse/jseparser.h"

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

// A parser without dictionaries: every name reads as null, nothing is
// stored. The thread's kernel error goes first: one that an earlier test
// left would explain the codes and so silence the reports.
inline JseParser MakeBareParser() {
  JuxLib::ClearKernelError();
  return JseParser(JuxLib::CJuxTransaction(), JuxLib::CJuxValue(), JuxLib::CJuxValue(),
                   JuxLib::CJuxValue());
}

// Describe, with the elements of a zero-based SAFEARRAY of VARIANT listed
// ("[I8:1, BSTR:a]").
inline std::string DescribeValue(const VARIANT& value) {
  if (value.vt != (VT_ARRAY | VT_VARIANT)) return Describe(value);
  std::string text = "[";
  const auto* elements = static_cast<const VARIANT*>(value.parray->pvData);
  for (ULONG i = 0; i < value.parray->rgsabound[0].cElements; ++i) {
    if (i > 0) text += ", ";
    text += DescribeValue(elements[i]);
  }
  return text + "]";
}

// Runs `text` as a statement list to its end: the value, or "failed".
inline std::string Evaluate(JseParser& parser, const char* text) {
  Variant value;
  bool parsed =
      parser.BeginParse(text) && parser.ParseStatementList(value.Get()) && parser.ExpectEnd();
  return parsed ? DescribeValue(*value) : "failed";
}

// The texts of the trace-error events sent so far, oldest first.
inline std::vector<std::string> ReportedErrors(const TelemetryJournal& journal) {
  std::vector<std::string> texts;
  for (const nlohmann::json& event : journal.Lines("APMEventParam")) {
    if (event["event"] == 227) texts.push_back(event["params"][1]);
  }
  return texts;
}

// The last trace-error text, or "" when none was sent.
inline std::string LastError(const TelemetryJournal& journal) {
  std::vector<std::string> texts = ReportedErrors(journal);
  return texts.empty() ? std::string() : texts.back();
}

// The trace-error texts sent since the last call, their pointers masked
// (so that two runs over dictionaries of their own compare); made after
// the test's TelemetryJournal.
class ErrorTexts {
 public:
  ErrorTexts() : file_(std::getenv("OVT_TELEMETRY_FILE")) {}

  std::vector<std::string> Take() {
    static const std::regex kPointer("0x[0-9a-f]+");
    std::vector<std::string> texts;
    std::ifstream in(file_);
    in.seekg(read_);
    for (std::string line; std::getline(in, line);) {
      read_ += static_cast<std::streamoff>(line.size() + 1);
      const nlohmann::json event = nlohmann::json::parse(line);
      if (event["call"] == "APMEventParam" && event["event"] == 227) {
        texts.push_back(std::regex_replace(event["params"][1].get<std::string>(), kPointer, "0x"));
      }
    }
    count_ += texts.size();
    return texts;
  }

  // Texts taken so far.
  std::size_t Count() const { return count_; }

 private:
  std::string file_;
  std::streamoff read_ = 0;
  std::size_t count_ = 0;
};

// Prints a table case by its text, for readable test names: characters that
// test runners treat specially become '~'.
inline void PrintCaseText(std::string_view text, std::ostream* os) {
  for (char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view(" +-*/%<>=!.,()'|&?:_").find(c) != std::string_view::npos;
    *os << (plain ? c : '~');
  }
}
