/*
 * Fills the calculation window's progress and message lists, and lets the user stop the run while
 * rows are written. The row writers end in Write_Row, which may hold a text back, checks for an
 * abort and then adds or replaces the row; only the generation count and the abort row go round
 * it. Progress rows keep their row index in one shared state, so they can be overwritten or
 * removed while they are still last. Between Begin_Calc_Messages and End_Calc_Messages the
 * engine's protocol lines arrive through Protocol_Hook. Collected messages sit in the same state
 * but are cleared separately.
 */
#include "calcrun/calcmsg.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "bexacalc/clcbexax.h"
#include "calcrun/clcrun.h"
#include "itools/compfile.h"
#include "nachweise/treecompare.h"
#include "platform/events.h"
#include "platform/canvas.h"
#include "platform/infotext.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"
#include "vank/bewiter.h"

namespace {

constexpr char kAbortRow[] = "**** Abbruch der Berechnung durch den Anwender ****";
constexpr char kMissingResults[] = "Fehler beim Lesen der Lastfallergebnisse";

// One instance serves the whole program. The default values are also the reset values, because
// Reset_Calc_Messages assigns a fresh object.
struct CalcMsgState {
  InfoText* progress = nullptr;
  InfoText* messages = nullptr;
  std::vector<Calc_Message> collection;
  // The texts of the collection, so a repeat is found without a scan.
  std::unordered_set<std::string> texts;
  int state = 0;
  int abort_request = 0;
  int protocol_rows = 1;
  // Meaningful only while hook_installed is set; it is put back when the hook is removed.
  ClcBexa_Protocol_Function previous_hook = nullptr;
  bool hook_installed = false;
  // Progress-row markers: the row each progress text wrote, -1 none.
  int lk_row = -1;
  // The last collective given to Show_Lk_Row, kept so that Show_Lk_Step can build the same text
  // again; index -1 means there is none.
  int lk_index = -1, lk_verification = 0, lk_collective = 0;
  std::string lk_name;
  // Shared by the collective, extreme-set and generation-rule rows of a verification, which
  // therefore overwrite one another.
  int element_row = -1;
  int point_row = -1;
  int gen_row = -1;
  int gen_lk_row = -1, gen_lk_count = -1;
  int analysis_options = 0xa0001;
};
// A function-local static is constructed on first use, so the state is ready even for a caller
// that runs during static initialization.
CalcMsgState& Calcmsg_State() {
  static CalcMsgState s;
  return s;
}

// The lists are deleted and the previous hook restored before the assignment, since that
// overwrites the only pointers to them.
void Reset_Calc_Messages() {
  CalcMsgState& s = Calcmsg_State();
  deleteInfoText(s.progress);
  deleteInfoText(s.messages);
  if (s.hook_installed) ClcBexa_Set_Protocol_Callback(s.previous_hook);
  s = CalcMsgState{};
}
// The initializer does the registration during static initialization, so no other code has to call
// it.
const int kCalcmsgReset = Register_State_Reset(&Reset_Calc_Messages);

// The result is an index into the styles array of Activate_Calc_Texts: kind 1 gives 2 (red), kind
// 2 gives 3 (blue). These are display kinds, not the kCalc* kinds; Add_Calc_Message translates
// between the two.
int Style_Of_Kind(int kind) {
  switch (kind) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: case 5: return 0;
    default: return 1;
  }
}

// Writes into one list: after the last row, or over it.
int Put_Row(InfoText* list, const char* text, int style, bool replace) {
  if (!list) return 0;
  const int rows = nInfoTextRows(list);
  // Replacing in an empty list falls through to adding, so the first row needs no special case in
  // the callers.
  if (replace && rows > 0) return setInfoTextRow(list, rows - 1, text, style);
  return addInfoTextRow(list, text, style);
}

// Adds the rows directly instead of through Write_Row, which would poll the keyboard again and
// could ask a second time. The noreturn promise rests on Abort_Calc not returning.
[[noreturn]] void Abort_From_Row() {
  CalcMsgState& s = Calcmsg_State();
  addInfoTextRow(s.progress, kAbortRow, 2);
  addInfoTextRow(s.messages, kAbortRow, 2);
  Abort_Calc();
}

