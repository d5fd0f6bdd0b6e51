#include "resview/pvwerr.h"

#include "classlib/toolerr.h"

namespace {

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
  if (g_users == 0) return;
  if (--g_users == 0) Release_Standing_Tool_Error_Facility(&g_facility);
}

int pvwErrorGroupUsers() { return g_users; }
