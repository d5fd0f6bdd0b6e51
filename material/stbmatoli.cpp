/*
 * Prints the concrete and reinforcement tables of a material record as blocks of list commands.
 * Write_Stbmat_Oli sets the margins, stores the y position and has Beton_Neu or Beton_Alt print
 * the concrete; it then returns to the stored position, so that Bewehrung_Neu or Bewehrung_Alt
 * starts at the same height. The table functions leave their last text block open, with or without
 * a legend, and Write_Stbmat_Oli writes the closing #END_OF_TEXT. Header, unit and value lines are
 * separate format strings, so a change of column width has to be made in each of them.
 */
#include "material/stbmatoli.h"

#include <string>

#include "material/stbwerte.h"
#include "platform/olilayout.h"

namespace {

// Symbols of the list font.
constexpr const char* kSymEps = "¥";
constexpr const char* kSymPromille = "ë";
constexpr const char* kSymSigma = "╠";
constexpr const char* kSymBeta = "╗";
constexpr const char* kSymGe = "‗";
constexpr const char* kSymGamma = "└";
constexpr const char* kSymRho = "╦";
constexpr const char* kSymAlpha = "║ ";
constexpr const char* kSymTau = "Í╬\\d╬r";

// Lightweight classes in the places of C12/15 .. C60/75.
constexpr int kOliLeichtErster = 5;
// Indexed by guete - 5: grade 8 (C25/30) prints as LC25/28. The eleven names reach up to grade 15.
constexpr const char* kOliLeichtNamen[] = {" LC12/13", " LC16/18", " LC20/22", " LC25/28",
                                        " LC30/33", " LC35/38", " LC40/44", " LC45/50",
                                        " LC50/55", " LC55/60", " LC60/66"};
constexpr int kOliLeichtLetzter = kOliLeichtErster + 10;

constexpr int kMarkeBeton = 8;  // stored y position of the concrete table

// The text has to end with a newline, because the closing 0 0 -1 -1 follows it directly, and it
// has to be a single row to match the 1 in the table head. It is passed as an argument, so a
// percent sign in it prints as it stands.
void Stbmat_Oli_Notiz(FILE* f, const char* text) {
  OLI_setYPositionCM(f, 1, -0.6f);
  std::fprintf(f, "#SHOWTABLE\n0 0 1\n%s0 0 -1 -1\n#END_OF_TEXT\n", text);
}

// Closes the block of the table just printed and opens one for the legend. zeilen must equal the
// number of legend rows the caller prints next; the caller also adds the final 0 0 -1 -1.
void Legende_Anfang(FILE* f, int zeilen) {
  std::fprintf(f, "#END_OF_TEXT\n");
  OLI_setYPositionCM(f, 1, -0.5f);
  std::fprintf(f, "#SHOWTABLE\n0 0 %d\n", zeilen);
}

void Beton_Neu(FILE* f, const Stbmat& m, const Stbmat_Beton& b, int charakteristisch,
               int legende) {
  const bool oe = m.oenorm != 0;
  const bool leicht = b.leichtbeton != 0;
  // This flag is tested again for the header, the units, the value and the legend. The tests must
  // stay alike, or the density column and those after it no longer line up.
  const bool rho_spalte = leicht || b.guete == kBetonFrei;
  const char* name = b.name;
  // The bounds keep the index inside the eleven names; a lightweight grade outside 5 to 15 prints
  // the name stored in the record.
  if (leicht && b.guete >= kOliLeichtErster && b.guete <= kOliLeichtLetzter)
    name = kOliLeichtNamen[b.guete - kOliLeichtErster];

  std::fprintf(f, "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n8.5\n");
  if (charakteristisch)
    std::fprintf(f, " Beton     f╬\\ck╬r   f╬\\cm╬r  %s╬\\c1╬r   %s╬\\c1u╬r   n╬\\c╬r ", kSymEps, kSymEps);
  else
    std::fprintf(f, " Beton     f╬\\ck╬r   %s   %s╬\\c2╬r   %s╬\\c2u╬r   n╬\\c╬r ", oe ? kSymTau : kSymAlpha,
                 kSymEps, kSymEps);
  if (rho_spalte) std::fprintf(f, "  %s╬\\c╬r ", kSymRho);
  std::fprintf(f, "    E╬\\cm╬r   f╬\\ctm╬r \n");
  if (charakteristisch)
    std::fprintf(f, "          MN/m╬/2╬r MN/m╬/2╬r  %s     %s     -   ", kSymPromille, kSymPromille);
  else
    std::fprintf(f, "          MN/m╬/2╬r %s  %s     %s     -   ", oe ? "MN/m╬/2╬r" : " -   ",
                 kSymPromille, kSymPromille);
  if (rho_spalte) std::fprintf(f, "kg/m╬/3╬r");
  std::fprintf(f, "  MN/m╬/2╬r  MN/m╬/2╬r\n");
  // The exponent is inserted as text because it can be a word instead of a number.
  // Format_n_Exponent has one shared buffer, so a single printf call can hold only one of its
  // results.
  if (charakteristisch)
    std::fprintf(f, "%-8s%6.1lf%6.1lf%6.2lf%6.2lf%s", name, b.fck, b.fcm, b.eps_c2, b.eps_cu2,
                 Format_n_Exponent(b.n_exponent));
  else
    std::fprintf(f, "%-8s%6.1lf%6.3lf%6.2lf%6.2lf%s", name, b.fck,
                 oe ? Get_Tau_d(b.guete, b.fck) : b.alpha_cc, b.eps_c2, b.eps_cu2,
                 Format_n_Exponent(b.n_exponent));
  if (rho_spalte) std::fprintf(f, "%5.0lf", b.rho);
  std::fprintf(f, "%9.1lf%6.3lf\n", b.ecm, b.fctm);
  if (!legende) return;
  // The shear stress row below is the fifth one and exists only for ÖNORM records; the count must
  // follow it.
  Legende_Anfang(f, oe ? 5 : 4);
  if (charakteristisch)
    std::fprintf(f, " Charakteristische Druckfestigkeit f╬\\ck╬r, Mittelwert der Zylinderdruckfestigkeit f╬\\cm╬r\n");
  else
    std::fprintf(f, " Bemessungswert der Zylinderdruckfestigkeit f╬\\cd╬r = %sf╬\\ck╬r / %s╬\\c╬r\n",
                 oe ? "" : "║╬\\c╬r ", kSymGamma);
  if (oe) std::fprintf(f, "  Rechenwert der Schubspannungen Í╬\\d╬r\n");
  std::fprintf(f, " Dehnung beim Erreichen der Festigkeitsgrenze %s╬\\c2╬r,  Bruchdehnung %s╬\\c2u╬r\n",
               kSymEps, kSymEps);
  // Compressive strains are negative, so the curved part runs from 0 down to the strain at peak
  // stress and the constant part from there to the ultimate strain. The eleven placeholders take
  // their symbols strictly in this order.
  std::fprintf(f,
               " Betonspannungen %s╬\\c╬r = f╬\\cd╬r (1-(1-%s╬\\c╬r/%s╬\\c2╬r)╬/n╬r) für 0%s%s╬\\c╬r>%s╬\\c2╬r"
               "  und  %s╬\\c╬r = f╬\\cd╬r für %s╬\\c2╬r%s%s╬\\c╬r>%s╬\\c2u╬r\n",
               kSymSigma, kSymEps, kSymEps, kSymGe, kSymEps, kSymEps, kSymSigma, kSymEps, kSymGe, kSymEps, kSymEps);
  std::fprintf(f, " Elastizitätsmodul E╬\\cm╬r, Mittelwert der zentrischen Zugfestigkeit f╬\\ctm╬r");
  if (rho_spalte) std::fprintf(f, ", Rohdichte %s╬\\c╬r", kSymRho);
  std::fprintf(f, "\n0 0 -1 -1\n");
}

// In old-norm records fck is printed as the cube strength and fcd as the calculation strength, for
// example 25 and 17.5 for a B25.
void Beton_Alt(FILE* f, const Stbmat_Beton& b, int legende) {
  std::fprintf(f, "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n5.5\n");
  std::fprintf(f, " Beton   %s╬\\WN╬r    %s╬\\R╬r    %s╬\\b1╬r     n       E╬\\b╬r\n", kSymBeta, kSymBeta, kSymEps);
  std::fprintf(f, "        MN/m╬/2╬r  MN/m╬/2╬r   %s      -      MN/m╬/2╬r\n", kSymPromille);
  std::fprintf(f, " %s %6.1lf %6.1lf%6.2lf%8.2lf%9.1lf\n", b.name, b.fck, b.fcd, b.eps_c2,
               b.n_exponent, b.ecm);
  if (!legende) return;
  Legende_Anfang(f, 3);
  std::fprintf(f, "  Würfeldruckfestigkeit %s╬\\WN╬r,  Rechenwert der Betondruckfestigkeit %s╬\\R╬r\n",
               kSymBeta, kSymBeta);
  std::fprintf(f, "  Dehnung beim Erreichen der Festigkeitsgrenze %s╬\\b1╬r,  Elastizitätsmodul E╬\\b╬r\n",
               kSymEps);
  std::fprintf(f,
               "  Betonspannungen %s╬\\b╬r = %s╬\\R╬r (1-(1-%s╬\\b╬r/%s╬\\b1╬r)╬/n╬r) für 0%s%s╬\\b╬r>%s╬\\b1╬r"
               "  und  %s╬\\b╬r = %s╬\\R╬r für %s╬\\b1╬r%s%s╬\\b╬r>%s╬\\b1u╬r\n",
               kSymSigma, kSymBeta, kSymEps, kSymEps, kSymGe, kSymEps, kSymEps, kSymSigma, kSymBeta, kSymEps, kSymGe, kSymEps, kSymEps);
  std::fprintf(f, "0 0 -1 -1\n");
}

// Pads the name to 13 characters but does not cut a longer one, which pushes the numbers to the
// right.
void Stahlzeile(FILE* f, const std::string& name, double fyk, double ftk, double eps, double es) {
  std::fprintf(f, "%-13s%6.1lf %6.1lf%6.2lf%9.1lf\n", name.c_str(), fyk, ftk, eps, es);
}

void Bewehrung_Neu(FILE* f, const Stbmat& m, int zusatz_art, int zweite_lage, int legende) {
  const Stbmat_Bewehrung& s0 = m.bewehrung[0];
  const Stbmat_Bewehrung* s1 = m.n_bewehrung > 1 ? &m.bewehrung[1] : nullptr;
  std::fprintf(f, " Bewehrung     f╬\\yk╬r    f╬\\tk╬r   %s╬\\su╬r     E╬\\s╬r\n", kSymEps);
  std::fprintf(f, "              MN/m╬/2╬r  MN/m╬/2╬r   %s     MN/m╬/2╬r\n", kSymPromille);
  std::string name0 = s0.name;
  // With two layers a free steel has no telling name, so the position is added to keep the two
  // rows apart.
  if (zweite_lage && s0.art == kStahlFrei) name0 += " ╬T(unten)╬r";
  Stahlzeile(f, name0, s0.fyk, s0.ftk, s0.eps_su, s0.es);
  // A second entry of the same kind would repeat the first row: B500B twice gives one row. Two
  // free entries share a kind number but can differ in their values, so the second is printed as
  // well.
  if (zweite_lage && s1 && (s1->art != s0.art || s1->art == kStahlFrei)) {
    std::string name1 = s1->name;
    if (s1->art == kStahlFrei) name1 += " ╬T(oben)╬r ";
    Stahlzeile(f, name1, s1->fyk, s1->ftk, s1->eps_su, s1->es);
  }
  // Negative means no further kind, and free steel is excluded because the lookup functions hold
  // no values for it.
  if (zusatz_art >= 0 && zusatz_art < kStahlFrei && zusatz_art != s0.art &&
      (!s1 || zusatz_art != s1->art)) {
    const double fyk = Get_fyk(zusatz_art);
    // Old steels have no separate tensile strength, so fyk fills both columns. The strain 5.0 and
    // the modulus 210000.0 repeat what Get_ftk_epsuk and Get_Es return for these kinds; change
    // them together.
    if (zusatz_art < N_STAHL_ALT) {
      Stahlzeile(f, Get_Stahl_Name(zusatz_art), fyk, fyk, 5.0, 210000.0);
    } else {
      double eps_uk = 0;
      const double ftk = Get_ftk_epsuk(zusatz_art, fyk, &eps_uk);
      Stahlzeile(f, Get_Stahl_Name(zusatz_art), fyk, ftk, eps_uk, Get_Es(zusatz_art));
    }
  }
  if (!legende) return;
  Legende_Anfang(f, 3);
  std::fprintf(f, " Bemessungswert der Streckgrenze f╬\\yd╬r = f╬\\yk╬r / %s╬\\s╬r\n", kSymGamma);
  std::fprintf(f, " Bemessungswert der Zugfestigkeit f╬\\td╬r = f╬\\tk╬r / %s╬\\s╬r\n", kSymGamma);
  std::fprintf(f, " Stahlbruchdehnung %s╬\\su╬r, Elastizitätsmodul E╬\\s╬r\n", kSymEps);
  std::fprintf(f, "0 0 -1 -1\n");
}

void Bewehrung_Alt(FILE* f, const Stbmat& m, int zusatz_art, int legende) {
  const Stbmat_Bewehrung& s0 = m.bewehrung[0];
  const Stbmat_Bewehrung* s1 = m.n_bewehrung > 1 ? &m.bewehrung[1] : nullptr;
  std::fprintf(f, " Bewehrung      %s╬\\S╬r      E╬\\s╬r\n", kSymBeta);
  std::fprintf(f, "               MN/m╬/2╬r   MN/m╬/2╬r\n");
  std::fprintf(f, "%-13s %6.1lf%9.1lf\n", s0.name, s0.fyd, s0.es);
  // No second-layer flag is passed in here; the second entry is printed whenever its kind differs
  // from the first.
  if (s1 && s1->art != s0.art) std::fprintf(f, "%-13s %6.1lf%9.1lf\n", s1->name, s1->fyd, s1->es);
  if (s1 && zusatz_art >= 0 && zusatz_art < N_STAHL_ALT && zusatz_art != s0.art &&
      zusatz_art != s1->art)
    std::fprintf(f, "%-13s %6.1lf%9.1lf\n", Get_Stahl_Name(zusatz_art), Get_fyk(zusatz_art),
                 210000.0);
  if (!legende) return;
  Legende_Anfang(f, 2);
  std::fprintf(f, " Streckgrenze der Bewehrung %s╬\\S╬r\n", kSymBeta);
  std::fprintf(f, " Elastizitätsmodul E╬\\s╬r\n");
  std::fprintf(f, "0 0 -1 -1\n");
}

}  // namespace

