// Where the program finds Agencias.mdb: each step of the lookup with temporary folders and
// environments, then start-up entering the folder it settles on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "app/DatabaseFolderLookup.h"
#include "app/StartFolder.h"
#include "support/TempDirectory.h"
#include "support/WorkingDirectoryGuard.h"

namespace orvanta::app {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Googletest builds a fresh fixture for every test, so folders made in one test are never seen by
// another. A test picks the outcome of a lookup by choosing which of these folders get the
// database file.
class DatabaseFolders : public ::testing::Test {
  protected:
    // A folder under the temporary one, made with the database file in it when asked.
    fs::path folder(const std::string& name, bool withFile = false) const {
        // Asking twice for the same name is fine: create_directories accepts a folder that exists,
        // so a test can first make a folder empty and later call again with the file. The stream
        // is a temporary, closed at the end of its statement, so the file is on disk when the path
        // is returned. Its content is one letter, enough for a lookup that goes by the file being
        // there.
        fs::path path = root_.path() / name;
        fs::create_directories(path);
        if (withFile) {
            std::ofstream(path / kDatabaseFileName) << "x";
        }
        return path;
    }
    // Working directory, home and data home apart, every data folder under the root.
    LookupEnvironment environment() const {
        // The values are positional: working directory, home, data home, data folders. The data
        // home stays empty so that the default under the home applies, and d1 is only named here,
        // not created.
        return {folder("trabajo"), folder("casa").string(), "", (root_.path() / "d1").string()};
    }

    testing::TempDirectory root_;
};

// Traced entry by entry: /opt/a gives /opt/a/orvanta, relativa/b is dropped for not being
// absolute, /opt/c/ loses its final slash, the second /opt/a is a repeat, the empty entry between
// the two colons is dropped, and the working directory counts again because there it gets orvanta
// appended. With the working directory itself and the data home in front, five remain.
TEST_F(DatabaseFolders, TheCandidatesComeInTheirOrderEachOnce) {
    LookupEnvironment env = environment();
    env.dataHome = (root_.path() / "datos").string();
    env.dataFolders = "/opt/a:relativa/b:/opt/c/:/opt/a::" + env.workingDirectory.string();
    EXPECT_THAT(databaseFolderCandidates(env),
                ElementsAre(env.workingDirectory, root_.path() / "datos/orvanta", "/opt/a/orvanta",
                            "/opt/c/orvanta", env.workingDirectory / "orvanta"));
}

TEST_F(DatabaseFolders, UnsetOrUnusableVariablesTakeTheirDefaults) {
    // A relative data home must give the same list as an empty one, and empty data folders give
    // the two system defaults.
    struct Case {
        const char* dataHome;
        const char* dataFolders;
    } cases[] = {{"", ""}, {"relativa", ""}};
    for (const Case& c : cases) {
        LookupEnvironment env = environment();
        env.dataHome = c.dataHome;
        env.dataFolders = c.dataFolders;
        const auto candidates = databaseFolderCandidates(env);
        EXPECT_THAT(candidates,
                    ElementsAre(env.workingDirectory, fs::path(env.home) / ".local/share/orvanta",
                                "/usr/local/share/orvanta", "/usr/share/orvanta"))
            << "XDG_DATA_HOME='" << c.dataHome << "' XDG_DATA_DIRS='" << c.dataFolders << "'";
    }
    // Without a home the user's own data folder is left out rather than made relative.
    LookupEnvironment homeless = environment();
    homeless.home = "";
    // The two left are the working directory and d1/orvanta.
    EXPECT_EQ(databaseFolderCandidates(homeless).size(), 2u);
}

// The folders are filled from the last candidate to the first. Each new file must therefore beat
// all those already there, which proves the whole order with one environment; filled the other way
// round, the later checks would show nothing.
TEST_F(DatabaseFolders, TheFirstFolderHoldingTheFileWins) {
    LookupEnvironment env = environment();
    env.dataHome = folder("datos").string();
    env.dataFolders = (root_.path() / "d1").string() + ":" + (root_.path() / "d2").string();
    EXPECT_FALSE(lookUpDatabaseFolder(env).found);

    folder("d2/orvanta", true);
    EXPECT_EQ(lookUpDatabaseFolder(env).found, root_.path() / "d2/orvanta");
    folder("d1/orvanta", true);
    EXPECT_EQ(lookUpDatabaseFolder(env).found, root_.path() / "d1/orvanta");
    folder("datos/orvanta", true);
    EXPECT_EQ(lookUpDatabaseFolder(env).found, root_.path() / "datos/orvanta");
    // The working directory is looked in directly, while the data folders are looked in through
    // their orvanta subfolder.
    folder("trabajo", true);
    EXPECT_EQ(lookUpDatabaseFolder(env).found, env.workingDirectory);
}

TEST_F(DatabaseFolders, TheHomeDefaultIsLookedInWhenDataHomeIsUnset) {
    const LookupEnvironment env = environment();
    folder("casa/.local/share/orvanta", true);
    EXPECT_EQ(lookUpDatabaseFolder(env).found, root_.path() / "casa/.local/share/orvanta");
}

TEST_F(DatabaseFolders, TheProcessEnvironmentIsRead) {
    const testing::WorkingDirectoryGuard inWork(folder("trabajo"));
    // The value is copied into a string because the pointer from getenv may stop being valid once
    // setenv changes the variable. An unset variable is kept apart from an empty one.
    const auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto home = saved("HOME");
    const auto dataHome = saved("XDG_DATA_HOME");
    const auto dataFolders = saved("XDG_DATA_DIRS");
    setenv("HOME", "/casa/ana", 1);
    setenv("XDG_DATA_HOME", "/datos", 1);
    unsetenv("XDG_DATA_DIRS");
    const LookupEnvironment env = LookupEnvironment::ofThisProcess();
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    };
    // The variables are put back before the first check, so a failing check cannot leave the
    // invented home to the tests that run after it in this process.
    restore("HOME", home);
    restore("XDG_DATA_HOME", dataHome);
    restore("XDG_DATA_DIRS", dataFolders);
    // The working directory is reported with symbolic links resolved, and the temporary root may
    // lie behind one, so the expected path is made canonical too.
    EXPECT_EQ(env.workingDirectory, fs::canonical(root_.path() / "trabajo"));
    EXPECT_EQ(env.home, "/casa/ana");
    EXPECT_EQ(env.dataHome, "/datos");
    EXPECT_EQ(env.dataFolders, "");
}

