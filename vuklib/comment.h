// The user's comment: a free text that the output lists print at a suitable
// place. Lines are wrapped at a width in pixels of the current font: a line
// that grows past the limit is cut after its last blank (the blank stays),
// without a blank where the limit was passed; line breaks of the text end
// lines, two in a row give an empty line.
//
//   Wrap_Comment_Lines, Write_Comment_Lines, Draw_Wrapped_Text,
//   Write_User_Comment_OLI, Write_User_Comment_Plain, Edit_User_Comment
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The lines of the text wrapped at the width (pixels of the current font).
std::vector<std::string> Wrap_Comment_Lines(const char* text, int width);
// Writes the wrapped lines into the open paragraph of the output list, each
// with a line break (an empty line as a blank and a line break). 0, or -1
// when a write failed.
int Write_Comment_Lines(FILE* file, const char* text, int width);
// Adds the wrapped lines (in the font) as texts of the view area at x from
// *y on; *y grows by the line height for every line, also an empty one.
void Draw_Wrapped_Text(int view_area, int x, int width, int* y, const char* text, int font, int colour,
                       int line_height);
// The comment into the output list headed by the comment symbol: the symbol
// "UserCommentLogo.ocm" of the FONT directory at the left, the text wrapped
// (width 600) beside it, between kept margins; nothing for NULL, an empty
// text, one blank or one line break.
void Write_User_Comment_OLI(FILE* file, const char* text);
// The comment as a wrapped paragraph (width 675) between the output list's
// flags; nothing for NULL, an empty text, one blank or one line break.
void Write_User_Comment_Plain(FILE* file, const char* text);

// The comment sheet under the title, preset with the text (a text that
// Free_Text releases, or NULL): the user writes in a text field of 5000
// characters (four times the text's length for longer texts). Confirmed
// ("bestätigen"), it frees the text and returns a new one; cancelled
// ("abbrechen", the close box, Esc) it returns the text passed in. "Hilfe"
// shows the help "USER_COMMENT". The sheet stays where the user moved it.
char* Edit_User_Comment(char* text, const char* title);
