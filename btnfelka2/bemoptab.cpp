#include "btnfelka2/bemoptab.h"

#include <cstdio>
#include <string>
#include <vector>

#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/edbemop.h"
#include "btnfelka2/stbemop.h"
#include "itools/olitab_builder.h"
#include "platform/vukenv.h"

namespace {

struct Bemoptab_Familie {
  int beton, stahl, quer, schub, mindest, riss, spannung;
  double fck, ecm, fyk, es;
};

Bemoptab_Familie Bemoptab_Werte(const Stbemop* o, bool ec2) {
  if (ec2)
    return {o->ec2_betonguete,   o->ec2_stahlguete_laengs, o->ec2_stahlguete_quer, o->ec2_schubbemessung,
            o->ec2_mindestbewehrung, o->ec2_rissnachweis, o->ec2_spannungsnachweis, o->ec2_fck,
            o->ec2_ecm,           o->ec2_fyk,               o->ec2_es};
  return {o->din_betonguete,   o->din_stahlguete_laengs, o->din_stahlguete_quer, o->din_schubbemessung,
          o->din_mindestbewehrung, o->din_rissnachweis, o->din_spannungsnachweis, o->din_fck,
          o->din_ecm,           o->din_fyk,               o->din_es};
}

// A list entry without the blanks around it.
std::string Bemoptab_Eintrag(const char* text) {
  std::string s = text ? text : "";
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

const char* Bemoptab_Ja(int on) { return on ? "ja" : "nein"; }

void Bemoptab_Print(FILE* file, const std::vector<std::string>& names, const std::vector<std::string>& values) {
  Oli_Table_Builder t(static_cast<int>(names.size()));
  t.Text("-Option", 28, 40, names);
  t.Text("-Einstellung", 20, 40, values);
  t.Print(file, 0x20);
}

}  // namespace

void Write_Bemessungsoptionen_Tabelle(FILE* file, int, const Stbemop* o, int kind) {
  if (!o || kind < 30 || kind > 49) return;
  const bool ec2 = kind >= 40;
  const int k = kind % 10;
  const int variant = Get_Bemop_Listenvariante();
  const Bemoptab_Familie f = Bemoptab_Werte(o, ec2);
  std::vector<std::string> names = {"Betongüte", "Betonstahl (Längsbewehrung)"};
  std::vector<std::string> values = {Bemoptab_Eintrag(Get_Betonguete_Text(f.beton, variant)),
                                     Bemoptab_Eintrag(Get_Stahlguete_Text(f.stahl, variant, 0))};
  if (k == 1) {
    names.insert(names.end(), {"Betonstahl (Querbewehrung)", "Schubbemessung", "Mindestbewehrung"});
    values.insert(values.end(), {Bemoptab_Eintrag(Get_Schubstahl_Text(f.quer, variant, 0)), Bemoptab_Ja(f.schub),
                                 Bemoptab_Ja(f.mindest)});
  } else if (k == 2) {
    names.push_back("Rissnachweis");
    values.push_back(Bemoptab_Ja(f.riss));
  } else if (k == 4) {
    names.push_back("Spannungsnachweis");
    values.push_back(Bemoptab_Ja(f.spannung));
  }
  Bemoptab_Print(file, names, values);
}

int Bemop_Freie_Guete(const Stbemop* o, int ec2) {
  if (!o) return 0;
  const int variant = Get_Bemop_Listenvariante();
  const Bemoptab_Familie f = Bemoptab_Werte(o, ec2 != 0);
  const int beton = Get_Betonliste_Frei_Index(variant), stahl = Get_Stahlliste_Frei_Index(variant, 0);
  return (beton >= 0 && f.beton == beton) || (stahl >= 0 && (f.stahl == stahl || f.quer == stahl)) ? 1 : 0;
}

void Write_Materialdaten_DIN1045(FILE* file, const Stbemop* o) { Print_Materialdaten_DIN(file, o); }
void Write_Materialdaten_EC2(FILE* file, const Stbemop* o) { Print_Materialdaten_EC2(file, o); }

namespace {

constexpr const char* kBemoptabKopf = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
constexpr const char* kBemoptabEnde = "#END_OF_TEXT\n";

void Bemoptab_Materialblock(FILE* file, const Stbemop* o, bool ec2) {
  if (!file || !o || !o->bemessen || !(Get_Bemop_Optionsmaske() & (ec2 ? 16 : 4))) return;
  const int variant = Get_Bemop_Listenvariante();
  const std::string beton = Bemoptab_Eintrag(Get_Betonguete_Text(ec2 ? o->ec2_betonguete : o->din_betonguete, variant));
  const std::string stahl =
      Bemoptab_Eintrag(Get_Stahlguete_Text(ec2 ? o->ec2_stahlguete_laengs : o->din_stahlguete_laengs, variant, 0));
  std::fputs(kBemoptabKopf, file);
  if (ec2)
    std::fprintf(file, " Materialdaten des Betons: %s,  Rohdichte ╦╬\\c╬r = %.0lf kg/m·\n", beton.c_str(),
                 o->ec2_rohdichte);
  else
    std::fprintf(file, " Materialdaten des Betons: %s,  Rohdichte ╦╬\\c╬r = %.0lf kg/m·,  Abminderungsbeiwert ║ = %.3lf\n",
                 beton.c_str(), o->din_rohdichte, o->din_alpha);
  std::fprintf(file,
               "   f╬\\ck╬r = %.1lf MN/m²,  ¥╬\\c2╬r = %.1lf%s,  ¥╬\\c2u╬r = %.1lf%s,  n╬\\c╬r = %.2lf,  E╬\\cm╬r = %.1lf MN/m²,  "
               "f╬\\ctm╬r = %.2lf MN/m²\n",
               ec2 ? o->ec2_fck : o->din_fck, ec2 ? o->ec2_eps_c2 : o->din_eps_c2, "ë",
               ec2 ? o->ec2_eps_c2u : o->din_eps_c2u, "ë", ec2 ? o->ec2_n : o->din_n, ec2 ? o->ec2_ecm : o->din_ecm,
               ec2 ? o->ec2_fctm : o->din_fctm);
  std::fprintf(file, " Materialdaten der Bewehrung: %s\n", stahl.c_str());
  std::fprintf(file, "   f╬\\yk╬r = %.1lf MN/m²,  f╬\\tk╬r = %.1lf MN/m²,  ¥╬\\su╬r = %.1lf%s,  E╬\\s╬r = %.1lf MN/m²\n",
               ec2 ? o->ec2_fyk : o->din_fyk, ec2 ? o->ec2_ftk : o->din_ftk, ec2 ? o->ec2_eps_su : o->din_eps_su, "ë",
               ec2 ? o->ec2_es : o->din_es);
  std::fputs(kBemoptabEnde, file);
}

const char* Bemoptab_Anordnung(int code, const char* null_text, const char* eins_text) {
  return code == 0 ? null_text : code == 1 ? eins_text : "?";
}

void Bemoptab_Grad(FILE* file, const Stbemop* o, bool kappa) {
  std::fprintf(file, " maximaler (rechnerischer) Bewehrungsgrad: max %s = %.2lf%%\n", kappa ? "╦" : "ã",
               o->max_bewehrungsgrad);
}

}  // namespace

void Print_Materialdaten_DIN(FILE* file, const Stbemop* o) { Bemoptab_Materialblock(file, o, false); }
void Print_Materialdaten_EC2(FILE* file, const Stbemop* o) { Bemoptab_Materialblock(file, o, true); }

int Print_Bewehrung_Text(FILE* file, int kind, Stbemop* o) {
  if (!o) return -1;
  if (!o->bemessen) return o->querschnittsart;
  if (o->querschnittsart < 0) o->querschnittsart = kind;
  if (!file) return o->querschnittsart;
  int a = CurOb_Application_Number();
  if (a == 35) a = 33;
  std::fputs(kBemoptabKopf, file);
  const bool kappa = a == 56 || a == 58 || a == 94;
  if (a == 84) {
    std::fputs(" ╬SAbkürzungen für Achsabstände: o = oben,  u = unten,  l = links,  r = rechts\n", file);
    std::fputs(" ╬SAbkürzungen für Bewehrungslagen: ol = oben links,  or = oben rechts,  ul = unten links,  ur = unten rechts\n",
               file);
    std::fprintf(file, " Achsabstände: r╬\\o╬r = %.2lf cm,  r╬\\u╬r = %.2lf cm,  r╬\\l╬r = %.2lf cm,  r╬\\r╬r = %.2lf cm\n",
                 o->achsabstand_oben, o->achsabstand_unten, o->achsabstand_links, o->achsabstand_rechts);
    std::fprintf(file,
                 " Grundbewehrung: A╬\\s0ul╬r = %.2lf cm╬/2╬r,  A╬\\s0ur╬r = %.2lf cm╬/2╬r,  A╬\\s0or╬r = %.2lf cm╬/2╬r,  "
                 "A╬\\s0ol╬r = %.2lf cm╬/2╬r\n",
                 o->grundbewehrung_ul, o->grundbewehrung_ur, o->grundbewehrung_or, o->grundbewehrung_ol);
    const int s = o->bewehrungsanordnung;
    std::fprintf(file, " Bewehrungsanordnung: %s\n",
                 s == 0   ? "vollsymmetrisch"
                 : s == 1 ? "symmetrisch um die n-Achse"
                 : s == 2 ? "symmetrisch um die m-Achse"
                 : s == 3 ? "unsymmetrisch"
                          : "?");
    Bemoptab_Grad(file, o, kappa);
  } else if (a == 56 && o->wendel_oder_querbewehrung) {
    std::fputs(" ╬SAbkürzungen: i = innen (luftseitig),  a = außen (erdseitig),  v = vertikal (lotrecht),  h = horizontal "
               "(waagerecht)\n",
               file);
    std::fprintf(file, " Achsabstände: r╬\\iv╬r = %.2lf cm,  r╬\\ih╬r = %.2lf cm,  r╬\\av╬r = %.2lf cm,  r╬\\ah╬r = %.2lf cm\n",
                 o->achsabstand_unten, o->achsabstand_rechts, o->achsabstand_oben, o->achsabstand_links);
    std::fprintf(file,
                 " Grundbewehrung: A╬\\s0iv╬r = %.2lf cm╬/2╬r,  A╬\\s0ih╬r = %.2lf cm╬/2╬r,  A╬\\s0av╬r = %.2lf cm╬/2╬r,  "
                 "A╬\\s0ah╬r = %.2lf cm╬/2╬r\n",
                 o->grundbewehrung_ur, o->grundbewehrung_ul, o->grundbewehrung_or, o->grundbewehrung_ol);
    std::fprintf(file, " Querbewehrung (horizontal): A╬\\sh╬r = %.2lf%sA╬\\sv╬r\n", o->querbewehrung_verhaeltnis, "╬/.╬r");
    std::fprintf(file, " Bewehrungsanordnung: %s\n",
                 Bemoptab_Anordnung(o->bewehrungsanordnung, "symmetrisch (innen = außen)", "Zugbewehrung"));
    Bemoptab_Grad(file, o, kappa);
  } else if (a == 56) {
    std::fputs(" ╬SAbkürzungen: i = innen (luftseitig),  a = außen (erdseitig)\n", file);
    std::fprintf(file, " Achsabstände: r╬\\i╬r = %.2lf cm,  r╬\\a╬r = %.2lf cm\n", o->achsabstand_unten, o->achsabstand_oben);
    std::fprintf(file, " Grundbewehrung: A╬\\s0i╬r = %.2lf cm╬/2╬r/m,  A╬\\s0a╬r = %.2lf cm╬/2╬r/m\n", o->grundbewehrung_ur,
                 o->grundbewehrung_or);
    std::fprintf(file, " Bewehrungsanordnung: %s\n",
                 Bemoptab_Anordnung(o->bewehrungsanordnung, "symmetrisch (innen = außen)", "Zugbewehrung"));
    Bemoptab_Grad(file, o, kappa);
  } else if (a == 58) {
    std::fputs(" ╬SAbkürzungen: o = oben,  u = unten\n", file);
    std::fprintf(file, " Achsabstände: r╬\\o╬r = %.2lf cm,  r╬\\u╬r = %.2lf cm\n", o->achsabstand_oben, o->achsabstand_unten);
    if (o->grundbewehrung_or > 0.001 || o->grundbewehrung_ur > 0.001)
      std::fprintf(file, " Grundbewehrung: a╬\\s0o╬r = %.2lf cm╬/2╬r,  a╬\\s0u╬r = %.2lf cm╬/2╬r\n", o->grundbewehrung_or,
                   o->grundbewehrung_ur);
  } else if (a != 33) {
    std::fputs(" ╬SAbkürzungen: o = oben,  u = unten\n", file);
    std::fprintf(file, " Achsabstände: r╬\\o╬r = %.2lf cm,  r╬\\u╬r = %.2lf cm\n", o->achsabstand_oben, o->achsabstand_unten);
    std::fprintf(file, " Grundbewehrung: A╬\\s0o╬r = %.2lf cm╬/2╬r,  A╬\\s0u╬r = %.2lf cm╬/2╬r", o->grundbewehrung_or,
                 o->grundbewehrung_ur);
    if (o->grundbewehrung_buegel > 0.01)
      std::fprintf(file, ",  a╬\\sb0l╬r = %.2lf cm╬/2╬r/m\n", o->grundbewehrung_buegel);
    std::fputs("\n", file);
    std::fprintf(file, " Bewehrungsanordnung: %s\n",
                 Bemoptab_Anordnung(o->bewehrungsanordnung, "symmetrisch (oben = unten)", "Zugbewehrung"));
    Bemoptab_Grad(file, o, kappa);
  }
  std::fputs(kBemoptabEnde, file);
  return o->querschnittsart;
}

int Print_Bewehrung_Rund_Text(FILE* file, int kind, Stbemop* o) {
  if (!o) return -1;
  if (!o->bemessen) return o->querschnittsart;
  if (o->querschnittsart < 0) o->querschnittsart = kind;
  if (!file) return o->querschnittsart;
  const int a = CurOb_Application_Number();
  const bool ring = kind == 5;
  std::fputs(kBemoptabKopf, file);
  std::fprintf(file, " ╬SAbkürzungen: a = außen%s\n", ring ? ",  i = innen" : "");
  std::fprintf(file, " Achsabstand: r╬\\a╬r = %.2lf cm", o->achsabstand_unten);
  if (ring) std::fprintf(file, ",  r╬\\i╬r = %.2lf cm", o->achsabstand_oben);
  std::fputs("\n", file);
  std::fprintf(file, " Grundbewehrung: A╬\\s0a╬r = %.2lf cm²", o->grundbewehrung_ur);
  if (ring) std::fprintf(file, ",  A╬\\s0i╬r = %.2lf cm²", o->grundbewehrung_or);
  if (o->grundbewehrung_buegel > 0.01)
    std::fprintf(file, ",  a╬\\sb0l╬r = %.2lf cm╬/2╬r/m\n", o->grundbewehrung_buegel);
  std::fputs("\n", file);
  if (ring)
    std::fprintf(file, " Bewehrungsanordnung: %s\n",
                 Bemoptab_Anordnung(o->bewehrungsanordnung, "symmetrisch (außen = innen)", "Zugbewehrung"));
  else if (kind == 4 && o->wendel_oder_querbewehrung)
    std::fprintf(file,
                 " Wendelbewehrung (nur DIN 1045 (7.88)): d╬\\w╬r = %.1lf cm,  d╬\\sw╬r = %.1lf mm,  s╬\\w╬r = %.1lf cm,  "
                 "Knicklänge der Stütze s╬\\k╬r = %.1lf m",
                 o->wendel_dw, o->wendel_dsw, o->wendel_sw, o->wendel_sk);
  if (a != 33 && a != 35 && a != 58) Bemoptab_Grad(file, o, a == 56 || a == 94);
  std::fputs(kBemoptabEnde, file);
  return o->querschnittsart;
}
