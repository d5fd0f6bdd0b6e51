// The general settings dialog "Allgemeine Einstellungen": pile type and
// manufacturing kind, loading and analysis, verifications and their codes,
// the system display and layer styles, the program hints and the chapters of
// the result list. It edits the current records in place after backing them
// up; "abbrechen" copies the backups back.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "geotech/din1054page.h"
#include "itools/numwords.h"
#include "nad/nadactive.h"
#include "nad/nadselect.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_dialoge.h"
#include "platform/canvas.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vank/tsbeiw.h"
#include "itools/message.h"
#include "itools/ombu.h"
#include "vuklib/comment.h"
#include "vuklib/form.h"
#include "vuklib/formdraw.h"
#include "vuklib/formfields.h"
#include "vuklib/tableslot.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/wizard.h"

namespace {

constexpr int kAllgemeinPages = 5;
constexpr int kAllgemeinScales = 18;
// The record stores an index into this list, not the scale itself: index 5 stands for 1:100, index
// 17 for 1:1500.
constexpr double kAllgemeinScaleValues[kAllgemeinScales] = {5,   10,  25,  50,  75,  100,
                                                            125, 150, 175, 200, 250, 300,
                                                            350, 400, 500, 750, 1000, 1500};

// One row of the layer-style table: colour and fill pattern as numbers.
struct Allgemein_Style_Row {
  double red, green, blue, pattern;
};
// Rows pass through the table slot as void pointers, with their size given once as table_row_size,
// so the struct must stay four plain doubles without padding: 4 * 8 = 32 bytes.
static_assert(sizeof(Allgemein_Style_Row) == 32);

// Working state of the dialog. It lives at file scope because the form items are given addresses
// of its members. Some members are derived from the records when a page opens and written back by
// the page's check; others, such as the pending buttons, exist only here.
struct Allgemein_State {
  bool ready = false;
  Wizard_Descriptor descriptor;
  Wizard_Page pages[6];
  PfhParam param_backup{};
  // Tells that the backup has been initialised and has to be freed. It stays set after the dialog
  // closes, so the next opening copies into the same backup.
  bool param_backup_held = false;
  PfahlDaten pile_backup{};
  bool pile_backup_held = false;
  int hints_backup[kPfhHinweise] = {};
  // Page "Pfahltyp".
  int manufacturing_index = 1;
  // Counts only while manufacturing_index is 0; together the two stand for the subtype code that
  // Check_Pfahltyp writes.
  int simplex = 0;
  // Taken from the record and written back for a micropile; the page offers no control for it.
  int micro_subtype = 0;
  // Page "Bemessung": pending buttons.
  int nad_button = 0;
  int factors_button = 0;
  int previous_concrete_code = 1;
  // Factors the user set in their own dialog: the next change of the
  // concrete standard says that it resets them.
  int rc_factors_set = 0;
  // Page "Systemdarst.".
  int overview_button = 0;
  // Page "Hinweise".
  int reactivate_button = 0;
  char reactivate_text[64] = {};
  // Page "Druckliste".
  int head_reactions = 0;
  int foot_reactions = 0;
  int everything = 0;
  // Value of the common switch at the end of the previous paint. Comparing the two shows that the
  // user has just ticked it.
  int everything_before = 0;
  int first_drawing = 1;
  char scale_texts[kAllgemeinScales][12] = {};
  double detail_z = 0.0;
  int detail_on = 0;
  int remark_button = 0;
  int scale_shown = 0;
  // Activities the view-area items point to while the page is shown.
  int simplex_active = 1, inner_active = 1, outer_active = 1, range_active = 1;
  int reactivate_active = 1, factor_active = 1, height_active = 1;

