#include "vuklib/comment.h"

#include <cstring>

#include "itools/olipara.h"
#include "platform/canvas.h"
#include "platform/olilayout.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kPlainWidth = 675;
constexpr int kSymbolWidth = 600;
constexpr int kCommentSlot = 1;
constexpr int kCommentFont = 4096;

int Width_Of(const char* text, int length) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pxQTxX(text, length, &x1, &y1, &x2, &y2);
  return x2 - x1;
}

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
    lines.emplace_back(p, n);
    p += n;
    // A line break that ended the line is skipped (a cut line never ends at one).
    if (*p == '\n') ++p;
  }
  return lines;
}

int Write_Comment_Lines(FILE* file, const char* text, int width) {
  int result = 0;
  for (const std::string& line : Wrap_Comment_Lines(text, width))
    if (Oli_Para_Printf(file, "%s\n", line.empty() ? " " : line.c_str()) < 0) result = -1;
  return result;
}

void Draw_Wrapped_Text(int view_area, int x, int width, int* y, const char* text, int font, int colour,
                       int line_height) {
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
