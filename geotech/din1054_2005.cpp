/*
 * Manages the partial factors of the 2005 edition: eleven action rows and twelve resistance rows
 * for three load cases, plus a serviceability pair without load cases. Two constant tables and the
 * pair's standard values feed the filling, the comparisons and the report, and the reader takes
 * defaults from the action table for rows that older structures lack. Sektionsschalter decides
 * which sections the report prints, but has no influence on the comparisons. Neither reader nor
 * writer touches it, so it has to be set separately from reading.
 */
#include "geotech/din1054_2005.h"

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

using geotech_internal::Factor_Table;
using geotech_internal::kGamma;
using geotech_internal::kPhi;

using Din1054_2005_Action_Table = double[kDin2005ActionRows][kDin2005LoadCases];
using Din1054_2005_Resistance_Table = double[kDin2005ResistanceRows][kDin2005LoadCases];

// Table 2, columns LF 1, LF 2, LF 3.
constexpr Din1054_2005_Action_Table kActions = {
    {0.95, 0.95, 0.95},  // 0 γ G,stb
    {1.05, 1.05, 1.00},  // 1 γ G,dst
    {1.50, 1.30, 1.00},  // 2 γ Q,dst
    {1.35, 1.30, 1.20},  // 3 γ H,inf
    {1.80, 1.60, 1.35},  // 4 γ H
    {1.35, 1.20, 1.10},  // 5 γ G
    {1.20, 1.10, 1.00},  // 6 γ E0g
    {1.00, 1.00, 1.00},  // 7 γ G,inf
    {1.50, 1.30, 1.10},  // 8 γ Q
    {1.00, 1.00, 1.00},  // 9 γ G (GZ 1C)
    {1.30, 1.20, 1.00},  // 10 γ Q (GZ 1C)
};
// Index 0 belongs to permanent actions, index 1 to variable ones; one value covers the three load
// cases.
constexpr double kDin10542005Sls[2] = {1.00, 1.00};
// Table 3.
constexpr Din1054_2005_Resistance_Table kResistances = {
    {1.40, 1.30, 1.20},  // 0 γ Ep, γ Gr
    {1.10, 1.10, 1.10},  // 1 γ Gl
    {1.20, 1.20, 1.20},  // 2 γ Pc
    {1.30, 1.30, 1.30},  // 3 γ Pt
    {1.40, 1.40, 1.40},  // 4 γ P
    {1.15, 1.15, 1.15},  // 5 γ M
    {1.10, 1.10, 1.10},  // 6 γ A
    {1.25, 1.15, 1.10},  // 7 γ φ
    {1.25, 1.15, 1.10},  // 8 γ c, γ cu
    {1.40, 1.30, 1.20},  // 9 γ N, γ Z
    {1.10, 1.10, 1.10},  // 10 γ A (GZ 1C)
    {1.40, 1.30, 1.20},  // 11 γ B
};

// Stands for the structure version that introduced a field. 0.0 lies below the real versions, so
// such a field is expected in old structures too and the default passed beside it plays no part.
constexpr double kDin10542005Always = 0.0;
constexpr const char* kReference = "DIN 1054: Baugrund; Sicherheitsnachweise im Erd- und Grundbau, Januar 2005";

// Reads one factor through a local, so a failed or refused field leaves the target unchanged. The
// argument since is the structure version that brought the field, def the value for older
// structures. The check for a usable factor also applies to a default, so def must be above 0
// wherever it can be taken; the 0.0 passed with kDin10542005Always is no usable default.
bool Din1054_2005_Read_Factor(double* target, double since, double def) {
  double value = 0.0;
  if (Read_Typed_Field(&value, 'd', since, def) != 0) return false;
  if (!Teilsicherheit_Gueltig(value)) return false;
  *target = value;
  return true;
}

