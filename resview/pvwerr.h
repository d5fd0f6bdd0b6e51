// The result viewer's error group: facility 6 of the class library's error
// facility, prefix "PVWERR: ", with the five messages of the viewer's file
// readers (the view model's layers report through it too). The group is
// registered by the first acquisition and removed by the last release; it
// stays registered across the test resets.
//
//   acquirePvwErrorGroup, releasePvwErrorGroup, pvwErrorGroupUsers
//   kPvwErrOpen 0x6000, kPvwErrVersion 0x6001, kPvwErrRead 0x6002,
//   kPvwErrTemp 0x6003, kPvwErrNoResults 0x6004
#pragma once

#include <cstdint>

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
