/*
 * Writes the display to disk in the form its current mode calls for: graphics through libpng,
 * anything else as the text from TextScreen. Script events call WriteSnapshot directly, while a
 * program's end comes through TakeEndSnapshot, which adds a number to the name. A failed write
 * costs a line on standard error and the caller goes on.
 */
#include "snapshot.hpp"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "cp437.hpp"
#include "session.hpp"

namespace vpc {
namespace {

bool WritePng(const Display& display, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to here, so a failure in a png call below ends in this
  // cleanup.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  for (int i = 0; i < 256; ++i) {
    // 6-bit DAC values widened so that 63 becomes 255.
    auto widen = [](std::uint8_t v) { return static_cast<png_byte>((v << 2) | (v >> 4)); };
    // A palette value of 32 becomes 128 | 2 = 130.
    colours[i] = {widen(display.palette[i][0]), widen(display.palette[i][1]), widen(display.palette[i][2])};
  }
  png_set_PLTE(png, info, colours, 256);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y) {
    png_write_row(png, display.frame + y * kScreenWidth);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // fclose writes out what is still buffered, so a full disk may show only now.
  return std::fclose(file) == 0;
}

}  // namespace

std::string TextScreen(const Display& display) {
  std::string out;
  for (const auto& row : display.text) {
    std::string line;
    for (const auto& cell : row) line += static_cast<char>(cell[0] == 0 ? ' ' : cell[0]);
    // For a row of blanks the search gives npos, and npos + 1 is 0, so the whole line goes.
    line.erase(line.find_last_not_of(' ') + 1);
    out += cp437::ToUtf8(line);
    out += '\n';
  }
  return out;
}

void WriteSnapshot(const Display& display, const std::string& pathWithoutExtension) {
  bool ok;
  if (display.mode.load() == Mode::Graphics) {
    ok = WritePng(display, pathWithoutExtension + ".png");
  } else {
    std::ofstream file(pathWithoutExtension + ".txt", std::ios::binary);
    file << TextScreen(display);
    ok = static_cast<bool>(file);
  }
  if (!ok) std::fprintf(stderr, "cannot write the snapshot %s\n", pathWithoutExtension.c_str());
}

void TakeEndSnapshot(std::string_view name) {
  const char* dir = std::getenv("VPC_SNAPSHOTS");
  if (dir == nullptr || *dir == '\0') return;
  // The counter is shared by the session and fetch_add returns its old value: at a count of 4 this
  // snapshot is 005-, and a program ending at the same moment gets 006-.
  std::uint32_t number = Pc().session.snapshots.fetch_add(1) + 1;
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%03u-", number);
  WriteSnapshot(Pc().display, std::string(dir) + "/" + prefix + std::string(name));
}

}  // namespace vpc
