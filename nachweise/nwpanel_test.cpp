/*
 * Checks the tree, the element panels and the add, delete and options sheets by building small
 * models in memory, calling the panel functions directly and comparing the model, the tree and the
 * drawn screen afterwards. The fixture puts up one sheet holding the panels; helpers add
 * verifications, collectives and rules to the model. User input is scripted: a script or a message
 * answer has to be set before the call that waits for input, and the script is finished after it.
 * The model, tree, panel and settings are global state reached through accessor functions, so the
 * fixture resets it before and after each test. Picture positions are checked on recorded drawing
 * calls, texts on the screen contents or on view area items.
 */
#include "nachweise/nwpanel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "nachweise/nwdef.h"
#include "nachweise/nwtree.h"
#include "nachweise/testing/nw_testing.h"
#include "nachweise/xnchw.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/treeview.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace nwpanel_test {

// Collects the texts in the order the walk visits the elements, which lets a test compare the
// whole tree with one list. An item without text counts as an empty string, so it still shows up
// as an entry.
std::vector<std::string> Tree_Texts() {
  std::vector<std::string> out;
  applyToTreeViewElements(
      Xnchw_Tree().tree, -1, nullptr,
      [](TreeViewItem* item, void* data, int) {
        // The lambda captures nothing so that it can serve as a plain callback; the result vector
        // travels through the void pointer instead. Returning 1 lets the walk go on to the next
        // element.
        static_cast<std::vector<std::string>*>(data)->push_back(item->text ? item->text : "");
        return 1;
      },
      &out);
  return out;
}

std::string Selected_Text() {
  TreeViewElement* e = getTreeViewSelection(Xnchw_Tree().tree);
  TreeViewItem* item = e ? getTreeViewItem(e) : nullptr;
  return item && item->text ? item->text : "";
}

// A test sheet that holds the panels, at (10, 10).
class NwPanelTest : public ::testing::Test {
 protected:
  // Corner of the test sheet, also handed to Xnchw_Panels_Define. The panel origin lies 80 further
  // right, so panel positions are checked against (90, 10).
  static constexpr int kX = 10, kY = 10;
  // The order matters: the types must be defined before a helper looks one up, and the sheet must
  // exist before the panel controls are put on it and is activated only once they are there. A
  // failed ASSERT here keeps the test body from running at all.
  void SetUp() override {
    Reset_All_State();
    ASSERT_EQ(Xnchw_Ensure_Definitions(), 1);
    Init_Prop_Sheets();
    Define_Prop_Sheet(kX, kY, kX + 700, kY + 440, 1, 1, "Testblatt", 120, 1);
    Xnchw_Panels_Define(kX, kY);
    Activate_Prop_Sheet();
    Xnchw_Tree().aktiv = 1;
  }
  // The script is stopped first, so that a test that broke off halfway leaves none running for the
  // next one; the sheets go before the state is reset.
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
    Reset_All_State();
  }
  // Adds a verification of type 31. Bit 1 of flags makes it active; without it the panel shows the
  // deactivation warning. The name is padded with blanks to 50 bytes, and an umlaut in UTF-8 takes
  // two of them; the tree shows the name without the padding.
  Xnchw_Nachweis* Nachweis(int nummer, const char* name) {
    Xnchw_Nachweis* v = Xnchw_New_Nachweis();
    v->typ = Xnchw_Find_Typ(31);
    v->nummer = nummer;
    v->flags = 1;
    v->tree_state = 2;
    std::snprintf(v->name, sizeof v->name, "%-50s", name);
    return v;
  }
  // Adds an empty collective. The count is raised here by hand because creating the element does
  // not do it; a test that skips this leaves the list and n_lastkollektive disagreeing.
  Xnchw_Lastkollektiv* Kollektiv(Xnchw_Nachweis* v, int nummer) {
    Xnchw_Lastkollektiv* lk = Xnchw_New_Lastkollektiv(v);
    ++v->n_lastkollektive;
    lk->nummer = nummer;
    std::snprintf(lk->name, sizeof lk->name, "LK %d", nummer);
    return lk;
  }
  // Adds an extreme rule with art 2 and, as with the collectives, raises the owner's count by
  // hand.
  Xnchw_Extremierung* Regel(Xnchw_Nachweis* v, int nummer) {
    Xnchw_Extremierung* e = Xnchw_New_Extremierung(v);
    ++v->n_extremierungen;
    e->nummer = nummer;
    e->art = 2;
    std::snprintf(e->name, sizeof e->name, "Regel %d", nummer);
    return e;
  }
  // As a member it is constructed before SetUp runs, so the small definitions are in place when
  // Xnchw_Ensure_Definitions is called, and it lives until after TearDown.
  nw_testing::Definitionen d_{nw_testing::Kleine_Definitionen()};
};

