// Test support for the evaluation of items, pages and conditions: the view
// tree fixture with the engine's model, a context in a fresh transaction
// showing the letter, with variables, current, fallback and engine
// variable dictionaries, and a few documents with pages to select, search and
// evaluate.
#pragma once

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/expression.h"
#include "juxlib/modelbuilder.h"
#include "viewtree/item/item.h"
#include "viewtree/testing/viewtreetest.h"

#include <initializer_list>
#include <string>
#include <vector>

class EvaluationTest : public ViewTreeTest {
 protected:
  using Documents = JuxLib::Testing::Documents;
  // Documents with 1, 5 and 9 pages, titled "x", "y" and "x".
  static constexpr JuxLib::ObjectId kOne = JuxLib::MakeId(500, 700);
  static constexpr JuxLib::ObjectId kFive = JuxLib::MakeId(500, 701);
  static constexpr JuxLib::ObjectId kNine = JuxLib::MakeId(500, 702);

  void SetUp() override {
    ViewTreeTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(LoadEngineModel());
    JuxLib::ModelBuilder b;
    const std::pair<JuxLib::ObjectId, std::pair<int, const char*>> documents[] = {
        {kOne, {1, "x"}}, {kFive, {5, "y"}}, {kNine, {9, "x"}}};
    for (const auto& [id, content] : documents) {
      b.Object(id, Documents::kDocument);
      b.Set(id, Documents::kPages, JuxLib::CJuxInteger::FromInt64(content.first));
      b.Set(id, Documents::kTitle, Text(content.second));
    }
    ASSERT_TRUE(b.Commit()) << b.GetError();
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    context_.object = Object(Documents::kLetterObject);
    context_.variables = JuxLib::CJuxRuntime::CreateDictionary();
    context_.current_dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    context_.fallback_dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    item_.definition = Object(Documents::kTitle);
    item_.identifier_path = WytGuiBase::AnsiStr("en_de");
  }

  static JuxLib::CJuxExpression Parse(const char* text) {
    return JuxLib::CJuxExpression::Parse(text, JuxLib::kParseCompile);
  }
  static JuxLib::CJuxValue Objects(std::initializer_list<JuxLib::ObjectId> ids) {
    return JuxLib::ModelBuilder::ObjectList(std::vector<JuxLib::ObjectId>(ids));
  }
  // The entry `name` of a dictionary value, or "(none)" when it holds no
  // value.
  static std::string EntryText(const JuxLib::CJuxValue& dictionary, const char* name) {
    const JuxLib::CJuxValue entry = JuxLib::CJuxDictionary::FromValue(dictionary).GetEntry(name);
    return entry.GetValueCount() == 0 ? "(none)" : TextOf(entry.Scalar());
  }
  // The messages of the engine errors reported so far (TraceError), in
  // order.
  std::vector<std::string> EngineErrors() const {
    std::vector<std::string> messages;
    for (const nlohmann::json& line : journal_.Lines("APMEventParam")) {
      if (line["event"] == 227) messages.push_back(line["params"][1]);
    }
    return messages;
  }

  Item item_{0, 0};
  TelemetryJournal journal_;
};
