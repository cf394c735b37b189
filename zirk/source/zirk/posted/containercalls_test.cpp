// A client command handed to a node's control container: the control
// answers through its own branch interface, as it does on the page, and
// the enclosing one stands again afterwards.
#include "posted/containercalls.h"

#include "viewtree/testing/fakecontrol.h"
#include "viewtree/testing/viewtreetest.h"
#include "viewtree/vc.h"

#include <gtest/gtest.h>

namespace {

// A control that notes the branch interface standing while it answers.
class AnsweringControl : public FakeControl {
 public:
  explicit AnsweringControl(ViewProcessContext& context) : context_(context) {
    look_result = S_FALSE;
  }
  HRESULT HandleRequest(const JuxLib::CJuxDictionary*, const JuxLib::CJuxValue*,
                        std::uint8_t*) override {
    seen = context_.current_template_branch;
    return S_OK;
  }
  ITemplateBranch* seen = nullptr;

 private:
  ViewProcessContext& context_;
};

// A container whose control is the one given.
class GivenWriter : public VCControlWriter {
 public:
  explicit GivenWriter(FakeControl& control) : given_(control) {}
  HRESULT GetCustomControl(ViewProcessContext&, std::int64_t) override {
    control = ComPtr<IControl>(&given_);
    return S_OK;
  }

 private:
  FakeControl& given_;
};

using ContainerCallsTest = ViewTreeTest;

TEST_F(ContainerCallsTest, TheControlAnswersThroughItsOwnBranchInterface) {
  ITemplateBranch* const enclosing = context_.current_template_branch;
  const JuxLib::CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
  std::uint8_t refresh = 0;
  AnsweringControl branching(context_);
  GivenWriter tree(branching);
  EXPECT_EQ(HandleContainerRequest(context_, tree, request, JuxLib::CJuxValue(), refresh), S_OK);
  EXPECT_EQ(branching.seen, static_cast<ITemplateBranch*>(&branching));
  EXPECT_EQ(context_.current_template_branch, enclosing);

  AnsweringControl plain(context_);
  plain.Take(ITemplateBranch::kIid);
  GivenWriter other(plain);
  EXPECT_EQ(HandleContainerRequest(context_, other, request, JuxLib::CJuxValue(), refresh), S_OK);
  EXPECT_EQ(plain.seen, enclosing) << "without its own the enclosing one writes";
}

}  // namespace