// An empty list means that the folder was found and entered. A list with entries means nothing was
// found, and then the working directory must stay as it was.
TEST_F(DatabaseFolders, StartUpEntersTheFolderFoundOrNamesEveryFolderLookedIn) {
    LookupEnvironment env = environment();
    const testing::WorkingDirectoryGuard inWork(env.workingDirectory);
    EXPECT_EQ(enterDatabaseFolder(env),
              (std::vector<std::string>{env.workingDirectory.string(),
                                        (root_.path() / "casa/.local/share/orvanta").string(),
                                        (root_.path() / "d1/orvanta").string()}));
    EXPECT_EQ(fs::current_path(), fs::canonical(env.workingDirectory));

    folder("d1/orvanta", true);
    EXPECT_THAT(enterDatabaseFolder(env), ::testing::IsEmpty());
    EXPECT_EQ(fs::current_path(), fs::canonical(root_.path() / "d1/orvanta"));
}

// A folder the user may not look into might hold the file: the list says so rather than
// let "not found" stand for it; a candidate that is a file holds nothing.
TEST_F(DatabaseFolders, AFolderThatCannotBeLookedIntoIsMarkedInTheList) {
    LookupEnvironment env = environment();
    std::ofstream(root_.path() / "casa/.local/share") << "not a folder";
    const testing::WorkingDirectoryGuard inWork(env.workingDirectory);
    // Root passes permission bits, so the closed folder below could be looked into and would get
    // no mark. Only the length of the list is checked for that user.
    if (geteuid() == 0) {
        EXPECT_EQ(enterDatabaseFolder(env).size(), 3u);
        GTEST_SKIP() << "permissions do not stop root";
    }
    const fs::path closed = folder("d1/orvanta");
    fs::permissions(closed, fs::perms::none);
    const std::vector<std::string> lookedIn = enterDatabaseFolder(env);
    // Access is given back before the check, so that the folder can be read and removed again
    // whatever the check says.
    fs::permissions(closed, fs::perms::owner_all);
    EXPECT_EQ(lookedIn,
              (std::vector<std::string>{env.workingDirectory.string(),
                                        (root_.path() / "casa/.local/share/orvanta").string(),
                                        closed.string() + " (sin permiso para entrar)"}));
}

// The answer is empty when the folder was entered and a message for the user when it was not. Both
// refusals come first, so that the check after them shows neither moved the process.
TEST_F(DatabaseFolders, ANamedFolderMustBeAFolder) {
    const testing::WorkingDirectoryGuard inWork(folder("trabajo"));
    const fs::path file = folder("sitio", true) / kDatabaseFileName;
    EXPECT_EQ(enterNamedFolder(root_.path() / "falta"),
              "no existe la carpeta «" + (root_.path() / "falta").string() + "»");
    EXPECT_EQ(enterNamedFolder(file), "«" + file.string() + "» no es una carpeta");
    EXPECT_EQ(fs::current_path(), fs::canonical(root_.path() / "trabajo"));
    // A relative name is taken from the current working directory, here trabajo, whose sibling
    // sitio is the folder to enter.
    EXPECT_EQ(enterNamedFolder("../sitio"), std::nullopt);
    EXPECT_EQ(fs::current_path(), fs::canonical(root_.path() / "sitio"));
}

}  // namespace
}  // namespace orvanta::app
