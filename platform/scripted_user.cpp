/*
 * Plays a text script as if a person sat at the program: its lines become mouse, key, wheel and
 * window events or checks of what the screen shows. Supply_Input is asked at a wait of the program
 * and carries out lines until one has queued events. Work that needs the program's reaction first,
 * such as typing into a field just clicked, is kept as a stage for a later wait. Problems end in
 * Report, which describes the screen and then throws or exits. g_script holds the running source
 * and the locators; the locators outlive a script but not a state reset.
 */
#include "platform/scripted_user.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/cp850.h"
#include "platform/events.h"
#include "platform/filesel.h"
#include "platform/keyfile.h"
#include "platform/propsheet.h"
#include "platform/transcript.h"
#include "platform/treeview.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

// --- Texts --------------------------------------------------------------------

// A label as compared: blanks and line breaks folded to one blank, trimmed,
// ASCII letters in lower case (code page 850 bytes otherwise as they are).
std::string Fold(const std::string& cp850) {
  // A run of blanks only sets the flag, and the blank is written before the next visible
  // character, so runs at both ends vanish: "  Save \n As " becomes "save as". Bytes from 0x80 on
  // are kept, so labels that differ in the case of an umlaut do not match.
  std::string out;
  bool blank = false;
  for (char ch : cp850) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += static_cast<char>(c < 0x80 ? std::tolower(c) : c);
  }
  return out;
}

bool Same_Label(const std::string& a, const std::string& b) { return Fold(a) == Fold(b); }

std::string Utf8(const std::string& cp850) { return Cp850_To_Utf8(cp850); }

// The quotes count beyond grouping: #12 names a control id while "#12" is looked up as a label,
// and file "cancel" enters a name while file cancel closes the sheet.
struct Token {
  // Holds the bytes of the line. For a script file these are code page 850, as Start_Script_File
  // converts before the text is split, so they compare with labels directly and pass through Utf8
  // only for messages.
  std::string text;  // UTF-8 as written
  bool quoted = false;
};

// Splits a line into words and quoted texts ("\"" and "\\" inside quotes).
bool Tokenize(const std::string& line, std::vector<Token>* out, std::string* error) {
  // An unquoted word ends at a blank or tab, so a quote inside it is an ordinary character, while
  // a closing quote ends its token at once. Two quotes in a row give an empty token, which still
  // counts as an argument.
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    Token t;
    if (line[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // Whatever follows a backslash is taken as it is, so \n inside quotes gives the letter n
        // and not a line break.
        if (line[i] == '\\' && i + 1 < line.size()) {
          t.text += line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          t.text += line[i++];
        }
      }
      // Tokens before the open quote are already in out; the callers look at them only after a
      // true result.
      if (!closed) {
        *error = "a quoted text is not closed";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') t.text += line[i++];
    }
    out->push_back(t);
  }
  return true;
}

bool Read_Int(const std::string& s, int* v) {
  char* end = nullptr;
  const long n = std::strtol(s.c_str(), &end, 10);
  // The empty text needs its own test: strtol leaves end on the terminating zero there, just as
  // after a good number. Trailing characters fail, so "12px" is refused and *v keeps its value.
  if (s.empty() || *end) return false;
  *v = static_cast<int>(n);
  return true;
}

bool Read_Double(std::string s, double* v) {
  // Both decimal marks are taken: "1,5" reads as 1.5, but "1.234,5" turns into "1.234.5" and
  // fails. The text is a copy, so the caller's stays as it was.
  std::replace(s.begin(), s.end(), ',', '.');
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  if (s.empty() || *end) return false;
  *v = d;
  return true;
}

struct Key_Name {
  const char* name;
  int key;
};
// Single characters other than the blank have no entry: key A is unknown, whereas type "A" posts
// it.
constexpr Key_Name kKeys[] = {
    {"ESC", VUK_KEY_ESC},    {"ENTER", VUK_KEY_ENTER}, {"TAB", VUK_KEY_TAB},
    {"F1", VUK_KEY_F1},      {"UP", VUK_KEY_UP},       {"DOWN", VUK_KEY_DOWN},
    {"LEFT", VUK_KEY_LEFT},  {"RIGHT", VUK_KEY_RIGHT}, {"HOME", VUK_KEY_HOME},
    {"END", VUK_KEY_END},    {"PGUP", VUK_KEY_PGUP},   {"PGDN", VUK_KEY_PGDN},
    {"DEL", VUK_KEY_DELETE}, {"INS", VUK_KEY_INSERT},  {"BACKSPACE", VUK_KEY_BACKSPACE},
    {"SPACE", ' '},
};

// Names match in either case. CTRL+ with one letter gives the control character 1 to 26, so ctrl+c
// becomes 'C' - 'A' + 1 = 3 with VUK_MOD_CTRL. Other combinations such as CTRL+F1 are not found,
// and *key is then left untouched.
bool Key_Code(std::string name, int* key, int* mods) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  *mods = 0;
  if (name.rfind("CTRL+", 0) == 0 && name.size() == 6 && name[5] >= 'A' && name[5] <= 'Z') {
    *key = name[5] - 'A' + 1;
    *mods = VUK_MOD_CTRL;
    return true;
  }
  for (const Key_Name& k : kKeys) {
    if (name == k.name) {
      *key = k.key;
      return true;
    }
  }
  return false;
}

// --- Locators -----------------------------------------------------------------

struct Locator_Entry {
  // What Register_Script_Locator returned; Unregister_Script_Locator finds the entry by it.
  int handle;
  Script_Locator locator;
};

// --- The script ---------------------------------------------------------------

struct Line {
  // Counted from 1 over the whole script text, including the comments and empty lines that are
  // dropped, so messages name the line an editor shows.
  int number;
  std::string text;
};

// What a label names on the screen.
struct Target {
  // Tells which of the members below are filled: control for kControl, locator for kLocator, and
  // for kText just the point and the description.
  enum Kind { kNone, kControl, kLocator, kText } kind = kNone;
  // A copy from the moment of Resolve. Value_Of asks for the control again by its handle, as the
  // value may have changed since.
  PS_Control_Info control;
  Script_Locator locator;
  int x = 0, y = 0;  // where to click
  std::string what;  // for messages
};

class Script_Source;

struct Script_State {
  // Owned here: Stop_Script and Reset detach it from the event layer and delete it.
  Script_Source* source = nullptr;
  std::vector<Locator_Entry> locators;
  // Not set back when a script stops, so a handle given out earlier cannot hit a later locator
  // before the next state reset.
  int next_locator = 1;
  void Reset();
};
Script_State g_script;

// One run through a script. Lines are taken once, in order, and an action spread over several
// waits finishes its stages before the next line is begun.
class Script_Source : public Vuk_Event_Source {
 public:
  Script_Source(std::vector<Line> lines, std::string name)
      : lines_(std::move(lines)), name_(std::move(name)) {
    // What was shown before the script started is skipped, so expect message and Check_Answers
    // judge only what comes after.
    messages_seen_ = Transcript_Lines().size();
    boxes_seen_ = Shown_Message_Boxes().size();
  }

