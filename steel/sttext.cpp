/*
 * Supplies the text side of the steel reports: string helpers, coloured markers, standard
 * messages, material and plate descriptions, and plate resistances that are computed and, given a
 * stream, written with their formulas. The marker functions return pointers into static buffers,
 * one per function, so several different ones can be used in a single print call, while a repeated
 * call overwrites its own earlier text. The printing functions do nothing without a stream, and
 * the resistance functions still return their value. The plain-text switch in the shared state
 * empties the Get_Marke markers.
 */
#include "steel/sttext.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "itools/olipara.h"
#include "steel/st_internal.h"
#include "steel/stmaterial.h"
#include "tarvextr/profiles/alguete.h"
#include "tarvextr/profiles/stguete.h"

namespace {

// One static buffer per operation: the next call of the same one overwrites it.
struct MarkBuffer {
  // Texts of up to 200 bytes are accepted by the callers, which leaves 120 for the codes around
  // them.
  char text[320];
};

// The parts one after the other, cut at the buffer's end (colour codes and
// marks are far shorter than it).
const char* Sttext_Join(MarkBuffer& b, std::initializer_list<const char*> parts) {
  // used never exceeds 319, so the subtraction below cannot wrap and a byte for the terminator
  // remains. Once the buffer is full, further parts add 0 bytes. No part may lie in b itself,
  // since memcpy needs separate areas.
  size_t used = 0;
  for (const char* p : parts) {
    const size_t n = std::min(std::strlen(p), sizeof b.text - 1 - used);
    std::memcpy(b.text + used, p, n);
    used += n;
  }
  b.text[used] = '\0';
  return b.text;
}

// Builds the colour code of the report markup, for example "╬{C 1 230 0 0}" for red.
const char* Colour(MarkBuffer& b, int code, int r, int g, int bl) {
  std::snprintf(b.text, sizeof b.text, "╬{C %d %d %d %d}", code, r, g, bl);
  return b.text;
}

// Only the pointer counts: a non-null one switches plain text on, whatever it points to.
bool Plain() { return steel_internal::State().plain != nullptr; }

const char* Marker(MarkBuffer& b, const char* colour, const char* word) {
  if (Plain()) return "";
  return Sttext_Join(b, {colour, "╬H", word, Get_Farbcode_Aus()});
}

// An overlong text is replaced by the error marker, not cut, so the closing colour code cannot get
// lost.
const char* Coloured(MarkBuffer& b, const char* colour, const char* text) {
  if (!text || std::strlen(text) > 200) return Get_Marke_Fehler();
  return Sttext_Join(b, {colour, text, Get_Farbcode_Aus()});
}

}  // namespace

// Works in place and removes blanks only, not tabs. Returns 0 when nothing is left.
int Trim_Text(char* text) {
  if (!text) return 0;
  size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
  size_t first = 0;
  while (text[first] == ' ') ++first;
  // The count includes the terminator: "  ab" has n = 4 and first = 2, so 3 bytes move. The areas
  // overlap, hence memmove.
  if (first) std::memmove(text, text + first, n - first + 1);
  return text[0] ? 1 : 0;
}

// Also drops inner blanks, so "a b c" becomes "abc". The write position never passes the read
// position, which makes working in place possible.
int Compress_Text(char* text) {
  if (!Trim_Text(text)) return 0;
  char* out = text;
  for (const char* p = text; *p; ++p)
    if (*p != ' ') *out++ = *p;
  *out = '\0';
  return text[0] ? 1 : 0;
}

// Gives the text exactly n - 1 characters, so the array must hold n bytes. With n = 5, "ab" gets
// two blanks, and a longer text is cut to 4.
int Pad_Text(char* text, int n) {
  if (!text || n < 1) return 0;
  size_t len = std::strlen(text);
  for (size_t i = len; i < static_cast<size_t>(n - 1); ++i) text[i] = ' ';
  text[n - 1] = '\0';
  return 1;
}

// Changes a to z only; umlauts and other bytes stay as they are.
void Upper_Text(char* text) {
  if (!text) return;
  for (; *text; ++text)
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
}

