// Test support for the step-text parsers: a model of things with a title, a
// list of keywords and an address aggregate, 110 more of them to query, the
// two portal classes, and a parser over a dictionary of named values.
#pragma once

#include "h/juxrefs.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "language/jse/jseparser.h"
#include "language/testing/jsetest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace StepTextModel {

using JuxLib::MakeId;
using JuxLib::ObjectId;

constexpr ObjectId kThing = MakeId(1, 8800);     // class
constexpr ObjectId kTitle = MakeId(1, 8801);     // string
constexpr ObjectId kKeywords = MakeId(1, 8802);  // string list
constexpr ObjectId kAddress = MakeId(1, 8803);   // aggregate of kAddressType
constexpr ObjectId kAddressType = MakeId(1, 8804);
constexpr ObjectId kCity = MakeId(1, 8805);  // string field of kAddressType
constexpr ObjectId kPane = MakeId(1, 8810);
constexpr ObjectId kPage = MakeId(1, 8811);
constexpr ObjectId kApp = MakeId(1, 8812);         // a thing
constexpr ObjectId kFirstFound = MakeId(1, 8850);  // things to query
constexpr int kFoundCount = 110;

inline void Build() {
  JuxLib::Testing::LoadMetaModel();
  namespace Meta = JuxLib::Meta;
  JuxLib::ModelBuilder b;
  b.Attribute(kTitle, "title", Meta::kStringAttribute, Meta::Sys(11));
  b.Attribute(kKeywords, "keywords", Meta::kStringAttribute, Meta::Sys(12), true);
  b.Attribute(kCity, "city", Meta::kStringAttribute, Meta::Sys(11));
  b.AggregateType(kAddressType, "Address", {kCity});
  b.Attribute(kAddress, "address", Meta::kAggregateAttribute, kAddressType);
  b.Class(kThing, "Thing", {Meta::kObject}, {kTitle, kKeywords, kAddress});
  b.Class(JuxId_PortalPane, "PortalPane", {Meta::kObject});
  b.Class(JuxId_PortalPage, "PortalPage", {Meta::kObject});
  b.Object(kPane, JuxId_PortalPane, "pane");
  b.Object(kPage, JuxId_PortalPage, "page");
  b.Object(kApp, kThing, "app");
  for (int i = 0; i < kFoundCount; ++i) b.Object(kFirstFound + i, kThing);
  ASSERT_TRUE(b.Commit()) << b.GetError();
}

inline JuxLib::CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

// A text that a parser must refuse, and how its report begins.
struct Refusal {
  const char* text;
  const char* report;
};

// A model, a transaction and a parser whose parameters are `variables`.
class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Build();
    variables_ = JuxLib::CJuxRuntime::CreateDictionary();
    variables_.Split();
    variables_.SetEntryValue("app", Object(kApp));
    variables_.SetEntryValue("pane", Object(kPane));
    variables_.SetEntryValue("page", Object(kPage));
    transaction_ = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
  }

  // A parser that has begun on `text`.
  JseParser& Begin(const char* text) {
    parser_ = std::make_unique<JseParser>(transaction_, variables_, JuxLib::CJuxValue(),
                                          JuxLib::CJuxValue());
    EXPECT_TRUE(parser_->BeginParse(text));
    return *parser_;
  }

  // Runs `parse` on a parser begun on each text: it must fail with a failure
  // code and a last report that begins as the refusal says.
  template <class Parse>
  void ExpectRefusals(const std::vector<Refusal>& refusals, Parse parse) {
    for (const Refusal& refusal : refusals) {
      EXPECT_FALSE(parse(Begin(refusal.text))) << refusal.text;
      EXPECT_TRUE(FAILED(parser_->Result())) << refusal.text;
      const std::string report = LastError(journal_);
      EXPECT_EQ(report.rfind(refusal.report, 0), 0u) << refusal.text << ": " << report;
    }
  }

  TelemetryJournal journal_;
  JuxLib::CJuxDictionary variables_;
  JuxLib::CJuxTransaction transaction_;
  std::unique_ptr<JseParser> parser_;
};

}  // namespace StepTextModel
