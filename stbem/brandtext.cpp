/*
 * Judges a column or wall against its required fire-resistance class and writes the lines that
 * explain the result. Table code 57 goes through the column formula, which yields minutes; the
 * other codes go through the wall tables, which yield a class index and minimum dimensions. The
 * writer deals with code 57 by itself and returns early. For the rest it takes class and minima
 * from Calc_Stb_Brandtabelle_Klasse and branches on whether a permitted utilisation is given and
 * whether a class was reached.
 */
#include "stbem/brandtext.h"

#include "itools/olipict.h"
#include "material/brandtab.h"

namespace {

constexpr const char* kBrandtextPfeil = "\210";

const char* Brandtext_Symbol(const Stb_Brandtabelle& t) { return t.ec2 ? "\306\316\\fi\316r" : "\272\316\\1\316r"; }

void Brandtext_Mindestzeile(FILE* f, const char* p, const Stb_Brandtabelle& t, double md, double ma) {
  if (t.ec2)
    std::fprintf(f, "%s\316Sn. Tabelle 5.2a: Mindestwanddicke min d = %.0lf mm,  Mindestachsabstand min u = %.0lf mm\n",
                 p, md, ma);
  else
    std::fprintf(f,
                 "%s\316Sn. DIN 4102-22, Tabelle 31 (neu): Mindestwanddicke min d = %.0lf mm,  Mindestachsabstand "
                 "min u = %.0lf mm\n",
                 p, md, ma);
}

}  // namespace

// The names are padded to one width of seven characters. The -1 of an unreached or unset class
// gives an empty string and can go straight into a %s.
const char* Stb_Brand_Klassenname(int index) {
  static const char* const kNamen[6] = {" R 30  ", " R 60  ", " R 90  ", " R 120 ", " R 180 ", " R 240 "};
  return index >= 0 && index < 6 ? kNamen[index] : "";
}

int Calc_Stb_Brandtabelle_Klasse(const Stb_Brandtabelle& t, double* min_d, double* min_a, double* R) {
  double md = 0, ma = 0;
  int c = -1;
  // -1 lies below the -0.001 limit for "not applicable" and stays in *R for the wall tables, which
  // give no minutes.
  if (R) *R = -1.0;
  if (t.code == 57) {
    const double r = Calc_Feuerwiderstand_Stuetze(t.circular, t.d, t.dmax, t.a, t.length, t.bars, t.as, t.fyd, t.fcd,
                                                  t.alpha_cc, t.level, &c, nullptr, nullptr);
    if (R) *R = r;
    // A negative resistance overrides whatever class the formula reported. md and ma stay 0 on
    // this branch.
    if (r <= -0.001) c = -1;
  } else {
    // The state holds d and a in cm, the tables take mm: d = 24 goes in as 240.
    c = Calc_Feuerwiderstandsklasse_Wand(0, t.code, t.level, t.circular, t.length, t.as, t.ac, t.bars, 10.0 * t.d,
                                         10.0 * t.a, &md, &ma, nullptr);
  }
  if (min_d) *min_d = md;
  if (min_a) *min_a = ma;
  return c;
}

