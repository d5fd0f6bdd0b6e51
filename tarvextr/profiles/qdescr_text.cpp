/*
 * Turns cross-section descriptors into text and back, changes their kind and keeps their links to
 * imported sections in step with the list. Static name series and tube ranges sit underneath: a
 * stored series number and position select a profile name, and two tube positions select a
 * diameter and a wall thickness. Change_Descriptor_Kind picks a name from them and lets the
 * profile table fill in the rest, or keeps the present dimensions as parametric ones. The tube
 * functions share the same positions, so what the lists show, Parse_Tube_Name finds and
 * Find_Tube_Profil looks up agree. The import functions at the end purge unused entries before
 * they write anything.
 */
#include "tarvextr/profiles/qdescr_text.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "itools/textfile.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukfmt.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/profiles/profil_internal.h"
#include "tarvextr/profiles/qimport.h"
#include "tarvextr/profiles/qimport_liro.h"
#include "tarvextr/profiles/qimport_xprt.h"

namespace {

// One selection list: a static array of names and its length. Positions run from 0 to count - 1.
struct Serie {
  const char* const* names;
  int count;
};

// The profile series of the selection lists, each sorted by character code
// as the names stand in the profile table. Series 4, 5 and 8 hold the
// shipped HE, IPE and MSH profiles; of the others only the names known by
// the program's lists.
constexpr const char* kSerie1[] = {"1/2I300", "1/2IPE600"};
constexpr const char* kSerie2[] = {"C150X51X12.2", "C380X86X74"};
constexpr const char* kSerie3[] = {"DIL100", "DIL600"};
// Character order, not size order: '0' sorts below 'A', so HE1000A comes before HE100A and
// position 1 is HE1000B. Descriptors store positions into these arrays, so inserting, removing or
// reordering a name changes what a stored series_pos selects.
constexpr const char* kSerie4[] = {
    "HE1000A", "HE1000B", "HE1000M", "HE100A", "HE100B", "HE100M", "HE120A", "HE120B", "HE120M", "HE140A",
    "HE140B", "HE140M", "HE160A", "HE160B", "HE160M", "HE180A", "HE180B", "HE180M", "HE200A", "HE200B",
    "HE200M", "HE220A", "HE220B", "HE220M", "HE240A", "HE240B", "HE240M", "HE260A", "HE260B", "HE260M",
    "HE280A", "HE280B", "HE280M", "HE300A", "HE300B", "HE300M", "HE320A", "HE320B", "HE320M", "HE340A",
    "HE340B", "HE340M", "HE360A", "HE360B", "HE360M", "HE400A", "HE400B", "HE400M", "HE450A", "HE450B",
    "HE450M", "HE500A", "HE500B", "HE500M", "HE550A", "HE550B", "HE550M", "HE600A", "HE600B", "HE600M",
    "HE650A", "HE650B", "HE650M", "HE700A", "HE700B", "HE700M", "HE800A", "HE800B", "HE800M", "HE900A",
    "HE900B", "HE900M",
};
// IPE80 stands last for the same reason: its '8' sorts above the '1' to '6' that follow IPE in the
// other names.
constexpr const char* kSerie5[] = {
    "IPE100", "IPE120", "IPE140", "IPE160", "IPE180", "IPE200", "IPE220", "IPE240", "IPE270", "IPE300",
    "IPE330", "IPE360", "IPE400", "IPE450", "IPE500", "IPE550", "IPE600", "IPE80",
};
constexpr const char* kSerie6[] = {"L20X3"};
constexpr const char* kSerie7[] = {"M100X100X19.3", "M100X100X20.5", "M100X100X24.2"};
constexpr const char* kSerie8[] = {
    "MSH100X100X10.0", "MSH100X100X4.0", "MSH100X100X5.0", "MSH100X100X6.3", "MSH100X100X8.0",
    "MSH100X50X3.2", "MSH100X50X4.0", "MSH100X50X5.0", "MSH100X50X6.3", "MSH100X50X8.0", "MSH100X60X3.6",
    "MSH100X60X4.0", "MSH100X60X5.0", "MSH100X60X6.3", "MSH100X60X8.0", "MSH120X120X10.0", "MSH120X120X12.5",
    "MSH120X120X5.0", "MSH120X120X6.3", "MSH120X120X8.0", "MSH120X60X3.6", "MSH120X60X4.0", "MSH120X60X5.0",
    "MSH120X60X6.3", "MSH120X60X8.0", "MSH120X80X10.0", "MSH120X80X4.0", "MSH120X80X5.0", "MSH120X80X6.3",
    "MSH120X80X8.0", "MSH140X140X10.0", "MSH140X140X12.5", "MSH140X140X5.0", "MSH140X140X6.3",
    "MSH140X140X8.0", "MSH140X80X10.0", "MSH140X80X4.0", "MSH140X80X5.0", "MSH140X80X6.3", "MSH140X80X8.0",
    "MSH150X100X10.0", "MSH150X100X12.5", "MSH150X100X4.0", "MSH150X100X5.0", "MSH150X100X6.3",
    "MSH150X100X8.0", "MSH150X150X10.0", "MSH150X150X12.5", "MSH150X150X16.0", "MSH150X150X5.0",
    "MSH150X150X6.3", "MSH150X150X8.0", "MSH160X160X10.0", "MSH160X160X12.5", "MSH160X160X16.0",
    "MSH160X160X5.0", "MSH160X160X6.3", "MSH160X160X8.0", "MSH160X80X10.0", "MSH160X80X12.5", "MSH160X80X4.0",
    "MSH160X80X5.0", "MSH160X80X6.3", "MSH160X80X8.0", "MSH180X100X10.0", "MSH180X100X12.5", "MSH180X100X4.0",
    "MSH180X100X5.0", "MSH180X100X6.3", "MSH180X100X8.0", "MSH180X180X10.0", "MSH180X180X12.5",
    "MSH180X180X16.0", "MSH180X180X6.3", "MSH180X180X8.0", "MSH200X100X10.0", "MSH200X100X12.5",
    "MSH200X100X16.0", "MSH200X100X4.0", "MSH200X100X5.0", "MSH200X100X6.3", "MSH200X100X8.0",
    "MSH200X120X10.0", "MSH200X120X12.5", "MSH200X120X6.3", "MSH200X120X8.0", "MSH200X200X10.0",
    "MSH200X200X12.5", "MSH200X200X16.0", "MSH200X200X6.3", "MSH200X200X8.0", "MSH220X220X10.0",
    "MSH220X220X12.5", "MSH220X220X16.0", "MSH220X220X6.3", "MSH220X220X8.0", "MSH250X150X10.0",
    "MSH250X150X12.5", "MSH250X150X16.0", "MSH250X150X5.0", "MSH250X150X6.3", "MSH250X150X8.0",
    "MSH250X250X10.0", "MSH250X250X12.5", "MSH250X250X16.0", "MSH250X250X6.3", "MSH250X250X8.0",
    "MSH260X180X10.0", "MSH260X180X12.5", "MSH260X180X16.0", "MSH260X180X6.3", "MSH260X180X8.0",
    "MSH260X260X10.0", "MSH260X260X12.5", "MSH260X260X16.0", "MSH260X260X8.0", "MSH300X200X10.0",
    "MSH300X200X12.5", "MSH300X200X16.0", "MSH300X200X6.3", "MSH300X200X8.0", "MSH300X300X10.0",
    "MSH300X300X12.5", "MSH300X300X16.0", "MSH300X300X8.0", "MSH350X250X10.0", "MSH350X250X12.5",
    "MSH350X250X16.0", "MSH350X250X6.3", "MSH350X250X8.0", "MSH350X350X10.0", "MSH350X350X12.5",
    "MSH350X350X16.0", "MSH350X350X8.0", "MSH400X200X10.0", "MSH400X200X12.5", "MSH400X200X16.0",
    "MSH400X200X8.0", "MSH400X400X10.0", "MSH400X400X12.5", "MSH400X400X16.0", "MSH400X400X20.0",
    "MSH40X40X2.6", "MSH40X40X3.2", "MSH40X40X4.0", "MSH40X40X5.0", "MSH450X250X10.0", "MSH450X250X12.5",
    "MSH450X250X16.0", "MSH450X250X8.0", "MSH500X300X10.0", "MSH500X300X12.5", "MSH500X300X16.0",
    "MSH500X300X20.0", "MSH50X30X2.6", "MSH50X30X3.2", "MSH50X30X4.0", "MSH50X30X5.0", "MSH50X50X2.6",
    "MSH50X50X3.2", "MSH50X50X4.0", "MSH50X50X5.0", "MSH50X50X6.3", "MSH60X40X2.6", "MSH60X40X3.2",
    "MSH60X40X4.0", "MSH60X40X5.0", "MSH60X40X6.3", "MSH60X60X2.6", "MSH60X60X3.2", "MSH60X60X4.0",
    "MSH60X60X5.0", "MSH60X60X6.3", "MSH60X60X8.0", "MSH70X70X3.2", "MSH70X70X3.6", "MSH70X70X4.0",
    "MSH70X70X5.0", "MSH70X70X6.3", "MSH70X70X8.0", "MSH80X40X3.2", "MSH80X40X4.0", "MSH80X40X5.0",
    "MSH80X40X6.3", "MSH80X40X8.0", "MSH80X80X3.2", "MSH80X80X3.6", "MSH80X80X4.0", "MSH80X80X5.0",
    "MSH80X80X6.3", "MSH80X80X8.0", "MSH90X50X3.6", "MSH90X50X4.0", "MSH90X50X5.0", "MSH90X50X6.3",
    "MSH90X50X8.0", "MSH90X90X3.6", "MSH90X90X4.0", "MSH90X90X5.0", "MSH90X90X6.3", "MSH90X90X8.0",
};
constexpr const char* kSerie9[] = {"S100X70X11.5",  "S200X100X27.4", "S250X120X37.8",
                                   "S310X125X47.3", "S310X125X52",   "S75X60X8.5"};
constexpr const char* kSerie10[] = {"T100", "T120", "T140", "T20",  "T25",  "T30",  "T35",  "T40",  "T45", "T50",
                                    "T60",  "T70",  "T80",  "T90",  "TB30", "TB35", "TB40", "TB50", "TB60"};
constexpr const char* kSerie11[] = {"U100", "U120", "U140", "U160", "U180",   "U200", "U220",   "U240",
                                    "U260", "U280", "U30",  "U300", "U30X15", "U320", "U350",   "U380",
                                    "U40",  "U400", "U40X20", "U50", "U50X25", "U60",  "U65",    "U80"};
constexpr const char* kSerie12[] = {"W130X130X23.8"};
constexpr const char* kSerie13[] = {"Z100", "Z120", "Z140", "Z160", "Z30", "Z40", "Z50", "Z60", "Z80"};

// Takes the count from the array's type, so a series that gains a name needs no second number
// changed.
template <size_t N>
constexpr Serie Of(const char* const (&names)[N]) {
  return {names, static_cast<int>(N)};
}
// Indexed directly by series number. Slot 0 is a placeholder without names, so that series 1 to 13
// need no offset; it must not be used to pick a name. Serie_For_Kind returns numbers from 1 to 13,
// and each of those series has at least one name.
constexpr Serie kSerien[14] = {{nullptr, 0}, Of(kSerie1),  Of(kSerie2),  Of(kSerie3),  Of(kSerie4),
                               Of(kSerie5),  Of(kSerie6),  Of(kSerie7),  Of(kSerie8),  Of(kSerie9),
                               Of(kSerie10), Of(kSerie11), Of(kSerie12), Of(kSerie13)};

// Kept as text because the selection list shows these strings as they are; the searches convert
// them with atof. A thickness position is an index into this array for whichever diameter, which
// is why the ranges below can share it.
constexpr const char* kThicknesses[kTubeThicknesses] = {
    "1.0",  "1.2",  "1.4",  "1.6",  "1.8",  "2.0",  "2.3",  "2.6",  "2.9",  "3.2",  "3.6",  "4.0",  "4.5",
    "5.0",  "5.6",  "6.3",  "7.1",  "8.0",  "8.8",  "10.0", "11.0", "12.5", "14.2", "16.0", "17.5", "20.0",
    "22.2", "25.0", "28.0", "30.0", "32.0", "36.0", "40.0", "45.0", "50.0", "55.0", "60.0", "65.0"};

// One outer diameter and the wall thicknesses it comes in. The range includes both ends, so it
// holds last - first + 1 thicknesses.
struct Tube_Diameter {
  const char* text;
  int first, last;  // positions in kThicknesses
};
// Example: position 28 is 114.3 with the range 5 to 30, which means the thicknesses 2.0 to 32.0,
// 26 of them. All ranges together make 1237 tubes, the value of kMaxTubes, so a changed range or a
// new diameter must be carried over to that limit.
constexpr Tube_Diameter kDiameters[kTubeDiameters] = {
    {"10.2", 0, 7},    {"13.5", 0, 10},   {"16.0", 0, 11},   {"17.2", 0, 12},   {"19.0", 0, 13},
    {"20.0", 0, 13},   {"21.3", 0, 13},   {"25.0", 0, 15},   {"26.9", 0, 16},   {"30.0", 0, 16},
    {"31.8", 0, 17},   {"33.7", 0, 17},   {"38.0", 0, 18},   {"42.4", 1, 19},   {"44.5", 1, 20},
    {"48.3", 1, 21},   {"51.0", 1, 22},   {"54.0", 1, 22},   {"57.0", 1, 23},   {"60.3", 1, 23},
    {"63.5", 2, 23},   {"70.0", 3, 24},   {"73.0", 3, 24},   {"76.1", 3, 25},   {"82.5", 3, 26},
    {"88.9", 3, 27},   {"101.6", 5, 28},  {"108.0", 5, 29},  {"114.3", 5, 30},  {"127.0", 5, 31},
    {"133.0", 5, 31},  {"139.7", 5, 32},  {"152.4", 5, 33},  {"159.0", 5, 33},  {"168.3", 8, 34},
    {"177.8", 8, 35},  {"193.7", 8, 36},  {"219.1", 9, 37},  {"244.5", 9, 37},  {"273.0", 9, 37},
    {"298.5", 9, 37},  {"323.9", 9, 37},  {"355.6", 9, 37},  {"406.4", 10, 37}, {"457.0", 10, 37},
    {"508.0", 10, 37}, {"559.0", 12, 37}, {"610.0", 12, 37}, {"660.0", 12, 37}, {"711.0", 12, 30},
    {"762.0", 12, 31}, {"813.0", 12, 32}, {"864.0", 12, 32}, {"914.0", 12, 32}, {"1016.0", 12, 32}};

// At most this many tubes follow each other in the profile table.
constexpr int kMaxTubes = 1237;

// Compares numbers that were read from text in different precisions: 114.3 read as float is not
// equal to 114.3 from atof. The tolerance stays unambiguous because neighbouring diameters differ
// by at least 1.0 and neighbouring thicknesses by at least 0.2.
bool Near(double a, double b) { return std::fabs(a - b) < 0.01; }

// The two numbers of a tube name "R<D>X<t>"; false when it is none.
bool Tube_Numbers(const char* name, double* d, double* t) {
  // The trailing %c catches leftover text: "R114.3X5" converts two values and passes, "R114.3X5A"
  // converts three and fails. The results are assigned only on success, so a failed call leaves
  // the caller's numbers untouched.
  float a, b;
  char rest;
  return std::sscanf(name, "R%fX%f%c", &a, &b, &rest) == 2 && (*d = a, *t = b, true);
}

// Series that suit a table profile of the kind; the first is taken when the
// present series is none of them.
int Serie_For_Kind(int kind, int series) {
  // Keeps the user's series if the kind allows it, otherwise takes the first of the list. For kind
  // 0, series 4 stays 4, while series 8 becomes 5. The order of the numbers after the first has no
  // effect.
  auto keep = [series](std::initializer_list<int> suits) {
    for (int s : suits)
      if (s == series) return series;
    return *suits.begin();
  };
  // Kinds 1, 4 and 5 have a single series, so the present one does not matter there. The default
  // branch serves kind 5; the caller passes only 0 to 5.
  switch (kind) {
    case 0: return keep({5, 3, 4, 7, 9, 12});
    case 1: return 8;
    case 2: return keep({2, 11});
    case 3: return keep({10, 1});
    case 4: return 6;
    default: return 13;
  }
}

}  // namespace