// Rebuilds the tree for an empty model, for a selection that matches nothing, for one that matches
// in part and for a filter that rejects all types. The sel_ numbers are both input and output of
// the build: numbers that lead to no element come back as -1.
TEST_F(NwPanelTest, TheTreeShowsTheModelAndSelectsTheWantedElement) {
  Xnchw_Tree_Build(0);
  EXPECT_EQ(Tree_Texts(), std::vector<std::string>{"Nachweise"}) << "an empty model";
  // The blanks around the name must not reach the tree, which shows "1: Stütze".
  Xnchw_Nachweis* a = Nachweis(1, "  Stütze  ");
  Xnchw_Nachweis* b = Nachweis(2, "Riegel");
  Regel(b, 3);
  Kollektiv(b, 5);
  Kollektiv(a, 5);
  Xnchw_Tree_Clear(0);
  // Nothing matches: nothing selected, every wanted number gone.
  Xnchw().sel_nachweis = 7;
  Xnchw().sel_lastkollektiv = 5;
  Xnchw_Tree_Build(0);
  // The order comes from the model and not from the order of creation: each verification is
  // followed by its rules and then its collectives, although the elements of verification 2 were
  // added first.
  EXPECT_EQ(Tree_Texts(), (std::vector<std::string>{"Nachweise", "1: Stütze", "5: LK 5", "2: Riegel", "3: Regel 3",
                                                    "5: LK 5"}));
  EXPECT_EQ(getTreeViewSelection(Xnchw_Tree().tree), nullptr);
  EXPECT_EQ(Xnchw().sel_nachweis, -1);
  // Both verifications have a collective 5, but the number counts only within the wanted
  // verification, and there is no verification 7.
  EXPECT_EQ(Xnchw().sel_lastkollektiv, -1);
  // The collective 5 of verification 2, not the one of verification 1.
  Xnchw_Tree_Clear(0);
  Xnchw().sel_nachweis = 2;
  Xnchw().sel_lastkollektiv = 5;
  Xnchw().sel_extremierung = 9;
  Xnchw_Tree_Build(0);
  EXPECT_EQ(getTreeViewSelection(Xnchw_Tree().tree), b->lkom_head->tree_item);
  // Only the rule number 9, which does not exist, is dropped; the collective found keeps its
  // number.
  EXPECT_EQ(Xnchw().sel_lastkollektiv, 5);
  EXPECT_EQ(Xnchw().sel_extremierung, -1);
  // A filter that takes no kind leaves the root.
  Xnchw_Tree_Clear(0);
  Xnchw().typ_filter = [](int) { return 0; };
  Xnchw_Tree_Build(0);
  EXPECT_EQ(Tree_Texts(), std::vector<std::string>{"Nachweise"});
  // An element left out of the tree must not keep a pointer to an item of the earlier tree.
  EXPECT_EQ(a->tree_item, nullptr);
}

// Feeds events straight into the tree handler and checks that the current element, the panel shown
// and the stored selection number follow together.
TEST_F(NwPanelTest, ClickingAnItemShowsItsPanel) {
  Xnchw_Nachweis* v = Nachweis(1, "Stütze");
  Xnchw_Lastkollektiv* lk = Kollektiv(v, 4);
  Xnchw_Tree_Build(0);
  TreeView* tree = Xnchw_Tree().tree;
  auto* item = getTreeViewItem(static_cast<TreeViewElement*>(lk->tree_item));
  EXPECT_EQ(Xnchw_Tree_Event(tree, item, TREEVIEW_EVENT_CLICK, lk->tree_item), 0);
  EXPECT_EQ(Xnchw().akt_lastkollektiv, lk);
  EXPECT_EQ(Xnchw_Panel().shown, 2);
  // The click also stores the number, which is what a later Xnchw_Tree_Build selects by.
  EXPECT_EQ(Xnchw().sel_lastkollektiv, 4);
  // Closing a verification keeps that it is closed.
  auto* vi = getTreeViewItem(static_cast<TreeViewElement*>(v->tree_item));
  // The open event on a verification whose tree_state is 2 sets it to 0, and it makes the
  // verification current as a click would, so panel 0 replaces the collective's panel.
  Xnchw_Tree_Event(tree, vi, TREEVIEW_EVENT_OPEN, v->tree_item);
  EXPECT_EQ(v->tree_state, 0);
  EXPECT_EQ(Xnchw_Panel().shown, 0);
  auto* root = getTreeViewItem(getTreeViewParent(static_cast<TreeViewElement*>(v->tree_item)));
  Xnchw_Tree_Event(tree, root, TREEVIEW_EVENT_CLICK, getTreeViewParent(static_cast<TreeViewElement*>(v->tree_item)));
  EXPECT_EQ(Xnchw_Panel().shown, 4) << "the root shows the hint";
  // The root is no element of the model, so there is nothing to delete while it is selected.
  EXPECT_EQ(Xnchw_Panel().kein_loeschen, 1);
}