// The common steps of every row writer: the held-back text, the abort
// request, the keyboard, then the rows. Returns the last list's row count.
int Write_Row(int flags, int style, const char* text) {
  CalcMsgState& s = Calcmsg_State();
  // sizeof counts the terminating zero, so 39 of the 40 characters are compared and whatever
  // follows them is ignored. A text held back here returns before the abort checks, so a pending
  // request stays pending.
  if (!Check_LK2INFO_Complete() && std::strncmp(text, kMissingResults, sizeof kMissingResults - 2) == 0)
    return 0;
  if (s.abort_request) {
    // Cleared first because Abort_From_Row does not return; a request left set would stop the next
    // run at its first row.
    s.abort_request = 0;
    Abort_From_Row();
  }
  // Takes every waiting key from the queue; keys other than ESC are dropped, and after a "no" the
  // loop goes on with the next key.
  while (hitkey() >= 0) {
    if (getkey() != VUK_KEY_ESC) continue;
    Init_Message();
    Fill_Message("Soll die Berechnung abgebrochen werden ?");
    if (Answer_is_Yes(0)) Abort_From_Row();
  }
  const bool replace = (flags & kCalcReplaceLast) != 0;
  int result = 0;
  if (flags & kCalcProgressList) result = Put_Row(s.progress, text, style, replace);
  if (flags & kCalcMessageList) result = Put_Row(s.messages, text, style, replace);
  return result;
}

// printf into 1000 characters, then the row; -1 when the text does not
// fit 999 characters.
__attribute__((format(printf, 3, 0))) int Print_Row(int flags, int style, const char* fmt, va_list args) {
  char buffer[1000];
  if (!fmt) return -1;
  const int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
  // vsnprintf returns the length the whole text would need, so 1000 already means that the last
  // character was lost to the terminating zero.
  if (n < 0 || n >= 1000) return -1;
  return Write_Row(flags, style, buffer);
}

// Gives -1 for an empty list, the same value as an unset marker; callers therefore test marker >=
// 0 before comparing.
int Last_Row(InfoText* list) { return nInfoTextRows(list) - 1; }

// Writes a progress row over its own earlier row while that is the last;
// without read_keys only the row, no abort.
int Progress_Row(int& marker, int style, const char* text, bool read_keys = true) {
  CalcMsgState& s = Calcmsg_State();
  // Example: with marker 4 and five rows the row is overwritten. If another row was added since,
  // the last index is 5, so the text is appended as row 6 and the marker moves there.
  const bool own_last = marker >= 0 && marker == Last_Row(s.progress);
  const int result = read_keys ? Write_Row(kCalcProgressList | (own_last ? kCalcReplaceLast : 0), style, text)
                               : Put_Row(s.progress, text, style, own_last);
  marker = Last_Row(s.progress);
  return result;
}

// Called by the engine for a protocol entry. The formatting result is returned whether or not the
// line is shown. Showing it goes through Write_Row, so an abort can leave the engine's call from
// here without returning.
int Protocol_Hook(int category, int code, va_list* args) {
  CalcMsgState& s = Calcmsg_State();
  char line[200];
  line[0] = '\0';
  const int result = ClcBexa_Format_Protocol(line, sizeof line, category, code, args);
  if (s.protocol_rows && result && line[0]) {
    const int kind = category == 2 ? 2 : category == kClcBexa_Protocol_Problems ? 1 : 0;
    Show_Calc_Rows(line, kCalcMessageList, kind);
    // A protocol line takes the place of the collective row if that is last. The marker is then
    // dropped, so the next Show_Lk_Row or Show_Lk_Step appends instead of wiping out the protocol
    // line.
    const bool over = s.lk_row >= 0 && s.lk_row == Last_Row(s.progress);
    Show_Calc_Rows(line, kCalcProgressList | (over ? kCalcReplaceLast : 0), kind);
    if (over) s.lk_row = -1;
  }
  return result;
}

}  // namespace

