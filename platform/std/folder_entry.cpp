#include "platform/std/folder_entry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows in one path.
constexpr int kMostLinksFollowed = 40;
constexpr mode_t kPermissionBits = 0777;
// A new file's, before the user's umask takes its share.
constexpr mode_t kNewFileMode = 0666;

class Descriptor {
 public:
  explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    return *this;
  }

  int get() const { return descriptor_; }
  int release() { return std::exchange(descriptor_, -1); }

 private:
  int descriptor_;
};

Descriptor open_root(bool absolute) {
  return Descriptor(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// A world-writable sticky folder such as /tmp lets anyone add entries, so there an entry is
// used only where it belongs to this user or to the folder's owner: the kernel's rules for
// links and regular files in such folders, kept whether or not the system enforces them. A
// regular file with a second name there may be a link another user made to a file of ours.
bool trusted_in(const struct stat& folder, const struct stat& entry) {
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  if (!shared) return true;
  if (S_ISREG(entry.st_mode) && entry.st_nlink > 1) return false;
  return entry.st_uid == ::geteuid() || entry.st_uid == folder.st_uid;
}

bool read_link(int link, std::string& target) {
  std::array<char, PATH_MAX> buffer;
  const ssize_t length = ::readlinkat(link, "", buffer.data(), buffer.size());
  if (length <= 0 || static_cast<std::size_t>(length) == buffer.size()) return false;
  target.assign(buffer.data(), static_cast<std::size_t>(length));
  return true;
}

class DescriptorEntry final : public FolderEntry {
 public:
  DescriptorEntry(Descriptor folder, fs::path name, bool through_link)
      : folder_(std::move(folder)), name_(std::move(name)), through_link_(through_link) {}

  const fs::path& name() const override { return name_; }

  bool something_there() const override {
    struct stat entry {};
    return through_link_ ||
           ::fstatat(folder_.get(), name_.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
  }

  OpenedFile open_existing(Access access) const override {
    static constexpr int kAccessFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
    static constexpr const char* kModes[] = {"rb", "wb", "r+b"};
    const auto which = static_cast<std::size_t>(access);
    // Never through a link (whatever was swapped in since the entry was found), and never
    // waiting on a FIFO or a device.
    Descriptor file(::openat(folder_.get(), name_.c_str(),
                             kAccessFlags[which] | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    const int error = errno;
    struct stat folder {};
    if (::fstat(folder_.get(), &folder) != 0) return {nullptr, FileState::kUnusable};
    if (file.get() < 0) {
      if (error == ENOENT) return {nullptr, FileState::kMissing};
      // Not opened, yet whose entry it is still decides that the user gets a file of their own.
      struct stat entry {};
      const bool foreign =
          ::fstatat(folder_.get(), name_.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
          !trusted_in(folder, entry);
      return {nullptr, foreign ? FileState::kForeign : FileState::kUnusable};
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
      return {nullptr, FileState::kUnusable};
    if (!trusted_in(folder, status)) return {nullptr, FileState::kForeign};
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
      return {nullptr, FileState::kUnusable};
    std::FILE* stream = ::fdopen(file.get(), kModes[which]);
    if (stream == nullptr) return {nullptr, FileState::kUnusable};
    file.release();
    return {FilePointer(stream), FileState::kFile};
  }

  FilePointer create_new(const fs::path& name, std::FILE* like,
                         NewFileRefusal& refusal) const override {
    // Private from the start where the file it stands for is: another user who opened it
    // while it was more open could read it later through that descriptor.
    struct stat old {};
    const bool copies = like != nullptr && ::fstat(::fileno(like), &old) == 0;
    Descriptor file(::openat(folder_.get(), name.c_str(),
                             O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                             copies ? S_IRUSR | S_IWUSR : kNewFileMode));
    if (file.get() < 0) {
      refusal = errno == EEXIST         ? NewFileRefusal::kExists
                : errno == ENAMETOOLONG ? NewFileRefusal::kNameTooLong
                                        : NewFileRefusal::kOther;
      return nullptr;
    }
    refusal = NewFileRefusal::kNone;
    if (copies) ::fchmod(file.get(), old.st_mode & kPermissionBits);
    std::FILE* stream = ::fdopen(file.get(), "w+b");
    if (stream == nullptr) {
      ::unlinkat(folder_.get(), name.c_str(), 0);
      return nullptr;
    }
    file.release();
    return FilePointer(stream);
  }

  bool replace_with(const fs::path& name) const override {
    return ::renameat(folder_.get(), name.c_str(), folder_.get(), name_.c_str()) == 0;
  }

  void remove(const fs::path& name) const override { ::unlinkat(folder_.get(), name.c_str(), 0); }

 private:
  Descriptor folder_;
  fs::path name_;
  bool through_link_;
};

}  // namespace

std::unique_ptr<FolderEntry> find_entry(const fs::path& path) {
  std::deque<std::string> rest;
  for (const auto& part : path.relative_path()) rest.push_back(part.native());
  Descriptor folder = open_root(path.is_absolute());
  int followed = 0;
  while (folder.get() >= 0 && !rest.empty()) {
    const std::string name = std::move(rest.front());
    rest.pop_front();
    if (name.empty() || name == ".") {
      if (rest.empty()) return nullptr;  // a path that ends in a folder
      continue;
    }
    // The entry itself, link or not, opened only to be looked at.
    Descriptor entry(::openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (entry.get() < 0) {
      if (errno != ENOENT || !rest.empty()) return nullptr;
      return std::make_unique<DescriptorEntry>(std::move(folder), name, followed > 0);
    }
    struct stat status {};
    if (::fstat(entry.get(), &status) != 0) return nullptr;
    if (S_ISLNK(status.st_mode)) {
      struct stat holder {};
      std::string target;
      if (++followed > kMostLinksFollowed || ::fstat(folder.get(), &holder) != 0 ||
          !trusted_in(holder, status) || !read_link(entry.get(), target))
        return nullptr;
      const fs::path link(target);
      std::vector<std::string> parts;
      for (const auto& part : link.relative_path()) parts.push_back(part.native());
      rest.insert(rest.begin(), parts.begin(), parts.end());
      if (link.is_absolute()) folder = open_root(true);
      continue;
    }
    if (rest.empty())
      return std::make_unique<DescriptorEntry>(std::move(folder), name, followed > 0);
    if (!S_ISDIR(status.st_mode)) return nullptr;
    folder = std::move(entry);
  }
  return nullptr;
}

bool cut_to_length(std::FILE* file, std::uint64_t length) {
  return std::fflush(file) == 0 && ::ftruncate(::fileno(file), static_cast<off_t>(length)) == 0;
}

}  // namespace platform
