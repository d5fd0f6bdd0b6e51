/*
 * Counts headings, builds their number texts and writes them with their bookmarks. The printing
 * functions all end in Heading, which settles the bookmark groups, formats the text and hands over
 * to the paragraph or the block form according to the format level. Both forms count first and
 * then write from the same shared state, so the numbers, the indent and the open bookmark level
 * carry over from one heading to the next. Oli_Init_Headings belongs before the first heading of a
 * list and Oli_Close_Bookmarks after the last.
 */
#include "itools/oliheads.h"

#include <algorithm>
#include <cstdarg>
#include <string>

#include "itools/ioliwrt.h"
#include "itools/olipara.h"
#include "itools/oliwrt_state.h"
#include "platform/olilayout.h"
#include "platform/vukfmt.h"

using oli_internal::Format_Text;
using oli_internal::Heading_State;
using oli_internal::Oli_Context;
using oli_internal::Stream_Printf;

namespace {

// How a heading call treats bookmarks.
enum class Bookmarks { kGroups, kNone, kGivenCode };

constexpr int kOliheadsParagraphLevel = 334;
// Bookmark codes: 16 opens a group, 0 is an entry without a group of its own, 17 closes a group.
constexpr int kOpenGroup = 16;
constexpr int kInGroup = 0;
constexpr int kCloseGroup = 17;
constexpr int kAfterOldBookmark = 15;
constexpr int kChapterFont = 5;
constexpr int kSectionFont = 4;
constexpr int kHangingTabKind = 17;
constexpr double kNarrowNumber = 0.28;
constexpr double kWideNumber = 0.48;
// Room behind the numbers for a deepest level of 1 to 6.
constexpr double kHangingExtra[] = {0.35, 0.35, 0.30, 0.20, 0.35, 0.35};

Heading_State& Heads() { return Oli_Context().heads; }

// Keeps level - 1 a valid index into the counters, whatever level the caller passes.
int Clamp_Level(int level) { return std::clamp(level, 1, kOliHeadingLevels); }

double Number_Width(int style) { return style == 1 ? kNarrowNumber : kWideNumber; }

// Where the heading text starts: the numbers of all levels down to the
// deepest and the room behind them.
double Hanging_Width() {
  const Heading_State& h = Heads();
  double width = 0.0;
  for (int i = 0; i < h.deepest && i < kOliHeadingLevels; ++i) width += h.widths[static_cast<size_t>(i)];
  // Three levels of 0.28 cm give 0.84 + 0.30 = 1.14 cm. With a deepest level below 1 the table is
  // not indexed and 0.35 cm remains.
  return width + (h.deepest >= 1 ? kHangingExtra[std::min(h.deepest, kOliHeadingLevels) - 1] : 0.35);
}

bool Hanging_Numbers() { return !Heads().inline_numbers && !Heads().unnumbered; }

// Takes levels 1 to 6 only, since level - 1 is used as an index. A heading deeper than planned
// raises the deepest level, which widens the indent of all later headings until the next
// Oli_Init_Headings.
void Count(int level) {
  Heading_State& h = Heads();
  h.deepest = std::max({h.deepest, level, 1});
  ++h.counters[static_cast<size_t>(level - 1)];
  // Index level is the counter one step below this heading, so the deeper levels start again at 0.
  for (int i = level; i < kOliHeadingLevels; ++i) h.counters[static_cast<size_t>(i)] = 0;
}

// A skipped level shows its counter of 0: a level 4 heading straight after 2.1. becomes 2.1.0.1.
std::string Number_Text(int level) {
  std::string number;
  for (int i = 0; i < level; ++i) number += Vuk_Format("%d.", Heads().counters[static_cast<size_t>(i)]);
  return number;
}

void Paragraph_Heading(FILE* file, int level, bool bookmarking, int code, const std::string& text) {
  Heading_State& h = Heads();
  Count(level);
  // Without a file only the counters move on; the last number text stays as it was.
  if (!file) return;
  if (h.layout_on) {
    Oli_Set_Left_Margin(file, 0.0);
    Oli_Move_Y(file, 0.254);
    OLI_reserveSpaceCM(file, 3.0f);
  }
  std::string line = text;
  std::string bookmark = text;
  if (!h.unnumbered) {
    const std::string number = Number_Text(level);
    h.last_number = number;
    // The tab is used exactly when Hanging_Numbers holds, the same condition that sets the tab
    // stop below. The bookmark takes a blank in either case.
    line = "╬@" + number + (h.inline_numbers ? " " : "╬t") + text;
    bookmark = "╬@" + number + " " + text;
  }
  // Stands before the layout test so that a counted heading still gets its bookmark.
  if (bookmarking && level <= h.bookmark_depth) OLI_setBookmark(file, code, bookmark.c_str());
  if (!h.layout_on) return;

  Oli_Para_Set_Font(level == 1 ? kChapterFont : kSectionFont);
  if (Hanging_Numbers()) {
    const double tab = Hanging_Width();
    Oli_Para_Set_Tabs(kHangingTabKind, nullptr, &tab, 1);
  }
  if (level == 1) {
    Oli_Para_Printf(file, "%s\n", line.c_str());
    Oli_Para_Add_Space(0.1);
    Oli_Para_End(file);
    Oli_Move_Y(file, 0.1);
  } else {
    Oli_Para_Printf(file, "╬H%s╬r\n", line.c_str());
    Oli_Para_End(file);
  }
  // Following text lines up under the heading text, or starts at 0 when the number does not hang.
  Oli_Set_Left_Margin(file, Hanging_Numbers() ? Hanging_Width() : 0.0);
}

// One text of the older heading graphic; levels 2 and 3 overprint it four
// times for a bolder line.
void Block_Text(FILE* file, int level, double x, double y, const std::string& text) {
  Stream_Printf(file, " 2 %lf %lf «%s»\n", x, y, text.c_str());
  if (level != 2 && level != 3) return;
  Stream_Printf(file, " 2 %lf %lf «%s»\n", x + 0.01, y, text.c_str());
  Stream_Printf(file, " 2 %lf %lf «%s»\n", x, y + 0.01, text.c_str());
  Stream_Printf(file, " 2 %lf %lf «%s»\n", x + 0.01, y + 0.01, text.c_str());
}

void Block_Heading(FILE* file, int level, bool bookmarking, int code, const std::string& text) {
  Heading_State& h = Heads();
  Count(level);
  if (!file) return;
  Oli_Set_Left_Margin(file, 0.0);
  OLI_reserveSpaceCM(file, 3.0f);
  Stream_Printf(file, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
  Stream_Printf(file, "%d\n", -1);
  Stream_Printf(file, " %lf %lf %lf %lf\n", 0.0, 17.0, 0.0, level == 1 ? 0.8 : 0.7);
  Stream_Printf(file, " 7 %d\n", level == 1 ? kChapterFont : kSectionFont);
  const double y = level == 1 ? 0.2 : 0.1;
  std::string bookmark = text;
  if (h.unnumbered) {
    Block_Text(file, level, 0.0, y, text);
  } else if (h.inline_numbers) {
    // Only this branch stores the number text and puts it into the bookmark; the hanging form
    // below bookmarks the bare text.
    h.last_number = Number_Text(level);
    bookmark = h.last_number + " " + text;
    Block_Text(file, level, 0.0, y, bookmark);
  } else {
    // Each level's number is a text of its own. With widths of 0.28 cm the parts of 2.1.3. stand
    // at 0, 0.28 and 0.56 cm, and the heading text follows at 1.14 cm.
    for (int i = 0; i < level; ++i) {
      Block_Text(file, level, i * h.widths[static_cast<size_t>(i)], y,
                 Vuk_Format("%d.", h.counters[static_cast<size_t>(i)]));
    }
    Block_Text(file, level, Hanging_Width(), y, text);
  }
  Stream_Printf(file, " -1\n");
  if (bookmarking && level <= h.bookmark_depth) {
    OLI_setBookmark(file, code, bookmark.c_str());
    OLI_setBookmark(file, kAfterOldBookmark, "");
  }
  Oli_Move_Y(file, -0.6);
  Oli_Set_Left_Margin(file, Hanging_Numbers() ? Hanging_Width() : 0.0);
}

// The caller starts and ends ap. A negative level returns before any counter or bookmark group
// changes.
int Heading(FILE* file, int level, Bookmarks bookmarks, int given_code, const char* fmt, va_list ap) {
  if (level < 0) return 0;
  Heading_State& h = Heads();
  int code = kInGroup;
  if (bookmarks == Bookmarks::kGivenCode) {
    // The limit of depth - 1 ensures that a level opening a group also passes the later bookmark
    // depth test. With depth 2 and nesting 3 it is 1, so only chapters open groups.
    code = given_code;
  } else if (bookmarks == Bookmarks::kGroups && level >= 1 &&
             level <= std::min(h.bookmark_nesting, h.bookmark_depth - 1)) {
    const int open = h.bookmark_level;
    // A heading closes the group of its own level and those below it: with level 3 open, a level 2
    // heading closes 3 - 2 + 1 = 2 groups. A deeper heading closes none, nor does the first one,
    // where the open level is -1.
    const int closes = level == open ? 1 : open > level ? open - level + 1 : 0;
    for (int i = 0; i < closes; ++i) OLI_setBookmark(file, kCloseGroup, nullptr);
    h.bookmark_level = level;
    code = kOpenGroup;
  }
  const std::string text = Format_Text(fmt, ap);

  // Level 0 is neither counted nor bookmarked, and the paragraph font in force before it is put
  // back.
  if (level == 0) {
    Oli_Move_Y(file, 0.114);
    const int font = Oli_Para_Get_Font();
    if (font != kSectionFont) Oli_Para_Set_Font(kSectionFont);
    Oli_Para_Printf(file, "╬H%s╬r\n", text.c_str());
    Oli_Para_End(file);
    if (font != kSectionFont) Oli_Para_Set_Font(font);
    return file ? 1 : 0;
  }

  const int clamped = std::min(level, kOliHeadingLevels);
  const bool bookmarking = bookmarks != Bookmarks::kNone;
  if (Oli_Format_Level() > kOliheadsParagraphLevel) {
    Paragraph_Heading(file, clamped, bookmarking, code, text);
  } else {
    Block_Heading(file, clamped, bookmarking, code, text);
  }
  // Applies to counted chapters too, as it stands outside both forms.
  if (clamped == 1) Oli_Move_Y(file, -0.19);
  return file ? 1 : 0;
}

// Switches the heading layout off for a counted heading and back after it.
class Layout_Off_Guard {
 public:
  Layout_Off_Guard() : saved_(Heads().layout_on) { Heads().layout_on = false; }
  // Puts back the value found, not simply true, so guards may nest.
  ~Layout_Off_Guard() { Heads().layout_on = saved_; }
  Layout_Off_Guard(const Layout_Off_Guard&) = delete;
  Layout_Off_Guard& operator=(const Layout_Off_Guard&) = delete;

 private:
  bool saved_;
};

}  // namespace

// Leaves the bookmark depth, the nesting and the last number text as they are.
void Oli_Init_Headings(int deepest, int style, int flags) {
  Heading_State& h = Heads();
  h.counters.fill(0);
  h.deepest = std::min(deepest, kOliHeadingLevels);
  h.styles.fill(style);
  h.widths.fill(Number_Width(style));
  h.bookmark_level = -1;
  h.inline_numbers = (flags & 1) != 0;
  h.unnumbered = (flags & 2) != 0;
}

void Oli_Set_Number_Styles(const int styles[]) {
  if (!styles) return;
  Heading_State& h = Heads();
  // Reads as many entries as the deepest level, which a deeper heading may have raised since
  // Oli_Init_Headings; the array must cover them. Levels beyond keep their style.
  for (int i = 0; i < h.deepest && i < kOliHeadingLevels; ++i) h.styles[static_cast<size_t>(i)] = styles[i];
  for (int i = 0; i < kOliHeadingLevels; ++i)
    h.widths[static_cast<size_t>(i)] = Number_Width(h.styles[static_cast<size_t>(i)]);
}

void Oli_Set_Bookmark_Depth(int n) { Heads().bookmark_depth = n; }

void Oli_Set_Bookmark_Nesting(int n) { Heads().bookmark_nesting = n; }

void Oli_Headings_Unnumbered_On() { Heads().unnumbered = true; }

void Oli_Headings_Unnumbered_Off() { Heads().unnumbered = false; }

int Oli_Get_Heading_Counter(int level) {
  return Heads().counters[static_cast<size_t>(Clamp_Level(level) - 1)];
}

// The next heading of this level counts up first, so a value of 7 makes it number 8. Deeper
// counters are not reset, here or in the increment below.
void Oli_Set_Heading_Counter(int level, int value) {
  Heads().counters[static_cast<size_t>(Clamp_Level(level) - 1)] = value;
}

void Oli_Increment_Heading_Counter(int level) {
  ++Heads().counters[static_cast<size_t>(Clamp_Level(level) - 1)];
}

// The pointer refers to the shared string and may become invalid with the next numbered heading;
// copy the text to keep it.
const char* Oli_Last_Heading_Number() { return Heads().last_number.c_str(); }

int Oli_Print_Heading(FILE* file, int level, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int result = Heading(file, level, Bookmarks::kGroups, 0, fmt, ap);
  va_end(ap);
  return result;
}

// The heading still takes a number, so the next one of its level skips it.
int Oli_Print_Heading_No_Bookmark(FILE* file, int level, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int result = Heading(file, level, Bookmarks::kNone, 0, fmt, ap);
  va_end(ap);
  return result;
}

// The given code is written only down to the bookmark depth, and the open group level stays
// unchanged.
int Oli_Print_Heading_Code(FILE* file, int level, int code, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int result = Heading(file, level, Bookmarks::kGivenCode, code, fmt, ap);
  va_end(ap);
  return result;
}

int Oli_Count_Heading(FILE* file, int level, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  // Lives until the return, so the paragraph form stops after the bookmark and touches neither
  // margin nor paragraph settings.
  Layout_Off_Guard off;
  int result = Heading(file, level, Bookmarks::kGroups, 0, fmt, ap);
  va_end(ap);
  return result;
}

void Oli_Close_Bookmarks(FILE* file) {
  // With no group opened the level is -1 and the loop does not run.
  for (int i = 0; i < Heads().bookmark_level; ++i) OLI_setBookmark(file, kCloseGroup, nullptr);
}
