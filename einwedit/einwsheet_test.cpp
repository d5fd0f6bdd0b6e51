#include "einwedit/einwsheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "einwedit/einwset.h"
#include "einwedit/lastschema.h"
#include "nachweise/nwverw.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/treeview.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace einwsheet_test {

std::string Trimmed(const char* name) {
  std::string s = name;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

Einwirk_Model* Model() { return Get_Einwirk_Model(); }

Einwirk_Model_Einwirkung* Action(int number, int id, int cls = 2, int sub = 11) {
  Einwirk_Model_Einwirkung* a = New_Model_Einwirkung();
  a->number = number;
  a->id = id;
  a->action_class = cls;
  a->subclass = sub;
  Model()->max_action_id = std::max(Model()->max_action_id, id);
  return a;
}

Einwirk_Model_Lastfall* Load_Case(int number, Einwirk_Model_Einwirkung* action) {
  Einwirk_Model_Lastfall* lc = New_Model_Lastfall();
  lc->number = number;
  lc->id = number;
  lc->action = action;
  Model()->max_load_case_id = std::max(Model()->max_load_case_id, number);
  return lc;
}

// The controls of the management sheet before its last wait.
std::vector<PS_Control_Info> g_last;
// The screen's pixels under each of those controls, in the same order.
std::vector<std::string> g_pixels;
// The whole screen before the last wait, row by row, and the left end of
// the empty panel's first line then (-1 when not shown).
std::vector<int> g_screen;
int g_hint_left = -1;
// The tree's rows and the texts shown then.
std::vector<TreeView_Row> g_rows;
std::vector<Screen_Text> g_texts;
void Snapshot() {
  if (PS_Sheet_Title(PS_Top_Sheet()) != "Verwaltung der Einwirkungen") return;
  g_last = PS_Sheet_Controls(PS_Top_Sheet());
  g_pixels.clear();
  for (const PS_Control_Info& c : g_last) {
    std::string p;
    for (int y = c.y1; y <= c.y2; ++y)
      for (int x = c.x1; x <= c.x2; ++x) p += std::to_string(Vuk_Screen_Pixel(x, y)) + ",";
    g_pixels.push_back(p);
  }
  const Screen_Text* hint = Find_Screen_Text("Klicken Sie auf den nebenstehend");
  g_hint_left = hint ? hint->left : -1;
  g_rows = TreeView_Rows();
  g_texts = Screen_Texts();
  g_screen.assign(static_cast<size_t>(NPIXEL_X) * NPIXEL_Y, 0);
  for (int y = 0; y < NPIXEL_Y; ++y)
    for (int x = 0; x < NPIXEL_X; ++x) g_screen[static_cast<size_t>(y) * NPIXEL_X + x] = Vuk_Screen_Pixel(x, y);
}

// The screen's pixels of the rectangle, as Snapshot keeps them per control.
std::string Kept_Pixels(int x1, int y1, int x2, int y2) {
  std::string p;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) p += std::to_string(g_screen[static_cast<size_t>(y) * NPIXEL_X + x]) + ",";
  return p;
}

// Activities of the controls with the id, in the order made.
std::vector<int> Activities(int id) {
  std::vector<int> a;
  for (const PS_Control_Info& c : g_last)
    if (c.id == id) a.push_back(c.activity);
  return a;
}

int Run_Sheet(const std::string& script, Einwirk_Editor_Request* request = nullptr) {
  Init_Prop_Sheets();
  Set_CallSometimesFunc_to_PS(Snapshot);
  Start_Script(script);
  const int result = Edit_Einwirkungen_Sheet(request);
  Finish_Script();
  Set_CallSometimesFunc_to_PS(nullptr);
  Exit_Prop_Sheets();
  return result;
}

