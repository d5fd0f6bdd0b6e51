#include "pfahl1/pfh_lastfaelle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "bexalib/imperf.h"
#include "bexalib/loadutil.h"
#include "itools/message.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_wsl.h"
#include "pfahl1/testing/pfh_chain_testing.h"
#include "platform/canvas.h"
#include "platform/canvas_mouse.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/testing/test_files.h"
#include "vuklib/msgwindow.h"

namespace pfh_lastfaelle_test {

using pfh_testing::Add_Lastfall_Mit_Kopflast;
using pfh_testing::PileChain;

constexpr double kOrigin[3] = {0.0, 0.0, 0.0};
constexpr double kFoot10[3] = {0.0, 0.0, 10.0};

const SingleLoad_Aux* Head_Load(const Lastfall* lf, int i = 0) {
  const Lastobjekt* o = Get_Lastobjekt(lf, i);
  if (!o || !o->ops || o->ops->type_id != kLoadTypeEinzellast) return nullptr;
  return static_cast<const Einzellast*>(o->data)->aux;
}

const Linienlast* Line_Load(const Lastfall* lf, int i = 0) {
  const Lastobjekt* o = Get_Lastobjekt(lf, i);
  if (!o || !o->ops || o->ops->type_id != kLoadTypeLinienlast) return nullptr;
  return static_cast<const Linienlast*>(o->data);
}

int Count_Lines(const std::string& needle) {
  int n = 0;
  for (const std::string& l : Message_Window_Lines()) n += l.find(needle) != std::string::npos;
  return n;
}

// Case E: bored pile D 1.0 from 0 to 10 m, weight 25, eccentricity by pile
// type; LC 1 permanent N 800, Q 40; LC 2 variable N 300, Q 20.
class PfhGenerated : public ::testing::Test {
 protected:
  PfhGenerated() : c(1.0, kOrigin, kFoot10) {}
  void SetUp() override {
    Init_Pfahl_Startwerte();
    Install_PfhLastfall_Ops();
    c.pile.d.specific_weight = 25.0;
    c.pile.d.transverse_loading = 1;
    c.pile.d.eccentricity_mode = 1;
    c.Make_Current();
  }
  void Case_E_Loads() {
    std::tie(lf1, lf2) = pfh_testing::Add_Case_E_Lastfaelle();
  }
  PileChain c;
  Lastfall* lf1 = nullptr;
  Lastfall* lf2 = nullptr;
};

TEST_F(PfhGenerated, CaseEHeadLoadsSelfWeightAndEccentricity) {
  Case_E_Loads();
  Remove_Lastobjekte();
  Create_Kopflasten();
  Create_Eigengewicht();
  ASSERT_EQ(Create_Exzentrizitaet_Lastfaelle(), 2);

  // Head loads in the pile's order {H_x, H_y, N, M_x, M_y, T}.
  const SingleLoad_Aux* h1 = Head_Load(lf1);
  ASSERT_NE(h1, nullptr);
  EXPECT_EQ(h1->picture, 20);
  EXPECT_EQ(h1->load[0], 40.0);
  EXPECT_EQ(h1->load[2], 800.0);
  ASSERT_NE(Head_Load(lf2), nullptr);
  EXPECT_EQ(Head_Load(lf2)->load[2], 300.0);

  // Self weight: a line load over the whole section in the permanent case.
  const Linienlast* g = Line_Load(lf1, 1);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(Pfh_Generator_Mark(g->kind), kGeneriertEigengewicht);
  EXPECT_EQ(g->aux->picture, 42);
  EXPECT_EQ(g->aux->start[0], 25.0);
  EXPECT_EQ(g->aux->end[0], 25.0);
  EXPECT_DOUBLE_EQ(g->length, 10.0);
  EXPECT_EQ(Get_Eigengewicht_Lastfall_Nummer(), 1);
  const std::string text = testing_files::Written([](FILE* f) { Print_Eigengewicht(f, 2); });
  EXPECT_NE(text.find("Das Gewicht des Pfahls wird mit 25.00 kN/m╬/3╬r im Lastfall 1 berücksichtigt."),
            std::string::npos)
      << text;

  // Eccentricity cases 3 and 4 with unit moments about y and x; e = 0.1·D,
  // at least 0.1 m.
  const Pfh_Generiert* gen = Get_Pfh_Generiert();
  ASSERT_NE(gen->exzentr_x, nullptr);
  ASSERT_NE(gen->exzentr_y, nullptr);
  EXPECT_STREQ(gen->exzentr_x->head.name, "Exzentr. in X-Richtung");
  EXPECT_EQ(gen->exzentr_x->head.number, 3);
  EXPECT_EQ(gen->exzentr_y->head.number, 4);
  EXPECT_EQ(Head_Load(gen->exzentr_x)->load[4], 1.0);
  EXPECT_EQ(Head_Load(gen->exzentr_y)->load[3], 1.0);
  EXPECT_EQ(Get_PfhLastfall(gen->exzentr_x)->situations, Get_PfhLastfall(lf1)->situations);
  EXPECT_DOUBLE_EQ(Get_Pfahl_Exzentrizitaet(Current_Pfahl()), 0.1);
  EXPECT_EQ(Is_Generierter_Lastfall(gen->exzentr_y), 1);
  EXPECT_EQ(Is_Generierter_Lastfall(lf1), 0);
  const int key = gen->exzentr_x->head.id;
  EXPECT_EQ(Is_Generierter_Lastfall_Id(&key), 1);
  EXPECT_EQ(Count_Lines("Keine"), 0);

  Remove_Exzentrizitaet_Lastfaelle();
  EXPECT_EQ(gen->exzentr_x, nullptr);
  EXPECT_EQ(Count_Lastfaelle(Current_Einwirkungen()), 2);
}

// Documents saved by earlier versions after a calculation hold the
// generated self weight with its mark as the whole kind word (1): it is
// replaced like today's, so the pile's weight is counted once.
TEST_F(PfhGenerated, SelfWeightOfAnEarlierVersionIsReplacedNotAdded) {
  Case_E_Loads();
  Remove_Lastobjekte();
  Create_Kopflasten();
  Create_Eigengewicht();
  Linienlast* stored = const_cast<Linienlast*>(Line_Load(lf1, 1));
  ASSERT_NE(stored, nullptr);
  stored->kind = kGeneriertEigengewicht;
  Create_Eigengewicht();
  int line_loads = 0;
  for (int i = 0; Get_Lastobjekt(lf1, i); ++i) line_loads += Line_Load(lf1, i) != nullptr;
  EXPECT_EQ(line_loads, 1);
  ASSERT_NE(Line_Load(lf1, 1), nullptr);
  EXPECT_EQ(Pfh_Generator_Mark(Line_Load(lf1, 1)->kind), kGeneriertEigengewicht);
}

// A person who reads every window the program shows (its title and the
// texts inside it, by line) and confirms it.
class Pfh_Lastfaelle_Reader : public Vuk_Event_Source {
 public:
  struct Window {
    std::string title;
    std::map<int, std::string> lines;  // screen y -> the texts drawn there, side by side
  };
  std::vector<Window> windows;
  bool Supply_Input(const Vuk_Wait&) override {
    const int sheet = PS_Top_Sheet();
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!PS_Sheet_Rect(sheet, &x1, &y1, &x2, &y2)) return false;
    Window w{PS_Sheet_Title(sheet), {}};
    for (const Screen_Text& t : Screen_Texts()) {
      if (t.x < x1 || t.x >= x2 || t.y < y1 || t.y >= y2) continue;
      std::string& line = w.lines[t.y];
      // A bold text is drawn twice on itself.
      if (!line.ends_with(t.text)) line += t.text;
    }
    windows.push_back(w);
    for (const PS_Control_Info& c : PS_Sheet_Controls(sheet)) {
      if (c.label != "bestätigen") continue;
      Vuk_Post_Mouse(c.click_x, c.click_y, 0, 0);
      Vuk_Post_Mouse(c.click_x, c.click_y, 1, 0);
      Vuk_Post_Mouse(c.click_x, c.click_y, 0, 0);
      return true;
    }
    return false;
  }
  [[noreturn]] void Fail(const std::string& what) override { throw Vuk_Input_Error(what); }
};

