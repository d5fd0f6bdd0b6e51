/*
 * Sets up, stores, converts and prints the concrete and steel grades and the material safety
 * factors of a reinforced concrete design. A selection holds grade codes beside the material
 * records: initialising and reading build the records from the codes, and writing puts out the
 * codes, with full records for user grades when values are asked for. Concrete codes 0 to 4 and
 * steel codes 0 to 2 are old grades, higher ones newer classes, and one further code marks a user
 * grade. The table functions print finished records. The situation text, block value and default
 * factors live in g_rc, shared by every caller.
 */
#include "material/rcgrade.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "itools/ioliwrt.h"
#include "itools/message.h"
#include "itools/oliheads.h"
#include "itools/olitab.h"
#include "itools/ombu.h"
#include "itools/rounding.h"
#include "itools/typdata.h"
#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "platform/olilayout.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

// Symbols of the output list's symbol set.
constexpr const char* kAlpha = "║";
constexpr const char* kEpsilon = "¥";
constexpr const char* kRho = "╦";
constexpr const char* kGamma = "└";
constexpr const char* kPerMille = "ë";

// The index is the situation kind and also the position in gamma_c and gamma_s, so reordering the
// names would label the factors wrongly.
constexpr const char* kSituationNames[kSituationCount] = {
    "ständig und vorübergehend", "außergewöhnlich", "Erdbeben", "Ermüdung", "Brand"};
constexpr const char* kSituationShortNames[kSituationCount] = {"ständig", "außerg.", "Erdbeb.",
                                                               "Ermüd.", "Brand"};
// Indexed by concrete code minus 5: code 8 gives entry 3, C25/30.
constexpr const char* kClassNames[15] = {"C12/15", "C16/20", "C20/25", "C25/30",  "C30/37",
                                         "C35/45", "C40/50", "C45/55", "C50/60",  "C55/67",
                                         "C60/75", "C70/85", "C80/95", "C90/105", "C100/115"};
constexpr const char* kOldConcreteNames[5] = {"B15", "B25", "B35", "B45", "B55"};
// Old grade of C12/15 … C40/50.
constexpr int kOldOfClass[7] = {0, 0, 1, 1, 2, 3, 3};

// One instance serves the whole program, so a text or value kept here lasts only until the next
// call that sets it or until a reset.
struct Rc_Grade_State {
  char situation[64] = {};
  double block_value = 0.0;
  Material_Factors_Default defaults;
  void Reset() { *this = Rc_Grade_State{}; }
} g_rc;

// Runs during static initialisation and hands over the callback that puts g_rc back to its initial
// values. After such a reset the default factors must be filled again by
// Material_Factors_Default_Germany.
const int kRcgradeRegistered = Register_State_Reset([] { g_rc.Reset(); });

const char* Situation_Text(const char* const* names, int kind) {
  std::snprintf(g_rc.situation, sizeof g_rc.situation, "%s",
                kind >= 0 && kind < kSituationCount ? names[kind] : "???");
  return g_rc.situation;
}

// Closes a block that the caller opened with a #SHOWTABLE header; the header and its text lines
// have to be written before.
void End_Block(FILE* file) {
  Vuk_Fprintf(file, "0 0 -1 -1\n");
  Vuk_Fprintf(file, "#END_OF_TEXT\n");
}

// Both branches end the line exactly once, so the block header's line count holds with or without
// the density of lightweight concrete.
void Concrete_Name_Line(FILE* file, const Betonguete_Satz& concrete) {
  Vuk_Fprintf(file, " Betonfestigkeitsklasse ╬b%s╬r", concrete.name);
  if (concrete.leichtbeton)
    Vuk_Fprintf(file, " mit %s╬\\c╬r = %.f kg/m╬/3╬r\n", kRho, concrete.rho);
  else
    Vuk_Fprintf(file, "\n");
}

void Factors_Line(FILE* file, double gamma_c, double gamma_s) {
  Vuk_Fprintf(file, " Materialsicherheitsbeiwerte %s╬\\c╬r = %.2f, %s╬\\s╬r = %.2f\n", kGamma,
              gamma_c, kGamma, gamma_s);
}

