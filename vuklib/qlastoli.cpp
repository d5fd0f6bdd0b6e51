/*
 * Prints the self-weight sentence and the load-pattern table of a QLast record to an output list.
 * The table is made in two passes: the active actions are first flattened into a vector of
 * Lastbild_Row, one row per load component shown, and the rows are then copied into one buffer per
 * column for OliTabelle. A load case gets its number on its first row and a mark on its last. What
 * counts as zero is decided at two decimals, the precision the table prints.
 */
#include "vuklib/qlastoli.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "itools/ioliwrt.h"
#include "itools/ombu.h"
#include "itools/oliheads.h"
#include "itools/olitab.h"
#include "itools/rounding.h"
#include "platform/olilayout.h"

namespace {

// One table row before it is split into columns. The array sizes return as cell widths in
// Print_QLast_Lastbilder, in the buffers, the memcpy calls and the layout, and must be changed
// together there. Cells left alone stay empty.
struct Lastbild_Row {
  char number[10] = {};
  char pattern[15] = {};
  char place[24] = {};
  char label[15] = {};
  double value = kOliBlank;
  char unit[6] = {};
};

// Judges the size without its sign, as printed: 0.004 counts as zero, 0.006 rounds to 0.01 and
// does not.
bool Lastbild_Nonzero(double v) { return Round_Value(std::fabs(v), 2) != 0.0; }

void Lastbild_Set(char* cell, size_t size, const char* text) { std::snprintf(cell, size, "%s", text); }

// A label: the letter with a subscript (empty subscript: the letter alone).
void Lastbild_Label(Lastbild_Row& r, const char* main, const char* subscript) {
  if (subscript && subscript[0])
    std::snprintf(r.label, sizeof r.label, "%s╬\\%s╬r", main, subscript);
  else
    Lastbild_Set(r.label, sizeof r.label, main);
}

}  // namespace

void Print_QLast_Eigengewicht(FILE* file, int level, const QLast* q, int load_case) {
  // Without self weight not even the heading is printed.
  if (!q || !q->selfWeight) return;
  Oli_Print_Heading(file, level, "Eigengewicht der Stütze");
  // The two sentences differ in value and unit: weight per length in kN/m, or unit weight per
  // volume.
  if (q->selfWeightPerLength)
    Oli_Print_Text(file, "Das Gewicht der Stütze wird mit %.2f kN/m im Lastfall %d berücksichtigt.",
                   q->weightPerLength, load_case);
  else
    Oli_Print_Text(file, "Das Gewicht der Stütze wird mit %.2f kN/m\xFA im Lastfall %d berücksichtigt.",
                   q->unitWeight, load_case);
  Oli_Advance_Lines(file, 1);
}