TEST_F(PfhGenerated, WithoutPermanentActionOneIsCreatedAndTheEngineerToldOnce) {
  const double lc[6] = {0.0, 0.0, 300.0, 0.0, 0.0, 0.0};
  Add_Lastfall_Mit_Kopflast(kKlasseVeraenderlich, 1, "q", lc);
  // The engineer reads the yellow window once and confirms it; the second
  // preparation step finds what the first created and shows nothing.
  Pfh_Lastfaelle_Reader reader;
  Vuk_Event_Source* before = Vuk_Set_Event_Source(&reader);
  Create_Eigengewicht();
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();  // the click's release
  Create_Exzentrizitaet_Lastfaelle();
  Vuk_Set_Event_Source(before);
  ASSERT_EQ(reader.windows.size(), 1u);
  EXPECT_EQ(reader.windows[0].title, "Keine ständige Einwirkung");
  EXPECT_EQ(Message_Window_Colour(), Nearest_RGB_Color(255, 255, 120));
  EXPECT_LT(Get_Message_Colour(), 0) << "other windows keep their colour";
  // Under its title two paragraphs, the second in bold, apart by one empty
  // line.
  std::vector<std::string> lines;
  for (const auto& [y, text] : reader.windows[0].lines) lines.push_back(text);
  const std::vector<std::string> expected = {
      "Keine ständige Einwirkung",
      "Es ist keine Lastfall der Einwirkungsart 'ständig' vom Typ 'additiv' angelegt.",
      "Zur Berücksichtigungdes Pfahleigengewichts und exzentrischer Lasteinleitung ",
      "ist dies aber aus programmtechnischen Gründen notwendig. ",
      "Es wird daher eine zusätzliche Einwirkung bzw. ein Lastfall der Einwirkungsart",
      "'ständige Lasten' angelegt."};
  EXPECT_EQ(lines, expected) << "no line of blanks";
  int width = 0, height = 0;
  Message_Window_Size(&width, &height, nullptr);
  EXPECT_EQ(height, 6 * 16 + 50) << "six lines, the fourth empty";

  Einwirkung* action = nullptr;
  Lastfall* permanent = nullptr;
  ASSERT_EQ(Get_Staendiger_Lastfall(&action, &permanent), 0);
  EXPECT_STREQ(action->head.name, "ständige Lasten");
  EXPECT_EQ(action->head.type, 0);
  EXPECT_STREQ(permanent->head.name, "ständige Last");
  EXPECT_EQ(permanent->head.number, 2);
  EXPECT_EQ(Get_Eigengewicht_Lastfall_Nummer(), 2);
}

