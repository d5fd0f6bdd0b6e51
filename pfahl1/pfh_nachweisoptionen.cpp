// The verification options dialog "Nachweisoptionen": how the pile's
// cross-section is verified (reinforced-concrete design with its
// longitudinal reinforcement, E-modulus and buckling analysis, or the steel
// section check) and how the external stability is verified (admissible
// head displacements, design situations per load case). The pages edit a
// working copy of the parameters and the pile; the first page's check
// copies it into the current records when the user confirms.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "btnfelka2/bemopseite.h"
#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/edbemop.h"
#include "btnfelka2/stbemop.h"
#include "geotech/bemsit.h"
#include "itools/numwords.h"
#include "itools/ombu.h"
#include "itools/screen.h"
#include "material/guete.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_ausnutzung.h"
#include "pfahl1/pfh_dialoge.h"
#include "pfahl1/pfh_hinweis.h"
#include "pfahl1/pfh_lfstr.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"
#include "vank/itereinst.h"
#include "vank/vankbeam.h"
#include "vuklib/form.h"
#include "vuklib/formdraw.h"
#include "vuklib/formfields.h"
#include "vuklib/gradelist.h"
#include "vuklib/tableslot.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/wizard.h"

namespace {

struct Nachweis_State {
  bool ready = false;
  Wizard_Descriptor descriptor;
  Wizard_Page pages[5];
  PfhVariante work;
  PfhVariante* current = &work;  // the variant the pages edit
  bool single = true;            // the working copy stands for the current records
  // Multi-variant mode: the variants' lines in the head list, the chosen one.
  std::vector<std::string> variant_lines;
  int variant_list = -1;
  int variant_index = -1, variant_chosen = -1;
  PfhParam param_backup{};
  PfahlDaten pile_backup{};
  Grade_List* grades = nullptr;
  int grade_position = 0;
  double e_shown = 0.0;  // N/mm²
  int section_code = 4;
  // What the first page showed when it opened: a confirm writes back only
  // what differs from it, so that an unchanged dialog leaves the document.
  struct Opened {
    double as0 = 0.0, ds = 0.0, rho = 0.0, e_shown = 0.0;
    int grade_position = 0, e_mode = 0;
    Bemop_Seitenwerte pages{};
    bool pages_built = false;  // the options page applied its rules once
  } opened;
  Bemessungssituationen situations;
  std::vector<Lastfall*> situation_rows;  // the load case of each row
  int inner_active = 1, buckling_active = 1, min_active = 1, e_active = 1;
  int transverse_active = 1, plastic_active = 1, elastic_active = 1, local_active = 1;

