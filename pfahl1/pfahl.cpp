/*
 * Keeps one current pile with its calculation parameters, hint flags, design head-load tables and
 * situation options in a static state, and initialises, copies, frees, writes and reads these
 * records. The document format is the order of the typed-field calls, so writer and reader must
 * name the fields in the same sequence; the readers also give the version since which a field
 * exists and a default for older data. Init_Pfahl_Startwerte fills the state at program start.
 * Write_Pfahl_Globaldaten and Read_Pfahl_Globaldaten then carry the chapter in a fixed order:
 * parameters, pile, soil, situation options, import settings. Reading goes straight into the
 * current records, so a nonzero return can leave them half replaced. The pile reader also checks
 * fields against one another, correcting some combinations and refusing others.
 */
#include "pfahl1/pfahl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "itools/ombu.h"
#include "itools/rounding.h"
#include "itools/typdata.h"
#include "nad/normflag.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/importopt.h"

namespace {

// Versions at which the layout of the blocks changed.
constexpr double kAlways = 0.0;
// Used through Above, so the bound itself is excluded: a document of version 7.1 is read without
// structure lines, one of 7.11 with them.
constexpr double kStructureLinesSince = 7.1;  // comment and version lines above this
constexpr double kNameSince = 7.7;            // the pile name above this
constexpr double kStahlprofilSince = 5.3;     // "PFH_STAHL_PROFIL" above this
// Passed as the since version of model_factors; data below 5.5 get the flag derived from eta_b and
// eta_s at the end of Read_Pfahl_Fields.
constexpr double kModelFactorsSince = 5.5;
constexpr double kImportTextSince = 7.94;  // above this
constexpr double kImportBlocksSince = 7.95;  // above this
constexpr double kStahlprofilVersion = 1.0;

// Largest counts a document may hold; larger ones are damaged data.
constexpr int kMaxDetailPoints = 10000;
// A larger colour count fails the read before the colour arrays are touched. A negative count is
// no error and stands for the default colours.
constexpr int kMaxColours = 1000;
constexpr int kMaxBeddingPoints = 100000;
constexpr int kMaxGivenRows = 100000;

constexpr int kDefaultColourCount = 5;
// Red, green and blue per row. Old_Screen_Colour also picks rows from here, index 16 giving row 0
// and index 20 row 4, so the order of the rows matters for reading old documents.
constexpr int kDefaultColourRgb[kDefaultColourCount][3] = {
    {230, 210, 180}, {208, 208, 179}, {227, 204, 193}, {255, 200, 160}, {236, 198, 159}};

// Versions since which the 21 hint flags exist, in flag order.
constexpr double kHintSince[kPfhHinweise] = {4.2, 3.5, 3.6, 3.7, 7.92, 5.3, 8.01, 7.93, 3.8, 3.9, 3.9,
                                             4.0, 4.7, 5.9, 6.6, 7.3, 7.4, 7.5, 7.7, 7.9, 7.94};

constexpr const char* kTableNames[kBemessungslastenTabellen] = {
    "Biege- und Schubbemessung", "Rissnachweis", "Spannungsnachweis", "Knicknachweis",
    "Tragfähigkeitsnachweis",    "GZ 1B",        "GZ 2 zugeh. GZ 1B", "GZ 2"};
// Runs parallel to kTableNames: entry i belongs to the name at i, here the three GZ tables at the
// end.
constexpr int kTableGeotechnical[kBemessungslastenTabellen] = {0, 0, 0, 0, 0, 1, 1, 1};
// Positions of "GZ 1B" and "GZ 2" in kTableNames. Has_Zugbelastung chooses its table by them, so
// reordering the names means changing these numbers too.
constexpr int kTableGz1B = 5;
constexpr int kTableGz2 = 7;

// The records own heap arrays through plain pointers. Reset therefore frees them before it assigns
// a fresh object; the assignment alone would overwrite the pointers and leak the arrays.
// Afterwards the pile and the parameters are value-initialised and do not hold the start values of
// Init_Pfahl and Init_PfhParam.
struct PfahlState {
  PfahlDaten pile = {};
  PfhParam param = {};
  int hints[kPfhHinweise] = {};
  Kopflast_Record tables[kBemessungslastenTabellen] = {};
  Pfh_Situation_Optionen situation = {1, 0, 2};
  void Reset() {
    Free_Pfahl_Data(&pile);
    Free_PfhParam_Data(&param);
    for (Kopflast_Record& t : tables) Free_Bemessungslasten_Tabelle(&t);
    *this = PfahlState{};
  }
};
PfahlState g_pfahl_state;
// The initialiser runs during static initialisation and registers the reset; the constant itself
// merely gives that call a place to stand. The cast in Current_Pfahl counts as a use of it.
const int kPfahlRegistered = Register_State_Reset([] { g_pfahl_state.Reset(); });

// Whether version lies above v (decided at two decimals).
bool Above(double version, double v) { return Round_Value(version - v, 2) > 0.0; }

// Cuts the text to size - 1 characters and terminates it, which strncpy does not do when the
// source fills the space: "IPE300" into 4 bytes becomes "IPE". A null source gives an empty text.
// size must be at least 1, because size - 1 would wrap at 0.
void Copy_Text(char* dst, const char* src, size_t size) {
  std::strncpy(dst, src ? src : "", size - 1);
  dst[size - 1] = '\0';
}

// --- Field helpers: true on success ----------------------------------------

bool Wi(int v) { return Write_Typed_Field(&v, 'i') == 0; }
bool Wd(double v) { return Write_Typed_Field(&v, 'd') == 0; }
bool Wt(const char* t) { return Write_Typed_Field(t, 't') == 0; }
// Like the field helpers it returns true on success, so a chain of && stops writing at the first
// failure and the caller returns 1.
bool Eol() { return End_Write_Line() == 0; }

// Data older than since do not hold the field and yield def. For example inclined, known since
// 1.8, reads as 1 from a document of version 1.7. A since version that is wrong shifts the fields
// behind it.
bool Ri(int* v, double since, double def) { return Read_Typed_Field(v, 'i', since, def) == 0; }
bool Rd(double* v, double since, double def) { return Read_Typed_Field(v, 'd', since, def) == 0; }
// A 't' field into a record text of size characters; absent fields keep
// the record's text.
bool Rt(char* target, size_t size, double since) {
  // The field is taken into a buffer of the full text size and then cut by Copy_Text, so a text
  // longer than the record's array is shortened instead of running over it.
  char word[kTypedTextSize];
  if (Read_Typed_Field(word, 't', since, 0.0) != 0) return false;
  if (since <= Get_Read_Version()) Copy_Text(target, word, size);
  return true;
}

// Resizes *array to n elements (n > 0) through the guarded allocator.
template <typename T>
void Resize(T** array, int n) {
  *array = static_cast<T*>(Tool_Realloc(*array, static_cast<long>(sizeof(T)) * n, 0));
}

// Sets the entries from the given one up to the fifth and leaves those before it: from = 3 fills
// entries 3 and 4. Both arrays must already have room for five. The order numbers count from 1.
void Set_Default_Colours(PfhParam* param, int from) {
  for (int i = from; i < kDefaultColourCount; ++i) {
    param->colours[i] = Pfahl_Farbe(kDefaultColourRgb[i][0], kDefaultColourRgb[i][1], kDefaultColourRgb[i][2]);
    param->colour_order[i] = i + 1;
  }
}

// Releases the two arrays a row owns, not the row, which is an element of its table's array.
void Free_Kopflast_Zeile(Kopflast_Zeile* row) {
  Tool_Free(&row->factors);
  Tool_Free(&row->factors_2);
}

}  // namespace

// --- Current instances ------------------------------------------------------

PfahlDaten* Current_Pfahl() {
  (void)kPfahlRegistered;
  // The address of the static record, the same for the whole run; changes made through it take
  // effect at once for the other functions here.
  return &g_pfahl_state.pile;
}
PfhParam* Current_PfhParam() { return &g_pfahl_state.param; }
BodenProfil* Current_Pfahl_Boden() { return Current_BodenProfil(); }
int* Pfh_Hinweis_Flags() { return g_pfahl_state.hints; }
Pfh_Situation_Optionen* Current_Situation_Optionen() { return &g_pfahl_state.situation; }
// Indices run from 0 to kBemessungslastenTabellen - 1; anything outside gives nullptr, which the
// caller has to check.
Kopflast_Record* Bemessungslasten_Tabelle(int index) {
  return index >= 0 && index < kBemessungslastenTabellen ? &g_pfahl_state.tables[index] : nullptr;
}

