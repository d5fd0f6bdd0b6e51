#include "stbem/stbverf.h"

#include <cmath>
#include <cstring>

#include "material/stbmat.h"
#include "material/stbwerte.h"
#include "nad/normflag.h"
#include "nad/normtitle.h"
#include "stbem/bemwerte.h"
#include "stbem/gradmap.h"
#include "stbem/nachweistyp.h"

namespace {

// The edition switch of the standard titles comes back as it was.
struct Stbverf_Edition {
  int saved = Get_Norm_Edition_Flag();
  ~Stbverf_Edition() { Set_Norm_Edition_Flag(saved); }
};

// A grade name without the blanks that pad it for the lists.
const char* Stbverf_Name(const char* name) {
  static char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s", name ? name : "");
  for (size_t n = std::strlen(buffer); n > 0 && buffer[n - 1] == ' '; --n) buffer[n - 1] = '\0';
  return buffer;
}

// Option indices by member type: edition, the minimum V_Rd,ct note.
void Stbverf_Optionen(int member, int* edition, int* vmin) {
  switch (member) {
    case 0: *edition = 5, *vmin = 4; break;
    case 2: *edition = 6, *vmin = 5; break;
    case 4:
    case 6: *edition = 5, *vmin = 4; break;
    default: *edition = 4, *vmin = 3; break;
  }
}

}  // namespace