// The newer steel code 3 or 4 by the naming kind.
void Init_New_Steel(Betonstahl_Satz* steel, int index, int naming_kind) {
  // Both ways load the same values for an index; Steel_Grade_Init_B500 merely replaces the name
  // afterwards.
  if (naming_kind == 1)
    Init_Betonstahl(steel, index);
  else
    Steel_Grade_Init_B500(steel, index);
}

// Reads one steel of the block (kind other than 0).
int Read_Steel(int* code, Betonstahl_Satz* steel, int naming_kind) {
  if (Read_Typed_Field(code, 'i', 0.0, 0.0)) return 1;
  // The file holds 999 for a user grade while memory uses kSteelCodeFree. Write_Steel makes the
  // reverse change, so the two must be altered together.
  if (*code == kStoredFreeCode) {
    *code = kSteelCodeFree;
    return Read_Betonstahl(steel);
  }
  // A user grade is stored as 999 with its record; a bare 5 or an unknown
  // code has no values and would be written back as something else.
  if (*code < 0 || *code >= kSteelCodeFree) return 1;
  // Write_Steel puts a zero after a table code. It has to be consumed here, or the next read would
  // take it for the following field.
  double ignored = 0.0;
  if (Read_Typed_Field(&ignored, 'd', 0.0, 0.0)) return 1;
  // Codes 0 to 2 go straight to the old steels. Codes 3 and 4 become index 0 and 1 of the newer
  // ones, so code 4 with a naming kind other than 1 gives B500B.
  if (*code < 3)
    Init_Betonstahl_DIN1045_alt(steel, *code);
  else if (*code <= 4)
    Init_New_Steel(steel, *code - 3, naming_kind);
  return 0;
}

// Counterpart of Read_Steel. With with_values the code is followed by the user record or a filler
// zero, which is the layout read for a naming kind other than 0; without it the code stands alone,
// as for naming kind 0. Errors are gathered and writing goes on after a failure.
int Write_Steel(int code, const Betonstahl_Satz& steel, int with_values) {
  const double zero = 0.0;
  int err = 0;
  if (code == kSteelCodeFree) {
    err |= Write_Typed_Field(&kStoredFreeCode, 'i');
    if (with_values) err |= Write_Betonstahl(&steel);
  } else {
    err |= Write_Typed_Field(&code, 'i');
    if (with_values) err |= Write_Typed_Field(&zero, 'd');
  }
  err |= End_Write_Line();
  return err;
}

}  // namespace

const char* Situation_Name(int kind) {
  (void)kRcgradeRegistered;
  // Shares its buffer with Situation_Short_Name, so a long and a short name cannot be held at once
  // without copying one.
  return Situation_Text(kSituationNames, kind);
}

const char* Situation_Short_Name(int kind) { return Situation_Text(kSituationShortNames, kind); }

// Naming kind 0 starts from the old codes, other kinds from the newer ones. A null selection is
// ignored and still returns 0.
int Grade_Selection_Init(Grade_Selection* s, int naming_kind) {
  if (!s) return 0;
  if (naming_kind == 0) {
    s->concrete_code = 1;
    s->bending_steel_code = s->shear_steel_code = 2;
  } else {
    // Code 8 belongs to index 3 of the newer classes (8 - 5), and steel code 3 to index 0 (3 - 3),
    // matching the records set below.
    s->concrete_code = 8;
    s->bending_steel_code = s->shear_steel_code = 3;
  }
  Init_Betonguete_Alt(&s->old_concrete, s->concrete_code);
  Init_Betonstahl_Alt(&s->old_bending_steel, s->bending_steel_code);
  Init_Betonstahl_Alt(&s->old_shear_steel, s->shear_steel_code);
  Init_Betonguete(&s->concrete, 3, 0, 2200.0);
  Init_New_Steel(&s->bending_steel, 0, naming_kind);
  Init_New_Steel(&s->shear_steel, 0, naming_kind);
  std::fill(std::begin(s->cleared), std::end(s->cleared), 0);
  return 0;
}

// Copies codes and records together, since a code without its record would print or store values
// of another grade. The cleared flags of the target stay as they are.
void Grade_Selection_Copy(Grade_Selection* d, const Grade_Selection* s) {
  if (!d || !s || d == s) return;
  d->concrete_code = s->concrete_code;
  d->bending_steel_code = s->bending_steel_code;
  d->shear_steel_code = s->shear_steel_code;
  d->old_concrete = s->old_concrete;
  d->old_bending_steel = s->old_bending_steel;
  d->old_shear_steel = s->old_shear_steel;
  d->concrete = s->concrete;
  d->bending_steel = s->bending_steel;
  d->shear_steel = s->shear_steel;
}