// --- Pile record ------------------------------------------------------------

void Init_Pfh_Stahlprofil(PfhStahlProfil* s) {
  *s = PfhStahlProfil{};
  s->shape_kind = 0;
  s->typed = 1;
  Copy_Text(s->profile_name, "IPE300", sizeof s->profile_name);
  // This code must lie in the range Read_Pfh_Stahlprofil accepts, otherwise a pile saved with its
  // start values would be refused on reading.
  s->grade_code = 5;
  s->dimensions[0] = 280.0;
  s->dimensions[1] = 280.0;
  s->dimensions[5] = 18.0;
  s->dimensions[6] = 10.5;
}

void Copy_Pfh_Stahlprofil(PfhStahlProfil* dst, const PfhStahlProfil* src) {
  if (dst == src) return;
  *dst = *src;
  // Terminates the copy again, in case the source's text fills its array to the last character.
  dst->profile_name[sizeof dst->profile_name - 1] = '\0';
}

void Init_Bemop_Stahl_Pfahl(PfhBemopStahl* o) {
  // In index order. The last two, 0 and 1, are also the defaults Read_Bemop_Stahl_Pfahl gives to
  // options 8 and 9 when the data are too old to hold them.
  static constexpr int kInit[10] = {1, 1, 1, 1, 1, 1, 1, 0, 0, 1};
  for (int i = 0; i < 10; ++i) o->options[i] = kInit[i];
}

void Copy_Bemop_Stahl_Pfahl(PfhBemopStahl* dst, const PfhBemopStahl* src) { *dst = *src; }

// Overwrites the whole record, array pointers included, without freeing. A record that has been in
// use must go through Free_Pfahl_Data first, as Init_Pfahl_Startwerte does it.
int Init_Pfahl(int number, PfahlDaten* p) {
  *p = PfahlDaten{};
  p->number = number;
  Copy_Text(p->name, "???", sizeof p->name);
  // The same value that Read_Pfahl_Fields gives to data older than 7.0.
  p->aux_number = -1;
  p->inclined = 0;
  p->foot[2] = 11.0;
  p->specific_weight = 25.0;
  p->specific_weight_steel = 78.5;
  p->base_friction_angle = 21.0;
  p->pile_kind = kBohrpfahl;
  p->pile_subtype = 2;
  p->transverse_loading = 1;
  p->bedding_from_soil = 1;
  p->bedding_exponent = 2.0;
  p->bedding_foot = 25000.0;
  p->shaft_diameter = 0.88;
  p->enlarged_base = 1;
  p->base_length = 1.0;
  p->base_diameter = 1.4;
  p->casing_top_z = 1.0;
  p->casing_bottom_z = 2.0;
  // Despite the names these are lengths along the axis: from the head to the sleeve, and of the
  // sleeve. With the head at 0, the foot at 11 and the sleeve from 1 to 2, the derivation in
  // Read_Pfahl_Fields gives the same values: 1 / 11 * 11 = 1 for both.
  p->angle_x = 1.0;
  p->angle_y = 1.0;
  p->casing_reduction = 0.5;
  p->min_reinforcement = 1;
  p->min_reinforcement_given = 0.5;
  p->imperfection_mode = 1;
  p->effective_length_factor = 2.0;
  Init_Pfh_Stahlprofil(&p->steel_section);
  Init_Bemop_Stahl_Pfahl(&p->steel_design);
  p->skin_reaction = 1;
  p->spacing_x = 2.5;
  p->spacing_y = 2.5;
  p->neg_friction_limit_mode = 1;
  p->neg_friction_limit = 100.0;
  p->limit_depth_auto = 1;
  p->limit_depth = 10.0;
  p->tension_reduction = 1.0;
  p->eta_b = 1.0;
  p->eta_s = 1.0;
  p->base_values_mode = 1;
  p->reserve_flag = 1;
  p->reserve_values[0] = 3.0;
  p->reserve_values[1] = 3.9000000000000004;
  p->reserve_values[2] = 0.015;
  p->reserve_values[3] = 0.01;
  p->permissible_head_displacement = 0.02;
  p->reserve_value = 1.0;
  return 0;
}

// Deep copy: the destination ends with arrays of its own, so the two records can be changed and
// freed independently. dst must have been initialised before, since its present pointers are
// reused or freed.
void Copy_Pfahl(PfahlDaten* dst, const PfahlDaten* src) {
  if (dst == src) return;
  // Set aside because the struct assignment replaces them with the source's pointers. Without this
  // the old arrays would be lost and both records would free the same memory.
  double* bedding_values = dst->bedding_values;
  double* bedding_depths = dst->bedding_depths;
  double* given_a = dst->given_a;
  double* given_b = dst->given_b;
  *dst = *src;
  dst->name[sizeof dst->name - 1] = '\0';
  Copy_Pfh_Stahlprofil(&dst->steel_section, &src->steel_section);
  Copy_Bemop_Stahl_Pfahl(&dst->steel_design, &src->steel_design);
  dst->bedding_values = bedding_values;
  dst->bedding_depths = bedding_depths;
  dst->given_a = given_a;
  dst->given_b = given_b;
  if (src->bedding_count > 0) {
    Tool_Set_Doubles(src->bedding_count, &dst->bedding_values, src->bedding_values);
    Tool_Set_Doubles(src->bedding_count, &dst->bedding_depths, src->bedding_depths);
  } else {
    // A source count of zero or below becomes no array and a count of 0 in the destination,
    // whatever the destination held before.
    Tool_Free(&dst->bedding_values);
    Tool_Free(&dst->bedding_depths);
    dst->bedding_count = 0;
  }
  if (src->given_count > 0) {
    Tool_Set_Doubles(src->given_count, &dst->given_a, src->given_a);
    Tool_Set_Doubles(src->given_count, &dst->given_b, src->given_b);
  } else {
    Tool_Free(&dst->given_a);
    Tool_Free(&dst->given_b);
    dst->given_count = 0;
  }
}

// Frees the arrays and leaves the counts as they are. The record has to be initialised or filled
// again before code such as Write_Pfahl_Fields walks its lists by those counts.
void Free_Pfahl_Data(PfahlDaten* p) {
  Tool_Free(&p->bedding_values);
  Tool_Free(&p->bedding_depths);
  Tool_Free(&p->given_a);
  Tool_Free(&p->given_b);
}

// --- Calculation parameters -------------------------------------------------

