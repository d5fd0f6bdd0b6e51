// Tabulated fire design of the nonlinear verification.
#include "vank/stbnwbrand.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "btnfelka2/stbemop.h"
#include "itools/olipict.h"
#include "material/brandtab.h"
#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "stbem/bemoli.h"
#include "stbem/gradmap.h"
#include "stbem/nachweistyp.h"
#include "stbem/stbfr_15.h"
#include "tarvextr/section/xsolmek_integral.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/itereinst.h"
#include "vank/querschnitt.h"
#include "vank/stbnwpkt.h"
#include "vank/vankbeam.h"

namespace {

constexpr const char* kPfeil = "\210";
constexpr const char* kMal = "\316/.\316r";
constexpr const char* kMuFi = "\306\316\\fi\316r";
constexpr const char* kAlpha1 = "\272\316\\1\316r";

// Reports on two ways: the message callback, if one is set, gets the full text with its numbers,
// and the section's own list gets the short entry. Either can be absent without stopping the
// other.
void Brandschritt_Meldung(AbschnittData* data, int kind, const char* warning, const char* entry) {
  const Stbnw_Setup& s = Stbnw_Setup_State();
  if (s.message) s.message(0, kind, warning);
  if (data && entry) Add_Abschnitt_Meldung(data, entry, 1);
}

// The table a type reads: 31 (DIN 4102-22) for 72, 521 (EN 1992-1-2 Table
// 5.2a) for 82.
int Brand_Tabelle(int code) { return code == 72 ? 31 : 521; }

// The reached class of a state and, from the wall tables, their minima.
int Brand_Klasse(const Stb_Brand_Eingang& in, double U, double as, double* min_d, double* min_a, FILE* file,
                 const char* indent, double* R) {
  *min_d = *min_a = 0.0;
  // Stays at -1 on the table branch, which yields a class and no duration.
  if (R) *R = -1.0;
  // Code 82 with method 5 calculates a duration instead of reading the wall table. The minima then
  // remain 0, so a caller's test for a thin wall or a small axis distance cannot fire.
  if (in.code == 82 && in.method == 5) {
    int c = -1;
    const double r = Calc_Feuerwiderstand_Stuetze(in.circular, in.d, in.dmax, in.a, in.length, in.bars, as, in.fyd,
                                                  in.fcd, in.alpha_cc, U, &c, file, indent ? indent : "");
    if (R) *R = r;
    // A negative duration means there was no result. The small tolerance keeps a computed 0 valid.
    return r > -0.001 ? c : -1;
  }
  return Calc_Feuerwiderstandsklasse_Wand(0, Brand_Tabelle(in.code), U, in.circular, in.length, as, in.ac, in.bars,
                                          in.d_mm, in.a_mm, min_d, min_a, nullptr);
}

// Takes the same split as Brand_Klasse, so both answers rest on one method. The result is the
// utilisation admissible for the required class; callers treat a value below 0.001 as no result.
double Brand_Zulaessig(const Stb_Brand_Eingang& in, double as) {
  if (in.code == 82 && in.method == 5)
    return Calc_Zul_Ausnutzung_Brand(in.circular, in.d, in.dmax, in.a, in.length, in.bars, as, in.fyd, in.fcd,
                                     in.alpha_cc, in.required);
  return Calc_Brand_Ausnutzung(0, Brand_Tabelle(in.code), 0, in.length, as, in.ac, in.bars, in.d_mm, in.a_mm,
                               in.required);
}

// "Wanddicke … und Achsabstand … zu gering" of a member below the minima.
void Brand_Zu_Gering(FILE* f, const Stb_Brand_Eingang& in, bool thin, bool close) {
  // Writes no line end and no exclamation mark, as callers may append the reinforcement text. With
  // both flags false just the last words would appear, so callers test the flags first.
  if (thin) std::fprintf(f, "Wanddicke h = %.0lf mm ", in.d_mm);
  if (thin && close) std::fputs("und ", f);
  if (close) std::fprintf(f, "Achsabstand der Bewehrung u = %.0lf mm ", in.a_mm);
  std::fputs("zu gering", f);
}

// Prints nothing for code 82 with method 5, where there are no table minima.
void Brand_Mindestzeile(FILE* f, const char* indent, int code, int method, double min_d, double min_a) {
  if (code == 72)
    std::fprintf(f,
                 "%s\316Sn. DIN 4102-22, Tabelle 31 (neu): Mindestwanddicke min d = %.0lf mm,  Mindestachsabstand "
                 "min u = %.0lf mm\n",
                 indent, min_d, min_a);
  else if (method == 4)
    std::fprintf(f, "%s\316Sn. Tabelle 5.2a: Mindestwanddicke min d = %.0lf mm,  Mindestachsabstand min u = %.0lf mm\n",
                 indent, min_d, min_a);
}

void Brand_Bewehrung_Zu_Gross(FILE* f, double as, double ac4) {
  // Both areas are in cm². With a concrete area of 1600 cm² the limit ac4 is 0.04 · 1600 = 64.
  std::fprintf(f, "Bewehrung A\316\\s\316r = %.1lf cm\375 > 0.04%sA\316\\c\316r = %.1lf cm\375", as, kMal, ac4);
}

// The block of the design list file for the state.
void Brand_Block(FILE* f, const char* p, const Stb_Brand_Eingang& in, int c, double U, double zul, double as) {
  // c is the class the design step settled on, or -1 if it settled on none. For code 72 the block
  // ends after this heading.
  std::fprintf(f, "%s\316HAbschnitt %d bei x = %.2f m:\n", p, in.section, in.x);
  if (in.code == 72) return;
  if (in.method == 5) {
    double R = -1.0, md, ma;
    double r_req = 0.0;
    if (c >= 0) {
      r_req = Get_Brand_Klassendauer(c);
      std::fprintf(f, "%szul. Feuerwiderstandsdauer: zul R = %.0f min\n", p, r_req);
    }
    // Runs the calculation once more, this time with the file, so that it can write its own steps
    // between the two duration lines.
    Brand_Klasse(in, U, as, &md, &ma, f, p, &R);
    if (R > -0.001) {
      std::fprintf(f, "%svorh. Feuerwiderstandsdauer: vorh R = %.0f min", p, R);
      // Without a class there is no duration to compare with, and the line ends after the
      // calculated value.
      if (c >= 0 && r_req > 0.001) {
        if (R >= r_req - 0.001)
          std::fprintf(f, "  \362  zul R = %.2f min  %s  Nachweis erfüllt !", r_req, kPfeil);
        else
          std::fprintf(f, "  <  zul R = %.0f min  %s  \316HNachweis nicht erfüllt !", r_req, kPfeil);
      }
      std::fputs("\n", f);
    } else {
      std::fprintf(f, "%s  %s  Feuerwiderstand nicht gewährleistet !\n", p, kPfeil);
    }
    return;
  }
  // Wall table 5.2a.
  const double ac4 = 0.04 * in.ac;
  double md = 0, ma = 0;
  // There is no admissible utilisation. The table is read again to tell two cases apart: no class
  // at all, or a class that can still be named together with its minima.
  if (zul < 0.001) {
    const int found = Brand_Klasse(in, U, as, &md, &ma, nullptr, nullptr, nullptr);
    if (found < 0) {
      if (as > ac4) {
        std::fputs(p, f);
        Brand_Bewehrung_Zu_Gross(f, as, ac4);
        std::fputs(" !\n", f);
      }
      std::fprintf(f, "%s\316HFehler:\316r Randbedingungen nicht eingehalten  \210  Tabelle nicht anwendbar !\n", p);
      return;
    }
    std::fprintf(f, "%svorh. Ausnutzungsfaktor: vorh %s = %.2f\n", p, kMuFi, U);
    std::fprintf(f, "%s\316HFehler:\316r Feuerwiderstandsklasse kann nicht eingehalten werden !\n", p);
    std::fprintf(f, "%smaximale Feuerwiderstandsklasse: %s %s %s\n", p, Get_Brand_Klassenname(found),
                 Oli_Compare_Text(static_cast<float>(found), static_cast<float>(c)), Get_Brand_Klassenname(c));
    Brand_Mindestzeile(f, p, in.code, in.method, md, ma);
    return;
  }
  // A negative utilisation marks a missing value and is not printed.
  if (U > -0.001) std::fprintf(f, "%svorh. Ausnutzungsfaktor: vorh %s = %.2f\n", p, kMuFi, U);
  if (c >= 0 && zul > 0.001) {
    std::fprintf(f, "%szul. Ausnutzungsfaktor: zul %s = %.2f\n", p, kMuFi, zul);
    std::fprintf(f, "%s\316Sn. Tabelle 5.2a: Interpoliert für FWK %s, l\316T0,fi\316S = %.2lf m, d = %.0lf mm, u = %.0lf mm\n",
                 p, Get_Brand_Klassenname(c), in.length, in.d_mm, in.a_mm);
  }
  const int found = Brand_Klasse(in, U, as, &md, &ma, nullptr, nullptr, nullptr);
  if (found < 0) {
    const bool thin = in.d_mm < md, close = in.a_mm < ma, heavy = as > ac4;
    if (thin || close || heavy) {
      if (c >= 0) {
        double bmin[kBrandKlassen] = {}, amin[kBrandKlassen] = {};
        // Returns 0 on success; the minima of class c then replace those of the lookup. On failure
        // the earlier ones stay.
        if (Calc_Brand_Mindestmasse(0, 521, U, in.circular, in.length, as, in.ac, in.bars, bmin, amin,
                                    kBrandKlassen) == 0)
          md = bmin[c], ma = amin[c];
      }
      std::fprintf(f, "%s\316HFehler:\316r ", p);
      // Compared afresh, because md and ma may have changed since thin and close were set.
      const bool t2 = in.d_mm < md, c2 = in.a_mm < ma;
      if (t2 || c2) Brand_Zu_Gering(f, in, t2, c2);
      if (heavy) {
        if (t2 || c2) std::fputs(",  ", f);
        Brand_Bewehrung_Zu_Gross(f, as, ac4);
        std::fputs("!\n", f);
      } else {
        std::fputs("!\n", f);
        Brand_Mindestzeile(f, p, in.code, in.method, md, ma);
      }
    }
    std::fprintf(f, "%sRandbedingungen nicht eingehalten  \210  Feuerwiderstand nicht gewährleistet !\n", p);
    return;
  }
  std::fprintf(f, "%smaximale Feuerwiderstandsklasse: %s %s %s\n", p, Get_Brand_Klassenname(found),
               Oli_Compare_Text(static_cast<float>(found), static_cast<float>(c)), Get_Brand_Klassenname(c));
  Brand_Mindestzeile(f, p, in.code, in.method, md, ma);
  if (U > -0.001) {
    std::fprintf(f, "%sAusnutzungsfaktor: vorh %s = %.2f", p, kMuFi, U);
    if (zul > 0.001) {
      // The tolerance of 0.001 accepts rounding: 0.7005 against 0.70 still passes, 0.702 does not.
      if (U <= zul + 0.001)
        std::fprintf(f, "  \363  zul %s = %.2f  %s  Nachweis erfüllt !\n", kMuFi, zul, kPfeil);
      else
        std::fprintf(f, "  >  zul %s = %.2f  %s  \316HNachweis nicht erfüllt !\n", kMuFi, zul, kPfeil);
    } else {
      std::fputs("\n", f);
    }
  }
}

}  // namespace

