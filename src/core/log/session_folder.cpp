/*
 * Settles where session files are kept, what they are called and which of them are deleted. The
 * name carries the rest: isSessionFileName tests for the shape sessionFileName writes, and
 * removeOldSessionFiles relies on it both to pass over other files and to find the oldest by
 * sorting paths, without asking for file times.
 */
#include "core/log/session_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "core/design/io_error.h"

namespace voltaro {

std::filesystem::path sessionLogFolder(const char* xdgStateHome, const std::filesystem::path& home)
{
    const std::filesystem::path stateHome = xdgStateHome && std::filesystem::path(xdgStateHome).is_absolute()
                                                ? std::filesystem::path(xdgStateHome)
                                                : home / ".local" / "state";
    return stateHome / "voltaro" / "logs";
}

void makeSessionLogFolder(const std::filesystem::path& folder)
{
    std::filesystem::path made;
    for (const auto& part : folder) {
        made /= part;
        // A part that exists gives EEXIST and keeps the mode it has; 0700 goes only to folders
        // made here.
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            throw ioError(errno, made);
    }
}

std::string sessionFileName(const std::tm& start, int number, std::string_view extension)
{
    char name[64];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d", start.tm_year + 1900, start.tm_mon + 1,
                  start.tm_mday, start.tm_hour, start.tm_min, start.tm_sec);
    std::string result = name;
    if (number > 1) {
        result += '_';
        result += std::to_string(number);
    }
    return result.append(extension);
}

bool isSessionFileName(std::string_view name, std::string_view extension)
{
    constexpr std::string_view pattern = "dddd-dd-dd_dd-dd-dd";
    if (name.size() < pattern.size() + extension.size() || !name.ends_with(extension))
        return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
        if (pattern[i] == 'd' ? !digit : name[i] != pattern[i])
            return false;
    }
    // What stands between the time and the extension: nothing for "2026-12-16_08-36-52.log", "_2"
    // for "2026-12-16_08-36-52_2.log". The size test at the top keeps this length from wrapping
    // below zero.
    std::string_view number = name.substr(pattern.size(), name.size() - pattern.size() - extension.size());
    if (number.empty())
        return true;
    if (number.size() < 2 || number[0] != '_' || number[1] == '0')
        return false;
    number.remove_prefix(1);
    return std::all_of(number.begin(), number.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

void removeOldSessionFiles(const std::filesystem::path& folder, const std::filesystem::path& current, std::size_t kept)
{
    std::error_code ec;
    const std::string extension = current.extension().string();
    std::vector<std::filesystem::path> others;
    // Errors go to ec instead of being thrown, so a folder that cannot be read ends the walk
    // quietly.
    for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
        const std::filesystem::path& path = entry->path();
        if (path.filename() != current.filename() && isSessionFileName(path.filename().string(), extension) &&
            entry->is_regular_file(ec))
            others.push_back(path);
    }
    if (others.size() < kept)
        return;
    std::sort(others.begin(), others.end());
    // With 60 others and kept at 50, 60 - 49 = 11 are removed. The return above ensures that at
    // least one is left to remove here.
    others.resize(others.size() - (kept - 1));  // the oldest; the newest kept - 1 stay beside `current`
    for (const auto& old : others)
        std::filesystem::remove(old, ec);
}

}  // namespace voltaro
