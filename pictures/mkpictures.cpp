// mkpictures DIR: draws the program's own pictures into DIR (its
// sub-folders made as needed). Run by the build into the data folder.
#include <cstdio>
#include <string>

#include "pictures/catalogue.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkpictures DIR\n");
    return 2;
  }
  std::string error;
  const int n = pictures::Write_Pictures(argv[1], &error);
  if (n < 0) {
    std::fprintf(stderr, "mkpictures: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