// Returns 1 at the first field that fails, and by then the selection and the shared block value
// may already be partly overwritten. A caller that needs the old state on failure should read into
// a temporary selection. The naming kind decides the layout expected, so it must fit the
// with_values used when writing.
int Grade_Selection_Read(Grade_Selection* s, int naming_kind) {
  if (!s) return 1;
  // Kept in g_rc rather than in the selection, so it describes the last block read, even if a
  // later field of that block fails.
  if (Read_Typed_Field(&g_rc.block_value, 'd', 0.0, 0.0)) return 1;
  if (Read_Typed_Field(&s->concrete_code, 'i', 0.0, 0.0)) return 1;
  if (naming_kind != 0) {
    if (s->concrete_code == kStoredFreeCode) {
      s->concrete_code = kConcreteCodeFree;
      if (Read_Betonguete(&s->concrete)) return 1;
    } else if (s->concrete_code < 0 || s->concrete_code >= kConcreteCodeFree) {
      // Only 999 carries a user grade's record; a bare 20 or an unknown code
      // would design with values nobody stored.
      return 1;
    } else {
      // These three fields follow every table code, including the old grades that use none of
      // them, and must be consumed to keep the reading position right.
      int lightweight = 0;
      double density = 0.0, ignored = 0.0;
      if (Read_Typed_Field(&lightweight, 'i', 0.0, 0.0) ||
          Read_Typed_Field(&density, 'd', 0.0, 0.0) || Read_Typed_Field(&ignored, 'd', 0.0, 0.0))
        return 1;
      // Code 8 becomes class index 3 and takes the stored lightweight flag and density; code 4 and
      // below select an old grade, which needs the code alone.
      if (s->concrete_code > 4)
        Init_Betonguete(&s->concrete, s->concrete_code - 5, lightweight, density);
      else
        Init_Betonguete_DIN1045_alt(&s->concrete, s->concrete_code);
    }
    if (Read_Steel(&s->bending_steel_code, &s->bending_steel, naming_kind)) return 1;
    if (Read_Steel(&s->shear_steel_code, &s->shear_steel, naming_kind)) return 1;
  } else {
    // The short layout has the three codes without values. This is also the branch that refreshes
    // the old_ records, which the brief form of Grade_Selection_Table prints.
    if (Read_Typed_Field(&s->bending_steel_code, 'i', 0.0, 0.0) ||
        Read_Typed_Field(&s->shear_steel_code, 'i', 0.0, 0.0))
      return 1;
    // Out-of-range codes are pulled to the nearest old grade instead of being refused as above: 7
    // becomes 4 and -1 becomes 0. The clamp must come before the records are built from the code.
    s->concrete_code = std::clamp(s->concrete_code, 0, 4);
    Init_Betonguete_Alt(&s->old_concrete, s->concrete_code);
    Init_Betonguete_DIN1045_alt(&s->concrete, s->concrete_code);
    s->bending_steel_code = std::clamp(s->bending_steel_code, 0, 2);
    s->shear_steel_code = std::clamp(s->shear_steel_code, 0, 2);
    Init_Betonstahl_Alt(&s->old_bending_steel, s->bending_steel_code);
    Init_Betonstahl_DIN1045_alt(&s->bending_steel, s->bending_steel_code);
    Init_Betonstahl_Alt(&s->old_shear_steel, s->shear_steel_code);
    Init_Betonstahl_DIN1045_alt(&s->shear_steel, s->shear_steel_code);
  }
  // Reached only after a complete read, so a failed one leaves the flags untouched.
  std::fill(std::begin(s->cleared), std::end(s->cleared), 0);
  return 0;
}