int Write_Bemessungsverfahren(FILE* file, const char* indent, const Stb_Nachweis* nw, const SectionHeader* h,
                              const float* row, const double* basis, int n, int mode) {
  if (!file || !nw || !h || !row) return 0;
  if (h->shape < 0 || h->shape == 99) return 0;
  const int member = h->member_kind;
  if (mode == 1 && (member == 5 || member > 7)) return 0;
  const char* ind = indent ? indent : "";
  Stbverf_Edition keep;
  int kind = nw->code, f60 = 0, ec2 = 0, spare = 0, f90 = 0;
  const int neu = Decode_Nachweistyp(&kind, &f60, &ec2, &spare, &f90);
  int grade_kind = 0;
  const int norm = Get_Nachweistyp_Norm(nw->code, &grade_kind);
  if (kind == 9) kind = 1;
  // Fire and the state II kinds are not described yet.
  if (kind == 11 || kind == 17 || kind == 7 || kind == 8) return 0;
  const int* s = nw->settings;
  auto code = [&](int c) { return Get_Bemessungswert(row, norm, c); };
  const double gamma_b = neu ? 1.0 : nw->factors[0], gamma_s = neu ? 1.0 : nw->factors[1];
  const bool shear = kind == 1 && s[0] != 0 && code(20) != 0.0;
  // 3. The standard.
  if (mode == 1) {
    int e = 4, vmin = 3;
    Stbverf_Optionen(member, &e, &vmin);
    const int option = s[e];
    Set_Norm_Edition_Flag(f60 ? 0 : option == 2 ? 0 : 1);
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
      if (steel < kStahlFrei) std::fputs("; ", file);
    }
    if (unbewehrt) {
      std::fputs(" unbewehrt\n", file);
      if (kind != 1 && code(148) != 0.0)
        std::fprintf(file, " %s Verformungsberechnungen: Kriechbeiwert %.2f, Schwinddehnung %s╬\\cs╬r = %.3f%s\n", ind,
                     code(213), "¥", code(212), "ë");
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
  if (kind == 1) {
    std::fputs(member == 1 ? "Bemessung" : "Biegebemessung", file);
    if (!neu) {
      if (gamma_b > 0.0)
        std::fprintf(file, " (%s╬\\b╬r = %.2f)", "└", gamma_b);
      else
        std::fprintf(file, " (%s╬\\b╬r variabel)", "└");
    }
    std::fputs(":", file);
    if (unbewehrt) {
      std::fputs(" Nachweis für unbewehrten Beton\n", file);
    } else {
      const int a = static_cast<int>(row[24]);
      if (member == 0 || member == 1 || member == 3 || member == 7) {
        std::fprintf(file, " Bewehrungstyp %c%s", a == 1 ? 'Z' : a == 0 ? 'S' : '-',
                     a == 1 ? " (Außenbewehrung)" : a == 0 ? " (symmetrische Bewehrung)" : "");
      } else {
        static const char kLetter[4] = {'C', 'N', 'M', 'O'};
        static const char* const kText[4] = {" (Bewehrung symmetrisch)", " (Bewehrung einachsig)",
                                             " (Bewehrung einachsig)", " (Bewehrung variabel)"};
        if (a >= 0 && a <= 3) std::fprintf(file, " Bewehrungstyp %c%s", kLetter[a], kText[a]);
      }
      if (!neu) {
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
    // 7. Shear.
    if (shear && !unbewehrt && neu) {
      int e = 4, vmin = 3;
      Stbverf_Optionen(member, &e, &vmin);
      std::fprintf(file, " %sSchubbemessung: %s", ind,
                   (s[1] || static_cast<int>(row[124]) != 0) ? "mit Mindestbewehrung, " : "ohne Mindestbewehrung, ");
      const int theta = static_cast<int>(code(104));
      std::fprintf(file, "Druckstrebenwinkel %s = %d°%s%s", "╩", theta, theta == 0 ? " (minimal)" : "",
                   code(134) != 0.0 ? ", vereinfachte Annahme" : "");
      std::fprintf(file, "\n  %sInnerer Hebelarm ", ind);
      if (!s[2]) {
        std::fputs("z aus Biegebemessung\n", file);
      } else {
        std::fprintf(file, "z = 0.9 d %s d - 2 c╬\\v,D╬r, ", "¾");
        if (code(209) > 0.1)
          std::fprintf(file, "Annahme: c╬\\v,D╬r = %.1lf cm", code(209));
        else
          std::fprintf(file, "Annahme: c╬\\v,D╬r = %s3 cm", (member != 2 && member != 4) ? "h╬\\s,Druckseite╬r - 0.5 cm ¾ " : "");
        if (ec2 || f90) std::fputs(" (nur NA-DE)", file);
        std::fputs("\n", file);
      }
      if (s[vmin] == 0) std::fprintf(file, "  %sDer Mindestwert von V╬\\Rdct╬r soll eingehalten werden.\n", ind);
      const double asb0 = row[180];
      if (asb0 > 0.01) std::fprintf(file, "  %sGrundbewehrung: a╬\\sq0╬r = %.2f cm╬/2╬r/m\n", ind, asb0);
      std::fprintf(file, "  %sBei angehängten Lasten ist die Aufhängebewehrung separat zu ermitteln.\n", ind);
    } else if (shear && !unbewehrt) {
      std::fprintf(file, " %sSchubbemessung (%s╬\\s╬r = %.2f): %s\n", ind, "└", gamma_s,
                   static_cast<int>(row[17]) == 2 ? "Platte" : "Balken");
    }
  }
  // 9. Serviceability.
  if (kind == 2) {
    std::fputs("Rissnachweis: ", file);
    if (s[0] == 1 || s[0] == 4) {
      std::fputs(!neu ? "Verfahren nach DIN 1045, 17.6"
                 : (ec2 || f90) ? "Verfahren nach EC 2, 7.3"
                 : f60          ? "Verfahren nach DIN-Fb 102, 4.4.2"
                                : "Verfahren nach DIN 1045-1, 11.2",
                 file);
      if (neu) std::fputs(s[0] == 1 ? " (ohne direkte Berechnung)" : " (direkte Berechnung)", file);
      if (neu) std::fprintf(file, ", Rissbreite %.2f mm", code(59));
    }
    std::fputs("\n", file);
    std::fprintf(file, " %sGrenzdurchmesser ", ind);
    const int ds[4] = {62, 63, 61, 60};
    for (int g = 0; g < 4; ++g) std::fprintf(file, "%sd╬\\s%d╬r = %.0f mm", g ? ", " : "", g + 1, code(ds[g]));
    std::fputs("\n", file);
  } else if (kind == 3) {
    if (!neu)
      std::fprintf(file, "Schwingbreite %s%s = %.1f MN/m╬/2╬r\n", "ú", "╠", row[54]);
    else if (s[1])
      std::fprintf(file, "Spannungsschwingbreite %s%s╬\\Rsk╬r = %.1f MN/m╬/2╬r\n", "ú", "╠", code(56));
  } else if (kind == 4) {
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
  // 8. The basic reinforcement.
  if (basis && n > 0 && !unbewehrt) {
    std::fprintf(file, " %sGrundbewehrung: ", ind);
    for (int g = 0; g < n; ++g) {
      if (g > 0 && !(basis[g] > 0.001)) break;
      std::fprintf(file, "%sA╬\\s0%d╬r = %.2f cm╬/2╬r", g ? ",  " : "", g + 1, basis[g]);
    }
    std::fputs("\n", file);
  }
  // 12. How the combinations are treated.
  if (kind == 2 || kind == 4)
    std::fprintf(file,
                 " %sDer Nachweis wird extremierungsweise geführt; die Teilergebnisse werden anschließend extremiert.\n",
                 ind);
  else if (kind == 3)
    std::fprintf(file, " %sDer Nachweis wird für alle Lastkombinationen zusammen geführt.\n", ind);
  (void)gamma_s;
  return 1;
}