int Write_Querschnitt_Descriptor(FILE* f, const Querschnitt_Descriptor* d) {
  if (!f || !d) return 0;
  // Once a write fails, ok stays false and the && chains skip the later writes. The text written
  // up to then remains in the file, so a caller that gets 0 has an incomplete record.
  bool ok = Vuk_Fprintf(f, "%d %d %d\n", d->kind, d->material, d->caller_code) >= 0;
  // The order of these ten is the file format. It must match the pointer array in
  // Read_Querschnitt_Descriptor, since the values carry no labels and a swap would load without an
  // error.
  const int words[10] = {d->parametric, d->series,        d->series_pos, d->tapered,    d->series_pos2,
                         d->profile_index, d->reserved_a, d->turned,     d->reserved_b, d->reserved_c};
  for (int w : words) ok = ok && Vuk_Fprintf(f, " %d", w) >= 0;
  ok = ok && Vuk_Fprintf(f, "\n") >= 0;
  for (const double* block : {d->extra, d->start, d->end}) {
    for (int i = 0; i < 10; ++i) ok = ok && Vuk_Fprintf(f, " %lf", block[i]) >= 0;
    ok = ok && Vuk_Fprintf(f, "\n") >= 0;
  }
  // Write_Quoted_String reports success with 0, unlike the formatted writes around it, where a
  // negative result means failure.
  ok = ok && Write_Quoted_String(f, d->name) == 0 && Vuk_Fprintf(f, "\n") >= 0;
  // The entry is stored as its position in the list, not as a pointer. The number is therefore
  // only meaningful together with a list in the same order as at the time of writing.
  ok = ok && Vuk_Fprintf(f, "%d\n", Get_QImport_Index(d->import_entry)) >= 0;
  return ok ? 1 : 0;
}