  void Reset() {
    // The backups' own data must be freed before the assignment below overwrites the pointers to
    // them. The assignment also clears ready, so the next opening builds the pages anew.
    if (param_backup_held) Free_PfhParam_Data(&param_backup);
    if (pile_backup_held) Free_Pfahl_Data(&pile_backup);
    *this = Allgemein_State{};
  }
};
Allgemein_State g_allgemein;
const int kAllgemeinRegistered = Register_State_Reset([] { g_allgemein.Reset(); });

int Allgemein_Rgb(int r, int g, int b) { return Nearest_RGB_Color(r, g, b); }

void Allgemein_Caption(int x, int y, const char* text) {
  const int font = Form_Get_Font();
  Form_Set_Font(font | 0x10000);
  Form_Set_Text_Colour(Allgemein_Rgb(80, 80, 80));
  Form_Label(x, y, text, nullptr);
  Form_Set_Font(font);
  // The font goes back to what it was, but the text colour does not: the caption leaves dark blue
  // (0, 0, 100) behind, so a caller that wants another colour must set it afterwards.
  Form_Set_Text_Colour(Allgemein_Rgb(0, 0, 100));
}

// The title of a concrete standard; any other code names the steel
// standard, as the factors' dialog has always done.
const char* Allgemein_Betonnorm(int code) {
  if (code == 1) return "DIN 1045-1:2008-08";
  if (code == 4) return "DIN EN 1992-1-1:2011-01";
  return "DIN 18800-1:2008-11";
}

void Allgemein_Grey_Line(int area, int y) {
  View_Area_Add_Line(area, 10, y, 440, y, Allgemein_Rgb(160, 160, 160));
}

// --- Page "Pfahltyp" -----------------------------------------------------------

void Open_Pfahltyp(int) {
  const PfahlDaten& p = *Current_Pfahl();
  Allgemein_State& s = g_allgemein;
  s.simplex = 0;
  // The record's codes: 1 cast in place as Simplex pile, 4 cast in place as
  // Franki pile; the resistance tables and the result list read them so.
  switch (p.pile_subtype) {
    case 1: s.manufacturing_index = 0; s.simplex = 1; break;
    case 3: s.manufacturing_index = 2; break;
    case 4: s.manufacturing_index = 0; break;
    default: s.manufacturing_index = 1; break;
  }
  s.micro_subtype = p.pile_subtype_option;
}

// Draws the page and, in the same pass, corrects settings in the records that exclude each other.
// The blocks run from the kind of pile to the loading and then to the analysis, because each
// depends on the ones above it.
void Paint_Pfahltyp(int area, int) {
  PfahlDaten& p = *Current_Pfahl();
  PfhParam& q = *Current_PfhParam();
  Allgemein_State& s = g_allgemein;
  const int height = 545;
  // Computed before anything is drawn, since the torsion choice below reads the flag and so does
  // the page "Bemessung". A bored pile or micropile clears it even if manufacturing_index is still
  // 2 from an earlier choice.
  p.steel_profile = (p.pile_kind == kRammpfahl && s.manufacturing_index == 2) ? 1 : 0;
  // Only a driven pile may be inclined. With the flag cleared here, the load picture at the end
  // can test it without asking for the kind again.
  if (p.pile_kind != kRammpfahl) p.inclined = 0;

  Allgemein_Caption(10, 20, "Pfahltyp");
  Form_Set_Text_Colour(Allgemein_Rgb(0, 0, 100));
  int y = 45;
  Form_Radio_Button(20, y, "Bohrpfahl", kBohrpfahl, &p.pile_kind, nullptr);
  y += 22;
  Form_Radio_Button(20, y, "Rammpfahl", kRammpfahl, &p.pile_kind, nullptr);
  if (p.pile_kind == kRammpfahl) {
    y += 20;
    Form_Radio_Button(40, y, "senkrecht", 0, &p.inclined, nullptr);
    y += 20;
    Form_Radio_Button(40, y, "geneigt", 1, &p.inclined, nullptr);
  }
  y += 22;
  Form_Radio_Button(20, y, "Mikropfahl", kMikropfahl, &p.pile_kind, nullptr);
  const char* picture = p.pile_kind == kRammpfahl    ? "pfh\\rammpfahl.bmp"
                        : p.pile_kind == kMikropfahl ? "pfh\\mikropfahl.bmp"
                                                     : "pfh\\bohrpfahl.bmp";
  View_Area_Add_Bitmap(area, picture, 160, 0, 287, 189, WHITE_CI);

  if (p.pile_kind == kRammpfahl) {
    Allgemein_Caption(300, 20, "Herstellungsart");
    Form_Radio_Button(300, 45, "Ortbeton", 0, &s.manufacturing_index, nullptr);
    s.simplex_active = s.manufacturing_index == 0 ? 1 : 0;
    Form_Choice(320, 65, "Simplexpfahl", &s.simplex, &s.simplex_active);
    Form_Radio_Button(300, 87, "Betonfertigteil", 1, &s.manufacturing_index, nullptr);
    Form_Radio_Button(300, 109, "Stahlprofil", 2, &s.manufacturing_index, nullptr);
    p.steel_profile = s.manufacturing_index == 2 ? 1 : 0;
  }

  Allgemein_Grey_Line(area, 200);
  Allgemein_Caption(10, 225, "Art der Pfahlbelastung");
  y = 250;
  // These piles take axial load only. Example: a driven pile with torsion is switched to
  // "geneigt"; transverse_loading and torsion become 0 here, further down spatial becomes 0 and
  // external_stability 1, and the picture for an inclined axial load is drawn.
  if ((p.pile_kind == kRammpfahl && p.inclined) || p.pile_kind == kMikropfahl) {
    p.transverse_loading = 0;
    p.torsion = 0;
    Form_Radio_Button(20, y, "nur axiale Belastung", 0, &p.transverse_loading, nullptr);
  } else {
    Form_Radio_Button(20, y, "nur axiale Belastung", 0, &p.transverse_loading, nullptr);
    y += 22;
    Form_Radio_Button(20, y, "Belastung auch quer zur Achse", 1, &p.transverse_loading, nullptr);
    // Torsion needs load across the axis, the spatial analysis and a pile that is not a steel
    // profile. As soon as one of these goes, the else branch clears it, so no torsion stays in the
    // record while its choice is hidden.
    if (p.transverse_loading && q.spatial && !p.steel_profile && p.pile_kind != kMikropfahl) {
      y += 22;
      Form_Choice(40, y, "inklusive Torsion", &p.torsion, nullptr);
    } else {
      p.torsion = 0;
    }
  }
  y += 32;
  Allgemein_Caption(10, y, "Betrachtung");
  y += 25;
  // Load along the axis alone leaves only the plane analysis. The external check is switched on
  // here as well, so the record is right even if the user never opens the page "Bemessung".
  if (!p.transverse_loading || p.pile_kind == kMikropfahl) {
    q.spatial = 0;
    q.external_stability = 1;
    Form_Radio_Button(20, y, "eben", 0, &q.spatial, nullptr);
  } else {
    Form_Radio_Button(20, y, "eben", 0, &q.spatial, nullptr);
    Form_Radio_Button(100, y, "räumlich", 1, &q.spatial, nullptr);
  }
  const char* load_picture = !p.transverse_loading
                                 ? (p.inclined ? "pfh\\lasttyp_d2v.bmp" : "pfh\\lasttyp_d2v_senkrecht.bmp")
                             : !q.spatial ? "pfh\\lasttyp_d2_senkrecht.bmp"
                             : p.torsion  ? "pfh\\lasttyp_d3_senkrecht_torsion.bmp"
                                          : "pfh\\lasttyp_d3_senkrecht.bmp";
  View_Area_Add_Bitmap(area, load_picture, 185, height - 160, 385, height - 10, WHITE_CI);
}

// Writes the page's choices into the pile record and enforces what each kind of pile requires. It
// never refuses the page: both returns give 0, and unsuitable values are corrected instead.
int Check_Pfahltyp(int) {
  PfahlDaten& p = *Current_Pfahl();
  Allgemein_State& s = g_allgemein;
  switch (p.pile_kind) {
    case kBohrpfahl:
      p.section_shape = 0;
      p.inclined = 0;
      // Bored piles are kept at 0.3 or more and micropiles, further down, at 0.3 or less: 0.25
      // becomes 0.3 for a bored pile, and 0.45 becomes 0.3 for a micropile. Driven piles keep
      // their diameter.
      p.shaft_diameter = std::max(p.shaft_diameter, 0.3);
      break;
    case kRammpfahl:
      // The reverse of Open_Pfahltyp: precast gives 2, steel profile 3, cast in place 1 with
      // Simplex and 4 without. Other kinds of pile leave the old code standing, so a reader of
      // pile_subtype has to look at pile_kind first.
      p.pile_subtype = s.manufacturing_index == 1   ? 2
                       : s.manufacturing_index == 2 ? 3
                       : s.simplex                  ? 1
                                                    : 4;
      p.enlarged_base = 0;
      p.casing = 0;
      if (p.inclined) {
        p.transverse_loading = 0;
        return 0;  // an inclined pile keeps its axis
      }
      break;
    case kMikropfahl:
      p.pile_subtype_option = s.micro_subtype;
      p.section_shape = 0;
      p.inclined = 0;
      p.shaft_diameter = std::min(p.shaft_diameter, 0.3);
      break;
    default: break;
  }
  // Indices 0 and 1 are the horizontal coordinates and index 2 is z, so a pile that is not
  // inclined is put on the axis x = y = 0 while the levels of head and foot stay as they are.
  for (int i = 0; i < 2; ++i) p.head[i] = p.foot[i] = 0.0;
  return 0;
}

// --- Page "Bemessung" ------------------------------------------------------------

// One verification stays on: switching one off switches the other on.
void Allgemein_Inner_Switched(int32_t on) {
  // Receives the new state of the item; only switching off needs action. Example: with only the
  // internal check on, clearing it ends with internal 0 and external 1. A plain function carries
  // no page data, so it fetches the current record itself.
  if (!on) Current_PfhParam()->external_stability = 1;
}
void Allgemein_Outer_Switched(int32_t on) {
  if (!on) Current_PfhParam()->internal_stability = 1;
}
// The same for the two kinds of extreme results.
void Allgemein_Graphics_Switched(int32_t on) {
  if (!on) Current_PfhParam()->print_extreme_tables = 1;
}
void Allgemein_Tables_Switched(int32_t on) {
  if (!on) Current_PfhParam()->print_extreme_graphics = 1;
}

void Paint_Bemessung(int area, int) {
  PfahlDaten& p = *Current_Pfahl();
  PfhParam& q = *Current_PfhParam();
  Allgemein_State& s = g_allgemein;
  // Dialogs requested by a button run before the page is drawn, so that the drawing already shows
  // their result, such as the name of the annex just chosen. The flag is cleared first; a paint
  // during the dialog would otherwise open it a second time.
  if (s.nad_button) {
    s.nad_button = 0;
    Edit_NAD_Selection();
  }
  if (s.factors_button) {
    s.factors_button = 0;
    // Only the factors of the edition in use are handed over, 0 for 1976, 1 for 2005 and 2 for
    // 2010; the other pointers are null.
    const int edition = q.din1054_edition;
    const int result = Edit_Sicherheitsbeiwerte_DIN1054(
        edition == 0 ? &q.factors_1976 : nullptr, edition == 1 ? &q.factors_2005 : nullptr,
        edition == 2 ? &q.factors_2010 : nullptr, nullptr, edition);
    // Factors confirmed there outlive a cancel of this dialog.
    if (result == kDin1054DialogBestaetigt && s.param_backup_held) {
      // A cancel copies the whole backup over the record, so the confirmed set has to be in the
      // backup too. Just this one set is copied, which leaves the other pending changes open to
      // being undone.
      if (edition == 0) Copy_Sicherheiten_DIN1054_1976(&s.param_backup.factors_1976, &q.factors_1976);
      if (edition == 1)
        Copy_Teilsicherheiten_DIN1054_2005(&s.param_backup.factors_2005, &q.factors_2005);
      if (edition == 2)
        Copy_Teilsicherheiten_DIN1054_2010(&s.param_backup.factors_2010, &q.factors_2010);
    }
  }
  // The section is designed however the pile is loaded: a pile loaded
  // along its axis only offers its design too, and always has its external
  // stability checked.
  const bool steel = p.pile_kind == kRammpfahl && p.steel_profile == 1;
  View_Area_Add_Bitmap(area, steel ? "pfh\\param_stahl.bmp" : "pfh\\param_sthlbtn.bmp", 20, 20,
                       84, 82, WHITE_CI);
  Form_Set_Text_Colour(Allgemein_Rgb(0, 0, 100));
  Form_Choice(100, 35, "Innere Standsicherheit", &q.internal_stability, nullptr);
  // The call names no item; it belongs to the choice added just before, so nothing may be drawn
  // between the two.
  View_Area_Set_Item_Callback(area, Allgemein_Inner_Switched);
  int* inner = &s.inner_active;
  *inner = q.internal_stability ? 1 : 0;
  Form_Label(120, 60, "nach", inner);
  bool eurocode = false;
  if (steel) {
    Form_Radio_Button(160, 60, "DIN 18800-1:2008-11", 0, &q.steel_code, inner);
    Form_Radio_Button(160, 82, "DIN EN 1993-1:2010-12", 1, &q.steel_code, inner);
    eurocode = q.steel_code == 1;
  } else {
    Form_Radio_Button(160, 60, "DIN 1045-1:2008-08", 1, &q.concrete_code, inner);
    char ec2[80];
    std::snprintf(ec2, sizeof ec2, "%s (EC 2)", "DIN EN 1992-1-1:2011-01");
    Form_Radio_Button(160, 82, ec2, 4, &q.concrete_code, inner);
    eurocode = q.concrete_code == 4;
    // Compares with the code of the last paint. Example: on going from 1 to 4 the message appears
    // if the user had set factors, then the factors for 4 are loaded and 4 is remembered, so later
    // paints leave them alone. Edit_Allgemeine_Einstellungen presets the remembered code, so
    // opening the dialog resets nothing.
    if (q.concrete_code != s.previous_concrete_code) {
      if (s.rc_factors_set) {
        s.rc_factors_set = 0;
        Show_Hint_Message(0, "Sicherheitsbeiwerte werden entsprechend %s gesetzt",
                          Allgemein_Betonnorm(q.concrete_code));
      }
      Init_Teilsicherheitsbeiwerte(q.concrete_code, &q.rc_factors);
      s.previous_concrete_code = q.concrete_code;
    }
  }
  // National annexes go with the Eurocodes, so the button and the name appear for steel_code 1 or
  // concrete_code 4, and only while the internal check is on.
  if (q.internal_stability && eurocode) {
    Form_Label(120, 112, "mit nationalem Anhang", nullptr);
    Text_Button(area, 160, 120, 220, 0, 0, "Parameter der nationalen\nAnwendungsdokumente", 1,
                &s.nad_button, 1);
    // Below the button, which takes two lines for its caption.
    Form_Label(160, 174, Get_Active_NAD_Name(), nullptr);
  }
  Allgemein_Grey_Line(area, 200);
  View_Area_Add_Bitmap(area, "pfh\\param_grdb.bmp", 20, 220, 84, 282, WHITE_CI);
  if (p.transverse_loading) {
    Form_Choice(100, 235, "Äußere Standsicherheit", &q.external_stability, nullptr);
    View_Area_Set_Item_Callback(area, Allgemein_Outer_Switched);
  } else {
    q.external_stability = 1;
    Allgemein_Caption(100, 235, "Äußere Standsicherheit");
  }
  const int y = 260;
  // With the external check off, the editions below are drawn inactive; the record keeps its
  // edition for the time the check is switched on again.
  int* active = &s.outer_active;
  *active = q.external_stability ? 1 : 0;
  Form_Set_Text_Colour(Allgemein_Rgb(0, 0, 100));
  Form_Label(120, y, "nach", active);
  Form_Radio_Button(160, y, "DIN 1054:1976-11", 0, &q.din1054_edition, active);
  Form_Radio_Button(160, y + 22, "DIN 1054:2005-01", 1, &q.din1054_edition, active);
  char ec7[80];
  std::snprintf(ec7, sizeof ec7, "%s (EC 7)", "DIN EN 1997-1:2009-09");
  Form_Radio_Button(160, y + 44, ec7, 2, &q.din1054_edition, active);
  const int font = Form_Get_Font();
  if (q.din1054_edition == 2) Form_Set_Font(font | 0x10000);
  char mit[80];
  std::snprintf(mit, sizeof mit, "mit %s", "DIN 1054:2010-12");
  Form_Label(180, y + 62, mit, active);
  Form_Set_Font(font);
  // Factors can be edited here for the editions 2005 and 2010, not for 1976. The press is handled
  // at the top of the next paint.
  if (q.external_stability && q.din1054_edition != 0)
    Text_Button(area, 160, y + 80, 200, 0, 0, "Sicherheitsbeiwerte editieren", 1, &s.factors_button,
                1);
}

// --- Page "Systemdarst." -----------------------------------------------------------

int Row_Stil(int mode, int area, int x, int y, void* record) {
  if (mode != kTableRowDraw) return 0;
  auto* row = static_cast<Allgemein_Style_Row*>(record);
  // Static because the fields are given its address, which has to outlive this call.
  static int editable = 1;
  int cx = x + 40;
  // Each colour field moves cx on by its width plus 10, which leaves cx at the left edge of the
  // colour sample once all three are drawn.
  for (double* v : {&row->red, &row->green, &row->blue}) {
    Form_Number_Field_Limited(cx, y + 14, v, 1.0, 3, 0, 0.0, 255.0, "Der Farbanteil", &editable);
    cx += Form_Number_Field_Width(3) + 10;
  }
  const int colour = Allgemein_Rgb(static_cast<int>(std::lround(row->red)),
                                   static_cast<int>(std::lround(row->green)),
                                   static_cast<int>(std::lround(row->blue)));
  View_Area_Add_Frame(area, cx, y + 3, cx + 60, y + 17, colour);
  cx += 75;
  Form_Number_Field_Limited(cx, y + 14, &row->pattern, 1.0, 3, 0, 1.0, 61.0, "Das Füllmuster", &editable);
  return 0;
}

// Rebuilds the table from two parallel arrays of the record: colours[i] is split into red, green
// and blue, and colour_order[i] supplies the fill pattern. Check_Systemdarst does the reverse.
void Open_Systemdarst(int slot) {
  const PfhParam& q = *Current_PfhParam();
  Table_Slot_Set_Option(slot, kTableDeleteButtons, 4, 2);
  Table_Slot_Set_Option(slot, kTableAppendButton, 4, 2);
  // A row added by the user starts as grey (100, 100, 100) with fill pattern 2.
  const Allgemein_Style_Row templ{100, 100, 100, 2};
  Table_Slot_Set_Template_Row(slot, &templ);
  // Rows still in the slot would otherwise stay in front of the appended ones and double the list.
  Table_Slot_Clear_Rows(slot);
  for (int i = 0; i < q.colour_count; ++i) {
    int r = 0, g = 0, b = 0;
    Pfahl_Farbe_Rgb(q.colours[i], &r, &g, &b);
    const Allgemein_Style_Row row{static_cast<double>(r), static_cast<double>(g),
                                  static_cast<double>(b), static_cast<double>(q.colour_order[i])};
    Table_Slot_Append_Row(slot, &row);
  }
}

void Paint_Systemdarst(int area, int slot) {
  PfhParam& q = *Current_PfhParam();
  Allgemein_State& s = g_allgemein;
  if (s.overview_button) {
    s.overview_button = 0;
    // The hook is optional; without it the press is cleared and nothing opens.
    if (Pfh_Dialog_Hooks().fill_pattern_overview) Pfh_Dialog_Hooks().fill_pattern_overview();
  }
  Allgemein_Caption(10, 20, "Darstellungsbereich");
  Form_Radio_Button(20, 45, "automatisch", 0, &q.range_mode, nullptr);
  Form_Radio_Button(20, 67, "vorgeben", 1, &q.range_mode, nullptr);
  View_Area_Add_Bitmap(area, "pfh\\darst_bereich.bmp", 180, 45, 378, 185, WHITE_CI);
  Form_Label(385, 60, "[m]", nullptr);
  struct Range_Field {
    const char* label;
    int index, x, y;
  };
  // The index points into range: 0 and 1 are the limits in x, 2 and 3 those in y, 4 and 5 those in
  // z. The page offers one common pair for x and y.
  const Range_Field fields[] = {
      {"min z", 4, 250, 60}, {"max z", 5, 250, 180}, {"min x/y", 0, 185, 140}, {"max x/y", 1, 320, 140}};
  int* state = &s.range_active;
  *state = q.range_mode ? 1 : -1;
  Form_Set_Text_Colour(q.range_mode ? BLACK_CI : Allgemein_Rgb(150, 150, 150));
  for (const Range_Field& f : fields) {
    double& v = q.range[f.index];
    Form_Label(f.x - 50, f.y, f.label, nullptr);
    Form_Number_Field_Limited(f.x, f.y, &v, 1.0, 5, 1, -999.0, 999.0, "Der Darstellungsbereich", state);
    // Replaces the text of the field added just before, so it has to follow that call directly.
    if (!q.range_mode) View_Area_Set_Text_Copy(area, "autom.");
  }
  // The common pair is repeated for y: limits of -3 and 3 in entries 0 and 1 also appear in
  // entries 2 and 3.
  q.range[2] = q.range[0];
  q.range[3] = q.range[1];
  Form_Set_Text_Colour(BLACK_CI);

  Allgemein_Caption(10, 215, "Schichtdarstellung");
  Form_Radio_Button(20, 240, "automatisch", 0, &q.layer_display_mode, nullptr);
  Form_Radio_Button(150, 240, "vorgeben", 1, &q.layer_display_mode, nullptr);
  // The 2 is this page's index in Allgemein_Init_Pages and must change with it if the pages are
  // reordered. The row table is shown only for given layer styles; in automatic mode the box with
  // the explanation takes its place and the function returns early.
  Wizard_Set_Page_Table_Shown(2, q.layer_display_mode == 1);
  if (q.layer_display_mode != 1) {
    Form_Set_Background(Allgemein_Rgb(240, 240, 240));
    Form_Filled_Rectangle(20, 265, 440, 370);
    Form_Framed_Label(30, 285, "Hinweis zur automatischen Schichtdarstellung", nullptr);
    const int font = Form_Get_Font();
    Form_Set_Font(font | 0x10000);
    const char* lines[] = {
        "Die Farbe der Schichtdarstellung am Bildschirm und im Ausdruck sowie",
        "das Füllmuster im Ausdruck werden in Abhängigkeit der Scherparameter",
        "gewählt; bei bindigen Böden entsprechend der Kohäsion und bei nicht-",
        "bindigen Böden entsprechend dem Winkel der inneren Reibung."};
    int ly = 305;
    for (const char* l : lines) {
      Form_Label(30, ly, l, nullptr);
      ly += 16;
    }
    Form_Set_Font(font);
    Form_Set_Background(WHITE_CI);
    return;
  }
  (void)slot;
  View_Area_Add_Bitmap(area, "pfh\\tab_kopf_schichtdarst.bmp", 30, 263, 494, 293, WHITE_CI);
  Text_Button(area, 300, 240, 80, 2, 0, "Übersicht", 1, &s.overview_button, 1);
  Form_Hint("Übersicht aller verfügbaren\nFüllmuster", 0, 0);
}

int Check_Systemdarst(int slot) {
  PfhParam& q = *Current_PfhParam();
  // The rows are read whichever layer mode is set, so at least one is required in automatic mode
  // as well.
  const int n = Table_Slot_Row_Count(slot);
  if (n < 1) {
    Show_Error_Message(0, "Die Darstellungseigenschaften müßen für mindesten eine Schicht definiert sein");
    return 1;
  }
  int* colours = static_cast<int*>(Tool_Realloc(q.colours, static_cast<long>(sizeof(int)) * n, 0));
  int* order = static_cast<int*>(Tool_Realloc(q.colour_order, static_cast<long>(sizeof(int)) * n, 0));
  if (!colours || !order) return 1;
  q.colours = colours;
  q.colour_order = order;
  q.colour_count = n;
  int i = 0;
  // The arrays have exactly n entries, so the loop stops at n as well as at the end of the rows.
  for (void* r = Table_Slot_First_Row(slot); r && i < n; r = Table_Slot_Next_Row(slot), ++i) {
    const auto* row = static_cast<const Allgemein_Style_Row*>(r);
    // Limits first and rounds afterwards: 127.6 gives 128, 300 gives 255. The pattern is treated
    // the same way with 1 to 61, the limits its field has in Row_Stil.
    const auto c = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
    q.colours[i] = Pfahl_Farbe(c(row->red), c(row->green), c(row->blue));
    q.colour_order[i] = static_cast<int>(std::lround(std::clamp(row->pattern, 1.0, 61.0)));
  }
  return 0;
}

// --- Page "Hinweise" ---------------------------------------------------------------

void Paint_Hinweise(int area, int) {
  Allgemein_State& s = g_allgemein;
  // The flags lie outside both records: 1 for an active hint, 0 for one switched off.
  int* flags = Pfh_Hinweis_Flags();
  if (s.reactivate_button) {
    // Done before the count, so this paint already reports no hint as switched off. The flags
    // change at once; a cancel brings them back from hints_backup.
    s.reactivate_button = 0;
    for (int i = 0; i < kPfhHinweise; ++i) flags[i] = 1;
  }
  int n = 0;
  for (int i = 0; i < kPfhHinweise; ++i) n += flags[i] == 0;
  // Two lines: the number in words may be long ("einundzwanzig").
  int x = 20;
  Form_Set_Text_Colour(BLACK_CI);
  // Each label returns the width it took. Adding it to x puts the next word right behind, however
  // long the number word is.
  x += Form_Label(x, 32, "Von insgesamt", nullptr);
  char total[16];
  std::snprintf(total, sizeof total, "%s", Number_To_Word(kPfhHinweise));
  x += Form_Label(x, 32, total, nullptr);
  Form_Label(x, 32, "möglichen Programmhinweisen", nullptr);
  x = 20 + Form_Label(20, 50, n < 2 ? "ist" : "sind", nullptr);
  Form_Set_Text_Colour(Allgemein_Rgb(0, 95, 0));
  x += Form_Label(x, 50, Number_To_Word(n), nullptr);
  Form_Set_Text_Colour(BLACK_CI);
  Form_Label(x, 50, "deaktiviert.", nullptr);

  // With n = 3 the caption reads "3 Hinweise wieder aktivieren". With n = 0 the button below is
  // inactive.
  std::snprintf(s.reactivate_text, sizeof s.reactivate_text, "%d %s wieder aktivieren", n,
                n < 2 ? "Hinweis" : "Hinweise");
  s.reactivate_active = n > 0 ? 1 : 0;
  Form_Picture_Button(area, 225, 80, 21, 212, 4, 4, "pfh\\but_hinweise_reaktivieren.bmp",
                      "pfh\\but_hinweise_reaktivieren.bmp", WHITE_CI, 1, &s.reactivate_button,
                      &s.reactivate_active);
  Form_Label_Aligned(225, 80, s.reactivate_text, 4, 4, &s.reactivate_active);

  Form_Set_Background(Allgemein_Rgb(240, 240, 240));
  Form_Filled_Rectangle(20, 120, 440, 215);
  Form_Framed_Label(30, 140, "Programmhinweise", nullptr);
  // Broken to the box's width.
  const char* lines[] = {"Programmhinweise machen den Anwender darauf aufmerksam,",
                         "dass die aktuellen Einstellungen entweder den",
                         "Anwendungsvoraussetzungen nicht entsprechen oder zu",
                         "ungültigen bzw. außergewöhnlichen Ergebnissen führen."};
  int y = 160;
  for (const char* l : lines) {
    Form_Label(30, y, l, nullptr);
    y += 16;
  }
  Form_Set_Background(WHITE_CI);
}

// --- Page "Druckliste" -------------------------------------------------------------

int* const* Allgemein_Everything(PfhParam& q) {
  static int* switches[11];
  int* const list[11] = {&q.print_nad_parameters,  &q.print_system_graphic,   &q.print_fill_patterns,
                         &q.print_rs_line,         &q.print_collective_factors, &q.print_design_loads,
                         &q.print_extreme_graphics, &q.print_extreme_tables,  &q.print_bedding_extremes,
                         &q.print_explanations,    &q.print_summary};
  std::copy(std::begin(list), std::end(list), switches);
  return switches;
}

// The value is the number of the chosen list entry, which is what graphic_scale stores. The list
// itself works on the copy scale_shown, so only a choice by the user reaches the record.
void Allgemein_Scale_Changed(int32_t value) { Current_PfhParam()->graphic_scale = value; }

void Open_Druckliste(int) {
  const PfhParam& q = *Current_PfhParam();
  Allgemein_State& s = g_allgemein;
  // The two group switches have no field of their own in the record: each is on if one of its pair
  // is. Entries 0 and 1 belong to the head, 2 and 3 to the foot, with characteristic values first
  // and design values second.
  s.head_reactions = (q.print_support_reactions[0] || q.print_support_reactions[1]) ? 1 : 0;
  s.foot_reactions = (q.print_support_reactions[2] || q.print_support_reactions[3]) ? 1 : 0;
  s.first_drawing = 1;
  // Both start at 0, so the first paint derives the common switch from the record instead of
  // taking it for a tick.
  s.everything = 0;
  s.everything_before = 0;
  // The number is padded to four places, so the texts are equally long: "1 : 100" and "1 :1500".
  for (int i = 0; i < kAllgemeinScales; ++i)
    std::snprintf(s.scale_texts[i], sizeof s.scale_texts[i], "1 :%4.0f", kAllgemeinScaleValues[i]);
  // The dialog handles one detail point, the first of the list, and of it only z, the value at
  // index 1.
  s.detail_on = q.detail_count > 0 ? 1 : 0;
  s.detail_z = q.detail_count > 0 ? q.detail_points[0][1] : 0.0;
}

void Paint_Druckliste(int area, int) {
  PfhParam& q = *Current_PfhParam();
  Allgemein_State& s = g_allgemein;
  if (s.remark_button) {
    s.remark_button = 0;
    q.preliminary_text = Edit_User_Comment(q.preliminary_text, "Vorbemerkung");
  }
  int* const* all = Allgemein_Everything(q);
  // Acts only on the change from off to on. Example: with print_summary off, the last paint stored
  // 0; a tick makes everything 1 against 0 before, and all eleven switches become 1.
  if (!s.first_drawing && s.everything && !s.everything_before)
    for (int i = 0; i < 11; ++i) *all[i] = 1;
  // Derived anew on each paint, so clearing a single switch also clears the common one the next
  // time the page is drawn.
  s.everything = 1;
  for (int i = 0; i < 11; ++i) s.everything = s.everything && *all[i];

  const int grey = Allgemein_Rgb(80, 80, 80);
  const int blue = Allgemein_Rgb(0, 0, 100);
  auto caption = [&](int y, const char* text) {
    Form_Set_Text_Colour(grey);
    Form_Label(10, y, text, nullptr);
    Form_Set_Text_Colour(blue);
  };
  // y runs down the page, and an option that is on adds its own lines, so the lines below it
  // shift. The page's height therefore varies, and the page is set up to scroll vertically.
  int y = 20;
  Form_Set_Text_Colour(blue);
  Form_Choice(10, y, "Alles eingeschaltet", &s.everything, nullptr);
  View_Area_Add_Line(area, 10, y + 8, 440, y + 8, Allgemein_Rgb(160, 160, 160));
  y += 28;
  caption(y, "Eingabeprotokoll");
  y += 20;
  Form_Choice(20, y, "Vorbemerkung", &q.preliminary_remark, nullptr);
  if (q.preliminary_remark) {
    Form_Set_Text_Colour(Allgemein_Rgb(0, 0, 200));
    Form_Label_Button(180, y, ">> Vorbemerkung bearbeiten <<", 1, &s.remark_button, nullptr);
    Form_Set_Text_Colour(blue);
  }
  // With another concrete standard the line is not drawn, but print_nad_parameters keeps its value
  // and still counts for the common switch.
  if (q.concrete_code == 4) {
    y += 20;
    Form_Choice(20, y, "Parameter der nationalen Anwendungsdokumente", &q.print_nad_parameters, nullptr);
    if (q.print_nad_parameters) {
      y += 20;
      Form_Choice(40, y, "wenn nicht NA-Deutschland", &q.print_nad_if_foreign, nullptr);
    }
  }
  y += 20;
  Form_Choice(20, y, "Systemgrafik", &q.print_system_graphic, nullptr);
  if (q.print_system_graphic) {
    y += 20;
    Form_Label(40, y, "Größe entsprechend", nullptr);
    Form_Radio_Button(170, y, "Maßstab", 0, &q.graphic_size_mode, nullptr);
    if (q.graphic_size_mode == 0) {
      // The list shows its first entry while none is chosen; the record
      // keeps "none" until the user picks one.
      s.scale_shown = std::clamp(q.graphic_scale, 0, kAllgemeinScales - 1);
      Form_List_Field(270, y, s.scale_texts[0], nullptr, sizeof s.scale_texts[0], kAllgemeinScales,
                      &s.scale_shown, nullptr);
      View_Area_Set_Item_Callback(area, Allgemein_Scale_Changed);
    }
    y += 20;
    Form_Radio_Button(170, y, "Abmessungen", 1, &q.graphic_size_mode, nullptr);
    if (q.graphic_size_mode == 1) {
      // Raised to the lower limit of its field before the field is drawn: a width of 0 in the
      // record appears as 5 cm.
      q.graphic_width = std::max(q.graphic_width, 5.0);
      int x = 290 + Form_Label(290, y, "B/H =", nullptr);
      x += Form_Number_Field_Limited(x, y, &q.graphic_width, 1.0, 4, 1, 5.0, 99.9, "Die Breite der Grafik", nullptr);
      x += Form_Label(x, y, "/", nullptr);
      x += Form_Number_Field_Limited(x, y, &q.graphic_height, 1.0, 4, 1, 1.0, 99.9, "Die Höhe der Grafik", nullptr);
      Form_Label(x, y, "cm", nullptr);
    }
    y += 20;
    Form_Choice(40, y, "Füllmuster", &q.print_fill_patterns, nullptr);
  }
  y += 28;
  caption(y, "Ergebnisprotokoll");
  y += 20;
  Form_Choice(20, y, "Abschnittsnummerierung", &q.print_section_numbers, nullptr);
  y += 20;
  Form_Choice(20, y, "Faktorisierung der Lastkollektive", &q.print_collective_factors, nullptr);
  if (q.print_collective_factors) {
    y += 20;
    Form_Choice(40, y, "kompakte Darstellung", &q.compact_factors, nullptr);
  }
  y += 20;
  Form_Choice(20, y, "Bemessungslasten", &q.print_design_loads, nullptr);
  y += 20;
  Form_Choice(20, y, "extremale Ergebnisse grafisch", &q.print_extreme_graphics, nullptr);
  View_Area_Set_Item_Callback(area, Allgemein_Graphics_Switched);
  if (q.print_extreme_graphics) {
    y += 20;
    Form_Radio_Button(40, y, "Höhe der Grafiken automatisch", 1, &q.graphics_height_auto, nullptr);
    int x = 270 + Form_Symbol_Index(270, y, "mit H", "Erg", nullptr);
    x += Form_Label(x, y, "=", nullptr);
    // The factor field is active with graphics_height_auto at 1, the height field below with 0, so
    // exactly one of the two can be edited while both are shown.
    s.factor_active = q.graphics_height_auto ? 1 : 0;
    x += Form_Number_Field_Limited(x, y, &q.graphics_height_factor, 100.0, 3, 0, 10.0, 100.0,
                                   "Faktor f³r Höhe der Grafiken", &s.factor_active);
    x += Form_Label(x, y, "%", nullptr);
    Form_Symbol_Index(x, y, "von H", "Sys", nullptr);
    y += 20;
    Form_Radio_Button(40, y, "Höhe der Grafiken vorgeben", 0, &q.graphics_height_auto, nullptr);
    x = 270 + Form_Label(270, y, "mit H =", nullptr);
    s.height_active = q.graphics_height_auto ? 0 : 1;
    x += Form_Number_Field_Limited(x, y, &q.graphics_height, 1.0, 4, 1, 1.0, 20.0,
                                   "Höhe der Grafiken", &s.height_active);
    Form_Label(x, y, "cm", nullptr);
  }
  y += 20;
  Form_Choice(20, y, "extremale Ergebnisse tabellarische", &q.print_extreme_tables, nullptr);
  View_Area_Set_Item_Callback(area, Allgemein_Tables_Switched);
  y += 20;
  Form_Choice(20, y, "extremale Bettungsreaktionen und Verschiebungen", &q.print_bedding_extremes,
              nullptr);
  y += 20;
  Form_Choice(20, y, "Widerstandssetzungsline", &q.print_rs_line, nullptr);
  if (q.print_rs_line) {
    y += 20;
    int x = 40 + Form_Label(40, y, "Abmessungen", nullptr);
    x += Form_Label(x, y, "B/H =", nullptr);
    x += Form_Number_Field_Limited(x, y, &q.rs_width, 1.0, 4, 1, 1.0, 99.9, "Die Breite der Grafik", nullptr);
    x += Form_Label(x, y, "/", nullptr);
    x += Form_Number_Field_Limited(x, y, &q.rs_height, 1.0, 4, 1, 1.0, 99.9, "Die Höhe der Grafik", nullptr);
    Form_Label(x, y, "cm", nullptr);
  }
  y += 20;
  Form_Choice(20, y, "Erläuterungen, Kommentare und Literaturverzeichnis", &q.print_explanations,
              nullptr);
  y += 20;
  Form_Choice(20, y, "Zusammenfassung", &q.print_summary, nullptr);
  y += 28;
  caption(y, "Auflagerreaktionen");
  y += 20;
  Form_Choice(20, y, "Pfahlkopf", &s.head_reactions, nullptr);
  // With the group switch off, its two lines are hidden but keep their values until
  // Check_Druckliste sets them to 0; ticking it again before that brings them back as they were.
  // The foot works the same way.
  if (s.head_reactions) {
    y += 20;
    Form_Choice(40, y, "charakteristische Werte der Lastfälle", &q.print_support_reactions[0], nullptr);
    y += 20;
    Form_Choice(40, y, "Bemessungswerte der Tragfähigkeit", &q.print_support_reactions[1], nullptr);
  }
  y += 20;
  Form_Choice(20, y, "Pfahlfuß", &s.foot_reactions, nullptr);
  if (s.foot_reactions) {
    y += 20;
    Form_Choice(40, y, "charakteristische Werte der Lastfälle", &q.print_support_reactions[2], nullptr);
    y += 20;
    Form_Choice(40, y, "Bemessungswerte der Tragfähigkeit", &q.print_support_reactions[3], nullptr);
  }
  y += 12;
  View_Area_Add_Line(area, 10, y, 440, y, grey);
  View_Area_Add_Line(area, 10, y + 2, 440, y + 2, grey);
  y += 20;
  Form_Set_Text_Colour(Allgemein_Rgb(100, 50, 50));
  Form_Choice(10, y, "Detailnachweispunkt", &s.detail_on, nullptr);
  if (s.detail_on) {
    int x = 200 + Form_Label(200, y, "bei z =", nullptr);
    // A point off the pile would give no detail results at all (and one
    // beyond any pile no finite position): it is kept between head and foot.
    const PfahlDaten& pile = *Current_Pfahl();
    // Either end may have the greater z, so the limits come from min and max. With the head at 0
    // and the foot at -12 the field takes -12 to 0, and with the levels swapped it takes the same
    // range.
    x += Form_Number_Field_Limited(x, y, &s.detail_z, 1.0, 6, 2, std::min(pile.head[2], pile.foot[2]),
                                   std::max(pile.head[2], pile.foot[2]), "Der Detailnachweispunkt", nullptr);
    Form_Label(x, y, "m", nullptr);
  }
  Form_Set_Text_Colour(BLACK_CI);
  // Stored after the drawing, because the user changes everything between two paints and the next
  // one compares it with this value.
  s.everything_before = s.everything;
  s.first_drawing = 0;
}

int Check_Druckliste(int) {
  PfhParam& q = *Current_PfhParam();
  Allgemein_State& s = g_allgemein;
  // A group that is off switches off both its outputs. A group left on with both lines cleared
  // comes up as off at the next opening, since Open_Druckliste derives it from the pair.
  if (!s.head_reactions) q.print_support_reactions[0] = q.print_support_reactions[1] = 0;
  if (!s.foot_reactions) q.print_support_reactions[2] = q.print_support_reactions[3] = 0;
  // "Maßstab" without a chosen scale keeps the automatic size.
  if (q.graphic_size_mode == 0 && (q.graphic_scale < 0 || q.graphic_scale >= kAllgemeinScales))
    q.graphic_size_mode = 1;
  // The old points go in either case, and the count is set to 0 with them. A list of several
  // points thus ends as the one point at detail_z, or as none.
  Tool_Free(&q.detail_points);
  q.detail_count = 0;
  if (s.detail_on) {
    const PfahlDaten& pile = *Current_Pfahl();
    // Limited once more, because a z taken over by Open_Druckliste need not have passed through
    // the number field.
    Form_Limit_Value(&s.detail_z, 2, std::min(pile.head[2], pile.foot[2]), std::max(pile.head[2], pile.foot[2]),
                     "Der Detailnachweispunkt");
    Set_Detailpunkt(s.detail_z);
  } else if (Pfh_Dialog_Hooks().free_detail_points) {
    Pfh_Dialog_Hooks().free_detail_points();
  }
  return 0;
}

// Needed only once per state: descriptor and pages stay in g_allgemein and serve each opening
// until a state reset.
void Allgemein_Init_Pages() {
  Allgemein_State& s = g_allgemein;
  Wizard_Init(&s.descriptor);
  Wizard_Init_Pages(6, s.pages);
  std::snprintf(s.descriptor.title, sizeof s.descriptor.title, "%s", "Allgemeine Einstellungen");
  std::snprintf(s.descriptor.help_key, sizeof s.descriptor.help_key, "%s", "ALLGEMEINE_EINSTELLUNGEN");
  // 20 px wider than the pages were laid out for: the print sizes' "cm" and
  // "% von H" end left of the slider.
  s.descriptor.width = 470;
  s.descriptor.height = 545;
  const char* names[kAllgemeinPages] = {"Pfahltyp", "Bemessung", "Systemdarst.", "Hinweise",
                                        "Druckliste"};
  for (int i = 0; i < kAllgemeinPages; ++i)
    std::snprintf(s.pages[i].name, sizeof s.pages[i].name, "%s", names[i]);
  // "Bemessung" and "Hinweise" get neither on_open nor check, since their controls work directly
  // on the records and the hint flags and leave nothing to carry over.
  s.pages[0].on_open = Open_Pfahltyp;
  s.pages[0].paint = Paint_Pfahltyp;
  s.pages[0].check = Check_Pfahltyp;
  s.pages[1].paint = Paint_Bemessung;
  s.pages[2].on_open = Open_Systemdarst;
  s.pages[2].paint = Paint_Systemdarst;
  s.pages[2].check = Check_Systemdarst;
  s.pages[2].table_row_size = static_cast<int>(sizeof(Allgemein_Style_Row));
  s.pages[2].table_x = 30;
  // The rows start just below the header picture that Paint_Systemdarst draws from y = 263 to 293,
  // with the same left edge of 30. If one is moved, the other has to follow.
  s.pages[2].table_y = 300;
  s.pages[2].table_callback = Row_Stil;
  s.pages[2].vertical_scroll = 1;
  s.pages[3].paint = Paint_Hinweise;
  s.pages[4].on_open = Open_Druckliste;
  s.pages[4].paint = Paint_Druckliste;
  s.pages[4].check = Check_Druckliste;
  s.pages[4].vertical_scroll = 1;
  s.ready = true;
}

}  // namespace

