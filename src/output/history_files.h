#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "core/log/session_file.h"
#include "output/history_record.h"

namespace voltaro {

// The most records the history lists: the newest.
inline constexpr std::size_t mostHistoryRecords = 10000;

// The records of one session's history file, oldest first: those whole in its
// last `mostBytes` bytes. A line that holds no record, such as the last one
// of a session that crashed while writing it, is skipped. Throws as
// readSessionFileEnd.
std::vector<HistoryRecord> readHistoryFile(const std::filesystem::path& file,
                                           std::size_t mostBytes = mostSessionBytesShown);

// The records of every session's history file in `folder`, newest first, at
// most `most` of them. A file that cannot be read is passed over.
std::vector<HistoryRecord> readHistory(const std::filesystem::path& folder, std::size_t most = mostHistoryRecords);

}  // namespace voltaro