int Read_Querschnitt_Descriptor(FILE* f, Querschnitt_Descriptor* d) {
  if (!f || !d) return 0;
  // Values go straight into d as they are read, so after a return of 0 the descriptor can be a mix
  // of new and old fields and should be discarded.
  if (std::fscanf(f, " %d%d%d", &d->kind, &d->material, &d->caller_code) != 3) return 0;
  int* words[10] = {&d->parametric,    &d->series,     &d->series_pos, &d->tapered,    &d->series_pos2,
                    &d->profile_index, &d->reserved_a, &d->turned,     &d->reserved_b, &d->reserved_c};
  for (int* w : words)
    if (std::fscanf(f, " %d", w) != 1) return 0;
  for (double* block : {d->extra, d->start, d->end})
    for (int i = 0; i < 10; ++i)
      if (std::fscanf(f, " %lf", &block[i]) != 1) return 0;
  // A NUL byte would cut the name (one that leads it would leave it empty).
  char name[kQuotedNameSize];
  const int length = Read_Quoted_Name(f, name);
  // The length is tested first, so a zero or negative result returns before the cast to size_t.
  if (length <= 0 || std::strlen(name) != static_cast<size_t>(length)) return 0;
  Copy_String_Fixed(name, d->name, sizeof d->name, 0);
  int position = 0;
  if (std::fscanf(f, " %d", &position) != 1) return 0;
  // Position 0 stands for no import and is not looked up. The pointer is replaced without giving
  // back a reference that d may have held, so that remains the caller's task.
  d->import_entry = position != 0 ? Get_QImport_Entry(position) : nullptr;
  // An unknown position is an error only for an imported section, which has nothing else to
  // describe it. With other kinds the descriptor loads with a null entry.
  if (d->kind == kDescriptorImport && position != 0 && !d->import_entry) return 0;
  // Taken as the last step, so that none of the failing returns above leaves a reference behind
  // that nobody gives back.
  Add_QImport_Refcount(d->import_entry, 1);
  return 1;
}

