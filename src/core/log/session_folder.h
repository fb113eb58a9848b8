#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace voltaro {

// How many session files the folder keeps, the running session's included.
inline constexpr std::size_t sessionFilesKept = 50;

// The folder of the session files: "voltaro/logs" in $XDG_STATE_HOME, or in
// HOME/.local/state when that variable is unset, empty or relative (a relative
// one is to be ignored). `xdgStateHome` is the variable's value, null if unset.
std::filesystem::path sessionLogFolder(const char* xdgStateHome, const std::filesystem::path& home);

// Makes `folder` and every missing folder above it, each readable by this user
// only. Throws the design file error of the step that failed.
void makeSessionLogFolder(const std::filesystem::path& folder);

// The extensions of a session's files: its log's lines, and its calculations'
// records (JSON Lines).
inline constexpr std::string_view logExtension = ".log";
inline constexpr std::string_view historyExtension = ".jsonl";

// The name of the file of a session started at `start`, in local time, such as
// "2026-12-16_08-36-52.log"; names sort by start time. A session started in the
// same second as another gets `number` (2, 3, ...) as well: "..._08-36-52_2.log".
std::string sessionFileName(const std::tm& start, int number = 1, std::string_view extension = logExtension);

// True for a name that sessionFileName gives with `extension`.
bool isSessionFileName(std::string_view name, std::string_view extension = logExtension);

// Removes the session files of `folder` that sort first until `kept` remain,
// `current` among them whatever its name (`kept` is 1 or more). Only the files
// of `current`'s extension count. Other files are left alone, and so is
// a file that cannot be removed.
void removeOldSessionFiles(const std::filesystem::path& folder, const std::filesystem::path& current, std::size_t kept);

}  // namespace voltaro
