/*
 * Keeps the partial factors of DIN 1054 for the 2010 and 2021 editions in one record type: fills
 * it with standard values, reads and writes it as typed data, and tells whether its values still
 * are the standard ones. The public functions come in pairs that mostly pass an edition to one
 * shared helper, so the editions differ just in the constant table that is looked up. Reading and
 * writing must go through the fields in the same order, because the data carry no field names. The
 * record's flags choose which groups of rows the comparison looks at.
 */
#include "geotech/din1054.h"

#include <cmath>

#include "itools/rounding.h"
#include "itools/typdata.h"

namespace {

// Selects the tables only; record, field order and structure version are the same for both.
// Nothing written names the edition, so the caller has to read with the one it wrote.
enum class Edition { k2010, k2021 };

using Action_Table = double[kDin1054ActionRows][kDin1054Situations];
using Resistance_Table = double[kDin1054ResistanceRows][kDin1054Situations];

// Table A 2.1, columns BS-P, BS-T, BS-A, BS-E.
constexpr Action_Table kActions2010 = {
    {1.10, 1.05, 1.00, 1.00},  // A0 γ G,dst
    {0.90, 0.90, 0.95, 1.00},  // A1 γ G,stb
    {1.50, 1.25, 1.00, 1.00},  // A2 γ Q,dst
    {1.35, 1.20, 1.10, 1.00},  // A3 γ G
    {1.00, 1.00, 1.00, 1.00},  // A4 γ G,inf
    {1.20, 1.10, 1.00, 1.00},  // A5 γ G,E0
    {1.50, 1.30, 1.10, 1.00},  // A6 γ Q
    {1.00, 1.00, 1.00, 1.00},  // A7 γ G (GEO-3)
    {1.30, 1.20, 1.00, 1.00},  // A8 γ Q (GEO-3)
};
// Rows as in kActions2010. The first three columns hold the same numbers; the BS-E column differs,
// as in A3, where it is 1.10 instead of 1.00.
constexpr Action_Table kActions2021 = {
    {1.10, 1.05, 1.00, 1.00}, {0.90, 0.90, 0.95, 0.95}, {1.50, 1.25, 1.00, 1.00},
    {1.35, 1.20, 1.10, 1.10}, {1.00, 1.00, 1.00, 1.00}, {1.20, 1.10, 1.00, 1.00},
    {1.50, 1.30, 1.10, 1.10}, {1.00, 1.00, 1.00, 1.00}, {1.30, 1.20, 1.00, 1.00},
};

// Tables A 2.2 and A 2.3.
constexpr Resistance_Table kResistances2010 = {
    {1.00, 1.00, 1.00, 1.00},  // R0 γ φ (GEO-2)
    {1.00, 1.00, 1.00, 1.00},  // R1 γ c, γ cu (GEO-2)
    {1.25, 1.15, 1.10, 1.00},  // R2 γ φ (GEO-3)
    {1.25, 1.15, 1.10, 1.00},  // R3 γ c, γ cu (GEO-3)
    {1.40, 1.30, 1.20, 1.00},  // R4 γ R,e, γ R,v
    {1.10, 1.10, 1.10, 1.00},  // R5 γ R,h
    {1.10, 1.10, 1.10, 1.00},  // R6 piles in compression, load tests
    {1.15, 1.15, 1.15, 1.00},  // R7 piles in tension, load tests
    {1.40, 1.40, 1.40, 1.00},  // R8 piles in compression, empirical values
    {1.50, 1.50, 1.50, 1.00},  // R9 piles in tension, empirical values
    {1.40, 1.30, 1.20, 1.00},  // R10 soil and rock nails (GEO-2)
    {1.10, 1.10, 1.10, 1.00},  // R11 grouted anchors (GEO-2)
    {1.40, 1.30, 1.20, 1.00},  // R12 flexible reinforcement (GEO-2)
    {1.40, 1.30, 1.20, 1.00},  // R13 as R10 (GEO-3)
    {1.10, 1.10, 1.10, 1.00},  // R14 as R11 (GEO-3)
    {1.40, 1.30, 1.20, 1.00},  // R15 as R12 (GEO-3)
};
constexpr Resistance_Table kResistances2021 = {
    {1.00, 1.00, 1.00, 1.00}, {1.00, 1.00, 1.00, 1.00}, {1.25, 1.15, 1.10, 1.10},
    {1.25, 1.15, 1.10, 1.10}, {1.40, 1.30, 1.20, 1.20}, {1.10, 1.10, 1.10, 1.10},
    {1.10, 1.10, 1.10, 1.10}, {1.15, 1.15, 1.15, 1.10}, {1.40, 1.40, 1.40, 1.40},
    {1.50, 1.50, 1.50, 1.50}, {1.40, 1.30, 1.20, 1.20}, {1.10, 1.10, 1.10, 1.10},
    {1.40, 1.30, 1.20, 1.20}, {1.40, 1.30, 1.20, 1.20}, {1.10, 1.10, 1.10, 1.10},
    {1.40, 1.30, 1.20, 1.20},
};
// Index 0 is the factor for G, index 1 the one for Q; they depend on neither edition nor
// situation.
constexpr double kSls[2] = {1.00, 1.00};

// Returned by reference, since C++ cannot return an array by value; the tables live for the whole
// program run.
const Action_Table& Actions(Edition e) { return e == Edition::k2010 ? kActions2010 : kActions2021; }
const Resistance_Table& Resistances(Edition e) {
  return e == Edition::k2010 ? kResistances2010 : kResistances2021;
}

bool In_Table(int row, int rows, int situation) {
  return row >= 0 && row < rows && situation >= 0 && situation < kDin1054Situations;
}

// Turns on every row switch, those of actions and resistances alike, whichever half was just
// filled.
void Set_Switches(Teilsicherheiten_DIN1054_2010* r) {
  for (int& s : r->Zeilenschalter) s = 1;
}

// The two SLS factors count as actions: they are reset here and left alone when only the
// resistances are restored.
void Set_Standard_Actions(Teilsicherheiten_DIN1054_2010* r, Edition e) {
  for (int i = 0; i < kDin1054ActionRows; ++i)
    for (int s = 0; s < kDin1054Situations; ++s) r->actions[i][s] = Actions(e)[i][s];
  r->gamma_G_SLS = kSls[0];
  r->gamma_Q_SLS = kSls[1];
}

void Set_Standard_Resistances(Teilsicherheiten_DIN1054_2010* r, Edition e) {
  for (int i = 0; i < kDin1054ResistanceRows; ++i)
    for (int s = 0; s < kDin1054Situations; ++s) r->resistances[i][s] = Resistances(e)[i][s];
}

// A half that is not asked for keeps its present values, so a new record needs both. Flags and row
// switches are overwritten in any case.
void Init(Teilsicherheiten_DIN1054_2010* r, int with_actions, int with_resistances, int flags,
          Edition e) {
  if (with_actions) Set_Standard_Actions(r, e);
  if (with_resistances) Set_Standard_Resistances(r, e);
  r->flags = flags;
  Set_Switches(r);
}

// Reads a factor field present since `since` (absent: def); a value that
// cannot be used as a factor is a read error and is not stored.
bool Read_Factor(double* target, double since, double def) {
  // Read into a local first, so that a refused value leaves the target as it was. The default
  // passes the same check: a default of 0.0 can never be accepted as a factor.
  double value = 0.0;
  if (Read_Typed_Field(&value, 'd', since, def) != 0) return false;
  if (!Teilsicherheit_Gueltig(value)) return false;
  *target = value;
  return true;
}

// Fields present in every version of the structure.
constexpr double kDin1054Always = 0.0;

// Returns the opening code unchanged if the structure cannot be opened, 1 if a field fails, else
// 0. Fields are stored one by one, so after a failure the record may hold a mix of new and old
// values. The row switches are not part of the data and stay untouched.
int Read(Teilsicherheiten_DIN1054_2010* r, Edition e) {
  const int opened = Begin_Read_Structure(kDin1054StructureVersion);
  if (opened != 0) return opened;
  for (int s = 0; s < kDin1054Situations; ++s) {
    for (int i = 0; i < kDin1054ActionRows; ++i)
      if (!Read_Factor(&r->actions[i][s], kDin1054Always, 0.0)) return 1;
    for (int i = 0; i < kDin1054ResistanceRows; ++i) {
      // Rows added later fall back to the chosen edition's standard when older data are read. R10
      // in BS-E, missing before 1.2, becomes 1.00 with the 2010 edition and 1.20 with 2021.
      double since = kDin1054Always;
      if (i == 6 || i == 7) since = 1.1;
      if (i >= 10) since = 1.2;
      if (!Read_Factor(&r->resistances[i][s], since, Resistances(e)[i][s])) return 1;
    }
  }
  if (!Read_Factor(&r->gamma_G_SLS, kDin1054Always, 0.0)) return 1;
  if (!Read_Factor(&r->gamma_Q_SLS, kDin1054Always, 0.0)) return 1;
  if (Read_Typed_Field(&r->flags, 'i', kDin1054Always, 0.0) != 0) return 1;
  End_Read_Structure();
  return 0;
}

// Without a file the record is read from the data already begun by the caller. Code 2 from the
// beginning is passed on, any other failure there becomes 1.
int Read_File(FILE* file, Teilsicherheiten_DIN1054_2010* r, Edition e) {
  if (file) {
    const int begun = Begin_Read_Data(file, 1.0);
    if (begun != 0) return begun == 2 ? 2 : 1;
  }
  return Read(r, e);
}

int Write(const Teilsicherheiten_DIN1054_2010* r) {
  if (Write_Structure_Version(kDin1054StructureVersion) != 0) return 1;
  return Write_Teilsicherheiten_DIN1054_Fields(r);
}

int Write_File(FILE* file, const Teilsicherheiten_DIN1054_2010* r) {
  if (file && Begin_Write_Data(file, 1.0) != 0) return 1;
  return Write(r);
}

// Equal to two decimals, the precision of the tables: 1.352 against 1.35 leaves 0.002, rounded to
// 0, and counts as the same, while 1.36 does not.
bool Same(double value, double standard) { return Round_Value(std::fabs(value - standard), 2) == 0.0; }

// Compares only the groups switched on in the flags: A0 to A2, A3 to A6, A7 and A8, and the SLS
// pair. With none of them on, the answer is 1 whatever the values are.
int Is_Standard_Actions(const Teilsicherheiten_DIN1054_2010* r, Edition e) {
  const Action_Table& t = Actions(e);
  for (int s = 0; s < kDin1054Situations; ++s) {
    auto rows_same = [&](int first, int last) {
      for (int i = first; i <= last; ++i)
        if (!Same(r->actions[i][s], t[i][s])) return false;
      return true;
    };
    if ((r->flags & kDin1054Equ) && !rows_same(0, 2)) return 0;
    if ((r->flags & kDin1054Geo2) && !rows_same(3, 6)) return 0;
    if ((r->flags & kDin1054Geo3) && !rows_same(7, 8)) return 0;
    if ((r->flags & kDin1054Sls) &&
        (!Same(r->gamma_G_SLS, kSls[0]) || !Same(r->gamma_Q_SLS, kSls[1])))
      return 0;
  }
  return 1;
}

int Is_Standard_Resistances(const Teilsicherheiten_DIN1054_2010* r, Edition e) {
  const Resistance_Table& t = Resistances(e);
  // The flag is negative: when it is set, rows 6 to 9 are left out of the comparison.
  const bool with_piles = (r->flags & kDin1054NoPileRows) == 0;
  for (int s = 0; s < kDin1054Situations; ++s) {
    for (int i = 0; i < kDin1054ResistanceRows; ++i) {
      // GEO-2 rows are 0, 1 and 4 to 12; the remaining 2, 3 and 13 to 15 belong to GEO-3. The
      // groups are interleaved, so a single range per group would not do.
      const bool geo2_row = i <= 1 || (i >= 4 && i <= 12);
      if (i >= 6 && i <= 9 && !with_piles) continue;
      const int section = geo2_row ? kDin1054Geo2 : kDin1054Geo3;
      if ((r->flags & section) && !Same(r->resistances[i][s], t[i][s])) return 0;
    }
  }
  return 1;
}

// The table arrives as a pointer to its rows and has lost its row count, hence the extra argument.
// Outside the table the result is 0.0, which Teilsicherheit_Gueltig refuses as a factor.
double Standard_At(const double (*table)[kDin1054Situations], int rows, int row, int situation) {
  return In_Table(row, rows, situation) ? table[row][situation] : 0.0;
}

}  // namespace

