// The reinforcement group table of the cross-section tab and the
// coordinates dialog of a group.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "itools/textfile.h"
#include "platform/canvas.h"
#include "platform/vukmsg.h"
#include "vank/editbeam_intern.h"
#include "vuklib/tableslot.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/wizard.h"

using namespace editbeam_intern;

namespace {

constexpr int kGtFont = 0x1000;
// Bar diameters in metres. diameter_index and durchmesser are positions in this array, so
// reordering or inserting entries changes the meaning of indices already held in a section; index
// 4 stands for 14 mm.
constexpr double kDurchmesser[10] = {0.006, 0.008, 0.010, 0.012, 0.014, 0.016, 0.020, 0.025, 0.028, 0.032};

// Row record of the group table. The items drawn by Bewehrungsgruppe_Row point straight into it,
// so an entry lands here first and reaches the section when Sync_Bewehrungsgruppen_Table reads the
// rows. The fields ending in _aktiv take the values behind Aktiv, Inaktiv and Fest: 1, 0 and -1.
struct Gruppen_Zeile {
  int32_t nummer;
  int32_t loeschen;
  char name[16];
  char typ[8];
  double positionen;
  double anzahl;
  int32_t durchmesser;
  int32_t buendel;
  int32_t direkt;
  double flaeche;  // cm²
  int32_t konstant;
  int32_t koordinaten;
  int32_t knopf_aktiv;
  int32_t name_aktiv;
  int32_t anzahl_aktiv;
  int32_t durchmesser_aktiv;
  int32_t buendel_aktiv;
  int32_t flaeche_aktiv;
  int32_t konstant_aktiv;
};

View_Area_List_Entry g_durchmesser_liste[10];
// g_durchmesser_liste points at these texts, so they have to live as long as it does. Four bytes
// hold two digits and the terminator.
char g_durchmesser_texte[10][4];
const View_Area_List_Entry kBuendelListe[3] = {{0, "1"}, {0, "2"}, {0, "3"}};

bool Ist_Rund(const AbschnittQuerschnitt* q) {
  return q && (q->kind == kQuerschnittKreis || q->kind == kQuerschnittKreisring);
}

int Bewehrungsgruppe_Row(int mode, int area, int x, int y, void* record) {
  if (mode != kTableRowDraw || !record) return 0;
  Editbeam_State& s = Editbeam();
  const AbschnittQuerschnitt* q = s.work;
  auto* r = static_cast<Gruppen_Zeile*>(record);
  const bool free_layout = q && q->layout == 9;
  const int by = y + 15;
  char label[40];
  auto Label = [&](const char* what) {
    std::snprintf(label, sizeof label, "%s %d", what, r->nummer);
    View_Area_Set_Label(area, label);
  };
  View_Area_Add_Image_Button(area, x, y + 2, 16, 16, "tab_line_del_aktiv.bmp", 0, -1, 0, "Bewehrungsgruppe\nlöschen", 1,
                             &r->loeschen, free_layout ? Aktiv() : Inaktiv());
  Label("löschen");
  View_Area_Add_Text_Entry(area, x + 22, by, r->name, kGtFont, BLACK_CI, &r->name_aktiv);
  Label("Gruppenname");
  View_Area_Add_Text(area, x + 170, by, r->typ, kGtFont, BLACK_CI, 0);
  View_Area_Add_Number_Field(area, x + 185, by, &r->positionen, "%2.0f", kGtFont, BLACK_CI, Fest());
  Label("Positionszahl");
  // At least one group has to stay variable: with variable_groups at 1 the box of the one variable
  // row is locked, while constant rows keep theirs and can be released. Round sections lock the
  // box in every row.
  if (Ist_Rund(q) || (!r->konstant && s.variable_groups < 2)) r->konstant_aktiv = 0;
  View_Area_Add_Check_Box(area, x + 228, by, nullptr, kGtFont, BLACK_CI, &r->konstant, &r->konstant_aktiv);
  Label("Konstant");
  Add_Hover_Comment(area, "Festlegen ob Querschnitt\nder Bewehrungsgruppe\nkonstant bleiben soll");
  View_Area_Add_Number_Field(area, x + 255, by, &r->anzahl, "%3.0f", kGtFont, BLACK_CI, &r->anzahl_aktiv);
  Label("Stabanzahl");
  View_Area_Add_List_Field(area, x + 302, by, g_durchmesser_liste, kGtFont, 3, 10, &r->durchmesser,
                           &r->durchmesser_aktiv);
  Label("Durchmesser");
  View_Area_Add_List_Field(area, x + 362, by, kBuendelListe, kGtFont, 2, 3, &r->buendel, &r->buendel_aktiv);
  Label("Bündel");
  if (!r->direkt)
    r->flaeche = Bewehrung_As_Gew(r->anzahl, r->durchmesser, r->buendel + 1);
  View_Area_Add_Check_Box(area, x + 418, by, nullptr, kGtFont, BLACK_CI, &r->direkt, Aktiv());
  Label("Direkteingabe");
  Add_Hover_Comment(area, r->direkt ? "gewählte Bewehrung mit\nDurchmesser und Anzahl bestimmen"
                                    : "auf gewählte Bewehrung\ndirekt vorgeben umschalten");
  View_Area_Add_Number_Field(area, x + 442, by, &r->flaeche, "%6.2f", kGtFont, BLACK_CI, &r->flaeche_aktiv);
  Label("Fläche");
  View_Area_Add_Image_Button(area, x + 515, y + 2, 16, 16, "edit_on.bmp", 0, -1, 0,
                             "Koordinaten der\nBewehrungsgruppe\neditieren", 1, &r->koordinaten,
                             free_layout ? Aktiv() : Inaktiv());
  Label("Koordinaten");
  return 0;
}

void Fill_Row(Gruppen_Zeile& r, const Bewehrungsgruppe& g, int k, const AbschnittQuerschnitt& q) {
  std::memset(&r, 0, sizeof r);
  r.nummer = k + 1;
  Copy_String_Fixed(g.name, r.name, sizeof r.name, 4);
  std::snprintf(r.typ, sizeof r.typ, "%s", g.kind == 1 ? "L" : "P");
  // A line group keeps two consecutive positions per line, so a count of 6 shows as 3 lines.
  r.positionen = g.kind == 1 ? g.count / 2 : g.count;
  r.anzahl = (g.kind == 1 || q.layout == 1) ? g.bar_count : g.count;
  r.durchmesser = std::clamp(g.diameter_index, 0, 9);
  // The clamp keeps the list position inside its three entries: a bundle of 0, as the corner reset
  // writes it, shows as 1 and is stored as 1 by the next read.
  r.buendel = std::clamp(g.bundle - 1, 0, 2);
  r.direkt = g.direct_entry;
  // m² become cm² here and the read in Sync_Bewehrungsgruppen_Table turns them back: 0.00123 m²
  // shows as 12.30.
  r.flaeche = g.selected_area * 1e4;
  // A round section shows the box unticked, so reading the row back makes its groups variable.
  r.konstant = Ist_Rund(&q) ? 0 : !g.variable;
  r.knopf_aktiv = 1;
  r.name_aktiv = q.layout == 9 ? 1 : -1;
  if (r.direkt) {
    r.anzahl_aktiv = r.durchmesser_aktiv = r.buendel_aktiv = 0;
    r.flaeche_aktiv = 1;
  } else {
    r.anzahl_aktiv = (g.kind == 1 || q.layout == 1 || q.layout == 4) ? 1 : -1;
    r.durchmesser_aktiv = r.buendel_aktiv = 1;
    r.flaeche_aktiv = -1;
  }
  r.konstant_aktiv = 1;
}

}  // namespace

