/*
 * Turns action and verification blocks into text, reads that text or hand-made blocks back, and
 * compares records, links and rewritten text. The action tests read into the container the text
 * came from, so they can compare record pointers; a refused block must leave pointers and text
 * unchanged. The verification tests add a tree whose entries point into that container, and after
 * a successful read they inspect the new current tree. Process-wide state is shared: current
 * container and tree, hooks, options word, auxiliary-row switch and collective writer. Providers
 * must therefore stand before the records are made, and writer and hooks before the read.
 */
#include "tarvextr/exchange/einwxchg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "einwedit/einwset.h"
#include "itools/compfile.h"
#include "nachweise/nwmanage.h"
#include "nachweise/testing/nw_testing.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/lkgruppe.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/exchange/nwaux.h"
#include "tarvextr/actions/tarvctx.h"
#include "vuklib/txb.h"
#include "vuklib/vukparam.h"

namespace einwxchg_test {

using testing_files::Stream;
using testing_files::Written;

// Two actions with folders and load cases, and an imperfection of kind 2
// without block. G has no id yet; the load case "ohne Id" neither.
struct Fixture {
  // Must stay the first member: members are initialised in declaration order, so the provider is
  // in place before the first action below is made.
  Einw_Provider_Guard plain{Einw_Null_Type_Provider()};
  Einwirkungen* c = Current_Einwirkungen();
  Einwirkung* g = Add_New_Einwirkung(c, 0, 1, 1, 1, 0, "G", 0, nullptr);
  Einwirkung* q = Add_New_Einwirkung(c, 1, 2, 8, 2, 5, "Wind", 0, nullptr);
  // Made before f0 because f0 takes it as parent. The ids 7 and 8 differ on purpose from the
  // positions 1 and 2 that the reader gives the folders.
  Lastfallordner* f1 = Add_New_Lastfallordner(q, kOrdnerAdditiv, 0, 7, 7, "additiv", 0, nullptr, nullptr);
  Lastfallordner* f0 = Add_New_Lastfallordner(q, kOrdnerGeteilt, 0, 8, 8, "geteilt", 0, nullptr, f1);
  Lastfall* lg = Add_New_Lastfall(g, 1, 1, 1, "Eigengewicht", 0, nullptr, nullptr);
  Lastfall* lq = Add_New_Lastfall(q, 31, 2, 2, "Wind links", 0, nullptr, f0);
  Lastfall* lz = Add_New_Lastfall(q, 1, 3, 0, "ohne Id", 0, nullptr, nullptr);
  Einwirkung* imp = Add_New_Einwirkung(c, 1, 0, 0, 9999999, 9999999, "Imperfektionen", 0, nullptr);
  Lastfall* li = nullptr;
  Lastobjekt* load = nullptr;
  int load_record = 0;
  Fixture() {
    // The flag is set before the load case is added and marks the action whose load cases go to
    // the imperfection list instead of the ordinary one.
    imp->flags |= kEinwirkungFlagImperfektion;
    li = Add_New_Lastfall(imp, 1, 50003, 50004, "Schief", 0, nullptr, nullptr);
    // Kind 2 with params still NULL: the writer has to supply the default integers and doubles
    // itself.
    li->param_kind = 2;
    // A load needs a record, or purging drops it.
    load = Add_New_Lastobjekt(lq, 0, &load_record);
    g->code_word = 0;
    // Goes out as two separate fields, 3 and 1 (see " 5 2 2 8 0 3 1 2 " below), so the round trip
    // has to put the top byte and the low bits together again.
    q->code_word = (1 << 24) | 3;
  }
};

// Uses no fixture and so relies on the current container being empty. Even then the four lists
// keep their " -1" and the ten group names are written with their index.
TEST(EinwirkExchangeTest, EmptyContainerWritesTheEmptyBlock) {
  Set_Code_View(0);
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Write_Einwirkungen_2003(f), 1); }),
            "\nEINWIRK-2003 7\n 0 0 0 0 0 0 0 0\n -1\n -1\n -1\n -1\n"
            " 0 «»\n 1 «»\n 2 «»\n 3 «»\n 4 «»\n 5 «»\n 6 «»\n 7 «»\n 8 «»\n 9 «»\n -1\n -1\n");
}