TEST(EinwirkSheetScriptTest, NewObjectsTakeTheNextNumberAndTheirDefaults) {
  Load_Case(1, Action(1, 1, 1, 1));
  Load_Case(2, Action(5, 5));
  Einwirk_Editor_Request request = Default_Einwirk_Request();
  request.ids[0] = 77;
  EXPECT_EQ(Run_Sheet("sheet \"Verwaltung der Einwirkungen\"\n"
                "click #2\n"
                "key ESC\n"
                "key ESC\n",
                &request),
            0);
  EXPECT_EQ(request.ids[0], 77) << "a cancelled sheet leaves the request";
  const Einwirk_Model_Einwirkung* a = Model()->actions.back();
  EXPECT_EQ(a->number, 6);
  EXPECT_EQ(a->id, 6);
  EXPECT_EQ(a->action_class, 2);
  EXPECT_EQ(a->subclass, 11);
  EXPECT_EQ(std::string(a->name), "neue Einwirkung         ");

  // Nothing selected: a new load case has no action; ending asks about it.
  EXPECT_EQ(Run_Sheet("click #3\n"
                "type \"frei\"\n"
                "key ENTER\n"
                "click #12\n"
                "answer no\n"
                "expect message \"Lastfälle ohne Einwirkungszuordnung werden beim Beenden gelöscht. Trotzdem beenden?\"\n"
                "click #12\n"
                "answer yes\n",
                &request),
            1);
  const Einwirk_Model_Lastfall* lc = Model()->load_cases.back();
  EXPECT_EQ(lc->action, nullptr);
  EXPECT_EQ(lc->number, 3);
  EXPECT_EQ(Trimmed(lc->name), "frei");
  EXPECT_EQ(request.ids[0], -1);
  EXPECT_EQ(request.ids[1], lc->id) << "the selection goes back";
  EXPECT_EQ(request.ids[2], -1);
}

TEST(EinwirkSheetScriptTest, FoldersNeedAnActionAndTheFirstActionIsPermanent) {
  EXPECT_EQ(Run_Sheet("click #7\n"
                "expect message \"Erzeugen Sie bitte zunächst eine Einwirkung\"\n"
                "click #2\nkey ESC\n"
                "click #2\nkey ESC\n"
                "key ESC\n"),
            0);
  EXPECT_TRUE(Model()->folders.empty());
  ASSERT_EQ(Model()->actions.size(), 2u);
  EXPECT_EQ(Model()->actions[0]->action_class, 1);
  EXPECT_EQ(Model()->actions[1]->action_class, 2);
  // Deleting both, the next new action is permanent again.
  Model()->max_action_id = 2;
  Einwirk_Editor_Request request = Default_Einwirk_Request();
  request.ids[0] = Model()->actions[1]->id;
  EXPECT_EQ(Run_Sheet("click #5\nanswer yes\n"
                "click #5\nanswer yes\n"
                "click #2\nkey ESC\n"
                "key ESC\n",
                &request),
            0);
  ASSERT_EQ(Model()->actions.size(), 1u);
  EXPECT_EQ(Model()->actions[0]->action_class, 1);
  EXPECT_EQ(Model()->actions[0]->number, 1);
}

TEST(EinwirkSheetScriptTest, DoubleNumbersAreAskedAboutAtTheEnd) {
  Einwirk_Model_Einwirkung* a = Action(1, 1);
  Load_Case(1, a);
  Load_Case(1, a)->id = 2;
  EXPECT_EQ(Run_Sheet("click #12\nanswer no\n"
                "expect message \"Mehrere Objekte tragen dieselbe Nummer. Trotzdem beenden?\"\n"
                "key ESC\n"),
            0);
}

TEST(EinwirkSheetScriptTest, ActionPanelUnderTheDisplayNorms) {
  Einwirk_Model_Einwirkung* a = Action(1, 1, 1, 1);
  Load_Case(1, a);
  Einwirk_Editor_Request request = Default_Einwirk_Request();
  request.ids[0] = 1;
  Set_Code_View(5);
  Run_Sheet("key ESC\n", &request);
  EXPECT_EQ(Activities(21), (std::vector<int>{1, 1, 0, 0, 1, 1, 0}));
  EXPECT_EQ(Activities(22), std::vector<int>(11, 0)) << "no subclass radio shows";

  Set_Code_View(0);
  a->action_class = 4;
  Run_Sheet("key ESC\n", &request);
  EXPECT_EQ(Activities(22), (std::vector<int>{-1, -1, -1, -1, -1, -1, -1, -1, 1, 1, 1}));
}

