#include "frame/endrequest.h"

#include <string>

#include "frame/save.h"
#include "itools/compfile.h"
#include "platform/vukmsg.h"

void Keep_Changes_At_Termination() {
  Init_Message();
  Fill_Message("Das Programm wurde von außen beendet (SIGTERM).");
  if (!Backup_Exists()) {
    // The change test is set up with the main window: before it nothing was edited.
    Fill_Message("Es wurde noch nichts bearbeitet.");
  } else if (State_Differs_From_Document() == 0) {
    Fill_Message("Es gab keine ungesicherten Änderungen.");
  } else if (const std::string kept = Keep_Unsaved_Edits(); !kept.empty()) {
    // Not into the working copy "-pfh.bak": the next start writes that anew.
    Fill_Message("Die ungesicherten Änderungen stehen in");
    Fill_Message("%s", kept.c_str());
    Fill_Message("das Eingabedokument blieb, wie es gespeichert war;");
    Fill_Message("der nächste Start bietet sie an.");
  } else {
    Fill_Message("Die ungesicherten Änderungen konnten nicht gesichert werden.");
  }
  Draw_Message();
}
