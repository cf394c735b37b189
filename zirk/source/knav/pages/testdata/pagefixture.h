// A page control on a recording site over a kernel fixture: an order object
// as the current object, an application view, a theme and a context object,
// with the engine's own-road arguments of the two document operations.
#pragma once

#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxvaluearray.h"
#include "h/strbuffer.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "pages/xmlpage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace page_testing {

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// SetUp builds the model objects from these ids: kOrder is an object of the class kOrderClass,
// while the other three are plain component objects. The ids share their first number and differ
// in the second, so a new one needs a second number not used here.
inline constexpr JuxLib::ObjectId kOrderClass = JuxLib::MakeId(500, 9101);
inline constexpr JuxLib::ObjectId kOrder = JuxLib::MakeId(500, 9102);
inline constexpr JuxLib::ObjectId kOrderView = JuxLib::MakeId(500, 9103);
inline constexpr JuxLib::ObjectId kTheme = JuxLib::MakeId(500, 9104);
inline constexpr JuxLib::ObjectId kCustomer = JuxLib::MakeId(500, 9105);

// Keeps the order given. A failed Append is reported against the running test but does not stop
// the loop, so the list that comes back may then be short.
inline CJuxValueArray Texts(std::initializer_list<const char*> texts) {
  CJuxValueArray list;
  for (const char* text : texts) EXPECT_EQ(S_OK, list.Append(CJuxString::FromCStr(text)));
  return list;
}

// The frame of a document answer; the page's data stands between head and
// tail.
inline constexpr std::string_view kFrameHead =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" /></head>"
    "<body><script type=\"text/javascript\">//<![CDATA[\nwindow.parent.zirkctl.switchResponse(";
// Head, data and tail joined with nothing between them make the whole answer, so the line breaks
// inside both constants count when a test compares text.
inline constexpr std::string_view kFrameTail = ");\n//]]></script></body></html>";

// EnterDocument's arguments as the engine's ordinary road passes them.
struct EnterArguments {
  // The defaults describe one working page; a test changes just the fields it is about and hands
  // the struct to Enter.
  std::int32_t body_switch = 1;
  std::int32_t switch_out = 0;
  std::string script = "zirkportal.init()";
  std::string client_action;
  std::int32_t mode = 2;
  std::int32_t dashboard_header = 0;
  std::int32_t auto_refresh = 0;
  std::string caption = "Orders";
  std::string description = "Open orders";
  std::string uri_base = "../app?dx=order";
  std::string default_branch = "3_0_1";
  std::string cancel_branch = "3_0_2";
  std::int32_t refresh_pending = 0;
  CJuxValue context_object;
  // The three event arrays run in parallel: entry 0 of each belongs to the same event, here
  // "focus" with "3_0_12" and true. A test that adds an event appends to all three.
  CJuxValueArray event_names = Texts({"focus"});
  CJuxValueArray event_arguments = Texts({"3_0_12"});
  CJuxValueArray event_focus = CJuxValueArray::FromValues(nullptr, 0);
  CJuxValue header;
  CJuxValue footer;
  std::string help_path;
  std::int32_t overlay_count = 0;
  std::int32_t size = 0;
  std::int32_t sound = 0;
  std::int32_t editable = 1;
  std::int32_t hidden_pages = 0;

  // Texts makes only strings, so the boolean entry of event_focus is appended here; without it
  // that array would be one entry shorter than the other two.
  EnterArguments() { EXPECT_EQ(S_OK, event_focus.Append(JuxLib::CJuxBoolean::FromBool(1))); }
};

// LeaveDocument's arguments for the same page.
struct LeaveArguments {
  std::int32_t body_switch = 1;
  std::string uri_base = "../app?dx=order";
  // Leave passes the five entries as five separate arguments. The last two are empty texts, which
  // reach the page as valid pointers to "" and not as null.
  std::string states[5] = {"k1", "k2", "k3", "", ""};
  // The same id as the event argument in EnterArguments, so the two defaults describe one page.
  std::string focus_id = "3_0_12";
  std::string class_name = "order";
};