void Init_Teilsicherheiten_DIN1054_2010(Teilsicherheiten_DIN1054_2010* record, int with_actions,
                                        int with_resistances, int flags) {
  Init(record, with_actions, with_resistances, flags, Edition::k2010);
}

void Init_Teilsicherheiten_DIN1054_2021(Teilsicherheiten_DIN1054_2010* record, int with_actions,
                                        int with_resistances, int flags) {
  Init(record, with_actions, with_resistances, flags, Edition::k2021);
}

void Copy_Teilsicherheiten_DIN1054_2010(Teilsicherheiten_DIN1054_2010* dst,
                                        const Teilsicherheiten_DIN1054_2010* src) {
  *dst = *src;
}

void Copy_Teilsicherheiten_DIN1054_2021(Teilsicherheiten_DIN1054_2010* dst,
                                        const Teilsicherheiten_DIN1054_2010* src) {
  *dst = *src;
}

int Read_Teilsicherheiten_DIN1054_2010(Teilsicherheiten_DIN1054_2010* record) {
  return Read(record, Edition::k2010);
}

int Read_Teilsicherheiten_DIN1054_2021(Teilsicherheiten_DIN1054_2010* record) {
  return Read(record, Edition::k2021);
}

int Read_Teilsicherheiten_DIN1054_2010_File(FILE* file, Teilsicherheiten_DIN1054_2010* record) {
  return Read_File(file, record, Edition::k2010);
}