int Show_Calc_Message(int flags, int kind, const char* text) {
  return Write_Row(flags, Style_Of_Kind(kind), text ? text : "");
}

int Print_Calc_Message(int flags, int kind, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int result = Print_Row(flags, Style_Of_Kind(kind), fmt, args);
  va_end(args);
  return result;
}

// Passes style 2 directly, which is what kind 1 maps to, so these rows look like those of
// Show_Calc_Message with kind 1.
int Print_Calc_Error(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int result = Print_Row(kCalcProgressList | kCalcMessageList, 2, fmt, args);
  va_end(args);
  return result;
}

int Print_Calc_Progress(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int result = Print_Row(kCalcProgressList, 0, fmt, args);
  va_end(args);
  return result;
}

int Print_Calc_Row(int flags, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int result = Print_Row(flags, 1, fmt, args);
  va_end(args);
  return result;
}

int Show_Calc_Rows(const char* text, int flags, int kind) {
  if (!text) return 0;
  int result = 0;
  const char* line = text;
  for (;;) {
    const char* end = std::strchr(line, '\n');
    const size_t length = end ? static_cast<size_t>(end - line) : std::strlen(line);
    size_t at = 0;
    // The body runs at least once, so an empty line still gives an empty row, as does the end of a
    // text that closes with a newline. A line of 250 characters gives rows of 101, 101 and 48.
    do {
      const size_t piece = length - at > kCalcRowLength ? kCalcRowLength : length - at;
      const std::string row(line + at, piece);
      result = Show_Calc_Message(flags, kind, row.c_str());
      // Without this each further row would overwrite the one just written.
      flags &= ~kCalcReplaceLast;
      at += piece;
    } while (at < length);
    if (!end) break;
    line = end + 1;
  }
  return result;
}

int Add_Calc_Message(int number, int kind, const char* fmt, ...) {
  CalcMsgState& s = Calcmsg_State();
  // Set before the check for repeats, so a repeated message still marks its kind in the current
  // run even though it is neither stored nor shown again.
  s.state |= kind == kCalcMeldung ? kCalcStateMeldung : kind == kCalcFehler ? kCalcStateFehler
                                                                            : kCalcStateWarnung;
  // Formatting is bounded: a longer text is cut, and only its first 200
  // characters are kept anyway.
  char buffer[512];
  buffer[0] = '\0';
  if (fmt) {
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
  }
  const std::string text(buffer, std::min<size_t>(std::strlen(buffer), kCalcMessageLength));
  // The cut text is the key: two messages that differ only after character 200 count as the same
  // one.
  if (!s.texts.insert(text).second) return 0;
  // Stored before it is shown, because showing may abort the run and the message must survive
  // that.
  s.collection.push_back({number, kind, text});
  // The row shows the longer buffer, up to 511 characters, not the stored 200. The kinds passed on
  // are display kinds: 0, 1 and 2 give styles 1, 2 and 3.
  if (kind == kCalcMeldung) return Show_Calc_Message(kCalcMessageList, 0, buffer);
  if (kind == kCalcFehler) return Show_Calc_Message(kCalcProgressList | kCalcMessageList, 1, buffer);
  return Show_Calc_Message(kCalcMessageList, 2, buffer);
}

// Refers to the live collection: a later Add_Calc_Message can reallocate it and invalidate
// pointers to its elements.
const std::vector<Calc_Message>& Calc_Messages() { return Calcmsg_State().collection; }

// The text set must be emptied along with the collection, or old messages would still be refused
// as repeats. The state bits are left as they are.
void Clear_Calc_Message_List() {
  Calcmsg_State().collection.clear();
  Calcmsg_State().collection.shrink_to_fit();
  Calcmsg_State().texts.clear();
}

int Calc_Message_State() { return Calcmsg_State().state; }

void New_Calc_Texts() {
  CalcMsgState& s = Calcmsg_State();
  deleteInfoText(s.progress);
  deleteInfoText(s.messages);
  s.progress = newEmptyInfoText();
  s.messages = newEmptyInfoText();
}

