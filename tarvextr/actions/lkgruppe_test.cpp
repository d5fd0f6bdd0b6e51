#include "tarvextr/actions/lkgruppe.h"

#include <gtest/gtest.h>

#include <string>

#include "calcrun/calcmsg.h"
#include "calcrun/clcrun.h"
#include "itools/compfile.h"
#include "nachweise/nwmanage.h"
#include "nachweise/treecompare.h"
#include "platform/infotext.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/testing/einw_testing.h"

namespace lkgruppe_test {

using testing_files::Stream;

std::string Text(FILE* f) {
  std::rewind(f);
  std::string s;
  for (int ch; (ch = std::fgetc(f)) != EOF;) s += static_cast<char>(ch);
  return s;
}

// Actions Ew1 with load cases Lf1, Lf2 and imperfection 1 (load case 50001).
struct Actions {
  einw_testing::Container c;
  Einwirkung* action = c.Action(1, kKlasseVeraenderlich, 1);
  Lastfall* lf1 = c.Case(action, 1, 1);
  Lastfall* lf2 = c.Case(action, 1, 2);
  Lastfall* ip1 = c.Case(action, 1, 50001);
};

TEST(Gruppen, ExplicitGroupText) {
  Actions a;
  Nachweis* v = Create_Nachweis(0, 3, 3, nullptr, 0, nullptr);
  LastkollektivGruppe* g = Create_LastkollektivGruppe_In(v, 0, 4, 40, "G", kGruppe_Liste, nullptr);
  ASSERT_EQ(g->ops, Lk_Gruppe_Liste_Type());
  // A line with flags 768: accidental and earthquake, load-case entries;
  // -1 stands for imperfection 1.
  Stream in(
      " 2 /\n"
      "7 768 2 'außergew.   ' /\n"
      "1 1.000000 1.350000 /\n"
      "-1 1.000000 1.000000 /\n"
      "8 1 1 'Aktionen' /\n"
      "1 0.700000 1.500000 /\n");
  void* data = Read_Lk_Gruppe_Liste(in.f, g, a.c.c);
  ASSERT_NE(data, nullptr);
  Free_Lk_Gruppe_Liste_Op(g->data, g->ops);
  g->data = data;
  ASSERT_EQ(Count_Gruppe_Lastkollektive(g), 2);
  const Lastkollektiv* k = Get_Gruppe_Lastkollektiv(g, 0);
  EXPECT_EQ(k->head.type, kExtr_Accidental | kExtr_Earthquake | kLastkollektiv_Lastfall);
  EXPECT_STREQ(k->head.name, "außergew.");
  EXPECT_EQ(k->head.id, 40);
  EXPECT_EQ(k->group, g);
  EXPECT_EQ(k->verification, v);
  EXPECT_EQ(Get_Lastkollektiv_Entry(k, 1)->target, a.ip1);
  EXPECT_DOUBLE_EQ(Get_Lastkollektiv_Entry(k, 0)->f1, 1.35);
  EXPECT_EQ(Get_Gruppe_Lastkollektiv(g, 1)->head.type, kLastkollektiv_Einwirkung);
  EXPECT_EQ(Get_Gruppe_Flags(g), 0x10000001);

  // Written back it reads the same (imperfections by their own number).
  Stream out;
  ASSERT_EQ(Write_Lk_Gruppe_Liste(out.f, g), 1);
  EXPECT_EQ(Text(out.f),
            "2 /\n"
            "7 768 2 'außergew.' /\n"
            "1 1.000000 1.350000 /\n"
            "50001 1.000000 1.000000 /\n"
            "8 1 1 'Aktionen' /\n"
            "1 0.700000 1.500000 /\n");

  // An entry without target cannot be written: its number 0 would lose the
  // whole group on reading.
  Lastkollektiv* broken = Create_Lastkollektiv(2, 9, 9, nullptr);
  Add_Lastkollektiv_Entry(broken, 2, a.lf2, 1.0, 1.0);
  Get_Lastkollektiv_Entry(broken, 0)->target = nullptr;
  ASSERT_EQ(Add_Lk_Gruppe_Lastkollektiv(g, broken), 1);
  Stream refused;
  EXPECT_EQ(Write_Lk_Gruppe_Liste(refused.f, g), 0);

  // Unknown targets and short lines fail the read with nothing left.
  for (const char* text : {" 1 /\n7 0 1 'x' /\n3 1 1 /\n", " 1 /\n7 1 1 'x' /\n5 1 1 /\n", " 1 /\n7 0 2 'x' /\n1 1 1 /\n",
                           " 0 /\n"}) {
    Stream bad(text);
    void* read = Read_Lk_Gruppe_Liste(bad.f, g, a.c.c);
    if (std::string(text) == " 0 /\n") {
      ASSERT_NE(read, nullptr) << "a count of 0 reads as an empty group";
      EXPECT_EQ(Count_Lk_Gruppe_Liste(static_cast<Lk_Gruppe_Liste*>(read)), 0);
      Free_Lk_Gruppe_Liste_Op(read, Lk_Gruppe_Liste_Type());
    } else {
      EXPECT_EQ(read, nullptr) << text;
    }
  }

  // Removing an action's load case drops it from the listed collectives.
  Gruppe_Remove_References(g, a.lf1);
  EXPECT_EQ(Count_Lastkollektiv_Entries(Get_Gruppe_Lastkollektiv(g, 0)), 1);
  Free_Nachweis(v);
}

TEST(Gruppen, RuleRecords) {
  // Version 2: no c, no fifth switch; a = 0 and b = 2 still read two rows.
  Stream in(
      "2 5 1 1 0 1 1 0 0 1\n"
      "2 7 3 4\n"
      "0 2 1 1\n"
      "1 2 1.0000 0.5000 0.2500 0.1250\n"
      "3 4 2.0000 0 0 0\n");
  auto* r = static_cast<Lk_Generierungsregel*>(Read_Lk_Generierungsregel(in.f, nullptr, nullptr));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->c, 0);
  EXPECT_EQ(r->b, 2);
  EXPECT_EQ(r->switches[4], 0);
  EXPECT_EQ(r->rules[0].number, 7);
  Stream out;
  ASSERT_EQ(Write_Lk_Generierungsregel(out.f, r), 1);
  EXPECT_EQ(Text(out.f),
            "4 5 1 1 0 1 1 0 0 1 0\n"
            "2 7 3 4\n"
            "0 2 1 1 0\n"
            "1 2 1.0000 0.5000 0.2500 0.1250\n"
            "3 4 2.0000 0.0000 0.0000 0.0000\n");
  // Resizing keeps the leading rows of each list.
  ASSERT_EQ(Resize_Lk_Generierungsregel(r, 1, 1, 1, 1), 1);
  EXPECT_EQ(r->factors[1].word[0], 1);
  EXPECT_EQ(r->factors[2].word[0], 0);
  Free_Lk_Generierungsregel(r);
  Stream too_new("5 0 0 0 0 0 0 0 0 0 0\n0 0 1 1 0\n");
  EXPECT_EQ(Read_Lk_Generierungsregel(too_new.f, nullptr, nullptr), nullptr);