int Init_PfhParam(PfhParam* q) {
  *q = PfhParam{};
  // The assignment before this has already dropped the old pointers, so a used record needs
  // Free_PfhParam_Data before it is initialised.
  q->internal_stability = 1;
  q->external_stability = 1;
  q->concrete_code = 1;
  q->steel_code = 0;
  q->din1054_edition = 1;
  q->e_modulus_mode = 1;
  q->e_modulus_grade = 8;
  q->e_modulus = 26662600.0;
  q->min_friction_angle = 30.0;
  q->wall_friction_ratio = 0.6666666666666666;
  q->cohesion_reduction = 0.5;
  q->bedding_adaptation = 1;
  q->earth_support_check = 1;
  q->buckling_steps = 10;
  q->buckling_step_area = 0.0003;
  q->buckling_tolerance = 0.001;
  q->display_option = 3;
  // Gives three pairs of lower and upper bound: even entries -99, odd entries 99.
  for (int i = 0; i < 6; ++i) q->range[i] = (i % 2 == 0) ? -99.0 : 99.0;
  q->layer_display_mode = 1;
  q->colour_count = kDefaultColourCount;
  // Both colour arrays must exist with five entries before Set_Default_Colours writes into them.
  q->colours = Check_Alloc(static_cast<int*>(Tool_Realloc(nullptr, sizeof(int) * kDefaultColourCount, 0)));
  q->colour_order = Check_Alloc(static_cast<int*>(Tool_Realloc(nullptr, sizeof(int) * kDefaultColourCount, 0)));
  Set_Default_Colours(q, 0);
  q->page_width = 15.0;
  q->print_nad_parameters = 1;
  q->print_nad_if_foreign = 1;
  q->print_system_graphic = 1;
  q->graphic_size_mode = 1;
  q->graphic_scale = -1;
  q->graphic_height = 12.0;
  q->graphic_width = 7.0;
  q->graphic_option = 1;
  q->print_fill_patterns = 1;
  q->print_rs_line = 1;
  q->rs_height = 10.0;
  q->rs_width = 10.0;
  q->print_section_numbers = 1;
  q->print_collective_factors = 1;
  q->print_design_loads = 1;
  q->print_misc = 1;
  q->print_extreme_graphics = 1;
  q->graphics_height_auto = 1;
  q->graphics_height_factor = 1.0;
  q->graphics_height = 5.0;
  q->print_extreme_tables = 1;
  q->print_bedding_extremes = 1;
  q->print_explanations = 1;
  q->print_summary = 1;
  // The factor sets of the different standards are filled side by side, independent of the edition
  // chosen above; the document stores them in the same way.
  Init_Teilsicherheitsbeiwerte(1, &q->rc_factors);
  Init_Teilsicherheiten_DIN1054_2010(&q->factors_2010, 1, 1, 1044);
  Init_Teilsicherheiten_DIN1054_2005(&q->factors_2005, 1, 1, 1034);
  Init_Sicherheiten_DIN1054_1976(&q->factors_1976);
  return 0;
}

// Deep copy like Copy_Pfahl. dst must be an initialised record, because its colour arrays, text
// and detail points are freed or reused here.
void Copy_PfhParam(PfhParam* dst, const PfhParam* src) {
  if (dst == src) return;
  // The destination's own pointers, kept over the struct assignment so that they can still be
  // released or resized afterwards.
  int* colours = dst->colours;
  int* colour_order = dst->colour_order;
  char* text = dst->preliminary_text;
  double(*detail_points)[2] = dst->detail_points;
  *dst = *src;
  Copy_Teilsicherheitsbeiwerte(&dst->rc_factors, &src->rc_factors);
  Copy_Teilsicherheiten_DIN1054_2010(&dst->factors_2010, &src->factors_2010);
  Copy_Teilsicherheiten_DIN1054_2005(&dst->factors_2005, &src->factors_2005);
  Copy_Sicherheiten_DIN1054_1976(&dst->factors_1976, &src->factors_1976);
  // New colour arrays for the destination; its old ones go.
  Tool_Free(&colours);
  Tool_Free(&colour_order);
  // After the assignment these still point to the source's arrays. Cleared first, they make Resize
  // allocate new memory instead of reallocating what the source owns.
  dst->colours = nullptr;
  dst->colour_order = nullptr;
  if (src->colour_count > 0) {
    Resize(&dst->colours, src->colour_count);
    Resize(&dst->colour_order, src->colour_count);
    std::memcpy(dst->colours, src->colours, sizeof(int) * src->colour_count);
    std::memcpy(dst->colour_order, src->colour_order, sizeof(int) * src->colour_count);
  }
  Tool_Free(&text);
  // A copy of its own, since Free_PfhParam_Data releases the text of the record it is given.
  dst->preliminary_text = Tool_Strdup(src->preliminary_text);
  // Here the old array is taken back and resized, unlike the colours, which are allocated anew.
  dst->detail_points = detail_points;
  if (src->detail_count > 0) {
    Resize(&dst->detail_points, src->detail_count);
    // Copies whole pairs: three points are 3 * 2 doubles, or 48 bytes with doubles of 8 bytes.
    std::memcpy(dst->detail_points, src->detail_points, sizeof(double[2]) * src->detail_count);
  } else {
    Tool_Free(&dst->detail_points);
    dst->detail_count = 0;
  }
}

void Free_PfhParam_Data(PfhParam* q) {
  Tool_Free(&q->colours);
  Tool_Free(&q->colour_order);
  Tool_Free(&q->preliminary_text);
  Tool_Free(&q->detail_points);
}

int Get_Pfh_Concrete_Code() { return g_pfahl_state.param.concrete_code; }

// --- Design head-load tables ------------------------------------------------

int Has_Zugbelastung() {
  // Examines a single table: "GZ 2" if it has rows, else "GZ 1B" if that has rows, else the first
  // one. A negative loads[2] in one row is enough for 1. If "GZ 2" has two rows with 100 and 50
  // there, the result is 0, whatever "GZ 1B" contains; a chosen table without rows gives 0 too.
  const Kopflast_Record* t = &g_pfahl_state.tables[0];
  if (g_pfahl_state.tables[kTableGz2].count > 0)
    t = &g_pfahl_state.tables[kTableGz2];
  else if (g_pfahl_state.tables[kTableGz1B].count > 0)
    t = &g_pfahl_state.tables[kTableGz1B];
  for (int i = 0; i < t->count; ++i)
    if (t->rows[i].loads[2] < 0.0) return 1;
  return 0;
}

// Meant for new rows: an entry is overwritten without freeing its factor arrays, so rows in use
// have to be released beforehand.
void Init_Bemessungslasten_Eintraege(int count, Kopflast_Zeile* entries) {
  for (int i = 0; i < count; ++i) {
    entries[i] = Kopflast_Zeile{};
    Copy_Text(entries[i].name, "neues Lastkollektiv", sizeof entries[i].name);
  }
}

// Sets names and kinds and drops the row pointers without freeing them.
// Free_Bemessungslasten_Tabellen has to run first when the tables may hold rows.
void Reset_Bemessungslasten_Tabellen() {
  for (int i = 0; i < kBemessungslastenTabellen; ++i) {
    Kopflast_Record& t = g_pfahl_state.tables[i];
    Copy_Text(t.name, kTableNames[i], sizeof t.name);
    t.geotechnical = kTableGeotechnical[i];
    t.count = 0;
    t.rows = nullptr;
  }
}

// The rows' factor arrays go first, because they can no longer be reached once the row array is
// freed. Setting the count to 0 lets the table be freed a second time without walking rows; name
// and geotechnical mark stay.
void Free_Bemessungslasten_Tabelle(Kopflast_Record* table) {
  if (!table) return;
  for (int i = 0; i < table->count; ++i) Free_Kopflast_Zeile(&table->rows[i]);
  Tool_Free(&table->rows);
  table->count = 0;
}

void Free_Bemessungslasten_Tabellen() {
  for (Kopflast_Record& t : g_pfahl_state.tables) Free_Bemessungslasten_Tabelle(&t);
}

// --- Layer colours -----------------------------------------------------------

bool Is_Pfahl_Farbe(int farbe) { return farbe >= kPfhFarbe && farbe <= (kPfhFarbe | 0xFFFFFF); }

// Packs the parts into the low 24 bits, red lowest, and adds kPfhFarbe as the mark by which
// Is_Pfahl_Farbe tells such a value from a screen index. (230, 210, 180) becomes 0xB4D2E6 plus the
// mark. Parts outside 0 to 255 are clamped, 300 to 255 for example, so that none spills into its
// neighbour.
int Pfahl_Farbe(int red, int green, int blue) {
  const auto part = [](int v) { return std::clamp(v, 0, 255); };
  return kPfhFarbe | part(red) | part(green) << 8 | part(blue) << 16;
}

// Reverses Pfahl_Farbe for a marked value and asks the palette for any other, so callers may pass
// either kind. Null pointers are allowed for parts that are not wanted.
void Pfahl_Farbe_Rgb(int farbe, int* red, int* green, int* blue) {
  int r = 0, g = 0, b = 0;
  if (Is_Pfahl_Farbe(farbe)) {
    r = farbe & 0xFF, g = (farbe >> 8) & 0xFF, b = (farbe >> 16) & 0xFF;
  } else {
    pxQCR(farbe, &r, &g, &b);
  }
  if (red) *red = r;
  if (green) *green = g;
  if (blue) *blue = b;
}