// Takes rows of three values by pointer, so that the eleven action rows and the twelve resistance
// rows share one comparison. The row count must fit both arrays, as nothing here can check it. The
// first differing cell ends the search.
bool Same_Rows(const double (*values)[kDin2005LoadCases], const double (*standards)[kDin2005LoadCases],
               int rows) {
  for (int i = 0; i < rows; ++i)
    for (int lf = 0; lf < kDin2005LoadCases; ++lf)
      if (geotech_internal::Differs(values[i][lf], standards[i][lf])) return false;
  return true;
}

Factor_Table New_Table() {
  Factor_Table t;
  t.text_heading = "-Einwirkung bzw. Beanspruchung";
  t.value_headings = {"LF 1", "LF 2", "LF 3"};
  return t;
}

// Passes the letter twice because some formulas name two factors, such as Ep and Gr. A format with
// a single %s uses only the first.
std::string Gamma(const char* fmt) { return Vuk_Format(fmt, kGamma, kGamma); }

std::string Heading_Row(const char* heading) { return std::string("╬b╬_") + heading + "╬r"; }

constexpr const char* kGz1A = "GZ 1A: Grenzzustand des Verlustes der Lagesicherheit";
constexpr const char* kGz1B = "GZ 1B: Grenzzustand des Versagens von Bauwerken und Bauteilen";
constexpr const char* kGz1C = "GZ 1C: Grenzzustand des Verlustes der Gesamtstandsicherheit";
constexpr const char* kGz2 = "GZ 2: Grenzzustand der Gebrauchstauglichkeit";

}  // namespace

// A switch of 0 leaves the matching half of the record as it is, which the two Restore functions
// rely on; on a new record that half is then still unset. The flags are overwritten in either
// case, so a caller who wants to keep them must pass the current ones.
void Init_Teilsicherheiten_DIN1054_2005(Teilsicherheiten_DIN1054_2005* record, int with_actions,
                                        int with_resistances, int flags) {
  if (with_actions) {
    for (int i = 0; i < kDin2005ActionRows; ++i)
      for (int lf = 0; lf < kDin2005LoadCases; ++lf) record->actions[i][lf] = kActions[i][lf];
    record->sls[0] = kDin10542005Sls[0];
    record->sls[1] = kDin10542005Sls[1];
  }
  if (with_resistances) {
    for (int i = 0; i < kDin2005ResistanceRows; ++i)
      for (int lf = 0; lf < kDin2005LoadCases; ++lf) record->resistances[i][lf] = kResistances[i][lf];
  }
  record->Sektionsschalter = flags;
}

void Copy_Teilsicherheiten_DIN1054_2005(Teilsicherheiten_DIN1054_2005* dst,
                                        const Teilsicherheiten_DIN1054_2005* src) {
  *dst = *src;
}

// Reads the serviceability pair first, then for each load case 11 action factors, resistance rows
// 0 to 6, a placeholder and resistance rows 7 to 11. That makes 24 fields per load case and 74 in
// all. A structure older than 1.1 lacks action rows 3, 4 and 7 and so has 21 per load case. Values
// are stored as they are read, so after a return of 1 the record may be partly replaced.
int Read_Teilsicherheiten_DIN1054_2005(Teilsicherheiten_DIN1054_2005* record) {
  const int opened = Begin_Read_Structure(kDin2005StructureVersion);
  if (opened != 0) return opened;
  if (!Din1054_2005_Read_Factor(&record->sls[0], kDin10542005Always, 0.0) || !Din1054_2005_Read_Factor(&record->sls[1], kDin10542005Always, 0.0)) return 1;
  for (int lf = 0; lf < kDin2005LoadCases; ++lf) {
    for (int i = 0; i < kDin2005ActionRows; ++i) {
      double since = kDin10542005Always, def = 0.0;
      // Rows 3 and 4 exist from structure version 1.2, row 7 from 1.1. For an older structure the
      // standard value steps in: in LF 2 row 3 becomes 1.30 and row 4 becomes 1.60. Row 7 is 1.00
      // in the three load cases, so one constant will do. With a wrong version here, the fields
      // after it would shift into the wrong rows.
      if (i == 3 || i == 4) {
        since = 1.2;
        def = kActions[i][lf];
      } else if (i == 7) {
        since = 1.1;
        def = 1.0;
      }
      if (!Din1054_2005_Read_Factor(&record->actions[i][lf], since, def)) return 1;
    }
    for (int i = 0; i <= 6; ++i)
      if (!Din1054_2005_Read_Factor(&record->resistances[i][lf], kDin10542005Always, 0.0)) return 1;
    // The field has to be consumed although its value is not used. Otherwise row 7 would receive
    // the 0 that the writer puts here, and the reading would end with 1. For the same reason it
    // can't go through Din1054_2005_Read_Factor.
    if (Skip_Typed_Field('d', kDin10542005Always) != 0) return 1;  // placeholder of an old row
    for (int i = 7; i < kDin2005ResistanceRows; ++i)
      if (!Din1054_2005_Read_Factor(&record->resistances[i][lf], kDin10542005Always, 0.0)) return 1;
  }
  End_Read_Structure();
  return 0;
}