// A length is needed to recognise loads at the column head; biaxial decides which components
// appear and whether labels carry a direction letter.
void Print_QLast_Lastbilder(FILE* file, int level, const QLast* q, int biaxial, double length) {
  if (!q) return;
  std::vector<Lastbild_Row> rows;
  std::vector<int> marks;
  int number = 1;
  for (int i = 0; i < q->actionCount; ++i) {
    const QEinw& a = q->actions[i];
    // An inactive action gives no rows and uses up no numbers.
    if (!a.active) continue;
    for (int j = 0; j < a.loadCaseCount; ++j) {
      const QLastfall& lf = a.loadCases[j];
      // A case without loads gets no number. One whose loads are all zero passes this test and
      // does use a number, although it adds no row.
      if (QLastfall_Count_Loads(&lf) == 0) continue;
      const size_t first = rows.size();
      for (int k = 0; k < lf.pointLoadCount; ++k) {
        const QEinzellast& p = lf.pointLoads[k];
        // The array order is the print order. In the plane the first three are hidden, and My and
        // Qz lose their subscript.
        struct Component {
          bool shown;
          double value;
          const char* main;
          const char* subscript;
          const char* unit;
        } components[] = {
            {biaxial != 0, p.Mx, "M", "x", "kNm"}, {biaxial != 0, p.Mz, "M", "z", "kNm"},
            {biaxial != 0, p.Qy, "Q", "y", "kN"},  {true, p.My, "M", biaxial ? "y" : "", "kNm"},
            {true, p.N, "N", "", "kN"},            {true, p.Qz, "Q", biaxial ? "z" : "", "kN"},
        };
        // Pattern and place stand on the first component shown, not on the first in the array:
        // with N alone, the N row carries them.
        bool head = true;
        for (const Component& c : components) {
          if (!c.shown || !Lastbild_Nonzero(c.value)) continue;
          Lastbild_Row r;
          if (head) {
            Lastbild_Set(r.pattern, sizeof r.pattern, "Punktlast");
            // A height that equals the column length at two decimals also counts as the head:
            // 2.998 m on a 3.0 m column prints "Kopf".
            if (p.type == 2 || Round_Value(p.height - length, 2) == 0.0)
              Lastbild_Set(r.place, sizeof r.place, "Kopf");
            else
              std::snprintf(r.place, sizeof r.place, "h = %.2f m", p.height);
            head = false;
          }
          Lastbild_Label(r, c.main, c.subscript);
          r.value = c.value;
          Lastbild_Set(r.unit, sizeof r.unit, c.unit);
          rows.push_back(r);
        }
      }
      for (int k = 0; k < lf.lineLoadCount; ++k) {
        const QLinienlast& l = lf.lineLoads[k];
        // One non-zero end is enough for the load to be shown. Kind 2 is left out whatever its
        // values.
        if ((!Lastbild_Nonzero(l.qLower) && !Lastbild_Nonzero(l.qUpper)) || l.kind == 2) continue;
        // Self weight is exempt from the direction test, so it appears in the plane as well.
        if (l.kind != 1 && !biaxial && l.direction == 1) continue;
        Lastbild_Row r;
        // The ranges decide between the two texts, while the numbers printed come from the
        // heights.
        if (Round_Value(l.range1, 2) == 0.0 && Round_Value(l.range2, 2) == 0.0)
          Lastbild_Set(r.place, sizeof r.place, "volle Höhe");
        else
          std::snprintf(r.place, sizeof r.place, "h = %.2f bis %.2f m", l.lowerHeight, l.upperHeight);
        // Self weight takes a single row with the value at the lower end. The continue goes on to
        // the next line load.
        if (l.kind == 1) {
          Lastbild_Set(r.pattern, sizeof r.pattern, "Eigengewicht");
          Lastbild_Set(r.label, sizeof r.label, "\xC0");
          r.value = l.qLower;
          Lastbild_Set(r.unit, sizeof r.unit, "kN/m\xFA");
          rows.push_back(r);
          continue;
        }
        Lastbild_Set(r.pattern, sizeof r.pattern, "Streckenlast");
        const char letter = l.direction == 0 ? 'x' : l.direction == 1 ? 'y' : l.direction == 2 ? 'z' : '?';
        char base[4] = {};
        // Stays empty in the plane, which drops both the letter and the comma from the labels
        // below.
        if (biaxial) base[0] = letter, base[1] = '\0';
        Lastbild_Set(r.unit, sizeof r.unit, "kN/m");
        // An exact comparison: ends of 1 and 1.001 give two rows, though both print as 1.00.
        if (l.qUpper == l.qLower) {
          Lastbild_Label(r, "q", base);
          r.value = l.qUpper;
          rows.push_back(r);
          continue;
        }
        char sub[16];
        // Gives "z,oben" for a biaxial z load and "oben" in the plane.
        std::snprintf(sub, sizeof sub, "%s%soben", base, base[0] ? "," : "");
        Lastbild_Label(r, "q", sub);
        r.value = l.qUpper;
        rows.push_back(r);
        // The second row of the same load leaves number, pattern and place empty.
        Lastbild_Row lower;
        std::snprintf(sub, sizeof sub, "%s%sunten", base, base[0] ? "," : "");
        Lastbild_Label(lower, "q", sub);
        lower.value = l.qLower;
        Lastbild_Set(lower.unit, sizeof lower.unit, "kN/m");
        rows.push_back(lower);
      }
      // First is the row count before this case, so the number lands on its first row, if it added
      // one.
      if (rows.size() > first) std::snprintf(rows[first].number, sizeof rows[first].number, "%4d", number);
      ++number;
      // Rows new in this case get 0 and the last one 1. If the case added none, the last row
      // already had its 1 from an earlier case.
      marks.resize(rows.size(), 0);
      if (!rows.empty()) marks.back() = 1;
    }
  }
  const int n = static_cast<int>(rows.size());
  marks.resize(rows.size(), 0);
  // Each text column is one block of fixed-width cells: row i of the places begins at byte i * 24.
  std::vector<char> c1(n * 10), c2(n * 15), c3(n * 24), c4(n * 15), c6(n * 6);
  std::vector<double> values(n);
  int w3 = 0, w4 = 0;
  for (int i = 0; i < n; ++i) {
    std::memcpy(&c1[i * 10], rows[i].number, 10);
    std::memcpy(&c2[i * 15], rows[i].pattern, 15);
    std::memcpy(&c3[i * 24], rows[i].place, 24);
    std::memcpy(&c4[i * 15], rows[i].label, 15);
    std::memcpy(&c6[i * 6], rows[i].unit, 6);
    values[i] = rows[i].value;
    // Place and label columns are as wide as their longest text plus one.
    w3 = std::max(w3, MT_String_Length(rows[i].place) + 1);
    w4 = std::max(w4, MT_String_Length(rows[i].label) + 1);
  }
  Oli_Reserve_Lines(file, n + 4);
  Oli_Print_Heading(file, level, "Tabelle der Lastbilder");
  Oli_Table_Column* cols = nullptr;
  Oli_Alloc_Table_Columns(10, &cols);
  struct Column_Layout {
    const char* text;
    const char* kind;
    int width, alignment;
    const void* cells;
  } layout[6] = {{"Lastf.", "TXT", 6, 10, c1.data()},   {"Lastbild", "TXT", 13, 15, c2.data()},
               {"Einleitung", "TXT", w3, 24, c3.data()}, {"Richtung", "TXT", w4, 15, c4.data()},
               {"Wert", " ", 8, 2, values.data()},       {"Einheit", "TXT", 6, 6, c6.data()}};
  for (int k = 0; k < 6; ++k) {
    std::snprintf(cols[k].heading, sizeof cols[k].heading, "%s", layout[k].text);
    std::snprintf(cols[k].kind, sizeof cols[k].kind, "%s", layout[k].kind);
    cols[k].width = layout[k].width;
    // For the text columns this number is the byte size of a cell and must match the buffers
    // above; for the values it is 2 decimals.
    cols[k].decimals = layout[k].alignment;
    cols[k].data = layout[k].cells;
  }
  // The columns point into the local vectors, which therefore have to live until this call
  // returns.
  OliTabelle(file, 6, n, cols, nullptr, marks.data(), 0, 1, nullptr, nullptr, 0, nullptr);
  Tool_Free(&cols);
}
