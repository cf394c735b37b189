// One page from one form: the items of a layout page (labels split from
// their fields, floating layouts, attributes placed again), of an entry page
// (hidden and repeated entries, the line start a hidden entry hands on),
// the page's title and icon, and the page records of collect mode.
#include "forms/formpage.h"

#include "forms/layout/testing/formlayouttest.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/testing/guardtest.h"
#include "viewtree/tree/page.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using Strings = std::vector<std::string>;

class FormPageTest : public FormLayoutTest {
 protected:
  static constexpr JuxLib::ObjectId kViewObject = JuxLib::MakeId(2410, 70);
  static constexpr JuxLib::ObjectId kIcon = JuxLib::MakeId(2410, 71);

  void SetUp() override {
    FormLayoutTest::SetUp();
    JuxLib::ModelBuilder b;
    b.AddClassAttributes(JuxId_FormPage, {JuxId_formtitle, JuxId_formentries, JuxId_formicon,
                                          JuxId_displayexpression});
    b.Object(kViewObject, JuxLib::Meta::kObject, "viewobject");
    b.Names({kViewObject}, {{kEnglish, "<%juxuser.name%>"}});
    b.Object(kIcon, JuxLib::Meta::kObject, "icon");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    setup_.owner = Object(kViewObject);
    build_.form = Form(0);
  }

  // Each item as "<name> <L|F|W> rs<row span>": the label half, the field
  // half, a whole cell.
  Strings Items() const {
    Strings items;
    for (auto* node = page_.items.GetHead(); node != nullptr; node = node->next) {
      const Item& item = *node->element;
      const ItemSetup& setup = item.cell_setup;
      const char half = setup.label_position == ItemSetup::kLabelOnly ? 'L'
                        : !setup.label_style.visible                  ? 'F'
                                                                      : 'W';
      items.push_back(fmt::format("{} {} rs{}", item.name.View(), half, setup.row_span));
    }
    return items;
  }

  HRESULT BuildLayout(const std::string& rows, const std::string& layout_attributes = "") {
    SetLayout(0, std::string("<form xmlns=\"") + kNamespace + "\"><page><layout " +
                     layout_attributes + ">" + rows + "</layout></page></form>");
    return BuildFormPage(setup_, page_, build_);
  }

  static std::string Cell(const char* target, const char* attributes = "", const char* label = "") {
    return fmt::format("<cell {}><target>{}</target>{}</cell>", attributes, target, label);
  }

  // A form entry showing `shown`, with settings when `line_start` is not
  // null, and `display` as its display object when set.
  static CJuxValue Entry(JuxLib::ObjectId shown, const bool* line_start = nullptr,
                         JuxLib::ObjectId display = 0) {
    CJuxAggregate entry = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_FilterListParameter());
    EXPECT_EQ(entry.SetAttributeValue(*JuxRef_entryobject(), Object(shown), 0), S_OK);
    if (line_start != nullptr) {
      CJuxAggregate settings = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_EntrySettings());
      EXPECT_EQ(settings.SetAttributeValue(*JuxRef_entryselected(),
                                           JuxLib::CJuxBoolean::FromBool(*line_start), 0),
                S_OK);
      EXPECT_EQ(entry.SetAttributeValue(*JuxRef_entrysettings(), settings, 0), S_OK);
    }
    if (display != 0) {
      EXPECT_EQ(entry.SetAttributeValue(*JuxRef_entrydisplay(), Object(display), 0), S_OK);
    }
    return entry;
  }

  void SetEntries(const std::vector<CJuxValue>& entries) {
    CJuxValueArray list;
    for (const CJuxValue& entry : entries) ASSERT_EQ(list.Append(entry), S_OK);
    ASSERT_EQ(Form(0).SetAttribute(setup_.transaction, *JuxRef_formentries(), list), S_OK);
  }

  Page page_{false, CJuxValue()};
  FormPageBuild build_;
};

