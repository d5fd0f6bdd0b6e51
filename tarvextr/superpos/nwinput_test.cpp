/*
 * Checks the writer and reader of the verification input file against each other and against exact
 * expected text. Small containers and trees are built by hand, written through a temporary stream
 * or the component file, and the text is compared literally or read back and inspected object by
 * object. Timber cases also pin the derived modification and creep factors with their numbers. The
 * swap tests follow the current and saved slots through write, library read and restore. Slots,
 * messages, type provider and component id are program-wide, so the fixture resets that state
 * around each test.
 */
#include "tarvextr/superpos/nwinput.h"

#include <gtest/gtest.h>

#include <string>

#include "calcrun/calcmsg.h"
#include "itools/compfile.h"
#include "nad/nadec0.h"
#include "nad/nadec5.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/lkgruppe.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/actions/nwparam.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/testing/nw_testing.h"

namespace nwinput_test {

using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Written;

class NwInput : public ::testing::Test {
 protected:
  // The reset has to come first, since provider and component id are set on top of the clean
  // state. The id points into the scratch directory, so component files such as NWIN.TMP are
  // created there.
  void SetUp() override {
    Reset_All_State();
    Set_Nw_Type_Provider(nw_testing::Test_Provider());
    Set_Component_Id((dir_.path() + "/K1").c_str());
  }
  void TearDown() override { Reset_All_State(); }

  // A verification of the kind with n doubles and c ints.
  Nachweis* Add_Nachweis(Nachweise* tree, int number, int kind, const char* name, int n = 0, int c = 0) {
    // The one number serves as both id and number. The data block is created for the same kind,
    // because a verification without data makes the section writer fail.
    return Create_Nachweis_In(tree, 0, number, number, name, kind, New_NachweisDaten(kind, n, c, nullptr));
  }

  ScratchDir dir_;
};

// Action 1 permanent, action 2 variable of the given subclass and
// load-duration class, each with load case 10 + number.
Einwirkungen* Two_Actions(int subclass = 1, int duration = 2) {
  Einwirkungen* c = New_Einwirkungen();
  Einwirkung* g = Add_New_Einwirkung(c, 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
  Einwirkung* q = Add_New_Einwirkung(c, 1, kKlasseVeraenderlich, subclass, 2, 2, "Q", 0, nullptr);
  // The code word carries the load-duration class that timber kinds turn into kmod: class 0 gives
  // 0.6 and the default class 2 gives 0.8 in the tests below.
  g->code_word = 0;
  q->code_word = duration;
  Add_New_Lastfall(g, 1, 11, 11, "g", 0, nullptr, nullptr);
  Add_New_Lastfall(q, 1, 12, 12, "q", 0, nullptr, nullptr);
  return c;
}

// The actions read back from the sections' text; null when they do not read.
Einwirkungen* Read_Back(const std::string& text) {
  // The slot starts as null, so the reader has no earlier container to free. A container that
  // reads successfully belongs to the caller, who frees it.
  testing_files::Stream in(text);
  Einwirkungen* back = nullptr;
  return Read_Einwirk_Sections(in.f, &back) == 1 ? back : nullptr;
}

TEST_F(NwInput, EmptyContainerAndTreeGiveTheBareSections) {
  Einwirkungen* c = New_Einwirkungen();
  Nachweise* t = New_Nachweise();
  const std::string text = Written([&](FILE* f) {
    EXPECT_EQ(Write_Einwirk_Sections(f, c, nullptr), 1);
    EXPECT_EQ(Write_Nachweise_Section(f, t, nullptr, nullptr), 1);
  });
  // Each section keeps its heading and its count or closing "0 /" even with nothing to list, so
  // the reader finds a number after every keyword.
  EXPECT_EQ(text, "\nEINWIRK\n0 /\n\nLOADBOXES\n0 /\n\nLOADCASES\n0 /\n\n#NACHWEISE\n0 /\n");
  Free_Nachweise(t);
  Free_Einwirkungen(c);
}

TEST_F(NwInput, ActionsRoundTripThroughTheSections) {
  Einwirkungen* c = New_Einwirkungen();
  Einwirkung* a = Add_New_Einwirkung(c, 0, kKlasseStaendig, 0, 4, 4, "", 0, nullptr);
  Einwirkung* b = Add_New_Einwirkung(c, 1, kKlasseVeraenderlich, 1, 7, 7, "Wind", 0, nullptr);
  // The outer folder must exist before the inner one, which takes it as parent. In the text the
  // link becomes a number: 'alt' has parent 0 (none) and 'sub' has parent 1.
  Lastfallordner* top = Add_New_Lastfallordner(b, kOrdnerAlternativ, 0, 1, 1, "alt", 0, nullptr, nullptr);
  Lastfallordner* sub = Add_New_Lastfallordner(b, 0, 5, 2, 2, "sub", 0, nullptr, top);
  Add_New_Lastfall(a, 1, 1, 1, "g", 0, nullptr, nullptr);
  Add_New_Lastfall(b, 31, 2, 2, "w", 0, nullptr, sub);
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_Einwirk_Sections(f, c, nullptr), 1); });
  // A load case record holds number, group, action number, a further code, name and folder. Case
  // 'w' of type 31 is written as group 2 and folder 2, while 'g' of type 1 becomes group 0 and
  // folder 0. An empty name is written as a blank between apostrophes.
  EXPECT_EQ(text,
            "\nEINWIRK\n2 /\n4 0 0 1 ' ' /\n7 1 0 2 'Wind' /\n"
            "\nLOADBOXES\n2 /\n1 0 7 0 'alt' /\n0 5 7 1 'sub' /\n"
            "\nLOADCASES\n2 /\n1 0 4 0 'g' 0 /\n2 2 7 1 'w' 2 /\n");
  // The original is released before reading, so the checks below can only be met by what the text
  // itself carries.
  Free_Einwirkungen(c);

  Einwirkungen* back = Read_Back(text);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(Count_Einwirkungen(back), 2);
  const Einwirkung* a2 = Get_Einwirkung(back, 0);
  EXPECT_EQ(a2->head.name == nullptr || a2->head.name[0] == '\0', true) << "' ' reads back empty";
  EXPECT_EQ(a2->action_class, kKlasseStaendig);
  const Einwirkung* b2 = Get_Einwirkung(back, 1);
  EXPECT_EQ(b2->action_class, kKlasseVeraenderlich);
  EXPECT_EQ(Get_Lastfallordner(b2, 0)->head.type, kOrdnerAlternativ);
  EXPECT_EQ(Get_Lastfallordner(b2, 1)->head.type, kOrdnerAdditiv) << "kind 0 reads back as type 1";
  // The parent is compared by pointer within the container read back: the reader has to resolve
  // the folder number to its own new object.
  EXPECT_EQ(Get_Lastfallordner(b2, 1)->parent, Get_Lastfallordner(b2, 0));
  EXPECT_EQ(Get_Lastfall(a2, 0)->head.type, 1) << "group 0 reads back as category 1";
  EXPECT_EQ(Get_Lastfall(b2, 0)->head.type, 31);
  EXPECT_EQ(Get_Lastfall(b2, 0)->folder, Get_Lastfallordner(b2, 1));
  Free_Einwirkungen(back);
}