  void Reset() {
    if (ready) {
      Free_PfhParam_Data(&work.param);
      Free_Pfahl_Data(&work.pile);
      Free_PfhParam_Data(&param_backup);
      Free_Pfahl_Data(&pile_backup);
      Delete_Stbemop(work.bemop);
    }
    Grade_List_Free(grades);
    Tool_Free(&situations.row_array);
    *this = Nachweis_State{};
    current = &work;
  }
};
Nachweis_State g_nachweis;
const int kNachweisRegistered = Register_State_Reset([] { g_nachweis.Reset(); });

bool Nachweis_Steel() { return g_nachweis.current->pile.steel_profile == 1; }

const char* Nachweis_Steel_Title(int code) {
  return code == 1 ? "DIN EN 1993-1:2010-12" : "DIN 18800-1:2008-11";
}

void Nachweis_Fill_Grade(int index) {
  Betonguete_Satz g{};
  if (index < 5) Init_Betonguete_DIN1045_alt(&g, index);
  else Init_Betonguete(&g, index - 5, 0, 2200.0);
  g_nachweis.e_shown = g_nachweis.current->param.e_modulus * 0.001;
}

// --- First page: opening and check ----------------------------------------------

// The pages' edits go into the member's record field by field. The pages
// as opened and as left are each stored into a copy of the record as
// opened; a field whose two stores differ was edited and takes the second.
// A store alone would also drop what the pages do not show for the
// section's kind (edge distances, bar groups, crack bars).
void Nachweis_Store_Edits(Stbemop* record, const Stbemop* opened_record, const Bemop_Seitenwerte& opened_pages,
                          int concrete_code, int section_code) {
  Bemop_Seitenwerte& pages = Bemop_Seiten();
  const Bemop_Seitenwerte edited = pages;
  const auto stored = [&](const Bemop_Seitenwerte& from) {
    Stbemop* r = New_Stbemop();
    if (!r) return r;
    Copy_Stbemop(const_cast<Stbemop*>(opened_record), r, 0);
    pages = from;
    if (concrete_code == 1) Align_Bemop_Seiten(1, 4);
    if (concrete_code == 4) Align_Bemop_Seiten(4, 1);
    Store_Bemop_Seiten(r, section_code);
    return r;
  };
  Stbemop* before = stored(opened_pages);
  Stbemop* after = stored(edited);
  if (before && after) {
#define I(name, def, groups) \
  if (after->name != before->name) record->name = after->name;
#define J I
#define D I
#include "btnfelka2/stbemop_felder.inc"
#undef I
#undef J
#undef D
  }
  Delete_Stbemop(before);
  Delete_Stbemop(after);
}

void Open_Erste_Seite(int) {
  Nachweis_State& s = g_nachweis;
  PfhVariante& w = *s.current;
  if (s.single) {
    Copy_PfhParam(&w.param, Current_PfhParam());
    Copy_Pfahl(&w.pile, Current_Pfahl());
    // The member's basic reinforcement is group 1's directly entered As,gew,
    // the edge distance its outer steel axis distance.
    const AbschnittData* data = Get_Pfahl_Abschnitt_Data();
    w.as0 = data ? data->querschnitt.groups[0].selected_area * 10000.0 : 0.0;
    if (data) w.ds = data->querschnitt.a * 100.0;
    if (data && data->bemop) Copy_Stbemop(data->bemop, w.bemop, 0);
    w.rho = Current_Iteration_Settings()->rho_max * 100.0;
    w.min_reinforcement = w.pile.min_reinforcement;
  }
  Grade_List_Free(s.grades);
  s.grades = Concrete_Grade_List_Create(1, w.param.concrete_code == 0 ? 1 : 0);
  s.grade_position = Grade_List_Find(s.grades, w.param.e_modulus_grade, 0);
  Nachweis_Fill_Grade(w.param.e_modulus_grade);
  if (!Nachweis_Steel()) {
    Set_Bemop_Seitenhoehe(660);
    s.section_code = w.pile.section_shape == 1 ? 3 : 4;
    Set_Stbemop_Normwerte(w.bemop);
    Load_Bemop_Seiten(w.bemop, s.section_code);
    // The grade lists of the page take their entries' colours from here.
    Init_Bemop_Farben();
  }
  s.opened = {w.as0, w.ds, w.rho, s.e_shown, s.grade_position, w.param.e_modulus_mode, Bemop_Seiten()};
}

int Check_Erste_Seite(int) {
  Nachweis_State& s = g_nachweis;
  PfhVariante& w = *s.current;
  const Nachweis_State::Opened& o = s.opened;
  if (s.single) {
    // Shown values go back only when edited: the basic reinforcement written
    // back counts as entered, and a new edge distance rebuilds the bars.
    if (AbschnittData* data = Get_Pfahl_Abschnitt_Data()) {
      Bewehrungsgruppe& g = data->querschnitt.groups[0];
      if (w.as0 != o.as0) {
        g.selected_area = w.as0 * 0.0001;
        g.direct_entry = 1;
      }
      if (w.ds != o.ds) {
        data->querschnitt.a = w.ds * 0.01;
        Update_Querschnitt_Geometrie(&data->querschnitt);
      }
    }
    if (w.rho != o.rho) Current_Iteration_Settings()->rho_max = w.rho * 0.01;
  }
  // The modulus follows its sources (choice, grade, given value) when one of
  // them changed; a stored modulus is kept otherwise.
  const bool grade_chosen = s.grade_position != o.grade_position;
  if (grade_chosen) {
    int id = -1;
    Grade_List_Get(s.grades, s.grade_position, &id, nullptr);
    if (id >= 0) w.param.e_modulus_grade = id;
  }
  if (w.param.e_modulus_mode != o.e_mode || grade_chosen || (w.param.e_modulus_mode == 0 && s.e_shown != o.e_shown)) {
    Betonguete_Satz g{};
    if (w.param.e_modulus_grade < 5) Init_Betonguete_DIN1045_alt(&g, w.param.e_modulus_grade);
    else Init_Betonguete(&g, w.param.e_modulus_grade - 5, 0, 2200.0);
    w.param.e_modulus = w.param.e_modulus_mode == 0 ? s.e_shown * 1000.0 : Calc_Ecm_DIN1045_1(g.fck);
  }
  // The option pages store into the record only when edited: a store drops
  // what the pages do not show for the section's kind.
  const bool pages_edited = !Nachweis_Steel() && !(Bemop_Seiten() == o.pages);
  AbschnittData* member = s.single ? Get_Pfahl_Abschnitt_Data() : nullptr;
  Stbemop* target = member && member->bemop ? member->bemop : nullptr;
  if (pages_edited && !target && w.param.concrete_code == 1) Align_Bemop_Seiten(1, 4);
  if (pages_edited && !target && w.param.concrete_code == 4) Align_Bemop_Seiten(4, 1);
  if ((s.single ? Current_PfhParam() : &w.param)->internal_stability && !Nachweis_Steel()) {
    if (pages_edited && target)
      Nachweis_Store_Edits(target, w.bemop, o.pages, w.param.concrete_code, s.section_code);
    else if (pages_edited)
      Store_Bemop_Seiten(w.bemop, s.section_code);
    // The hints on the crack check read the record as stored: its
    // restraint's minimum reinforcement and its bars' diameter.
    const Stbemop* r = target ? target : w.bemop;
    const bool ec2 = w.param.concrete_code == 4, alt = w.param.concrete_code == 0;
    if (ec2 ? r->ec2_rissnachweis : alt ? r->d88_rissnachweis : r->din_rissnachweis) {
      const int zwang = ec2 ? r->ec2_mindestbewehrung_zwang : alt ? r->d88_mindestbewehrung_zwang
                                                                 : r->din_mindestbewehrung_zwang;
      Pfh_Hinweis_Mindestbewehrung(w.pile.pile_kind, zwang == 1);
      Pfh_Hinweis_Grenzdurchmesser(w.pile.pile_kind, ec2 ? r->ec2_ds_rissvert_ol : alt ? r->d88_ds_rissvert_1
                                                                                     : r->din_ds_rissvert_ol);
    }
  }
  w.pile.min_reinforcement = w.min_reinforcement;
  if (s.single) {
    Copy_PfhParam(Current_PfhParam(), &w.param);
    Copy_Pfahl(Current_Pfahl(), &w.pile);
  }
  return 0;
}

// --- Concrete page "Allgemein" ----------------------------------------------------

void Paint_Stahlbeton(int area, int) {
  Nachweis_State& s = g_nachweis;
  PfhVariante& w = *s.current;
  PfhParam& q = w.param;
  PfahlDaten& p = w.pile;
  const int caption = Nearest_RGB_Color(100, 100, 100);
  const int normal = Form_Get_Font();
  int y = 20;
  if (q.internal_stability) {
    Form_Set_Background(Nearest_RGB_Color(26, 187, 196));
    Form_Filled_Rectangle(10, y - 14, 440, y + 4);
    Form_Set_Text_Colour(WHITE_CI);
    Form_Label(15, y, "Längsbewehrung", nullptr);
    Form_Set_Background(WHITE_CI);
    View_Area_Add_Bitmap(area, "pfh\\betonpfahl_ds.bmp", 660 - 197 - 10, 20, 660 - 10, 220, WHITE_CI);
    // named: the field's name for a script, when its index is not enough;
    // what: the field's name in its limit's message
    auto row = [&](int ry, const char* label, const char* symbol, const char* index, double* v, int chars,
                   int decimals, double maximum, const char* what, const char* unit, const char* named) {
      Form_Set_Text_Colour(caption);
      Form_Label(20, ry, label, nullptr);
      Form_Set_Text_Colour(BLACK_CI);
      int x = 220 + Form_Symbol_Index(220, ry, symbol, index, nullptr);
      x += Form_Number_Field_Limited(x + 3, ry, v, 1.0, chars, decimals, 0.0, maximum, what, nullptr);
      if (named) View_Area_Set_Label(area, named);
      Form_Label(x + 6, ry, unit, nullptr);
    };
    row(y += 24, "Grundbewehrung", "A", "s0 =", &w.as0, 6, 2, 999.99, "Die Grundbewehrung", "cm²", nullptr);
    // The increase of the buckling iteration has the index s as well.
    row(y += 20, "Stahlrandabstand", "d", "s =", &w.ds, 5, 1, 999.9, "Der Stahlrandabstand", "cm",
        "Stahlrandabstand");
    row(y += 20, "Maximaler Bewehrungsgrad", "╦", "l =", &w.rho, 5, 1, 100.0, "Der maximale Bewehrungsgrad", "%",
        nullptr);
    if (Is_Stahlbetonpfahl(&p)) {
      Form_Set_Text_Colour(caption);
      Form_Label(20, y += 26, "Mindestlängesbewehrung", nullptr);
      Form_Set_Text_Colour(BLACK_CI);
      Form_Radio_Button(30, y += 18, "keine Mindestbewehrung", 0, &w.min_reinforcement, nullptr);
      Form_Radio_Button(30, y += 18, "entsprechend der Ausfürungsnorm", 1, &w.min_reinforcement, nullptr);
      if (w.min_reinforcement == 1) {
        Form_Set_Font(normal | kVaBold);
        Form_Label(50, y += 16,
                   p.pile_kind == kBohrpfahl                         ? "(DIN EN 1536:2010, Abschn.7.5.2.2)"
                   : p.pile_kind == kRammpfahl && p.pile_subtype == 2 ? "(DIN SPEC 18538:2012, Abschnitt A 7.8.8.2)"
                                                                      : "(DIN SPEC 18538:2012, Abschnitt A 7.8.2.9)",
                   nullptr);
        Form_Set_Font(normal);
      }
      Form_Radio_Button(30, y += 18, "vorgeben", 2, &w.min_reinforcement, nullptr);
      if (w.min_reinforcement == 2) {
        int x = 130 + Form_Symbol_Index(130, y, "mit A", "sl,min =", nullptr);
        x += Form_Number_Field_Limited(x, y, &p.min_reinforcement_given, 1.0, 4, 2, 0.0, 9.99,
                                       "Die Mindestlängsbewehrung", nullptr);
        x += Form_Label(x + 3, y, "%", nullptr);
        Form_Symbol_Index(x + 6, y, "A", "c", nullptr);
      }
    }
    y += 10;
  }
  // E-modulus of the internal forces.
  y += 24;
  Form_Set_Background(Nearest_RGB_Color(203, 248, 235));
  Form_Filled_Rectangle(10, y - 14, 640, y + 50);
  Form_Framed_Label(15, y, "E-Modul für Schnittgrößenermittlung", nullptr);
  Form_Set_Text_Colour(BLACK_CI);
  const int x1 = 20 + Form_Radio_Button(20, y += 20,
                                        q.internal_stability ? "Entsprechend Betongüte für Nachweise"
                                                             : "Entsprechend Betongüte",
                                        1, &q.e_modulus_mode, nullptr);
  if (!q.internal_stability && q.e_modulus_mode == 1)
    Form_Concrete_Grade_Field(x1 + 10, y, s.grades, &s.grade_position);
  Form_Radio_Button(20, y += 20, "vorgeben", 0, &q.e_modulus_mode, nullptr);
  if (q.e_modulus_mode == 0) {
    int x = 120 + Form_Symbol_Index(120, y, "E", "Mod =", nullptr);
    x += Form_Number_Field_Limited(x, y, &s.e_shown, 1.0, 8, 1, 0.0, 999999.9,
                                   "Der E-Modul für Schnittgrößenermittlung", nullptr);
    Form_Label(x + 3, y, "N/mm²", nullptr);
  }
  Form_Set_Background(WHITE_CI);
  // A pile loaded along its axis only is calculated without imperfection
  // (its axial resistance is always checked): no buckling check to offer.
  if (!q.internal_stability || !p.transverse_loading) return;
  // Buckling.
  y += 36;
  Form_Framed_Label(15, y, "Knickuntersuchung", nullptr);
  Form_Choice(20, y += 20, "Zusätzlich zur Biegebemessung nach Th.I.Ordnung wird eine Knickuntersuchung",
              &q.buckling_check, nullptr);
  if (q.buckling_check) Form_Set_Font(normal | kVaBold);
  Form_Label(40, y += 16, "nach Th.II.Ordnung inklusive Betrachtung im Zustand 2 durchgeführt.", nullptr);
  Form_Set_Font(normal);
  s.buckling_active = q.buckling_check ? 1 : 0;
  Form_Label(20, y += 22, "Iteration", &s.buckling_active);
  int x = 40 + Form_Label(40, y += 18, "Maximale Iterationstiefe", &s.buckling_active);
  Form_Integer_Field_Limited(x + 10, y, &q.buckling_steps, 2, 1, 20, &s.buckling_active);
  x = 40 + Form_Label(40, y += 18, "Maximale Erhöhung der Bewehrung", &s.buckling_active);
  x += Form_Symbol_Index(x + 10, y, "max úA", "s =", &s.buckling_active) + 10;
  x += Form_Number_Field_Limited(x + 3, y, &q.buckling_step_area, 10000.0, 6, 2, 0.0, 999.99,
                                 "Die maximale Erhöhung der Bewehrung", &s.buckling_active);
  Form_Label(x + 6, y, "cm²", &s.buckling_active);
  Form_Label(20, y += 22, "Imperfektion", &s.buckling_active);
  Form_Radio_Button(40, y += 18, "keine Imperfektion ansetzen", 0, &p.imperfection_mode, &s.buckling_active);
  x = 40 + Form_Radio_Button(40, y += 18, "aus Ersatzlängenbeiwert", 1, &p.imperfection_mode, &s.buckling_active);
  if (p.imperfection_mode == 1) {
    x += Form_Label(x + 10, y, "╗ =", &s.buckling_active) + 10;
    Form_Number_Field_Limited(x, y, &p.effective_length_factor, 1.0, 4, 2, 0.0, 9.99, "Der Ersatzlängenbeiwert",
                              &s.buckling_active);
  }
  x = 40 + Form_Radio_Button(40, y += 18, "aus Kopfauslenkung", 2, &p.imperfection_mode, &s.buckling_active);
  if (p.imperfection_mode == 2) {
    x += Form_Symbol_Index(x + 10, y, "e", "a =", &s.buckling_active) + 10;
    x += Form_Number_Field_Limited(x, y, &p.head_deflection, 1000.0, 5, 2, 0.0, 99.99, "Die Kopfauslenkung",
                                   &s.buckling_active);
    Form_Label(x + 3, y, "mm", &s.buckling_active);
  }
}

// --- Page "Nachweise": the design options of the concrete standard ------------------

void Paint_Bemessungsoptionen(int area, int) {
  Nachweis_State& s = g_nachweis;
  Draw_Bemop_Seite(area, s.current->param.concrete_code, s.section_code);
  // What the page's rules set at its first build (before the user can edit
  // it) is no edit of the user's.
  if (!s.opened.pages_built) {
    s.opened.pages = Bemop_Seiten();
    s.opened.pages_built = true;
  }
}

// --- Steel page ------------------------------------------------------------------

// The check box of El. 747 with σ_R,d and τ_R,d standing in the blanks its
// text leaves behind the two slashes, bold with the text while it is set.
// Symbol and index are set close, as in a formula: the blanks are narrow.
void Nachweis_El747_Choice(int x, int y, int* value) {
  const char* text = "╠/       ¾ 0.5  oder  Í/       ¾ 0.5  (El. 747)";
  Form_Choice(x, y, text, value, nullptr);
  const int saved = Form_Get_Font();
  if (*value) Form_Set_Font(saved | kVaBold);
  const int font = Form_Get_Font();
  const std::string line(text);
  for (const char* symbol : {"╠", "Í"}) {
    const std::string before = line.substr(0, line.find(std::string(symbol) + "/") + std::strlen(symbol) + 1);
    // Form_Choice writes its text 20 px right of the box.
    const int sx = x + 20 + Text_Width_In_Font(before.c_str(), font);
    Form_Label(sx, y, symbol, nullptr);
    Form_Label_Second_Font(sx + Text_Width_In_Font(symbol, font) + 1, y + 1, "R,d", nullptr);
  }
  Form_Set_Font(saved);
}

void Paint_Stahl(int, int) {
  Nachweis_State& s = g_nachweis;
  PfahlDaten& p = s.current->pile;
  const bool din = s.current->param.steel_code == 0;
  int* o = p.steel_design.options;
  const int base = Nearest_RGB_Color(0, 0, 100);
  Form_Set_Text_Colour(base);
  int y = 30;
  const int x0 = 20 + Form_Radio_Button(20, y, "plastischer Querschnittsnachweis", 0, &o[0], nullptr);
  Form_Label(x0, y, din ? " (El. 757)" : " (EC3-1-1 6.2.1(6))", nullptr);
  if (din && o[0] == 0) Form_Choice(40, y += 20, "Begrenzung der Grenzbiegemomente (El.755)", &o[8], nullptr);
  const int x1 = 20 + Form_Radio_Button(20, y += 26, "elastisch Querschnittsnachweis (", 1, &o[0], nullptr);
  Form_Label(x1 - 3, y, din ? "El. 747)" : "EC3-1-1 6.2.1(5))", nullptr);
  if (din && o[0] == 1) {
    Form_Set_Text_Colour(Change_Colour_Lightness(base, 15.0));
    Form_Choice(40, y += 20, "Normalspannungen (Gl.31)", &o[1], nullptr);
    Form_Choice(40, y += 18, "Schubspannungen (Gl.32)", &o[2], nullptr);
    Form_Choice(40, y += 18, "Vergleichsspannungen (Gl.33)", &o[3], nullptr);
    if (o[1] && o[2] && o[3]) {
      Form_Choice(40, y += 20, "Erlaubnis örtlich begrenzter Plastizierung", &o[4], nullptr);
      if (o[4]) {
        Form_Set_Text_Colour(Change_Colour_Lightness(base, 30.0));
        Nachweis_El747_Choice(60, y += 18, &o[5]);
        Form_Choice(60, y += 18, "allgemein  (El. 749)", &o[6], nullptr);
        Form_Choice(60, y += 18, "für Stäbe mit ¿-Querschnitt  El.(750)", &o[7], nullptr);
      }
    }
  }
  Form_Set_Text_Colour(base);
  const int x2 = 20 + Form_Choice(20, y += 28, "Grenzwerte grenz", &o[9], nullptr);
  Form_Label(x2, y, din ? " (b/t) (Tab. 12-14, 15, 18)" : " (c/t) (EC3-1-1 Tabelle 5.2)", nullptr);
  Form_Set_Text_Colour(BLACK_CI);
}

// --- Page "Nachweis" of the external stability -------------------------------------------

void Paint_Kopfverschiebung(int, int) {
  Nachweis_State& s = g_nachweis;
  PfahlDaten& p = s.current->pile;
  const int edition = s.current->param.din1054_edition;
  const int heading = Nearest_RGB_Color(150, 107, 73);
  const int field = Nearest_RGB_Color(100, 72, 49);
  const char* sub = edition == 1 ? "2" : edition == 2 ? "SLS" : "zul";
  Form_Set_Text_Colour(heading);
  char title[120];
  std::snprintf(title, sizeof title, "Aufnehmbare Pfahlkopfverschiebungen für Gebrauchstauglichkeit%s",
                edition == 1 ? " (GZ 2)" : edition == 2 ? " (SLS)" : "");
  Form_Label(20, 25, title, nullptr);
  Form_Set_Text_Colour(field);
  // what: the field's name in its limit's message; 5 characters bound it
  auto row = [&](int y, const char* label, const char* symbol, const char* index, double* v, double factor,
                 int decimals, const char* what, const char* unit, int* state) {
    Form_Label(30, y, label, state);
    int x = 200 + Form_Symbol_Index(200, y, symbol, index, state);
    x += Form_Number_Field_Limited(x + 3, y, v, factor, 5, decimals, 0.0, decimals == 1 ? 999.9 : 99.99, what,
                                   state);
    Form_Label(x + 6, y, unit, state);
  };
  char index[40];
  std::snprintf(index, sizeof index, "%s, Druck =", sub);
  row(50, "Pfahlkopfsetzung", "s", index, &p.reserve_values[2], 100.0, 1, "Die aufnehmbare Pfahlkopfsetzung", "cm",
      nullptr);
  std::snprintf(index, sizeof index, "%s, Zug =", sub);
  row(70, "Pfahlkopfhebung", "s", index, &p.reserve_values[3], 100.0, 1, "Die aufnehmbare Pfahlkopfhebung", "cm",
      nullptr);
  if (p.pile_kind == kRammpfahl && p.resistance_mode == 0 && p.resistance_options[1] == 0) {
    Form_Set_Background(Nearest_RGB_Color(240, 240, 240));
    Form_Filled_Rectangle(380, 38, 640, 110);
    const int normal = Form_Get_Font();
    Form_Set_Font(normal | kVaBold);
    const char* lines[] = {"Angaben über zulässige Pfahlkopfsetzung/", "-hebung nur für Bohrpfäle relevant. Für",
                           "Rammpfähle ist keine Aussage über die", "vertikale Pfahlkopfverschiebung möglich."};
    int y = 52;
    for (const char* l : lines) Form_Label(385, y, l, nullptr), y += 16;
    Form_Set_Font(normal);
    Form_Set_Background(WHITE_CI);
  }
  s.transverse_active = p.transverse_loading ? 1 : 0;
  std::snprintf(index, sizeof index, "%s =", sub);
  row(100, "quer zur Pfahlachse", "u", index, &p.permissible_head_displacement, 100.0, 1,
      "Die aufnehmbare Verschiebung quer zur Pfahlachse", "cm", &s.transverse_active);
  if (p.torsion) row(120, "Verdrehung", "┌", "", &p.reserve_value, 1.0, 2, "Die aufnehmbare Verdrehung", "°",
                      nullptr);
  Form_Set_Text_Colour(BLACK_CI);
}

// --- Page "Bemessungssituation" --------------------------------------------------------

int Row_Bemsit(int mode, int area, int x, int y, void* record) {
  if (mode != kTableRowDraw) return 0;
  Bemsit_Zeile_Zeichnen(area, x, y, static_cast<Bemsit_Zeile*>(record));
  return 1;
}

void Open_Bemsit(int slot) {
  Nachweis_State& s = g_nachweis;
  const Pfh_Situation_Optionen& o = *Current_Situation_Optionen();
  Bemessungssituationen& b = s.situations;
  b.edition = s.current->param.din1054_edition;
  b.automatic = o.situation_auto;
  b.auto_choice = o.situation_default;
  b.defaults = o.situation_option;
  std::snprintf(b.template_row.name, sizeof b.template_row.name, "%-23.23s", "");
  Build_Lastfall_Name_Table(50);
  s.situation_rows.clear();
  std::vector<Bemsit_Zeile> rows;
  const Einwirkungen* container = Current_Einwirkungen();
  const int n = Count_Lastfaelle(container);
  for (int i = 0; i < n; ++i) {
    Lastfall* lf = Get_Lastfall_By_Index(container, i);
    const PfhLastfall* ext = lf ? Get_PfhLastfall(lf) : nullptr;
    if (!ext || !lf->action) continue;
    Bemsit_Zeile r{};
    std::snprintf(r.name, sizeof r.name, "%-24.24s", Get_Lastfall_Name_Entry(i));
    const int kind = lf->action->action_class;
    if (kind == kKlasseAussergewoehnlich || kind == kKlasseErdbeben) {
      if (b.edition < 2 || kind == kKlasseAussergewoehnlich) {
        r.bs_a = 1;
        r.accidental = 1;
      } else {
        r.bs_e = 1;
        r.earthquake = 1;
      }
      r.state = 0;
    } else {
      r.bs_p = (ext->situations & kSituationBsP) ? 1 : 0;
      r.bs_t = (ext->situations & kSituationBsT) ? 1 : 0;
      r.bs_a = (ext->situations & kSituationBsA) ? 1 : 0;
      r.bs_e = (ext->situations & kSituationBsE) ? 1 : 0;
      r.state = 1;
    }
    rows.push_back(r);
    s.situation_rows.push_back(lf);
  }
  b.rows = static_cast<int>(rows.size());
  b.row_array = static_cast<Bemsit_Zeile*>(
      Tool_Realloc(b.row_array, static_cast<long>(sizeof(Bemsit_Zeile)) * std::max<int>(b.rows, 1), 1));
  if (!rows.empty()) std::memcpy(b.row_array, rows.data(), sizeof(Bemsit_Zeile) * rows.size());
  Table_Slot_Clear_Rows(slot);
  Bemsit_Laden(slot, &b);
}

void Paint_Bemsit(int area, int) { Bemsit_Kopf(area); }

int Check_Bemsit(int slot) {
  Nachweis_State& s = g_nachweis;
  Bemessungssituationen& b = s.situations;
  Bemsit_Speichern(slot, &b);
  Pfh_Situation_Optionen& o = *Current_Situation_Optionen();
  o.situation_auto = b.automatic;
  o.situation_default = b.auto_choice;
  o.situation_option = b.defaults;
  for (int k = 0; k < b.rows && k < static_cast<int>(s.situation_rows.size()); ++k) {
    PfhLastfall* ext = Get_PfhLastfall(s.situation_rows[static_cast<size_t>(k)]);
    if (!ext) continue;
    const Bemsit_Zeile& r = b.row_array[k];
    ext->situations = 2 * r.bs_p + 4 * r.bs_t + 8 * r.bs_a + 16 * r.bs_e;
  }
  Tool_Free(&b.row_array);
  b.rows = 0;
  return 0;
}

void Nachweis_Page(Wizard_Page& page, const char* caption, const char* name) {
  page = Wizard_Page{};
  std::snprintf(page.caption, sizeof page.caption, "%s", caption);
  std::snprintf(page.name, sizeof page.name, "%s", name);
}

void Nachweis_Situation_Page(Wizard_Page& page) {
  Nachweis_Page(page, "äußere Standsicherheit", "Bemessungssituation");
  page.on_open = Open_Bemsit;
  page.paint = Paint_Bemsit;
  page.check = Check_Bemsit;
  page.table_row_size = static_cast<int>(sizeof(Bemsit_Zeile));
  page.table_callback = Row_Bemsit;
  page.table_x = 20;
  page.table_y = 156;  // below the head at 140
  page.vertical_scroll = 1;
}

// --- Head of the multi-variant mode: the list of the variants ------------------

constexpr int kNachweisVariantList = 300;

std::string Nachweis_Variant_Line(const PfhVariante& v) {
  const PfahlDaten& p = v.pile;
  std::string what;
  if (p.steel_profile == 1) {
    what = Vuk_Format("Stahlprofil, %s", p.steel_section.profile_name);
  } else if (p.pile_kind == kRammpfahl && p.pile_subtype == 2) {
    what = p.section_shape == 1 ? Vuk_Format("Betonfertigteil, Quadrat mit a = %.2f m", p.shaft_diameter)
                                : Vuk_Format("Betonfertigteil, Kreis mit î = %.2f m", p.shaft_diameter);
  } else if (p.pile_kind == kRammpfahl) {
    what = Vuk_Format("Simplexpfahl, î = %.2f m", p.shaft_diameter);
  } else {
    what = Vuk_Format("Bohrpfahl, î = %.2f m", p.shaft_diameter);
  }
  return Vuk_Format("%s (%s)", p.name, what.c_str());
}

void Add_Variant_List(int x1, int y1, int, int) {
  Nachweis_State& s = g_nachweis;
  s.variant_list = Add_Stringlist_to_PS(x1 + 80, y1 + 10, 0, kNachweisVariantList, 50,
                                        static_cast<int>(s.variant_lines.size()),
                                        static_cast<int>(s.variant_lines.size()), &s.variant_chosen);
  Add_Aligned_Connected_Text_to_Button_of_PS(s.variant_list, "Pfahltyp", 1);
  for (const std::string& line : s.variant_lines) Fill_Stringlist_of_PS(s.variant_list, 0, line.c_str());
}

// Another variant chosen: the pages' edits are kept (the dialog confirms,
// its checks run) and the caller opens the dialog on the chosen variant.
int On_Variant_List(int id) {
  Nachweis_State& s = g_nachweis;
  if (id != kNachweisVariantList) return 0;
  if (s.variant_chosen != s.variant_index) Wizard_Request_Confirm();
  return 1;
}

}  // namespace