  // From a template: the switches, rule and types as the flags say.
  const Lk_Generierung_Vorlage t{0x1D, 0x6, 0x2, 0x4, 0, 0, 0, {2, 3}, nullptr, nullptr, nullptr, 0, nullptr};
  LastkollektivGruppe* g = Create_Generated_LastkollektivGruppe(1, 1, 1, "standard", &t);
  Lk_Generierungsregel* made = Get_Gruppe_Generierungsregel(g);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->switches[0], 1);
  EXPECT_EQ(made->switches[1], 0);
  EXPECT_EQ(made->switches[2], 1);
  EXPECT_EQ(made->switches[3], 0);
  EXPECT_EQ(made->switches[4], 0);
  EXPECT_EQ(made->superposition, 1);
  EXPECT_EQ(made->nw_type, 1);
  EXPECT_EQ(made->combination, 2);
  EXPECT_EQ(made->further[1], 3);
  Free_LastkollektivGruppe(g);
}

// The management's stand-in: two collectives for group 0 of verification 0.
int Writer(int v, int g, FILE* f) {
  if (v != 0 || g != 0) return 0;
  std::fputs(" 2 /\n1 0 1 'a' /\n1 1.0 1.35 /\n2 0 1 'b' /\n2 0.0 1.5 /\n", f);
  return 2;
}

