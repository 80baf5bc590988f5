/*
 * Hands the process arguments to PcxViewMain and returns its exit code.
 */
#include "pcx_view_main.hpp"

int main(int argc, char** argv) { return pcxview::PcxViewMain(argc, argv); }