// Area in cm² of a number of bars. The count is rounded to whole bars and multiplied by the
// bundle, the index is clamped to the table, and a negative result becomes 0. Four bars at index 4
// (14 mm) in bundles of 1 give 4 * 0.7854 * 0.014² * 1e4 = 6.16.
double Bewehrung_As_Gew(double bars, int diameter_index, int bundle) {
  const double d = kDurchmesser[std::clamp(diameter_index, 0, 9)];
  const double a = std::round(bars) * bundle * std::numbers::pi / 4.0 * d * d * 1e4;
  return std::max(a, 0.0);
}

// Leaves a note for the next Sync_Bewehrungsgruppen_Table, which adds the group in layout 9 while
// there is room and then forgets the note. Kind 1 is a line group.
void Request_New_Bewehrungsgruppe(int kind) { Editbeam().new_group_kind = kind; }
void Request_Corner_Reset() { Editbeam().corner_reset = true; }

// Builds the diameter texts before the table exists, since its rows show them. An earlier slot is
// freed first, so a repeated call does not leave one behind.
void Init_Bewehrungsgruppen_Table(int area) {
  Editbeam_State& s = Editbeam();
  for (int i = 0; i < 10; ++i) {
    std::snprintf(g_durchmesser_texte[i], sizeof g_durchmesser_texte[i], "%2.0f", kDurchmesser[i] * 1000.0);
    g_durchmesser_liste[i] = {0, g_durchmesser_texte[i]};
  }
  Free_Bewehrungsgruppen_Table();
  s.group_table = Table_Slot_Create(area, 440, 10, 563, 20, sizeof(Gruppen_Zeile), Bewehrungsgruppe_Row);
  if (s.group_table >= 0) Table_Slot_Set_Option(s.group_table, kTableRowNumbers, 0, 15);
}

