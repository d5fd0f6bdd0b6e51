// The program: one foundation pile for one component.
//
// Until the frame is built, mora checks its argument and its environment,
// looks for the component's input document and says how far it got.
#include <cstdio>
#include <string>

#include "classlib/classreg.h"
#include "classlib/toolerr.h"
#include "itools/compfile.h"
#include "platform/cp850.h"
#include "platform/vukenv.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

int Run(int argc, char** argv) {
  if (argc < 2) {
    std::printf("usage: %s Bauteilkennung\n", argv[0]);
    return 0;
  }
  // The shell hands UTF-8; the program's texts are code page 850.
  Set_Component_Id(Utf8_To_Cp850(argv[1]).c_str());
  if (!VUKGetEnv("DATA") || !VUKGetEnv("EXEC") || !VUKGetEnv("TEMP")) {
    Init_Message();
    Fill_Message("ABBRUCH");
    Fill_Message("VUK ist nicht korrekt installiert");
    Fill_Message("(DATA, EXEC oder/und TEMP unbekannt)");
    Draw_Message();
    VUK_Exit(1);
  }
  if (!Component_File_Exists("-.INP")) {
    PrintMessage("Die Eingabedatei\n%s\nexistiert nicht !!!", Component_File_Name("-.INP"));
    VUK_Exit(0);
  }
  PrintMessage("Bauteil %s:\ndas Rahmenprogramm ist noch nicht gebaut.", Get_Component_Id());
  VUK_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  Register_All_Classes();
  // A class-library error ends in a message, not in a silent end of the session.
  Install_Program_Tool_Error_Handler();
  try {
    return Run(argc, argv);
  } catch (const ToolErrorException& e) {
    PrintMessage("%s", e.text.c_str());
    VUK_Exit(3);
  }
}
