// The program: one foundation pile for one component.
#include <cstdio>

#include "classlib/classreg.h"
#include "classlib/toolerr.h"
#include "frame/framestate.h"
#include "frame/start.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

int main(int argc, char** argv) {
  Frame().program_start = 1;
  Frame().program_variant = kProgramVariant;
  Register_All_Classes();
  // A class-library error ends in a message, not in a silent end of the session.
  Install_Program_Tool_Error_Handler();
  try {
    return Start_Program(argc, argv);
  } catch (const ToolErrorException& e) {
    PrintMessage("%s", e.text.c_str());
    VUK_Exit(3);
  }
}