// The action panel's heading: its first word drawn a second time one pixel
// to the right, so that it stands bold.
TEST(EinwirkSheetScriptTest, TheActionPanelsHeadingWordIsBold) {
  Load_Case(1, Action(1, 1, 2, 1));
  Einwirk_Editor_Request request = Default_Einwirk_Request();
  request.ids[0] = 1;
  Set_Code_View(0);
  Run_Sheet("key ESC\n", &request);
  int heading_x = -1;
  std::vector<int> word_x;
  for (const Screen_Text& t : g_texts) {
    if (t.text == "Einwirkung   (Nummer und Bezeichnung)") heading_x = t.x;
    if (t.text == "Einwirkung") word_x.push_back(t.x);
  }
  ASSERT_GE(heading_x, 0) << "the heading is not shown";
  EXPECT_EQ(word_x, std::vector<int>{heading_x + 1});
}

// The display options open with the pointer on their cancel button, at
// (24, 169) from the sheet's corner.
int g_options_x1 = -1, g_options_y1 = -1, g_mouse_x = -1, g_mouse_y = -1;
void Options_Snapshot() {
  const int sheet = PS_Top_Sheet();
  if (PS_Sheet_Title(sheet) != "Darstellungsoptionen" || g_mouse_x >= 0) return;
  int x2 = 0, y2 = 0;
  PS_Sheet_Rect(sheet, &g_options_x1, &g_options_y1, &x2, &y2);
  msStat(&g_mouse_x, &g_mouse_y);
}

TEST(EinwirkSheetScriptTest, TheDisplayOptionsOpenWithThePointerOnCancel) {
  Load_Case(1, Action(1, 1, 2, 1));
  Set_Code_View(0);
  Init_Prop_Sheets();
  Set_CallSometimesFunc_to_PS(Options_Snapshot);
  Start_Script("click #17\nkey ESC\nkey ESC\n");
  Edit_Einwirkungen_Sheet(nullptr);
  Finish_Script();
  Set_CallSometimesFunc_to_PS(nullptr);
  Exit_Prop_Sheets();
  ASSERT_GE(g_options_x1, 0) << "the display options did not open";
  EXPECT_EQ(g_mouse_x - g_options_x1, 24);
  EXPECT_EQ(g_mouse_y - g_options_y1, 169);
  EXPECT_EQ(Code_View(), 0) << "cancelled: the norm stays";
}

// The class labels of the action panel: the accidental class red
// (200, 0, 0), the earthquake class blue (0, 0, 200), the others black;
// under the Eurocode norm the accidental class keeps its red.
TEST(EinwirkSheetScriptTest, AccidentalAndEarthquakeClassLabelsHaveTheirColours) {
  Load_Case(1, Action(1, 1, 2, 11));
  Einwirk_Editor_Request request = Default_Einwirk_Request();
  request.ids[0] = 1;
  struct Label {
    const char* text;
    int rgb;
  };
  const struct Case {
    int norm;
    std::vector<Label> labels;
  } cases[] = {{0, {{"Sonderlast", 0xC80000}, {"Erdbeben", 0x0000C8}, {"Vorspannung", 0}, {"Zwang", 0}}},
               {1, {{"Sonderlast", 0xC80000}}}};
  for (const Case& c : cases) {
    Set_Code_View(c.norm);
    Run_Sheet("key ESC\n", &request);
    for (const Label& l : c.labels) {
      int rgb = -1;
      for (const Screen_Text& t : g_texts)
        if (t.text == l.text) rgb = t.rgb;
      EXPECT_EQ(rgb, l.rgb) << l.text << " under norm " << c.norm;
    }
  }
}

// The colour (as 0xRRGGBB) of the panel texts the sheet shows before its
// first wait; -1 for a text not on the screen.
std::vector<int> g_text_rgb;
const char* const kImperfectionTexts[] = {"Knickform zur", "Eigenform  .", "Kriechzahl f", "Dauerlast rep",
                                          "Imperfektionstyp"};
