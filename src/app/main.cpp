#include <iostream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/InstallLayout.h"

int main(int argc, char** argv) {
  app::InstallLayout::apply();
  return app::GameApp::main(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
