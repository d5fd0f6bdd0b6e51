/*
 * Registers the viewer's error messages with the class library and offers two handlers that turn a
 * report into text. A use counter keeps the group registered from the first acquisition to the
 * last release. Both handlers go through Format_Report for text and severity and through
 * Record_Severity for the worst value; they differ in where the text goes, a message box or the
 * output stream.
 */
#include "resview/pvwerr.h"

#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <string>

#include "classlib/thing.h"
#include "classlib/toolerr.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

// The position is the low part of the error code: 0x6004 finds index 4, "Es sind keine Ergebnisse
// vorhanden." Keep the order in step with the codes in the header.
const ToolErrorMessage kMessages[] = {
    {3, "Fehler bei der Dateieroeffnung (%s)."},
    {3, "Unzulaessige Version der Eingabedateien (%s %.2f)."},
    {3, "Fehler beim Lesen der Eingabedatei (%s)."},
    {3, "Fehler beim Lesen/Schreiben der temporaren Datei."},
    {3, "Es sind keine Ergebnisse vorhanden."},
};

ToolErrorFacility g_facility = {6, "PVWERR: ", kMessages, sizeof kMessages / sizeof kMessages[0], nullptr};
uint16_t g_users = 0;

}  // namespace

void acquirePvwErrorGroup() {
  if (g_users++ == 0) Register_Standing_Tool_Error_Facility(&g_facility);
}

void releasePvwErrorGroup() {
  // A surplus release is ignored; the unsigned counter would otherwise wrap from 0 to 65535 and
  // the group would never register again at the next acquisition.
  if (g_users == 0) return;
  if (--g_users == 0) Release_Standing_Tool_Error_Facility(&g_facility);
}

namespace {

// The viewer holds one use of its error group from its start to the end of
// the process; the view model's start-up holds the other.
const bool kPvwerrOwnUse = [] {
  acquirePvwErrorGroup();
  std::atexit(releasePvwErrorGroup);
  return true;
}();

}  // namespace

int pvwErrorGroupUsers() {
  (void)kPvwerrOwnUse;
  return g_users;
}

namespace {

constexpr int kLineLength = 60;

struct Zoveziroz_State {
  int worst = 0;
  FILE* stream = nullptr;
};
Zoveziroz_State g_zov;
// The stream is the view model's start-up setting and outlives the resets.
const int kZovResetRegistered = Register_State_Reset([] { g_zov.worst = 0; });

// The message of the report and its effective severity; false for an
// unknown code (text "Fehler <code>.", severity 3).
bool Format_Report(ToolErrorReport& report, char* text, size_t size, int* severity) {
  const ToolErrorFacility* facility = nullptr;
  const ToolErrorMessage* message = nullptr;
  findToolErrorMessage(report.code, &facility, &message);
  if (!message) {
    std::snprintf(text, size, "Fehler %u.", static_cast<unsigned>(report.code));
    *severity = kToolErrorFatal;
    return false;
  }
  va_list args;
  // Reading from a copy leaves the report's own argument list unused, so it can still be formatted
  // again. Texts longer than the buffer are cut.
  va_copy(args, report.arguments);
  std::vsnprintf(text, size, message->format, args);
  va_end(args);
  *severity = report.status == kToolErrorOwnSeverity ? message->severity : report.status;
  return true;
}

// Only ever raises the worst value: after a 3, a warning of 1 is returned as 1 but the worst stays
// 3.
int Record_Severity(int severity) {
  if (severity > g_zov.worst) g_zov.worst = severity;
  return severity;
}

}  // namespace

int showZovezIrozErrorBox(ToolErrorReport& report) {
  if (report.code == 0) return 0;
  char text[200];
  int severity = 0;
  Format_Report(report, text, sizeof text, &severity);
  Record_Severity(severity);
  Init_Message();
  // The text goes in as an argument of "%s", never as the format, so a percent sign in it stays
  // plain text.
  Fill_Message("%s", severity == kToolErrorWarning ? "WARNUNG !!!" : "FEHLER !!!");
  Fill_Message("%s", "");
  std::string rest = text;
  while (rest.size() > kLineLength) {
    size_t cut = 0;
    // Looks backwards from index 59 for the last blank. Index 0 is not tried, so a cut of 0 can
    // stand for "none found".
    for (size_t i = kLineLength - 1; i >= 1; --i)
      if (std::isspace(static_cast<unsigned char>(rest[i]))) {
        cut = i;
        break;
      }
    if (cut > 0) {
      Fill_Message("%s", rest.substr(0, cut).c_str());
      // The extra character is the blank itself. In a text of 50 letters, a blank and 20 letters,
      // cut is 50 and the 20 letters remain.
      rest.erase(0, cut + 1);
    } else {
      Fill_Message("%s", rest.substr(0, kLineLength).c_str());
      rest.erase(0, kLineLength);
    }
  }
  Fill_Message("%s", rest.c_str());
  Draw_Message();
  return severity;
}

int writeZovezIrozErrorToList(ToolErrorReport& report) {
  if (report.code == 0) return 0;
  char text[200];
  int severity = 0;
  // Without a stream nothing is written, but the severity is still recorded and returned.
  if (Format_Report(report, text, sizeof text, &severity)) {
    if (g_zov.stream) std::fprintf(g_zov.stream, "\n#TX\n ZOVEZIROZ:\n %s\n", text);
  } else if (g_zov.stream) {
    std::fprintf(g_zov.stream, "\n#TX\n ZOVEZIROZ-Fehler %u.\n", static_cast<unsigned>(report.code));
  }
  return Record_Severity(severity);
}

int reportZovezIrozNoMemory() {
  reportToolError(kToolErrNoMemory, kToolErrorOwnSeverity);
  return 0;
}

int worstReportedSeverity() {
  (void)kZovResetRegistered;
  return g_zov.worst;
}
void resetWorstReportedSeverity() { g_zov.worst = 0; }
FILE*& zovezIrozStream() { return g_zov.stream; }
