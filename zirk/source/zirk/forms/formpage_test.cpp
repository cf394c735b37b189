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

// Shared base of the page tests. A test writes a layout (BuildLayout) or an entry list
// (SetEntries) to Form(0), runs BuildFormPage on `setup_`, `page_` and `build_`, and reads the
// page back through Items or EntryIdentifiers. All three keep their state between builds, so a
// test that builds several times into `page_` must first delete its items and clear
// `build_.shown`. Otherwise items pile up, and on entry pages an attribute shown before counts as
// a repeat.
class FormPageTest : public FormLayoutTest {
 protected:
  static constexpr JuxLib::ObjectId kViewObject = JuxLib::MakeId(2410, 70);
  static constexpr JuxLib::ObjectId kIcon = JuxLib::MakeId(2410, 71);
  // The multi-valued attribute, the one entry that view flag 0x2 refuses unless the transaction
  // allows it.
  static constexpr JuxLib::ObjectId kTags = JuxLib::MakeId(2410, 80);
  static constexpr JuxLib::ObjectId kSpecialForm = JuxLib::MakeId(2410, 81);
  static constexpr JuxLib::ObjectId kPairType = JuxLib::MakeId(2410, 85);
  static constexpr JuxLib::ObjectId kPair = JuxLib::MakeId(2410, 86);

  void SetUp() override {
    FormLayoutTest::SetUp();
    JuxLib::ModelBuilder b;
    // The form class must know these attributes before a test can write entries, an icon or a
    // condition to a form.
    b.AddClassAttributes(JuxId_FormPage, {JuxId_formtitle, JuxId_formentries, JuxId_formicon,
                                          JuxId_displayexpression});
    b.Object(kViewObject, JuxLib::Meta::kObject, "viewobject");
    // The name is spelled like a template on purpose: as a fallback title it must come out
    // unrendered, which a plain name could not show.
    b.Names({kViewObject}, {{kEnglish, "<%juxuser.name%>"}});
    b.Object(kIcon, JuxLib::Meta::kObject, "icon");
    b.Attribute(kTags, "tags", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11), true);
    b.Object(kSpecialForm, JuxId_SpecialFormPage, "special");
    // The order of the two columns counts: an entry for `pair` without sub-entries gets its
    // children in this order.
    b.AggregateType(kPairType, "PairType", {kTitle, kAmount});
    b.Attribute(kPair, "pair", JuxLib::Meta::kAggregateAttribute, kPairType);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // With no title from the form or its filter, the page falls back to this object's name.
    setup_.owner = Object(kViewObject);
    // BuildFormPage reads only `build_.form`. A test that writes to another form must also set it
    // here.
    build_.form = Form(0);
  }

  // Each item as "<name> <L|F|W> rs<row span>": the label half, the field
  // half, a whole cell.
  Strings Items() const {
    Strings items;
    for (auto* node = page_.items.GetHead(); node != nullptr; node = node->next) {
      const Item& item = *node->element;
      const ItemSetup& setup = item.cell_setup;
      // The label half is tested first; a field half is then known by its invisible label. A title
      // cell of three rows with a one-row top label thus reads "title L rs1", then "title F rs2".
      // An unsplit cell whose label is hidden would read F as well.
      const char half = setup.label_position == ItemSetup::kLabelOnly ? 'L'
                        : !setup.label_style.visible                  ? 'F'
                                                                      : 'W';
      items.push_back(fmt::format("{} {} rs{}", item.name.View(), half, setup.row_span));
    }
    return items;
  }

  // Replaces the layout of form 0 by a document with one page and builds it into `page_`, without
  // emptying the page first. Both arguments go into the XML as they stand, so they must be well
  // formed and already escaped.
  HRESULT BuildLayout(const std::string& rows, const std::string& layout_attributes = "") {
    SetLayout(0, std::string("<form xmlns=\"") + kNamespace + "\"><page><layout " +
                     layout_attributes + ">" + rows + "</layout></page></form>");
    return BuildFormPage(setup_, page_, build_);
  }

  // `attributes` and `label` are raw XML, not escaped; `label` is a whole label element placed
  // after the target.
  static std::string Cell(const char* target, const char* attributes = "", const char* label = "") {
    return fmt::format("<cell {}><target>{}</target>{}</cell>", attributes, target, label);
  }

  // A form entry showing `shown`, with settings when `line_start` is not
  // null, and `display` as its display object when set.
  static CJuxValue Entry(JuxLib::ObjectId shown, const bool* line_start = nullptr,
                         JuxLib::ObjectId display = 0) {
    CJuxAggregate entry = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_FilterListParameter());
    EXPECT_EQ(entry.SetAttributeValue(*JuxRef_entryobject(), Object(shown), 0), S_OK);
    // Null leaves the entry without settings, which is not the same as settings that say false: a
    // hidden entry without settings still hands on a line start, one that says false does not.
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

  // Replaces the form's whole list, so an empty one gives a page without items. The assertions end
  // only this helper; the calling test runs on after a failure.
  void SetEntries(const std::vector<CJuxValue>& entries, const CJuxObject& form = Form(0)) {
    CJuxValueArray list;
    for (const CJuxValue& entry : entries) ASSERT_EQ(list.Append(entry), S_OK);
    ASSERT_EQ(form.SetAttribute(setup_.transaction, *JuxRef_formentries(), list), S_OK);
  }

  // Each item's attribute name and the identifier its entry gave it.
  Strings EntryIdentifiers() const {
    // The number in a top-level identifier is the entry's place in the form's list, counted from
    // 1, not its place among the items. When `tags` at place 1 is refused, `amount` still ends in
    // (2).
    Strings identifiers;
    for (auto* node = page_.items.GetHead(); node != nullptr; node = node->next) {
      identifiers.push_back(
          fmt::format("{} {}", node->element->name.View(), node->element->entry_identifier.View()));
    }
    return identifiers;
  }

  // The page's item list owns its items: DeleteOwned frees them, so no Item pointer or reference
  // may be kept across it.
  Page page_{false, CJuxValue()};
  FormPageBuild build_;
};

