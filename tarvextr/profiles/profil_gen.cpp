#include "tarvextr/profiles/profil_gen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

constexpr double kProfilGenPi = 3.141592653589793;

// One piece of a section added (sign +1) or taken away (-1), with what the
// section values need: area, centroid, second moments about its own
// centroid, and ∫|z| dA, ∫|y| dA about the section's axes through the
// origin (the plastic moduli of a doubly symmetric section).
struct Piece {
  double sign, A, y, z, Iy_own, Iz_own, abs_z, abs_y;
};

// ∫|u| over a strip of width w from c - d/2 to c + d/2 along u.
double Abs_Moment(double w, double c, double d) {
  const double lo = c - d / 2, hi = c + d / 2;
  if (lo >= 0 || hi <= 0) return w * d * std::fabs(c);
  return w * (lo * lo + hi * hi) / 2;
}

// A rectangle w wide (along y) and d deep (along z) centred at (y, z).
Piece Rect(double sign, double y, double z, double w, double d) {
  return {sign, w * d, y, z, w * d * d * d / 12, d * w * w * w / 12, Abs_Moment(w, z, d), Abs_Moment(d, y, w)};
}

// The fillet between two walls meeting at a right angle: the square r x r
// at the corner (y, z), reaching towards (dy, dz) = (±1, ±1), less its
// quarter circle. Its centroid lies e from both walls; its second moment
// about a wall is r⁴(1 - 5π/16).
Piece Spandrel(double sign, double y, double z, double dy, double dz, double r) {
  const double A = r * r * (1 - kProfilGenPi / 4);
  const double e = r * (10 - 3 * kProfilGenPi) / (3 * (4 - kProfilGenPi));
  const double I_own = r * r * r * r * (1 - 5 * kProfilGenPi / 16) - A * e * e;
  const double yc = y + dy * e, zc = z + dz * e;
  return {sign, A, yc, zc, I_own, I_own, A * std::fabs(zc), A * std::fabs(yc)};
}

struct Sums {
  double A = 0, Iy = 0, Iz = 0, Wply = 0, Wplz = 0;
  void Add(const Piece& p) {
    A += p.sign * p.A;
    Iy += p.sign * (p.Iy_own + p.A * p.z * p.z);
    Iz += p.sign * (p.Iz_own + p.A * p.y * p.y);
    Wply += p.sign * p.abs_z;
    Wplz += p.sign * p.abs_y;
  }
};

// I or H section with root fillets, centred at the origin (cm).
Sums I_Section(double h, double b, double tw, double tf, double r) {
  Sums s;
  s.Add(Rect(1, 0, (h - tf) / 2, b, tf));
  s.Add(Rect(1, 0, -(h - tf) / 2, b, tf));
  s.Add(Rect(1, 0, 0, tw, h - 2 * tf));
  for (double sy : {-1.0, 1.0})
    for (double sz : {-1.0, 1.0}) s.Add(Spandrel(1, sy * tw / 2, sz * (h / 2 - tf), sy, -sz, r));
  return s;
}

// A rectangle h deep and b wide with corners rounded by r, added or taken away.
void Rounded_Rect(Sums* s, double sign, double h, double b, double r) {
  s->Add(Rect(sign, 0, 0, b, h));
  if (r <= 0) return;
  for (double sy : {-1.0, 1.0})
    for (double sz : {-1.0, 1.0}) s->Add(Spandrel(-sign, sy * b / 2, sz * h / 2, -sy, -sz, r));
}

bool Parse_Number(const std::string& text, double* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  *out = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(*out);
}

std::vector<std::string> Split(const std::string& line, char sep) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, sep)) cells.push_back(cell);
  if (!line.empty() && line.back() == sep) cells.emplace_back();
  return cells;
}

bool Valid_Name(const std::string& name) {
  if (name.empty() || name.size() >= static_cast<size_t>(kProfilNameSize)) return false;
  for (unsigned char c : name)
    if (c <= ' ' || c >= 0x7F || (c >= 'a' && c <= 'z')) return false;
  return true;
}

void Put_Le32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

