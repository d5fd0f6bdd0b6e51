/*
 * Holds the standard safety factors of the 1976 edition in one constant table and fills, stores,
 * reads, compares and reports a record against it. Filling, comparison and report all draw on that
 * table, so a changed standard value takes effect in the three together. Memory is ordered by row
 * and then load case, whereas the file runs load case by load case.
 */
#include "geotech/din1054_1976.h"

#include <string>

#include "geotech/din1054.h"
#include "geotech/factortab_internal.h"
#include "itools/ioliwrt.h"
#include "itools/oliheads.h"
#include "itools/olinotat.h"
#include "itools/olitab.h"
#include "itools/typdata.h"
#include "platform/vukfmt.h"

namespace {

using geotech_internal::kEta;

// The row order is also the order of the values in the file and of the texts and formulas in the
// report. These are matched by index alone, so a row can't be moved here without moving it there.
constexpr double kStandard[kDin1976Rows][kDin1976LoadCases] = {
    {2.00, 1.50, 1.30},  // 0 bearing capacity, reference: load
    {1.25, 1.15, 1.10},  // 1 bearing capacity, shear parameters: friction
    {2.00, 1.50, 1.30},  // 2 bearing capacity, shear parameters: cohesion
    {1.50, 1.35, 1.20},  // 3 sliding
    {1.10, 1.10, 1.05},  // 4 uplift
    {2.00, 1.75, 1.50},  // 5 piles in compression
    {2.00, 2.00, 1.75},  // 6 piles in tension, inclined up to 2:1
    {1.75, 1.75, 1.50},  // 7 piles in tension, inclined 1:1
    {2.00, 2.00, 1.75},  // 8 piles under alternating load
};

}  // namespace

void Init_Sicherheiten_DIN1054_1976(Sicherheiten_DIN1054_1976* record) {
  for (int i = 0; i < kDin1976Rows; ++i)
    for (int lf = 0; lf < kDin1976LoadCases; ++lf) record->factors[i][lf] = kStandard[i][lf];
}

void Copy_Sicherheiten_DIN1054_1976(Sicherheiten_DIN1054_1976* dst, const Sicherheiten_DIN1054_1976* src) {
  *dst = *src;
}

int Read_Sicherheiten_DIN1054_1976(Sicherheiten_DIN1054_1976* record) {
  const int opened = Begin_Read_Structure(kDin1976StructureVersion);
  if (opened != 0) return opened;
  // The nine factors of LF 1 come first, then those of LF 2 and LF 3; the tenth value read
  // therefore lands in factors[0][1]. The writer nests its loops the same way and has to stay in
  // step.
  for (int lf = 0; lf < kDin1976LoadCases; ++lf) {
    for (int i = 0; i < kDin1976Rows; ++i) {
      // The local keeps a refused value out of the record. Factors read before it are already
      // stored, so after a return of 1 the record may mix new and old values.
      double value = 0.0;
      if (Read_Typed_Field(&value, 'd', 0.0, 0.0) != 0 || !Teilsicherheit_Gueltig(value)) return 1;
      record->factors[i][lf] = value;
    }
  }
  End_Read_Structure();
  return 0;
}

int Write_Sicherheiten_DIN1054_1976(const Sicherheiten_DIN1054_1976* record) {
  int failed = Write_Structure_Version(kDin1976StructureVersion);
  for (int lf = 0; lf < kDin1976LoadCases; ++lf)
    for (int i = 0; i < kDin1976Rows; ++i) failed |= Write_Typed_Field(&record->factors[i][lf], 'd');
  failed |= End_Write_Line();
  return failed ? 1 : 0;
}

double Standard_Sicherheit_DIN1054_1976(int row, int load_case) {
  // No standard value is 0, so a result of 0 can't be mistaken for a factor.
  if (row < 0 || row >= kDin1976Rows || load_case < 0 || load_case >= kDin1976LoadCases) return 0.0;
  return kStandard[row][load_case];
}

int Is_Standard_Sicherheiten_DIN1054_1976(const Sicherheiten_DIN1054_1976* record) {
  for (int i = 0; i < kDin1976Rows; ++i)
    for (int lf = 0; lf < kDin1976LoadCases; ++lf)
      if (geotech_internal::Differs(record->factors[i][lf], kStandard[i][lf])) return 0;
  return 1;
}

void Print_Sicherheiten_DIN1054_1976(FILE* file, int level, const Sicherheiten_DIN1054_1976* record) {
  if (Is_Standard_Sicherheiten_DIN1054_1976(record)) return;
  Oli_Print_Heading(file, level, "Erforderlich Sicherheiten");
  // The reference comes before the sentence because its number fills the [%d] there.
  const int n = Oli_Add_Reference("DIN 1054: Baugrund, Zulässige Belastung des Baugrunds, November 1976");
  Oli_Print_Text(file, "Die fettgedruckten Werte entsprechen nicht dem Standard nach [%d].", n);

  geotech_internal::Factor_Table t;
  t.text_heading = "-Nachweis";
  t.value_headings = {"LF 1", "LF 2", "LF 3"};
  const char* const texts[kDin1976Rows] = {
      "Grundbruch (Bezugsgröße Last)",
      "Grundbruch (Bezugsgröße Scherbeiwerte, Reibungswinkel)",
      "Grundbruch (Bezugsgröße Scherbeiwerte, Kohäsion)",
      "Gleiten",
      "Auftrieb",
      "Druckpfahl",
      "Zugpfahl mit Neigung bis 2:1",
      "Zugpfahl mit Neigung bis 1:1",
      "Pfahl mit Wechselbeanspruchung",
  };
  const std::string formulas[kDin1976Rows] = {
      Vuk_Format("%s╬\\p╬r", kEta), Vuk_Format("%s╬\\r╬r", kEta), Vuk_Format("%s╬\\c╬r", kEta),
      Vuk_Format("%s╬\\g╬r", kEta), Vuk_Format("%s╬\\a╬r", kEta), "", "", "", "",
  };
  for (int i = 0; i < kDin1976Rows; ++i) t.Add(texts[i], formulas[i], record->factors[i], kStandard[i]);
  geotech_internal::Print_Factor_Table(file, t, kOliTabNoUnitLine);
}
