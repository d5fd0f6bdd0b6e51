/*
 * Turns a single load or line load record into one line of German text for display.
 * Lastobjekt_Text picks the writer from the load's type bits; each writer maps the record's
 * picture number first, and that number decides the title, symbols, units and which fields are
 * read. Numbers pass through Num, the sentence is assembled in std::string pieces, and Put copies
 * it into the caller's buffer. A return of 1 means a text was written; 0 means there was none,
 * with the buffer emptied if it is usable.
 */
#include "bexalib/loadtext.h"

#include <string>

#include "bexalib/loadutil.h"
#include "platform/olilayout.h"
#include "platform/vukfmt.h"
#include "tarvextr/actions/loadcase.h"

namespace {

// Running-text number with the given decimals.
std::string Num(double v, int decimals = 3) {
  // The digits are formatted in a local buffer, so they are copied into a std::string before it
  // goes out of scope. A null result becomes an empty string rather than reaching the string
  // constructor.
  char buf[24];
  const char* s = formatNumber(v, 306, 20, 0, decimals, buf);
  return s ? s : "";
}

// The text goes through "%s" because it may itself contain a percent sign, as the pre-deformation
// texts do. The answer is 1 whatever the length of the text.
int Put(char* buffer, int size, const std::string& text) {
  Vuk_Snprintf(buffer, size, "%s", text.c_str());
  return 1;
}

// Format strings for one picture, chosen by which of the two values is zero. Each takes one
// number, except both, which takes the force first and the moment second. The moment and both
// entries may be null.
struct Single_Heading {
  const char* force;  // m = 0
  const char* moment; // f = 0
  const char* both;
};

// Pictures 1..6 and 13..15.
const Single_Heading* Heading_Of(int p) {
  static const Single_Heading kHeadings[] = {
      {"Einzellast:  F╬\\X╬r = %s kN", "Einzelmoment:  M╬\\Y╬r = %s kNm",
       "Einzellast/moment:  F╬\\X╬r = %s kN,  M╬\\Y╬r = %s kNm"},
      {"Einzellast:  F╬\\Y╬r = %s kN", "Einzelmoment:  M╬\\X╬r = %s kNm",
       "Einzellast/moment:  F╬\\Y╬r = %s kN,  M╬\\X╬r = %s kNm"},
      {"Einzellast:  F╬\\Z╬r = %s kN", "Einzelmoment:  M╬\\Z╬r = %s kNm",
       "Einzellast/moment:  F╬\\Z╬r = %s kN,  M╬\\Z╬r = %s kNm"},
      {"Lagerzwangsverschiebung:  úu╬\\X╬r = %s mm", "Lagerzwangsverdrehung:  ú┌╬\\Y╬r = %s ë",
       "Lagerzwangsverformungen:  úu╬\\X╬r = %s mm,  ú┌╬\\Y╬r = %s ë"},
      {"Lagerzwangsverschiebung:  úu╬\\Y╬r = %s mm", "Lagerzwangsverdrehung:  ú┌╬\\X╬r = %s ë",
       "Lagerzwangsverformungen:  úu╬\\Y╬r = %s mm,  ú┌╬\\X╬r = %s ë"},
      {"Lagerzwangsverschiebung:  úu╬\\Z╬r = %s mm", nullptr, nullptr},
      {"Verschiebungssprung:  úu╬\\X╬r = %s mm", "Verdrehungssprung:  ú┌╬\\Y╬r = %s ë",
       "Verformungssprung:  úu╬\\X╬r = %s mm,  ú┌╬\\Y╬r = %s ë"},
      {"Verschiebungssprung:  úu╬\\Y╬r = %s mm", "Verdrehungssprung:  ú┌╬\\X╬r = %s ë",
       "Verformungssprung:  úu╬\\Y╬r = %s mm,  ú┌╬\\X╬r = %s ë"},
      {"Verschiebungssprung:  úu╬\\Z╬r = %s mm", "Verdrehungssprung:  ú┌╬\\Z╬r = %s ë",
       "Verformungssprung:  úu╬\\Z╬r = %s mm,  ú┌╬\\Z╬r = %s ë"},
  };
  if (p >= 1 && p <= 6) return &kHeadings[p - 1];
  // The second run follows the six rows of the first without a gap: picture 13 reads row 6,
  // picture 15 row 8.
  if (p >= 13 && p <= 15) return &kHeadings[p - 7];
  return nullptr;
}

// Builds the heading for pictures 20 to 22, which carry three components per quantity. Offsets are
// appended to the caller's string, while angle is overwritten only if g[4] is not zero, so both
// should arrive empty.
std::string General_Heading(int p, const double* l, std::string& offsets, std::string& angle,
                            const double* g) {
  static const char* const kTitles[3][3] = {
      {"Einzellast:  ", "Einzelmoment:  ", "Einzellast/moment:  "},
      {"Lagerzwangsverschiebung:  ", "Lagerzwangsverdrehung:  ", "Lagerzwangsverformungen:  "},
      {"Verschiebungssprung:  ", "Verdrehungssprung:  ", "Verformungssprung:  "},
  };
  const char* sym1 = p == 20 ? "F" : "úu";
  const char* unit1 = p == 20 ? "kN" : "mm";
  const char* sym2 = p == 20 ? "M" : "ú┌";
  const char* unit2 = p == 20 ? "kNm" : "ë";
  const bool first = l[0] != 0.0 || l[1] != 0.0 || l[2] != 0.0;
  const bool second = l[3] != 0.0 || l[4] != 0.0 || l[5] != 0.0;
  // Column 0 also serves a load whose six components are all zero. With l = {0, 0, 5, 0, 0, 0} the
  // column is 0, with only l[4] set it is 1, and with both groups set 2.
  const int column = !second ? 0 : !first ? 1 : 2;
  std::string text = kTitles[p - 20][column];
  // An all-zero load still prints its first triple as zeros, so the title never stands without
  // values.
  if (first || !second)
    text += Vuk_Format("%s╬\\X/Y/Z╬r = %s/%s/%s %s", sym1, Num(l[0]).c_str(), Num(l[1]).c_str(),
                       Num(l[2]).c_str(), unit1);
  if (second)
    text += Vuk_Format("%s%s╬\\X/Y/Z╬r = %s/%s/%s %s", first ? ",  " : "", sym2, Num(l[3]).c_str(),
                       Num(l[4]).c_str(), Num(l[5]).c_str(), unit2);
  // Here g[0] and g[1] are labelled Y and Z and shown in centimetres (0.05 gives 5), unlike the
  // other pictures, where the same two fields are X and Y in metres.
  if (g[0] != 0.0) offsets += Vuk_Format(", %sY = %s cm", "ú", Num(g[0] * 100.0).c_str());
  if (g[1] != 0.0) offsets += Vuk_Format(", %sZ = %s cm", "ú", Num(g[1] * 100.0).c_str());
  if (g[4] != 0.0) angle = Vuk_Format(", ┌╬\\YZ╬r = %s °", Num(g[4], 2).c_str());
  return text;
}

}  // namespace