bool Read_Profil_Nennmasse(const std::string& text, std::vector<Profil_Nennmasse>* rows, std::string* error) {
  rows->clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool heading = false;
  auto fail = [&](const std::string& why) {
    *error = "profil.csv line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (!heading) {
      if (line.rfind("name,", 0) != 0) return fail("heading line expected");
      heading = true;
      continue;
    }
    const std::vector<std::string> c = Split(line, ',');
    if (c.size() != 9) return fail("9 columns expected");
    Profil_Nennmasse row{};
    row.name = c[0];
    if (!Valid_Name(row.name)) return fail("bad name '" + row.name + "'");
    if (c[1].size() != 1 || std::strchr("DKR", c[1][0]) == nullptr) return fail("letter D, K or R expected");
    row.letter = c[1][0];
    double* dims[5] = {&row.h, &row.b, &row.s, &row.t, &row.r};
    for (int i = 0; i < 5; ++i)
      if (!Parse_Number(c[2 + i], dims[i]) || *dims[i] < 0) return fail("bad dimension '" + c[2 + i] + "'");
    if (!(row.h > 0 && row.b > 0 && row.s > 0 && row.t > 0)) return fail("dimensions must be positive");
    if (row.letter == 'D' && !(2 * row.t < row.h && row.s < row.b)) return fail("plates do not fit");
    if (row.letter != 'D' && !(2 * row.t < std::min(row.h, row.b))) return fail("wall does not fit");
    if (row.letter == 'R' && !(row.r > row.t && row.r <= std::min(row.h, row.b) / 2))
      return fail("corner radius out of range");
    if (c[7].empty() || c[8].empty()) return fail("standard and table expected");
    row.standard = c[7];
    row.table = c[8];
    rows->push_back(row);
  }
  if (!heading) {
    *error = "profil.csv: no heading line";
    return false;
  }
  return true;
}

void Calc_Profil_Nennwerte(const Profil_Nennmasse& row, double v[kProfilWerte]) {
  std::fill(v, v + kProfilWerte, 0.0);
  const double h = row.h / 10, b = row.b / 10, s = row.s / 10, t = row.t / 10, r = row.r / 10;
  double A = 0, Iy = 0, Iz = 0, Wply = 0, Wplz = 0, It = 0, Iw = 0, r1 = 0, r2 = 0;
  if (row.letter == 'D') {
    const Sums q = I_Section(h, b, s, t, r);
    A = q.A, Iy = q.Iy, Iz = q.Iz, Wply = q.Wply, Wplz = q.Wplz;
    // Torsion constant with the fillets' bulb (D1, α1) and warping constant of
    // a doubly symmetric I section.
    const double alpha1 = (s / t) * (0.145 + 0.1 * r / t);
    const double D1 = ((t + r) * (t + r) + s * (r + s / 4)) / (2 * r + t);
    It = 2.0 / 3 * b * t * t * t + (h - 2 * t) * s * s * s / 3 + 2 * alpha1 * std::pow(D1, 4) - 0.42 * std::pow(t, 4);
    Iw = t * b * b * b * (h - t) * (h - t) / 24;
    r1 = r;
  } else if (row.letter == 'K') {
    const double d = h - 2 * t;
    A = kProfilGenPi / 4 * (h * h - d * d);
    Iy = Iz = kProfilGenPi / 64 * (std::pow(h, 4) - std::pow(d, 4));
    Wply = Wplz = (h * h * h - d * d * d) / 6;
    It = 2 * Iy;
  } else {
    // Hot-finished hollow sections: inner corner radius t (EN 10210-2).
    const double ri = t;
    Sums q;
    Rounded_Rect(&q, 1, h, b, r);
    Rounded_Rect(&q, -1, h - 2 * t, b - 2 * t, ri);
    A = q.A, Iy = q.Iy, Iz = q.Iz, Wply = q.Wply, Wplz = q.Wplz;
    // Closed thin-walled cell along the wall's centre line (rounded by the mean radius).
    const double rc = (r + ri) / 2;
    const double perimeter = 2 * ((b - t) + (h - t)) - 2 * rc * (4 - kProfilGenPi);
    const double enclosed = (b - t) * (h - t) - rc * rc * (4 - kProfilGenPi);
    const double k = 2 * enclosed * t / perimeter;
    It = t * t * t * perimeter / 3 + 2 * k * enclosed;
    r1 = r, r2 = ri;
  }
  v[kProfilH] = h, v[kProfilB] = b, v[kProfilS] = s, v[kProfilT] = t, v[kProfilA] = A;
  v[6] = h / 2, v[7] = b / 2;
  v[kProfilIy] = v[kProfilI1] = Iy;
  v[kProfilIz] = v[kProfilI2] = Iz;
  v[kProfilW1a] = v[kProfilW1b] = Iy / (h / 2);
  v[kProfilWply] = v[kProfilWpl1] = Wply;
  v[kProfilW2a] = v[kProfilW2b] = Iz / (b / 2);
  v[kProfilWplz] = v[kProfilWpl2] = Wplz;
  v[kProfilIt] = It, v[kProfilIw] = Iw, v[kProfilR1] = r1, v[kProfilR2] = r2;
}

