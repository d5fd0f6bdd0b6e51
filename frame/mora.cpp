// The program: one foundation pile for one component.
//
// Until the frame is built, mora checks its arguments and its environment and
// says how far it got.
#include <cstdio>
#include <cstdlib>

#include "itools/message.h"
#include "platform/vukstate.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::printf("usage: %s Bauteilkennung\n", argv[0]);
    return 0;
  }
  const char* data = std::getenv("DATA");
  const char* exec = std::getenv("EXEC");
  const char* temp = std::getenv("TEMP");
  if (!data || !exec || !temp) {
    std::fprintf(stderr, "ABBRUCH: VUK ist nicht korrekt installiert (DATA, EXEC oder/und TEMP unbekannt)\n");
    return 1;
  }
  Set_Message_Channel(1);
  Tool_Message("Bauteil %s: das Rahmenprogramm ist noch nicht gebaut.", argv[1]);
  VUK_Exit(0);
}
