/*
 * Checks the text form of the verification tree from both sides: the exact bytes the writers
 * produce, and what the readers rebuild from them. A test first puts a type provider in force,
 * then builds records whose entries point into a small container of actions and load cases.
 * Written captures a writer's output as a string and Stream offers such a string to a reader.
 * Since the text holds target numbers, not pointers, reading needs a container with the same
 * numbers. Further tests feed older, incomplete or damaged texts and provoke write failures.
 */
#include "tarvextr/actions/loadnchw_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/testing/test_files.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/actions/nwparam.h"
#include "tarvextr/testing/einw_testing.h"
#include "tarvextr/testing/nw_testing.h"

namespace loadnchw_text_test {

using einw_testing::Container;
using testing_files::Stream;
using testing_files::Written;

// The general parameters' default text (a tree's parameter data).
const std::string kParam =
    " 2\n 0\n 4 1 1.500 1.150 1.300 1.000 1.500 1.150 1.500 1.15\n"
    " 0 1 1 1 1.300 1.300 1.000 0.600 0.600 0.700 0.800 0.900 1.100\n"
    " 1 300.000 150.000 200.000 100.000 200.000 100.000\n";
// Actions 1 (G, load cases 1 and 2) and 2 (Q, load case 3).
struct Actions : Container {
  Einwirkung* g = Action(0, kKlasseStaendig, 1, "G");
  Einwirkung* q = Action(1, kKlasseVeraenderlich, 2, "Q");
  // Must stay below g and q: members are initialised in declaration order, and Case takes those
  // pointers. The last argument is the load case number the texts refer to.
  Lastfall* l1 = Case(g, 1, 1);
  Lastfall* l2 = Case(g, 1, 2);
  Lastfall* l3 = Case(q, 1, 3);
};

// The guard is declared before the tree, so the provider is in force when the tree is made and
// still in force when the destructor body frees it; the guard itself goes last.
struct Tree {
  Nw_Provider_Guard guard{nw_testing::Test_Provider()};
  Nachweise* t = New_Nachweise();
  ~Tree() { Free_Nachweise(t); }
};

std::string Text(const Nachweise* tree) {
  return Written([&](FILE* f) { EXPECT_EQ(Write_Nachweise(f, tree), 1); });
}

// Compares three records with literal text, then reads that same text back, so writer and reader
// are each held to the format and not merely to each other.
TEST(NachweiseChapter, ExtremeSetsAndCollectives) {
  Actions a;
  Nw_Provider_Guard guard(nw_testing::Test_Provider());
  Extremierung* plain = Create_Extremierung(2, 1, 1, "E");
  Extremierung* parent = Create_Extremierung(2, 2, 2, "P");
  Add_Extremierung_Entry(parent, 2, a.l1, 1.35, 1.0, 1.0, 1.0);
  Extremierung* sub = Create_Extremierung(1, 1, 1, "U");
  Add_Extremierung_Entry(sub, 1, a.q, 1.5, 0.0, 0.7, 1.0);
  // From here the subset hangs on parent; the test frees parent alone at the end.
  Add_Unterextremierung(parent, sub);
  Lastkollektiv* with_block = Create_Lastkollektiv(2, 5, 5, "Wind links");
  // One nonzero value is enough for the block to be written. The set "E" keeps its block all zero,
  // and its text has neither the 0x80000 bit nor a block.
  with_block->params.doubles[3] = 0.25;
  Add_Lastkollektiv_Entry(with_block, 2, a.l3, 1.5, 0.6);
  // In the set with sub-sets, 0x80002 is type 2 plus the bit announcing a flags word; the flags
  // word 2 then means sub-sets but no block. Its entry "2 1" is kind 2, load case 1, while "1 2"
  // in the subset is kind 1, action 2.
  struct Row {
    const char* name;
    std::string bytes;
    std::function<int(FILE*)> write;
  } rows[] = {
      {"set with an all-zero block and no entries", "0x2 1 «E» 1 0\n0\n",
       [&](FILE* f) { return Write_Extremierung(f, plain); }},
      {"set with sub-sets", "0x80002 2 «P» 2 0\n2\n1\n2 1\n1.350000 1.000000 1.000000 1.000000\n1\n0x1 1 «U» 1 0\n1\n1 2\n1.500000 0.000000 0.700000 1.000000\n",
       [&](FILE* f) { return Write_Extremierung(f, parent); }},
      {"collective with a value in its block",
       "0x80002 5 «Wind links» 5 0\n1\n10 10 0\n 0 0 0 0 0 0 0 0 0 0\n 0.000000e+000 0.000000e+000 0.000000e+000 "
       "2.500000e-001 0.000000e+000 0.000000e+000 0.000000e+000 0.000000e+000 0.000000e+000 0.000000e+000\n"
       "1\n2 3\n1.500000 0.600000\n",
       [&](FILE* f) { return Write_Lastkollektiv(f, with_block); }},
  };
  for (const Row& r : rows) {
    const std::string bytes = Written([&](FILE* f) { EXPECT_EQ(r.write(f), 1) << r.name; });
    EXPECT_EQ(bytes, r.bytes) << r.name;
  }
  EXPECT_EQ(plain->head.type, 2) << "the record's type word is left as it was";
  {
    Stream s(rows[0].bytes);
    Extremierung* back = Read_Extremierung(s.f, a.c);
    ASSERT_NE(back, nullptr);
    // The text carries no block, yet the reader supplies one at full size, so code that indexes
    // the parameters needs no special case.
    EXPECT_EQ(back->params.n_ints, 10) << "a block of 10 zero ints and doubles";
    EXPECT_EQ(back->params.n_doubles, 10);
    Free_Extremierung(back);
  }
  {
    Stream s(rows[1].bytes);
    Extremierung* back = Read_Extremierung(s.f, a.c);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(Count_Unterextremierungen(back), 1);
    const Extremierung* u = Get_Unterextremierung(back, 0);
    // The parent link is not in the text; the reader has to set it.
    EXPECT_EQ(u->parent, back);
    EXPECT_EQ(Get_Extremierung_Entry(u, 0)->target, a.q);
    // 0.7 has no exact binary form, so 0.7 and 0.7f differ when compared as doubles. The 0.25
    // checked further down is exact in both precisions and would not show the difference.
    EXPECT_EQ(Get_Extremierung_Entry(u, 0)->f3, 0.7f) << "factors read back in single precision";
    // The set was created with type 2, so a record read back can differ from its source in the
    // type word although the contents agree.
    EXPECT_EQ(back->head.type, 0x80002) << "the bit stays as read";
    Free_Extremierung(back);
  }
  {
    Stream s(rows[2].bytes);
    Lastkollektiv* back = Read_Lastkollektiv(s.f, a.c);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->params.doubles[3], 0.25);
    EXPECT_EQ(Get_Lastkollektiv_Entry(back, 0)->target, a.l3);
    EXPECT_EQ(Get_Lastkollektiv_Entry(back, 0)->f2, 0.6f);
    Free_Lastkollektiv(back);
  }
  Free_Extremierung(plain);
  Free_Extremierung(parent);
  Free_Lastkollektiv(with_block);
}

