/*
 * Writes a cross-section as text, builds a section again from such text and prints a listing of
 * one. The section functions go through four lists in a fixed order and hand the records to the
 * function for their kind, which begins with the shared header line. Links are stored as internal
 * numbers, and a reader looks them up among the elements already inserted, so nodes must come
 * before edges, and edges and laws before groups. A reader builds its element outside the section,
 * gives it the numbers from the header and then inserts it; if a step fails, it deletes the
 * element itself.
 */
#include "tarvextr/section/xsolmek_text.h"

#include <climits>
#include <cstring>

#include "platform/vukfmt.h"
#include "tarvextr/section/xsolmek_internal.h"

namespace {

// Views an element of any kind through its header, which works only while the header is the first
// member of the element's struct.
const SOLMEK_Elementkopf* Xsolmek_Text_Kopf(const void* e) { return static_cast<const SOLMEK_Elementkopf*>(e); }

// A print call reports failure by a negative result; zero characters written still counts as
// success.
bool Ok(int n) { return n >= 0; }

// Takes the numbers of a header read from the file.
void Take_Kopf(void* element, const SOLMEK_Elementkopf& h) {
  // The descriptor and the reference count stay as the constructor set them, because the header
  // read from the file knows nothing of links to the new element.
  auto* k = static_cast<SOLMEK_Elementkopf*>(element);
  k->nummer = h.nummer;
  k->intern = h.intern;
}

int Xsolmek_Text_Read_Int(FILE* f, int* v) { return std::fscanf(f, " %d", v) == 1; }

// The count goes out before the entries are checked, so a null entry found later leaves a partly
// written list in the stream. The 0 returned is the caller's sign to discard that output.
template <typename T>
int Write_List(FILE* f, const PtrArr* list, int (*write)(FILE*, const T*)) {
  const int n = PtrArr_Count(list);
  if (!Ok(Vuk_Fprintf(f, "%d\n", n))) return 0;
  for (int i = 0; i < n; ++i) {
    auto* e = static_cast<const T*>(list->items[i]);
    if (!e || !write(f, e)) return 0;
  }
  return 1;
}

}  // namespace

// ---- Headers ----

int Read_Elementkopf(FILE* f, const SOLMEK_Elementtyp* typ, SOLMEK_Elementkopf* kopf) {
  if (!f || !typ || !kopf) return 0;
  // Room for 16 characters and the terminator. Reading one character more than the 15 allowed lets
  // a 16-byte tag be seen and refused, instead of being split so that its last byte is taken for
  // the next field.
  char tag[17];
  // As long: a number beyond int is refused, not cut to another one.
  long nummer = 0, intern = 0;
  if (std::fscanf(f, " %16s %ld %ld", tag, &nummer, &intern) != 3) return 0;
  if (std::strlen(tag) > 15 || std::strcmp(tag, typ->tag) != 0) return 0;
  // With a 64-bit long, 4294967297 would turn into 1 if it were narrowed unchecked.
  if (nummer < INT_MIN || nummer > INT_MAX || intern < INT_MIN || intern > INT_MAX) return 0;
  kopf->typ = typ;
  kopf->nummer = nummer;
  kopf->intern = intern;
  kopf->referenzen = 0;
  return 1;
}

int Write_Elementkopf(FILE* f, const void* element) {
  if (!f || !element || !Xsolmek_Text_Kopf(element)->typ) return 0;
  const SOLMEK_Elementkopf* k = Xsolmek_Text_Kopf(element);
  return Ok(Vuk_Fprintf(f, "%s %d %d\n", k->typ->tag, k->nummer, k->intern)) ? 1 : 0;
}

// Prints nothing for a null element, not even a line end, so callers may pass a link that is not
// set.
void Dump_Elementkopf(FILE* f, const void* element) {
  if (!f || !element || !Xsolmek_Text_Kopf(element)->typ) return;
  const SOLMEK_Elementkopf* k = Xsolmek_Text_Kopf(element);
  Vuk_Fprintf(f, " %s %d (%d, R%d)\n", k->typ->name, k->nummer, k->intern, k->referenzen);
}

