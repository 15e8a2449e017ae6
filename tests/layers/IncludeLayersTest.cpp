// SPDX-License-Identifier: GPL-3.0-or-later
// The folders of src/ include each other in layers: the low layers (platform, wav, engine) none of
// the features or the user interface, the transport no other feature, and the feature folders one
// another without a cycle. Read from the sources' own include lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kFeatures = {"transport", "document", "context", "files", "editing", "recording", "tools", "app"};
const std::set<std::string> kLow = {"platform", "wav", "engine"};

struct Include {
  std::string file;    // the including file, relative to src/
  std::string folder;  // the folder it includes from
};

// Every include of a project header, by the folder that holds the including file.
std::map<std::string, std::vector<Include>> IncludesByFolder() {
  const fs::path src = VOSKET_SOURCE_DIR;
  const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z_]+)/)");
  std::map<std::string, std::vector<Include>> out;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(src)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const fs::path relative = fs::relative(e.path(), src);
    if (relative.begin() == relative.end() || std::next(relative.begin()) == relative.end()) continue;  // main.cpp
    const std::string folder = relative.begin()->string();
    std::ifstream in(e.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (std::regex_search(line, m, include)) out[folder].push_back({relative.string(), m[1].str()});
    }
  }
  return out;
}

// A cycle of folder includes among the features, as "a -> b -> a"; empty when there is none.
std::string FindCycle(const std::map<std::string, std::set<std::string>>& edges) {
  std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
  std::vector<std::string> path;
  std::string found;
  std::function<bool(const std::string&)> visit = [&](const std::string& node) {
    state[node] = 1;
    path.push_back(node);
    if (const auto it = edges.find(node); it != edges.end()) {
      for (const std::string& next : it->second) {
        if (state[next] == 1) {
          for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p) found += *p + " -> ";
          found += next;
          return true;
        }
        if (state[next] == 0 && visit(next)) return true;
      }
    }
    path.pop_back();
    state[node] = 2;
    return false;
  };
  for (const auto& [node, _] : edges) {
    if (state[node] == 0 && visit(node)) return found;
  }
  return {};
}

TEST(IncludeLayers, TheLowLayersIncludeNoFeatureAndNoUserInterface) {
  const auto includes = IncludesByFolder();
  ASSERT_FALSE(includes.empty()) << "no sources read under " << VOSKET_SOURCE_DIR;
  for (const std::string& low : kLow) {
    const auto it = includes.find(low);
    if (it == includes.end()) continue;
    for (const Include& i : it->second)
      EXPECT_TRUE(!kFeatures.count(i.folder) && i.folder != "ui") << i.file << " includes " << i.folder << "/";
  }
}

TEST(IncludeLayers, TheTransportIncludesNoOtherFeature) {
  const auto includes = IncludesByFolder();
  ASSERT_TRUE(includes.count("transport"));
  for (const Include& i : includes.at("transport"))
    EXPECT_TRUE(i.folder == "transport" || !kFeatures.count(i.folder)) << i.file << " includes " << i.folder << "/";
}

TEST(IncludeLayers, TheFeatureFoldersIncludeOneAnotherWithoutACycle) {
  std::map<std::string, std::set<std::string>> edges;
  for (const auto& [folder, list] : IncludesByFolder()) {
    if (!kFeatures.count(folder)) continue;
    for (const Include& i : list) {
      if (i.folder != folder && kFeatures.count(i.folder)) edges[folder].insert(i.folder);
    }
  }
  EXPECT_EQ(FindCycle(edges), "");
  // The check itself finds a cycle where there is one.
  EXPECT_EQ(FindCycle({{"a", {"b"}}, {"b", {"c"}}, {"c", {"b"}}}), "b -> c -> b");
}

}  // namespace