int Read_Teilsicherheiten_DIN1054_2021_File(FILE* file, Teilsicherheiten_DIN1054_2010* record) {
  return Read_File(file, record, Edition::k2021);
}

int Write_Teilsicherheiten_DIN1054_2010(const Teilsicherheiten_DIN1054_2010* record) {
  return Write(record);
}

int Write_Teilsicherheiten_DIN1054_2021(const Teilsicherheiten_DIN1054_2010* record) {
  return Write(record);
}

int Write_Teilsicherheiten_DIN1054_2010_File(FILE* file, const Teilsicherheiten_DIN1054_2010* record) {
  return Write_File(file, record);
}

int Write_Teilsicherheiten_DIN1054_2021_File(FILE* file, const Teilsicherheiten_DIN1054_2010* record) {
  return Write_File(file, record);
}

// Writes the fields without the structure version, which Write puts in front. For each situation
// come the actions, R0 to R3 and R4 to R15 on a line each, then the SLS pair and the flags. Read
// expects this sequence. Errors are collected and end the writing after the situation in which
// they occur.
int Write_Teilsicherheiten_DIN1054_Fields(const Teilsicherheiten_DIN1054_2010* record) {
  int failed = 0;
  for (int s = 0; s < kDin1054Situations; ++s) {
    for (int i = 0; i < kDin1054ActionRows; ++i) failed |= Write_Typed_Field(&record->actions[i][s], 'd');
    failed |= End_Write_Line();
    for (int i = 0; i < 4; ++i) failed |= Write_Typed_Field(&record->resistances[i][s], 'd');
    failed |= End_Write_Line();
    for (int i = 4; i < kDin1054ResistanceRows; ++i)
      failed |= Write_Typed_Field(&record->resistances[i][s], 'd');
    failed |= End_Write_Line();
    if (failed) return 1;
  }
  failed |= Write_Typed_Field(&record->gamma_G_SLS, 'd');
  failed |= Write_Typed_Field(&record->gamma_Q_SLS, 'd');
  failed |= End_Write_Line();
  failed |= Write_Typed_Field(&record->flags, 'i');
  failed |= End_Write_Line();
  return failed ? 1 : 0;
}