// A name holding a line break (the document takes one) stays on its line
// of the run file: the reader of the run file reads every entry back.
TEST_F(NwInput, NamesWithLineBreaksStayOnTheirLine) {
  Einwirkungen* c = New_Einwirkungen();
  Einwirkung* a = Add_New_Einwirkung(c, 0, kKlasseStaendig, 0, 1, 1, "Eigen-\ngewicht\r", 0, nullptr);
  Add_New_Lastfall(a, 1, 1, 1, "g\tx'y", 0, nullptr, nullptr);
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_Einwirk_Sections(f, c, nullptr), 1); });
  // The inner line break and the tab each become one blank, and the carriage return at the end
  // vanishes. The apostrophe in "x'y" turns into a backquote, as an apostrophe would end the name
  // early. The change is not undone on reading, so the names come back in the altered form.
  EXPECT_EQ(text, "\nEINWIRK\n1 /\n1 0 0 1 'Eigen- gewicht' /\n\nLOADBOXES\n0 /\n"
                  "\nLOADCASES\n1 /\n1 0 1 0 'g x`y' 0 /\n");
  Free_Einwirkungen(c);
  Einwirkungen* back = Read_Back(text);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(Count_Einwirkungen(back), 1);
  EXPECT_STREQ(Get_Einwirkung(back, 0)->head.name, "Eigen- gewicht");
  ASSERT_NE(Get_Lastfall(Get_Einwirkung(back, 0), 0), nullptr);
  EXPECT_STREQ(Get_Lastfall(Get_Einwirkung(back, 0), 0)->head.name, "g x`y");
  Free_Einwirkungen(back);
}

