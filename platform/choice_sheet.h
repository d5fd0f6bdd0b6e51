// The small sheet two desktop dialogs share (the archive entry name, the file
// selection): a note line, a list of names whose choice fills a name field,
// and a row of buttons. For this layer only.
#pragma once

#include <string>
#include <vector>

namespace internal {

struct Choice_Button {
  int id;
  const char* text;  // a text button, or null for a picture face
  const void* face;  // PS_Raster of a picture button
  const char* comment;
  int x;  // from the sheet's left edge; negative from its right edge
};

struct Choice_Sheet {
  const char* title;
  std::string note;        // first text line
  const char* list_label;  // left of the list
  int list_id;
  std::vector<std::string> names;
  const char* field_label;  // left of the name field
  int field_id;
  int field_room;  // characters the field holds
  std::vector<Choice_Button> buttons;
  int break_id;  // the close box and Esc
};

// Runs the sheet until a button ends it; returns the button's id (0 when
// the edit ended otherwise) and the field's text without trailing blanks in
// *name (preset from *name).
int Run_Choice_Sheet(const Choice_Sheet& sheet, std::string* name);

}  // namespace internal