  // True means that something was done for this wait: an answer or events queued, or a stage run.
  // False lets the wait pass without input. Lines that queue nothing, such as expect, are followed
  // by the next line within the same call.
  bool Supply_Input(const Vuk_Wait& wait) override {
    wait_ = wait.what;
    // A question goes before ticks and stages. A stage left over from the action that raised it
    // was meant for what lies under the question, so it stays queued until an ordinary wait.
    if (wait_ == "question") return Answer_Question();
    // The user lets the timer tick: a timed wait passes without input.
    const bool timed = (wait.mask & VUK_MSG_TIMED) != 0;
    // Only timed waits use up the count; an untimed wait in between goes on with the script and
    // leaves the rest of the ticks standing.
    if (timed && idle_ticks_ > 0) {
      --idle_ticks_;
      return false;
    }
    // Comes before the next action, so a question or answer left without its partner is reported
    // while the screen still shows the state it belongs to.
    Check_Answers();
    if (!stages_.empty()) {
      // Taken off the list before it runs, because a stage may add further stages or leave through
      // Report.
      auto stage = std::move(stages_.front());
      stages_.pop_front();
      stage();
      return true;
    }
    while (next_ < lines_.size() && !ended_) {
      // next_ moves on before the line is carried out, so a line that ends in Report is not taken
      // a second time.
      const Line& line = lines_[next_++];
      current_ = &line;
      // The length of the queue before and after tells whether the line made input. A check, or a
      // check box that already stands right, leaves it unchanged and the loop goes on.
      const int before = Vuk_Queued_Events();
      Carry_Out(line);
      // The line was ticks N, and the present wait is the first of the N. With ticks 2 this call
      // and the next timed wait pass, and the third goes on with the script.
      if (timed && idle_ticks_ > 0) {
        --idle_ticks_;
        return false;
      }
      // Stages of the same line wait for the next call, after the program has had the chance to
      // take these events.
      if (Vuk_Queued_Events() != before) {
        Queue_Following_Answers();
        return true;
      }
      if (!stages_.empty()) {
        Queue_Following_Answers();
        auto stage = std::move(stages_.front());
        stages_.pop_front();
        stage();
        return true;
      }
    }
    // With the lines used up no line is to blame for what follows, so Line_Number gives 0 and
    // Report names just the script.
    current_ = nullptr;
    return false;
  }

  [[noreturn]] void Fail(const std::string& what) override {
    std::string problem = what;
    // Separates a script that is too short from one whose last action did not bring the program
    // on.
    if (next_ >= lines_.size() || ended_) problem += "; the script has no more actions";
    Report(problem);
  }

  // Carries out the lines left (checks only) when the program is done.
  void Finish() {
    wait_ = "nothing (the program is done)";
    Check_Answers();
    // A stage still listed means that half an action is missing, for instance a field was clicked
    // but its value never typed.
    if (!stages_.empty()) Report("the last action was not completed: the program stopped waiting");
    while (next_ < lines_.size() && !ended_) {
      const Line& line = lines_[next_++];
      current_ = &line;
      // Checks after the last action are good here, but a line that adds events or stages has
      // nobody left to take them.
      const int before = Vuk_Queued_Events();
      Carry_Out(line);
      if (Vuk_Queued_Events() != before || !stages_.empty())
        Report("this action is left over: the program no longer waits for input");
    }
    current_ = nullptr;
    // The release of the click that ended the program's part may wait; a
    // press or a key left over was meant for a program that no longer
    // listens.
    int left = M_LEFT, right = M_RIGHT, unused = 0;
    // left and right follow the buttons through the queue, so a press counts only where a button
    // goes from up to down. A press with its release counts as one, a mere move as none, and every
    // event other than a mouse event counts.
    for (const Vuk_Event& e : Vuk_Queued_Event_List()) {
      if (e.kind != Vuk_Event::MOUSE || (e.left && !left) || (e.right && !right)) ++unused;
      if (e.kind == Vuk_Event::MOUSE) left = e.left, right = e.right;
    }
    if (unused) Report(Vuk_Format("%d input events were not taken by the program", unused));
    Vuk_Clear_Events();
  }

  int Line_Number() const { return current_ ? current_->number : 0; }

  // The text is put together first, while the popup, the sheet and the queue are still as the
  // failure left them. Under tests it travels in a Script_Error; otherwise it goes to stderr and
  // the program ends with code 2.
  [[noreturn]] void Report(const std::string& problem) {
    std::string text = "Script error";
    if (current_) {
      text += Vuk_Format(" in %s line %d: %s", name_.c_str(), current_->number,
                         Utf8(current_->text).c_str());
    } else {
      text += " in " + name_;
    }
    text += "\n" + problem;
    if (!wait_.empty()) text += "\n(the program waits for: " + wait_ + ")";
    text += "\n" + Describe_Screen_State();
    const std::string png = Write_Failure_Png();
    text += "Screen: " + (png.empty() ? std::string("(not written)") : png) + "\n";
    const int line = Line_Number();
    // The message is UTF-8 at this point, its labels having gone through Utf8, while
    // Transcript_Event is handed code page 850 in this code.
    Transcript_Event("script error", Utf8_To_Cp850(problem));
    Vuk_Clear_Events();  // what the script queued dies with it
    if (VUK_Test_Mode()) throw Script_Error(text, line, png);
    std::fprintf(stderr, "%s", text.c_str());
    // Detached before the exit, so that a wait on the way out does not ask this script again.
    Vuk_Set_Event_Source(nullptr);
    VUK_Exit(2);
  }

 private:
  // Falls back to the temporary directory when Vuk_Snapshot gives no path. The process id and the
  // counter keep parallel runs and repeated failures apart, as in error-4711-1.png and
  // error-4711-2.png. An empty result means no picture, and the script error is reported all the
  // same.
  std::string Write_Failure_Png() {
    std::string path = Vuk_Snapshot("script-error");
    if (!path.empty()) return path;
    std::error_code ec;
    auto dir = std::filesystem::temp_directory_path(ec) / "mora-script";
    if (ec) return "";
    std::filesystem::create_directories(dir, ec);
    static int counter = 0;
    path = (dir / Vuk_Format("error-%d-%d.png", static_cast<int>(::getpid()), ++counter)).string();
    return Vuk_Write_Screen_Png(path.c_str()) ? path : "";
  }

  // A question is open and no answer was queued with the action that raised
  // it: the next line must answer it.
  bool Answer_Question() {
    // The next line is looked at without being taken. Only a well-formed answer moves next_ on; if
    // the default stands instead, the line is still there for the next ordinary wait.
    if (next_ < lines_.size() && !ended_) {
      std::vector<Token> t;
      std::string error;
      const Line& line = lines_[next_];
      if (Tokenize(line.text, &t, &error) && t.size() == 2 && t[0].text == "answer") {
        ++next_;
        current_ = &line;
        Queue_Answer(t[1].text, line);
        return true;
      }
      // Makes Report name the line that stands where an answer was needed.
      current_ = &line;
    } else {
      current_ = nullptr;
    }
    // A question whose default may stand takes it; the transcript says so.
    if (Asked_Question_Default_Stands()) return false;
    std::string q;
    for (const std::string& l : Asked_Question_Lines()) q += (q.empty() ? "" : " | ") + l;
    Report("a question was asked that the script does not answer: " + Utf8(q));
  }