TEST_F(NwInput, ReaderReportsWhatIsMissing) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"\nEINWIRK\nx\n", "Lesefehler: Anzahl Einwirkungen."},
      {"\nEINWIRK\n1 /\n1 0 'a' /\n", "Lesefehler: 1. Einwirkung."},
      {"\nEINWIRK\n0 /\n\nLOADBOXES\n1 /\n0 0 3 0 'x' /\n", "Fehler: 1. Lastfallgruppe: Einwirkung 3 existiert nicht."},
      {"\nEINWIRK\n1 /\n1 0 0 1 'a' /\n\nLOADCASES\n1 /\n5 0 2 0 'x' /\n",
       "Fehler: 1. Lastfall: Einwirkung 2 existiert nicht."},
  };
  for (const auto& c : cases) {
    // Each case starts without message boxes, so a box left by the case before cannot satisfy the
    // check for this one.
    Reset_All_State();
    FILE* f = std::tmpfile();
    std::fputs(c.text, f);
    std::rewind(f);
    // The slot is filled on purpose. Finding it null after the failed read shows that the old
    // container was released and that no half-read one was stored.
    Einwirkungen* slot = New_Einwirkungen();
    EXPECT_EQ(Read_Einwirk_Sections(f, &slot), 0) << c.text;
    std::fclose(f);
    EXPECT_EQ(slot, nullptr);
    ASSERT_FALSE(Shown_Message_Boxes().empty()) << c.text;
    // Only the first line of the latest box is compared. Record positions in the messages count
    // from 1, while the action is named by the number in the file, such as 3 when no action was
    // read.
    EXPECT_EQ(Shown_Message_Boxes().back().lines.at(0), c.message);
  }
}

TEST_F(NwInput, LoadCasesWithActionZeroUseUpAnIdAndAddloadsContinue) {
  FILE* f = std::tmpfile();
  std::fputs(
      "\nEINWIRK\n1 /\n3 1 0 1 'q' /\n\nLOADCASES\n3 /\n1 0 0 0 'x' /\n2 0 -1 0 'y' /\n4 0 3 0 'z' /\n"
      "\nADDLOADS\n1 /\n9 0 3 0 'add' /\n",
      f);
  std::rewind(f);
  Einwirkungen* slot = nullptr;
  ASSERT_EQ(Read_Einwirk_Sections(f, &slot), 1);
  std::fclose(f);
  const Einwirkung* q = Get_Einwirkung(slot, 0);
  // Four records are read but two load cases arrive: 'x' and 'y' name the actions 0 and -1 and are
  // passed over without an error, unlike a positive number that matches no action.
  ASSERT_EQ(Count_Lastfaelle_Of_Einwirkung(q), 2);
  EXPECT_EQ(Get_Lastfall(q, 0)->head.id, 2) << "action 0 used id 1, -1 none";
  EXPECT_EQ(Get_Lastfall(q, 1)->head.id, 3);
  // The id is a running count kept by the reader, here 3, and continues from LOADCASES into
  // ADDLOADS. The number 9 is taken from the record itself.
  EXPECT_EQ(Get_Lastfall(q, 1)->head.number, 9);
  Free_Einwirkungen(slot);
}

TEST_F(NwInput, PlainVerificationSectionLeavesOutInactiveAndRejected) {
  Einwirkungen* c = Two_Actions();
  Nachweise* t = New_Nachweise();
  Nachweis* v = Add_Nachweis(t, 1, 5, "N", 1, 1);
  static_cast<NachweisDaten*>(v->nwdata)->values[0] = 2.5;
  static_cast<NachweisDaten*>(v->nwdata)->ints[0] = 3;
  Extremierung* e = Create_Extremierung_In(v, kLastkollektiv_Lastfall | kExtr_Accidental, 1, 1, "E");
  Lastfall* g = Get_Lastfall(Get_Einwirkung(c, 0), 0);
  Lastfall* q = Get_Lastfall(Get_Einwirkung(c, 1), 0);
  // Arguments run f1, f2, f3, f4 but the file lists them backwards: 1.5, 0.0, 0.7, 1.0 is written
  // as "1.0000 0.7000 0.0000 1.5000". Collective entries are turned round in the same way, f2
  // before f1.
  Add_Extremierung_Entry(e, kLastkollektiv_Lastfall, g, 1.35, 1.0, 1.0, 1.0);
  Add_Extremierung_Entry(e, kLastkollektiv_Lastfall, q, 1.5, 0.0, 0.7, 1.0);
  Lastkollektiv* k = Create_Lastkollektiv_In(v, kLastkollektiv_Einwirkung, 2, 2, "K");
  Add_Lastkollektiv_Entry(k, kLastkollektiv_Einwirkung, Get_Einwirkung(c, 1), 1.5, 0.6);
  Nachweis* off = Add_Nachweis(t, 2, 5, "aus");
  // The inactive verification must leave no trace in the text, neither a record nor a gap before
  // the closing "0 /".
  Set_Nachweis_Active(off, 0);
  // Only load case q is the solver's.
  Nw_Eingabe_Options options{1, [](void* u, int) { return static_cast<Lastfall*>(u); },
                             [](void* u, const Lastfall* lc) { return lc == u ? 0 : -1; }, q};
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_Nachweise_Section(f, t, &options, nullptr), 1); });
  EXPECT_EQ(text,
            "\n#NACHWEISE\n1 5 1 1 0 'N' 0 /\n2.5000  /\n3  /\n"
            "1 256 1 'E' /\n12 1.0000 0.7000 0.0000 1.5000 /\n"
            "2 1 1 'K' /\n2 0.6000 1.5000 /\n0 /\n");
  Free_Nachweise(t);
  Free_Einwirkungen(c);
}

