#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <vector>

#include "core/log/session_file.h"
#include "output/history_record.h"

namespace voltaro {

// The most records the history lists: the newest.
inline constexpr std::size_t mostHistoryRecords = 10000;

// How far a history file is read with no record found before the rest of it
// is left: a thousand records' worth, so that a file of other lines costs
// little whatever its size.
inline constexpr std::size_t mostHistoryBytesWithoutARecord = 1024 * 1024;

// How much of a history file is read.
struct HistoryReadLimits {
    // Only the records whole in the file's last `mostBytes` bytes.
    std::size_t mostBytes = mostSessionBytesShown;
    // Lines that hold no record, one after the other, of more bytes than this
    // stop the reading of the file.
    std::size_t mostBytesWithoutARecord = mostHistoryBytesWithoutARecord;
    // The first read from the end; each next one twice as large, up to 1 MiB.
    std::size_t firstReadBytes = 64 * 1024;
};

// Reads the records of one session's history file from its end, handing each
// to `take`, newest first, until `take` returns false or `stop` is asked for.
// A line that holds no record, such as the last one of a session that crashed
// while writing it, is skipped. Returns how many bytes of the file come before
// the line where the reading stopped for want of a record, 0 when it did not.
// Throws as readSessionFileEnd; the records handed over before stay handed.
std::uint64_t readHistoryFileBackwards(const std::filesystem::path& file, const HistoryReadLimits& limits,
                                       const std::function<bool(HistoryRecord&&)>& take, std::stop_token stop = {});

// The records of one session's history file, oldest first: those whole in its
// last `mostBytes` bytes, however few of its lines hold one. Throws as
// readSessionFileEnd.
std::vector<HistoryRecord> readHistoryFile(const std::filesystem::path& file,
                                           std::size_t mostBytes = mostSessionBytesShown);

// A history file whose reading stopped for want of a record.
struct HistoryFileStop {
    std::filesystem::path file;
    std::uint64_t bytesNotRead = 0;  // those before where it stopped
};

// Takes the history as it is read.
class HistorySink {
public:
    virtual ~HistorySink() = default;
    // The next record, no newer than those before it.
    virtual void record(HistoryRecord&& record) = 0;
    // The reading of a file stopped short; the records after it are older.
    virtual void stopped(const HistoryFileStop& stop) = 0;
};

// The records of every session's history file in `folder`, newest first, at
// most `most` of them, handed to `sink` as they are read, until `stop` is
// asked for. A file that cannot be read is passed over.
void readHistory(const std::filesystem::path& folder, HistorySink& sink, std::stop_token stop = {},
                 std::size_t most = mostHistoryRecords, const HistoryReadLimits& limits = {});

// All of it at once.
struct History {
    std::vector<HistoryRecord> newestFirst;
    std::vector<HistoryFileStop> stops;
};
History readHistory(const std::filesystem::path& folder, std::size_t most = mostHistoryRecords,
                    const HistoryReadLimits& limits = {});

}  // namespace voltaro