void Write_Stb_Brandtabelle_Text(FILE* f, const char* indent, const Stb_Brandtabelle& t, bool list_file) {
  if (!f) return;
  const char* p = indent ? indent : "";
  const char* mu = Brandtext_Symbol(t);
  if (t.code == 57) {
    const double r_req = Get_Brand_Klassendauer(t.required);
    if (t.required >= 0 && r_req > 0.0) std::fprintf(f, "%szul. Feuerwiderstandsdauer: zul R = %.0f min\n", p, r_req);
    // Called directly and not through Calc_Stb_Brandtabelle_Klasse, which passes null for the file
    // and the indent.
    const double R = Calc_Feuerwiderstand_Stuetze(t.circular, t.d, t.dmax, t.a, t.length, t.bars, t.as, t.fyd, t.fcd,
                                                  t.alpha_cc, t.level, nullptr, f, p);
    if (R > -0.001) {
      std::fprintf(f, "%svorh. Feuerwiderstandsdauer: vorh R = %.0f min", p, R);
      if (r_req > 0.0) {
        // The tolerance favours the design: with 90 min required, R = 89.9995 passes, since 89.999
        // is not above it.
        if (r_req - 0.001 > R)
          std::fprintf(f, "  <  zul R = %.0f min  %s  \316HNachweis nicht erfüllt !", r_req, kBrandtextPfeil);
        else
          std::fprintf(f, "  \362  zul R = %.2f min  %s  Nachweis erfüllt !", r_req, kBrandtextPfeil);
      }
      std::fputs("\n", f);
    } else {
      std::fprintf(f, "%s  %s  Feuerwiderstand nicht gewährleistet !\n", p, kBrandtextPfeil);
    }
    return;
  }
  double md = 0, ma = 0;
  const int c = Calc_Stb_Brandtabelle_Klasse(t, &md, &ma, nullptr);
  const double d_mm = 10.0 * t.d, a_mm = 10.0 * t.a;
  // Without a permitted utilisation there is no load level to check against, so this branch ends
  // in an error line whether or not a class was reached.
  if (t.permitted <= 0.001) {
    if (list_file && !t.einachsig && t.level > -0.001)
      std::fprintf(f, "%svorh. Ausnutzungsfaktor: vorh %s = %.2f\n", p, mu, t.level);
    if (c < 0) {
      std::fprintf(f, "%s\316HFehler:\316r Randbedingungen nicht eingehalten  \210  Tabelle nicht anwendbar !\n", p);
      return;
    }
    // Excludes the condition of the first utilisation line above, so the value appears at most
    // once. In this form it is left out when no class was reached.
    if (!list_file || t.einachsig) std::fprintf(f, "%svorh. Ausnutzungsfaktor: vorh %s = %.2f\n", p, mu, t.level);
    std::fprintf(f, "%s\316HFehler:\316r Feuerwiderstandsklasse kann nicht eingehalten werden !\n", p);
    std::fprintf(f, "%smaximale Feuerwiderstandsklasse: %s %s %s\n", p, Stb_Brand_Klassenname(c),
                 Oli_Compare_Text(static_cast<float>(c), static_cast<float>(t.required)),
                 Stb_Brand_Klassenname(t.required));
    Brandtext_Mindestzeile(f, p, t, md, ma);
    return;
  }
  // Both formats take indent, symbol and level in that order and end without a newline, so that a
  // verdict can follow on the same line.
  const char* vorh =
      list_file && !t.einachsig ? "%sAusnutzungsfaktor: vorh %s = %.2f" : "%svorh. Ausnutzungsfaktor: vorh %s = %.2f";
  if (t.einachsig && t.level >= 0.0) std::fprintf(f, "%svorh. Ausnutzungsfaktor: vorh %s = %.2f\n", p, mu, t.level);
  if (c < 0) {
    if (t.required >= 0) {
      // No class was reached, so the minima of the required class are fetched to show what is
      // lacking. If that fails, md and ma keep the values of the class call.
      double bmin[kBrandKlassen] = {}, amin[kBrandKlassen] = {};
      if (Calc_Brand_Mindestmasse(0, t.code, t.level, t.circular, t.length, t.as, t.ac, t.bars, bmin, amin,
                                  kBrandKlassen) == 0)
        md = bmin[t.required], ma = amin[t.required];
    }
    std::fprintf(f, "%s\316HFehler:\316r ", p);
    const bool thin = md > d_mm, close = ma > a_mm;
    if (thin) std::fprintf(f, "Wanddicke h = %.0lf mm ", d_mm);
    if (thin && close) std::fputs("und ", f);
    if (close) std::fprintf(f, "Achsabstand der Bewehrung u = %.0lf mm ", a_mm);
    std::fputs("zu gering", f);
    // Reinforcement above 4 % of the section is named in place of the minimum dimensions: for ac =
    // 900 cm² the limit is 36 cm².
    if (t.as > 0.04 * t.ac) {
      std::fprintf(f, ",  Bewehrung A\316\\s\316r = %.1lf cm\375 > 0.04\316/.\316rA\316\\c\316r = %.1lf cm\375!\n", t.as,
                   0.04 * t.ac);
    } else {
      std::fputs("!\n", f);
      Brandtext_Mindestzeile(f, p, t, md, ma);
    }
    std::fprintf(f, vorh, p, mu, t.level);
    // A level within the limit gets no verdict here, because the failure line below follows in
    // either case.
    if (t.level > t.permitted + 0.001)
      std::fprintf(f, "  >  zul %s = %.2f  %s  \316HNachweis nicht erfüllt !", mu, t.permitted, kBrandtextPfeil);
    std::fputs("\n", f);
    std::fprintf(f, "%s  %s  Feuerwiderstand nicht gewährleistet !\n", p, kBrandtextPfeil);
    return;
  }
  std::fprintf(f, "%smaximale Feuerwiderstandsklasse: %s %s %s\n", p, Stb_Brand_Klassenname(c),
               Oli_Compare_Text(static_cast<float>(c), static_cast<float>(t.required)),
               Stb_Brand_Klassenname(t.required));
  Brandtext_Mindestzeile(f, p, t, md, ma);
  std::fprintf(f, vorh, p, mu, t.level);
  // A level of 0.7005 against a permitted 0.70 still passes through the tolerance.
  if (t.level > t.permitted + 0.001)
    std::fprintf(f, "  >  zul %s = %.2f  %s  \316HNachweis nicht erfüllt !\n", mu, t.permitted, kBrandtextPfeil);
  else
    std::fprintf(f, "  \363  zul %s = %.2f  %s  Nachweis erfüllt !\n", mu, t.permitted, kBrandtextPfeil);
}