int Blank_To_Tilde(char* text) {
  if (text)
    for (; *text; ++text)
      if (*text == ' ') *text = '~';
  return 1;
}

// Returns 1 when the text held something other than tildes: "~a" gives 1, "~~" gives 0. A blank
// already present counts as other.
int Tilde_To_Blank(char* text) {
  if (!text || !*text) return 0;
  bool other = false;
  for (; *text; ++text) {
    if (*text == '~')
      *text = ' ';
    else
      other = true;
  }
  return other ? 1 : 0;
}

const char* Get_Stahl_Zeilenanfang() { return ""; }
// The dot is set as a superscript so that it stands at mid-height as a multiplication sign.
const char* Get_Stahl_Malpunkt() { return "╬/.╬r"; }
void Set_Stahl_Klartext(const void* on) { steel_internal::State().plain = on; }

// Each colour code has its own buffer, so a start code and the end code can be arguments of the
// same call.
const char* Get_Farbcode_Grau() {
  static MarkBuffer b;
  return Colour(b, 1, 110, 110, 110);
}
const char* Get_Farbcode_Blau() {
  static MarkBuffer b;
  return Colour(b, 1, 40, 140, 255);
}
const char* Get_Farbcode_Gruen() {
  static MarkBuffer b;
  return Colour(b, 1, 0, 160, 0);
}
const char* Get_Farbcode_Rot() {
  static MarkBuffer b;
  return Colour(b, 1, 230, 0, 0);
}
const char* Get_Farbcode_Aus() {
  static MarkBuffer b;
  std::snprintf(b.text, sizeof b.text, "╬{C %d}", 768);
  return b.text;
}

const char* Get_Marke_Ok() {
  static MarkBuffer b;
  return Marker(b, Get_Farbcode_Gruen(), "ok");
}
const char* Get_Marke_Fehler() {
  static MarkBuffer b;
  return Marker(b, Get_Farbcode_Rot(), "Fehler !!");
}
const char* Get_Marke_EC3_Bedingung() {
  static MarkBuffer b;
  return Marker(b, Get_Farbcode_Rot(), "EC 3-Bedingung !!");
}
const char* Get_Marke_Rot() {
  static MarkBuffer b;
  return Marker(b, Get_Farbcode_Rot(), "!!");
}
const char* Get_Marke_Blau() {
  static MarkBuffer b;
  return Marker(b, Get_Farbcode_Blau(), "!!");
}

// Does not go through Marker, so a valid text keeps its codes in plain mode too; only the fallback
// becomes empty there.
const char* Mark_Text_Rot(const char* text) {
  static MarkBuffer b;
  if (!text || std::strlen(text) > 200) return Get_Marke_Fehler();
  return Sttext_Join(b, {Get_Farbcode_Rot(), "╬H", text, " !!", Get_Farbcode_Aus()});
}
const char* Mark_Text_Blau(const char* text) {
  static MarkBuffer b;
  return Coloured(b, Get_Farbcode_Blau(), text);
}
const char* Mark_Text_Grau(const char* text) {
  static MarkBuffer b;
  return Coloured(b, Get_Farbcode_Grau(), text);
}

const char* Get_Nachweis_Erbracht() {
  static MarkBuffer b;
  return Sttext_Join(b, {Get_Farbcode_Gruen(), "Nachweis erbracht", Get_Farbcode_Aus()});
}
const char* Get_Tragfaehigkeit_Nicht() {
  static MarkBuffer b;
  return Sttext_Join(b, {Get_Farbcode_Rot(), "Tragfähigkeit nicht gewährleistet !!", Get_Farbcode_Aus()});
}

// Differences up to 0.001 count as equal: 1.0005 against 1 gives "=". When a is larger, the sign
// comes back red and emphasised to show the violated condition.
const char* Get_Vergleich_Kleiner(double a, double b) {
  static MarkBuffer m;
  if (a < b - 0.001) return "<";
  if (std::fabs(a - b) <= 0.001) return "=";
  return Sttext_Join(m, {Get_Farbcode_Rot(), "╬H>╬r", Get_Farbcode_Aus()});
}

