// The list view's search-result chunks on a list of hits: merged hits and
// the paging they leave, the rewrite they ask for, the reset mark, the
// previews as markup a browser reads (golden, checked by an HTML5 parser),
// and the chunks that are skipped or not committed.
#include "framework/testdata/goldenfile.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "lists/testdata/listviewfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using knav_testing::Text;

constexpr ObjectId kResultClass = MakeId(500, 9870);
constexpr ObjectId kResult = MakeId(500, 9871);
constexpr ObjectId kOtherResult = MakeId(500, 9872);
constexpr ObjectId kGuardedClass = MakeId(500, 9873);
constexpr ObjectId kGuarded = MakeId(500, 9874);
constexpr ObjectId kSearchKeepers = MakeId(500, 9875);
constexpr ObjectId kSearchGuardGrant = MakeId(500, 9876);
constexpr ObjectId kHit1 = MakeId(500, 9877);
constexpr ObjectId kHit2 = MakeId(500, 9878);
constexpr ObjectId kHit3 = MakeId(500, 9879);

// The address text by which the client names objects, used both for the chunk's objects and as the
// key of a preview.
std::string AddressOf(ObjectId id) {
  return JuxLib::CJuxString::ConvertToString(knav_testing::Model(id).GetAddress());
}

// Writes a JSON string. Just the quote and the backslash are escaped, so the test texts must not
// contain control characters such as a line break.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// One chunk as the browser-side script sends it.
struct Chunk {
  ObjectId result = kResult;
  std::vector<std::pair<ObjectId, std::string>> hits;  // with their previews
  bool clear = false;
  // The two numbers are kept as JSON text and inserted unquoted, so that a test can send a string
  // where a number belongs, as in "\"many\"".
  std::string chunk_size = "25";
  std::string estimated = "100";
};

std::string ChunkText(const Chunk& chunk) {
  std::string objects;
  std::string previews;
  for (const auto& [hit, preview] : chunk.hits) {
    // Both lists grow by one item in each round, so the test of one decides the comma for both.
    if (!objects.empty()) objects += ",", previews += ",";
    objects += Quoted(AddressOf(hit));
    previews += Quoted(AddressOf(hit)) + ":" + Quoted(preview);
  }
  return "{\"searchresultobject\":" + Quoted(AddressOf(chunk.result)) +
         ",\"searchinfostring\":\"about 100\",\"clearresult\":" + (chunk.clear ? "true" : "false") +
         ",\"estimatedcount\":" + chunk.estimated + ",\"chunksize\":" + chunk.chunk_size +
         ",\"results\":{\"objects\":[" + objects + "],\"previewcontents\":{" + previews + "}}}";
}

std::string Chunks(const std::vector<Chunk>& chunks) {
  std::string text = "[";
  // The size is 1 while just the opening bracket is there, so the first chunk gets no comma before
  // it. No chunks at all give "[]".
  for (const Chunk& chunk : chunks) text += (text.size() > 1 ? "," : "") + ChunkText(chunk);
  return text + "]";
}

class SearchResultTest : public knav_testing::ListViewFixture {
 protected:
  void SetUp() override {
    ListViewFixture::SetUp();
    // An ASSERT that fails in the base SetUp returns from that function alone, so this one has to
    // stop by itself.
    if (HasFatalFailure()) return;
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    // The attributes AddSearchResults reads or writes on a search result object; the guarded class
    // below has them from its base class.
    const std::vector<ObjectId> state = {JuxId_listobjects, JuxId_searchpreviews,
                                         JuxId_searchinfocontent, JuxId_searchestimatedcount,
                                         JuxId_searchresetmark};
    b.Class(kResultClass, "ChunkedSearch", {Meta::kObject}, state);
    b.Object(kResult, kResultClass, "search");
    // Of the same class as the first result, so that a chunk for it can be refused just for being
    // another object.
    b.Object(kOtherResult, kResultClass, "othersearch");
    // Only keepers may change guarded searches; the user is none.
    b.Class(kGuardedClass, "GuardedSearch", {kResultClass});
    b.Object(kGuarded, kGuardedClass, "guardedsearch");
    b.Role(kSearchKeepers, "keepers");
    b.Grant(kSearchGuardGrant, {kSearchKeepers}, {kGuardedClass}, {Meta::kRightChange});
    for (const ObjectId hit : {kHit1, kHit2, kHit3}) b.Object(hit, JuxId_Object, "hit");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The site and the calls in Add share this dictionary, which lets Entry see the paging a call
    // leaves behind.
    customization = JuxLib::CJuxRuntime::CreateDictionary();
    site->customization = customization;
    request = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(request.SetEntryValue("sys_object", Object(kResult)), S_OK);
  }