void Texts_Seen() {
  if (!g_text_rgb.empty()) return;
  for (const char* t : kImperfectionTexts) {
    const Screen_Text* seen = Find_Screen_Text(t);
    g_text_rgb.push_back(seen ? seen->rgb : -1);
  }
  // Last: whether the heading's word stands once more, alone, one pixel
  // right of the heading.
  const Screen_Text* heading = Find_Screen_Text("Imperfektion   (Nummer");
  int bold = 0;
  for (const Screen_Text& t : Find_Screen_Texts("Imperfektion"))
    if (heading && t.text == "Imperfektion" && t.x == heading->x + 1 && t.y == heading->y) bold = 1;
  g_text_rgb.push_back(bold);
}

// The values of an imperfection's eigenform count for kind 2 only: under
// any other kind their labels are grey (140, 140, 140); the type's heading
// stays in the sheet's colour.
TEST(EinwirkSheetScriptTest, ImperfectionLabelsAreGreyUnlessTheKindIsTheEigenform) {
  Load_Case(1, Action(1, 1));
  Einwirk_Model_Imperfektion* imp = New_Model_Imperfektion();
  imp->number = imp->id = 1;
  Model()->max_imperfection_index = 1;
  Einwirk_Editor_Request request = Default_Einwirk_Request();
  request.ids[2] = 1;
  const int grey = 0x8C8C8C;
  for (const int kind : {1, 2}) {
    imp->kind = kind;
    g_text_rgb.clear();
    Init_Prop_Sheets();
    Set_CallSometimesFunc_to_PS(Texts_Seen);
    Start_Script("key ESC\n");
    Edit_Einwirkungen_Sheet(&request);
    Finish_Script();
    Set_CallSometimesFunc_to_PS(nullptr);
    Exit_Prop_Sheets();
    ASSERT_EQ(g_text_rgb.size(), std::size(kImperfectionTexts) + 1);
    EXPECT_EQ(g_text_rgb.back(), 1) << "the heading's word drawn again one pixel to the right (bold)";
    g_text_rgb.pop_back();
    for (size_t i = 0; i < g_text_rgb.size(); ++i) {
      ASSERT_NE(g_text_rgb[i], -1) << kImperfectionTexts[i];
      const bool greyed = kind != 2 && i + 1 < g_text_rgb.size();
      EXPECT_EQ(g_text_rgb[i] == grey, greyed) << kImperfectionTexts[i] << " kind " << kind;
    }
  }
}

TEST(EinwirkSheetScriptTest, SubclassSetsTheAutomaticLoadDurationAndNamesLoseApostrophes) {
  Set_KLED_Option(1);
  Einwirk_Model_Einwirkung* a = Action(1, 1, 2, 11);
  Load_Case(1, a);
  Einwirk_Editor_Request request = Default_Einwirk_Request();
  request.ids[0] = 1;
  EXPECT_EQ(Run_Sheet("click \"Schneelast\"\n"
                "set #20 \"Peter's\"\n"
                "click #12\n",
                &request),
            1);
  EXPECT_EQ(a->subclass, 7);
  EXPECT_EQ(a->kled, 3);
  EXPECT_EQ(std::string(a->name), "Peter`s                 ");
  Set_Nw_Site_Altitude(1);
  a->subclass = 11;
  Run_Sheet("click \"Schneelast\"\nclick #12\n", &request);
  EXPECT_EQ(a->kled, 2) << "above NN + 1000 m";
}

