// The column menu's and the sort commands' tests stand on this: a list view
// bound to the documents list of a folder, for a user whose environment
// keeps settings, with a customisation of column settings over three
// attributes (a text, a date, an object) and the request of the list's
// branch field.
#pragma once

#include "h/juxrefs.h"
#include "h/listcolumnsettings.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "lists/columnrecords.h"
#include "lists/columnsettings.h"
#include "lists/testdata/listviewfixture.h"

#include <regex>
#include <string>
#include <vector>

namespace knav_testing {

class SortFixture : public ListViewFixture {
 protected:
  // The columns' attributes are the system component's, whose simple
  // references are their names: the column keys "a", "b" and "c".
  static constexpr ObjectId kTitle = JuxLib::MakeId(1, 98711);    // "a": a text
  static constexpr ObjectId kCreated = JuxLib::MakeId(1, 98712);  // "b": a date
  static constexpr ObjectId kAuthor = JuxLib::MakeId(1, 98713);   // "c": an object
  static constexpr ObjectId kPages = JuxLib::MakeId(1, 98714);    // "d": a text
  static constexpr ObjectId kSize = JuxLib::MakeId(1, 98715);     // "e": a text
  static constexpr ObjectId kSorterEnvironmentClass = JuxLib::MakeId(500, 9874);
  static constexpr ObjectId kSorterEnvironment = JuxLib::MakeId(500, 9875);
  static constexpr ObjectId kSorter = JuxLib::MakeId(500, 9876);
  static constexpr const char* kBranch = "folderdocs";

  void SetUp() override {
    ListViewFixture::SetUp();
    if (HasFatalFailure()) return;
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.Attribute(kTitle, "a", Meta::kStringAttribute);
    b.Attribute(kCreated, "b", Meta::kDateTimeAttribute);
    b.Attribute(kAuthor, "c", Meta::kObjectAttribute);
    b.Attribute(kPages, "d", Meta::kStringAttribute);
    b.Attribute(kSize, "e", Meta::kStringAttribute);
    b.Class(kSorterEnvironmentClass, "SorterEnvironment", {Meta::kUserEnvironment},
            {JuxId_envsettings, JuxId_slideinterval});
    b.Object(kSorterEnvironment, kSorterEnvironmentClass, "sorterenvironment");
    b.User(kSorter, "sorter", {}, kSorterEnvironment);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(knav_testing::Model(kSorter)), S_OK);
    request = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(request.SetEntryValue("sys_branchfield", Text(kBranch)), S_OK);
    ASSERT_EQ(request.SetEntryValue("sys_object", Object(kFolder)), S_OK);
    StartRequest();
  }

  // The user keeps no settings; a new request transaction, the site's.
  void StartRequest() {
    Model({{kSorterEnvironment, JuxId_envsettings, CJuxValue()}});
    transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    site->request_transaction = transaction;
  }

  // A column of `path`, sorted in `direction` (0: not) and grouped by
  // `group` (0: not).
  static JuxLib::CJuxAggregate Column(std::initializer_list<ObjectId> path,
                                      std::int64_t direction = 0, std::int64_t group = 0) {
    JuxLib::CJuxAggregate column = CreateListColumn();
    JuxLib::CJuxValueArray steps;
    for (const ObjectId step : path) EXPECT_EQ(steps.Append(Object(step)), S_OK);
    EXPECT_EQ(column.SetAttribute(*JuxRef_columnpath(), steps), S_OK);
    if (direction != 0) {
      EXPECT_EQ(
          column.SetAttributeValue(*JuxRef_columnsort(), JuxLib::CJuxEnum::FromInt64(direction)),
          S_OK);
      EXPECT_EQ(column.SetAttributeValue(*JuxRef_fieldlayout(), Integer(0)), S_OK);
    }
    if (group != 0) {
      EXPECT_EQ(column.SetAttributeValue(*JuxRef_columngroup(), JuxLib::CJuxEnum::FromInt64(group)),
                S_OK);
    }
    return column;
  }

  // The site's customisation: settings of the documents list with
  // `columns` under `key`, and the column source.
  JuxLib::CJuxDictionary Customize(std::initializer_list<JuxLib::CJuxAggregate> columns,
                                   std::int64_t column_source = 0, const char* key = "columns") {
    JuxLib::CJuxAggregate settings = CreateColumnSettings(Object(kDocuments));
    JuxLib::CJuxValueArray list;
    for (const JuxLib::CJuxAggregate& column : columns) EXPECT_EQ(list.Append(column), S_OK);
    EXPECT_EQ(settings.SetAttribute(*JuxRef_viewcolumns(), list), S_OK);
    JuxLib::CJuxDictionary customization = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(customization.SetEntry(key, ValueList({settings})), S_OK);
    EXPECT_EQ(customization.SetEntryValue("columnsource", Integer(column_source)), S_OK);
    site->customization = customization;
    return customization;
  }

  // The columns of the first settings under `key` of `customization`.
  static JuxLib::CJuxValueArray ColumnsOf(const JuxLib::CJuxDictionary& customization,
                                          const char* key = "columns") {
    return AggregateGetAggregateList_viewcolumns(
        JuxLib::CJuxAggregate::FromValue(customization.GetEntryValue(key)));
  }

  static std::vector<std::string> Texts(const CJuxValue& list) {
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      texts.push_back(JuxLib::CJuxString::ConvertToString(JuxLib::GetListElement(list, i)));
    }
    return texts;
  }

  // The user's stored list-setting values of this list under `name`.
  std::vector<std::string> StoredForUser(const char* name) {
    CJuxValue values;
    FindUserListSetting(transaction, kBranch, FolderKey(), name, values);
    return Texts(values);
  }

  // The list settings saved for the user (blank when none), as committed.
  static JuxLib::CJuxDictionary SavedSettings() {
    const JuxLib::CJuxTransaction committed(JuxLib::CJuxTransaction::kCreateNew);
    return LoadListSettingsDictionary(ReadUserSettings(committed), kBranch, FolderKey(), "ox");
  }

  static std::string FolderKey() {
    return JuxLib::CJuxString::ConvertToString(knav_testing::Model(kFolder).GetAddress());
  }

  // The entries of a menu page in document order: "<type>|<callback>|
  // <branchid>" ("-" for none), "menu:<text>" for a submenu, and "end"
  // where one closes.
  static std::vector<std::string> Entries(const std::string& xml) {
    std::vector<std::string> entries;
    const std::regex tag("<(/?)MenuEntry([^>]*?)(/?)>");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), tag); it != std::sregex_iterator();
         ++it) {
      if ((*it)[1] == "/") {
        entries.push_back("end");
        continue;
      }
      const std::string text = "<MenuEntry" + (*it)[2].str() + ">";
      auto attribute = [&](const char* name) { return AttributeOf(text, "MenuEntry", name); };
      if ((*it)[3] != "/") {
        entries.push_back("menu:" + attribute("text"));
        continue;
      }
      entries.push_back(attribute("type") + "|" + attribute("callback") + "|" +
                        attribute("branchid"));
    }
    return entries;
  }

  JuxLib::CJuxDictionary request;
  JuxLib::CJuxTransaction transaction{JuxLib::CJuxTransaction::kCreateNew};
};

}  // namespace knav_testing
