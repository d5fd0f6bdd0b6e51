/*
 * Checks the text blocks of the verification model by writing them to a string, reading them back
 * and comparing texts and fields. The tests set up temporary definitions where the model is
 * involved, fill the model through Full_Nachweis or from literal block text, and capture output
 * with Block and Run_Section. Model, settings, tables and the list of shown message boxes are
 * shared module state, so tests compare box counts before and after a read and put back the switch
 * they change. Expected strings are exact: a changed blank, digit count or default value makes
 * them fail.
 */
#include "nachweise/nwblock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "nachweise/nwdef.h"
#include "nachweise/nwtab.h"
#include "nachweise/testing/nw_testing.h"
#include "nad/nadactive.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "vuklib/txb.h"

namespace nwblock_test {

using nw_testing::Definitionen;
using testing_files::Stream;
using testing_files::Written;

// The settings part that an untouched model writes, with its exact digits. The expected blocks end
// with it, and as input it gives a read a complete settings part.
const char kEmptySettings[] =
    "Snow: 0\n"
    "Para: 4 1 1.50 1.15 1.30 1.00 1.50 1.15 1.50 1.15\n"
    "Holz: 0 1 1 1 1.30 1.30 1.00 0.60 0.60 0.70 0.80 0.90 1.10\n"
    "more: 1 300 150 200 100 200 100\n"
    "rest: 0 0\n";

// The name padded with blanks as the model keeps it.
std::string P(const std::string& name, size_t width) { return name + std::string(width - name.size(), ' '); }

// The expectation on the return value sits inside the callback, so each use of the helper also
// checks that writing succeeded before the text is compared.
std::string Block() {
  return Written([](FILE* f) { EXPECT_EQ(Write_Nachweise_2003(f), 1); });
}

// Both flags default to 1, so neither linear nor nonlinear types are filtered out unless a test
// asks for it.
std::string Run_Section(int linear = 1, int nonlinear = 1) {
  return Written([&](FILE* f) { EXPECT_EQ(Write_Nachweise_Run_Default(f, linear, nonlinear), 1); });
}

// A verification of type 31 with one of everything.
Xnchw_Nachweis* Full_Nachweis() {
  // The new record already belongs to the model's list, which is why callers may ignore the
  // returned pointer. Definitions must be loaded beforehand, since Xnchw_Find_Typ looks up type 31
  // in them.
  Xnchw_Nachweis* v = Xnchw_New_Nachweis();
  std::snprintf(v->name, sizeof v->name, "%-50s", "Bemessung");
  v->nummer = 3;
  v->flags = 1;
  v->typ = Xnchw_Find_Typ(31);
  v->objekt_modus[0] = 2;
  // Element 0 holds the count and the numbers follow from index 1, hence 62 places for 61 objects
  // (101 to 161). 61 is enough to make the writer break the line twice.
  v->objekt_liste[0] = new int[62];
  v->objekt_liste[0][0] = 61;
  for (int i = 1; i <= 61; ++i) v->objekt_liste[0][i] = 100 + i;
  v->optionen[0] = 1;
  v->optionen[1] = 0;
  v->optionen[2] = 1;
  v->optionen[3] = 1;
  Xnchw_Extremierung* e = Xnchw_New_Extremierung(v);
  // Creating the record does not replace raising the count: it is done by hand here and for the
  // two record kinds below, and must agree with the list.
  ++v->n_extremierungen;
  std::snprintf(e->name, sizeof e->name, "%-30s", "GZT");
  e->nummer = 1;
  e->art = 2;
  e->regel = e->regel_std = 2;
  e->klasse = e->klasse_std = 1;
  e->kombination = e->kombination_std = 1;
  e->n_eintraege = 1;
  e->eintraege = new Xnchw_Extr_Eintrag[1]{{4, {1.0, 0.7, 1.5, 0.0}}};
  Xnchw_Lastkollektiv* lk = Xnchw_New_Lastkollektiv(v);
  ++v->n_lastkollektive;
  std::snprintf(lk->name, sizeof lk->name, "%-30s", "LK 1");
  lk->nummer = 1;
  lk->n_eintraege = 2;
  // The last value of each entry is the product of the two before it, 1.0 * 1.35 = 1.35. The
  // second entry has a negative number, whose sign has to survive in the run section.
  lk->eintraege = new Xnchw_Lkom_Eintrag[2]{{1, 1, 1.0, 1.35, 1.35}, {-2, 1, 1.0, 1.0, 1.0}};
  Xnchw_Generierungsvorschrift* g = Xnchw_New_Generierungsvorschrift(v);
  ++v->n_generierungen;
  std::snprintf(g->name, sizeof g->name, "%-30s", "Standardgenerierungsvorschrift");
  g->nummer = 1;
  g->imperfektion_plusminus = 1;
  g->n_eintraege = 1;
  g->eintraege = new Xnchw_Gen_Eintrag[1]{{2, 1, 3, 0}};
  g->faktor_definition = 2;
  g->n_einw_faktoren = 1;
  g->einw_faktoren = new Xnchw_Gen_Faktor[1]{{1, 1, 1.0, 0.7, 1.35, 1.0}};
  // This text comes from malloc while the arrays above come from new[], so each has to be released
  // by its own counterpart. Eight bytes hold the five letters and the terminating zero.
  v->anmerkung = static_cast<char*>(std::malloc(8));
  std::strcpy(v->anmerkung, "Notiz");
  return v;
}

TEST(NwBlockTest, AnEmptyModelWritesHeadSettingsAndAnEmptyRunSection) {
  Definitionen d(nw_testing::Kleine_Definitionen());
  EXPECT_EQ(Block(), std::string("\nNACHWEISE-2003 0\n5\n") + kEmptySettings);
  EXPECT_EQ(Run_Section(), "\n#NACHWEISE\n 0 /\n");
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Write_Nachweise_Args(f, nullptr), 1); }),
            "\nNACHWEISE-ARGS 0\n0\n-1 -1 -1 -1\n-1 -1 -1 -1\n");
}

