/*
 * Turns a query text back into a terms record in one forward pass over the kernel's tokens.
 * ReadText splits off the head and offers what follows to ParseTextSearchCondition;
 * ParseConditions then walks the rest, handing paths to ReadPath, term blocks to SkipTerm and each
 * finished part to StoreCondition. They share the reader's position and `copied_`, the text offset
 * up to which everything is already recorded or dropped, so each step copies from `copied_` to its
 * token before moving it on. A failed append is kept in `recorded_` and does not stop the pass.
 */
#include "lists/query/querytextparser.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/kerneltokenreader.h"
#include "h/querytokens.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "viewtree/scopes/queryterms.h"

#include <string>
#include <string_view>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using K = KernelTokenReader;

namespace {

constexpr std::uint32_t kQueryParseOptions = 10;

bool IsOperator(const KernelTokenReader& reader, std::string_view text) {
  return reader.GetKind() == K::kOperator && IsToken(reader, text);
}

// "=" is not in the list: `.pages > 3` makes its condition add a column, `.owner = "x"` does not.
bool IsRangeOrPattern(const KernelTokenReader& reader) {
  for (const std::string_view op : {">", "<", ">=", "<="}) {
    if (IsOperator(reader, op)) return true;
  }
  for (const std::string_view word : {"LIKE", "IN", "NOT", "CONTAINS"}) {
    if (reader.GetKind() == K::kKeyword && IsWordToken(reader, word)) return true;
  }
  return false;
}

bool IsAnd(const KernelTokenReader& reader) {
  return reader.GetKind() == K::kKeyword && IsWordToken(reader, "AND");
}

bool IsComment(const KernelTokenReader& reader, std::string_view holding) {
  return (reader.GetKind() == K::kLineComment || reader.GetKind() == K::kFullComment) &&
         reader.TokenText().find(holding) != std::string_view::npos;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // A blank text returns here, because substr with npos as its start would throw.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The object address after "TERM BEGIN" in a comment.
std::string TermAddress(std::string_view comment) {
  constexpr std::string_view kBegin = "TERM BEGIN";
  // The comment must hold "TERM BEGIN", which the caller has checked with IsComment; find would
  // give npos otherwise.
  std::string_view rest = Trim(comment.substr(comment.find(kBegin) + kBegin.size()));
  rest = rest.substr(0, rest.find_first_of(" \t\r\n"));
  return std::string(Trim(rest.substr(0, rest.find("*/"))));
}

bool IsStringConstant(const KernelTokenReader& reader) {
  return reader.GetKind() == K::kConst &&
         reader.GetValue().Scalar().GetTag() == JuxLib::JuxTag::kString;
}

bool NamesFullText(const KernelTokenReader& reader) {
  return IsObjectToken(reader, *JuxRef_ObjectRef()) || IsObjectToken(reader, *JuxRef_Content());
}

// Whether a search attribute's path is the objects of `path`, step by step.
bool IsSearchAttributePath(const CJuxValue& attributes, const JuxLib::CJuxValueArray& path) {
  // An empty path would otherwise equal a search attribute that has no steps.
  if (path.GetCount() == 0) return false;
  for (std::uint32_t i = 0; i < attributes.GetValueCount(); ++i) {
    const CJuxValue steps = JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(attributes, i))
                                .GetAttribute(*JuxRef_searchattributepath());
    if (steps.GetValueCount() != path.GetCount()) continue;
    bool same = true;
    for (std::uint32_t s = 0; s < path.GetCount() && same; ++s) {
      same =
          CJuxObject::FromValue(JuxLib::GetListElement(steps, s)) == CJuxObject::FromValue(path[s]);
    }
    if (same) return true;
  }
  return false;
}

class QueryTextParser {
 public:
  QueryTextParser(QueryTextTerms& terms, const WytGuiBase::AnsiStr& text)
      : terms_(terms), text_(text) {}