int PfhParam_Has_DIN1054_2010(double block_version) { return Round_Value(block_version, 1) > 4.5 ? 1 : 0; }

double Standard_Einwirkung_DIN1054_2010(int row, int situation) {
  return Standard_At(kActions2010, kDin1054ActionRows, row, situation);
}

double Standard_Einwirkung_DIN1054_2021(int row, int situation) {
  return Standard_At(kActions2021, kDin1054ActionRows, row, situation);
}

double Standard_Widerstand_DIN1054_2010(int row, int situation) {
  return Standard_At(kResistances2010, kDin1054ResistanceRows, row, situation);
}

double Standard_Widerstand_DIN1054_2021(int row, int situation) {
  return Standard_At(kResistances2021, kDin1054ResistanceRows, row, situation);
}

double Standard_SLS_DIN1054(int which) { return which == 0 || which == 1 ? kSls[which] : 0.0; }

int Is_Standard_Einwirkung_DIN1054_2010(const Teilsicherheiten_DIN1054_2010* record) {
  return Is_Standard_Actions(record, Edition::k2010);
}

int Is_Standard_Einwirkung_DIN1054_2021(const Teilsicherheiten_DIN1054_2010* record) {
  return Is_Standard_Actions(record, Edition::k2021);
}

int Is_Standard_Widerstand_DIN1054_2010(const Teilsicherheiten_DIN1054_2010* record) {
  return Is_Standard_Resistances(record, Edition::k2010);
}

int Is_Standard_Widerstand_DIN1054_2021(const Teilsicherheiten_DIN1054_2010* record) {
  return Is_Standard_Resistances(record, Edition::k2021);
}

// Resistances and flags keep their values; the SLS factors and all row switches are reset with the
// actions.
void Restore_Einwirkung_DIN1054_2010(Teilsicherheiten_DIN1054_2010* record) {
  Set_Standard_Actions(record, Edition::k2010);
  Set_Switches(record);
}

void Restore_Einwirkung_DIN1054_2021(Teilsicherheiten_DIN1054_2010* record) {
  Set_Standard_Actions(record, Edition::k2021);
  Set_Switches(record);
}

// Handing the record's own flags back to the initialisation preserves them; the actions stay too,
// but all row switches are turned on.
void Restore_Widerstand_DIN1054_2010(Teilsicherheiten_DIN1054_2010* record) {
  Init_Teilsicherheiten_DIN1054_2010(record, 0, 1, record->flags);
}

void Restore_Widerstand_DIN1054_2021(Teilsicherheiten_DIN1054_2010* record) {
  Init_Teilsicherheiten_DIN1054_2021(record, 0, 1, record->flags);
}

// The finite test is needed for infinity, which would pass the comparison with 0; NaN fails both.
int Teilsicherheit_Gueltig(double value) { return std::isfinite(value) && value > 0.0 ? 1 : 0; }
