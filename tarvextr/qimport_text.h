// Reading the conversion text of an imported cross-section: the lookup of a
// block by its word and a cursor that hands out the block's lines one by
// one. The text begins with a line break; a block line is a line after a
// line break that starts with the block's word ("OBJECT", "NODES",
// "LINES", "NEWLINES", "FEMVALUES", "POLYS", ...). There is one cursor per
// process.
//
//   Find_QImport_Block, Next_QImport_Line
#pragma once

struct QImport_Entry;

// 1 when a line after a line break of the entry's text begins with the word,
// else 0. With an out pointer the integer right after the word is read into
// it (left as it was when none follows). The cursor moves to the line after
// the block line (none at the end of the text, or when nothing was found).
int Find_QImport_Block(const QImport_Entry* entry, const char* word, int* value);
// The line at the cursor (without its line feed), advancing the cursor;
// null when there is none. The text stays valid until the next call.
const char* Next_QImport_Line();