// Reads the text into the very container that wrote it. The writer stored the new ids in the
// records, so matching by id finds them and the pointer comparisons hold.
TEST(EinwirkExchangeTest, BlockReadBackKeepsRecordsAndRenumbersFolders) {
  Fixture x;
  const std::string text = Written([](FILE* f) { EXPECT_EQ(Write_Einwirkungen_2003(f), 1); });
  // Ids assigned while writing: G gets 6 (largest 5 + 1), "ohne Id" 3.
  EXPECT_EQ(x.g->head.id, 6);
  // The next free id is 2 + 1; the 50004 of the imperfection load case does not count, just as
  // 9999999 did not count for the actions.
  EXPECT_EQ(x.lz->head.id, 3);
  // The fifth field is the parent's 1-based position (0 for none), the sixth the action's index
  // from 0. "geteilt" therefore has parent 1, "additiv", and action 1, "Wind".
  EXPECT_NE(text.find(" 0 0 0 0 0 1 2 «additiv»\n 999 0 0 0 1 1 2 «geteilt»\n"), std::string::npos) << text;
  // The last two numbers are the action's index from 0 and the folder's position from 1: action 1
  // is "Wind", folder 2 is "geteilt". A folder value of 0 means none.
  EXPECT_NE(text.find(" 2 2 2 2 1 2 «Wind links»\n"), std::string::npos) << text;
  // Id 50004 and number 50003 go out as 4 and 3, without the offset of 50000.
  ASSERT_NE(text.find(" 4 3 2 0 1 1 0.100000 2.500000 «Schief»\n"), std::string::npos) << text;

  Stream in(text);
  ASSERT_EQ(Read_Einwirkungen_2003(in.f), 1);
  Einwirkungen* c = x.c;
  ASSERT_EQ(Count_Einwirkungen(c), 3);
  EXPECT_EQ(Get_Einwirkung(c, 0), x.g);
  EXPECT_EQ(Get_Einwirkung(c, 1), x.q);
  EXPECT_EQ(Get_Einwirkung(c, 2), x.imp);
  EXPECT_EQ(Get_Lastfall(x.q, 0), x.lq);
  EXPECT_EQ(Get_Lastobjekt(x.lq, 0), x.load) << "the same record with its load";
  EXPECT_EQ(x.q->code_word, (1 << 24) | 3);
  ASSERT_EQ(Count_Lastfallordner(x.q), 2);
  const Lastfallordner* a = Get_Lastfallordner(x.q, 0);
  const Lastfallordner* b = Get_Lastfallordner(x.q, 1);
  EXPECT_EQ(a->head.id, 1);
  EXPECT_EQ(b->head.number, 2);
  EXPECT_EQ(a->head.type, kOrdnerAdditiv) << "type 1 goes out as kind 0 and comes back as 1";
  EXPECT_EQ(b->head.type, kOrdnerGeteilt) << "type 0 goes out as 999";
  EXPECT_EQ(b->parent, a);
  EXPECT_EQ(x.lq->folder, b);
  // The line for "Wind links" contains no 31, yet the category has to be 31 again after the read.
  EXPECT_EQ(x.lq->head.type, 31);
  ASSERT_EQ(Get_Lastfall(x.imp, 0), x.li);
  ASSERT_NE(x.li->params, nullptr);
  const VUKParamBlock* p = x.li->params;
  // With no pairs the block has five integers, {0, 1, 1, 5, 2}, and two doubles; ints[0] is the
  // pair count.
  ASSERT_EQ(p->n_ints, 5);
  EXPECT_EQ(p->ints[0], 0);
  EXPECT_EQ(p->ints[1], 1);
  EXPECT_EQ(p->ints[2], 1);
  EXPECT_EQ(p->ints[3], 5);
  EXPECT_EQ(p->ints[4], 2);
  ASSERT_EQ(p->n_doubles, 2);
  EXPECT_DOUBLE_EQ(p->doubles[0], 0.1);
  EXPECT_DOUBLE_EQ(p->doubles[1], 2.5);
  // Written again, the block is the same.
  EXPECT_EQ(Written([](FILE* f) { Write_Einwirkungen_2003(f); }), text);
}

