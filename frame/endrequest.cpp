#include "frame/endrequest.h"

#include <cstdio>
#include <string>

#include "frame/framestate.h"
#include "frame/save.h"
#include "itools/compfile.h"
#include "pfahl1/pfh_nwclc.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"

namespace {

// The input document's bytes; false when it cannot be read.
bool Endrequest_Document_Text(std::string* text) {
  text->clear();
  FILE* f = Vuk_Open_Regular(Frame().document_name.c_str(), "r");
  if (!f) return false;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text->append(buffer, n);
  const bool read = !std::ferror(f);
  std::fclose(f);
  return read;
}

}  // namespace

void Keep_Changes_At_Termination() {
  // In the middle of a calculation the pile holds the run's working values
  // (the soil extended below the foot, the section, generated load cases):
  // the user's input is what the run started from.
  std::string run_input, document;
  const bool in_run = Pfh_Run_Input(&run_input);
  // Without that copy the pile's own records at least go back.
  if (!in_run) Restore_Pile_Input();
  Init_Message();
  Fill_Message("Das Programm wurde von außen beendet (SIGTERM).");
  if (!Backup_Exists()) {
    // The change test is set up with the main window: before it nothing was edited.
    Fill_Message("Es wurde noch nichts bearbeitet.");
  } else if (in_run ? Endrequest_Document_Text(&document) && document == run_input
                    : State_Differs_From_Document() == 0) {
    Fill_Message("Es gab keine ungesicherten Änderungen.");
  } else if (const std::string kept = in_run ? Keep_Unsaved_Text(run_input) : Keep_Unsaved_Edits();
             !kept.empty()) {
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
