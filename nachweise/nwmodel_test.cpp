/*
 * Checks the linked lists of the verification model through the shared state that Xnchw() returns.
 * The first test builds a verification list, sorts it, hangs generation rules on its head and then
 * frees everything twice. The second frees extreme rules with and without an owning verification.
 * Links in both directions, head and tail pointers and the element counters are compared after the
 * changes.
 */
#include "nachweise/nwmodel.h"

#include <gtest/gtest.h>

#include <vector>

namespace nwmodel_test {

std::vector<int> Numbers() {
  std::vector<int> n;
  for (const Xnchw_Nachweis* v = Xnchw().head; v; v = v->next) n.push_back(v->nummer);
  return n;
}

TEST(NwModelTest, ListsIndexAndSorting) {
  Xnchw_Sort_Nachweise();
  EXPECT_TRUE(Numbers().empty());
  for (int n : {5, 5, 3, 9, 1}) Xnchw_New_Nachweis()->nummer = n;
  Xnchw_Nachweis* first = Xnchw().head;
  EXPECT_EQ(Xnchw_Index_Of_Nachweis(first), 0);
  EXPECT_EQ(Xnchw_Index_Of_Nachweis(first->next->next), 2);
  // It was never linked, yet the result is 0, the same as for the head, so an index of 0 alone
  // does not prove membership.
  Xnchw_Nachweis stranger{};
  EXPECT_EQ(Xnchw_Index_Of_Nachweis(&stranger), 0) << "not in the list";
  Xnchw_Sort_Nachweise();
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 3, 5, 5, 9}));
  EXPECT_EQ(Xnchw().tail->nummer, 9);
  EXPECT_EQ(Xnchw().tail->next, nullptr);
  EXPECT_EQ(Xnchw().head->prev, nullptr);
  EXPECT_EQ(Xnchw_Count_Nachweise(), 5);

  Xnchw_Nachweis* v = Xnchw().head;
  for (int n : {2, 7, 4}) {
    Xnchw_Generierungsvorschrift* g = Xnchw_New_Generierungsvorschrift(v);
    g->nummer = n;
    // The constructor function leaves the counter to its caller, while freeing lowers it: three
    // increments and one free give the 2 expected below.
    ++v->n_generierungen;
    EXPECT_EQ(g->faktor_definition, 1);
    EXPECT_EQ(g->basis_oder_situation, 1);
  }
  EXPECT_EQ(Xnchw_Max_Generierung_Nummer(v), 7);
  EXPECT_EQ(Xnchw_Max_Generierung_Nummer(nullptr), 0);
  // Removes the middle rule, number 7, so 2 and 4 must become direct neighbours.
  Xnchw_Free_Generierungsvorschrift(v->gen_head->next);
  EXPECT_EQ(v->n_generierungen, 2);
  EXPECT_EQ(v->gen_head->next->nummer, 4);
  EXPECT_EQ(v->gen_tail->prev, v->gen_head);
  Xnchw().akt_nachweis = v;
  Free_All_Nachweise();
  EXPECT_EQ(Xnchw_Count_Nachweise(), 0);
  EXPECT_EQ(Xnchw().akt_nachweis, nullptr);
  // Freeing an already empty list must be harmless.
  Free_All_Nachweise();
  EXPECT_EQ(Xnchw().head, nullptr);
}

TEST(NwModelTest, ARuleWithoutOwnerIsFreedWithALine) {
  // Value initialisation leaves the owner pointer null, which leads to the printed line.
  auto* rule = new Xnchw_Extremierung{};
  testing::internal::CaptureStdout();
  Free_Extr(rule);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Free_Extr: keine Nachweiszuordnung\n");
  Xnchw_Nachweis* v = Xnchw_New_Nachweis();
  Xnchw_Extremierung* back = Xnchw_New_Extremierung(v);
  Xnchw_Extremierung* front = Xnchw_New_Extremierung_Vorn(v);
  v->n_extremierungen = 2;
  EXPECT_EQ(v->extr_head, front);
  EXPECT_EQ(v->extr_tail, back);
  Free_Extr(front);
  EXPECT_EQ(v->n_extremierungen, 1);
  EXPECT_EQ(v->extr_head, back);
  EXPECT_EQ(back->prev, nullptr);
}

}  // namespace nwmodel_test
