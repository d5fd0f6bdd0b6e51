#include "itools/olimsg.h"

#include <cstdarg>
#include <string>
#include <vector>

#include "itools/oliplot.h"
#include "itools/oliwrt_state.h"
#include "platform/olilayout.h"
#include "platform/vukfmt.h"

using oli_internal::Message_List;
using oli_internal::Oli_Context;

namespace {

constexpr int kMaxLines = 100;
constexpr size_t kLineChars = 299;

bool Olimsg_Valid_List(int index) { return index >= 0 && index < oli_internal::kOliMessageLists; }

Message_List& List_At(int index) { return Oli_Context().message_lists[static_cast<size_t>(index)]; }

// Empty, or blanks only: printed as an empty line.
bool Is_Blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// One line of a text block in the style kind; i counts all lines from 0.
void Print_Block_Line(FILE* file, int kind, int i, const std::string& line) {
  if (Is_Blank(line)) {
    Vuk_Fprintf(file, " \n");
    return;
  }
  const bool group = line[0] == '+';
  const char* text = group ? line.c_str() + 1 : line.c_str();
  switch (kind) {
    case kOliMessageBullets:
      Vuk_Fprintf(file, group ? "   %s\n" : " ╬/o╬r %s\n", text);
      break;
    case kOliMessageNumbered:
      if (group) {
        Vuk_Fprintf(file, "    %s\n", text);
      } else {
        Vuk_Fprintf(file, " %2d %s\n", i, text);
      }
      break;
    case kOliMessageAlerts:
      Vuk_Fprintf(file, group ? "     %s !\n" : " >>> %s !\n", text);
      break;
    default:
      Vuk_Fprintf(file, " %s\n", text);
      break;
  }
}

// Kind 4: one table line per message, group lines left out. A blank message
// becomes a blank table line: a bare line between the writer's records would
// not belong to any of them.
void Print_Table_Lines(FILE* file, const Message_List& list) {
  for (const std::string& line : list.lines) {
    if (Is_Blank(line)) {
      Oli_Print_Table_Line(file, "%s", " ");
    } else if (line[0] != '+') {
      Oli_Print_Table_Line(file, "%s", line.c_str());
    }
  }
}

// Sets the table-line switch for the scope and puts it back afterwards.
class Table_Lines_On {
 public:
  Table_Lines_On() : saved_(Oli_Switches().table_line) { Oli_Switches().table_line = 1; }
  ~Table_Lines_On() { Oli_Switches().table_line = saved_; }
  Table_Lines_On(const Table_Lines_On&) = delete;
  Table_Lines_On& operator=(const Table_Lines_On&) = delete;

 private:
  int saved_;
};

// The frame and the list of a message box; line_cm is the height of one line.
void Print_Box(FILE* file, int index, double width_cm, double line_cm, int kind) {
  const bool valid = Olimsg_Valid_List(index);
  const double height = ((valid ? Oli_Message_Count(index) : 0) + 0.8) * line_cm;
  const double space = height + 0.5;
  if (width_cm < 0) width_cm = valid ? List_At(index).widest * 0.18 : 0.0;
  OLI_reserveSpaceCM(file, static_cast<float>(space));
  // Without a free slot the frame is drawn all the same; slot -1 restores nothing.
  const int slot = file ? Oli_Store_Position(file) : -1;
  OliPlot_Begin_Uniform(file, 0.0, 0.0, width_cm, height, 1.0, 0.0, nullptr);
  OliPlot_Rectangle(0.0, 0.0, width_cm, height);
  if (file) {
    Vuk_Fprintf(file, " -1\n");
    Oli_Restore_Position(file, slot);
    OLI_setYPositionCM(file, 1, 0.19f);
  }
  const double left = Oli_Get_Left_Margin();
  Oli_Set_Left_Margin(file, left + 0.3);
  Oli_Print_Message_List(index, kind, file);
  Oli_Set_Left_Margin(file, left);
}

}  // namespace

int Oli_Open_Message_List(int index) {
  if (!Olimsg_Valid_List(index)) return 0;
  Message_List& list = List_At(index);
  list.open = true;
  list.lines.clear();
  list.widest = 0;
  return 0;
}

int Oli_Message_List_Open(int index) { return Olimsg_Valid_List(index) && List_At(index).open ? 1 : 0; }

int Oli_Add_Message(int index, const char* fmt, ...) {
  if (!Olimsg_Valid_List(index) || !fmt) return 0;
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
  return Olimsg_Valid_List(index) ? static_cast<int>(List_At(index).lines.size()) : 0;
}

const char* Oli_Get_Message(int index, int line) {
  if (!Olimsg_Valid_List(index)) return "?????";
  const auto& lines = List_At(index).lines;
  if (line < 0 || line >= static_cast<int>(lines.size())) return "?????";
  return lines[static_cast<size_t>(line)].c_str();
}

void Oli_Print_Message_List(int index, int kind, FILE* file) {
  if (!Olimsg_Valid_List(index)) return;
  Message_List& list = List_At(index);
  list.open = false;
  if (!file) return;
  if (kind == kOliMessageTable) {
    Print_Table_Lines(file, list);
    return;
  }
  Vuk_Fprintf(file, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n");
  for (size_t i = 0; i < list.lines.size(); ++i)
    Print_Block_Line(file, kind, static_cast<int>(i), list.lines[i]);
  Vuk_Fprintf(file, "#END_OF_TEXT\n");
}

void Oli_Print_Message_Box(FILE* file, int index, double width_cm) {
  Print_Box(file, index, width_cm, kOliLineCm, kOliMessagePlain);
}

void Oli_Print_Message_Box_Small(FILE* file, int index, double width_cm) {
  Table_Lines_On on;
  Print_Box(file, index, width_cm, kOliSmallLineCm, kOliMessageTable);
}