  // What one call answers and the page length it leaves. `rewrite` is an int because a failed
  // check would print a uint8_t as a character.
  struct Outcome {
    HRESULT hr;
    int rewrite;
    std::int32_t write_mode;
    std::int64_t rows_per_page;
  };
  // Makes a new view for each call, so `rows_per_page` starts from its default of 100, while the
  // stored objects and the customization carry over between calls. `bound` is the attribute the
  // list shows.
  Outcome Add(const std::string& argument, ObjectId bound = JuxId_listobjects) {
    auto list = Bound(bound);
    std::uint8_t rewrite = 0;
    // Neither of the two valid modes, so an answer that was not written shows up.
    std::int32_t write_mode = -1;
    const HRESULT hr =
        list->AddSearchResults(request, customization, argument, &rewrite, &write_mode);
    return {hr, rewrite, write_mode, list->rows_per_page};
  }

  // Reads with a transaction other than the chunk's own, so a chunk that was released without a
  // commit leaves no trace here.
  static CJuxValue Stored(ObjectId object, ObjectId attribute) {
    return knav_testing::Model(object).GetAttribute(JuxLib::CJuxTransaction(),
                                                    knav_testing::Model(attribute));
  }
  // The stored hits in their order, which the tests compare along with the content.
  static std::vector<ObjectId> Merged(ObjectId object = kResult) {
    const CJuxValue list = Stored(object, JuxId_listobjects);
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      ids.push_back(CJuxObject::FromValue(JuxLib::GetListElement(list, i)).GetID());
    }
    return ids;
  }
  static std::string Preview(ObjectId hit) {
    const CJuxDictionary previews =
        CJuxDictionary::FromValue(Stored(kResult, JuxId_searchpreviews).Scalar());
    return JuxLib::CJuxString::ConvertToString(previews.GetEntryValue(AddressOf(hit).c_str()));
  }
  // A missing entry gives -1, to tell it from a "firstrow" of 0.
  std::int64_t Entry(const char* key) const {
    const CJuxValue value = customization.GetEntryValue(key);
    return JuxLib::HasValue(value) ? value.ToInteger() : -1;
  }

  CJuxDictionary customization;
  CJuxDictionary request;
};

// Two calls on the same stored search: the first clears and fills it, the second adds to it.
TEST_F(SearchResultTest, ChunksMergeTheirHitsOnceAndPageFromTheChunksFirstHit) {
  const Outcome first = Add(Chunks({{.hits = {{kHit1, "one"}, {kHit2, "two"}}, .clear = true}}));
  EXPECT_EQ(first.hr, S_OK);
  EXPECT_EQ(first.rewrite, 1);
  EXPECT_EQ(first.write_mode, 0) << "a cleared list is written whole";
  // The chunk's size of 25 goes into the settings, but a list written whole keeps the view's own
  // 100.
  EXPECT_EQ(first.rows_per_page, 100);
  EXPECT_EQ(Merged(), (std::vector<ObjectId>{kHit1, kHit2}));
  EXPECT_EQ(Entry("firstrow"), 0);
  EXPECT_EQ(Entry("itemsperpage"), 25);

  // Two hits are stored and the chunk brings a known and a new one: three remain, the first new
  // one is at index 2, and the known hit takes the newer preview.
  const Outcome second = Add(Chunks(
      {{.hits = {{kHit2, "two again"}, {kHit3, "three"}}, .chunk_size = "40", .estimated = "7"}}));
  EXPECT_EQ(second.hr, S_OK);
  EXPECT_EQ(second.write_mode, 1);
  EXPECT_EQ(second.rows_per_page, 40);
  EXPECT_EQ(Merged(), (std::vector<ObjectId>{kHit1, kHit2, kHit3}));
  EXPECT_EQ(Entry("firstrow"), 2);
  EXPECT_EQ(Entry("itemsperpage"), 40);
  EXPECT_EQ((std::vector<std::string>{Preview(kHit1), Preview(kHit2), Preview(kHit3)}),
            (std::vector<std::string>{"one", "two again", "three"}));
  EXPECT_EQ(Stored(kResult, JuxId_searchestimatedcount).Scalar().ToInteger(), 7);
  EXPECT_EQ(JuxLib::CJuxString::ConvertToString(
                JuxLib::CJuxContent::FromValue(Stored(kResult, JuxId_searchinfocontent).Scalar())
                    .GetContent(JuxLib::CJuxTransaction(), 1, 65001)),
            "about 100");

  // An empty list of chunks still asks for a rewrite, in the adding mode because there is neither
  // a sort nor a filter, and the stored hits stay.
  const Outcome none = Add("[]");
  EXPECT_EQ(none.rewrite, 1);
  EXPECT_EQ(none.write_mode, 1);
  EXPECT_EQ(Merged().size(), 3u);
}

