// The list writer controls on a recording site: the flat view's blocks,
// entries and values, the base list's frame and the list view's elements,
// each written from the arguments of its call.
#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxvaluearray.h"
#include "juxlib/runtime.h"
#include "lists/xmlbaselist.h"
#include "lists/xmlflatview.h"
#include "lists/xmllistview.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using JuxLib::CJuxValueArray;
using knav_testing::RecordingSite;

// Set on the site in the second flat case. Without widths, flags 0 give a bare View; this bit puts
// the leader and the View inside a FlatView.
constexpr std::uint64_t kFramedBlock = 1ull << 4;

CJuxValueArray Integers(std::initializer_list<std::int64_t> numbers) {
  CJuxValueArray list;
  for (std::int64_t n : numbers) EXPECT_EQ(S_OK, list.Append(JuxLib::CJuxInteger::FromInt64(n)));
  return list;
}

// Hands back a control ready to write: initialized with its program id first, then put on the
// site, whose element stack takes the output. Without the second step the writes answer
// E_UNEXPECTED, as the unsited tests below show.
template <class Control>
ComPtr<ComObject<Control>> Sited(ComObject<RecordingSite>& site, const char* prog_id) {
  auto control = ComObject<Control>::Create();
  EXPECT_EQ(control->InitializeEx(nullptr, nullptr, prog_id, "", nullptr, 0), S_OK);
  EXPECT_EQ(control->SetSite(site.GetUnknown()), S_OK);
  return control;
}

// One scenario: `flags` go to the site, `calls` runs the writer and returns the first failing
// result, and `expected` is searched for in the page's XML.
struct FlatCase {
  const char* what;
  std::uint64_t flags;
  std::function<HRESULT(IFlatViewWriter&)> calls;
  std::string expected;  // the whole page
};

