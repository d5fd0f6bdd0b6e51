/*
 * Writes text, table lines, titles, version lines and symbol pictures to a layout stream, and
 * manages margins and stored positions. The printing functions format into a string first;
 * depending on the format level, text then goes out as a paragraph through the Oli_Para calls or
 * as an older #SHOWTABLE block through Stream_Printf, followed by a vertical step. Margins, font,
 * switches, position slots and the last text live in one shared context, so a changed margin or
 * font holds for later calls until it is set back.
 */
#include "itools/ioliwrt.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>

#include "itools/numwords.h"
#include "itools/oliwrt_state.h"
#include "platform/olilayout.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace oli_internal {

namespace {

Oli_Writer_Context g_context;
// The initialiser is run for its side effect: it registers the function that resets the context.
// g_context stands above it and is therefore constructed first.
const int kRegistered = Register_State_Reset([] { g_context.Reset(); });


}  // namespace

// Naming kRegistered counts as a use of a constant that is otherwise needed just for its
// initialiser.
Oli_Writer_Context& Oli_Context() {
  (void)kRegistered;
  return g_context;
}

// Returns -1 without a stream. The arguments are formatted first and the result is written through
// "%s", so a percent sign in the finished text is not read as a format again.
int Stream_Printf(FILE* stream, const char* fmt, ...) {
  if (!stream) return -1;
  va_list ap;
  va_start(ap, fmt);
  std::string text = Vuk_Vformat(fmt, ap);
  va_end(ap);
  return VUK_STDIO_FCT->Fprintf(stream, "%s", text.c_str());
}

// A null format and a failed conversion both give an empty string. The caller starts and ends ap.
// The buffer has room for kOliTextMax characters and the terminator.
std::string Format_Text(const char* fmt, va_list ap) {
  if (!fmt) return std::string();
  char buffer[kOliTextMax + 1];
  if (Vuk_Vsnprintf(buffer, sizeof buffer, fmt, ap) < 0) return std::string();
  return buffer;
}

}  // namespace oli_internal

using oli_internal::Format_Text;
using oli_internal::Oli_Context;
using oli_internal::Stream_Printf;
using oli_internal::Text_Writer_State;