  // The terms, or the first failure to record one.
  HRESULT Parse() {
    // A lexical error wins over a failed append. In both cases the record keeps what was filled in
    // so far.
    const HRESULT parsed = ReadText();
    return FAILED(parsed) ? parsed : FAILED(recorded_) ? recorded_ : parsed;
  }

 private:
  // A text the kernel cannot parse still gives its tokens: the error token
  // is met where it stands.
  void Tokenize() {
    // Also serves to rewind: parsing the same text again puts the reader back before its first
    // token. The result can be dropped because the callers look for the error token themselves.
    DropResult("parsing the query text",
               ParseKernelExpression(reader_, terms_.transaction, text_, kQueryParseOptions));
  }

  HRESULT ReadText() {
    Tokenize();
    while (reader_.Next()) {
      // The kind is tested as well as the word, so a string constant that reads "WHERE" does not
      // end the head.
      if (reader_.GetKind() == K::kIdentString && reader_.CompareWord("WHERE", 5, true)) {
        // The head runs up to the W and keeps the blank before it: "SELECT objname FROM Object
        // WHERE .pages > 3" gives "SELECT objname FROM Object ".
        terms_.base_text = CopyTokenText(reader_, 0, reader_.GetStart());
        copied_ = reader_.GetEnd();
        ReadFreeText();
        return ParseConditions();
      }
    }
    if (reader_.GetKind() == K::kError) return ReportKernelTokenError(reader_, "lexical error");
    terms_.base_text = std::string(text_.View());
    if (JuxLib::HasValue(terms_.search_object)) {
      // Nothing follows: the text search is read as empty.
      bool found = false;
      DropResult("reading no free text", ParseTextSearchCondition(terms_, reader_, found));
    }
    return S_OK;
  }

  // The free-text element after WHERE, when the record has a search object;
  // without one there the reader goes back to where it stood.
  void ReadFreeText() {
    if (!JuxLib::HasValue(terms_.search_object)) return;
    // Remembers the WHERE token, because the search below consumes tokens up to the next AND even
    // when it finds no free text.
    const std::uint32_t index = reader_.GetIndex();
    bool found = false;
    DropResult("reading the free text", ParseTextSearchCondition(terms_, reader_, found));
    if (found) {
      // The reader stands on the AND that closed the element, or at the end, so the first field
      // condition starts behind it.
      copied_ = reader_.GetEnd();
      return;
    }
    // In `WHERE .pages > 3 AND ...` the search has used up the `.pages` condition. Reading again
    // up to WHERE gives it back to ParseConditions; `copied_` has not moved and still stands right
    // after WHERE.
    Tokenize();
    while (reader_.GetIndex() < index && reader_.Next()) {
    }
  }

  // Keeps the first failure: later results, good or bad, do not replace it.
  void Record(HRESULT appended) {
    if (SUCCEEDED(recorded_)) recorded_ = appended;
  }

  HRESULT ParseConditions() {
    // `read` tells whether the reader stands on a token. ReadPath and SkipTerm already stop on the
    // token after their part, so their branches continue without the Next at the loop's end, which
    // would lose that token.
    bool read = reader_.Next();
    while (true) {
      // Tested before the end of the text, so that an error is not taken for a finished condition.
      // The condition being gathered is not stored.
      if (reader_.GetKind() == K::kError) return ReportKernelTokenError(reader_, "lexical error");
      if (!read || IsAnd(reader_)) {
        // Past the last token there is no start offset to use, so the text's length closes the
        // last condition.
        StoreCondition(read ? reader_.GetStart() : static_cast<std::uint32_t>(text_.GetLength()));
        if (!read) return S_OK;
        copied_ = reader_.GetEnd();
      } else if (IsOperator(reader_, ".")) {
        read = ReadPath();
        continue;
      } else if (IsComment(reader_, "TERM BEGIN")) {
        read = SkipTerm();
        continue;
      } else if (IsRangeOrPattern(reader_)) {
        range_ = true;
      }
      read = reader_.Next();
    }
  }