const char* Get_Brand_Klassenname(int index) {
  // Indexed by the class number that the table functions return and that the required class uses,
  // so the order must not change. The R classes take 0 to 5, the F classes 6 to 9, and each name
  // is padded to seven characters.
  static const char* const kNamen[10] = {" R 30  ", " R 60  ", " R 90  ", " R 120 ", " R 180 ",
                                        " R 240 ", "F 30-A ", "F 60-A ", "F 90-A ", "F 120-A"};
  // A class that was not reached (-1) has no name.
  return index >= 0 && index < 10 ? kNamen[index] : "";
}

// Collects the inputs for both fire methods from the section, the reinforcement groups and the
// design data. Lengths b, h, d and a are in cm, d_mm and a_mm in mm. Answers 0 when the arguments
// or the point's section are missing.
int Get_Stb_Brand_Eingang(const Stb_Nachweis* nw, int point, int type_word, Stb_Brand_Eingang* in) {
  if (!nw || !in) return 0;
  *in = Stb_Brand_Eingang{};
  in->code = nw->code;
  in->method = nw->settings[1];
  AbschnittData* data = Find_Nachweispunkt_Abschnitt(point, &in->section, &in->x);
  if (!data) return 0;
  const AbschnittQuerschnitt& q = data->querschnitt;
  // Linear between the two ends, with x as the fraction of the way: 0.5 m at the start and 0.7 m
  // at the end give b = 60 cm at x = 0.5.
  in->b = 100.0 * (q.start.dimension1 + (q.end.dimension1 - q.start.dimension1) * in->x);
  in->h = 100.0 * (q.start.dimension2 + (q.end.dimension2 - q.start.dimension2) * in->x);
  if (q.kind == kQuerschnittRechteck) {
    // The smaller side counts as the thickness. A section that is none of the kinds tested here
    // keeps the initial d and ac.
    in->d = std::min(in->b, in->h), in->ac = in->b * in->h;
  } else if (q.kind == kQuerschnittKreis || q.kind == kQuerschnittKreisring) {
    in->d = in->b, in->ac = in->b * in->b * std::numbers::pi / 4.0, in->circular = 1;
  }
  in->dmax = std::max(in->b, in->h);
  in->a = static_cast<float>(q.a * 100.0);
  int n = 0;
  for (int i = 0; i < std::min(q.group_count, kMostGroups); ++i) {
    const Bewehrungsgruppe& g = q.groups[i];
    // Directly entered groups carry no usable number of bars, so one is assumed: 12 if the section
    // has the perimeter layout, otherwise 4.
    n += g.direct_entry ? (q.layout == 1 ? 12 : 4) : g.bar_count;
  }
  // Without a single counted bar the section is taken to have four.
  in->bars = n > 0 ? n : 4;
  // The float cast removes the noise of the conversion. 0.29 m times 100 falls just short of 29 as
  // a double, and without the cast a wall of exactly the minimum 290 mm could count as too thin.
  in->d_mm = static_cast<float>(10.0 * in->d);
  in->a_mm = static_cast<float>(10.0 * in->a);
  const Stbemop* o = data->bemop;
  // Still a success: geometry and bars are filled, while required class, length and strengths keep
  // their initial values.
  if (!o) return 1;
  if (nw->code == 72) {
    in->required = o->din_feuerwiderstand, in->length = o->din_stuetzenlaenge_brand;
    return 1;
  }
  in->required = o->ec2_feuerwiderstand, in->length = o->ec2_stuetzenlaenge_brand;
  // The strengths below serve the calculated duration of method 5 and are left untouched for the
  // table.
  if (in->method != 5) return 1;
  const EC2_Params* e = Get_NAD_EC2();
  int grade_kind = 0;
  Get_Nachweistyp_Norm(nw->code, &grade_kind);
  int light = 0;
  Map_Betonguete_Index(o->ec2_betonguete, grade_kind, &light);
  // Picks the column of the partial factors. The first bit wins if both are set.
  const int situation = (type_word & 0x100000) ? 3 : (type_word & 0x200000) ? 2 : 0;
  double gc = e ? e->gamma_c[situation] : 0.0, gs = e ? e->gamma_s[situation] : 0.0;
  in->alpha_cc = e ? (light ? e->alpha_lcc : e->alpha_cc) : 1.0;
  // Without both factors the characteristic steel strength is used and the concrete factor becomes
  // 1. One missing factor is enough to drop the other as well, so the two strengths stay on the
  // same level.
  if (gc <= 0.0 || gs <= 0.0) {
    gc = 1.0;
    in->fyd = o->ec2_fyk;
  } else {
    in->fyd = o->ec2_fyk / gs;
  }
  // For example fck 30 with a coefficient of 0.85 and a factor of 1.5 gives 17.
  in->fcd = o->ec2_fck * in->alpha_cc / gc;
  return 1;
}