TEST(NwBlockTest, AModelWrittenAndReadBackIsEqual) {
  Definitionen d(nw_testing::Kleine_Definitionen());
  ASSERT_EQ(Xnchw_Ensure_Definitions(), 1);
  Full_Nachweis();
  Xnchw_Settings().schnee_hoehe = 1;
  Xnchw_Settings().auto_extr = 11;
  // The first text is the reference: after the read the model is written again and must give the
  // same characters, which also covers fields not compared one by one.
  const std::string first = Block();
  // 61 objects: the count and 30 numbers, six blanks and 30, six blanks and 1.
  std::string lines = "    61";
  for (int i = 101; i <= 161; ++i) {
    lines += " " + std::to_string(i);
    if (i == 130 || i == 160) lines += "\n      ";
  }
  // The two zero lines after the numbers are the counts of the two further object lists, which are
  // empty here.
  EXPECT_NE(first.find(lines + "\n     0\n     0\n"), std::string::npos) << first;
  // Back to defaults before the read. Otherwise the values 1 and 11 set above would still stand
  // and the checks below would pass without the settings being read.
  Xnchw_Settings() = Xnchw_Einstellungen{};
  Stream in(first);
  ASSERT_EQ(Read_Nachweise_2003(in.f), 1);
  EXPECT_EQ(Xnchw_Settings().schnee_hoehe, 1);
  EXPECT_EQ(Xnchw_Settings().auto_extr, 11);
  // Reading replaces the model, so the record built by Full_Nachweis is gone and the pointer has
  // to be fetched again from the list head.
  const Xnchw_Nachweis* v = Xnchw().head;
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->tree_state, 2);
  ASSERT_NE(v->lkom_head, nullptr);
  EXPECT_DOUBLE_EQ(v->lkom_head->eintraege[0].faktor, 1.35) << "the product is made on reading";
  ASSERT_NE(v->anmerkung, nullptr);
  EXPECT_STREQ(v->anmerkung, "Notiz");
  EXPECT_EQ(Block(), first);
}

