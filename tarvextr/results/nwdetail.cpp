/*
 * Reads blocks of option words from a run file into one table for points and one for nodes, and
 * looks the records up by window index. Every reader starts with Begin_Read, looks for its keyword
 * line and then parses either line by line (Next_Line, Line) or word by word across lines
 * (Word_Int). Tables, defaults and flags share one static Detail_State, so a new read replaces the
 * former result. The run's points and nodes must be loaded first, because each record is bound to
 * a run index while it is read. Record pointers into the tables end with the next read or clear.
 */
#include "tarvextr/results/nwdetail.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "itools/textfile.h"
#include "platform/vukstate.h"
#include "vuklib/txb.h"
#include "tarvextr/results/nwpoints.h"

namespace {

// words[0] is the index, the other 17 fill options[0] to options[16]; options[17] stays 0 from the
// value initialisation.
Detail_Record Make_Default(const int32_t (&words)[18]) {
  Detail_Record r{};
  r.index = words[0];
  for (int i = 1; i < 18; ++i) r.options[i - 1] = words[i];
  return r;
}

// The point and node defaults differ in options[6], options[15] and options[16]. options[8], which
// raises the flags in the line readers, is 0 in both.
constexpr int32_t kPointDefault[18] = {-1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 2, 1, 1, 1, 1, 1, 1, 1};
constexpr int32_t kNodeDefault[18] = {-1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 2, 1, 1, 1, 1, 1, 0, 0};

struct Detail_State {
  std::vector<Detail_Record> points, nodes;
  Detail_Record point_default = Make_Default(kPointDefault);
  Detail_Record node_default = Make_Default(kNodeDefault);
  bool point_flag = false, node_flag = false;
};

// A Detail_Record has no destructor, so its text must be freed before the table is cleared.
void Nwdetail_Free_Texts(std::vector<Detail_Record>& table) {
  for (Detail_Record& r : table) Free_Text(r.text);
  table.clear();
}

// A local static is built on first use, so the order of static initialisation across files does
// not matter.
Detail_State& Nwdetail_S() {
  static Detail_State s;
  return s;
}

// The texts go first: assigning a fresh state would only drop the pointers to them.
const int kNwdetailReset = Register_State_Reset([] {
  Nwdetail_Free_Texts(Nwdetail_S().points);
  Nwdetail_Free_Texts(Nwdetail_S().nodes);
  Nwdetail_S() = Detail_State{};
});

// One line of white-space separated words.
struct Line {
  std::vector<std::string> words;
  size_t at = 0;
  // Takes the next word whole or fails: "12a" is refused and *v keeps its value. The word is used
  // up even on failure, so the following call reads the one after it.
  bool Int(int32_t* v, int base) {
    if (at >= words.size()) return false;
    const char* s = words[at++].c_str();
    char* end = nullptr;
    errno = 0;
    const long x = std::strtol(s, &end, base);
    if (end == s || *end || errno || x < INT32_MIN || x > INT32_MAX) return false;
    *v = static_cast<int32_t>(x);
    return true;
  }
  bool Double(double* v) {
    if (at >= words.size()) return false;
    const char* s = words[at++].c_str();
    char* end = nullptr;
    *v = std::strtod(s, &end);
    return end != s && !*end;
  }
};

// The next line (long lines are read whole); false at the end of the file.
bool Next_Line(FILE* f, Line* line) {
  std::string text;
  int c;
  while ((c = std::fgetc(f)) != EOF && c != '\n') text.push_back(static_cast<char>(c));
  // A last line without a line break still counts; only an end of file with nothing before it ends
  // the reading.
  if (c == EOF && text.empty()) return false;
  line->words.clear();
  line->at = 0;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::strchr(" \t\r\f\v", text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !std::strchr(" \t\r\f\v", text[i])) ++i;
    if (i > start) line->words.emplace_back(text, start, i - start);
  }
  return true;
}

