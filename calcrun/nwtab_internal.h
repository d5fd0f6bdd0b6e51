// Pieces the support and the cross-section lists share (not for other
// folders).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace nwtab_internal {

// The count line of a table head ("1 1 -1 -1 n 0 ... wide") and its column
// boundaries: the first lowered by 0.5; with labels the last block
// boundary raised by 0.5 and the label end added (not printed). wide is 2
// when the last boundary reaches wide_from.
void Write_Boundaries(FILE* file, std::vector<double> b, bool labels, double label_end, double wide_from);

// The lead of a combination row: the column mark "╬{U<from> <to>}" for
// column c of width w, "max"/"min" and the component's name padded to
// name_columns visible columns (format codes take none).
void Write_Column_Mark(FILE* file, double c, double w, int flag, int name_columns, const char* name);
// name padded with blanks to columns visible columns.
std::string Name_Field(const char* name, int columns);

}  // namespace nwtab_internal
