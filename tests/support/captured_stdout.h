#pragma once

#include <fcntl.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "tests/support/private_folder.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace test_support {

#ifdef _WIN32
inline constexpr int kBinaryFile = O_BINARY;
#else
inline constexpr int kBinaryFile = 0;  // POSIX files have no text mode
#endif

// Standard output sent to a file from construction until bytes(), which gives back exactly what
// was written. GoogleTest's own capture reads the file in text mode on Windows, where that turns
// CR LF into LF.
class CapturedStdout {
 public:
  CapturedStdout()
      : file_(std::filesystem::temp_directory_path() /
              ("metaballs-stdout-" + std::to_string(std::random_device{}()))) {
    std::fflush(stdout);
    saved_ = dup(fileno(stdout));
    const int capture =
        open(file_.string().c_str(), O_WRONLY | O_CREAT | O_TRUNC | kBinaryFile, 0600);
    dup2(capture, fileno(stdout));
    close(capture);
  }
  ~CapturedStdout() {
    restore();
    std::error_code error;
    std::filesystem::remove(file_, error);
  }
  CapturedStdout(const CapturedStdout&) = delete;
  CapturedStdout& operator=(const CapturedStdout&) = delete;

  std::string bytes() {
    restore();
    return read_bytes(file_);
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stdout);
    dup2(saved_, fileno(stdout));
    close(saved_);
    saved_ = -1;
  }

  std::filesystem::path file_;
  int saved_ = -1;
};

}  // namespace test_support
