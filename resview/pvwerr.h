// The result viewer's error group: facility 6 of the class library's error
// facility, prefix "PVWERR: ", with the five messages of the viewer's file
// readers (the view model's layers report through it too). The group is
// registered by the first acquisition and removed by the last release; it
// stays registered across the test resets. Its users: this unit from its
// start, and the view model's start-up.
//
// Two error handlers that a host may install for it: one shows the message
// in a message box, one writes it into the output list. Both record the
// worst severity they met and return it instead of ending the process (an
// engineer's unsaved input must survive "no results"); the caller's
// operation then fails.
//
//   acquirePvwErrorGroup, releasePvwErrorGroup, pvwErrorGroupUsers
//   registerZovezIrozErrors, unregisterZovezIrozErrors
//   showZovezIrozErrorBox, writeZovezIrozErrorToList, reportZovezIrozNoMemory
//   worstReportedSeverity, zovezIrozStream
//   kPvwErrOpen 0x6000, kPvwErrVersion 0x6001, kPvwErrRead 0x6002,
//   kPvwErrTemp 0x6003, kPvwErrNoResults 0x6004
#pragma once

#include <cstdint>
#include <cstdio>

struct ToolErrorReport;

enum : uint16_t {
  kPvwErrOpen = 0x6000,       // "Fehler bei der Dateieroeffnung (%s)."
  kPvwErrVersion = 0x6001,    // "Unzulaessige Version der Eingabedateien (%s %.2f)."
  kPvwErrRead = 0x6002,       // "Fehler beim Lesen der Eingabedatei (%s)."
  kPvwErrTemp = 0x6003,       // "Fehler beim Lesen/Schreiben der temporaren Datei."
  kPvwErrNoResults = 0x6004,  // "Es sind keine Ergebnisse vorhanden."
};

// Adds one user (a 16-bit counter); the first registers the group.
void acquirePvwErrorGroup();
// Removes one user; the drop from 1 to 0 unregisters the group.
void releasePvwErrorGroup();
int pvwErrorGroupUsers();
inline void registerZovezIrozErrors() { acquirePvwErrorGroup(); }
inline void unregisterZovezIrozErrors() { releasePvwErrorGroup(); }

// The handlers: code 0 returns 0 at once; otherwise the effective severity
// (the message's own for a request of 2, 3 for an unknown code), which
// also raises worstReportedSeverity.
int showZovezIrozErrorBox(ToolErrorReport& report);
// Writes "\n#TX\n ZOVEZIROZ:\n <message>\n" into zovezIrozStream (when set),
// "\n#TX\n ZOVEZIROZ-Fehler <code>.\n" for an unknown code.
int writeZovezIrozErrorToList(ToolErrorReport& report);
// The class library's "not enough memory" with its own severity; 0.
int reportZovezIrozNoMemory();

// The highest severity either handler met (0 at start and after a reset).
int worstReportedSeverity();
void resetWorstReportedSeverity();
// The stream of writeZovezIrozErrorToList (the view model sets it to the
// standard output at start).
FILE*& zovezIrozStream();