int Change_Descriptor_Kind(int new_kind, Querschnitt_Descriptor* d) {
  if (!d) return 0;
  // Changes nothing but the kind, so name, dimensions and parametric keep what they had.
  if (new_kind == kDescriptorImport) {
    d->kind = kDescriptorImport;
    return 1;
  }
  // Worked out before kind and parametric are overwritten below. An imported section does not
  // count as a table profile, so it takes the parametric way for kinds 0 to 5.
  const bool table = !d->parametric && d->kind != kDescriptorImport;
  if (d->series_pos == kSeriesPosDatabase && (new_kind == 6 || new_kind == 10)) {
    d->series = new_kind == 6 ? 4096 : 4097;
    return 1;
  }
  Querschnitt_Abmessungen start, end;
  // Reads the dimensions while the descriptor still has its old kind. Only the parametric end of
  // the function uses them.
  Get_Descriptor_Abmessungen(d, &start, &end);
  // Kind 6 comes here from a parametric or imported section too, since it depends only on the two
  // tube positions. Kinds 0 to 5 need a table profile; otherwise they become parametric.
  if ((table && new_kind >= 0 && new_kind <= 5) || new_kind == 6) {
    if (new_kind == 6) {
      char name[36];
      Find_Tube_Profil(d->series_pos, d->series_pos2, name);
      Copy_String_Fixed(name, d->name, sizeof d->name, 0);
    } else {
      d->series = Serie_For_Kind(new_kind, d->series);
      const Serie& s = kSerien[d->series];
      // Limits the position to the chosen series, because it may stem from a longer one: 500 in
      // series 8 with its 201 names gives 200, and -2 gives 0. Only the local copy is limited;
      // d->series_pos is not written here.
      const int pos = d->series_pos < 0 ? 0 : d->series_pos >= s.count ? s.count - 1 : d->series_pos;
      Copy_String_Fixed(s.names[pos], d->name, sizeof d->name, 0);
    }
    // These fields turn the descriptor back into a plain table profile, whatever it was before.
    // The new name has to be in place before Update_Descriptor_From_Profil, which completes the
    // descriptor from it.
    d->kind = 0;
    d->parametric = 0;
    d->tapered = 0;
    Update_Descriptor_From_Profil(d);
    return 1;
  }
  // Kind and parametric are set before the dimensions are put back, since where a dimension is
  // stored depends on the kind: a tube's diameter in start[0] moves to start[3] for kind 7.
  d->kind = new_kind;
  d->parametric = 1;
  Put_Descriptor_Abmessungen(d, &start, &end);
  return 1;
}