TEST(EinwirkSheetScriptTest, AssistantBuildsTheFirstStructure) {
  const int offers[5] = {1, 0, 0, 0, 0};
  Set_Lastschema_Offers(offers, 0, 5);
  EXPECT_EQ(Run_Sheet("sheet \"Assistent zur Laststrukturierung\"\n"
                "click #2\n"
                "sheet \"Assistent zur Laststrukturierung\"\n"
                "set \"ständige Lasten\" 1\n"
                "set \"Windlasten\" 2\n"
                "click #2\n"
                "sheet \"Verwaltung der Einwirkungen\"\n"
                "click \"schließen\"\n"),
            1)
      << "the close box ends as \"Bearbeitung beenden\" and keeps the assistant's work";
  testing_files::Stream block(testing_files::Written([](FILE* f) { Write_Einwirk_Block(f); }));
  Free_Einwirk_Model();
  ASSERT_EQ(Read_Einwirk_Block(block.f), 1);
  const auto& m = *Model();
  ASSERT_EQ(m.actions.size(), 2u);
  EXPECT_EQ(Trimmed(m.actions[0]->name), "ständige Lasten");
  EXPECT_EQ(m.actions[0]->action_class, 1);
  EXPECT_EQ(Trimmed(m.actions[1]->name), "Windlasten");
  EXPECT_EQ(m.actions[1]->action_class, 2);
  EXPECT_EQ(m.actions[1]->subclass, 8);
  ASSERT_EQ(m.load_cases.size(), 3u);
  EXPECT_EQ(Trimmed(m.load_cases[0]->name), "Eigengewicht (1)");
  EXPECT_EQ(m.load_cases[0]->action, m.actions[0]);
  for (int i : {1, 2}) {
    EXPECT_EQ(Trimmed(m.load_cases[i]->name), i == 1 ? "Windlast (1)" : "Windlast (2)");
    EXPECT_EQ(m.load_cases[i]->kind, 2);
    EXPECT_EQ(m.load_cases[i]->group, 1);
    EXPECT_EQ(m.load_cases[i]->action, m.actions[1]);
  }
  EXPECT_EQ(Trimmed(m.group_names[0]), "A: unterschiedliche Windrichtungen");
}

TEST(EinwirkSheetScriptTest, CancellingTheAssistantLeavesTheModelEmpty) {
  const int offers[5] = {1, 0, 0, 0, 0};
  Set_Lastschema_Offers(offers, 0, 5);
  EXPECT_EQ(Run_Sheet("click \"abbrechen\"\nsheet \"Verwaltung der Einwirkungen\"\nkey ESC\n"), 0);
  EXPECT_TRUE(Model()->actions.empty());
  EXPECT_EQ(Run_Sheet("click #2\nset \"Windlasten\" 2\nclick \"abbrechen\"\nkey ESC\n"), 0);
  EXPECT_TRUE(Model()->actions.empty());
  EXPECT_TRUE(Model()->load_cases.empty());
}

TEST(EinwirkSheetScriptTest, TheLoadCaseLimitWarnsAndTheSheetStillEnds) {
  Set_Lastfall_Limit(0, "MORA");
  Load_Case(1, Action(1, 1));
  EXPECT_EQ(Run_Sheet("click #12\nexpect message \"Lastfälle auf maximal 0. Es sind aktuell 1 Lastfälle definiert.\"\n"), 1);
}

// The toolbar: fifteen buttons of 32 x 25 pixels side by side in the
// order of the commands, none over its neighbour, each showing its own
// pictogram (blank faces would look alike).
TEST(EinwirkSheetScriptTest, ToolbarButtonsShowTheirPictograms) {
  EXPECT_EQ(Run_Sheet("key ESC\n"), 0);
  const int order[15] = {1, 2, 7, 3, 4, 18, 5, 17, 8, 6, 14, 9, 10, 11, 12};
  std::vector<std::string> faces;
  int right = -1;
  for (int id : order) {
    // The toolbar's buttons come before the panels' controls.
    size_t i = 0;
    while (i < g_last.size() && !(g_last[i].id == id && g_last[i].kind == PS_BUTTON)) ++i;
    ASSERT_LT(i, g_last.size()) << "button " << id;
    const PS_Control_Info& c = g_last[i];
    EXPECT_EQ(c.x2 - c.x1, 32) << "button " << id;
    EXPECT_EQ(c.y2 - c.y1, 25) << "button " << id;
    EXPECT_GT(c.x1 - 1, right + 1) << "button " << id << " lies over its left neighbour";
    right = c.x2;
    faces.push_back(g_pixels[i]);
  }
  for (size_t a = 0; a < faces.size(); ++a)
    for (size_t b = a + 1; b < faces.size(); ++b)
      EXPECT_NE(faces[a], faces[b]) << "buttons " << order[a] << " and " << order[b] << " look alike";
}

