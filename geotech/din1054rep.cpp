/*
 * Prints the partial-factor reports for the action and the resistance side of DIN 1054, in the
 * 2010 or 2021 edition. The four public functions only pick an edition record and pass it to one
 * of two shared printers, so both editions keep the same layout. A printer writes the heading,
 * registers the citation and asks the edition whether the factors are standard; if they are, one
 * sentence ends the report. Otherwise it fills a Factor_Table with the sections chosen by the
 * record's flags and row switches and prints that.
 */
#include "geotech/din1054rep.h"

#include <string>

#include "geotech/factortab_internal.h"
#include "itools/ioliwrt.h"
#include "itools/oliheads.h"
#include "itools/olinotat.h"
#include "itools/olitab.h"
#include "platform/vukfmt.h"

namespace {

using geotech_internal::Factor_Table;
using geotech_internal::kGamma;
using geotech_internal::kPhi;

// What differs between the two editions' reports.
struct Edition_Texts {
  // The four functions of a record must come from the same edition as the citation. The checks
  // decide between sentence and table, the value functions supply the numbers to compare with, and
  // a mixture would let the two contradict each other.
  const char* reference;
  int (*is_standard_actions)(const Teilsicherheiten_DIN1054_2010*);
  int (*is_standard_resistances)(const Teilsicherheiten_DIN1054_2010*);
  double (*standard_action)(int, int);
  double (*standard_resistance)(int, int);
};

// The initialisers are positional. Both checks share one signature and so do both value functions,
// so swapping an action function with its resistance counterpart would still compile.
const Edition_Texts k2010 = {
    "DIN 1054: Baugrund - Sicherheitsnachweise im Erd- und Grundbau - Ergänzende Regeln zu DIN EN 1997-1, "
    "Dezember 2010",
    Is_Standard_Einwirkung_DIN1054_2010, Is_Standard_Widerstand_DIN1054_2010,
    Standard_Einwirkung_DIN1054_2010, Standard_Widerstand_DIN1054_2010};
const Edition_Texts k2021 = {
    "DIN 1054: Baugrund - Sicherheitsnachweise im Erd- und Grundbau - Ergänzende Regeln zu DIN EN 1997-1, "
    "April 2021",
    Is_Standard_Einwirkung_DIN1054_2021, Is_Standard_Widerstand_DIN1054_2021,
    Standard_Einwirkung_DIN1054_2021, Standard_Widerstand_DIN1054_2021};

constexpr const char* kEquHeading = "╬b╬_EQU: Grenzzustand des Verlusts der Lagesicherheit╬r";
constexpr const char* kGeo2Heading =
    "╬b╬_GEO-2: Grenzzustd. des Versag. von Bauwerken,-teilen u. Baugrnd.╬r";
constexpr const char* kGeo3Heading =
    "╬b╬_GEO-3: Grenzzustand des Versagens durch Verlustes der Gesamtstandsicherheit╬r";
constexpr const char* kSlsHeading = "╬b╬_SLS: Grenzzustand der Gebrauchstauglichkeit╬r";

// The headings name the columns in the order of the second index of actions and resistances: a
// changed actions[3][1] appears under BS-T.
Factor_Table Din1054rep_New_Table(const char* text_heading) {
  Factor_Table t;
  t.text_heading = text_heading;
  t.value_headings = {"BS-P", "BS-T", "BS-A", "BS-E"};
  return t;
}

// The symbol is passed twice because some formulas name two factors, such as the one for c and cu.
// A format with a single %s uses only the first; a third %s would have no argument.
std::string Din1054rep_Gamma(const char* fmt) { return Vuk_Format(fmt, kGamma, kGamma); }

// Switch k counted from 1.
bool Din1054rep_Switch_On(const Teilsicherheiten_DIN1054_2010* r, int k) { return r->Zeilenschalter[k - 1] != 0; }

void Print_Actions(FILE* file, int level, const Teilsicherheiten_DIN1054_2010* record, const Edition_Texts& e) {
  Oli_Print_Heading(file, level, "Teilsicherheitsbeiwerte auf der Einwirkungsseite");
  // Registered before the check because both outcomes print the number. A text cited before keeps
  // its number, so the action and resistance reports of one edition share it.
  const int n = Oli_Add_Reference(e.reference);
  if (e.is_standard_actions(record)) {
    if (level >= 0)
      Oli_Print_Text(file, "Entsprechend [%d] Tabelle A 2.1", n);
    else
      Oli_Print_Text(file, "Teilsicherheitsbeiwerte auf der Einwirkungsseite entsprechen [%d] Tabelle A 2.1", n);
    return;
  }
  Oli_Print_Table_Line(file, "Die fettgedruckten Werte entsprechen nicht [%d] Tabelle A 2.1", n);

  Factor_Table t = Din1054rep_New_Table("-Einwirkung bzw. Beanspruchung");
  // The index i addresses the record and the edition's standard values alike; it is not the
  // position in the printed table.
  auto row = [&](int i, const std::string& text, const std::string& formula) {
    double standards[kDin1054Situations];
    for (int s = 0; s < kDin1054Situations; ++s) standards[s] = e.standard_action(i, s);
    t.Add(text, formula, record->actions[i], standards);
  };
  const int flags = record->flags;
  if (flags & kDin1054Equ) {
    t.Add_Filler(kEquHeading, "", kOliDashes);
    row(0, "Ungünstige ständige Einwirkungen", Din1054rep_Gamma("%s╬\\G,dst╬r"));
    row(1, "Günstige ständige Einwirkungen", Din1054rep_Gamma("%s╬\\G,stb╬r"));
    row(2, "Ungünstige veränderliche Einwirkungen", Din1054rep_Gamma("%s╬\\Q,dst╬r"));
  }
  if (flags & kDin1054Geo2) {
    t.Add_Filler(kGeo2Heading, "", kOliDashes);
    row(3, "Beanspruchungen aus ständige Einwirkungen allgemein", Din1054rep_Gamma("  %s╬\\G╬r  "));
    // Row 5 is printed before row 4, so the table order differs from the array order. When lines
    // are moved, each index has to stay with its text.
    row(5, "Beanspruchungen aus ständigen Einwirkungen aus Erdruhedruck", Din1054rep_Gamma(" %s╬\\E0g╬r "));
    row(4, "Beanspruchungen aus günstigen ständigen Einwirkungen", Din1054rep_Gamma("%s╬\\G,inf╬r  "));
    row(6, "Beanspruchungen aus ungünstigen veränderlichen Einwirkungen", Din1054rep_Gamma("  %s╬\\Q╬r  "));
  }
  if (flags & kDin1054Geo3) {
    t.Add_Filler(kGeo3Heading, "", kOliDashes);
    row(7, "Ständige Einwirkungen", Din1054rep_Gamma("  %s╬\\G╬r  "));
    row(8, "Ungünstige veränderliche Einwirkungen", Din1054rep_Gamma("  %s╬\\Q╬r  "));
  }
  // These two factors have one value each instead of one per situation, so they are written into
  // the text and get no bold mark. With flags 0x414 the table has 8 rows: the GEO-2 heading with
  // four factors, then this heading with its two lines.
  if (flags & kDin1054Sls) {
    const std::string blanks(12, ' ');
    t.Add_Filler(kSlsHeading, "", kOliBlank);
    t.Add_Filler(Vuk_Format("%s╬\\G╬r = %.3lf für ständige Einwirkungen bzw. Beanspruchungen", kGamma,
                            record->gamma_G_SLS),
                 blanks, kOliBlank);
    t.Add_Filler(Vuk_Format("%s╬\\Q╬r = %.3lf für veränderliche Einwirkungen bzw. Beanspruchungen", kGamma,
                            record->gamma_Q_SLS),
                 blanks, kOliBlank);
  }
  geotech_internal::Print_Factor_Table(file, t, 0);
}

// Follows the same steps as Print_Actions, but the row count varies more. GEO-2 takes 4 rows for
// heading and soil resistances, 6 for piles, 4 for pull-out and 5 for shear strength, 19 in all,
// or 13 under kDin1054NoPileRows. GEO-3 with its pull-out rows adds 10, which makes 29.
void Print_Resistances(FILE* file, int level, const Teilsicherheiten_DIN1054_2010* record,
                       const Edition_Texts& e) {
  Oli_Print_Heading(file, level, "Teilsicherheitsbeiwerte auf der Widerstandsseite");
  const int n = Oli_Add_Reference(e.reference);
  if (e.is_standard_resistances(record)) {
    if (level >= 0)
      Oli_Print_Text(file, "Entsprechend [%d] Tabellen A 2.2 und A 2.3", n);
    else
      Oli_Print_Text(file,
                     "Teilsicherheitsbeiwerte auf der Widerstandsseite entsprechen [%d] Tabellen A 2.2 und A 2.3",
                     n);
    return;
  }
  Oli_Print_Table_Line(file, "Die fettgedruckten Werte entsprechen nicht [%d] Tabellen A 2.2 und A 2.3", n);

  Factor_Table t = Din1054rep_New_Table("-Widerstand");
  auto row = [&](int i, const std::string& text, const std::string& formula) {
    double standards[kDin1054Situations];
    for (int s = 0; s < kDin1054Situations; ++s) standards[s] = e.standard_resistance(i, s);
    t.Add(text, formula, record->resistances[i], standards);
  };
  // Used for subheadings and also for the second half of a label that needs two lines; such a line
  // has to follow its factor row directly.
  auto line = [&](const std::string& text) { t.Add_Filler(text, "", kOliBlank); };
  const std::string gamma_a = Din1054rep_Gamma("%s╬\\a╬r");
  const int flags = record->flags;
  if (flags & kDin1054Geo2) {
    line(kGeo2Heading);
    line("╬bBodenwiderstände╬r");
    row(4, "Erdwiderstand und Grundbruchwiderstand", Din1054rep_Gamma("%s╬\\R,e/v╬r"));
    row(5, "Gleitwiderstand", Din1054rep_Gamma("%s╬\\R,h╬r"));
    if (!(flags & kDin1054NoPileRows)) {
      const std::string compression = Din1054rep_Gamma("%s╬\\b╬r,%s╬\\s╬r,");
      const std::string tension = Din1054rep_Gamma("  %s╬\\s,t╬r  ");
      line("╬bPfahlwiderstände aus Probebelastung╬r");
      row(6, "Druckpfähle", compression);
      row(7, "Zugpfähle", tension);
      line("╬bPfahlwiderstände aus Erfahrungswerten╬r");
      row(8, "Druckpfähle", compression);
      row(9, "Zugpfähle (nur in Ausnahmefällen)", tension);
    }
    // The subheading is printed only if at least one row below it is. Switches 22 to 24, stored at
    // Zeilenschalter[21] to [23], control rows 10 to 12; GEO-3 has switches 25 to 27 for rows 13
    // to 15.
    if (Din1054rep_Switch_On(record, 22) || Din1054rep_Switch_On(record, 23) || Din1054rep_Switch_On(record, 24)) {
      line("╬bHerauszieh-Widerstände╬r");
      if (Din1054rep_Switch_On(record, 22)) row(10, "Boden bzw. Felsnägel", gamma_a);
      if (Din1054rep_Switch_On(record, 23)) row(11, "Verpresskörper von Verpressankern", gamma_a);
      if (Din1054rep_Switch_On(record, 24)) row(12, "Flexible Bewehrungselemente", gamma_a);
    }
    line("╬bScherfestigkeit╬r");
    row(0, "Reibungsbeiwert tan ┌' des dränierten Bodens",
        Vuk_Format("%s╬\\%s╬r,%s╬\\%s╬r", kGamma, kPhi, kGamma, kPhi));
    line("und Reibungsbeiwert tan ┌ des undränierten Bodens");
    row(1, "Kohäsion c' des dränierten Bodens", Din1054rep_Gamma("%s╬\\c╬r,%s╬\\cu╬r"));
    line("und Scherfestigkeit c╬\\u╬r des undränierten Bodens");
  }
  if (flags & kDin1054Geo3) {
    line(kGeo3Heading);
    line("╬bScherfestigkeit╬r");
    row(2, "Reibungsbeiwert tan ┌' des dränierten Bodens", Vuk_Format("└╬\\%s╬r,└╬\\%s╬r", kPhi, kPhi));
    line("und Reibungsbeiwert tan ┌ des undränierten Bodens");
    row(3, "Kohäsion c' des dränierten Bodens", Din1054rep_Gamma("%s╬\\c╬r,%s╬\\cu╬r"));
    line("und Scherfestigkeit c╬\\u╬r des undränierten Bodens");
    if (Din1054rep_Switch_On(record, 25) || Din1054rep_Switch_On(record, 26) || Din1054rep_Switch_On(record, 27)) {
      line("╬bHerauszieh-Widerstände╬r");
      if (Din1054rep_Switch_On(record, 25)) row(13, "Boden bzw. Felsnägel", gamma_a);
      if (Din1054rep_Switch_On(record, 26)) row(14, "Verpresskörper von Verpressankern", gamma_a);
      if (Din1054rep_Switch_On(record, 27)) row(15, "Flexible Bewehrungselemente", gamma_a);
    }
  }
  geotech_internal::Print_Factor_Table(file, t, 0);
}

}  // namespace

void Print_Einwirkung_DIN1054_2010(FILE* file, int level, const Teilsicherheiten_DIN1054_2010* record) {
  Print_Actions(file, level, record, k2010);
}

// Takes the same record type as the 2010 function, so nothing in the signature tells which edition
// filled the record. Here it is compared with the 2021 values.
void Print_Einwirkung_DIN1054_2021(FILE* file, int level, const Teilsicherheiten_DIN1054_2010* record) {
  Print_Actions(file, level, record, k2021);
}

void Print_Widerstand_DIN1054_2010(FILE* file, int level, const Teilsicherheiten_DIN1054_2010* record) {
  Print_Resistances(file, level, record, k2010);
}

void Print_Widerstand_DIN1054_2021(FILE* file, int level, const Teilsicherheiten_DIN1054_2010* record) {
  Print_Resistances(file, level, record, k2021);
}
