// The chapter "Nachweise" of the input document as the frame reads and
// writes it: the current verification tree against the current actions.
//
//   Read_Nachweise_Chapter, Merge_Nachweise_Chapter, Write_Nachweise_Chapter
#pragma once

#include <cstdio>

// Frees the current tree and reads the chapter's tree against the current
// actions; it becomes the current tree and is brought in line with the
// actions through the verification management (the actions, and the editor
// rows of verifications whose sets and collectives stay, are kept as read).
// 1, or 0 when the tree cannot be read (the program then has no current
// tree).
int Read_Nachweise_Chapter(FILE* file);
// The same, but a current tree takes the chapter's verifications in.
int Merge_Nachweise_Chapter(FILE* file);
// Writes the current tree; without one, an empty tree, so that the chapter
// stays readable. 1, or 0 on a write error.
int Write_Nachweise_Chapter(FILE* file);
