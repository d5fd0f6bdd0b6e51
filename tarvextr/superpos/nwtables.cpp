/*
 * Writes result lists as marked-up text. Two of the three entry points share one walk: it looks up
 * the action of each load case number in the current container, gathers equal actions into groups
 * and hands each group to a callback, which fetches values through get and passes them to the
 * caller's row or visit. The extremal table works in two passes instead, first formatting every
 * cell to find the column width, then printing the rows with their origin labels.
 */
#include "tarvextr/superpos/nwtables.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/olilayout.h"
#include "platform/vukfmt.h"
#include "tarvextr/actions/extrinfo.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

// Null both for a number without a load case and for a load case without an action, so all such
// numbers fall into one common group.
Einwirkung* Nwtables_Action_Of(int number) {
  const Lastfall* lf = Find_Lastfall_By_Number(Current_Einwirkungen(), number);
  return lf ? Lastfall_Einwirkung(lf) : nullptr;
}

// The positions in list order, grouped by action: each group starts at the
// first position of its action and holds every later one of it.
template <typename Fn>
bool Walk_Groups(const int* numbers, int count, Fn fn) {
  std::vector<bool> done(static_cast<size_t>(count > 0 ? count : 0), false);
  for (int i = 0; i < count; ++i) {
    if (done[static_cast<size_t>(i)]) continue;
    Einwirkung* action = Nwtables_Action_Of(numbers[i]);
    std::vector<int> group;
    // Starting at i itself puts the first position at the front of its group, so no group is
    // empty. For actions A, B, A the groups are positions 0, 2 and then 1.
    for (int j = i; j < count; ++j)
      if (!done[static_cast<size_t>(j)] && Nwtables_Action_Of(numbers[j]) == action) {
        done[static_cast<size_t>(j)] = true;
        group.push_back(j);
      }
    if (!fn(i, action, group)) return false;
  }
  return true;
}

}  // namespace

int Write_Lastfall_Results_By_Action(FILE* f, int index, const int* numbers, int count, Lastfall_Result_Begin begin,
                                     Lastfall_Result_Row row, Lastfall_Result_Get get, void* user) {
  // begin runs last in this chain, so a missing argument leaves the file untouched. A missing get
  // is let through and yields headings without rows.
  if (!f || !numbers || !begin || !row || !begin(f, user)) return 0;
  Walk_Groups(numbers, count, [&](int first, Einwirkung* action, const std::vector<int>& group) {
    const Lastfall* lf = Find_Lastfall_By_Number(Current_Einwirkungen(), numbers[first]);
    std::fputs(" ╬{╬R0xf00} ╬b", f);
    // The first load case alone decides the heading for the whole group, and the imperfection test
    // comes before the action's own number and name.
    if (lf && Is_Imperfektion_Lastfall(lf))
      std::fputs("Imperfektionen", f);
    else if (action) {
      Vuk_Fprintf(f, "Einwirkung %d", action->head.number);
      if (action->head.name && *action->head.name) Vuk_Fprintf(f, ": %s", action->head.name);
    } else {
      std::fputs("?????", f);
    }
    std::fputs("╬r\n", f);
    for (int j : group) {
      const double* values = nullptr;
      // The position passed is the one in the caller's whole list, counted from 1, not the one
      // within the group.
      if (!get || !get(numbers[j], j + 1, index, 0, &values)) continue;
      const Lastfall* c = Find_Lastfall_By_Number(Current_Einwirkungen(), numbers[j]);
      // Imperfection load cases are shown without their offset of 50000: 50003 appears as 3. get
      // still receives the full number.
      const int shown = c && Is_Imperfektion_Lastfall(c) ? numbers[j] - 50000 : numbers[j];
      if (!row(f, user, shown, c ? c->head.name : nullptr, values)) return false;
    }
    return true;
  });
  // Also reached when row stopped the walk, so the text opened by begin is closed and the result
  // is still 1.
  std::fputs("#END_OF_TEXT\n", f);
  return 1;
}

