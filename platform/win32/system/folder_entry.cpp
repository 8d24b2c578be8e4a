#include "platform/std/folder_entry.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// A C stream over the handle, which it then owns; none, with the handle closed, on failure.
FilePointer stream_over(HANDLE handle, int flags, const char* mode) {
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(descriptor, mode);
  if (file == nullptr) _close(descriptor);
  return FilePointer(file);
}

// Windows has no sticky shared folders whose links another user could plant, so the system
// follows links itself; every check is made on the handle that is then read or written.
class HandleEntry final : public FolderEntry {
 public:
  HandleEntry(fs::path folder, fs::path name)
      : folder_(std::move(folder)), name_(std::move(name)) {}

  const fs::path& name() const override { return name_; }

  bool something_there() const override {
    // The entry itself, a link that leads nowhere included.
    const HANDLE handle =
        CreateFileW(in_folder(name_).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    CloseHandle(handle);
    return true;
  }

  OpenedFile open_existing(Access access) const override {
    static constexpr DWORD kRights[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
    static constexpr int kFlags[] = {_O_RDONLY, _O_WRONLY, _O_RDWR};
    static constexpr const char* kModes[] = {"rb", "wb", "r+b"};
    const auto which = static_cast<std::size_t>(access);
    // Shared for deleting too, so that a save of another process can still rename over it.
    const HANDLE handle = CreateFileW(in_folder(name_).c_str(), kRights[which], kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
      return {nullptr, missing(GetLastError()) ? FileState::kMissing : FileState::kUnusable};
    BY_HANDLE_FILE_INFORMATION information{};
    // A disk file only, never a device such as a console or a pipe; and the attribute checked
    // too, since a file system that lets its owner past it (Wine run as root) should still
    // keep a read-only file as Windows would.
    const bool usable =
        GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        (access == Access::kRead || (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0);
    if (!usable) {
      CloseHandle(handle);
      return {nullptr, FileState::kUnusable};
    }
    FilePointer file = stream_over(handle, kFlags[which], kModes[which]);
    if (file == nullptr) return {nullptr, FileState::kUnusable};
    return {std::move(file), FileState::kFile};
  }

  FilePointer create_new(const fs::path& name, std::FILE*, NewFileRefusal& refusal) const override {
    // msvcrt ignores fopen's "x"; CREATE_NEW is what refuses to reuse a leftover file. Shared
    // for deleting, so that the file can be renamed into place while still open.
    const HANDLE handle =
        CreateFileW(in_folder(name).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
        refusal = NewFileRefusal::kExists;
      else if (error == ERROR_FILENAME_EXCED_RANGE)
        refusal = NewFileRefusal::kNameTooLong;
      else
        refusal = NewFileRefusal::kOther;
      return nullptr;
    }
    refusal = NewFileRefusal::kNone;
    FilePointer file = stream_over(handle, _O_RDWR, "w+b");
    if (file == nullptr) remove(name);
    return file;
  }

  bool replace_with(const fs::path& name) const override {
    return MoveFileExW(in_folder(name).c_str(), in_folder(name_).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  }

  void remove(const fs::path& name) const override { DeleteFileW(in_folder(name).c_str()); }

 private:
  fs::path in_folder(const fs::path& name) const { return folder_.empty() ? name : folder_ / name; }

  fs::path folder_;
  fs::path name_;
};

}  // namespace

std::unique_ptr<FolderEntry> find_entry(const fs::path& path) {
  if (!path.has_filename()) return nullptr;
  return std::make_unique<HandleEntry>(path.parent_path(), path.filename());
}

bool cut_to_length(std::FILE* file, std::uint64_t length) {
  return std::fflush(file) == 0 && _chsize_s(_fileno(file), static_cast<long long>(length)) == 0;
}

}  // namespace platform
