// The pictures of the program's own: every picture file a screen, a button
// bar or an output list of the program names, each with its size and the
// function that draws it. Names are the program's: a backslash separates a
// sub-folder of the DATA directory ("pfh\\bohrpfahl.bmp"); the output
// list's symbol files (".OCM") belong to the symbol folder that "%FONT%"
// names, written into the sub-folder kSymbolFolder.
//
//   Picture_Catalogue   all entries (strips, dialog sketches, symbols)
//   Picture_Path        where an entry's file goes below the data folder
//   Write_Pictures      draws every entry into a folder
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pictures/picture.h"

namespace pictures {

struct Picture_Entry {
  const char* name;
  int width, height;
  uint32_t ground;
  std::function<void(Picture&)> draw;
};

// The folder below the data folder that takes the symbol files.
inline constexpr const char* kSymbolFolder = "font";

// Every picture, no name twice.
const std::vector<Picture_Entry>& Picture_Catalogue();
// The entry's relative path with '/' separators: its name with the
// backslashes turned, symbol files below kSymbolFolder.
std::string Picture_Path(const Picture_Entry& entry);
// Draws every entry into dir (made with its sub-folders); the number of
// files written, -1 with *error set when one could not be.
int Write_Pictures(const std::string& dir, std::string* error);

// The parts of the catalogue (internal to this folder).
namespace internal {
void Add_Button_Pictures(std::vector<Picture_Entry>* out);
void Add_Dialog_Pictures(std::vector<Picture_Entry>* out);
void Add_Symbol_Pictures(std::vector<Picture_Entry>* out);
}  // namespace internal

}  // namespace pictures