// The row spans of a split cell add up to the cell's own. Top label: 3 rows less 1 for the label
// leave the field 2. Bottom label: 2 rows give 1 and 1, and the label comes after `amount` because
// it lies one row below. A cell without a rowspan reads rs0.
TEST_F(FormPageTest, ALayoutPagePlacesItsCellsWithTheirLabelsSplitOff) {
  const struct {
    const char* what;
    std::string rows;
    const char* layout_attributes;
    Strings items;
    // `page_` is reused, so the floating case also shows that the count is written anew: the case
    // before it left 2, and 0 is expected.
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
    // The items and the list of shown attributes go together: clearing only one would let the case
    // before show through in the next.
    page_.items.DeleteOwned();
    build_.shown.Clear();
    EXPECT_EQ(BuildLayout(c.rows, c.layout_attributes), S_OK) << c.what;
    EXPECT_EQ(Items(), c.items) << c.what;
    EXPECT_EQ(page_.column_count, c.columns) << c.what;
    EXPECT_TRUE(page_.has_layout);
  }
}

// The repeated cell stands last, after another attribute, so the test shows that the check covers
// the whole page and not just the neighbouring cell.
TEST_F(FormPageTest, AViewThatPlacesAttributesOnceDropsTheSecondCell) {
  setup_.no_repeated_attributes = true;
  ASSERT_EQ(BuildLayout("<row>" + Cell("title") + Cell("amount") + Cell("title") + "</row>"), S_OK);
  EXPECT_EQ(Items(), (Strings{"title W rs0", "amount W rs0"}));
  // The captions run in step with `shown`, so the dropped cell must not leave a third text behind.
  EXPECT_EQ(FormLayoutTest::Texts(build_.shown_texts), (Strings{"title", "amount"}));
}

TEST_F(FormPageTest, EntryPagesPlaceEachShownEntryOnce) {
  // Three entries, one item: the second is a repeat of the first, and the third is hidden through
  // its display object although its attribute is new to the page.
  SetEntries({Entry(kTitle), Entry(kTitle), Entry(kAmount, nullptr, JuxId_HiddenControl)});
  ASSERT_EQ(BuildFormPage(setup_, page_, build_), S_OK);
  EXPECT_EQ(Items(), (Strings{"title W rs0"}))
      << "the second title is a repeat, the hidden amount entry places nothing";
  EXPECT_FALSE(page_.has_layout);
}

