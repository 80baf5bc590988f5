#include "pcx_view_main.hpp"

#include <cstdio>
#include <string>

#include "pc/session.hpp"
#include "program_argument.hpp"
#include "runtime_error.hpp"
#include "show_pcx.hpp"

namespace pcxview {
namespace {

std::string BaseName(const char* path) {
  std::string name = path != nullptr ? path : "";
  if (auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  return name;
}

}  // namespace

int PcxViewMain(int argc, char** argv) {
  vpc::StartProgram(BaseName(argc > 0 ? argv[0] : nullptr), "");
  try {
    ShowPcx(ProgramArgument(CommandTail(argc, argv)) + ".PCX");
  } catch (const RuntimeError& error) {
    std::fputs(ReportLine(error).c_str(), stdout);
    std::fflush(stdout);
    vpc::RecordEnd(error.number);
    return error.number;
  }
  // The window stays open on the picture after the viewer has gone.
  vpc::Pc().display.keepPicture.store(true);
  vpc::RecordEnd(0);
  return 0;
}

}  // namespace pcxview