// A component in a scratch folder with the actions above current, a
// verification tree with one verification and its generated group "standard",
// written by `writer`. Each test puts back what it changed.
struct Generated_Group {
  testing_files::ScratchDir dir;
  Actions a;
  Einwirkungen* previous = nullptr;
  Nachweise* tree = nullptr;
  Nachweis* v = nullptr;
  LastkollektivGruppe* g = nullptr;
  explicit Generated_Group(int (*writer)(int, int, FILE*)) {
    Set_Component_Id((dir.path() + "/K1").c_str());
    previous = Set_Current_Einwirkungen(a.c.c);
    tree = New_Nachweise();
    Set_Current_Nachweise(tree);
    v = Create_Nachweis_In(tree, 0, 1, 1, nullptr, 0, nullptr);
    g = Create_Generated_LastkollektivGruppe_In(v, 1, 1, 10, "standard", nullptr);
    Set_Gruppe_Lastkollektive_Writer(writer);
  }
};

TEST(Gruppen, GenerationRoundTrip) {
  Generated_Group f(Writer);
  Actions& a = f.a;
  Nachweise* tree = f.tree;
  LastkollektivGruppe* g = f.g;
  LastkollektivGruppe* other = Create_Generated_LastkollektivGruppe_In(f.v, 1, 2, 20, "außergew.", nullptr);

  // The first count generates this group and the other ungenerated one.
  EXPECT_EQ(Count_Gruppe_Lastkollektive(g), 2);
  EXPECT_EQ(Get_Gruppe_Lastkollektiv(g, 1)->head.id, 11);
  EXPECT_DOUBLE_EQ(Get_Lastkollektiv_Entry(Get_Gruppe_Lastkollektiv(g, 1), 0)->f1, 1.5);
  EXPECT_EQ(Get_Gruppe_Generierungsregel(other)->state & 1, 1);
  EXPECT_EQ(Count_Gruppe_Lastkollektive(other), 0);
  EXPECT_EQ(Component_File_Exists("LGRP.TMP"), 0);

  // Removing a reference lets the next count generate again.
  Gruppe_Remove_References(g, a.lf1);
  EXPECT_EQ(Count_Gruppe_Lastkollektive_Present(g), 0);
  EXPECT_EQ(Count_Gruppe_Lastkollektive(g), 2);

  // A group whose verification is not in the current tree yields nothing.
  Set_Current_Nachweise(nullptr);
  Set_Saved_Nachweise(tree);
  Gruppe_Remove_References(g, a.lf1);
  EXPECT_EQ(Count_Gruppe_Lastkollektive(g), 0);
  Set_Current_Einwirkungen(f.previous);
}

// The stand-in as a long generation: it tells its count, when someone
// listens, before it writes.
int g_zuhoerer = 0;
int Writer_Der_Zaehlt(int v, int g, FILE* f) {
  if (void (*zaehler)(int, int) = Lkom_Generierung().zaehler) {
    ++g_zuhoerer;
    zaehler(0, 2);
  }
  return Writer(v, g, f);
}

// During a calculation a group's generation shows its count in the
// calculation window's progress list; outside one nobody listens.
TEST(Gruppen, DuringACalculationTheGenerationsCountIsShown) {
  Generated_Group f(Writer_Der_Zaehlt);
  Actions& a = f.a;
  LastkollektivGruppe* g = f.g;
  New_Calc_Texts();
  g_zuhoerer = 0;

  Set_Calc_Run_Active(1);
  EXPECT_EQ(Count_Gruppe_Lastkollektive(g), 2);
  Set_Calc_Run_Active(0);
  EXPECT_EQ(g_zuhoerer, 1);
  ASSERT_EQ(Count_Calc_Rows(1), 1);
  EXPECT_STREQ(getInfoText(Calc_Text(1), 0, nullptr),
               "0 Millionen Fälle untersucht / 2 Kollektive gefunden / abbrechen mit [Esc]");
  EXPECT_EQ(Lkom_Generierung().zaehler, nullptr) << "put back";

  Gruppe_Remove_References(g, a.lf1);
  EXPECT_EQ(Count_Gruppe_Lastkollektive(g), 2);
  EXPECT_EQ(g_zuhoerer, 1) << "no calculation";

  Delete_Calc_Texts();
  Set_Gruppe_Lastkollektive_Writer(nullptr);
  Set_Current_Nachweise(nullptr);
  Free_Nachweise(f.tree);
  Set_Current_Einwirkungen(f.previous);
}

}  // namespace
