// The design file reader over arbitrary bytes: reading a file, writing its
// texts and reading them again gives the same six texts, all valid UTF-8 and
// none longer than a line may be; the written file is exactly those texts in
// Windows-1252, each ended by CR LF; bytes handed over in two pieces read, or
// are refused, as when handed over whole; and a file is refused only for a
// line that is too long.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/design/design_file.h"
#include "core/design/design_lines.h"
#include "core/design/windows1252.h"
#include "core/errors.h"
#include "utf8.h"

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// A folder for the two files of each run, in memory where the system has one,
// since every save reaches the disk before it counts.
class Scratch {
public:
    Scratch()
    {
        const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string name = std::string(base) + "/voltaro-fuzz-XXXXXX";
        check(::mkdtemp(name.data()) != nullptr, "a scratch folder");
        folder_ = name;
    }
    ~Scratch() { std::filesystem::remove_all(folder_); }
    std::filesystem::path operator/(const char* name) const { return folder_ / name; }

private:
    std::filesystem::path folder_;
};

void writeBytes(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    check(out.good(), "the input file written");
}

std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Scratch scratch;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path original = scratch / "original.vdg";
    const std::filesystem::path saved = scratch / "saved.vdg";
    writeBytes(original, bytes);

    voltaro::DesignLines pieces;
    std::string piecesRefused;
    try {
        if (pieces.take(bytes.substr(0, size / 2)))
            pieces.take(bytes.substr(size / 2));
    } catch (const voltaro::Error& error) {
        piecesRefused = error.message();
    }

    voltaro::DesignTexts texts;
    try {
        texts = voltaro::readDesign(original);
    } catch (const voltaro::Error& error) {
        check(error.message().ends_with(" of the design file is longer than 32767 characters"),
              "refused only for a long line");
        check(piecesRefused == error.message(), "two pieces refused as the whole");
        return 0;
    }
    check(piecesRefused.empty() && pieces.texts() == texts, "two pieces read as the whole");

    std::string expected;
    for (const std::string& text : texts) {
        check(voltaro::fuzzing::isValidUtf8(text), "texts are valid UTF-8");
        check(text.find_first_of("\r\n\x1a") == std::string::npos, "no line end inside a text");
        const std::string line = voltaro::utf8ToWindows1252(text).value();
        check(line.size() <= voltaro::longestDesignLine, "no text longer than a line may be");
        expected += line + "\r\n";
    }

    voltaro::writeDesign(saved, texts);
    check(bytesOf(saved) == expected, "each text in Windows-1252 with CR LF");
    check(voltaro::readDesign(saved) == texts, "read, written and read again: the same texts");
    return 0;
}