// ---- Writers ----

int Write_Querschnittsknoten(FILE* f, const Querschnittsknoten* k) {
  if (!f || !k || !Write_Elementkopf(f, k)) return 0;
  return Ok(Vuk_Fprintf(f, "%.6g %.6g\n", k->y, k->z)) ? 1 : 0;
}

int Write_Querschnittskante(FILE* f, const Querschnittskante* e) {
  // Both ends are needed before the header goes out, since the data line names them by their
  // internal numbers.
  if (!f || !e || !e->anf || !e->end || !Write_Elementkopf(f, e)) return 0;
  return Ok(Vuk_Fprintf(f, "%d %d %d %.6g\n", e->typ, e->anf->kopf.intern, e->end->kopf.intern,
                        e->stich))
             ? 1
             : 0;
}

int Write_Spannungsdehnungslinie(FILE* f, const Spannungsdehnungslinie* l) {
  if (!f || !l || !Write_Elementkopf(f, l)) return 0;
  // The reference bit is derived from the pointer for the output and is not stored in the law. It
  // tells the reader that one more line follows.
  const uint32_t typ = l->typ | (l->bezug ? kLinieMitBezug : 0u);
  // The two marker bytes enclose the name because names may contain blanks, as "BSt 500 SA" does,
  // and a plain %s would stop at the first one.
  if (!Ok(Vuk_Fprintf(f, "%d \xAE%s\xAF\n", static_cast<int>(typ), l->name ? l->name : "???"))) {
    return 0;
  }
  if (!(typ & kLinieVordefiniert)) {
    for (double w : l->werte) {
      if (!Ok(Vuk_Fprintf(f, " %.6g", w))) return 0;
    }
    if (!Ok(Vuk_Fprintf(f, "\n"))) return 0;
  }
  // Unlike the other values this one has six decimals, so 0.25 is written as 0.250000. The law
  // referred to must stand earlier in the list, because the reader resolves the number at once.
  if (l->bezug && !Ok(Vuk_Fprintf(f, " %lf %d\n", l->bezugswert, l->bezug->kopf.intern))) {
    return 0;
  }
  return 1;
}

int Write_Querschnittsgruppe(FILE* f, const Querschnittsgruppe* g) {
  if (!f || !g || !g->linie || !Write_Elementkopf(f, g)) return 0;
  if (!Ok(Vuk_Fprintf(f, "%d %d\n", g->art, g->linie->kopf.intern))) return 0;
  const int n = PtrArr_Count(g->elemente);
  // The three kinds with members write a count and one line per member, while a circle has a
  // single line with its centre and radius. Members of an area group are the edges themselves; the
  // other two kinds hold entries that pair a link with an area or a thickness.
  switch (g->art) {
    case kPunktgruppe:
    case kFlaechengruppe:
    case kLiniengruppe:
      if (!Ok(Vuk_Fprintf(f, "%d\n", n))) return 0;
      for (int i = 0; i < n; ++i) {
        const void* e = g->elemente->items[i];
        if (!e) return 0;
        int r;
        if (g->art == kPunktgruppe) {
          auto* b = static_cast<const Punktgruppe_Eintrag*>(e);
          if (!b->knoten) return 0;
          r = Vuk_Fprintf(f, "%d %.6g\n", b->knoten->kopf.intern, b->flaeche);
        } else if (g->art == kFlaechengruppe) {
          r = Vuk_Fprintf(f, "%d\n", Xsolmek_Text_Kopf(e)->intern);
        } else {
          auto* t = static_cast<const Liniengruppe_Eintrag*>(e);
          if (!t->kante) return 0;
          r = Vuk_Fprintf(f, "%d %.6g\n", t->kante->kopf.intern, t->dicke);
        }
        if (!Ok(r)) return 0;
      }
      return 1;
    case kKreisgruppe:
      if (!g->mitte) return 0;
      return Ok(Vuk_Fprintf(f, "%d %.6g\n", g->mitte->kopf.intern, g->radius)) ? 1 : 0;
    // An unknown kind is noticed after the header and the kind line are already in the stream.
    default:
      return 0;
  }
}