TEST_F(NwPanelTest, TheProductColumnDecidesInModeTwo) {
  Xnchw_Nachweis* v = Nachweis(1, "Stütze");
  Xnchw_Lastkollektiv* lk = Kollektiv(v, 1);
  // The last three values of an entry are faktor_1, faktor_2 and their product faktor. Row 1
  // starts with a faktor_2 of 0 to bring up the division by zero case; row 2 is consistent, 1.5 *
  // 2.0 = 3.0.
  lk->eintraege = new Xnchw_Lkom_Eintrag[2]{{3, 0, 2.0, 0.0, 0.0}, {4, 0, 1.5, 2.0, 3.0}};
  lk->n_eintraege = 2;
  Xnchw_Show_Lastkollektiv(lk);
  Xnchw_Set_Lkom_Tabellenmodus(2);
  // The product of row 1 typed: its faktor_2 0 becomes 1.
  Start_Script("mouse sheet 568 189 click\nedit 1.35\n", "table");
  // The sheet returns the table's id 42 after the edit. The model still has the old values then;
  // only Xnchw_Lkom_Take_Table carries the table over.
  EXPECT_EQ(Edit_Prop_Sheet(), 42);
  Finish_Script();
  Xnchw_Lkom_Take_Table();
  ASSERT_EQ(lk->n_eintraege, 2);
  EXPECT_EQ(lk->eintraege[0].lastfall, 3);
  EXPECT_DOUBLE_EQ(lk->eintraege[0].faktor, 1.35);
  // Mode 2 computes faktor_1 as faktor / faktor_2. With a faktor_2 of 0 that has no result, so it
  // is set to 1 and faktor_1 takes the whole product: 1.35 / 1 = 1.35.
  EXPECT_DOUBLE_EQ(lk->eintraege[0].faktor_2, 1.0);
  EXPECT_DOUBLE_EQ(lk->eintraege[0].faktor_1, 1.35);
  EXPECT_DOUBLE_EQ(lk->eintraege[1].faktor_1, 1.5) << "3.0 / 2.0";
  // Mode 1: the two factors, the product follows; the load-case column too.
  Xnchw_Set_Lkom_Tabellenmodus(1);
  // The click goes to row 2: rows are 14 pixels apart, and 203 is 14 below the 189 used for row 1.
  Start_Script("mouse sheet 420 203 click\nedit 4\n", "mode 1");
  EXPECT_EQ(Edit_Prop_Sheet(), 42);
  Finish_Script();
  Xnchw_Lkom_Take_Table();
  EXPECT_DOUBLE_EQ(lk->eintraege[1].faktor_1, 4.0);
  // Now the product is the derived value: 4.0 * 2.0 = 8.0, with faktor_2 unchanged.
  EXPECT_DOUBLE_EQ(lk->eintraege[1].faktor, 8.0);
}

// The picture call of `name` among the recorded calls; null when none.
const Px_Call* Picture_Call(const char* name) {
  // The search does not stop at a hit, so the latest drawing of the picture wins. The result
  // points into the recorded calls and must not be used after they are cleared.
  const Px_Call* found = nullptr;
  for (const Px_Call& c : Px_Calls())
    if (c.op == "pxDrawTransparentDIB" && c.text == name) found = &c;
  return found;
}

// The buttons with these ids, each with its hint among its names, lie side
// by side without overlapping, inside the rectangle.
void Expect_Buttons_In(const std::map<int, std::string>& hints, int x1, int y1, int x2, int y2) {
  std::vector<PS_Control_Info> buttons;
  for (const PS_Control_Info& c : PS_Sheet_Controls(PS_Top_Sheet()))
    if (hints.count(c.id) && c.kind == PS_BUTTON) buttons.push_back(c);
  // Catches a missing button as well as an id defined twice. ASSERT_EQ leaves only this helper,
  // which therefore has to return void; the calling test goes on.
  ASSERT_EQ(buttons.size(), hints.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    const PS_Control_Info& b = buttons[i];
    const std::string& hint = hints.at(b.id);
    EXPECT_NE(std::find(b.names.begin(), b.names.end(), hint), b.names.end()) << b.id;
    // The limits are inclusive: a button may lie exactly on the border of the rectangle.
    EXPECT_TRUE(b.x1 >= x1 && b.x2 <= x2 && b.y1 >= y1 && b.y2 <= y2)
        << b.id << " at " << b.x1 << ", " << b.y1 << " - " << b.x2 << ", " << b.y2;
    // Compares each pair once. The strict comparisons make a shared edge count as overlapping: a
    // button ending at x = 100 and another beginning at 100 fail if their heights overlap too.
    for (size_t k = 0; k < i; ++k) {
      const PS_Control_Info& o = buttons[k];
      EXPECT_TRUE(b.x2 < o.x1 || o.x2 < b.x1 || b.y2 < o.y1 || o.y2 < b.y1) << b.id << " covers " << o.id;
    }
  }
}