// Writes the concrete on one line and each steel on its own, in the order Grade_Selection_Read
// expects. Failures are collected and reported as 1 at the end, so output may be incomplete when 1
// is returned.
int Grade_Selection_Write(const Grade_Selection* s, int with_values) {
  if (!s) return 1;
  const double one = 1.0, zero = 0.0;
  // This leading number is what a later read stores as the block value.
  int err = Write_Typed_Field(&one, 'd');
  if (s->concrete_code == kConcreteCodeFree) {
    err |= Write_Typed_Field(&kStoredFreeCode, 'i');
    if (with_values) err |= Write_Betonguete(&s->concrete);
  } else {
    err |= Write_Typed_Field(&s->concrete_code, 'i');
    if (with_values) {
      err |= Write_Typed_Field(&s->concrete.leichtbeton, 'i');
      err |= Write_Typed_Field(&s->concrete.rho, 'd');
      // Filler for the third value that the reader consumes and drops.
      err |= Write_Typed_Field(&zero, 'd');
    }
  }
  err |= End_Write_Line();
  err |= Write_Steel(s->bending_steel_code, s->bending_steel, with_values);
  err |= Write_Steel(s->shear_steel_code, s->shear_steel, with_values);
  return err ? 1 : 0;
}

// Gives the value from the latest Grade_Selection_Read, whichever selection that was for, and 0
// before the first read or after a reset.
double Grade_Selection_Block_Value() { return g_rc.block_value; }

// Old codes pass through silently. Code 8 (C25/30) looks up entry 3 of kOldOfClass, which is 1,
// hence B25. Codes without an entry also give 1. The message appears only when a component name is
// passed, so null converts quietly.
int Concrete_Grade_To_Old(int code, const char* component) {
  if (code >= 0 && code <= 4) return code;
  const int old = code >= 5 && code <= 11 ? kOldOfClass[code - 5] : 1;
  if (component) {
    const char* class_name = code >= 5 && code <= 19 ? kClassNames[code - 5] : "";
    Tool_Message("Betongüte %s (%s) wird in %s geändert", class_name, component,
                 kOldConcreteNames[old]);
  }
  return old;
}

// Codes 0 to 2 are kept; whatever else comes in ends as 2. The message names the former steel for
// codes 3 and 4 and leaves the name blank otherwise.
int Steel_Grade_To_Old(int code, const char* component) {
  if (code >= 0 && code <= 2) return code;
  if (component) {
    const char* steel_name = code == 3 ? "BSt 500 (A)" : code == 4 ? "BSt 500 (B)" : "";
    Tool_Message("Stahlgüte %s (%s) wird in %s geändert", steel_name, component, "BSt 500 S");
  }
  return 2;
}

void Steel_Grade_Init_B500(Betonstahl_Satz* steel, int index) {
  if (!steel || index < 0 || index > 1) return;
  // Has to run before the name is set, because it fills the record being renamed. An index other
  // than 0 or 1 has already returned, leaving the record unchanged.
  Init_Betonstahl(steel, index);
  std::snprintf(steel->name, sizeof steel->name, "%s", index == 0 ? "B500A" : "B500B");
}

// Kind 0 leaves every factor at 1.0, kind 1 uses the fixed numbers below, and other kinds take the
// German annex. The second argument has no effect.
int Material_Factor_Defaults(int kind, int, Material_Factors* f) {
  if (!f) return 0;
  std::fill(std::begin(f->gamma_c), std::end(f->gamma_c), 1.0);
  std::fill(std::begin(f->gamma_s), std::end(f->gamma_s), 1.0);
  if (kind == 0) return 0;
  if (kind == 1) {
    const double gc[4] = {1.5, 1.3, 1.5, 1.5};
    const double gs[4] = {1.15, 1.0, 1.15, 1.15};
    std::copy(gc, gc + 4, f->gamma_c);
    std::copy(gs, gs + 4, f->gamma_s);
    return 0;
  }
  // The German annex's values whatever annex the component uses.
  const std::string active = Get_Active_NAD_Name();
  // The annex is program-wide state, so it is switched only for the lookup. The former name was
  // copied to a string first so that it outlasts the switch; returning before the restore would
  // leave other calculations on the German values.
  Set_Active_NAD("Deutschland");
  const EC2_Params* set = Get_NAD_EC2();
  // The set orders persistent, fatigue, earthquake, accidental.
  const int from[4] = {kEc2Persistent, kEc2Accidental, kEc2Seismic, kEc2Fatigue};
  // Reorders the set to follow kSituationNames: position 1 receives the accidental factor,
  // although the set lists it last.
  for (int i = 0; i < 4; ++i) {
    f->gamma_c[i] = set->gamma_c[from[i]];
    f->gamma_s[i] = set->gamma_s[from[i]];
  }
  Set_Active_NAD(active.c_str());
  return 0;
}