int Einzellast_Text(const Einzellast* record, char* buffer, int size) {
  // Emptied before any check, so each early return leaves a valid empty string in a usable buffer.
  if (buffer && size > 0) buffer[0] = '\0';
  if (!record || !record->aux || !buffer || size <= 0) return 0;
  const SingleLoad_Aux& aux = *record->aux;
  const int p = Map_Einzellast_Picture(aux.picture);
  if (p <= 0 || p == 19 || p > 22) return 0;
  const double* g = aux.geometry;
  std::string heading, offsets, angle;
  if (p >= 20) {
    heading = General_Heading(p, aux.load, offsets, angle, g);
  } else {
    const Single_Heading* h = Heading_Of(p);
    const double f = aux.load[0], m = aux.load[3];
    // Picture 6 must take this branch even with a moment present, since its other two formats are
    // null. If both values are zero, the force text appears with 0.
    if (p == 6 || m == 0.0) heading = Vuk_Format(h->force, Num(f).c_str());
    else if (f == 0.0) heading = Vuk_Format(h->moment, Num(m).c_str());
    else heading = Vuk_Format(h->both, Num(f).c_str(), Num(m).c_str());
    if (g[0] != 0.0) offsets += Vuk_Format(", %sX = %s m", "ú", Num(g[0]).c_str());
    if (g[1] != 0.0) offsets += Vuk_Format(", %sY = %s m", "ú", Num(g[1]).c_str());
    if (g[4] != 0.0) angle = Vuk_Format(", ┌╬\\XY╬r = %s °", Num(g[4], 2).c_str());
  }
  const std::string x = Num(record->global_x);
  std::string text;
  if ((p >= 1 && p <= 3) || (p >= 13 && p <= 15)) {
    text = Vuk_Format("%s%s%s  bei  x = %s m %s", heading.c_str(), offsets.c_str(), angle.c_str(), x.c_str(),
                      aux.side == 1 ? "(unten)" : "(oben)");
  } else if (p == 20 || p == 22) {
    text = Vuk_Format("%s%s%s  bei  x = %s m %s", heading.c_str(), offsets.c_str(), angle.c_str(), x.c_str(),
                      aux.side == 1 ? "(links)" : "(rechts)");
  } else {
    // Sections count from 0, so section 2 is point C. With local_x = -0.5 the text reads "Punkt C
    // - " followed by 0.5; the sign is printed separately, hence the absolute value below.
    const char letter = static_cast<char>('A' + record->section);
    if (record->local_x != 0.0) {
      const double d = record->local_x < 0.0 ? -record->local_x : record->local_x;
      text = Vuk_Format("%s%s%s  bei  Punkt %c %c %s m, x = %s m", heading.c_str(), offsets.c_str(), angle.c_str(),
                        letter, record->local_x < 0.0 ? '-' : '+', Num(d).c_str(), x.c_str());
    } else {
      text = Vuk_Format("%s%s%s  bei  Punkt %c, x = %s m", heading.c_str(), offsets.c_str(), angle.c_str(), letter,
                        x.c_str());
    }
  }
  return Put(buffer, size, text);
}