// Refusal needs both flag 0x2 and a transaction variable that is false. The refused entry does not
// renumber those after it.
TEST_F(FormPageTest, EntriesAreNamedByTheirPlacesAndAMultiValuedOneNeedsTheViewsLeave) {
  SetEntries({Entry(kTags), Entry(kAmount), Entry(kTitle)});
  const struct {
    const char* what;
    std::uint32_t flags;
    bool allowed;
    Strings items;
  } cases[] = {
      {"without the view flag every entry",
       0,
       false,
       {"tags JUXATTREDIT@1.1:formpageitems(1)", "amount JUXATTREDIT@1.1:formpageitems(2)",
        "title JUXATTREDIT@1.1:formpageitems(3)"}},
      {"under flag 0x2 the multi-valued entry is refused",
       0x2,
       false,
       {"amount JUXATTREDIT@1.1:formpageitems(2)", "title JUXATTREDIT@1.1:formpageitems(3)"}},
      {"unless the transaction allows it",
       0x2,
       true,
       {"tags JUXATTREDIT@1.1:formpageitems(1)", "amount JUXATTREDIT@1.1:formpageitems(2)",
        "title JUXATTREDIT@1.1:formpageitems(3)"}},
  };
  for (const auto& c : cases) {
    // Set in each round, also to false, because the transaction outlives the round and would keep
    // the value of the case before.
    ASSERT_EQ(setup_.transaction.SetVariable(
                  *JuxRef_TxVarControls(), 60, *JuxRef_Boolean(),
                  CJuxValueArray::FromValue(JuxLib::CJuxBoolean::FromBool(c.allowed))),
              S_OK);
    setup_.flags = c.flags;
    page_.items.DeleteOwned();
    // Without this, the second round would find all three attributes in `shown` and take them for
    // repeats.
    build_.shown.Clear();
    ASSERT_EQ(BuildFormPage(setup_, page_, build_), S_OK) << c.what;
    EXPECT_EQ(EntryIdentifiers(), c.items) << c.what;
  }
}

TEST_F(FormPageTest, AnEntrysSubEntriesBecomeTheChildrenOfItsItem) {
  // Entry returns a plain value; it is turned back into an aggregate so that the sub-entry list
  // can be added before the form gets it.
  CJuxAggregate title = CJuxAggregate::FromValue(Entry(kTitle));
  ASSERT_EQ(title.SetAttribute(*JuxRef_subentries(), CJuxValueArray::FromValue(Entry(kAmount))),
            S_OK);
  SetEntries({title});
  ASSERT_EQ(BuildFormPage(setup_, page_, build_), S_OK);
  // This must be fatal: on an empty page GetHead returns null and the next line would follow it.
  ASSERT_EQ(page_.items.GetCount(), 1u);
  const Item& item = *page_.items.GetHead()->element;
  ASSERT_EQ(item.children.GetCount(), 1u);
  const Item& child = *item.children.GetHead()->element;
  EXPECT_EQ(child.attribute, Object(kAmount));
  // A child's identifier is its parent's name and its own place from 1, without the form prefix
  // that top-level entries carry.
  EXPECT_EQ(child.entry_identifier.View(), "title(1)") << "named after its parent";
  EXPECT_EQ(child.parent, &item);
}

// The entry names no columns, so they can only come from the aggregate type: `title`, then
// `amount`, as declared in SetUp.
TEST_F(FormPageTest, AnAggregateEntryWithoutSubEntriesTakesTheColumnsOfItsType) {
  SetEntries({Entry(kPair)});
  ASSERT_EQ(BuildFormPage(setup_, page_, build_), S_OK);
  ASSERT_EQ(page_.items.GetCount(), 1u);
  const Item& item = *page_.items.GetHead()->element;
  Strings columns;
  for (auto* node = item.children.GetHead(); node != nullptr; node = node->next) {
    columns.emplace_back(node->element->caption.View());
  }
  EXPECT_EQ(columns, (Strings{"title", "amount"}));
  EXPECT_TRUE(item.composite);
}

TEST_F(FormPageTest, ASpecialFormPageOfADisplayModeOneViewIsBuiltFromItsTemplate) {
  // Writes the entry to the special form, not to Form(0). With flags 0 it gives the one item;
  // under 0x1 the list is passed over and no item appears.
  SetEntries({Entry(kTitle)}, Object(kSpecialForm));
  build_.form = Object(kSpecialForm);
  build_.object = Object(kViewObject);
  // The 0x1 round runs last, so the check after the loop reads the page as the template build left
  // it.
  for (const std::uint32_t flags : {0x0u, 0x1u}) {
    setup_.flags = flags;
    page_.items.DeleteOwned();
    build_.shown.Clear();
    ASSERT_EQ(BuildFormPage(setup_, page_, build_), S_OK);
    EXPECT_EQ(page_.items.GetCount(), flags == 0 ? 1u : 0u) << "flags " << flags;
  }
  EXPECT_EQ(page_.page_object, Object(kViewObject)) << "the template page names its object";
}