// Carries out the fire check of one state on the value row v. It reads the reinforcement from v[7]
// and the utilisation from v[10], and writes v[0] to v[3], v[21] and v[22]; v[18] is raised when
// the check asks for more steel. The answer is 0 just when the inputs cannot be had; a failed
// check still answers 1 and shows in v[21].
int Calc_Stb_Brandschritt(const Stb_Nachweis* nw, int point, int collective, int type_word, Querschnitt* design,
                          double* v, const char* indent) {
  Stb_Brand_Eingang in;
  if (!v || !Get_Stb_Brand_Eingang(nw, point, type_word, &in)) return 0;
  AbschnittData* data = Find_Nachweispunkt_Abschnitt(point, nullptr, nullptr);
  const double U = v[10];
  double as = v[7];
  if (design) {
    Querschnittswerte w{};
    // The steel area of the design section takes precedence over v[7], converted from m² to cm².
    // If it cannot be computed, v[7] stays in use.
    if (Calc_Querschnittswerte(design, kQwStahl, 1, &w)) as = w.A * 1e4;
  }
  char text[256];
  double zul = Brand_Zulaessig(in, as);
  int c = -1;
  // No admissible utilisation means that the conditions of the method are not met. c stays -1, and
  // v[18] is left as it came in.
  if (zul < 0.001) {
    std::snprintf(text, sizeof text,
                  "NW %d, LK %d, Abschnitt %d, x = %.3f: Fehler bei der Berechnung des Feuerwiderstands (Voraussetzungen).",
                  nw->number, collective, in.section, in.x);
    Brandschritt_Meldung(data, 3, text, "Fehler bei der Berechnung des Feuerwiderstands (Voraussetzungen)");
  } else {
    double md, ma;
    c = Brand_Klasse(in, U, as, &md, &ma, nullptr, nullptr, nullptr);
    if (c == in.required) {
      // If the reached class is exactly the required one, the check holds even where the
      // admissible value falls slightly below U. Raising it keeps both results consistent: U =
      // 0.62 against 0.61 gives 0.62 and a ratio of 1.
      zul = std::max(zul, U);
    } else if (zul < U) {
      c = -1;
      // Asks for slightly more than is present, for example 20.1 for 20. The comparison of v[18]
      // with v[7] below then reports the reinforcement as insufficient.
      v[18] = v[7] + 0.1;
    }
  }
  double area = 0.0;
  Querschnittswerte w{};
  // The concrete area is needed for the reinforcement ratio alone. Without it the ratio becomes 0
  // and a message goes out, but the fire result stands.
  if (design && Calc_Querschnittswerte(design, kQwBeton, 1, &w)) {
    area = w.A;
  } else {
    std::snprintf(text, sizeof text,
                  "NW %d, LK %d, Abschnitt %d, x = %.3f: Fehler bei der Bestimmung der Querschnittsausnutzung.",
                  nw->number, collective, in.section, in.x);
    Brandschritt_Meldung(data, 1, text, "Fehler bei der Bestimmung der Querschnittsausnutzung");
  }
  v[1] = v[8], v[2] = v[9], v[0] = v[7];
  // Percent, with v[7] in cm² and the area in m²: 20 cm² in 0.16 m² is 20 · 100 / 1600 = 1.25.
  v[3] = area > 0.0 ? v[7] * 100.0 / (area * 1e4) : 0.0;
  // The offset of 0.1 keeps the class intact when the value is cut to an integer: class 2 is
  // stored as 2.1, a miss as -1.1. Readers test against -0.1.
  v[21] = c >= 0 ? c + 0.1 : -1.1;
  v[22] = zul;
  // -1 ranks a state without an admissible value below all real ratios.
  const double ratio = zul > 0.0 ? U / zul : -1.0;
  // Also true if v[18] already exceeded v[7] on entry, so this is not limited to fire failures.
  // The section's entry is always made, the general message just in calculation mode 0.
  if (v[18] > v[7]) {
    if (data) Add_Abschnitt_Meldung(data, "Bewehrung reicht nicht aus", 1);
    const IterationSettings* it = Current_Iteration_Settings();
    if (it && it->calc_mode == 0) {
      std::snprintf(text, sizeof text, "Nachweis %d, Abschnitt %d: Bewehrung reicht nicht aus.", nw->number,
                    in.section);
      const Stbnw_Setup& s = Stbnw_Setup_State();
      if (s.message) s.message(0, 1, text);
    }
  }
  BemOliStream& st = Get_Bem_Oli_Stream();
  if (st.file) {
    // The list file keeps a single block, that of the governing state. A miss replaces a passed
    // state whatever their ratios, a passed state never replaces a miss, and between two of the
    // same sort the higher ratio wins. After a pass with 0.95, a miss with 1.02 is written and a
    // later pass with 0.98 is not. The stored pair must start as a class above -0.1 with a low
    // ratio, or the first passed state would not be written.
    const double last_class = st.governing[0], last_ratio = st.governing[1];
    const bool missed = v[21] < -0.1, was_missed = !(last_class > -0.1);
    const bool write = (missed && !was_missed) || (missed && was_missed && ratio > last_ratio) ||
                       (!missed && !was_missed && ratio > last_ratio);
    if (write) {
      // Goes back to where the block starts, so the new one overwrites the old.
      std::fseek(st.file, st.table_start, SEEK_SET);
      Brand_Block(st.file, indent ? indent : "", in, c, U, zul, as);
      // A shorter block must not leave the tail of the one it replaces.
      std::fflush(st.file);
      // ftruncate works on the descriptor and knows nothing of the stream's buffer, hence the
      // flush before it. If the cut fails, the position moves to the end of the file, so later
      // output follows the leftover text instead of running into it.
      if (ftruncate(fileno(st.file), std::ftell(st.file)) != 0) std::fseek(st.file, 0, SEEK_END);
      st.governing[0] = v[21];
      st.governing[1] = ratio;
    }
  }
  return 1;
}

