/*
 * Checks how a reported code turns into a printed line, a return value or an exit status, first
 * with the default handler, then with a nested report, the throwing program handler and a changed
 * facility list. Most tests run their reports through one helper that captures standard error and
 * records a process end as a status. Several tests leave another handler or list behind, while
 * others count on finding the default handler and the library's own facility when they begin.
 */
#include "classlib/toolerr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "classlib/thing.h"
#include "platform/vukstate.h"

namespace toolerr_test {

// What a report did: the bytes on standard error and the exit status (-1
// when it returned).
struct Outcome {
  std::string err;
  int status;
};

Outcome Report_Outcome(const std::function<void()>& report) {
  testing::internal::CaptureStderr();
  int status = -1;
  // The end of the process arrives here as a VukProcessExit; a report that returns leaves status
  // at -1, which none of the expected exit statuses uses.
  try {
    report();
  } catch (const VukProcessExit& e) {
    status = e.status;
  }
  std::fflush(stderr);
  return {testing::internal::GetCapturedStderr(), status};
}

// 0x2010 is facility 2 with index 16, outside the table, so the prefix is still printed and the
// code follows in decimal, 8208. 0x5001 requests severity 1 and ends with 3 all the same, because
// an unknown code has no severity to soften.
TEST(DefaultHandler, PrintsTheLineAndEndsByTheEffectiveSeverity) {
  const struct {
    const char* name;
    std::function<void()> report;
    const char* err;
    int status;
  } rows[] = {
      {"own severity of facility 2", [] { reportToolError(0x2008, 2, "RefDesc::_rptr"); },
       "TOOLERR: [NULL] Unzulaessiger Null-Pointer: RefDesc::_rptr\n", 3},
      {"warning returns", [] { reportToolError(0x2008, 1, "RefDesc::_rptr"); },
       "TOOLERR: [NULL] Unzulaessiger Null-Pointer: RefDesc::_rptr\n", -1},
      {"index beyond the table", [] { reportToolError(0x2010, 2); }, "TOOLERR: Fehler 8208.\n", 3},
      {"unregistered facility has no prefix", [] { reportToolError(0x5001, 1); }, "Fehler 20481.\n", 3},
      {"other status is the exit status", [] { reportToolError(0x2003, 7); },
       "TOOLERR: [NOMEM] Nicht genuegend Speicher.\n", 7},
      {"two arguments", [] { reportToolError(0x2004, 3, "GeoGroup", "FEViewPart"); },
       "TOOLERR: [KINDOF] GeoGroup ist keine Subklasse von FEViewPart.\n", 3},
      {"code 0 is no error", [] { reportToolError(0, 3); }, "", -1},
  };
  for (const auto& r : rows) {
    Outcome o = Report_Outcome(r.report);
    EXPECT_EQ(o.err, r.err) << r.name;
    EXPECT_EQ(o.status, r.status) << r.name;
  }
}

TEST(DefaultHandler, LibraryReportsUseFacilityTwo) {
  Outcome o = Report_Outcome([] { reportNotImplemented("Thing::x"); });
  EXPECT_EQ(o.err, "TOOLERR: [NOTIMPL] Nicht implementiert: Thing::x\n");
  EXPECT_EQ(o.status, 3);
  o = Report_Outcome([] { reportOutOfMemory(); });
  EXPECT_EQ(o.err, "TOOLERR: [NOMEM] Nicht genuegend Speicher.\n");
}

int g_nested_answer = 0;
int Reporting_Handler(ToolErrorReport&) {
  g_nested_answer = reportToolError(0x2008, 2, "inner");
  return 42;
}

// The outer report answers the handler's 42; the inner one is made while that handler runs, so it
// gets its own code back and prints nothing.
TEST(ReportToolError, ReportInsideTheHandlerReturnsItsCodeUnprinted) {
  installToolErrorHandler(Reporting_Handler);
  int answer = 0;
  Outcome o = Report_Outcome([&] { answer = reportToolError(0x2001, 2, "f", "t"); });
  EXPECT_EQ(answer, 42);
  EXPECT_EQ(g_nested_answer, 0x2008);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, -1);
}

