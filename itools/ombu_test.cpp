/*
 * Checks the heap layer from both sides: counting, padding and block layout while memory is
 * available, and the stop when it is not. The out-of-memory tests rely on the process exit
 * arriving as a VukProcessExit exception and on message boxes being recorded in
 * Shown_Message_Boxes, so the status and the text can both be read afterwards. Counter, pad and
 * failure switches are shared by the whole process, and the exact counts expected here hold only
 * when a test starts from reset state.
 */
#include "itools/ombu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "itools/message.h"
#include "itools/ttool.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace ombu_test {

TEST(ToolRealloc, CountsNewBlocksAndHonoursZeroTotal) {
  EXPECT_EQ(Tool_Realloc(nullptr, 0, 0), nullptr);
  EXPECT_EQ(Tool_Block_Count(), 1);  // a NULL block is counted even for total 0

  // The earlier call for total 0 already raised the counter to 1, so this real block makes it 2
  // and the free below brings it back to 1, not 0.
  void* p = Tool_Realloc(nullptr, 8, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Tool_Block_Count(), 2);
  EXPECT_EQ(Tool_Realloc(p, 0, 0), nullptr);  // old block left as it is
  Tool_Free(&p);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(Tool_Block_Count(), 1);
  Tool_Free(&p);  // NULL: nothing happens
  EXPECT_EQ(Tool_Block_Count(), 1);
}

TEST(ToolRealloc, ClearZeroesOldContentsToo) {
  auto* p = static_cast<unsigned char*>(Tool_Realloc(nullptr, 4, 0));
  // The non-zero fill makes a clear that covers only the six added bytes show up in the first
  // four.
  std::memset(p, 0xAB, 4);
  p = static_cast<unsigned char*>(Tool_Realloc(p, 10, 1));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(p[i], 0) << "byte " << i;
  Tool_Free(&p);
}

TEST(ToolRealloc, PadIsAddedAndNeverNegative) {
  // The result is the pad now in force, not the previous one, so -5 comes back as 0.
  EXPECT_EQ(Tool_Set_Alloc_Pad(-5), 0);
  EXPECT_EQ(Tool_Set_Alloc_Pad(16), 16);
  // 8 + 16 bytes: all 24 must be writable (ASan checks the bound).
  auto* p = static_cast<char*>(Tool_Realloc(nullptr, 8, 1));
  std::memset(p, 1, 24);
  Tool_Free(&p);
  // With a pad, a zero length still gets a block.
  void* q = Tool_Alloc_Cleared(0);
  EXPECT_NE(q, nullptr);
  Tool_Free(&q);
}

TEST(ToolAllocMatrix, RowPointersFollowTheTable) {
  double** m = Tool_Alloc_Matrix(nullptr, 3, 2);
  ASSERT_NE(m, nullptr);
  // The doubles begin right behind the three row pointers, in the same block; that is why the
  // single Tool_Free at the end releases the whole matrix.
  auto* first = reinterpret_cast<double*>(reinterpret_cast<char*>(m) + 3 * sizeof(double*));
  EXPECT_EQ(m[0], first);
  EXPECT_EQ(m[1], m[0] + 2);
  EXPECT_EQ(m[2], m[1] + 2);
  // Each cell gets its own value, so rows that overlapped would overwrite one another; row 2,
  // column 1 holds 2 * 10 + 1 = 21.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) m[r][c] = r * 10 + c;
  EXPECT_EQ(m[2][1], 21);
  EXPECT_EQ(Tool_Alloc_Matrix(m, 0, 2), nullptr);  // block left alone
  Tool_Free(&m);
}

TEST(ToolSetDoubles, CopiesAndStoresBack) {
  double* a = nullptr;
  const double v[] = {1.5, 2.5, 3.5};
  double* r = Tool_Set_Doubles(3, &a, v);
  EXPECT_EQ(r, a);
  EXPECT_EQ(a[2], 3.5);
  // The call with count 0 overwrites a with NULL, so this second pointer is the only way left to
  // free the array. The NULL result also needs a pad of 0: with the 16 set in the pad test, the
  // same call would return a block.
  double* keep = a;
  EXPECT_EQ(Tool_Set_Doubles(0, &a, v), nullptr);
  EXPECT_EQ(a, nullptr);  // stored NULL, old array not freed
  Tool_Free(&keep);
}

TEST(ToolStrdup, CopiesAndCounts) {
  char* s = Tool_Strdup("Pfahl");
  EXPECT_STREQ(s, "Pfahl");
  EXPECT_EQ(Tool_Block_Count(), 1);
  EXPECT_EQ(Tool_Strdup(nullptr), nullptr);
  Tool_Free(&s);
  EXPECT_EQ(Tool_Block_Count(), 0);
}

TEST(OutOfMemory, CheckAllocPassesPointersThrough) {
  int x = 0;
  // An int pointer selects the template, which casts to void* for the check and back again for the
  // result.
  EXPECT_EQ(Check_Alloc(&x), &x);
  EXPECT_TRUE(Shown_Message_Boxes().empty());
}

TEST(OutOfMemory, EndsTheProcessWithAnErrorStatus) {
  // The stop must not look like success to whoever started the program.
  try {
    // The cast to void* selects the plain function rather than the template.
    Check_Alloc(static_cast<void*>(nullptr));
    FAIL() << "Check_Alloc(NULL) returned";
  } catch (const VukProcessExit& e) {
    EXPECT_NE(e.status, 0);
  }
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines.at(0), "Speicher nicht aussreichend!");
}