// Writes the fire part of a state's protocol from the row Calc_Stb_Brandschritt has filled, so it
// must run after that step: v[22] holds the admissible utilisation found there. The class is
// looked up again with v[7] as the steel area. The last line is left open on each path, and the
// caller has to end it.
void Print_Stb_Brand_Protokoll(FILE* f, const char* indent, const Stb_Nachweis* nw, int point, int type_word,
                               const double* v) {
  Stb_Brand_Eingang in;
  if (!f || !v || !Get_Stb_Brand_Eingang(nw, point, type_word, &in)) return;
  const char* p = indent ? indent : "";
  const double U = v[10], zul = v[22], as = v[7];
  double md = 0, ma = 0;
  const int c = Brand_Klasse(in, U, as, &md, &ma, nullptr, nullptr, nullptr);
  const double ac4 = 0.04 * in.ac;
  // A reached class settles the matter. Without one, the three conditions are tested singly so
  // that each violated one gets its error line.
  bool admissible = c >= 0;
  if (c < 0) {
    const bool heavy = as > ac4, thin = in.d_mm < md, close = in.a_mm < ma;
    if (heavy) {
      std::fprintf(f, "%s\316HFehler:\316r ", p);
      Brand_Bewehrung_Zu_Gross(f, as, ac4);
      std::fputs("!\n", f);
    }
    if (thin || close) {
      std::fprintf(f, "%s\316HFehler:\316r ", p);
      Brand_Zu_Gering(f, in, thin, close);
      std::fputs("!\n", f);
      Brand_Mindestzeile(f, p, in.code, in.method, md, ma);
    }
    // With no class and none of the three violated, the admissible value is still printed below.
    admissible = !heavy && !thin && !close;
  }
  if (admissible && zul > 0.001 && in.required >= 0) {
    std::fprintf(f, "%szul. Ausnutzungsfaktor (Brandschutz): zul %s = %.2f\n", p, kAlpha1, zul);
    if (in.code == 72)
      std::fprintf(f, "%s\316Sn. DIN 4102-22, Tabelle 31 (neu): Interpoliert für FWK %s, lcol = %.2lf m, d = %.0lf mm, u = %.0lf mm\n",
                   p, Get_Brand_Klassenname(in.required), in.length, in.d_mm, in.a_mm);
    else if (in.method == 4)
      std::fprintf(f, "%s\316Sn. Tabelle 5.2a: Interpoliert für FWK %s, lcol = %.2lf m, d = %.0lf mm, u = %.0lf mm\n", p,
                   Get_Brand_Klassenname(in.required), in.length, in.d_mm, in.a_mm);
    // Even with an admissible value there may be no reached class, and then neither a class nor
    // minima can be named.
    if (c >= 0) {
      std::fprintf(f, "%smaximale Feuerwiderstandsklasse: %s %s %s\n", p, Get_Brand_Klassenname(c),
                   Oli_Compare_Text(static_cast<float>(c), static_cast<float>(in.required)),
                   Get_Brand_Klassenname(in.required));
      Brand_Mindestzeile(f, p, in.code, in.method, md, ma);
    }
  }
  // A negative utilisation means there is none, so the text closes without a comparison.
  if (U <= -0.001) {
    std::fprintf(f, "%s  %s  Feuerwiderstand nicht gewährleistet !", p, kPfeil);
    return;
  }
  std::fprintf(f, "%svorh. Ausnutzungsfaktor (Brandschutz): vorh %s = %.3f", p, kAlpha1, U);
  if (zul <= 0.001) {
    std::fprintf(f, "  %s  Feuerwiderstand nicht gewährleistet !", kPfeil);
  } else if (U <= zul + 0.001) {
    std::fprintf(f, "  \363  zul %s = %.2f  %s  Nachweis erfüllt !\n", kAlpha1, zul, kPfeil);
    // The quotient is the degree of use, for example 0.56 / 0.70 = 0.80. The branch before has
    // ruled out a divisor near zero.
    std::fprintf(f, "%sAusnutzung (Brandschutz):  vorh %s/zul %s = %.2f/%.2f = %.2f", p, kAlpha1, kAlpha1, U, zul,
                 U / zul);
  } else {
    std::fprintf(f, "  >  zul %s = %.2f  %s  \316HNachweis nicht erfüllt !", kAlpha1, zul, kPfeil);
  }
}
