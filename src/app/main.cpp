#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/InstallLayout.h"

int main(int argc, char** argv) {
  app::InstallLayout::apply();
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' leak check runs at the end of an ordinary exit: everything is torn down.
  return app::GameApp::main(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
#else
  const int code = app::GameApp::main(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, true);
  // Every file the run wrote is closed by now (each job closes its own): what an ordinary exit
  // would still do is free memory and run the libraries' own clean-up, the network stack's among
  // them. Only the standard streams are left to flush.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(code);
#endif
}