// Takes one tree through three ways of reading: into a new tree, into an existing one, and under
// the export's provider.
TEST(NachweiseChapter, WholeTreeRoundTrip) {
  Actions a;
  Tree tree;
  Nachweis* v = Create_Nachweis_In(tree.t, 0, 1, 1, "Biegung", 41, nullptr);
  Set_VUKParam_Text(strdup("Bemerkung"), &v->head);
  Extremierung* e = Create_Extremierung_In(v, 2, 1, 1, "Grundkombination");
  Add_Extremierung_Entry(e, 2, a.l1, 1.35, 1.0, 1.0, 1.0);
  Add_Extremierung_Entry(e, 1, a.q, 1.5, 0.0, 0.7, 1.0);
  Lastkollektiv* k = Create_Lastkollektiv_In(v, 2, 1, 1, "LK");
  Add_Lastkollektiv_Entry(k, 2, a.l2, 1.0, 1.0);
  nw_testing::Add_Group(v, 1, 4);
  Create_Nachweis_In(tree.t, kNachweis_Inactive, 2, 2, "aus", 47, nullptr);
  const std::string bytes = Text(tree.t);
  // Two verifications and parameter type 0, then the tree's empty header, then its parameter data.
  const std::string head = "2 0\n0x0 0 «» 0 0\n" + kParam;
  EXPECT_EQ(bytes.substr(0, head.size()), head);
  Stream s(bytes);
  Nachweise* back = Read_Nachweise(s.f, a.c);
  ASSERT_NE(back, nullptr);
  // Rewriting compares the whole content at once. The back pointers to the verification are not
  // part of the text, so a reader that forgot them would pass here; they are checked one by one
  // below.
  EXPECT_EQ(Text(back), bytes) << "read back and rewritten: the same bytes";
  EXPECT_EQ(Nachweise_Dropped_Entries(), 0);
  const Nachweis* bv = Get_Nachweis(back, 0);
  EXPECT_EQ(Get_Nachweis_Data_Kind(bv), 41);
  EXPECT_STREQ(bv->head.text, "Bemerkung");
  EXPECT_EQ(Get_Extremierung(bv, 0)->verification, bv);
  EXPECT_EQ(Get_Lastkollektiv(bv, 0)->verification, bv);
  EXPECT_EQ(Count_Gruppe_Lastkollektive(Get_LastkollektivGruppe(bv, 0)), 4);
  EXPECT_EQ(Get_LastkollektivGruppe(bv, 0)->verification, bv);
  EXPECT_EQ(Is_Nachweis_Active(Get_Nachweis(back, 1)), 0);
  Free_Nachweise(back);

  // Into an existing tree: its header and parameters stay.
  Stream again(bytes);
  // The name and the service class mark this tree as the caller's own: taking over the text's
  // header would replace the name with an empty one.
  Nachweise* into = Create_Nachweise(0, 7, 7, "eigener", 0, nullptr);
  static_cast<Nw_Allgemein_Param*>(into->param)->service_class = 2;
  // Success returns the same pointer and failure NULL, so a caller must keep its own pointer to
  // the tree to be able to free it.
  ASSERT_EQ(Read_Nachweise_Into(again.f, a.c, into), into);
  EXPECT_EQ(Count_Nachweise(into), 2);
  EXPECT_STREQ(into->head.name, "eigener");
  EXPECT_EQ(static_cast<Nw_Allgemein_Param*>(into->param)->service_class, 2);
  Free_Nachweise(into);

  // The export's provider writes no parameter and verification data; the
  // text then reads back under it with none either.
  const std::string exported =
      Written([&](FILE* f) { EXPECT_EQ(Write_Nachweise_With_Provider(f, tree.t, Nw_Export_Type_Provider()), 1); });
  EXPECT_EQ(exported.find(kParam), std::string::npos);
  // K41 is the data text that type 41 has under the test provider, as in the texts of the next
  // test.
  EXPECT_EQ(exported.find("K41"), std::string::npos);
  // The write provider is a separate setting: it is NULL here although the guard in Tree still
  // holds the test provider.
  EXPECT_EQ(Get_Nw_Write_Provider(), nullptr) << "restored";
  Stream e2(exported);
  // Reading takes the provider used for writing, because one that expects data would take the
  // numbers after a type id for that data.
  Nachweise* bare = Read_Nachweise_With_Provider(e2.f, a.c, Nw_Export_Type_Provider());
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->param, nullptr);
  EXPECT_EQ(Get_Nachweis(bare, 0)->nwdata, nullptr);
  EXPECT_EQ(Count_Extremierung_Entries(Get_Extremierung(Get_Nachweis(bare, 0), 0)), 2);
  Free_Nachweise(bare);
}