TEST_F(NwInput, TimberKmodCasesAndCreepForms) {
  Einwirkungen* c = New_Einwirkungen();
  Einwirkung* q = Add_New_Einwirkung(c, 1, kKlasseVeraenderlich, 1, 1, 1, "Q", 0, nullptr);
  q->code_word = 2;  // medium-term: kmod 0.8
  for (int i = 1; i <= 3; ++i) Add_New_Lastfall(q, 1, i, i, "", 0, nullptr, nullptr);
  Einwirkung* g = Add_New_Einwirkung(c, 0, kKlasseStaendig, 0, 2, 2, "G", 0, nullptr);
  Add_New_Lastfall(g, 1, 4, 4, "", 0, nullptr, nullptr);

  // Builds a fresh tree with one set for each kind over the shared actions. The three variable
  // load cases have equal factors, so differences between the texts come from the kind and from
  // the optional permanent load case.
  const auto write_set = [&](int kind, bool with_g) {
    Nachweise* t = New_Nachweise();
    Nachweis* v = Add_Nachweis(t, 1, kind, "T");
    Extremierung* e = Create_Extremierung_In(v, kLastkollektiv_Lastfall, 1, 1, "E");
    for (int i = 0; i < 3; ++i) Add_Extremierung_Entry(e, 2, Get_Lastfall(q, i), 1.5, 0.0, 0.7, 1.0);
    if (with_g) Add_Extremierung_Entry(e, 2, Get_Lastfall(g, 0), 1.35, 1.0, 1.0, 1.0);
    // Bit 0 asks for the timber parameters and the null function selects Default_Holz_Param. Bit 1
    // stays clear, as it only concerns kind 222.
    Nw_Eingabe_Flags flags{1, nullptr};
    std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_Nachweise_Section(f, t, nullptr, &flags), 1); });
    Free_Nachweise(t);
    return text;
  };
  // Entries inside the expanded block are indented by two blanks. The unindented lines after "/
  // #EOF" repeat the set with its original factors, whatever the block did to them.
  const std::string entries =
      "  1 1.0000 0.7000 0.0000 1.5000 /\n  2 1.0000 0.7000 0.0000 1.5000 /\n"
      "  3 1.0000 0.7000 0.0000 1.5000 /\n";
  const std::string plain =
      "1 1.0000 0.7000 0.0000 1.5000 /\n2 1.0000 0.7000 0.0000 1.5000 /\n3 1.0000 0.7000 0.0000 1.5000 /\n";
  // All three load cases share duration class 2, so a single case results. Its factor line holds
  // a, kmod and b: 1.3, 0.8 and 1.3 for a persistent or transient set.
  EXPECT_EQ(write_set(121, false),
            "\n#NACHWEISE\n1 121 1 0 0 'T' 0 /\n /\n /\n1 0 3 'E' 2 /\n  1 / \n"
            "  1 0 3 'Fall 1 (kmod=0.80)' 1 /\n  0 3 0 1.3000 0.8000 1.3000 \n" +
                entries + "/ #EOF\n" + plain + "0 /\n");
  // Kind 123: kdef 0.6, f2 and f1 times 1.6 (0 * 1.6 = 0, 1.5 * 1.6 = 2.4).
  EXPECT_EQ(write_set(123, false),
            "\n#NACHWEISE\n1 123 1 0 0 'T' 0 /\n /\n /\n1 0 3 'E' 2 /\n  1 / \n"
            "  1 0 3 'kdef=0.60' 1 /\n  1 0 0   1 \n"
            "  1 1.0000 0.7000 0.0000 2.4000 /\n  2 1.0000 0.7000 0.0000 2.4000 /\n"
            "  3 1.0000 0.7000 0.0000 2.4000 /\n/ #EOF\n" +
                plain + "0 /\n");
  // Kind 122 part B: permanent f4 = f3 = kdef = 0.6; subclass 1 (psi2 0.3)
  // adds 0.3 * 0.6 = 0.18 to f4 and f3.
  const std::string k122 = write_set(122, true);
  EXPECT_NE(k122.find("  1 0 4 'Teil A: wQ,inst < wA,req' 1 /\n  1 0 0   1 \n"), std::string::npos);
  // In part A the permanent load case keeps its line with four zeros instead of being dropped, so
  // the lines still match the entry count 4 in the header.
  EXPECT_NE(k122.find("  4 0.0 0.0 0.0 0.0 /\n"), std::string::npos) << "permanent in part A";
  // With the addition of 0.18, f4 goes from 1.0 to 1.18 and f3 from 0.7 to 0.88. The last two
  // columns, f2 = 0 and f1 = 1.5, stay as given.
  EXPECT_NE(k122.find("  2 0 4 'Teil B: wfin - wG,inst < wB,req' 1 /\n  1 0 0   2 \n"
                      "  1 1.1800 0.8800 0.0000 1.5000 /\n"),
            std::string::npos);
  // For the permanent load case f4 and f3 are replaced by 0.6 rather than raised, while f2 = 1.0
  // and f1 = 1.35 remain unchanged.
  EXPECT_NE(k122.find("  4 0.6000 0.6000 1.0000 1.3500 /\n/ #EOF\n"), std::string::npos);
  Free_Einwirkungen(c);
}