TEST_F(PfhGenerated, HeadLoadsFollowTheCalculationMode) {
  struct Case {
    const char* name;
    int transverse, spatial, torsion;
    double head[6];
    bool made;
    double expect[6];
  } cases[] = {
      {"plane drops H_y, M_x, T", 1, 0, 1, {1, 2, 3, 4, 5, 6}, true, {1, 0, 3, 0, 5, 0}},
      {"spatial without torsion", 1, 1, 0, {1, 2, 3, 4, 5, 6}, true, {1, 2, 3, 4, 5, 0}},
      {"spatial with torsion", 1, 1, 1, {1, 2, 3, 4, 5, 6}, true, {1, 2, 3, 4, 5, 6}},
      {"axial only", 0, 1, 1, {1, 2, 3, 4, 5, 6}, true, {0, 0, 3, 0, 0, 0}},
      {"all below 0.0005", 1, 1, 1, {0.0004, -0.0004, 0, 0, 0.0001, 0}, false, {}},
      {"plane with H_y only", 1, 0, 0, {0, 7, 0, 0, 0, 0}, false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.pile.d.transverse_loading = k.transverse;
    c.pile.d.torsion = k.torsion;
    c.pile.param.spatial = k.spatial;
    c.Make_Current();
    Lastfall* lf = Add_Lastfall_Mit_Kopflast(kKlasseStaendig, 1, "g", k.head);
    Create_Kopflasten();
    if (!k.made) {
      EXPECT_EQ(Count_Lastobjekte(lf), 0);
    } else {
      ASSERT_EQ(Count_Lastobjekte(lf), 1);
      for (int i = 0; i < 6; ++i) EXPECT_EQ(Head_Load(lf)->load[i], k.expect[i]) << i;
    }
    Delete_Lastfall(Current_Einwirkungen(), lf);
  }
}

TEST_F(PfhGenerated, NegativeSkinFrictionCasesOnlyForLoadsAboveZero) {
  Case_E_Loads();
  Create_Enk_Lastfaelle(0.0, 12.5);
  const Pfh_Generiert* gen = Get_Pfh_Generiert();
  EXPECT_EQ(gen->enk1, nullptr);
  ASSERT_NE(gen->enk2, nullptr);
  EXPECT_STREQ(gen->enk2->head.name, "G,Enk2___");
  EXPECT_EQ(gen->enk2->head.number, 3);  // the number "G,Enk1___" would have had
  EXPECT_EQ(Head_Load(gen->enk2)->load[2], 12.5);
  Create_Enk_Lastfaelle(100.0, 50.0);
  ASSERT_NE(gen->enk1, nullptr);
  EXPECT_EQ(gen->enk1->head.number, 3);
  EXPECT_EQ(gen->enk2->head.number, 4);
  EXPECT_EQ(Count_Lastfaelle(Current_Einwirkungen()), 4);
  Remove_Enk_Lastfaelle();
  EXPECT_EQ(Count_Lastfaelle(Current_Einwirkungen()), 2);
  EXPECT_EQ(gen->enk1, nullptr);
}

TEST_F(PfhGenerated, SkinFrictionWithoutShaftResistanceMakesNoLoads) {
  // No resistance line computed: R_s = 0 would scale the loads to infinity.
  Case_E_Loads();
  c.pile.d.skin_reaction = 1;
  c.Make_Current();
  pfh_testing::Boden soil({{kNichtBindig, 20.0, 15000.0}});
  Create_Mantelreibung_Lastfall(Current_Pfahl(), &soil.p);
  const Lastfall* qs = Get_Pfh_Generiert()->mantelreibung;
  ASSERT_NE(qs, nullptr);
  EXPECT_STREQ(qs->head.name, "qs,k");
  EXPECT_EQ(Count_Lastobjekte(qs), 0);
  c.pile.d.skin_reaction = 0;
  c.Make_Current();
  Create_Mantelreibung_Lastfall(Current_Pfahl(), &soil.p);
  EXPECT_EQ(Get_Pfh_Generiert()->mantelreibung, nullptr);
  EXPECT_EQ(Count_Lastfaelle(Current_Einwirkungen()), 2);
}

TEST_F(PfhGenerated, SkinFrictionScaledToTheBeddedLength) {
  // A layer 3..1 m above the head adds nothing; the layer below carries the
  // whole shaft, so its load q·U·L_e/R_s over 10 m sums to L_e = 10 when R_s
  // is the full shaft resistance q·U·10.
  Case_E_Loads();
  c.pile.d.skin_reaction = 1;
  c.Make_Current();
  pfh_testing::Boden soil({{kNichtBindig, 2.0, 15000.0}, {kNichtBindig, 30.0, 15000.0}}, -3.0);
  ASSERT_EQ(Calc_Axialer_Widerstand(nullptr, -1, Current_PfhParam(), Current_Pfahl(), &soil.p), 0);
  Create_Mantelreibung_Lastfall(Current_Pfahl(), &soil.p);
  const Lastfall* qs = Get_Pfh_Generiert()->mantelreibung;
  ASSERT_EQ(Count_Lastobjekte(qs), 1);
  const Linienlast* l = Line_Load(qs);
  EXPECT_EQ(Pfh_Generator_Mark(l->kind), kGeneriertMantelreibung);
  EXPECT_EQ(l->aux->picture, 41);
  EXPECT_DOUBLE_EQ(l->start_x, 0.0);
  EXPECT_DOUBLE_EQ(l->length, 10.0);
  EXPECT_NEAR(l->aux->start[0] * l->length, 10.0, 1e-9);
}

TEST_F(PfhGenerated, SkinFrictionOfEachLayerOverItsOwnDepth) {
  // Bored pile in sand, q_c 15 MN/m² from 0 to 4 m and 7.5 below: q_s 105
  // and 55 kN/m² (EA-Pfähle, bored piles in non-cohesive soil), so R_s =
  // U·(105·4 + 55·6) and each layer's value q_s·U·L_e/R_s is 105·10/750 =
  // 1.4 over 0..4 m and 55·10/750 = 0.7333 over 4..10 m. The placement
  // stays when the system is brought up to date, as every preparation of
  // the calculation does.
  Case_E_Loads();
  c.pile.d.skin_reaction = 1;
  c.Make_Current();
  pfh_testing::Boden soil({{kNichtBindig, 4.0, 15000.0}, {kNichtBindig, 30.0, 7500.0}});
  ASSERT_EQ(Calc_Axialer_Widerstand(nullptr, -1, Current_PfhParam(), Current_Pfahl(), &soil.p), 0);
  Create_Mantelreibung_Lastfall(Current_Pfahl(), &soil.p);
  Update_Pfahl_System(0);
  const Lastfall* qs = Get_Pfh_Generiert()->mantelreibung;
  ASSERT_EQ(Count_Lastobjekte(qs), 2);
  const struct {
    double start, length, q;
  } layers[] = {{0.0, 4.0, 1050.0 / 750.0}, {4.0, 6.0, 550.0 / 750.0}};
  for (int i = 0; i < 2; ++i) {
    const Linienlast* l = Line_Load(qs, i);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(Pfh_Generator_Mark(l->kind), kGeneriertMantelreibung);
    EXPECT_NEAR(l->start_x, layers[i].start, 1e-9) << i;
    EXPECT_NEAR(l->length, layers[i].length, 1e-9) << i;
    EXPECT_NEAR(l->aux->start[0], layers[i].q, 1e-6) << i;
    EXPECT_NEAR(l->aux->end[0], layers[i].q, 1e-6) << i;
  }
}

TEST_F(PfhGenerated, ImperfectionActionWithItsTwoFigures) {
  Case_E_Loads();
  EXPECT_EQ(Create_Imperfektion_Lastfaelle(), 0);  // buckling check off
  c.pile.param.buckling_check = 1;
  c.Make_Current();
  ASSERT_EQ(Create_Imperfektion_Lastfaelle(), 2);
  const Pfh_Generiert* gen = Get_Pfh_Generiert();
  ASSERT_NE(gen->imperfektion_x, nullptr);
  const Einwirkung* action = gen->imperfektion_x->action;
  EXPECT_STREQ(action->head.name, "Imperfektionen");
  EXPECT_EQ(action->head.number, 9999999);
  EXPECT_TRUE(action->flags & kEinwirkungFlagImperfektion);
  EXPECT_EQ(gen->imperfektion_x->head.number, 50003);
  EXPECT_EQ(gen->imperfektion_y->head.number, 50004);
  EXPECT_TRUE(Is_Imperfektion_Lastfall(gen->imperfektion_y));
  double wa, phia, we, phie;
  Calc_Imperfektion_Figure(0, 10.0, 2000.0, 0.0, -1000.0, &wa, &phia, &we, &phie);
  for (const Lastfall* lf : {gen->imperfektion_x, gen->imperfektion_y}) {
    const Linienlast* l = Line_Load(lf);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(Pfh_Generator_Mark(l->kind), kGeneriertImperfektion);
    EXPECT_EQ(l->aux->start[0], wa);
    EXPECT_EQ(l->aux->start[3], phia);
    EXPECT_EQ(l->aux->end[0], we);
    EXPECT_EQ(l->aux->end[3], phie);
  }
  EXPECT_EQ(Line_Load(gen->imperfektion_x)->aux->picture, 56);
  EXPECT_EQ(Line_Load(gen->imperfektion_y)->aux->picture, 48);
  Remove_Imperfektion_Aktion();
  EXPECT_EQ(gen->imperfektion_x, nullptr);
  EXPECT_EQ(Count_Einwirkungen(Current_Einwirkungen()), 2);
}

TEST(PfhEccentricity, ByPileKindOrGiven) {
  struct Case {
    const char* name;
    int mode, kind;
    double D, given, e;
  } cases[] = {
      {"bored 0.8", 1, kBohrpfahl, 0.8, 0.0, 0.1},     {"bored 1.2", 1, kBohrpfahl, 1.2, 0.0, 0.12},
      {"bored 2.0", 1, kBohrpfahl, 2.0, 0.0, 0.15},    {"driven", 1, kRammpfahl, 0.5, 0.0, 0.1},
      {"micro", 1, kMikropfahl, 0.2, 0.0, 0.075},      {"given", 2, kBohrpfahl, 1.2, 0.04, 0.04},
  };
  for (const Case& k : cases) {
    pfh_testing::Pfahl p(k.D);
    p.d.eccentricity_mode = k.mode;
    p.d.pile_kind = k.kind;
    p.d.eccentricity = k.given;
    EXPECT_DOUBLE_EQ(Get_Pfahl_Exzentrizitaet(&p.d), k.e) << k.name;
  }
}

}  // namespace
