#include "nad/nadoli.h"

#include "nad/nadactive.h"
#include "nad/nadec0.h"
#include "nad/nadec2.h"
#include "nad/nadprofile.h"
#include "nad/normtitle.h"
#include "platform/olilayout.h"

namespace {

constexpr const char* kNadoliKinds[kEc0BuildingKinds] = {
    "ständige Lasten", "veränderliche Lasten", "Flüssigkeitsdruck/Maschinenlasten", "Zwang", "Vorspannung",
    "außergewöhnliche Einwirkungen", "Erdbeben"};
constexpr const char* kNadoliCategories[kEc0Categories] = {
    "Wohn-, Büroräume", "Versammlungs-, Verkaufsräume", "Lagerräume", "Fahrzeuge bis 30 kN",
    "Fahrzeuge bis 160 kN", "Dächer", "Schnee/Eis bis 1000 m ü.NN", "Schnee/Eis über 1000 m ü.NN", "Wind",
    "Temperatur", "Baugrundsetzungen", "sonstige Einwirkungen"};
constexpr const char* kNadoliLetters[6] = {"A, B", "C, D", "  E ", "  F ", "  G ", "  H "};
constexpr const char* kNadoliTitles[kEc0Situations] = {
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der ständigen und vorübergehenden Bemessungssituation\n",
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der außergewöhnlichen Bemessungssituation\n",
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der Erdbebenbemessungssituation\n",
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der Gebrauchstauglichkeits- und Ermüdungsnachweise\n"};

void Nadoli_Title_Block(FILE* f, const char* title) {
  std::fputs("#SHOWTABLE\n1 1 0\n", f);
  std::fputs(title, f);
  std::fprintf(f, " %s\n", Get_Active_NAD_Name());
  std::fputs("0 0 -1 -1\n#END_OF_TEXT\n", f);
}

// The γ table of a situation over the listed building kinds.
void Nadoli_Gamma_Table(FILE* f, const EC0_Params* set, int situation, const int* kinds, int count) {
  std::fputs("#SHOWTABLE\n0 1 1\n", f);
  std::fputs(kNadoliTitles[situation], f);
  std::fputs("1 0 -1 -1 2\n 34 40\n", f);
  std::fprintf(f, " %-33s  └╬\\Fsup╬r └╬\\Finf╬r\n", "Einwirkungsart");
  for (int i = 0; i < count; ++i) {
    const double* g = set->building_gamma[situation][kinds[i]];
    std::fprintf(f, " %-33s %5.2lf %5.2lf\n", kNadoliKinds[kinds[i]], g[0], g[1]);
  }
  std::fputs("#END_OF_TEXT\n", f);
}

}  // namespace

int Write_NAD_Lastfaktoren_Oli(FILE* f) {
  const EC0_Params* set = Get_NAD_EC0();
  if (!f || !set || !Is_Rule_Shown(0, 0)) return 0;
  static constexpr int kFive[] = {0, 1, 2, 3, 4}, kSix[] = {0, 1, 2, 3, 4, 5}, kSeismic[] = {0, 1, 2, 3, 4, 6};
  OLI_setFlags(f, 896);
  OLI_reserveSpaceCM(f, 6.0f);
  Nadoli_Title_Block(f, " Lastfaktoren (Hochbau) des nationalen Anhangs\n");
  OLI_setYPositionCM(f, 1, -0.5f);
  OLI_storeYPosition(f, 4);
  OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
  Nadoli_Gamma_Table(f, set, kEc0Persistent, kFive, 5);
  OLI_restoreYPosition(f, 4);
  OLI_setMarginsCM(f, 65537, 9.5f, 0.0f);
  Nadoli_Gamma_Table(f, set, kEc0Accidental, kSix, 6);
  OLI_setYPositionCM(f, 4, 0.0f);
  OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
  OLI_reserveSpaceCM(f, 5.0f);
  OLI_storeYPosition(f, 4);
  Nadoli_Gamma_Table(f, set, kEc0Seismic, kSeismic, 6);
  OLI_restoreYPosition(f, 4);
  OLI_setMarginsCM(f, 65537, 9.5f, 0.0f);
  Nadoli_Gamma_Table(f, set, kEc0Serviceability, kFive, 5);
  OLI_setYPositionCM(f, 4, 0.0f);
  OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
  OLI_reserveSpaceCM(f, 8.0f);
  std::fputs("#SHOWTABLE\n0 1 1\n", f);
  std::fputs(" ╬HKombinationsbeiwerte\n", f);
  std::fputs(" Die Werte in der ©╬\\2E╬r-Spalte sind die ©╬\\2╬r-Werte für die Erdbebenbemessungssituation\n", f);
  std::fputs("1 0 -1 -1 4\n 30 41 47 53\n", f);
  std::fprintf(f, " %-30s %-10s  ©╬\\0╬r    ©╬\\1╬r    ©╬\\2╬r    ©╬\\2E╬r \n", "Einwirkung", "Kategorie");
  for (int c = 0; c < kEc0Categories; ++c) {
    const double* psi = set->building_psi[c];
    std::fprintf(f, " %-30s   %-5s   %5.2lf %5.2lf %5.2lf %5.2lf\n", kNadoliCategories[c], c < 6 ? kNadoliLetters[c] : "",
                 psi[0], psi[1], psi[2], psi[3]);
  }
  std::fputs("#END_OF_TEXT\n", f);
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", f);
  std::fputs(" ╬HAnmerkung:╬r Flüssigkeitsdruck/Maschinenlasten, Zwang sowie Baugrundsetzungen, sonstige Einwirkungen\n", f);
  std::fputs("            sind nicht Teil der EN 1990 (Eurocode).\n", f);
  std::fputs("#END_OF_TEXT\n", f);
  return 0;
}

void Write_NAD_EC2_Oli(FILE* f) {
  const EC2_Params* set = f ? Get_NAD_EC2() : nullptr;
  if (!set) return;
  OLI_setFlags(f, 896);
  OLI_reserveSpaceCM(f, 6.0f);
  Nadoli_Title_Block(f, " Ausgewählte Bemessungsparameter des nationalen Anhangs\n");
  OLI_setYPositionCM(f, 1, -0.5f);
  std::fputs("#SHOWTABLE\n0 0 1\n", f);
  std::fprintf(f, " %s", Get_Norm_Title(4, 0, 0));
  std::fprintf(f, ", NA %s\n", Get_Active_NAD_Name());
  std::fputs("0 0 -1 -1\n#END_OF_TEXT\n", f);
  OLI_setYPositionCM(f, 1, -0.5f);
  std::fputs("#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 12 42\n", f);
  std::fputs(" Kapitel      Wert                          Bedeutung\n", f);
  std::fputs(" 2.4.2.4(1)                                 Teilsicherheitsbeiwerte für Beton und Betonstahl\n", f);
  static constexpr const char* kSituation[4] = {
      "ständige und vorübergehende Bemessungssituation\n", "Bemessungssituation für Ermüdung\n",
      "Bemessungssituation für Erdbeben\n", "außergewöhnliche Bemessungssituation\n"};
  for (int s = 0; s < 4; ++s)
    std::fprintf(f, "              └╬\\c╬r = %-5.2lf  └╬\\s╬r = %-5.2lf        %s", set->gamma_c[s], set->gamma_s[s],
                 kSituation[s]);
  std::fprintf(f, " 2.4.2.4(2)   └╬\\c╬r = %-5.2lf  └╬\\s╬r = %-5.2lf        Grenzzustand der Gebrauchstauglichkeit\n",
               set->gamma_c_sls, set->gamma_s_sls);
  std::fprintf(f, " 3.1.6(1)P    Ó╬\\cc╬r = %-5.2lf                   Abminderungsbeiwert für die Betondruckfestigkeit\n",
               set->alpha_cc);
  std::fprintf(f, " 3.1.6(2)P    Ó╬\\ct╬r = %-5.2lf                   Abminderungsbeiwert für die Betonzugfestigkeit\n",
               set->alpha_ct);
  std::fputs("#END_OF_TEXT\n", f);
}