// The collective's buttons are small picture buttons over "nchwlkom.bmp"
// (keyed on grey 192), in the column right of the table, their texts are
// hints; every row of the table reads ψ · γF = Faktor.
TEST_F(NwPanelTest, TheCollectiveButtonsLieOnTheirPicture) {
  Xnchw_Nachweis* v = Nachweis(1, "Stütze");
  Xnchw_Lastkollektiv* lk = Kollektiv(v, 1);
  // Drops the calls recorded while the sheet was set up, so the picture found below was drawn by
  // showing this panel.
  Clear_Px_Calls();
  Xnchw_Show_Lastkollektiv(lk);
  const int ox = kX + 80, oy = kY;  // the panel's origin
  const Px_Call* picture = Picture_Call("nchwlkom.bmp");
  ASSERT_NE(picture, nullptr);
  // The arguments begin with the picture's rectangle and end with the transparent colour, red,
  // green and blue 192 each. The button area checked next begins one pixel further left and higher
  // than the picture.
  EXPECT_EQ(picture->args,
            (std::vector<double>{ox + 557.0, oy + 182.0, ox + 600.0, oy + 430.0, 0, -1, 192, 192, 192}));
  Expect_Buttons_In({{33, "nächstes\nLastkollektiv\nbearbeiten"},
                     {34, "vorangegangenes\nLastkollektiv\nbearbeiten"},
                     {35, "Lastkollektiv duplizieren"},
                     {36, "Übersicht über alle\nLastkollektive zum\naktuellen Nachweis"},
                     {37, "Tabelle nicht bearbeiten"},
                     {38, "Tabelleninhalt (neu) erzeugen"},
                     {39, "©└-Spalten bearbeiten"},
                     {40, "Faktor-Spalte bearbeiten\n(mit Auswirkung auf ©)"},
                     {41, "Faktor-Spalte bearbeiten\n(mit Auswirkung auf └)"}},
                    ox + 556, oy + 181, ox + 600, oy + 430);
  // The dot at (396, y - 4) and the "=" at (465, y) stay on the screen.
  for (int k : {0, 15}) {
    // Base line of a table row. Rows 0 and 15 are the first and last of the 16, at 196 and 196 +
    // 14 * 15 = 406 below the origin, so a pitch that is off by a pixel shows up in the last one.
    const int y = oy + 196 + 14 * k;
    EXPECT_EQ(Vuk_Screen_Pixel(ox + 396, y - 4), 0) << "row " << k;
    // Counts dark pixels in a box of 10 by 11 around the "=" instead of testing a single one, so
    // the exact shape of the glyph does not matter. A pixel is dark when all three colour parts
    // are below 0x60.
    int dark = 0;
    for (int px = ox + 465; px < ox + 475; ++px)
      for (int py = y - 10; py <= y; ++py) {
        const int rgb = Vuk_Screen_Pixel(px, py);
        dark += (rgb >> 16 & 0xFF) < 0x60 && (rgb >> 8 & 0xFF) < 0x60 && (rgb & 0xFF) < 0x60;
      }
    EXPECT_GT(dark, 0) << "row " << k;
  }
}

// The generation rule's two buttons lie over "nchwrule.bmp" (sheet
// positions), their texts are hints.
TEST_F(NwPanelTest, TheGenerationRuleButtonsLieOnTheirPicture) {
  Xnchw_Nachweis* v = Nachweis(1, "Stütze");
  Xnchw_Generierungsvorschrift* g = Xnchw_New_Generierungsvorschrift(v);
  ++v->n_generierungen;
  Clear_Px_Calls();
  Xnchw_Show_Generierung(g);
  const Px_Call* picture = Picture_Call("nchwrule.bmp");
  ASSERT_NE(picture, nullptr);
  // These positions count from the sheet's corner and not from the panel origin: 455 here is 375
  // from the origin.
  EXPECT_EQ(picture->args,
            (std::vector<double>{kX + 455.0, kY + 311.0, kX + 580.0, kY + 351.0, 0, -1, 192, 192, 192}));
  Expect_Buttons_In({{45, "Lastkollektive\nauflisten"}, {46, "Generierungsvorschrift\nbearbeiten"}}, kX + 455,
                    kY + 311, kX + 580, kY + 351);
}