int Find_Tube_Profil(int diameter_pos, int thickness_pos, char* name_out) {
  if (!name_out) return 0;
  // Set first, so that each early return below leaves the placeholder in name_out.
  std::strcpy(name_out, " ??? ");
  if (diameter_pos < 0 || diameter_pos >= kTubeDiameters) return 0;
  const Tube_Diameter& dia = kDiameters[diameter_pos];
  // The range is checked per diameter: position 4 is a thickness in the list, but 114.3 starts at
  // 5.
  if (thickness_pos < dia.first || thickness_pos > dia.last) return 0;
  const double D = std::atof(dia.text), t = std::atof(kThicknesses[thickness_pos]);
  int count = 0;
  FILE* f = Open_Profil_Table(&count);
  if (!f) return 0;
  int found = 0;
  const int first = First_Profil_From(f, count, "R");
  char name[kProfilNameSize];
  // Walks the run of tubes that starts at the first "R" record and stops at the first name that
  // cannot be read or is no tube. Record numbers start at 1, hence n <= count.
  for (int n = first; n <= count && n < first + kMaxTubes && !found; ++n) {
    double d_n, t_n;
    if (!Read_Profil_Name(f, n, name) || !Tube_Numbers(name, &d_n, &t_n)) break;
    // Compared as numbers, because the spellings differ: the lists say "5.0" where the table's
    // name is "R114.3X5".
    if (Near(d_n, D) && Near(t_n, t)) {
      std::strcpy(name_out, name);
      found = 1;
    }
  }
  std::fclose(f);
  return found;
}

