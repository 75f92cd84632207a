// Runs every file of a fuzz corpus through its fuzz target's check, without libFuzzer, so that
// any compiler builds it and CI replays the corpora on every run: the replay input's by
// default, the table builder's text with --table first.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/reliability/fuzz/replay_input_check.h"
#include "tests/reliability/fuzz/table_text_check.h"

int main(int argc, char** argv) {
  const bool tables = argc > 1 && std::string(argv[1]) == "--table";
  std::vector<std::filesystem::path> files;
  for (int i = tables ? 2 : 1; i < argc; ++i) {
    const std::filesystem::path path = argv[i];
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::directory_iterator(path)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
    } else {
      files.push_back(path);
    }
  }
  if (files.empty()) {
    std::cerr << "usage: velmoria_replay_corpus [--table] FILE|FOLDER...\n";
    return 2;
  }
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in) {
      std::cerr << "cannot read " << file << "\n";
      return 1;
    }
    if (tables) {
      velmoria::reliability::CheckTableText(input);
    } else {
      velmoria::reliability::CheckReplayInput(input);
    }
  }
  std::cout << files.size() << " inputs replayed, all sound\n";
  return 0;
}
