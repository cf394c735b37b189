/*
 * Merges the result chunks that a client's search posts into the stored search result object, and
 * leaves in the list's settings which rows come next. AddSearchResults loads the settings and
 * columns first, because a sort or filter decides whether the list is written whole. It then
 * decodes the argument, and a chunk that ReadSearchChunk has read and MayTakeSearchResult admits
 * is written in a transaction of its own, so one failed chunk leaves the others standing.
 * ChunkStatus holds a chunk's first failure, and the first failure of the whole run is the answer.
 */
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "lists/clientobjects.h"
#include "lists/columnsettingsstore.h"
#include "lists/decodeargument.h"
#include "lists/xmllistview.h"
#include "wytgui/escape.h"
#include "wytgui/trace.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Whoever reads the info text back must pass the same mode and code page; 65001 is UTF-8.
constexpr std::uint32_t kSearchInfoContentMode = 1;
constexpr std::uint32_t kSearchInfoCodePage = 65001;

// One decoded chunk of "SEARCHRESULT_ADD".
struct SearchChunk {
  CJuxObject result_object;
  std::string info;
  // Set, the chunk starts from an empty list and no previews; otherwise its hits are added to the
  // stored ones.
  bool clear = false;
  // Kept as the client sent it, not turned into a number here, so that a text such as "many" fails
  // the chunk when it is stored.
  CJuxValue estimated_count;
  CJuxDictionary results;
  // Zero, a negative size or a text that is no number leaves the paging as it was.
  std::int64_t chunk_size = 0;
};

// An object of a decoded chunk: an object, or an address text.
CJuxObject SearchChunkObject(const CJuxValue& value) {
  // Stays empty for a value with another tag, and the callers pass over an empty object.
  CJuxObject object;
  if (value.GetTag() == JuxLib::JuxTag::kObject) return CJuxObject::FromValue(value);
  if (value.GetTag() == JuxLib::JuxTag::kString) JuxLib::AssignObjectFromValue(object, value, true);
  return object;
}

// Values that name no object are left out, so a position here may differ from the one in the
// client's list. That does no harm to the previews, which are found by address and not by
// position.
CJuxValueArray SearchChunkObjects(const CJuxValue& list) {
  CJuxValueArray objects;
  for (std::uint32_t i = 0, count = list.GetValueCount(); i < count; ++i) {
    const CJuxObject object = SearchChunkObject(CJuxValueArray::GetData(list)[i]);
    if (JuxLib::HasValue(object)) DropResult("a search hit", objects.Append(object));
  }
  return objects;
}

// Nothing is checked here: the caller skips a chunk whose results or result object came out empty.
SearchChunk ReadSearchChunk(const CJuxDictionary& entries) {
  SearchChunk chunk;
  chunk.result_object = SearchChunkObject(entries.GetEntryValue("searchresultobject"));
  chunk.info = CJuxString::ConvertToString(entries.GetEntryValue("searchinfostring"));
  chunk.clear = entries.GetEntryValue("clearresult").ToBoolean();
  chunk.estimated_count = entries.GetEntryValue("estimatedcount");
  chunk.results = CJuxDictionary::FromValue(entries.GetEntryValue("results"));
  chunk.chunk_size = entries.GetEntryValue("chunksize").ToInteger();
  return chunk;
}

// A preview as text, the search's highlighting kept: everything escaped,
// then the escaped "<em>" and "</em>" written as the classed tags again.
std::string HighlightedPreview(std::string_view preview) {
  static constexpr std::string_view kOpen = "&lt;em&gt;";
  static constexpr std::string_view kClose = "&lt;/em&gt;";
  // Escaping comes first and the two highlighting tags are restored afterwards. Just the exact
  // escaped forms match, so "<em onclick=x>" or "<EM>" stays visible text.
  const std::string escaped = WytGuiBase::EscapeHTML(preview);
  std::string text;
  for (std::size_t at = 0; at < escaped.size();) {
    if (escaped.compare(at, kOpen.size(), kOpen) == 0) {
      text += "<em class=\"OvtQBResult\">";
      at += kOpen.size();
    } else if (escaped.compare(at, kClose.size(), kClose) == 0) {
      text += "</em>";
      at += kClose.size();
    } else {
      text += escaped[at++];
    }
  }
  return text;
}

