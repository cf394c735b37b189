// The task pane's WriteTasks of 5 task groups of 20 entries, each with a
// bubble count, onto a real element stack and serialised as JSON page data
// (the menu use case scripted in process), beside RapidJSON's Writer
// writing the same document (checked equal once). Target: the pane within
// 4 times RapidJSON.
#include "com/comobject.h"
#include "documentwrites.h"
#include "framework/testdata/recordingsite.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/taskbubbleaction.h"
#include "references/xmltask.h"

#include <benchmark/benchmark.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

namespace {

// Builds a small menu model in process, then lets the pane write it and RapidJSON write the same
// document by hand. Both sides derive ids, texts and counts from the same helpers over a group
// index g and an entry index e, so the two results can be compared as text. LoadModel has to
// succeed before either benchmark writes, because the page relies on the committed objects, the
// signed-in user and the scripted menu. A change to a caption, text or count must reach both the
// model or script and RapidJsonTaskPane.
constexpr int kGroups = 5;
constexpr int kEntries = 20;
constexpr JuxLib::ObjectId kUser = JuxLib::MakeId(622, 1);
constexpr JuxLib::ObjectId kShown = JuxLib::MakeId(622, 2);
// Groups take 100 to 104 and entries 200 to 299, clear of ids 1 and 2 above; more than 100 groups
// would run into the entries.
constexpr std::uint32_t kFirstGroup = 100;
constexpr std::uint32_t kFirstEntry = 200;

JuxLib::ObjectId GroupId(int g) {
  return JuxLib::MakeId(622, kFirstGroup + static_cast<std::uint32_t>(g));
}
// Numbers the entries group after group: g = 2, e = 3 gives 200 + 2 * 20 + 3 = 243. Ids stay
// distinct only while e is below kEntries.
JuxLib::ObjectId EntryId(int g, int e) {
  return JuxLib::MakeId(622, kFirstEntry + static_cast<std::uint32_t>(g * kEntries + e));
}
std::string Address(JuxLib::ObjectId id) {
  return JuxLib::CJuxString::ToString(JuxLib::Store::Get().MakeObject(id).GetAddress());
}
std::string EntryText(int g, int e) {
  return "Task " + std::to_string(g) + "." + std::to_string(e);
}
// Counting from one keeps zero out: the counts run from 1 to 100, and entry 2.3 gets 44.
std::string Count(int g, int e) { return std::to_string(g * kEntries + e + 1); }

bool LoadModel() {
  // Runs once per process and keeps its outcome, so both benchmarks share one model and a failed
  // load is not tried again.
  static const bool kLoaded = [] {
    std::string error;
    if (FAILED(JuxLib::LoadModelFile(OVT_MODEL_DIR "/meta.json", error)) ||
        FAILED(JuxLib::LoadModelFile(OVT_MODEL_DIR "/ovtzirk.json", error))) {
      return false;
    }
    JuxLib::ModelBuilder b;
    b.SetEntry("taskpanebench");
    b.User(kUser, "tess", {});
    b.Object(kShown, JuxId_Object, "taskshown");
    for (int g = 0; g < kGroups; ++g) {
      b.Object(GroupId(g), JuxId_TaskGroup);
      for (int e = 0; e < kEntries; ++e) {
        b.Object(EntryId(g, e), JuxId_Menu);
        // The count is stored as text, which is why the RapidJSON side writes it with String and
        // not Int.
        b.Set(
            EntryId(g, e), JuxLib::kTaskBubbleCountAttribute,
            JuxLib::CJuxValueArray::FromString(JuxLib::CJuxString::FromCStr(Count(g, e).c_str())));
      }
    }
    if (!b.Commit()) return false;
    // The login follows the commit because the user is created by that commit.
    if (FAILED(JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(kUser)))) return false;
    // The menu use case answers each group's menu with its entries.
    JuxLib::ActionRegistry::Get().Script(JuxId_GetObjectMenu, [](JuxLib::ActionContext& call) {
      const std::string text =
          JuxLib::CJuxString::ToString(JuxLib::GetParameterValue(call.method, 1));
      for (int g = 0; g < kGroups; ++g) {
        // With position 0, rfind tests only whether the text starts with this group's marker. The
        // closing bracket keeps an address from matching a longer one that begins with the same
        // characters.
        if (text.rfind("[task:" + Address(GroupId(g)) + "]", 0) != 0) continue;
        JuxLib::CJuxDictionary menu = JuxLib::CJuxRuntime::CreateDictionary();
        JuxLib::CJuxValueArray entries;
        for (int e = 0; e < kEntries; ++e) {
          JuxLib::CJuxDictionary entry = JuxLib::CJuxRuntime::CreateDictionary();
          DropResult("typing", entry.SetEntryValue("menutype", JuxLib::CJuxInteger::FromInt64(2)));
          DropResult("naming", entry.SetEntryValue("menutext", JuxLib::CJuxString::FromCStr(
                                                                   EntryText(g, e).c_str())));
          DropResult("acting", entry.SetEntryValue("actact", JuxLib::CJuxString::FromCStr(
                                                                 Address(EntryId(g, e)).c_str())));
          DropResult("pointing", entry.SetEntryValue(
                                     "menuobject", JuxLib::Store::Get().MakeObject(EntryId(g, e))));
          DropResult("listing", entries.Append(entry));
        }
        DropResult("listing the entries", menu.SetEntry("menuentries", entries));
        DropResult("naming the group",
                   menu.SetEntryValue("menuobject", JuxLib::Store::Get().MakeObject(GroupId(g))));
        DropResult("captioning the group",
                   menu.SetEntryValue("menutext", JuxLib::CJuxString::FromCStr(
                                                      ("Group " + std::to_string(g)).c_str())));
        // The menu goes back in parameter 2. A text that matches no group leaves that parameter
        // untouched and still succeeds.
        return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), menu);
      }
      return S_OK;
    });
    return true;
  }();
  return kLoaded;
}