// A count on a line of its own (blank lines skipped, as " %d" would);
// counts the rest of the file cannot hold (two bytes a line) fail.
bool Read_Count(FILE* f, long size, int32_t* count) {
  Line line;
  while (Next_Line(f, &line)) {
    if (line.words.empty()) continue;
    // Further words on the count's line are ignored.
    if (!line.Int(count, 10)) return false;
    const long at = std::ftell(f);
    if (*count < 0) *count = 0;
    // With 10 bytes left, at most 10 / 2 + 1 = 6 lines are accepted. This bounds the reserve calls
    // of the readers, which take the count from the file.
    return at >= 0 && *count <= (size - at) / 2 + 1;
  }
  return false;
}

// w option words ("%i": decimal, 0x hexadecimal, 0 octal); unreadable ones 0.
void Read_Options(Line& line, int w, Detail_Record* r) {
  for (int i = 0; i < w; ++i) {
    int32_t v = 0;
    // A line with fewer than w words gives 0 for the missing ones, while options from w on keep
    // the default already in r. The caller must hold w to at most 18.
    r->options[i] = line.Int(&v, 0) ? v : 0;
  }
}

}  // namespace

Detail_Record Default_Detailpoint_Record() { return Make_Default(kPointDefault); }
Detail_Record Default_Detailnode_Record() { return Make_Default(kNodeDefault); }

void Clear_Detail_Records() {
  Nwdetail_Free_Texts(Nwdetail_S().points);
  Nwdetail_Free_Texts(Nwdetail_S().nodes);
}

namespace {

// Step one of every reader: empty tables, flags from the run's EX numbers,
// the defaults given.
void Begin_Read(const Detail_Record* point_default, const Detail_Record* node_default) {
  Detail_State& s = Nwdetail_S();
  Clear_Detail_Records();
  // The flags start from the EX numbers; the line readers can raise them afterwards but do not
  // lower them.
  s.node_flag = Run_Nodes_With_EX() > 0;
  s.point_flag = Run_Points_With_EX() > 0;
  // A default given here also serves later reads, until another one replaces it or the state is
  // reset.
  if (point_default) s.point_default = *point_default;
  if (node_default) s.node_default = *node_default;
}

// Size of the file for the count checks; the position is kept. -1 fails.
long File_Size(FILE* f) {
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(f);
  if (std::fseek(f, here, SEEK_SET) != 0) return -1;
  return size;
}

// Node lines: number, `values` numbers read and not kept, word count, words.
bool Read_Node_Lines(FILE* f, long size, int values) {
  Detail_State& s = Nwdetail_S();
  int32_t count = 0;
  if (!Read_Count(f, size, &count)) return false;
  s.nodes.reserve(static_cast<size_t>(count));
  Line line;
  for (int32_t n = 0; n < count; ++n) {
    if (!Next_Line(f, &line)) return false;
    Detail_Record r = s.node_default;
    // A record must not share the default's text, since each table frees the texts of its records.
    r.text = nullptr;
    int32_t number = 0, w = 0;
    if (!line.Int(&number, 10)) return false;
    for (int j = 0; j < values; ++j) {
      double ignored = 0;
      if (!line.Double(&ignored)) return false;
    }
    if (!line.Int(&w, 10)) w = 0;
    // A count such as 25 or -1 reads 18 words. A missing or unreadable count has become 0 and
    // fails below, as does a written 0.
    if (w > 18 || w < 0) w = 18;
    if (w == 0) return false;
    Read_Options(line, w, &r);
    r.index = Find_NW_Node_By_Number(number);
    // The line has been read in full, so dropping the record leaves the next line in place.
    if (r.index < 0) continue;
    // Nodes raise their flag by word 9 or word 18, points by word 9 alone.
    if (r.options[8] || r.options[17]) s.node_flag = true;
    s.nodes.push_back(r);
  }
  return true;
}

// Point lines: member, `coordinates` numbers (20 kept), word count, words.
bool Read_Point_Lines(FILE* f, long size, int coordinates) {
  Detail_State& s = Nwdetail_S();
  int32_t count = 0;
  if (!Read_Count(f, size, &count)) return false;
  s.points.reserve(static_cast<size_t>(count));
  Line line;
  for (int32_t n = 0; n < count; ++n) {
    if (!Next_Line(f, &line)) return false;
    Detail_Record r = s.point_default;
    r.text = nullptr;
    int32_t member = 0, w = 0;
    double c[20] = {};
    if (!line.Int(&member, 10)) return false;
    for (int j = 0; j < coordinates; ++j) {
      double v = 0;
      if (!line.Double(&v)) return false;
      // Coordinates beyond 20 must still be numbers, but are not kept.
      if (j < 20) c[j] = v;
    }
    // Unlike in node lines, a negative word count fails here.
    if (!line.Int(&w, 10) || w <= 0) return false;
    if (w > 18) w = 18;
    Read_Options(line, w, &r);
    r.index = Find_NW_Point_Nearest(member, c);
    if (r.index < 0) continue;
    if (r.options[8]) s.point_flag = true;
    s.points.push_back(r);
  }
  return true;
}

// A section of the split block opens with a line holding 0.
bool Read_Section_Zero(FILE* f, long size) {
  int32_t zero = -1;
  return Read_Count(f, size, &zero) && zero == 0;
}

// The next white-space separated word of the stream (as fscanf's " %d"
// would take it, across lines); false at the end of the file.
bool Next_Word(FILE* f, std::string* word) {
  word->clear();
  int c;
  while ((c = std::fgetc(f)) != EOF && std::strchr(" \t\r\n\f\v", c)) {
  }
  while (c != EOF && !std::strchr(" \t\r\n\f\v", c)) {
    // Longer words are cut to 64 characters but read to their end, so the rest is not taken for a
    // new word.
    if (word->size() < 64) word->push_back(static_cast<char>(c));
    c = std::fgetc(f);
  }
  return !word->empty();
}

// Goes through Line::Int so that stream words obey the same whole-word and range checks as words
// of a line. An unreadable word is used up too.
bool Word_Int(FILE* f, int32_t* v, int base) {
  Line one;
  one.words.emplace_back();
  return Next_Word(f, &one.words[0]) && one.Int(v, base);
}

}  // namespace