// The list counts as ordered with a sort or a filtered column.
bool IsOrderedList(const CJuxDictionary& settings, const CJuxValueArray& columns) {
  // A sort decides at once; otherwise one column with a criterion text is enough. In such a list
  // new hits may belong between or outside the rows already shown.
  if (settings.GetEntry("sort").GetValueCount() > 0) return true;
  for (std::uint32_t i = 0, count = columns.GetCount(); i < count; ++i) {
    const CJuxAggregate column = CJuxAggregate::FromValue(columns[i]);
    if (!CJuxString::ConvertToString(AggregateGetString_criteriontext(column)).empty()) {
      return true;
    }
  }
  return false;
}

// A client's search result object is changed only when it is the list's
// own object, the list one of search hits and the user may change it.
bool MayTakeSearchResult(UICtx& context, const CJuxDictionary& request,
                         const CJuxObject& result_object) {
  const CJuxObject bound = CJuxObject::FromValue(context.attribute_definition.Scalar());
  // Compares the object the client names in the chunk with the one the request is for; a chunk for
  // another search object is traced and skipped.
  const bool own = result_object == CJuxObject::FromValue(request.GetEntryValue("sys_object"));
  const bool hits = bound == *JuxRef_listobjects() || bound == *JuxRef_searchobjects();
  if (!own || !hits) {
    WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtknav",
                          "search result skipped: not the list's own search");
    return false;
  }
  // The change right is asked last, once the object is known to be the list's own.
  return ClientMayUse(context, result_object, *JuxRef_AccessChange(), "a search result object");
}

// The running status of one chunk's transaction: the first failure.
class ChunkStatus {
 public:
  // Later results are ignored after a failure, so the steps of a chunk can run on while the first
  // cause is kept.
  void Keep(HRESULT hr) {
    if (SUCCEEDED(hr_)) hr_ = hr;
  }
  HRESULT Get() const { return hr_; }

 private:
  HRESULT hr_ = S_OK;
};

}  // namespace