int Parse_Tube_Name(const char* name, int* diameter_pos, int* range_pos, int* thickness_pos) {
  int dp = -1, rp = -1, tp = -1;
  if (name && name[0] == 'R') {
    std::string text = name + 1;
    // With the X turned into a blank, "%f%f" reads both numbers. Text after the second number is
    // ignored, so this is more lenient than Tube_Numbers.
    for (char& c : text)
      if (c == 'X') c = ' ';
    float d, t;
    if (std::sscanf(text.c_str(), "%f%f", &d, &t) == 2) {
      for (int i = 0; i < kTubeDiameters && dp < 0; ++i)
        if (Near(std::atof(kDiameters[i].text), d)) dp = i;
      if (dp >= 0) {
        // Searches only the range of the diameter found. For "R114.3X5" that gives thickness
        // position 13 and range position 13 - 5 = 8. A thickness outside the range leaves both at
        // -1, while the diameter position is still reported.
        for (int k = kDiameters[dp].first; k <= kDiameters[dp].last && tp < 0; ++k)
          if (Near(std::atof(kThicknesses[k]), t)) tp = k, rp = k - kDiameters[dp].first;
      }
    }
  }
  // Each output may be null if the caller does not need it.
  if (diameter_pos) *diameter_pos = dp;
  if (range_pos) *range_pos = rp;
  if (thickness_pos) *thickness_pos = tp;
  return tp >= 0 ? 1 : 0;
}