int Write_Querschnitt(FILE* f, const Querschnitt* q) {
  if (!f || !q || !Write_Elementkopf(f, q)) return 0;
  // This order is part of the format: Read_Querschnitt expects the same one, and links lead back
  // to records already written. The first list that fails stops the rest.
  return Write_List(f, q->knoten, Write_Querschnittsknoten) &&
                 Write_List(f, q->kanten, Write_Querschnittskante) &&
                 Write_List(f, q->linien, Write_Spannungsdehnungslinie) &&
                 Write_List(f, q->gruppen, Write_Querschnittsgruppe)
             ? 1
             : 0;
}

// ---- Readers ----

Querschnittsknoten* Read_Querschnittsknoten(FILE* f, Querschnitt* q) {
  // The record is parsed into locals first, so a bad header or coordinate returns before anything
  // has been allocated.
  SOLMEK_Elementkopf h{};
  double y, z;
  if (!Read_Elementkopf(f, &kSolmekKnoten, &h) || std::fscanf(f, " %lf %lf", &y, &z) != 2) {
    return nullptr;
  }
  Querschnittsknoten* k = New_Querschnittsknoten(h.nummer, y, z);
  if (!k) return nullptr;
  // The file's numbers must be in place before the insertion, so that the section takes in the
  // node under the internal number that later records use for it. Without a section the node is
  // simply returned and belongs to the caller.
  Take_Kopf(k, h);
  if (q && !Add_Querschnittsknoten(q, k)) {
    Delete_Querschnittsknoten(k);
    return nullptr;
  }
  return k;
}

Querschnittskante* Read_Querschnittskante(FILE* f, Querschnitt* q) {
  SOLMEK_Elementkopf h{};
  int typ, anf, end;
  double stich;
  if (!q || !Read_Elementkopf(f, &kSolmekKante, &h) ||
      std::fscanf(f, " %d %d %d %lf", &typ, &anf, &end, &stich) != 4) {
    return nullptr;
  }
  // The type from the file is parsed to keep the stream in step but is not passed on; the
  // constructor gets the rise alone. An end number that no node carries arrives as null, and
  // refusing it is left to the constructor.
  Querschnittskante* e = New_Querschnittskante(h.nummer, Get_Querschnittsknoten_Intern(q, anf),
                                               Get_Querschnittsknoten_Intern(q, end), stich);
  if (!e) return nullptr;
  Take_Kopf(e, h);
  if (!Add_Querschnittskante(q, e)) {
    Delete_Querschnittskante(e);
    return nullptr;
  }
  return e;
}

