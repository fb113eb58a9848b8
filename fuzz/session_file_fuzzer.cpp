// The session file reader over arbitrary bytes, the first byte choosing how
// many are shown. A file no larger is shown as it is; a larger one from the
// first line that starts in its last bytes on, after a line telling how many
// bytes are left out; and a last line shown without its line end is followed by
// a line saying it was cut short.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/log/session_file.h"

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

const std::string cutShort = "[The line above was cut short: the log could not be written whole.]\n";
const std::string leftOut = "[Only the end of this log is shown: its first ";

std::filesystem::path scratchFile()
{
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string name = std::string(base) + "/voltaro-fuzz-XXXXXX";
    const int fd = ::mkstemp(name.data());
    check(fd >= 0, "a scratch file");
    ::close(fd);
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file = scratchFile();
    if (size == 0)
        return 0;
    const std::size_t mostBytes = data[0] + std::size_t{1};
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        check(out.good(), "the file written");
    }

    const std::string shown = voltaro::readSessionFile(file, mostBytes);
    std::string body = shown;
    std::size_t count = 0;  // bytes left out
    if (bytes.size() > mostBytes) {
        check(shown.starts_with(leftOut), "a larger file says it is cut");
        count = std::stoull(shown.substr(leftOut.size()));
        body = shown.substr(shown.find('\n') + 1);
        check(count < bytes.size() ? count > 0 && bytes[count - 1] == '\n' : count == bytes.size(),
              "shown from the start of a line");
        check(bytes.size() - count <= mostBytes, "no more shown than asked");
    }
    if (count < bytes.size() && !bytes.ends_with('\n')) {
        check(body.ends_with("\n" + cutShort), "a torn last line shown is said to be cut short");
        body.resize(body.size() - cutShort.size() - 1);
    }
    check(body == bytes.substr(count), "the file shown as it is from there");
    return 0;
}