TEST(EinwirkExchangeTest, AFailedReadLeavesTheContainerAsItWas) {
  Fixture x;
  const std::string good = Written([](FILE* f) { Write_Einwirkungen_2003(f); });
  // Versions 2 and 8 lie just outside the accepted 3 to 7. In the folder row the counts announce 2
  // actions with largest id 2, 1 load case with largest id 1 and 1 folder; the folder then names
  // action index 5, where 0 and 1 would be valid.
  struct Row {
    const char* name;
    std::string block;
  } rows[] = {
      {"version 2", "\nEINWIRK-2003 2\n 0 0 0 0 0 0 0\n -1\n -1\n -1\n -1\n"},
      {"version 8", "\nEINWIRK-2003 8\n 0 0 0 0 0 0 0 0\n -1\n -1\n -1\n -1\n -1\n -1\n"},
      {"folder of action 5 of 2",
       "\nEINWIRK-2003 7\n 2 2 1 1 0 0 1 0\n 1 1 1 1 0 0 0 2 «a»\n 2 2 2 1 0 0 0 2 «b»\n -1\n"
       " 0 0 0 0 0 5 2 «f»\n -1\n 1 1 1 1 0 0 «x»\n -1\n -1\n -1\n -1\n"},
      {"list without end", "\nEINWIRK-2003 7\n 1 1 0 0 0 0 0 0\n 1 1 1 1 0 0 0 2 «a»\n"},
      {"no block", "EINWIRK-2001\n"},
  };
  // A vector, so that the rows derived from the good block can be added to the fixed ones.
  std::vector<Row> all(std::begin(rows), std::end(rows));
  // Ids the block's counts cannot hold: the block would not read back.
  for (const auto& [name, line] : {std::pair{"action id above a million", " 5 2 2 8 0 3 1 2 "},
                                   std::pair{"load case id above a million", " 2 2 2 2 1 2 «Wind links»"}}) {
    std::string block = good;
    const size_t at = block.find(line);
    ASSERT_NE(at, std::string::npos) << name << ": " << good;
    // Both search strings begin with a blank and a one-digit id, so replacing two characters
    // changes the id alone: " 5 2 2 8" becomes " 1000001 2 2 8".
    block.replace(at, 2, " 1000001");
    all.push_back({name, block});
  }
  for (const Row& r : all) {
    Stream in(r.block);
    EXPECT_EQ(Read_Einwirkungen_2003(in.f), 0) << r.name;
    // Comparing the rewritten text covers the whole container; the pointer checks below add that
    // records and links were not replaced by equal copies.
    EXPECT_EQ(Written([](FILE* f) { Write_Einwirkungen_2003(f); }), good) << r.name;
    EXPECT_EQ(Get_Lastfall(x.q, 0), x.lq) << r.name;
    EXPECT_EQ(x.lq->folder, Get_Lastfallordner(x.q, 1)) << r.name;
  }
}

// An action numbered beyond the imperfection action (9999999) stands behind
// it in the sorted container, but before it in the block's action lines:
// every comment still comes back to its own action.
TEST(EinwirkExchangeTest, CommentsStayWithTheirActionsWhateverTheirNumbers) {
  Fixture x;
  x.q->head.number = 10000000;
  Sort_Einwirkungen(x.c);
  // Sorted by number the order is now G (1), the imperfections (9999999), Wind (10000000). The
  // assertion makes sure the container order really differs from that of the action lines.
  ASSERT_EQ(Get_Einwirkung(x.c, 1), x.imp);
  const std::pair<Einwirkung*, const char*> comments[] = {{x.g, "zu G"}, {x.q, "zu Wind"}, {x.imp, "zu Imp"}};
  for (const auto& [action, text] : comments) Set_VUKParam_Text(New_Text_Buffer(text, static_cast<int>(std::strlen(text))), &action->head);
  const std::string text = Written([](FILE* f) { EXPECT_EQ(Write_Einwirkungen_2003(f), 1); });
  Stream in(text);
  ASSERT_EQ(Read_Einwirkungen_2003(in.f), 1);
  for (const auto& [action, comment] : comments) {
    // Asserted before the action is used: a record no longer in the container must not be
    // dereferenced on the next line.
    ASSERT_GE(Index_Of_Einwirkung(x.c, action), 0) << comment;
    EXPECT_STREQ(action->head.text, comment);
  }
  EXPECT_EQ(Written([](FILE* f) { Write_Einwirkungen_2003(f); }), text);
}