TEST_F(NwInput, DefaultTimberParameters) {
  Holz_Nachweis_Param h{};
  // These kinds work without a tree. The index of psi2 is the category less one, so the 0.8 at
  // index 2 belongs to category 3.
  Default_Holz_Param(&h, nullptr, 41);
  EXPECT_EQ(h.n_cases, 6);
  EXPECT_DOUBLE_EQ(h.kdef, 1.0);
  EXPECT_EQ(h.use_special, 1);
  EXPECT_DOUBLE_EQ(h.kmod[4], 1.1);
  EXPECT_DOUBLE_EQ(h.psi2[2], 0.8);
  EXPECT_DOUBLE_EQ(h.a[3], 0.0);
  EXPECT_DOUBLE_EQ(h.b[3], 1.0);
  // The same structure is filled again, so the new case count and kdef (5 instead of 6, 0.6
  // instead of 1.0) show that the call overwrites earlier results.
  Default_Holz_Param(&h, nullptr, 122);
  EXPECT_EQ(h.n_cases, 5);
  EXPECT_DOUBLE_EQ(h.kdef, 0.6);
  EXPECT_EQ(h.flag_word, 0);
}

// The EN 1995 kinds take their factors from the active annex: service class
// 3, snow of the short classes as their mean, a site above 1000 m.
TEST_F(NwInput, TimberParametersOfTheAnnex) {
  // The annex parameters are global and edited in place below. This object copies them when it is
  // created and writes them back in its destructor, which also runs when an ASSERT leaves the test
  // early.
  struct Put_Back {
    EC0_Params ec0 = *Get_NAD_EC0();
    EC5_Params ec5 = *Get_NAD_EC5();
    ~Put_Back() {
      *Get_NAD_EC0() = ec0;
      *Get_NAD_EC5() = ec5;
    }
  } put_back;
  EC0_Params* ec0 = Get_NAD_EC0();
  Init_EC0_Params(ec0);
  ec0->building_psi[kEc0SnowHigh][2] = 0.2;
  ec0->building_psi[10][2] = 0.9;   // settlements: category 10
  ec0->building_psi[11][2] = 0.45;  // other actions: category 11
  EC5_Params* ec5 = Init_EC5_Params(Get_NAD_EC5());
  ec5->na1_index_b = 1;
  ec5->w_inst_combination = 2;
  // The factors all differ from one another, so a mix-up shows. Solid timber ends up in a[0] and
  // glulam in b[0], the accidental value serves the accidental and earthquake places of both
  // arrays, and the fire value goes to index 3.
  ec5->gamma_m_solid = 1.25;
  ec5->gamma_m_glulam = 1.35;
  ec5->gamma_m_accidental = 1.05;
  ec5->gamma_m_fire = 1.02;
  Nachweise* tree = New_Nachweise();
  auto* general = static_cast<Nw_Allgemein_Param*>(tree->param);
  ASSERT_NE(general, nullptr);
  // Service classes count from 0 here, so 2 means service class 3.
  general->service_class = 2;
  general->site_above_1000 = 1;
  Holz_Nachweis_Param h{};
  Default_Holz_Param(&h, tree, 221);
  // EN 1995-1-1 Table 3.1, service class 3: 0.50, 0.55, 0.65, 0.70, 0.90;
  // the mean of short and very short (0.70 + 0.90) / 2 = 0.80; Table 3.2 kdef 2.0.
  const double kmod[5] = {0.5, 0.55, 0.65, 0.7, 0.9};
  for (int c = 0; c < 5; ++c) EXPECT_DOUBLE_EQ(h.kmod[c], kmod[c]) << c;
  EXPECT_DOUBLE_EQ(h.kmod_special, 0.8);
  EXPECT_EQ(h.use_special, 1);
  EXPECT_DOUBLE_EQ(h.kdef, 2.0);
  EXPECT_EQ(h.n_cases, 6);
  EXPECT_EQ(h.flag_word, 2);
  const double a[4] = {1.25, 1.05, 1.05, 1.02}, b[4] = {1.35, 1.05, 1.05, 1.02};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(h.a[i], a[i]) << i;
    EXPECT_DOUBLE_EQ(h.b[i], b[i]) << i;
  }
  // EN 1990 Table A1.1 ψ2 by category, snow above 1000 m 0.2.
  const double psi2[11] = {0.3, 0.6, 0.8, 0.6, 0.3, 0.0, 0.2, 0.0, 0.0, 0.9, 0.45};
  for (int j = 0; j < 11; ++j) EXPECT_DOUBLE_EQ(h.psi2[j], psi2[j]) << "category " << j + 1;
  EXPECT_DOUBLE_EQ(h.kmod_accidental, 1.1);
  // The DIN 1052 kinds keep the general settings' defaults.
  Default_Holz_Param(&h, tree, 121);
  // Same tree and same structure as before, yet the annex values must be gone: a[0] is 1.3 again
  // instead of 1.25. Category 7 is 0 in psi2, and only the table for kind 122 has 0.2.
  EXPECT_DOUBLE_EQ(h.kmod[0], 0.6);
  EXPECT_DOUBLE_EQ(h.psi2[6], 0.0);
  EXPECT_DOUBLE_EQ(h.psi2_122[6], 0.2);
  EXPECT_DOUBLE_EQ(h.a[0], 1.3);
  Free_Nachweise(tree);
}

