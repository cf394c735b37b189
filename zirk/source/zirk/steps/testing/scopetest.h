// Test support for transaction scopes: the engine's model over the
// meta-model with one note whose text the tests change, a request control
// behind an adapter, the trace lines, the telemetry journal (engine error
// texts) and the scripted relock action.
#pragma once

#include "com/comobject.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "request/appcontrol.h"
#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

class ScopeTest : public TempEnvTest {
 protected:
  static constexpr JuxLib::ObjectId kNoteClass = JuxLib::MakeId(1, 9801);
  static constexpr JuxLib::ObjectId kText = JuxLib::MakeId(1, 9802);
  static constexpr JuxLib::ObjectId kNote = JuxLib::MakeId(1, 9803);

  void SetUp() override {
    TempEnvTest::SetUp();
    SetSetting("OVT_TRACE", (Dir() / "trace.log").string());
    Fresh();
  }

  // A fresh store, control, transaction and state dictionary, with the
  // trace lines written so far left behind: for each case of a table.
  void Fresh() {
    JuxLib::Testing::LoadMetaModel();
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::AddEngineModel());
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.Attribute(kText, "notetext", Meta::kStringAttribute, Meta::Sys(11));
    b.Class(kNoteClass, "Note", {Meta::kObject}, {kText});
    b.Object(kNote, kNoteClass, "note");
    b.Set(kNote, kText, JuxLib::CJuxString::FromCStr("stored"));
    ASSERT_TRUE(b.Commit()) << b.GetError();

    JuxLib::ActionRegistry::Get().Reset();
    JuxLib::ActionRegistry::Get().Script(JuxId_Relock, [](JuxLib::ActionContext&) { return S_OK; });
    control_ = ComObject<CZIRKControl>::Create();
    ASSERT_EQ(app_.Attach(control_->AsUnknown()), S_OK);
    transaction_ = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    state_ = JuxLib::CJuxDictionary::Create();
    state_.Split();
    trace_seen_ = AllTraceTexts().size();
  }

  void TearDown() override {
    JuxLib::ActionRegistry::Get().Reset();
    TempEnvTest::TearDown();
  }

  static JuxLib::CJuxObject Object(JuxLib::ObjectId id) {
    return JuxLib::Store::Get().MakeObject(id);
  }

  // The note's text as `transaction` sees it, and as stored.
  std::string Text(const JuxLib::CJuxTransaction& transaction) const {
    return JuxLib::CJuxString::GetChars(
        Object(kNote).GetAttributeValue(transaction, Object(kText)));
  }
  std::string Stored() const { return Text(JuxLib::CJuxTransaction()); }
  void Write(const char* text) {
    ASSERT_EQ(
        Object(kNote).SetAttribute(transaction_, Object(kText), JuxLib::CJuxString::FromCStr(text)),
        S_OK);
  }

  void SetCommitEntry(const JuxLib::CJuxValue& value) { state_.SetEntryValue("commit", value); }
  // Sets the pending-changes marker to `on`.
  void MarkPendingChanges(bool on) {
    ASSERT_EQ(transaction_.SetVariableValue(*JuxRef_TxVarEngine(), 2, *JuxRef_Boolean(),
                                            JuxLib::CJuxBoolean::FromBool(on)),
              S_OK);
  }
  bool HasPendingChangesMarker() const {
    return transaction_.HasVariableValue(*JuxRef_TxVarEngine(), 2, *JuxRef_Boolean());
  }

  // The texts of the scope operations' trace lines since Fresh, after
  // their level.
  std::vector<std::string> TraceTexts() const {
    std::vector<std::string> texts = AllTraceTexts();
    texts.erase(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(trace_seen_));
    return texts;
  }

  TelemetryJournal journal_;
  ComPtr<ComObject<CZIRKControl>> control_;
  APPControl app_;
  JuxLib::CJuxTransaction transaction_;
  JuxLib::CJuxDictionary state_;

 private:
  std::vector<std::string> AllTraceTexts() const {
    std::vector<std::string> texts;
    std::ifstream in(Dir() / "trace.log");
    for (std::string line; std::getline(in, line);) {
      if (line.find(" engstack:") == std::string::npos) continue;
      const std::size_t level = line.find(" L1 ");
      texts.push_back(level == std::string::npos ? line : line.substr(level + 4));
    }
    return texts;
  }

  std::size_t trace_seen_ = 0;
};
