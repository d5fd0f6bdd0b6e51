/*
 * Writes the timber chapter of the output list as a run of text tables and blocks, each shown or
 * hidden by one of nine rule flags. Write_NAD_EC5_Oli fetches the active parameter set, has
 * Set_EC5_Rule_Flags recompute the flags, and then writes the head, the factor tables, the
 * explanatory blocks and last the chapter table. The flags sit in one static state that the block
 * writers read, so they have to be computed before the first block. Whether the crack-factor block
 * has already gone out is handed on to the chapter table, which may write it itself.
 */
#include "nad/nadec5_oli.h"

#include "nad/nadactive.h"
#include "nad/nadec5.h"
#include "nad/nadprofile.h"
#include "platform/olilayout.h"
#include "platform/vukstate.h"

// The texts keep their spelling and spacing byte for byte.

namespace {

// The flags are all zero until Set_EC5_Rule_Flags runs, and again after a state reset, so until
// the next computation EC5_Rule_Flag reports every rule as hidden.
struct Ec5OliState {
  int flags[kEc5RuleFlags] = {};
};
// A function-local static is built on first use, so the state exists even if start-up code of
// another translation unit asks for it early.
Ec5OliState& Ec5_Oli() {
  static Ec5OliState s;
  return s;
}
// The initializer runs for its side effect, registering the reset. The constant is mentioned in
// Set_EC5_Rule_Flags only so that it counts as used.
const int kNadec5OliRegistered = Register_State_Reset([] { Ec5_Oli() = Ec5OliState{}; });

int Ec5oli_Flag(int i) { return EC5_Rule_Flag(i); }

// Rule 1 prints two fixed factors, any other rule number the lines that depend on fv,k. The text
// is literal, so no value of the parameter set enters. leading_blank changes only the two lines of
// rule 1; those of the other rule start with a blank in either case.
void Ec5oli_Crack_Block(FILE* f, int rule, bool leading_blank) {
  std::fputs("#SHOWTABLE\n0 1 2\n", f);
  std::fputs(" Rissfaktor\n", f);
  std::fputs(" Rissfaktor k╬\\cr╬r zur Festlegung der effektiven Querschnittsbreite\n", f);
  std::fputs(" bei der Ermittlung der Schubspannungen aus Querkraft\n", f);
  std::fputs("0 0 -1 -1 0\n", f);
  if (rule == 1) {
    const char* blank = leading_blank ? " " : "";
    std::fprintf(f, "%sk╬\\cr╬r = 0.67   für Voll- und Brettschichtholz\n", blank);
    std::fprintf(f, "%sk╬\\cr╬r = 1.00   sonst                         \n", blank);
  } else {
    std::fputs(" k╬\\cr╬r = 2.0/fv,k   für Nadelholz\n", f);
    std::fputs(" k╬\\cr╬r = 0.67       für Laubholz\n", f);
    std::fputs(" k╬\\cr╬r = 2.5/fv,k   für Brettschichtholz\n", f);
    std::fputs(" k╬\\cr╬r = 1.0        sonst\n", f);
  }
  std::fputs("#END_OF_TEXT\n", f);
}

void Ec5oli_Head_And_Material(FILE* f, const EC5_Params& p) {
  std::fputs("#SHOWTABLE\n1 3 0\n", f);
  std::fputs(" Ausgewählte Nachweisparameter des nationalen Anhangs\n", f);
  std::fprintf(f, " %s\n", Get_Active_NAD_Name());
  std::fputs(" \n DIN EN 1995-1-1 und DIN EN 1995-1-2 (EC5)\n0 0 0 0 0\n", f);
  OLI_setYPositionCM(f, 1, -0.5f);
  // Keeps the height at the top of the material table under number 4, so that the tables after it
  // can start level with it.
  if (Ec5oli_Flag(0)) OLI_storeYPosition(f, 4);
  // Without the material table there is nothing to stand beside, so the margin shift at the end is
  // skipped as well.
  if (!Ec5oli_Flag(1)) return;
  std::fputs("#SHOWTABLE\n0 1 0\n Materialsicherheitsbeiwerte\n1 0 -1 -1 2\n 27 45\n", f);
  std::fputs(" Bemessungssituation         Holzart            Wert\n", f);
  std::fprintf(f, " ständig und vorübergehend   Vollholz           %.2f\n", p.gamma_m_solid);
  std::fprintf(f, "                             Brettschichtholz   %.2f\n", p.gamma_m_glulam);
  std::fprintf(f, " außergewöhnlich             alle Arten         %.2f\n", p.gamma_m_accidental);
  std::fprintf(f, " Brandschutz                 alle Arten         %.2f\n", p.gamma_m_fire);
  std::fputs("#END_OF_TEXT\n", f);
  if (Ec5oli_Flag(0)) {
    // The next tables stand right of the material table.
    OLI_restoreYPosition(f, 4);
    // This margin stays in force for the tables that Ec5oli_Factor_Tables writes next, which sets
    // it back to 0 once the deflection table is out.
    OLI_setMarginsCM(f, 1, 11.0f, 0.0f);
  }
}

void Ec5oli_Factor_Tables(FILE* f, const EC5_Params& p) {
  if (Ec5oli_Flag(2)) {
    std::fputs("#SHOWTABLE\n0 1 0\n Modifikationsbeiwerte\n2 0 -1 -1 1\n 10\n", f);
    std::fputs("            Nutzungsklasse\n KLED        1     2     3\n", f);
    // The labels follow the first index of kmod and are padded to eleven characters each, so that
    // the columns line up. With the recommended values the first row reads 0.60, 0.60, 0.50.
    static constexpr const char* kClasses[kEc5DurationClasses] = {" ständig   ", " lange     ", " mittel    ",
                                                                  " kurz      ", " sehr kurz "};
    for (int d = 0; d < kEc5DurationClasses; ++d)
      std::fprintf(f, "%s %.2f  %.2f  %.2f\n", kClasses[d], p.kmod[d][0], p.kmod[d][1], p.kmod[d][2]);
    std::fputs("#END_OF_TEXT\n", f);
  }
  if (Ec5oli_Flag(3)) {
    std::fputs("#SHOWTABLE\n0 1 0\n Verformungsbeiwerte\n2 0 -1 -1 1\n 10\n", f);
    std::fputs("            Nutzungsklasse\n KLED        1     2     3\n", f);
    std::fprintf(f, " k╬\\def╬r =     %.2f  %.2f  %.2f\n", p.kdef[0], p.kdef[1], p.kdef[2]);
    std::fputs("#END_OF_TEXT\n", f);
  }
  if (Ec5oli_Flag(4)) {
    std::fputs("#SHOWTABLE\n0 1 1\n Verformungsgrenzwerte\n gemäß DIN EN 1995-1-1 Abschnitt 7.2 Tab. 7.2\n", f);
    std::fputs("1 0 -1 -1 1\n 10\n Nachweis     normal    Kragarm\n", f);
    const auto& w = p.deflection_limits;
    // The set stores denominators, printed here without decimals: 300 gives l/300, and 250.4 would
    // give l/250.
    std::fprintf(f, " w╬\\inst╬r         l/%3.0f    l/%3.0f\n", w[0][0], w[0][1]);
    std::fprintf(f, " w╬\\fin╬r          l/%3.0f    l/%3.0f\n", w[1][0], w[1][1]);
    std::fprintf(f, " w╬\\net,fin╬r      l/%3.0f    l/%3.0f\n", w[2][0], w[2][1]);
    std::fputs("#END_OF_TEXT\n", f);
    // Ends the side-by-side layout that Ec5oli_Head_And_Material began under the same flag 0, so
    // that later blocks use the full width again.
    if (Ec5oli_Flag(0)) {
      OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
      OLI_setYPositionCM(f, 1, -6.2f);
    }
  }
}

// The chapter table; crack_written: the crack-factor block came before it.
void Ec5oli_Chapter_Table(FILE* f, const EC5_Params& p, bool crack_written) {
  std::fputs("#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 12 42\n", f);
  std::fputs(" Kapitel      Wert                          Bedeutung\n", f);
  std::fprintf(f, " 2.3.1.2(2)P  %s Zuordnung von Einwirkungen zu Klassen der Lasteinwirkungsdauer\n",
               p.na1 ? "Tabelle NA.1 anwenden        " : "Tabelle NA.1 nicht anwenden  ");
  std::fputs("\n", f);
  std::fputs(" 2.4.1                                      Teilsicherheitsbeiwerte\n", f);
  std::fprintf(f, " Tab. 2.3     └╬\\M╬r = %.2lf                     Vollholz\n", p.gamma_m_solid);
  // Prints a continuation row with an empty chapter column, since the solid timber row above
  // already names the table.
  const auto gamma = [&](double value, const char* material) {
    std::fprintf(f, "              └╬\\M╬r = %.2lf                     %s\n", value, material);
  };
  gamma(p.gamma_m_glulam, "Brettschichtholz");
  gamma(p.gamma_m_clt, "Brettsperrholz");
  gamma(p.gamma_m_lvl, "LVL, Sperrholz, OSB");
  gamma(p.gamma_m_particle, "Spanplatten");
  gamma(p.gamma_m_hard_fibre, "Harte Faserplatten");
  gamma(p.gamma_m_medium_fibre, "Mittelharte Faserplatten");
  gamma(p.gamma_m_mdf, "MDF-Faserplatten");
  gamma(p.gamma_m_soft_fibre, "Weiche Faserplatten");
  gamma(p.gamma_m_connections, "Verbindungen");
  gamma(p.gamma_m_nail_plates, "Nagelplatten");
  // A recommended set ends here; steel, gypsum and the switches below are printed for the German
  // variant only. The table is closed first because the crack-factor block opens a #SHOWTABLE of
  // its own.
  if (p.variant == 0) {
    std::fputs("\n\n#END_OF_TEXT\n", f);
    // Written also when the rule wrote the block before.
    Ec5oli_Crack_Block(f, 1, true);
    std::fputs("\n#END_OF_TEXT\n", f);
    return;
  }
  gamma(p.gamma_m_steel, "Stahl in Verbindungen");
  gamma(p.gamma_m_gypsum, "Gipskarton, etc.");
  std::fputs("\n", f);
  // The format must hold exactly one %s, which takes the on or the off text. These texts are
  // arguments, and the closing text goes through fputs, so a percent sign as in "um 20%" is
  // printed as it stands.
  const auto choice = [&](const char* format, int flag, const char* on, const char* off, const char* then) {
    std::fprintf(f, format, flag ? on : off);
    std::fputs(then, f);
  };
  choice(" 3.1.3        %s Modifikationsbeiwerte\n", p.na4, "Tabelle NA.4 anwenden        ",
         "Tabelle NA.4 nicht anwenden  ", "\n");
  choice(" 8.3.2        %s f╬\\ax╬r, f╬\\head╬r für profilierte Nägel\n", p.na15, "Tabelle NA.15 anwenden       ",
         "Tabelle NA.15 nicht anwenden ", "\n");
  choice(" 8.3.1.2      %s Einschlagtiefen > 4 d\n", p.na11, "NA.11 anwenden               ",
         "NA.11 nicht anwenden         ", "\n");
  choice(" 8.5.3 (2)    %s Gewindestangen zulassen\n", p.threaded_rods, "Gewindestangen nach NAD      ",
         "keine Gewindestangen         ", "\n");
  choice(" 6.3.3 (7)    %s Biegedrillknicknachweis\n", p.ltb_na, "Biegedrillknicken nach NAD   ",
         "Biegedrillknicken nach EC 5  ", "\n");
  choice(" 8.2.4 (1)    %s Verbindungsmittel\n", p.simplified_fasteners, "vereinfachtes Verf. nach NAD ",
         "Verfahren nach EC 5          ", "\n");
  choice(" 9.2.4.2      %s\n", p.na20, "Abminderung der Tragf.        bei hor. Stoß und kurzen Tafeln",
         "Keine Abminderung der Tragf.", " (NA.20)  \n");
  choice(" 9.2.4.2      %s\n", p.na21, "Erhöhung der char. Tragf.     bei Schwellenpressung um 20%",
         "Keine Erhöhung der char. Tragf.", " (NA.21)  \n");
  choice(" 6.1          %s\n", p.na_tension_connections,
         "Abm. der Zugfestigkeit        bei sym. ausgeführten Zugverbindungen.",
         "keine Abm. der Zugfestigkeit      bei sym. ausgeführten Zugverbindungen.", " (NA.8.1.6)  \n");
  choice(" 8.6          %s\n", p.na7, "Bohrlochdurchmesser bei       Stahlteilen um 1mm erhöhen",
         "keine Erhöhung des Bohrlochdurchmessers bei Stahlteilen", " (NA.7)  \n");
  std::fputs("\n#END_OF_TEXT\n", f);
  // With a German set the block appears once: here, or earlier through flag 5. A recommended set
  // with flags 5 and 7 shows it twice, because the branch above does not ask crack_written.
  if (!crack_written) Ec5oli_Crack_Block(f, 2, true);
  std::fputs("\n\n#END_OF_TEXT\n", f);
}

}  // namespace