// The sort makes the list count as ordered, so the first call writes it whole. The mark then turns
// the same chunk into added rows.
TEST_F(SearchResultTest, ASortedListIsWrittenWholeUnlessTheResetMarkWasSet) {
  ASSERT_EQ(customization.SetEntryValue("sort", Text("x:UP")), S_OK);
  const std::string chunk = Chunks({{.hits = {{kHit1, "one"}}}});
  EXPECT_EQ(Add(chunk).write_mode, 0);
  EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_ResetSearchResult).empty());

  Script(JuxId_ResetSearchResult, [](JuxLib::CJuxMethod&) {});
  // The mark is set on the stored object, as the chunk reads it from there and not from the
  // request.
  Model({{kResult, JuxId_searchresetmark, knav_testing::ValueList({knav_testing::Boolean(true)})}});
  const Outcome reset = Add(chunk);
  EXPECT_EQ(reset.write_mode, 1);
  // With rows being added, the chunk's default size of 25 replaces the view's 100.
  EXPECT_EQ(reset.rows_per_page, 25);
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_ResetSearchResult);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(JuxLib::CJuxString::ConvertToString(calls[0].arguments.at(0).Scalar()),
            AddressOf(kResult));
  // The committed chunk has removed the mark, so it works for one chunk.
  EXPECT_EQ(Stored(kResult, JuxId_searchresetmark).GetValueCount(), 0u);
  // With the mark gone the sort counts again and the answer is 0 before any chunk is read; the
  // clear in the second chunk asks for the same.
  EXPECT_EQ(Add(Chunks({{.hits = {{kHit2, "two"}}}, {.hits = {{kHit3, "three"}}, .clear = true}}))
                .write_mode,
            0);
}

// Each case breaks one condition of MayTakeSearchResult and keeps the other two: the object is not
// the request's own, the right is missing, or the list shows an attribute other than the hits.
TEST_F(SearchResultTest, OnlyTheListsOwnSearchThatTheUserMayChangeIsTaken) {
  const struct {
    const char* what;
    ObjectId result;
    ObjectId request_object;
    ObjectId bound;
  } cases[] = {
      {"a foreign search result object", kOtherResult, kResult, JuxId_listobjects},
      {"one without change right", kGuarded, kGuarded, JuxId_listobjects},
      {"a list of another attribute", kResult, kResult, kDocuments},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(request.SetEntryValue("sys_object", Object(c.request_object)), S_OK);
    Script(JuxId_PrepareChange, [](JuxLib::CJuxMethod&) {});
    const Outcome outcome = Add(Chunks({{.result = c.result, .hits = {{kHit1, "one"}}}}), c.bound);
    EXPECT_EQ(outcome.hr, S_OK);
    EXPECT_EQ(outcome.rewrite, 1);
    // No call means that the chunk was skipped before its transaction prepared the object, and not
    // merely left without a commit.
    EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_PrepareChange).empty());
    EXPECT_TRUE(Merged(c.result).empty());
    // A skipped chunk leaves the paging alone as well.
    EXPECT_EQ(Entry("firstrow"), -1);
  }
  // The accepted counterpart: the request's own object again, on a list bound to the other
  // attribute allowed for hits. The hits are still stored under the list objects attribute, where
  // Merged reads them.
  ASSERT_EQ(request.SetEntryValue("sys_object", Object(kResult)), S_OK);
  EXPECT_EQ(Add(Chunks({{.hits = {{kHit1, "one"}}}}), JuxId_searchobjects).hr, S_OK);
  EXPECT_EQ(Merged(), std::vector<ObjectId>{kHit1});
}