TEST_F(NwPanelTest, TheGenerationRuleTellsHowManyItFound) {
  Xnchw_Nachweis* v = Nachweis(1, "Stütze");
  Xnchw_Generierungsvorschrift* g = Xnchw_New_Generierungsvorschrift(v);
  ++v->n_generierungen;
  // A positive n_gefunden is an exact number. Zero or a negative one means a search that ended
  // early, shown as "über" and the amount, unless the amount exceeds the limit: -11 gives "zu
  // viele" at a limit of 10 but "über 11" at 3000.
  struct Fall {
    int gefunden, limit;
    const char* text;
  } faelle[] = {{12, 3000, "12 Lastkollektive"}, {0, 3000, "über 0 Lastkollektive"},
                {-11, 10, "zu viele Lastkollektive"}, {-11, 3000, "über 11 Lastkollektive"}};
  for (const Fall& f : faelle) {
    // The limits have to be set before the panel is shown, since the text is chosen while it is
    // drawn.
    Set_Lkom_Limits(f.limit, f.limit, f.limit, 100);
    g->n_gefunden = f.gefunden;
    Xnchw_Show_Generierung(g);
    Start_Script((std::string("expect text \"") + f.text + "\"\n").c_str(), f.text);
    // An unmet expectation comes out of Finish_Script as an exception; turning it into a test
    // failure lets the remaining cases run.
    EXPECT_NO_THROW(Finish_Script()) << f.text;
  }
  // Beyond the limit the text stands white in a red box (415, 259)-(550, 275).
  Set_Lkom_Limits(10, 10, 10, 100);
  g->n_gefunden = -11;
  Xnchw_Show_Generierung(g);
  const int ox = kX + 80, oy = kY;
  // Two opposite corner pixels fix the box, its last row and column included.
  EXPECT_EQ(Vuk_Screen_Pixel(ox + 415, oy + 259), Vuk_Colour_Rgb(RED_CI));
  EXPECT_EQ(Vuk_Screen_Pixel(ox + 550, oy + 275), Vuk_Colour_Rgb(RED_CI));
  int light = 0;  // the letters: green and blue well above the box's 0
  // The mask keeps green and blue: white letters give 0xFFFF, the pure red of the box 0. The range
  // stays inside the box, so the surrounding panel is not counted.
  for (int x = ox + 417; x < ox + 540; ++x)
    for (int y = oy + 260; y < oy + 275; ++y) light += (Vuk_Screen_Pixel(x, y) & 0xFFFF) >= 0xC0C0;
  EXPECT_GT(light, 100);
}

TEST_F(NwPanelTest, DeletingShowsTheNeighbourTheOwnerOrTheHint) {
  Xnchw_Nachweis* v = Nachweis(1, "Stütze");
  Xnchw_Extremierung* e = Regel(v, 1);
  Xnchw_Tree_Build(0);
  Xnchw_Show_Extremierung(e);
  // The answer is queued before the call because the call asks and waits for it; 0 stands for no
  // and must leave the model as it is.
  Queue_Message_Answer(0);
  EXPECT_EQ(Delete_Nachweis_Tree_Element(), 0) << "no";
  EXPECT_EQ(v->n_extremierungen, 1);
  Queue_Message_Answer(1);
  EXPECT_EQ(Delete_Nachweis_Tree_Element(), 1);
  EXPECT_EQ(Shown_Message_Boxes().back().lines[0], "aktuelle Extremalbildungsvorschrift löschen?");
  EXPECT_EQ(v->n_extremierungen, 0);
  EXPECT_EQ(Xnchw_Panel().shown, 0) << "the verification's panel";
  // With the only rule gone its owner becomes the current element, so the next call deletes the
  // verification without another panel being shown first.
  EXPECT_EQ(Xnchw().akt_nachweis, v);
  Queue_Message_Answer(1);
  EXPECT_EQ(Delete_Nachweis_Tree_Element(), 1);
  EXPECT_EQ(Xnchw().head, nullptr);
  EXPECT_EQ(Xnchw_Panel().shown, 4) << "the hint";
  EXPECT_EQ(Tree_Texts(), std::vector<std::string>{"Nachweise"});
}