// The mirror image, for conditions where a has to be the larger value.
const char* Get_Vergleich_Groesser(double a, double b) {
  static MarkBuffer m;
  if (a > b + 0.001) return ">";
  if (std::fabs(a - b) <= 0.001) return "=";
  return Sttext_Join(m, {Get_Farbcode_Rot(), "╬H<╬r", Get_Farbcode_Aus()});
}

void Get_Konstanten_18_24(int, double* a, double* b) {
  if (a) *a = 18.0;
  if (b) *b = 24.0;
}

void Print_Nachweis_Nicht_Erbracht(FILE* s, const char* reference) {
  if (!s) return;
  Oli_Para_Printf(s, "%s╬HDer Nachweis konnte nicht erbracht werden", Get_Stahl_Zeilenanfang());
  // A null or empty reference drops the whole addition, including its comma.
  if (reference && *reference) Oli_Para_Printf(s, ", s. %s", reference);
  Oli_Para_Printf(s, " %s\n", Get_Marke_Rot());
}

void Print_Fehler_Berechnung(FILE* s, const char* text) {
  if (!s) return;
  // An empty text stands in for null, because the test for the extra blank below reads the first
  // character.
  if (!text) text = "";
  Oli_Para_Printf(s, "%s╬H%sFehler bei der Berechnung %s%s!!%s\n", Get_Stahl_Zeilenanfang(), Get_Farbcode_Rot(),
                  text, *text ? " " : "", Get_Farbcode_Aus());
}

void Print_Fehler_Text(FILE* s, const char* text) {
  if (!s) return;
  Oli_Para_Printf(s, "%s%s%s !!%s\n", Get_Stahl_Zeilenanfang(), Get_Farbcode_Rot(), text ? text : "",
                  Get_Farbcode_Aus());
}

void Print_Berechnung_Nicht_Durchgefuehrt(FILE* s, const char* text) {
  if (!s) return;
  Oli_Para_Printf(s, "%s", Get_Stahl_Zeilenanfang());
  if (text && *text) Oli_Para_Printf(s, "%s: ", text);
  Oli_Para_Printf(s, "Berechnung nicht durchgeführt %s\n", Get_Marke_Blau());
}

void Print_Fehler_Datencheck(FILE* s, const char* text) {
  if (!s) return;
  if (!text) text = "";
  Oli_Para_Printf(s, "%s%sFehler beim Datencheck %s%s !%s\n", Get_Stahl_Zeilenanfang(), Get_Farbcode_Rot(), text,
                  *text ? " " : "", Get_Farbcode_Aus());
}

void Print_Hinweis_Text(FILE* s, const char* text) {
  if (!s) return;
  Oli_Para_Printf(s, "%s%s%s !%s\n", Get_Stahl_Zeilenanfang(), Get_Farbcode_Blau(), text ? text : "",
                  Get_Farbcode_Aus());
}