void Free_Bewehrungsgruppen_Table() {
  Editbeam_State& s = Editbeam();
  if (s.group_table >= 0) Table_Slot_Free(s.group_table);
  s.group_table = -1;
}

// One pass of the table: the rows are read into the groups, then waiting requests change the group
// list, then the rows are rebuilt from the groups and drawn. Row and group belong together by
// position alone, so the order of these steps has to stay. Without a section or a table nothing
// happens and requests stay waiting.
void Sync_Bewehrungsgruppen_Table(int area) {
  Editbeam_State& s = Editbeam();
  AbschnittQuerschnitt* q = s.work;
  const int slot = s.group_table;
  if (!q || slot < 0) return;
  const bool free_layout = q->layout == 9;
  int read = 0;
  for (void* p = Table_Slot_First_Row(slot); p && read < kMostGroups; p = Table_Slot_Next_Row(slot), ++read) {
    auto* r = static_cast<Gruppen_Zeile*>(p);
    Bewehrungsgruppe& g = q->groups[read];
    if (free_layout) {
      Copy_String_Fixed(r->name, g.name, sizeof r->name, 0);
      Trim_String(g.name, 2);
    }
    g.bar_count = static_cast<int>(std::lround(r->anzahl));
    g.diameter_index = r->durchmesser;
    g.bundle = r->buendel + 1;
    g.direct_entry = r->direkt;
    g.selected_area = r->flaeche * 1e-4;
    // The group is only marked here, with an area of -1; removing it inside the loop would shift
    // the groups against the rows still to be read. Answering no takes the press back.
    if (r->loeschen) {
      char name[30];
      Copy_String_Fixed(g.name, name, sizeof name, 0);
      Trim_String(name, 2);
      Init_Message();
      Fill_Message("Soll die Bewehrungsgruppe '%s' tatsächlich gelöscht werden?", name);
      Set_Message_Symbol(2, 1, 10, 10);
      if (Answer_is_Yes(0))
        g.selected_area = -1.0;
      else
        r->loeschen = 0;
    } else if (g.selected_area < 0.0) {
      // A negative entry must not pass for the deletion mark: -5000 cm² would be -0.5 m² and lie
      // below the threshold of -0.1 used further down.
      g.selected_area = 0.0;
    }
    g.variable = !r->konstant;
    if (r->koordinaten && free_layout) s.group_row_coordinates = r->nummer;
  }
  if (free_layout) {
    for (int k = 0; k < std::clamp(q->group_count, 0, kMostGroups); ++k) {
      if (q->groups[k].selected_area >= -0.1) continue;
      // Later groups move down one place and the vacated last one is initialised again. The search
      // ends after one removal, because the indices behind it have changed.
      for (int j = k; j + 1 < q->group_count; ++j) q->groups[j] = q->groups[j + 1];
      --q->group_count;
      Init_Bewehrungsgruppe(&q->groups[q->group_count]);
      break;
    }
    if (s.new_group_kind >= 0 && q->group_count < kMostGroups) {
      Bewehrungsgruppe& g = q->groups[q->group_count];
      Init_Bewehrungsgruppe(&g);
      g.kind = s.new_group_kind;
      std::snprintf(g.name, sizeof g.name, "%s", g.kind == 1 ? "neue Linienbew." : "neue Punktbew.");
      g.area = 0.0;
      g.variable = 1;
      g.count = 0;
      g.direct_entry = 0;
      g.area_factor = 1.0;
      g.selected_area = 0.0;
      ++q->group_count;
    }
  }
  // The request is dropped even if the layout or a full list refused it, so it cannot come up in a
  // later pass.
  s.new_group_kind = -1;
  if (s.corner_reset) {
    s.corner_reset = false;
    if (read < kMostGroups) q->groups[read].area = 0.0;
    if (q->group_count > 1) {
      Bewehrungsgruppe& c = q->groups[1];
      c.variable = 1;
      c.diameter_index = 2;
      c.bundle = 0;
      c.bar_count = read < kMostGroups ? q->groups[read].count : 0;
      c.direct_entry = 0;
      c.area_factor = 1.0;
      c.selected_area = 0.0;
    }
  }
  Table_Slot_Clear_Rows(slot);
  // The count has to be complete before Table_Slot_Draw, because the row callback locks the
  // "Konstant" boxes by it. Round sections count every group.
  s.variable_groups = 0;
  for (int k = 0; k < std::clamp(q->group_count, 0, kMostGroups); ++k) {
    Gruppen_Zeile r;
    Fill_Row(r, q->groups[k], k, *q);
    Table_Slot_Append_Row(slot, &r);
    if (q->groups[k].variable || Ist_Rund(q)) ++s.variable_groups;
  }
  View_Area_Add_Bitmap(area, "tab_kopf_asl.bmp", 10, 415, 563, 438, -1);
  static const char* const kKopf[] = {"Name", "Typ", "n", "konst.", "Anz.", "Ø", "Bdl.", "direkt", "As,gew"};
  static const int kKopfX[] = {32, 170, 190, 222, 257, 310, 368, 412, 450};
  for (int i = 0; i < 9; ++i) View_Area_Add_Text(area, kKopfX[i], 432, kKopf[i], kGtFont, BLACK_CI, 0);
  Table_Slot_Draw(slot);
}