TEST(FlatViewTest, BlocksEntriesAndValuesAsTheirCallsGiveThem) {
  // The 0 in the middle still yields a GridColumn of its own: three widths, three columns, colspan
  // 3.
  const CJuxValueArray widths = Integers({120, 0, 80});
  const CJuxValueArray caption_values = Integers({7});
  const FlatCase cases[] = {
      {"a grid block: a column per width, the leader spanning them", 0,
       [&](IFlatViewWriter& w) {
         HRESULT hr = w.ListEnter(1, 1, 1);
         // The widths make the block a FlatGrid, and their count becomes the leader's colspan.
         if (SUCCEEDED(hr)) hr = w.ViewEnter(3, 0, 0, 0, &widths);
         if (SUCCEEDED(hr)) hr = w.ViewLeave(1);
         // A help element after the block checks the nesting: had ViewLeave closed one element too
         // few, FlatHelp would land inside FlatGrid.
         if (SUCCEEDED(hr)) hr = w.WriteFlatHelp("after", "");
         return SUCCEEDED(hr) ? w.ListLeave() : hr;
       },
       "<FlatList haswexllayout=\"1\" appearance=\"5\"><FlatGrid scope=\"3\">"
       "<GridColumn width=\"120\"/><GridColumn width=\"0\"/><GridColumn width=\"80\"/>"
       "<ViewLeader colspan=\"3\" groupnumber=\"1\" isvirtualvalue=\"0\"/></FlatGrid>"
       "<FlatHelp caption=\"after\"/></FlatList>"},
      {"a framed block: FlatView around the leader and View, closed twice", kFramedBlock,
       [&](IFlatViewWriter& w) {
         HRESULT hr = w.ListEnter(0, 0, 0);
         // No widths, so no GridColumn and no colspan. The arguments 1, 3, 1 give groupnumber 2
         // and isvirtualvalue 1, where the zeros of the grid case give 1 and 0.
         if (SUCCEEDED(hr)) hr = w.ViewEnter(2, 1, 3, 1, nullptr);
         // This one call has to close the outer frame as well: FlatHelp is expected beside
         // FlatView, not in it.
         if (SUCCEEDED(hr)) hr = w.ViewLeave(0);
         if (SUCCEEDED(hr)) hr = w.WriteFlatHelp("after", "");
         return SUCCEEDED(hr) ? w.ListLeave() : hr;
       },
       "<FlatList haswexllayout=\"0\" appearance=\"0\"><FlatView>"
       "<ViewLeader groupnumber=\"2\" isvirtualvalue=\"1\"/><View scope=\"2\"/></FlatView>"
       "<FlatHelp caption=\"after\"/></FlatList>"},
      {"a plain block: View alone", 0,
       [&](IFlatViewWriter& w) {
         HRESULT hr = w.ViewEnter(1, 0, 0, 0, nullptr);
         return SUCCEEDED(hr) ? w.ViewLeave(0) : hr;
       },
       "<View scope=\"1\"/>"},
      {"a grid cell: its attributes in order, the head closed, the data open for the value", 0,
       [&](IFlatViewWriter& w) {
         HRESULT hr = w.BeginGridRow();
         // The arguments do not follow the order of the written attributes: ident comes first here
         // but fifth in the XML, and "left", the last argument, becomes position. The empty string
         // between size and family writes no attribute.
         if (SUCCEEDED(hr)) hr = w.BeginGridEntry("p_1", 2, 1, 3, 4, "12px", "", "serif", "left");
         if (SUCCEEDED(hr)) hr = w.WriteViewEntryHead("Name", 1, 2);
         // 0x28 is entry bits 3 and 5, yet the written flags are 7, so the entry's bits are
         // translated and not copied through.
         if (SUCCEEDED(hr)) hr = w.WriteViewEntryData(0, 1, "text", "3em", 0x28, "about");
         if (SUCCEEDED(hr)) hr = w.BeginValue("red", "");
         if (SUCCEEDED(hr)) hr = w.EndValue("v", 0);
         // The closing calls run innermost first: EndViewEntry ends ViewEntryData, then the entry
         // and the row follow. ViewEntryHead needs none because it is complete when written.
         if (SUCCEEDED(hr)) hr = w.EndViewEntry(0, 0, 0);
         if (SUCCEEDED(hr)) hr = w.EndGridEntry(0, 0, 0);
         return SUCCEEDED(hr) ? w.EndGridRow(0, 0, 0) : hr;
       },
       "<GridRow><GridEntry colspan=\"2\" rowspan=\"1\" entrytype=\"3\" alignment=\"4\" "
       "ident=\"p_1\" position=\"left\" fontsize=\"12px\" fontfamily=\"serif\">"
       "<ViewEntryHead caption=\"Name\" mustbedef=\"1\" scope=\"2\"/>"
       "<ViewEntryData classname=\"text\" height=\"3em\" description=\"about\" flags=\"7\">"
       "<Value weightcolor=\"red\">v</Value></ViewEntryData></GridEntry></GridRow>"},
      {"a full height: no height, flag 8 from entry flag bit 4", 0,
       [&](IFlatViewWriter& w) {
         HRESULT hr = w.WriteViewEntryData(0, 0, "", "100%", 0x10, "");
         return SUCCEEDED(hr) ? w.EndViewEntry(0, 0, 0) : hr;
       },
       "<ViewEntryData flags=\"8\"/>"},
      {"a float entry without caption or values: no head; the escape marks the entry", 0,
       [&](IFlatViewWriter& w) {
         HRESULT hr = w.WriteFloatEntry(5, 0, 0x20, 1, "", "f_2", "c", "10", "", 2, nullptr);
         if (SUCCEEDED(hr)) hr = w.BeginValue("", "");
         // The 1 adds escape="1" to the enclosing FloatEntry, not to Value, so the outer element
         // still takes attributes while its child is open. The grid cell above passes 0 and gets
         // no such attribute.
         if (SUCCEEDED(hr)) hr = w.EndValue("<b>", 1);
         return SUCCEEDED(hr) ? w.EndElement() : hr;
       },
       "<FloatEntry classname=\"c\" escape=\"1\" width=\"10\" entrytype=\"5\" alignment=\"2\" "
       "ident=\"f_2\" flags=\"2\"><Value>&lt;b&gt;</Value></FloatEntry>"},
      {"a float entry's first value replaces its caption; a section groups it", 0,
       [&](IFlatViewWriter& w) {
         HRESULT hr = w.BeginViewSection("Part");
         if (SUCCEEDED(hr)) {
           // The integer 7 from the array is turned into text and wins over "Caption". The empty
           // strings leave no attributes.
           hr = w.WriteFloatEntry(1, 1, 0, 4, "Caption", "", "", "", "", 0, &caption_values);
         }
         if (SUCCEEDED(hr)) hr = w.EndElement();
         return SUCCEEDED(hr) ? w.EndViewSection() : hr;
       },
       "<ViewSection caption=\"Part\"><FloatEntry entrytype=\"1\" alignment=\"0\" flags=\"0\">"
       "<ViewEntryHead caption=\"7\" mustbedef=\"1\" scope=\"4\"/></FloatEntry></ViewSection>"},
      {"info and help close their own elements", 0,
       [&](IFlatViewWriter& w) {
         HRESULT hr = w.ListEnter(0, 0, 0);
         // No closing call follows. FlatHelp is expected as the next sibling, which holds only if
         // FlatInfo has ended itself.
         if (SUCCEEDED(hr)) hr = w.WriteFlatInfo("i", "id1", "desc", "Cap", 1, "", 6);
         if (SUCCEEDED(hr)) hr = w.WriteFlatHelp("Help", "Text");
         return SUCCEEDED(hr) ? w.ListLeave() : hr;
       },
       "<FlatInfo caption=\"Cap\" entrytype=\"6\" itemdesc=\"desc\" id=\"id1\" hashelp=\"1\" "
       "ident=\"i\"/><FlatHelp caption=\"Help\" message=\"Text\"/>"},
  };
  for (const FlatCase& c : cases) {
    // A fresh site and control per case, so that elements a failed case left open cannot reach the
    // next one.
    auto site = ComObject<RecordingSite>::Create();
    site->flags = c.flags;
    auto flat = Sited<CXMLFlatView>(*site.Get(), "RIDUZI.XMLFlatView");
    EXPECT_EQ(c.calls(*flat.Get()), S_OK) << c.what;
    const std::string xml = site->Xml();
    // A substring search: markup around the match goes unchecked, which is why the info case can
    // leave its FlatList out of the expected text.
    EXPECT_NE(xml.find(c.expected), std::string::npos) << c.what << "\n" << xml;
  }
}