TEST(ProgramHandler, ThrowsAndLaterReportsStillReachIt) {
  EXPECT_EQ(Install_Program_Tool_Error_Handler(), printToolError);
  // The second round shows that leaving the handler by an exception does not make the next report
  // look nested: such a report would return and reach ADD_FAILURE.
  for (int round = 0; round < 2; ++round) {
    // Captured by hand, since Report_Outcome catches VukProcessExit only and this handler throws
    // ToolErrorException.
    testing::internal::CaptureStderr();
    try {
      reportNullPointer("RefDesc::_rptr");
      ADD_FAILURE() << "no exception in round " << round;
    } catch (const ToolErrorException& e) {
      EXPECT_EQ(e.code, 0x2008);
      EXPECT_EQ(e.text, "TOOLERR: [NULL] Unzulaessiger Null-Pointer: RefDesc::_rptr");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "TOOLERR: [NULL] Unzulaessiger Null-Pointer: RefDesc::_rptr\n");
  }
  Outcome o = Report_Outcome([] { EXPECT_EQ(reportToolError(0x2009, 1, "w"), 0); });
  EXPECT_EQ(o.err, "TOOLERR: [NOTIMPL] Nicht implementiert: w\n");
  EXPECT_EQ(o.status, -1);
}

// One row with severity 1, so a request for the message's own severity prints and returns.
const ToolErrorMessage kOwnMessages[] = {{1, "eigene Meldung %d"}};
ToolErrorFacility g_own = {2, "OWN: ", kOwnMessages, 1, nullptr};

TEST(Facilities, LaterRegistrationHidesUntilUnregistered) {
  registerToolErrorFacility(&g_own);
  Outcome o = Report_Outcome([] { reportToolError(0x2000, 2, 5); });
  EXPECT_EQ(o.err, "OWN: eigene Meldung 5\n");
  EXPECT_EQ(o.status, -1);  // the row's own severity 1
  EXPECT_EQ(removeToolErrorFacility(2), &g_own);
  o = Report_Outcome([] { reportToolError(0x2003, 2); });
  EXPECT_EQ(o.err, "TOOLERR: [NOMEM] Nicht genuegend Speicher.\n");
}

TEST(Facilities, WithoutFacilityTwoEveryCodeIsGeneric) {
  ASSERT_NE(unregisterToolErrorFacility(2), nullptr);
  EXPECT_EQ(unregisterToolErrorFacility(2), nullptr);
  Outcome o = Report_Outcome([] { reportToolError(0x2008, 1, "x"); });
  EXPECT_EQ(o.err, "Fehler 8200.\n");
  EXPECT_EQ(o.status, 3);
}

TEST(Facilities, ResetKeepsTheStandingFacilityOnly) {
  unregisterToolErrorFacility(2);
  addToolErrorFacility(&g_own);
  g_own.id = 5;
  installToolErrorHandler(Reporting_Handler);
  Reset_All_State();
  // With its id back at 2, a g_own still in front of the list would hide the library's table, and
  // index 8 of 0x2008 would lie beyond its single row.
  g_own.id = 2;
  const ToolErrorFacility* facility = nullptr;
  const ToolErrorMessage* message = nullptr;
  EXPECT_EQ(findToolErrorMessage(0x5000, &facility, &message), nullptr);
  EXPECT_EQ(facility, nullptr);
  ASSERT_NE(findToolErrorMessage(0x2008, &facility, &message), nullptr);
  EXPECT_STREQ(facility->prefix, "TOOLERR: ");
  EXPECT_STREQ(message->format, "[NULL] Unzulaessiger Null-Pointer: %s");
  EXPECT_EQ(installToolErrorHandler(printToolError), printToolError);
}

TEST(Facilities, FindStoresTheFacilityEvenBeyondItsTable) {
  const ToolErrorFacility* facility = nullptr;
  // Starts non-null so that the check below proves the row pointer is cleared. Index 10 of 0x200A
  // is the first one outside a table of 10 rows.
  const ToolErrorMessage* message = kOwnMessages;
  EXPECT_EQ(findToolErrorMessage(0x200A, &facility, &message), nullptr);
  ASSERT_NE(facility, nullptr);
  EXPECT_EQ(facility->count, 10u);
  EXPECT_EQ(message, nullptr);
}

}  // namespace
