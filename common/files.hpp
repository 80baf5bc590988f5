// Files: channel 1 for the settings and palette files, and sprite files loaded into image tables.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "image_table.hpp"
#include "item_reader.hpp"
#include "numbers.hpp"
#include "text.hpp"

namespace quimbo {

enum class FileMode { Reading, Writing };

// Opens the named file on channel 1: for reading it must exist; for writing it is created or emptied.
void OpenFile(const Text& name, FileMode mode);

// The next item of the file open for reading, by the rules of ItemReader.
Text ReadItem();

// Writes the text and CR LF to the file open for writing.
void WriteLine(const Text& text);

// -1 when nothing more can be read from the file open for reading (its end, or an end-of-text
// character), otherwise 0.
Integer AtEndOfFile();

// Closes every open file, writing out what is buffered; a closed channel is left as it is.
void CloseFiles();

// Reads a sprite file into the table from `position`: a 7-byte header whose bytes 5-6 give the length of
// the data that follows, then that many bytes.
void LoadImageFile(const Text& name, ImageTable& table, long position);

}  // namespace quimbo