Spannungsdehnungslinie* Read_Spannungsdehnungslinie(FILE* f, Querschnitt* q) {
  SOLMEK_Elementkopf h{};
  if (!Read_Elementkopf(f, &kSolmekLinie, &h)) return nullptr;
  int gelesen = 0, anfang = -1, schluss = -1, ende = -1;
  char name[257];
  // The %n fields are not counted, so 2 means type and name were read. They record where the name
  // starts and ends, and ende stays -1 if the closing marker is missing, as for a name over 256
  // bytes. One of exactly 256 is read whole and refused by the length test. An empty name fails
  // because %[ needs at least one byte. %i also takes a type written as 0x.
  if (std::fscanf(f, " %i \xAE%n%256[^\xAF]%n\xAF%n", &gelesen, &anfang, name, &schluss, &ende) != 2 ||
      ende < 0 || std::strlen(name) > 255) {
    return nullptr;
  }
  // A NUL byte inside the name would cut it short without a word.
  if (std::strlen(name) != static_cast<size_t>(schluss - anfang)) return nullptr;
  const uint32_t typ = static_cast<uint32_t>(gelesen);
  double werte[10];
  // A predefined law has no value line, so its ten values come from the table entry of that name.
  // An unknown name fails the read, as there is nothing to put in their place.
  if (typ & kLinieVordefiniert) {
    const Spannungsdehnungslinie* v = Find_Spannungsdehnungslinie(name);
    if (!v) return nullptr;
    std::memcpy(werte, v->werte, sizeof(werte));
  } else {
    for (double& w : werte) {
      if (std::fscanf(f, " %lf", &w) != 1) return nullptr;
    }
  }
  // The reference bit is only a mark in the file. It is dropped here, and the writer sets it again
  // from the pointer.
  Spannungsdehnungslinie* l = New_Spannungsdehnungslinie(h.nummer, typ & ~kLinieMitBezug, name, werte);
  if (!l) return nullptr;
  if (typ & kLinieMitBezug) {
    double wert;
    int nr;
    // From here until the insertion the law belongs to this function, so each failing step has to
    // delete it.
    if (std::fscanf(f, " %lf %d", &wert, &nr) != 2) {
      Delete_Spannungsdehnungslinie(l);
      return nullptr;
    }
    // Stored before the number is looked at: with a number of zero or less the law keeps the value
    // but gets no link.
    l->bezugswert = wert;
    if (nr > 0) {
      Spannungsdehnungslinie* bezug = Get_Spannungsdehnungslinie_Intern(q, nr);
      if (!bezug) {
        Delete_Spannungsdehnungslinie(l);
        return nullptr;
      }
      Set_Spannungsdehnungslinie_Bezug(l, bezug, wert);
    }
  }
  Take_Kopf(l, h);
  if (q && !Add_Spannungsdehnungslinie(q, l)) {
    Delete_Spannungsdehnungslinie(l);
    return nullptr;
  }
  return l;
}

Querschnittsgruppe* Read_Querschnittsgruppe(FILE* f, Querschnitt* q) {
  SOLMEK_Elementkopf h{};
  int art, nr;
  if (!q || !Read_Elementkopf(f, &kSolmekGruppe, &h) || std::fscanf(f, " %d %d", &art, &nr) != 2) {
    return nullptr;
  }
  // The law is resolved first because all the group constructors below take it.
  Spannungsdehnungslinie* l = Get_Spannungsdehnungslinie_Intern(q, nr);
  if (!l) return nullptr;
  Querschnittsgruppe* g = nullptr;
  bool ok = true;
  switch (art) {
    case kPunktgruppe:
    case kFlaechengruppe:
    case kLiniengruppe: {
      g = art == kPunktgruppe     ? New_Punktgruppe(h.nummer, l)
          : art == kFlaechengruppe ? New_Flaechengruppe(h.nummer, l)
                                   : New_Liniengruppe(h.nummer, l);
      int n;
      if (!g || !Xsolmek_Text_Read_Int(f, &n)) {
        ok = false;
        break;
      }
      // The group is still outside the section while its members are added, so the first bad
      // member ends the loop and the whole group is deleted below. A count of zero leaves the
      // group empty.
      for (int i = 0; ok && i < n; ++i) {
        int m;
        double v = 0.0;
        // An area member is a bare edge number; point and line members carry a second value, their
        // area or thickness.
        if (art == kFlaechengruppe ? !Xsolmek_Text_Read_Int(f, &m) : std::fscanf(f, " %d %lf", &m, &v) != 2) {
          ok = false;
        } else if (art == kPunktgruppe) {
          ok = Add_Punkt_to_Punktgruppe(g, Get_Querschnittsknoten_Intern(q, m), v) != nullptr;
        } else {
          // For an area group a missing edge is caught here. For a line group the lookup result is
          // handed on as it is, and the returned entry decides.
          Querschnittskante* e = Get_Querschnittskante_Intern(q, m);
          ok = art == kFlaechengruppe ? e && Add_Kante_to_Flaechengruppe(g, e)
                                      : Add_Linie_to_Liniengruppe(g, e, v) != nullptr;
        }
      }
      break;
    }
    case kKreisgruppe: {
      int m;
      double r;
      // Nothing has been built at this point, so a plain return leaks nothing.
      if (std::fscanf(f, " %d %lf", &m, &r) != 2) return nullptr;
      g = New_Kreisgruppe(h.nummer, l, Get_Querschnittsknoten_Intern(q, m), r);
      ok = g != nullptr;
      break;
    }
    default:
      return nullptr;
  }
  // g is null here if its constructor failed, so this relies on the delete function accepting
  // null.
  if (!ok || !g) {
    Delete_Querschnittsgruppe(g);
    return nullptr;
  }
  Take_Kopf(g, h);
  if (!Add_Querschnittsgruppe(q, g)) {
    Delete_Querschnittsgruppe(g);
    return nullptr;
  }
  return g;
}

