/*
 * Writes the German text that states how a verification was carried out: the standard, the
 * materials, the method of its kind, the basic reinforcement and closing notes.
 * Write_Bemessungsverfahren decodes the verification code into a kind and norm flags, and the
 * helpers write the parts for fire, crack width and reinforcement. Old-norm values come from the
 * raw row, new-norm values mostly through Get_Bemessungswert by code number, and options from the
 * settings array. Output goes straight to the file, so the order of the blocks is the order of the
 * text. Mode 1 gives the full text and other modes a shortened one.
 */
#include "stbem/stbverf.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "material/stbmat.h"
#include "material/stbwerte.h"
#include "nad/normflag.h"
#include "nad/normtitle.h"
#include "stbem/bemwerte.h"
#include "stbem/brandtext.h"
#include "stbem/gradmap.h"
#include "stbem/nachweistyp.h"

namespace {

// The edition switch of the standard titles comes back as it was.
struct Stbverf_Edition {
  // The switch is read when the guard is constructed, so the guard must exist before the first
  // Set_Norm_Edition_Flag. The destructor restores the value on every way out of the function.
  int saved = Get_Norm_Edition_Flag();
  ~Stbverf_Edition() { Set_Norm_Edition_Flag(saved); }
};

// A grade name without the blanks that pad it for the lists.
const char* Stbverf_Name(const char* name) {
  // The result points into one static buffer and is overwritten by the next call, so two results
  // must not be used in the same print. A null name gives an empty text, and names are cut at 63
  // bytes.
  static char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s", name ? name : "");
  // Only trailing blanks go. A leading blank is kept, and several formats that take a grade name
  // put no blank of their own before it.
  for (size_t n = std::strlen(buffer); n > 0 && buffer[n - 1] == ' '; --n) buffer[n - 1] = '\0';
  return buffer;
}

// Option indices by member type: edition, the minimum V_Rd,ct note.
void Stbverf_Optionen(int member, int* edition, int* vmin) {
  // Both results are indices into the settings array, not option values. Member type 2, for
  // example, has its edition in settings[6] and the note in settings[5], while types without a
  // case use 4 and 3.
  switch (member) {
    case 0: *edition = 5, *vmin = 4; break;
    case 2: *edition = 6, *vmin = 5; break;
    case 4:
    case 6: *edition = 5, *vmin = 4; break;
    default: *edition = 4, *vmin = 3; break;
  }
}

// A class name without the blanks that pad it for the tables.
const char* Stbverf_Klasse(int index) {
  // Leading blanks are skipped here and trailing ones in Stbverf_Name, so the result shares that
  // function's buffer and its short lifetime.
  const char* name = Stb_Brand_Klassenname(index);
  while (*name == ' ') ++name;
  return Stbverf_Name(name);
}

// The fire method: the tables or the column formula with class and length,
// or the settings of the hot design.
void Stbverf_Brand(FILE* file, const char* ind, const int* s, bool ec2, const int* oi, const double* od) {
  // The two column methods are tested first and return, since they need just the class and the
  // length. The equation wins over the table: s[0] = 2 with s[1] = 5 gives equation (5.7).
  if (s[0] == 3 || s[1] == 5) {
    std::fprintf(file, " Gleichung (5.7):  FWK %s, l╬\\0,fi╬r = %.2lf m\n", Stbverf_Klasse(oi[19]), od[18]);
    return;
  }
  if (s[0] == 2 || s[1] == 4) {
    if (ec2)
      std::fprintf(file, " Tabelle 5.2a:  FWK %s, l╬\\0,fi╬r = %.2lf m\n", Stbverf_Klasse(oi[19]), od[18]);
    else
      std::fprintf(file, " DIN 4102-4, Tabelle 31:  FWK %s, l╬\\col,fi╬r = %.2lf m\n", Stbverf_Klasse(oi[19]), od[18]);
    return;
  }
  const bool vornorm = s[0] == 1;
  const bool fest = oi[2] != 0;  // given temperatures: no profile
  // Heating, exposure, duration, moisture and conductivity describe a temperature calculation, so
  // they are left out when the temperatures are given.
  if (!fest) {
    switch (s[1]) {
      case 1: std::fprintf(file, " Isothermenmeth. (░╬\\crit╬r = %.0lf°C),", od[17]); break;
      case 2: std::fprintf(file, " mod. Zonenmethode (%d Zonen),", oi[8]); break;
      case 3: std::fprintf(file, " mod. Zonenmethode n. Zilch/Müller/Reitmayer (%d Zonen),", oi[8]); break;
      default: std::fprintf(file, " Zonenmethode (%d Zonen),", oi[8]); break;
    }
    // The exposed sides are a bit mask: 1 top, 2 bottom, 4 left, 8 right. A value of 5 gives
    // "oben, links,", where the final comma leads on to the next line.
    std::fprintf(file, " Beflammung von%s%s%s%s\n", (oi[5] & 1) ? " oben," : "", (oi[5] & 2) ? " unten," : "",
                 (oi[5] & 4) ? " links," : "", (oi[5] & 8) ? " rechts," : "");
    if (vornorm) std::fputs(" Vornorm,", file);
    std::fprintf(file, " Branddauer %d min,", oi[4]);
    std::fprintf(file, " Betonfeuchte %.1lf%%,", od[6]);
    // The preliminary standard leaves the conductivity to the national document.
    if (vornorm)
      std::fputs(" Grenze der thermischen Leitfähigkeit s. NAD", file);
    else
      std::fprintf(file, " %s Grenze der thermischen Leitfähigkeit", oi[3] ? "obere" : "untere");
    std::fputs("\n", file);
  }
  std::fprintf(file, "%s Normalbeton mit %shaltigen Zuschlägen, ╦ = %.0lf kg/m╬/3╬r,", ind,
               oi[7] ? "kalkstein" : "quarz", od[20]);
  std::fprintf(file, " %ser Bewehrungsstahl", oi[15] ? "kaltverformt" : "warmgewalzt");
  // The structurally inactive edge comes from a different slot when temperatures are given. Values
  // up to 0.01 cm count as none and are not mentioned.
  const double rand = fest ? od[12] : od[14];
  if (rand > 0.01) std::fprintf(file, ", statisch unwirksamer Rand a╬\\z╬r = %.2lf cm", rand);
  std::fputs("\n", file);
  // Given temperatures are printed as numbers. Otherwise the assumption depends on the method: the
  // coldest point for the isotherm method, the integrated thermal strains for the others.
  if (fest)
    std::fprintf(file, " Temperaturen Beton ░╬\\c╬r = %.0lf°C, Stahl ░╬\\s╬r = %.0lf°C\n", od[10], od[11]);
  else if (s[1] == 1)
    std::fprintf(file, "%s Annahme: Betontemperatur des kältesten Querschnittspunkts (Punkt M)\n", ind);
  else
    std::fprintf(file, "%s Annahme: Betontemperatur über Integration der thermischen Dehnungen\n", ind);
  // The preliminary standard is tested before the Eurocode flag, so it decides the source even if
  // both apply. After that oi[13] chooses between the simplified and the general rules.
  if (vornorm)
    std::fprintf(file, "%s Festigkeitsabminderung nach DIN ENV 1992-1-2 (Vornorm, 5.97), Anhang A.\n", ind);
  else if (ec2)
    std::fprintf(file, "%s Festigkeitsabminderung nach %s.\n", ind,
                 oi[13] ? "DIN EN 1992-1-2, 4.2.4.2 (Beton) und 4.2.4.3 (Bewehrung)"
                        : "DIN EN 1992-1-2, 3.2.2 (Beton) und 3.2.3 (Bewehrung)");
  else
    std::fprintf(file, " Festigkeitsabminderung mit dem %s Verfahren\n", oi[13] ? "vereinfachten ('Kalt')" : "genauen ('Heiß')");
  if (oi[16]) std::fputs(" thermisch bedingte Vorverformungen nicht berücksichtigen\n", file);
}

// The basic reinforcement by the section: the outer (and inner) area of a
// circle (the pile's own section by its groups), top and bottom of the beams
// and slabs, the groups otherwise, then the spiral; in state II the groups
// break after the third and stop after the eighth.
void Stbverf_Grundbewehrung(FILE* file, const char* ind, int shape, int member, const float* row, const double* b,
                            int n, bool zustand2, const char* anhang) {
  // Either heading takes exactly one string, the indent, so the format can be chosen at run time.
  // The line stays open for the areas, the spiral and the caller's suffix.
  std::fprintf(file, zustand2 ? " %sBerechnung nach Zustand 2 mit Grundbewehrung: " : " %sGrundbewehrung: ", ind);
  // A circle other than the pile prints the outer area even if it is zero, and the inner one in
  // brackets when it exceeds 0.001 cm². b[0] is read without a check, so n must be at least 1.
  if (shape == 4 && member != 6) {
    std::fprintf(file, "A╬\\s0a╬r = %.2f cm╬/2╬r", b[0]);
    if (n > 1 && b[1] > 0.001) std::fprintf(file, "  (A╬\\s0i╬r = %.2f cm╬/2╬r)", b[1]);
  } else if ((member == 0 || member == 1 || member == 3 || member == 7) && n > 1) {
    // The column-like member types take the first two values as top and bottom. With a single
    // value they fall through to the group list instead.
    std::fprintf(file, "A╬\\s0o╬r = %.2f cm╬/2╬r,  A╬\\s0u╬r = %.2f cm╬/2╬r", b[0], b[1]);
  } else {
    for (int g = 0; g < n; ++g) {
      // The first group is printed even at zero. The first later group of no more than 0.001 cm²
      // ends the list, so areas of 5, 0 and 3 print just the 5.
      if (g > 0 && !(b[g] > 0.001)) break;
      // Reached when a ninth group has an area, because the test above has already ended shorter
      // lists. The dots therefore stand for reinforcement that really exists.
      if (zustand2 && g == 8) {
        std::fputs(" ...", file);
        break;
      }
      // In state II a new line starts before groups 4 and 7 (g = 3 and 6), and the indent has to
      // be repeated there.
      if (g > 0) std::fputs(zustand2 && g % 3 == 0 ? ",\n  " : ",  ", file);
      if (zustand2 && g > 0 && g % 3 == 0) std::fputs(ind, file);
      std::fprintf(file, "A╬\\s0%d╬r = %.2f cm╬/2╬r", g + 1, b[g]);
    }
  }
  // The pitch in row[13] is a divisor, so the spiral is written only when it is positive.
  if (shape == 4 && static_cast<int>(row[15]) == 2 && row[13] > 0.0f) {
    const double d = row[11] / 10.0;  // mm -> cm
    // Bar area over pitch, scaled to one metre. A 10 mm bar is 1 cm thick with 0.785 cm², and at a
    // pitch of 10 cm this gives 7.85 cm²/m.
    std::fprintf(file, ",  Wendelbewehrung:  a╬\\sw╬r = %.2f cm╬/2╬r/m", std::numbers::pi * d * d / 4.0 * 100.0 / row[13]);
  }
  // The suffix belongs to the same line, before the line feed. The fatigue check uses it for the
  // basic stirrups.
  std::fputs(anhang, file);
  std::fputs("\n", file);
}

// The reinforcement type's letter and text by the section and value 24 of
// the row; false when the member type has none for the value.
bool Stbverf_Typ_Zeichen(int shape, int member, int a, char* letter, const char** text) {
  // For a circle other than the pile, 1 means outer reinforcement and any other value counts as
  // symmetrical, so this branch cannot fail.
  if (shape == 4 && member != 6) {
    *letter = a == 1 ? 'Z' : 'S';
    *text = a == 1 ? " (Außenbewehrung)" : " (symmetrische Bewehrung)";
    return true;
  }
  // The column-like types know 1 and 0. Other values still succeed, with a dash as the letter and
  // no explanation.
  if (member == 0 || member == 1 || member == 3 || member == 7) {
    *letter = a == 1 ? 'Z' : a == 0 ? 'S' : '-';
    *text = a == 1 ? " (Außenbewehrung)" : a == 0 ? " (symmetrische Bewehrung)" : "";
    return true;
  }
  static const char kLetter[4] = {'C', 'N', 'M', 'O'};
  static const char* const kText[4] = {" (Bewehrung symmetrisch)", " (Bewehrung einachsig)", " (Bewehrung einachsig)",
                                       " (Bewehrung variabel)"};
  // The remaining types index the two tables with the value, so 0 to 3 is checked first. On
  // failure letter and text stay untouched, and callers must preset whatever they print.
  if (a < 0 || a > 3) return false;
  *letter = kLetter[a], *text = kText[a];
  return true;
}

// "Bewehrungstyp X (…)" after the lead.
void Stbverf_Typ(FILE* file, const char* lead, int shape, int member, int a) {
  char letter = '-';
  const char* text = "";
  // Without a letter nothing is written, not even the lead. The line feed is left to the caller.
  if (Stbverf_Typ_Zeichen(shape, member, a, &letter, &text)) std::fprintf(file, "%sBewehrungstyp %c%s", lead, letter, text);
}

// The crack check: method, environment or exposure with the crack width,
// the concrete-age factors, the limit diameters and the first cracking;
// the shortened form names the method and its width only.
void Stbverf_Riss(FILE* file, const char* ind, const int* s, bool neu, bool f60, bool ec2, int shape, int member,
                  const float* row, int norm, bool kurz) {
  auto code = [&](int c) { return Get_Bemessungswert(row, norm, c); };
  // The new norms carry the crack width under code 59, the old one in column 53 of the row.
  const double breite = neu ? code(59) : row[53];
  const int r = static_cast<int>(row[33]);
  // The short form is complete in one line and returns before the age factors, diameters and first
  // cracking. The environment row counts from 0 and is printed from 1.
  if (kurz) {
    std::fputs("Rissnachweis", file);
    if (s[0] == 2)
      std::fprintf(file, " nach Heft 400, DAfStb: Rissbreite %.2f mm", breite);
    else if (s[0] == 3)
      std::fprintf(file, " nach Beton- und Stahlbetonbau 80: Rissbreite %.2f mm", breite);
    else
      std::fprintf(file, " nach DIN 1045: Umweltbedingung nach Tabelle 10, Zeile %d", r + 1);
    std::fputs("\n", file);
    return;
  }
  if (s[0] == 1 || s[0] == 4) {
    if (!neu) {
      std::fputs("Verfahren nach DIN 1045, 17.6", file);
      // Rows 0 to 3 belong to table 10 with 0.40 mm for the first and 0.25 mm for the rest. Row 4
      // gives 0.20 mm, and anything above it 0.15 mm.
      if (r < 4)
        std::fprintf(file, ", Umweltbedingung nach Tabelle 10, Zeile %d, w╬\\cal╬r = %s mm", r + 1, r == 0 ? "0.40" : "0.25");
      else
        std::fprintf(file, ", Umweltbedingung nach Tabelle 17.6-1, Heft 400, DAfStb, w╬\\cal╬r = %s mm",
                     r == 4 ? "0.20" : "0.15");
    } else {
      std::fputs(ec2 ? "Verfahren nach EC 2, 7.3" : f60 ? "Verfahren nach DIN-Fb 102, 4.4.2" : "Verfahren nach DIN 1045-1, 11.2",
                 file);
      std::fputs(s[0] == 1 ? " (ohne direkte Berechnung)" : " (direkte Berechnung)", file);
      // A negative class means the width was given directly. Otherwise the class implies it: 0
      // gives 0.40 mm, 1 and 2 give 0.30, 3 gives 0.20, 4 gives 0.15 and higher ones 0.10.
      const int c = static_cast<int>(code(39));
      if (c < 0) {
        std::fprintf(file, ", Rissbreite %.2f mm", breite);
      } else if (c <= 2) {
        if (f60)
          std::fputs(", Anforderungsklassen E nach Tabelle 4.118", file);
        else
          std::fprintf(file, ", Expos.-Kl. nach Tab.19, Zeile %d (Stb)", c + 1);
        std::fprintf(file, ", w╬\\k╬r = %s mm", c == 0 ? "0.40" : "0.30");
      } else if (c == 3) {
        std::fprintf(file, ", Anforderungskl. A-D nach Tab.%s, w╬\\k╬r = 0.20 mm", f60 ? "4.118" : "18");
      } else {
        std::fprintf(file, ", geringere Rissbreiten: w╬\\k╬r = %s mm", c == 4 ? "0.15" : "0.10");
      }
    }
    std::fputs("\n", file);
  } else if (s[0] == 2 || s[0] == 3) {
    std::fputs(s[0] == 2 ? "Verfahren nach Heft 400, DAfStb" : "Verfahren nach Beton- und Stahlbetonbau 80", file);
    // The bond quality is a flag, with any nonzero whole number meaning poor bond. It too comes
    // from the row or from the code, depending on the norm.
    const double verbund = neu ? code(40) : row[34];
    std::fprintf(file, ", Rissbreite %.2f mm, %s Verbundeigenschaften\n", breite,
                 static_cast<int>(verbund) != 0 ? "schlechte" : "gute");
  }
  std::fprintf(file, " %sFaktoren zur Berücksichtigung des Betonalters k╬\\zt╬r = %.2f,  k╬\\zt0╬r = %.2f\n", ind, code(103),
               code(178));
  // Limit diameters: groups 1 to 4 lie bottom left, bottom right, top
  // right, top left.
  std::fprintf(file, " %sGrenzdurchmesser ", ind);
  // A circle has a single limit, and the column-like types show one for top and one for bottom.
  // The others list four, with the codes ordered to match the group numbers and not ascending.
  if (shape == 4)
    std::fprintf(file, "d╬\\s╬r = %.0f mm", code(62));
  else if (member == 0 || member == 1 || member == 3 || member == 7)
    std::fprintf(file, "d╬\\so╬r = %.0f mm, d╬\\su╬r = %.0f mm", code(60), code(62));
  else {
    const int ds[4] = {62, 63, 61, 60};
    for (int g = 0; g < 4; ++g) std::fprintf(file, "%sd╬\\s%d╬r = %.0f mm", g ? ", " : "", g + 1, code(ds[g]));
  }
  std::fputs("\n", file);
  if (!neu) {
    // The old norm keeps the kind of restraint in the row. Below 1 no minimum reinforcement for
    // restraint was determined. The return keeps the new norms' codes out of this text.
    const int z = static_cast<int>(row[99]);
    if (z < 1)
      std::fprintf(file, " %sHinweis: keine Ermittlung der Mindestbewehrung infolge Zwang !\n", ind);
    else
      std::fprintf(file, " %sErstrissbildung %s\n", ind, z == 1 ? "aus Zugzwang" : z == 2 ? "aus Biegezwang" : "ohne Zwang");
    return;
  }
  // The new norms' first cracking (its kind, restraint from within below
  // 4), the limitation's age factor, slow hardening and the load duration.
  const int c = static_cast<int>(code(100));
  // Codes from 11 carry the same kinds raised by 10, without the restraint being self-induced.
  // Both 2 and 12 are bending restraint, but only 2 adds "(selbst induz.)".
  const int art = c < 4 ? c : c - 10;
  if (c >= 1)
    std::fprintf(file, " %sErstrissbildung %s%s\n", ind,
                 art == 1 ? "aus Zugzwang" : art == 2 ? "aus Biegezwang" : "ohne Zwang",
                 c <= 3 && (art == 1 || art == 2) ? " (selbst induz.)" : "");
  if (static_cast<int>(code(117)) != 0)
    std::fprintf(file, " %sFür die Begrenzung der Rissbreite gilt k╬\\zt0╬r = %.2f\n", ind, code(178));
  if (static_cast<int>(code(150)) != 0) std::fprintf(file, " %sLangsam erhärtender Beton (Reduktion der Mindestbewehrung)\n", ind);
  std::fprintf(file, " %s%sfristige Lasteinwirkung\n", ind, static_cast<int>(code(138)) != 0 ? "Kurz" : "Lang");
}

// The stirrups' steel as the material line names it.
const char* Stbverf_Buegelstahl(bool neu, const float* row, double code37, int grade_kind) {
  // The old norm's column is already a grade index. The new norms' value must first be mapped with
  // the grade kind, and lattice girders are named here because they are no stirrup grade of the
  // list.
  if (!neu) return Get_Stahl_Name(static_cast<int>(row[27]));
  const int stirrup = Map_Stahlguete_Index(static_cast<int>(code37), grade_kind);
  if (stirrup == kStahlGittertraeger) return " Gitterträger";
  return Stbverf_Name(Get_Stahl_Name(stirrup));
}

}  // namespace

