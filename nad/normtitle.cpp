/*
 * Turns the code of a design standard into text: a designation from one table or citation lines
 * from another, both indexed directly by the code. The edition switch, and for citations also the
 * prestandard switch and the active annex, are read anew at each call, so a change shows in the
 * next result. The chosen text is copied into buffers shared by all callers, and pointers into
 * them are returned; a caller that needs two designations at once must copy the first before
 * asking for the second.
 */
#include "nad/normtitle.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "nad/nadactive.h"
#include "nad/normflag.h"

namespace {

// Designations by code; the "older" forms apply while the edition switch is
// not 0 and only where a standard had two editions.
struct Title {
  const char* long_form;
  const char* long_dated;
  // Null where the standard has a single edition; the current dated form then serves both settings
  // of the switch.
  const char* long_dated_older;
  const char* short_form;
  const char* short_dated;
  const char* short_dated_older;
};

// Entry for a code without a designation. The texts are empty, not null, because Get_Norm_Title
// assigns the chosen one to a std::string, which must not be given a null pointer. Such a code can
// still have citations: 19 has no title but up to six lines.
constexpr Title kNone = {"", "", nullptr, "", "", nullptr};

// The position in the table is the code, so rows must not be moved or dropped; a code without a
// title keeps its place with kNone. A row left out at the end would hold null pointers instead of
// empty strings. Codes 1, 2, 5, 6 and 7 have older forms: code 2, short and dated, gives "DIN-Fb
// 102 (3.09)" at switch 0 and "DIN-Fb 102 (3.03)" otherwise.
const Title kTitles[kNormCodeMax + 1] = {
    {"DIN 1045", "DIN 1045 (7.88)", nullptr, "DIN 1045", "DIN 1045 (7.88)", nullptr},
    {"DIN 1045-1", "DIN 1045-1 (8.08)", "DIN 1045-1 (7.01) mit Ber.2 (6.05)", "DIN 1045-1",
     "DIN 1045-1 (8.08)", "DIN 1045-1 (7.01)"},
    {"DIN-Fachbericht 102", "DIN-Fachbericht 102 (3.09)", "DIN-Fachbericht 102 (3.03)",
     "DIN-Fb 102", "DIN-Fb 102 (3.09)", "DIN-Fb 102 (3.03)"},
    {"ÖNORM B 4700", "ÖNORM B 4700 (6.01)", nullptr, "ÖN B 4700", "ÖN B 4700 (6.01)", nullptr},
    {"DIN EN 1992-1-1 (EC 2, Hochbau)", "DIN EN 1992-1-1 (EC 2, Hochbau, 1.11)", nullptr, "EC 2",
     "EC 2 (1.11)", nullptr},
    {"DIN-Fachbericht 101", "DIN-Fachbericht 101 (3.09)", "DIN-Fachbericht 101 (3.03)",
     "DIN-Fb 101", "DIN-Fb 101 (3.09)", "DIN-Fb 101 (3.03)"},
    {"DIN-Fachbericht 103", "DIN-Fachbericht 103 (3.09)", "DIN-Fachbericht 103 (3.03)",
     "DIN-Fb 103", "DIN-Fb 103 (3.09)", "DIN-Fb 103 (3.03)"},
    {"DIN-Fachbericht 104", "DIN-Fachbericht 104 (3.09)", "DIN-Fachbericht 104 (3.03)",
     "DIN-Fb 104", "DIN-Fb 104 (3.09)", "DIN-Fb 104 (3.03)"},
    {"DIN 1055-100", "DIN 1055-100 (3.01)", nullptr, "DIN 1055-100", "DIN 1055-100 (3.01)", nullptr},
    {"DIN 1053-100", "DIN 1053-100 (9.07)", nullptr, "DIN 1053-100", "DIN 1053-100 (9.07)", nullptr},
    {"DIN EN 1992-1-2 (EC 2, Brandfall)", "DIN EN 1992-1-2 (EC 2, Brandfall, 12.10)", nullptr,
     "EC 2-1-2", "EC 2-1-2 (12.10)", nullptr},
    {"DIN EN 1990 (EC 0)", "DIN EN 1990 (EC 0, 12.10)", nullptr, "EC 0", "EC 0 (12.10)", nullptr},
    {"DIN EN 1993-1-1 (EC 3, Hochbau)", "DIN EN 1993-1-1 (EC 3, Hochbau, 12.10)", nullptr,
     "EC 3-1-1", "EC 3-1-1 (12.10)", nullptr},
    {"DIN EN 1993-1-8 (EC 3, Anschlüsse)", "DIN EN 1993-1-8 (EC 3, Anschlüsse, 12.10)", nullptr,
     "EC 3-1-8", "EC 3-1-8 (12.10)", nullptr},
    kNone,
    kNone,
    {"DIN 18800", "DIN 18800 (11.08)", nullptr, "DIN 18800", "DIN 18800 (11.08)", nullptr},
    kNone,
    kNone,
    kNone,
    kNone,
    {"DIN EN 1992-2 (EC 2, Betonbrücken)", "DIN EN 1992-2 (EC 2, Betonbrücken, 12.10)", nullptr,
     "EC 2-2", "EC 2-2 (12.10)", nullptr},
    {"DIN EN 1996-1-1 (EC 6)", "DIN EN 1996-1-1 (EC 6, 2.13)", nullptr, "EC 6", "EC 6 (2.13)",
     nullptr},
    {"DIN EN 1991 (EC 1)", "DIN EN 1991 (EC 1, 12.10)", nullptr, "EC 1", "EC 1 (12.10)", nullptr},
    {"DIN EN 1993-1-5 (EC 3, Plattenbeulen)", "DIN EN 1993-1-5 (EC 3, Plattenbeulen, 10.19)",
     nullptr, "EC 3-1-5", "EC 3-1-5 (10.19)", nullptr},
    {"DIN 18800", "DIN 18800 (11.08)", nullptr, "DIN 18800", "DIN 18800 (11.08)", nullptr},
    {"DIN EN 1993-1-9 (EC 3, Ermüdung)", "DIN EN 1993-1-9 (EC 3, Ermüdung, 12.10)", nullptr,
     "EC 3-1-9", "EC 3-1-9 (12.10)", nullptr},
    {"DIN EN 1993-6 (EC 3, Kranbahnen)", "DIN EN 1993-6 (EC 3, Kranbahnen, 12.10)", nullptr,
     "EC 3-6", "EC 3-6 (12.10)", nullptr},
    kNone,
    {"DIN EN 1999-1-1 (EC 9)", "DIN EN 1999-1-1 (EC 9, 3.14)", nullptr, "EC 9-1-1",
     "EC 9-1-1 (3.14)", nullptr},
    kNone,
    {"DIN EN 1993-1-2 (EC 3, Brandfall)", "DIN EN 1993-1-2 (EC 3, Brandfall, 12.10)", nullptr,
     "EC 3-1-2", "EC 3-1-2 (12.10)", nullptr},
    {"DIN EN 1991-1-2 (EC 1, Brandfall)", "DIN EN 1991-1-2 (EC 1, Brandfall, 12.10)", nullptr,
     "EC 1-1-2", "EC 1-1-2 (12.10)", nullptr},
};

// When a citation line applies.
enum When { kAlways, kGermany, kCurrentEdition, kOlderEdition };

// One output line of a citation with its condition. Long citations are split by hand over several
// entries, the later ones beginning with two blanks, so the entries must stay in order.
struct Line {
  When when;
  const char* text;
};

using Lines = std::vector<Line>;

// Picks the candidate lines of a standard, not yet filtered by their conditions. The code must
// already be known to lie in 0 to kNormCodeMax, since the index is not checked here;
// Get_Norm_References does that first. The reference is to a static table built on the first call,
// so it stays valid between calls.
const Lines& References(int code) {
  // Indexed by code like kTitles. Entries 6 and 7 are empty but hold their places so that the
  // later codes still match; these two standards have a designation and give no citation lines.
  // The order within an entry is the output order.
  static const std::vector<Lines> kReferences = {
      // 0
      {{kAlways, "DIN 1045 Beton und Stahlbeton: Bemessung und Ausführung, Ausgabe Juli 1988"},
       {kAlways, "DAfStb (Hrsg.): Erläuterungen zu DIN 1045 Beton und Stahlbeton, Ausgabe 07.88,"},
       {kAlways, "  Heft 400, Deutscher Ausschuss für Stahlbeton, Beuth Verlag GmbH, 1989"}},
      // 1
      {{kAlways,
        "DIN 1045-1 Tragwerke aus Beton, Stahlbeton und Spannbeton, Teil 1: Bemessung und Konstruktion,"},
       {kCurrentEdition, "  Ausgabe August 2008"},
       {kCurrentEdition,
        "Erläuterungen zu DIN 1045-1, Heft 525, Deutscher Ausschuss für Stahlbeton, Beuth Verlag GmbH, 2010"},
       {kOlderEdition, "  Ausgabe Juli 2001.  Berichtigung 2 zur DIN 1045-1 (7.01), Juni 2005"},
       {kOlderEdition,
        "Erläuterungen zu DIN 1045-1, Heft 525, Deutscher Ausschuss für Stahlbeton, Beuth Verlag GmbH, 2003"},
       {kOlderEdition, "Berichtigung 1 zum DAfStb-Heft 525, Mai 2005"}},
      // 2
      {{kAlways, "DIN-Fachbericht 102: Betonbrücken, März 2009"}},
      // 3
      {{kAlways,
        "ÖNORM B 4700 Stahlbetontragwerke: EUROCODE-nahe Berechnung, Bemessung und konstruktive Durchbildung."},
       {kAlways, "  Österreichisches Normungsinstitut, Ausgabe: 2001-06-01"}},
      // 4
      {{kAlways,
        "DIN EN 1992-1-1, Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und Spannbetonbauteilen -"},
       {kAlways, "  Teil 1-1: Allgemeine Bemessungsregeln und Regeln für den Hochbau;"},
       {kAlways, "  Deutsche Fassung EN 1992-1-1:2004 + AC:2010, Ausgabe Januar 2011"},
       {kGermany, "DIN EN 1992-1-1/NA, Nationaler Anhang zur DIN EN 1992-1-1, Ausgabe Januar 2011"}},
      // 5
      {{kAlways, "DIN-Fachbericht 101: Einwirkungen auf Brücken, März 2009"}},
      // 6, 7
      {},
      {},
      // 8
      {{kAlways, "DIN 1055-100 Einwirkungen auf Tragwerke - Teil 100:"},
       {kAlways,
        "  Grundlagen der Tragwerksplanung, Sicherheitskonzept und Bemessungsregeln, Ausgabe März 2001"}},
      // 9
      {{kAlways,
        "DIN 1053-100 Mauerwerk - Berechnung auf Grundlage des semiprobabilistischen Sicherheitskonzepts,"},
       {kAlways, "  Ausgabe September 2007"}},
      // 10
      {{kAlways,
        "DIN EN 1992-1-2, Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und Spannbetontragwerken -"},
       {kAlways, "  Teil 1-2: Allgemeine Regeln - Tragwerksbemessung für den Brandfall;"},
       {kAlways, "  Deutsche Fassung EN 1992-1-2:2004 + AC:2008, Ausgabe Dezember 2010"},
       {kGermany, "DIN EN 1992-1-2/NA, Nationaler Anhang zur DIN EN 1992-1-2, Ausgabe Dezember 2010"}},
      // 11
      {{kAlways, "DIN EN 1990, Eurocode 0: Grundlagen der Tragwerksplanung;"},
       {kAlways,
        "  Deutsche Fassung EN 1990:2002 + A1:2005 + A1:2005/AC:2010, Ausgabe Dezember 2010"},
       {kGermany, "DIN EN 1990/NA, Nationaler Anhang zur DIN EN 1990, Ausgabe Dezember 2010"}},
      // 12
      {{kAlways, "DIN EN 1993-1-1, Eurocode 3: Bemessung und Konstruktion von Stahlbauten -"},
       {kAlways, "  Teil 1-1: Allgemeine Bemessungsregeln und Regeln für den Hochbau;"},
       {kAlways, "  Deutsche Fassung EN 1993-1-1:2005 + AC:2009, Ausgabe Dezember 2010"},
       {kAlways, "  DIN EN 1993-1-1/A1, Ergänzungen zur DIN EN 1993-1-1, Ausgabe Juli 2014"},
       {kGermany, "DIN EN 1993-1-1/NA, Nationaler Anhang zur DIN EN 1993-1-1, Ausgabe Dezember 2018"}},
      // 13
      {{kAlways, "DIN EN 1993-1-8, Eurocode 3: Bemessung und Konstruktion von Stahlbauten -"},
       {kAlways, "  Teil 1-8: Bemessung von Anschlüssen;"},
       {kAlways, "  Deutsche Fassung EN 1993-1-8:2005 + AC:2009, Ausgabe Dezember 2010"},
       {kGermany, "DIN EN 1993-1-8/NA, Nationaler Anhang zur DIN EN 1993-1-8, Ausgabe Dezember 2010"}},
      // 14
      {{kAlways, "DIN 4085, Baugrund - Berechnung des Erddrucks, August 2017"}},
      // 15
      {{kAlways, "DIN 1054, Baugrund - Sicherheitsnachweise im Erd- und Grundbau, April 2021"}},
      // 16
      {{kAlways, "DIN 18800-1: Stahlbauten - Teil 1: Bemessung und Konstruktion, Ausgabe November 2008"},
       {kAlways,
        "DIN 18800-2: Stahlbauten - Teil 2: Stabilitätsfälle - Knicken von Stäben und Stabwerken,"},
       {kAlways, "  Ausgabe November 2008"},
       {kAlways,
        "DIN 18800-3: Stahlbauten - Teil 3: Stabilitätsfälle - Plattenbeulen, Ausgabe November 2008"}},
      // 17
      {{kAlways, "DIN 1052 Teil 1: Holzbauwerke - Berechnung und Ausführung, Ausgabe April 1988"},
       {kAlways,
        "DIN 1052-1/A 1 Holzbauwerke - Teil 1: Berechnung und Ausführung - Änderung 1, Ausgabe Oktober 1996"}},
      // 18
      {{kAlways,
        "DIN 1052: Entwurf, Berechnung und Bemessung von Holzbauwerken - Allgemeine Bemessungsregeln"},
       {kAlways, "  und Bemessungsregeln für den Hochbau, Ausgabe Dezember 2008"}},
      // 19
      {{kAlways, "DIN EN 1995-1-1, Eurocode 5: Bemessung und Konstruktion von Holzbauten -"},
       {kAlways, "  Teil 1-1: Allgemeines - Allgemeine Regeln und Regeln für den Hochbau;"},
       {kAlways, "  Deutsche Fassung EN 1995-1-1:2004 + AC:2006 + A1:2008, Ausgabe Dezember 2010"},
       {kGermany, "DIN EN 1995-1-1/NA, Nationaler Anhang zur DIN EN 1995-1-1, Ausgabe Dezember 2010"},
       {kGermany, "DIN 1052-10: Herstellung und Ausführung von Holzbauwerken -"},
       {kGermany, "  Teil 10: Ergänzende Bestimmungen, Ausgabe Mai 2012"}},
      // 20
      {{kAlways, "DIN EN 1995-1-2, Eurocode 5: Bemessung und Konstruktion von Holzbauten -"},
       {kAlways, "  Teil 1-2: Allgemeine Regeln - Tragwerksbemessung für den Brandfall;"},
       {kAlways, "  Deutsche Fassung EN 1995-1-2:2004 + AC:2009, Ausgabe Dezember 2010"},
       {kGermany, "DIN EN 1995-1-2/NA, Nationaler Anhang zur DIN EN 1995-1-2, Ausgabe Dezember 2010"}},
      // 21
      {{kAlways,
        "DIN EN 1992-2, Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und Spannbetontragwerken -"},
       {kAlways, "  Teil 2: Betonbrücken - Bemessungs- und Konstruktionsregeln;"},
       {kAlways, "  Deutsche Fassung EN 1992-2:2005 + AC:2008, Ausgabe Dezember 2010"},
       {kGermany, "DIN EN 1992-2/NA, Nationaler Anhang zur DIN EN 1992-2, Ausgabe April 2013"}},
      // 22
      {{kAlways, "DIN EN 1996-1-1, Eurocode 6: Bemessung und Konstruktion von Mauerwerksbauten -"},
       {kAlways, "  Teil 1-1: Allgemeine Regeln für bewehrtes und unbewehrtes Mauerwerk;"},
       {kAlways, "  Deutsche Fassung EN 1996-1-1:2005 + A1:2012, Ausgabe Februar 2013"},
       {kGermany, "DIN EN 1996-1-1/NA, Nationaler Anhang zur DIN EN 1996-1-1, Ausgabe Dezember 2019"}},
      // 23
      {{kAlways, "DIN EN 1991, Eurocode 1: Einwirkungen auf Tragwerke;"},
       {kAlways, "  Deutsche Fassung EN 1991:2010, Ausgabe Dezember 2010"},
       {kGermany, "DIN EN 1991/NA, Nationaler Anhang zur DIN EN 1991, Ausgabe Dezember 2010"}},
      // 24
      {{kAlways,
        "DIN EN 1993-1-5, Eurocode 3: Bemessung und Konstruktion von Stahlbauten - Teil 1-5: Plattenförmige Bauteile;"},
       {kAlways,
        "  Deutsche Fassung EN 1993-1-5:2006 + AC:2009 + A1:2017 + A2:2019, Ausgabe Oktober 2019"},
       {kGermany, "DIN EN 1993-1-5/NA, Nationaler Anhang zur DIN EN 1993-1-5, Ausgabe Dezember 2010"}},
      // 25
      {{kAlways, "DIN 18800-1: Stahlbauten - Teil 1: Bemessung und Konstruktion, Ausgabe November 2008"}},
      // 26
      {{kAlways,
        "DIN EN 1993-1-9, Eurocode 3: Bemessung und Konstruktion von Stahlbauten - Teil 1-9: Ermüdung;"},
       {kAlways, "  Deutsche Fassung EN 1993-1-9:2006 + AC:2009, Ausgabe Dezember 2010"},
       {kGermany, "DIN EN 1993-1-9/NA, Nationaler Anhang zur DIN EN 1993-1-9, Ausgabe Dezember 2010"}},
      // 27
      {{kAlways,
        "DIN EN 1993-6, Eurocode 3: Bemessung und Konstruktion von Stahlbauten - Teil 6: Kranbahnen;"},
       {kAlways, "  Deutsche Fassung EN 1993-6:2007 + AC:2009, Ausgabe Dezember 2010"},
       {kGermany, "DIN EN 1993-6/NA, Nationaler Anhang zur DIN EN 1993-6, Ausgabe Dezember 2010"}},
      // 28
      {{kAlways, "DIN EN 1991-3, Eurocode 1: Einwirkungen auf Tragwerke -"},
       {kAlways, "  Teil 3: Einwirkungen infolge von Kranen und Maschinen;"},
       {kAlways, "  Deutsche Fassung EN 1991-3:2006, Ausgabe Dezember 2010"},
       {kGermany, "DIN EN 1991-3/NA, Nationaler Anhang zur DIN EN 1991-3, Ausgabe Dezember 2010"}},
      // 29
      {{kAlways, "DIN EN 1999-1-1, Eurocode 9: Bemessung und Konstruktion von Aluminiumtragwerken -"},
       {kAlways, "  Teil 1-1: Allgemeine Bemessungsregeln;"},
       {kAlways, "  Deutsche Fassung EN 1999-1-1:2007 + A1:2009 + A2:2013, Ausgabe März 2014"},
       {kGermany, "DIN EN 1999-1-1/NA, Nationaler Anhang zur DIN EN 1999-1-1, Ausgabe Mai 2013"},
       {kGermany, "DIN EN 1999-1-1/NA - A1:2014 + A2:2015 + A3:2015, Änderungen"}},
      // 30
      {{kAlways,
        "DAfStb-Richtlinie: Betonbau beim Umgang mit wassergefährdenden Stoffen (WU-Richtlinie)"},
       {kAlways, "  Ausgabe Dezember 2017"}},
      // 31
      {{kAlways,
        "DIN EN 1993-1-2, Eurocode 3: Bemessung und Konstruktion von Stahlbauten - Teil 1-2: Allgemeine Regeln -"},
       {kAlways,
        "  Tragwerksbemessung für den Brandfall; Deutsche Fassung EN 1993-1-2, Ausgabe Dezember 2010"},
       {kGermany, "DIN EN 1993-1-2/NA, Nationaler Anhang zur DIN EN 1993-1-2, Ausgabe Dezember 2010"}},
      // 32
      {{kAlways,
        "DIN EN 1991-1-2, Eurocode 1: Einwirkungen auf Tragwerke - Teil 1-2: Allgemeine Einwirkungen -"},
       {kAlways,
        "  Brandeinwirkungen auf Tragwerke; Deutsche Fassung EN 1991-1-2, Ausgabe Dezember 2010"},
       {kGermany,
        "DIN EN 1991-1-2/NA, Nationaler Anhang zur DIN EN 1991-1-2, Ausgabe September 2015"}},
  };
  // Takes the place of the whole entry 10, not of single lines. Its last line still depends on the
  // annex, so the result is four lines with "Deutschland" active and three with another annex.
  static const Lines kPrestandard = {
      {kAlways,
       "DIN V ENV 1992-1-2, Eurocode 2 (Vornorm): Planung von Stahlbeton- und Spannbetontragwerken -"},
      {kAlways, "  Teil 1-2: Allgemeine Regeln - Tragwerksbemessung für den Brandfall;"},
      {kAlways, "  Deutsche Fassung ENV 1992-1-2:1995, Ausgabe Mai 1997"},
      {kGermany,
       "DIN V ENV 1992-1-2/NA, Nationaler Anhang zur DIN V ENV 1992-1-2, DIN-Fachbericht 92, 2000"}};
  // Stops the build when kNormCodeMax changes, so that this table is extended with it. Only the
  // constant is compared; the number of entries must be matched by hand: codes 0 to 32 need 33
  // entries.
  static_assert(kNormCodeMax == 32);
  // The switch counts as set for any pointer that is not null; what it points to is not read.
  // Other codes ignore it.
  if (code == 10 && Get_Norm_Prestandard_Flag()) return kPrestandard;
  return kReferences[static_cast<size_t>(code)];
}

// Storage behind the pointers handed out. Title and citation lines are kept apart, so asking for a
// designation leaves the citation lines of an earlier call intact, and the other way round.
struct Norm_Text_Buffers {
  std::string title;
  // Ten strings match the ten pointers the caller has room for; the largest result, code 19 with
  // the German annex, has six.
  std::array<std::string, 10> lines;
} g_text;

}  // namespace