  // Answers written right after an action belong to the questions that
  // action raises: they are queued with it.
  void Queue_Following_Answers() {
    // Takes consecutive answer lines only and stops at the first other line. After click "Delete",
    // the lines answer yes and answer no are both queued with the click; comments between them do
    // not matter, as Split_Lines has dropped them.
    while (next_ < lines_.size()) {
      std::vector<Token> t;
      std::string error;
      const std::string& text = lines_[next_].text;
      if (!Tokenize(text, &t, &error) || t.size() != 2 || t[0].text != "answer") break;
      Queue_Answer(t[1].text, lines_[next_]);
      ++next_;
    }
  }

  void Queue_Answer(const std::string& word, const Line& line) {
    // The word is checked here and not in Tokenize's callers, as answers come in by three ways:
    // after an action, at an open question and as a line of their own.
    if (word != "yes" && word != "no") {
      current_ = &line;
      Report("answer takes yes or no");
    }
    Queue_Message_Answer(word == "yes" ? 1 : 0);
    // The copy lets Check_Answers name the line of an answer that met no question.
    pending_answers_.push_back(line);
  }

  // Questions and answers must meet: every question needs an answer from
  // the script, every answer a question. Boxes are kept under tests only.
  void Check_Answers() {
    if (!VUK_Test_Mode()) return;
    const auto& boxes = Shown_Message_Boxes();
    // boxes_seen_ goes on from the last call, so a box is judged once, and answers are crossed off
    // in the order in which they were queued.
    for (; boxes_seen_ < boxes.size(); ++boxes_seen_) {
      const Shown_Message_Box& b = boxes[boxes_seen_];
      if (b.kind != "question") continue;
      if (b.answer_was_default && !b.default_stands) {
        std::string q;
        for (const std::string& l : b.lines) q += (q.empty() ? "" : " | ") + l;
        Report("a question was asked that the script does not answer: " + Utf8(q));
      }
      if (!pending_answers_.empty()) pending_answers_.pop_front();
    }
    if (!pending_answers_.empty()) {
      // The answer is at fault and not the line carried out last, so the message has to point
      // there.
      current_ = &pending_answers_.front();
      Report("this answer was not used: no question was asked");
    }
  }

  // --- Finding things ---------------------------------------------------------

  std::vector<PS_Control_Info> Top_Controls() { return PS_Sheet_Controls(PS_Top_Sheet()); }

  // Several equal hits end the script instead of the first being taken, since a click on the wrong
  // control could go unnoticed. The ids in the list let the script's writer choose.
  [[noreturn]] void Ambiguous(const std::string& label, const std::vector<std::string>& what) {
    std::string text = "the label \"" + Utf8(label) + "\" is ambiguous:";
    for (const std::string& w : what) text += "\n  " + w;
    text += "\n(name the control by #id)";
    Report(text);
  }

  static std::string Describe(const PS_Control_Info& c) {
    return Vuk_Format("#%d %s \"%s\"", c.id, c.kind_name, Utf8(c.label).c_str());
  }

  // Serves the steps of Resolve that go by position. An area, for one, encloses the texts drawn in
  // it and would win labels meant for a field. The kinds left out can still be named by their own
  // label or by #id.
  static bool Is_Field_Like(const PS_Control_Info& c) {
    return c.kind != PS_ESCAPE && c.kind != PS_AREA && c.kind != PS_REGISTER &&
           c.kind != PS_VSLIDER && c.kind != PS_HSLIDER && c.kind != PS_TABEL;
  }

  // Texts on the top sheet outside its scrollable areas.
  std::vector<Screen_Text> Sheet_Texts(const std::vector<PS_Control_Info>& controls) {
    // A text belongs to the sheet when its middle lies within the sheet's rectangle, so one that
    // juts over the edge still counts. Without an open sheet the list is empty.
    std::vector<Screen_Text> out;
    int x1, y1, x2, y2;
    if (!PS_Sheet_Rect(PS_Top_Sheet(), &x1, &y1, &x2, &y2)) return out;
    for (const Screen_Text& t : Screen_Texts()) {
      const int cx = (t.left + t.right) / 2, cy = (t.top + t.bottom) / 2;
      if (cx < x1 || cx > x2 || cy < y1 || cy > y2) continue;
      bool in_area = false;
      for (const PS_Control_Info& c : controls)
        if (c.kind == PS_AREA && cx >= c.x1 && cx <= c.x2 && cy >= c.y1 && cy <= c.y2)
          in_area = true;
      if (!in_area) out.push_back(t);
    }
    return out;
  }

  Target From_Control(const PS_Control_Info& c) {
    Target t;
    t.kind = Target::kControl;
    t.control = c;
    t.x = c.click_x;
    t.y = c.click_y;
    t.what = Describe(c);
    return t;
  }