// The screen texts' base lines relative to the first one's.
std::vector<int> Zeilen(const std::vector<const char*>& texte) {
  std::vector<int> out;
  for (const char* t : texte) {
    const Screen_Text* s = Find_Screen_Text(t);
    // A text that is not on the screen gives -1000, which cannot pass for a real distance, so the
    // comparison fails instead of a null pointer being followed.
    out.push_back(s ? s->y : -1000);
  }
  // Runs backwards so that the first entry is subtracted from itself last: 100, 142, 160 become 0,
  // 42, 60. Forwards, the first would be 0 at once and the others would stay absolute.
  for (size_t i = out.size(); i-- > 0;) out[i] -= out[0];
  return out;
}

TEST_F(NwPanelTest, TheDescriptionsOfAVerificationAndOfAType) {
  // An inactive verification: the warning first, everything 20 lower.
  Xnchw_Nachweis* v = Nachweis(1, "Stütze");
  // Type and flags are changed before the panel is shown, because the description is put together
  // at that moment.
  v->typ = Xnchw_Find_Typ(41);
  v->flags = 0;
  Xnchw_Show_Nachweis(v);
  const View_Area* area = View_Area_Record(Xnchw_Panel().v_info);
  ASSERT_NE(area, nullptr);
  // Index of the area's items by their text; for a repeated text the last item counts. The items
  // still belong to the view area.
  std::map<std::string, const View_Area_Item*> items;
  for (const View_Area_Item* i = area->first_item; i; i = i->next)
    if (i->text) items[i->text] = i;
  // The check has to stop the test, as looking up a missing text with [] would insert a null
  // pointer that the next line follows.
  ASSERT_TRUE(items.count("Der Nachweis ist deaktiviert!"));
  EXPECT_EQ(items["Der Nachweis ist deaktiviert!"]->colour, RED_CI);
  EXPECT_EQ(items["Der Nachweis ist deaktiviert!"]->y1, 20);
  // Type 41: class 3 (no combination line), rules 3, linear, no options;
  // labels from 40, the class at 81, then + 20, + 82, + 116.
  const struct {
    // Within a section the lines are 14 apart, 101, 115, 129, 143; the headings after the class
    // line stand at 81 + 20 = 101, 81 + 82 = 163 and 81 + 116 = 197.
    const char* text;
    int y;
  } zeilen[] = {{"NACHWEISTYP:", 40},
                {"Nachweistyp frei wählbar", 81},
                {"LASTKOMBINATIONEN:", 101},
                {"Extremierungen erlaubt", 115},
                {"Lastkollektive erlaubt", 129},
                {"Kombinationsregel: einstellbar", 143},
                {"RECHENMODUS:", 163},
                {"lineare Schnittgrößenberechnung", 177},
                {"OPTIONALE EINSTELLUNGEN:", 197},
                {"nicht vorhanden", 211}};
  for (const auto& z : zeilen) {
    ASSERT_TRUE(items.count(z.text)) << z.text;
    EXPECT_EQ(items[z.text]->y1, z.y) << z.text;
  }

  // The type description: material code 9 is "alle Materialien" and becomes 15.
  Xnchw_Nachweistyp* typ = nullptr;
  // Takes the entry from the model's own type list, so that the material set on it is the one the
  // drawing reads.
  for (Xnchw_Nachweistyp* t = Xnchw().typen_head; t; t = t->next)
    if (t->kennung == 41) typ = t;
  ASSERT_NE(typ, nullptr);
  typ->material = 9;
  Xnchw().typ_filter = [](int kennung) { return kennung == 41 ? 1 : 0; };
  Xnchw_Draw_Typ_Info(300, 100, 600, 400, 5);  // fewer accepted types: the first
  EXPECT_NE(Find_Screen_Text("interne Nummer = 41"), nullptr);
  EXPECT_NE(Find_Screen_Text("alle Materialien"), nullptr);
  // Drawing the description also writes the replaced code back into the type, so the call changes
  // the model and not just the screen.
  EXPECT_EQ(typ->material, 15);
  // Class 3 has no combination line: the rule at + 125, options and mode
  // 18 lower each.
  EXPECT_EQ(Zeilen({"BEZEICHNUNG:", "MATERIAL:", "KOMBI-TYPEN:", "NACHWEISTYP:", "KOMBI-REGEL:", "OPTIONEN:",
                    "RECHENMODUS:"}),
            (std::vector<int>{0, 42, 60, 92, 110, 128, 146}));
}

// The form in which the sheets for new elements store a name: filled with blanks to 30 characters,
// longer ones cut.
std::string Padded(const char* text) { return (text + std::string(30, ' ')).substr(0, 30); }