int Read_Detailpoints(FILE* f, const char* key, const Detail_Record* point_default,
                      const Detail_Record* node_default) {
  return Read_Detailpoints_Split(f, key, Nearest_Coordinates(), point_default, nullptr, 0, node_default);
}

int Read_Detailpoints_Split(FILE* f, const char* point_key, int coordinates,
                            const Detail_Record* point_default, const char* node_key,
                            int node_values, const Detail_Record* node_default) {
  // Runs before any test of file or key, so records of an earlier read do not survive a missing
  // block.
  Begin_Read(point_default, node_default);
  if (!node_key || !*node_key) {
    if (!f || !Find_Keyword_Line(f, point_key ? point_key : "DETAILPOINTS", 1)) return 1;
    const long size = File_Size(f);
    // The single block holds a node count and node lines, then a point count and point lines, with
    // no opening 0 and no values in the node lines.
    if (size < 0 || !Read_Node_Lines(f, size, 0)) return 0;
    return Read_Point_Lines(f, size, std::max(coordinates, 0)) ? 1 : 0;
  }
  if (!f || !Find_Keyword_Line(f, node_key, 1)) return 1;
  const long size = File_Size(f);
  if (size < 0 || !Read_Section_Zero(f, size) || !Read_Node_Lines(f, size, std::max(node_values, 0)))
    return 0;
  // The point section is optional: without a key of its own, or with one that is not found, the
  // nodes read so far are the result.
  if (!point_key || !*point_key || std::strcmp(point_key, node_key) == 0 ||
      !Find_Keyword_Line(f, point_key, 1))
    return 1;
  if (!Read_Section_Zero(f, size)) return 0;
  return Read_Point_Lines(f, size, std::max(coordinates, 0)) ? 1 : 0;
}

