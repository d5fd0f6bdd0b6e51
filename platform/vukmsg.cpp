/*
 * Builds message boxes and yes/no questions piece by piece in one shared state, then presents them
 * and records the outcome. Init_Message starts an empty box, the Fill and Set calls extend it, and
 * Draw_Message, Show_Message or Answer_is_Yes work on a copy, so the box stays as built until the
 * next Init_Message. A question takes a queued answer first, then a person's, then one supplied by
 * the input source, and last its default. Boxes end in Vukmsg_Record, which writes the transcript
 * and keeps the box in test mode or prints it to stderr otherwise. PrintMessage makes its own box
 * and leaves the shared one alone.
 */
#include "platform/vukmsg.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <deque>

#include "platform/canvas.h"
#include "platform/cp850.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/transcript.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

// A negative drawn[2] means that no pixels are kept. Reset only forgets the rectangle and does not
// repaint the screen.
struct MessageBoxState {
  Shown_Message_Box building;
  std::vector<Shown_Message_Box> shown;
  std::deque<int> answers;
  bool on_screen = false;
  bool asking = false;
  int drawn[4] = {0, 0, -1, -1};  // the shown box drawn for a person, kept pixels

  void Reset() {
    building = Shown_Message_Box{};
    shown.clear();
    answers.clear();
    on_screen = false;
    asking = false;
    drawn[0] = drawn[1] = 0;
    drawn[2] = drawn[3] = -1;
  }
} g_box;

// Initialising this constant registers the reset before the program uses the module.
const int kVukmsgRegistered = Register_State_Reset([] { g_box.Reset(); });

// Title "Info" with lines "a" and "b" gives "[Info] a | b".
std::string Joined_Lines(const Shown_Message_Box& b) {
  std::string text;
  if (!b.title.empty()) text += "[" + b.title + "] ";
  for (size_t i = 0; i < b.lines.size(); ++i) {
    if (i) text += " | ";
    text += b.lines[i];
  }
  return text;
}

// The suffix tells where an answer came from. The default is tested before the person, and a
// question with its own unanswered value gets "(keine Antwort)" instead of "(Vorgabe, keine
// Antwort)".
void Vukmsg_Record(Shown_Message_Box b) {
  (void)kVukmsgRegistered;
  std::string text = Joined_Lines(b);
  if (b.kind == "question") {
    text += b.answer ? " -> ja" : " -> nein";
    if (b.answer_was_default) text += b.unanswered >= 0 ? " (keine Antwort)" : " (Vorgabe, keine Antwort)";
    else if (b.answered_by_person) text += " (Benutzer)";
    else text += " (Skript)";
  }
  Transcript_Event("message " + b.kind, text);
  if (!VUK_Test_Mode()) {
    std::fprintf(stderr, "%s\n", Cp850_To_Utf8(text).c_str());
  } else {
    // Moving is fine here because the text was already built from the box.
    g_box.shown.push_back(std::move(b));
  }
}

// --- The box on the screen, for a person at the live window ---------------

constexpr int kVukmsgLineHeight = 18;
constexpr int kVukmsgMargin = 20;
constexpr int kVukmsgTitleHeight = 26;
constexpr int kVukmsgButtonRow = 44;
// Ids that Edit_Prop_Sheet hands back: two for the buttons, one to say that a key is waiting.
constexpr int kVukmsgYes = 1, kVukmsgNo = 2, kVukmsgKey = 3;

int Vukmsg_Text_Width(const std::string& text) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pxQTxX(text.c_str(), static_cast<int>(text.size()), &x1, &y1, &x2, &y2);
  return x2 - x1;
}