  // Finds what the label (cp850) names on the top sheet; `accept` narrows
  // the controls considered (null: every control).
  Target Resolve(const Token& token, bool (*accept)(const PS_Control_Info&)) {
    // An id is looked up directly. A label goes through five steps from the surest meaning to the
    // loosest: one hit in a step decides, several end the script, none leads on to the next step.
    // So a button with the label OK wins over a mere text OK elsewhere.
    const std::vector<PS_Control_Info> controls = Top_Controls();
    if (!token.quoted && token.text.size() > 1 && token.text[0] == '#') {
      int id = 0;
      if (!Read_Int(token.text.substr(1), &id) || id == 0)
        Report("#id needs a number other than 0");
      std::vector<PS_Control_Info> hits;
      for (const PS_Control_Info& c : controls)
        if (c.id == id && (!accept || accept(c))) hits.push_back(c);
      // An id may occur more than once. If just one of its controls is shown, that one is meant:
      // of two controls with id 7, one having activity 0, the other is taken.
      if (hits.size() > 1) {
        std::vector<PS_Control_Info> shown;
        for (const auto& h : hits)
          if (h.activity != 0) shown.push_back(h);
        if (shown.size() == 1) hits = shown;
      }
      if (hits.empty()) Report(Vuk_Format("no control with id %d on the top sheet", id));
      if (hits.size() > 1) {
        std::vector<std::string> w;
        for (const auto& h : hits) w.push_back(Describe(h));
        Ambiguous(token.text, w);
      }
      return From_Control(hits[0]);
    }
    const std::string label = token.text;
    // 1. A control's own label.
    {
      // Hidden controls are kept apart and count only when no shown one has the label. They are
      // not simply dropped, so that Require_Usable can say the control is hidden instead of the
      // label being reported as unknown.
      std::vector<PS_Control_Info> hits, hidden;
      for (const PS_Control_Info& c : controls) {
        if (accept && !accept(c)) continue;
        for (const std::string& n : c.names) {
          if (!Same_Label(n, label)) continue;
          (c.activity == 0 ? hidden : hits).push_back(c);
          // A control counts once, even if two of its names fold to the same label.
          break;
        }
      }
      if (hits.empty()) hits = hidden;
      if (hits.size() > 1) {
        std::vector<std::string> w;
        for (const auto& h : hits) w.push_back(Describe(h));
        Ambiguous(label, w);
      }
      if (hits.size() == 1) return From_Control(hits[0]);
    }
    // Fetched once, as both steps that go by position need the same matching texts.
    const std::vector<Screen_Text> texts = Sheet_Texts(controls);
    std::vector<Screen_Text> matching;
    for (const Screen_Text& t : texts)
      if (Same_Label(t.text, label)) matching.push_back(t);
    // 2. A sheet text inside a control.
    {
      std::vector<PS_Control_Info> hits;
      for (const PS_Control_Info& c : controls) {
        if (!Is_Field_Like(c) || c.activity == 0 || (accept && !accept(c))) continue;
        for (const Screen_Text& t : matching) {
          const int cx = (t.left + t.right) / 2, cy = (t.top + t.bottom) / 2;
          if (cx >= c.x1 && cx <= c.x2 && cy >= c.y1 && cy <= c.y2) {
            hits.push_back(c);
            // Several matching texts inside one control make one hit, not an ambiguity.
            break;
          }
        }
      }
      if (hits.size() > 1) {
        std::vector<std::string> w;
        for (const auto& h : hits) w.push_back(Describe(h));
        Ambiguous(label, w);
      }
      if (hits.size() == 1) return From_Control(hits[0]);
    }
    // 3. The nearest control right of a sheet text on its line, or below it.
    {
      std::vector<PS_Control_Info> hits;
      for (const Screen_Text& t : matching) {
        const PS_Control_Info* best = nullptr;
        long best_d = 0;
        const int ty = (t.top + t.bottom) / 2;
        for (const PS_Control_Info& c : controls) {
          if (!Is_Field_Like(c) || c.activity == 0 || (accept && !accept(c))) continue;
          // Stays -1 for a control that is neither beside nor below. Beside the text the distance
          // is the gap in pixels; below it, a pixel of height counts ten and the sideways offset
          // is added. A field 60 to the right (60) beats one 5 below and 20 aside (10 * 5 + 20 =
          // 70), but loses to one 4 below and flush left (40). Of equal distances the first
          // control stays.
          long d = -1;
          if (ty >= c.y1 - 3 && ty <= c.y2 + 3 && c.x1 >= t.right - 2) {
            d = c.x1 - t.right;
          } else if (c.y1 >= t.bottom - 2 && c.y1 <= t.bottom + 20 && c.x1 <= t.right &&
                     c.x2 >= t.left - 4) {
            d = 10L * (c.y1 - t.bottom) + std::abs(c.x1 - t.left);
          }
          if (d >= 0 && (!best || d < best_d)) {
            best = &c;
            best_d = d;
          }
        }
        // Two texts with the same label may lead to the same control, which must not count as
        // ambiguous. The hits are copies, so handles are compared and not addresses.
        if (best && std::none_of(hits.begin(), hits.end(), [&](const PS_Control_Info& h) {
              return h.handle == best->handle;
            }))
          hits.push_back(*best);
      }
      if (hits.size() > 1) {
        std::vector<std::string> w;
        for (const auto& h : hits) w.push_back(Describe(h));
        Ambiguous(label, w);
      }
      if (hits.size() == 1) return From_Control(hits[0]);
    }
    // 4. Locators of view-area fields.
    {
      std::vector<Script_Locator> hits;
      // Locators of sheets further down are passed over, as input goes to the top sheet.
      const int top = PS_Top_Sheet();
      for (const Locator_Entry& e : g_script.locators)
        if (e.locator.sheet == top && Same_Label(e.locator.label, label)) hits.push_back(e.locator);
      if (hits.size() > 1) {
        std::vector<std::string> w;
        for (const auto& h : hits) w.push_back("field \"" + Utf8(h.label) + "\"");
        Ambiguous(label, w);
      }
      // accept is not asked for locators, since they have no control kind. Select and Slide
      // therefore look at the kind of target they got back.
      if (hits.size() == 1) {
        Target t;
        t.kind = Target::kLocator;
        t.locator = hits[0];
        t.what = "field \"" + Utf8(label) + "\"";
        // The rectangle is asked for at this moment and not kept from the registration, as the
        // field may have moved or vanished since.
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!t.locator.where || !t.locator.where(t.locator.data, &x1, &y1, &x2, &y2))
          Report("the field \"" + Utf8(label) + "\" cannot be clicked now (not shown or inactive)");
        t.x = (x1 + x2) / 2;
        t.y = (y1 + y2) / 2;
        return t;
      }
    }
    // 5. Any text on the screen.
    if (!accept) {
      // Reached only by verbs that take anything. A click then lands in the middle of the text,
      // while set and expect value refuse it, as a mere text is no field.
      std::vector<Screen_Text> hits;
      for (const Screen_Text& t : Screen_Texts())
        if (Same_Label(t.text, label)) hits.push_back(t);
      if (hits.size() > 1) {
        std::vector<std::string> w;
        for (const auto& h : hits)
          w.push_back(Vuk_Format("text \"%s\" at %d, %d", Utf8(h.text).c_str(), h.x, h.y));
        Ambiguous(label, w);
      }
      if (hits.size() == 1) {
        Target t;
        t.kind = Target::kText;
        t.x = (hits[0].left + hits[0].right) / 2;
        t.y = (hits[0].top + hits[0].bottom) / 2;
        t.what = "text \"" + Utf8(label) + "\"";
        return t;
      }
    }
    Report("nothing on the screen is labelled \"" + Utf8(label) + "\"");
  }

  // Activity 0 is hidden, 1 usable, and anything else is refused, except that number and text
  // fields marked PS_SHOWN_ONLY can be typed over. Locators and texts pass: for a locator Resolve
  // has already asked whether it can be clicked.
  void Require_Usable(const Target& t) {
    if (t.kind != Target::kControl) return;
    if (t.control.activity == 0) Report(t.what + " is hidden and cannot be used");
    const bool typed_over = t.control.activity == PS_SHOWN_ONLY &&
                            (t.control.kind == PS_FLOAT || t.control.kind == PS_TEXT);
    if (t.control.activity != 1 && !typed_over) Report(t.what + " is inactive and cannot be used");
  }

  // --- Input a person makes -----------------------------------------------------

  static void Click_At(int x, int y) {
    // The first event brings the pointer there with the buttons up, so that the second is a real
    // change from up to down. The release leaves the buttons up for the next action.
    Vuk_Post_Mouse(x, y, 0, 0);
    Vuk_Post_Mouse(x, y, 1, 0);
    Vuk_Post_Mouse(x, y, 0, 0);
  }

  static void Type(const std::string& cp850) {
    // The cast keeps bytes from 0x80 on positive: where char is signed, 0x84 would otherwise be
    // posted as -124 instead of 132.
    for (char c : cp850) Vuk_Post_Key(static_cast<unsigned char>(c));
  }

  // Keys that move a list's highlight from `from` to `to`, then Enter.
  static void Choose_By_Keys(int from, int to) {
    // At most one of the loops runs. From 1 to 3 this posts two Down and Enter, from 3 to 1 two Up
    // and Enter, and with both equal just Enter. The highlight must really stand on from, as the
    // keys are relative.
    for (int i = from; i < to; ++i) Vuk_Post_Key(VUK_KEY_DOWN);
    for (int i = from; i > to; --i) Vuk_Post_Key(VUK_KEY_UP);
    Vuk_Post_Key(VUK_KEY_ENTER);
  }

  std::string Value_Of(const Target& t) {
    if (t.kind == Target::kControl) {
      // Asked afresh, so that an expect after several actions sees the present value. If the
      // control no longer exists, the value found by Resolve stands.
      PS_Control_Info now;
      return PS_Control(t.control.handle, &now) ? now.value : t.control.value;
    }
    if (t.kind == Target::kLocator && t.locator.value) {
      // Filled with zeros, so a callback that writes nothing yields an empty text.
      char buf[512] = {};
      t.locator.value(t.locator.data, buf, sizeof buf);
      return buf;
    }
    Report(t.what + " has no value to look at");
  }

  // --- Verbs --------------------------------------------------------------------

  void Carry_Out(const Line& line) {
    // Takes a line as far as it can go without the program's reaction: it checks at once, posts
    // events, or leaves stages behind. A line without tokens does nothing.
    std::vector<Token> t;
    std::string error;
    if (!Tokenize(line.text, &t, &error)) Report(error);
    if (t.empty()) return;
    const std::string verb = t[0].text;
    // n counts the verb too, so need(2, ...) means one argument. Report does not return, so the
    // code after it may use t[n - 1] freely.
    auto need = [&](size_t n, const char* form) {
      if (t.size() != n) Report(std::string("write: ") + form);
    };
    if (verb == "sheet") {
      need(2, "sheet \"title\"");
      const int top = PS_Top_Sheet();
      if (!top) Report("no sheet is open");
      if (!Same_Label(PS_Sheet_Title(top), t[1].text))
        Report("the top sheet is \"" + Utf8(PS_Sheet_Title(top)) + "\"");
    } else if (verb == "click") {
      need(2, "click OK | click \"label\" | click #id");
      const Target target = Resolve(t[1], nullptr);
      Require_Usable(target);
      Click_At(target.x, target.y);
    } else if (verb == "set") {
      need(3, "set \"label\" value");
      const Target target = Resolve(t[1], nullptr);
      Require_Usable(target);
      if (target.kind == Target::kControl && target.control.kind != PS_FLOAT &&
          target.control.kind != PS_TEXT)
        Report(target.what + " is not a number or text field");
      if (target.kind == Target::kText) Report(target.what + " is no field");
      Click_At(target.x, target.y);
      const std::string value = t[2].text;
      // The typing has to wait until the program has taken the click and opened the field; typed
      // now, the keys would be queued before anybody knew the field reacts. The value is captured
      // as a copy because t is gone by then.
      stages_.push_back([value] {
        Type(value);
        Vuk_Post_Key(VUK_KEY_ENTER);
      });
    } else if (verb == "select") {
      need(3, "select \"label\" \"entry\"");
      Select(t[1], t[2].text);
    } else if (verb == "check") {
      need(3, "check \"label\" on|off");
      if (t[2].text != "on" && t[2].text != "off") Report("check takes on or off");
      const Target target = Resolve(t[1], [](const PS_Control_Info& c) {
        return c.kind == PS_LOGICAL || c.kind == PS_ALTERNATIV;
      });
      Require_Usable(target);
      // Clicks only when the state differs, as a click would turn the box over: check "label" on,
      // given twice, leaves it on. Both "on" and "1" count as on.
      const std::string v = Value_Of(target);
      const bool on = v == "on" || v == "1";
      if (on != (t[2].text == "on")) Click_At(target.x, target.y);
    } else if (verb == "slide") {
      Slide(t);
    } else if (verb == "tab") {
      need(2, "tab \"title\"");
      const Target target =
          Resolve(t[1], [](const PS_Control_Info& c) { return c.kind == PS_MEMBER; });
      Require_Usable(target);
      Click_At(target.x, target.y);
    } else if (verb == "key") {
      need(2, "key ESC");
      int key = 0, mods = 0;
      if (!Key_Code(t[1].text, &key, &mods)) Report("unknown key " + Utf8(t[1].text));
      Vuk_Post_Key(key, mods);
    } else if (verb == "type") {
      need(2, "type \"text\"");
      // No Enter follows, unlike with set and edit, so the text goes to whatever takes the keys
      // and stays open for more.
      Type(t[1].text);
    } else if (verb == "edit") {
      need(2, "edit value");
      // The editor must be open already, so the keys can be posted at once without a stage.
      const Vuk_Popup_Info* p = Vuk_Open_Popup();
      if (!p || p->kind != "line editor") Report("no line editor is open");
      Type(t[1].text);
      Vuk_Post_Key(VUK_KEY_ENTER);
    } else if (verb == "answer") {
      need(2, "answer yes|no");
      // Reached when neither an action before it nor an open question has taken the line. The
      // answer then waits for a question raised by a later action.
      Queue_Answer(t[1].text, line);
    } else if (verb == "menu") {
      need(2, "menu \"entry\"");
      Menu(t[1].text);
    } else if (verb == "mouse") {
      Mouse(t);
    } else if (verb == "wheel") {
      int n = 0;
      if (t.size() != 2 || !Read_Int(t[1].text, &n)) Report("write: wheel N");
      Vuk_Post_Wheel(n);
    } else if (verb == "resize") {
      int w = 0, h = 0;
      if (t.size() != 3 || !Read_Int(t[1].text, &w) || !Read_Int(t[2].text, &h) || w < 1 || h < 1)
        Report("write: resize W H");
      Vuk_Post_Resize(w, h);
    } else if (verb == "close") {
      need(1, "close");
      Vuk_Post_Close();
    } else if (verb == "expect") {
      Expect(t);
    } else if (verb == "snapshot") {
      need(2, "snapshot \"name\"");
      Snapshot(Utf8(t[1].text));
    } else if (verb == "tree") {
      need(3, "tree select|tick|toggle|activate \"label\"");
      Tree(t[1].text, t[2].text);
    } else if (verb == "copyaction") {
      need(3, "copyaction store|load \"name\"");
      if (t[1].text != "store" && t[1].text != "load") Report("copyaction takes store or load");
      // The ids below belong to this sheet; on another one the same numbers could name different
      // controls.
      Require_Sheet(kCopyActionTitle);
      Run_Lines({"set #" + std::to_string(COPYACTION_NAME_ID) + " " + Quote(t[2].text),
                 "click #" + std::to_string(t[1].text == "store" ? COPYACTION_STORE_ID
                                                                 : COPYACTION_LOAD_ID)},
                0);
    } else if (verb == "file") {
      need(2, "file \"name\" | file cancel");
      Require_Sheet(kFileSelectionTitle);
      if (!t[1].quoted && t[1].text == "cancel")
        Run_Lines({"click \"abbrechen\""}, 0);
      else
        Run_Lines({"set #" + std::to_string(FILESELECT_NAME_ID) + " " + Quote(t[1].text),
                   "click #" + std::to_string(FILESELECT_OK_ID)},
                  0);
    } else if (verb == "ticks") {
      // ticks N: the next N timed waits (timer ticks) pass without input.
      need(2, "ticks N");
      // Negative counts become 0 and let nothing pass.
      idle_ticks_ = std::max(0, std::atoi(t[1].text.c_str()));
    } else if (verb == "end") {
      // Supply_Input and Finish both pass over the lines after this one.
      ended_ = true;
    } else {
      Report("unknown verb \"" + Utf8(verb) + "\"");
    }
  }

  // Carries out lines[i] now and the lines after it at the next waits, each
  // after the stages of the line before.
  void Run_Lines(std::vector<std::string> lines, size_t i) {
    // With set and click as the two lines, the field is clicked now, the name typed at the next
    // wait, and the button pressed at the one after. That order comes from the list: Carry_Out has
    // added the typing stage before the stage with the next line goes behind it.
    Line line{current_ ? current_->number : 0, lines[i]};
    Carry_Out(line);
    if (i + 1 < lines.size())
      stages_.push_back([this, lines = std::move(lines), i] { Run_Lines(lines, i + 1); });
  }

  // The counterpart of the quote handling in Tokenize: a name such as a"b becomes "a\"b" and comes
  // back as one token with its bytes unchanged.
  static std::string Quote(const std::string& text) {
    std::string q = "\"";
    for (char c : text) {
      if (c == '"' || c == '\\') q += '\\';
      q += c;
    }
    return q + "\"";
  }

  void Require_Sheet(const char* title) {
    const int top = PS_Top_Sheet();
    if (!top || !Same_Label(PS_Sheet_Title(top), title))
      Report(std::string("this needs the sheet \"") + Utf8(title) + "\" on top");
  }

  void Tree(const std::string& action, const std::string& label) {
    // Labels are compared over all rows TreeView_Rows gives, and more than one match is ambiguous
    // even if the rows sit in different branches.
    std::vector<TreeView_Row> hits;
    for (const TreeView_Row& r : TreeView_Rows())
      if (Same_Label(r.text, label)) hits.push_back(r);
    if (hits.empty()) Report("no tree row on the top sheet is labelled \"" + Utf8(label) + "\"");
    if (hits.size() > 1) {
      std::vector<std::string> w;
      for (const TreeView_Row& r : hits) w.push_back(Vuk_Format("tree row #%d", r.id));
      Ambiguous(label, w);
    }
    const TreeView_Row& r = hits[0];
    const int y = r.centre_y;
    if (action == "select") {
      // The points lie a few pixels inside the text, the tick box or the expander, at the row's
      // middle height. A negative tick_x or expander_x means that the row has none.
      Click_At(r.text_x + 3, y);
    } else if (action == "tick") {
      if (r.tick_x < 0) Report("the tree row \"" + Utf8(label) + "\" has no tick box");
      Click_At(r.tick_x + 4, y);
    } else if (action == "toggle") {
      if (r.expander_x < 0) Report("the tree row \"" + Utf8(label) + "\" cannot be opened");
      Click_At(r.expander_x + 4, y);
    } else if (action == "activate") {
      // The second press of a double click: one press that activates.
      Vuk_Post_Mouse(r.text_x + 3, y, 0, 0);
      // Built by hand, as Vuk_Post_Mouse is not given a double click mark.
      Vuk_Event e;
      e.kind = Vuk_Event::MOUSE;
      e.x = r.text_x + 3;
      e.y = y;
      e.left = 1;
      e.double_click = 1;
      Vuk_Post_Event(e);
      Vuk_Post_Mouse(r.text_x + 3, y, 0, 0);
    } else {
      Report("tree takes select, tick, toggle or activate");
    }
  }

  void Select(const Token& label, const std::string& entry) {
    const Target target =
        Resolve(label, [](const PS_Control_Info& c) { return c.kind == PS_STRINGLIST; });
    Require_Usable(target);
    // -1 stands for an entry not found. For a control the entries are at hand; for a locator they
    // are asked for one by one.
    int wanted = -1, current = 0;
    if (target.kind == Target::kControl) {
      for (size_t i = 0; i < target.control.entries.size(); ++i)
        if (Same_Label(target.control.entries[i], entry)) {
          wanted = static_cast<int>(i);
          break;
        }
      // An index below 0 counts as the first row, so the steps are counted from row 0.
      current = std::max(0, target.control.index);
    } else if (target.kind == Target::kLocator && target.locator.list_entry) {
      char buf[512];
      // A result of 0 from list_entry ends the search, so the callback must give it for the first
      // index past its entries.
      for (int i = 0; target.locator.list_entry(target.locator.data, i, buf, sizeof buf); ++i)
        if (Same_Label(buf, entry)) {
          wanted = i;
          break;
        }
      current = target.locator.list_index
                    ? std::max(0, target.locator.list_index(target.locator.data))
                    : 0;
    } else {
      Report(target.what + " is not a list");
    }
    if (wanted < 0) Report("the list " + target.what + " has no entry \"" + Utf8(entry) + "\"");
    Click_At(target.x, target.y);
    // The open list: this layer's lists tell where their highlight is; the
    // lists of view areas start on the field's entry.
    const bool own_list = target.kind == Target::kControl;
    // Runs once the click has been taken. The highlight the open list reports goes before the
    // index read earlier: with it on 2 and the entry wanted at 5, three Down and Enter are posted.
    stages_.push_back([this, wanted, current, own_list] {
      const Vuk_Popup_Info* p = Vuk_Open_Popup();
      const bool open = p && p->kind == "list";
      // Checked only for controls; a view area's list may be no popup known here, and its keys are
      // then counted from the field's entry.
      if (own_list && !open) Report("the list did not open");
      Choose_By_Keys(open && p->current >= 0 ? p->current : current, wanted);
    });
  }

  // slide "label" to V: the thumb pressed, moved to where it stands for V
  // and released; slide "label" up|down [N]: N clicks beside the thumb, at
  // the right or the left end of the track.
  void Slide(const std::vector<Token>& t) {
    const char* form = "write: slide \"label\" to VALUE | slide \"label\" up|down [N]";
    if (t.size() < 3 || t.size() > 4) Report(form);
    const Target target = Resolve(t[1], [](const PS_Control_Info& c) { return c.kind == PS_SLIDE; });
    Require_Usable(target);
    if (target.kind != Target::kControl || target.control.kind != PS_SLIDE)
      Report(target.what + " is not a slide control");
    const PS_Control_Info& c = target.control;
    const std::string how = t[2].text;
    if (how == "to") {
      double value = 0;
      if (t.size() != 4 || !Read_Double(t[3].text, &value)) Report(form);
      int x = 0, y = 0;
      // Asks where the thumb would stand for the value, so the script can name values and needs no
      // pixels.
      PS_Slide_Control_Point(c.handle, value, &x, &y);
      Vuk_Post_Mouse(c.click_x, c.click_y, 0, 0);
      Vuk_Post_Mouse(c.click_x, c.click_y, 1, 0);
      // Moves with the button still held, which makes it a drag; the release follows at the same
      // point.
      Vuk_Post_Mouse(x, y, 1, 0);
      Vuk_Post_Mouse(x, y, 0, 0);
    } else if (how == "up" || how == "down") {
      int n = 1;
      if (t.size() == 4 && (!Read_Int(t[3].text, &n) || n < 1)) Report(form);
      // Presses one pixel inside the track's end: with x from 100 to 300, up clicks at 299 and
      // down at 101. All N clicks are queued together, from the position read before the first.
      for (int i = 0; i < n; ++i) Click_At(how == "up" ? c.x2 - 1 : c.x1 + 1, c.click_y);
    } else {
      Report(form);
    }
  }

  void Menu(const std::string& entry) {
    const Vuk_Popup_Info* p = Vuk_Open_Popup();
    if (!p || p->kind != "menu") Report("no menu is open");
    int row = -1;
    for (size_t i = 0; i < p->entries.size(); ++i)
      if (Same_Label(p->entries[i], entry)) row = static_cast<int>(i);
    if (row < 0) {
      std::string all;
      for (const std::string& e : p->entries) all += "\n  " + Utf8(e);
      Report("the menu has no entry \"" + Utf8(entry) + "\"; it holds:" + all);
    }
    if (!p->entry_active[static_cast<size_t>(row)])
      Report("the menu entry \"" + Utf8(entry) + "\" is inactive and cannot be used");
    // Rows of equal height start 3 pixels below y1, and the click goes to the middle of the row.
    // With y1 = 100, a height of 16 and row 2 that is 100 + 3 + 32 + 8 = 143.
    Click_At((p->x1 + p->x2) / 2, p->y1 + 3 + row * p->row_height + p->row_height / 2);
  }

  void Mouse(const std::vector<Token>& t) {
    // i is the next word to read. The optional word sheet moves it on by one, so the same indices
    // serve both forms. With the top sheet at (100, 50), mouse sheet 10 20 click clicks at (110,
    // 70).
    size_t i = 1;
    int dx = 0, dy = 0;
    if (i < t.size() && t[i].text == "sheet") {
      int x1, y1, x2, y2;
      if (!PS_Sheet_Rect(PS_Top_Sheet(), &x1, &y1, &x2, &y2)) Report("no sheet is open");
      dx = x1;
      dy = y1;
      ++i;
    }
    int x = 0, y = 0;
    // The count is tested first, as t[i + 1] must exist before it is read.
    if (i + 2 > t.size() || !Read_Int(t[i].text, &x) || !Read_Int(t[i + 1].text, &y))
      Report("write: mouse [sheet] X Y [move|click|press|release|double|right]");
    x += dx;
    y += dy;
    const std::string action = i + 2 < t.size() ? t[i + 2].text : "move";
    if (i + 3 < t.size()) Report("too many words");
    const int left = M_LEFT;
    if (action == "move") {
      // Carries the present state of the left button, so a move between press and release goes on
      // as a drag.
      Vuk_Post_Mouse(x, y, left, 0);
    } else if (action == "click") {
      Click_At(x, y);
    } else if (action == "press") {
      Vuk_Post_Mouse(x, y, 0, 0);
      Vuk_Post_Mouse(x, y, 1, 0);
    } else if (action == "release") {
      Vuk_Post_Mouse(x, y, 0, 0);
    } else if (action == "double") {
      // The whole double click, unlike tree activate: a full click first, then the marked press
      // and its release.
      Click_At(x, y);
      Vuk_Event e;
      e.kind = Vuk_Event::MOUSE;
      e.x = x;
      e.y = y;
      e.left = 1;
      e.double_click = 1;
      Vuk_Post_Event(e);
      Vuk_Post_Mouse(x, y, 0, 0);
    } else if (action == "right") {
      Vuk_Post_Mouse(x, y, 0, 0);
      Vuk_Post_Mouse(x, y, 0, 1);
      Vuk_Post_Mouse(x, y, 0, 0);
    } else {
      Report("unknown mouse action " + Utf8(action));
    }
  }

  void Expect(const std::vector<Token>& t) {
    if (t.size() < 2) Report("write: expect message|value|text|sheets ...");
    const std::string what = t[1].text;
    if (what == "message") {
      if (t.size() != 3) Report("write: expect message \"text\"");
      const auto& lines = Transcript_Lines();
      // Transcript lines are searched as UTF-8, so the script's text is converted first. A part of
      // the message is enough, but upper and lower case count.
      const std::string wanted = Utf8(t[2].text);
      for (size_t i = messages_seen_; i < lines.size(); ++i) {
        if (lines[i].rfind("message ", 0) == 0 && lines[i].find(wanted) != std::string::npos) {
          // The mark moves behind the hit, so a message matches once and in the order shown. After
          // A, B and C, expecting B and then C works, but A can no longer be found.
          messages_seen_ = i + 1;
          return;
        }
      }
      Report("no message box with \"" + wanted + "\" was shown since the last check");
    } else if (what == "value") {
      if (t.size() != 4) Report("write: expect value \"label\" value");
      const Target target = Resolve(t[2], nullptr);
      const std::string shown = Value_Of(target);
      const std::string wanted = t[3].text;
      double a = 0, b = 0;
      // Two numbers are compared with a tolerance of 1e-9 that grows with the wanted value above
      // 1, so "1,50" equals 1.5, and at 2000000 a difference of 0.002 still passes. If either is
      // no number, both are compared as labels.
      const bool same = Read_Double(shown, &a) && Read_Double(wanted, &b)
                            ? std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b))
                            : Fold(shown) == Fold(wanted);
      if (!same)
        Report(target.what + " shows \"" + Utf8(shown) + "\", not \"" + Utf8(wanted) + "\"");
    } else if (what == "text") {
      if (t.size() != 3) Report("write: expect text \"text\"");
      if (!Find_Screen_Text(t[2].text))
        Report("the screen shows no text \"" + Utf8(t[2].text) + "\"");
    } else if (what == "sheets") {
      int n = 0;
      if (t.size() != 3 || !Read_Int(t[2].text, &n)) Report("write: expect sheets N");
      if (PS_Sheet_Count() != n) Report(Vuk_Format("%d sheets are open", PS_Sheet_Count()));
    } else {
      Report("expect takes message, value, text or sheets");
    }
  }

  void Snapshot(const std::string& name) {
    std::string path = Vuk_Snapshot(name);
    // Only the fallback below writes a transcript event here.
    if (!path.empty()) return;
    std::error_code ec;
    auto dir = std::filesystem::temp_directory_path(ec) / "mora-script";
    if (ec) Report("no directory for the snapshot");
    // An error from this call is not looked at; if the directory is missing, writing the picture
    // fails and is reported.
    std::filesystem::create_directories(dir, ec);
    path = (dir / (Vuk_Snapshot_Label(name) + ".png")).string();
    if (!Vuk_Write_Screen_Png(path.c_str())) Report("the snapshot cannot be written to " + path);
    Transcript_Event("snapshot", Utf8_To_Cp850(path));
  }

  std::vector<Line> lines_;
  std::string name_;
  // The first line not yet taken; it only grows.
  size_t next_ = 0;
  int idle_ticks_ = 0;  // timed waits that pass without input
  // The line that messages blame. It may point into lines_, which therefore must not change after
  // construction.
  const Line* current_ = nullptr;
  bool ended_ = false;
  // The rest of actions already begun, oldest first; an ordinary wait runs one of them before any
  // new line.
  std::deque<std::function<void()>> stages_;
  std::deque<Line> pending_answers_;
  // Index of the first transcript line that expect message has not passed yet.
  size_t messages_seen_ = 0;
  size_t boxes_seen_ = 0;
  std::string wait_;
};