void Clamp_Tube_Positions(int* diameter_pos, int* thickness_pos, int* range_pos) {
  if (!diameter_pos || !thickness_pos) return;
  // The diameter is limited first because the thickness range depends on it. Positions 100 and 40
  // become 54 and 32, with a range position of 32 - 12 = 20.
  if (*diameter_pos < 0) *diameter_pos = 0;
  if (*diameter_pos >= kTubeDiameters) *diameter_pos = kTubeDiameters - 1;
  const Tube_Diameter& dia = kDiameters[*diameter_pos];
  if (*thickness_pos < dia.first) *thickness_pos = dia.first;
  if (*thickness_pos > dia.last) *thickness_pos = dia.last;
  if (range_pos) *range_pos = *thickness_pos - dia.first;
}

void Fill_Tube_Diameter_List(int /*sheet*/, int control) {
  // Appended in table order, so in a list that was empty before, the row equals the diameter
  // position.
  for (const Tube_Diameter& d : kDiameters) Fill_Stringlist_of_PS(control, BLACK_CI, d.text);
}

void Fill_Tube_Thickness_List(int diameter_pos, int /*sheet*/, int control) {
  if (diameter_pos < 0 || diameter_pos >= kTubeDiameters) return;
  // Row 0 shows the first thickness of the range, so in a list that was empty before, the row is
  // the range position and not the thickness position.
  for (int k = kDiameters[diameter_pos].first; k <= kDiameters[diameter_pos].last; ++k)
    Fill_Stringlist_of_PS(control, BLACK_CI, kThicknesses[k]);
}

int Get_Flat_Bar_Sides(const Querschnitt_Descriptor* d, double x, double* first, double* second) {
  double a = 0.0, b = 0.0;
  int result = 0;
  if (d && !d->parametric && d->kind != kDescriptorImport && Get_Profil_Descriptor_Type(d->name) == 10) {
    float f[kProfilWerte];
    char code[5];
    const int index = Find_Profil(d->name, f, code);
    // The index found by name must equal the stored one. If the table has changed or the
    // descriptor was not updated after a new name, the sides count as unknown and the result is 0.
    if (index > 0 && index == d->profile_index) {
      a = d->turned ? f[1] : f[0];
      b = d->turned ? f[0] : f[1];
      result = 1;
    }
  } else if (d && d->parametric && d->kind == 10) {
    // Linear between start and end: 20 and 30 at x = 0.5 give 25. Without a taper the weight is 0
    // and the start values apply. x is not limited, so values outside 0 to 1 extrapolate.
    const double w = d->tapered ? x : 0.0;
    a = (1.0 - w) * d->start[0] + w * d->end[0];
    b = (1.0 - w) * d->start[1] + w * d->end[1];
    result = 1;
  }
  if (first) *first = a;
  if (second) *second = b;
  return result;
}

int Reload_QImport_Sections() {
  // The list must be read before the exchange file is written, because that file is produced from
  // the list.
  Read_QImport_GRQ_File(-1);
  Write_Querschnittsdatei();
  return 1;
}

int Store_QImport_Sections() {
  // Positions of imported sections are stable only after the purge.
  Free_Unused_QImport_Sections();
  // Both files are written after the purge and with no change to the list in between, so they
  // agree on the positions.
  Write_QImport_GRQ_File(-1);
  Write_Querschnittsdatei();
  return 1;
}

int Edit_Descriptor_Import(Querschnitt_Descriptor* desc) {
  if (!desc || desc->kind != kDescriptorImport) return 0;
  QImport_Entry* old = desc->import_entry;
  // Three outcomes: the same entry, another entry, or null when nothing came back.
  QImport_Entry* back = Edit_QImport_Section(1, old);
  // Also true when both are null, which is why old is tested before the merge.
  if (back == old) {
    // Edited in place: an equal entry takes its references, ours with them.
    if (old) desc->import_entry = Merge_QImport_Duplicate(old);
  } else if (back) {
    QImport_Entry* kept = Merge_QImport_Duplicate(back);
    // When the new section equals the old one, the merge can return old, whose reference the
    // descriptor already holds; counting again would keep the entry alive for good. Otherwise the
    // new entry is counted first and the old one released after.
    if (kept != old) {
      desc->import_entry = Add_QImport_Refcount(kept, 1);
      Add_QImport_Refcount(old, -1);
    }
  }
  // Must follow the counting above: an entry just returned has no reference of its own and would
  // be dropped. The old entry goes here if this descriptor was its last user.
  Free_Unused_QImport_Sections();
  Write_Querschnittsdatei();
  return 1;
}