TEST_F(NwPanelTest, ANewCollectiveGoesToAVerificationThatTakesIt) {
  Xnchw_Nachweis* a = Nachweis(1, "Stütze");
  Xnchw_Nachweis* b = Nachweis(2, "Riegel");
  Kollektiv(b, 5);
  Kollektiv(b, 2);
  // A changed copy, so that only verification 1 refuses collectives while verification 2 keeps the
  // unchanged type 31. It is a local of the test, and a->typ points to it.
  Xnchw_Nachweistyp ohne = *Xnchw_Find_Typ(31);
  ohne.lkom_modes = 0;
  a->typ = &ohne;
  Xnchw_Settings().standard_kombityp = 3;
  Xnchw_Tree_Build(0);
  Xnchw_Show_Nachweis(a);
  // A is current but takes no collectives: B is proposed with 6; choosing A
  // is refused and B comes back.
  Start_Script("sheet \"ein neues Lastkollektiv hinzufügen\"\n"
               "expect value \"Nummer\" 6\n"
               "expect value \"Bezeichnung\" \"Lastkollektiv 6\"\n"
               "select \"für den Nachweis\" \"1: Stütze\"\n"
               "expect message \"kein Lastkollektiv zugeordnet werden!\"\n"
               "expect value \"für den Nachweis\" \"2: Riegel\"\n"
               "set \"Nummer\" 3\n"
               "set \"Bezeichnung\" \"Wind 'links'\"\n"
               "click OK\n",
               "new collective");
  // The whole script plays while this call has the sheet open. The proposed 6 is the highest
  // number in verification 2 plus one, not the count of its collectives plus one, which would be
  // 3.
  EXPECT_EQ(Xnchw_New_Lkom_Sheet(), 1);
  Finish_Script();
  ASSERT_EQ(b->n_lastkollektive, 3);
  EXPECT_EQ(a->lkom_head, nullptr);
  std::vector<int> nummern;
  for (const Xnchw_Lastkollektiv* lk = b->lkom_head; lk; lk = lk->next) nummern.push_back(lk->nummer);
  EXPECT_EQ(nummern, (std::vector<int>{2, 3, 5})) << "sorted by number";
  const Xnchw_Lastkollektiv* neu = b->lkom_head->next;
  // Apostrophes in the typed name are stored as backticks.
  EXPECT_EQ(std::string(neu->name), Padded("Wind `links`"));
  EXPECT_EQ(neu->n_eintraege, 0);
  EXPECT_EQ(neu->regel, 1);
  EXPECT_EQ(neu->klasse_std, 1);
  EXPECT_EQ(neu->kombityp, 2) << "standard_kombityp - 1";
  EXPECT_EQ(Xnchw().akt_lastkollektiv, neu);
  EXPECT_EQ(Xnchw_Panel().shown, 2);
  EXPECT_EQ(getTreeViewSelection(Xnchw_Tree().tree), neu->tree_item);

  // Cancel adds nothing; in a mode no type takes, the sheet does not open.
  Start_Script("click \"abbrechen\"\n", "cancel");
  EXPECT_EQ(Xnchw_New_Lkom_Sheet(), 0);
  Finish_Script();
  EXPECT_EQ(b->n_lastkollektive, 3);
  // In calculation mode 1 none of the types takes a collective, so the function reports that and
  // returns 0 without waiting for input; no script is needed.
  Xnchw().rechenmodus = 1;
  EXPECT_EQ(Xnchw_New_Lkom_Sheet(), 0);
  EXPECT_EQ(Shown_Message_Boxes().back().lines,
            (std::vector<std::string>{"Es existiert zur Zeit kein Nachweis,", "dem im aktuellen Rechenmodus ein",
                                      "Lastkollektiv zugeordnet werden kann."}));
  // Only the fixture's own sheet is left: neither the cancelled nor the refused call leaves one
  // behind.
  EXPECT_EQ(PS_Sheet_Count(), 1);
}

TEST_F(NwPanelTest, ANewExtremeRuleTakesTheStandardTableOfItsVerification) {
  Xnchw_Nachweis* v = Nachweis(1, "Stütze");
  Regel(v, 4);
  Xnchw_Tree_Build(0);
  // Makes the rule current, not its verification; the new sheet has to find the owner from it.
  Xnchw_Show_Extremierung(v->extr_head);
  Xnchw_Settings().auto_extr = 1;
  Start_Script("expect value \"Bezeichnung\" \"Extremierung 5\"\nclick OK\n", "new rule");
  EXPECT_EQ(Xnchw_New_Extr_Sheet(), 1);
  Finish_Script();
  ASSERT_EQ(v->n_extremierungen, 2);
  // The new number 5 is higher than the existing 4, so the new rule stands at the end of the list.
  const Xnchw_Extremierung* e = v->extr_tail;
  EXPECT_EQ(e->nummer, 5) << "the owner of the current rule was preselected";
  EXPECT_EQ(std::string(e->name), Padded("Extremierung 5"));
  EXPECT_EQ(e->art, 2) << "automatic extreme rules are set";
  EXPECT_EQ(e->auto_art, 0);
  EXPECT_EQ(e->regel, 1);
  EXPECT_EQ(e->regel_std, 1);
  EXPECT_EQ(e->kombityp, 0);
  EXPECT_EQ(Xnchw_Panel().shown, 1);
  Xnchw().rechenmodus = 1;
  EXPECT_EQ(Xnchw_New_Extr_Sheet(), 0);
  EXPECT_EQ(Shown_Message_Boxes().back().lines[2], "Extremierung zugeordnet werden kann.");
}