// Goes through red, green and blue even for a plain index, so the result is the palette's nearest
// match to the shown colour and may be a different index.
int Pfahl_Farbe_Index(int farbe) {
  int r = 0, g = 0, b = 0;
  Pfahl_Farbe_Rgb(farbe, &r, &g, &b);
  return Nearest_RGB_Color(r, g, b);
}

// --- Program start ----------------------------------------------------------

void Init_Pfahl_Startwerte() {
  for (int& h : g_pfahl_state.hints) h = 1;
  // For parameters, pile and tables alike the freeing comes before the initialising, because the
  // init functions overwrite the array pointers.
  Free_PfhParam_Data(&g_pfahl_state.param);
  Init_PfhParam(&g_pfahl_state.param);
  Free_Pfahl_Data(&g_pfahl_state.pile);
  Init_Pfahl(-1, &g_pfahl_state.pile);
  BodenProfil* soil = Current_BodenProfil();
  Init_BodenProfil(soil);
  Free_Bemessungslasten_Tabellen();
  Reset_Bemessungslasten_Tabellen();
  g_pfahl_state.situation = {1, 0, 2};
  // The layer tables show and read back the moduli down to E_m,u and the
  // passive side's δ_p and K_pgh.
  for (int i : {0, 1, 3, 27, 31}) soil->Spaltenschalter[i] = 1;
  for (int i = 6; i <= 22; ++i) soil->Spaltenschalter[i] = 1;
  Set_Norm_Edition_Flag(0);
}

// --- Block "PFH_PARAM" ------------------------------------------------------

int Write_PfhParam(const PfhParam* q) {
  // Writes the fields in the order in which Read_PfhParam takes them; the numbers in the comments
  // count the lines. A field added here needs its place in the reader too, with the version that
  // introduced it. After the first failure ok skips the remaining calls, and the result is 1.
  bool ok = Write_Record_Comment("PFH_PARAM") == 0 && Write_Structure_Version(kPfahlDatenVersion) == 0;
  // 1
  ok = ok && Wi(q->internal_stability) && Wi(q->external_stability) && Wi(q->concrete_code) &&
       Wi(q->steel_code) && Wi(q->din1054_edition) && Wi(q->e_modulus_mode) && Wi(q->e_modulus_grade) &&
       Wd(q->e_modulus) && Wi(q->spatial) && Wi(q->layer_constant) && Eol();
  // 2
  ok = ok && Wi(q->earth_pressure_basis) && Wd(q->min_friction_angle) && Wd(q->wall_friction_ratio) &&
       Wi(q->cohesion_mode) && Wd(q->cohesion_reduction) && Eol();
  // 3
  ok = ok && Wi(q->bedding_adaptation) && Wi(q->earth_support_check) && Eol();
  // 4
  ok = ok && Wi(q->buckling_check) && Wi(0) && Wi(q->buckling_steps) && Wd(q->buckling_step_area) &&
       Wd(q->buckling_tolerance) && Eol();
  // 5
  ok = ok && Write_Teilsicherheitsbeiwerte(&q->rc_factors) == 0 &&
       Write_Teilsicherheiten_DIN1054_2010(&q->factors_2010) == 0 &&
       Write_Teilsicherheiten_DIN1054_2005(&q->factors_2005) == 0 &&
       Write_Sicherheiten_DIN1054_1976(&q->factors_1976) == 0 && Eol();
  // 6
  for (int h : g_pfahl_state.hints) ok = ok && Wi(h);
  ok = ok && Wi(q->display_option) && Wd(q->display_value) && Wi(q->range_mode);
  for (double r : q->range) ok = ok && Wd(r);
  ok = ok && Wi(q->layer_display_mode) && Wi(q->colour_count);
  // Colour and order number alternate, as the reader expects them. Colours go out in the marked
  // form, not as screen indices, provided the record holds them so.
  for (int i = 0; ok && i < q->colour_count; ++i) ok = Wi(q->colours[i]) && Wi(q->colour_order[i]);
  ok = ok && Eol();
  // 7, 8
  ok = ok && Write_Record_Comment("Parameter - Prolog") == 0 && Wi(q->preliminary_remark);
  // Write_Counted_String takes the address of a text pointer; the local one keeps q constant.
  const char* text = q->preliminary_text;
  ok = ok && Write_Counted_String(&text) == 0;
  // 9
  ok = ok && Wd(q->page_width) && Wi(q->print_nad_parameters) && Wi(q->print_nad_if_foreign) &&
       Wi(q->print_system_graphic) && Wi(q->graphic_size_mode) && Wi(q->graphic_scale) &&
       Wd(q->graphic_height) && Wd(q->graphic_width) && Wi(q->graphic_option) && Wd(q->graphic_value) &&
       Wi(q->print_fill_patterns) && Wi(q->print_rs_line) && Wd(q->rs_height) && Wd(q->rs_width) &&
       Wi(q->print_section_numbers) && Wi(q->print_collective_factors) && Wi(q->compact_factors) &&
       Wi(q->print_design_loads) && Wi(q->print_misc) && Wi(q->print_extreme_graphics) &&
       Wi(q->graphics_height_auto) && Wd(q->graphics_height_factor) && Wd(q->graphics_height) &&
       Wi(q->print_extreme_tables) && Wi(q->print_bedding_extremes);
  // Support reactions: head characteristic, head design, foot design, foot
  // characteristic.
  static constexpr int kReactionOrder[4] = {0, 1, 3, 2};
  // The numbers are indices into print_support_reactions, so the third field written is entry 3
  // and the fourth entry 2.
  for (int i : kReactionOrder) ok = ok && Wi(q->print_support_reactions[i]);
  ok = ok && Wi(q->print_explanations) && Wi(q->print_summary) && Eol();
  // 10, 11
  ok = ok && Wi(q->detail_count) && Eol();
  for (int i = 0; ok && i < q->detail_count; ++i)
    ok = Wd(q->detail_points[i][0]) && Wd(q->detail_points[i][1]) && Eol();
  ok = ok && Eol();
  return ok ? 0 : 1;
}

namespace {

// Documents before held the screen index of the run that wrote them. That
// run's start gave the five soil colours the indices 16 to 20, which this
// run's palette holds for colours of its own; any other index is read as
// the colour it shows here.
constexpr int kOldFirstSoilIndex = 16;
// Index 18 gives soil = 2 and so the third default colour, (227, 204, 193). Index 5 gives -11,
// lies outside the five and is looked up in the palette. The result carries the mark in both
// cases, so it is not converted again when the document is next read.
int Old_Screen_Colour(int index) {
  const int soil = index - kOldFirstSoilIndex;
  if (soil >= 0 && soil < kDefaultColourCount)
    return Pfahl_Farbe(kDefaultColourRgb[soil][0], kDefaultColourRgb[soil][1], kDefaultColourRgb[soil][2]);
  int red = 0, green = 0, blue = 0;
  pxQCR(index, &red, &green, &blue);
  return Pfahl_Farbe(red, green, blue);
}

// Line 6 of "PFH_PARAM": hints, display settings and the colour list.
bool Read_PfhParam_Display(PfhParam* q) {
  // The flags belong to the current state, not to q: reading into another parameter record changes
  // them as well. A flag younger than the document reads as 1, which is also its start value.
  for (int i = 0; i < kPfhHinweise; ++i)
    if (!Ri(&g_pfahl_state.hints[i], kHintSince[i], 1)) return false;
  if (!Ri(&q->display_option, kAlways, 0) || !Rd(&q->display_value, kAlways, 0) ||
      !Ri(&q->range_mode, kAlways, 0))
    return false;
  for (double& r : q->range)
    if (!Rd(&r, kAlways, 0)) return false;
  // Read into a local first, so that q's count changes together with its arrays and not before.
  int count = 0;
  if (!Ri(&q->layer_display_mode, 4.9, 1) || !Ri(&count, kAlways, 0)) return false;
  if (count > kMaxColours) return false;
  if (count < 0) {
    // The colours of the program start stand in for a missing list.
    const int had = (q->colours && q->colour_order) ? std::min(q->colour_count, kDefaultColourCount) : 0;
    // Usable entries are kept and the gap is filled: a record with 3 colours keeps entries 0 to 2
    // and gets defaults for 3 and 4. With five or more present, the arrays stay and the count
    // below limits the list to five.
    if (had < kDefaultColourCount) {
      Resize(&q->colours, kDefaultColourCount);
      Resize(&q->colour_order, kDefaultColourCount);
      Set_Default_Colours(q, std::max(had, 0));
    }
    q->colour_count = kDefaultColourCount;
    return true;
  }
  // Zero is a valid, empty list, in contrast to the negative count above, which brings the default
  // colours.
  if (count == 0) {
    Tool_Free(&q->colours);
    Tool_Free(&q->colour_order);
    q->colour_count = 0;
    return true;
  }
  Resize(&q->colours, count);
  Resize(&q->colour_order, count);
  // Cleared before the count is set, so a read that fails halfway leaves zeros and no undefined
  // entries within the count.
  for (int i = 0; i < count; ++i) q->colours[i] = q->colour_order[i] = 0;
  q->colour_count = count;
  for (int i = 0; i < count; ++i) {
    if (!Ri(&q->colours[i], kAlways, 0) || !Ri(&q->colour_order[i], kAlways, 0)) return false;
    // A value without the mark comes from an older document and is converted at once; from here on
    // the record holds marked colours.
    if (!Is_Pfahl_Farbe(q->colours[i])) q->colours[i] = Old_Screen_Colour(q->colours[i]);
  }
  return true;
}

}  // namespace