// Gives each test a fresh page and site over a newly committed model. Tests call Enter, then
// Leave, and read the response through TakeAnswer, or let Page do all three.
class PageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadEngineModel();
    // A fatal failure inside LoadEngineModel returns only from that function, so SetUp has to ask
    // for it and stop by itself.
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Class(kOrderClass, "Order", {JuxLib::Meta::kComponentObject}, {});
    b.Object(kOrder, kOrderClass, "order");
    b.Object(kOrderView, JuxLib::Meta::kComponentObject, "orderview");
    b.Object(kTheme, JuxLib::Meta::kComponentObject, "theme");
    b.Object(kCustomer, JuxLib::Meta::kComponentObject, "customer");
    // The commit comes before the Object calls below, which look the new ids up in the store.
    ASSERT_TRUE(b.Commit()) << b.GetError();
    site = ComObject<knav_testing::RecordingSite>::Create();
    site->request_kind = 2;
    site->current_object = Object(kOrder);
    site->app_view = Object(kOrderView);
    site->theme = Object(kTheme);
    page = ComObject<CXMLPage>::Create();
    // Siting comes last, when the site already holds its object, view and theme, so whatever the
    // page reads from it finds them in place.
    ASSERT_EQ(page->SetSite(site->GetUnknown()), S_OK);
  }

  static CJuxValue Object(JuxLib::ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

  // The text pointers come from the strings in `a` and are good for the length of the call, as `a`
  // outlives it.
  HRESULT Enter(const EnterArguments& a) {
    return page->EnterDocument(
        a.body_switch, a.switch_out, a.script.c_str(), a.client_action.c_str(), a.mode,
        a.dashboard_header, a.auto_refresh, a.caption.c_str(), a.description.c_str(),
        a.uri_base.c_str(), a.default_branch.c_str(), a.cancel_branch.c_str(), a.refresh_pending,
        &a.context_object, &a.event_names, &a.event_arguments, &a.event_focus, &a.header, &a.footer,
        a.help_path.c_str(), a.overlay_count, a.size, a.sound, nullptr, a.editable, a.hidden_pages);
  }
  HRESULT Leave(const LeaveArguments& a) {
    return page->LeaveDocument(a.body_switch, a.uri_base.c_str(), nullptr, a.states[0].c_str(),
                               a.states[1].c_str(), a.states[2].c_str(), a.states[3].c_str(),
                               a.states[4].c_str(), a.focus_id.c_str(), a.class_name.c_str(),
                               nullptr);
  }

  // The response so far; the buffer is emptied.
  std::string TakeAnswer() {
    StrBuffer* buffer = nullptr;
    site->output->GetBuffer(&buffer);
    // The text is copied out before Reset empties the buffer; the next call then returns only what
    // was written after this one.
    std::string text(buffer->View());
    buffer->Reset();
    return text;
  }
  // Enter and Leave with `enter` and `leave`; the answer as JSON.
  nlohmann::json Page(const EnterArguments& enter, const LeaveArguments& leave) {
    // Both checks are non-fatal, so Leave runs and the answer is parsed even when Enter failed.
    EXPECT_EQ(Enter(enter), S_OK);
    EXPECT_EQ(Leave(leave), S_OK);
    // With exceptions turned off, text that is not JSON gives a discarded value. The whole
    // response is parsed, so an answer wrapped in kFrameHead and kFrameTail ends up discarded too.
    return nlohmann::json::parse(TakeAnswer(), nullptr, false);
  }

  // Declared before the page, so that the page lets go of its references first when the fixture is
  // destroyed.
  ComPtr<ComObject<knav_testing::RecordingSite>> site;
  ComPtr<ComObject<CXMLPage>> page;
};

}  // namespace page_testing