// With no object selected the panel shows, left of its text "Klicken Sie
// auf den nebenstehend / dargestellten Button", the new-action button as it
// stands in the button row, with an arrow up towards that row; once there
// are actions, also an arrow left to the tree.
TEST(EinwirkSheetScriptTest, TheEmptyPanelShowsTheButtonItTalksAbout) {
  struct Case {
    const char* name;
    bool with_action;
  };
  for (const Case c : {Case{"no action", false}, Case{"one action", true}}) {
    SCOPED_TRACE(c.name);
    Reset_All_State();
    if (c.with_action) Action(1, 1);
    ASSERT_EQ(Run_Sheet("key ESC\n"), 0);
    size_t i = 0;
    while (i < g_last.size() && !(g_last[i].id == 2 && g_last[i].kind == PS_BUTTON)) ++i;
    ASSERT_LT(i, g_last.size());
    const PS_Control_Info& button = g_last[i];
    // The sheet's corner from the button's place (x0 + 47, y0 + 38); the
    // panel's x origin lies 72 right of it.
    const int x0 = button.x1 - 47, y0 = button.y1 - 38, px = x0 + 72;
    ASSERT_GE(g_hint_left, 0) << "the empty panel does not show";
    // Centred at (305, 145) of the panel, ending left of the text.
    const int w = button.x2 - button.x1, h = button.y2 - button.y1;
    const int left = px + 305 - (w + 1) / 2, top = y0 + 145 - (h + 1) / 2;
    EXPECT_LT(left + w, g_hint_left);
    EXPECT_TRUE(Kept_Pixels(left, top, left + w, top + h) == g_pixels[i]) << "not the new-action button's picture";
    auto black = [&](int x, int y) { return g_screen[static_cast<size_t>(y) * NPIXEL_X + x] == 0; };
    EXPECT_TRUE(black(px + 305, top - 10) && black(px + 305, y0 + 100)) << "no arrow up to the button row";
    EXPECT_EQ(black(px + 290, y0 + 217) && black(px + 275, y0 + 217), c.with_action) << "the arrow to the tree";
  }
}