// The shown entry says itself that it starts no line, so a true `new_row` can only have come from
// the hidden entry before it.
TEST_F(FormPageTest, AHiddenEntryHandsItsLineStartToTheNextShownEntry) {
  const bool no_start = false;
  const bool start = true;
  const struct {
    const char* what;
    // A pointer because there are three states: no settings, true and false.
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

// The same kind of text takes two ways. The owner's name stays one literal part; the label of the
// form's page is split into parts to be rendered later. GetText gives the source text in both
// cases, so only HasParts tells them apart.
TEST_F(FormPageTest, TitlesFromObjectDataAreWrittenAsTheyStandAndTheFormsOwnAreTemplates) {
  SetEntries({Entry(kTitle)});
  ASSERT_EQ(BuildFormPage(setup_, page_, build_), S_OK);
  EXPECT_EQ(page_.caption.GetText().View(), "<%juxuser.name%>");
  EXPECT_FALSE(page_.caption.HasParts()) << "one literal part";

  Page labelled(false, CJuxValue());
  // The entry list is still set on the form; once there is a layout document, the layout decides.
  // The angle brackets are escaped so that the XML parser hands the template on as text.
  SetLayout(0,
            std::string("<form xmlns=\"") + kNamespace +
                "\"><page><label><text>Page &lt;%juxuser.name%&gt;</text></label></page></form>");
  ASSERT_EQ(BuildFormPage(setup_, labelled, build_), S_OK);
  EXPECT_EQ(labelled.caption.GetText().View(), "Page <%juxuser.name%>");
  EXPECT_TRUE(labelled.caption.HasParts()) << "the form's own label is a template";
}

// The label is read before the layout. Its first text is already the title when the stray text
// node fails the build, so "Own" stays while the cell after it is never placed.
TEST_F(FormPageTest, ANonElementInAPageLabelEndsTheLayoutButTheTitleStands) {
  SetLayout(0, std::string("<form xmlns=\"") + kNamespace +
                   "\"><page><label><text>Own</text>stray</label><layout><row>" + Cell("title") +
                   "</row></layout></page></form>");
  // Called for its effect, with the result dropped, so that the next call returns only what this
  // build reports.
  NewReport();
  EXPECT_TRUE(FAILED(BuildFormPage(setup_, page_, build_)));
  EXPECT_EQ(NewReport(), "Invalid node: type Element expected (#text)");
  EXPECT_EQ(page_.caption.GetText().View(), "Own");
  EXPECT_EQ(Items(), Strings{});
}

TEST_F(FormPageTest, TheFormsIconAndThePageItIsBuiltFrom) {
  ASSERT_EQ(Form(0).SetAttributeValue(setup_.transaction, *JuxRef_formicon(), Object(kIcon), 0),
            S_OK);
  // A page without any entry is no failure: it still gets its icon and its form.
  SetEntries({});
  ASSERT_EQ(BuildFormPage(setup_, page_, build_), S_OK);
  EXPECT_TRUE(CJuxObject::FromValue(page_.icon) == Object(kIcon));
  EXPECT_TRUE(CJuxObject::FromValue(page_.form) == Form(0));
}

// A shown object with the icon kIcon, and the view's object with an icon
// of its own, in a view processing context.
class PageIconsTest : public FormPageTest {
 protected:
  static constexpr JuxLib::ObjectId kIconed = JuxLib::MakeId(2410, 74);
  static constexpr JuxLib::ObjectId kShown = JuxLib::MakeId(2410, 75);
  static constexpr JuxLib::ObjectId kOwner = JuxLib::MakeId(2410, 76);
  static constexpr JuxLib::ObjectId kOwnerIcon = JuxLib::MakeId(2410, 77);

  void SetUp() override {
    FormPageTest::SetUp();
    JuxLib::ModelBuilder b;
    // An object needs a class that knows the icon attribute to have an icon. The shown object and
    // the owner get different ones, so each result tells whose icon was taken.
    b.Class(kIconed, "Iconed", {JuxLib::Meta::kObject}, {JuxLib::Meta::kObjIcon});
    b.Object(kShown, kIconed, "shown");
    b.Object(kOwner, kIconed, "owner");
    b.Object(kOwnerIcon, JuxLib::Meta::kObject, "ownericon");
    b.Set(kShown, JuxLib::Meta::kObjIcon, Objects({kIcon}));
    b.Set(kOwner, JuxLib::Meta::kObjIcon, Objects({kOwnerIcon}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    setup_.context = &context_;
    // Replaces the base's view object, which has no icon, by one that has.
    setup_.owner = Object(kOwner);
    SetEntries({});
  }

  void SetPageIconsOption(bool on) {
    // Cleared first, so that `false` really turns the option off and a repeated `true` does not
    // add it twice.
    context_.dispatcher_options.Clear();
    if (on) {
      ASSERT_EQ(context_.dispatcher_options.Append(JuxLib::CJuxEnum::FromInt64(3)), S_OK);
    }
  }

  ViewProcessContext context_;
};

// The form has no icon here, so what the page gets is a fallback: first the icon of
// `build_.object`, then that of the view's owner. `kTitle` serves as an object without icon. Flag
// 0x40 switches the fallback off even with the option on.
TEST_F(PageIconsTest, UnderThePageIconsOptionAPageWithoutIconShowsItsObjectsOrTheViewObjectsIcon) {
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
    SetPageIconsOption(c.option);
    setup_.flags = c.flags;
    build_.object = Object(c.object);
    // A new page for each case: an icon left from the case before would hide a case that must give
    // none.
    Page page(false, CJuxValue());
    ASSERT_EQ(BuildFormPage(setup_, page, build_), S_OK) << c.what;
    EXPECT_EQ(CJuxObject::FromValue(page.icon).GetID(), c.icon) << c.what;
  }
}

// For a main page the order turns round: the view object's icon wins even over one the form has.
// Only a tree or search kind lets the form's own stand.
TEST_F(PageIconsTest, AMainPageTakesTheViewObjectsIconUnlessItsKindKeepsTheFormsOwn) {
  ASSERT_EQ(Form(0).SetAttributeValue(setup_.transaction, *JuxRef_formicon(), Object(kIcon), 0),
            S_OK);
  SetPageIconsOption(true);
  build_.main_page = true;
  const struct {
    const char* what;
    CJuxValue kind;
    JuxLib::ObjectId icon;
  } cases[] = {
      {"no kind: the view object's", CJuxValue(), kOwnerIcon},
      {"an explore tree's kind: the form's", *JuxRef_TreePageKind(), kIcon},
      {"a search's kind: the form's", *JuxRef_SearchPageKind(), kIcon},
  };
  for (const auto& c : cases) {
    build_.kind_value = c.kind;
    Page page(false, CJuxValue());
    ASSERT_EQ(BuildFormPage(setup_, page, build_), S_OK) << c.what;
    EXPECT_EQ(CJuxObject::FromValue(page.icon).GetID(), c.icon) << c.what;
  }
}

// Setting `pages` is what turns collect mode on: each page built then appends one record to
// `records_`, besides getting its items.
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
      // Entries without a caption may have no settings at all; they are listed by name only, such
      // as "amount" beside "title Heading".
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

// Three cells, two entries: the cell without a target shows nothing and so leaves nothing in the
// record.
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

TEST_F(CollectedPagesTest, TheRecordHoldsThePagesRenderedTitleAndItsIcon) {
  // The record's title is rendered while collecting, from these variables: "Page of " and the
  // value of `name` give "Page of Anna". They must be in place before the build.
  context_.variables = JuxLib::CJuxRuntime::CreateDictionary();
  JuxLib::CJuxDictionary::FromValue(context_.variables)
      .SetEntryValue("name", JuxLib::CJuxString::FromCStr("Anna"));
  ASSERT_EQ(Form(0).SetAttributeValue(setup_.transaction, *JuxRef_formicon(), Object(kIcon), 0),
            S_OK);
  SetLayout(0, std::string("<form xmlns=\"") + kNamespace +
                   "\"><page><label><text>Page of &lt;%name%&gt;</text></label></page></form>");
  ASSERT_EQ(BuildFormPage(setup_, page_, build_), S_OK);
  ASSERT_EQ(records_.GetCount(), 1u);
  const CJuxAggregate record = CJuxAggregate::FromValue(records_[0]);
  EXPECT_EQ(JuxLib::CJuxString::ToAnsiStr(record.GetAttributeValue(*JuxRef_objlabel(), 0)).View(),
            "Page of Anna");
  EXPECT_TRUE(CJuxObject::FromValue(record.GetAttributeValue(*JuxRef_objicon(), 0)) ==
              Object(kIcon));
}

TEST_F(CollectedPagesTest, AnEntryFormCollectsItsAttributeEntriesOnly) {
  SetEntries({Entry(kTitle), Entry(kAmount)});
  ASSERT_EQ(BuildFormPage(setup_, page_, build_), S_OK);
  ASSERT_EQ(records_.GetCount(), 1u);
  EXPECT_EQ(RecordEntries(0), (Strings{"title", "amount"}));
  EXPECT_EQ(page_.items.GetCount(), 2u);
}

// A false condition is an outcome, not an error: the build returns S_OK, and only `page_.result`
// tells the caller that the page was skipped. The entry set below would otherwise give an item and
// a record.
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

// Forms whose entries come from an item filter. The base supplies the scripted filter method and
// the guards it records in `passed_`; this class ties the method to the form.
class FilteredEntriesTest : public GuardTest {
 protected:
  void Build(JuxLib::ModelBuilder& b) override {
    // The base's model comes first; the form class then gets the two attributes that SetUp and the
    // entry page need.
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
  // Stands in for the filter method. It answers through its parameters: 5 is the entry list, 7 the
  // title and 8 the icon. Each replaces what the form would have given.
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
  // Unlike a title taken from object data, the filter's title is parsed, so the same brackets that
  // stay literal in an object's name make parts here.
  EXPECT_TRUE(page_.caption.HasParts()) << "the filter's title is the model's: a template";
  EXPECT_TRUE(CJuxObject::FromValue(page_.icon) == Thing(3));
  EXPECT_EQ(passed_.Count(), 1u);
}

TEST_F(FilteredEntriesTest, AFailingFilterPlacesNothingAndIsTheResult) {
  JuxLib::ActionRegistry::Get().Script(kFilterMethod,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  // Gives the view an owner with a known name, as the failed filter supplies no title and the
  // fallback must show.
  setup_.owner = Thing(0);
  // The filter's own code comes back unchanged, and a failed call leaves no guard recorded.
  EXPECT_EQ(BuildFormPage(setup_, page_, build_), E_ACCESSDENIED);
  EXPECT_EQ(page_.items.GetCount(), 0u);
  EXPECT_EQ(passed_.Count(), 0u);
  EXPECT_EQ(page_.caption.GetText().View(), "thing0") << "the title is still made";
}

}  // namespace

// Three things must meet: option 15, view flag 0x1 and a form that is not special. The first three
// cases drop or join the option and the flag; the last keeps both and changes only the form.
TEST_F(FormPageTest, UnderTheExtendedPagesOptionAPageKnowsItIsAPosterUnlessItsFormIsSpecial) {
  JuxLib::ModelBuilder b;
  b.AddClassAttributes(JuxId_FormPage, {JuxId_posterpage});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // Both forms are marked as posters, so the special form's false result comes from its kind and
  // not from a missing mark.
  for (const CJuxObject& form : {Form(0), Object(kSpecialForm)}) {
    ASSERT_EQ(form.SetAttributeValue(setup_.transaction, *JuxRef_posterpage(),
                                     JuxLib::CJuxBoolean::FromBool(true), 0),
              S_OK);
  }
  ViewProcessContext context;
  setup_.context = &context;
  const struct {
    const char* what;
    bool option;
    std::uint32_t flags;
    JuxLib::ObjectId form;
    bool poster;
  } cases[] = {
      {"the option without the view's flag", true, 0x0, 0, false},
      {"the flag without the option", false, 0x1, 0, false},
      {"both", true, 0x1, 0, true},
      {"a special form page", true, 0x1, kSpecialForm, false},
  };
  for (const auto& c : cases) {
    context.dispatcher_options.Clear();
    if (c.option) {
      ASSERT_EQ(context.dispatcher_options.Append(JuxLib::CJuxEnum::FromInt64(15)), S_OK);
    }
    setup_.flags = c.flags;
    build_.form = c.form == 0 ? Form(0) : Object(c.form);
    SetEntries({}, build_.form);
    // A new page for each case, so that the poster mark set in the third cannot carry over to the
    // special form in the fourth.
    Page page{false, CJuxValue()};
    ASSERT_EQ(BuildFormPage(setup_, page, build_), S_OK) << c.what;
    EXPECT_EQ(page.poster_page, c.poster) << c.what;
  }
}