// Has to match the reader field by field, placeholder included. It writes the current structure
// version, so the rows added in 1.1 and 1.2 are always part of the output.
int Write_Teilsicherheiten_DIN1054_2005(const Teilsicherheiten_DIN1054_2005* record) {
  int failed = Write_Structure_Version(kDin2005StructureVersion);
  failed |= Write_Typed_Field(&record->sls[0], 'd');
  failed |= Write_Typed_Field(&record->sls[1], 'd');
  failed |= End_Write_Line();
  const double placeholder = 0.0;
  // A failure stops the output before the next load case; within a load case the remaining fields
  // are still attempted and their results collected.
  for (int lf = 0; lf < kDin2005LoadCases && !failed; ++lf) {
    for (int i = 0; i < kDin2005ActionRows; ++i) failed |= Write_Typed_Field(&record->actions[i][lf], 'd');
    failed |= End_Write_Line();
    for (int i = 0; i <= 6; ++i) failed |= Write_Typed_Field(&record->resistances[i][lf], 'd');
    failed |= Write_Typed_Field(&placeholder, 'd');
    for (int i = 7; i < kDin2005ResistanceRows; ++i)
      failed |= Write_Typed_Field(&record->resistances[i][lf], 'd');
    failed |= End_Write_Line();
  }
  return failed ? 1 : 0;
}

double Standard_Einwirkung_DIN1054_2005(int row, int load_case) {
  // The indices are checked before the table is touched. Since the table holds no 0, that result
  // marks a cell outside it.
  if (row < 0 || row >= kDin2005ActionRows || load_case < 0 || load_case >= kDin2005LoadCases) return 0.0;
  return kActions[row][load_case];
}

double Standard_Widerstand_DIN1054_2005(int row, int load_case) {
  if (row < 0 || row >= kDin2005ResistanceRows || load_case < 0 || load_case >= kDin2005LoadCases)
    return 0.0;
  return kResistances[row][load_case];
}

double Standard_SLS_DIN1054_2005(int which) { return which == 0 || which == 1 ? kDin10542005Sls[which] : 0.0; }

int Is_Standard_Einwirkung_DIN1054_2005(const Teilsicherheiten_DIN1054_2005* record) {
  // Rows of sections that are switched off count as well: a changed row 9 makes the record
  // non-standard even when the bit kDin2005Gz1C is not set.
  if (!Same_Rows(record->actions, kActions, kDin2005ActionRows)) return 0;
  return !geotech_internal::Differs(record->sls[0], kDin10542005Sls[0]) && !geotech_internal::Differs(record->sls[1], kDin10542005Sls[1]);
}

int Is_Standard_Widerstand_DIN1054_2005(const Teilsicherheiten_DIN1054_2005* record) {
  return Same_Rows(record->resistances, kResistances, kDin2005ResistanceRows) ? 1 : 0;
}

void Restore_Einwirkung_DIN1054_2005(Teilsicherheiten_DIN1054_2005* record) {
  // Init overwrites the switches, so the current ones are handed back to it. The 0 protects the
  // resistances the user has entered.
  Init_Teilsicherheiten_DIN1054_2005(record, 1, 0, record->Sektionsschalter);
}