TEST(NwBlockTest, UnknownTypesAreDroppedAndReported) {
  Definitionen d(nw_testing::Kleine_Definitionen());
  // The dropped type 99 stands first and brings a load collective and a text part of its own.
  // These must still be consumed in full, or the reader would lose its place before verification
  // 2.
  const std::string block = std::string("\nNACHWEISE-2003 2\n5\n") +
                            " 1 99 1 0 1 0 0 0 0 «unbekannt»\n     0\n     0\n     0\n     0\n"
                            "     1 1 2 2 1 1 1 1 1 1 0 0 «LK»\n          1 1 1.0 1.0\nTXB0\n"
                            " 2 41 1 1 0 0 0 0 0 «EC 2»\n     0\n     0\n     0\n     0\n"
                            "     1 0 1 -1 -1 0 0 1 -1 -1 -1 0 0 «GZT»\nTXB0\n" +
                            kEmptySettings;
  // The list of boxes may hold entries from earlier tests, so only the difference counts.
  const size_t boxes = Shown_Message_Boxes().size();
  Stream in(block);
  ASSERT_EQ(Read_Nachweise_2003(in.f), 1);
  EXPECT_EQ(Xnchw_Count_Nachweise(), 1);
  EXPECT_EQ(Xnchw().verworfen, 1);
  ASSERT_EQ(Shown_Message_Boxes().size(), boxes + 1);
  EXPECT_EQ(Shown_Message_Boxes().back().lines.back(), "Nachweis 1 (Typ 99)");
  // Negative values take the type's masks: klasse_std the classes offered (3),
  // not the default class (1).
  const Xnchw_Extremierung* e = Xnchw().head->extr_head;
  ASSERT_NE(e, nullptr);
  // Seen as bits, regel 3 is 1 + 2 with 2 as the standard value, and kombination 7 is 1 + 2 + 4
  // with 4 as the standard value.
  EXPECT_EQ(e->regel, 3);
  EXPECT_EQ(e->regel_std, 2);
  EXPECT_EQ(e->klasse_std, 3);
  EXPECT_EQ(e->kombination, 7);
  EXPECT_EQ(e->kombination_std, 4);
}

// The national annex writes the parameters of a Eurocode part beside the
// active verifications that use them: it counts those of the model read.
TEST(NwBlockTest, TheAnnexCountsTheActiveVerificationsOfTheModelRead) {
  nw_testing::Beispiel_Definitionen d;
  // Builds one verification with a single extreme rule; the third head number is the active flag,
  // the only thing that separates verifications 1 and 2 apart from the number.
  auto verification = [](int number, int kind, int active) {
    return " " + std::to_string(number) + " " + std::to_string(kind) + " " + std::to_string(active) +
           " 1 0 0 0 0 0 «N»\n     0\n     0\n     0\n     0\n"
           "     1 0 1 -1 -1 0 0 1 -1 -1 -1 0 0 «GZT»\nTXB0\n";
  };
  const std::string block = std::string("\nNACHWEISE-2003 5\n5\n") + verification(1, 41, 1) + verification(2, 41, 0) +
                            verification(3, 47, 1) + verification(4, 31, 1) + verification(5, 212, 1) +
                            kEmptySettings;
  // Taken before the read, so that the later 2 can only come from the model in the block.
  EXPECT_EQ(Count_EC2_Nachweise(), 0) << "no model read";
  Stream in(block);
  ASSERT_EQ(Read_Nachweise_2003(in.f), 1);
  ASSERT_EQ(Xnchw_Count_Nachweise(), 5);
  EXPECT_EQ(Count_EC2_Nachweise(), 2) << "41 and 47 active; the inactive 41 and the DIN 1045-1 31 not";
  EXPECT_EQ(Count_EC3_Nachweise(), 1) << "212";
}

TEST(NwBlockTest, UnloadableDefinitionsLeaveTheModelAsItWas) {
  Definitionen d(nw_testing::Kleine_Definitionen());
  ASSERT_EQ(Xnchw_Ensure_Definitions(), 1);
  Full_Nachweis();
  // Forget the definitions and take the file away: the next read cannot load them.
  Xnchw_Modul& m = Xnchw();
  // The list is unhooked before the module is freed, so Xnchw_Free_Modul drops the definitions but
  // cannot reach the verifications. Afterwards the saved ends are hooked in again.
  Xnchw_Nachweis* head = m.head;
  Xnchw_Nachweis* tail = m.tail;
  m.head = m.tail = nullptr;
  Xnchw_Free_Modul();
  Xnchw().head = head;
  Xnchw().tail = tail;
  // With the file still there the read would simply load the definitions again and return 1.
  std::remove(d.dir().File("nachweis.def").c_str());
  Stream in("\nNACHWEISE-2003 0\n5\n");
  EXPECT_EQ(Read_Nachweise_2003(in.f), 0);
  EXPECT_EQ(Xnchw_Count_Nachweise(), 1);
  EXPECT_EQ(Xnchw().head, head);
}

