/*
 * Wraps a free text to a pixel width and puts the lines into an output list or a view area, and
 * lets the user edit such a text in a sheet. The wrapping measures in the font that is current, so
 * Draw_Wrapped_Text and the two list writers select their font before it and release it
 * afterwards. The list writers skip a text with nothing to print and differ in the symbol, the
 * margins and the width. The sheet works on a buffer of its own, so a cancelled edit leaves the
 * caller's text untouched.
 */
#include "vuklib/comment.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "itools/olipara.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/olilayout.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"
#include "vuklib/dropdown.h"
#include "vuklib/txb.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kPlainWidth = 675;
// Narrower than kPlainWidth, because the text beside the symbol starts at a margin moved to the
// right.
constexpr int kSymbolWidth = 600;
constexpr int kCommentSlot = 1;
constexpr int kCommentFont = 4096;

int Width_Of(const char* text, int length) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pxQTxX(text, length, &x1, &y1, &x2, &y2);
  return x2 - x1;
}

// Only these exact texts count as nothing: two blanks or two line breaks are still printed.
bool Nothing_To_Print(const char* text) {
  return !text || !*text || std::strcmp(text, " ") == 0 || std::strcmp(text, "\n") == 0;
}

}  // namespace

std::vector<std::string> Wrap_Comment_Lines(const char* text, int width) {
  std::vector<std::string> lines;
  if (!text) return lines;
  for (const char* p = text; *p;) {
    int n = 0;
    while (p[n] && p[n] != '\n') {
      // One character at least, so that a line always moves on.
      if (n > 0 && Width_Of(p, n + 1) > width) {
        int cut = n;
        // Here p[n] is the character that no longer fits, and the search runs back from the one
        // before it. With "eins zwei drei" and room for "eins zwei ", n is 10, the blank at index
        // 9 gives cut 10, and the next line starts at "drei". Index 0 is left out, so a leading
        // blank alone is no place to cut.
        for (int i = n - 1; i > 0; --i)
          if (p[i] == ' ') {
            cut = i + 1;
            break;
          }
        n = cut;
        break;
      }
      ++n;
    }
    // At a line break n is 0 and the line is empty. A break at the very end of the text adds no
    // further line: "b\n" gives just "b".
    lines.emplace_back(p, n);
    p += n;
    // A line break that ended the line is skipped (a cut line never ends at one).
    if (*p == '\n') ++p;
  }
  return lines;
}

// The caller has to select the font first. A failed write does not stop the loop, but the result
// stays -1.
int Write_Comment_Lines(FILE* file, const char* text, int width) {
  int result = 0;
  for (const std::string& line : Wrap_Comment_Lines(text, width))
    if (Oli_Para_Printf(file, "%s\n", line.empty() ? " " : line.c_str()) < 0) result = -1;
  return result;
}

void Draw_Wrapped_Text(int view_area, int x, int width, int* y, const char* text, int font, int colour,
                       int line_height) {
  // The font is needed only for measuring; each text added below gets it as an argument.
  Pop_RFont(font);
  const std::vector<std::string> lines = Wrap_Comment_Lines(text, width);
  Push_RFont();
  for (const std::string& line : lines) {
    if (!line.empty()) View_Area_Add_Text(view_area, x, *y, line.c_str(), font, colour, 0);
    *y += line_height;
  }
}

void Write_User_Comment_OLI(FILE* file, const char* text) {
  if (!file || Nothing_To_Print(text)) return;
  OLI_setFlags(file, 0x1000000);
  OLI_setFlags(file, 0x8000000);
  OLI_setFlags(file, 512);
  // Stored before the symbol and restored after it, so that the text starts at the symbol's height
  // instead of below it.
  OLI_storeYPosition(file, kCommentSlot);
  std::fputs("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0.0 1.2 1.2 0.0\n", file);
  std::fprintf(file, "27 0.0 0.0 %%FONT%%\\UserCommentLogo.ocm\n");
  std::fputs("-1\n", file);
  // The text starts beside the symbol.
  OLI_pushMargins(file);
  OLI_setMarginsCM(file, 1, 1.4f, 0.0f);
  OLI_restoreYPosition(file, kCommentSlot);
  Pop_RFont(kCommentFont);
  Oli_Para_Reset();
  Write_Comment_Lines(file, text, kSymbolWidth);
  Oli_Para_Mark_Break();
  Oli_Para_End(file);
  Push_RFont();
  // Undoes the push above; without it the rest of the list would keep the margins of the comment.
  OLI_popMargins(file, 0x100000);
  OLI_setYPositionCM(file, 4, 0.0f);
  OLI_setFlags(file, 0x2000000);
}

void Write_User_Comment_Plain(FILE* file, const char* text) {
  if (!file || Nothing_To_Print(text)) return;
  OLI_setFlags(file, 0x1000000);
  OLI_setFlags(file, 0x8000000);
  OLI_setFlags(file, 512);
  Pop_RFont(kCommentFont);
  Oli_Para_Reset();
  Write_Comment_Lines(file, text, kPlainWidth);
  Oli_Para_Mark_Break();
  Oli_Para_End(file);
  Push_RFont();
  OLI_setFlags(file, 0x2000000);
}

namespace {

constexpr int kSheetWidth = 600;
constexpr int kSheetHeight = 400;
constexpr int kCommentCapacity = 5000;
constexpr int kIdBreak = 2;
constexpr int kIdArea = 10;
constexpr int kButtonCancel = 1;
constexpr int kButtonHelp = 2;
constexpr int kButtonConfirm = 3;
constexpr int kTitleRow = 22;
constexpr int kSheetMargin = 5;

struct Comment_Sheet_State {
  bool centre_set = false;
  int centre_x = 0, centre_y = 0;
  int background = -1, field = -1;
};
Comment_Sheet_State g_sheet;
const int kCommentRegistered = Register_State_Reset([] { g_sheet = Comment_Sheet_State{}; });

}  // namespace