// Runs the dialog on the current pile and its parameters. The backups and the snapshot of the
// input must be taken before the wizard starts, since its pages change the records in place.
// Returns the wizard's result: 1 keeps the changes, any other value puts the earlier state back,
// apart from factors confirmed in their own dialog.
int Edit_Allgemeine_Einstellungen() {
  (void)kAllgemeinRegistered;
  Allgemein_State& s = g_allgemein;
  if (!s.ready) Allgemein_Init_Pages();
  PfahlDaten& pile = *Current_Pfahl();
  PfhParam& param = *Current_PfhParam();
  // Initialised only the first time; later openings copy over the same backup, which is freed by
  // Allgemein_State::Reset.
  if (!s.param_backup_held) Init_PfhParam(&s.param_backup);
  s.param_backup_held = true;
  Copy_PfhParam(&s.param_backup, &param);
  if (!s.pile_backup_held) Init_Pfahl(pile.number, &s.pile_backup);
  s.pile_backup_held = true;
  Copy_Pfahl(&s.pile_backup, &pile);
  std::copy(Pfh_Hinweis_Flags(), Pfh_Hinweis_Flags() + kPfhHinweise, s.hints_backup);
  s.previous_concrete_code = param.concrete_code;
  const std::string before = Pfahl_Eingabe_Stand();

  const int result = Wizard_Dialog(&s.descriptor, kAllgemeinPages, s.pages);
  if (result == 1) {
    // The pile is discretised again only if the input differs from the snapshot taken before the
    // wizard.
    if (Pfahl_Eingabe_Geaendert(before)) Pfahl_Diskretisieren(&pile, Current_Pfahl_Boden());
    // The empirical tables give a Franki pile no base resistance: a pile
    // made one here starts with given resistances. A Franki pile that was
    // one before keeps the source its soil dialog chose.
    const auto franki = [](const PfahlDaten& p) { return p.pile_kind == kRammpfahl && p.pile_subtype == 4; };
    // The backup still holds the pile as it was before the dialog, which tells a new Franki pile
    // from an old one. Example: a driven pile goes from subtype 2 to 4 with resistance_mode 0 and
    // gets mode 1; one that was 4 already keeps 0.
    if (franki(pile) && !franki(s.pile_backup) && pile.resistance_mode == 0) pile.resistance_mode = 1;
  } else {
    // The same copies in the other direction, target first. The hint flags belong to neither
    // record and need a copy of their own.
    Copy_PfhParam(&param, &s.param_backup);
    Copy_Pfahl(&pile, &s.pile_backup);
    std::copy(s.hints_backup, s.hints_backup + kPfhHinweise, Pfh_Hinweis_Flags());
  }
  return result;
}

