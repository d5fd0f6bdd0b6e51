// For the option pages' own files only: the drawing helpers the pages
// share (fonts, colours, group bars, hint boxes, symbols with an index,
// activity flags) and the table of one code set of the working copy, through
// which one builder draws both the EC 2 and the DIN 1045-1 page.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/edbemop.h"

namespace bemopseite_intern {

inline constexpr int kTitelFont = 0x11000;
inline constexpr int kTextFont = 0x1000;
inline constexpr int kIndexFont = 0x1002;

// The application number the pages work with: 114 and 115 read as 104 and
// 105, 35 as 33.
int Seiten_Anwendung(int gemeldet);

// Activity flags the items point to: always 1 and always 0.
int32_t* Aktiv();
int32_t* Inaktiv();
inline int32_t* Aktiv_Wenn(bool b) { return b ? Aktiv() : Inaktiv(); }

// The page colours, computed at each build.
struct Seitenfarben {
  int titel = 0, gruppe = 0, unterbalken = 0, hinweis = 0, warnung = 0;
};
Seitenfarben Farben_Berechnen();

// Where a page draws: area, layout values, colours.
struct Zeichner {
  int area = -1;
  int x0 = 12, y0 = 20, w = 450, h = 225;
  Seitenfarben f;
  void Text(int x, int y, const char* text, int font = kTextFont, int colour = 0) const;
  // A letter in the label font, the index 2 px lower at x + dx.
  void Symbol(int x, int y, const char* letter, const char* index, int dx = 6) const;
  // Bar over the whole width in the group colour (or the given colour).
  void Gruppenbalken(int y, int colour = -1) const;
  // Hint box of one line (two lines when zweizeilig) from the hint column.
  void Hinweisbox(int y, bool zweizeilig = false) const;
  // Hint box and its text at the hint column.
  void Hinweis(int y, const char* text) const;
  // Two lines in the index font at y - 9 and y + 3, in a two-line box.
  void Hinweis2(int y, const char* z1, const char* z2) const;
  void Check(int x, int y, const char* text, int32_t* value, int32_t* aktiv = nullptr,
             int font = kTextFont) const;
  void Radio(int x, int y, const char* text, int wert, int32_t* value,
             int32_t* aktiv = nullptr) const;
  void Zahl(int x, int y, double* value, const char* format, int32_t* aktiv = nullptr,
            const char* label = nullptr, void (*rueckruf)(double*) = nullptr,
            int colour = 0) const;
  void Liste(int x, int y, const Guete_Listeneintrag* eintraege, int breite, int anzahl,
             int32_t* position, int32_t* aktiv = nullptr, const char* label = nullptr) const;
};

// The fields a code set of the working copy has under both prefixes.
#define BEMOP_SATZ_FELDER(X)                                                                    \
  X(betonguete_materialdaten) X(betonguete) X(rohdichte) X(fck) X(alpha) X(eps_c2) X(eps_c2u)  \
  X(n) X(ecm) X(fctm) X(stahlguete_laengs) X(stahlguete_quer) X(fyk) X(ftk) X(eps_su) X(es)   \
  X(kriechen_schwinden) X(kriechzahl) X(kriechzahl_berechnen) X(m1perm_m1ed)                   \
  X(schwinddehnung) X(schwinddehnung_berechnen) X(expositionsklassen) X(expo_xc) X(expo_xf)   \
  X(expo_w) X(unbewehrt) X(mindestbewehrung) X(moment_auflageranschnitt)                       \
  X(moment_endauflager) X(max_druckzone) X(querschnittsausnutzung) X(knicknachweis)            \
  X(schubbemessung) X(grundbewehrung_aus_stab) X(grundbewehrung_as) X(grundbewehrung_ds)       \
  X(grundbewehrung_s) X(schubbewehrung_mindest) X(schubbewehrung_vermeiden) X(hebelarm)        \
  X(c_vd) X(auflagernahe_lasten) X(ohne_min_vrdct) X(druckstrebe_minimiert)                    \
  X(druckstrebe_vereinfacht) X(druckstrebenwinkel) X(bewehrungswinkel) X(verbundfuge)          \
  X(fuge_oberflaeche) X(zug_senkrecht_fuge) X(fugenbreite) X(lage_fuge) X(gestaffelte_buegel)  \
  X(deckungslinie) X(ausgelagert) X(wirksamkeitsfaktor) X(wanddicke_eff) X(brandbemessung)     \
  X(stuetzenlaenge_brand) X(feuerwiderstand) X(profil_ermitteln) X(rechengenauigkeit)          \
  X(beflammt_oben) X(beflammt_unten) X(beflammt_links) X(beflammt_rechts) X(branddauer)        \
  X(anfangsfeuchte) X(rohdichte_stahlbeton) X(leitfaehigkeit_oben) X(zuschlag_kalkstein)      \
  X(stahl_kaltverformt) X(anzahl_zonen) X(kritische_temperatur) X(randzone_vorgabe_aktiv)      \
  X(randzone_vorgabe) X(betontemperatur) X(stahltemperatur) X(stahltemperatur_oben)            \
  X(randzone_az) X(randzone_azo) X(brand_verfahren) X(rissnachweis) X(rissverfahren)           \
  X(ds_rissvert_ol) X(ds_rissvert_or) X(ds_rissvert_ul) X(ds_rissvert_ur) X(wk_1) X(wk_2)      \
  X(kurzfristige_last) X(verbund) X(rissbreitenbegrenzung) X(k_zt0)                            \
  X(mindestbewehrung_zwang_aktiv) X(k_zt) X(mindestbewehrung_zwang) X(zwang_ausserhalb)        \
  X(mindestzugfestigkeit) X(langsam_erhaertend) X(ermuedungsnachweis) X(dsigma_rsk)            \
  X(dsigma_rsk_v) X(erstbelastung_t0) X(spannungsnachweis) X(spannungsgrenzen_faktor)          \
  X(faktor_sigma_c) X(faktor_sigma_s) X(zul_sigma_c) X(zul_sigma_s) X(verformungsnachweis)     \
  X(verformung_faktor_1) X(verformung_faktor_2) X(verformung_faktor_3) X(verformung_art)       \
  X(li_d_grenze) X(kappa_li)

// One code set: pointers to its page variables.
struct Bemop_Satz {
#define BEMOP_SATZ_ZEIGER(name) decltype(Bemop_Seitenwerte::ec2_##name)* name = nullptr;
  BEMOP_SATZ_FELDER(BEMOP_SATZ_ZEIGER)
#undef BEMOP_SATZ_ZEIGER
};
// The EC 2 set and the DIN 1045-1 set of the working copy.
Bemop_Satz Satz_EC2(Bemop_Seitenwerte& p);
Bemop_Satz Satz_DIN(Bemop_Seitenwerte& p);

}  // namespace bemopseite_intern