int Edit_Nachweisoptionen() { return Edit_Nachweisoptionen(Current_Pfahl(), 0, nullptr, nullptr); }

PfhVariante* New_PfhVariante() {
  auto* v = new PfhVariante{};
  Init_PfhParam(&v->param);
  Init_Pfahl(-1, &v->pile);
  v->bemop = New_Stbemop();
  v->as0 = 0.0;
  v->rho = 8.0;
  v->ds = 5.0;
  v->min_reinforcement = 0;
  return v;
}

void Free_PfhVariante(PfhVariante* v) {
  if (!v) return;
  Free_PfhParam_Data(&v->param);
  Free_Pfahl_Data(&v->pile);
  Delete_Stbemop(v->bemop);
  delete v;
}

int Edit_Nachweisoptionen(PfahlDaten* pile_record, int n_variants, PfhVariante** variants, int* selected) {
  (void)kNachweisRegistered;
  Nachweis_State& s = g_nachweis;
  if (!s.ready) {
    Wizard_Init(&s.descriptor);
    Init_PfhParam(&s.work.param);
    Init_Pfahl(-1, &s.work.pile);
    Init_PfhParam(&s.param_backup);
    Init_Pfahl(-1, &s.pile_backup);
    s.work.bemop = New_Stbemop();
    s.ready = true;
  }
  std::snprintf(s.descriptor.title, sizeof s.descriptor.title, "%s", "Nachweisoptionen");
  std::snprintf(s.descriptor.help_key, sizeof s.descriptor.help_key, "%s", "NACHWEISOPTIONEN");
  s.descriptor.width = 660;
  s.descriptor.height = 550;
  const bool multi = n_variants > 0 && variants && selected && *selected >= 0 && *selected < n_variants;
  s.single = !multi;
  s.current = multi ? variants[*selected] : &s.work;
  s.descriptor.margin_top = multi ? 45 : 8;
  s.descriptor.add_controls = multi ? Add_Variant_List : nullptr;
  s.descriptor.on_control = multi ? On_Variant_List : nullptr;
  s.variant_lines.clear();
  if (multi) {
    for (int i = 0; i < n_variants; ++i) s.variant_lines.push_back(Nachweis_Variant_Line(*variants[i]));
    s.variant_index = s.variant_chosen = *selected;
  }
  // Single mode edits the current records through the working copy; the
  // other mode edits the chosen variant itself.
  PfhParam& param = multi ? s.current->param : *Current_PfhParam();
  PfahlDaten& pile = multi ? s.current->pile : *pile_record;
  Copy_PfhParam(&s.param_backup, &param);
  Copy_Pfahl(&s.pile_backup, &pile);
  Bemsit_Tabellenkopf(param.din1054_edition, 20, 140, s.descriptor.height);
  const bool steel = pile.steel_profile == 1;
  // The section is designed however the pile is loaded.
  const int inner = param.internal_stability ? 1 : 0;
  const int outer = param.external_stability ? 1 : 0;
  int n = 0;
  if (steel) {
    Nachweis_Page(s.pages[n], "Stahl", Nachweis_Steel_Title(param.steel_code));
    s.pages[n].on_open = Open_Erste_Seite;
    s.pages[n].paint = Paint_Stahl;
    s.pages[n].check = Check_Erste_Seite;
    s.pages[n++].state = inner;
  } else {
    Nachweis_Page(s.pages[n], "Stahlbeton", "Allgemein");
    s.pages[n].on_open = Open_Erste_Seite;
    s.pages[n].paint = Paint_Stahlbeton;
    s.pages[n].check = Check_Erste_Seite;
    s.pages[n++].state = pile.transverse_loading || inner ? 1 : 0;
    Nachweis_Page(s.pages[n], "Stahlbeton", "Nachweise");
    s.pages[n].paint = Paint_Bemessungsoptionen;
    s.pages[n].vertical_scroll = 1;
    s.pages[n++].state = inner;
  }
  Nachweis_Page(s.pages[n], "äußere Standsicherheit", "Nachweis");
  s.pages[n].paint = Paint_Kopfverschiebung;
  s.pages[n++].state = outer;
  Nachweis_Situation_Page(s.pages[n]);
  s.pages[n++].state = outer;

  // A pile gets no fatigue verification (its sets hold none): its pages
  // do not offer the check.
  struct Ermuedung_Guard {
    int before = Get_Bemop_Ermuedung_Angeboten();
    ~Ermuedung_Guard() { Set_Bemop_Ermuedung_Angeboten(before); }
  } ermuedung;
  Set_Bemop_Ermuedung_Angeboten(0);
  const int result = Wizard_Dialog(&s.descriptor, n, s.pages);
  if (result != 1) {
    Copy_PfhParam(&param, &s.param_backup);
    Copy_Pfahl(&pile, &s.pile_backup);
    return 0;
  }
  Pfh_Hinweis_Bettungsmodul(&param, &pile);
  if (multi && s.variant_chosen != s.variant_index) {
    *selected = s.variant_chosen;
    return -1;
  }
  return result;
}
