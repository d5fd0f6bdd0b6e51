/*
 * Checks the generic array with int elements: resizing, copying, index and allocation errors, and
 * sorting. The error tests depend on who handles the report: without a recorder it ends in a
 * process exit that surfaces as an exception, with RecordedToolErrors in scope the call returns
 * and the test goes on.
 */
#include "classlib/garray.h"

#include <gtest/gtest.h>

#include "classlib/testing/recorded_errors.h"
#include "platform/vukstate.h"

namespace garray_test {

using TestArray = GArray<int, "Test">;

TEST(GArray, ResizeKeepsTheFirstElements) {
  TestArray a(5, 0);
  for (int i = 0; i < 5; ++i) a[i] = 10 + i;
  int* block = a.items();
  a.resize(5);
  EXPECT_EQ(a.items(), block);  // same count, same block
  a.resize(3);
  ASSERT_EQ(a.count(), 3);
  EXPECT_EQ(a[0], 10);
  EXPECT_EQ(a[2], 12);
  // The two regained elements have no defined value yet, so the checks stop at index 2.
  a.resize(5);
  EXPECT_EQ(a.count(), 5);
  EXPECT_EQ(a[2], 12);
}

TEST(GArray, CopiesAreIndependent) {
  TestArray a(3, 7);
  TestArray b(a);
  b[0] = 1;
  EXPECT_EQ(a[0], 7);
  TestArray c;
  c = b;
  EXPECT_EQ(c.count(), 3);
  EXPECT_EQ(c[0], 1);
  c = c;
  EXPECT_EQ(c[2], 7);
}

TEST(GArray, IndexOutsideReportsTheInstance) {
  TestArray a(5, 0);
  testing::internal::CaptureStderr();
  int status = -1;
  try {
    a[7] = 1;
  } catch (const VukProcessExit& e) {
    status = e.status;
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "TOOLERR: [GENCLASS] Fehler in Klasse GArray(Test); Unzulaessiger Index\n");
  EXPECT_EQ(status, 3);

  RecordedToolErrors errors;
  a[-1] = 99;  // lands on the scratch element
  // Each bad index resets the shared scratch element, so the 99 written before does not show.
  EXPECT_EQ(a[5], 0);
  EXPECT_EQ(errors.reports.size(), 2u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i], 0) << i;
}

TEST(GArray, FailedAllocationEmptiesAndReports) {
  RecordedToolErrors errors;
  // A negative count fails without an allocation being tried.
  TestArray a(-1, 0);
  EXPECT_EQ(a.count(), 0);
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].line, "TOOLERR: [NOMEM] Nicht genuegend Speicher.");
}

int Descending(const int* x, const int* y, void* user) {
  ++*static_cast<int*>(user);
  return *y - *x;
}

TEST(GArray, SortsTheFirstElements) {
  TestArray a(4, 0);
  const int start[] = {3, 1, 4, 2};
  for (int i = 0; i < 4; ++i) a[i] = start[i];
  int calls = 0;
  EXPECT_EQ(a.sort(1, Descending, &calls), 1);
  EXPECT_EQ(a.sort(4, nullptr, &calls), 4);
  EXPECT_EQ(calls, 0);
  // The first two, 3 and 1, are already descending; 4 and 2 lie outside the sorted part.
  EXPECT_EQ(a.sort(2, Descending, &calls), 2);
  EXPECT_EQ(a[0], 3);
  EXPECT_EQ(a[1], 1);
  // The sort is held to the 4 existing elements, yet the answer is the n passed in.
  EXPECT_EQ(a.sort(10, Descending, &calls), 10);
  EXPECT_GT(calls, 0);
  const int sorted[] = {4, 3, 2, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i], sorted[i]) << i;
  EXPECT_STREQ(TestArray::name(), "GArray(Test)");
}

}  // namespace