// The two fixed texts are six characters wide like the formatted number, which keeps the columns
// behind them in place. The buffer holds these six and the terminating zero.
const char* Format_n_Exponent(double n) {
  static char puffer[7];
  if (n < 0) return "  --- ";
  if (n >= 100) return " Block";
  formatNumber(n, 0, 6, 2, 2, puffer);
  return puffer;
}

void Write_Stbmat_Oli(FILE* f, const Stbmat* m, int zusatz_art, int zweite_lage,
                      int charakteristisch, int legende, double rand, int spalte) {
  if (!f) return;
  const float r = static_cast<float>(rand);
  OLI_setMarginsChar(f, 1, r, spalte, 0, spalte);
  OLI_resetMaxMargin(f);
  OLI_reserveSpaceCM(f, 3.5f);
  // A null record, an empty array or a negative kind merely drops the table concerned; the margin
  // commands are written all the same.
  const Stbmat_Beton* b = m && m->n_beton > 0 && m->beton ? &m->beton[0] : nullptr;
  const Stbmat_Bewehrung* s0 =
      m && m->n_bewehrung > 0 && m->bewehrung ? &m->bewehrung[0] : nullptr;
  const bool stahl = s0 && s0->art >= 0;
  // Only the value 1 selects the new tables; any other value, nonzero ones included, leads to the
  // old ones.
  const bool neu = m && m->neue_norm == 1;

  const bool beton = b && b->guete >= 0;
  if (beton) {
    // Has to precede the concrete table, since the reinforcement table returns to this height.
    OLI_storeYPosition(f, kMarkeBeton);
    if (neu)
      Beton_Neu(f, *m, *b, charakteristisch, legende);
    else
      Beton_Alt(f, *b, legende);
    std::fprintf(f, "#END_OF_TEXT\n");
    if (stahl) {
      OLI_restoreYPosition(f, kMarkeBeton);
      OLI_setMarginsChar(f, 0x80001, 1.5f, 7, 0, 7);
    }
  }
  // Records that the margins are already back, so that the last statement does not write them
  // twice.
  bool rand_gesetzt = false;
  if (stahl) {
    std::fprintf(f, "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n12.5\n");
    if (neu)
      Bewehrung_Neu(f, *m, zusatz_art, zweite_lage, legende);
    else
      Bewehrung_Alt(f, *m, zusatz_art, legende);
    std::fprintf(f, "#END_OF_TEXT\n");
    if (beton) {
      // The margins are put back before the notes, which would otherwise start at the shifted
      // margin of the reinforcement table.
      OLI_setMarginsChar(f, 1, r, spalte, 0, spalte);
      OLI_setYPositionCM(f, 4, 0);
      rand_gesetzt = true;
    }
    const Stbmat_Bewehrung* s1 = m->n_bewehrung > 1 ? &m->bewehrung[1] : nullptr;
    // Checks both entries, whether or not zweite_lage asks for the second. m cannot be null here,
    // because stahl requires a first entry.
    auto ist = [&](int art) { return s0->art == art || (s1 && s1->art == art); };
    if (ist(kStahlGFK))
      Stbmat_Oli_Notiz(f, " ComBAR GFK: Bewehrung aus glasfaserverstärktem Kunststoff von Schöck Bauteile GmbH"
               " (Zulassung Z-1.6-238 vom 8.7.2019)\n");
    if (ist(kStahlGittertraeger) || zusatz_art == kStahlGittertraeger)
      Stbmat_Oli_Notiz(f, " Gitterträger: Synonym für Bewehrung mit f╬\\yk╬r = 420 N/mm╬/2╬r"
               " (weitere Informationen s. Handbuch)\n");
  }
  if (!rand_gesetzt) OLI_setMarginsChar(f, 1, r, spalte, 0, spalte);
}
