/*
 * Runs short scripts against small dialogs, questions, menus and timed waits, and compares what
 * the program did or which error the script raised. A script is started first, then ordinary
 * program code runs; whenever that code waits, the script supplies the input. A failing line
 * throws Script_Error out of the wait, which ends the program part early, and Under_Script turns
 * it into text a test can search. Screen, open sheets and transcript are shared by the whole
 * process, so the loops that open a sheet per case call Reset_All_State before each one.
 */
#include "platform/scripted_user.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "platform/canvas.h"
#include "platform/cp850.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/testing/test_files.h"
#include "platform/transcript.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace scripted_user_test {

// The dialog the cases drive: it runs until OK (1) or abbrechen (2) or
// another id the case asks for, and asks a question for id 4.
struct Dialog {
  double length = 2.5;
  char remark[21] = "keine";
  int active_flag = 1;
  double field = 7.0;
  int answers = 0;
  // Stays -1 until a question has been answered; a Script_Error thrown inside the question leaves
  // it and the count untouched.
  int last_answer = -1;
  // An extra id that ends Run, for cases that click something other than OK or abbrechen; -1 when
  // the case needs none.
  int stop_at = -1;

  void Build() {
    Define_Prop_Sheet(100, 100, 600, 450, 1, 1, "Prüfdialog", 20, 1);
    // The positions decide which label rule applies. "Länge" stands left of its field, at x 120
    // against 220; "Bemerkung" has the same x as its field and stands just above it, at y 185
    // against 190. Moving either one changes which lookup stage the cases exercise.
    Draw_Funny_Text_to_PS(120, 155, "Länge", 0, 2);
    Add_Float_to_PS(220, 140, 0, 1, &length, "%8.3f", 8);
    Draw_Funny_Text_to_PS(120, 185, "Bemerkung", 0, 2);
    Add_Text_to_PS(120, 190, 0, 1, remark, 20, 20);
    // The button shows a raster, so the word "abbrechen" reaches the script only through the
    // comment attached here.
    const int cancel = Add_Single_Button_to_PS(120, 410, 2, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
    Set_Comment_to_Button_PS(cancel, "abbrechen");
    Add_Single_Button_to_PS(550, 410, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
    // The fourth argument sets the activity: 1 can be clicked, -1 is inactive and 0 is hidden. The
    // refusal cases rely on ids 6 and 7 having these values.
    Add_Single_Button_to_PS(200, 410, 6, -1, 0, "gesperrt", 0);
    Add_Single_Button_to_PS(300, 410, 7, 0, 0, "verborgen", 0);
    // Two active buttons share one label, so a lookup by "Kopie" finds both at the same stage and
    // must list #3 and #5.
    Add_Single_Button_to_PS(400, 300, 3, 1, 0, "Kopie", 0);
    Add_Single_Button_to_PS(480, 300, 5, 1, 0, "Kopie", 0);
    Add_Single_Button_to_PS(120, 300, 4, 1, 0, "löschen", 0);
    // The tabs have no label of their own; each is found by the sheet text inside its x range.
    // "Berechnung" at x 400 falls in 391 to 480, so clicking that tab returns 10002.
    const int reg = Add_Register_to_PS(300, 130, 580, 280, 155);
    Add_Member_to_Register(reg, 10001, 300, 390);
    Add_Member_to_Register(reg, 10002, 391, 480);
    Draw_Funny_Text_to_PS(310, 150, "Orientierung", 0, 2);
    Draw_Funny_Text_to_PS(400, 150, "Berechnung", 0, 2);
    Set_ClickOutsideEvent_to_PS(55);
    // Clicking this rectangle makes Edit_Prop_Sheet return 20. The same corner, 320, 200, appears
    // in the locator's where function and in the Short_Edit_Float call of Run; the three must be
    // changed together, or the script clicks beside the field.
    Add_Escape_Area_to_PS(320, 200, 380, 215, 1, 20);  // the "view area" of the locator
    Activate_Prop_Sheet();
    Script_Locator loc;
    loc.label = "Feldwert";
    // Read after Activate_Prop_Sheet, when this dialog is the top sheet; the locator is used only
    // while that sheet is on top.
    loc.sheet = PS_Top_Sheet();
    loc.data = this;
    loc.where = [](void*, int* x1, int* y1, int* x2, int* y2) {
      *x1 = 320, *y1 = 200, *x2 = 380, *y2 = 215;
      return 1;
    };
    // Reads the field at the moment of the check, so an edit shows up without registering again.
    // The Dialog must therefore outlive any use of the locator. "%g" turns 7.0 into "7".
    loc.value = [](void* d, char* buf, int size) {
      return std::snprintf(buf, static_cast<size_t>(size), "%g", static_cast<Dialog*>(d)->field);
    };
    Register_Script_Locator(loc);
  }

  // Runs the sheet; returns the id that ended it.
  int Run() {
    // A Script_Error leaves this method from inside a wait, so Undefine_Prop_Sheet at the end is
    // reached only when the loop ends normally.
    Build();
    int id = 0;
    for (;;) {
      id = Edit_Prop_Sheet();
      if (id == 4) {
        Init_Message();
        Fill_Message("Objekte löschen?");
        last_answer = Answer_is_Yes(1);
        ++answers;
        continue;
      }
      // The click that returned 20 may still have the button down, so mouse events are taken until
      // it is released; only then does the line editor open and receive the typed value.
      if (id == 20) {  // as a view area edits its number field
        while (M_LEFT) Get_Mouse_Event();
        Short_Edit_Float(320, 200, "%g", &field);
        continue;
      }
      // Any other id, such as that of a field just edited, goes back to waiting on the same sheet.
      if (id == 1 || id == 2 || id == stop_at) break;
    }
    Undefine_Prop_Sheet();
    return id;
  }
};

struct Run_Result {
  // Keeps -1 when the script failed before Run returned.
  int id = -1;
  std::string error;  // empty when the script ran through
  std::string png;
  // Holds the values as they were when the run stopped, even after a failure, so a test can check
  // which lines had already taken effect.
  Dialog dialog;
};

// Runs the program's part under the script to its end; the script's error
// and its picture, both empty when the script ran through.
template <class Body>
void Under_Script(const std::string& script, Body body, std::string* error, std::string* png = nullptr) {
  // Finish_Script is inside the try because leftover actions and failing final checks are reported
  // from there too. The error string is written only on failure, so the caller must pass it in
  // empty. Exceptions other than Script_Error pass through.
  Start_Script(script);
  try {
    body();
    Finish_Script();
  } catch (const Script_Error& e) {
    *error = e.what();
    if (png) *png = e.png;
    Stop_Script();
  }
}

Run_Result Run_Script(const std::string& script, int stop_at = -1) {
  Run_Result r;
  r.dialog.stop_at = stop_at;
  Under_Script(script, [&] { r.id = r.dialog.Run(); }, &r.error, &r.png);
  return r;
}

TEST(ScriptedUser, LabelsAreFoundInOrder) {
  struct Case {
    const char* name;
    const char* script;
    int stop_at;
    int id;             // the id that ended the sheet
    const char* error;  // part of the error, "" for none
  };
  // The float is printed with "%8.3f", so 2.5 is shown as "   2.500", padded to eight characters.
  // The error quotes that padded text, while the passing check against 2.5 compares numbers.
  const Case cases[] = {
      {"a face's name", "click OK\n", -1, 1, ""},
      {"a comment", "click \"abbrechen\"\n", -1, 2, ""},
      {"case and blanks do not matter", "click \"  ABBRECHEN \"\n", -1, 2, ""},
      {"an id", "click #2\n", -1, 2, ""},
      {"a sheet text inside a tab", "tab \"Berechnung\"\n", 10002, 10002, ""},
      {"a sheet text left of a field", "expect value \"Länge\" 2.5\nclick OK\n", -1, 1, ""},
      {"a sheet text just above a field", "expect value \"Bemerkung\" keine\nclick OK\n", -1, 1,
       ""},
      {"a locator of a view-area field", "expect value \"Feldwert\" 7\nclick OK\n", -1, 1, ""},
      {"a wrong value", "expect value \"Länge\" 2.6\n", -1, -1, "shows \"   2.500\", not \"2.6\""},
      {"any text on the screen", "click \"Statuszeile\"\n", 55, 55, ""},
      {"ambiguous", "click \"Kopie\"\n", -1, -1,
       "is ambiguous:\n  #3 button \"Kopie\"\n  #5 button"},
      {"nothing", "click \"Gibtsnicht\"\n", -1, -1, "nothing on the screen is labelled"},
      {"an inactive control", "click \"gesperrt\"\n", -1, -1, "#6 button \"gesperrt\" is inactive"},
      {"a hidden control", "click #7\n", -1, -1, "#7 button \"verborgen\" is hidden"},
      {"the wrong sheet", "sheet \"Anderes\"\n", -1, -1, "the top sheet is \"Prüfdialog\""},
      {"an unknown verb", "drücke OK\n", -1, -1, "unknown verb"},
  };
  for (const Case& c : cases) {
    Reset_All_State();
    pxFgc(-9);
    // Drawn at x 20, left of the sheet's edge at 100, so clicking this text counts as a click
    // outside the sheet and returns 55.
    pxText(20, 600, "Statuszeile", -1);
    const Run_Result r = Run_Script(c.script, c.stop_at);
    // Rows with an error are judged by the message alone; their id column is not compared.
    if (*c.error) {
      // Reports are UTF-8, the literals here code page 850.
      EXPECT_NE(r.error.find(Cp850_To_Utf8(c.error)), std::string::npos) << c.name << "\n"
                                                                         << r.error;
    } else {
      EXPECT_EQ(r.error, "") << c.name;
      EXPECT_EQ(r.id, c.id) << c.name;
    }
  }
}

TEST(ScriptedUser, AFailureShowsTheSheetItsControlsAndAPicture) {
  const Run_Result r = Run_Script("click \"gesperrt\"\n");
  ASSERT_FALSE(r.error.empty());
  // Pure ASCII reads the same in code page 850 and UTF-8, so only expected texts with umlauts are
  // converted.
  EXPECT_NE(r.error.find("line 1: click \"gesperrt\""), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(Cp850_To_Utf8("Top sheet: \"Prüfdialog\"")), std::string::npos) << r.error;
  // The table row of the control: id, kind, label, activity, value.
  EXPECT_NE(r.error.find("     6  button       gesperrt                              -1"),
            std::string::npos)
      << r.error;
  EXPECT_NE(r.error.find("     0  float"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(Cp850_To_Utf8("Last transcript lines:\n  sheet open: Prüfdialog")),
            std::string::npos)
      << r.error;
  EXPECT_TRUE(std::filesystem::exists(r.png)) << r.png;
}

// The set line runs during the first wait. The sheet then waits again with no line left, and that
// second wait raises the error, after length has already become 3.
TEST(ScriptedUser, AScriptThatEndsWhileASheetWaitsFails) {
  const Run_Result r = Run_Script("set \"Länge\" 3\n");
  EXPECT_NE(r.error.find("the program waits for input (sheet); no input is left; the script has no "
                         "more actions"),
            std::string::npos)
      << r.error;
  EXPECT_NE(r.error.find(Cp850_To_Utf8("Top sheet: \"Prüfdialog\"")), std::string::npos) << r.error;
  EXPECT_DOUBLE_EQ(r.dialog.length, 3.0) << "the set before it took effect";
}

TEST(ScriptedUser, AnswersMeetQuestions) {
  struct Case {
    const char* name;
    const char* script;
    int answers;
    int last_answer;
    const char* error;
  };
  const Case cases[] = {
      {"yes", "click \"löschen\"\nanswer yes\nclick OK\n", 1, 1, ""},
      {"no", "click \"löschen\"\nanswer no\nclick OK\n", 1, 0, ""},
      {"two in a row", "click \"löschen\"\nanswer no\nclick \"löschen\"\nanswer yes\nclick OK\n", 2,
       1, ""},
      {"a question without answer", "click \"löschen\"\nclick OK\n", 1, 1,
       "a question was asked that the script does not answer: Objekte löschen?"},
      {"an answer without question", "click OK\nanswer yes\n", 0, -1, "this answer was not used"},
      {"not yes or no", "click \"löschen\"\nanswer vielleicht\n", 0, -1, "answer takes yes or no"},
  };
  for (const Case& c : cases) {
    Reset_All_State();
    const Run_Result r = Run_Script(c.script);
    // For failing rows the two answer columns are not compared, because the error ends the dialog.
    if (*c.error) {
      EXPECT_NE(r.error.find(Cp850_To_Utf8(c.error)), std::string::npos) << c.name << "\n"
                                                                         << r.error;
      continue;
    }
    EXPECT_EQ(r.error, "") << c.name;
    EXPECT_EQ(r.dialog.answers, c.answers) << c.name;
    EXPECT_EQ(r.dialog.last_answer, c.last_answer) << c.name;
  }
}

TEST(ScriptedUser, AQuestionBeforeAnySheetTakesTheNextLine) {
  // The program may ask before it waits anywhere (for example at start).
  Start_Script("answer no\n");
  Init_Message();
  Fill_Message("Gleiches Bauteil wie zuvor?");
  EXPECT_EQ(Answer_is_Yes(1), 0);
  Finish_Script();

  Reset_All_State();
  // The next line is an action, not an answer, so the question itself must raise the error instead
  // of taking a default.
  Start_Script("key ESC\n");
  Init_Message();
  Fill_Message("Speichern?");
  try {
    Answer_is_Yes(1);
    FAIL() << "a question the script does not answer must fail";
  } catch (const Script_Error& e) {
    EXPECT_NE(std::string(e.what()).find("does not answer: Speichern?"), std::string::npos) << e.what();
  }
  Stop_Script();
}

TEST(ScriptedUser, AnOfferMayGoByOnItsDefault) {
  // An offer the program makes on its own takes its default when the script
  // has no answer for it, and the transcript says so; an answer line still
  // answers it.
  // An offer that names the answer nobody gives takes that one instead of
  // its default.
  struct Case {
    const char* name;
    const char* script;
    int unanswered;  // -1: the default stands
    int answer;
    const char* transcript;
  };
  // Answer_is_Yes is called with default 1 throughout, so the 0 in the third row can only come
  // from Set_Message_Unanswered. The fourth row shows that an answer line outranks that setting.
  const Case cases[] = {
      {"no answer line", "key ESC\n", -1, 1, "Wiederholen? -> ja (Vorgabe, keine Antwort)"},
      {"answered", "answer no\n", -1, 0, "Wiederholen? -> nein (Skript)"},
      {"no answer line, nobody's answer no", "key ESC\n", 0, 0, "Wiederholen? -> nein (keine Antwort)"},
      {"answered yes, nobody's answer no", "answer yes\n", 0, 1, "Wiederholen? -> ja (Skript)"},
  };
  for (const Case& c : cases) {
    Reset_All_State();
    Start_Script(c.script);
    Init_Message();
    Fill_Message("Wiederholen?");
    if (c.unanswered < 0) Set_Message_Default_Stands();
    else Set_Message_Unanswered(c.unanswered);
    EXPECT_EQ(Answer_is_Yes(1), c.answer) << c.name;
    EXPECT_TRUE(Transcript_Contains(c.transcript)) << c.name;
    // Stops without checking, since the "key ESC" rows may still have their action pending and
    // Finish_Script would fail on it.
    Stop_Script();
  }
}

TEST(ScriptedUser, EditingVerbs) {
  // Sheet-relative 125, 45 plus the sheet corner 100, 100 gives 225, 145 on the screen, just
  // inside the float's box. The click opens its line editor, which "edit 5" needs. A decimal comma
  // is accepted, as in 4,75.
  const Run_Result r = Run_Script(
      "set \"Länge\" 4,75\n"
      "set \"Bemerkung\" \"Pfahl 1\"\n"
      "expect value \"Bemerkung\" \"Pfahl 1\"\n"
      "mouse sheet 125 45 click\n"  // the float's box: 220, 140 on the screen
      "edit 5\n"
      "expect value \"Länge\" 5.000\n"
      "click OK\n");
  EXPECT_EQ(r.error, "");
  EXPECT_DOUBLE_EQ(r.dialog.length, 5.0);
  EXPECT_STREQ(r.dialog.remark, "Pfahl 1");
}

// The click lands in the escape area, Run receives 20 and opens the line editor, and the typed 9,5
// is stored in field; the locator then reports it as "9.5".
TEST(ScriptedUser, SetReachesAViewAreaFieldThroughItsLocator) {
  const Run_Result r = Run_Script(
      "set \"Feldwert\" 9,5\n"
      "expect value \"Feldwert\" 9.5\n"
      "click OK\n");
  EXPECT_EQ(r.error, "");
  EXPECT_DOUBLE_EQ(r.dialog.field, 9.5);
}

int g_flag = 0;
int g_size_calls = 0;
// Hands over the address of the flag, so the flag must outlive this call; hence it is a global.
int On_Size(int, int) {
  ++g_size_calls;
  g_flag = 1;
  Set_Prop_Sheet_ReturnFlag(&g_flag);
  return 0;
}

TEST(ScriptedUser, ResizeWhileASheetWaits) {
  g_size_calls = 0;
  VUKSetSizeFct(On_Size);
  // The 0 makes Run stop on the 0 that Edit_Prop_Sheet returns once the flag is set; otherwise the
  // loop would wait again with no script line left.
  const Run_Result r = Run_Script("resize 1024 768\n", 0);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.id, 0) << "the sheet returned 0 once the return flag was set";
  EXPECT_EQ(g_size_calls, 1);
  // Checks both sizes in one number: 1024 * 10000 + 768 = 10240768, unambiguous while the height
  // stays below 10000.
  EXPECT_EQ(NPIXEL_X * 10000 + NPIXEL_Y, 10240768);
}

void Store_Choice() {}

TEST(ScriptedUser, MenusMessagesAndScreenTexts) {
  char a[] = "für Knoten", b[] = "für Stabpunkte";
  // The second value of an entry is its activity: 1 for the one that can be chosen, 0 for the one
  // that must refuse.
  MEN_TEXT_t entries[] = {{a, 1, nullptr, nullptr, 1, Store_Choice},
                          {b, 0, nullptr, nullptr, 2, Store_Choice}};
  MEN_HEAD_t menu{2, 14, 0, 0, 0, entries};
  Start_Script("menu \"für Knoten\"\n");
  EXPECT_EQ(Menue_Manager(&menu), 1);
  Finish_Script();
  Start_Script("menu \"für Stabpunkte\"\n");
  try {
    Menue_Manager(&menu);
    FAIL() << "an inactive entry refuses";
  } catch (const Script_Error& e) {
    EXPECT_NE(std::string(e.what()).find("is inactive"), std::string::npos) << e.what();
  }
  Stop_Script();
  // The text check can hold only after pxText has drawn, so these checks are carried out by
  // Finish_Script, once both the box and the text exist.
  Start_Script(
      "expect message \"Berechnung beendet\"\n"
      "expect text \"Statuszeile\"\n");
  PrintMessage("Berechnung beendet");
  pxFgc(-9);
  pxText(20, 600, "Statuszeile", -1);
  EXPECT_NO_THROW(Finish_Script());
  Start_Script("expect message \"Berechnung beendet\"\n");
  EXPECT_THROW(Finish_Script(), Script_Error) << "each box is found once";
}

TEST(ScriptedUser, SnapshotsStayInsideTheirFolder) {
  // With VUK_SNAPSHOT_DIR the snapshots go there, numbered; without it into
  // "mora-script" of the temporary directory. A name never leads out.
  struct Case {
    const char* name;
    bool snapshot_dir;
    // Dots and slashes of the requested name become underscores: the six characters of "../../"
    // give six underscores before the x.
    std::set<std::string> files;
  } cases[] = {
      {"snapshot folder", true, {"0001-______x.png", "0002-_abs_y.png"}},
      {"temporary folder", false, {"______x.png", "_abs_y.png"}},
  };
  for (const Case& c : cases) {
    testing_files::ScratchDir tmp;
    testing_files::ScratchDir shots;
    testing_files::EnvGuard tmpdir("TMPDIR", tmp.path().c_str());
    testing_files::EnvGuard dir("VUK_SNAPSHOT_DIR", c.snapshot_dir ? shots.path().c_str() : nullptr);
    Start_Script("snapshot \"../../x\"\nsnapshot \"/abs/y\"\n");
    EXPECT_NO_THROW(Finish_Script()) << c.name;
    const std::string folder = c.snapshot_dir ? shots.path() : tmp.path() + "/mora-script";
    EXPECT_EQ(testing_files::Entries(folder), c.files) << c.name;
    // Also looks at the temporary directory itself: it must stay empty when a snapshot folder is
    // set, and otherwise hold just the one subfolder.
    EXPECT_EQ(testing_files::Entries(tmp.path()),
              c.snapshot_dir ? std::set<std::string>{} : std::set<std::string>{"mora-script"})
        << c.name;
  }
}

// Two slide controls over 0.2 .. 2.0 in steps of 0.1, labelled by the
// sheet's texts left of them; the second inactive. The sheet runs until OK.
struct Slide_Run {
  double loads = 1.0, forces = 1.0;
  std::string error;
};

Slide_Run Run_Slide_Script(const std::string& script) {
  Slide_Run r;
  Under_Script(
      script,
      [&] {
        Define_Prop_Sheet(100, 100, 500, 300, 1, 1, "Schieber", 6, 1);
        Draw_Funny_Text_to_PS(120, 155, "Lasten", 0, 2);
        Add_Slide_Control_to_PS(220, 142, 150, 3, 1, &r.loads, 0.2, 2.0, 0.1);
        Draw_Funny_Text_to_PS(120, 195, "Kräfte", 0, 2);
        Add_Slide_Control_to_PS(220, 182, 150, 4, -1, &r.forces, 0.2, 2.0, 0.1);
        Add_Single_Button_to_PS(450, 260, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
        Activate_Prop_Sheet();
        // Every id except OK's is ignored, so moving a slide keeps the sheet open for the next
        // line.
        while (Edit_Prop_Sheet() != 1) {
        }
        Undefine_Prop_Sheet();
      },
      &r.error);
  return r;
}

TEST(ScriptedUser, SlideDragsTheThumbAndStepsBesideIt) {
  struct Case {
    const char* name;
    const char* script;
    double loads;
    const char* error;  // part of the error, "" for none
  };
  // Values lie on 0.2 + n * 0.1 and stop at the ends: 0.66 is 4.6 steps up, rounded to 5, giving
  // 0.7; 9 becomes 2.0. From 1.0, three steps up and one down give 1.2.
  const Case cases[] = {
      {"dragged to a value", "slide \"Lasten\" to 1.5\nexpect value \"Lasten\" 1.5\nclick OK\n", 1.5, ""},
      {"dragged between the steps: the nearest step", "slide #3 to 0.66\nclick OK\n", 0.7, ""},
      {"dragged past the end", "slide #3 to 9\nexpect value #3 2\nclick OK\n", 2.0, ""},
      {"stepped up three times and down once",
       "slide \"Lasten\" up 3\nexpect value \"Lasten\" 1.3\nslide \"Lasten\" down\nclick OK\n", 1.2, ""},
      {"stepped past the end", "slide #3 to 1.9\nslide #3 up 4\nclick OK\n", 2.0, ""},
      {"an inactive control", "slide \"Kräfte\" up\n", 1.0, "#4 slide \"\" is inactive"},
      {"not a slide control", "slide OK up\n", 1.0, "nothing on the screen is labelled \"OK\""},
      {"no value", "slide #3 to\n", 1.0, "write: slide \"label\" to VALUE"},
      {"no direction", "slide #3 sideways\n", 1.0, "write: slide"},
      {"no count", "slide #3 up 0\n", 1.0, "write: slide"},
  };
  for (const Case& c : cases) {
    Reset_All_State();
    const Slide_Run r = Run_Slide_Script(c.script);
    if (*c.error) {
      EXPECT_NE(r.error.find(Cp850_To_Utf8(c.error)), std::string::npos) << c.name << "\n" << r.error;
    } else {
      EXPECT_EQ(r.error, "") << c.name;
    }
    // Compared exactly, and in failing rows too, where the value must still be 1.0. Adding 0.1
    // twice to 1.0 in doubles gives 1.2000000000000002, so a control that merely accumulated steps
    // would fail here.
    EXPECT_EQ(r.loads, c.loads) << c.name;
    EXPECT_EQ(r.forces, 1.0) << c.name;
  }
}

TEST(ScriptedUser, ActionsLeftAtTheEndFail) {
  Start_Script("key ESC\n");
  try {
    Finish_Script();
    FAIL();
  } catch (const Script_Error& e) {
    EXPECT_NE(std::string(e.what()).find("left over"), std::string::npos) << e.what();
  }
  // The click after "end" would count as a leftover action if it were read.
  Start_Script("end\nclick OK\n");
  EXPECT_NO_THROW(Finish_Script()) << "nothing after end counts";
}

}  // namespace

namespace scripted_user_test {

// "ticks N" lets N timed waits pass; the next line's action then ends the wait.
TEST(ScriptedUserTicks, TimedWaitsPassWithoutInput) {
  Start_Script("ticks 3\nkey ESC\n", "ticks");
  int passed = 0;
  for (;;) {
    VUK_MESSAGE msg;
    InitVUKMessage(&msg);
    msg.entry[6] = 50;
    // Three waits return VUK_MSG_TIMED and are counted; the fourth receives the ESC and leaves the
    // loop. The queued key is then drained before Finish_Script.
    if (GetVUKMessage(VUK_MSG_TIMED | VUK_MSG_KEY, &msg) != VUK_MSG_TIMED) break;
    ++passed;
  }
  EXPECT_EQ(passed, 3);
  while (hitkey() != -1) getkey();
  Finish_Script();
}

}  // namespace scripted_user_test
