// Pieces the support and the cross-section lists share (not for other
// folders).
#pragma once

#include <cstdio>
#include <vector>

namespace nwtab_internal {

// The count line of a table head ("1 1 -1 -1 n 0 ... wide") and its column
// boundaries: the first lowered by 0.5; with labels the last block
// boundary raised by 0.5 and the label end added (not printed). wide is 2
// when the last boundary reaches wide_from.
void Write_Boundaries(FILE* file, std::vector<double> b, bool labels, double label_end, double wide_from);

// The column mark of a combination row: "╬{U<from> <to>}" for column c of
// width w.
void Write_Column_Mark(FILE* file, double c, double w, int flag, int name_width, const char* name);

}  // namespace nwtab_internal