int Read_Controlpoints(FILE* f, const char* key, int point_set, const Detail_Record* point_default,
                       int node_set, const Detail_Record* node_default) {
  Detail_State& s = Nwdetail_S();
  Begin_Read(point_default, node_default);
  if (!f || !Find_Keyword_Line(f, key ? key : "CONTROLPOINTS", 1)) return 1;
  const long size = File_Size(f);
  int32_t version = 0;
  if (size < 0 || !Word_Int(f, &version, 10) || version > 1) return 0;
  std::string word;
  for (;;) {
    int32_t set = 0, count = 0;
    if (!Word_Int(f, &set, 10)) return 0;
    // Only a set number of 0 or less ends the block with success; a file that stops before it
    // fails at the read above.
    if (set <= 0) return 1;
    if (!Word_Int(f, &count, 10)) return 0;
    const long at = std::ftell(f);
    if (count < 0) count = 0;
    // An entry takes more than two bytes: counts the file cannot hold fail.
    if (at < 0 || count > (size - at) / 2 + 1) return 0;
    // Groups of other sets get no table but are parsed all the same, to keep the stream in step.
    // If both set numbers are equal, the points win.
    std::vector<Detail_Record>* table =
        set == point_set ? &s.points : set == node_set ? &s.nodes : nullptr;
    if (table) table->reserve(table->size() + static_cast<size_t>(count));
    for (int32_t n = 0; n < count; ++n) {
      Detail_Record r = table == &s.nodes ? s.node_default : s.point_default;
      r.text = nullptr;
      int32_t number = 0, first = 0, second = 0, further = 0, w = 0;
      if (!Word_Int(f, &number, 10) || !Word_Int(f, &first, 10) || !Word_Int(f, &second, 10) ||
          !Word_Int(f, &further, 10) || !Next_Word(f, &word))
        return 0;
      char* end = nullptr;
      const float position = std::strtof(word.c_str(), &end);
      if (end == word.c_str() || *end) return 0;
      bool whole = false;
      // From here r owns the text until it is pushed into a table, so each way out before that has
      // to free it.
      r.text = Read_Text_Block(f, &whole);
      if (!whole || !Word_Int(f, &w, 10)) {
        Free_Text(r.text);
        return 0;
      }
      if (w > 18 || w < 0) w = 18;
      // A word count of 0 is allowed here and leaves all options at the default.
      for (int i = 0; i < w; ++i) {
        int32_t v = 0;
        r.options[i] = Word_Int(f, &v, 0) ? v : 0;
      }
      r.set = set;
      r.number = number;
      // Any non-zero flag counts: 0 and 1 give 2, 1 and 1 give 3.
      r.kind_bits = (first ? 1 : 0) | (second ? 2 : 0);
      r.further = further;
      r.position = position;
      if (table == &s.points) {
        // Only the first coordinate is given, the other 19 are 0.
        double c[20] = {position};
        r.index = Find_Point_Nearest(number, c);
      } else if (table) {
        r.index = Find_Node_By_Number(number);
      }
      if (!table || r.index < 0) {
        Free_Text(r.text);
        continue;
      }
      table->push_back(r);
    }
  }
}

// The tables hold run indices, so the window offset is added first: index 2 at offset 10 looks for
// 12. If several records carry the same index, the first one read is returned.
const Detail_Record* Get_Detailpoint_Record(int index) {
  const int wanted = index + Window_Point_Offset();
  for (const Detail_Record& r : Nwdetail_S().points)
    if (r.index == wanted) return &r;
  return &Nwdetail_S().point_default;
}

const Detail_Record* Get_Detailnode_Record(int index) {
  const int wanted = index + Window_Node_Offset();
  for (const Detail_Record& r : Nwdetail_S().nodes)
    if (r.index == wanted) return &r;
  return &Nwdetail_S().node_default;
}

int Count_Detailpoint_Records() { return static_cast<int>(Nwdetail_S().points.size()); }
int Count_Detailnode_Records() { return static_cast<int>(Nwdetail_S().nodes.size()); }
int Detail_Point_Flag() { return Nwdetail_S().point_flag ? 1 : 0; }
int Detail_Node_Flag() { return Nwdetail_S().node_flag ? 1 : 0; }