TEST(EinwirkExchangeTest, MovesLoadCasesDropsUnlinkedOnesAndTheirReferences) {
  Fixture x;
  Nachweise* tree = New_Nachweise();
  // The reader gets no tree as argument; it reaches the collective's references through the
  // current one.
  Set_Current_Nachweise(tree);
  Nachweis* v = Create_Nachweis_In(tree, 3, 1, 1, "N", 31, nullptr);
  Lastkollektiv* lk = Create_Lastkollektiv_In(v, 2, 1, 1000001, "LK");
  // The entry that has to go stands first, so the check at the end also shows that the remaining
  // entry moved up to index 0.
  Add_Lastkollektiv_Entry(lk, 2, x.lz, 1.0, 1.5);
  Add_Lastkollektiv_Entry(lk, 2, x.lg, 1.0, 1.35);
  // "Wind links" moves to G; "ohne Id" (id 3) has no action and goes; the
  // block has no imperfections, so the imperfection action goes too.
  Stream in("\nEINWIRK-2003 7\n 2 6 3 3 0 0 0 0\n"
            " 6 1 1 1 0 0 0 2 «G»\n 5 2 2 8 0 0 0 2 «Wind»\n -1\n -1\n"
            " 1 1 1 1 0 0 «Eigengewicht   »\n 2 2 1 1 0 0 «Wind links»\n 3 3 1 1 -1 0 «ohne Id»\n -1\n -1\n -1\n -1\n");
  // Nothing was written here, so G still has id 0. It needs the block's id 6 by hand, or the
  // reader would not match it to this record.
  x.g->head.id = 6;
  ASSERT_EQ(Read_Einwirkungen_2003(in.f), 1);
  EXPECT_EQ(Count_Einwirkungen(x.c), 2);
  ASSERT_EQ(Count_Lastfaelle_Of_Einwirkung(x.g), 2);
  EXPECT_EQ(Get_Lastfall(x.g, 1), x.lq);
  // The link back to the action must change together with G's list of load cases.
  EXPECT_EQ(x.lq->action, x.g);
  EXPECT_STREQ(x.lg->head.name, "Eigengewicht") << "trailing blanks stripped";
  EXPECT_EQ(Count_Lastfaelle_Of_Einwirkung(x.q), 0);
  ASSERT_EQ(Count_Lastkollektiv_Entries(lk), 1);
  EXPECT_EQ(Get_Lastkollektiv_Entry(lk, 0)->target, x.lg);
}

// --- NACHWEISE-2003 -----------------------------------------------------------

const Nw_Type_Ops* Data_Type(int) { return Nw_Data_Type_Ops(); }
// Gives every kind the same plain data operations; the other two slots stay NULL.
const Nw_Type_Provider kDataProvider = {nullptr, Data_Type, nullptr};

// Sets bit 0, so that collectives and groups are numbered from 1 instead of 1000001.
int From_One(Nachweis*) { return 1; }

// Type 31 with ten check boxes, ids 1 to 10: its parameters travel in place.
std::string Ten_Options() {
  std::string def = "«»\n31 1 1 1 1 1 7 1 1 1 1 «DIN 1045-1 Bemessung» «» «» 0 0 0\n";
  // Option id k sits in ints[k - 1]: a 7 in ints[1] appears as the second of the ten values in the
  // block.
  for (int id = 1; id <= 10; ++id) def += " " + std::to_string(id) + " L 0 # 0 «o»\n";
  return def + " -1 0 1.0\n#COLORS\n#STRUCTURE\n#\n";
}

// The component in a scratch folder: reading a rule group writes its scratch
// file beside the component.
struct Scratch_Component {
  testing_files::ScratchDir dir;
  Scratch_Component() { Set_Component_Id(dir.File("P1").c_str()); }
  // Runs before dir is destroyed, since members go after the destructor body; the component id
  // then no longer names a path in the scratch folder.
  ~Scratch_Component() { Set_Component_Id(""); }
};