// `*rewrite` becomes 1 even when no chunk was taken. `*write_mode` is 0 to write the list whole
// and 1 to add rows. `full` carries over from chunk to chunk, so a chunk that clears the result
// makes the whole answer 0 unless a later one finds the reset mark.
HRESULT CXMLListView::AddSearchResults(const CJuxDictionary& request,
                                       const CJuxValue& customization, std::string_view argument,
                                       std::uint8_t* rewrite, std::int32_t* write_mode) {
  // The paging entries set below reach the caller through this dictionary; it must not become a
  // copy.
  CJuxDictionary settings = CJuxDictionary::FromValue(customization);
  CJuxValueArray columns;
  HRESULT hr = LoadListColumns(*this, request, settings,
                               CJuxObject::FromValue(request.GetEntryValue("sys_object")), columns);
  bool full = IsOrderedList(settings, columns);
  CJuxValue chunks;
  // Text that does not decode leaves `chunks` without usable entries. The request then still
  // succeeds and changes nothing.
  DropResult("decoding the search results", DecodeArgument(*this, argument, &chunks));
  GetContextNumber();
  DropResult("preparing the search results",
             ObjectCallAction_PrepareSearchChunks(JuxLib::CJuxRuntime::GetCurrentUser(),
                                                  GetTransaction(), chunks));
  for (std::uint32_t i = 0, count = chunks.GetValueCount(); i < count; ++i) {
    const SearchChunk chunk =
        ReadSearchChunk(CJuxDictionary::FromValue(CJuxValueArray::GetData(chunks)[i]));
    if (!JuxLib::HasValue(chunk.results) || !JuxLib::HasValue(chunk.result_object)) continue;
    if (!MayTakeSearchResult(*this, request, chunk.result_object)) continue;
    const CJuxObject& target = chunk.result_object;
    const CJuxValueArray hits = SearchChunkObjects(chunk.results.GetEntry("objects"));
    const CJuxDictionary previews =
        CJuxDictionary::FromValue(chunk.results.GetEntryValue("previewcontents"));
    // Separate from the view's transaction, so that leaving the loop body without a commit drops
    // this chunk's changes alone.
    CJuxTransaction own(CJuxTransaction::kCreateNew);
    ChunkStatus status;
    const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
    const CJuxValue unread;
    // The target is prepared before any attribute is set. A refusal here does not stop the steps
    // below, but it prevents the commit at their end.
    status.Keep(
        ObjectCallAction_PrepareChange(target, own, yes, yes, unread, unread, unread, unread));
    // Taken over before the settings are touched, so that a refused chunk does not move the paging
    // to rows that won't be stored.
    if (SUCCEEDED(hr)) hr = status.Get();

    CJuxDictionary stored_previews = JuxLib::CJuxRuntime::CreateDictionary();
    // A set mark overrides the sort or filter found above, so rows are added. This must come
    // before the clear flag is looked at, which may demand the whole list again.
    if (target.GetAttributeValue(own, *JuxRef_searchresetmark(), 0).ToBoolean()) {
      DropResult(
          "resetting the search result",
          ObjectCallAction_ResetSearchResult(JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                                             GetTransaction(), target.GetAddress()));
      full = false;
    }
    CJuxValueArray merged;
    std::int64_t first_row = 0;
    if (chunk.clear) {
      full = true;
    } else {
      const CJuxDictionary kept =
          CJuxDictionary::FromValue(target.GetAttributeValue(own, *JuxRef_searchpreviews(), 0));
      // A copy, since the new previews are added before it is known whether the chunk will be
      // committed.
      if (JuxLib::HasValue(kept)) stored_previews = kept.Copy();
      status.Keep(merged.AssignOrEmpty(target.GetAttribute(own, *JuxRef_listobjects())));
      // Counted before the merge, so it is the index of the first new hit: with two hits stored, a
      // chunk of one known and one new hit gives 2.
      first_row = merged.GetCount();
    }
    // `hr` also holds failures of earlier chunks, so after the first failure the paging entries
    // stay as they are, while later chunks are still stored.
    if (chunk.chunk_size > 0 && SUCCEEDED(hr)) {
      hr = settings.SetEntryValue("itemsperpage", JuxLib::CJuxInteger::FromInt64(chunk.chunk_size));
    }
    if (SUCCEEDED(hr)) {
      hr = settings.SetEntryValue("firstrow", JuxLib::CJuxInteger::FromInt64(first_row));
    }
    // A list written whole keeps its own page length; just added rows follow the size of the
    // chunk.
    if (!full && chunk.chunk_size > 0) rows_per_page = chunk.chunk_size;

    for (std::uint32_t h = 0, hit_count = hits.GetCount(); h < hit_count; ++h) {
      // A hit already in the list keeps its place and isn't added twice, but its preview is
      // replaced by the newer one below.
      if (merged.Index(hits[h]) == JuxLib::kNotFound) status.Keep(merged.Append(hits[h]));
      // The client keys its previews by the object's address, and the stored dictionary uses the
      // same key.
      const std::string key =
          CJuxString::ConvertToString(CJuxObject::FromValue(hits[h]).GetAddress());
      const std::string text =
          HighlightedPreview(CJuxString::ConvertToString(previews.GetEntryValue(key.c_str())));
      status.Keep(stored_previews.SetEntry(
          key.c_str(), CJuxValueArray::FromString(CJuxString::FromCStr(text.c_str()))));
    }
    JuxLib::CJuxContent info = JuxLib::CJuxRuntime::CreateContent();
    status.Keep(
        info.SetContent(own, chunk.info.c_str(), kSearchInfoContentMode, kSearchInfoCodePage));
    status.Keep(
        target.SetAttribute(own, *JuxRef_searchinfocontent(), CJuxValueArray::FromValue(info)));
    status.Keep(target.SetAttribute(own, *JuxRef_searchpreviews(),
                                    CJuxValueArray::FromValue(stored_previews)));
    status.Keep(target.SetAttribute(own, *JuxRef_listobjects(), merged));
    CJuxValueArray estimated;
    status.Keep(estimated.AssignOrEmpty(chunk.estimated_count));
    status.Keep(target.SetAttribute(own, *JuxRef_searchestimatedcount(), estimated));
    // Clears the mark in the same transaction as the hits, so a chunk that fails leaves it set for
    // the next one.
    status.Keep(target.SetAttribute(own, *JuxRef_searchresetmark(), CJuxValueArray()));
    // A chunk not wholly written is released unchanged.
    if (SUCCEEDED(status.Get())) status.Keep(own.Commit());
    // Includes a failed commit, but does not replace a failure kept from an earlier chunk.
    if (SUCCEEDED(hr)) hr = status.Get();
  }
  *rewrite = 1;
  *write_mode = full ? 0 : 1;
  return hr;
}