// The coordinates dialog ------------------------------------------------------

namespace {

struct Koordinaten_Zeile {
  double v[8];  // y1 z1 y2 z2 at start, then at end
};

// Group shown in the open dialog, -1 otherwise. The dialog's callbacks receive a slot, an area or
// a row but no group, so they look it up here; it has to be set before the dialog runs.
int g_koord_gruppe = -1;

bool Koord_Linie() {
  const AbschnittQuerschnitt* q = Get_Edit_Abschnitt();
  return q && g_koord_gruppe >= 0 && q->groups[g_koord_gruppe].kind == 1;
}
bool Koord_Voute() {
  const AbschnittQuerschnitt* q = Get_Edit_Abschnitt();
  return q && q->tapered;
}

int Koordinaten_Row(int mode, int area, int x, int y, void* record) {
  if (mode != kTableRowDraw || !record) return 0;
  auto* r = static_cast<Koordinaten_Zeile*>(record);
  static const char* const kNamen[8] = {"y1", "z1", "y2", "z2", "y1 oben", "z1 oben", "y2 oben", "z2 oben"};
  int cx = x + 20;
  for (int k = 0; k < 8; ++k) {
    // Fields 2, 3, 6 and 7 are the second end of a line and are left out for point groups. cx
    // advances only past drawn fields, so a tapered point group shows fields 0, 1, 4 and 5 at
    // offsets 20, 90, 160 and 230.
    const bool line_field = k % 4 >= 2;
    if (line_field && !Koord_Linie()) continue;
    if (k >= 4 && !Koord_Voute()) continue;
    View_Area_Add_Number_Field(area, cx, y + 15, &r->v[k], "%6.2f", kGtFont, BLACK_CI, Aktiv());
    View_Area_Set_Label(area, kNamen[k]);
    cx += 70;
  }
  return 0;
}

void Koordinaten_Header(int area, int) {
  const char* bild = Koord_Linie() ? (Koord_Voute() ? "tab_kopf_koord_lbew_voute.bmp" : "tab_kopf_koord_lbew.bmp")
                                   : (Koord_Voute() ? "tab_kopf_koord_pbew_voute.bmp" : "tab_kopf_koord_pbew.bmp");
  View_Area_Add_Bitmap(area, bild, 10, 0, 660, 28, -1);
}

void Fill_Koordinaten_Table(int slot) {
  const AbschnittQuerschnitt* q = Get_Edit_Abschnitt();
  if (!q || g_koord_gruppe < 0) return;
  const Bewehrungsgruppe& g = q->groups[g_koord_gruppe];
  Table_Slot_Set_Option(slot, kTableDeleteButtons, Koord_Voute() ? 610 : 320, 2);
  Table_Slot_Set_Option(slot, kTableDuplicateButtons, Koord_Voute() ? 630 : 340, 2);
  Table_Slot_Set_Option(slot, kTableAppendButton, 20, 2);
  Table_Slot_Set_Option(slot, kTableRowNumbers, 0, 15);
  Table_Slot_Set_Max_Rows(slot, kMostGroupPositions);
  const Koordinaten_Zeile zero{};
  Table_Slot_Set_Template_Row(slot, &zero);
  Table_Slot_Clear_Rows(slot);
  const int n = std::clamp(g.count, 0, kMostGroupPositions);
  const int step = g.kind == 1 ? 2 : 1;
  // A line needs a complete pair: with a count of 5 the rows start at 0 and 2, and position 4 is
  // left out. For a point group j equals i, so the hidden second half repeats the point.
  for (int i = 0; i + step - 1 < n; i += step) {
    Koordinaten_Zeile r{};
    const int j = g.kind == 1 ? i + 1 : i;
    r.v[0] = g.y_start[i];
    r.v[1] = g.z_start[i];
    r.v[2] = g.y_start[j];
    r.v[3] = g.z_start[j];
    r.v[4] = g.y_end[i];
    r.v[5] = g.z_end[i];
    r.v[6] = g.y_end[j];
    r.v[7] = g.z_end[j];
    Table_Slot_Append_Row(slot, &r);
  }
}

// Writes the rows back as consecutive positions, the counterpart of Fill_Koordinaten_Table. count
// is set from the rows taken, so an empty table leaves the group without positions.
int Store_Koordinaten(int slot) {
  AbschnittQuerschnitt* q = Get_Edit_Abschnitt();
  if (!q || g_koord_gruppe < 0) return 0;
  Bewehrungsgruppe& g = q->groups[g_koord_gruppe];
  const bool line = g.kind == 1;
  int n = 0;
  for (void* p = Table_Slot_First_Row(slot); p; p = Table_Slot_Next_Row(slot)) {
    const auto* r = static_cast<const Koordinaten_Zeile*>(p);
    const int need = line ? 2 : 1;
    // The table limits its rows, but a line row takes two positions. Stopping here means a line is
    // never stored by half; the rows from here on are left out.
    if (n + need > kMostGroupPositions) break;
    g.y_start[n] = r->v[0];
    g.z_start[n] = r->v[1];
    g.y_end[n] = q->tapered ? r->v[4] : r->v[0];
    g.z_end[n] = q->tapered ? r->v[5] : r->v[1];
    ++n;
    if (line) {
      g.y_start[n] = r->v[2];
      g.z_start[n] = r->v[3];
      g.y_end[n] = q->tapered ? r->v[6] : r->v[2];
      g.z_end[n] = q->tapered ? r->v[7] : r->v[3];
      ++n;
    }
  }
  g.count = n;
  g.spare = 1;
  return 0;
}

}  // namespace

