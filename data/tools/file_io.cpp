/*
 * Reads and writes whole files in binary mode, so CR LF line ends pass through unchanged. Both
 * writers go through WriteRaw, which fills a temporary file and then renames it over the target;
 * ReadFile builds on ReadTextFile.
 */
#include "file_io.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace datatools {
namespace {

void WriteRaw(const std::string& path, const char* data, std::size_t size) {
  // The temporary file sits beside the target, so the rename normally stays within one file
  // system.
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(path + ": cannot create file");
    out.write(data, static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so a full disk may show up only here. The check must come after
    // it and before the rename.
    out.close();
    if (!out) {
      std::remove(temp.c_str());
      throw std::runtime_error(path + ": cannot write file");
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    throw std::runtime_error(path + ": cannot replace file");
  }
}

}  // namespace

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open file");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error(path + ": cannot read file");
  return text;
}

Bytes ReadFile(const std::string& path) {
  const std::string text = ReadTextFile(path);
  return Bytes(text.begin(), text.end());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  WriteRaw(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void WriteTextFile(const std::string& path, const std::string& text) { WriteRaw(path, text.data(), text.size()); }

}  // namespace datatools