// Where a panel's text refers to a folder ("siehe", "Lastfalltyp siehe
// Ordner", "Dieser Ordner enthält Lastfälle"), it shows the picture the tree
// shows in that folder's row, centred at the place given, between the text
// before it and the name after it; without a folder to refer to, the place
// stays empty.
TEST(EinwirkSheetScriptTest, PanelsShowTheFolderPictureOfTheTree) {
  struct Case {
    const char* selected;  // the tree row clicked
    int cx, cy;            // the picture's centre on the panel
    const char* tree_row;  // the row whose picture it is; null: none shown
    const char* before;    // the text left of it, null for none
    const char* after;     // the text right of it
    int line;              // the panel line (y) of the texts
  };
  const Case cases[] = {
      {"Unterordner", 321, 451, "Unterordner", "siehe", "Oberordner", 456},
      {"Oberordner", 321, 451, nullptr, nullptr, nullptr, 0},
      {"1: im Unterordner", 292, 285, "Unterordner", nullptr, "Unterordner", 290},
      {"2: frei", 292, 285, nullptr, nullptr, nullptr, 0},
      {"Lastfälle ohne Nachweis", 290, 145, "Lastfälle ohne Nachweis", nullptr, "Dieser Ordner enthält", 145},
  };
  auto name = [](char* field, size_t size, const char* text) {
    std::memset(field, ' ', size - 1);
    std::memcpy(field, text, std::strlen(text));
    field[size - 1] = 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    Reset_All_State();
    Einwirk_Model_Einwirkung* a = Action(1, 1);
    Einwirk_Model_Ordner* top = New_Model_Ordner();
    top->action = a;
    name(top->name, sizeof top->name, "Oberordner");
    Einwirk_Model_Ordner* sub = New_Model_Ordner();
    sub->action = a;
    sub->parent = top;
    name(sub->name, sizeof sub->name, "Unterordner");
    Einwirk_Model_Lastfall* in = Load_Case(1, a);
    in->folder = sub;
    name(in->name, sizeof in->name, "im Unterordner");
    name(Load_Case(2, a)->name, kModelNameSize, "frei");
    name(Load_Case(3, nullptr)->name, kModelNameSize, "ohne");
    ASSERT_EQ(Run_Sheet("tree select \"" + std::string(c.selected) + "\"\nkey ESC\n"), 0);
    size_t i = 0;
    while (i < g_last.size() && !(g_last[i].id == 2 && g_last[i].kind == PS_BUTTON)) ++i;
    ASSERT_LT(i, g_last.size());
    // The panel's origin from the new-action button at (x0 + 47, y0 + 38).
    const int px = g_last[i].x1 - 47 + 72, y0 = g_last[i].y1 - 38;
    const int x = px + c.cx, y = y0 + c.cy;
    // The tree draws its 9 x 9 pictures centred 10 left of the row's text.
    const std::string shown = Kept_Pixels(x - 4, y - 4, x + 4, y + 4);
    if (!c.tree_row) {
      std::string blank;
      for (int k = 0; k < 81; ++k) blank += std::to_string(g_screen[static_cast<size_t>(y) * NPIXEL_X + x]) + ",";
      EXPECT_EQ(shown, blank) << "a picture where there is no folder";
      continue;
    }
    const TreeView_Row* row = nullptr;
    for (const TreeView_Row& r : g_rows)
      if (r.text == c.tree_row) row = &r;
    ASSERT_NE(row, nullptr);
    const int tx = row->text_x - 10, ty = row->centre_y;
    EXPECT_EQ(shown, Kept_Pixels(tx - 4, ty - 4, tx + 4, ty + 4)) << "not the tree's picture of " << c.tree_row;
    auto on_panel = [&](const char* text) {
      for (const Screen_Text& t : g_texts)
        if (t.text.find(text) != std::string::npos && t.left >= px + 263 && t.y == y0 + c.line) return t;
      ADD_FAILURE() << "\"" << text << "\" not on the panel";
      return Screen_Text{};
    };
    if (c.before) {
      EXPECT_LT(on_panel(c.before).right, x - 4);
    }
    const Screen_Text after = on_panel(c.after);
    EXPECT_GT(after.left, x + 4);
    EXPECT_LE(after.top, y + 4);
    EXPECT_GE(after.bottom, y - 4) << "not on the line of the name";
  }
}

// A number typed beyond what its field shows is answered at the field and
// the old number stays; 1e200 would not even fit the record (it became 0).
TEST(EinwirkSheetScriptTest, AHugeNumberIsRefusedAtItsFieldWithTheBoundsMessage) {
  struct Case {
    const char* name;
    int kind;  // 0 action, 1 load case, 2 imperfection (the request's slot)
    int field;
    const char* message;
    int largest;
  };
  const Case cases[] = {
      {"action", 0, 19, "HINWEIS: Die Nummer der Einwirkung darf den Wert 999 nicht überschreiten", 999},
      {"load case", 1, 29, "HINWEIS: Die Nummer des Lastfalls darf den Wert 9999 nicht überschreiten", 9999},
      {"imperfection", 2, 39, "HINWEIS: Die Nummer der Imperfektion darf den Wert 9999 nicht überschreiten", 9999},
  };
  for (const Case& c : cases) {
    Reset_All_State();
    Einwirk_Model_Einwirkung* a = Action(4, 4);
    Einwirk_Model_Lastfall* lc = Load_Case(5, a);
    Einwirk_Model_Imperfektion* imp = New_Model_Imperfektion();
    imp->number = imp->id = 6;
    Model()->max_imperfection_index = 6;
    int* const number[] = {&a->number, &lc->number, &imp->number};
    Einwirk_Editor_Request request = Default_Einwirk_Request();
    request.ids[c.kind] = c.kind == 0 ? a->id : c.kind == 1 ? lc->id : imp->id;
    const int old = *number[c.kind];
    const std::string f = "#" + std::to_string(c.field);
    EXPECT_EQ(Run_Sheet("set " + f + " 1e200\n"
                        "expect message \"" + c.message + "\"\n"
                        "expect value " + f + " " + std::to_string(old) + "\n"
                        "click #12\n",
                        &request),
              1)
        << c.name;
    EXPECT_EQ(*number[c.kind], old) << c.name;
    // The largest number the field shows is taken.
    Run_Sheet("set " + f + " " + std::to_string(c.largest) + "\nclick #12\n", &request);
    EXPECT_EQ(*number[c.kind], c.largest) << c.name;
  }
}