class TaskPanePage {
 public:
  TaskPanePage() {
    site_->flags = 1;  // a flag word of 0 is asked again
    site_->current_object = JuxLib::Store::Get().MakeObject(kShown);
    for (int g = 0; g < kGroups; ++g) {
      // A definition names only its group object; caption and entries come from the scripted menu,
      // which is found by that object's address.
      JuxLib::CJuxAggregate definition = JuxLib::CJuxAggregate::Create(
          JuxLib::Store::Get().MakeObject(JuxLib::MakeId(1001, 156188)));
      DropResult("naming the task object",
                 definition.SetAttributeValue(JuxLib::Store::Get().MakeObject(JuxId_taskobject),
                                              JuxLib::Store::Get().MakeObject(GroupId(g))));
      DropResult("adding a definition", tasks_.Append(definition));
    }
    DropResult("siting the pane", pane_->SetSite(site_->GetUnknown()));
  }

  std::string Write() {
    const JuxLib::CJuxValue tasks = tasks_;
    // The result is dropped, so a failed write shows up only as text that differs from the
    // RapidJSON document.
    DropResult("writing the pane", pane_->WriteTasks(&tasks, &widget_, 0, 0, &view_, nullptr));
    return site_->Json();
  }

 private:
  // Declared before the pane so that it is destroyed after it, as members are destroyed in reverse
  // order.
  ComPtr<ComObject<knav_testing::RecordingSite>> site_ =
      ComObject<knav_testing::RecordingSite>::Create();
  ComPtr<ComObject<CXMLTask>> pane_ = ComObject<CXMLTask>::Create();
  JuxLib::CJuxValueArray tasks_;
  JuxLib::CJuxValue widget_;
  JuxLib::CJuxValue view_;
};

// The same document.
std::string RapidJsonTaskPane() {
  // The keys are written in the order the pane produces them, since the comparison is of text,
  // where order counts even though JSON objects have none.
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  writer.StartObject();
  writer.Key("ta$taskPane");
  writer.StartArray();
  for (int g = 0; g < kGroups; ++g) {
    writer.StartObject();
    writer.Key("ta$caption");
    writer.String(("Group " + std::to_string(g)).c_str());
    writer.Key("ta$key");
    writer.String(Address(GroupId(g)).c_str());
    writer.Key("ta$smartapptype");
    writer.Int(0);
    writer.Key("m$menuEntry");
    writer.StartArray();
    for (int e = 0; e < kEntries; ++e) {
      // Looked up once and written twice, as the entry's action and as the address its count
      // belongs to.
      const std::string entry = Address(EntryId(g, e));
      writer.StartObject();
      writer.Key("m$type");
      writer.Int(2);
      writer.Key("m$text");
      writer.String(EntryText(g, e).c_str());
      writer.Key("m$act");
      writer.String(entry.c_str());
      for (const char* key : {"m$targetwindow", "m$displayeffect", "m$checkmark",
                              "m$usenewtransaction", "m$sametransaction"}) {
        writer.Key(key);
        writer.Int(0);
      }
      // One list holding one object, whose own list holds one address and count pair: both levels
      // are arrays even for a single bubble.
      writer.Key("c$activityList");
      writer.StartArray();
      writer.StartObject();
      writer.Key("c$activity");
      writer.StartArray();
      writer.StartObject();
      writer.Key("c$address");
      writer.String(entry.c_str());
      writer.Key("c$count");
      writer.String(Count(g, e).c_str());
      writer.EndObject();
      writer.EndArray();
      writer.EndObject();
      writer.EndArray();
      writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
  }
  writer.EndArray();
  writer.EndObject();
  // The return type copies the text out before the buffer goes away.
  return text.GetString();
}

void BM_TaskPane(benchmark::State& state) {
  if (!LoadModel()) {
    state.SkipWithError("model");
    return;
  }
  TaskPanePage page;
  // The page is built before timing and reused by every write. The expected text is computed once,
  // as an argument, so RapidJSON's work stays out of the pane's time.
  TimeCheckedDocumentWrites(
      state, [&] { return page.Write(); }, RapidJsonTaskPane(), 900);
}

void BM_RapidJsonTaskPane(benchmark::State& state) {
  if (!LoadModel()) {
    state.SkipWithError("model");
    return;
  }
  // Passes the function itself, so each call repeats the address lookups and string building as
  // well as the writing.
  TimeDocumentWrites(state, RapidJsonTaskPane);
}

BENCHMARK(BM_TaskPane);
BENCHMARK(BM_RapidJsonTaskPane);

}  // namespace