void Script_State::Reset() {
  // Detached before the deletion, as the event layer would otherwise hold a pointer to a deleted
  // object. A source that somebody else has set meanwhile is left alone.
  if (source && Vuk_Current_Event_Source() == source) Vuk_Set_Event_Source(nullptr);
  delete source;
  source = nullptr;
  locators.clear();
  next_locator = 1;
}
// Its initialiser registers the hook, so a state reset also ends the script and forgets the
// locators.
const int kScriptedUserRegistered = Register_State_Reset([] { g_script.Reset(); });

std::vector<Line> Split_Lines(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  size_t start = 0;
  // With <= a text that ends in a line break runs one round more; its empty rest is dropped below.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string line(
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t a = line.find_first_not_of(" \t");
    // A # counts as a comment only at the start of a line, so click #12 stays an action. For "a",
    // an empty line, "# x" and "  b" the result is a with number 1 and b with number 4.
    if (a != std::string::npos && line[a] != '#') lines.push_back(Line{number, line.substr(a)});
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

// Run when a locator is registered, so the list does not grow with the sheets opened and closed
// over time.
void Drop_Dead_Locators() {
  auto& l = g_script.locators;
  l.erase(std::remove_if(l.begin(), l.end(),
                         [](const Locator_Entry& e) { return !PS_Sheet_Alive(e.locator.sheet); }),
          l.end());
}

}  // namespace