void Material_Factors_Default_Germany() {
  g_rc.defaults.kind = 2;
  std::snprintf(g_rc.defaults.annex_name, sizeof g_rc.defaults.annex_name, "%s", "Deutschland");
  // Kind 2 leads to the annex branch, so the active annex changes briefly during this call and is
  // then restored.
  Material_Factor_Defaults(2, 0, &g_rc.defaults.factors);
  g_rc.defaults.filled = 1;
}

// Points into the shared state: the address stays the same, but a refill or reset changes what the
// caller sees there.
const Material_Factors_Default* Material_Factors_Default_Record() { return &g_rc.defaults; }

void Material_Factors_Copy(Material_Factors* d, const Material_Factors* s) {
  if (d && s) *d = *s;
}

// Writes four gamma_c, then four gamma_s, in situation order; Material_Factors_Read relies on that
// sequence.
int Material_Factors_Write(const Material_Factors* f) {
  if (!f) return 1;
  int err = Write_Structure_Version(1.0);
  for (int i = 0; i < 4; ++i) err |= Write_Typed_Field(&f->gamma_c[i], 'd');
  for (int i = 0; i < 4; ++i) err |= Write_Typed_Field(&f->gamma_s[i], 'd');
  err |= End_Write_Line();
  End_Write_Structure();
  return err ? 1 : 0;
}

int Material_Factors_Read(Material_Factors* f) {
  if (!f) return 1;
  // The level is raised even when the version cannot be read.
  int err = Begin_Read_Structure(1.0) != 0;
  // The loops stop at the first error, so factors before it are already replaced and those after
  // it keep their former values.
  for (int i = 0; i < 4 && !err; ++i) err = Read_Typed_Field(&f->gamma_c[i], 'd', 0.0, 1.0);
  for (int i = 0; i < 4 && !err; ++i) err = Read_Typed_Field(&f->gamma_s[i], 'd', 0.0, 1.0);
  // Must run on failure too, or the reading level would stay raised for whatever is read next.
  End_Read_Structure();
  return err ? 1 : 0;
}

void Concrete_Grade_Table(FILE* file, Betonguete_Satz c) {
  if (!file) return;
  // The last two header numbers match the lines that follow: 1 line with one leading blank and 7
  // with two. Adding or dropping a line means changing the header as well.
  Vuk_Fprintf(file, "#SHOWTABLE\n0 1 7\n");
  Vuk_Fprintf(file, " Betonfestigkeitsklasse ╬b%s\n", c.name);
  // The factor 0.001 turns the stored kN/m² into MN/m², so 25000 prints as 25.0. Strains further
  // down are multiplied by 1000 for per mille, 0.002 printing as 2.00.
  Vuk_Fprintf(file, "  charakteristische Zylinderdruckfestigkeit f╬\\ck╬r = %.1f MN/m╬/2╬r\n",
              c.fck * 0.001);
  Vuk_Fprintf(file, "  Abminderungswert zur Berücksichtigung der Langzeitwirkung %s = %.3f\n",
              kAlpha, c.alpha);
  Vuk_Fprintf(file, "  Dehnung bei Erreichen der Festigkeitsgrenze %s╬\\c2╬r = %.2f %s\n", kEpsilon,
              c.eps_c2 * 1000.0, kPerMille);
  Vuk_Fprintf(file, "  maximale Dehnung %s╬\\c2u╬r = %.2f %s\n", kEpsilon, c.eps_cu2 * 1000.0,
              kPerMille);
  Vuk_Fprintf(file, "  Exponent in Gl.65 (Parabelabschn. des Parabel-Rechteck Diagr.) n = %.2f\n",
              c.n_exponent);
  Vuk_Fprintf(file, "  Dichte %s╬\\c╬r = %.f kg/m╬/3╬r\n", kRho, c.rho);
  Vuk_Fprintf(file, "  mittlerer Elastizitätsmodul E╬\\cm╬r = %.1f MN/m╬/2╬r\n", c.ecm * 0.001);
  End_Block(file);
  OLI_setYPositionCM(file, 1, -0.8f);
}