// Fills q in the order of Write_PfhParam and returns 0 on success. q must be initialised: its
// arrays are resized in place, and fields the document does not supply may keep their present
// values.
int Read_PfhParam(PfhParam* q) {
  const bool nested = Above(Get_Read_Version(), kStructureLinesSince);
  if (nested && Begin_Read_Structure(kPfahlDatenVersion) != 0) return 1;
  // Taken after the structure has been opened, so the question about the 2010 factors below is
  // decided by the version in force inside the block.
  const double v = Get_Read_Version();
  // Takes the constant 0 that the writer puts after buckling_check. The value is not used, but
  // without the read the following fields would move up by one.
  int reserved = 0;
  bool ok = Ri(&q->internal_stability, 1.26, 1) && Ri(&q->external_stability, 1.26, 1) &&
            Ri(&q->concrete_code, kAlways, 0) && Ri(&q->steel_code, kAlways, 0) &&
            Ri(&q->din1054_edition, kAlways, 0) && Ri(&q->e_modulus_mode, 4.4, 1) &&
            Ri(&q->e_modulus_grade, 4.4, 8) && Rd(&q->e_modulus, 4.4, 26662600.0) && Ri(&q->spatial, 1.25, 0) &&
            Ri(&q->layer_constant, 1.31, 1);
  ok = ok && Ri(&q->earth_pressure_basis, 1.7, 0) && Rd(&q->min_friction_angle, 1.7, 30) &&
       Rd(&q->wall_friction_ratio, 1.7, 0.6666666666666666) && Ri(&q->cohesion_mode, 4.1, 0) &&
       Rd(&q->cohesion_reduction, 4.3, 0.5);
  ok = ok && Ri(&q->bedding_adaptation, 1.24, 1) && Ri(&q->earth_support_check, 1.29, 1);
  ok = ok && Ri(&q->buckling_check, 1.27, 0) && Ri(&reserved, 1.27, 0) && Ri(&q->buckling_steps, 1.27, 10) &&
       Rd(&q->buckling_step_area, 1.27, 0.0003) && Rd(&q->buckling_tolerance, 1.27, 0.001);
  ok = ok && Read_Teilsicherheitsbeiwerte(&q->rc_factors) == 0;
  // Where the version has no factors of the 2010 edition, q keeps those it came with.
  if (ok && PfhParam_Has_DIN1054_2010(v)) ok = Read_Teilsicherheiten_DIN1054_2010(&q->factors_2010) == 0;
  ok = ok && Read_Teilsicherheiten_DIN1054_2005(&q->factors_2005) == 0 &&
       Read_Sicherheiten_DIN1054_1976(&q->factors_1976) == 0;
  ok = ok && Read_PfhParam_Display(q);
  ok = ok && Ri(&q->preliminary_remark, 7.97, 0) && Read_Counted_String(&q->preliminary_text, 7.97, nullptr) == 0;
  ok = ok && Rd(&q->page_width, 7.99, 15) && Ri(&q->print_nad_parameters, 4.5, 1) &&
       Ri(&q->print_nad_if_foreign, 6.4, 1) && Ri(&q->print_system_graphic, kAlways, 0) &&
       Ri(&q->graphic_size_mode, 1.33, 1) && Ri(&q->graphic_scale, 1.32, -1) &&
       // -1 is "no scale chosen"; the list has 18 scales.
       q->graphic_scale >= -1 && q->graphic_scale <= 17 &&
       Rd(&q->graphic_height, 1.33, 12) && Rd(&q->graphic_width, 1.33, 7) && Ri(&q->graphic_option, kAlways, 0) &&
       Rd(&q->graphic_value, kAlways, 0) && Ri(&q->print_fill_patterns, 1.1, 1) &&
       Ri(&q->print_rs_line, 1.21, 1) && Rd(&q->rs_height, 7.91, 10) && Rd(&q->rs_width, 7.91, 10) &&
       Ri(&q->print_section_numbers, 8.02, 1) && Ri(&q->print_collective_factors, 1.4, 1) &&
       Ri(&q->compact_factors, 1.4, 0) && Ri(&q->print_design_loads, 1.4, 1) && Ri(&q->print_misc, 1.4, 1) &&
       Ri(&q->print_extreme_graphics, 2.2, 1) && Ri(&q->graphics_height_auto, 2.3, 1) &&
       Rd(&q->graphics_height_factor, 2.6, 0.75) && Rd(&q->graphics_height, 2.3, 5) &&
       Ri(&q->print_extreme_tables, 2.2, 1) && Ri(&q->print_bedding_extremes, 2.1, 1);
  // Must match the order in Write_PfhParam, or the settings of entries 2 and 3 change places on
  // reading.
  static constexpr int kReactionOrder[4] = {0, 1, 3, 2};
  for (int i : kReactionOrder) ok = ok && Ri(&q->print_support_reactions[i], 7.98, 0);
  ok = ok && Ri(&q->print_explanations, kAlways, 0) && Ri(&q->print_summary, kAlways, 0);
  int count = 0;
  // The count is checked before it sizes an allocation; a negative or excessive one fails the
  // block.
  ok = ok && Ri(&count, 1.6, 0) && count >= 0 && count <= kMaxDetailPoints;
  if (ok) {
    if (count > 0) {
      Resize(&q->detail_points, count);
      int read = 0;
      // Counts complete pairs. If the document announces 5 and the third pair fails in either
      // value, read stays at 2 and the record keeps two points.
      while (read < count && Rd(&q->detail_points[read][0], 1.6, 0) && Rd(&q->detail_points[read][1], 1.6, 0))
        ++read;
      // A damaged pair ends the list, not the block.
      q->detail_count = read;
      // Keeps the rule that a count of 0 goes with no array.
      if (read == 0) Tool_Free(&q->detail_points);
    } else {
      Tool_Free(&q->detail_points);
      q->detail_count = 0;
    }
  }
  // Reached after a failed field too, since ok merely skips the reads in between; the structure
  // opened at the top is closed either way.
  if (nested) End_Read_Structure();
  return ok ? 0 : 1;
}

// --- Block "PFAHL" ----------------------------------------------------------

int Write_Pfh_Stahlprofil(const PfhStahlProfil* s) {
  // The profile carries a structure version of its own, separate from that of the pile data around
  // it.
  bool ok = Write_Record_Comment("PFH_STAHL_PROFIL") == 0 && Write_Structure_Version(kStahlprofilVersion) == 0;
  ok = ok && Wi(s->shape_kind) && Wi(s->typed) && Wt(s->profile_name) && Wi(s->grade_code) && Eol();
  for (double d : s->dimensions) ok = ok && Wd(d);
  ok = ok && Eol() && Wi(s->closed_foot) && Wi(s->turned) && Eol();
  return ok ? 0 : 1;
}

