// The pile load dialog "Belastung": the characteristic head loads of every
// load case, the eccentricity of the load introduction, and the skin
// friction options. The head loads go into the load cases' pile extensions
// only when the user confirms; the other settings are edited in the current
// pile record, which "abbrechen" restores.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "itools/screen.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_dialoge.h"
#include "pfahl1/pfh_hinweis.h"
#include "pfahl1/pfh_lfstr.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"
#include "vuklib/form.h"
#include "vuklib/forceimport.h"
#include "vuklib/formdraw.h"
#include "vuklib/formfields.h"
#include "vuklib/tableslot.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/wizard.h"

namespace {

// Also the length of one name block handed to the import, so labels are padded to exactly this
// width.
constexpr int kLastLabelWidth = 25;

// One row of the head-load table.
struct Kopflast_Tabellenzeile {
  int number;
  char label[kLastLabelWidth + 1];
  // Not edited here: read from the load case when the page opens and written back unchanged by
  // Check_Kopflast.
  int row_choice;
  double n, qx, qy, mx, my, mz;
  // Colours of the transverse fields (grey against a fixed support).
  int colour_qx, colour_qy, colour_mx, colour_my;
};

// Lasts from one call of the dialog to the next: the page set-up and the backup's storage are made
// once and reused, while rows and objects_removed belong to a single call.
struct Lastdialog_State {
  bool ready = false;
  Wizard_Descriptor descriptor;
  Wizard_Page pages[3];
  PfahlDaten backup{};
  // True once backup has been initialised; only then may it be freed.
  bool backup_held = false;
  bool objects_removed = false;
  // Row k of the table belongs to rows[k]. The two must be filled together, since skipped load
  // cases make the row number differ from the index in the container.
  std::vector<Lastfall*> rows;  // the load case of each table row, in order
  int transverse_active = 1, label_state = -1;
  int slot = -1;            // the head-load table's slot
  // Set by the import buttons, then taken and cleared by the next Paint_Kopflast.
  int import_request = 0;   // pending: 1 from a component, 2 from a text file
  void Reset() {
    // The copy's data has to be freed first, because the assignment below overwrites the record
    // that owns it.
    if (backup_held) Free_Pfahl_Data(&backup);
    *this = Lastdialog_State{};
  }
};
Lastdialog_State g_lastdialog;
const int kLastdialogRegistered = Register_State_Reset([] { g_lastdialog.Reset(); });

// One column of the table as data. The member pointers let the drawing of fields, the column heads
// and the import share the same list, so they cannot disagree about which loads are shown.
struct Last_Column {
  const char* title;
  const char* symbol;
  const char* index;
  const char* unit;
  double Kopflast_Tabellenzeile::*value;
  int Kopflast_Tabellenzeile::*colour;
  const char* name;  // in the messages of the field's bounds
};

// Builds the list anew from the current pile at each call: N alone for axial loading, two more
// columns in the plane, four more in space, and T with torsion. Space with torsion thus gives 1 +
// 4 + 1 = 6 columns.
std::vector<Last_Column> Last_Columns() {
  const PfahlDaten& p = *Current_Pfahl();
  const bool spatial = Current_PfhParam()->spatial != 0;
  using Z = Kopflast_Tabellenzeile;
  std::vector<Last_Column> c = {{"Normalkraft", "N", "k", "kN", &Z::n, nullptr, "Die Normalkraft"}};
  // Torsion counts only together with transverse loading, so T is not offered here either.
  if (!p.transverse_loading) return c;
  if (spatial) {
    c.push_back({"Querkraft in X-Richtung", "Q", "x, k", "kN", &Z::qx, &Z::colour_qx, "Die Querkraft in X-Richtung"});
    c.push_back({"Querkraft in Y-Richtung", "Q", "y, k", "kN", &Z::qy, &Z::colour_qy, "Die Querkraft in Y-Richtung"});
    c.push_back({"Moment um X-Achse", "M", "x, k", "kNm", &Z::mx, &Z::colour_mx, "Das Moment um die X-Achse"});
    c.push_back({"Moment um Y-Achse", "M", "y, k", "kNm", &Z::my, &Z::colour_my, "Das Moment um die Y-Achse"});
  } else {
    // The plane's force and moment are kept in qx and my, the same members that space shows as Q x
    // and M y.
    c.push_back({"Querkraft", "Q", "k", "kN", &Z::qx, &Z::colour_qx, "Die Querkraft"});
    c.push_back({"Moment", "M", "k", "kNm", &Z::my, &Z::colour_my, "Das Moment"});
  }
  if (p.torsion) c.push_back({"Moment um Z-Achse", "T", "k", "kNm", &Z::mz, nullptr, "Das Moment um die Z-Achse"});
  return c;
}

constexpr int kLastColumnWidth = 76;  // a 7-character field and its gap
// Behind the label's frame: 25 characters of 8 px (a field's frame stands
// 7 px off its text on both sides).
constexpr int kLastFirstColumn = 228;

int Row_Kopflast(int mode, int, int x, int y, void* record) {
  if (mode != kTableRowDraw) return 0;
  auto* r = static_cast<Kopflast_Tabellenzeile*>(record);
  const PfahlDaten& p = *Current_Pfahl();
  Lastdialog_State& s = g_lastdialog;
  const int grey = Nearest_RGB_Color(130, 130, 130);
  // A support value of -1 only turns the field grey. The activity flag passed to the field below
  // depends on the transverse loading, not on the support.
  r->colour_qx = p.head_support[0] == -1 ? grey : BLACK_CI;
  r->colour_qy = p.head_support[1] == -1 ? grey : BLACK_CI;
  r->colour_mx = p.head_support[2] == -1 ? grey : BLACK_CI;
  r->colour_my = p.head_support[3] == -1 ? grey : BLACK_CI;
  s.transverse_active = p.transverse_loading ? 1 : 0;
  char number[16];
  std::snprintf(number, sizeof number, "%3d:", r->number);
  Form_Label_Aligned(x + 5, y + 10, number, 1000, 1, nullptr);
  Form_Text_Input_Padded(x + 10, y + 10, r->label, kLastLabelWidth, -1);
  int cx = x + kLastFirstColumn;
  for (const Last_Column& c : Last_Columns()) {
    Form_Set_Text_Colour(c.colour ? r->*c.colour : BLACK_CI);
    // Normal force and torsion have no colour member and stay active whatever transverse_active
    // says.
    static int editable = 1;
    // Typed or imported, a load beyond any pile's is reported and clamped.
    Form_Number_Field_Limited(cx, y + 10, &(r->*c.value), 1.0, 7, 2, -kPfhMaxKopflast, kPfhMaxKopflast, c.name,
                              c.colour ? &s.transverse_active : &editable);
    cx += kLastColumnWidth;
  }
  // Otherwise a grey last column would colour whatever is drawn next.
  Form_Set_Text_Colour(BLACK_CI);
  return 1;
}

// Fills the table from the load cases' pile extensions. Imperfection load cases and those without
// an extension get no row; if the container's index 1 is skipped, for example, table row 1 stands
// for index 2, which rows records.
void Open_Kopflast(int slot) {
  Lastdialog_State& s = g_lastdialog;
  s.slot = slot;
  // Table and rows are emptied together, so opening the page again neither doubles rows nor shifts
  // the pairing.
  Table_Slot_Clear_Rows(slot);
  s.rows.clear();
  const Einwirkungen* container = Current_Einwirkungen();
  const int n = Count_Lastfaelle(container);
  for (int i = 0; i < n; ++i) {
    Lastfall* lf = Get_Lastfall_By_Index(container, i);
    if (!lf || Is_Imperfektion_Lastfall(lf)) continue;
    const PfhLastfall* ext = Get_PfhLastfall(lf);
    if (!ext) continue;
    Kopflast_Tabellenzeile r{};
    r.number = lf->head.number;
    // Pads short names with blanks and cuts long ones to 25 characters. The name is looked up by
    // the container's index i, so the name table must have been built for the same load cases, as
    // Edit_Pfahlbelastung does.
    std::snprintf(r.label, sizeof r.label, "%-*.*s", kLastLabelWidth, kLastLabelWidth, Get_Lastfall_Name_Entry(i));
    r.row_choice = ext->row_choice;
    // The extension stores forces as x, y, z, so the normal force is force[2]. Check_Kopflast
    // writes back by the same mapping; change both together.
    r.qx = ext->force[0];
    r.qy = ext->force[1];
    r.n = ext->force[2];
    r.mx = ext->moment[0];
    r.my = ext->moment[1];
    r.mz = ext->moment[2];
    Table_Slot_Append_Row(slot, &r);
    s.rows.push_back(lf);
  }
}

// The head loads of the load cases from outside: the imported sets go to
// the rows the user assigns them to, each value into its column (the
// value count follows the loading: N, Q, M in the plane and for axial
// loads; N, Qx, Qy, Mx, My in space; T added with torsion). Columns the
// loading does not show keep their values.
void Import_Kopflast(int from) {
  Lastdialog_State& s = g_lastdialog;
  const PfahlDaten& p = *Current_Pfahl();
  const bool spatial = Current_PfhParam()->spatial != 0;
  // Number of values per set. Torsion with transverse loading asks for all six even in the plane,
  // where Qy and Mx are then dropped because they have no column.
  const int selector = p.transverse_loading && p.torsion ? 6 : p.transverse_loading && spatial ? 5 : 3;
  const int sets = from == 1 ? Import_Forces_From_Component(0, selector) : Import_Forces_From_Text_File(0, selector, 20);
  // Without imported sets, or before the table has a slot, the rows stay as they are.
  if (sets <= 0 || s.slot < 0) return;
  std::vector<Kopflast_Tabellenzeile*> rows;
  for (void* r = Table_Slot_First_Row(s.slot); r; r = Table_Slot_Next_Row(s.slot))
    rows.push_back(static_cast<Kopflast_Tabellenzeile*>(r));
  // One run of blanks with 25 characters per row and no terminators between the names: row 2
  // starts at 50.
  std::vector<char> names(rows.size() * kLastLabelWidth + 1, ' ');
  for (size_t k = 0; k < rows.size(); ++k)
    std::memcpy(&names[k * kLastLabelWidth], rows[k]->label, std::strlen(rows[k]->label));
  if (rows.empty() || !Assign_Imported_Forces(static_cast<int>(rows.size()), names.data(), kLastLabelWidth)) return;
  using Z = Kopflast_Tabellenzeile;
  // The order of values within a set. With five values the first five of kSix apply, so T is left
  // alone.
  static const std::vector<double Z::*> kThree = {&Z::n, &Z::qx, &Z::my};
  static const std::vector<double Z::*> kSix = {&Z::n, &Z::qx, &Z::qy, &Z::mx, &Z::my, &Z::mz};
  const std::vector<double Z::*>& fields = selector == 3 ? kThree : kSix;
  std::vector<double Z::*> shown;
  // Filter for the loop below: with axial loading only N is shown, so Q and M of a three-value set
  // are ignored.
  for (const Last_Column& c : Last_Columns()) shown.push_back(c.value);
  for (size_t k = 0; k < rows.size(); ++k) {
    double v[6] = {};
    // A row that was given no set keeps its loads.
    if (!Get_Imported_Forces(static_cast<int>(k), v, nullptr, nullptr)) continue;
    for (int i = 0; i < selector && i < static_cast<int>(fields.size()); ++i)
      if (std::find(shown.begin(), shown.end(), fields[static_cast<size_t>(i)]) != shown.end())
        rows[k]->*fields[static_cast<size_t>(i)] = v[i];
  }
}

void Paint_Kopflast(int area, int) {
  PfahlDaten& p = *Current_Pfahl();
  Lastdialog_State& s = g_lastdialog;
  // The import runs from the paint, after a button has set the request. It changes table rows
  // only; the load cases follow when Check_Kopflast writes them.
  if (s.import_request) {
    const int from = s.import_request;
    // Cleared before the import starts, so that a repaint during it cannot start it again.
    s.import_request = 0;
    Import_Kopflast(from);
  }
  const bool spatial = Current_PfhParam()->spatial != 0;
  const int bold = Form_Get_Font() | kVaBold;
  const int normal = Form_Get_Font();
  // The eccentricity is offered with transverse loading only. Its controls write straight into the
  // current pile; leaving with "abbrechen" brings the old values back from the backup.
  if (p.transverse_loading) {
    Form_Label(10, 20, "Exzentrizität der Lasteinleitung", nullptr);
    Form_Set_Font(bold);
    Form_Label(10, 36, "(wird immer ungünstig angesetzt)", nullptr);
    Form_Set_Font(normal);
    Form_Radio_Button(20, 56, "keine", 0, &p.eccentricity_mode, nullptr);
    Form_Radio_Button(20, 74, "entspr. zul. Herstellungsabweichung", 1, &p.eccentricity_mode, nullptr);
    Form_Radio_Button(20, 128, "vorgeben", 2, &p.eccentricity_mode, nullptr);
    // These lines only tell the user which rule belongs to the pile kind; no eccentricity is
    // stored here.
    if (p.eccentricity_mode == 1) {
      Form_Set_Font(bold);
      if (p.pile_kind == kBohrpfahl) {
        Form_Label(40, 92, "gemäß DIN EN 1536:2010, Abschn.8.1:", nullptr);
        const int x = 40 + Form_Symbol_Index(40, 108, "e = 0.1 D", "s", nullptr);
        Form_Label(x + 5, 108, "mit 10 cm ¾ e ¾ 15 cm", nullptr);
      } else if (p.pile_kind == kRammpfahl) {
        Form_Label(40, 92, "gemäß DIN EN 12699:2000, Abschn.7.3", nullptr);
        Form_Label(40, 108, "e = 10 cm", nullptr);
      } else {
        Form_Label(40, 92, "gemäß DIN SPEC 18539:2012, A 7.1.2", nullptr);
        Form_Label(40, 108, "e = 7.5 cm", nullptr);
      }
      Form_Set_Font(normal);
    }
    if (p.eccentricity_mode == 2) {
      int x = 120 + Form_Label(120, 128, "mit e =", nullptr);
      x += Form_Number_Field_Limited(x, 128, &p.eccentricity, 100.0, 4, 1, 0.0, 99.9, "Die Ausmitte", nullptr);
      Form_Label(x, 128, "cm", nullptr);
    }
    // In the plane torsion does not change the picture; in space it has its own.
    const char* picture = !spatial ? "pfh\\lasttyp_d2_senkrecht.bmp"
                          : p.torsion ? "pfh\\lasttyp_d3_senkrecht_torsion.bmp"
                                      : "pfh\\lasttyp_d3_senkrecht.bmp";
    View_Area_Add_Bitmap(area, picture, 220 + 120, 10, 410 + 120, 150, WHITE_CI);
  } else {
    View_Area_Add_Bitmap(area, p.inclined ? "pfh\\lasttyp_d2v.bmp" : "pfh\\lasttyp_d2v_senkrecht.bmp", 120, 10,
                         310, 150, WHITE_CI);
  }
  // The head loads from another component or from a text file.
  const char* kFromComponent = "Import von KX-Deno/Palu";
  const char* kFromFile = "Lastfälle aus Textdatei importieren";
  // Captions are drawn in the system font.
  const int w1 = Text_Width_In_Font(kFromComponent, 0) + 16, w2 = Text_Width_In_Font(kFromFile, 0) + 16;
  // Side by side under the picture where the page is wide enough, else one
  // above the other under the table.
  if (30 + w1 + w2 <= Pfahlbelastung_Seitenbreite(&p, spatial ? 1 : 0) - 20) {
    // On the 400 px page of axial loading both buttons fit side by side when w1 + w2 is at most
    // 350. The values 1 and 2 are what they put into import_request.
    Text_Button(area, 10, 150, w1, 0, 0, kFromComponent, 1, &s.import_request, 1);
    Text_Button(area, 20 + w1, 150, w2, 0, 0, kFromFile, 2, &s.import_request, 1);
  } else {
    // Rows are 20 px high, as in Pfahlbelastung_Seitenhoehe: five rows put the first button at
    // 330.
    const int y = 230 + 20 * static_cast<int>(s.rows.size());
    Text_Button(area, 10, y, w1, 0, 0, kFromComponent, 1, &s.import_request, 1);
    Text_Button(area, 10, y + 22, w2, 0, 0, kFromFile, 2, &s.import_request, 1);
  }
  // Column heads: symbol and unit, the title just above the rows.
  Form_Label(55, 212, "Lastfall", nullptr);
  // 45 is the table's table_x, set in Lastdialog_Init_Pages. Heads and fields share the first
  // column's offset and the column width, so these values must change together.
  int cx = 45 + kLastFirstColumn;
  for (const Last_Column& c : Last_Columns()) {
    const int x = cx + Form_Symbol_Index(cx + 10, 178, c.symbol, c.index, nullptr);
    Form_Label(x + 14, 178, (std::string("[") + c.unit + "]").c_str(), nullptr);
    Form_Label(cx, 212, c.title, nullptr);
    cx += kLastColumnWidth;
  }
}

// Takes the edited rows over into the load cases; until then the loads exist only in the table. It
// returns 0 in every case.
int Check_Kopflast(int slot) {
  Lastdialog_State& s = g_lastdialog;
  // The pile makes its own loads from the head loads: every load object goes.
  if (!s.objects_removed) {
    Remove_All_Lastobjekte(Current_Einwirkungen(),
                           kLastobjektOwnToo | kLastobjektNested | kLastobjektPermanentToo | kLastobjektSumFirst);
    // Holds for one call of the dialog, so a second check does not remove objects again.
    s.objects_removed = true;
  }
  const PfahlDaten* pile = Current_Pfahl();
  size_t k = 0;
  // k advances with the table row even when a load case is skipped below, which keeps loads and
  // load cases paired.
  for (void* p = Table_Slot_First_Row(slot); p && k < s.rows.size(); p = Table_Slot_Next_Row(slot), ++k) {
    const auto* r = static_cast<const Kopflast_Tabellenzeile*>(p);
    PfhLastfall* ext = Get_PfhLastfall(s.rows[k]);
    if (!ext) continue;
    // A row cleared to zeros is written too: the old loads must not stay.
    ext->row_choice = r->row_choice;
    ext->force[0] = r->qx;
    ext->force[1] = r->qy;
    ext->force[2] = r->n;
    ext->moment[0] = r->mx;
    ext->moment[1] = r->my;
    ext->moment[2] = r->mz;
    // The notice is given the transverse loads and moments only; N and T play no part in it.
    Pfh_Hinweis_Horizontallast(pile, s.rows[k]->head.name, r->qx, r->qy, r->mx, r->my);
  }
  return 0;
}

// Edits the pile record directly and shows further input only where the choice above it calls for
// it. Values of hidden fields are not touched, so they reappear when the option is chosen again.
void Paint_Mantelreibung(int, int) {
  PfahlDaten& p = *Current_Pfahl();
  const int text = Nearest_RGB_Color(100, 72, 49);
  const int heading = Nearest_RGB_Color(150, 107, 73);
  const int normal = Form_Get_Font();
  Form_Set_Text_Colour(text);
  Form_Choice(10, 25, "Reaktionskraft aus positiver Mantelreibung berücksichtigen", &p.skin_reaction, nullptr);
  Form_Choice(10, 50, "negative Mantelreibung berücksichtigen", &p.negative_skin_friction, nullptr);
  if (!p.negative_skin_friction) return;
  // Draws a heading and puts the normal text colour back, so the options after it need not set it.
  auto head = [&](int y, const char* t) {
    Form_Set_Text_Colour(heading);
    Form_Label(30, y, t, nullptr);
    Form_Set_Text_Colour(text);
  };
  head(80, "Begrenzung der negativen Mantelreibung");
  // The stored values do not follow the order on the page: 1 per layer, 2 for a given maximum, 0
  // for no limit.
  Form_Radio_Button(40, 100, "nicht größer als positive Mantelreibung je Schicht", 1, &p.neg_friction_limit_mode,
                    nullptr);
  Form_Radio_Button(40, 118, "auf Maximalwert", 2, &p.neg_friction_limit_mode, nullptr);
  Form_Radio_Button(40, 136, "nicht begrenzen", 0, &p.neg_friction_limit_mode, nullptr);
  if (p.neg_friction_limit_mode == 2) {
    Form_Set_Font(normal | kVaBold);
    // Each drawing call returns the width it used; adding it up places symbol, field and unit one
    // behind the other.
    int x = 200 + Form_Label(200, 118, "von ", nullptr);
    x += Form_Symbol_Index(x, 118, "Í", "n,k,max =", nullptr);
    x += Form_Number_Field_Limited(x, 118, &p.neg_friction_limit, 1.0, 6, 2, 0.0, 999.99,
                                   "Der Maximalwert der negativen Mantelreibung", nullptr);
    Form_Label(x, 118, "kN/m²", nullptr);
    Form_Set_Font(normal);
  }
  head(166, "Grenztiefe für Setzung des Bodens");
  Form_Radio_Button(40, 186, "automatisch ermitteln", 1, &p.limit_depth_auto, nullptr);
  Form_Radio_Button(40, 204, "vorgeben", 0, &p.limit_depth_auto, nullptr);
  // The depth is asked for only when it is not determined automatically, that is when the flag is
  // 0.
  if (!p.limit_depth_auto) {
    Form_Set_Font(normal | kVaBold);
    int x = 140 + Form_Symbol_Index(140, 204, "mit z", "gr =", nullptr);
    x += Form_Number_Field_Limited(x, 204, &p.limit_depth, 1.0, 5, 2, 0.0, 99.99, "Die Grenztiefe", nullptr);
    Form_Label(x, 204, "m", nullptr);
    Form_Set_Font(normal);
  }
  head(234, "Pfahlabstand");
  Form_Radio_Button(40, 254, "Pfahl steht alleine", 0, &p.pile_group, nullptr);
  Form_Radio_Button(40, 272, "Pfahl gehört zu einer Gruppe", 1, &p.pile_group, nullptr);
  if (p.pile_group) {
    int x = 60 + Form_Label(60, 292, "Pfahlabstand in x-Richtung =", nullptr);
    x += Form_Number_Field_Limited(x, 292, &p.spacing_x, 1.0, 5, 2, 0.0, 10.0, "Pfahlabstand", nullptr);
    Form_Label(x, 292, "m", nullptr);
    // Starts again from the left margin, because x has moved on along the first spacing line.
    x = 60 + Form_Label(60, 310, "Pfahlabstand in y-Richtung =", nullptr);
    x += Form_Number_Field_Limited(x, 310, &p.spacing_y, 1.0, 5, 2, 0.0, 10.0, "Pfahlabstand", nullptr);
    Form_Label(x, 310, "m", nullptr);
  }
  Form_Set_Text_Colour(BLACK_CI);
}

// Sets up descriptor and pages once. The width and height are missing here because they depend on
// the pile and the load cases and are set at each call.
void Lastdialog_Init_Pages() {
  Lastdialog_State& s = g_lastdialog;
  Wizard_Init(&s.descriptor);
  Wizard_Init_Pages(3, s.pages);
  std::snprintf(s.descriptor.title, sizeof s.descriptor.title, "%s", "Belastung");
  std::snprintf(s.descriptor.help_key, sizeof s.descriptor.help_key, "%s", "BELASTUNG");
  std::snprintf(s.pages[0].name, sizeof s.pages[0].name, "%s", "Pfahlkopflast");
  std::snprintf(s.pages[1].name, sizeof s.pages[1].name, "%s", "Mantelreibung");
  s.pages[0].on_open = Open_Kopflast;
  s.pages[0].paint = Paint_Kopflast;
  s.pages[0].check = Check_Kopflast;
  // Has to be the size of the row record, since the callbacks cast the table's rows back to it.
  s.pages[0].table_row_size = static_cast<int>(sizeof(Kopflast_Tabellenzeile));
  s.pages[0].table_callback = Row_Kopflast;
  s.pages[0].table_x = 45;
  s.pages[0].table_y = 220;
  s.pages[0].vertical_scroll = 1;
  // Needs no open or check step: its settings are already in the pile record while they are
  // edited.
  s.pages[1].paint = Paint_Mantelreibung;
  s.ready = true;
}

}  // namespace