char* Edit_User_Comment(char* text, const char* title) {
  (void)kCommentRegistered;
  // One flag covers the centre and the colours: they are set at the first opening and again after
  // a state reset, so a centre the user moved is kept in between.
  if (!g_sheet.centre_set) {
    g_sheet.centre_set = true;
    g_sheet.centre_x = NPIXEL_X / 2;
    g_sheet.centre_y = NPIXEL_Y / 2;
    g_sheet.background = Nearest_RGB_Color(255, 251, 240);
    g_sheet.field = Nearest_RGB_Color(255, 255, 255);
  }
  // Small screens shrink the sheet: 640 pixels across give a width of 590, and a screen 600 high
  // then reduces it to 550.
  int width = NPIXEL_X < 650 ? NPIXEL_X - 50 : kSheetWidth;
  if (NPIXEL_Y <= width + 49) width = NPIXEL_Y - 50;
  int x1 = g_sheet.centre_x - width / 2, x2 = g_sheet.centre_x + (width - width / 2) - 1;
  int y1 = g_sheet.centre_y - kSheetHeight / 2, y2 = g_sheet.centre_y + kSheetHeight / 2 - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);

  // The editor's text ends with a line break; one added here goes again.
  const int length = text ? static_cast<int>(std::strlen(text)) : 0;
  // "Pfahlkopf" is edited as "Pfahlkopf\n" and loses one break at the end again; a text that
  // already ends with a break keeps it.
  const bool added = length == 0 || text[length - 1] != '\n';
  const int capacity = std::max(kCommentCapacity, 4 * length);
  std::string preset = text ? text : "";
  if (added) preset += '\n';
  char* buffer = New_Text_Buffer(preset.c_str(), capacity);
  // Nothing has been defined yet, so the caller simply gets its own text back, as after a cancel.
  if (!buffer) return text;

  Install_View_Area_Field_Editors();
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, title ? title : "", 4, 1);
  Set_Windows_Break_Button(kIdBreak);
  const int ax1 = x1 + kSheetMargin, ay1 = y1 + kTitleRow + kSheetMargin;
  const int ax2 = x2 - kSheetMargin, ay2 = y2 - kSheetMargin;
  Add_Escape_Area_to_PS(ax1, ay1, ax2, ay2, 1, kIdArea);
  const int area = Add_Scrollable_View_Area(ax1, ay1, ax2, ay2, 0, 0);
  const int vw = ax2 - ax1, vh = ay2 - ay1;
  int32_t choice = 0;
  View_Area_Add_Frame(area, 0, 0, vw, vh, g_sheet.background);
  View_Area_Add_Bitmap(area, "UComment.bmp", 14, 5, 14 + 75, 5 + 70, -1);
  View_Area_Add_Text(area, 85, 20, "Geben Sie hier ihre Anmerkungen ein.", kCommentFont, BLACK_CI, 0);
  View_Area_Add_Text(area, 85, 35, "Diese werden an geeigneter Stelle", kCommentFont, BLACK_CI, 0);
  View_Area_Add_Text(area, 85, 50, "in der Druckliste ausgegeben.", kCommentFont, BLACK_CI, 0);
  View_Area_Add_Image_Button(area, vw - 120, 15, 36, 36, "Glory3.bmp", 0, -1, 0, "abbrechen", kButtonCancel,
                             &choice, nullptr);
  View_Area_Add_Image_Button(area, vw - 80, 15, 36, 36, "Glory3.bmp", 36, -1, 0, "Hilfe", kButtonHelp, &choice,
                             nullptr);
  View_Area_Add_Image_Button(area, vw - 40, 15, 36, 36, "Glory3.bmp", 72, -1, 0, "bestätigen", kButtonConfirm,
                             &choice, nullptr);
  View_Area_Add_Text_Editor(area, 5, 60, vw - 5, vh - 5, buffer, capacity, BLACK_CI, g_sheet.field, 1, nullptr);
  Activate_Prop_Sheet();
  View_Area_Refresh(area);
  bool confirmed = false;
  for (;;) {
    const int id = Edit_Prop_Sheet();
    if (id == kIdBreak || id == 0) break;
    if (id != kIdArea) continue;
    // The buttons write their id here. Without the reset, an earlier "Hilfe" would count again
    // after the next edit that ends without a button.
    choice = 0;
    View_Area_Edit(area);
    if (choice == kButtonCancel) break;
    if (choice == kButtonHelp) Helpview("USER_COMMENT");
    if (choice == kButtonConfirm) {
      confirmed = true;
      break;
    }
  }
  // The displacement is read while the sheet still exists and moves the centre for the next
  // opening, also after a cancel.
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  g_sheet.centre_x += dx;
  g_sheet.centre_y += dy;
  View_Area_Delete(area);
  Undefine_Prop_Sheet();
  if (!confirmed) {
    Free_Text(buffer);
    return text;
  }
  if (added) {
    const size_t n = std::strlen(buffer);
    if (n > 0 && buffer[n - 1] == '\n') buffer[n - 1] = '\0';
  }
  char* result = New_Text_Buffer(buffer, static_cast<int>(std::strlen(buffer)));
  Free_Text(buffer);
  // The old text is released only on this path, after the copy is made; on the other ways out it
  // still belongs to the caller.
  Free_Text(text);
  return result;
}