void Start_Script(std::string_view text, std::string_view name) {
  (void)kScriptedUserRegistered;
  // A script still running is dropped without Finish, so its remaining lines are neither carried
  // out nor reported. The new text must be in the code page of the labels, as Start_Script does
  // not convert it.
  Stop_Script();
  g_script.source = new Script_Source(Split_Lines(text), std::string(name));
  Vuk_Set_Event_Source(g_script.source);
}

int Start_Script_File(const char* path) {
  if (!path) return 0;
  // Read byte for byte; Split_Lines takes off the carriage returns itself. If the file cannot be
  // opened, a script already running goes on undisturbed.
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  std::stringstream ss;
  ss << in.rdbuf();
  Start_Script(Utf8_To_Cp850(ss.str()), path);
  return 1;
}

int Start_Script_From_Environment() {
  // A source that is already set goes before the environment variable.
  if (Vuk_Current_Event_Source()) return 0;
  const char* path = std::getenv("VUK_SCRIPT");
  if (!path || !*path) return 0;
  if (Start_Script_File(path)) return 1;
  // A script that was named but cannot be read is a failure and not a 0, which means that none was
  // asked for.
  const std::string text = std::string("VUK_SCRIPT names a file that cannot be read: ") + path;
  Vuk_Input_Failure(text);
}