int Read_Pfh_Stahlprofil(PfhStahlProfil* s) {
  bool ok = Begin_Read_Structure(kStahlprofilVersion) == 0;
  ok = ok && Ri(&s->shape_kind, kAlways, 0) && Ri(&s->typed, kAlways, 0) &&
       Rt(s->profile_name, sizeof s->profile_name, kAlways) && Ri(&s->grade_code, kAlways, 0);
  // The geometry dialog offers the grades of its list only.
  if (ok && (s->grade_code < kPfhErsteStahlguete || s->grade_code >= kPfhErsteStahlguete + kPfhStahlgueten))
    return Refuse_Read_Value();
  for (double& d : s->dimensions) ok = ok && Rd(&d, kAlways, 0);
  ok = ok && Ri(&s->closed_foot, kAlways, 0) && Ri(&s->turned, kAlways, 0);
  End_Read_Structure();
  return ok ? 0 : 1;
}

int Write_Bemop_Stahl_Pfahl(const PfhBemopStahl* o) {
  bool ok = Write_Record_Comment("BEMOP_STAHL_PFAHL") == 0;
  for (int v : o->options) ok = ok && Wi(v);
  return ok && Eol() ? 0 : 1;
}

int Read_Bemop_Stahl_Pfahl(PfhBemopStahl* o) {
  bool ok = true;
  // Options 0 to 7 are read in one go because they have no version limit. Option 9 came with 5.6
  // and option 8 with 5.7, so data of version 5.6 supply option 9 while option 8 falls back to 0.
  for (int i = 0; i < 8; ++i) ok = ok && Ri(&o->options[i], kAlways, 0);
  ok = ok && Ri(&o->options[8], 5.7, 0) && Ri(&o->options[9], 5.6, 1);
  return ok ? 0 : 1;
}

// Writes from the head coordinates on; Write_Pfahl_Block has written name, aux_number and inclined
// before. Read_Pfahl_Fields takes those three itself, so the two functions do not start at the
// same field.
int Write_Pfahl_Fields(const PfahlDaten* p) {
  bool ok = true;
  // 1
  for (double c : p->head) ok = ok && Wd(c);
  for (double c : p->foot) ok = ok && Wd(c);
  ok = ok && Wd(p->specific_weight) && Wd(p->specific_weight_steel) && Wi(p->auto_length) && Eol();
  // 2
  for (int s : p->head_support) ok = ok && Wi(s);
  for (double s : p->head_spring) ok = ok && Wd(s);
  ok = ok && Eol();
  // 3: the friction mode takes a double field.
  ok = ok && Wi(p->foot_fixed) && Wd(static_cast<double>(p->base_friction_mode)) && Wd(p->base_friction_angle) &&
       Wi(p->pile_kind) && Wi(p->steel_profile) && Wi(p->pile_subtype) && Wi(p->pile_subtype_option) && Eol();
  // 4, 5
  ok = ok && Wi(p->transverse_loading) && Wi(p->torsion) && Eol();
  ok = ok && Wi(p->eccentricity_mode) && Wd(p->eccentricity) && Eol();
  // 6
  ok = ok && Wi(p->bedding_from_soil) && Wi(p->bedding_table) && Wd(p->bedding_exponent) && Wd(p->bedding_foot) &&
       Wi(p->bedding_count);
  // The count precedes the pairs, because the reader sizes its arrays by it. Both arrays must hold
  // at least bedding_count values.
  for (int i = 0; ok && i < p->bedding_count; ++i) ok = Wd(p->bedding_values[i]) && Wd(p->bedding_depths[i]);
  ok = ok && Eol();
  // 7
  ok = ok && Wi(p->shadow_x) && Wi(p->shadow_y) && Wd(p->shadow_reduction_x) && Wd(p->shadow_reduction_y) && Eol();
  // 8
  ok = ok && Wi(p->section_shape) && Wd(p->shaft_diameter) && Wi(p->reinforcement_layout) &&
       Wi(p->enlarged_base) && Wd(p->base_length) && Wd(p->base_diameter) && Wi(p->casing) &&
       Wd(p->casing_top_z) && Wd(p->casing_bottom_z) && Wd(p->angle_x) && Wd(p->angle_y) &&
       Wd(p->casing_reduction) && Eol();
  // 9, 10
  ok = ok && Wi(p->min_reinforcement) && Wd(p->min_reinforcement_given) && Eol();
  ok = ok && Wi(p->imperfection_mode) && Wd(p->effective_length_factor) && Wd(p->head_deflection) && Eol();
  // 11, 12
  ok = ok && Write_Pfh_Stahlprofil(&p->steel_section) == 0 && Write_Bemop_Stahl_Pfahl(&p->steel_design) == 0;
  // 13
  ok = ok && Wi(p->skin_reaction) && Wi(p->negative_skin_friction) && Wi(p->pile_group) && Wd(p->spacing_x) &&
       Wd(p->spacing_y) && Wi(p->neg_friction_limit_mode) && Wd(p->neg_friction_limit) &&
       Wi(p->limit_depth_auto) && Wd(p->limit_depth) && Eol();
  // 14
  ok = ok && Wi(p->resistance_mode);
  for (int o : p->resistance_options) ok = ok && Wi(o);
  ok = ok && Wd(p->interpolation_factor) && Wd(p->tension_reduction) && Wi(p->model_factors) && Wd(p->eta_b) &&
       Wd(p->eta_s) && Wi(p->base_values_mode);
  for (double g : p->given_values) ok = ok && Wd(g);
  ok = ok && Wi(p->given_count);
  for (int i = 0; ok && i < p->given_count; ++i) ok = Wd(p->given_a[i]) && Wd(p->given_b[i]);
  ok = ok && Wi(p->reserve_flag);
  for (double r : p->reserve_values) ok = ok && Wd(r);
  ok = ok && Wd(p->permissible_head_displacement) && Wd(p->reserve_value) && Eol();
  return ok ? 0 : 1;
}

namespace {

// The kind of loading as the general settings set it: an inclined driven
// pile is loaded along its axis, and a pile loaded so is seen in the plane
// without torsion; the calculation takes them so. 1 where the dialog's
// setting would change the design: a pile loaded along its axis without the
// check of its external stability (the dialog switches it on), or a steel
// profile with torsion (the dialog offers it none, the calculation checks
// it).
int Pfahl_Read_Belastungsart(PfahlDaten* p, PfhParam* param) {
  if (p->pile_kind == kRammpfahl && p->inclined) p->transverse_loading = 0;
  if (!p->transverse_loading) {
    // Refused before param is changed; the caller turns the 1 into a failed read.
    if (!param->external_stability) return 1;
    param->spatial = 0;
    p->torsion = 0;
  } else if (!param->spatial) {
    p->torsion = 0;
  }
  // Torsion is left here for a pile that is loaded transversely and calculated spatially; in the
  // other cases it has just been cleared. So a steel profile with torsion in a plane calculation
  // passes, with the torsion dropped, and the same profile in a spatial one is refused.
  return p->torsion && p->steel_profile ? 1 : 0;
}

}  // namespace