  // At the "." that starts a path: reads its steps and stops on the first
  // token after it, whose read it answers. The condition's first path is
  // its path; the same path again is written " $ " too, another one stays.
  bool ReadPath() {
    // Keeps what stands between the last copied place and the path, such as an opening
    // parenthesis.
    condition_ += CopyTokenText(reader_, copied_, reader_.GetStart());
    const std::uint32_t start = reader_.GetStart();
    std::string text;
    JuxLib::CJuxValueArray objects;
    bool after_dot = true;
    bool read = false;
    // `end` moves only with a step that was read. After a dot that no object follows it stays
    // behind the last step, and the dot is copied later as plain text.
    std::uint32_t end = reader_.GetEnd();
    while ((read = reader_.Next())) {
      const CJuxObject step = TokenObject(reader_);
      if (after_dot && JuxLib::HasValue(step)) {
        text += '.';
        text += reader_.TokenText();
        Record(objects.Append(step));
        end = reader_.GetEnd();
        after_dot = false;
      } else if (!after_dot && IsOperator(reader_, ".")) {
        after_dot = true;
      } else {
        break;
      }
    }
    if (path_.empty()) {
      path_ = std::move(text);
      path_objects_ = std::move(objects);
      PutPath(end);
    } else if (text == path_) {
      PutPath(end);
    } else {
      // Copied from the source rather than from `text`, so that its spacing stays as it was
      // written.
      condition_ += CopyTokenText(reader_, start, end);
    }
    copied_ = end;
    return read;
  }

  // "$" for the path that ends at `end`, with a blank on each side unless
  // the text has one there, so that reading a written text again adds none.
  void PutPath(std::uint32_t end) {
    // `(.pages>3` becomes `( $ >3`, while ` .pages > 3` becomes ` $ > 3` with no blank added.
    if (!condition_.empty() && !IsBlank(condition_.back())) condition_ += ' ';
    condition_ += '$';
    const std::string_view text = text_.View();
    if (end < text.size() && !IsBlank(text[end])) condition_ += ' ';
  }

  // At a comment naming a stored term: adds the term once and skips to the
  // comment that ends it, and an "AND" right after. Answers the read of the
  // token it stops on.
  bool SkipTerm() {
    condition_ += CopyTokenText(reader_, copied_, reader_.GetStart());
    const std::string address = TermAddress(reader_.TokenText());
    const CJuxObject term = JuxLib::CJuxRuntime::GetObject(address.c_str(), true);
    // A term that is not found or is already listed is not added, but its block is skipped all the
    // same.
    if (JuxLib::HasValue(term) &&
        JuxLib::ValueArrayFindObject(terms_.terms, term, 0) == JuxLib::kNotFound) {
      Record(terms_.terms.Append(term));
    }
    // Without a "TERM END" comment this runs to the end of the text.
    bool read = reader_.Next();
    while (read && !IsComment(reader_, "TERM END")) read = reader_.Next();
    if (read) read = reader_.Next();
    // This AND belongs to the skipped block, so it must not end the condition being gathered.
    if (read && IsAnd(reader_)) read = reader_.Next();
    // Moving `copied_` past the block keeps the term's own text out of the field conditions.
    copied_ = read ? reader_.GetStart() : static_cast<std::uint32_t>(text_.GetLength());
    return read;
  }