// Shows the box as a modal sheet with its buttons ("OK"; a question "ja"
// and "nein") and waits for the person: a click on a button, "j" or "n",
// Enter for the default, Esc or the close box for "nein" (a box: OK). Other
// input does nothing. 1 for ja or OK, 0 for nein.
int Vukmsg_Ask_Person(const Shown_Message_Box& b, bool question, int default_yes) {
  // At least 220 pixels, or the widest line plus both margins: a line of 300 gives 340. One line
  // of text makes the height 26 + 18 + 16 + 44 = 104.
  int width = 220;
  for (const std::string& line : b.lines) width = std::max(width, Vukmsg_Text_Width(line) + 2 * kVukmsgMargin);
  const int rows = std::max<int>(1, static_cast<int>(b.lines.size()));
  const int height = kVukmsgTitleHeight + rows * kVukmsgLineHeight + 16 + kVukmsgButtonRow;
  width = std::min(width, std::max(220, NPIXEL_X - 8));
  // A negative coordinate asks for centring on that axis.
  int x1 = b.x >= 0 ? b.x : (NPIXEL_X - width) / 2;
  int y1 = b.y >= 0 ? b.y : (NPIXEL_Y - height) / 2;
  // The inner max keeps the upper bound at 0 or more, since std::clamp needs its bounds in order
  // even on a screen narrower than the box.
  x1 = std::clamp(x1, 0, std::max(0, NPIXEL_X - width));
  y1 = std::clamp(y1, 0, std::max(0, NPIXEL_Y - height));
  const int x2 = x1 + width - 1, y2 = y1 + height - 1;
  const char* title = !b.title.empty() ? b.title.c_str() : question ? "FRAGE" : "MELDUNG";
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, title, 4, 1);
  for (size_t i = 0; i < b.lines.size(); ++i)
    // The texts stand on their base line.
    Draw_Funny_Text_to_PS(x1 + kVukmsgMargin, y1 + kVukmsgTitleHeight + 16 + static_cast<int>(i) * kVukmsgLineHeight,
                          b.lines[i].c_str(), 0, 0);
  const int cx = (x1 + x2) / 2, by = y2 - kVukmsgButtonRow + 10;
  if (question) {
    Add_Single_Button_to_PS(cx - 80, by, kVukmsgYes, 1, 0, "ja", 0);
    Add_Single_Button_to_PS(cx + 20, by, kVukmsgNo, 1, 0, "nein", 0);
  } else {
    Add_Single_Button_to_PS(cx - 20, by, kVukmsgYes, 1, 0, "OK", 0);
  }
  // Closing the sheet counts as its mildest button: "nein" for a question, OK for a plain box.
  Set_Windows_Break_Button(question ? kVukmsgNo : kVukmsgYes);
  Set_KeyEvent_to_PS(kVukmsgKey);
  Activate_Prop_Sheet();
  int answer = -1;
  while (answer < 0) {
    const int id = Edit_Prop_Sheet();
    if (id == kVukmsgYes) answer = 1;
    else if (id == kVukmsgNo) answer = 0;
    // After a button the answer is set and the loop test ends the loop; other ids go round again.
    // The key is fetched only once the sheet has reported one.
    if (id != kVukmsgKey) continue;
    const int key = getkey();
    if (key == VUK_KEY_ENTER) answer = question ? (default_yes ? 1 : 0) : 1;
    else if (question && (key == 'j' || key == 'J')) answer = 1;
    else if (question && (key == 'n' || key == 'N')) answer = 0;
  }
  Undefine_Prop_Sheet();
  return answer;
}

// The box Show_Message leaves on the screen while the program goes on: a
// framed face with the lines, the pixels under it kept for Quit_Message.
void Vukmsg_Draw_Shown(const Shown_Message_Box& b) {
  int width = 200;
  for (const std::string& line : b.lines) width = std::max(width, Vukmsg_Text_Width(line) + 2 * kVukmsgMargin);
  // The title takes a text row here, as there is no sheet caption: a title and two lines give 3 *
  // 18 + 40 = 94 pixels.
  const int rows = std::max<int>(1, static_cast<int>(b.lines.size()) + (b.title.empty() ? 0 : 1));
  const int height = rows * kVukmsgLineHeight + 2 * kVukmsgMargin;
  const int x1 = std::max(0, b.x >= 0 ? b.x : (NPIXEL_X - width) / 2);
  const int y1 = std::max(0, b.y >= 0 ? b.y : (NPIXEL_Y - height) / 2);
  const int x2 = std::min(NPIXEL_X - 1, x1 + width - 1), y2 = std::min(NPIXEL_Y - 1, y1 + height - 1);
  // Must come before any drawing. The corners are already cut to the screen, and the same four
  // values are kept so that the restore matches the save.
  Save_Screen_Rectangle(x1, y1, x2, y2);
  g_box.drawn[0] = x1, g_box.drawn[1] = y1, g_box.drawn[2] = x2, g_box.drawn[3] = y2;
  pxFgc(-1);
  pxRect(x1, y1, x2, y2);
  pxFgc(-3);
  pxLine(x1, y1, x2, y1);
  pxLine(x2, y1, x2, y2);
  pxLine(x2, y2, x1, y2);
  pxLine(x1, y2, x1, y1);
  pxFgc(-9);
  int y = y1 + kVukmsgMargin + 10;
  if (!b.title.empty()) {
    pxText(x1 + kVukmsgMargin, y, b.title.c_str(), -1);
    y += kVukmsgLineHeight;
  }
  for (const std::string& line : b.lines) {
    pxText(x1 + kVukmsgMargin, y, line.c_str(), -1);
    y += kVukmsgLineHeight;
  }
  pxFlsh();
}

// Does nothing when no box is drawn. Clearing the marker afterwards stops a second call from
// pasting old pixels over newer drawing.
void Vukmsg_Take_Shown() {
  if (g_box.drawn[2] < 0) return;
  Restore_Screen_Rectangle(g_box.drawn[0], g_box.drawn[1], g_box.drawn[2], g_box.drawn[3]);
  g_box.drawn[2] = g_box.drawn[3] = -1;
  pxFlsh();
}

}  // namespace

// Also drops the flags for unanswered questions, so they must be set again for each box.
void Init_Message() { g_box.building = Shown_Message_Box{}; }