TEST_F(FormPageTest, ALayoutPagePlacesItsCellsWithTheirLabelsSplitOff) {
  const struct {
    const char* what;
    std::string rows;
    const char* layout_attributes;
    Strings items;
    std::uint32_t columns;
  } cases[] = {
      {"a top label: the label, then its field below",
       "<row>" + Cell("title", R"(rowspan="3")", R"(<label position="top" rowspan="1"/>)") +
           "</row><row/><row/>",
       "",
       {"title L rs1", "title F rs2"},
       1},
      {"a bottom label below the last row is placed",
       "<row>" + Cell("title", R"(rowspan="2")", R"(<label position="bottom"/>)") + Cell("amount") +
           "</row>",
       "",
       {"title F rs1", "amount W rs0", "title L rs1"},
       2},
      {"a floating layout: nothing split, no columns, no cell without target",
       "<row>" + Cell("title", R"(rowspan="3")", R"(<label position="top"/>)") + "<cell/></row>",
       R"(isfloating="TRUE")",
       {"title W rs3"},
       0},
      {"an attribute in two cells: placed twice",
       "<row>" + Cell("title") + "</row><row>" + Cell("title") + "</row>",
       "",
       {"title W rs0", "title W rs0"},
       1},
  };
  for (const auto& c : cases) {
    page_.items.DeleteOwned();
    build_.shown.Clear();
    EXPECT_EQ(BuildLayout(c.rows, c.layout_attributes), S_OK) << c.what;
    EXPECT_EQ(Items(), c.items) << c.what;
    EXPECT_EQ(page_.column_count, c.columns) << c.what;
    EXPECT_TRUE(page_.has_layout);
  }
}

TEST_F(FormPageTest, AViewThatPlacesAttributesOnceDropsTheSecondCell) {
  setup_.no_repeated_attributes = true;
  ASSERT_EQ(BuildLayout("<row>" + Cell("title") + Cell("amount") + Cell("title") + "</row>"), S_OK);
  EXPECT_EQ(Items(), (Strings{"title W rs0", "amount W rs0"}));
  EXPECT_EQ(FormLayoutTest::Texts(build_.shown_texts), (Strings{"title", "amount"}));
}

TEST_F(FormPageTest, EntryPagesPlaceEachShownEntryOnce) {
  SetEntries({Entry(kTitle), Entry(kTitle), Entry(kAmount, nullptr, JuxId_HiddenControl)});
  ASSERT_EQ(BuildFormPage(setup_, page_, build_), S_OK);
  EXPECT_EQ(Items(), (Strings{"title W rs0"}))
      << "the second title is a repeat, the hidden amount entry places nothing";
  EXPECT_FALSE(page_.has_layout);
}

TEST_F(FormPageTest, AHiddenEntryHandsItsLineStartToTheNextShownEntry) {
  const bool no_start = false;
  const bool start = true;
  const struct {
    const char* what;
    const bool* hidden_start;
    bool new_row;
  } cases[] = {
      {"a hidden entry without settings", nullptr, true},
      {"a hidden entry that starts a line", &start, true},
      {"a hidden entry that says it starts none", &no_start, false},
  };
  for (const auto& c : cases) {
    page_.items.DeleteOwned();
    build_.shown.Clear();
    // The reference name is no attribute to show.
    SetEntries({Entry(JuxLib::Meta::kObjName, c.hidden_start), Entry(kTitle, &no_start)});
    ASSERT_EQ(BuildFormPage(setup_, page_, build_), S_OK) << c.what;
    ASSERT_EQ(page_.items.GetCount(), 1u) << c.what;
    EXPECT_EQ(page_.items.GetHead()->element->new_row, c.new_row) << c.what;
  }
}

TEST_F(FormPageTest, TitlesFromObjectDataAreWrittenAsTheyStandAndTheFormsOwnAreTemplates) {
  SetEntries({Entry(kTitle)});
  ASSERT_EQ(BuildFormPage(setup_, page_, build_), S_OK);
  EXPECT_EQ(page_.caption.GetText().View(), "<%juxuser.name%>");
  EXPECT_FALSE(page_.caption.HasParts()) << "one literal part";

  Page labelled(false, CJuxValue());
  SetLayout(0,
            std::string("<form xmlns=\"") + kNamespace +
                "\"><page><label><text>Page &lt;%juxuser.name%&gt;</text></label></page></form>");
  ASSERT_EQ(BuildFormPage(setup_, labelled, build_), S_OK);
  EXPECT_EQ(labelled.caption.GetText().View(), "Page <%juxuser.name%>");
  EXPECT_TRUE(labelled.caption.HasParts()) << "the form's own label is a template";
}

TEST_F(FormPageTest, ANonElementInAPageLabelEndsTheLayoutButTheTitleStands) {
  SetLayout(0, std::string("<form xmlns=\"") + kNamespace +
                   "\"><page><label><text>Own</text>stray</label><layout><row>" + Cell("title") +
                   "</row></layout></page></form>");
  NewReport();
  EXPECT_TRUE(FAILED(BuildFormPage(setup_, page_, build_)));
  EXPECT_EQ(NewReport(), "Invalid node: type Element expected (#text)");
  EXPECT_EQ(page_.caption.GetText().View(), "Own");
  EXPECT_EQ(Items(), Strings{});
}