TEST_F(NwInput, WriteSwapsAndRestorePutsTheProgramsInstancesBack) {
  Einwirkungen* mine = Two_Actions();
  Nachweise* tree = New_Nachweise();
  Add_Nachweis(tree, 1, 5, "N");
  Set_Current_Einwirkungen(mine);
  Set_Current_Nachweise(tree);
  ASSERT_EQ(Write_Nachweis_Eingabe("NWIN.TMP", nullptr, nullptr), 1);
  // The program's objects are moved, not copied: the same pointers now sit in the saved slots, and
  // the current tree slot is empty for the library to fill.
  EXPECT_EQ(Saved_Einwirkungen(), mine);
  EXPECT_EQ(Saved_Nachweise(), tree);
  EXPECT_EQ(Current_Nachweise(), nullptr);
  const std::string text = Read_All(Component_File_Name("NWIN.TMP"));
  EXPECT_NE(text.find("\nLOADCASES\n2 /\n11 0 1 0 'g' 0 /\n12 0 2 1 'q' 0 /\n"), std::string::npos);
  // The library reads the actions back into the current slot.
  FILE* f = Open_Component_File("NWIN.TMP", "r");
  Einwirkungen* lib = nullptr;
  ASSERT_EQ(Read_Einwirk_Sections(f, &lib), 1);
  std::fclose(f);
  // The slot takes over the container. The next write frees it while undoing the swap, so lib must
  // not be used or freed after that call.
  Set_Current_Einwirkungen(lib);
  // Writing again first undoes the previous swap.
  ASSERT_EQ(Write_Nachweis_Eingabe("NWIN.TMP", nullptr, nullptr), 1);
  // Without the undo, the second write would have saved the library's container and lost the
  // program's own.
  EXPECT_EQ(Saved_Einwirkungen(), mine);
  EXPECT_EQ(Restore_Nachweis_Eingabe("NWIN.TMP"), 1);
  EXPECT_EQ(Current_Einwirkungen(), mine);
  EXPECT_EQ(Current_Nachweise(), tree);
  EXPECT_EQ(Component_File_Exists("NWIN.TMP"), 0);
  EXPECT_EQ(Restore_Nachweis_Eingabe("NWIN.TMP"), 0) << "nothing swapped";
}