void Finish_Script() {
  if (!g_script.source) return;
  // If Finish throws, Stop_Script is not reached and the source stays set until the next
  // Stop_Script, Start_Script or state reset.
  g_script.source->Finish();
  Stop_Script();
}

void Stop_Script() {
  if (!g_script.source) return;
  if (Vuk_Current_Event_Source() == g_script.source) Vuk_Set_Event_Source(nullptr);
  delete g_script.source;
  g_script.source = nullptr;
}

// False as well when another source has taken over while the script object still exists.
bool Script_Running() { return g_script.source && Vuk_Current_Event_Source() == g_script.source; }

int Script_Line() { return g_script.source ? g_script.source->Line_Number() : 0; }

int Register_Script_Locator(const Script_Locator& locator) {
  Drop_Dead_Locators();
  const int h = g_script.next_locator++;
  // The callbacks and data are used whenever a label is resolved, so the owner has to unregister
  // before data goes away.
  g_script.locators.push_back(Locator_Entry{h, locator});
  return h;
}

void Unregister_Script_Locator(int handle) {
  auto& l = g_script.locators;
  l.erase(std::remove_if(l.begin(), l.end(),
                         [&](const Locator_Entry& e) { return e.handle == handle; }),
          l.end());
}

// Drops all fields of one owner at once, as several locators may share the same data pointer.
void Unregister_Script_Locators_Of(void* data) {
  auto& l = g_script.locators;
  l.erase(std::remove_if(l.begin(), l.end(),
                         [&](const Locator_Entry& e) { return e.locator.data == data; }),
          l.end());
}

