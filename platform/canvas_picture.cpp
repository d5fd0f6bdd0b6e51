// Pictures on the screen (uncompressed BMP files, as the desktop's picture
// calls take them) and the screen written out as PNG.
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/canvas_internal.h"
#include "platform/transcript.h"
#include "platform/vukenv.h"
#include "platform/vukpath.h"

namespace canvas_internal {
namespace {

// Built byte by byte, so neither the alignment of p nor the byte order of the machine matters: 28
// 00 00 00 gives 40. The casts come before the shifts so that a high top byte is not shifted into
// the sign of an int.
uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

// Checks every size against the data before reading what depends on it. pic is written only after
// the last check, so a false return leaves it as it was.
bool Decode_Bmp(const unsigned char* data, size_t size, Picture* pic) {
  if (!data || size < 54 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t offset = Le32(&data[10]);
  const uint32_t header = Le32(&data[14]);
  // Compared without adding, so a huge size cannot wrap around.
  if (header < 40 || header > size - 14) return false;
  const int32_t width = static_cast<int32_t>(Le32(&data[18]));
  const int32_t raw_height = static_cast<int32_t>(Le32(&data[22]));
  const int bpp = Le16(&data[28]);
  const uint32_t compression = Le32(&data[30]);
  uint32_t colours = Le32(&data[46]);
  // The bounds also keep the later arithmetic in range: the height can be negated, and stride *
  // height stays at or below 65536 * 16384.
  if (width <= 0 || width > 16384 || raw_height == 0 || raw_height < -16384 || raw_height > 16384) {
    return false;
  }
  // Compression 3 is let through for 32 bits only, and its pixels are then read in the same blue,
  // green, red order as plain ones; the colour masks are not looked at.
  if (compression != 0 && !(compression == 3 && bpp == 32)) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
  const bool top_down = raw_height < 0;
  const int height = top_down ? -raw_height : raw_height;
  std::vector<uint32_t> table;
  if (bpp <= 8) {
    // A count of 0 stands for the full table, 256 entries at 8 bits; a count above that is cut to
    // it. A smaller count is kept and gives a shorter table.
    if (colours == 0 || colours > (1u << bpp)) colours = 1u << bpp;
    const size_t at = 14 + header;
    if (at + 4ull * colours > size) return false;
    for (uint32_t i = 0; i < colours; ++i) {
      const unsigned char* p = &data[at + 4 * i];
      // Table entries are stored blue, green, red and a fourth byte, which is dropped.
      table.push_back(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
    }
  }
  // Rows are padded to whole groups of 4 bytes: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 =
  // 3 groups, so 12 bytes instead of 9.
  const size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
  // The offset is tested first, so that size - offset cannot wrap below zero. The last row must be
  // there with its padding.
  if (offset > size || stride * height > size - offset) return false;
  pic->width = width;
  pic->height = height;
  pic->rgb.assign(static_cast<size_t>(width) * height, 0);
  for (int row = 0; row < height; ++row) {
    const unsigned char* line = &data[offset + stride * (top_down ? row : height - 1 - row)];
    for (int col = 0; col < width; ++col) {
      uint32_t v = 0;
      if (bpp == 24 || bpp == 32) {
        const unsigned char* p = line + static_cast<size_t>(col) * (bpp / 8);
        v = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
      } else {
        const size_t bit = static_cast<size_t>(col) * bpp;
        // The leftmost pixel sits in the highest bits. At 4 bits, column 0 shifts by 4 and column
        // 1 by 0; at 1 bit, column 0 shifts by 7.
        const unsigned index = (line[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        // An index past a shortened table gives black instead of a read beyond its end.
        v = index < table.size() ? table[index] : 0;
      }
      pic->rgb[static_cast<size_t>(row) * width + col] = v;
    }
  }
  return true;
}

namespace {

// The picture of a BMP file, decoded once and kept while the file keeps
// its inode, size and time; null when it cannot be read or decoded.
const Picture* Read_Bmp(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  const long long mtime_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  auto& cache = State().pictures;
  auto it = cache.find(path);
  // All three marks must match; a file replaced by one of equal size still differs in inode or
  // time and is decoded again.
  if (it != cache.end() && it->second.inode == st.st_ino && it->second.size == st.st_size &&
      it->second.mtime_ns == mtime_ns) {
    return &it->second.picture;
  }
  // Files above 64 MiB count as unreadable, before memory for them is taken.
  if (st.st_size > (64 << 20)) return nullptr;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  std::vector<unsigned char> data(static_cast<size_t>(st.st_size));
  const size_t n = std::fread(data.data(), 1, data.size(), f);
  std::fclose(f);
  // A short read leaves fewer bytes than stat promised; Decode_Bmp must see only those really
  // read.
  data.resize(n);
  Picture pic;
  if (!Decode_Bmp(data.data(), data.size(), &pic)) return nullptr;
  // The slot is touched only after decoding succeeded. The returned pointer leads into the map,
  // where adding other paths does not move it, but a later decode of the same path replaces the
  // picture behind it.
  Cached_Picture& slot = cache[path];
  slot.inode = st.st_ino;
  slot.size = st.st_size;
  slot.mtime_ns = mtime_ns;
  slot.picture = std::move(pic);
  return &slot.picture;
}

// The file of a picture name: as named, else in the desktop's DATA
// directory.
const Picture* Load_Picture(const char* name) {
  if (!name || !*name) return nullptr;
  // The DATA directory is tried not only when the file is absent here but also when it is there
  // and cannot be decoded.
  if (const Picture* pic = Read_Bmp(Vuk_Find_Path(name))) return pic;
  const char* data_dir = VUKGetEnv("DATA");
  if (!data_dir) return nullptr;
  const std::string joined = Vuk_Join_Path(data_dir, name);
  return Read_Bmp(Vuk_Find_Path(joined));
}

// A grey frame with its diagonals where a picture could not be read.
void Draw_Missing(int x1, int y1, int x2, int y2) {
  const uint32_t grey = 0x808080;
  Draw_Line_Pixels(x1, y1, x2, y1, grey, false);
  Draw_Line_Pixels(x2, y1, x2, y2, grey, false);
  Draw_Line_Pixels(x2, y2, x1, y2, grey, false);
  Draw_Line_Pixels(x1, y2, x1, y1, grey, false);
  Draw_Line_Pixels(x1, y1, x2, y2, grey, false);
  Draw_Line_Pixels(x1, y2, x2, y1, grey, false);
}

// The picture, or null after saying in the transcript that it is missing
// (so that a batch run shows a missing data file).
const Picture* Load_Picture_Or_Say(const char* name) {
  const Picture* found = Load_Picture(name);
  if (!found) Transcript_Event("picture", std::string("PICTURE MISSING ") + (name ? name : ""));
  return found;
}

// Scales by picking the nearest source pixel at or before each target position, without blending.
// With whole set, the source corners passed in are ignored. The caller must hold the screen lock,
// since State is used here and in Read_Bmp.
void Draw_Picture(const char* name, int sx1, int sy1, int sx2, int sy2, bool whole, int x1, int y1,
                  int x2, int y2, int red, int green, int blue) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const Picture* found = Load_Picture_Or_Say(name);
  if (!found) {
    Draw_Missing(x1, y1, x2, y2);
    return;
  }
  const Picture& pic = *found;
  if (whole) {
    sx1 = 0;
    sy1 = 0;
    sx2 = pic.width - 1;
    sy2 = pic.height - 1;
  }
  if (sx1 > sx2) std::swap(sx1, sx2);
  if (sy1 > sy2) std::swap(sy1, sy2);
  // Corners outside the picture move to its edge: columns 12 to 20 of a picture 10 wide both
  // become 9, and that one column is stretched over the target.
  sx1 = Clamp(sx1, 0, pic.width - 1);
  sx2 = Clamp(sx2, 0, pic.width - 1);
  sy1 = Clamp(sy1, 0, pic.height - 1);
  sy2 = Clamp(sy2, 0, pic.height - 1);
  // One negative component switches transparency off; the key built below from the clamped values
  // is then not used.
  const bool keyed = red >= 0 && green >= 0 && blue >= 0;
  const uint32_t key = uint32_t(Clamp(red, 0, 255)) << 16 | uint32_t(Clamp(green, 0, 255)) << 8 |
                       uint32_t(Clamp(blue, 0, 255));
  const Canvas_State& s = State();
  // Both corners are inclusive, hence the + 1, which also keeps the divisors at 1 or more.
  // Widening to long comes before the subtraction, so far-apart corners do not overflow an int
  // where long is wider.
  const long tw = static_cast<long>(x2) - x1 + 1, th = static_cast<long>(y2) - y1 + 1;
  const long sw = sx2 - sx1 + 1, sh = sy2 - sy1 + 1;
  // Only the visible part is walked, but positions are still measured from y1 and x1, so the clip
  // cuts the picture without changing its scale.
  for (long ty = std::max<long>(y1, s.view_y1); ty <= std::min<long>(y2, s.view_y2); ++ty) {
    // Multiplied before dividing to keep the fraction: 10 source rows on 20 target rows give 19 *
    // 10 / 20 = 9 for the last one. The offset is at most th - 1, so py never passes sy2.
    const long py = sy1 + (ty - y1) * sh / th;
    for (long tx = std::max<long>(x1, s.view_x1); tx <= std::min<long>(x2, s.view_x2); ++tx) {
      const long px = sx1 + (tx - x1) * sw / tw;
      const uint32_t v = pic.rgb[static_cast<size_t>(py) * pic.width + px];
      // Only an exact match is left out; a colour one step away from the key is painted.
      if (keyed && v == key) continue;
      Put_Pixel(static_cast<int>(tx), static_cast<int>(ty), v);
    }
  }
}

}  // namespace
}  // namespace canvas_internal

using namespace canvas_internal;

void pxDrawTransparentDIB(const char* name, int x1, int y1, int x2, int y2, int mode, int flag,
                          int red, int green, int blue) {
  const Screen_Lock lock;
  Record("pxDrawTransparentDIB",
         {double(x1), double(y1), double(x2), double(y2), double(mode), double(flag), double(red),
          double(green), double(blue)},
         name ? name : "");
  // mode and flag go into the record but do not affect the drawing.
  Draw_Picture(name, 0, 0, 0, 0, true, x1, y1, x2, y2, red, green, blue);
}

void pxDrawPartialTransparentDIB(const char* name, int sx1, int sy1, int sx2, int sy2, int x1,
                                 int y1, int x2, int y2, int mode, int flag, int red, int green,
                                 int blue) {
  const Screen_Lock lock;
  Record("pxDrawPartialTransparentDIB",
         {double(sx1), double(sy1), double(sx2), double(sy2), double(x1), double(y1), double(x2),
          double(y2), double(mode), double(flag), double(red), double(green), double(blue)},
         name ? name : "");
  Draw_Picture(name, sx1, sy1, sx2, sy2, false, x1, y1, x2, y2, red, green, blue);
}

// Each output may be null. The pixels are copied, so the caller's vector does not depend on the
// cache; on false the outputs are left alone.
bool Vuk_Read_Picture(const char* name, int* width, int* height, std::vector<uint32_t>* rgb) {
  const Screen_Lock lock;
  const Picture* pic = Load_Picture_Or_Say(name);
  if (!pic) return false;
  if (width) *width = pic->width;
  if (height) *height = pic->height;
  if (rgb) *rgb = pic->rgb;
  return true;
}

namespace {

// The pixels (0x00RRGGBB) as an 8-bit RGB PNG. A run writes several screens;
// the fastest compression without row filters keeps each a few milliseconds
// instead of the tenth of a second of the default. 1, or 0 when the file
// cannot be written.
int Write_Png(const std::vector<uint32_t>& px, int width, int height, const char* path) {
  // Every row is read straight from px below, so a buffer smaller than the stated size is refused
  // before the file is created.
  if (width <= 0 || height <= 0 || px.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return 0;
  FILE* f = std::fopen(path, "wb");
  if (!f) return 0;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Created before setjmp, because a jump back out of libpng must not skip the construction or
  // destruction of a C++ object.
  std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
  bool ok = png && info;
  // With no error handler of its own, libpng reports an error by jumping back here with a nonzero
  // value, which leads to the else branch and from there to the common cleanup.
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      const uint32_t* p = px.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
      for (int x = 0; x < width; ++x) {
        row[3 * static_cast<size_t>(x)] = static_cast<unsigned char>(p[x] >> 16);
        row[3 * static_cast<size_t>(x) + 1] = static_cast<unsigned char>(p[x] >> 8);
        row[3 * static_cast<size_t>(x) + 2] = static_cast<unsigned char>(p[x]);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  } else {
    ok = false;
  }
  png_destroy_write_struct(&png, &info);
  // fclose stands first so that the file is closed even when ok is false; its result counts
  // because buffered data may fail to be written only then.
  return std::fclose(f) == 0 && ok ? 1 : 0;
}

// Gives an empty string when no snapshot directory is set, and then uses up no number. The lock
// must be held for the counter in State.
std::string Next_Snapshot_Path(std::string_view label) {
  const char* dir = std::getenv("VUK_SNAPSHOT_DIR");
  if (!dir || !*dir) return "";
  char number[16];
  // The counter rises before use, so the first file is 0001-. It is shared by all labels and keeps
  // names apart when a label repeats; a failed write still uses its number.
  std::snprintf(number, sizeof number, "%04d-", ++State().snapshots);
  return std::string(dir) + "/" + number + Vuk_Snapshot_Label(label) + ".png";
}

}  // namespace

int Vuk_Write_Screen_Png(const char* path) {
  const Screen_Lock lock;
  if (!path || !*path) return 0;
  const Canvas_State& s = State();
  // Pixels makes the screen blank at first use, so a picture taken before any drawing shows the
  // background.
  auto& px = Pixels();
  return Write_Png(px, s.width, s.height, path);
}

void Vuk_Keep_Screen_Seen() {
  const Screen_Lock lock;
  Canvas_State& s = State();
  // Only a run with snapshots writes the picture at the end; any other
  // would copy the whole screen before each wait for nothing.
  const char* dir = std::getenv("VUK_SNAPSHOT_DIR");
  if (!dir || !*dir) return;
  // Nothing drawn yet, or nothing drawn since the screen was last kept.
  if (s.pixels.empty() || s.serial == s.seen_serial) return;
  s.seen = s.pixels;
  // The size is kept with the pixels, since the screen may have another size when Vuk_End_Snapshot
  // writes them.
  s.seen_width = s.width;
  s.seen_height = s.height;
  s.seen_serial = s.serial;
}

// Writes the screen as last kept by Vuk_Keep_Screen_Seen, not as it stands now, so drawing after
// the last wait does not show.
std::string Vuk_End_Snapshot() {
  const Screen_Lock lock;
  Canvas_State& s = State();
  // Nothing was kept, so the present screen is written instead. Vuk_Snapshot takes the lock again,
  // which the same thread may do.
  if (s.seen.empty()) return Vuk_Snapshot("end");
  const std::string path = Next_Snapshot_Path("end");
  if (path.empty() || !Write_Png(s.seen, s.seen_width, s.seen_height, path.c_str())) return "";
  Transcript_Event("snapshot", Vuk_Program_Name(path));
  return path;
}

// Works byte by byte: "a/b c" becomes "a_b_c", and a character of two bytes becomes two
// underscores. Replacing the slash keeps the label a single part of the path.
std::string Vuk_Snapshot_Label(std::string_view label) {
  std::string out;
  for (char c : label) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    out += plain ? c : '_';
    // Tested after adding, so the result has at most 60 characters.
    if (out.size() >= 60) break;
  }
  return out.empty() ? "screen" : out;
}

// An empty result means either that snapshots are off or that writing failed. The transcript gets
// its line only once the file is written.
std::string Vuk_Snapshot(std::string_view label) {
  const Screen_Lock lock;
  const std::string path = Next_Snapshot_Path(label);
  if (path.empty() || !Vuk_Write_Screen_Png(path.c_str())) return "";
  Transcript_Event("snapshot", Vuk_Program_Name(path));
  return path;
}