// Picks one of six forms from the table row and copies it to the title buffer. An undated form
// does not depend on the edition. Long and dated with the switch at 1, code 1 gives "DIN 1045-1
// (7.01) mit Ber.2 (6.05)", while code 4, whose older form is null, gives its only dated form,
// "DIN EN 1992-1-1 (EC 2, Hochbau, 1.11)".
const char* Get_Norm_Title(int code, int with_date, int short_form) {
  // Both ends are tested because the code indexes the table directly; kNormCodeMax itself is a
  // valid code. This return hands out a literal and leaves the title buffer as it was.
  if (code < 0 || code > kNormCodeMax) return "";
  const Title& t = kTitles[code];
  const bool older = Get_Norm_Edition_Flag() != 0;
  const char* text = short_form ? (with_date ? (older && t.short_dated_older ? t.short_dated_older
                                                                              : t.short_dated)
                                             : t.short_form)
                                : (with_date ? (older && t.long_dated_older ? t.long_dated_older
                                                                            : t.long_dated)
                                             : t.long_form);
  g_text.title = text;
  return g_text.title.c_str();
}

// Filters the candidate lines by edition and annex, copies those that apply to the line buffers in
// table order, then points the caller's array at them. Only the first n entries of the array are
// written. For codes 6 and 7 n is 0 and the array is left untouched, so a caller must look at n
// before reading lines[0]; an unknown code instead gives n = 1 with an empty string.
int Get_Norm_References(int code, const char** lines) {
  // The name must match exactly, including case; with any other annex active, the lines marked
  // kGermany are left out.
  const bool germany = std::strcmp(Get_Active_NAD_Name(), kNadGermany) == 0;
  // The path for an unknown code relies on this clearing: it writes no text and lets the first
  // buffer stand as its empty line.
  for (std::string& l : g_text.lines) l.clear();
  int n = 0;
  if (code < 0 || code > kNormCodeMax) {
    n = 1;
  } else {
    // 0 selects the current edition, every other value the older one, so kCurrentEdition and
    // kOlderEdition lines exclude each other. Code 1 has one common line, two current and three
    // older ones: 3 lines result at switch 0, 4 otherwise.
    const bool current = Get_Norm_Edition_Flag() == 0;
    for (const Line& line : References(code)) {
      const bool applies = line.when == kAlways || (line.when == kGermany && germany) ||
                           (line.when == kCurrentEdition && current) ||
                           (line.when == kOlderEdition && !current);
      // The limit keeps both the ten buffers and the caller's ten pointers from overflowing;
      // further lines would be dropped without notice. n advances only for a line that applies, so
      // the result has no gaps.
      if (applies && n < 10) g_text.lines[static_cast<size_t>(n++)] = line.text;
    }
  }
  // Runs after both paths, so an unknown code gets its pointer to the emptied first string here
  // too. The pointers stay good until the next call clears and refills the buffers.
  for (int i = 0; i < n; ++i) lines[i] = g_text.lines[static_cast<size_t>(i)].c_str();
  return n;
}