// The names sheet of the alternative groups: the letters are a greyed column
// (a click on one edits nothing), the names are taken trimmed after "X: ",
// and the pointer starts on "cancel" at (18, 217) of the sheet.
std::vector<std::string> g_group_texts;
int g_group_pointer_x = -1, g_group_pointer_y = -1;
void Groups_Seen() {
  if (PS_Sheet_Title(PS_Top_Sheet()) != "Bezeichnungen der alternativen Gruppen") return;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
  PS_Sheet_Rect(PS_Top_Sheet(), &x1, &y1, &x2, &y2);
  if (g_group_pointer_x < 0) {
    msStat(&mx, &my);
    g_group_pointer_x = mx - x1;
    g_group_pointer_y = my - y1;
  }
  g_group_texts.clear();
  for (const Screen_Text& t : Screen_Texts()) g_group_texts.push_back(t.text);
}

TEST(EinwirkSheetScriptTest, TheGroupNamesSheetKeepsItsLettersAndTakesTrimmedNames) {
  Reset_All_State();
  g_group_pointer_x = g_group_pointer_y = -1;
  Init_Prop_Sheets();
  Set_CallSometimesFunc_to_PS(Groups_Seen);
  // First a click into the letter of row A (the cell's left part) and a
  // typed "Q"; then the name of row B, with blanks around it.
  Start_Script("mouse sheet 14 48 click\n"
               "type \"Q\"\n"
               "key ENTER\n"
               "mouse sheet 60 65 click\n"
               "type \"  Wind links  \"\n"
               "key ENTER\n"
               "click #1\n");
  Alt_Group_Names_Sheet();
  Finish_Script();
  Set_CallSometimesFunc_to_PS(nullptr);
  Exit_Prop_Sheets();
  EXPECT_EQ(g_group_pointer_x, 18);
  EXPECT_EQ(g_group_pointer_y, 217);
  EXPECT_EQ(std::string(Get_Alt_Group_Text(1)), "Wind links");
  EXPECT_EQ(std::string(Get_Alt_Group_Text(0)), "");
  bool q_seen = false;
  for (const std::string& t : g_group_texts) q_seen = q_seen || t == "Q";
  EXPECT_FALSE(q_seen) << "the letter column took a typed text";
}

// The tree shows names without their padding blanks at the end; blanks at
// the start are part of the name.
TEST(EinwirkSheetScriptTest, TreeRowsKeepLeadingBlanksOfNames) {
  Reset_All_State();
  Einwirk_Model_Einwirkung* a = Action(1, 1);
  std::memcpy(a->name, "  Wind", 6);
  Einwirk_Model_Ordner* f = New_Model_Ordner();
  f->action = a;
  std::memcpy(f->name, " Ordner", 7);
  Einwirk_Model_Lastfall* lc = Load_Case(2, a);
  lc->folder = f;
  std::memcpy(lc->name, " links", 6);
  Run_Sheet("key ESC\n");
  std::vector<std::string> texts;
  for (const TreeView_Row& r : g_rows) texts.push_back(r.text);
  const std::vector<std::string> expected = {"Gesamte Belastung", "1:   Wind", " Ordner", "2:  links"};
  EXPECT_EQ(texts, expected);
}

}  // namespace einwsheet_test