// Opens the dialog for group i, counted from 0, whereas group_row_coordinates counts from 1.
// Returns 1 after confirmation and 0 otherwise, also when i names no existing group.
int Edit_Bewehrungsgruppe_Koordinaten(int i) {
  AbschnittQuerschnitt* q = Get_Edit_Abschnitt();
  if (!q || i < 0 || i >= std::min(q->group_count, kMostGroups)) return 0;
  g_koord_gruppe = i;
  Wizard_Page page;
  Wizard_Init_Pages(1, &page);
  const bool line = q->groups[i].kind == 1;
  const int width = q->tapered ? (line ? 674 : 392) : (line ? 397 : 246);
  page.vertical_scroll = 1;
  page.table_row_size = sizeof(Koordinaten_Zeile);
  page.table_width = width - 20;
  page.table_x = 10;
  page.table_y = 30;
  page.table_callback = Koordinaten_Row;
  page.on_open = Fill_Koordinaten_Table;
  page.paint = Koordinaten_Header;
  page.check = Store_Koordinaten;
  // The older runner: "abbrechen", "Hilfe" (the cross-section tab's key) and OK.
  const int confirmed =
      Wizard_Dialog_Plain(300, width, "Koordinaten der Längsbewährung", 1, &page, nullptr, "FELKA_MATERIAL_2");
  g_koord_gruppe = -1;
  return confirmed == 1 ? 1 : 0;
}