Querschnitt* Read_Querschnitt(FILE* f) {
  SOLMEK_Elementkopf h{};
  if (!f || !Read_Elementkopf(f, &kSolmekQuerschnitt, &h)) return nullptr;
  Querschnitt* q = New_Querschnitt(0, 0);
  if (!q) return nullptr;
  q->kopf.nummer = h.nummer;
  q->kopf.intern = h.intern;
  // Takes a count and calls the reader that often. The returned pointers serve only as success
  // tests, because the readers have already inserted their elements into q.
  auto read_list = [&](auto read) {
    int n;
    if (!Xsolmek_Text_Read_Int(f, &n)) return false;
    for (int i = 0; i < n; ++i) {
      if (!read(f, q)) return false;
    }
    return true;
  };
  // Same order as in Write_Querschnitt. Reading stops behind the last group record, so whatever
  // follows in the stream is left for the caller.
  if (read_list(Read_Querschnittsknoten) && read_list(Read_Querschnittskante) &&
      read_list(Read_Spannungsdehnungslinie) && read_list(Read_Querschnittsgruppe)) {
    return q;
  }
  // Frees the elements inserted so far together with the section.
  Delete_Querschnitt(q);
  return nullptr;
}

// ---- Listing ----

void Dump_Querschnittsknoten(FILE* f, const Querschnittsknoten* k) {
  if (!f || !k) return;
  Dump_Elementkopf(f, k);
  Vuk_Fprintf(f, "     y = %.6g, z = %.6g\n", k->y, k->z);
}

void Dump_Querschnittskante(FILE* f, const Querschnittskante* e) {
  if (!f || !e) return;
  Dump_Elementkopf(f, e);
  // The listing shows the ends by user number, while the file stores their internal numbers.
  Vuk_Fprintf(f, "     type = %d, anf = %d, end = %d, stich = %.6g\n", e->typ,
              Get_Element_Nummer(e->anf), Get_Element_Nummer(e->end), e->stich);
}

void Dump_Spannungsdehnungslinie(FILE* f, const Spannungsdehnungslinie* l) {
  if (!f || !l) return;
  Dump_Elementkopf(f, l);
  // The type word is taken apart: the low 15 bits are the type, the top byte the function. 0x8001
  // gives type 1, function 0 and "extern".
  Vuk_Fprintf(f, "     typ = %d, fkt = %d (%s)\n", static_cast<int>(l->typ & 0x7fff),
              static_cast<int>(l->typ >> 24), (l->typ & kLinieVordefiniert) ? "extern" : "intern");
  Vuk_Fprintf(f, "     name = %s\n", l->name ? l->name : "???");
  // The labels belong to werte[0] to werte[7] by position, so they must be kept in step with the
  // order of those values. The last two of the ten are not listed.
  static const char* const kZeilen[8] = {
      "     betaD = %.6g (Druckfestigkeit in kN/m2)\n",
      "     betaZ = %.6g (Zugfestigkeit in kN/m2)\n",
      "     epsD = %.6g (Dehnung bei Erreichen der Druckfestigkeit in mm/m)\n",
      "     epsZ = %.6g (Dehnung bei Erreichen der Zugfestigkeit in mm/m)\n",
      "     epsu = %.6g (Grenzdehnung in mm/m)\n",
      "     epsV = %.6g (Vordehnung in mm/m)\n",
      "     exponent = %.6g (Exponent bis zum Erreichen der Rechenfestigkeit)\n",
      "     steigung = %.6g (Steigung ftd/fyk)\n",
  };
  for (int i = 0; i < 8; ++i) Vuk_Fprintf(f, kZeilen[i], l->werte[i]);
}