void Restore_Widerstand_DIN1054_2005(Teilsicherheiten_DIN1054_2005* record) {
  Init_Teilsicherheiten_DIN1054_2005(record, 0, 1, record->Sektionsschalter);
}

// The heading and the reference appear in any case, unlike in the 1976 report, which prints
// nothing for a standard record. A standard record then gets one sentence in place of the table;
// otherwise the table follows with the sections whose bits are set.
void Print_Einwirkung_DIN1054_2005(FILE* file, int level, const Teilsicherheiten_DIN1054_2005* record) {
  Oli_Print_Heading(file, level, "Teilsicherheitsbeiwerte auf der Einwirkungsseite");
  const int n = Oli_Add_Reference(kReference);
  if (Is_Standard_Einwirkung_DIN1054_2005(record)) {
    Oli_Print_Text(file, "Entsprechend [%d] Tab.2, inklusive der Berichtigungen 1 bis 4.", n);
    return;
  }
  Oli_Print_Text(file, "Die fettgedruckten Werte entsprechen nicht [%d] Tab.2, inkl. Berichtigungen 1 bis 4.", n);

  const int flags = record->Sektionsschalter;
  Factor_Table t = New_Table();
  // One index picks both the values and their standards, so the text and formula given with it
  // must describe that same row of kActions.
  auto row = [&](int i, const std::string& text, const std::string& formula) {
    t.Add(text, formula, record->actions[i], kActions[i]);
  };
  if (flags & kDin2005Gz1A) {
    t.Add_Filler(Heading_Row(kGz1A), "", kOliDashes);
    row(0, "Günstige ständige Einwirkungen", Gamma("%s╬\\G,stb╬r"));
    row(1, "Ungünstige ständige Einwirkungen", Gamma("%s╬\\G,dst╬r"));
    row(2, "Ungünstige veränderliche Einwirkungen", Gamma("%s╬\\Q,dst╬r"));
    row(3, "Strömungskraft bei günstigem Untergrund", Gamma("%s╬\\H,inf╬r"));
    row(4, "Strömungskraft bei ungünstigem Untergrund", Gamma("  %s╬\\H╬r"));
  }
  if (flags & kDin2005Gz1B) {
    t.Add_Filler(Heading_Row(kGz1B), "", kOliDashes);
    row(5, "Beanspruchungen aus ständige Einwirkungen allgemein", Gamma("  %s╬\\G╬r  "));
    row(6, "Beanspruchungen aus ständigen Einwirkungen aus Erdruhedruck", Gamma(" %s╬\\E0g╬r "));
    row(7, "Beanspruchungen aus günstigen ständigen Einwirkungen", Gamma("%s╬\\G,inf╬r  "));
    row(8, "Beanspruchungen aus ungünstigen veränderlichen Einwirkungen", Gamma("  %s╬\\Q╬r  "));
  }
  if (flags & kDin2005Gz1C) {
    t.Add_Filler(Heading_Row(kGz1C), "", kOliDashes);
    row(9, "Ständige Einwirkungen", Gamma("  %s╬\\G╬r  "));
    row(10, "Ungünstige veränderliche Einwirkungen", Gamma("  %s╬\\Q╬r  "));
  }
  if (flags & kDin2005Gz2) {
    t.Add_Filler(Heading_Row(kGz2), "", kOliDashes);
    // The pair has no load cases to fill three columns, so each value is set into a sentence and
    // added as a filler line.
    t.Add_Filler(Vuk_Format("%s╬\\G╬r = %.3lf für ständige Einwirkungen bzw. Beanspruchungen", kGamma,
                            record->sls[0]),
                 "", kOliBlank);
    t.Add_Filler(Vuk_Format("%s╬\\Q╬r = %.3lf für veränderliche Einwirkungen bzw. Beanspruchungen", kGamma,
                            record->sls[1]),
                 "", kOliBlank);
  }
  geotech_internal::Print_Factor_Table(file, t, kOliTabNoUnitLine);
}

