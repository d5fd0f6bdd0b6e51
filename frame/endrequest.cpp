#include "frame/endrequest.h"

#include <string>

#include "itools/compfile.h"
#include "platform/vukmsg.h"

void Keep_Changes_At_Termination() {
  Init_Message();
  Fill_Message("Das Programm wurde von außen beendet (SIGTERM).");
  // Copied at once: the name's buffer is used again by the writing below.
  const char* name = Component_File_Name("-pfh.bak");
  const std::string backup = name ? name : "-pfh.bak";
  if (!Backup_Exists()) {
    // The change test is set up with the main window: before it nothing was edited.
    Fill_Message("Es wurde noch nichts bearbeitet.");
  } else if (State_Differs_From_Document() == 0) {
    Fill_Message("Es gab keine ungesicherten Änderungen.");
  } else if (Write_Backup() == 0) {
    Fill_Message("Die ungesicherten Änderungen stehen in");
    Fill_Message("%s", backup.c_str());
    Fill_Message("das Eingabedokument blieb, wie es gespeichert war.");
  } else {
    Fill_Message("Die ungesicherten Änderungen konnten nicht gesichert werden.");
  }
  Draw_Message();
}