namespace {

// Heading of a material text; true when the values follow.
bool Material_Heading(FILE* s, const Stahlparameter* m, int mode, bool alu) {
  const char* lp = Get_Stahl_Zeilenanfang();
  char name[28];
  // Trimming works in place and m is const, so a copy is needed. Names longer than 27 bytes are
  // cut.
  std::snprintf(name, sizeof name, "%s", m->name);
  Trim_Text(name);
  // A name of a single character is treated as no name.
  const bool named = std::strlen(name) > 1;
  // User-defined materials have no grade to refer to, so their values follow whatever mode says.
  if (m->user) {
    Oli_Para_Printf(s, "%s", lp);
    if (named) Oli_Para_Printf(s, "%s, ", name);
    Oli_Para_Printf(s, alu ? "Parameter:\n" : "Stahlparameter:\n");
    return true;
  }
  if (alu)
    Oli_Para_Printf(s, "%sLegierung %s, %s", lp, Get_Aluguete_Legierung(m->index), Get_Aluguete_Zustand(m->index));
  else
    Oli_Para_Printf(s, "%sStahlgüte %s", lp, Get_EC_Stahlguete_Name(m->index));
  if (named) Oli_Para_Printf(s, "  (%s)", name);
  if (!alu && m->index == kEcEdelstahl) Oli_Para_Printf(s, ", Edelstahl");
  if (mode) Oli_Para_Printf(s, ", Rechenparameter:");
  Oli_Para_Printf(s, "\n");
  return mode != 0;
}

// Bit 2 of flags adds the correlation factor for fillet welds, bit 4 the modulus of elasticity.
void Material_Tail(FILE* s, const Stahlparameter* m, int flags, const char* index) {
  const char* lp = Get_Stahl_Zeilenanfang();
  const char* ix = index ? index : "";
  if (flags & 2) Oli_Para_Printf(s, "%sKorrelationsbeiwert für Kehlnähte ╗╬\\w%s╬r = %.2lf\n", lp, ix, m->beta_w);
  if (flags & 4) Oli_Para_Printf(s, "%sElastizitätsmodul E╬\\%s╬r = %.1lf N/mm²\n", lp, ix, m->E);
}

// Raises the paragraph indent by 0.3 for the value lines.
struct IndentGuard {
  // The indent found on entry, put back on every way out of the block. The guard is created after
  // the heading, which therefore keeps the outer indent.
  double old;
  IndentGuard() : old(Oli_Para_Get_Indent()) { Oli_Para_Set_Indent(old + 0.3); }
  ~IndentGuard() { Oli_Para_Set_Indent(old); }
};

}  // namespace

// Kind 2 is aluminium, 0 and 1 are steel, others write nothing. With mode 0 only the heading
// appears, unless the material is user-defined. index is appended to the subscripts of the
// symbols.
void Write_Stahlparameter_Text(FILE* s, const Stahlparameter* m, int flags, int mode, const char* index) {
  if (!s || !m) return;
  const char* lp = Get_Stahl_Zeilenanfang();
  const char* ix = index ? index : "";
  if (m->kind == 2) {
    if (!Material_Heading(s, m, mode, true)) return;
    IndentGuard g;
    Oli_Para_Printf(s, "%schar. Wert der 0,2%%-Dehngrenze f╬\\o%s╬r = %.1lf N/mm²\n", lp, ix, m->fy);
    Oli_Para_Printf(s, "%schar. Zugfestigkeit f╬\\u%s╬r = %.1lf N/mm²\n", lp, ix, m->fu);
    // The mask drops the weld factor, which is not written for aluminium.
    Material_Tail(s, m, flags & 4, index);
    return;
  }
  if (m->kind != 0 && m->kind != 1) return;
  if (!Material_Heading(s, m, mode, false)) return;
  IndentGuard g;
  Oli_Para_Printf(s, "%schar. Streckgrenze f╬\\y%s╬r = %.1lf N/mm²\n", lp, ix, m->fy);
  Oli_Para_Printf(s, "%schar. Zugfestigkeit f╬\\u%s╬r = %.1lf N/mm²\n", lp, ix, m->fu);
  Material_Tail(s, m, flags, index);
}