TEST_F(FormPageTest, TheFormsIconAndThePageItIsBuiltFrom) {
  ASSERT_EQ(Form(0).SetAttributeValue(setup_.transaction, *JuxRef_formicon(), Object(kIcon), 0),
            S_OK);
  SetEntries({});
  ASSERT_EQ(BuildFormPage(setup_, page_, build_), S_OK);
  EXPECT_TRUE(CJuxObject::FromValue(page_.icon) == Object(kIcon));
  EXPECT_TRUE(CJuxObject::FromValue(page_.form) == Form(0));
}

TEST_F(FormPageTest, UnderThePageIconsOptionAPageWithoutIconShowsItsObjectsOrTheViewObjectsIcon) {
  constexpr JuxLib::ObjectId kIconed = JuxLib::MakeId(2410, 72);
  constexpr JuxLib::ObjectId kShown = JuxLib::MakeId(2410, 73);
  constexpr JuxLib::ObjectId kOwner = JuxLib::MakeId(2410, 74);
  constexpr JuxLib::ObjectId kOwnerIcon = JuxLib::MakeId(2410, 75);
  JuxLib::ModelBuilder b;
  b.Class(kIconed, "Iconed", {JuxLib::Meta::kObject}, {JuxLib::Meta::kObjIcon});
  b.Object(kShown, kIconed, "shown");
  b.Object(kOwner, kIconed, "owner");
  b.Object(kOwnerIcon, JuxLib::Meta::kObject, "ownericon");
  b.Set(kShown, JuxLib::Meta::kObjIcon, Objects({kIcon}));
  b.Set(kOwner, JuxLib::Meta::kObjIcon, Objects({kOwnerIcon}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  ViewProcessContext context;
  setup_.context = &context;
  setup_.owner = Object(kOwner);
  SetEntries({});
  const struct {
    const char* what;
    bool option;
    std::uint32_t flags;
    JuxLib::ObjectId object;
    JuxLib::ObjectId icon;  // 0: none
  } cases[] = {
      {"without the option: none", false, 0, kShown, 0},
      {"the object's icon", true, 0, kShown, kIcon},
      {"an object without icon: the view object's", true, 0, kTitle, kOwnerIcon},
      {"an explore tree: none", true, 0x40, kShown, 0},
  };
  for (const auto& c : cases) {
    context.dispatcher_options.Clear();
    if (c.option)
      ASSERT_EQ(context.dispatcher_options.Append(JuxLib::CJuxEnum::FromInt64(3)), S_OK);
    setup_.flags = c.flags;
    build_.object = Object(c.object);
    Page page(false, CJuxValue());
    ASSERT_EQ(BuildFormPage(setup_, page, build_), S_OK) << c.what;
    EXPECT_EQ(CJuxObject::FromValue(page.icon).GetID(), c.icon) << c.what;
  }
}

class CollectedPagesTest : public FormPageTest {
 protected:
  void SetUp() override {
    FormPageTest::SetUp();
    context_.object = Object(kViewObject);
    setup_.context = &context_;
    setup_.pages = &records_;
  }

  // The record's entries as "<attribute name>[ <caption>]".
  Strings RecordEntries(std::uint32_t record) const {
    Strings entries;
    const CJuxValueArray list = CJuxValueArray::FromValue(
        CJuxAggregate::FromValue(records_[record]).GetAttribute(*JuxRef_formentries()));
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
      const CJuxAggregate entry = CJuxAggregate::FromValue(list[i]);
      std::string text(JuxLib::CJuxString::ToAnsiStr(
                           AggregateGetObject_entryobject(entry).GetName(setup_.transaction))
                           .View());
      const CJuxAggregate settings =
          CJuxAggregate::FromValue(entry.GetAttributeValue(*JuxRef_entrysettings(), 0));
      if (JuxLib::HasValue(settings)) {
        text += " " + std::string(JuxLib::CJuxString::ToAnsiStr(
                                      settings.GetStr(setup_.transaction, *JuxRef_entrycaption()))
                                      .View());
      }
      entries.push_back(text);
    }
    return entries;
  }

  ViewProcessContext context_;
  CJuxValueArray records_;
};

TEST_F(CollectedPagesTest, ALayoutFormGivesAnEntryPerShownCellWithItsLabelText) {
  ASSERT_EQ(
      BuildLayout("<row>" + Cell("title", "", R"(<label><text lang="en">Heading</text></label>)") +
                  Cell("amount") + "<cell/></row>"),
      S_OK);
  ASSERT_EQ(records_.GetCount(), 1u);
  EXPECT_EQ(RecordEntries(0), (Strings{"title Heading", "amount"}));
  EXPECT_TRUE(CJuxObject::FromValue(
                  CJuxAggregate::FromValue(records_[0]).GetAttributeValue(*JuxRef_pageform(), 0)) ==
              Form(0));
}

TEST_F(CollectedPagesTest, AnEntryFormCollectsItsAttributeEntriesOnly) {
  SetEntries({Entry(kTitle), Entry(kAmount)});
  ASSERT_EQ(BuildFormPage(setup_, page_, build_), S_OK);
  ASSERT_EQ(records_.GetCount(), 1u);
  EXPECT_EQ(RecordEntries(0), (Strings{"title", "amount"}));
  EXPECT_EQ(page_.items.GetCount(), 2u);
}

TEST_F(CollectedPagesTest, APageWhoseConditionIsFalseIsSkippedWithoutARecord) {
  const CJuxValue lines = JuxLib::CJuxString::FromCStr("false");
  ASSERT_EQ(Form(0).SetAttribute(setup_.transaction, *JuxRef_displayexpression(),
                                 CJuxValueArray::FromString(lines)),
            S_OK);
  SetEntries({Entry(kTitle)});
  ASSERT_EQ(BuildFormPage(setup_, page_, build_), S_OK);
  EXPECT_EQ(records_.GetCount(), 0u);
  EXPECT_EQ(page_.items.GetCount(), 0u);
  EXPECT_FALSE(page_.result);
}

class FilteredEntriesTest : public GuardTest {
 protected:
  void Build(JuxLib::ModelBuilder& b) override {
    GuardTest::Build(b);
    b.AddClassAttributes(JuxId_FormPage, {JuxId_formentries, JuxId_formitemfilter});
  }

  void SetUp() override {
    GuardTest::SetUp();
    ASSERT_EQ(Object(kFormPage).SetAttributeValue(setup_.transaction, *JuxRef_formitemfilter(),
                                                  Object(kFilterMethod), 0),
              S_OK);
    build_.form = Object(kFormPage);
  }

  // An entry of the form's filter showing `shown`.
  static CJuxValue Entry(JuxLib::ObjectId shown) {
    CJuxAggregate entry = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_FilterListParameter());
    EXPECT_EQ(entry.SetAttributeValue(*JuxRef_entryobject(), Object(shown), 0), S_OK);
    return entry;
  }

  Page page_{false, CJuxValue()};
  FormPageBuild build_;
};