void Steel_Grade_Table(FILE* file, Betonstahl_Satz s, int kind) {
  if (!file) return;
  // Kind 1 labels bending and 2 shear reinforcement; other values print no label, which suits one
  // steel used for both.
  const char* prefix = kind == 1 ? "(Biegebewehrung) " : kind == 2 ? "(Schubbewehrung) " : "";
  Vuk_Fprintf(file, "#SHOWTABLE\n0 1 4\n");
  Vuk_Fprintf(file, " Betonstahlsorte %s╬b%s\n", prefix, s.name);
  Vuk_Fprintf(file, "  charakteristischer Wert der Streckgrenze f╬\\yk╬r = %.1f MN/m╬/2╬r\n",
              s.fyk * 0.001);
  Vuk_Fprintf(file, "  charakteristischer Wert der Zugfestigkeit f╬\\tk╬r = %.1f MN/m╬/2╬r\n",
              s.ftk * 0.001);
  Vuk_Fprintf(file, "  rechnerische Bruchdehnung %s╬\\su╬r = %.2f %s\n", kEpsilon,
              s.eps_uk * 1000.0, kPerMille);
  Vuk_Fprintf(file, "  Elastizitätsmodul E╬\\s╬r = %.1f MN/m╬/2╬r\n", s.es * 0.001);
  End_Block(file);
  OLI_setYPositionCM(file, 1, -0.8f);
}

void Material_Factor_Table(FILE* file, int level, const Material_Factors* factors, int default_kind,
                           int passed_on, const int* filter) {
  if (!factors) return;
  Oli_Print_Heading(file, level, "%s", "Materialsicherheitsbeiwerte");
  Material_Factors defaults;
  // These defaults serve purely for comparison. The table shows the caller's factors and
  // emphasises those that depart from them.
  Material_Factor_Defaults(default_kind, passed_on, &defaults);

  int longest = 0;
  for (const char* name : kSituationNames)
    longest = std::max(longest, static_cast<int>(std::strlen(name)));
  // One extra byte per row leaves a terminating zero after even the longest name. Lengths are
  // counted in bytes, as strlen sees them.
  const int row_length = longest + 1;
  std::string names(static_cast<size_t>(kSituationCount * row_length), '\0');
  int marked_c[kSituationCount], marked_s[kSituationCount];
  for (int i = 0; i < kSituationCount; ++i) {
    // Row i starts at i * row_length in one flat buffer. The zeros it was filled with end each
    // shorter name.
    std::memcpy(&names[static_cast<size_t>(i * row_length)], kSituationNames[i],
                std::strlen(kSituationNames[i]));
    // Rounding the difference to two decimals matches the printed precision: 1.504 against 1.5 is
    // not marked, 1.51 is.
    marked_c[i] = Round_Value(std::fabs(factors->gamma_c[i] - defaults.gamma_c[i]), 2) != 0.0;
    marked_s[i] = Round_Value(std::fabs(factors->gamma_s[i] - defaults.gamma_s[i]), 2) != 0.0;
  }

  Oli_Table_Column* columns = nullptr;
  Oli_Alloc_Table_Columns(3, &columns);
  std::snprintf(columns[0].heading, sizeof columns[0].heading, "%s", "Bemessungssit.");
  std::snprintf(columns[0].kind, sizeof columns[0].kind, "%s", "TXT");
  columns[0].width = longest + 1;
  // For the text column this field carries the row stride in bytes, not a number of decimals; it
  // must equal the spacing used to fill names.
  columns[0].decimals = row_length;
  columns[0].data = names.data();
  const double* values[2] = {factors->gamma_c, factors->gamma_s};
  const int* marks[2] = {marked_c, marked_s};
  const char* headings[2] = {"└╬\\c╬r", "└╬\\s╬r"};
  for (int k = 0; k < 2; ++k) {
    Oli_Table_Column& col = columns[k + 1];
    std::snprintf(col.heading, sizeof col.heading, "%s", headings[k]);
    std::snprintf(col.kind, sizeof col.kind, "%s", "-");
    col.width = 6;
    col.decimals = 2;
    // Columns hold pointers only, so names, the marks and the caller's factors must stay alive
    // until OliTabelle has returned.
    col.data = values[k];
    col.emphasised_rows = marks[k];
  }
  OliTabelle(file, 3, kSituationCount, columns, filter, nullptr, 1, 0, nullptr, nullptr, 0,
             nullptr);
  Tool_Free(&columns);
}