// Like Write_Stahlparameter_Text, but steel grades from the tables get their strengths for three
// ranges of thickness. Aluminium has no such columns and is passed on.
void Write_Stahlparameter_Dicken_Text(FILE* s, const Stahlparameter* m, int flags, int mode, const char* index) {
  if (!s || !m) return;
  if (m->kind == 2) {
    Write_Stahlparameter_Text(s, m, flags, mode, index);
    return;
  }
  if (m->kind != 0 && m->kind != 1) return;
  const char* lp = Get_Stahl_Zeilenanfang();
  const char* ix = index ? index : "";
  if (!Material_Heading(s, m, mode, false)) return;
  IndentGuard g;
  // Outside these index ranges the tables are not asked, and the single values stored in m are
  // written.
  const bool columns = (m->kind == 0 && m->index >= 0 && m->index <= 25) || (m->kind == 1 && m->index >= 0 && m->index <= 11);
  if (columns) {
    double fy[3], fu[3];
    if (m->kind == 0) {
      // Thickness 1 stands for the range up to 40 mm and 41 for all above, so the second and third
      // columns are equal.
      fy[0] = Get_EC_Stahlguete_Fy(m->index, 0, 1), fy[1] = fy[2] = Get_EC_Stahlguete_Fy(m->index, 0, 41);
      fu[0] = Get_EC_Stahlguete_Fu(m->index, 0, 1), fu[1] = fu[2] = Get_EC_Stahlguete_Fu(m->index, 0, 41);
    } else {
      const int code = Map_EC_Stahlguete_Code(m->index);
      // Kind 1 uses another table with its own codes. The thicknesses 40, 80 and 81 probe the two
      // upper limits and the first value beyond; fu is the same in all columns.
      fy[0] = Get_Stahlguete_Fy(code, 40), fy[1] = Get_Stahlguete_Fy(code, 80), fy[2] = Get_Stahlguete_Fy(code, 81);
      fu[0] = fu[1] = fu[2] = Get_Stahlguete_Record(code)->fu;
    }
    Oli_Para_Printf(s, "%schar. Streckgrenze f╬\\y%s,t¾40mm╬r = %.1lf N/mm²,  ", lp, ix, fy[0]);
    Oli_Para_Printf(s, "f╬\\y%s,t¾80mm╬r = %.1lf N/mm²,  ", ix, fy[1]);
    Oli_Para_Printf(s, "f╬\\y%s,t>80mm╬r = %.1lf N/mm²\n", ix, fy[2]);
    Oli_Para_Printf(s, "%schar. Zugfestigkeit f╬\\u%s,t¾40mm╬r = %.1lf N/mm²,  ", lp, ix, fu[0]);
    Oli_Para_Printf(s, "f╬\\u%s,t¾80mm╬r = %.1lf N/mm²,  ", ix, fu[1]);
    Oli_Para_Printf(s, "f╬\\u%s,t>80mm╬r = %.1lf N/mm²\n", ix, fu[2]);
  } else {
    Oli_Para_Printf(s, "%schar. Streckgrenze f╬\\y%s╬r = %.1lf N/mm²\n", lp, ix, m->fy);
    Oli_Para_Printf(s, "%schar. Zugfestigkeit f╬\\u%s╬r = %.1lf N/mm²\n", lp, ix, m->fu);
  }
  Material_Tail(s, m, flags, index);
}

// what selects the parts: 0x40 thickness, 0x20 width, 0x10 length, 0x01 material. Bits 2 and 4 go
// on to the material text as its flags. For example, 0x61 writes thickness, width and material.
void Write_Blech_Text(FILE* s, const Blech* p, int what, int mode, const char* index) {
  if (!s || !p || what == 0) return;
  const char* ix = index ? index : "";
  Oli_Para_Printf(s, "%s", Get_Stahl_Zeilenanfang());
  // Empty until the first dimension is written, so separators stand only between dimensions.
  const char* sep = "";
  if (what & 0x40) Oli_Para_Printf(s, "%sDicke t╬\\%s╬r = %.1lf mm", sep, ix, p->t), sep = ",  ";
  if (what & 0x20) Oli_Para_Printf(s, "%sBreite b╬\\%s╬r = %.1lf mm", sep, ix, p->b), sep = ",  ";
  if (what & 0x10) Oli_Para_Printf(s, "%sLänge l╬\\%s╬r = %.1lf mm", sep, ix, p->l), sep = ",  ";
  if (!(what & 0x01)) {
    Oli_Para_Printf(s, "\n");
    return;
  }
  // A material with value lines starts on a new line; a bare grade continues the line of
  // dimensions.
  if (mode || p->material.user)
    Oli_Para_Printf(s, "\n");
  else
    Oli_Para_Printf(s, ",  ");
  Write_Stahlparameter_Text(s, &p->material, what & 6, mode, index);
}