TEST(NachweiseChapter, ReaderTolerance) {
  Actions a;
  Nw_Provider_Guard guard(nw_testing::Test_Provider());
  // With bit 0x10000000 three counts must follow this head: sets, collectives, groups. The row
  // without the bit ends after two.
  const std::string verification_head = "0x10000000 1 «N» 1 0\n41\nK41\n";
  // The blocks below pick rows by index (0, 1, 3 and 5), so a new row belongs at the end. An
  // unknown entry kind or a text that ends early fails the whole tree, whereas a missing target
  // costs just that entry.
  struct Row {
    const char* name;
    std::string bytes;
    bool reads;
    int dropped;
  } rows[] = {
      {"count alone: no header, default parameters", "0\n", true, 0},
      {"without the groups bit", "1\n0x0 1 «N» 1 0\n41\nK41\n0\n0\n", true, 0},
      {"entry of kind 3", "1\n" + verification_head + "1\n0x2 1 «E» 1 0\n1\n3 1\n1 1 1 1\n0\n0\n", false, 0},
      {"load case 9 missing", "1\n" + verification_head + "0\n1\n0x2 1 «K» 1 0\n2\n2 9\n1 1\n2 1\n1 1\n0\n", true, 1},
      {"action 5 missing in a set", "1\n" + verification_head + "1\n0x1 1 «E» 1 0\n1\n1 5\n1 1 1 1\n0\n0\n", true, 1},
      {"parameter record of version 3", "0 100\n0x0 0 «» 0 0\n 3\n", true, 0},
      {"verification count beyond the text", "2\n", false, 0},
      {"factor missing", "1\n" + verification_head + "0\n1\n0x2 1 «K» 1 0\n1\n2 1\n1\n", false, 0},
  };
  for (const Row& r : rows) {
    Stream s(r.bytes);
    Nachweise* tree = Read_Nachweise(s.f, a.c);
    ASSERT_EQ(tree != nullptr, r.reads) << r.name;
    // The count restarts with each tree read: the row after the missing action expects 0 again.
    EXPECT_EQ(Nachweise_Dropped_Entries(), r.dropped) << r.name;
    // Rows that fail to read come here with NULL, which the free function has to accept.
    Free_Nachweise(tree);
  }
  {
    Stream s(rows[0].bytes);
    Nachweise* tree = Read_Nachweise(s.f, a.c);
    ASSERT_NE(tree->param, nullptr);
    // The text held only a count, so this value comes from the parameter type's defaults.
    EXPECT_EQ(static_cast<Nw_Allgemein_Param*>(tree->param)->limits[0], 300.0);
    Free_Nachweise(tree);
  }
  {
    Stream s(rows[1].bytes);
    Nachweise* tree = Read_Nachweise(s.f, a.c);
    const Nachweis* v = Get_Nachweis(tree, 0);
    EXPECT_EQ(Count_LastkollektivGruppen(v), 0);
    // The text had type word 0x0; from now on the verification counts as one with groups, here
    // none.
    EXPECT_EQ(v->head.type & kNachweis_Gruppen, kNachweis_Gruppen) << "set after reading";
    Free_Nachweise(tree);
  }
  {
    Stream s(rows[3].bytes);
    Nachweise* tree = Read_Nachweise(s.f, a.c);
    const Lastkollektiv* k = Get_Lastkollektiv(Get_Nachweis(tree, 0), 0);
    ASSERT_EQ(Count_Lastkollektiv_Entries(k), 1) << "only that entry dropped";
    EXPECT_EQ(Get_Lastkollektiv_Entry(k, 0)->target, a.l1);
    Free_Nachweise(tree);
  }
  {
    Stream s(rows[5].bytes);
    Nachweise* tree = Read_Nachweise(s.f, a.c);
    EXPECT_EQ(tree->param, nullptr) << "kept without parameter data";
    Free_Nachweise(tree);
  }
  Stream s("0x2 1 «E» 1 0\n0\n");
  // Refused even though this set has no entries to resolve.
  EXPECT_EQ(Read_Extremierung(s.f, nullptr), nullptr) << "a set needs the actions";
}

TEST(NachweiseChapter, WriteFailures) {
  Tree tree;
  Nachweis* v = Create_Nachweis_In(tree.t, 0, 1, 1, "N", 41, nullptr);
  Written([&](FILE* f) { EXPECT_EQ(Write_Nachweise(f, nullptr), 0); });
  // Succeeds first, so the failure below can be put down to the NULL item alone.
  Written([&](FILE* f) { EXPECT_EQ(Write_Nachweise(f, tree.t), 1); });
  PtrArr_Set(&v->collectives, 0, nullptr);
  Written([&](FILE* f) { EXPECT_EQ(Write_Nachweise(f, tree.t), 0) << "a NULL item fails the tree"; });
}

}  // namespace
