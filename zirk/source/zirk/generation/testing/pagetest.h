// Test support for the page of an application view: the documents model,
// a view processing context bound to an "xhr=1" request, an application view
// whose page, portal, stack-dashboard and task containers hold one recording
// page control and whose flat view records the grid's calls, and the view's pages built one by one.
#pragma once

#include "generation/testing/recordingflatview.h"
#include "generation/testing/recordingpagecontrol.h"
#include "viewtree/item/item.h"
#include "viewtree/testing/historymodel.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

#include <string>
#include <vector>

class PageTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    Request("xhr=1");
    context_.object = Object(Documents::kLetterObject);
    context_.app_view = &view_;
    // The containers count as created: their scopes hand out the recorder.
    view_.document.state = 0;
    view_.document.writer = ComPtr<IDocumentWriter>(&control_);
    view_.document.template_branch = ComPtr<ITemplateBranch>(&control_);
    view_.portal_writer.state = 0;
    view_.portal_writer.writer = ComPtr<IPortalWriter>(&control_);
    view_.stack_dashboard.state = 0;
    view_.stack_dashboard.writer = ComPtr<IStackDashboardWriter>(&control_);
    view_.task.state = 0;
    view_.task.writer = ComPtr<ITaskWriter>(&control_);
    // The pages' items go through the view's flat view.
    view_.flat_view.state = 0;
    view_.flat_view.writer = ComPtr<IFlatViewWriter>(&flat_view_);
  }

  // Binds the context to a request with the query `query`.
  void Request(const std::string& query) {
    host_ = PostedForm("", query);
    control_request_ = ComObject<CZIRKControl>::Create();
    control_request_->AttachRequest(host_.Get());
    control_request_->ReadRequestFlags(nullptr);
    ASSERT_EQ(adapter_.Attach(control_request_->AsUnknown()), S_OK);
    context_.adapter = &adapter_;
  }

  // A visible page with one active item showing `shown`.
  Page& AddPage(JuxLib::ObjectId shown = Documents::kLetterObject) {
    auto* page = new Page;
    page->page_object = Object(Documents::kFolder);
    auto* item = new Item(0, 0);
    item->active = true;
    item->object = Object(shown);
    page->items.Append(item);
    view_.pages.Append(page);
    return *page;
  }

  void SetVariable(const char* name, const JuxLib::CJuxValue& value) {
    JuxLib::CJuxDictionary::FromValue(context_.variables).SetEntry(name, value);
  }

  std::string ResponseBody() {
    WytGuiBase::AnsiStr body;
    WytGuiBase::AnsiStr type;
    control_request_->GetResponse(&body, &type);
    return std::string(body.View());
  }

  std::vector<std::string> Arguments(const std::string& name, std::size_t nth = 0) const {
    const auto calls = control_.CallsOf(name);
    return nth < calls.size() ? calls[nth].arguments : std::vector<std::string>{};
  }

  RecordingPageControl control_;
  RecordingFlatView flat_view_;
  ComPtr<ComObject<CZIRKControl>> control_request_;
  AppView view_;
};
