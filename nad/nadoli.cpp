/*
 * Writes the load factor chapters as text blocks, each opened by "#SHOWTABLE" and closed by
 * "#END_OF_TEXT", with OLI_ layout calls between them. Write_NAD_Lastfaktoren_Oli fetches the
 * active EN 1990 set and lets the rule flags decide which of the two chapters is written. Each
 * chapter places tables side by side: it stores the vertical position, writes the left table,
 * restores the position and writes the right one with a larger margin. The label arrays run
 * parallel to the arrays of the set, so a label and its values are found by the same index.
 */
#include "nad/nadoli.h"

#include "nad/nadactive.h"
#include "nad/nadec0.h"
#include "nad/nadprofile.h"
#include "platform/olilayout.h"

namespace {

// Indexed by the kind, in the order of building_gamma. An array with fewer labels than kinds would
// still compile and leave null pointers for the %s of the rows, so a new kind needs its label
// here.
constexpr const char* kNadoliKinds[kEc0BuildingKinds] = {
    "ständige Lasten", "veränderliche Lasten", "Flüssigkeitsdruck/Maschinenlasten", "Zwang", "Vorspannung",
    "außergewöhnliche Einwirkungen", "Erdbeben"};
constexpr const char* kNadoliCategories[kEc0Categories] = {
    "Wohn-, Büroräume", "Versammlungs-, Verkaufsräume", "Lagerräume", "Fahrzeuge bis 30 kN",
    "Fahrzeuge bis 160 kN", "Dächer", "Schnee/Eis bis 1000 m ü.NN", "Schnee/Eis über 1000 m ü.NN", "Wind",
    "Temperatur", "Baugrundsetzungen", "sonstige Einwirkungen"};
// Only the first six categories have letters; the chapter prints an empty text for the others.
constexpr const char* kNadoliLetters[6] = {"A, B", "C, D", "  E ", "  F ", "  G ", "  H "};
constexpr const char* kNadoliTitles[kEc0Situations] = {
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der ständigen und vorübergehenden Bemessungssituation\n",
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der außergewöhnlichen Bemessungssituation\n",
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der Erdbebenbemessungssituation\n",
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der Gebrauchstauglichkeits- und Ermüdungsnachweise\n"};

constexpr const char* kNadoliBridgeKinds[kEc0BridgeKinds] = {
    "ständige Lasten", "Vorspannung linear", "Vorspannung nichtlinear", "Vorspannung lokal", "Setzung linear",
    "Setzung nichtlinear", "Straßenverkehr", "Fußgängerverkehr", "Schienenverkehr Lastgruppe 11 bis 31",
    "Schienenverkehr Lastgr. 16, 17, SW/2", "veränderliche Lasten", "Bauausführung", "Temperatur",
    "außergwöhnliche Einwirkungen", "Erdbeben"};
constexpr const char* kNadoliRoadRows[kEc0RoadRows] = {
    "gr1a Doppelachse", "gr1a Gleichmäßig verteilte Last", "gr1a Geh- und Radwegbelastung", "gr1b (Einzelachse)",
    "gr2 (Horizontalkräfte", "gr3 (Gehwegbelastung)", "gr4 (LM4 - Menschengedränge)",
    "gr5 (LM5 - Spezialfahrzeuge)", "Wind ständige Bemessungssituation", "Temperatur", "Baugrundsetzungen",
    "Temperaturlasten", "Schneelasten (Bauzeit)", "Lasten aus Bauausführung"};
// The first label carries an empty pair of format codes, so that it has as many code characters as
// the others and one field width suits all seven rows.
constexpr const char* kNadoliFootRows[kEc0FootRows] = {"gr1╬\\ ╬r", "Q╬\\fwk╬r", "gr2╬\\ ╬r", "F╬\\wk╬r",
                                                       "T╬\\k╬r",   "Q╬\\Sn,k╬r", "Q╬\\c╬r"};
// Railway rows 9 to 24.
constexpr const char* kNadoliRailGroups[16] = {
    "Aerodynamische Einwirkungen", "gr11 (LM 71 + SW/0)", "gr12 (LM 71 + SW/0)", "gr13 (Bremsen/Anfahren)",
    "gr14 (Zentrifugalkraft/Seitenstoß)", "gr15 (unbeladener Zug)", "gr16 (SW/2)", "gr17 (SW/2)",
    "gr21 (LM 71 +SW/0)", "gr22 (LM 71 +SW/0)", "gr23 (Bremsen/Anfahren)", "gr24 (Zentrifugalkraft/Seitenstoß)",
    "gr26 (SW/2)", "gr27 (SW/2)", "gr31 (LM 71 +SW/0)", "Aerodynamische Einwirkungen"};

// The title must bring its own line end, because the annex name follows as a line of its own.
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
  // The two positions follow from the row format: one space and 33 characters of label make 34,
  // and the first value with its space adds 6, giving 40. A change of the label width has to
  // change them too.
  std::fputs("1 0 -1 -1 2\n 34 40\n", f);
  std::fprintf(f, " %-33s  └╬\\Fsup╬r └╬\\Finf╬r\n", "Einwirkungsart");
  for (int i = 0; i < count; ++i) {
    // Label and values both go through kinds[i], not i: in the seismic list the sixth row is kind
    // 6, "Erdbeben".
    const double* g = set->building_gamma[situation][kinds[i]];
    std::fprintf(f, " %-33s %5.2lf %5.2lf\n", kNadoliKinds[kinds[i]], g[0], g[1]);
  }
  std::fputs("#END_OF_TEXT\n", f);
}

// The γ table of a situation over bridge kinds 0 to 10 and 12.
void Nadoli_Bridge_Gamma_Table(FILE* f, const EC0_Params* set, int situation) {
  std::fputs("#SHOWTABLE\n0 1 1\n", f);
  std::fputs(kNadoliTitles[situation], f);
  // As in the building table, 1 + 37 = 38 and 38 + 6 = 44.
  std::fputs("1 0 -1 -1 2\n 38 44\n", f);
  std::fprintf(f, " %-37s  └╬\\Fsup╬r └╬\\Finf╬r\n", "Einwirkungsart");
  // The label array keeps entries for the skipped kinds 11, 13 and 14 as well, so that index 12
  // still finds "Temperatur".
  for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) {
    const double* g = set->bridge_gamma[situation][kind];
    std::fprintf(f, " %-37s %5.2lf %5.2lf\n", kNadoliBridgeKinds[kind], g[0], g[1]);
  }
  std::fputs("#END_OF_TEXT\n", f);
}

