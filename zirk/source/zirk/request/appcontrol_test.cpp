#include "request/appcontrol.h"

#include "h/juxvaluearray.h"
#include "request/testing/fakehost.h"
#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using TestingHost::FullHost;
using TestingHost::MakeHost;
using WytGuiBase::AnsiStr;

class APPControlTest : public TempEnvTest {
 protected:
  APPControlTest() : host_(MakeHost<FullHost>()), control_(ComObject<CZIRKControl>::Create()) {
    control_->AttachRequest(host_.Get());
  }

  // A child control of the request, held by the test.
  CZIRKControl* MakeChild() {
    control_->CreateControl(child_.Put());
    CZIRKControl* child = nullptr;
    child_->GetControl(&child);
    return child;
  }

  // Traces into a file of the test's directory.
  void TraceToFile() { SetSetting("OVT_TRACE", TracePath().string()); }

  // The texts of the lines traced from the source "zirkcontrol".
  std::vector<std::string> ControlTraceTexts() const {
    std::vector<std::string> texts;
    std::ifstream in(TracePath());
    for (std::string line; std::getline(in, line);) {
      const std::size_t source = line.find(" zirkcontrol:");
      const std::size_t level = line.find(" L1 ", source);
      if (source != std::string::npos && level != std::string::npos) {
        texts.push_back(line.substr(level + 4));
      }
    }
    return texts;
  }

  ComPtr<ComObject<FullHost>> host_;
  ComPtr<ComObject<CZIRKControl>> control_;
  ComPtr<IOVTZIRKControlAccess> child_;

 private:
  std::filesystem::path TracePath() const { return Dir() / "trace.log"; }
};

TEST_F(APPControlTest, AnUnboundAdapterHasNoControlToReach) {
  APPControl adapter;
  AnsiStr body;
  AnsiStr type;
  EXPECT_EQ(adapter.GetResponse(&body, &type), E_POINTER);
  EXPECT_EQ(adapter.MarkScriptWithoutRefresh(), E_POINTER);
  EXPECT_EQ(adapter.GetQueuedEvents(nullptr, nullptr, nullptr), E_POINTER);
  EXPECT_EQ(adapter.CallHostIECB(nullptr), E_POINTER);
  EXPECT_EQ(adapter.GetStrBuffer().get(), nullptr);
  EXPECT_TRUE(adapter.TakeClientScript().IsEmpty());

  EXPECT_EQ(adapter.Attach(nullptr), S_OK);
  // An object that is no request object.
  EXPECT_TRUE(FAILED(adapter.Attach(host_->GetUnknown())));
  EXPECT_EQ(adapter.GetControl(), nullptr);
  EXPECT_TRUE(FAILED(adapter.AttachValue(JuxLib::CJuxString::FromCStr("no interface"))));
}

TEST_F(APPControlTest, BindsToTheControlOfAKernelInterfaceValue) {
  APPControl adapter;
  const CJuxValue value = JuxLib::CJuxValueArray::FromValues(
      &static_cast<const CJuxValue&>(JuxLib::CJuxInterface::FromPointer(control_->AsUnknown())), 1);
  ASSERT_EQ(adapter.AttachValue(value), S_OK);
  EXPECT_EQ(adapter.GetControl(), control_.Get());
  EXPECT_EQ(adapter.GetChild(), nullptr);

  adapter.GetStrBuffer()->Append("body");
  AnsiStr body;
  AnsiStr type;
  EXPECT_EQ(adapter.GetResponse(&body, &type), S_OK);
  EXPECT_EQ(body.View(), "body");

  IECB* ecb = nullptr;
  ASSERT_EQ(adapter.GetIECB(&ecb), S_OK);
  EXPECT_EQ(ecb, static_cast<IECB*>(control_.Get()));
  ecb->Release();
  EXPECT_EQ(adapter.CallHostIECB(nullptr), 23);
}