TEST_F(FilteredEntriesTest, AFormsItemFilterGivesItsEntriesTitleAndIconAndIsRecorded) {
  JuxLib::ActionRegistry::Get().Script(kFilterMethod, [](JuxLib::ActionContext& call) {
    JuxLib::SetParameter(call.method, 5, CJuxObject(), List({Entry(JuxId_objcaption)}));
    JuxLib::SetParameter(call.method, 7, CJuxObject(),
                         JuxLib::CJuxString::FromCStr("Filtered <%x%>"));
    return JuxLib::SetParameter(call.method, 8, CJuxObject(), Thing(3));
  });
  ASSERT_EQ(BuildFormPage(setup_, page_, build_), S_OK);
  ASSERT_EQ(page_.items.GetCount(), 1u);
  EXPECT_TRUE(page_.items.GetHead()->element->attribute == Object(JuxId_objcaption));
  EXPECT_EQ(page_.caption.GetText().View(), "Filtered <%x%>");
  EXPECT_TRUE(page_.caption.HasParts()) << "the filter's title is the model's: a template";
  EXPECT_TRUE(CJuxObject::FromValue(page_.icon) == Thing(3));
  EXPECT_EQ(passed_.Count(), 1u);
}

TEST_F(FilteredEntriesTest, AFailingFilterPlacesNothingAndIsTheResult) {
  JuxLib::ActionRegistry::Get().Script(kFilterMethod,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  setup_.owner = Thing(0);
  EXPECT_EQ(BuildFormPage(setup_, page_, build_), E_ACCESSDENIED);
  EXPECT_EQ(page_.items.GetCount(), 0u);
  EXPECT_EQ(passed_.Count(), 0u);
  EXPECT_EQ(page_.caption.GetText().View(), "thing0") << "the title is still made";
}

}  // namespace