TEST_F(NwInput, VerificationWithoutDataFailsTheWholeWrite) {
  Nachweise* tree = New_Nachweise();
  Create_Nachweis_In(tree, 0, 1, 1, "leer", 5, nullptr);
  Nachweis* v = Get_Nachweis(tree, 0);
  // Creation may have supplied a data block although none was passed. It is released and the
  // pointer cleared, so the verification is really without data and nothing refers to freed
  // memory.
  Free_NachweisDaten(static_cast<NachweisDaten*>(v->nwdata));
  v->nwdata = nullptr;
  Einwirkungen* mine = Two_Actions();
  Set_Current_Einwirkungen(mine);
  Set_Current_Nachweise(tree);
  // A failed write must leave things as before: no swap, the program's objects current, no partial
  // file on disk, and one error message rather than one for each level.
  EXPECT_EQ(Write_Nachweis_Eingabe("NWIN.TMP", nullptr, nullptr), 0);
  EXPECT_EQ(Nachweis_Eingabe_Swapped(), 0);
  EXPECT_EQ(Current_Einwirkungen(), mine);
  EXPECT_EQ(Current_Nachweise(), tree);
  EXPECT_EQ(Component_File_Exists("NWIN.TMP"), 0);
  ASSERT_EQ(Calc_Messages().size(), 1u);
  EXPECT_EQ(Calc_Messages()[0].kind, kCalcFehler);
  EXPECT_EQ(Calc_Messages()[0].text, "Fehler beim Schreiben der Nachweis-Eingabedatei !!!");
}

TEST_F(NwInput, RuleGroupWithoutCollectivesIsWrittenEmptyWithAWarning) {
  // This test needs the default types instead of the fixture's test provider, and the guard limits
  // that to the scope of the test.
  Nw_Provider_Guard defaults{Nw_Default_Type_Provider()};
  Nachweise* tree = New_Nachweise();
  Nachweis* v = Create_Nachweis_In(tree, 0, 1, 1, "N", 5, New_NachweisDaten(5, 0, 0, nullptr));
  Create_LastkollektivGruppe_In(v, 0, 3, 3, "R", kGruppe_Regel, nullptr);
  Set_Current_Einwirkungen(New_Einwirkungen());
  Set_Current_Nachweise(tree);
  ASSERT_EQ(Write_Nachweis_Eingabe("NWIN.TMP", nullptr, nullptr), 1);
  // The group keeps its header with entry count 0, and the closing "0 /" follows at once. The
  // write still succeeds, and the user gets a warning instead of an error.
  EXPECT_NE(Read_All(Component_File_Name("NWIN.TMP")).find("3 1 0 'R' /\n0 /\n"), std::string::npos);
  ASSERT_EQ(Calc_Messages().size(), 1u);
  EXPECT_EQ(Calc_Messages()[0].kind, kCalcWarnung);
  // The default type has no free slot for the data: the restore frees it.
  EXPECT_EQ(Restore_Nachweis_Eingabe("NWIN.TMP"), 1);
  Free_Nachweis_Param_Data(Current_Nachweise());
}


// Kind 7 with members 3, 8 and 20.
const int kMembers[3] = {3, 8, 20};
const Nachweis_Kind kKind7 = {0, nullptr, 3, kMembers, nullptr, nullptr, nullptr, nullptr, 0, nullptr};
// Kinds other than 7 have no description here and give null.
const Nachweis_Kind* Kind_Getter(int kind) { return kind == 7 ? &kKind7 : nullptr; }

