/*
 * Builds a sheet from the caller's description and handles its events until a button or id 0 ends
 * it. The list and the text field work on two locals, chosen and field, handed over by pointer.
 * Picking a name copies it into field and redraws the sheet.
 */
#include "platform/choice_sheet.h"

#include <algorithm>
#include <cstring>

#include "platform/canvas.h"
#include "platform/propsheet.h"

namespace internal {

int Run_Choice_Sheet(const Choice_Sheet& s, std::string* name) {
  // One zeroed byte beyond the room keeps the text NUL-terminated when a long name is cut.
  std::vector<char> field(static_cast<size_t>(s.field_room) + 1, '\0');
  std::strncpy(field.data(), name->c_str(), field.size() - 1);
  int chosen = -1;
  const int w = 440, h = 210;
  int x1 = (NPIXEL_X - w) / 2, y1 = (NPIXEL_Y - h) / 2, x2 = x1 + w - 1, y2 = y1 + h - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, s.title, static_cast<int>(s.buttons.size()) + 4, 1);
  Draw_Funny_Text_to_PS(x1 + 16, y1 + 48, s.note.c_str(), 0, 2);
  Draw_Funny_Text_to_PS(x1 + 16, y1 + 78, s.list_label, 0, 2);
  const int list = Add_Stringlist_to_PS(x1 + 170, y1 + 64, 1, s.list_id, 30, 8,
                                        static_cast<int>(s.names.size()) + 1, &chosen);
  for (const std::string& n : s.names) Fill_Stringlist_of_PS(list, BLACK_CI, n.c_str());
  Draw_Funny_Text_to_PS(x1 + 16, y1 + 112, s.field_label, 0, 2);
  Add_Text_to_PS(x1 + 170, y1 + 98, s.field_id, 1, field.data(), 30, s.field_room);
  for (const Choice_Button& b : s.buttons) {
    // With x = -100 the button starts 100 pixels left of x2.
    const int x = b.x >= 0 ? x1 + b.x : x2 + b.x;
    const int c = b.text ? Add_Single_Button_to_PS(x, y2 - 36, b.id, 1, 0, b.text, 0)
                         : Add_Single_Button_to_PS(x, y2 - 36, b.id, 1, 0,
                                                   static_cast<const PS_Raster*>(b.face), 0);
    if (b.comment) Set_Comment_to_Button_PS(c, b.comment);
  }
  Set_Windows_Break_Button(s.break_id);
  Activate_Prop_Sheet();
  int id = 0;
  for (;;) {
    id = Edit_Prop_Sheet();
    if (id == 0 || std::any_of(s.buttons.begin(), s.buttons.end(),
                               [id](const Choice_Button& b) { return b.id == id; }))
      break;
    if (id == s.list_id && chosen >= 0 && chosen < static_cast<int>(s.names.size())) {
      // strncpy zeroes the rest of the field, so a shorter name leaves no tail of a longer one.
      std::strncpy(field.data(), s.names[static_cast<size_t>(chosen)].c_str(), field.size() - 1);
      PS_Redraw_All_Sheets();
    }
  }
  Undefine_Prop_Sheet();
  // This runs whichever id ended the loop, so *name changes even then; a field of blanks gives an
  // empty name.
  std::string text = field.data();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  *name = text;
  return id;
}

}  // namespace internal