TEST(FlatViewTest, WithoutAnElementStackEveryWriteIsUnexpected) {
  // Neither initialized nor sited, so there is no element stack. Calls that open and calls that
  // close, such as EndValue, must both report this and not fail on the missing stack.
  auto flat = ComObject<CXMLFlatView>::Create();
  EXPECT_EQ(flat->ListEnter(0, 0, 0), E_UNEXPECTED);
  EXPECT_EQ(flat->ViewEnter(0, 0, 0, 0, nullptr), E_UNEXPECTED);
  EXPECT_EQ(flat->BeginGridRow(), E_UNEXPECTED);
  EXPECT_EQ(flat->EndValue("x", 1), E_UNEXPECTED);
}

TEST(BaseListTest, AValueElementPerValueInsideTheFrame) {
  auto site = ComObject<RecordingSite>::Create();
  auto list = Sited<CXMLBaseList>(*site.Get(), "RIDUZI.XMLBaseList");
  EXPECT_EQ(list->ListEnter(), S_OK);
  for (int i = 0; i < 2; ++i) {
    // Two rounds show that the second Value becomes a sibling and is not nested in the first.
    EXPECT_EQ(list->ValueEnter(), S_OK);
    EXPECT_EQ(list->ValueLeave(), S_OK);
  }
  EXPECT_EQ(list->ListLeave(), S_OK);
  const std::string xml = site->Xml();
  EXPECT_NE(xml.find("<BaseList><Value/><Value/></BaseList>"), std::string::npos) << xml;
  auto unsited = ComObject<CXMLBaseList>::Create();
  EXPECT_EQ(unsited->ListEnter(), E_UNEXPECTED);
}

struct ListCase {
  const char* what;
  std::function<HRESULT(IListViewWriter&)> calls;
  std::string expected;
};