// Options: A (box, id 1); B (box, id 2) only with A; C (box, id 3) only
// with B; D a radio pair (id 4) only with A.
class NwOptionenTest : public NwPanelTest {
 protected:
  // The base goes first because the type lookup needs the definitions. The type is copied into a
  // member, so the options set here do not touch the shared definition, and the copy outlives
  // TearDown.
  void SetUp() override {
    NwPanelTest::SetUp();
    typ_ = *Xnchw_Find_Typ(31);
    typ_.n_optionen = 5;
    typ_.opt_breite = 300;
    typ_.opt_hoehe = 200;
    // The condition holds the id of the option that must be on, 0 for none: C with condition 2
    // hangs on B. The two radio buttons share id 4 and group 1 and differ in their value, 1 and 2.
    auto option = [](int id, int art, int gruppe, int wert, int bedingung, const char* text) {
      Xnchw_Option o{};
      o.id = id;
      o.art = art;
      o.gruppe = gruppe;
      o.wert = wert;
      o.bedingung = bedingung;
      std::snprintf(o.text, sizeof o.text, "%s", text);
      return o;
    };
    typ_.optionen[0] = option(1, 1, 0, 0, 0, "A");
    typ_.optionen[1] = option(2, 1, 0, 0, 1, "B");
    typ_.optionen[2] = option(3, 1, 0, 0, 2, "C");
    typ_.optionen[3] = option(4, 2, 1, 1, 1, "D1");
    typ_.optionen[4] = option(4, 2, 1, 2, 1, "D2");
    v_ = Nachweis(1, "Stütze");
    v_->typ = &typ_;
    // One value for each place in the type's option list, not for each id: A and B on, C off, and
    // the radio pair on its first button.
    const int werte[5] = {1, 1, 0, 1, 0};
    for (int j = 0; j < 5; ++j) v_->optionen[j] = werte[j];
    // Makes the verification current, which is the one Xnchw_Optionen_Sheet works on.
    Xnchw_Show_Nachweis(v_);
  }
  Xnchw_Nachweistyp typ_{};
  Xnchw_Nachweis* v_ = nullptr;
};

TEST_F(NwOptionenTest, ClearingABoxDeactivatesItsDependantsThroughTheChain) {
  Start_Script("sheet \"Nachweisoptionen\"\ncheck \"A\" off\ncheck \"C\" on\n", "chain");
  // With A off, B is deactivated and C with it, so the script cannot tick C and throws out of the
  // running sheet.
  EXPECT_THROW(Xnchw_Optionen_Sheet(), Script_Error) << "C hangs on B, B on A";
  // The exception leaves the options sheet on top, so the loop removes sheets by title until the
  // test sheet is on top again; otherwise the next script would meet the old one.
  Stop_Script();
  while (PS_Top_Sheet() && PS_Sheet_Title(PS_Top_Sheet()) == std::string("Nachweisoptionen")) Undefine_Prop_Sheet();
  EXPECT_EQ(v_->optionen[0], 1) << "nothing taken";

  // Setting A again frees the whole chain: C can be ticked without touching B, so B has kept its
  // own tick while it was deactivated.
  Start_Script("check \"A\" off\ncheck \"A\" on\ncheck \"C\" on\nclick \"D2\"\nclick OK\n", "again");
  EXPECT_EQ(Xnchw_Optionen_Sheet(), 1);
  Finish_Script();
  EXPECT_EQ(v_->optionen[2], 1);
  EXPECT_EQ(v_->optionen[3], 2) << "both radio buttons hold the group's value";
  EXPECT_EQ(v_->optionen[4], 2);

  Start_Script("check \"A\" off\nclick \"abbrechen\"\n", "cancel");
  EXPECT_EQ(Xnchw_Optionen_Sheet(), 0);
  Finish_Script();
  // The sheet works on its own values and hands them over on OK only, so A is still on after
  // cancelling.
  EXPECT_EQ(v_->optionen[0], 1);
}

}  // namespace nwpanel_test