int For_Each_Lastfall_Result(void* a, int index, const int* numbers, int count, Lastfall_Result_Visit visit,
                             Lastfall_Result_Get get, void* c) {
  if (!numbers || !visit || !a) return 0;
  Walk_Groups(numbers, count, [&](int, Einwirkung*, const std::vector<int>& group) {
    for (int j : group) {
      const double* values = nullptr;
      if (!get || !get(numbers[j], j + 1, index, 0, &values)) continue;
      // Unlike the written list, visit receives the number unchanged, including the 50000 of
      // imperfection load cases.
      if (!visit(a, c, index, numbers[j], values)) return false;
    }
    return true;
  });
  return 1;
}

int Write_Extremal_Table(FILE* f, int point, const Extremal_Table* t) {
  if (!f || !t || t->column_count <= 0 || !t->columns || !t->formats || !t->origins) return 0;
  struct Cell {
    std::string text;
    double value = 0.0;
    const ExtrSlot* slot = nullptr;
  };
  std::vector<Cell> cells(static_cast<size_t>(t->column_count));
  int m = t->value_width;
  int widest = 0;
  for (int i = 0; i < t->column_count; ++i) {
    if (!t->formats[i]) continue;
    Cell& c = cells[static_cast<size_t>(i)];
    const Extremal_Table_Column& col = t->columns[i];
    // When the array for the column's source is missing, the cell keeps value 0 and no slot; its
    // row is still printed, without a label.
    if (col.source == 4 && t->min) {
      c.value = t->min[col.index * t->stride];
      c.slot = Get_ExtrInfo_Slot(t->origins, point, col.index, 0);
    } else if (col.source == 5 && t->max) {
      c.value = t->max[col.index * t->stride];
      c.slot = Get_ExtrInfo_Slot(t->origins, point, col.index, 1);
    } else if (col.source == 1 && t->plain) {
      c.value = t->plain[col.index];
      c.slot = Get_ExtrInfo_Extra_Slot(t->origins, point, col.index);
    }
    c.text = Vuk_Format(t->formats[i], c.value);
    widest = std::max(widest, MT_String_Length(c.text.c_str()));
  }
  if (m < 1) m = widest;
  // The line is at least m + 30 wide. With m = 11 and no minimum it becomes 41, which at indent 1
  // leaves 41 - 1 - 11 - 3 = 26 for the label.
  const int line = t->min_line_width > m + 29 ? t->min_line_width : m + 30;
  if (!(t->flags & 1))
    Vuk_Fprintf(f, "\n#SHOWTABLE\n0 0 0\n1 0 -1 -1 0 %d\n ╬b╬_Faktorisierung der Nachweisergebnisse╬r\n",
                line < 107 ? 1 : 2);
  const int indent = (t->flags & 2) && t->indent >= 0 ? t->indent : 1;
  const std::string lead(static_cast<size_t>(indent), ' ');
  // Indent, value column and the three blanks before the label add up to this lead, so
  // continuation lines start under the label.
  const std::string continuation = std::string(static_cast<size_t>(indent + m + 3), ' ') + "...";
  const int label_width = line - indent - m - 3;
  for (int i = 0; i < t->column_count; ++i) {
    if (!t->formats[i]) continue;
    const Cell& c = cells[static_cast<size_t>(i)];
    // A given value_width can be smaller than the text. The negative pad must become 0, because
    // printf reads a negative width as left-justified and would still add blanks.
    const int pad = m - MT_String_Length(c.text.c_str());
    std::fprintf(f, "%s%s%*s", lead.c_str(), c.text.c_str(), pad > 0 ? pad : 0, "");
    // The unrounded value is compared, so 0.001 printed as 0.00 keeps its label even with flag 4.
    if (c.slot && (c.value != 0.0 || !(t->flags & 4)))
      Format_ExtrInfo_Label(f, c.slot, t->label_mode, "   ", label_width, continuation.c_str(), label_width - 3, '.',
                            t->label_texts);
    std::fputc('\n', f);
  }
  if (!(t->flags & 1)) std::fputs("#END_OF_TEXT\n", f);
  return std::ferror(f) ? 0 : 1;
}