// Leaves the block open: the caller writes the rows and then "#END_OF_TEXT". The columns text
// holds the number of column positions and the positions, which have to fit the width of the rows.
void Nadoli_Psi_Head(FILE* f, const char* title, const char* columns, int width) {
  std::fputs("#SHOWTABLE\n0 1 0\n", f);
  std::fputs(title, f);
  std::fputs(columns, f);
  std::fprintf(f, " %-*s   ©╬\\0╬r    ©╬\\1╬r    ©╬\\2╬r \n", width, "Einwirkung");
}

void Nadoli_Psi_Row(FILE* f, int width, const char* label, const double psi[3]) {
  std::fprintf(f, " %-*s %5.2lf %5.2lf %5.2lf\n", width, label, psi[0], psi[1], psi[2]);
}

// The railway rows: LM 71, SW/0 and the earth pressure carry the factor α
// of the loaded tracks instead of ψ1 ("a").
void Nadoli_Rail_Rows(FILE* f, const EC0_Params* set) {
  // The "a" with its blanks takes 7 characters before the last value's 5, together the 12 that two
  // ordinary values take, so the ψ2 column stays in line.
  const auto alpha_row = [&](const char* label, int row) {
    std::fprintf(f, " %-34s %5.2lf   a   %5.2lf\n", label, set->rail_psi[row][0], set->rail_psi[row][2]);
  };
  // Second line of a label too long for one row; the values stand on the line before it.
  const auto text_row = [&](const char* text) { std::fprintf(f, " %-34s\n", text); };
  alpha_row("LM 71", 0);
  alpha_row("SW/0", 1);
  static constexpr const char* kRows2To7[6] = {"SW/2", "Unbeladener Zug", "HSLM", "Seitenstoä",
                                               "Lasten auf Dienstwege", "Betriebslastenzug"};
  // Row r has its label at r - 2, since rows 0 and 1 were written above.
  for (int r = 2; r <= 7; ++r) Nadoli_Psi_Row(f, 34, kRows2To7[r - 2], set->rail_psi[r]);
  alpha_row("Horizontaler Erddruck infolge", 8);
  text_row("Überschreitung der Verkehrslasten");
  for (int r = 9; r <= 24; ++r) Nadoli_Psi_Row(f, 34, kNadoliRailGroups[r - 9], set->rail_psi[r]);
  Nadoli_Psi_Row(f, 34, "Allgemeine Lasten aus", set->rail_psi[25]);
  text_row("Instandhaltung für Dienstgehwege");
  // The widths count the format codes, which take no room in print.
  Nadoli_Psi_Row(f, 38, "F╬\\wk╬r   ", set->rail_psi[26]);
  // This label has three format codes of two characters each, so the width is 34 + 6 = 40; its
  // neighbours with two codes need 34 + 4 = 38.
  Nadoli_Psi_Row(f, 40, "F╬\\W╬/**   ╬r", set->rail_psi[27]);
  Nadoli_Psi_Row(f, 38, "T╬\\k╬r   ", set->rail_psi[28]);
  Nadoli_Psi_Row(f, 38, "Q╬\\Sn,k╬r (Bauausführung)   ", set->rail_psi[29]);
  Nadoli_Psi_Row(f, 38, "Q╬\\c╬r   ", set->rail_psi[30]);
}

