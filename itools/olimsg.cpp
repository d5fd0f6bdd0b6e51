#include "itools/olimsg.h"

#include <array>
#include <cstdarg>
#include <string>
#include <vector>

#include "platform/olilayout.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

constexpr int kLists = 11;
constexpr int kMaxLines = 100;
constexpr size_t kLineChars = 299;
constexpr int kSlots = 10;
constexpr double kLineStep = 0.38;  // cm per line

struct OliMsgState {
  struct List {
    bool open = false;
    std::vector<std::string> lines;
    int widest = 0;
  };
  std::array<List, kLists> lists;
  std::array<bool, kSlots> slot_taken{};
  // The text margins last passed to the layout library. The box indents
  // from here and puts them back.
  float left_margin = 0.0f;
  float right_margin = 0.0f;

  void Reset() { *this = OliMsgState{}; }
} g_oli;

const int kRegistered = Register_State_Reset([] { g_oli.Reset(); });

bool Valid_List(int index) { return index >= 0 && index < kLists; }

// Empty, or blanks only: printed as an empty line.
bool Is_Blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// The list as a plain text block, one " %s" line per message; a line that
// begins with '+' is a group heading and loses the '+'. Closes the list; its
// lines stay readable until it is opened again.
void Print_Plain_List(FILE* file, int index) {
  OliMsgState::List& list = g_oli.lists[static_cast<size_t>(index)];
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

void Set_Left_Margin(FILE* file, float cm) {
  g_oli.left_margin = cm;
  OLI_setMarginsCM(file, 1, g_oli.left_margin, g_oli.right_margin);
}

}  // namespace

int Oli_Open_Message_List(int index) {
  (void)kRegistered;
  if (!Valid_List(index)) return 0;
  OliMsgState::List& list = g_oli.lists[static_cast<size_t>(index)];
  list.open = true;
  list.lines.clear();
  list.widest = 0;
  return 0;
}

int Oli_Add_Message(int index, const char* fmt, ...) {
  if (!Valid_List(index) || !fmt) return 0;
  OliMsgState::List& list = g_oli.lists[static_cast<size_t>(index)];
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
  return Valid_List(index) ? static_cast<int>(g_oli.lists[static_cast<size_t>(index)].lines.size()) : 0;
}

const char* Oli_Get_Message(int index, int line) {
  if (!Valid_List(index)) return "?????";
  const auto& lines = g_oli.lists[static_cast<size_t>(index)].lines;
  if (line < 0 || line >= static_cast<int>(lines.size())) return "?????";
  return lines[static_cast<size_t>(line)].c_str();
}

void Oli_Print_Message_Box(FILE* file, int index, double width_cm) {
  bool valid = Valid_List(index);
  double height = valid ? (Oli_Message_Count(index) + 0.8) * kLineStep : 0.8 * kLineStep;
  double space = height + 0.5;
  if (width_cm < 0) width_cm = valid ? g_oli.lists[static_cast<size_t>(index)].widest * 0.18 : 0.0;
  OLI_reserveSpaceCM(file, static_cast<float>(space));
  if (file) {
    // Without a free slot the frame is drawn all the same; slot -1 restores nothing.
    int slot = Oli_Store_Position(file);
    Draw_Frame(file, width_cm, height);
    Oli_Restore_Position(file, slot);
    OLI_setYPositionCM(file, 1, 0.19f);
  }
  float left = g_oli.left_margin;
  Set_Left_Margin(file, left + 0.3f);
  if (valid) Print_Plain_List(file, index);
  Set_Left_Margin(file, left);
}

int Oli_Store_Position(FILE* file) {
  if (!file) return -1;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (g_oli.slot_taken[static_cast<size_t>(slot)]) continue;
    g_oli.slot_taken[static_cast<size_t>(slot)] = true;
    OLI_storeYPosition(file, slot);
    return slot;
  }
  std::fputs("Fehler in 'ioliwrt': Kein Positionierungsindex mehr frei!\n", stdout);
  std::fflush(nullptr);
  return -1;
}

void Oli_Restore_Position(FILE* file, int slot) {
  if (!file || slot < 0 || slot >= kSlots) return;
  if (g_oli.slot_taken[static_cast<size_t>(slot)]) OLI_restoreYPosition(file, slot);
  g_oli.slot_taken[static_cast<size_t>(slot)] = false;
}