TEST(ListViewTest, EachElementFromItsOwnArguments) {
  const ListCase cases[] = {
      {"the frame: id, counts, view kind, flags and behavior; the selection at its end",
       [](IListViewWriter& w) {
         // The flags 5202 are 4096 + 1024 + 64 + 16 + 2, so one changed bit changes the sum. The
         // selection string is given only to EndList but is an attribute of List, which therefore
         // has to accept attributes until it is closed.
         HRESULT hr = w.BeginList(0, 2, 1, "p7_2_0", "cv", 3, 5, 1, 1, 1, 0, 1, 0);
         return SUCCEEDED(hr) ? w.EndList(0, 2, "a;b") : hr;
       },
       "<List selectiontype=\"2\" ovtargs=\"0;;\" fullselectionstring=\"a;b\" thumbview=\"cv\" "
       "thumbwidth=\"512\" thumbheight=\"256\" thumbsize=\"1\" groupcount=\"2\" "
       "flags=\"5202\" behavior=\"8\" id=\"p7_2_0\" hiddenrows=\"2\"/>"},
      {"a list part is a bare ListPart",
       [](IListViewWriter& w) {
         // A first argument of 1 makes a ListPart; the id, the kind and the selection passed along
         // are dropped. EndList gets the same 1, so that both calls agree on the element.
         HRESULT hr = w.BeginList(1, 4, 1, "x", "cv", 0, 9, 1, 1, 1, 1, 1, 1);
         return SUCCEEDED(hr) ? w.EndList(1, 3, "z") : hr;
       },
       "<ListPart/>"},
      {"the head: the leading column, kinds 3 to 5, other kinds nothing; a head entry that "
       "offers no sorting without its flag",
       [](IListViewWriter& w) {
         HRESULT hr = w.BeginListHead();
         // Kind 2 keeps only its coltype, though an index, an id and an alignment are passed; kind
         // 4 writes them. Kind 6 writes nothing and still answers S_OK, so the chain goes on.
         if (SUCCEEDED(hr)) hr = w.WriteColumnEntry(2, 7, "w", "id", 3);
         if (SUCCEEDED(hr)) hr = w.WriteColumnEntry(4, 1, "", "c1", 0);
         if (SUCCEEDED(hr)) hr = w.WriteColumnEntry(6, 2, "", "c2", 0);
         if (SUCCEEDED(hr)) {
           hr = w.WriteHeadEntry(1, 0, nullptr, 0, 0, 1, "(...) Name", 1, 2, "1:5", "a.b", 0, 0, 0,
                                 1, 1);
         }
         if (SUCCEEDED(hr)) hr = w.EndHeadEntry(0, 0, 0);
         return SUCCEEDED(hr) ? w.EndListHead() : hr;
       },
       "<ListHead maxcolumns=\"5\"><ColumnEntry coltype=\"2\"/>"
       "<ColumnEntry idx=\"1\" coltype=\"4\" colid=\"c1\" alignment=\"0\"/>"
       "<HeadEntry caption=\"(...) Name\" mustbedef=\"1\" colname=\"a.b\" changeable=\"1\" "
       "enablefiltercondition=\"0\"><AfterBranch/></HeadEntry></ListHead>"},
      {"a group with its row, leader and cell",
       [](IListViewWriter& w) {
         HRESULT hr = w.BeginListBody();
         if (SUCCEEDED(hr)) hr = w.BeginGroupHead("Title", "A", 1, 2);
         // The group's text A is given at the beginning, but its key comes only with the closing
         // call, so the attribute is added while the text is already inside.
         if (SUCCEEDED(hr)) hr = w.EndGroupHead("A_~!0!~");
         if (SUCCEEDED(hr)) hr = w.BeginListData(4, nullptr, "k;4", "i.png", 0, nullptr, nullptr);
         if (SUCCEEDED(hr)) hr = w.BeginDataLeader(0, 1, 0);
         if (SUCCEEDED(hr)) hr = w.EndDataLeader();
         // The -1 and the empty string write nothing, so isfirstattr is the only attribute; the
         // cell's text follows with EndDataEntry.
         if (SUCCEEDED(hr)) hr = w.BeginDataEntry(-1, "", 1);
         if (SUCCEEDED(hr)) hr = w.EndDataEntry("cell");
         if (SUCCEEDED(hr)) hr = w.EndListData();
         return SUCCEEDED(hr) ? w.EndListBody() : hr;
       },
       "<ListBody><GroupHead caption=\"Title\" depth=\"1\" message=\"2\" key=\"A_~!0!~\">A"
       "</GroupHead><ListData image=\"i.png\" args=\"k;4\" idx=\"4\">"
       "<DataLeader linenumber=\"1\" isedit=\"0\"/><DataEntry isfirstattr=\"1\">cell</DataEntry>"
       "</ListData></ListBody>"},
      {"idents, overview and criteria",
       [](IListViewWriter& w) {
         // Opens a list to give the parts below a parent; its own attributes are not in the
         // expected text.
         HRESULT hr = w.BeginList(0, 0, 0, "", "", 0, 0, 0, 0, 0, 0, 0, 0);
         if (SUCCEEDED(hr)) hr = w.WriteListIdent("img", "Card");
         if (SUCCEEDED(hr)) hr = w.BeginOverview();
         if (SUCCEEDED(hr)) hr = w.WriteOverviewEntry(nullptr, "Row", 3);
         if (SUCCEEDED(hr)) hr = w.EndOverview();
         if (SUCCEEDED(hr)) hr = w.BeginStreamingCriteria();
         if (SUCCEEDED(hr)) hr = w.BeginSortColumn("1:5", "Name");
         if (SUCCEEDED(hr)) hr = w.EndSortColumn();
         if (SUCCEEDED(hr)) hr = w.EndStreamingCriteria();
         return SUCCEEDED(hr) ? w.EndList(0, 0, "") : hr;
       },
       "<ListIdent image=\"img\">Card</ListIdent><Overview><OverviewEntry rowindex=\"3\" "
       "name=\"Row\"/></Overview><StreamingCriteria><SortColumn caption=\"Name\" view=\"1:5\"/>"
       "</StreamingCriteria>"},
  };
  for (const ListCase& c : cases) {
    auto site = ComObject<RecordingSite>::Create();
    auto list = Sited<CXMLListView>(*site.Get(), "RIDUZI.XMLListView");
    EXPECT_EQ(c.calls(*list.Get()), S_OK) << c.what;
    const std::string xml = site->Xml();
    EXPECT_NE(xml.find(c.expected), std::string::npos) << c.what << "\n" << xml;
  }
}

}  // namespace
