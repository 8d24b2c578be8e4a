#pragma once

#include <memory>
#include <string>

#include "ini/ini_lines.h"

// An INI document kept as the raw lines of one file. Lookups walk the lines on every call;
// nothing is parsed into a tree, so comments, blank lines and key order survive an edit.
// Text is Latin-1: one byte per character, as in the file.
class TVexalIni {
 public:
  std::string url;  // the file that Save writes
  IniLines data;    // the lines, without terminators, in file order
  // The file began with UTF-8's byte-order mark: it is no part of the first line, and Save
  // writes it back.
  bool byte_order_mark = false;

  // The document of an existing file, or none when it is missing or cannot be read (also
  // when it is too large for the memory left, or holds UTF-16), after telling the user where
  // this is the first Open of the file in the run (see opened_before).
  static std::unique_ptr<TVexalIni> Open(const std::string& path);

  int Save();
  std::string GetValue(const std::string& path) const;
  int SetValue(const std::string& path, const std::string& value);
  int Print() const;
  int AddURL(const std::string& path);
  int AddGroup(const std::string& name);
  int AddKey(const std::string& group, const std::string& key, const std::string& value);
  int AddComment(const std::string& text);
};

// The document's lines as Print writes them to standard output: each line as UTF-8, followed
// by CR LF.
std::string listing_of(const TVexalIni& document);

// Writes the document to its url as Save does, and tells whether the file now holds it: false
// when there is nothing to write to (no url, a built-in resource) or the write failed, also
// for want of memory, which leaves the old file as it was.
bool save_document(const TVexalIni& document);

// True once Open has been asked for the file at `path` in this run: its state has been decided
// and, where it was missing, reported, so a later Open reports nothing.
bool opened_before(const std::string& path);

// Tells the user that the file at `path` is missing or cannot be read, once a run for each
// file.
void report_unreadable(const std::string& path);

// What ResolveIniPath gives for a path where nothing exists.
inline constexpr char kIniPathFailed[] = "failed";

// The normalised path when a file or directory exists there (or the path names a built-in
// resource), else "failed".
std::string ResolveIniPath(const std::string& path);

// Index of the line after the group's header, or -1.
int FindGroupLine(const TVexalIni& document, const std::string& name);

// A copy of `lines` with `line` inserted at `index` (0 to lines.size()).
IniLines InsertLine(const IniLines& lines, int index, const std::string& line);