namespace {

void Allgemein_Paint_Stahlbeton_Faktoren(int area, int) {
  PfhParam& q = *Current_PfhParam();
  Sheet_Teilsicherheitsbeiwerte(area, 10, 10, q.concrete_code, 0, &q.rc_factors);
}

}  // namespace

// A separate small dialog for the reinforced-concrete factors. It edits rc_factors in place and
// copies the local backup back on cancel. Descriptor and page can be locals because the wizard is
// run and finished within this call. Returns 1 when confirmed, else 0.
int Edit_Sicherheitsbeiwerte_Stahlbeton() {
  PfhParam& q = *Current_PfhParam();
  Teilsicherheitsbeiwerte backup{};
  Copy_Teilsicherheitsbeiwerte(&backup, &q.rc_factors);
  Wizard_Descriptor d;
  Wizard_Init(&d);
  Wizard_Page page[1];
  Wizard_Init_Pages(1, page);
  Vuk_Snprintf(d.title, sizeof d.title, "Sicherheitsbeiwerte %s", Allgemein_Betonnorm(q.concrete_code));
  std::snprintf(d.help_key, sizeof d.help_key, "%s", "ps_bem");
  d.width = 300;
  d.height = 150;
  page[0].paint = Allgemein_Paint_Stahlbeton_Faktoren;
  // Begin and End enclose the wizard. End stands before the result is tested, so it runs after a
  // cancel as well.
  Begin_Edit_Teilsicherheitsbeiwerte(&q.rc_factors);
  const int confirmed = Wizard_Dialog(&d, 1, page);
  End_Edit_Teilsicherheitsbeiwerte();
  if (!confirmed) {
    Copy_Teilsicherheitsbeiwerte(&q.rc_factors, &backup);
    return 0;
  }
  // Read by Paint_Bemessung: the next change of the concrete standard replaces these factors and,
  // because of this flag, tells the user so.
  g_allgemein.rc_factors_set = 1;
  return 1;
}