TEST(NwBlockTest, TruncatedAndOversizedCountsEndTheReading) {
  Definitionen d(nw_testing::Kleine_Definitionen());
  struct Case {
    const char* name;
    std::string verification;
    // The number of verifications left in the model. It is 1 where the head was accepted and a
    // later part breaks off, and 0 where the head itself carries a count above the limit.
    int kept;
  } cases[] = {
      {"object list of -1", " 1 41 1 0 0 0 2 0 0 «a»\n    -1\n", 1},
      {"object list of 200000", " 1 41 1 0 0 0 2 0 0 «a»\n200000 1 2 3\n", 1},
      {"entries of 200000", " 1 41 1 1 0 0 0 0 0 «a»\n 0 0 0 0\n 1 200000 1 2 2 0 0 1 1 1 1 0 0 «r»\n 1 1 1 1 1\n", 1},
      {"a head count above the limit", " 1 41 1 0 200001 0 0 0 0 «a»\n", 0},
      {"factor part of -5", " 1 41 1 0 0 1 0 0 0 «a»\n 0 0 0 0\n 1 0 0 0 0 0 0 0 0 0 0 «g»\n-5 0 2 1 0\n", 1},
      {"a missing option value", " 1 41 1 0 0 0 0 0 0 «a»\n 0 0 0 3 1\n", 1},
  };
  for (const Case& c : cases) {
    // The head announces two verifications and a settings line follows the broken one. If reading
    // went on after the error, the snow value would become 1.
    Stream in("\nNACHWEISE-2003 2\n5\n" + c.verification + "\nSnow: 1\n");
    ASSERT_EQ(Read_Nachweise_2003(in.f), 1) << c.name;
    EXPECT_EQ(Xnchw_Count_Nachweise(), c.kept) << c.name;
    EXPECT_EQ(Xnchw_Settings().schnee_hoehe, 0) << c.name << ": the settings are not read";
  }
  // A negative number of verifications still counts as a block found: the result is 1 with an
  // empty model.
  Stream negative("\nNACHWEISE-2003 -4\n5\nSnow: 1\n");
  ASSERT_EQ(Read_Nachweise_2003(negative.f), 1);
  EXPECT_EQ(Xnchw_Count_Nachweise(), 0);
}