// The three sizes all count as not above 0, the last because its text is no number. The hits are
// stored all the same.
TEST_F(SearchResultTest, OnlyAChunkSizeAbove0SetsTheRowsPerPage) {
  for (const char* size : {"0", "-5", "\"many\""}) {
    SCOPED_TRACE(size);
    const Outcome outcome = Add(Chunks({{.hits = {{kHit1, "one"}}, .chunk_size = size}}));
    EXPECT_EQ(outcome.hr, S_OK);
    EXPECT_EQ(outcome.rows_per_page, 100);
    EXPECT_EQ(Entry("itemsperpage"), -1);
    // The same hit is sent in all three rounds and stored once.
    EXPECT_EQ(Merged(), std::vector<ObjectId>{kHit1});
  }
}

// Three places where a chunk can fail: when its object is prepared, when a value is set, and at
// the commit.
TEST_F(SearchResultTest, AChunkNotWhollyWrittenIsReleasedAndItsFailureAnswered) {
  JuxLib::ActionRegistry::Get().Script(JuxId_PrepareChange,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  EXPECT_EQ(Add(Chunks({{.hits = {{kHit1, "one"}}}})).hr, E_ACCESSDENIED);
  EXPECT_TRUE(Merged().empty());
  EXPECT_EQ(Entry("firstrow"), -1) << "the failure skips the paging entries";

  // Removes the refusing script, so that the next failure comes from the estimated count alone.
  JuxLib::ActionRegistry::Get().Reset();
  // The first chunk fails on an estimate that is no number, and the second is valid. The answer
  // keeps the first chunk's failure although the second is stored.
  const Outcome refused = Add(
      Chunks({{.hits = {{kHit1, "one"}}, .estimated = "\"many\""}, {.hits = {{kHit2, "two"}}}}));
  EXPECT_TRUE(FAILED(refused.hr));
  EXPECT_EQ(Merged(), std::vector<ObjectId>{kHit2}) << "the next chunk is still written";

  // The search result object goes while its chunk is written: the commit fails.
  JuxLib::ActionRegistry::Get().Script(JuxId_PrepareChange, [](JuxLib::ActionContext& call) {
    // The deletion is committed in another transaction while the chunk's own is open, so the steps
    // before may succeed and the chunk still can't be committed.
    JuxLib::CJuxTransaction other(JuxLib::CJuxTransaction::kCreateNew);
    EXPECT_EQ(other.DeleteObject(call.target), S_OK);
    EXPECT_EQ(other.Commit(), S_OK);
    return S_OK;
  });
  EXPECT_TRUE(FAILED(Add(Chunks({{.hits = {{kHit3, "three"}}}})).hr));
}

// Some of these texts are no JSON at all. Others decode, but not to a list of chunks or to a chunk
// without results and a result object. None of them is an error for the client.
TEST_F(SearchResultTest, ArgumentsThatDoNotDecodeChangeNothing) {
  for (const char* argument : {"", "not json", "[[1]]", "{\"results\":{}}", "[{}]"}) {
    SCOPED_TRACE(argument);
    const Outcome outcome = Add(argument);
    EXPECT_EQ(outcome.hr, S_OK);
    EXPECT_EQ(outcome.rewrite, 1);
    EXPECT_TRUE(Merged().empty());
  }
}

// Previews are markup for display: only the highlighting's tags stay tags.
TEST_F(SearchResultTest, PreviewsAreTextButTheirHighlighting) {
  // In order: foreign markup beside a highlight, an element with an event attribute and two
  // highlights, an emphasis with an attribute and one in capitals, tags in the wrong order, and
  // quotes in plain text.
  const std::vector<std::string> previews = {
      "<script>alert(1)</script> found <em>here</em>",
      "<img src=x onerror=x> and <em>two</em> or <em>three</em>",
      "<em onclick=x>not ours</em> & <EM>upper</EM>",
      "</em>closed first<em>",
      "plain \"quoted\" 'text'",
  };
  const ObjectId hits[] = {kHit1, kHit2, kHit3, MakeId(500, 9401), MakeId(500, 9404)};
  Chunk chunk;
  // All previews travel in one chunk, so the golden text also shows that each is found again under
  // its own hit's address.
  for (std::size_t i = 0; i < previews.size(); ++i) chunk.hits.emplace_back(hits[i], previews[i]);
  ASSERT_EQ(Add(Chunks({chunk})).hr, S_OK);
  std::string written;
  // One preview a line, in the order of `hits`; changing that order changes the golden file.
  for (const ObjectId hit : hits) written += Preview(hit) + "\n";
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "searchpreviews.html", written);
}

}  // namespace
