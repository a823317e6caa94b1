// Finding the sibling product's install folder and its Users folder.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "plugs/InstallFolder.h"
#include "sibling_tree.h"

namespace {

using vellory::InstallSources;

// Neither path needs to exist: the tests hand over the contents as text in userSettings and
// systemSettings, and look for the paths again only in the wording of a problem.
constexpr char kUserFile[] = "/home/u/.config/calvenor/registry.ini";
constexpr char kSystemFile[] = "/etc/calvenor/registry.ini";

// A nullopt in user or system stands for a file that is absent, which differs from a file that is
// there but lacks the key. Each row fills either path or problem, since a problem comes with an
// empty path.
struct Case {
  const char* what;
  std::string variable;
  std::optional<std::string> user, system;
  std::string path;       // expected
  std::string problem;    // the start of the expected problem
};

TEST(InstallFolder, ResolvesFromTheFirstPlaceThatGivesAValue) {
  const std::string section = "[SOFTWARE\\Calvenor\\The Tamberlyn\\InstalledPath]\n";
  // Plays the disk: the predicate given to resolveInstallFolder answers from this set.
  // "/opt/tamberlyn//" is not in it, so the slashes have to go before the folder is asked about.
  const std::set<std::string> folders = {"/opt/tamberlyn", "/srv/t", "/srv/with space"};
  // In the last row, taking one pair of quotes off ""/srv/t"" leaves "/srv/t" still in quotes.
  // That does not start with a slash, hence !err2 although /srv/t is in the set.
  const Case cases[] = {
      {"variable", "/opt/tamberlyn", std::nullopt, std::nullopt, "/opt/tamberlyn", ""},
      {"variable wins over the files", "/srv/t", section + "@=/opt/tamberlyn\n", std::nullopt, "/srv/t", ""},
      {"variable, trailing slashes", "/opt/tamberlyn//", std::nullopt, std::nullopt, "/opt/tamberlyn", ""},
      {"relative variable", "opt/tamberlyn", std::nullopt, std::nullopt, "", "!err2"},
      {"variable names no folder", "/opt/none", section + "@=/srv/t\n", std::nullopt, "", "!err2"},
      {"user file", "", section + "@=\"/srv/with space\"\n", section + "@=/srv/t\n", "/srv/with space", ""},
      {"names in any case, CR LF", "", "[software\\calvenor\\THE TAMBERLYN\\installedpath]\r\n @ = /srv/t \r\n",
       std::nullopt, "/srv/t", ""},
      {"system file when the user file has no key", "", "[Other]\n@=/srv/t\n", section + "@=/opt/tamberlyn\n",
       "/opt/tamberlyn", ""},
      {"system file when there is no user file", "", std::nullopt, section + "@=/opt/tamberlyn\n", "/opt/tamberlyn",
       ""},
      {"a value named InstalledPath is not the key's value", "", section + "InstalledPath=/srv/t\n", std::nullopt, "",
       "!err1"},
      {"an empty value", "", section + "@=\"\"\n", std::nullopt, "", "!err1"},
      {"an unusable user value does not fall back", "", section + "@=srv/t\n", section + "@=/opt/tamberlyn\n", "",
       "!err2"},
      {"nothing set", "", std::nullopt, std::nullopt, "", "!err1"},
      {"only one pair of quotes goes", "", section + "@=\"\"/srv/t\"\"\n", std::nullopt, "", "!err2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InstallSources s;
    s.variable = c.variable;
    s.userSettingsPath = kUserFile;
    s.systemSettingsPath = kSystemFile;
    s.userSettings = c.user;
    s.systemSettings = c.system;
    vellory::InstallFolder f =
        vellory::resolveInstallFolder(s, [&](const std::string& p) { return folders.count(p) > 0; });
    EXPECT_EQ(f.path, c.path);
    // Compares just the leading code, such as !err1. An empty expected prefix matches any text, so
    // the check after this one is what proves that a good row reports no problem.
    EXPECT_EQ(f.problem.substr(0, c.problem.size()), c.problem) << f.problem;
    EXPECT_EQ(f.problem.empty(), c.problem.empty()) << f.problem;
  }
}

TEST(InstallFolder, ProblemsNameWhatWasLookedAt) {
  InstallSources s;
  s.userSettingsPath = kUserFile;
  s.systemSettingsPath = kSystemFile;
  auto none = [](const std::string&) { return false; };
  EXPECT_EQ(vellory::resolveInstallFolder(s, none).problem,
            "!err1 the install folder is not set: neither CALVENOR_THE_TAMBERLYN_INSTALLEDPATH nor the key @ of "
            "[SOFTWARE\\Calvenor\\The Tamberlyn\\InstalledPath] in /home/u/.config/calvenor/registry.ini or "
            "/etc/calvenor/registry.ini");
  // A value that is set but unusable ends the search, so the message quotes that value and its
  // source and no longer lists the settings files.
  s.variable = "here";
  EXPECT_EQ(vellory::resolveInstallFolder(s, none).problem,
            "!err2 the install folder \"here\" (CALVENOR_THE_TAMBERLYN_INSTALLEDPATH) is not an absolute path to a "
            "directory");
}

TEST(InstallFolder, UserSettingsFile) {
  // An absolute first value is the base by itself; otherwise the second one is used with .config
  // added. If neither is absolute the path is empty, so the working directory never decides which
  // file is read.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"/x", "/h", "/x/calvenor/registry.ini"},
      {"", "/h", "/h/.config/calvenor/registry.ini"},
      {"relative", "/h", "/h/.config/calvenor/registry.ini"},
      {"", "relative", ""},
      {"", "", ""},
  };
  for (const auto& [xdg, home, path] : cases) EXPECT_EQ(vellory::userSettingsPath(xdg, home), path) << xdg << " " << home;
}

TEST(InstallFolder, UsersFolderInAnyLetterCase) {
  // Made without the test set because the remove further down takes only an empty folder. The
  // steps build on each other: renamed, removed, then replaced by a plain file.
  vellory_test::SiblingTree tree(false);
  EXPECT_EQ(vellory::usersFolderOf(tree.install), tree.users);
  EXPECT_EQ(vellory::usersFolderOf(tree.install + "/"), tree.users);
  std::filesystem::rename(tree.users, tree.install + "/USERS");
  EXPECT_EQ(vellory::usersFolderOf(tree.install), tree.install + "/USERS");
  std::filesystem::remove(tree.install + "/USERS");
  EXPECT_EQ(vellory::usersFolderOf(tree.install), "");
  vellory_test::writeBytes(tree.install + "/Users", {1});   // a file, not a folder
  EXPECT_EQ(vellory::usersFolderOf(tree.install), "");
  EXPECT_EQ(vellory::usersFolderOf(""), "");   // never the root's /Users
}

}  // namespace
