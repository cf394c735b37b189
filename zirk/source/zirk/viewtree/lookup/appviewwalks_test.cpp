// The walks over a built view's pages and the right check a view asks
// through the user environment.
#include "viewtree/lookup/appviewwalks.h"

#include "viewtree/guards/contextright.h"
#include "viewtree/item/item.h"
#include "viewtree/testing/historymodel.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

// Three pages: a special form page with two entries, a page that is no form
// page, and a form page whose condition hides it; each shows one item.
class AppViewWalksTest : public HistoryTest {
 protected:
  static constexpr ObjectId kChoices = JuxLib::MakeId(500, 7420);
  static constexpr ObjectId kPlain = JuxLib::MakeId(500, 7421);
  static constexpr ObjectId kHidden = JuxLib::MakeId(500, 7422);

  void SetUp() override {
    HistoryTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("view walks");
    b.Object(kChoices, JuxId_SpecialFormPage, "choices");
    b.Object(kPlain, Documents::kFolder, "plain");
    b.Object(kHidden, JuxId_FormPage, "hidden");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    Post("");
    context_.object = Object(Documents::kLetterObject);
    context_.app_view = &view_;
    choices_ = &AddPage(kChoices, "Choices", true);
    AddPage(kPlain, "Plain", true);
    AddPage(kHidden, "Hidden", false);
    choices_->entries.resize(2);
    choices_->entries[0].value = JuxLib::CJuxInteger::FromInt64(1);
    ASSERT_EQ(choices_->entries[0].caption.Parse(WytGuiBase::AnsiStr("One")), S_OK);
    choices_->entries[1].value = JuxLib::CJuxInteger::FromInt64(2);
    view_.current_page = Object(kChoices);
  }

  Page& AddPage(ObjectId page_object, const char* caption, bool shown) {
    auto* page = new Page;
    page->page_object = Object(page_object);
    page->result = shown;
    EXPECT_EQ(page->caption.Parse(WytGuiBase::AnsiStr(caption)), S_OK);
    auto* item = new Item(0, 0);
    item->active = true;
    page->items.Append(item);
    view_.pages.Append(page);
    return *page;
  }

  // Addresses of objects, texts of strings ("(blank)" for anything else).
  static std::vector<std::string> Shown(const CJuxValueArray& list) {
    std::vector<std::string> shown;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
      const CJuxValue& value = list[i];
      if (value.GetTag() == JuxLib::JuxTag::kObject) {
        shown.emplace_back(CJuxObject::FromValue(value).GetAddress().GetChars());
      } else if (value.GetTag() == JuxLib::JuxTag::kString) {
        shown.emplace_back(TextOf(value));
      } else {
        shown.emplace_back(value.GetTag() == JuxLib::JuxTag::kInteger
                               ? std::to_string(value.ToInteger())
                               : "(blank)");
      }
    }
    return shown;
  }
  static std::string Address(ObjectId id) { return Object(id).GetAddress().GetChars(); }

  AppView view_;
  Page* choices_ = nullptr;
};

// The hidden page gives nothing; the page that is no form page gives its
// caption only; a page with a key is left out.
TEST_F(AppViewWalksTest, TheOpenPagesAreTheVisiblePagesWithoutAKey) {
  for (const bool keyed : {false, true}) {
    choices_->key_text = WytGuiBase::AnsiStr(keyed ? "k" : "");
    CJuxValueArray objects;
    CJuxValueArray captions;
    CJuxValue current;
    EXPECT_EQ(GetAppViewOpenPages(context_, objects, captions, current), S_OK);
    using Texts = std::vector<std::string>;
    EXPECT_EQ(Shown(objects), keyed ? Texts{} : Texts{Address(kChoices)});
    EXPECT_EQ(Shown(captions), keyed ? Texts{"Plain"} : (Texts{"Choices", "Plain"}));
    EXPECT_EQ(CJuxObject::FromValue(current), Object(kChoices)) << "the current page";
  }
}

TEST_F(AppViewWalksTest, ThePageEntriesAreThoseOfTheSpecialFormPageAsked) {
  const struct {
    const char* what;
    CJuxValue object;
    std::vector<std::string> values;
    std::vector<std::string> texts;
  } cases[] = {
      {"the special form page",
       Object(kChoices),
       {"before", "1", "2"},
       {"before", "One", "(blank)"}},
      {"a page that is no special form page", Object(kPlain), {"before"}, {"before"}},
      {"no object", CJuxValue(), {"before"}, {"before"}},
  };
  for (const auto& c : cases) {
    CJuxValueArray values = List({Text("before")});
    CJuxValueArray texts = List({Text("before")});
    EXPECT_EQ(GetAppViewPageEntries(context_, c.object, values, texts), S_OK) << c.what;
    EXPECT_EQ(Shown(values), c.values) << c.what;
    EXPECT_EQ(Shown(texts), c.texts) << c.what << ": an empty caption keeps its place";
  }
}