void Reset_Calc_Texts() {
  CalcMsgState& s = Calcmsg_State();
  assignInfoText(s.progress, nullptr, 0);
  assignInfoText(s.messages, nullptr, 0);
  beginInfoTextAutoScroll(s.progress);
}

int Activate_Calc_Texts(int x, int y, int width, int height) {
  // The order is fixed by the style numbers that the row writers pass.
  const InfoTextStyle styles[5] = {{{0, GREEN_CI, 0, 0, 1, 2}},
                                   {{2, -1, 0, 0, 1, 2}},
                                   {{2, RED_CI, 0, 0, 1, 2}},
                                   {{2, BLUE_CI, 0, 0, 1, 2}},
                                   {{0, BLUE_CI, 0, 0, 10, 2}}};
  CalcMsgState& s = Calcmsg_State();
  // Both calls are made before the results are combined, so a failure of the first does not keep
  // the second list from being activated.
  const int a = activateInfoTextEx(s.progress, x, y, width, height, 10000, 0xd00, styles, 5);
  const int b = activateInfoTextEx(s.messages, x, y, width, height, 10010, 0xd00, styles, 5);
  return a && b ? 1 : 0;
}

void Change_Calc_Texts_Activity(int flags, int state) {
  if (flags & kCalcProgressList) changeActivityInfoText(Calcmsg_State().progress, state);
  if (flags & kCalcMessageList) changeActivityInfoText(Calcmsg_State().messages, state);
}

void Redraw_Calc_Texts(int which) {
  if (which != 2) redrawInfoText(Calcmsg_State().progress);
  if (which != 1) redrawInfoText(Calcmsg_State().messages);
}

void Deactivate_Calc_Texts() {
  deactivateInfoText(Calcmsg_State().progress);
  deactivateInfoText(Calcmsg_State().messages);
}

void Delete_Calc_Texts() {
  CalcMsgState& s = Calcmsg_State();
  deleteInfoText(s.progress);
  deleteInfoText(s.messages);
  // Put_Row skips a null list, so rows written after this do not reach the deleted lists.
  s.progress = s.messages = nullptr;
}

void End_Calc_Autoscroll() { endInfoTextAutoScroll(Calcmsg_State().progress); }

int Count_Calc_Rows(int which) {
  if (which == 1) return nInfoTextRows(Calcmsg_State().progress);
  if (which == 2) return nInfoTextRows(Calcmsg_State().messages);
  return 0;
}

InfoText* Calc_Text(int which) {
  return which == 1 ? Calcmsg_State().progress : which == 2 ? Calcmsg_State().messages : nullptr;
}

void Begin_Calc_Messages(int protocol_level) {
  CalcMsgState& s = Calcmsg_State();
  Remove_Component_File("NMSG.OLI");
  assignInfoText(s.messages, nullptr, 0);
  // A second begin without an end would otherwise save Protocol_Hook as its own predecessor, and
  // the real previous hook would be lost.
  if (!s.hook_installed) {
    s.previous_hook = ClcBexa_Set_Protocol_Callback(&Protocol_Hook);
    s.hook_installed = true;
  }
  ClcBexa_Reset_Protocol(protocol_level);
  // Only the state bits start afresh; the collection and the progress list are kept.
  s.state = 0;
}

void End_Calc_Messages() {
  CalcMsgState& s = Calcmsg_State();
  // Closed while the hook is still installed, so a line the engine may emit on closing still goes
  // through Protocol_Hook.
  ClcBexa_Close_Protocol();
  if (s.hook_installed) ClcBexa_Set_Protocol_Callback(s.previous_hook);
  s.hook_installed = false;
  s.previous_hook = nullptr;
}

void Set_Calc_Protocol_Rows(int on) { Calcmsg_State().protocol_rows = on ? 1 : 0; }
int Calc_Protocol_Rows() { return Calcmsg_State().protocol_rows; }