// Takes N and mm, returns N and reports kN. With fy = 235, t = 10, h = 100 and gM0 = 1, V_pl is
// 135677 N; with fu = 360, h_net = 80 and gM2 = 1.25, V_u is 133022 N, so the smaller 133.02 kN
// governs. A partial factor of 0.01 or less switches its part off.
double Calc_Blech_Schubtragfaehigkeit(double fy, double fu, double t, double h, double h_net, double gM0, double gM2,
                                      FILE* s, int detail, const char* symbol) {
  const double V_pl = gM0 > 0.01 ? fy * t * h / (gM0 * std::sqrt(3.0)) : 0.0;
  const double V_u = gM2 > 0.01 ? fu * t * h_net / (gM2 * std::sqrt(3.0)) : 0.0;
  double V = 0.0;
  const bool both = V_pl > 0.01 && V_u > 0.01;
  if (both)
    V = std::min(V_pl, V_u);
  else if (V_pl > 0.01)
    V = V_pl;
  else if (V_u > 0.01)
    V = V_u;
  if (!s) return V;
  const char* lp = Get_Stahl_Zeilenanfang();
  const char* dot = Get_Stahl_Malpunkt();
  // Only a symbol of exactly one byte is accepted; otherwise the height is called h.
  const char* sym = symbol && std::strlen(symbol) == 1 ? symbol : "h";
  // With one result the title comes first; with both, the closing minimum line carries it.
  if (!both && (V_pl > 0.01 || V_u > 0.01)) Oli_Para_Printf(s, "%sSchubtragfähigkeit V╬\\Rd╬r\n", lp);
  if (V_pl > 0.01) {
    Oli_Para_Printf(s, "%sV╬\\pl,Rd╬r", lp);
    Oli_Para_Printf(s, " = (A╬\\v╬r%sf╬\\y╬r) / (3╬/1/2╬r%s└╬\\M0╬r) = %.2lf kN", dot, dot, V_pl * 0.001);
    if (detail > 1) Oli_Para_Printf(s, "  mit A╬\\v╬r = %s%st = %.2lf cm²,  %s = %.1lf mm", sym, dot, t * h * 0.01, sym, h);
    Oli_Para_Printf(s, "\n");
  }
  if (V_u > 0.01) {
    Oli_Para_Printf(s, "%sV╬\\u,Rd╬r", lp);
    Oli_Para_Printf(s, " = (A╬\\v,net╬r%sf╬\\u╬r) / (3╬/1/2╬r%s└╬\\M2╬r) = %.2lf kN", dot, dot, V_u * 0.001);
    if (detail > 1)
      Oli_Para_Printf(s, "  mit A╬\\v,net╬r = %s╬\\net╬r%st = %.2lf cm²,  %s╬\\net╬r = %.1lf mm", sym, dot,
                      t * h_net * 0.01, sym, h_net);
    Oli_Para_Printf(s, "\n");
  }
  if (both) {
    Oli_Para_Printf(s, "%sSchubtragfähigkeit V╬\\Rd╬r", lp);
    if (detail > 0) Oli_Para_Printf(s, " = min(V╬\\pl,Rd╬r, V╬\\u,Rd╬r)");
    Oli_Para_Printf(s, " = %.2lf kN\n", V * 0.001);
  }
  return V;
}

double Calc_Blech_Torsion(double fy, double t, double h, double gM0, FILE* s, int detail, const char* symbol) {
  // Written as a negation so that NaN also ends here. This and the next test keep the divisors
  // away from zero.
  if (!(gM0 > 0.01)) return 0.0;
  const double f = fy / (gM0 * std::sqrt(3.0));
  if (!(f > 0.01)) return 0.0;
  // In mm³: t = 10 and h = 100 give 16666.7, printed as 16.67.
  const double Wt = t * h * h / 6;
  // Kept as the report states it: the quotient W_t / f.
  const double result = Wt / f;
  if (s && detail > 0) {
    const char* lp = Get_Stahl_Zeilenanfang();
    const char* dot = Get_Stahl_Malpunkt();
    const char* sym = symbol && std::strlen(symbol) == 1 ? symbol : "h";
    Oli_Para_Printf(s, "%sSchubtragfähigkeit infolge Torsion M╬\\Rd╬r", lp);
    Oli_Para_Printf(s, " = W╬\\t╬r / (f╬\\y╬r/(3╬/1/2╬r%s└╬\\M0╬r)) = %.2lf kN", dot, result * 0.001);
    if (detail != 1) Oli_Para_Printf(s, "  mit W╬\\t╬r = t%s%s²/6 = %.2lf cm·,  %s = %.1lf mm", dot, sym, Wt * 0.001, sym, h);
    Oli_Para_Printf(s, "\n");
  }
  return result;
}