void Nadoli_Building_Chapter(FILE* f, const EC0_Params* set) {
  // The persistent and serviceability tables leave out accidental actions and earthquake; the
  // accidental table adds kind 5, the seismic one kind 6. The count passed with each list must
  // equal its length.
  static constexpr int kFive[] = {0, 1, 2, 3, 4}, kSix[] = {0, 1, 2, 3, 4, 5}, kSeismic[] = {0, 1, 2, 3, 4, 6};
  OLI_setFlags(f, 896);
  OLI_reserveSpaceCM(f, 6.0f);
  Nadoli_Title_Block(f, " Lastfaktoren (Hochbau) des nationalen Anhangs\n");
  OLI_setYPositionCM(f, 1, -0.5f);
  // Stored before the left table, so that the right one can start at the same height after the
  // restore below.
  OLI_storeYPosition(f, 4);
  OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
  Nadoli_Gamma_Table(f, set, kEc0Persistent, kFive, 5);
  OLI_restoreYPosition(f, 4);
  // Moves the second table to the right, beside the first; the margin returns to 0 before the next
  // pair.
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
    // Four values are printed here: the last is ψ2 for the seismic situation, which the line under
    // the title explains.
    const double* psi = set->building_psi[c];
    std::fprintf(f, " %-30s   %-5s   %5.2lf %5.2lf %5.2lf %5.2lf\n", kNadoliCategories[c], c < 6 ? kNadoliLetters[c] : "",
                 psi[0], psi[1], psi[2], psi[3]);
  }
  std::fputs("#END_OF_TEXT\n", f);
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", f);
  std::fputs(" ╬HAnmerkung:╬r Flüssigkeitsdruck/Maschinenlasten, Zwang sowie Baugrundsetzungen, sonstige Einwirkungen\n", f);
  std::fputs("            sind nicht Teil der EN 1990 (Eurocode).\n", f);
  std::fputs("#END_OF_TEXT\n", f);
  OLI_resetMaxMargin(f);
}