// param must have been read before, because the kind of loading is tested against
// external_stability and may clear spatial. Several rules use fields corrected further up, so the
// steps depend on their order. On failure p remains partly filled.
int Read_Pfahl_Fields(PfahlDaten* p, PfhParam* param) {
  // Kept for the whole function: the later tests against 5.3, 5.5 and 7.1 use the version at
  // entry, although the steel profile opens a structure with its own version in between.
  const double v = Get_Read_Version();
  bool ok = true;
  // Up to 7.7 the document has no name here, and the record keeps the one it had.
  if (Above(v, kNameSince)) ok = Rt(p->name, sizeof p->name, kAlways);
  // The default 1 for inclined lets a driven pile from data older than 1.8 keep its x and y
  // coordinates, which are set to zero further down for a vertical pile.
  ok = ok && Ri(&p->aux_number, 7.0, -1) && Ri(&p->inclined, 1.8, 1);
  // 1
  for (double& c : p->head) ok = ok && Rd(&c, kAlways, 0);
  for (double& c : p->foot) ok = ok && Rd(&c, kAlways, 0);
  ok = ok && Rd(&p->specific_weight, kAlways, 0) && Rd(&p->specific_weight_steel, 5.2, 78.5) &&
       Ri(&p->auto_length, 4.8, 0);
  // 2
  ok = ok && Ri(&p->head_support[0], 2.5, 0) && Ri(&p->head_support[1], 2.5, 0) &&
       Ri(&p->head_support[2], 2.4, 0) && Ri(&p->head_support[3], 2.4, 0);
  ok = ok && Rd(&p->head_spring[0], 2.5, 0) && Rd(&p->head_spring[1], 2.5, 0) && Rd(&p->head_spring[2], 2.4, 0) &&
       Rd(&p->head_spring[3], 2.4, 0);
  // 3
  double friction_mode = 0.0;
  ok = ok && Ri(&p->foot_fixed, 6.0, 0) && Rd(&friction_mode, 6.1, 0) && Rd(&p->base_friction_angle, 6.1, 21.0) &&
       Ri(&p->pile_kind, kAlways, 0) && Ri(&p->steel_profile, kAlways, 0) && Ri(&p->pile_subtype, kAlways, 0) &&
       Ri(&p->pile_subtype_option, 6.5, 0);
  if (ok) {
    // Tested before rounding, because lround has no defined result for a value that is not finite
    // or does not fit. The writer stores the mode as a double, so 2.0 becomes 2 again.
    if (!std::isfinite(friction_mode) || std::fabs(friction_mode) > 1e6) return 1;
    p->base_friction_mode = static_cast<int>(std::lround(friction_mode));
  }
  // The steel flag follows the manufacturing kind in the dialog; a flag
  // against it would calculate another pile than the one described.
  if (ok && p->steel_profile != ((p->pile_kind == kRammpfahl && p->pile_subtype == 3) ? 1 : 0))
    return Refuse_Read_Value();
  // Only a driven pile may be inclined: a bored pile and a micropile stand
  // vertical, as their dialog sets them; data older than 1.8 hold no
  // inclination and read the default 1 (which a save then wrote). A pile
  // standing vertical has its axis through the origin, as its dialog and
  // the calculation set it.
  if (ok && p->pile_kind != kRammpfahl) p->inclined = 0;
  if (ok && !p->inclined) p->head[0] = p->head[1] = p->foot[0] = p->foot[1] = 0.0;
  // 4, 5
  ok = ok && Ri(&p->transverse_loading, 1.34, 1) && Ri(&p->torsion, 5.0, 0);
  // A micropile is loaded axially only, as its dialog sets it; read so, it
  // would lose the bedding it was designed with.
  if (ok && p->pile_kind == kMikropfahl && p->transverse_loading != 0) return Refuse_Read_Value();
  // Has to follow the correction of inclined above, since a driven pile marked as inclined loses
  // its transverse loading here.
  if (ok && Pfahl_Read_Belastungsart(p, param) != 0) return Refuse_Read_Value();
  ok = ok && Ri(&p->eccentricity_mode, 3.3, 0) && Rd(&p->eccentricity, 3.3, 0);
  // 6
  int count = 0;
  ok = ok && Ri(&p->bedding_from_soil, 1.28, 1) && Ri(&p->bedding_table, 1.28, 0) &&
       Rd(&p->bedding_exponent, 1.28, 2.0) && Rd(&p->bedding_foot, 1.3, 25000) && Ri(&count, 1.28, 0) &&
       count >= 0 && count <= kMaxBeddingPoints;
  // Leaves before the bedding arrays are resized, so a bad count cannot reach the allocation.
  if (!ok) return 1;
  if (count < 1) {
    Tool_Free(&p->bedding_values);
    Tool_Free(&p->bedding_depths);
    p->bedding_count = 0;
  } else {
    Resize(&p->bedding_values, count);
    Resize(&p->bedding_depths, count);
    // Zeros first, then the count, then the values: if a pair fails, the entries behind it are
    // defined.
    for (int i = 0; i < count; ++i) p->bedding_values[i] = p->bedding_depths[i] = 0.0;
    p->bedding_count = count;
    for (int i = 0; ok && i < count; ++i)
      ok = Rd(&p->bedding_values[i], 1.28, 25) && Rd(&p->bedding_depths[i], 1.28, 0);
  }
  // 7
  ok = ok && Ri(&p->shadow_x, 3.4, 0) && Ri(&p->shadow_y, 3.4, 0) && Rd(&p->shadow_reduction_x, 3.4, 0) &&
       Rd(&p->shadow_reduction_y, 3.4, 0);
  // 8
  ok = ok && Ri(&p->section_shape, kAlways, 0) && Rd(&p->shaft_diameter, kAlways, 0) &&
       Ri(&p->reinforcement_layout, 2.7, 0) && Ri(&p->enlarged_base, kAlways, 0) &&
       Rd(&p->base_length, kAlways, 0) && Rd(&p->base_diameter, kAlways, 0) && Ri(&p->casing, kAlways, 0) &&
       Rd(&p->casing_top_z, kAlways, 0) && Rd(&p->casing_bottom_z, kAlways, 0) && Rd(&p->angle_x, kAlways, 0) &&
       Rd(&p->angle_y, kAlways, 0) && Rd(&p->casing_reduction, kAlways, 0);
  // The dialog offers only a driven pile a square shaft, and the calculation
  // would take square and round values side by side.
  if (ok && p->pile_kind != kRammpfahl && p->section_shape != 0) return Refuse_Read_Value();
  // The dialog keeps a micropile's shaft within 0.3 m and a bored pile's at
  // 0.3 m at least; another would be changed by the first confirm, and the
  // design with it.
  if (ok && p->pile_kind == kMikropfahl && Round_Value(p->shaft_diameter - 0.3, 4) > 0.0)
    return Refuse_Read_Value();
  // Rounding to four decimals forgives small errors in the stored number: 0.29996 differs by
  // -0.00004, rounds to 0 and is accepted, while 0.2999 gives -0.0001 and is refused.
  if (ok && p->pile_kind == kBohrpfahl && Round_Value(p->shaft_diameter - 0.3, 4) < 0.0)
    return Refuse_Read_Value();
  // A driven pile and a micropile have neither widened foot nor sleeve, as
  // their dialog and the calculation set it.
  if (ok && p->pile_kind != kBohrpfahl) p->enlarged_base = p->casing = 0;
  // A bored pile's widened foot narrower than its shaft would be dropped
  // by the geometry dialog's first confirm, and the base resistance with it.
  if (ok && p->enlarged_base && p->shaft_diameter > p->base_diameter) return Refuse_Read_Value();
  // The sleeve's distance from the head and its length along the axis
  // follow its levels, as the geometry dialog derives them (the
  // calculation takes the levels).
  if (ok && p->casing && Round_Value(p->foot[2] - p->head[2], 2) > 0.0) {
    // The guard above keeps dz from being zero in the divisions. A sleeve remains on bored piles
    // alone, and these stand vertical with x and y at 0, so l equals dz. With the head at 0.5, the
    // foot at 10.5 and the sleeve from 1.5 to 4.0, the distance is 1.0 / 10 * 10 = 1.0 and the
    // length 2.5.
    const double dx = p->foot[0] - p->head[0], dy = p->foot[1] - p->head[1], dz = p->foot[2] - p->head[2];
    const double l = std::sqrt(dx * dx + dy * dy + dz * dz);
    p->angle_x = (p->casing_top_z - p->head[2]) / dz * l;
    p->angle_y = (p->casing_bottom_z - p->casing_top_z) / dz * l;
  }
  // 9, 10
  ok = ok && Ri(&p->min_reinforcement, 6.3, 1) && Rd(&p->min_reinforcement_given, 6.3, 0.5);
  ok = ok && Ri(&p->imperfection_mode, 2.0, 1) && Rd(&p->effective_length_factor, 2.0, 2.0) &&
       Rd(&p->head_deflection, 2.0, 0);
  // 11, 12
  if (ok && Above(v, kStahlprofilSince)) ok = Read_Pfh_Stahlprofil(&p->steel_section) == 0;
  // Follows the steel profile directly and is read for older data too, whereas the profile itself
  // requires a version above 5.3.
  ok = ok && Read_Bemop_Stahl_Pfahl(&p->steel_design) == 0;
  // 13
  ok = ok && Ri(&p->skin_reaction, 7.1, 0) && Ri(&p->negative_skin_friction, 1.22, 1) &&
       Ri(&p->pile_group, 1.22, 0) && Rd(&p->spacing_x, 1.22, 2.5) && Rd(&p->spacing_y, 1.22, 2.5) &&
       Ri(&p->neg_friction_limit_mode, 1.22, 1) && Rd(&p->neg_friction_limit, 2.9, 100) &&
       Ri(&p->limit_depth_auto, 2.8, 1) && Rd(&p->limit_depth, 2.8, 10);
  // 14
  ok = ok && Ri(&p->resistance_mode, 3.0, 0) && Ri(&p->resistance_options[0], 6.2, 0) &&
       Ri(&p->resistance_options[1], 3.2, 0) && Ri(&p->resistance_options[2], 7.6, 0) &&
       Rd(&p->interpolation_factor, 3.2, 0) && Rd(&p->tension_reduction, 5.9, 1) &&
       Ri(&p->model_factors, kModelFactorsSince, 0) && Rd(&p->eta_b, 3.2, 1) && Rd(&p->eta_s, 3.2, 1) &&
       Ri(&p->base_values_mode, 3.2, 1);
  // The tables of DIN 1054:2005 hold no driven piles: the calculation and
  // the soil dialog take those of EA-Pfähle 2012 instead.
  if (ok && p->pile_kind == kRammpfahl && p->resistance_mode == 0 && p->resistance_options[1] == 0)
    p->resistance_options[1] = 2;
  for (double& g : p->given_values) ok = ok && Rd(&g, 3.2, 0);
  // Reused for the second list; it still holds the bedding count at this point.
  count = 0;
  ok = ok && Ri(&count, 3.0, 0) && count >= 0 && count <= kMaxGivenRows;
  if (!ok) return 1;
  if (count > 0) {
    Resize(&p->given_a, count);
    Resize(&p->given_b, count);
    for (int i = 0; i < count; ++i) p->given_a[i] = p->given_b[i] = 0.0;
  } else {
    Tool_Free(&p->given_a);
    Tool_Free(&p->given_b);
  }
  // Set before the rows are read; the arrays already match it, with zeros in place, or are gone
  // when it is 0.
  p->given_count = count;
  for (int i = 0; ok && i < count; ++i) ok = Rd(&p->given_a[i], 3.0, 0) && Rd(&p->given_b[i], 3.0, 0);
  ok = ok && Ri(&p->reserve_flag, 3.1, 1) && Rd(&p->reserve_values[0], 3.1, 0.02) &&
       Rd(&p->reserve_values[1], 3.1, 0.026) && Rd(&p->reserve_values[2], kAlways, 0) &&
       Rd(&p->reserve_values[3], kAlways, 0) && Rd(&p->permissible_head_displacement, 1.9, 0.02) &&
       Rd(&p->reserve_value, 5.1, 1);
  if (!ok) return 1;
  // Data before 5.5 have no flag for model factors, so a factor other than 1 switches it on: eta_b
  // = 1.1 differs by 0.1 and sets it, 1.004 rounds to a difference of 0 and leaves it at 0.
  if (Round_Value(v - kModelFactorsSince, 2) < 0.0 &&
      (Round_Value(p->eta_b - 1.0, 2) != 0.0 || Round_Value(p->eta_s - 1.0, 2) != 0.0))
    p->model_factors = 1;
  // Closes the structure that Read_Pfahl_Block opened, which is why that function has no closing
  // call of its own.
  if (Above(v, kStructureLinesSince)) End_Read_Structure();
  return 0;
}

