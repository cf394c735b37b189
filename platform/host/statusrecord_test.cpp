/*
 * Plays both sides of the status record: it stores values as the engine does and reads them back
 * as the host's tools do. The tests cover replacing and reading fields, who owns each reference,
 * and a reader thread waiting on the record's lock.
 */
#include "host/statusrecord.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using JuxLib::CJuxString;
using JuxLib::CJuxValue;

// The constructor prepares the lock before a test body can use it; the destructor releases the
// values first and deletes the lock last.
class StatusRecordTest : public ::testing::Test {
 protected:
  StatusRecordTest() { InitializeCriticalSection(&record_.lock); }
  ~StatusRecordTest() override {
    ReleaseStatusValues(record_);
    DeleteCriticalSection(&record_.lock);
  }

  // The braces zero the record. This matters because StoreStatusValue adopts the old word of a
  // field as a reference to release, so a field must start at 0.
  RequestStatusRecord record_{};
};

TEST_F(StatusRecordTest, ToolsReadTheFieldsTheEngineStored) {
  {
    // The inner block ends the writer's hold on the lock before ReadRequestStatus takes it.
    CriticalSectionLock lock(&record_.lock);
    record_.operation = 'V';
    StoreStatusValue(record_.application_reference, CJuxString::FromCStr("APP:visits"));
    StoreStatusValue(record_.use_case, CJuxString::FromCStr("first"));
    StoreStatusValue(record_.use_case, CJuxString::FromCStr("second"));
    StoreStatusValue(record_.source_view, CJuxString::FromCStr("APP:view"));
    StoreStatusValue(record_.destination_class, CJuxString::FromCStr("APP:Class"));
    record_.s2_received = 12;
    record_.s3_received = 34;
    record_.s2_sent = 56;
  }
  const RequestStatusText text = ReadRequestStatus(record_);
  EXPECT_EQ(text.operation, 'V');
  EXPECT_EQ(text.application_reference, "APP:visits");
  EXPECT_EQ(text.use_case, "second") << "a stored value replaces the one before";
  EXPECT_EQ(text.source_view, "APP:view");
  EXPECT_EQ(text.destination_class, "APP:Class");
  EXPECT_EQ(text.application, "") << "unset";
  EXPECT_EQ(text.s2_received, 12u);
  EXPECT_EQ(text.s3_received, 34u);
  EXPECT_EQ(text.s2_sent, 56u);
}

TEST_F(StatusRecordTest, TheRecordHoldsItsOwnReferences) {
  CJuxValue stored = CJuxString::FromCStr("kept");
  StoreStatusValue(record_.method, stored);
  stored = CJuxValue();  // the caller's reference goes
  const CJuxValue read = ReadStatusValue(record_.method);
  EXPECT_STREQ(CJuxString::GetChars(read), "kept");
  // Each word is set to 0 as it is released, so the second release in the fixture's destructor
  // finds only unset fields.
  ReleaseStatusValues(record_);
  EXPECT_EQ(record_.method, 0u);
  EXPECT_STREQ(CJuxString::GetChars(read), "kept") << "a reader keeps its own reference";
  EXPECT_FALSE(JuxLib::HasValue(ReadStatusValue(record_.method)));
}

TEST_F(StatusRecordTest, ReadingWaitsForTheWriter) {
  // Taken before the thread starts, so however the threads are scheduled the reader can only see
  // "done", never an unset field.
  EnterCriticalSection(&record_.lock);
  std::thread reader([this] { EXPECT_EQ(ReadRequestStatus(record_).use_case, "done"); });
  StoreStatusValue(record_.use_case, CJuxString::FromCStr("done"));
  LeaveCriticalSection(&record_.lock);
  // The thread uses record_, so it must end before the fixture is destroyed.
  reader.join();
}

}  // namespace