TEST(OutOfMemory, SessionAbortShowsThreeLines) {
  EXPECT_THROW(Abort_Session_No_Memory(), VukProcessExit);
  // ASSERT instead of EXPECT, because indexing box 0 of an empty list would be undefined.
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  const auto& lines = Shown_Message_Boxes()[0].lines;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Die Aktion erfordert eine Speicherkapazität, die");
  EXPECT_EQ(lines[2], "wird. Die Sitzung muß leider abgebrochen werden.");
}

TEST(OutOfMemory, SilentWhenMessagesAreOffButStillEnds) {
  Messages_Off();
  // The checks are EXPECTs, so the test goes on after a mismatch and still reaches Messages_On.
  EXPECT_THROW(Abort_No_Memory(), VukProcessExit);
  EXPECT_TRUE(Shown_Message_Boxes().empty());
  Messages_On();
}

TEST(OutOfMemory, EveryGuardedAllocationStopsWithStatus3AndItsMessage) {
  const std::string kStop = "Speicher nicht aussreichend!";
  const std::string kSession = "Die Aktion erfordert eine Speicherkapazität, die";
  double* doubles = nullptr;
  const double values[3] = {1, 2, 3};
  // One way of running out of memory: the call to make and the first line of the box it must leave
  // behind.
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {"Tool_Realloc new", [] { Tool_Realloc(nullptr, 16, 0); }, kStop},
      {"Tool_Realloc cleared", [] { Tool_Realloc(nullptr, 16, 1); }, kStop},
      {"Tool_Alloc_Cleared", [] { Tool_Alloc_Cleared(16); }, kStop},
      {"Tool_Alloc_Matrix", [] { Tool_Alloc_Matrix(nullptr, 2, 3); }, kStop},
      {"Tool_Set_Doubles", [&] { Tool_Set_Doubles(3, &doubles, values); }, kStop},
      {"Check_Alloc of a wrapper", [] { Check_Alloc(Mem_Alloc(__FILE__, __LINE__, "null", 8)); }, kStop},
      {"Collapse_White_Space_Copy", [] { Collapse_White_Space_Copy("a  b"); }, kStop},
      {"Replace_Char_By_String", [] { Replace_Char_By_String("a,b", ",", "--", nullptr); }, kStop},
      {"Left_String", [] { Left_String("abcdef", 3); }, kStop},
      {"session stop", [] { Abort_Session_No_Memory(); }, kSession},
  };
  for (const Case& c : cases) {
    // The reset has to come before failing is switched on, since it switches failing off. It also
    // has to leave no boxes from the case before, or the count of one below would not hold.
    Reset_All_State();
    Mem_Fail_Allocations(1);
    try {
      c.call();
      // ADD_FAILURE notes the case and lets the loop go on, where FAIL would leave the test and
      // skip the remaining cases.
      ADD_FAILURE() << c.name << ": returned";
    } catch (const VukProcessExit& e) {
      EXPECT_EQ(e.status, kExitNoMemory) << c.name;
    }
    Mem_Fail_Allocations(0);
    ASSERT_EQ(Shown_Message_Boxes().size(), 1u) << c.name;
    EXPECT_EQ(Shown_Message_Boxes()[0].lines.at(0), c.message) << c.name;
  }
  EXPECT_EQ(kExitNoMemory, 3);
}

TEST(MemWrappers, FailingAllocationsReturnNull) {
  Mem_Fail_Allocations(1);
  EXPECT_EQ(Mem_Alloc(__FILE__, __LINE__, "null", 8), nullptr);
  EXPECT_EQ(Mem_Calloc(__FILE__, __LINE__, "null", 2, 8), nullptr);
  EXPECT_EQ(Mem_Realloc(__FILE__, __LINE__, "null", nullptr, 8), nullptr);
  EXPECT_EQ(Mem_Strdup(__FILE__, __LINE__, "null", "x"), nullptr);
  // Failing is deliberately not switched off by hand, so the allocation that follows can succeed
  // only if the reset did it.
  Reset_All_State();
  void* p = Mem_Alloc(__FILE__, __LINE__, "null", 8);
  EXPECT_NE(p, nullptr) << "the reset switches failing off";
  Mem_Free(__FILE__, __LINE__, "null", p);
}

TEST(MemWrappers, PassResultsOfTheStandardAllocator) {
  char* s = Mem_Strdup(__FILE__, __LINE__, "null", "abc");
  EXPECT_STREQ(s, "abc");
  // Growing from 4 to 10 bytes keeps the text with its end mark; the block may move, so s takes
  // the result.
  s = static_cast<char*>(Mem_Realloc(__FILE__, __LINE__, "null", s, 10));
  EXPECT_STREQ(s, "abc");
  Mem_Free(__FILE__, __LINE__, "null", s);
  Mem_Free(__FILE__, __LINE__, "null", nullptr);
  auto* z = static_cast<int*>(Mem_Calloc(__FILE__, __LINE__, "null", 4, sizeof(int)));
  // The last of the four ints is read, to show that the zeroing covers count times size and not
  // just one element.
  EXPECT_EQ(z[3], 0);
  Mem_Free(__FILE__, __LINE__, "null", z);
  EXPECT_EQ(Mem_Strdup(__FILE__, __LINE__, "null", nullptr), nullptr);
}

}  // namespace
