// orvanta-drive running in a child process of the test, on the Agencias.mdb of a directory:
// a second program with the directory file, driven one scenario step at a time.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace orvanta::testing {

class DriveProcess {
  public:
    explicit DriveProcess(const std::filesystem::path& directory);  // throws std::runtime_error
    ~DriveProcess();
    DriveProcess(const DriveProcess&) = delete;
    DriveProcess& operator=(const DriveProcess&) = delete;

    // Sends the scenario lines, then a dump, and returns the dump's JSON line. Throws
    // std::runtime_error when the program ends or gives no answer within a minute.
    std::string stepAndDump(const std::string& lines);

  private:
    std::string readLine();

    pid_t pid_ = -1;
    int toDrive_ = -1;
    int fromDrive_ = -1;
    std::string pending_;
};

}  // namespace orvanta::testing