TEST_F(APPControlTest, AChildTakesTheRequestDataWhileOutputLandsInTheMainControl) {
  CZIRKControl* child = MakeChild();
  child->ClientScript() = AnsiStr("child();");
  control_->ClientScript() = AnsiStr("main();");
  child->QueuedEventsText() = AnsiStr("[1]");

  APPControl adapter;
  ASSERT_EQ(adapter.Attach(child_.Get()), S_OK);
  EXPECT_EQ(adapter.GetControl(), control_.Get());
  EXPECT_EQ(adapter.GetChild(), child);

  EXPECT_EQ(adapter.TakeClientScript().View(), "child();");
  EXPECT_TRUE(adapter.TakeClientScript().IsEmpty()) << "taken once";
  EXPECT_EQ(control_->ClientScript().View(), "main();");
  EXPECT_EQ(adapter.TakeQueuedEvents().View(), "[1]");

  EXPECT_EQ(adapter.MarkActionWithoutRefresh(), S_OK);
  EXPECT_TRUE(child->ActionWithoutRefresh().ToBoolean());
  EXPECT_FALSE(control_->ActionWithoutRefresh().ToBoolean());
  EXPECT_EQ(adapter.SetContentType(AnsiStr("application/json")), S_OK);
  EXPECT_EQ(child->GetContentType().View(), "application/json");

  adapter.GetStrBuffer()->Append("from the child");
  EXPECT_EQ(control_->GetResponseBuffer()->View(), "from the child");
  EXPECT_EQ(child->GetResponseBuffer()->GetLength(), 0u);
}

TEST_F(APPControlTest, TracesEachReachForTheMainControlThroughAChild) {
  TraceToFile();
  APPControl adapter;
  ASSERT_EQ(adapter.Attach(control_->AsUnknown()), S_OK);
  adapter.GetStrBuffer();
  EXPECT_TRUE(ControlTraceTexts().empty()) << "the main control itself is no threaded access";

  MakeChild();
  ASSERT_EQ(adapter.Attach(child_.Get()), S_OK);
  adapter.GetStrBuffer();
  adapter.GetDscBuffer();
  AnsiStr body;
  AnsiStr type;
  EXPECT_EQ(adapter.GetResponse(&body, &type), S_OK);
  adapter.TakeClientScript();
  EXPECT_EQ(ControlTraceTexts(),
            (std::vector<std::string>{"APPControl::GetStrBuffer: unexpected threaded access",
                                      "APPControl::GetDscBuffer: unexpected threaded access",
                                      "APPControl::GetResponse: unexpected threaded access @2"}));
}

TEST_F(APPControlTest, CopiesTheQueuedEventListsButNeverOntoThemselves) {
  control_->QueuedEventNames() =
      JuxLib::CJuxValueArray::FromString(JuxLib::CJuxString::FromCStr("a"));
  control_->QueuedEventFlags() = JuxLib::CJuxValueArray::FromValues(
      &static_cast<const CJuxValue&>(JuxLib::CJuxBoolean::FromBool(true)), 1);
  APPControl adapter;
  ASSERT_EQ(adapter.Attach(control_->AsUnknown()), S_OK);

  CJuxValue names;
  CJuxValue values;
  EXPECT_EQ(adapter.GetQueuedEvents(&names, &values, &control_->QueuedEventFlags()), S_OK);
  EXPECT_EQ(names.GetValueCount(), 1u);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(names), "a");
  EXPECT_EQ(control_->QueuedEventFlags().GetValueCount(), 1u);
}

TEST_F(APPControlTest, OutputFromAnotherThreadIsWrittenUnderTheRequestsLock) {
  MakeChild();
  APPControl adapter;
  ASSERT_EQ(adapter.Attach(child_.Get()), S_OK);
  bool locked = false;
  std::thread worker([&] {
    CZIRKControl::BufferAccess buffer = adapter.GetStrBuffer();
    locked = buffer.IsLocked();
    buffer->Append("late widget");
  });
  worker.join();
  EXPECT_TRUE(locked);
  EXPECT_FALSE(adapter.GetStrBuffer().IsLocked());
  EXPECT_EQ(control_->GetResponseBuffer()->View(), "late widget");
}

}  // namespace