std::string Describe_Screen_State() {
  std::string text;
  const int top = PS_Top_Sheet();
  if (!top) {
    text += "No sheet is open.\n";
  } else {
    text += Vuk_Format("Top sheet: \"%s\" (%d open)\n", Utf8(PS_Sheet_Title(top)).c_str(),
                       PS_Sheet_Count());
    text +=
        Vuk_Format("  %6s  %-11s  %-30s  %8s  %s\n", "id", "kind", "label", "activity", "value");
    for (const PS_Control_Info& c : PS_Sheet_Controls(top)) {
      std::string label = c.label;
      // A line break in a label would tear the table's row apart.
      std::replace(label.begin(), label.end(), '\n', ' ');
      // Padded while still in code page 850, where a character is one byte. A width given to the
      // format would count UTF-8 bytes, and each umlaut would shift the columns after it. Longer
      // labels are not cut.
      if (label.size() < 30) label.resize(30, ' ');
      text += Vuk_Format("  %6d  %-11s  %s  %8d  %s\n", c.id, c.kind_name, Utf8(label).c_str(),
                         c.activity, Utf8(c.value).c_str());
    }
  }
  if (const Vuk_Popup_Info* p = Vuk_Open_Popup()) {
    text += "Open " + p->kind + ":";
    for (const std::string& e : p->entries) text += " \"" + Utf8(e) + "\"";
    if (p->kind == "line editor") text += " \"" + Utf8(p->text) + "\"";
    text += "\n";
  }
  const auto& lines = Transcript_Lines();
  text += "Last transcript lines:\n";
  // The last 12 lines, or all if there are fewer: of 20 lines the output starts at index 8. The
  // comparison comes first because the unsigned difference would wrap around.
  const size_t from = lines.size() > 12 ? lines.size() - 12 : 0;
  for (size_t i = from; i < lines.size(); ++i) text += "  " + lines[i] + "\n";
  if (lines.empty()) text += "  (none kept)\n";
  return text;
}
