#include "output/history_files.h"

#include <algorithm>
#include <string_view>

#include "core/errors.h"
#include "core/log/session_folder.h"

namespace voltaro {

std::vector<HistoryRecord> readHistoryFile(const std::filesystem::path& file, std::size_t mostBytes)
{
    const std::string text = readSessionFileEnd(file, mostBytes).text;
    std::vector<HistoryRecord> records;
    std::string_view rest = text;
    // Only lines ended by their LF: one without it was being written.
    for (auto end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
        if (auto record = readHistoryRecord(rest.substr(0, end)))
            records.push_back(std::move(*record));
        rest.remove_prefix(end + 1);
    }
    return records;
}

std::vector<HistoryRecord> readHistory(const std::filesystem::path& folder, std::size_t most)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec))
        if (isSessionFileName(entry->path().filename().string(), historyExtension))
            files.push_back(entry->path());
    std::sort(files.begin(), files.end(), std::greater<>());

    std::vector<HistoryRecord> newestFirst;
    for (const auto& file : files) {
        std::vector<HistoryRecord> records;
        try {
            records = readHistoryFile(file);
        } catch (const Error&) {
            continue;
        }
        for (auto record = records.rbegin(); record != records.rend() && newestFirst.size() < most; ++record)
            newestFirst.push_back(std::move(*record));
        if (newestFirst.size() == most)
            break;
    }
    return newestFirst;
}

}  // namespace voltaro