// Only takes effect in Write_Row, which clears it as it aborts; nothing stops until a row is
// written there.
void Request_Calc_Abort(int on) { Calcmsg_State().abort_request = on ? 1 : 0; }
int Calc_Abort_Request() { return Calcmsg_State().abort_request; }

int Show_Lk_Count(int n) {
  char text[100];
  std::snprintf(text, sizeof text, "Nichtlineare Berechnung von %d Lastkollektiven", n);
  // Forgets an earlier collective row, so the next Show_Lk_Row adds its own below the count.
  Calcmsg_State().lk_row = -1;
  return Write_Row(kCalcProgressList, 0, text);
}

int Show_Lk_Row(int index, int verification, int collective, const char* name) {
  CalcMsgState& s = Calcmsg_State();
  s.lk_index = index;
  s.lk_verification = verification;
  s.lk_collective = collective;
  s.lk_name = name ? name : "";
  char text[400];
  // The index counts from 0 and is shown from 1: index 0, verification 2, collective 7 and name
  // "A" give "1. Nachweis 2: Lastkollektiv 7: A". Show_Lk_Step(3) then overwrites it with the same
  // text and " [3]".
  std::snprintf(text, sizeof text, "%d. Nachweis %d: Lastkollektiv %d: %s", index + 1, verification,
                collective, s.lk_name.c_str());
  return Progress_Row(s.lk_row, 1, text);
}

int Show_Lk_Step(int step) {
  CalcMsgState& s = Calcmsg_State();
  if (s.lk_index < 0) return 0;
  char text[420];
  std::snprintf(text, sizeof text, "%d. Nachweis %d: Lastkollektiv %d: %s [%d]", s.lk_index + 1,
                s.lk_verification, s.lk_collective, s.lk_name.c_str(), step);
  return Progress_Row(s.lk_row, 1, text);
}

// Stops further step rows only; lk_row stays, so the next Show_Lk_Row can still overwrite the old
// row.
void Forget_Lk_Row() { Calcmsg_State().lk_index = -1; }

void Remove_Lk_Row() {
  CalcMsgState& s = Calcmsg_State();
  const int rows = nInfoTextRows(s.progress);
  // A collective row that is the only row of the list is left standing, but its marker is
  // forgotten all the same.
  if (s.lk_row >= 0 && s.lk_row == rows - 1 && rows >= 2) truncateInfoTextRows(s.progress, rows - 1);
  s.lk_row = -1;
}

int Show_Nachweis_Row(int verification, const char* name) {
  CalcMsgState& s = Calcmsg_State();
  char text[400];
  std::snprintf(text, sizeof text, "Nachweis %d: %s", verification, name ? name : "");
  // The rows of the previous verification are given up, so the new one's rows are appended below
  // this heading.
  s.element_row = s.point_row = s.gen_lk_row = -1;
  return Write_Row(kCalcProgressList, 0, text);
}

int Show_Nachweis_Lk_Row(int verification, int collective, const char* name) {
  char text[400];
  std::snprintf(text, sizeof text, "Nachweis %d: Lastkollektiv %d: %s", verification, collective,
                name ? name : "");
  return Progress_Row(Calcmsg_State().element_row, 1, text);
}

int Show_Nachweis_Ex_Row(int verification, int set, const char* name) {
  char text[400];
  std::snprintf(text, sizeof text, "Nachweis %d: Extremierung %d: %s", verification, set, name ? name : "");
  return Progress_Row(Calcmsg_State().element_row, 1, text);
}

int Show_Nachweis_Gen_Row(int verification, int rule, const char* name, int generated) {
  char text[400];
  std::snprintf(text, sizeof text, "Nachweis %d: Generierungsvorschrift %d: %s", verification, rule,
                name ? name : "");
  // Kept for Show_Gen_Lk_Row: with 12 generated, collective 3 reads "Lastkollektiv 3 von 12".
  Calcmsg_State().gen_lk_count = generated;
  return Progress_Row(Calcmsg_State().element_row, 1, text);
}

int Show_Gen_Lk_Row(int collective) {
  char text[100];
  std::snprintf(text, sizeof text, "Lastkollektiv %d von %d", collective, Calcmsg_State().gen_lk_count);
  return Progress_Row(Calcmsg_State().gen_lk_row, 1, text);
}

