#include "platform/infotext.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"

struct InfoText {
  struct Row {
    std::string text;
    int style = 0;
  };
  std::vector<Row> rows;
  std::vector<InfoTextStyle> styles;
  int sheet = 0;  // 0 when not activated
  int x = 0, y = 0, width = 0, height = 0;
  int id = 0;
  int options = 0;
  int activity = 1;
  bool auto_scroll = false;
  int first = 0;  // first row shown
  // The screen as the last paint left it: valid while the canvas has not
  // been drawn on since (its serial then), for this first row and box.
  bool painted = false;
  uint64_t painted_serial = 0;
  int painted_first = 0, painted_x = 0, painted_y = 0, painted_width = 0, painted_height = 0;
};

namespace {

constexpr int kRowHeight = 14;

struct Info_State {
  std::set<InfoText*> lists;
  // A key the scripted user presses when a row starting with the text is
  // written (once).
  std::string trigger_text;
  int trigger_key = -1;
  void Reset() {
    for (InfoText* i : lists) delete i;
    lists.clear();
    trigger_text.clear();
    trigger_key = -1;
  }
};
Info_State g_info;
const int kInfotextRegistered = Register_State_Reset([] { g_info.Reset(); });

bool Live(InfoText* info) { return info && g_info.lists.count(info) > 0; }

int Rows_Shown(const InfoText* info) { return std::max(1, (info->height - 4) / kRowHeight); }

// The first row shown, as a paint would put it.
int First_Shown(const InfoText* info) {
  const int n = static_cast<int>(info->rows.size());
  const int first = info->auto_scroll ? std::max(0, n - Rows_Shown(info)) : info->first;
  return std::clamp(first, 0, std::max(0, n - 1));
}

// The i-th row shown, drawn in its colour at its place.
void Draw_Row_Text(const InfoText* info, int i) {
  const InfoText::Row& r = info->rows[static_cast<size_t>(info->first + i)];
  int colour = BLACK_CI, indent = 0;
  if (r.style >= 0 && r.style < static_cast<int>(info->styles.size())) {
    const InfoTextStyle& s = info->styles[static_cast<size_t>(r.style)];
    if (s.word[1] >= 0) colour = s.word[1];
    indent = std::max(0, s.word[4]);
  }
  pxFgc(colour);
  // Rows laid out in columns with blanks (two or more in a row) keep them in
  // the proportional font: a part after such a gap starts at its character
  // column, in cells of the font's character width, or a cell after the
  // part before when that reaches further.
  const std::string& t = r.text;
  const int x0 = info->x + 3 + indent, y = info->y + 2 + (i + 1) * kRowHeight - 3;
  const int cell = std::max(1, Vuk_Rfont_Width());
  int x = x0;
  size_t at = 0;
  while (at < t.size()) {
    const size_t gap = t.find("  ", at);
    const size_t end = gap == std::string::npos ? t.size() : gap;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (end > at) {
      pxText(x, y, t.c_str() + at, static_cast<int>(end - at));
      pxQTxX(t.c_str() + at, static_cast<int>(end - at), &x1, &y1, &x2, &y2);
    }
    const size_t next = gap == std::string::npos ? std::string::npos : t.find_first_not_of(' ', gap);
    if (next == std::string::npos) break;
    x = std::max(x0 + static_cast<int>(next) * cell, end > at ? x + x2 + cell : x);
    at = next;
  }
}

void Remember_Paint(InfoText* info) {
  info->painted = true;
  info->painted_serial = Vuk_Canvas_Serial();
  info->painted_first = info->first;
  info->painted_x = info->x, info->painted_y = info->y;
  info->painted_width = info->width, info->painted_height = info->height;
}

void Draw(InfoText* info) {
  info->painted = false;
  if (!info->sheet || !PS_Sheet_Alive(info->sheet) || info->activity != 1) return;
  const int shown = Rows_Shown(info);
  const int n = static_cast<int>(info->rows.size());
  info->first = First_Shown(info);
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  const int x2 = info->x + info->width - 1, y2 = info->y + info->height - 1;
  pxView(info->x, info->y, x2, y2);
  pxFgc(WHITE_CI);
  pxRect(info->x, info->y, x2, y2);
  Pop_RFont(4098);
  for (int i = 0; i < shown && info->first + i < n; ++i) Draw_Row_Text(info, i);
  Push_RFont();
  pxView(vx1, vy1, vx2, vy2);
  pxFlsh();
  Remember_Paint(info);
}

// Row `row` was replaced: when the screen is still as the last paint left
// it, only the band the row's text can ink is painted again, which gives
// the pixels and the screen's texts a whole paint would give. The band
// reaches the font's ascent and descent from the base line, plus the pad
// of a text's coverage and the rounding of the two; every row whose band
// meets it is drawn again inside it, and the rows after them too, so the
// screen's texts keep the order of a whole paint.
void Draw_Replaced_Row(InfoText* info, int row) {
  const bool same_screen = info->painted && info->painted_serial == Vuk_Canvas_Serial() &&
                           info->painted_first == First_Shown(info) && info->painted_x == info->x &&
                           info->painted_y == info->y && info->painted_width == info->width &&
                           info->painted_height == info->height && PS_Sheet_Alive(info->sheet) &&
                           info->activity == 1;
  if (!same_screen) {
    Draw(info);
    return;
  }
  const int shown = Rows_Shown(info);
  const int n = static_cast<int>(info->rows.size());
  const int i = row - info->first;
  if (i < 0 || i >= shown) {
    // Not on the screen: a whole paint would give the same screen.
    pxFlsh();
    Remember_Paint(info);
    return;
  }
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  Pop_RFont(4098);
  int ax1, ascent, ax2, descent;
  pxQTxX("X", 1, &ax1, &ascent, &ax2, &descent);
  const int reach_up = -ascent + 3, reach_down = descent + 3;
  auto base = [&](int k) { return info->y + 2 + (k + 1) * kRowHeight - 3; };
  const int x2 = info->x + info->width - 1, y2 = info->y + info->height - 1;
  const int top = std::max(info->y, base(i) - reach_up), bottom = std::min(y2, base(i) + reach_down);
  int from = i;
  while (from > 0 && base(from - 1) + reach_down >= base(i) - reach_up) --from;
  pxView(info->x, top, x2, bottom);
  pxFgc(WHITE_CI);
  pxRect(info->x, top, x2, bottom);
  for (int k = from; k < shown && info->first + k < n; ++k) Draw_Row_Text(info, k);
  Push_RFont();
  pxView(vx1, vy1, vx2, vy2);
  pxFlsh();
  Remember_Paint(info);
}

std::vector<std::string> Infotext_Lines(const char* text) {
  std::vector<std::string> out;
  if (!text || !*text) return out;
  std::string t = text;
  size_t start = 0;
  for (;;) {
    const size_t nl = t.find('\n', start);
    out.push_back(t.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

int Changed(InfoText* info) {
  Draw(info);
  return static_cast<int>(info->rows.size());
}

void Trigger_Key_For(const std::string& written) {
  if (g_info.trigger_key >= 0 && written.compare(0, g_info.trigger_text.size(), g_info.trigger_text) == 0) {
    Vuk_Post_Key(g_info.trigger_key);
    g_info.trigger_key = -1;
  }
}

// A row was appended: when the screen is still as the last paint left it
// and the first row shown stays, the new row is drawn in its band (or
// nothing when it lies below the rows shown), which gives the screen a
// whole paint would give; a list that scrolls is painted whole. A run that
// writes thousands of warnings then paints each once at most.
int Appended(InfoText* info, const std::string& written) {
  Trigger_Key_For(written);
  Draw_Replaced_Row(info, static_cast<int>(info->rows.size()) - 1);
  return static_cast<int>(info->rows.size());
}

}  // namespace

InfoText* newEmptyInfoText() {
  (void)kInfotextRegistered;
  InfoText* info = new InfoText;
  g_info.lists.insert(info);
  return info;
}

void deleteInfoText(InfoText* info) {
  if (!Live(info)) return;
  g_info.lists.erase(info);
  delete info;
}

int assignInfoText(InfoText* info, const char* text, int style) {
  if (!Live(info)) return -1;
  info->rows.clear();
  info->first = 0;
  for (std::string& l : Infotext_Lines(text)) info->rows.push_back({std::move(l), style});
  return Changed(info);
}

int addInfoTextRow(InfoText* info, const char* text, int style) {
  if (!Live(info) || !text) return -1;
  info->rows.push_back({text, style});
  return Appended(info, text);
}

int setInfoTextRow(InfoText* info, int row, const char* text, int style) {
  if (!Live(info) || !text || row < 0 || row > static_cast<int>(info->rows.size())) return -1;
  if (row == static_cast<int>(info->rows.size())) {
    info->rows.push_back({text, style});
    return Appended(info, text);
  }
  info->rows[static_cast<size_t>(row)] = {text, style};
  Trigger_Key_For(text);
  Draw_Replaced_Row(info, row);
  return static_cast<int>(info->rows.size());
}

const char* getInfoText(InfoText* info, int row, int* style) {
  if (!Live(info) || row < 0 || row >= static_cast<int>(info->rows.size())) return nullptr;
  if (style) *style = info->rows[static_cast<size_t>(row)].style;
  return info->rows[static_cast<size_t>(row)].text.c_str();
}

int nInfoTextRows(InfoText* info) { return Live(info) ? static_cast<int>(info->rows.size()) : 0; }

int truncateInfoTextRows(InfoText* info, int n) {
  if (!Live(info)) return -1;
  if (n >= 0 && n < static_cast<int>(info->rows.size())) info->rows.resize(static_cast<size_t>(n));
  return Changed(info);
}

int addInfoText(InfoText* info, const char* text, int style) {
  if (!Live(info)) return -1;
  for (std::string& l : Infotext_Lines(text)) info->rows.push_back({std::move(l), style});
  return Changed(info);
}

int appendInfoText(InfoText* info, const char* text) {
  if (!Live(info) || !text) return -1;
  if (info->rows.empty()) info->rows.push_back({"", 0});
  info->rows.back().text += text;
  return Changed(info);
}

int activateInfoTextEx(InfoText* info, int x, int y, int width, int height, int id, int options,
                       const InfoTextStyle* styles, int n_styles) {
  if (!Live(info) || !PS_Top_Sheet() || width < 1 || height < 1) return 0;
  info->sheet = PS_Top_Sheet();
  info->x = x;
  info->y = y;
  info->width = width;
  info->height = height;
  info->id = id;
  info->options = options;
  info->activity = 1;
  if (styles && n_styles > 0) info->styles.assign(styles, styles + n_styles);
  Draw(info);
  return 1;
}

int activateInfoText(InfoText* info, int x, int y, int width, int height, int id) {
  return activateInfoTextEx(info, x, y, width, height, id, 0, nullptr, 0);
}

void changeActivityInfoText(InfoText* info, int activity) {
  if (!Live(info)) return;
  info->activity = activity;
  Draw(info);
}

void redrawInfoText(InfoText* info) {
  if (Live(info)) Draw(info);
}

void deactivateInfoText(InfoText* info) {
  if (Live(info)) info->sheet = 0;
}

void beginInfoTextAutoScroll(InfoText* info) {
  if (!Live(info)) return;
  info->auto_scroll = true;
  Draw(info);
}

void endInfoTextAutoScroll(InfoText* info) {
  if (Live(info)) info->auto_scroll = false;
}

void Press_Key_When_Row_Written(const char* text, int key) {
  (void)kInfotextRegistered;
  g_info.trigger_text = text ? text : "";
  g_info.trigger_key = key;
}
