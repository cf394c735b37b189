/*
 * Checks the head given to a search view that keeps no query text, first as text and then by
 * running it. The fixture adds a query class and three query objects to the model of
 * EvaluationTest: two classes without a scope, one class with a scope, and no classes at all. The
 * first test goes through ParseKeptQuery, so it also covers a kept text; the second calls
 * MissingQueryHead directly and searches with what it returns.
 */
#include "lists/query/readviewquery.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/modelbuilder.h"
#include "viewtree/scopes/queryterms.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;

constexpr ObjectId kQueryClass = JuxLib::MakeId(500, 790);
constexpr ObjectId kLettersAndFolders = JuxLib::MakeId(500, 791);
constexpr ObjectId kScopedDocuments = JuxLib::MakeId(500, 792);
constexpr ObjectId kNoClasses = JuxLib::MakeId(500, 793);

class MissingQueryHeadTest : public EvaluationTest {
 protected:
  void SetUp() override {
    // Runs first, because the query objects below refer to the document classes and the context it
    // provides.
    EvaluationTest::SetUp();
    JuxLib::ModelBuilder b;
    // The class carries the two attributes that QueryObjectHead reads.
    b.Class(kQueryClass, "Query", {JuxId_ComponentObject},
            {JuxId_searchqueryclasses, JuxId_searchscope});
    // kNoClasses gets no attribute values below, which makes it the case of an empty class list.
    for (const ObjectId id : {kLettersAndFolders, kScopedDocuments, kNoClasses}) {
      b.Object(id, kQueryClass);
    }
    b.Set(kLettersAndFolders, JuxId_searchqueryclasses,
          Objects({Documents::kLetter, Documents::kFolder}));
    b.Set(kScopedDocuments, JuxId_searchqueryclasses, Objects({Documents::kDocument}));
    b.Set(kScopedDocuments, JuxId_searchscope, Object(Documents::kComponent));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // The head `query_object` (0: none) gives the context's target, parsed
  // into a fresh record as a posted search view parses it.
  std::string ParsedHead(ObjectId query_object) {
    // With 0 the record gets a blank search object, so MissingQueryHead takes the branch that uses
    // the context's target.
    QueryTextTerms record =
        InitObjectContext(S_OK, context_.transaction,
                          query_object != 0 ? CJuxValue(Object(query_object)) : CJuxValue());
    // EXPECT rather than ASSERT, because ASSERT can only return from a void function and this one
    // returns a string.
    EXPECT_EQ(ParseKeptQuery(context_, record, MissingQuery::kViewHead), S_OK);
    // The generated heads hold no WHERE, so the parser stores them whole as the base text.
    return record.base_text;
  }

  // The head names classes by reference but its scope by address, hence two helpers.
  static std::string Reference(ObjectId id) {
    return JuxLib::CJuxString::GetChars(Object(id).GetReference());
  }
  static std::string Address(ObjectId id) {
    return JuxLib::CJuxString::GetChars(Object(id).GetAddress());
  }

  // The ids of the objects the stand-in finds for `text`, sorted.
  std::vector<ObjectId> Found(const std::string& text) const {
    const CJuxValue found = JuxLib::CJuxRuntime::SearchObjects(context_.transaction, text);
    EXPECT_EQ(found.GetResult(), S_OK) << text;
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < found.GetValueCount(); ++i) {
      ids.push_back(CJuxObject::FromValue(JuxLib::GetListElement(found, i)).GetID());
    }
    // Sorted on both sides, so that the comparison does not depend on the order in which the
    // search returns its objects.
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  static std::vector<ObjectId> Sorted(std::initializer_list<ObjectId> ids) {
    std::vector<ObjectId> sorted(ids);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }
};

TEST_F(MissingQueryHeadTest, TheHeadComesFromTheQueryObjectElseFromTheTarget) {
  // In the last case the expected head ends in a blank, because the parser cuts the kept text
  // right before WHERE.
  const struct {
    const char* what;
    ObjectId query_object;
    const char* kept;
    std::string head;
  } cases[] = {
      {"no query object: the target", 0, "",
       "SELECT objname FROM " + Reference(Documents::kLetterObject)},
      {"two classes, no scope", kLettersAndFolders, "",
       "NOCHECK SELECT objname FROM " + Reference(Documents::kLetter) + "," +
           Reference(Documents::kFolder)},
      {"a class within a scope", kScopedDocuments, "",
       "NOCHECK SCOPE('" + Address(Documents::kComponent) + "') SELECT objname FROM " +
           Reference(Documents::kDocument)},
      {"a query object without classes", kNoClasses, "", "NOCHECK SELECT objname FROM "},
      {"a kept text wins over the query object", kScopedDocuments,
       "SELECT objname FROM Object WHERE .pages > 3", "SELECT objname FROM Object "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new dictionary for each case, so that a "sys_query" set by one case cannot reach the next.
    context_.variables = JuxLib::CJuxRuntime::CreateDictionary();
    // An empty `kept` leaves the variable unset, which is how a view without a kept query looks to
    // ParseKeptQuery.
    if (*c.kept != '\0') {
      ASSERT_EQ(JuxLib::CJuxDictionary::FromValue(context_.variables)
                    .SetEntry("sys_query", JuxLib::CJuxString::FromCStr(c.kept)),
                S_OK);
    }
    EXPECT_EQ(ParsedHead(c.query_object), c.head);
  }
}

// What the head asks for runs in the kernel and finds the objects of the
// classes and of the classes derived from them.
TEST_F(MissingQueryHeadTest, TheQueryObjectsHeadFindsTheObjectsOfItsClasses) {
  // Takes the head unparsed, as the exact text that the search then runs.
  const auto head = [this](ObjectId query_object) {
    const QueryTextTerms record =
        InitObjectContext(S_OK, context_.transaction, CJuxValue(Object(query_object)));
    return MissingQueryHead(context_, record);
  };
  EXPECT_EQ(Found(head(kLettersAndFolders)),
            Sorted({Documents::kLetterObject, Documents::kFolderObject}));
  // The letter object is found here through kDocument, although kLetter is not in this query
  // object's class list.
  EXPECT_EQ(Found(head(kScopedDocuments)), Sorted({Documents::kLetterObject, kOne, kFive, kNine}));
}

}  // namespace