int Pfahlbelastung_Seitenhoehe(int load_cases) {
  // 20 px per load case, with a negative count taken as none. Two give 290 and the minimum height
  // 315, three give 310 + 15 = 325, and from twelve on the height stays at 485 + 15 = 500.
  const int h = 250 + 20 * std::max(load_cases, 0);
  return h > 300 ? std::min(h, 485) + 15 : 315;
}

int Pfahlbelastung_Seitenbreite(const PfahlDaten* pile, int spatial) {
  // Axial loading has a single column, so the narrow page is enough; a missing pile is treated the
  // same way.
  if (!pile || !pile->transverse_loading) return 400;
  // Torsion adds 76 px in space and in the plane, the width of its extra column. Changing
  // kLastColumnWidth means changing these widths too.
  if (spatial) return pile->torsion ? 756 : 680;
  return pile->torsion ? 608 : 532;
}

// Prepares names, backup and page size, runs the dialog and undoes the pile settings on cancel.
// The result is that of the wizard, 0 when cancelled.
int Edit_Pfahlbelastung() {
  (void)kLastdialogRegistered;
  Lastdialog_State& s = g_lastdialog;
  // Counts load cases that get no row as well, so the page can be higher than the table needs.
  const int n = Count_Lastfaelle(Current_Einwirkungen());
  if (!s.ready) Lastdialog_Init_Pages();
  PfahlDaten& pile = *Current_Pfahl();
  // Initialised on the first call only; later calls copy into the same record, and the state reset
  // frees it.
  if (!s.backup_held) Init_Pfahl(-1, &s.backup);
  s.backup_held = true;
  // Must come before the dialog, because Open_Kopflast reads the names by index.
  Build_Lastfall_Name_Table(50);
  s.objects_removed = false;
  // Has to be taken before the pages can write to the pile, or cancelling would restore edited
  // values.
  Copy_Pfahl(&s.backup, &pile);
  s.descriptor.width = Pfahlbelastung_Seitenbreite(&pile, Current_PfhParam()->spatial);
  s.descriptor.height = Pfahlbelastung_Seitenhoehe(n);
  const int result = Wizard_Dialog(&s.descriptor, 2, s.pages);
  if (!result) Copy_Pfahl(&pile, &s.backup);
  // These pointers belong to the load case container; none is kept once the dialog has closed, as
  // load cases may be deleted later.
  s.rows.clear();
  return result;
}
