#include "show_pcx.hpp"

#include "buffers.hpp"
#include "costs.hpp"
#include "dos_file.hpp"
#include "pc/clock.hpp"
#include "pc/journal.hpp"
#include "pcx_decode.hpp"
#include "runtime_error.hpp"
#include "screen.hpp"

namespace pcxview {

void ShowPcx(const std::string& name) {
  Buffer data = AllocateBuffer(kDataBufferBytes);
  if (!data) RaiseRuntimeError(kNoMemory);

  DosFile file;
  vpc::Charge(vpc::cost::kFileOpen);
  if (int error = OpenReadOnly(file, name.substr(0, kNameCharacters)); error != 0) RaiseRuntimeError(error);
  vpc::Charge(cost::kFileStep);
  if (int error = SeekFile(file, kHeaderBytes); error != 0) RaiseRuntimeError(error);
  std::uint32_t length = 0;
  vpc::Charge(cost::kFileStep);
  if (int error = FileLength(file, length); error != 0) RaiseRuntimeError(error);
  // Everything behind the header, whatever its length, in a buffer of its size. For a file shorter than the
  // header the count wraps round to more than is left, and the read fails.
  std::uint32_t count = length - static_cast<std::uint32_t>(kHeaderBytes);
  if (length >= kHeaderBytes && count > data.size) {
    data = {};
    data = AllocateBuffer(count);
    if (!data) RaiseRuntimeError(kNoMemory);
  }
  if (int error = ReadBlock(file, data.Span(), count); error != 0) RaiseRuntimeError(error);
  vpc::Charge(vpc::cost::kFileByte * count);
  vpc::Charge(vpc::cost::kFileOpen);
  if (int error = CloseFile(file); error != 0) RaiseRuntimeError(error);

  Buffer picture = AllocateBuffer(kPictureBytes);
  if (!picture) RaiseRuntimeError(kNoMemory);
  Picture pixels(picture.bytes.get(), kPictureBytes);

  SetGraphicsMode();
  ClearScreen();
  std::span<const std::uint8_t> supplied(data.bytes.get(), count);
  Decoded decoded = DecodePixels(supplied, pixels);
  vpc::Charge(cost::kDecodePixel * decoded.written);
  if (auto palette = FindPalette(supplied, decoded.consumed)) LoadPalette(*palette);
  CopyToScreen(pixels);
  vpc::Journal("show " + vpc::Quoted(name));
}  // the picture buffer goes first, then the data buffer

}  // namespace pcxview