TEST(NwBlockTest, OlderVersionsAndShortSettings) {
  Definitionen d(nw_testing::Kleine_Definitionen());
  // Set to values other than the defaults, to show which settings an older block keeps and which
  // it resets.
  Xnchw_Settings().nutzungsklasse = 2;
  Xnchw_Settings().auto_extr = 3;
  // Version 1: eight head numbers, no generation rules, no comment.
  Stream v1("NACHWEISE-2001 1\n 5 41 1 0 1 0 0 0 «alt»\n 0 0 0 0\n 2 1 2 2 0 0 1 1 1 1 0 0 «LK»\n 1 1 1.0 1.35\n"
            "Para: 1 2 1.6 1.2 1.4 1.1 1.7 1.3\n");
  ASSERT_EQ(Read_Nachweise_2003(v1.f), 1);
  ASSERT_EQ(Xnchw_Count_Nachweise(), 1);
  const Xnchw_Nachweis* v = Xnchw().head;
  EXPECT_EQ(v->nummer, 5);
  EXPECT_EQ(v->n_lastkollektive, 1);
  EXPECT_EQ(v->n_generierungen, 0);
  const Xnchw_Einstellungen& s = Xnchw_Settings();
  EXPECT_EQ(s.para_modus, 1);
  EXPECT_DOUBLE_EQ(s.gamma_c_ermued, 1.7);
  // The old line ends after eight numbers, so the last two factors come from the defaults 1.5 and
  // 1.15 and not from the text.
  EXPECT_DOUBLE_EQ(s.gamma_c_erdbeben, 1.5);
  EXPECT_DOUBLE_EQ(s.gamma_s_erdbeben, 1.15);
  EXPECT_EQ(s.nutzungsklasse, 2) << "no timber line: kept";
  EXPECT_EQ(s.auto_extr, 0) << "no rest line";
  // Version 3: generation rules with factor part, ten rule numbers.
  Stream v3("NACHWEISE-2003 1\n3\n 5 41 1 0 0 1 0 0 0 «g»\n 0 0 0 0\n"
            " 1 4 1 1 0 0 0 0 1 0 «Regel»\n 2 1 3 0\n 0 0 1 0 0\n");
  ASSERT_EQ(Read_Nachweise_2003(v3.f), 1);
  ASSERT_NE(Xnchw().head, nullptr);
  const Xnchw_Generierungsvorschrift* g = Xnchw().head->gen_head;
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->n_gefunden, 4);
  EXPECT_EQ(g->imperfektion_plusminus, 0);
  EXPECT_EQ(g->n_eintraege, 1);
  // The factor head "0 0 1 0 0" supplies this 0. A rule left at standard factors would show 1, so
  // the value proves that the part was read.
  EXPECT_EQ(g->basis_oder_situation, 0);
  // A newer version is read with a warning.
  const size_t boxes = Shown_Message_Boxes().size();
  // 6 lies above the version 5 that is written; the read still returns 1 and adds one box.
  Stream v6("NACHWEISE-2003 0\n6\n");
  ASSERT_EQ(Read_Nachweise_2003(v6.f), 1);
  ASSERT_EQ(Shown_Message_Boxes().size(), boxes + 1);
  EXPECT_EQ(Shown_Message_Boxes().back().title, "Warnung");
  // No block: an empty model and 0.
  Stream none("EINWIRK-2003 0\n");
  EXPECT_EQ(Read_Nachweise_2003(none.f), 0);
  EXPECT_EQ(Xnchw_Count_Nachweise(), 0);
}

TEST(NwBlockTest, RunSectionOfTheActiveVerifications) {
  Definitionen d(nw_testing::Kleine_Definitionen());
  ASSERT_EQ(Xnchw_Ensure_Definitions(), 1);
  // Action 4 is accidental: the extreme rule on actions gets 1 + 256.
  Init_Tab_Einwirkungen(1);
  Add_Tab_Einwirkung(4, nullptr, "Anprall", 99, 10, 0, 4, 0);
  Init_Tab_Lastfaelle(1);
  Add_Tab_Lastfall(1, nullptr, "LF 1", 0, 0);
  // Comes after both tables are filled and before the run section is written from them.
  Finish_Tab_Ordner();
  Full_Nachweis();
  // Only extreme rules: skipped when they are not written.
  Xnchw_Nachweis* only = Xnchw_New_Nachweis();
  only->typ = Xnchw_Find_Typ(41);
  only->flags = 1;
  only->nummer = 4;
  std::snprintf(only->name, sizeof only->name, "%-50s", "nur Regeln");
  Xnchw_New_Extremierung(only);
  only->n_extremierungen = 1;
  const std::string run = Run_Section();
  EXPECT_EQ(run,
            "\n#NACHWEISE\n"
            " 3 31 1 1 61 '" + P("Bemessung", 50) + "' 1 /\n /\n"
            " 1 0 1 /\n"
            "    1 257 1 '" + P("GZT", 30) + "' /\n"
            "        4 1.000000 0.700000 1.500000 0.000000 /\n"
            "    1 256 2 '" + P("LK 1", 30) + "' /\n"
            "        1 1.000000 1.350000 /\n"
            "        -2 1.000000 1.000000 /\n"
            "    1 0 0 'Standardgenerierungsvorschrift' /\n" +
                [] {
                  std::string s;
                  for (int i = 101; i <= 161; ++i) s += "    " + std::to_string(i) + " 7 /\n";
                  return s;
                }() +
                " 4 41 1 0 0 '" + P("nur Regeln", 50) + "' 0 /\n /\n /\n"
                "    0 1 0 '' /\n"
                " 0 /\n");
  // The switch is shared state. With it off, the third head number of verification 3 falls from 1
  // to 0, and verification 4 has nothing left to write. It is set back to 1 at the end for the
  // tests that follow.
  Set_Xnchw_Extr_Ausgeben(0);
  const std::string without = Run_Section();
  EXPECT_NE(without.find(" 3 31 0 1 61 'Bemessung "), std::string::npos) << without;
  EXPECT_EQ(without.find("nur Regeln"), std::string::npos) << without;
  EXPECT_EQ(Run_Section(0, 1), "\n#NACHWEISE\n 0 /\n") << "linear types need the linear flag";
  Set_Xnchw_Extr_Ausgeben(1);
}