void Dump_Querschnittsgruppe(FILE* f, const Querschnittsgruppe* g) {
  if (!f || !g) return;
  Dump_Elementkopf(f, g);
  Dump_Elementkopf(f, g->linie);
  const int n = PtrArr_Count(g->elemente);
  switch (g->art) {
    case kPunktgruppe:
      Vuk_Fprintf(f, " Querschnittspunktgruppe mit %d Punkten:\n", n);
      for (int i = 0; i < n; ++i) {
        auto* b = static_cast<const Punktgruppe_Eintrag*>(g->elemente->items[i]);
        // The heading has already given the full count, so a skipped null entry leaves fewer lines
        // than announced.
        if (!b) continue;
        Vuk_Fprintf(f, " Flaeche %.6g bei ", b->flaeche);
        Dump_Elementkopf(f, b->knoten);
      }
      break;
    case kFlaechengruppe:
      Vuk_Fprintf(f, " Querschnittsflaeche mit %d Kanten:\n", n);
      for (int i = 0; i < n; ++i) Dump_Elementkopf(f, g->elemente->items[i]);
      break;
    case kKreisgruppe:
      Vuk_Fprintf(f, " Querschnittskreis mit Radius %.6g und ", g->radius);
      Dump_Elementkopf(f, g->mitte);
      break;
    case kLiniengruppe:
      Vuk_Fprintf(f, " Querschnittsliniengruppe mit %d Linien:\n", n);
      for (int i = 0; i < n; ++i) {
        auto* t = static_cast<const Liniengruppe_Eintrag*>(g->elemente->items[i]);
        if (!t) continue;
        Vuk_Fprintf(f, " Dicke %.6g bei ", t->dicke);
        Dump_Elementkopf(f, t->kante);
      }
      break;
    default:
      break;
  }
}

// Lists the four kinds in the order of the file. The number in each heading comes from the same
// count function that bounds the loop below it.
void Dump_Querschnitt(FILE* f, const Querschnitt* q) {
  if (!f || !q) return;
  Dump_Elementkopf(f, q);
  Vuk_Fprintf(f, " Groesste interne Elementnummer: %d\n", q->max_intern);
  Vuk_Fprintf(f, " *** %d Querschnittsknoten ***\n", Count_Querschnittsknoten(q));
  for (int i = 0; i < Count_Querschnittsknoten(q); ++i) {
    Dump_Querschnittsknoten(f, Get_Querschnittsknoten(q, i));
  }
  Vuk_Fprintf(f, " *** %d Querschnittskanten ***\n", Count_Querschnittskanten(q));
  for (int i = 0; i < Count_Querschnittskanten(q); ++i) {
    Dump_Querschnittskante(f, Get_Querschnittskante(q, i));
  }
  Vuk_Fprintf(f, " *** %d Spannungsdehnungslinien ***\n", Count_Spannungsdehnungslinien(q));
  for (int i = 0; i < Count_Spannungsdehnungslinien(q); ++i) {
    Dump_Spannungsdehnungslinie(f, Get_Spannungsdehnungslinie(q, i));
  }
  Vuk_Fprintf(f, " *** %d Querschnittsgruppen ***\n", Count_Querschnittsgruppen(q));
  for (int i = 0; i < Count_Querschnittsgruppen(q); ++i) {
    Dump_Querschnittsgruppe(f, Get_Querschnittsgruppe(q, i));
  }
}