namespace {

// Levels above this use paragraphs; 334 itself still takes the older blocks.
constexpr int kParagraphLevel = 334;
// Indexed by font number 0 to 10, the same range that Oli_Chars_Per_Line checks; a new entry needs
// both changed.
constexpr int kCharsPerFont[] = {106, 106, 165, 125, 96, 73, 106, 106, 132, 132, 165};
constexpr int kCharsOtherFont = 96;
constexpr int kTableLineFont = 3;
constexpr int kTitleFont = 5;
constexpr int kAtTabKind = 50;
constexpr size_t kFolderMax = 99;
constexpr size_t kVersionNameMax = 99;

// Vertical steps of the older block forms, as the layout library takes them.
constexpr float kAfterTextBlock = -0.60113335f;
constexpr float kBeforeTextBlockGap = -0.38f;
constexpr float kAfterTableLine = -0.85f;
constexpr float kAfterTitle = -0.9f;
constexpr float kAfterSymbol = -0.3f;
constexpr float kMarkStepBack = -0.38f;

// First byte of a two-byte format code; the character after it selects the code. The cast makes it
// comparable with the chars of a string where char is signed.
constexpr char kFormatByte = static_cast<char>(0xCE);
constexpr char kSquared = static_cast<char>(0xFD);
constexpr char kCubed = static_cast<char>(0xFA);
// Codes a replacement closes and that are written again after it, in this
// order: lowered, raised, gap line, marked, emphasised, s.
constexpr char kReopenedCodes[] = {'\\', '/', '_', 'u', 'b', 's'};

Text_Writer_State& Writer() { return Oli_Context().text; }

bool Paragraph_Form() { return Writer().format_level > kParagraphLevel; }

bool Ends_With_Line_Feed(const std::string& text) { return !text.empty() && text.back() == '\n'; }

bool Has_Code(const std::string& text, char code) {
  const char pair[] = {kFormatByte, code, '\0'};
  return text.find(pair) != std::string::npos;
}

// Whether code is open at the end of prefix: its last occurrence is not
// followed by a reset.
bool Code_Open(const std::string& prefix, char code) {
  const char pair[] = {kFormatByte, code, '\0'};
  size_t last = prefix.rfind(pair);
  // A code that does not occur is not open.
  if (last == std::string::npos) return false;
  const char reset[] = {kFormatByte, 'r', '\0'};
  // The search starts behind the two bytes of the code. With b, reset, u in the prefix, b counts
  // as closed and u as open.
  return prefix.find(reset, last + 2) == std::string::npos;
}

// Every occurrence of byte becomes replacement followed by the codes that
// are open there, since the replacement's reset closed them.
std::string Replace_Special(const std::string& text, char byte, const char* replacement) {
  std::string out;
  size_t start = 0;
  // Searches the original text from behind the last hit, so a replacement is not searched itself.
  for (size_t at = text.find(byte); at != std::string::npos; at = text.find(byte, start)) {
    out.append(text, start, at - start);
    out += replacement;
    // Taken from the input, not from out, so the resets inside earlier replacements do not count
    // as closing a code. In an emphasised text with two special bytes, b is therefore written
    // again after both.
    const std::string prefix = text.substr(0, at);
    for (char code : kReopenedCodes) {
      if (Code_Open(prefix, code)) {
        out += kFormatByte;
        out += code;
      }
    }
    start = at + 1;
  }
  out.append(text, start, std::string::npos);
  return out;
}

// A plain range check, independent of the locale and valid for negative chars such as the format
// byte.
bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

// Drops trailing zeros of decimal fractions: 12.500 -> 12.5, 3.00 -> 3.
std::string Trim_Zeros(const std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // A dot counts as decimal only between two digits; "3." and ".50" are copied unchanged.
    if (c == '.' && i > 0 && Is_Digit(text[i - 1]) && i + 1 < text.size() && Is_Digit(text[i + 1])) {
      size_t end = i + 1;
      while (end < text.size() && Is_Digit(text[end])) ++end;
      std::string digits = text.substr(i + 1, end - i - 1);
      while (!digits.empty() && digits.back() == '0') digits.pop_back();
      // The dot goes too when nothing but zeros followed it.
      if (!digits.empty()) out += '.' + digits;
      i = end;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

// One paragraph in font: the text, a line feed when it has none at its end,
// the end of the paragraph.
int Write_Paragraph_Line(FILE* file, int font, const std::string& text) {
  // Font, text and end must come in this order. The return value is that of Oli_Para_End.
  Oli_Para_Set_Font(font);
  Oli_Para_Printf(file, "%s", text.c_str());
  if (!Ends_With_Line_Feed(text)) Oli_Para_Printf(file, "\n");
  return Oli_Para_End(file);
}

// " %s" with the text and its line feed.
int Write_Block_Line(FILE* file, const std::string& text) {
  return Stream_Printf(file, Ends_With_Line_Feed(text) ? " %s" : " %s\n", text.c_str());
}

// The older one-line block: caption counts, the line, the empty column line.
int Write_One_Line_Block(FILE* file, const char* counts, const std::string& text) {
  // counts brings its own line feed. The block stops at the first failed write.
  if (Stream_Printf(file, "#SHOWTABLE\n%s", counts) < 0) return -1;
  if (Write_Block_Line(file, text) < 0) return -1;
  return Stream_Printf(file, " 0 0 0 0\n") < 0 ? -1 : 0;
}

int Table_Line(FILE* file, const std::string& text) {
  // With no file or the switch off nothing is written, and the length of the text is returned
  // instead of a write result.
  if (!file || !Writer().switches.table_line) return static_cast<int>(text.size());
  if (Paragraph_Form()) return Write_Paragraph_Line(file, kTableLineFont, text);
  if (Write_One_Line_Block(file, " 0 0 1\n", text) < 0) return -1;
  return Oli_Move_Y(file, kAfterTableLine);
}

// Restores the table-line switch when the forced call is done.
class Table_Line_Switch_Guard {
 public:
  // The old value is saved in the initialiser list, before the body overwrites it.
  Table_Line_Switch_Guard() : saved_(Writer().switches.table_line) { Writer().switches.table_line = 1; }
  ~Table_Line_Switch_Guard() { Writer().switches.table_line = saved_; }
  // A copy would write the saved value back a second time, at a moment of its own.
  Table_Line_Switch_Guard(const Table_Line_Switch_Guard&) = delete;
  Table_Line_Switch_Guard& operator=(const Table_Line_Switch_Guard&) = delete;

 private:
  int saved_;
};

// Keeps slot numbers from callers inside the slot_taken array.
bool Valid_Slot(int slot) { return slot >= 0 && slot < kOliPositionSlots; }

// The picture command and its head; the caller adds frame lines and the end.
int Write_Symbol_Head(FILE* file, double width_cm, double height_cm) {
  if (Stream_Printf(file, "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n") < 0) return -1;
  if (Stream_Printf(file, "-1\n") < 0) return -1;
  // The size is written with one decimal.
  return Stream_Printf(file, "0 %.1lf 0 %.1lf\n", width_cm, height_cm) < 0 ? -1 : 0;
}

}  // namespace

// Hands out a reference, so callers change the shared switches directly.
Oli_Output_Switches& Oli_Switches() { return Writer().switches; }

void Oli_Set_Page_Width(double cm) { Writer().page_width = cm; }

double Oli_Get_Page_Width() { return Writer().page_width; }

int Oli_Chars_Per_Line(int font) {
  const int full = font >= 0 && font <= 10 ? kCharsPerFont[font] : kCharsOtherFont;
  const Text_Writer_State& w = Writer();
  // A page width of 0 would divide by zero below; the full count is used instead.
  if (w.page_width == 0.0) return full;
  // Scales by the share of the page right of the left margin; the right margin does not enter.
  // Font 3 on 16 cm with a 4 cm margin: 125·12/16 = 93.75, rounded to 94.
  return static_cast<int>(std::lround(full * (w.page_width - w.left_margin) / w.page_width));
}

int Oli_Text_Chars_Per_Line() { return Oli_Chars_Per_Line(Writer().text_font); }

void Oli_Set_Text_Font(int font) { Writer().text_font = font; }

int Oli_Get_Text_Font() { return Writer().text_font; }

void Oli_Set_Trim_Zeros(int on) { Writer().trim_zeros = on; }

int Oli_Get_Trim_Zeros() { return Writer().trim_zeros; }

int Oli_Advance_Lines(FILE* file, double lines) {
  return OLI_setYPositionCM(file, 1, static_cast<float>(lines * kOliLineCm));
}

int Oli_Move_Y(FILE* file, double cm) { return OLI_setYPositionCM(file, 1, static_cast<float>(cm)); }

int Oli_Reserve_Lines(FILE* file, double lines) {
  return OLI_reserveSpaceCM(file, static_cast<float>(lines * kOliLineCm));
}

int Oli_Reserve_Small_Lines(FILE* file, double lines) {
  return OLI_reserveSpaceCM(file, static_cast<float>(lines * kOliSmallLineCm));
}

int Oli_New_Page(FILE* file) { return OLI_setYPositionCM(file, 4, 0.0f); }

// Takes the lowest free slot and returns its number, or -1 without a file or a free slot. The slot
// stays taken until Oli_Restore_Position, Oli_Free_Position or a reset releases it.
int Oli_Store_Position(FILE* file) {
  if (!file) return -1;
  auto& taken = Writer().slot_taken;
  for (int slot = 0; slot < kOliPositionSlots; ++slot) {
    if (taken[static_cast<size_t>(slot)]) continue;
    taken[static_cast<size_t>(slot)] = true;
    OLI_storeYPosition(file, slot);
    return slot;
  }
  Print_To_Console("Fehler in 'ioliwrt': Kein Positionierungsindex mehr frei!\n");
  // A null argument flushes the open output streams, so the message is not left in a buffer.
  std::fflush(nullptr);
  return -1;
}

void Oli_Restore_Position(FILE* file, int slot) {
  if (!file || !Valid_Slot(slot)) return;
  // Has to come before the release, because Oli_Return_To_Position ignores a slot that is not
  // taken.
  Oli_Return_To_Position(file, slot);
  Writer().slot_taken[static_cast<size_t>(slot)] = false;
}

// Leaves the slot taken, so the same position can be returned to repeatedly.
void Oli_Return_To_Position(FILE* file, int slot) {
  if (!file || !Valid_Slot(slot)) return;
  if (Writer().slot_taken[static_cast<size_t>(slot)]) OLI_restoreYPosition(file, slot);
}

void Oli_Free_Position(int slot) {
  if (Valid_Slot(slot)) Writer().slot_taken[static_cast<size_t>(slot)] = false;
}

void Oli_Reset_Positions() { Writer().slot_taken.fill(false); }

int Oli_Set_Left_Margin(FILE* file, double cm) {
  Text_Writer_State& w = Writer();
  w.left_margin = static_cast<float>(cm);
  // The layout call takes both margins, so the unchanged right one is passed along from the shared
  // state.
  return OLI_setMarginsCM(file, 1, w.left_margin, w.right_margin);
}

int Oli_Set_Right_Margin(FILE* file, double cm) {
  Text_Writer_State& w = Writer();
  w.right_margin = static_cast<float>(cm);
  return OLI_setMarginsCM(file, 1, w.left_margin, w.right_margin);
}

double Oli_Get_Left_Margin() { return Writer().left_margin; }

double Oli_Get_Right_Margin() { return Writer().right_margin; }

int Oli_Print_Text(FILE* file, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = Format_Text(fmt, ap);
  va_end(ap);
  Text_Writer_State& w = Writer();
  if (w.trim_zeros) text = Trim_Zeros(text);
  text = Replace_Special(text, kSquared, "╬/2╬r");
  text = Replace_Special(text, kCubed, "╬/3╬r");
  // Stored before the checks below, so Oli_Last_Text follows the latest text even when nothing is
  // written. It holds the text after trimming and replacement.
  w.last_text = text;
  if (!file || !w.switches.text) return 0;

  if (Paragraph_Form()) return Write_Paragraph_Line(file, w.text_font, text);

  if (Stream_Printf(file, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n") < 0) return -1;
  if (Write_Block_Line(file, text) < 0) return -1;
  // A text with the gap line code gets an extra empty line in the block and a further vertical
  // step after it.
  const bool gap = Has_Code(text, '_');
  if (gap && Stream_Printf(file, " \n") < 0) return -1;
  if (Stream_Printf(file, "#END_OF_TEXT\n") < 0) return -1;
  if (gap) Oli_Move_Y(file, kBeforeTextBlockGap);
  return Oli_Move_Y(file, kAfterTextBlock);
}

int Oli_Print_Text_Flagged(FILE* file, const char* text, int status) {
  // Passed through "%s", so percent signs in text stay as they are.
  Oli_Print_Text(file, "%s", text ? text : "");
  if (file && status == 0) {
    Oli_Move_Y(file, kMarkStepBack);
    const double left = Oli_Get_Left_Margin();
    // The mark is printed as a text of its own with the left margin at the page width; the old
    // margin is put back afterwards. Oli_Last_Text then returns the mark.
    Oli_Set_Left_Margin(file, Oli_Get_Page_Width());
    Oli_Print_Text(file, "%s", "╬b!!");
    Oli_Set_Left_Margin(file, left);
  }
  return status;
}

// The pointer belongs to the shared state and holds until the next text is printed or the state is
// reset.
const char* Oli_Last_Text() { return Writer().last_text.c_str(); }

int Oli_Print_Text_At_Tab(FILE* file, double tab_cm, const char* text) {
  Oli_Para_Set_Font(Writer().text_font);
  // The tab must be set before the text that uses it and is cleared again for later paragraphs.
  // Neither the format level nor the text switch is consulted here.
  Oli_Para_Set_Tabs(kAtTabKind, nullptr, &tab_cm, 1);
  Oli_Para_Printf(file, "%s", text ? text : "");
  Oli_Para_Clear_Tabs();
  return Oli_Para_End(file);
}

int Oli_Printf_At_Tab(FILE* file, double tab_cm, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = Format_Text(fmt, ap);
  va_end(ap);
  return Oli_Print_Text_At_Tab(file, tab_cm, text.c_str());
}

int Oli_Print_Table_Line(FILE* file, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = Format_Text(fmt, ap);
  va_end(ap);
  return Table_Line(file, text);
}

int Oli_Print_Table_Line_Forced(FILE* file, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = Format_Text(fmt, ap);
  va_end(ap);
  // Lives until the return value has been computed, so the switch is on during the call and back
  // afterwards on both outcomes.
  Table_Line_Switch_Guard on;
  return Table_Line(file, text);
}

int Oli_Print_Title_Line(FILE* file, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = Format_Text(fmt, ap);
  va_end(ap);
  // Titles depend on no switch. A missing file gives 0, unlike a table line, which gives the text
  // length.
  if (!file) return 0;
  if (Paragraph_Form()) return Write_Paragraph_Line(file, kTitleFont, text);
  if (Write_One_Line_Block(file, " 1 0 0\n", text) < 0) return -1;
  return Oli_Move_Y(file, kAfterTitle);
}

void Oli_Set_Version_Reader(Oli_Version_Reader reader) { Writer().version_reader = reader; }

int Oli_Print_Version_Line(FILE* file, const char* name) {
  std::string folder = name ? name : "";
  if (folder.size() > kVersionNameMax) folder.resize(kVersionNameMax);
  const Oli_Version_Reader reader = Writer().version_reader;
  const char* version = reader ? reader(folder.c_str()) : nullptr;
  if (version && !*version) return 0;
  std::string upper = folder;
  // toupper needs a value in the range of unsigned char; a negative char would be outside it.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string line = Vuk_Format("%s Version: %s", upper.c_str(), version ? version : "???");

  const double left = Oli_Get_Left_Margin();
  // Each character is counted as 0.13333 cm, so lines of different length end at about the same
  // place, 1 cm beyond left margin plus page width. With left 2, width 16 and 30 characters the
  // margin becomes about 15.
  Oli_Set_Left_Margin(file, left + Oli_Get_Page_Width() + 1.0 - 0.13333 * static_cast<double>(line.size()));
  int result = Oli_Print_Table_Line(file, "%s", line.c_str());
  Oli_Set_Left_Margin(file, left);
  return result;
}

void Oli_Set_Symbol_Folder(const char* folder) {
  std::string& kept = Writer().symbol_folder;
  // Null clears the folder. It is put directly before the picture name, so it has to end with its
  // own separator.
  kept = folder ? folder : "";
  if (kept.size() > kFolderMax) kept.resize(kFolderMax);
}

int Oli_Print_Symbol_Picture(FILE* file, double width_cm, double height_cm, const char* name) {
  if (!file) return 0;
  if (Write_Symbol_Head(file, width_cm, height_cm) < 0) return -1;
  // The doubled percent signs write %FONT% literally into the stream.
  if (Stream_Printf(file, " 27 0 %.1lf %%FONT%%\\%s%s\n", height_cm, Writer().symbol_folder.c_str(),
                    name ? name : "") < 0)
    return -1;
  if (Stream_Printf(file, "-1\n") < 0) return -1;
  return Oli_Move_Y(file, kAfterSymbol);
}

int Oli_Print_Symbol_Framed(FILE* file, double width_cm, double height_cm, const char* path) {
  if (!file) return 0;
  if (Write_Symbol_Head(file, width_cm, height_cm) < 0) return -1;
  // path is used as given; the folder from Oli_Set_Symbol_Folder is not put before it.
  if (Stream_Printf(file, " 27 0 %.1lf %%FONT%%\\%s\n", height_cm, path ? path : "") < 0) return -1;
  const double w = width_cm;
  const double h = height_cm;
  // The fifth corner repeats the first, so the four lines from k to k + 1 close the frame.
  const double corners[5][2] = {{0, 0}, {0, h}, {w, h}, {w, 0}, {0, 0}};
  for (int k = 0; k < 4; ++k) {
    if (Stream_Printf(file, " 1  %lf %lf %lf %lf\n", corners[k][0], corners[k][1], corners[k + 1][0],
                      corners[k + 1][1]) < 0)
      return -1;
  }
  if (Stream_Printf(file, "-1\n") < 0) return -1;
  return Oli_Move_Y(file, kAfterSymbol);
}
