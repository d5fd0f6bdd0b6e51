// The block of the component's result tables in the chapter "globale Daten"
// of the input document: a count (at most 2), then per table its properties
// text closed by a line "#".
//
// So far the program has no result tables of its own: the writer writes the
// count 0, the reader accepts blocks of older documents and steps over each
// table's properties up to its "#".
//
//   Write_Result_Tables_Block, Read_Result_Tables_Block
#pragma once

#include <cstdio>

// Writes "\n0\n". 1, or 0 when the write fails.
int Write_Result_Tables_Block(FILE* f);
// Reads the count: above 2 fails; 0 or less reads nothing more; else per
// table everything up to and including its "#". 1, or 0 when the count or a
// "#" is missing.
int Read_Result_Tables_Block(FILE* f);