// Returns 0 before anything is written when a required pointer is missing or when shape or member
// type has no text. The indent, the basic reinforcement and the fire arrays may be null, in which
// case their parts are left out.
int Write_Bemessungsverfahren(FILE* file, const char* indent, const Stb_Nachweis* nw, const SectionHeader* h,
                              const float* row, const double* basis, int n, int mode, const int* fire_int,
                              const double* fire_real) {
  if (!file || !nw || !h || !row) return 0;
  if (h->shape < 0 || h->shape == 99) return 0;
  const int member = h->member_kind;
  // The full text has no form for member type 5 or types above 7. The other modes accept them.
  if (mode == 1 && (member == 5 || member > 7)) return 0;
  const char* ind = indent ? indent : "";
  // Must stay a named object at function level: it has to outlive the title output further down,
  // which changes the switch.
  Stbverf_Edition keep;
  // The decoder rewrites kind in place and returns whether a new norm applies. The norm itself is
  // looked up from the undecoded nw->code in a separate step.
  int kind = nw->code, f60 = 0, ec2 = 0, spare = 0, f90 = 0;
  const int neu = Decode_Nachweistyp(&kind, &f60, &ec2, &spare, &f90);
  int grade_kind = 0;
  const int norm = Get_Nachweistyp_Norm(nw->code, &grade_kind);
  // Taken before the kinds are merged below. Afterwards 11 looks like the cold design 1 and 17
  // like 7, and this flag alone tells them apart.
  const bool fire = kind == 11 || kind == 17;
  if (kind == 9 || kind == 11) kind = 1;
  if (kind == 17) kind = 7;
  const int* s = nw->settings;
  auto code = [&](int c) { return Get_Bemessungswert(row, norm, c); };
  // The safety factors are printed for the old norm only, so the new norms get a neutral 1.0 and
  // the stored factors are not read.
  const double gamma_b = neu ? 1.0 : nw->factors[0], gamma_s = neu ? 1.0 : nw->factors[1];
  // Three conditions must meet: a design that is not for fire, the shear option switched on and a
  // nonzero shear value under code 20. The stirrup steel and all shear text depend on it.
  const bool shear = kind == 1 && !fire && s[0] != 0 && code(20) != 0.0;
  // 3. The standard.
  if (mode == 1 && !fire) {
    int e = 4, vmin = 3;
    Stbverf_Optionen(member, &e, &vmin);
    const int option = s[e];
    // The edition has to be switched before the title is fetched, because the title depends on it.
    // The guard above puts the previous edition back.
    Set_Norm_Edition_Flag(Get_Ausgabe_Schalter(option, f60));
    std::fprintf(file, " %s%s\n", ind, Get_Norm_Title(norm, 1, 0));
  }
  // 4. Materials.
  const bool unbewehrt = neu && code(38) < -0.1;
  if (!neu) {
    std::fprintf(file, " %sMaterial:%s,%s", ind, Get_Beton_Name(static_cast<int>(row[25])),
                 Get_Stahl_Name(static_cast<int>(row[26])));
    if (shear) std::fprintf(file, " (Biegung),%s (Schub)", Get_Stahl_Name(static_cast<int>(row[27])));
    std::fputs("\n", file);
  } else {
    std::fprintf(file, " %sMaterial:", ind);
    int leicht = 0;
    const int grade = Map_Betonguete_Index(static_cast<int>(code(35)), grade_kind, &leicht);
    if (grade == kBetonFrei) leicht = code(55) < 2200.0;
    const int steel = Map_Stahlguete_Index(static_cast<int>(code(36)), grade_kind);
    // Grades from the list print their name, and those from 5 to 15 add the density if they are
    // lightweight. A free concrete has no name, so its density, strengths and strains are written
    // out.
    if (grade < 5) {
      std::fprintf(file, "%s,", Get_Beton_Name(grade));
    } else if (grade < 16 && leicht) {
      std::fprintf(file, "%s (Leichtbeton %s╬\\c╬r = %.0f kg/m╬/3╬r),", Get_Beton_Name(grade), "╦", code(55));
    } else if (grade < kBetonFrei) {
      std::fprintf(file, "%s,", Get_Beton_Name(grade));
    } else {
      std::fprintf(file,
                   "\n %s Beton mit %s╬\\c╬r = %.0f kg/m╬/3╬r, f╬\\ck╬r = %.1f MN/m╬/2╬r, %s = %.3f, %s╬\\c2╬r = %.1f%s, "
                   "%s╬\\c2u╬r = %.1f%s, n╬\\c╬r = %.2f,\n %s E╬\\cm╬r = %.1f MN/m╬/2╬r, f╬\\ctm╬r = %.1f MN/m╬/2╬r",
                   ind, "╦", code(55), code(86), "║", code(87), "¥", code(88), "ë", "¥", code(89), "ë", code(90), ind,
                   code(106), code(216));
      // The nonlinear law of the deformation analyses uses the mean strength.
      if (kind != 1 && s[1] == 1) {
        // The mean strength comes from code 86 and the density, the peak strain from the grade as
        // well. The plasticity number then needs both, so the order of these calls matters.
        const double fcm = Calc_fcm(norm, code(86), code(55));
        const double eps_c1 = Calc_Eps_c1(norm, grade, code(86), code(55), nullptr);
        std::fprintf(file, "\n %s f╬\\cm╬r = %.1f MN/m╬/2╬r, k = %.2f, %s╬\\c1╬r = %.1f%s", ind, fcm,
                     Calc_Plastizitaetszahl_k(norm, fcm, code(106), eps_c1), "¥", eps_c1, "ë");
      }
      // The semicolon separates concrete and steel on the same line. A free steel begins with a
      // line feed of its own and needs none.
      if (steel < kStahlFrei) std::fputs("; ", file);
    }
    if (unbewehrt) {
      std::fputs(" unbewehrt\n", file);
      // Creep under 212, shrinkage under 213, as the drivers take them when
      // the integer option 148 asks for them.
      if (kind != 1 && !fire && static_cast<int>(code(148)) != 0)
        std::fprintf(file, " %s Verformungsberechnungen: Kriechbeiwert %.2f, Schwinddehnung %s╬\\cs╬r = %.3f%s\n", ind,
                     code(212), "¥", code(213), "ë");
    } else {
      if (steel < kStahlFrei)
        std::fputs(Stbverf_Name(Get_Stahl_Name(steel)), file);
      else
        std::fprintf(file,
                     "\n %s Betonstahl mit f╬\\yk╬r = %.1f MN/m╬/2╬r, f╬\\tk╬r = %.1f MN/m╬/2╬r, %s╬\\su╬r = %.1f%s, "
                     "E╬\\s╬r = %.1f MN/m╬/2╬r",
                     ind, code(91), code(92), "¥", code(93), "ë", code(94));
      if (shear) {
        const int stirrup = Map_Stahlguete_Index(static_cast<int>(code(37)), grade_kind);
        // One steel covers bending and shear if both map to the same grade. A freely defined
        // stirrup steel also takes this wording, since it has no grade name to print.
        if (stirrup == steel || stirrup >= kStahlFrei)
          std::fputs(" (Biegung+Schub)", file);
        else if (stirrup == kStahlGittertraeger)
          std::fputs(" (Biegung), Gitterträger (Schub)", file);
        else
          std::fprintf(file, " (Biegung),%s (Schub)", Stbverf_Name(Get_Stahl_Name(stirrup)));
      }
      std::fputs("\n", file);
    }
  }
  // 5.–6. The bending design.
  const char* literatur = s[1] == 1 ? "BK'85 (Heft 320, DAfStb)" : "Heft 400, DAfStb";
  const bool kurz = mode != 1;  // the shortened text of the other modes
  // The short form prints the basic reinforcement in the middle of the bending text. This mark
  // stops the general block further down from printing it again.
  bool basis_geschrieben = false;
  if (kind == 1) {
    std::fputs(member == 1 ? "Bemessung" : "Biegebemessung", file);
    if (fire) {
      std::fputs(" (Brandschutz)", file);
    } else if (!neu) {
      // A factor of 0 or less stands for a safety factor that varies, so a word is printed instead
      // of a number.
      if (gamma_b > 0.0)
        std::fprintf(file, " (%s╬\\b╬r = %.2f)", "└", gamma_b);
      else
        std::fprintf(file, " (%s╬\\b╬r variabel)", "└");
    }
    if (kurz) {
      // In the short form the shear design joins the same heading. The colon that closes it
      // follows after this, whether or not there is shear.
      if (shear) std::fprintf(file, " und Schubbemessung (%s╬\\s╬r = %.2f,%s)", "└", gamma_s, Stbverf_Buegelstahl(neu, row, code(37), grade_kind));
      std::fputs(":", file);
      std::fprintf(file, "\n %s%s, %sglied\n", ind, static_cast<int>(row[16]) == 1 ? "Symmetrische Bewehrung" : "Zugbewehrung",
                   static_cast<int>(row[17]) == 2 ? "Druck" : "Biege");
      if (basis && n > 0 && !unbewehrt) {
        Stbverf_Grundbewehrung(file, ind, h->shape, member, row, basis, n, false, "");
        basis_geschrieben = true;
      }
      if (shear) {
        std::fprintf(file, " %sSchubbemessung: ggf. Nachweis der Hauptdrucksp. nach %s", ind, literatur);
        // The lever arm note needs both the option and a member classed as a flexural one (1) in
        // row[32].
        if (s[2] && static_cast<int>(row[32]) == 1)
          std::fprintf(file, "\n %sAnnahme: Biegeglied im Zustand 2 (z = 7./8. h╬\\stat╬r)", ind);
        std::fputs("\n", file);
      }
    } else {
      std::fputs(":", file);
      if (unbewehrt) {
        std::fputs(" Nachweis für unbewehrten Beton\n", file);
      } else {
        Stbverf_Typ(file, " ", h->shape, member, static_cast<int>(row[24]));
        // For fire nothing is said about minimum reinforcement. The line feed after the branches
        // still closes the line with the reinforcement type.
        if (fire) {
        } else if (!neu) {
          std::fputs(static_cast<int>(row[32]) == 2 ? ", Druckglied (min A╬\\s╬r=0.8%*A╬\\b,stat╬r)"
                                                     : ", Biegeglied (keine Mindestbew.)",
                     file);
        } else if (s[1] && static_cast<int>(code(38)) > 0) {
          const int m = static_cast<int>(code(38));
          std::fprintf(file, ", Mindestbewehrung%s",
                       m == 2 ? " (für Träger)" : m == 3 ? " (für Stützen)" : " (Träger/Stütze)");
        }
        std::fputs("\n", file);
      }
    }
    // Both arrays are needed because the fire text reads from each without a check. The Eurocode
    // wording is used if either of the two norm flags is set.
    if (fire && fire_int && fire_real) Stbverf_Brand(file, ind, s, ec2 || f90, fire_int, fire_real);
    // 7. Shear.
    if (!kurz && shear && !unbewehrt && neu) {
      int e = 4, vmin = 3;
      // Looked up again because the earlier indices are local to the title block. Here the second
      // index is the one that is needed.
      Stbverf_Optionen(member, &e, &vmin);
      std::fprintf(file, " %sSchubbemessung: %s", ind,
                   (s[1] || static_cast<int>(row[124]) != 0) ? "mit Mindestbewehrung, " : "ohne Mindestbewehrung, ");
      // An angle of 0 is no real angle but the request for the smallest permitted one, so
      // "(minimal)" is added.
      const int theta = static_cast<int>(code(104));
      std::fprintf(file, "Druckstrebenwinkel %s = %d°%s%s", "╩", theta, theta == 0 ? " (minimal)" : "",
                   code(134) != 0.0 ? ", vereinfachte Annahme" : "");
      std::fprintf(file, "\n  %sInnerer Hebelarm ", ind);
      if (!s[2]) {
        std::fputs("z aus Biegebemessung\n", file);
      } else {
        std::fprintf(file, "z = 0.9 d %s d - 2 c╬\\v,D╬r, ", "¾");
        // A cover above 0.1 cm was given and is printed. Otherwise the text names the default of 3
        // cm, for member types other than 2 and 4 together with its relation to the compression
        // side.
        if (code(209) > 0.1)
          std::fprintf(file, "Annahme: c╬\\v,D╬r = %.1lf cm", code(209));
        else
          std::fprintf(file, "Annahme: c╬\\v,D╬r = %s3 cm", (member != 2 && member != 4) ? "h╬\\s,Druckseite╬r - 0.5 cm ¾ " : "");
        if (ec2 || f90) std::fputs(" (nur NA-DE)", file);
        std::fputs("\n", file);
      }
      // The option works inversely: 0 means that the minimum is to be kept, and any other value
      // suppresses the note.
      if (s[vmin] == 0) std::fprintf(file, "  %sDer Mindestwert von V╬\\Rdct╬r soll eingehalten werden.\n", ind);
      // Value 2 under code 20 is a special case of the shear design. The hints on longitudinal
      // reinforcement and on the stirrup angle are tied to it, and angles up to 1° count as not
      // given.
      if (static_cast<int>(code(20)) == 2) {
        if (code(107) != 0.0)
          std::fprintf(file, "  %sZur Vermeidung von Schubbewehrung ist ggf. die Längsbewehrung zu erhöhen.\n", ind);
        if (code(115) > 1.0) std::fprintf(file, "  %sWinkel der Querkraftbewehrung %s = %.0f°\n", ind, "║", code(115));
      }
      if (static_cast<int>(code(113)) != 0) {
        static const char* const kFuge[4] = {"sehr glatt", "glatt", "rau", "verzahnt"};
        const int f = static_cast<int>(code(114));
        // The roughness indexes a table of four words. A value outside 0 to 3 is shown as the
        // first one, "sehr glatt", so the table is not overrun.
        std::fprintf(file, "  %sFuge: Oberflächenbeschaffenheit %s%s\n", ind, kFuge[f >= 0 && f <= 3 ? f : 0],
                     static_cast<int>(code(136)) != 0 ? ", Zugfuge" : "");
      }
      const double asb0 = row[180];
      if (asb0 > 0.01) std::fprintf(file, "  %sGrundbewehrung: a╬\\sq0╬r = %.2f cm╬/2╬r/m\n", ind, asb0);
      std::fprintf(file, "  %sBei angehängten Lasten ist die Aufhängebewehrung separat zu ermitteln.\n", ind);
    } else if (!kurz && shear && !unbewehrt) {
      // DIN 1045 (1988): beam or slab, the slab's limit of the stirrups by
      // its span reinforcement, the check of the principal stresses and the
      // shear coverage.
      std::fprintf(file, " %sSchubbemessung (%s╬\\s╬r = %.2f): ", ind, "└", gamma_s);
      if (static_cast<int>(row[17]) == 2) {
        // Curtailed span reinforcement changes two things in this line: the added words and the
        // factor, k2 instead of k1.
        const bool gestaffelt = row[28] != 0.0f;
        std::fprintf(file, "Platte%s", gestaffelt ? ", gestaffelte Feldbewehrung" : "");
        std::fprintf(file, ", Schubbewehrung für %s╬\\0╬r > k╬\\%d╬r %s╬\\011╬r\n %s", "Í", gestaffelt ? 2 : 1, "Í", ind);
      } else {
        std::fputs("Balken, ", file);
      }
      std::fprintf(file, "ggf. Nachweis der Hauptdrucksp. nach %s\n  %s", literatur, ind);
      if (s[2] && static_cast<int>(row[32]) == 1) std::fputs("Annahme: Biegeglied im Zustand 2, ", file);
      // 1 is full shear coverage, 2 full coverage in shear zone 2, and everything else is printed
      // as reduced coverage.
      const int deckung = static_cast<int>(row[29]);
      std::fputs(deckung == 1   ? "volle Schubdeckung"
                 : deckung == 2 ? "volle Schubdeckung im Schubbereich 2"
                                : "verminderte Schubdeckung",
                 file);
      if (row[31] != 0.0f) std::fputs(", Fertigteil mit Ortbetonergänzung", file);
      std::fputs("\n", file);
    }
  }
  // 9. Serviceability.
  const char* anhang = "";
  // The suffix pointer may refer to this buffer, so it is declared at function level to live until
  // the basic reinforcement is written.
  char asb0_text[64] = "";
  if (kind == 2 || kind == 3 || kind == 4) {
    if (!kurz) {
      Stbverf_Typ(file, "", h->shape, member, static_cast<int>(row[24]));
      std::fputs("\n", file);
    }
    if (kind == 2) {
      Stbverf_Riss(file, ind, s, neu, f60 != 0, ec2 || f90, h->shape, member, row, norm, kurz);
    } else if (kind == 3) {
      // The stress range stands under code 56 for the new norms and in column 54 of the row for
      // the old one.
      const double range = neu ? code(56) : row[54];
      if (kurz) {
        std::fprintf(file, "Schwingnachweis: Schwingbreite %.0f MN/m╬/2╬r\n", range);
      } else if (!neu) {
        std::fprintf(file, "Schwingbreite %s%s = %.1f MN/m╬/2╬r\n", "ú", "╠", range);
      } else {
        // Steel and concrete are separate options of the fatigue check and share one line, so the
        // comma is written just when both are on.
        if (s[1]) std::fprintf(file, "Spannungsschwingbreite %s%s╬\\Rsk╬r = %.1f MN/m╬/2╬r", "ú", "╠", range);
        if (s[1] && s[2]) std::fputs(", ", file);
        if (s[2]) {
          // A first loading age of at most 0.1 days counts as not given and is shown as 28 days.
          const double t0 = code(101);
          std::fprintf(file, "Zeitpunkt der Erstbelastung des Betons t╬\\0╬r = %d d", t0 > 0.1 ? static_cast<int>(t0) : 28);
        }
        std::fputs("\n", file);
        // The stirrups' check: its option by the member kind, as the design
        // driver reads it.
        const int option = member == 4 && !(ec2 || f90) ? s[5] : s[4];
        // The stirrup check is mentioned only together with the steel check. It also sets the
        // suffix, so the basic stirrups of row[180] appear later at the end of the basic
        // reinforcement line.
        if (s[1] && option) {
          std::fprintf(file, " %sNachweis der Querkraftbewehrung:  ", ind);
          std::fprintf(file, "Spannungsschwingbreite %s%s╬\\Rsk╬r = %.1f MN/m╬/2╬r\n", "ú", "╠", code(210));
          std::snprintf(asb0_text, sizeof asb0_text, ",  a╬\\sb0╬r = %.2f cm╬/2╬r/m", row[180]);
          anhang = asb0_text;
        }
      }
    } else {
      // The two stress limits are independent, and each is printed if its option is set. With
      // neither, the line says that the check is not carried out.
      if (s[0]) {
        std::fprintf(file, "Betondruckspannung lim %s╬\\c╬r = %.1f MN/m╬/2╬r", "╠", code(57));
        if (s[1]) std::fprintf(file, ",  Stahlzugspannung lim %s╬\\s╬r = %.1f MN/m╬/2╬r", "╠", code(58));
      } else if (s[1]) {
        std::fprintf(file, "Stahlzugspannung lim %s╬\\s╬r = %.1f MN/m╬/2╬r", "╠", code(58));
      } else {
        std::fputs("nicht geführt !", file);
      }
      std::fputs("\n", file);
    }
  }
  // A hot design of kind 1 has already written its fire text in the bending block. This call
  // serves kind 7, to which the fire code 17 was mapped.
  if (kind == 7 && fire && fire_int && fire_real) Stbverf_Brand(file, ind, s, ec2 || f90, fire_int, fire_real);
  // 8. The basic reinforcement.
  const bool zustand2 = kind == 7 || kind == 8;
  // The suffix goes out with this line, so it does not appear if there is no basic reinforcement
  // to write.
  if (basis && n > 0 && !unbewehrt && !basis_geschrieben)
    Stbverf_Grundbewehrung(file, ind, h->shape, member, row, basis, n, zustand2, anhang);
  // 10. The concrete law of the state II analysis.
  if (zustand2 && neu)
    std::fprintf(file, " %sDie Spannungsdehnungslinie des Betons zur Schnittgrößenermittlung wird %s angenommen.\n", ind,
                 (ec2 || f90) ? "nach 3.1.7" : f60 ? "nach 4.2.1.3.3 b)" : "nach 9.1.6");
  // 11. Outside the pile a design of the verification's forces comes first;
  // it may raise the reinforcement the verification starts from.
  if (kind == 1 && !fire && member != 6 && !unbewehrt) {
    std::fprintf(file, " %sZur Kontrolle der Grundbewehrung erfolgt vorab eine Bemessung der Nachweis-Schnittgrößen - \n", ind);
    std::fprintf(file, " %sder Startvektor der Bewehrung wird ggf. angepasst", ind);
    // The dash is preset because the lookup may find no letter and its result is not tested. The
    // explanatory text is fetched but not printed here.
    char letter = '-';
    const char* text = nullptr;
    Stbverf_Typ_Zeichen(h->shape, member, static_cast<int>(row[24]), &letter, &text);
    std::fprintf(file, " (Bemess. mit Bew.-Typ %c, ohne Mindestbew.)\n", letter);
  }
  // 12. How the combinations are treated.
  if (kind == 2 || kind == 4)
    std::fprintf(file,
                 " %sDer Nachweis wird extremierungsweise geführt; die Teilergebnisse werden anschließend extremiert.\n",
                 ind);
  else if (kind == 3)
    std::fprintf(file, " %sDer Nachweis wird für alle Lastkombinationen zusammen geführt.\n", ind);
  // 1 means that the input was accepted and the text written. The result of the individual file
  // writes is not part of it.
  return 1;
}