TEST_F(NwInput, VerificationsReadBackWhatWasWritten) {
  Einwirkungen* c = Two_Actions();
  Nachweise* t = New_Nachweise();
  Nachweis* v = Add_Nachweis(t, 4, 121, "Holz", 1, 1);
  Extremierung* e = Create_Extremierung_In(v, kLastkollektiv_Einwirkung | kExtr_Leitend_Only, 1, 1, "E");
  Add_Extremierung_Entry(e, 1, Get_Einwirkung(c, 0), 1.35, 1.0, 1.0, 1.0);
  Add_Extremierung_Entry(e, 1, Get_Einwirkung(c, 1), 1.5, 0.0, 0.7, 1.0);
  Lastkollektiv* k = Create_Lastkollektiv_In(v, kLastkollektiv_Lastfall | kExtr_Accidental, 2, 2, "K");
  Add_Lastkollektiv_Entry(k, 2, Get_Lastfall(Get_Einwirkung(c, 1), 0), 1.0, 0.5);
  Nw_Eingabe_Flags flags{1, nullptr};
  FILE* f = std::tmpfile();
  ASSERT_EQ(Write_Einwirk_Sections(f, c, nullptr), 1);
  ASSERT_EQ(Write_Nachweise_Section(f, t, nullptr, &flags), 1);
  // The stream was just written and is now read, which C allows only after repositioning. It also
  // brings the reader back to the first section.
  std::rewind(f);
  Einwirkungen* actions = nullptr;
  Nachweise* back = nullptr;
  ASSERT_EQ(Read_Nachweis_Eingabe(f, &actions, &back, nullptr), 1);
  std::fclose(f);
  ASSERT_EQ(Count_Nachweise(back), 1);
  const Nachweis* v2 = Get_Nachweis(back, 0);
  EXPECT_EQ(v2->head.number, 4);
  EXPECT_EQ(Get_Nachweis_Data_Kind(v2), 121);
  ASSERT_EQ(Count_Extremierungen(v2), 1);
  const Extremierung* e2 = Get_Extremierung(v2, 0);
  EXPECT_EQ(e2->head.type, kLastkollektiv_Einwirkung | kExtr_Leitend_Only);
  // G has duration class 0 and Q class 2, which gives one case for each kmod. The case with 0.6
  // takes G alone, the one with 0.8 takes both, as a load case set with a longer lasting action in
  // it still belongs to the shorter duration.
  ASSERT_EQ(Count_Unterextremierungen(e2), 2) << "kmod 0.6 (permanent class 0) and 0.8";
  EXPECT_EQ(Get_Unterextremierung(e2, 0)->head.id, 1000001);
  EXPECT_EQ(Count_Extremierung_Entries(Get_Unterextremierung(e2, 0)), 1) << "only kmod <= 0.6";
  EXPECT_EQ(Count_Extremierung_Entries(Get_Unterextremierung(e2, 1)), 2);
  ASSERT_EQ(Count_Extremierung_Entries(e2), 2);
  const Extremierung_Entry* x = Get_Extremierung_Entry(e2, 1);
  // The target must be the action of the container just read, not the original one. The tree
  // therefore points into that container and is freed before it below.
  EXPECT_EQ(x->target, Get_Einwirkung(actions, 1));
  EXPECT_DOUBLE_EQ(x->f1, 1.5);
  EXPECT_DOUBLE_EQ(x->f3, 0.7);
  ASSERT_EQ(Count_Lastkollektive(v2), 1);
  const Lastkollektiv* k2 = Get_Lastkollektiv(v2, 0);
  EXPECT_EQ(k2->head.type, kLastkollektiv_Lastfall | kExtr_Accidental);
  // The timber block (a, kmod, b) of an accidental collective: 1.0, 1.1, 1.0.
  ASSERT_GE(k2->params.n_doubles, 3);
  EXPECT_DOUBLE_EQ(k2->params.doubles[1], 1.1);
  EXPECT_DOUBLE_EQ(k2->params.doubles[2], 1.0);
  ASSERT_EQ(Count_Lastkollektiv_Entries(k2), 1);
  EXPECT_DOUBLE_EQ(Get_Lastkollektiv_Entry(k2, 0)->f2, 0.5);
  // The parameter data hangs on the verifications, so it has to go while the tree still exists.
  Free_Nachweis_Param_Data(back);
  Free_Nachweise(back);
  Free_Einwirkungen(actions);
  Free_Nachweise(t);
  Free_Einwirkungen(c);
}

TEST_F(NwInput, ObjectsSelectedAndNegativeLoadCasesSkipped) {
  FILE* f = std::tmpfile();
  std::fputs(
      "\nEINWIRK\n1 /\n1 1 0 1 'Q' /\n\nLOADCASES\n1 /\n5 0 1 1 'q' /\n"
      "\n#NACHWEISE\n1 7 0 1 2 'N' 0 /\n /\n /\n1 0 2 'K' /\n-3 1.0000 1.0000 /\n5 1.0000 1.5000 /\n"
      "8 2 /\n20 4 /\n0 /\n",
      f);
  std::rewind(f);
  Einwirkungen* actions = nullptr;
  ASSERT_EQ(Read_Einwirk_Sections(f, &actions), 1);
  Nachweise* tree = nullptr;
  // Mode 0 with kind 2 takes only the objects listed in the file that are of that kind. The flags
  // in objects follow the order of kMembers, so member 8 is found at index 1.
  ASSERT_EQ(Read_Nachweise_Section_Kinds(f, actions, &tree, Kind_Getter, nullptr, 2, 0), 1);
  const Nachweis* v = Get_Nachweis(tree, 0);
  // The header announces two entries, but the one with load case -3 is skipped without failing the
  // read.
  EXPECT_EQ(Count_Lastkollektiv_Entries(Get_Lastkollektiv(v, 0)), 1);
  const NachweisDaten* d = Get_Nachweis_Data(v);
  EXPECT_EQ(d->objects[0], 0);
  EXPECT_EQ(d->objects[1], 1) << "member 8 of kind 2";
  EXPECT_EQ(d->objects[2], 0) << "member 20 is of kind 4, not allowed";
  // Mode 1 selects every object even when the file lists none.
  ASSERT_EQ(Read_Nachweise_Section_Kinds(f, actions, &tree, Kind_Getter, nullptr, 2, 1), 1);
  EXPECT_EQ(Get_Nachweis_Data(Get_Nachweis(tree, 0))->objects[2], 1);
  std::fclose(f);
  Free_Nachweis_Param_Data(tree);
  Free_Nachweise(tree);
  Free_Einwirkungen(actions);
}

}  // namespace