void Nadoli_Bridge_Chapter(FILE* f, const EC0_Params* set) {
  OLI_setFlags(f, 896);
  OLI_reserveSpaceCM(f, 6.0f);
  // This extra heading appears only while an application profile limits the rules.
  if (NAD_Show_All_Rules() == 0)
    std::fputs("#SHOWTABLE\n1 0 0\n Nationale Anhänge zu den Eurocodes\n0 0 -1 -1\n#END_OF_TEXT\n", f);
  Nadoli_Title_Block(f, " Lastfaktoren (Brückenbau) des nationalen Anhangs\n");
  OLI_setYPositionCM(f, 1, -0.5f);
  OLI_storeYPosition(f, 4);
  OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
  Nadoli_Bridge_Gamma_Table(f, set, kEc0Persistent);
  OLI_restoreYPosition(f, 4);
  OLI_setMarginsCM(f, 65537, 9.0f, 0.0f);
  Nadoli_Bridge_Gamma_Table(f, set, kEc0Accidental);
  OLI_setYPositionCM(f, 4, 0.0f);
  OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
  OLI_reserveSpaceCM(f, 5.0f);
  OLI_storeYPosition(f, 4);
  Nadoli_Bridge_Gamma_Table(f, set, kEc0Seismic);
  OLI_restoreYPosition(f, 4);
  OLI_setMarginsCM(f, 65537, 9.0f, 0.0f);
  Nadoli_Bridge_Gamma_Table(f, set, kEc0Serviceability);
  OLI_setYPositionCM(f, 4, 0.0f);
  OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
  // The position holds for the whole left column: the road and footbridge tables are written one
  // below the other before it is restored for the railway table.
  OLI_storeYPosition(f, 4);
  OLI_reserveSpaceCM(f, 11.0f);
  // Road bridges with the footbridges below them on the left, the railway
  // bridges on the right.
  Nadoli_Psi_Head(f, " ╬HKombinationsbeiwerte Straßenbrücken\n", "1 0 -1 -1 3\n 34 40 46\n", 33);
  for (int r = 0; r < kEc0RoadRows; ++r) Nadoli_Psi_Row(f, 33, kNadoliRoadRows[r], set->road_psi[r]);
  std::fputs("#END_OF_TEXT\n", f);
  Nadoli_Psi_Head(f, " ╬HKombinationsbeiwerte Fußgängerbrücken\n", "1 0 -1 -1 3\n 34 40 46\n", 33);
  // The footbridge labels hold four characters of format code, so 37 here prints as wide as the 33
  // of the heading and the road rows.
  for (int r = 0; r < kEc0FootRows; ++r) Nadoli_Psi_Row(f, 37, kNadoliFootRows[r], set->foot_psi[r]);
  std::fputs("#END_OF_TEXT\n", f);
  OLI_restoreYPosition(f, 4);
  OLI_setMarginsCM(f, 65537, 9.0f, 0.0f);
  OLI_reserveSpaceCM(f, 12.0f);
  Nadoli_Psi_Head(f, " ╬HKombinationsbeiwerte Eisenbahnbrücken\n", "1 0 -1 -1 3\n 35 41 47\n", 34);
  Nadoli_Rail_Rows(f, set);
  std::fputs("#END_OF_TEXT\n", f);
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", f);
  // Resolves the "a" printed in the ψ1 column: alpha[0] is for one loaded track, alpha[1] for two
  // and alpha[2] for three or more.
  std::fprintf(f, " ╬Ha ╬r %4.2lf wenn nur 1 Gleis belastet wird\n", set->alpha[0]);
  std::fprintf(f, "    %4.2lf wenn 2 Gleise gleichzeitg belastet werden\n", set->alpha[1]);
  std::fprintf(f, "    %4.2lf wenn 3 oder mehrere Gleise gleichzeitig\n", set->alpha[2]);
  std::fputs("    belastet werden\n", f);
  std::fputs("#END_OF_TEXT\n", f);
  OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
  OLI_resetMaxMargin(f);
}

}  // namespace

int Write_NAD_Lastfaktoren_Oli(FILE* f) {
  const EC0_Params* set = Get_NAD_EC0();
  if (!f || !set) return 0;
  // The two chapters are independent: the bridge chapter can be written without the building
  // chapter, and only it decides the result.
  if (Is_Rule_Shown(0, 0)) Nadoli_Building_Chapter(f, set);
  if (!Is_Rule_Shown(0, 1)) return 0;
  Nadoli_Bridge_Chapter(f, set);
  return 1;
}
