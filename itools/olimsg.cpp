#include "itools/olimsg.h"

#include <cstdarg>
#include <string>
#include <vector>

#include "itools/oliwrt_state.h"
#include "platform/olilayout.h"
#include "platform/vukfmt.h"

using oli_internal::Message_List;
using oli_internal::Oli_Context;

namespace {

constexpr int kMaxLines = 100;
constexpr size_t kLineChars = 299;

bool Valid_List(int index) { return index >= 0 && index < oli_internal::kOliMessageLists; }

Message_List& List_At(int index) { return Oli_Context().message_lists[static_cast<size_t>(index)]; }

// Empty, or blanks only: printed as an empty line.
bool Is_Blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// The list as a plain text block, one " %s" line per message; a line that
// begins with '+' is a group heading and loses the '+'. Closes the list; its
// lines stay readable until it is opened again.
void Print_Plain_List(FILE* file, int index) {
  Message_List& list = List_At(index);
  list.open = false;
  if (!file) return;
  Vuk_Fprintf(file, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n");
  for (const std::string& line : list.lines) {
    if (Is_Blank(line)) {
      Vuk_Fprintf(file, " \n");
    } else {
      Vuk_Fprintf(file, " %s\n", line[0] == '+' ? line.c_str() + 1 : line.c_str());
    }
  }
  Vuk_Fprintf(file, "#END_OF_TEXT\n");
}

// A graphic of the box size, scale 1, no rotation, no caption, holding the
// rectangle (0, 0)-(width, height) as four lines; the drawing is closed.
void Draw_Frame(FILE* file, double width, double height) {
  Vuk_Fprintf(file, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n%d\n", -1);
  Vuk_Fprintf(file, "%lf %lf %lf %lf\n", 0.0, width, 0.0, height);
  const double corners[5][2] = {{0, 0}, {0, height}, {width, height}, {width, 0}, {0, 0}};
  for (int k = 0; k < 4; ++k)
    Vuk_Fprintf(file, " 1  %lf %lf %lf %lf\n", corners[k][0], corners[k][1], corners[k + 1][0],
                corners[k + 1][1]);
  Vuk_Fprintf(file, " -1\n");
}

}  // namespace

int Oli_Open_Message_List(int index) {
  if (!Valid_List(index)) return 0;
  Message_List& list = List_At(index);
  list.open = true;
  list.lines.clear();
  list.widest = 0;
  return 0;
}

int Oli_Add_Message(int index, const char* fmt, ...) {
  if (!Valid_List(index) || !fmt) return 0;
  Message_List& list = List_At(index);
  if (!list.open) return 0;
  if (static_cast<int>(list.lines.size()) >= kMaxLines) return 1;
  va_list ap;
  va_start(ap, fmt);
  std::string line = Vuk_Vformat(fmt, ap);
  va_end(ap);
  if (line.size() > kLineChars) line.resize(kLineChars);
  int visible = MT_String_Length(line.c_str());
  if (visible > list.widest) list.widest = visible;
  list.lines.push_back(std::move(line));
  return list.widest;
}

int Oli_Message_Count(int index) {
  return Valid_List(index) ? static_cast<int>(List_At(index).lines.size()) : 0;
}

const char* Oli_Get_Message(int index, int line) {
  if (!Valid_List(index)) return "?????";
  const auto& lines = List_At(index).lines;
  if (line < 0 || line >= static_cast<int>(lines.size())) return "?????";
  return lines[static_cast<size_t>(line)].c_str();
}

void Oli_Print_Message_Box(FILE* file, int index, double width_cm) {
  bool valid = Valid_List(index);
  double height = valid ? (Oli_Message_Count(index) + 0.8) * kOliLineCm : 0.8 * kOliLineCm;
  double space = height + 0.5;
  if (width_cm < 0) width_cm = valid ? List_At(index).widest * 0.18 : 0.0;
  OLI_reserveSpaceCM(file, static_cast<float>(space));
  if (file) {
    // Without a free slot the frame is drawn all the same; slot -1 restores nothing.
    int slot = Oli_Store_Position(file);
    Draw_Frame(file, width_cm, height);
    Oli_Restore_Position(file, slot);
    OLI_setYPositionCM(file, 1, 0.19f);
  }
  const double left = Oli_Get_Left_Margin();
  Oli_Set_Left_Margin(file, left + 0.3);
  if (valid) Print_Plain_List(file, index);
  Oli_Set_Left_Margin(file, left);
}
