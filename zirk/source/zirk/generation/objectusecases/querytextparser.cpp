/*
 * Takes a query text apart in one forward pass over the kernel's tokens. ReadText looks for WHERE
 * and keeps the head; ParseConditions then cuts the rest at each AND, while ReadPath and SkipTerm
 * consume paths and stored terms on the way. StoreCondition files each finished piece under its
 * path and resets the state for the next one. Token offsets index the original text, so spacing
 * and comments are copied as written.
 */
#include "generation/objectusecases/querytextparser.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "language/texts/kerneltokenreader.h"

#include <string>
#include <string_view>

using JuxLib::CJuxObject;
using K = KernelTokenReader;

namespace {

constexpr std::uint32_t kQueryParseOptions = 10;

// A word may be tokenized as an identifier or as a keyword, so both kinds are accepted; quoted
// strings are neither and cannot match.
bool IsWord(const KernelTokenReader& reader, std::string_view word) {
  return (reader.GetKind() == K::kIdentString || reader.GetKind() == K::kKeyword) &&
         reader.CompareWord(word.data(), static_cast<std::uint32_t>(word.size()), true);
}

bool IsOperator(const KernelTokenReader& reader, std::string_view text) {
  // Compares the whole token, so ">" does not match ">="; that is why range checks list both.
  return reader.GetKind() == K::kOperator && reader.TokenText() == text;
}

bool IsRangeOrPattern(const KernelTokenReader& reader) {
  for (const std::string_view op : {">", "<", ">=", "<="}) {
    if (IsOperator(reader, op)) return true;
  }
  for (const std::string_view word : {"LIKE", "IN", "NOT", "CONTAINS"}) {
    if (IsWord(reader, word)) return true;
  }
  return false;
}

bool IsComment(const KernelTokenReader& reader) {
  return reader.GetKind() == K::kLineComment || reader.GetKind() == K::kFullComment;
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The object address after "TERM BEGIN" in a comment.
std::string TermAddress(std::string_view comment) {
  std::string_view rest = Trim(comment.substr(comment.find("TERM BEGIN") + 10));
  rest = rest.substr(0, rest.find_first_of(" \t\r\n"));
  return std::string(Trim(rest.substr(0, rest.find("*/"))));
}

class QueryTextParser {
 public:
  QueryTextParser(QueryTextTerms& terms, const WytGuiBase::AnsiStr& text)
      : terms_(terms), text_(text.View()) {
    // A text the kernel cannot parse has no tokens: it stays whole as the
    // base text, and the query reports the error where it runs.
    DropResult("parsing the query text",
               ParseKernelExpression(reader_, terms.transaction, text, kQueryParseOptions));
  }

  // The terms, or the first failure to record one.
  HRESULT Parse() {
    // Reading goes on after a failed append, so both results are weighed here, and a token error
    // outranks a recording failure.
    const HRESULT parsed = ReadText();
    return FAILED(parsed) ? parsed : FAILED(recorded_) ? recorded_ : parsed;
  }

 private:
  HRESULT ReadText() {
    while (reader_.Next()) {
      if (reader_.GetKind() == K::kIdentString && reader_.CompareWord("WHERE", 5, true)) {
        terms_.base_text = std::string(text_.substr(0, reader_.GetStart()));
        copied_ = reader_.GetEnd();
        return ParseConditions();
      }
    }
    // Next() also answers false at an unreadable token; only the token kind tells that from the
    // end of the text.
    if (reader_.GetKind() == K::kError) return ReportKernelTokenError(reader_, "lexical error");
    terms_.base_text = std::string(text_);
    return S_OK;
  }

  void Record(HRESULT appended) {
    // Later successes or failures do not replace the first failure.
    if (SUCCEEDED(recorded_)) recorded_ = appended;
  }

  HRESULT ParseConditions() {
    bool read = reader_.Next();
    while (true) {
      // Checked before the end of the text, because a failed read also leaves `read` false and
      // would otherwise store a broken condition as complete.
      if (reader_.GetKind() == K::kError) return ReportKernelTokenError(reader_, "lexical error");
      if (!read || IsWord(reader_, "AND")) {
        StoreCondition(reader_.GetStart());
        if (!read) return S_OK;
        copied_ = reader_.GetEnd();
      } else if (IsOperator(reader_, ".")) {
        // ReadPath and SkipTerm already stand on the next unread token, hence the `continue`;
        // another Next() would lose it.
        read = ReadPath();
        continue;
      } else if (IsComment(reader_) &&
                 reader_.TokenText().find("TERM BEGIN") != std::string::npos) {
        read = SkipTerm();
        continue;
      } else if (IsRangeOrPattern(reader_)) {
        range_ = true;
      }
      read = reader_.Next();
    }
  }

  // At the "." that starts a path: reads its steps and stops on the first
  // token after it, whose read it answers.
  bool ReadPath() {
    // Swaps the path for a placeholder. With " .A > 5" the blank before the dot is copied, " $ "
    // is added, path_ becomes ".A", and " > 5" follows when the condition is stored.
    condition_ += text_.substr(copied_, reader_.GetStart() - copied_);
    condition_ += " $ ";
    copied_ = reader_.GetEnd();
    bool after_dot = true;
    while (reader_.Next()) {
      const CJuxObject step = reader_.GetObject(false);
      if (after_dot && JuxLib::HasValue(step)) {
        path_ += '.';
        path_ += reader_.TokenText();
        Record(path_objects_.Append(step));
        // Moves only past steps that name an object, so a later dot with no object after it stays
        // in the condition text.
        copied_ = reader_.GetEnd();
        after_dot = false;
      } else if (!after_dot && IsOperator(reader_, ".")) {
        after_dot = true;
      } else {
        return true;
      }
    }
    return false;
  }

  // At a comment naming a stored term: adds the term once and skips to the
  // comment that ends it, and an "AND" right after. Answers the read of the
  // token it stops on.
  bool SkipTerm() {
    condition_ += text_.substr(copied_, reader_.GetStart() - copied_);
    const std::string address = TermAddress(reader_.TokenText());
    const CJuxObject term = JuxLib::CJuxRuntime::GetObject(address.c_str(), true);
    // An address that finds no object adds no term, yet its text is skipped all the same.
    if (JuxLib::HasValue(term) &&
        JuxLib::ValueArrayFindObject(terms_.terms, term, 0) == JuxLib::kNotFound) {
      Record(terms_.terms.Append(term));
    }
    bool read = reader_.Next();
    while (read &&
           !(IsComment(reader_) && reader_.TokenText().find("TERM END") != std::string::npos)) {
      read = reader_.Next();
    }
    if (read) read = reader_.Next();
    // Swallows the AND that joined the term to the next condition, so that it does not cut off an
    // empty one.
    if (read && IsWord(reader_, "AND")) read = reader_.Next();
    // If the text ended first, this marks everything as copied and StoreCondition adds nothing
    // more.
    copied_ = read ? reader_.GetStart() : static_cast<std::uint32_t>(text_.size());
    return read;
  }

  void StoreCondition(std::uint32_t end) {
    // The offsets are unsigned, so the guard also keeps the length from wrapping.
    if (end > copied_) condition_ += text_.substr(copied_, end - copied_);
    bool merged = false;
    for (std::size_t i = 0; i < terms_.attribute_texts.size(); ++i) {
      if (terms_.attribute_texts[i] != path_) continue;
      // ".A > 1 AND .A < 9" thus yields one entry for ".A" that holds both conditions.
      terms_.conditions[i] += " AND " + condition_;
      merged = true;
      break;
    }
    // Drops the empty piece left when only stored terms follow WHERE; text without a path is kept
    // under an empty path.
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

  // Must run before path_objects_ is reset. Only a failed append is recorded; a column that cannot
  // be made is left out.
  void AppendColumn() {
    JuxLib::CJuxAggregate column = JuxLib::CJuxAggregate::Create(*JuxRef_ColumnSetting());
    if (JuxLib::HasValue(column) &&
        SUCCEEDED(column.SetAttribute(*JuxRef_columnpath(), path_objects_))) {
      Record(terms_.columns.Append(column));
    }
  }

  QueryTextTerms& terms_;
  std::string_view text_;
  KernelTokenReader reader_;
  // End of the text already moved into condition_ or left out on purpose; each branch advances it
  // past what it consumed.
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