namespace {
// Truncating to rows - 1 drops just the last row: marker 4 with five rows leaves four. A row that
// is no longer last stays, and only its marker is cleared.
void Calcmsg_Remove_Own_Last(int& marker) {
  CalcMsgState& s = Calcmsg_State();
  const int rows = nInfoTextRows(s.progress);
  if (marker >= 0 && marker == rows - 1) truncateInfoTextRows(s.progress, rows - 1);
  marker = -1;
}
}  // namespace

// To be called before the next element row: with the "von" row gone the element row is last again
// and gets overwritten instead of repeated below.
void Remove_Gen_Lk_Row() {
  Calcmsg_Remove_Own_Last(Calcmsg_State().gen_lk_row);
  Calcmsg_State().gen_lk_count = -1;
}

void Remove_Nachweis_Element_Row() {
  CalcMsgState& s = Calcmsg_State();
  // These markers are dropped without removing their rows; if such a row still stands below the
  // element row, the element row stays too.
  s.point_row = s.gen_lk_row = -1;
  Calcmsg_Remove_Own_Last(s.element_row);
}

int Show_Nachweispunkt_Row(int i, int count) {
  char text[100];
  std::snprintf(text, sizeof text, "Nachweispunkt %d von %d", i + 1, count);
  return Progress_Row(Calcmsg_State().point_row, 1, text);
}

int Remove_Nachweispunkt_Row(int i, int count) {
  CalcMsgState& s = Calcmsg_State();
  // The point index counts from 0, so with a count of 5 only i = 4 gets past this line. The return
  // value is the same either way.
  if (i < count - 1) return count - 1;
  const int rows = nInfoTextRows(s.progress);
  if (s.point_row >= 0 && s.point_row == rows - 1) truncateInfoTextRows(s.progress, rows - 1);
  s.point_row = -1;
  return count - 1;
}

int Show_Lkom_Gen_Count(int millions, int n) {
  char text[120];
  Lkom_Gen_Status_Text(text, sizeof text, millions, n);
  // With read_keys false the row bypasses Write_Row, so a pending Request_Calc_Abort also waits
  // for a later row.
  return Progress_Row(Calcmsg_State().gen_row, 1, text, false);
}

void Set_Calc_Analysis_Options(int word) { Calcmsg_State().analysis_options = word; }
int Calc_Analysis_Options() { return Calcmsg_State().analysis_options; }

int Report_Lk_Law_Error(const Lastkollektiv* collective) {
  // A collective not in the table is reported to the caller, as the hooks
  // of the library expect.
  const int index = Find_LK2INFO_Index(collective);
  if (index < 0) return index;
  if (Bewiter_State().entries[static_cast<size_t>(index)].error == 0) return 0;
  const int number = collective ? collective->head.number : 0;
  // The start value 0xa0001 contains this bit, so the "stabilisiert" text applies until another
  // word is set.
  if (Calcmsg_State().analysis_options & 0x20000)
    return Print_Calc_Error("Lastkollektiv %d: Stoffgesetz musste stabilisiert werden.", number);
  return Print_Calc_Error("Lastkollektiv %d: Dehnungszustand nicht ermittelbar", number);
}

int Write_Calc_Messages_Oli(std::FILE* f) {
  InfoText* list = Calcmsg_State().messages;
  const int rows = nInfoTextRows(list);
  if (!f || rows <= 0) return 0;
  std::fputs("\n#CONTENTS\n Fehlermeldungen und Warnungen\n", f);
  std::fprintf(f, "#SHOWTABLE\n%d 0 0\n0 0 -1 -1\n", 0);
  for (int r = 0; r < rows; ++r) std::fprintf(f, " %s\n", getInfoText(list, r, nullptr));
  std::fputs("#END_OF_TEXT\n", f);
  // The stream's error flag is sticky, so a write to f that failed before this call also gives 0.
  return std::ferror(f) ? 0 : 1;
}
