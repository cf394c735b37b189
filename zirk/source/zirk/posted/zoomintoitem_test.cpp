// The zoom into an item, in process: which control's default action names
// the application, and what the item hands that application; also the zoom
// a queued creation behind a posted answer makes.
#include "posted/zoomintoitem.h"

#include "posted/readvalues.h"
#include "posted/testing/postedviewtest.h"
#include "request/testing/postedform.h"
#include "viewcache/readerrors.h"
#include "viewcache/zoomstate.h"
#include "viewtree/testing/fakecontrol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// A control whose default action is logged and names `application`.
class DefaultControl : public FakeControl {
 public:
  HRESULT DoDefault(const JuxLib::CJuxDictionary*, JuxLib::CJuxValue*,
                    JuxLib::CJuxValue* named) override {
    log->push_back(name + " default");
    *named = application;
    return S_OK;
  }
  CJuxValue application;
};

class ZoomIntoItemTest : public PostedViewTest {
 protected:
  void SetUp() override {
    PostedViewTest::SetUp();
    auto* page = new Page;
    container_ = TitleItem();
    container_->children.Append(TitleItem());
    page->items.Append(container_);
    leaf_ = TitleItem();
    page->items.Append(leaf_);
    view_.pages.Append(page);
    SetTitle("old");
    result_.branch_page = JuxLib::CJuxInteger::FromInt64(0);
    Give(container_->flat_view, flat_, "flat");
    Give(container_->list_view, list_, "list");
    Give(leaf_->control_writer, own_, "own");
  }

  void Give(VC& container, DefaultControl& control, const char* name) {
    control.name = name;
    control.log = &log_;
    // Made for the item's display: the preparation keeps it.
    container.state = 0;
    container.display_generation = 1;
    container.do_default = ComPtr<IDoDefault>(&control);
  }
  HRESULT Zoom(std::vector<std::int64_t> path) {
    CJuxValueArray indices;
    for (const std::int64_t index : path) {
      EXPECT_EQ(indices.Append(JuxLib::CJuxInteger::FromInt64(index)), S_OK);
    }
    result_.branch_index = indices;
    log_.clear();
    application_ = CJuxValue();
    return ZoomIntoItem(view_, context_, result_, application_);
  }
  CJuxDictionary Request() const { return CJuxDictionary::FromValue(context_.variables); }
  // Reads a view answered with branch 0 and `queued` behind it.
  HRESULT ReadQueued(const std::string& queued) {
    host_ = PostedForm("p1=0%23" + queued);
    control_request_ = ComObject<CZIRKControl>::Create();
    control_request_->AttachRequest(host_.Get());
    EXPECT_EQ(adapter_.Attach(control_request_->AsUnknown()), S_OK);
    context_.control = control_request_.Get();
    context_.read_errors = ReadErrorLists();
    CJuxValueArray branches;
    EXPECT_EQ(branches.Append(JuxLib::CJuxAggregate::Create(*JuxRef_BranchDefinition())), S_OK);
    log_.clear();
    ViewResult read;
    InitViewResult(read);
    ReaderFlags flags;
    const HRESULT result = ReadValues(context_, branches, read, flags);
    ClearViewResult(read);
    return result;
  }

  Item* container_ = nullptr;
  Item* leaf_ = nullptr;
  DefaultControl flat_, list_, own_;
  std::vector<std::string> log_;
  CJuxValue application_;
};

TEST_F(ZoomIntoItemTest, AContainerAsksItsFlatOrListViewAndAFieldItsOwnControl) {
  ASSERT_EQ(Zoom({0}), S_OK);
  EXPECT_EQ(log_, std::vector<std::string>{"flat default"}) << "one value: the flat view";
  container_->multiple = true;
  ASSERT_EQ(Zoom({0}), S_OK);
  EXPECT_EQ(log_, std::vector<std::string>{"list default"}) << "a list: the list view";
  ASSERT_EQ(Zoom({1}), S_OK);
  EXPECT_EQ(log_, std::vector<std::string>{"own default"});
  EXPECT_FALSE(Request().TestEntry("sys_valuetrigger")) << "no application was named";
}

TEST_F(ZoomIntoItemTest, AnApplicationTheControlNamesGetsTheValueAndItsBackup) {
  own_.application = Object(Documents::kFolderObject);
  ASSERT_EQ(Zoom({1}), S_OK);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(application_).GetID(), Documents::kFolderObject);
  EXPECT_EQ(TextOf(Request().GetEntryValue("sys_value")), "old");
  EXPECT_TRUE(Request().GetEntryValue("sys_valuetrigger").ToBoolean());
  const CJuxDictionary backup =
      CJuxDictionary::FromValue(Request().GetEntryValue("sys_valuebackup"));
  EXPECT_EQ(TextOf(backup.GetEntryValue("sys_branchvalue")), "old");
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(backup.GetEntryValue("sys_object")).GetID(),
            Documents::kLetterObject);
}

TEST_F(ZoomIntoItemTest, APageOutsideTheViewAsksNothingAndAZoomWithoutPageFails) {
  result_.branch_page = JuxLib::CJuxInteger::FromInt64(-1);
  ASSERT_EQ(Zoom({1}), S_OK);
  EXPECT_TRUE(log_.empty());
  result_.branch_page = JuxLib::CJuxInteger::FromInt64(0);
  ZoomRecord zoom;
  context_.zoom = &zoom;
  EXPECT_TRUE(FAILED(Zoom({1})));
  context_.zoom = nullptr;
  EXPECT_TRUE(log_.empty());
}

// A queued 5002 or 5020 zooms into its item as a posted one does, but takes
// no entry of the open zoom level and its application is no answer: the
// branch the main answer runs finds the item's value.
TEST_F(ZoomIntoItemTest, AQueuedCreationZoomsIntoItsItemWithoutTakingAZoomEntry) {
  own_.application = Object(Documents::kFolderObject);
  const struct {
    const char* queued;
    bool list;
    std::vector<std::string> asked;
  } cases[] = {
      {"5002%3B0_0%3BADD", false, {"flat default"}},
      {"5020%3B0_0%3BADD", true, {"list default"}},
      {"5002%3B0_1", false, {"own default"}},
      {"7%3B0_1%3BADD", false, {}},
      {"5002%3B-1_1%3BADD", false, {}},
      {"5002%3B3_1%3BADD", false, {}},
  };
  ZoomRecord zoom;
  zoom.zoom_number = 0;
  zoom.path_length = 1;
  context_.zoom = &zoom;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queued);
    container_->multiple = c.list;
    ASSERT_TRUE(SUCCEEDED(Request().ClearEntry("sys_valuetrigger")));
    ASSERT_EQ(ReadQueued(c.queued), S_OK);
    EXPECT_EQ(log_, c.asked);
    EXPECT_EQ(zoom.read_position, 0u);
    const bool named = c.asked == std::vector<std::string>{"own default"};
    EXPECT_EQ(Request().TestEntry("sys_valuetrigger"), named);
    if (named) {
      EXPECT_EQ(TextOf(Request().GetEntryValue("sys_value")), "old");
    }
    EXPECT_FALSE(Request().TestEntry("sys_application"));
  }
  context_.zoom = nullptr;
}

}  // namespace
