// readme: a German text about the game in text mode, page by page: any key turns to the next page, Escape
// or a key on the last page ends. The caller's mode, picture and palette come back at the end.
#include <cstdlib>
#include <string>
#include <string_view>

#include "pc/cp437.hpp"
#include "pc/journal.hpp"
#include "pc/screen_cells.hpp"
#include "pc/session.hpp"
#include "readme/pages.hpp"
#include "support/keys.hpp"
#include "support/program.hpp"
#include "support/saved_display.hpp"
#include "support/text_cells.hpp"

namespace {

constexpr int kLeft = 2;
constexpr int kFirstLine = 2;
constexpr int kFootRow = vpc::kTextRows - 1;

outside::SavedDisplay callersDisplay;

void DrawPage(vpc::Display& display, std::string_view page, int number, int pages) {
  for (int row = 1; row < kFootRow; ++row) vpc::BlankTextRow(display, row, outside::kNormalText);
  vpc::BlankTextRow(display, 0, outside::kTitleBar);
  outside::PutText(display, 0, 1, "QUIMBO - Spielanleitung", outside::kTitleBar);
  int row = kFirstLine;
  for (std::size_t at = 0; at < page.size(); ++row) {
    std::size_t end = std::min(page.find('\n', at), page.size());
    // The heading stands out from the text below it.
    std::uint8_t attribute = row == kFirstLine ? outside::kBrightText : outside::kNormalText;
    outside::PutText(display, row, kLeft, cp437::FromUtf8(page.substr(at, end - at)), attribute);
    at = end + 1;
  }
  std::string foot =
      "Seite " + std::to_string(number) + " von " + std::to_string(pages) + " · " +
      (number < pages ? "weiter mit einer beliebigen Taste, Esc beendet" : "Ende mit einer beliebigen Taste");
  vpc::BlankTextRow(display, kFootRow, outside::kTitleBar);
  outside::PutText(display, kFootRow, 1, cp437::FromUtf8(foot), outside::kTitleBar);
  outside::HideCursor(display);
}

}  // namespace

int main(int argc, char** argv) {
  vpc::Machine& pc = vpc::StartProgram(argc > 0 ? argv[0] : "", "");
  outside::SaveDisplay(pc.display, callersDisplay);
  outside::EnterTextMode(pc.display);
  std::span<const std::string_view> pages = outside::ReadmePages();
  const int count = static_cast<int>(pages.size());
  for (int number = 1; number <= count; ++number) {
    DrawPage(pc.display, pages[static_cast<std::size_t>(number - 1)], number, count);
    vpc::Journal("readme page " + std::to_string(number));
    if ((outside::WaitForKey() & 0xFF) == outside::kEscape) break;
  }
  vpc::RecordEnd(0);
  outside::RestoreDisplay(pc.display, callersDisplay);
  std::exit(0);
}