// Each call adds one line; a newline inside the text is not split, unlike in PrintMessage.
void Fill_Message(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  g_box.building.lines.push_back(Vuk_Vformat(fmt, ap));
  va_end(ap);
}

// With an empty title the sheet shows "FRAGE" or "MELDUNG" instead.
void Set_Message_Title(const char* title) { g_box.building.title = title ? title : ""; }

void Set_Message_Symbol(int symbol, int, int, int) { g_box.building.symbol = symbol; }

void Set_Message_Position(int x, int y) {
  g_box.building.x = x;
  g_box.building.y = y;
}

void Set_Message_Font(int font) { g_box.building.font = font; }

void Set_Message_Default_Stands() { g_box.building.default_stands = true; }

// The given answer replaces the caller's default when nobody answers, and the question counts as
// one that may go unanswered.
void Set_Message_Unanswered(int yes) {
  g_box.building.default_stands = true;
  g_box.building.unanswered = yes ? 1 : 0;
}

int Draw_Message() {
  Shown_Message_Box b = g_box.building;
  b.kind = "box";
  // The result is ignored because a plain box can only be confirmed.
  if (Vuk_Person_Answers()) Vukmsg_Ask_Person(b, false, 1);
  Vukmsg_Record(std::move(b));
  return 0;
}

int Show_Message() {
  Shown_Message_Box b = g_box.building;
  b.kind = "shown";
  // An earlier box goes first; otherwise its kept rectangle would be overwritten and its
  // background could not be restored.
  Vukmsg_Take_Shown();
  if (Vuk_Person_Answers()) Vukmsg_Draw_Shown(b);
  // Set even when nothing was drawn, so Message_Is_Shown and Quit_Message behave the same without
  // a person.
  g_box.on_screen = true;
  Vukmsg_Record(std::move(b));
  return 0;
}

void Quit_Message() {
  if (g_box.on_screen) Transcript_Event("message quit", "");
  Vukmsg_Take_Shown();
  g_box.on_screen = false;
}

// Returns 1 for yes and 0 for no. Queued answers win even when a person is present.
int Answer_is_Yes(int default_yes) {
  Shown_Message_Box b = g_box.building;
  b.kind = "question";
  // A person answers only by the box's own buttons or keys.
  if (g_box.answers.empty() && Vuk_Person_Answers()) {
    b.answer = Vukmsg_Ask_Person(b, true, default_yes);
    b.answered_by_person = true;
    // Read before the box is moved away.
    const int answer = b.answer;
    Vukmsg_Record(std::move(b));
    return answer;
  }
  // A scripted user answers here or fails the run: a script must not let a
  // question go by on its default, unless the question allows it.
  if (g_box.answers.empty()) {
    if (Vuk_Event_Source* source = Vuk_Input_Source()) {
      Vuk_Wait wait;
      wait.what = "question";
      // While this is set, the input source can read the question's lines and whether its default
      // may stand, and reply through Queue_Message_Answer.
      g_box.asking = true;
      // The destructor clears the flag even if Supply_Input leaves by an exception.
      struct Done {
        ~Done() { g_box.asking = false; }
      } done;
      source->Supply_Input(wait);
    }
  }
  // Checked again because the input source may have queued an answer meanwhile.
  if (!g_box.answers.empty()) {
    b.answer = g_box.answers.front() ? 1 : 0;
    g_box.answers.pop_front();
  } else {
    // With default_yes 1 and Set_Message_Unanswered(0) the answer is 0; only a negative unanswered
    // value lets the caller's default decide.
    b.answer = b.unanswered >= 0 ? b.unanswered : default_yes ? 1 : 0;
    b.answer_was_default = true;
  }
  int answer = b.answer;
  Vukmsg_Record(std::move(b));
  return answer;
}

void PrintMessage(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = Vuk_Vformat(fmt, ap);
  va_end(ap);
  Shown_Message_Box b;
  b.kind = "print";
  size_t start = 0;
  for (;;) {
    size_t nl = text.find('\n', start);
    b.lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  // "a\nb\n" splits into "a", "b" and an empty piece, which is dropped. An empty message keeps its
  // single empty line.
  if (b.lines.size() > 1 && b.lines.back().empty()) b.lines.pop_back();
  if (Vuk_Person_Answers()) Vukmsg_Ask_Person(b, false, 1);
  Vukmsg_Record(std::move(b));
}

// Answers are used in the order queued, one per question, and Init_Message does not discard them.
void Queue_Message_Answer(int yes) { g_box.answers.push_back(yes ? 1 : 0); }

// Filled in test mode only; the reference sees later boxes too, and a state reset empties it.
const std::vector<Shown_Message_Box>& Shown_Message_Boxes() { return g_box.shown; }

bool Message_Is_Shown() { return g_box.on_screen; }

// Empty unless the input source is being asked at this moment.
std::vector<std::string> Asked_Question_Lines() {
  return g_box.asking ? g_box.building.lines : std::vector<std::string>{};
}

bool Asked_Question_Default_Stands() { return g_box.asking && g_box.building.default_stands; }