// Compares the gross section with 0.9 times the net section. With t = 10, b = 100, fy = 235 and
// gM0 = 1, N_pl is 235000 N; with b_net = 60, fu = 360 and gM2 = 1.25, N_u is 155520 N, and this
// smaller value is returned.
double Calc_Blech_Zugtragfaehigkeit(double fy, double fu, double t, double b, double b_net, double gM0, double gM2,
                                    FILE* s, int detail) {
  const double N_pl = gM0 > 0.01 ? t * b * fy / gM0 : 0.0;
  const double N_u = gM2 > 0.01 ? 0.9 * t * b_net * fu / gM2 : 0.0;
  const bool both = N_pl > 0.01 && N_u > 0.01;
  double N = both ? std::min(N_pl, N_u) : N_pl > 0.01 ? N_pl : N_u > 0.01 ? N_u : 0.0;
  if (!s) return N;
  const char* lp = Get_Stahl_Zeilenanfang();
  const char* dot = Get_Stahl_Malpunkt();
  // The line stays open; each branch below finishes it in its own way.
  Oli_Para_Printf(s, "%sZugtragfähigkeit N╬\\t,Rd╬r", lp);
  if (detail == 1) {
    // The exact comparison works because N is a copy of one of the two values. On a tie the gross
    // section is named.
    if (N == N_pl && N_pl > 0.01)
      Oli_Para_Printf(s, " = N╬\\pl,Rd╬r = (A%sf╬\\y╬r) / └╬\\M0╬r", dot);
    else
      Oli_Para_Printf(s, " = N╬\\u,Rd╬r = (0.9%sA╬\\net╬r%sf╬\\u╬r) / └╬\\Mu╬r", dot, dot);
    Oli_Para_Printf(s, " = %.2lf kN\n", N * 0.001);
    return N;
  }
  if (both) {
    Oli_Para_Printf(s, "\n%splastische Zugbeanspruchbarkeit ", lp);
    Oli_Para_Printf(s, "N╬\\pl,Rd╬r = (A%sf╬\\y╬r) / └╬\\M0╬r = %.2lf kN", dot, N_pl * 0.001);
    Oli_Para_Printf(s, "  mit A = b%st = %.2lf cm²\n", dot, t * b * 0.01);
    Oli_Para_Printf(s, "%sZugbeanspruchbarkeit des Nettoquerschnitts ", lp);
    Oli_Para_Printf(s, "N╬\\u,Rd╬r = (0.9%sA╬\\net╬r%sf╬\\u╬r) / └╬\\M2╬r = %.2lf kN", dot, dot, N_u * 0.001);
    Oli_Para_Printf(s, "  mit A╬\\net╬r = b╬\\net╬r%st = %.2lf cm²\n", dot, t * b_net * 0.01);
    Oli_Para_Printf(s, "%sZugtragfähigkeit N╬\\t,Rd╬r = min(N╬\\pl,Rd╬r, N╬\\u,Rd╬r)", lp);
    Oli_Para_Printf(s, " = %.2lf kN\n", N * 0.001);
  } else if (N_pl > 0.01) {
    Oli_Para_Printf(s, " = %.2lf kN", N * 0.001);
    Oli_Para_Printf(s, "  mit A = b%st = %.2lf cm²,  b = %.1lf mm\n", dot, t * b * 0.01, b);
  } else {
    // Also reached when neither part applies; it then reports 0.00 kN.
    Oli_Para_Printf(s, " = %.2lf kN", N * 0.001);
    Oli_Para_Printf(s, ",  A╬\\net╬r = b╬\\net╬r%st = %.2lf cm²,  b╬\\net╬r = %.1lf mm,  └╬\\Mu╬r = %.2lf\n", dot,
                    t * b_net * 0.01, b_net, gM2);
  }
  return N;
}