void Material_Set_Table(FILE* file, Material_Set set) {
  if (!file) return;
  const int slot = Oli_Store_Position(file);
  OLI_setMarginsCM(file, 1, 0.0f, 0.0f);
  Concrete_Grade_Table(file, set.concrete);
  // Returning to the position stored before the concrete block lets the steel block start at the
  // same height, moved aside by the new margin.
  Oli_Restore_Position(file, slot);
  OLI_setMarginsCM(file, 1, 9.0f, 0.0f);
  Steel_Grade_Table(file, set.steel, 0);
  Vuk_Fprintf(file, "#SHOWTABLE\n0 1 0\n");
  Factors_Line(file, set.gamma_c, set.gamma_s);
  End_Block(file);
}

void Material_Set_Short_Table(FILE* file, Material_Set set) {
  if (!file) return;
  // Three lines follow: concrete, steel and factors.
  Vuk_Fprintf(file, "#SHOWTABLE\n0 3 0\n");
  Concrete_Name_Line(file, set.concrete);
  Vuk_Fprintf(file, " Betonstahlsorte ╬b%s\n", set.steel.name);
  Factors_Line(file, set.gamma_c, set.gamma_s);
  End_Block(file);
}

void Grade_Selection_Table(FILE* file, Grade_Selection s, int detailed, const char* title) {
  if (!file) return;
  if (title && title[0]) {
    Vuk_Fprintf(file, "#SHOWTABLE\n0 1 0\n");
    Vuk_Fprintf(file, " ╬_%s:\n", title);
    End_Block(file);
    OLI_setYPositionCM(file, 1, -0.8f);
  }
  // The codes alone do not suffice, because two user grades share one code; comparing yield
  // strengths tells them apart.
  const bool differ = s.bending_steel_code != s.shear_steel_code ||
                      Round_Value(std::fabs(s.bending_steel.fyk - s.shear_steel.fyk), 5) != 0.0;
  if (!detailed) {
    // The brief form prints the old_ records and compares just the codes, so differ plays no part
    // here.
    const bool same_codes = s.bending_steel_code == s.shear_steel_code;
    Vuk_Fprintf(file, same_codes ? "#SHOWTABLE\n0 2 0\n" : "#SHOWTABLE\n0 3 0\n");
    Vuk_Fprintf(file, " Betonfestigkeitsklasse ╬b%s╬r\n", s.old_concrete.name);
    if (same_codes) {
      Vuk_Fprintf(file, " Betonstahlsorte ╬b%s\n", s.old_bending_steel.name);
    } else {
      Vuk_Fprintf(file, " Betonstahlsorte (Biegebewehrung) ╬b%s\n", s.old_bending_steel.name);
      Vuk_Fprintf(file, " Betonstahlsorte (Schubbewehrung) ╬b%s\n", s.old_shear_steel.name);
    }
    End_Block(file);
    return;
  }
  const auto table_steel = [](int code) { return code >= 3 && code != kSteelCodeFree; };
  // Names are enough when concrete and both steels are newer table grades. Old and user grades
  // fall through to the full value tables.
  if (s.concrete_code >= 5 && s.concrete_code != kConcreteCodeFree &&
      table_steel(s.bending_steel_code) && table_steel(s.shear_steel_code)) {
    // The header must announce as many lines as are written: concrete plus two steels, or concrete
    // plus one.
    Vuk_Fprintf(file, differ ? "#SHOWTABLE\n0 3 0\n" : "#SHOWTABLE\n0 2 0\n");
    Concrete_Name_Line(file, s.concrete);
    if (differ) {
      Vuk_Fprintf(file, " Betonstahlsorte (Biegebewehrung) ╬b%s\n", s.bending_steel.name);
      Vuk_Fprintf(file, " Betonstahlsorte (Schubbewehrung) ╬b%s\n", s.shear_steel.name);
    } else {
      Vuk_Fprintf(file, " Betonstahlsorte ╬b%s\n", s.bending_steel.name);
    }
    End_Block(file);
    return;
  }
  Concrete_Grade_Table(file, s.concrete);
  if (differ) {
    Steel_Grade_Table(file, s.bending_steel, 1);
    Steel_Grade_Table(file, s.shear_steel, 2);
  } else {
    Steel_Grade_Table(file, s.bending_steel, 0);
  }
}
