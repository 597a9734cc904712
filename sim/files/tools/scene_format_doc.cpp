// Brings the field tables of docs/scene-format.md up to date with the
// field tables of the scene file, or, with --check, says whether they are.
//
//   scene_format_doc FILE          rewrites FILE's tables in place
//   scene_format_doc --check FILE  exit 0 when they are current, else 1
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "sim/files/scene_format_tables.h"

int main(int argc, char **argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::cerr << "usage: scene_format_doc [--check] docs/scene-format.md\n";
    return 2;
  }
  const std::string path = argv[argc - 1];
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot open\n";
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  std::string current;
  try {
    current = sim::withFieldTables(text.str());
  } catch (const std::runtime_error &error) {
    std::cerr << path << ": " << error.what() << '\n';
    return 2;
  }
  if (current == text.str()) return 0;
  if (check) {
    std::cerr << path << ": the field tables differ from the scene file's; rewrite them with\n"
              << "  cmake --build build/linux --target scene-format-doc\n";
    return 1;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << current;
  if (!out) {
    std::cerr << path << ": cannot write\n";
    return 2;
  }
  std::cout << path << ": field tables rewritten\n";
  return 0;
}