// The base is built first, so the actions and load cases exist before the tree refers to them. The
// definitions and the type provider are members and thus in place when the constructor body makes
// a verification of kind 31.
struct Tree_Fixture : Fixture {
  Scratch_Component component;
  nw_testing::Definitionen definitions{Ten_Options()};
  Nw_Provider_Guard types{&kDataProvider};
  Nachweise* tree = New_Nachweise();
  Nachweis* v = nullptr;
  Tree_Fixture() {
    Set_Current_Nachweise(tree);
    v = Create_Nachweis_In(tree, 3, 4, 1, "Biegung", 31, nullptr);
    // No data was passed to the call above; the record exists because the installed provider's
    // type made it.
    static_cast<NachweisDaten*>(v->nwdata)->ints[1] = 7;
    Extremierung* e = Create_Extremierung_In(v, 0x20001, 1, 1, "Standard");
    // Entry kind 1 takes an action as target, kind 2 a load case. The four different roles of the
    // factors matter here, as the block stores them in another order.
    Add_Extremierung_Entry(e, 1, q, 1.0, 1.5, 0.6, 1.0);
    Extremierung* e2 = Create_Extremierung_In(v, 2, 2, 2, "Fälle");
    Add_Extremierung_Entry(e2, 2, li, 1.0, 1.0, 1.0, 1.0);
    Lastkollektiv* lk = Create_Lastkollektiv_In(v, 2, 1, 1000001, "LK 1");
    Add_Lastkollektiv_Entry(lk, 2, lg, 1.0, 1.35);
    Add_Lastkollektiv_Entry(lk, 2, lq, 1.0, 1.5);
    Create_Generated_LastkollektivGruppe_In(v, 1, 3, 1000002, "Regel", nullptr);
    Set_VUKParam_Text(Mem_Text("Anmerkung"), &v->head);
  }
  static char* Mem_Text(const char* t) { return strdup(t); }
};

int g_einwxchg_writer_calls = 0;
int g_einwxchg_writer_count = -1;
// Stands in for the generator of a rule group. It answers for the first group of the first
// verification, with indices from 0, and returns the number of collectives written, which must
// agree with the leading " 2 /".
int Two_Collectives(int verification, int group, FILE* f) {
  ++g_einwxchg_writer_calls;
  // The tree being read is the current one, as far as it is read.
  g_einwxchg_writer_count = Count_Nachweise(Current_Nachweise());
  if (verification != 0 || group != 0) return 0;
  std::fputs(" 2 /\n    1 0 1 'a' /\n        1 1.000000 1.350000 /\n    2 0 1 'b' /\n        1 1.000000 1.000000 /\n",
             f);
  return 2;
}

