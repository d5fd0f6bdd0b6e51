#include "btnfelka2/bemoptab.h"

#include <string>
#include <vector>

#include "btnfelka2/edbemop.h"
#include "btnfelka2/stbemop.h"
#include "itools/olitab_builder.h"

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

void Bemoptab_Materialdaten(FILE* file, const Stbemop* o, bool ec2) {
  if (!o) return;
  const Bemoptab_Familie f = Bemoptab_Werte(o, ec2);
  Oli_Table_Builder t(1);
  t.Number("f╬\\ck╬r", "N/mm²", 8, 2, std::vector<double>{f.fck});
  t.Number("E╬\\cm╬r", "N/mm²", 9, 0, std::vector<double>{f.ecm});
  t.Number("f╬\\yk╬r", "N/mm²", 8, 2, std::vector<double>{f.fyk});
  t.Number("E╬\\s╬r", "N/mm²", 9, 0, std::vector<double>{f.es});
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

void Write_Materialdaten_DIN1045(FILE* file, const Stbemop* o) { Bemoptab_Materialdaten(file, o, false); }
void Write_Materialdaten_EC2(FILE* file, const Stbemop* o) { Bemoptab_Materialdaten(file, o, true); }