TEST(NwBlockTest, ArgsAndFactorParts) {
  Xnchw_Args a = Default_Nw_Request();
  a.flags = 0x80;
  a.ids[0] = 3;
  a.reserved[2] = 9;
  const std::string text = Written([&](FILE* f) { Write_Nachweise_Args(f, &a); });
  Stream in("vorher\n" + text);
  // The text before the keyword is skipped. The record returned belongs to the caller, who frees
  // it below.
  Xnchw_Args* back = Read_Nachweise_Args(in.f);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->flags, 0x80);
  EXPECT_EQ(back->ids[0], 3);
  EXPECT_EQ(back->ids[1], -1);
  EXPECT_EQ(back->reserved[2], 9);
  Free_Nachweise_Args(back);
  Stream short_args("NACHWEISE-ARGS 0\n1\n2 3\n");
  EXPECT_EQ(Read_Nachweise_Args(short_args.f), nullptr);

  // User-defined factors of 2 actions and 4 load cases: head 4 2 2 basis 0,
  // the two action records first.
  Xnchw_Generierungsvorschrift g{};
  g.faktor_definition = 2;
  g.basis_oder_situation = 1;
  g.n_einw_faktoren = 2;
  g.n_lf_faktoren = 4;
  Xnchw_Gen_Faktor actions[2] = {{1, 1, 1, 0.7, 1.35, 1}, {2, 1, 1, 0.6, 1.5, 0}};
  Xnchw_Gen_Faktor cases[4] = {{11, 1, 1, 1, 1, 1}, {12, 1, 1, 1, 1, 1}, {13, 0, 1, 1, 1, 1}, {14, 1, 1, 1, 1, 1}};
  // The arrays live on the stack, so this rule may only be written. Passing it to
  // Read_Vorschrift_Faktoren would free memory that was never allocated.
  g.einw_faktoren = actions;
  g.lf_faktoren = cases;
  const std::string part = Written([&](FILE* f) { Write_Vorschrift_Faktoren(f, &g); });
  // The cut at load case 11 leaves the head and the two action records. In the head 4 is the
  // number of load cases, 2 the number of actions, then the definition 2, the basis 1 and no
  // imperfections.
  EXPECT_EQ(part.substr(0, part.find(" 11 ")),
            "4 2 2 1 0\n 1 1 1.000000 0.700000 1.350000 1.000000\n 2 1 1.000000 0.600000 1.500000 0.000000\n");
  Xnchw_Generierungsvorschrift r{};
  Stream p(part);
  ASSERT_EQ(Read_Vorschrift_Faktoren(p.f, &r), 1);
  EXPECT_EQ(r.n_lf_faktoren, 4);
  EXPECT_EQ(r.lf_faktoren[2].gueltig, 0);
  EXPECT_DOUBLE_EQ(r.einw_faktoren[1].psi_sub, 0.6);
  Stream short_head("4 2 2\n");
  // The rule still owns the arrays of the previous read. The short head makes the function free
  // them and fall back to standard factors, so nothing is left to release afterwards.
  EXPECT_EQ(Read_Vorschrift_Faktoren(short_head.f, &r), 0);
  EXPECT_EQ(r.n_lf_faktoren, 0);
  EXPECT_EQ(r.lf_faktoren, nullptr);
  EXPECT_EQ(r.faktor_definition, 1);
  EXPECT_EQ(r.basis_oder_situation, 1);
}

}  // namespace nwblock_test
