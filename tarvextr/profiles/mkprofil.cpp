// mkprofil CSV DIR: writes the profile table PROFIL and the wait animation
// "Anima1.bmp" made from the nominal dimensions in CSV into DIR.
#include <cstdio>
#include <string>

#include "tarvextr/profiles/profil_gen.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s profil.csv DIR\n", argv[0]);
    return 2;
  }
  std::string error;
  if (!Write_Profil_Data_Files(argv[1], argv[2], &error)) {
    std::fprintf(stderr, "mkprofil: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