// A caption that cannot be rendered is the walk's answer, after the walk
// went on: the lists hold what the rest gave.
TEST_F(AppViewWalksTest, AFailingCaptionIsAnsweredAfterTheRestOfTheWalk) {
  const WytGuiBase::AnsiStr broken("<%(1 +%>");
  ASSERT_EQ(choices_->caption.Parse(broken), S_OK);
  ASSERT_EQ(choices_->entries[0].caption.Parse(broken), S_OK);
  CJuxValueArray objects;
  CJuxValueArray captions;
  CJuxValue current;
  EXPECT_TRUE(FAILED(GetAppViewOpenPages(context_, objects, captions, current)));
  EXPECT_EQ(Shown(objects), std::vector<std::string>{Address(kChoices)});
  EXPECT_EQ(Shown(captions), std::vector<std::string>{"Plain"});
  EXPECT_EQ(CJuxObject::FromValue(current), Object(kChoices));

  CJuxValueArray values;
  CJuxValueArray texts;
  EXPECT_TRUE(FAILED(GetAppViewPageEntries(context_, Object(kChoices), values, texts)));
  EXPECT_EQ(Shown(values), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Shown(texts), std::vector<std::string>{"(blank)"});
}

TEST_F(AppViewWalksTest, WithoutAViewTheWalksFail) {
  context_.app_view = nullptr;
  CJuxValueArray first;
  CJuxValueArray second;
  CJuxValue current;
  EXPECT_EQ(GetAppViewOpenPages(context_, first, second, current), E_UNEXPECTED);
  EXPECT_EQ(GetAppViewPageEntries(context_, Object(kChoices), first, second), E_UNEXPECTED);
  EXPECT_EQ(first.GetCount() + second.GetCount(), 0u);
}

// Carla's role may change documents; the secret is the auditors' only. The
// user environment's filter decides, asked with the right-check type, the
// right and the object of the check; what it refuses or cannot decide is
// not granted, inside a request (its remembered answers) or outside one.
TEST_F(AppViewWalksTest, TheRightIsWhatTheUserEnvironmentGrants) {
  const CJuxObject change = Object(JuxLib::Meta::kRightChange);
  EXPECT_TRUE(CheckRight(context_, Object(Documents::kLetterObject), change, CJuxObject()));
  EXPECT_FALSE(CheckRight(context_, Object(kSecret), change, CJuxObject()));

  const struct {
    const char* what;
    HRESULT answer;
    bool keep;
  } filters[] = {{"refuses", S_OK, false}, {"fails", E_FAIL, true}};
  for (const auto& f : filters) {
    JuxLib::ActionRegistry::Get().Script(JuxId_FilterObjectList, [&f](JuxLib::ActionContext& call) {
      if (!f.keep) {
        const HRESULT cleared =
            JuxLib::SetParameter(call.method, 1, CJuxObject(), JuxLib::CJuxValueArray());
        if (FAILED(cleared)) return cleared;
      }
      return f.answer;
    });
    // A new request: no answer remembered.
    control_ = ComObject<CZIRKControl>::Create();
    Post("");
    EXPECT_FALSE(
        CheckRight(context_, Object(Documents::kLetterObject), change, Object(Documents::kTitle)))
        << f.what;
    const std::vector<JuxLib::RecordedCall> asked =
        JuxLib::ActionRegistry::Get().GetCalls(JuxId_FilterObjectList);
    ASSERT_FALSE(asked.empty()) << f.what;
    ASSERT_GE(asked.back().arguments.size(), 4u);
    EXPECT_EQ(CJuxObject::FromValue(asked.back().arguments[1]), Object(JuxId_RightCheckType));
    EXPECT_EQ(CJuxObject::FromValue(asked.back().arguments[2]), change);
    EXPECT_EQ(CJuxObject::FromValue(asked.back().arguments[3]), Object(Documents::kTitle));
    ViewProcessContext outside(context_.transaction);
    EXPECT_FALSE(CheckRight(outside, Object(Documents::kLetterObject), change, CJuxObject()))
        << f.what << " outside a request";
  }
}

}  // namespace