std::string Profil_Table_Bytes(const std::vector<Profil_Nennmasse>& given) {
  std::vector<const Profil_Nennmasse*> rows;
  for (const Profil_Nennmasse& r : given) rows.push_back(&r);
  // Byte order, a name that is a prefix of another first: std::string's own order.
  std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->name < b->name; });
  std::string out;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0 && rows[i]->name == rows[i - 1]->name) return {};
    std::string record(kProfilRecordSize, '\0');
    std::string name = rows[i]->name;
    name.resize(kProfilNameSize, ' ');
    record.replace(0, kProfilNameSize, name);
    double v[kProfilWerte];
    Calc_Profil_Nennwerte(*rows[i], v);
    for (int k = 0; k < kProfilWerte; ++k) {
      const float f = static_cast<float>(v[k]);
      uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      Put_Le32(record, kProfilNameSize + 4 * static_cast<size_t>(k), bits);
    }
    record.replace(kProfilCodeOffset, 4, std::string("   ") + rows[i]->letter);
    out += record;
  }
  return out;
}

std::string Anima_Bitmap_Bytes() {
  constexpr int kFrames = 18, kPitch = 63, kHeight = 63, kWidth = kFrames * kPitch;
  constexpr int kStride = (kWidth * 3 + 3) / 4 * 4;
  std::string bmp(54 + static_cast<size_t>(kStride) * kHeight, '\0');
  bmp[0] = 'B', bmp[1] = 'M';
  Put_Le32(bmp, 2, static_cast<uint32_t>(bmp.size()));
  Put_Le32(bmp, 10, 54);
  Put_Le32(bmp, 14, 40);
  Put_Le32(bmp, 18, kWidth);
  Put_Le32(bmp, 22, kHeight);
  bmp[26] = 1;   // planes
  bmp[28] = 24;  // bits per pixel
  Put_Le32(bmp, 34, static_cast<uint32_t>(kStride) * kHeight);
  // An I section turning by 10° a frame: after 18 frames it looks as at the start.
  for (int f = 0; f < kFrames; ++f) {
    const double angle = f * kProfilGenPi / kFrames, c = std::cos(angle), s = std::sin(angle);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kPitch; ++x) {
        const double dx = x - 30.5, dy = y - 30.5;
        const double u = c * dx + s * dy, w = -s * dx + c * dy;
        const bool flange = std::fabs(w) <= 22 && std::fabs(w) >= 15 && std::fabs(u) <= 18;
        const bool web = std::fabs(u) <= 4 && std::fabs(w) <= 22;
        const bool steel = x < 62 && y < 62 && (flange || web);
        const unsigned char rgb[3] = {static_cast<unsigned char>(steel ? 70 : 192),
                                      static_cast<unsigned char>(steel ? 90 : 192),
                                      static_cast<unsigned char>(steel ? 130 : 192)};
        const size_t at = 54 + static_cast<size_t>(kHeight - 1 - y) * kStride + static_cast<size_t>(f * kPitch + x) * 3;
        bmp[at] = static_cast<char>(rgb[2]), bmp[at + 1] = static_cast<char>(rgb[1]), bmp[at + 2] = static_cast<char>(rgb[0]);
      }
    }
  }
  return bmp;
}

bool Write_Profil_Data_Files(const std::string& csv_path, const std::string& dir, std::string* error) {
  auto read = [](const std::string& path, std::string* text) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text->append(buf, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
  };
  auto write = [](const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
  };
  std::string text;
  if (!read(csv_path, &text)) {
    *error = "cannot read " + csv_path;
    return false;
  }
  std::vector<Profil_Nennmasse> rows;
  if (!Read_Profil_Nennmasse(text, &rows, error)) return false;
  if (rows.size() > static_cast<size_t>(kProfilMaxRecords)) {
    *error = "more than " + std::to_string(kProfilMaxRecords) + " profiles";
    return false;
  }
  const std::string table = Profil_Table_Bytes(rows);
  if (table.empty()) {
    *error = "profile names must be unique";
    return false;
  }
  if (!write(dir + "/PROFIL", table) || !write(dir + "/Anima1.bmp", Anima_Bitmap_Bytes())) {
    *error = "cannot write into " + dir;
    return false;
  }
  return true;
}