TEST(NachweiseExchangeTest, TreeRoundTripKeepsEverythingAndCountsRuleGroupsWhileReading) {
  Tree_Fixture x;
  Set_Nachweis_Aux_Rows_Enabled(1);
  Nw_Aux_Table* t = Nw_Aux_Table_Of(x.v);
  ASSERT_NE(t, nullptr);
  // Rows count the extreme sets first: the two sets take rows 0 and 1, so the first collective has
  // row 2.
  int* row = Nw_Aux_Row(t, 2);  // the collective's row
  row[0] = 1;
  row[2] = 42;
  int* pairs = Nw_Aux_Pairs(t, 2, 2);
  pairs[1] = 0;
  pairs[3] = 1;

  const std::string text = Written([](FILE* f) { EXPECT_EQ(Write_Nachweise_Block(f), 1); });
  // rfind with position 0 can match at the very start only, which makes this a prefix test. The
  // verification line reads: number 4, kind 31, active 1, then the counts 2 extreme sets, 1
  // collective, 1 rule group. The 10 further on is the number of parameters.
  EXPECT_EQ(text.rfind("\nNACHWEISE-2003 1\n5\n 4 31 1 2 1 1 0 0 0 «Biegung»\n 0 0 0\n10\n0\n7\n", 0), 0u) << text;
  // The entry names Wind by its number 2 and then gives f1, f3, f2, f4: 1.0, 0.6, 1.5, 1.0. Reader
  // and writer must keep the same swap.
  EXPECT_NE(text.find(" 1 1 1 -1 -1 0 0 -1 -1 -1 -1 0 0 «Standard»\n 2 1.000000 0.600000 1.500000 1.000000\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" -3 1.000000"), std::string::npos) << "imperfection 3 is -3\n" << text;
  // After the entry count 2 come the row's values from index 2 on: 42, seven times -1, 0, 0. An
  // entry gives load case number, the second value of its pair, f2 and then f1, so "1 0 1.35 1.0"
  // is "Eigengewicht" with pairs[1] = 0.
  EXPECT_NE(text.find(" 1 2 42 -1 -1 -1 -1 -1 -1 -1 0 0 «LK 1»\n 1 0 1.350000 1.000000\n 2 1 1.500000 1.000000\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Snow: 0\nPara: 4 1 1.50 1.15 1.30 1.00 1.50 1.15 1.50 1.15\n"), std::string::npos) << text;

  // Needed before the read, because the reader has the rule group's collectives generated as it
  // goes.
  Set_Gruppe_Lastkollektive_Writer(Two_Collectives);
  Stream in(text);
  ASSERT_EQ(Read_Nachweise_Block(in.f), 1);
  Nachweise* back = Current_Nachweise();
  ASSERT_NE(back, x.tree);
  ASSERT_EQ(Count_Nachweise(back), 1);
  Nachweis* v = Get_Nachweis(back, 0);
  EXPECT_STREQ(v->head.text, "Anmerkung");
  EXPECT_EQ(static_cast<NachweisDaten*>(v->nwdata)->ints[1], 7);
  ASSERT_EQ(Count_Extremierungen(v), 2);
  const Extremierung* e = Get_Extremierung(v, 0);
  EXPECT_EQ(e->head.type, 0x20001);
  const Extremierung_Entry* en = Get_Extremierung_Entry(e, 0);
  // The tree is new but the actions are not: the number 2 is looked up in the current container
  // and leads to the same record.
  EXPECT_EQ(en->target, x.q);
  EXPECT_DOUBLE_EQ(en->f1, 1.0);
  EXPECT_DOUBLE_EQ(en->f2, 1.5);
  EXPECT_DOUBLE_EQ(en->f3, 0.6);
  EXPECT_DOUBLE_EQ(en->f4, 1.0);
  EXPECT_EQ(Get_Extremierung_Entry(Get_Extremierung(v, 1), 0)->target, x.li);
  ASSERT_EQ(Count_Lastkollektive(v), 1);
  const Lastkollektiv* lk = Get_Lastkollektiv(v, 0);
  EXPECT_EQ(lk->head.id, 1000001);
  EXPECT_DOUBLE_EQ(Get_Lastkollektiv_Entry(lk, 1)->f2, 1.5);
  ASSERT_EQ(Count_LastkollektivGruppen(v), 1);
  // The rule group was generated while the block was read: two collectives,
  // so the group has id 1000002 and the counter stands at 1000004.
  EXPECT_EQ(g_einwxchg_writer_calls, 1);
  EXPECT_EQ(g_einwxchg_writer_count, 1);
  EXPECT_EQ(Get_LastkollektivGruppe(v, 0)->head.id, 1000002);
  EXPECT_EQ(Count_Gruppe_Lastkollektive_Present(Get_LastkollektivGruppe(v, 0)), 2);
  const Nw_Aux_Table* tb = Nw_Aux_Table_Of(v);
  ASSERT_NE(tb, nullptr);
  EXPECT_EQ(Get_Nw_Aux_Row(tb, 2)[2], 42);
  EXPECT_EQ(Get_Nw_Aux_Pairs(tb, 2)[1], 0);
  // Written again: the same block.
  EXPECT_EQ(Written([](FILE* f) { Write_Nachweise_Block(f); }), text);
  Set_Gruppe_Lastkollektive_Writer(nullptr);
}

// The block carries the definition's parameters only: the doubles of the
// data come from the verification of the same number and kind in the tree
// replaced, the parameters from the block (an editor may have changed them).
TEST(NachweiseExchangeTest, RoundTripKeepsTheDoublesOfTheDataAndTakesTheParameters) {
  Tree_Fixture x;
  auto* data = static_cast<NachweisDaten*>(x.v->nwdata);
  data->values[0] = 1.35;
  data->values[9] = 2.5;
  std::string text = Written([](FILE* f) { EXPECT_EQ(Write_Nachweise_Block(f), 1); });
  const size_t at = text.find("10\n0\n7\n");
  ASSERT_NE(at, std::string::npos) << text;
  // Old and new text are both seven characters long. The second parameter, ints[1], changes from 7
  // to 8, which tells a value from the block apart from one taken from the old tree.
  text.replace(at, 7, "10\n0\n8\n");
  Set_Gruppe_Lastkollektive_Writer(Two_Collectives);
  Stream in(text);
  ASSERT_EQ(Read_Nachweise_Block(in.f), 1);
  const auto* back = static_cast<const NachweisDaten*>(Get_Nachweis(Current_Nachweise(), 0)->nwdata);
  ASSERT_NE(back, nullptr);
  EXPECT_DOUBLE_EQ(back->values[0], 1.35);
  EXPECT_DOUBLE_EQ(back->values[9], 2.5);
  EXPECT_EQ(back->ints[1], 8);

  // Another number: nothing to take over.
  text = Written([](FILE* f) { Write_Nachweise_Block(f); });
  // Changes the verification number from 4 to 5. The tree now being replaced still holds 1.35
  // under number 4, so the 0.0 below shows that the number is compared, not the position.
  text.replace(text.find(" 4 31 1 2"), 9, " 5 31 1 2");
  Stream other(text);
  ASSERT_EQ(Read_Nachweise_Block(other.f), 1);
  EXPECT_DOUBLE_EQ(static_cast<const NachweisDaten*>(Get_Nachweis(Current_Nachweise(), 0)->nwdata)->values[0], 0.0);
  Set_Gruppe_Lastkollektive_Writer(nullptr);
}

// Apart from the release function the slots are empty. The copied data is a NachweisDaten, so it
// has to be released as one.
const Nw_Type_Ops kPlainOps = {0, nullptr, [](void* d, const Nw_Type_Ops*) {
                                  Free_NachweisDaten(static_cast<NachweisDaten*>(d));
                                },
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// Without a host type for the kind the verification read would have no
// data: the plain data of the one it replaces is copied.
TEST(NachweiseExchangeTest, RoundTripCopiesPlainDataWhereTheHostHasNoType) {
  Fixture x;
  Nachweise* tree = New_Nachweise();
  Set_Current_Nachweise(tree);
  NachweisDaten* d = New_NachweisDaten(405, 10, 10, nullptr);
  d->values[3] = 1.1;
  d->ints[2] = 5;
  Nachweis* v = Create_Nachweis_In(tree, 0, 1, 1, "GZ 1B", 405, d);
  ASSERT_NE(v, nullptr);
  // The plain Fixture installs no type provider, so nothing supplies operations for kind 405. The
  // copy must take over this pointer along with the data.
  v->ops = &kPlainOps;
  Stream in(Written([](FILE* f) { EXPECT_EQ(Write_Nachweise_Block(f), 1); }));
  ASSERT_EQ(Read_Nachweise_Block(in.f), 1);
  const Nachweis* back = Get_Nachweis(Current_Nachweise(), 0);
  ASSERT_NE(back->nwdata, nullptr);
  EXPECT_EQ(back->ops, &kPlainOps);
  const auto* bd = static_cast<const NachweisDaten*>(back->nwdata);
  EXPECT_EQ(bd->kind, 405);
  EXPECT_DOUBLE_EQ(bd->values[3], 1.1);
  EXPECT_EQ(bd->ints[2], 5);
}

TEST(NachweiseExchangeTest, MissingReferenceKeepsThePreviousTreeAndSnowSetsTheOption) {
  // The collective's entry names load case 77, while the fixture has the numbers 1, 2, 3 and
  // 50003. The rest of the tree has been read up to there, so the old tree has to be made current
  // again.
  Tree_Fixture x;
  Stream bad("\nNACHWEISE-2003 1\n5\n 1 31 1 0 1 0 0 0 0 «N»\n 0 0 0\n0\n"
             " 1 1 -1 -1 0 0 -1 -1 -1 -1 0 0 «LK»\n 77 1 1.0 1.0\nTXB0\nSnow: 1\n");
  EXPECT_EQ(Read_Nachweise_Block(bad.f), 0);
  EXPECT_EQ(Current_Nachweise(), x.tree);

  // 27 is 1 + 2 + 8 + 16, with bit 2 clear; the 4 found after the read can therefore only come
  // from "Snow: 1".
  Set_Nachweis_Options(27);
  Einw_Exchange_Hooks hooks = {};
  hooks.Nachweis_Created_Hook = From_One;
  Set_Einw_Exchange_Hooks(hooks);
  // The third field of the verification line is 0 here, which makes the verification inactive.
  Stream good("\nNACHWEISE-2003 1\n5\n 1 31 0 0 1 0 0 0 0 «N»\n 0 0 0\n0\n"
              " 1 1 -1 -1 0 0 -1 -1 -1 -1 0 0 «LK»\n 2 1 1.0 1.0\nTXB0\nSnow: 1\n");
  ASSERT_EQ(Read_Nachweise_Block(good.f), 1);
  EXPECT_EQ(Get_Nachweis_Options() & 4, 4);
  const Nachweis* v = Get_Nachweis(Current_Nachweise(), 0);
  EXPECT_FALSE(Is_Nachweis_Active(v));
  EXPECT_EQ(Get_Lastkollektiv(v, 0)->head.id, 1) << "numbered from 1 as the hook asks";

  // The version stands on the line after the block name; 2 is just below the accepted 3 to 5.
  Stream v2("\nNACHWEISE-2003 0\n2\n");
  EXPECT_EQ(Read_Nachweise_Block(v2.f), 0);
}

TEST(NwAuxTest, RowsRoundTripAndWideRowsKeepTwelve) {
  Nachweis v{};
  v.type_id = 31;
  Set_Nachweis_Aux_Rows_Enabled(1);
  std::string rows;
  for (int r = 0; r < 3; ++r) {
    rows += "\n";
    for (int k = 0; k < 14; ++k) rows += (k ? " " : "") + std::to_string(r * 100 + k);
  }
  // Starts with one integer, 5, and no doubles, then three rows of 14 values, row r holding r *
  // 100 + k.
  Stream in("1 5\n0\n3 14" + rows + "\n1 2\n4 0\n");
  auto* data = static_cast<NachweisDaten*>(Read_Nw_Data(in.f, &v, nullptr));
  ASSERT_NE(data, nullptr);
  const auto* t = static_cast<const Nw_Aux_Table*>(data->extension);
  ASSERT_EQ(t->n_rows, 3);
  // Index 11 is the last one kept: 2 * 100 + 11 = 211, while 212 and 213 are read and dropped.
  EXPECT_EQ(Get_Nw_Aux_Row(t, 2)[11], 211);
  EXPECT_EQ(data->ints[0], 5);
  // Row 3 is one past the last row. The answer is a default row, ten times -1 and then 0, 0, not
  // NULL.
  const int* past = Get_Nw_Aux_Row(t, 3);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(past[k], -1) << k;
  EXPECT_EQ(past[10], 0);
  EXPECT_EQ(past[11], 0);
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_Nw_Data(f, &v, data, nullptr), 1); });
  Stream again(text);
  auto* back = static_cast<NachweisDaten*>(Read_Nw_Data(again.f, &v, nullptr));
  // Compared with the first written text, not with the input, since the two surplus values per row
  // are already gone.
  EXPECT_EQ(Written([&](FILE* f) { Write_Nw_Data(f, &v, back, nullptr); }), text);
  Free_Nw_Data(back, nullptr);

  // Disabled: the rows are read past and not kept; what follows reads on.
  Set_Nachweis_Aux_Rows_Enabled(0);
  // The appended word shows where reading stops: the rows are consumed although they are not kept,
  // and just the final line break stays unread.
  Stream skip(text + "next");
  auto* plain = static_cast<NachweisDaten*>(Read_Nw_Data(skip.f, &v, nullptr));
  EXPECT_EQ(static_cast<const Nw_Aux_Table*>(plain->extension)->n_rows, 0);
  EXPECT_EQ(skip.Rest(), "\nnext");
  Free_Nw_Data(plain, nullptr);
  Free_Nw_Data(data, nullptr);
}

}  // namespace einwxchg_test