// Follows the same course as the action report, but knows only the sections GZ 1B and GZ 1C, as
// the resistance table has no serviceability rows.
void Print_Widerstand_DIN1054_2005(FILE* file, int level, const Teilsicherheiten_DIN1054_2005* record) {
  Oli_Print_Heading(file, level, "Teilsicherheitsbeiwerte auf der Widerstandsseite");
  const int n = Oli_Add_Reference(kReference);
  if (Is_Standard_Widerstand_DIN1054_2005(record)) {
    Oli_Print_Text(file, "Entsprechend [%d] Tab.3.", n);
    return;
  }
  Oli_Print_Text(file, "Die fettgedruckten Werte entsprechen nicht [%d] Tab.3.", n);

  const int flags = record->Sektionsschalter;
  Factor_Table t = New_Table();
  auto row = [&](int i, const std::string& text, const std::string& formula) {
    t.Add(text, formula, record->resistances[i], kResistances[i]);
  };
  auto line = [&](const std::string& text) { t.Add_Filler(text, "", kOliBlank); };
  if (flags & kDin2005Gz1B) {
    line(Heading_Row(kGz1B));
    line("╬bBodenwiderstände╬r");
    row(0, "Erdwiderstand und Grundbruchwiderstand", Gamma("%s╬\\Ep╬r,%s╬\\Gr╬r"));
    row(1, "Gleitwiderstand", Gamma("%s╬\\Gl╬r"));
    // The pile and anchor bits work the other way round from the section bits: a set bit hides
    // rows. With kDin2005Gz1B and kDin2005NoPiles set, rows 0, 1, 5 and 6 are printed. Both act
    // only inside GZ 1B; rows 9 and 10 further down, which also name anchor piles and grouted
    // anchors, depend on kDin2005Gz1C alone.
    if (!(flags & kDin2005NoPiles)) {
      line("╬bPfahlwiderstände╬r");
      row(2, "Pfahldruckwiderstand bei Probebelastung", Gamma("  %s╬\\Pc╬r "));
      row(3, "Pfahlzugwiderstand bei Probebelastung", Gamma("  %s╬\\Pt╬r "));
      row(4, "Pfahlwiderstand auf Druck und Zug aufgr. v. Erfahrungswerten", Gamma("  %s╬\\P╬r  "));
    }
    if (!(flags & kDin2005NoAnchors)) {
      line("╬bVerpressankerwiderstände╬r");
      row(5, "Widerstand des Stahlzuggliedes", Gamma("  %s╬\\M╬r  "));
      row(6, "Herausziehen des Verpresskörpers", Gamma("  %s╬\\A╬r  "));
    }
  }
  if (flags & kDin2005Gz1C) {
    line(Heading_Row(kGz1C));
    line("╬bScherfestigkeit╬r");
    // Gamma can't build this formula, since it supplies only the one letter and φ is needed
    // between the two.
    row(7, "Reibungsbeiwert tan ┌' des dränierten Bodens", Vuk_Format("%s╬\\%s╬r,%s╬\\yu╬r", kGamma, kPhi, kGamma));
    // Continues the text of row 7 and has to follow it directly. As a filler line it carries no
    // values, because both friction coefficients share the factor above; the line after row 8 does
    // the same for the shear strength.
    line("und Reibungsbeiwert tan ┌  des undränierten Bodens");
    row(8, "Kohäsion c' des dränierten Bodens", Gamma("%s╬\\c╬r,%s╬\\cu╬r"));
    line("und Scherfestigkeit c╬\\u╬r des undränierten Bodens");
    line("╬bHerausziehwiderstände╬r");
    row(9, "Boden- bzw. Felsnägel, Ankerzugpfähle", Gamma("%s╬\\N╬r,%s╬\\Z╬r"));
    row(10, "Verpresskörper von Verpressankern", Gamma("  %s╬\\A╬r  "));
    row(11, "Flexible Bewehrungselemente", Gamma("  %s╬\\B╬r  "));
  }
  geotech_internal::Print_Factor_Table(file, t, kOliTabNoUnitLine);
}