// Starts with every flag set and then narrows. Rule strings take precedence and settle all nine
// flags; without them NAD_Show_All_Rules keeps everything, and otherwise the application number
// decides. For example, 242 hides the chapter table (flag 7) but keeps torsion (flag 8), 220 hides
// both, 73 to 76 show flag 7 alone, and any other number shows all.
void Set_EC5_Rule_Flags() {
  (void)kNadec5OliRegistered;
  int* flag = Ec5_Oli().flags;
  for (int i = 0; i < kEc5RuleFlags; ++i) flag[i] = 1;
  if (Use_Rule_Strings()) {
    for (int i = 0; i < kEc5RuleFlags; ++i) flag[i] = Is_Rule_Shown(5, i) != 0;
    return;
  }
  const int a = Get_Display_Application();
  if (NAD_Show_All_Rules()) return;
  if (a == 220 || a == 242) {
    flag[7] = 0;
    flag[8] = a == 242;
  } else if (a >= 73 && a <= 76) {
    for (int i = 0; i < kEc5RuleFlags; ++i) flag[i] = i == 7;
  }
}

int EC5_Rule_Flag(int i) { return i >= 0 && i < kEc5RuleFlags ? Ec5_Oli().flags[i] : 0; }

void Write_NAD_EC5_Oli(FILE* f) {
  const EC5_Params* set = f ? Get_NAD_EC5() : nullptr;
  if (!set) return;
  const EC5_Params& p = *set;
  Set_EC5_Rule_Flags();
  OLI_setFlags(f, 896);
  OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
  OLI_reserveSpaceCM(f, 6.0f);
  bool any = false;
  // The loop stops at 7, so flag 8 alone prints the torsion block without the head.
  for (int i = 0; i <= 7; ++i) any = any || Ec5oli_Flag(i);
  if (any) Ec5oli_Head_And_Material(f, p);
  Ec5oli_Factor_Tables(f, p);
  bool crack_written = false;
  if (Ec5oli_Flag(5)) {
    // Any crack_rule other than 1 selects the fv,k lines.
    Ec5oli_Crack_Block(f, p.crack_rule == 1 ? 1 : 2, false);
    crack_written = true;
  }
  if (Ec5oli_Flag(8)) {
    std::fputs("#SHOWTABLE\n0 2 0\n Abminderungsfaktor zum Nachweis der Torsionsspannungen:\n", f);
    std::fprintf(f, " k╬\\shape╬r = 1 + %.2f h/b, jedoch maximal %.2f\n", p.kshape_factor, p.kshape_max);
    std::fputs("0 0 0 0 0\n", f);
  }
  if (Ec5oli_Flag(6)) {
    std::fputs("#SHOWTABLE\n0 3 1\n Ermittlung der Netto-Enddurchbiegung nach EC5 (7.2): \n", f);
    std::fputs(" w╬\\net,fin╬r = w╬\\inst╬r + w╬\\creep╬r - w╬\\c╬r   mit w╬\\inst╬r aus\n", f);
    if (p.w_inst_combination == 1)
      std::fputs(" charakteristischer Kombination\n gemäß EC5 (7.2) (2.2)...(2.5)\n", f);
    else
      std::fputs(" quasiständiger Kombination\n gemäß NAD Deutschland Änderung A1, (NA.A1)\n", f);
    std::fputs("0 0 0 0 0\n", f);
  }
  // Flag 0 has two roles: it shows this block, and it has already switched the layout of the
  // tables above.
  if (Ec5oli_Flag(0)) {
    std::fputs("#SHOWTABLE\n0 2 0\n", f);
    std::fputs(" Ermittlung der bezogenen Kippschlankheit beim Biegedrillknicknachweis (nur für Brettschichtholz):\n", f);
    std::fprintf(f, " Faktor gemäß NCI Zu 6.3.3(2) = %.2f\n", p.ltb_glulam_factor);
    std::fputs("0 0 0 0 0\n", f);
  }
  // Has to come after the flag 5 block, whose outcome it receives in crack_written.
  if (Ec5oli_Flag(7)) Ec5oli_Chapter_Table(f, p, crack_written);
}