  // Closes the condition at `end` and resets the state for the next one; the caller moves
  // `copied_`. `attribute_texts` and `conditions` are parallel, so they grow together. `.pages > 3
  // AND .pages < 9` ends as one entry, `$ > 3 AND $ < 9`, with one column, since only a new entry
  // can add a column.
  void StoreCondition(std::uint32_t end) {
    condition_ += CopyTokenText(reader_, copied_, end);
    condition_ = std::string(Trim(condition_));
    bool merged = false;
    for (std::size_t i = 0; i < terms_.attribute_texts.size(); ++i) {
      if (terms_.attribute_texts[i] != path_) continue;
      terms_.conditions[i] += " AND " + condition_;
      merged = true;
      break;
    }
    // Blank text without a path, such as what is left around a term block, makes no entry. Text
    // without a path is stored under an empty path.
    if (!merged && !(path_.empty() && Trim(condition_).empty())) {
      terms_.attribute_texts.push_back(path_);
      terms_.conditions.push_back(condition_);
      if (range_) AppendColumn();
    }
    condition_.clear();
    path_.clear();
    path_objects_ = JuxLib::CJuxValueArray();
    range_ = false;
  }

  // Needs `path_objects_` of the current condition, so it has to run before StoreCondition clears
  // them. A column whose path could not be set is not added.
  void AppendColumn() {
    JuxLib::CJuxAggregate column = JuxLib::CJuxAggregate::Create(*JuxRef_ColumnSetting());
    if (!JuxLib::HasValue(column)) {
      Record(E_OUTOFMEMORY);
      return;
    }
    const HRESULT set = column.SetAttribute(*JuxRef_columnpath(), path_objects_);
    Record(set);
    if (SUCCEEDED(set)) Record(terms_.columns.Append(column));
  }

  QueryTextTerms& terms_;
  // The reader's offsets are positions in this text. It is also needed for a second Tokenize.
  WytGuiBase::AnsiStr text_;
  KernelTokenReader reader_;
  std::uint32_t copied_ = 0;
  std::string condition_;
  std::string path_;
  JuxLib::CJuxValueArray path_objects_;
  bool range_ = false;
  HRESULT recorded_ = S_OK;
};

}  // namespace

HRESULT ParseQueryText(QueryTextTerms& terms, const WytGuiBase::AnsiStr& text) {
  return QueryTextParser(terms, text).Parse();
}

HRESULT ParseTextSearchCondition(QueryTextTerms& terms, KernelTokenReader& reader, bool& found) {
  terms.search_text.clear();
  const CJuxObject search = CJuxObject::FromValue(terms.search_object.Scalar());
  // This setting stands unless a search text is found below.
  terms.full_text =
      search.GetAttributeValue(terms.transaction, *JuxRef_searchownpage()).ToBoolean();
  const CJuxValue attributes = search.GetAttribute(terms.transaction, *JuxRef_searchattributes());
  const bool has_attributes = attributes.GetValueCount() > 0;
  bool full_text = false;
  std::string taken;
  bool has_taken = false;
  JuxLib::CJuxValueArray path;
  // The loop has already read the AND when it ends; ReadFreeText relies on that to place
  // `copied_`.
  while (reader.Next() && !IsAnd(reader)) {
    if (IsStringConstant(reader)) {
      // Only the first matching string is taken, but the loop goes on, since the full text may be
      // named after it. With `.title` as a search attribute, `(.title LIKE "a*" OR JUX.1.1.1.38
      // CONTAINS "a*")` takes "a*" at the title, then turns `full_text` on and passes over the
      // second "a*".
      if (has_taken) continue;
      const bool match =
          has_attributes ? found || IsSearchAttributePath(attributes, path) : full_text;
      if (!match) continue;
      taken = JuxLib::CJuxString::GetChars(reader.GetValue().Scalar());
      has_taken = true;
      found = true;
      continue;
    }
    const CJuxObject object = TokenObject(reader);
    if (!JuxLib::HasValue(object)) continue;
    if (NamesFullText(reader)) {
      // With search attributes, a full-text name counts only after a match, so it cannot make an
      // ordinary condition the free text.
      if (found || !has_attributes) full_text = true;
    } else if (!found) {
      DropResult("collecting the free text's path", path.Append(object));
    }
  }
  // Without a match the search text stays empty and the search object's own full-text setting
  // remains.
  if (found) {
    terms.full_text = full_text;
    terms.search_text = std::move(taken);
  }
  return S_OK;
}