// Unlike the single load writer, this one rejects no picture number: numbers outside the known
// groups are described as a plain uniform or linear load without an axis letter.
int Linienlast_Text(const Linienlast* record, char* buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
  if (!record || !record->aux || !buffer || size <= 0) return 0;
  const LineLoad_Aux& aux = *record->aux;
  const int p = Map_Linienlast_Picture(aux.picture);
  const double q1 = aux.start[0], q2 = aux.end[0];
  const std::string s1 = Num(q1), s2 = Num(q2);
  const std::string xa = Num(record->start_x), xb = Num(record->start_x + record->length);

  const char* d = "";
  if ((p >= 1 && p <= 9) || p == 21 || (p >= 65 && p <= 72)) d = "X";
  else if ((p >= 10 && p <= 18) || p == 22 || (p >= 73 && p <= 80)) d = "Y";
  else if (p == 19 || p == 20 || p == 64 || p == 81 || p == 82) d = "Z";
  // Without an axis letter the u and o marks for start and end are dropped too, as are offsets and
  // angle.
  const bool lettered = d[0] != '\0';
  const char* u = lettered ? "u" : "";
  const char* o = lettered ? "o" : "";

  std::string offsets, angle;
  // Pictures 21 and 22 are left out because they use start[6] and start[7] as the b values of the
  // temperature text, not as offsets.
  if (lettered && p != 21 && p != 22) {
    if (aux.start[6] != 0.0) offsets += Vuk_Format(", %sX = %s cm", "ú", Num(aux.start[6] * 100.0).c_str());
    if (aux.start[7] != 0.0) offsets += Vuk_Format(", %sY = %s cm", "ú", Num(aux.start[7] * 100.0).c_str());
  }
  if (lettered && aux.start[10] != 0.0) angle = Vuk_Format(", ┌╬\\%s╬r = %s °", "XY", Num(aux.start[10], 2).c_str());
  // These pointers are taken once both strings are complete; changing offsets or angle after this
  // point could leave them dangling.
  const char* oa = offsets.c_str();
  const char* an = angle.c_str();

  // Shared sentence for loads given by a value at each end. It captures by reference, so it relies
  // on the marks, numbers and suffixes prepared above.
  const auto two_point = [&](const char* title, const char* sym, const char* unit) {
    return Vuk_Format("%s:  %s╬\\%s%s╬r = %s %s  bei  x╬\\%s╬r = %s m,  %s╬\\%s%s╬r = %s %s  bei  x╬\\%s╬r = %s m%s%s",
                      title, sym, u, d, s1.c_str(), unit, u, xa.c_str(), sym, o, d, s2.c_str(), unit, o, xb.c_str(),
                      oa, an);
  };
  const bool uniform = p == 1 || p == 6 || p == 10 || p == 15;
  const bool linear = p == 2 || p == 7 || p == 11 || p == 16 || p == 19;
  const bool grouped = (p >= 1 && p <= 22) || (p >= 64 && p <= 82);
  std::string text;
  // Uniform pictures print the start value alone and ignore q2. The others count as uniform only
  // if both ends are exactly equal, so values differing beyond the printed decimals still get the
  // two-point text.
  if (uniform || ((linear || !grouped) && q1 == q2)) {
    text = Vuk_Format("Gleichlast:  q╬\\%s╬r = %s kN/m  von  x╬\\%s╬r = %s m  bis  x╬\\%s╬r = %s m%s%s", d, s1.c_str(),
                      u, xa.c_str(), o, xb.c_str(), oa, an);
  } else if (linear || !grouped) {
    text = two_point("Linienlast", "q", "kN/m");
  } else if (p == 3 || p == 4 || p == 8 || p == 9 || p == 12 || p == 13 || p == 17 || p == 18) {
    text = two_point("Dreieckslast", "q", "kN/m");
  } else if (p == 5 || p == 14) {
    // The inner points are measured from opposite ends: a from the start, b back from the end.
    // With start 1, length 6, a = 1.5 and b = 2, they lie at 2.5 and 5.
    text = Vuk_Format(
        "Trapezlast:  q╬\\%s╬r = %s kN/m  von  x╬\\%s╬r = %s m, x╬\\1╬r = %s m  bis  x╬\\2╬r = %s m, x╬\\%s╬r = %s m%s%s",
        d, s1.c_str(), u, xa.c_str(), Num(record->start_x + record->a).c_str(),
        Num(record->start_x + record->length - record->b).c_str(), o, xb.c_str(), oa, an);
  } else if (p == 64) {
    text = two_point("Linienmoment", "m", "kNm/m");
  } else if (p == 20) {
    const std::string head = Vuk_Format("Eigengewicht:  └ = %s kN/m╬/3╬r", s1.c_str());
    text = Vuk_Format("%s%s%s  von  x╬\\%s╬r = %s m  bis  x╬\\%s╬r = %s m", head.c_str(), oa, an, u, xa.c_str(), o,
                      xb.c_str());
  } else if (p == 21 || p == 22) {
    std::string head = "Temperaturdifferenz:  ";
    // Tested first, so a record with both temperatures zero still shows the first one as 0.
    if (q2 == 0.0) head += Vuk_Format("T╬\\0╬r = %s °K", s1.c_str());
    else if (q1 == 0.0) head += Vuk_Format("%sT = %s °K", "ú", s2.c_str());
    else head += Vuk_Format("T╬\\0╬r = %s °K, %sT╬\\%s╬r = %s °K", s1.c_str(), "ú", d, s2.c_str());
    // Equal values are shown once without the u and o marks; otherwise start[6] is the u value and
    // start[7] the o value, each converted from metres to centimetres.
    if (aux.start[6] == aux.start[7])
      head += Vuk_Format(", %c╬\\%s╬r = %s cm", 'b', d, Num(aux.start[7] * 100.0).c_str());
    else
      head += Vuk_Format(", %c╬\\%s%s╬r = %s cm, %c╬\\%s%s╬r = %s cm", 'b', "u", d, Num(aux.start[6] * 100.0).c_str(),
                         'b', "o", d, Num(aux.start[7] * 100.0).c_str());
    text = Vuk_Format("%s%s%s  von  x╬\\%s╬r = %s m  bis  x╬\\%s╬r = %s m", head.c_str(), "", an, u, xa.c_str(), o,
                      xb.c_str());
  } else if (p >= 65 && p <= 80) {
    // The kinds repeat every eight pictures, first for X and then for Y. Picture 67 gives group 2
    // and prints ratios (l / n and 1 / n); picture 73 gives group 0 and prints mm and percent.
    const int group = (p - 65) % 8;
    const bool ratio = group == 2 || group == 3 || group == 6 || group == 7;
    const std::string w1 = Num(q1), w2 = Num(q2), f1 = Num(aux.start[3]), f2 = Num(aux.end[3]);
    if (ratio)
      text = Vuk_Format(
          "Vorverformung:  w╬\\%s%s╬r = l / %s, %s╬\\%s%s╬r = 1 / %s  bei  x╬\\%s╬r = %s m,  w╬\\%s%s╬r = l / %s, "
          "%s╬\\%s%s╬r = 1 / %s  bei  x╬\\%s╬r = %s m%s%s",
          u, d, w1.c_str(), "┌", u, d, f1.c_str(), u, xa.c_str(), o, d, w2.c_str(), "┌", o, d, f2.c_str(), o,
          xb.c_str(), oa, an);
    else
      text = Vuk_Format(
          "Vorverformung:  w╬\\%s%s╬r = %s mm, %s╬\\%s%s╬r = %s %%  bei  x╬\\%s╬r = %s m,  w╬\\%s%s╬r = %s mm, "
          "%s╬\\%s%s╬r = %s %%  bei  x╬\\%s╬r = %s m%s%s",
          u, d, w1.c_str(), "┌", u, d, f1.c_str(), u, xa.c_str(), o, d, w2.c_str(), "┌", o, d, f2.c_str(), o,
          xb.c_str(), oa, an);
  } else {
    // Pre-rotations 81 (degrees) and 82 (1 / n).
    const char* form = p == 81 ? "%s °" : "1 / %s";
    // The rotation sits in element 1 of start and end, so q1 and q2 play no part here. Both forms
    // hold exactly one %s, as this call passes a single argument.
    const std::string v1 = Vuk_Format(form, Num(aux.start[1]).c_str());
    const std::string v2 = Vuk_Format(form, Num(aux.end[1]).c_str());
    if (aux.start[1] == aux.end[1])
      text = Vuk_Format("Vorverdrehung:  %s╬\\%s╬r = %s  von  x╬\\%s╬r = %s m  bis  x╬\\%s╬r = %s m%s%s", "┌", d,
                        v1.c_str(), u, xa.c_str(), o, xb.c_str(), oa, an);
    else
      text = Vuk_Format("Vorverdrehung:  %s╬\\%s%s╬r = %s  bei  x╬\\%s╬r = %s m,  %s╬\\%s%s╬r = %s  bei  x╬\\%s╬r = "
                        "%s m%s%s",
                        "┌", u, d, v1.c_str(), u, xa.c_str(), "┌", o, d, v2.c_str(), o, xb.c_str(), oa, an);
  }
  return Put(buffer, size, text);
}

// Passes on the answer of the matching writer, which also handles a null data pointer by returning
// 0.
int Lastobjekt_Text(const Lastobjekt* load, char* buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
  // A missing load or missing ops gives type 0, which matches neither bit and so ends in the
  // "unbekanntes Lastbild" text with answer 1, not in a failure.
  const int type = load && load->ops ? load->ops->type_id : 0;
  if (type & kLoadTypeEinzellast) return Einzellast_Text(static_cast<const Einzellast*>(load->data), buffer, size);
  if (type & kLoadTypeLinienlast) return Linienlast_Text(static_cast<const Linienlast*>(load->data), buffer, size);
  if (!buffer || size <= 0) return 0;
  return Put(buffer, size, "unbekanntes Lastbild");
}