int Write_Pfahl_Block(const PfahlDaten* p) {
  bool ok = Write_Record_Comment("PFAHL") == 0 && Write_Structure_Version(kPfahlDatenVersion) == 0;
  // inclined comes after the line end and thus opens the line that Write_Pfahl_Fields continues
  // with the head coordinates.
  ok = ok && Wi(p->number) && Wt(p->name) && Wi(p->aux_number) && Eol() && Wi(p->inclined);
  return ok && Write_Pfahl_Fields(p) == 0 ? 0 : 1;
}

// Opens the structure and reads the number; Read_Pfahl_Fields does the rest, including the
// closing.
int Read_Pfahl_Block(PfahlDaten* p, PfhParam* param) {
  if (Above(Get_Read_Version(), kStructureLinesSince) && Begin_Read_Structure(kPfahlDatenVersion) != 0) return 1;
  if (!Ri(&p->number, kAlways, 0)) return 1;
  return Read_Pfahl_Fields(p, param);
}

// --- Chapter "globale Daten" ------------------------------------------------

int Write_Pfahl_Globaldaten(FILE* file) {
  if (!file) return 1;
  // Has to come before the blocks, which write their fields without being given the file.
  if (Begin_Write_Data(file, kPfahlDatenVersion) != 0) return 1;
  if (Write_PfhParam(&g_pfahl_state.param) != 0) return 1;
  if (Write_Pfahl_Block(&g_pfahl_state.pile) != 0) return 1;
  if (Write_BodenProfil(1, Current_BodenProfil()) != 0) return 1;
  const Pfh_Situation_Optionen& s = g_pfahl_state.situation;
  if (!(Wi(s.situation_auto) && Wi(s.situation_default) && Wi(s.situation_option) && Eol())) return 1;
  if (!(Wt(Get_Import_Text()) && Eol())) return 1;
  if (Write_Import_Optionen() != 0 || Write_Import_Quelle() != 0) return 1;
  // Flushing brings out errors that buffering has hidden so far, such as a full disk, so that they
  // reach the return value. The file stays open for the caller.
  return std::fflush(file) == 0 ? 0 : 1;
}

// Replaces the current records block by block and stops at the first failure. The parameters must
// come before the pile, whose reader checks itself against them and may change them.
int Read_Pfahl_Globaldaten(FILE* file) {
  if (!file) return 1;
  if (Begin_Read_Data(file, kPfahlDatenVersion) != 0) return 1;
  // Remembered before the blocks open structures of their own; the tests for the import data at
  // the end refer to the version of the chapter.
  const double data_version = Get_Read_Version();
  if (Read_PfhParam(&g_pfahl_state.param) != 0) return 1;
  if (Read_Pfahl_Block(&g_pfahl_state.pile, &g_pfahl_state.param) != 0) return 1;
  if (Read_BodenProfil(1, Current_BodenProfil()) != 0) return 1;
  // Read as the soil dialog leaves it: a fill without height is none, a
  // varying level without range constant, and a constant level has no
  // lowest one apart from it.
  BodenProfil& soil = *Current_BodenProfil();
  // Decided at two decimals: a height of 0.004 counts as 0 and switches the fill off.
  if (Round_Value(soil.Aufschuettung_Hoehe, 2) <= 0.0) soil.Aufschuettung = 0;
  // A lowest level that is not below the normal one by at least a rounded 0.01 makes the level
  // constant. With 2.5 and 2.0 the flag becomes 0, and the next statement sets the lowest level to
  // 2.5.
  if (Round_Value(soil.Grundwasser_Tiefe_Unten - soil.Grundwasser_Tiefe, 2) <= 0.0) soil.Grundwasser_Variabel = 0;
  if (!soil.Grundwasser_Variabel) soil.Grundwasser_Tiefe_Unten = soil.Grundwasser_Tiefe;
  Pfh_Situation_Optionen& s = g_pfahl_state.situation;
  // Data older than 1.5 give 0, 0, 2, which differs from the start values 1, 0, 2 in the first
  // option.
  if (!Ri(&s.situation_auto, 1.5, 0) || !Ri(&s.situation_default, 1.5, 0) || !Ri(&s.situation_option, 1.5, 2))
    return 1;
  if (Above(data_version, kImportTextSince)) {
    char text[kTypedTextSize];
    if (Read_Typed_Field(text, 't', kAlways, 0) != 0) return 1;
    Set_Import_Text(text);
  }
  // One step later than the text: a document of version 7.95 has the import text but not these two
  // blocks.
  if (Above(data_version, kImportBlocksSince) && (Read_Import_Optionen() != 0 || Read_Import_Quelle() != 0))
    return 1;
  return 0;
}
