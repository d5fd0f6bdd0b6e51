/*
 * Tests the record that keeps, per point and column, the lists of weighted load cases behind a
 * minimum or maximum. All lists of one record share one pool of linked entries, and a spare slot
 * behind the ordinary ones heads the list of free entries. The tests fill slots through the add,
 * set, insert, copy and append calls, then check the result through label text, pool counters or
 * the raw list. The last test sends a record through a file, where objects are found again by id
 * with the help of a reference table. Objects, Term, Label and Numbers supply the shared setup and
 * reading.
 */
#include "tarvextr/actions/extrinfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/testing/einw_testing.h"

namespace extrinfo_test {

// Load cases Lf1..Lf6 and imperfection 3 (load case 50003), action Ew4.
struct Objects {
  // Must stay declared before action, because members are initialised in declaration order and
  // action is created from c.
  einw_testing::Container c;
  Einwirkung* action = c.Action(1, kKlasseVeraenderlich, 4);
  std::vector<Lastfall*> lf;
  Lastfall* ip3 = nullptr;
  Objects() {
    for (int i = 1; i <= 6; ++i) lf.push_back(c.Case(action, 1, i));
    ip3 = c.Case(action, 1, 50003);
  }
  // Takes the load case number, counted from 1, so Lf(3) is lf[2]. Only 1 to 6 are valid; the
  // index is not checked.
  Lastfall* Lf(int n) { return lf[static_cast<size_t>(n - 1)]; }
};

// Builds an origin for one load case. The label prints second before factor, so Term(lf, 1.5f,
// 0.7f) on load case 4 reads 0.7*1.5*Lf4.
ExtrOrigin Term(const Lastfall* lf, float factor, float second) { return {kOrigin_Lastfall, factor, second, lf, -1}; }

// Formats a slot and also checks that the returned length equals the length of the text, so each
// label comparison in these tests covers the return value too.
std::string Label(const ExtrSlot* slot, int flags = 0, const char* const* names = nullptr) {
  char text[1200];
  const int n = Format_ExtrInfo_Label_Text(text, sizeof text, slot, flags, names);
  EXPECT_EQ(n, static_cast<int>(std::string(text).size()));
  return text;
}

// The entries of a slot as (factor, second) pairs.
std::vector<std::pair<float, float>> Numbers(const ExtrSlot* slot) {
  std::vector<std::pair<float, float>> out;
  // The walk ends after count entries and not at an end mark, so a wrong count or a broken next
  // link shows up as wrong numbers.
  for (int i = slot->first, n = 0; n < slot->count; ++n, i = slot->owner->pool[i].next)
    out.emplace_back(slot->owner->pool[i].factor, slot->owner->pool[i].second);
  return out;
}

std::string File_Text(FILE* f) {
  // Rewinds first, so callers can pass a file they have just written. Reading byte by byte into a
  // std::string keeps zero bytes, which the scratch form may contain.
  std::rewind(f);
  std::string s;
  for (int ch; (ch = std::fgetc(f)) != EOF;) s += static_cast<char>(ch);
  return s;
}

TEST(ExtrInfo, ShapePoolAndFreeList) {
  Objects o;
  ExtrInfo* info = Create_ExtrInfo(2, 2, 1);
  ASSERT_NE(info, nullptr);
  // 2 points * (1 + 2*2) slots + the free-list header.
  EXPECT_EQ(info->points * info->per_point + 1, 11);
  // A point has 5 slots here: two minimum, two maximum, one extra. Point 1, column 1, maximum is
  // 1*5 + 1*2 + 1 = 8, and the minimum is 1*5 + 0*2 + 1 = 6. The extra slot follows the four
  // others at 5 + 4 = 9.
  EXPECT_EQ(Get_ExtrInfo_Slot(info, 1, 1, 1) - info->slots, 8);
  EXPECT_EQ(Get_ExtrInfo_Slot(info, 1, 1, 0) - info->slots, 6);
  EXPECT_EQ(Get_ExtrInfo_Extra_Slot(info, 1, 0) - info->slots, 9);
  // Point 2 and extra slot 1 are one past the end, since both counts start at 0. The lookup
  // answers nullptr.
  EXPECT_EQ(Get_ExtrInfo_Slot(info, 2, 0, 1), nullptr);
  EXPECT_EQ(Get_ExtrInfo_Extra_Slot(info, 0, 1), nullptr);

  ExtrSlot* slot = Get_ExtrInfo_Slot(info, 0, 0, 1);
  const ExtrOrigin t = Term(o.Lf(1), 1.35f, 1.0f);
  ASSERT_EQ(Add_ExtrInfo_Origin(&t, slot), 1);
  // Grown from 0 by 2 * points + 100.
  EXPECT_EQ(info->pool_size, 104);
  // Slot 10 is the free-list header, so its count is the number of unused entries: 104 less the
  // one just taken.
  EXPECT_EQ(info->slots[10].count, 103);
  EXPECT_EQ(slot->first, 0);

  Add_ExtrInfo_Origin(&t, slot);
  Add_ExtrInfo_Origin(&t, slot);
  EXPECT_EQ(info->longest, 3);
  // Setting releases the three entries to the front of the free list: the
  // new one takes the former first.
  const int former_first = slot->first;
  const ExtrOrigin u = Term(o.Lf(2), 1.5f, 1.0f);
  EXPECT_EQ(Set_ExtrInfo_Origin(&u, slot), 1);
  EXPECT_EQ(slot->count, 1);
  EXPECT_EQ(slot->first, former_first);
  // Three entries were in use and 101 free. Setting returns the three, making 104, and takes one
  // again, leaving 103.
  EXPECT_EQ(info->slots[10].count, 103);
  // Setting with no origin still empties the slot; the 0 means that no entry was stored.
  EXPECT_EQ(Set_ExtrInfo_Origin(nullptr, slot), 0);
  EXPECT_EQ(slot->count, 0);

  // A reset hands back the entries and clears the longest-list mark but keeps the grown pool,
  // hence 104 free and not 0.
  EXPECT_EQ(Reset_ExtrInfo(info), 1);
  EXPECT_EQ(info->slots[10].count, 104);
  EXPECT_EQ(info->longest, 0);
  Free_ExtrInfo(info);
}

// Many entries, the slots of both points taken in turn: the pool grows step
// by step (2 * 2 + 100 = 104 entries) while its allocation moves only now
// and then, and every entry stays where its list says. A record read from
// the scratch form grows on from the pool it read.
TEST(ExtrInfo, ManyEntriesKeepEveryEntryAlsoAfterReading) {
  Objects o;
  const int kSlots = 3, kEntries = 5000;
  ExtrInfo* info = Create_ExtrInfo(2, 1, 1);
  // The pointers belong to info. For another record of the same shape the lambdas below turn them
  // into an index by subtracting info->slots, then apply that index to the other record.
  ExtrSlot* slots[kSlots] = {Get_ExtrInfo_Slot(info, 0, 0, 1), Get_ExtrInfo_Slot(info, 1, 0, 0),
                             Get_ExtrInfo_Extra_Slot(info, 1, 0)};
  // Entry n of the whole run: factor n, in slot n % 3.
  const auto append = [&](ExtrInfo* record, int from, int to) {
    for (int n = from; n < to; ++n) {
      const ExtrOrigin t = Term(o.Lf(1 + n % 6), static_cast<float>(n), 1.0f);
      // An ASSERT inside a lambda leaves only the lambda, so the test goes on after a failed
      // append.
      ASSERT_EQ(Add_ExtrInfo_Origin(&t, record == info ? slots[n % kSlots]
                                                          : &record->slots[slots[n % kSlots] - info->slots]),
                1)
          << n;
    }
  };
  const auto expect_all = [&](ExtrInfo* record, int to, const char* what) {
    for (int k = 0; k < kSlots; ++k) {
      const auto numbers = Numbers(&record->slots[slots[k] - info->slots]);
      // Number of n below to with n % 3 == k, rounded up. For to = 5000 that gives 1667, 1667 and
      // 1666 entries for slots 0, 1 and 2.
      ASSERT_EQ(static_cast<int>(numbers.size()), (to - k + kSlots - 1) / kSlots) << what << ", slot " << k;
      for (size_t j = 0; j < numbers.size(); ++j)
        EXPECT_EQ(numbers[j].first, static_cast<float>(k + kSlots * static_cast<int>(j))) << what << ", slot " << k;
    }
  };
  append(info, 0, kEntries);
  expect_all(info, kEntries, "appended");
  // ceil(5000 / 104) = 49 steps.
  EXPECT_EQ(info->pool_size, 49 * 104);
  // 49 steps give 5096 entries, of which 5000 are used, so 96 remain on the free list.
  EXPECT_EQ(info->slots[info->points * info->per_point].count, 49 * 104 - kEntries);

  // No verification tree is needed, because the entries written here refer only to load cases,
  // which come from the container.
  Extr_Refs* refs = Make_Extr_Refs(nullptr, o.c.c);
  FILE* f = std::tmpfile();
  ASSERT_EQ(Write_ExtrInfo(f, info, refs), 1);
  // A record of that shape that has a pool of its own, smaller than the one read.
  ExtrInfo* copy = Create_ExtrInfo(2, 1, 1);
  // These 300 entries must vanish on reading. Were any left, the sizes and factors checked by
  // expect_all would not match.
  append(copy, 0, 300);
  std::rewind(f);
  ASSERT_EQ(Read_ExtrInfo(f, copy, refs), 1);
  EXPECT_EQ(copy->pool_size, 49 * 104);
  expect_all(copy, kEntries, "read");
  // Starts at kEntries so that the numbering, and with it the turn of the slots, continues where
  // the entries just read stopped.
  append(copy, kEntries, 3 * kEntries);
  expect_all(copy, 3 * kEntries, "read, then appended");
  EXPECT_EQ(copy->pool_size, 145 * 104);  // ceil(15000 / 104)

  std::fclose(f);
  Free_Extr_Refs(refs);
  Free_ExtrInfo(info);
  Free_ExtrInfo(copy);
}

TEST(ExtrInfo, SlotReferencesTreeOriginsCopiesAndInsert) {
  Objects o;
  ExtrInfo* a = Create_ExtrInfo(1, 1, 1);
  ExtrInfo* b = Create_ExtrInfo(1, 1, 1);
  ExtrSlot* src = Get_ExtrInfo_Extra_Slot(a, 0, 0);
  const ExtrOrigin t1 = Term(o.Lf(1), 1.35f, 1.0f);
  const ExtrOrigin t2 = Term(o.Lf(2), 1.0f, 1.0f);
  Add_ExtrInfo_Origin(&t1, src);
  Add_ExtrInfo_Origin(&t2, src);

  // A slot reference with factor 0.5 copies the entries scaled.
  ExtrSlot* dst = Get_ExtrInfo_Slot(b, 0, 0, 1);
  // The origin points at a slot of record a while the target lies in record b. Factors 1.35 and
  // 1.0 become 0.675 and 0.5.
  const ExtrOrigin ref{kOrigin_Slot_Ref, 0.5f, 1.0f, src, -1};
  ASSERT_EQ(Add_ExtrInfo_Origin(&ref, dst), 1);
  const auto numbers = Numbers(dst);
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_FLOAT_EQ(numbers[0].first, 0.675f);
  EXPECT_FLOAT_EQ(numbers[1].first, 0.5f);

  // Copy and append across records, scaled in single precision.
  ExtrSlot* other = Get_ExtrInfo_Slot(b, 0, 0, 0);
  ASSERT_EQ(Copy_ExtrInfo_Slot(src, other, 2.0), 1);
  ASSERT_EQ(Append_ExtrInfo_Slot(src, other, 1.0), 1);
  // The copy replaces the content with doubled factors, 2.7 and 2, and the append adds the
  // unscaled pair behind it. Equal load cases are not combined, so Lf1 and Lf2 appear twice.
  EXPECT_EQ(Label(other), "2.7*Lf1+2*Lf2+1.35*Lf1+Lf2");
  // Copying from no source reports 0 and still clears the target.
  EXPECT_EQ(Copy_ExtrInfo_Slot(nullptr, other, 1.0), 0);
  EXPECT_EQ(other->count, 0);

  // Tree origins: verification 5, extreme set 2, group 6, collective 7.
  Nachweis* v = Create_Nachweis(0, 5, 5, nullptr, 0, nullptr);
  Extremierung* set = Create_Extremierung(0, 2, 2, nullptr);
  LastkollektivGruppe* g = Create_LastkollektivGruppe(0, 6, 6, nullptr, 0, nullptr);
  Lastkollektiv* lk = Create_Lastkollektiv(2, 7, 7, nullptr);
  ExtrTreeOrigin tree{src, 0, 1, lk, set, g, v};
  ExtrSlot* s = Get_ExtrInfo_Slot(b, 0, 0, 1);
  // The origin holds only the address of tree. Changing tree below therefore changes what the next
  // Set expands, without building a new origin.
  const ExtrOrigin without_lk{kOrigin_Tree | kOrigin_Tree_No_Lk, 1.0f, 1.0f, &tree, -1};
  Set_ExtrInfo_Origin(&without_lk, s);
  EXPECT_EQ(Label(s), "Nw5:Ex2:1.35*Lf1+Lf2");
  tree.collective = nullptr;
  Set_ExtrInfo_Origin(&without_lk, s);
  // With the collective gone the group header appears in the label. While a collective was set,
  // the same flags showed neither of the two.
  EXPECT_EQ(Label(s), "Nw5:Ex2:Gr6:1.35*Lf1+Lf2");
  tree = ExtrTreeOrigin{nullptr, 0, -1, lk, nullptr, g, nullptr};
  // The tree origin now has no slot to copy from, so the term in the label comes from this entry
  // of the collective.
  Add_Lastkollektiv_Entry(lk, kLastkollektiv_Lastfall, o.Lf(3), 1.35, 1.0);
  const ExtrOrigin with_entries{kOrigin_Tree | kOrigin_Tree_Entries, 1.0f, 1.0f, &tree, -1};
  Set_ExtrInfo_Origin(&with_entries, s);
  EXPECT_EQ(Label(s), "Gr6[1]:Lk7:1.35*Lf3");

  // Insert puts the new entries in front.
  const ExtrOrigin header{kOrigin_Nachweis, 1.0f, 1.0f, v, -1};
  ASSERT_EQ(Insert_ExtrInfo_Origin(&header, s), 1);
  EXPECT_EQ(Label(s), "Nw5:Gr6[1]:Lk7:1.35*Lf3");
  // The flags hide headers only in the text; the slot keeps its entries, and the load case term
  // remains.
  EXPECT_EQ(Label(s, kLabel_No_Nachweis | kLabel_No_Gruppe | kLabel_No_Lastkollektiv), "1.35*Lf3");

  Free_Nachweis(v);
  Free_Extremierung(set);
  Free_LastkollektivGruppe(g);
  Free_Lastkollektiv(lk);
  Free_ExtrInfo(a);
  Free_ExtrInfo(b);
}

TEST(ExtrInfo, Labels) {
  Objects o;
  ExtrInfo* info = Create_ExtrInfo(1, 0, 1);
  ExtrSlot* slot = Get_ExtrInfo_Extra_Slot(info, 0, 0);
  const ExtrOrigin ew4{kOrigin_Einwirkung, 1.35f, 1.0f, o.action, -1};
  const ExtrOrigin nothing{kOrigin_Lastfall, 1.0f, 1.0f, nullptr, -1};
  struct Case {
    const char* name;
    std::vector<ExtrOrigin> entries;
    std::string label;
  };
  // Terms share a bracket when factor and second agree between neighbours. A value of 1.0004
  // prints as 1 but is not equal to 1, so its multiplier stays in the label.
  const std::vector<Case> cases = {
      {"factor", {Term(o.Lf(3), 1.35f, 1.0f)}, "1.35*Lf3"},
      {"second and factor", {Term(o.Lf(4), 1.5f, 0.7f)}, "0.7*1.5*Lf4"},
      {"both 1", {Term(o.Lf(3), 1.0f, 1.0f)}, "Lf3"},
      {"imperfection", {Term(o.ip3, 1.0f, 1.0f)}, "Ip3"},
      {"second 0 left out", {Term(o.Lf(1), 1.0f, 1.0f), Term(o.Lf(2), 1.5f, 0.0f)}, "Lf1"},
      {"factor 0 kept", {Term(o.Lf(1), 1.0f, 1.0f), Term(o.Lf(2), 0.0f, 0.7f)}, "Lf1+0.7*0*Lf2"},
      {"rounded", {Term(o.Lf(3), 1.0004f, 1.0f)}, "1*Lf3"},
      {"grouped", {Term(o.Lf(3), 1.35f, 1.0f), Term(o.Lf(4), 1.35f, 1.0f), Term(o.Lf(5), 1.5f, 1.0f)},
       "1.35*(Lf3+Lf4)+1.5*Lf5"},
      {"grouped with second",
       {Term(o.Lf(3), 1.5f, 0.7f), Term(o.Lf(4), 1.5f, 0.7f), Term(o.Lf(5), 1.5f, 0.7f)},
       "0.7*1.5*(Lf3+Lf4+Lf5)"},
      {"grouped with an action", {Term(o.Lf(3), 1.35f, 1.0f), ew4}, "1.35*(Lf3+Ew4)"},
      {"ones never grouped", {Term(o.Lf(3), 1.0f, 1.0f), Term(o.Lf(4), 1.0f, 1.0f), Term(o.Lf(5), 1.5f, 1.0f)},
       "Lf3+Lf4+1.5*Lf5"},
      {"no object", {nothing}, "??"},
  };
  for (const Case& c : cases) {
    // Adding appends, so without this the label would still carry the terms of the case before.
    Clear_ExtrInfo_Slot(slot);
    for (const ExtrOrigin& e : c.entries) Add_ExtrInfo_Origin(&e, slot);
    EXPECT_EQ(Label(slot), c.label) << c.name;
  }

  // Extreme-set and group headers with component names.
  Extremierung* outer = Create_Extremierung(0, 1, 1, nullptr);
  Extremierung* inner = Create_Extremierung(0, 3, 3, nullptr);
  Add_Unterextremierung(outer, inner);
  const char* names[] = {"N", "My", "Mz"};
  Clear_ExtrInfo_Slot(slot);
  // The factor of this header is not printed as a multiplier. With 2.0 and 1.0 the label shows
  // names[2], Mz, as a maximum, and only if the component flag and the names are both given.
  const ExtrOrigin ex{kOrigin_Extremierung, 2.0f, 1.0f, inner, -1};
  Add_ExtrInfo_Origin(&ex, slot);
  const ExtrOrigin lf{Term(o.Lf(1), 1.35f, 1.0f)};
  Add_ExtrInfo_Origin(&lf, slot);
  EXPECT_EQ(Label(slot, kLabel_Component, names), "Ex1/3[max Mz]:1.35*Lf1");
  EXPECT_EQ(Label(slot, kLabel_Component), "Ex1/3:1.35*Lf1");
  EXPECT_EQ(Label(slot, kLabel_No_Extremierung), "1.35*Lf1");

  // A label that does not fit is cut with "...".
  char small[12];
  // The whole label has 14 characters and does not fit in 12 with its terminator. The return value
  // is the length actually written, 9, and not the length needed.
  EXPECT_EQ(Format_ExtrInfo_Label_Text(small, sizeof small, slot, 0, nullptr), 9);
  EXPECT_STREQ(small, "Ex1/3:...");
  EXPECT_EQ(Format_ExtrInfo_Label_Text(nullptr, 5, slot, 0, nullptr), -1);
  EXPECT_EQ(Format_ExtrInfo_Label_Text(small, 5, nullptr, 0, nullptr), -1);
  Clear_ExtrInfo_Slot(slot);
  EXPECT_EQ(Format_ExtrInfo_Label_Text(small, sizeof small, slot, 0, nullptr), 0);
  Free_Extremierung(outer);
  Free_ExtrInfo(info);
}

TEST(ExtrInfo, LabelLinesBreakBeforePlus) {
  Objects o;
  ExtrInfo* info = Create_ExtrInfo(1, 0, 1);
  ExtrSlot* slot = Get_ExtrInfo_Extra_Slot(info, 0, 0);
  for (int i = 1; i <= 6; ++i) {
    const ExtrOrigin t = Term(o.Lf(i), 1.35f + 0.01f * static_cast<float>(i), 0.7f);
    Add_ExtrInfo_Origin(&t, slot);
  }
  // 0.7*1.36*Lf1+0.7*1.37*Lf2+... : each term 12 characters, 13 with "+".
  FILE* f = std::tmpfile();
  // The widths leave out the lead: 25 characters and 5 dots make 30. On the following lines two
  // terms of 13 would fill 26 completely and are split, while 13 + 12 = 25 stay together with one
  // dot. The last line gets neither dots nor a newline.
  ASSERT_EQ(Format_ExtrInfo_Label(f, slot, 0, "   ", 30, "  ", 26, '.', nullptr), 1);
  EXPECT_EQ(File_Text(f),
            "   0.7*1.36*Lf1+0.7*1.37*Lf2.....\n"
            "  +0.7*1.38*Lf3.............\n"
            "  +0.7*1.39*Lf4+0.7*1.4*Lf5.\n"
            "  +0.7*1.41*Lf6");
  std::fclose(f);

  // Without continuation the rest is dropped; an empty slot writes nothing,
  // not even the lead.
  f = std::tmpfile();
  ASSERT_EQ(Format_ExtrInfo_Label(f, slot, 0, nullptr, 30, nullptr, 0, 0, nullptr), 1);
  Clear_ExtrInfo_Slot(slot);
  ASSERT_EQ(Format_ExtrInfo_Label(f, slot, 0, "lead", 30, nullptr, 0, 0, nullptr), 1);
  // Both calls wrote to the same file, so this text also proves that the second one added nothing.
  EXPECT_EQ(File_Text(f), "0.7*1.36*Lf1+0.7*1.37*Lf2");
  std::fclose(f);
  Free_ExtrInfo(info);
}

TEST(ExtrInfo, ScratchFormResolvesIdsAndRefusesMismatches) {
  Objects o;
  Nachweise* tree = New_Nachweise();
  Nachweis* v = Create_Nachweis_In(tree, 0, 5, 5, nullptr, 0, nullptr);
  Lastkollektiv* lk = Create_Lastkollektiv_In(v, 2, 7, 7, nullptr);

  ExtrInfo* info = Create_ExtrInfo(2, 2, 1);
  const ExtrOrigin header{kOrigin_Nachweis, 1.0f, 1.0f, v, -1};
  const ExtrOrigin lk_header{kOrigin_Lk_Header, 1.0f, 1.0f, lk, -1};
  const ExtrOrigin entries[] = {Term(o.Lf(3), 1.35f, 1.0f), Term(o.Lf(4), 1.35f, 1.0f), Term(o.ip3, 1.5f, 0.7f)};
  ExtrSlot* a = Get_ExtrInfo_Slot(info, 1, 1, 1);
  ExtrSlot* b = Get_ExtrInfo_Extra_Slot(info, 0, 0);
  Add_ExtrInfo_Origin(&header, a);
  Add_ExtrInfo_Origin(&lk_header, a);
  for (const ExtrOrigin& e : entries) Add_ExtrInfo_Origin(&e, a);
  Add_ExtrInfo_Origin(&entries[2], b);
  Clear_ExtrInfo_Slot(Get_ExtrInfo_Slot(info, 0, 0, 0));  // nothing there: no change
  const std::string label_a = Label(a);
  EXPECT_EQ(label_a, "Nw5:Lk7:1.35*(Lf3+Lf4)+0.7*1.5*Ip3");

  // The table covers the tree, for the verification and its collective, and the container, for the
  // load cases. Writing and reading both need it.
  Extr_Refs* refs = Make_Extr_Refs(tree, o.c.c);
  FILE* f = std::tmpfile();
  ASSERT_EQ(Write_ExtrInfo(f, info, refs), 1);

  // Read into a new record of that shape: the same labels.
  ExtrInfo* copy = Create_ExtrInfo(2, 2, 1);
  std::rewind(f);
  ASSERT_EQ(Read_ExtrInfo(f, copy, refs), 1);
  EXPECT_EQ(Label(Get_ExtrInfo_Slot(copy, 1, 1, 1)), label_a);
  EXPECT_EQ(Label(Get_ExtrInfo_Extra_Slot(copy, 0, 0)), "0.7*1.5*Ip3");
  // The copy goes on working: its free list was read along.
  const ExtrOrigin more = Term(o.Lf(1), 2.0f, 1.0f);
  Add_ExtrInfo_Origin(&more, Get_ExtrInfo_Extra_Slot(copy, 1, 0));
  EXPECT_EQ(Label(Get_ExtrInfo_Extra_Slot(copy, 1, 0)), "2*Lf1");

  // Another shape, an id that no longer matches, a short file: refused and
  // the record left empty.
  ExtrInfo* other = Create_ExtrInfo(2, 1, 1);
  std::rewind(f);
  EXPECT_EQ(Read_ExtrInfo(f, other, refs), 0);
  // The id must change before the new table is made. The file still says 4, which that table
  // cannot resolve.
  o.Lf(4)->head.id = 99;
  Extr_Refs* changed = Make_Extr_Refs(tree, o.c.c);
  std::rewind(f);
  EXPECT_EQ(Read_ExtrInfo(f, copy, changed), 0);
  EXPECT_EQ(Label(Get_ExtrInfo_Slot(copy, 1, 1, 1)), "");
  // Restored because the final read builds its references from the same container and has to find
  // id 4 again.
  o.Lf(4)->head.id = 4;
  FILE* shorter = std::tmpfile();
  const std::string bytes = File_Text(f);
  // Dropping the last 6 bytes makes the reader run out of data near the end, after it has already
  // taken in most of the record.
  std::fwrite(bytes.data(), 1, bytes.size() - 6, shorter);
  std::rewind(shorter);
  EXPECT_EQ(Read_ExtrInfo(shorter, copy, refs), 0);
  // An object outside the references cannot be written.
  Extr_Refs* none = Make_Extr_Refs(nullptr, nullptr);
  FILE* unused = std::tmpfile();
  EXPECT_EQ(Write_ExtrInfo(unused, info, none), 0);
  std::fclose(unused);

  // The current tree and actions are the default references.
  Set_Current_Nachweise(tree);
  Einwirkungen* previous = Set_Current_Einwirkungen(o.c.c);
  std::rewind(f);
  EXPECT_EQ(Read_ExtrInfo(f, copy), 1);
  EXPECT_EQ(Label(Get_ExtrInfo_Slot(copy, 1, 1, 1)), label_a);
  // Both current pointers must be reset before the tree is freed and o goes out of scope, or later
  // tests would reach dead objects through them.
  Set_Current_Einwirkungen(previous);
  Set_Current_Nachweise(nullptr);

  std::fclose(f);
  std::fclose(shorter);
  Free_Extr_Refs(refs);
  Free_Extr_Refs(changed);
  Free_Extr_Refs(none);
  Free_ExtrInfo(info);
  Free_ExtrInfo(copy);
  Free_ExtrInfo(other);
  Free_Nachweise(tree);
}

}  // namespace
