#include "resview/pvwerr.h"

#include <gtest/gtest.h>

#include "classlib/toolerr.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"

namespace pvwerr_test {

using testing_files::Stream;

// The group registered and a handler installed for one test.
struct Handler_Scope {
  explicit Handler_Scope(ToolErrorHandler h) : previous(installToolErrorHandler(h)) { acquirePvwErrorGroup(); }
  ~Handler_Scope() {
    installToolErrorHandler(previous);
    releasePvwErrorGroup();
    zovezIrozStream() = nullptr;
  }
  ToolErrorHandler previous;
};

// The viewer's own start holds the group: its messages are found before any
// other unit acquires it, and the last release, not an early one, removes it.
TEST(ZovezIrozErrors, RegisteredByTheViewerItself) {
  EXPECT_EQ(pvwErrorGroupUsers(), 1);
  ASSERT_NE(findToolErrorMessage(kPvwErrNoResults, nullptr, nullptr), nullptr);
  registerZovezIrozErrors();
  EXPECT_EQ(pvwErrorGroupUsers(), 2);
  unregisterZovezIrozErrors();
  EXPECT_EQ(pvwErrorGroupUsers(), 1);
  EXPECT_NE(findToolErrorMessage(kPvwErrNoResults, nullptr, nullptr), nullptr);
}

TEST(ZovezIrozErrors, OutputListHandlerWritesAndReturnsInsteadOfEnding) {
  Handler_Scope scope(&writeZovezIrozErrorToList);
  Stream out;
  zovezIrozStream() = out.f;
  EXPECT_EQ(worstReportedSeverity(), 0);
  // Severity 2 takes the message's own (3); the process goes on.
  EXPECT_EQ(reportToolError(kPvwErrNoResults, 2), 3);
  EXPECT_EQ(out.Bytes(), "\n#TX\n ZOVEZIROZ:\n Es sind keine Ergebnisse vorhanden.\n");
  EXPECT_EQ(worstReportedSeverity(), 3);

  // Facility 6 has five messages: index 9 is unknown (0x6009 = 24585).
  Stream out2;
  zovezIrozStream() = out2.f;
  EXPECT_EQ(reportToolError(0x6009, 1), 3);
  EXPECT_EQ(out2.Bytes(), "\n#TX\n ZOVEZIROZ-Fehler 24585.\n");

  // A warning is written with its arguments and leaves the worst severity.
  Stream out3;
  zovezIrozStream() = out3.f;
  EXPECT_EQ(reportToolError(kPvwErrOpen, 1, "A.ERG"), 1);
  EXPECT_EQ(out3.Bytes(), "\n#TX\n ZOVEZIROZ:\n Fehler bei der Dateieroeffnung (A.ERG).\n");
  EXPECT_EQ(worstReportedSeverity(), 3);
  EXPECT_EQ(reportToolError(0, 3), 0) << "code 0 is no error";
}

TEST(ZovezIrozErrors, MessageBoxCutsLongTextsIntoLinesOfSixty) {
  Handler_Scope scope(&showZovezIrozErrorBox);
  ToolErrorMessage messages[] = {{3, "%s"}};
  ToolErrorFacility facility{7, "T: ", messages, 1, nullptr};
  registerToolErrorFacility(&facility);
  const std::string unbroken(130, 'x');
  EXPECT_EQ(reportToolError(0x7000, 1, unbroken.c_str()), 1);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  const auto& lines = Shown_Message_Boxes()[0].lines;
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "WARNUNG !!!");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2].size(), 60u);
  EXPECT_EQ(lines[3].size(), 60u);
  EXPECT_EQ(lines[4].size(), 10u);
  EXPECT_EQ(worstReportedSeverity(), 1);

  // A blank before position 60 ends the line there and is dropped.
  const std::string words = std::string(50, 'a') + " " + std::string(20, 'b');
  reportToolError(0x7000, 3, words.c_str());
  const auto& second = Shown_Message_Boxes()[1].lines;
  ASSERT_EQ(second.size(), 4u);
  EXPECT_EQ(second[0], "FEHLER !!!");
  EXPECT_EQ(second[2], std::string(50, 'a'));
  EXPECT_EQ(second[3], std::string(20, 'b'));

  reportToolError(0x6009, 1);
  EXPECT_EQ(Shown_Message_Boxes()[2].lines.back(), "Fehler 24585.");
  EXPECT_EQ(worstReportedSeverity(), 3);
  unregisterToolErrorFacility(7);
}

}  // namespace pvwerr_test
