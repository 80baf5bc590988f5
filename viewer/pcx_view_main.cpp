#include "pcx_view_main.hpp"

#include <cstdio>
#include <string>

#include "pc/session.hpp"
#include "program_argument.hpp"
#include "runtime_error.hpp"
#include "show_pcx.hpp"

namespace pcxview {

int PcxViewMain(int argc, char** argv) {
  vpc::StartProgram(argc > 0 ? argv[0] : "", "");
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
